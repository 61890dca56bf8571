#pragma once

// The preselection window over a copy of the shipped database, for farm 2 of
// Versuchsbetriebe, with or without a fertiliser year, shown on the screen
// the tests run on.

#include "Versuchsbetriebe.h"

#include "preselection/Eigeneintraege.h"
#include "preselection/VorauswahlUnit.h"

#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/data/Hauptfensterdaten.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <memory>

class VorauswahlFenster {
public:
    // `oeko`: OEKO_GRUPPE of the farm's year; an invalid value: no year.
    explicit VorauswahlFenster(const QVariant& oeko = QVariant(1), int bundesland = 13)
        : db(bundesland), daten{db.con, dsBetriebe, dsJahr}
    {
        if (oeko.isValid())
            db.con.ausfuehren(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, OEKO_GRUPPE) "
                                             "values (2, 2024, ?)"),
                              {oeko});
        dsBetriebe.setConnection(&db.con);
        dsBetriebe.setCommandText(QStringLiteral("select * from Betriebe where ID = 2"));
        dsBetriebe.open();
        dsJahr.setConnection(&db.con);
        dsJahr.setCommandText(QStringLiteral("select * from DuengeJahr where BetriebsNr = 2"));
        dsJahr.open();
        form = std::make_unique<TVorauswahlForm>(daten);
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }

    ~VorauswahlFenster()
    {
        form.reset();
    }

    TADODataSetMod& ds(Vorauswahl::Liste l) { return form->liste(l); }
    tv::DatenGitter* gitter(Vorauswahl::Liste l) { return form->seite(l).gitter; }

    // Turns the main page as the user does, by a click on its tab.
    void seite(int index)
    {
        QTabBar* leiste = form->pgcGesamtVA->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(index).center());
    }

    // Turns to the main page and sub-page a list is on, by their tabs.
    void zeigen(Vorauswahl::Liste l)
    {
        using Vorauswahl::Liste;
        const int index = [l] {
            switch (l) {
            case Liste::Kulturen:
                return 0;
            case Liste::Leguminosen:
                return 1;
            case Liste::MinDung:
                return 2;
            case Liste::OrgDung:
                return 3;
            case Liste::Andere:
                return 4;
            case Liste::Tiere:
                return 5;
            case Liste::Futtermittel:
            case Liste::GrobFutter:
                return 6;
            default:
                return 7;
            }
        }();
        seite(index);
        if (index == 6) {
            QTabBar* leiste = form->pgcFutter->tabBar();
            QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(l == Liste::GrobFutter ? 1 : 0).center());
        }
        ASSERT_EQ(form->pgcGesamtVA->currentIndex(), index);
        ASSERT_TRUE(gitter(l)->isVisible());
    }

    THTBitBtn* filter(Vorauswahl::Leiste l, const QString& titel)
    {
        for (THTBitBtn* b : form->filterknoepfe(l))
            if (b->text() == titel)
                return b;
        ADD_FAILURE() << "no filter button " << titel.toStdString();
        return nullptr;
    }

    template <typename T>
    T* kind(const QString& name, QWidget* in = nullptr)
    {
        T* w = (in ? in : static_cast<QWidget*>(form.get()))->findChild<T*>(name);
        if (!w)
            ADD_FAILURE() << "no control " << name.toStdString();
        return w;
    }

    // Double click on row `zeile` of a list's grid.
    void doppelklick(Vorauswahl::Liste l, int zeile)
    {
        tv::DatenGitter* g = gitter(l);
        const QRect r = g->visualRect(g->model()->index(zeile, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    QVariant wert(const QString& sql) { return db.con.wert(sql); }

    // Clicks a widget as the user does (the focus goes with the click).
    static void klick(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }

    // A radio button is clicked on its indicator: a wide button takes no
    // click beyond its text.
    static void radio(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        QApplication::processEvents();
    }

    // Types `text` into an input after clicking it, then leaves it by Tab.
    static void eingeben(QWidget* w, const QString& text)
    {
        klick(w);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // A click on row `zeile` of an open combo box list.
    static void waehlen(QComboBox* box, int zeile)
    {
        if (!box->view()->isVisible())
            box->showPopup();
        QAbstractItemView* liste = box->view();
        ASSERT_TRUE(liste->isVisible());
        const QRect r = liste->visualRect(liste->model()->index(zeile, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        // The closed list leaves no active window on the test platform.
        QApplication::setActiveWindow(box->window());
        QApplication::processEvents();
    }

    // Writes a value into every required field of the own entry being edited
    // that is still empty, for the tests that are about something else and
    // need a whole entry to save: numbers 1, the origin "Deklaration", the
    // first choice of a choice; an organic fertiliser gets "Stallmist" and
    // that group's first procedure with its losses. The fields `ausser` stay.
    void vervollstaendigen(Vorauswahl::Liste l, const QStringList& ausser = {})
    {
        TADODataSetMod& d = ds(l);
        if (!d.isEditing())
            d.edit();
        d.eingabenUebernehmen(); // what is typed counts
        const auto leer = [&](const tv::DbField& fld) {
            return fld.isNull() || (fld.dataType() == tv::FeldTyp::String && fld.asString().trimmed().isEmpty())
                   || (fld.fieldName() == QLatin1String("Herkunft_Nr") && fld.asInteger() == 0);
        };
        for (const Vorauswahl::Pflichtangabe& a : Vorauswahl::pflichtangaben(l)) {
            tv::DbField& fld = d.fieldByName(a.feld);
            if (!leer(fld) || ausser.contains(a.feld))
                continue;
            if (a.feld == QLatin1String("OrgDngGrpNummer")) {
                fld.setAsInteger(2);
                d.fieldByName(QStringLiteral("OrgDngGrp")).setAsString(QStringLiteral("Stallmist"));
            } else if (a.feld == QLatin1String("TaVerfNr")) {
                const QVariant gruppe = d.fieldByName(QStringLiteral("OrgDngGrpNummer")).value();
                const QVariant nr = db.con.wert(
                    QStringLiteral("select min(TaVerfNr) from S_OD_AusbringVerluste where GruppeNr = ?"), {gruppe});
                fld.setValue(nr);
                d.fieldByName(QStringLiteral("GruppeNr")).setValue(gruppe);
                d.fieldByName(QStringLiteral("Abzug"))
                    .setValue(db.con.wert(QStringLiteral("select Abzug from S_OD_AusbringVerluste where TaVerfNr = ?"),
                                          {nr}));
            } else if (fld.dataType() == tv::FeldTyp::String) {
                fld.setAsString(QStringLiteral("Vollständig"));
            } else if (a.feld == QLatin1String("Herkunft_Nr")) {
                fld.setAsInteger(3);
            } else {
                fld.setAsInteger(1);
            }
        }
    }

    Versuchsbetriebe db;
    tv::DbDataSet dsBetriebe;
    tv::DbDataSet dsJahr;
    Hauptfensterdaten daten;
    std::unique_ptr<TVorauswahlForm> form;
};
