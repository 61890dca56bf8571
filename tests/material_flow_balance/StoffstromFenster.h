#pragma once

// The material-flow window over a copy of the shipped database, for farm 2 of
// Versuchsbetriebe and its fertiliser year: 40 ha arable land and 20 ha
// grassland, the livestock-unit kinds of the template farm, and the master
// entries the tests pick selected. The main window's farm and year datasets
// carry the year rules' calculated fields, as in the program.

#include "preselection/Versuchsbetriebe.h"

#include "material_flow_balance/HoftorBilanzUnit.h"
#include "material_flow_balance/Stoffstromseiten.h"
#include "shell/Jahresregeln.h"

#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/data/Hauptfensterdaten.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <memory>

class StoffstromFenster {
public:
    static constexpr int kBetrieb = Versuchsbetriebe::kBetrieb;

    explicit StoffstromFenster(int jahr = 2024, bool oeffnen = true) : jahr_(jahr), daten{db.con, dsBetriebe, dsJahr}
    {
        sql(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, "
                           "Ackerland, Gruenland, GFFlaecheAckerfutter, GFFlaecheGruenland) "
                           "values (2, ?, ?, ?, 40, 20, 10, 30)"),
            {jahr, QDate(jahr - 1, 7, 1), QDate(jahr, 6, 30)});
        sql(QStringLiteral("insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR, Bezeichnung, GVE, Tiere) "
                           "select 2, ?, T_NR, Bezeichnung, GVE, 0 from Tiere_GVE where BetriebsNr = 1"),
            {jahr});
        sql(QStringLiteral("update Betriebe set EU_NUMMER = ' DE0123 ' where ID = 2"));
        for (const char* t : {"S_Kulturen", "S_Leguminosen", "S_MinDung", "S_OrgDung", "S_Tiere", "S_Futtermittel",
                              "S_GrobFutter", "S_TierischeProdukte"})
            sql(QStringLiteral("update %1 set Auswahl = 1 where BetriebsNr = 2").arg(QString::fromLatin1(t)));
        dsBetriebe.setConnection(&db.con);
        dsBetriebe.setCommandText(QStringLiteral("select * from Betriebe where ID = 2"));
        dsBetriebe.open();
        dsJahr.setConnection(&db.con);
        dsJahr.setCommandText(QStringLiteral("select * from DuengeJahr where BetriebsNr = 2 order by 2"));
        Jahresregeln::BerechneteFelder(dsJahr);
        dsJahr.open();
        dsJahr.locate(QStringLiteral("Duengejahr"), jahr);
        if (oeffnen)
            fensterOeffnen();
    }

    ~StoffstromFenster() { form.reset(); }

    void fensterOeffnen()
    {
        form = std::make_unique<THoftorBilanzForm>(daten);
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }

    int jahr() const { return jahr_; }

    void sql(const QString& text, const QVariantList& werte = {}) { db.con.ausfuehren(text, werte); }
    QVariant wert(const QString& text, const QVariantList& werte = {}) { return db.con.wert(text, werte); }

    template <typename T>
    T* kind(const QString& name)
    {
        T* w = form->findChild<T*>(name);
        if (!w)
            ADD_FAILURE() << "no control " << name.toStdString();
        return w;
    }

    // Turns a page as the user does, by a click on its tab.
    static void reiter(QTabWidget* seiten, int index)
    {
        QTabBar* leiste = seiten->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(index).center());
        QApplication::processEvents();
    }
    void seite(int index, int unterseite = -1)
    {
        reiter(form->pgcGrund, index);
        if (unterseite < 0)
            return;
        QTabWidget* unter = index == Stoffstrom::kSeiteTiere          ? form->pgcTiere
                            : index == Stoffstrom::kSeiteSonstDuenger ? form->pgcSonstDung
                            : index == Stoffstrom::kSeiteFutter       ? form->pgcFutter
                                                                      : form->pgcBilanzWert;
        reiter(unter, unterseite);
    }

    // Clicks a widget as the user does (the focus goes with the click).
    static void klick(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }
    void klick(const char* name) { klick(kind<QWidget>(QString::fromLatin1(name))); }

    // Types `text` into an input after clicking it (all of it selected
    // first), then leaves it by Tab.
    static void eingeben(QWidget* w, const QString& text)
    {
        klick(w);
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    void eingeben(const char* name, const QString& text) { eingeben(kind<QWidget>(QString::fromLatin1(name)), text); }

    // Opens a pick list by a click and clicks the entry shown as `text`.
    void waehlen(QComboBox* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        if (QApplication::focusWidget() != box) {
            klick(box);
            // A list opened by a click takes no click of its own until the
            // double-click time has passed, as with a person's hand.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
        }
        if (!box->view()->isVisible())
            box->showPopup();
        const int zeile = box->findText(text);
        ASSERT_GE(zeile, 0) << "no entry " << text.toStdString() << " in " << box->objectName().toStdString();
        QAbstractItemView* liste = box->view();
        ASSERT_TRUE(liste->isVisible());
        liste->scrollTo(liste->model()->index(zeile, 0));
        const QRect r = liste->visualRect(liste->model()->index(zeile, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
        // The closed list leaves no active window on the test platform.
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }
    void waehlen(const char* name, const QString& text) { waehlen(kind<QComboBox>(QString::fromLatin1(name)), text); }

    double zahl(const char* feld) const { return form->dsGaben.fieldByName(QString::fromLatin1(feld)).asFloat(); }
    QString text(const char* feld) const { return form->dsGaben.fieldByName(QString::fromLatin1(feld)).asString(); }
    int posten(const QString& bedingung = QStringLiteral("1 = 1"))
    {
        return wert(QStringLiteral("select count(*) from SSTRGabenEntzuege where BetriebsNr = 2 and %1").arg(bedingung))
            .toInt();
    }

    Versuchsbetriebe db;

private:
    int jahr_;

public:
    tv::DbDataSet dsBetriebe;
    tv::DbDataSet dsJahr;
    Hauptfensterdaten daten;
    std::unique_ptr<THoftorBilanzForm> form;
};
