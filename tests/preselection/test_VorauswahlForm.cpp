// The preselection window as a user works with it, on the shipped database:
// marking entries so that the balances' pick lists offer them, filters,
// farming type, search and sort, own entries of every kind, conversions, the
// procedure look-up of own organic fertilisers, and closing with a pending
// edit.

#include "VorauswahlFenster.h"

#include "preselection/Auswahllisten.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HRadioGroup.h"
#include "foundation/controls/StringEdit.h"

#include "support/SkriptDialoge.h"
#include "support/Zahlfeldgrenzen.h"

#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Vorauswahl;
using AL = Auswahllisten::Liste;

namespace {

// Keys a pick list of farm 2 offers (kind:key for the feed list).
QStringList angeboten(VorauswahlFenster& f, AL liste)
{
    const Auswahllisten::Auswahlliste a = Auswahllisten::auswahlliste(liste);
    TADODataSetMod p;
    p.setConnection(&f.db.con);
    p.setCommandText(a.sql);
    SetzeParameter(p, Auswahllisten::BetriebParameter, tv::FeldTyp::Integer, 2);
    p.open();
    QStringList r;
    for (p.first(); !p.eof(); p.next())
        r << (a.art.isEmpty() ? QString() : p.fieldByName(a.art).asString() + QLatin1Char(':'))
                 + p.fieldByName(a.schluessel).asString();
    return r;
}

bool rot(THTBitBtn* b)
{
    return b->palette().color(QPalette::ButtonText) == QColor(Qt::red);
}

// "OK" and "Abbruch" of a list's view or form.
QPushButton* knopf(VorauswahlFenster& f, Liste l, const char* welcher)
{
    return f.kind<QPushButton>(stammliste(l).datenmenge + QString::fromLatin1(welcher));
}
QPushButton* ok(VorauswahlFenster& f, Liste l)
{
    return knopf(f, l, "FormularOK");
}
QPushButton* abbruch(VorauswahlFenster& f, Liste l)
{
    return knopf(f, l, "FormularAbbruch");
}

// The visible detail page of a list (its form or its view).
QWidget* detail(VorauswahlFenster& f, Liste l)
{
    THPageControl* p = f.form->seite(l).detail;
    return p ? p->currentWidget() : f.form->seite(l).gitter->parentWidget();
}

} // namespace

TEST(VorauswahlForm, OpensOnTheFirstPageWithTheYearsFarmingType)
{
    struct Fall {
        const char* name;
        QVariant oeko; // invalid: the farm has no year
        int wahl;
        int kulturen; // crops shown
    };
    const Fall faelle[] = {
        {"conventional year", QVariant(1), bwKonventionell, 116},
        {"organic year", QVariant(0), bwOekologisch, 116},
        {"no year", QVariant(), bwOekologisch, 116},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        VorauswahlFenster f(c.oeko);
        EXPECT_EQ(f.form->windowTitle(), QStringLiteral("Vorauswahl"));
        // 768 is the whole window, title bar and frame included.
        EXPECT_EQ(f.form->frameGeometry().height(), 768);
        EXPECT_EQ(f.form->pgcGesamtVA->currentIndex(), 0);
        EXPECT_EQ(f.form->pgcFutter->currentIndex(), 0);
        EXPECT_EQ(f.form->rgKulturOekoKonv->ItemIndex(), c.wahl);
        EXPECT_EQ(f.form->rgDungOekoKonv->ItemIndex(), c.wahl);
        EXPECT_EQ(f.ds(Liste::Kulturen).recordCount(), c.kulturen);
        // Every detail page shows the view, without tabs.
        for (Liste l : sichtbareListen())
            if (THPageControl* p = f.form->seite(l).detail) {
                EXPECT_EQ(p->currentIndex(), 0);
                EXPECT_FALSE(p->tabBar()->isVisible());
            }
        // This edition's farms never see the animal-list choice.
        EXPECT_TRUE(f.form->pnlTierauswahl->isHidden());
        EXPECT_EQ(f.ds(Liste::Tiere).recordCount(),
                  f.wert(QStringLiteral("select count(*) from S_Tiere where BetriebsNr = 2 and DueV = 1")).toInt());
    }
    // The tabs of the window, in order.
    VorauswahlFenster f;
    QStringList tabs;
    for (int i = 0; i < f.form->pgcGesamtVA->count(); ++i)
        tabs << f.form->pgcGesamtVA->tabText(i);
    EXPECT_EQ(tabs.join(QLatin1Char('|')),
              QStringLiteral("Kulturen|N-Bindung Leguminosen|Mineraldünger|organische Dünger|andere Stoffe|"
                             "eigene Tierhaltung|Futtermittel/Substrate|Tiere/tierische Erzeugnisse"));
    EXPECT_EQ(f.form->pgcFutter->tabText(0), QStringLiteral("Einzelfuttermittel/Substrate (für Stoffstrombilanz)"));
    EXPECT_EQ(f.form->pgcFutter->tabText(1), QStringLiteral("Grobfuttermittel"));
}

TEST(VorauswahlForm, MarkedEntriesAppearInAndVanishFromThePickLists)
{
    struct Fall {
        const char* name;
        Liste liste;
        const char* schluessel;
        const char* art; // kind prefix in the feed list
        std::vector<AL> listen;
    };
    const Fall faelle[] = {
        {"crops", Liste::Kulturen, "FA_NR", "", {AL::FlKultur, AL::SsKultur}},
        {"legumes", Liste::Leguminosen, "FA_NR", "", {AL::FlLeguminosen, AL::SsLeguminosen}},
        {"minerals", Liste::MinDung, "DuengeMittelNr", "", {AL::FlMinDung, AL::SsMindung}},
        {"farm manure", Liste::OrgDung, "OrgDngNummer", "", {AL::FlOrgDung, AL::SsOrgdung, AL::SsAlleOrgDung}},
        {"animals", Liste::Tiere, "TA_NR", "", {AL::FlTiere, AL::SsTiere}},
        {"feeds", Liste::Futtermittel, "FM_NR", "1:", {AL::SsFutter}},
        {"roughage", Liste::GrobFutter, "MICODE", "2:", {AL::FlGrobFutter, AL::SsFutter}},
        {"products", Liste::TierProdukte, "P_NR", "", {AL::SsTierErzeugnisse}},
    };
    VorauswahlFenster f;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        f.zeigen(c.liste);
        TADODataSetMod& ds = f.ds(c.liste);
        // Double click on the second row marks it.
        f.doppelklick(c.liste, 1);
        ASSERT_EQ(ds.recNo(), 2);
        EXPECT_TRUE(ds.fieldByName(QStringLiteral("Auswahl")).asBoolean());
        const QString schluessel = ds.fieldByName(QString::fromUtf8(c.schluessel)).asString();
        // The feed list tells feeds and roughages apart by their kind.
        const auto k = [&](AL a) { return (a == AL::SsFutter ? QString::fromUtf8(c.art) : QString()) + schluessel; };
        for (AL a : c.listen)
            EXPECT_EQ(angeboten(f, a), QStringList{k(a)}) << int(a);
        // Enter unmarks it and moves on.
        QTest::keyClick(f.gitter(c.liste), Qt::Key_Return);
        EXPECT_EQ(ds.recNo(), 3);
        for (AL a : c.listen)
            EXPECT_TRUE(angeboten(f, a).isEmpty()) << int(a);
        // The check box of the view and its OK do the same.
        ds.setRecNo(2);
        QWidget* ansicht = detail(f, c.liste);
        VorauswahlFenster::klick(f.kind<THDBCheckBox>(QStringLiteral("chkAuswahl_A"), ansicht));
        VorauswahlFenster::klick(knopf(f, c.liste, "AnsichtOK"));
        EXPECT_FALSE(ds.isEditing());
        for (AL a : c.listen)
            EXPECT_EQ(angeboten(f, a), QStringList{k(a)}) << int(a);
        f.doppelklick(c.liste, 1);
        for (AL a : c.listen)
            EXPECT_TRUE(angeboten(f, a).isEmpty()) << int(a);
    }
}

TEST(VorauswahlForm, EnterOnTheLastRowStaysThereAndADoubleClickUnmarks)
{
    VorauswahlFenster f;
    f.zeigen(Liste::MinDung);
    TADODataSetMod& ds = f.ds(Liste::MinDung);
    ds.last();
    const int letzte = ds.recNo();
    QTest::keyClick(f.gitter(Liste::MinDung), Qt::Key_Return);
    EXPECT_EQ(ds.recNo(), letzte);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Auswahl")).asBoolean());
    f.doppelklick(Liste::MinDung, letzte - 1);
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("Auswahl")).asBoolean());
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from S_MinDung where BetriebsNr = 2 and Auswahl = 1")).toInt(), 0);
}

TEST(VorauswahlForm, GroupFiltersAndTheirReset)
{
    VorauswahlFenster f(QVariant(1));
    TADODataSetMod& kulturen = f.ds(Liste::Kulturen);
    VorauswahlFenster::klick(f.filter(Leiste::Kulturen, QStringLiteral("Getreide")));
    EXPECT_TRUE(rot(f.filter(Leiste::Kulturen, QStringLiteral("Getreide"))));
    EXPECT_FALSE(rot(f.filter(Leiste::Kulturen, QStringLiteral("Alle"))));
    // 36 cereals, half of them conventional.
    EXPECT_EQ(kulturen.recordCount(), 18);
    // The farming type re-reads the list in its filter: all 36.
    VorauswahlFenster::radio(f.form->rgKulturOekoKonv->Knopf(bwAlle));
    EXPECT_EQ(kulturen.recordCount(), 36);
    VorauswahlFenster::radio(f.form->rgKulturOekoKonv->Knopf(bwOekologisch));
    EXPECT_EQ(kulturen.recordCount(), 18);
    for (kulturen.first(); !kulturen.eof(); kulturen.next())
        EXPECT_EQ(kulturen.fieldByName(QStringLiteral("OEKO_GRUPPE")).asInteger(), 0);

    // "Ausgewählte" shows the marked rows only.
    f.doppelklick(Liste::Kulturen, 2);
    VorauswahlFenster::klick(f.filter(Leiste::Kulturen, QStringLiteral("Ausgewählte")));
    EXPECT_EQ(kulturen.recordCount(), 1);

    // Minerals, organic fertilisers and animals.
    f.zeigen(Liste::MinDung);
    VorauswahlFenster::klick(f.filter(Leiste::MinDung, QStringLiteral("Kalk-Dünger")));
    EXPECT_EQ(f.ds(Liste::MinDung).recordCount(),
              f.wert(QStringLiteral("select count(*) from S_MinDung where BetriebsNr = 2 and DuengerGruppeNr = 5")).toInt());
    f.zeigen(Liste::OrgDung);
    VorauswahlFenster::radio(f.form->rgDungOekoKonv->Knopf(bwAlle));
    VorauswahlFenster::klick(f.filter(Leiste::OrgDung, QStringLiteral("Sonstige")));
    EXPECT_EQ(f.ds(Liste::OrgDung).recordCount(), 8); // groups 6 (two), 7 and 8, both farming types
    f.zeigen(Liste::Tiere);
    VorauswahlFenster::klick(f.filter(Leiste::Tiere, QStringLiteral("Schweine")));
    const int schweine = f.ds(Liste::Tiere).recordCount();
    EXPECT_EQ(schweine, f.wert(QStringLiteral("select count(*) from S_Tiere where BetriebsNr = 2 and DueV = 1 and "
                                              "TIERGRUPPE_NR = 3"))
                            .toInt());

    // Another page resets crops, minerals and organic fertilisers to "Alle",
    // and keeps the animal filter.
    f.zeigen(Liste::Kulturen);
    EXPECT_TRUE(rot(f.filter(Leiste::Kulturen, QStringLiteral("Alle"))));
    EXPECT_EQ(kulturen.filter(), QString());
    EXPECT_EQ(kulturen.recordCount(), 116);
    EXPECT_TRUE(rot(f.filter(Leiste::MinDung, QStringLiteral("Alle"))));
    EXPECT_TRUE(rot(f.filter(Leiste::OrgDung, QStringLiteral("Alle"))));
    EXPECT_EQ(f.ds(Liste::Tiere).recordCount(), schweine);
    EXPECT_TRUE(rot(f.filter(Leiste::Tiere, QStringLiteral("Schweine"))));
    // "weiter" and "zurück" turn the page and reset the same way.
    VorauswahlFenster::klick(f.filter(Leiste::Kulturen, QStringLiteral("Eigene")));
    VorauswahlFenster::klick(f.form->btnZurueck);
    EXPECT_EQ(f.form->pgcGesamtVA->currentIndex(), 0);
    EXPECT_TRUE(rot(f.filter(Leiste::Kulturen, QStringLiteral("Alle"))));
    for (int i = 0; i < 9; ++i)
        VorauswahlFenster::klick(f.form->btnWeiter);
    EXPECT_EQ(f.form->pgcGesamtVA->currentIndex(), 7);
}

TEST(VorauswahlForm, SearchTypingAndTitleSort)
{
    VorauswahlFenster f;
    TADODataSetMod& ds = f.ds(Liste::Kulturen);
    // A letter typed on the grid finds the first crop, in the list's order,
    // that begins with it: the cereals come before the oil crops.
    f.gitter(Liste::Kulturen)->setFocus();
    QTest::keyClick(f.gitter(Liste::Kulturen), Qt::Key_R, Qt::NoModifier);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("KULTUR")).asString().startsWith(QStringLiteral("Roggen")));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("FA_GRUPPE")).asInteger(), 100);
    // No crop begins with "ß": nothing moves.
    const int vorher = ds.recNo();
    QTest::keyClicks(f.gitter(Liste::Kulturen), QStringLiteral("ß"));
    EXPECT_EQ(ds.recNo(), vorher);
    // The search box looks the whole name up.
    TSuchEdit* suche = f.form->seite(Liste::Kulturen).suche;
    VorauswahlFenster::klick(suche);
    QTest::keyClicks(suche, QStringLiteral("Raps"));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("KULTUR")).asString().startsWith(QStringLiteral("Raps")));

    // A title sorts by its column; the calculated group name does not sort.
    QHeaderView* kopf = f.gitter(Liste::Kulturen)->horizontalHeader();
    const auto titelKlick = [&](int spalte) {
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + 5, kopf->height() / 2));
    };
    titelKlick(3); // Kultur
    QStringList namen;
    for (ds.first(); !ds.eof(); ds.next())
        namen << ds.fieldByName(QStringLiteral("KULTUR")).asString();
    EXPECT_TRUE(namen.first().startsWith(QLatin1Char('A')));
    EXPECT_TRUE(namen.last().startsWith(QLatin1Char('Z')));
    // "Öllein" sorts under O, before "Raps".
    EXPECT_LT(namen.indexOf(QStringLiteral("Öllein, Korn")), namen.indexOf(QStringLiteral("Raps, Korn (23 % RP)")));
    const QString text = ds.commandText();
    titelKlick(1); // Fruchtartgruppe
    EXPECT_EQ(ds.commandText(), text);
}

TEST(VorauswahlForm, NewRowsComeOnlyFromTheListsAddButtons)
{
    VorauswahlFenster f;
    for (Liste l : sichtbareListen()) {
        SCOPED_TRACE(stammliste(l).datenmenge.toStdString());
        TADODataSetMod& ds = f.ds(l);
        const int n = ds.recordCount();
        f.gitter(l)->setFocus();
        EXPECT_THROW(ds.append(), tv::DbAbort);
        EXPECT_FALSE(ds.isEditing());
        EXPECT_EQ(ds.recordCount(), n);
    }
    // Another list's add button is no licence either.
    f.form->seite(Liste::MinDung).hinzu[0]->setFocus();
    EXPECT_THROW(f.ds(Liste::Kulturen).append(), tv::DbAbort);
}

namespace {

struct Eigen {
    const char* name;
    Liste liste;
    const char* knopf;       // add button
    const char* eingabe;     // typed name
    const char* gespeichert; // stored name
    const char* element;     // element input, typed "10"
    const char* oxidFeld;
    double oxid;             // worked out by hand
    bool frage;              // the legume question comes first
    bool herkunft;           // the form has "Datenherkunft"
};

const Eigen eigene[] = {
    {"crop", Liste::Kulturen, "btnEigeneKulturAnlegen", " Hanf ", "_Hanf", "edtVKE_P_HP_K", "HP_P2O5", 22.914, false,
     true},
    {"legume", Liste::Leguminosen, "btnLeguminosenHinzu", "Platterbse", "_Platterbse", "edtVLE_N_ha", "N_Bindung_ha",
     10, true, false},
    {"mineral", Liste::MinDung, "btnMinDungDazu", "Kieserit", "_Kieserit", "edtVME_K", "K2O", 12.05, false, true},
    {"organic", Liste::OrgDung, "btnOrgDungDazu", "Pferdemist", "_Pferdemist", "edtVOS_P_K", "P2O5", 22.914, false,
     true},
    {"other material", Liste::Andere, "btnBodenhilfDazu3", "Zeolith", "Zeolith", "DBFlexEdit33", "K2O", 12.05, false,
     true},
    {"feed", Liste::Futtermittel, "btnFutterDazu", "Hanfkuchen", "_Hanfkuchen", "DBFlexEdit18", "P2O5_kgt_tFM", 22.914,
     false, true},
    {"roughage", Liste::GrobFutter, "btnGrobfutterDazu", "Hanfstroh", "_Hanfstroh", "DBFlexEdit43", "MI_K2O", 12.05,
     false, true},
    {"product", Liste::TierProdukte, "btnProdukteDazu", "Alpaka", "_Alpaka", "DBFlexEdit21", "P2O5_kg_t", 22.914,
     false, true},
};

} // namespace

TEST(VorauswahlForm, OwnEntriesOfEveryKindAreAddedNamedKeyedAndDeleted)
{
    for (const Eigen& c : eigene) {
        SCOPED_TRACE(c.name);
        VorauswahlFenster f(QVariant(1));
        SkriptDialoge skript;
        const Stammliste& s = stammliste(c.liste);
        TADODataSetMod& ds = f.ds(c.liste);
        f.zeigen(c.liste);
        if (c.frage)
            skript.frage(true, QStringLiteral("Anlegen eigener Leguminosen ist nur in Abstimmung mit der zuständigen "
                                              "Stelle zulässig. Fortfahren?"));
        VorauswahlFenster::klick(f.kind<THTBitBtn>(QString::fromUtf8(c.knopf)));
        ASSERT_EQ(ds.state(), tv::DsZustand::Insert);
        // The form, with the focus on the name.
        QWidget* form = detail(f, c.liste);
        // The form is the last detail page (other materials have only it).
        EXPECT_EQ(f.form->seite(c.liste).detail->currentIndex(), f.form->seite(c.liste).detail->count() - 1);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), f.form->seite(c.liste).nameFeld);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.eingabe));
        VorauswahlFenster::eingeben(f.kind<QWidget>(QString::fromUtf8(c.element), form), QStringLiteral("10"));
        EXPECT_DOUBLE_EQ(ds.fieldByName(QString::fromUtf8(c.oxidFeld)).asFloat(), c.oxid);
        if (c.herkunft) {
            auto* rg = f.kind<TDBRadioGroupMod>(QStringLiteral("rgDatenherkunft"), form);
            VorauswahlFenster::radio(rg->Knopf(1)); // "Deklaration"
        }
        if (c.liste == Liste::TierProdukte) {
            const auto einheiten = [&] {
                QStringList l;
                for (QLabel* e : form->findChildren<QLabel*>())
                    if (e->text().startsWith(QStringLiteral("kg/t")))
                        l << e->text();
                return l;
            };
            EXPECT_EQ(einheiten(), QStringList(3, QStringLiteral("kg/t")));
            VorauswahlFenster::waehlen(f.kind<QComboBox>(QStringLiteral("cbbProduktArt"), form), 0); // "Tiere"
            // The unit beside N, P and P2O5 follows the kind as it is chosen.
            EXPECT_EQ(einheiten(), QStringList(3, QStringLiteral("kg/t Lebendgewicht")));
        }
        f.vervollstaendigen(c.liste);
        VorauswahlFenster::klick(ok(f, c.liste));
        ASSERT_FALSE(ds.isEditing());

        const QString tabelle = s.tabelle;
        const QString name = s.namensSpalte.isEmpty() ? s.namensFeld : s.namensSpalte;
        const QString wo = QStringLiteral(" from %1 where BetriebsNr = 2 and %2 = '%3'")
                               .arg(tabelle, name, QString::fromUtf8(c.gespeichert));
        ASSERT_EQ(f.wert(QStringLiteral("select count(*)") + wo).toInt(), 1);
        const QString id = c.liste == Liste::Andere ? QStringLiteral("StoffNr") : QStringLiteral("ID");
        const qlonglong nr = f.wert(QStringLiteral("select %1").arg(id) + wo).toLongLong();
        // The business key is the row identity, the entry is offered at once
        // and is the current row of its list.
        EXPECT_EQ(f.wert(QStringLiteral("select %1").arg(s.schluessel) + wo).toLongLong(), nr);
        EXPECT_EQ(ds.fieldByName(id).asInteger(), nr);
        if (s.hatAuswahl) {
            EXPECT_EQ(f.wert(QStringLiteral("select Auswahl") + wo).toInt(), 1);
            EXPECT_EQ(f.wert(QStringLiteral("select %1").arg(s.gruppenSpalte) + wo).toInt(), kEigenerEintrag);
        }
        EXPECT_EQ(f.wert(QStringLiteral("select Herkunft_Nr") + wo).toInt(), 3); // "Deklaration", or the legume default
        EXPECT_DOUBLE_EQ(f.wert(QStringLiteral("select %1").arg(QString::fromUtf8(c.oxidFeld)) + wo).toDouble(), c.oxid);

        // It can be edited in its form, the name rule holds again.
        // The form is the last detail page (other materials have only it).
        EXPECT_EQ(f.form->seite(c.liste).detail->currentIndex(), f.form->seite(c.liste).detail->count() - 1);
        auto* nameFeld = static_cast<QLineEdit*>(f.form->seite(c.liste).nameFeld);
        VorauswahlFenster::klick(nameFeld);
        nameFeld->selectAll();
        QTest::keyClicks(nameFeld, QStringLiteral("Neu"));
        VorauswahlFenster::klick(ok(f, c.liste));
        const QString neu = c.liste == Liste::Andere ? QStringLiteral("Neu") : QStringLiteral("_Neu");
        EXPECT_EQ(f.wert(QStringLiteral("select %1 from %2 where %3 = %4").arg(name, tabelle, id).arg(nr)).toString(),
                  neu);

        // Deleted after the question.
        skript.frage(true, QStringLiteral("Datensatz wirklich löschen?"));
        VorauswahlFenster::klick(f.form->seite(c.liste).loeschen);
        EXPECT_EQ(f.wert(QStringLiteral("select count(*) from %1 where %2 = %3").arg(tabelle, id).arg(nr)).toInt(), 0);
        EXPECT_TRUE(skript.skriptVerbraucht());
    }
}

TEST(VorauswahlForm, ConversionsBothWaysInTheForms)
{
    VorauswahlFenster f;
    SkriptDialoge skript;
    TADODataSetMod& ds = f.ds(Liste::Kulturen);
    VorauswahlFenster::klick(f.form->seite(Liste::Kulturen).hinzu[0]);
    QWidget* form = detail(f, Liste::Kulturen);
    const auto feld = [&](const char* n) { return ds.fieldByName(QString::fromLatin1(n)).asFloat(); };
    // P 10 gives P2O5 22.914; that P2O5 left again gives P 22.914 × 0.4364.
    VorauswahlFenster::eingeben(f.kind<QWidget>(QStringLiteral("edtVKE_P_HP_K"), form), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(feld("HP_P2O5"), 22.914);
    VorauswahlFenster::klick(f.kind<QWidget>(QStringLiteral("DBFlexEdit56"), form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(feld("HP_P"), 9.9996696);
    // K 10 gives K2O 12.05, and back K 10.0015.
    VorauswahlFenster::eingeben(f.kind<QWidget>(QStringLiteral("edtVKE_K_NP_K"), form), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(feld("NPGP_K2O"), 12.05);
    VorauswahlFenster::klick(f.kind<QWidget>(QStringLiteral("DBFlexEdit59"), form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(feld("NPGP_K"), 10.0015);
    // A typed oxide is replaced when its element input is left unchanged.
    VorauswahlFenster::eingeben(f.kind<QWidget>(QStringLiteral("DBFlexEdit58"), form), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(feld("HP_K"), 4.15); // 5 × 0.83
    VorauswahlFenster::klick(f.kind<QWidget>(QStringLiteral("edtVKE_P_HP_K"), form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(feld("HP_P2O5"), 9.9996696 * 2.2914);
    // An element input left empty stores 0 in its oxide.
    VorauswahlFenster::klick(f.kind<QWidget>(QStringLiteral("edtVKE_P_NP_K"), form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("NPGP_P2O5")).isNull());
    EXPECT_EQ(feld("NPGP_P2O5"), 0.0);
    // The oxides are out of the Tab order (P2O5 of the product form excepted).
    EXPECT_EQ(f.kind<QWidget>(QStringLiteral("DBFlexEdit56"), form)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(f.kind<QWidget>(QStringLiteral("edtVKE_P_HP_K"), form)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(f.kind<QWidget>(QStringLiteral("DBFlexEdit67"))->focusPolicy(), Qt::StrongFocus);
    VorauswahlFenster::klick(abbruch(f, Liste::Kulturen));

    // The view of a shipped crop is read-only and converts nothing.
    VorauswahlFenster::klick(f.filter(Leiste::Kulturen, QStringLiteral("Getreide")));
    const double p = feld("HP_P");
    auto* oxid = f.kind<TDBFlexEdit>(QStringLiteral("DBFlexEdit56_A"));
    EXPECT_TRUE(oxid->RO());
    VorauswahlFenster::klick(oxid);
    QTest::keyClick(oxid, Qt::Key_Tab);
    EXPECT_FALSE(ds.isEditing());
    EXPECT_EQ(feld("HP_P"), p);
}

TEST(VorauswahlForm, ShippedEntriesAreNeverDeletedAndQuestionsCanBeDeclined)
{
    VorauswahlFenster f;
    SkriptDialoge skript;
    // A shipped mineral: no question, nothing deleted.
    f.zeigen(Liste::MinDung);
    const int mineralien = f.ds(Liste::MinDung).recordCount();
    VorauswahlFenster::klick(f.form->seite(Liste::MinDung).loeschen);
    EXPECT_TRUE(skript.fragen.isEmpty());
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from S_MinDung where BetriebsNr = 2")).toInt(), mineralien);

    // Declining the legume question adds nothing.
    f.zeigen(Liste::Leguminosen);
    const int leguminosen = f.ds(Liste::Leguminosen).recordCount();
    skript.frage(false);
    VorauswahlFenster::klick(f.form->seite(Liste::Leguminosen).hinzu[0]);
    EXPECT_FALSE(f.ds(Liste::Leguminosen).isEditing());
    EXPECT_EQ(f.ds(Liste::Leguminosen).recordCount(), leguminosen);

    // "Abbruch" drops a new own entry.
    f.zeigen(Liste::GrobFutter);
    const int grobfutter = f.ds(Liste::GrobFutter).recordCount();
    VorauswahlFenster::klick(f.form->seite(Liste::GrobFutter).hinzu[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Heu"));
    VorauswahlFenster::klick(abbruch(f, Liste::GrobFutter));
    EXPECT_EQ(f.ds(Liste::GrobFutter).recordCount(), grobfutter);
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from S_GrobFutter where BetriebsNr = 2")).toInt(), grobfutter);

    // "Stoff löschen" asks for every other material; "Nein" keeps it.
    f.zeigen(Liste::Andere);
    VorauswahlFenster::klick(f.kind<THTBitBtn>(QStringLiteral("btnBodenhilfDazu4")));
    EXPECT_EQ(f.ds(Liste::Andere).fieldByName(QStringLiteral("StoffGruppe")).asString(),
              QStringLiteral("Abfälle Beseitigung"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Altreifen"));
    f.vervollstaendigen(Liste::Andere);
    VorauswahlFenster::klick(ok(f, Liste::Andere));
    skript.frage(false, QStringLiteral("Datensatz wirklich löschen?"));
    VorauswahlFenster::klick(f.form->seite(Liste::Andere).loeschen);
    EXPECT_EQ(f.wert(QStringLiteral("select StoffGruppeNr || Stoff from S_AndereStoffe where BetriebsNr = 2")).toString(),
              QStringLiteral("4Altreifen"));
    EXPECT_EQ(angeboten(f, AL::FlAndereStoffe).size(), 1);
    EXPECT_TRUE(skript.skriptVerbraucht());
}

TEST(VorauswahlForm, OwnCropOfAFarmWithoutYearIsOrganic)
{
    VorauswahlFenster f{QVariant()};
    VorauswahlFenster::klick(f.form->seite(Liste::Kulturen).hinzu[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hanf"));
    // Organic is a value, not a gap: only the value origin is marked missing.
    QWidget* form = detail(f, Liste::Kulturen);
    const auto farbe = [&](const char* name) {
        return f.kind<QWidget>(QString::fromLatin1(name), form)->palette().color(QPalette::Window);
    };
    EXPECT_NE(farbe("rgAnbauverfahren"), kFehlerFarbe);
    EXPECT_EQ(farbe("rgDatenherkunft"), kFehlerFarbe);
    EXPECT_TRUE(rot(f.filter(Leiste::Kulturen, QStringLiteral("Eigene"))));
    f.vervollstaendigen(Liste::Kulturen);
    VorauswahlFenster::klick(ok(f, Liste::Kulturen));
    EXPECT_EQ(f.wert(QStringLiteral("select OEKO_GRUPPE || OEKO_NAME from S_Kulturen where KULTUR = '_Hanf'")).toString(),
              QStringLiteral("0ökologisch"));
    // It shows under the window's choice "ökologisch", in the filter "Eigene".
    EXPECT_EQ(f.ds(Liste::Kulturen).recordCount(), 1);
    EXPECT_EQ(f.ds(Liste::Kulturen).fieldByName(QStringLiteral("KULTUR")).asString(), QStringLiteral("_Hanf"));
}

TEST(VorauswahlForm, ProcedureLookUpOfAnOwnOrganicFertiliser)
{
    VorauswahlFenster f;
    SkriptDialoge skript;
    TADODataSetMod& ds = f.ds(Liste::OrgDung);
    f.zeigen(Liste::OrgDung);
    VorauswahlFenster::klick(f.form->seite(Liste::OrgDung).hinzu[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pferdemist"));
    QWidget* form = detail(f, Liste::OrgDung);
    auto* gruppe = f.kind<QComboBox>(QStringLiteral("cbbVOS_Gruppe"), form);
    auto* verfahren = f.kind<QComboBox>(QStringLiteral("cbbTaVerf"), form);
    QStringList beschriftungen;
    for (const QLabel* l : form->findChildren<QLabel*>())
        beschriftungen << l->text();
    EXPECT_TRUE(beschriftungen.contains(QStringLiteral("Trockenmasse (%)"))) << "the dry matter's caption";

    // Before a group: a notice, and the focus goes back to the group.
    verfahren->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Bitte erst Org-Dünger-Gruppe auswählen")});
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("TaVerfNr")).isNull());
    EXPECT_TRUE(gruppe->hasFocus() || gruppe->view()->hasFocus());
    VorauswahlFenster::waehlen(gruppe, 1); // "Gülle", group 1
    EXPECT_EQ(ds.fieldByName(QStringLiteral("OrgDngGrpNummer")).asInteger(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("OrgDngGrp")).asString(), QStringLiteral("Gülle"));

    // Entering the look-up takes the group's first procedure at once.
    const auto verlust = [&](const QString& spalte, const QString& wo) {
        return f.wert(QStringLiteral("select %1 from S_OD_AusbringVerluste where %2").arg(spalte, wo));
    };
    const QString erstes = QStringLiteral("TaVerfNr = (select min(TaVerfNr) from S_OD_AusbringVerluste where GruppeNr = 1)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    verfahren->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TaVerfNr")).value(), verlust(QStringLiteral("TaVerfNr"), erstes));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TaVerfNrNeu")).value(), verlust(QStringLiteral("TaVerfNr"), erstes));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Abzug")).asFloat(), verlust(QStringLiteral("Abzug"), erstes).toDouble());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TaVerf")).asString(),
              verlust(QStringLiteral("trim(TaVerf)"), erstes).toString());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("GruppeNr")).asInteger(), 1);
    EXPECT_EQ(f.form->dsODEigen.recordCount(),
              verlust(QStringLiteral("count(*)"), QStringLiteral("GruppeNr = 1")).toInt());

    // Choosing another procedure of the group copies its values.
    ASSERT_GE(verfahren->count(), 2);
    VorauswahlFenster::waehlen(verfahren, 1);
    const QString zweites = QStringLiteral("TaVerfNr = %1").arg(ds.fieldByName(QStringLiteral("TaVerfNr")).asInteger());
    EXPECT_NE(verlust(QStringLiteral("TaVerfNr"), zweites), verlust(QStringLiteral("TaVerfNr"), erstes));
    for (const char* spalte : {"Abzug", "Rest", "Aufbringverluste", "Aufbringverluste2020", "Biogasverluste"})
        EXPECT_EQ(ds.fieldByName(QString::fromLatin1(spalte)).value(), verlust(QString::fromLatin1(spalte), zweites))
            << spalte;
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TaVerfNrNeu")).value(), ds.fieldByName(QStringLiteral("TaVerfNr")).value());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TierartVerfahrenGrp")).asString(),
              verlust(QStringLiteral("trim(Gruppe)"), zweites).toString());

    // Entering again keeps the chosen procedure and its values.
    VorauswahlFenster::klick(f.form->seite(Liste::OrgDung).nameFeld);
    EXPECT_FALSE(f.form->dsODEigen.filtered()); // unfiltered after leaving
    verfahren->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Abzug")).value(), verlust(QStringLiteral("Abzug"), zweites));
    EXPECT_EQ(verfahren->currentText(), verlust(QStringLiteral("trim(TaVerf)"), zweites).toString());

    // Another group: the procedure follows it, to the same animal kind
    // ("Schweine" of "Gülle" becomes "Schweine" of "Stallmist").
    EXPECT_EQ(verfahren->currentText(), QStringLiteral("Schweine"));
    VorauswahlFenster::klick(f.form->seite(Liste::OrgDung).nameFeld);
    gruppe->setFocus(Qt::TabFocusReason);
    VorauswahlFenster::waehlen(gruppe, 0); // "Stallmist", group 2
    verfahren->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QString stallmist =
        QStringLiteral("TaVerfNr = (select TaVerfNr from S_OD_AusbringVerluste where GruppeNr = 2 and TaVerf = 'Schweine')");
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TaVerfNr")).value(), verlust(QStringLiteral("TaVerfNr"), stallmist));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("GruppeNr")).asInteger(), 2);
    EXPECT_EQ(verfahren->currentText(), verlust(QStringLiteral("trim(TaVerf)"), stallmist).toString());
    f.vervollstaendigen(Liste::OrgDung);
    VorauswahlFenster::klick(ok(f, Liste::OrgDung));
    EXPECT_EQ(f.wert(QStringLiteral("select OrgDngGrp || '/' || GruppeNr || '/' || (OrgDngNummer = ID) from S_OrgDung "
                                    "where OrgDng = '_Pferdemist'"))
                  .toString(),
              QStringLiteral("Stallmist/2/1"));
}

TEST(VorauswahlForm, ClosingPostsAPendingEdit)
{
    VorauswahlFenster f;
    f.zeigen(Liste::Futtermittel);
    VorauswahlFenster::klick(f.form->seite(Liste::Futtermittel).hinzu[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hanfkuchen"));
    VorauswahlFenster::eingeben(f.kind<QWidget>(QStringLiteral("edtVFM_N"), detail(f, Liste::Futtermittel)),
                                QStringLiteral("55"));
    f.vervollstaendigen(Liste::Futtermittel);
    // A shipped row with its selection changed by the check box only.
    f.zeigen(Liste::Kulturen);
    f.ds(Liste::Kulturen).edit();
    f.ds(Liste::Kulturen).fieldByName(QStringLiteral("Auswahl")).setAsBoolean(true);
    VorauswahlFenster::klick(f.form->btnBeenden);
    EXPECT_EQ(f.form->result(), QDialog::Accepted);
    EXPECT_FALSE(f.ds(Liste::Futtermittel).active());
    EXPECT_EQ(f.wert(QStringLiteral("select N_kgt_tFM || '/' || (FM_NR = ID) from S_Futtermittel where "
                                    "Einzelfuttermittel = '_Hanfkuchen'"))
                  .toString(),
              QStringLiteral("55.0/1"));
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from S_Kulturen where BetriebsNr = 2 and Auswahl = 1")).toInt(), 1);
}

TEST(VorauswahlForm, FeedFormGoesOnToRoughage)
{
    VorauswahlFenster f;
    f.zeigen(Liste::Futtermittel);
    // From the view the page only turns.
    VorauswahlFenster::klick(f.kind<QPushButton>(QStringLiteral("HTBitBtn4")));
    EXPECT_EQ(f.form->pgcFutter->currentIndex(), 1);
    f.zeigen(Liste::Futtermittel);
    VorauswahlFenster::klick(f.form->seite(Liste::Futtermittel).hinzu[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Melasse"));
    f.vervollstaendigen(Liste::Futtermittel);
    // From the form it saves first.
    VorauswahlFenster::klick(f.kind<QPushButton>(QStringLiteral("HTBitBtn1")));
    EXPECT_EQ(f.form->pgcFutter->currentIndex(), 1);
    EXPECT_FALSE(f.ds(Liste::Futtermittel).isEditing());
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from S_Futtermittel where Einzelfuttermittel = '_Melasse'")).toInt(),
              1);
    // An own feed shows its form when it becomes current, a shipped one the view.
    f.zeigen(Liste::Futtermittel);
    TADODataSetMod& ds = f.ds(Liste::Futtermittel);
    ds.first();
    EXPECT_EQ(f.form->seite(Liste::Futtermittel).detail->currentIndex(), 0);
    ds.last();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Einzelfuttermittel")).asString(), QStringLiteral("_Melasse"));
    EXPECT_EQ(f.form->seite(Liste::Futtermittel).detail->currentIndex(), 1);
}

TEST(VorauswahlForm, MarkedRowsAreDrawnLightYellowBesideTheFirstColumn)
{
    VorauswahlFenster f;
    f.zeigen(Liste::MinDung);
    tv::DatenGitter* g = f.gitter(Liste::MinDung);
    f.doppelklick(Liste::MinDung, 1);
    f.ds(Liste::MinDung).first(); // the marked row is no longer the current one
    QApplication::processEvents();
    const QImage bild = g->viewport()->grab().toImage();
    const auto farbe = [&](int zeile, int spalte) {
        const QRect r = g->visualRect(g->model()->index(zeile, spalte));
        return QColor(bild.pixel(r.right() - 2, r.center().y()));
    };
    EXPECT_EQ(farbe(1, 2), kNurLesenFarbe);
    EXPECT_NE(farbe(1, 0), kNurLesenFarbe);
    EXPECT_NE(farbe(2, 2), kNurLesenFarbe);
}

TEST(VorauswahlForm, OtherMaterialsHaveNoSelection)
{
    VorauswahlFenster f;
    f.db.con.ausfuehren(QStringLiteral("insert into S_AndereStoffe (BetriebsNr, Stoff, StoffGruppeNr) values (2, 'a', 1), "
                                       "(2, 'b', 1)"));
    f.zeigen(Liste::Andere);
    f.ds(Liste::Andere).requery();
    f.doppelklick(Liste::Andere, 0);
    QTest::keyClick(f.gitter(Liste::Andere), Qt::Key_Return);
    EXPECT_FALSE(f.ds(Liste::Andere).isEditing());
    EXPECT_EQ(f.ds(Liste::Andere).recNo(), 1);
    EXPECT_EQ(f.form->seite(Liste::Andere).suche, nullptr);
}

TEST(VorauswahlForm, AnimalListChoiceOfTheDormantEdition)
{
    VorauswahlFenster f(QVariant(1), 12);
    EXPECT_FALSE(f.form->pnlTierauswahl->isHidden());
    f.db.con.ausfuehren(QStringLiteral("update DuengeJahr set Tierauswahl = 1 where BetriebsNr = 2"));
    f.db.con.ausfuehren(QStringLiteral("update S_Tiere set TB_Foerderung = 1 where TA_NR in (select TA_NR from S_Tiere "
                                       "where BetriebsNr = 1 order by TA_NR limit 3)"));
    f.dsJahr.requery();
    f.form->TierAbfrageSetzen();
    // The three rows of this farm in the list "nach Anlage TB Förderung".
    EXPECT_EQ(f.ds(Liste::Tiere).recordCount(), 3);
    // The list stays the farm's own.
    for (f.ds(Liste::Tiere).first(); !f.ds(Liste::Tiere).eof(); f.ds(Liste::Tiere).next())
        EXPECT_EQ(f.ds(Liste::Tiere).fieldByName(QStringLiteral("BetriebsNr")).asInteger(), 2);
}

// Every number typed into an own entry's form keeps the bounds of its kind:
// a dry matter above 100 %, a content beyond 10 000 and a pasted negative
// ratio are set to the bound after the message, the oxide follows the
// corrected element, and the minus key and letters are refused.
TEST(VorauswahlForm, OwnEntryNumbersKeepTheBoundsOfTheirKind)
{
    VorauswahlFenster f;
    SkriptDialoge skript;
    TADODataSetMod& ds = f.ds(Liste::Kulturen);
    VorauswahlFenster::klick(f.form->seite(Liste::Kulturen).hinzu[0]);
    QWidget* form = detail(f, Liste::Kulturen);
    EXPECT_EQ(UngebundeneZahlfelder(f.form.get()), QStringList()); // all forms of the window
    const auto feld = [&](const char* n) { return ds.fieldByName(QString::fromLatin1(n)).asFloat(); };
    const auto eingabe = [&](const char* n) { return f.kind<TDBFlexEdit>(QString::fromLatin1(n), form); };

    VorauswahlFenster::eingeben(eingabe("edtVKE_TM_HP"), QStringLiteral("150"));
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Der eingegebene Wert muß kleiner oder gleich 100 sein")});
    EXPECT_EQ(feld("HP_TM"), 100.0);

    skript.hinweise.clear();
    VorauswahlFenster::eingeben(eingabe("edtVKE_P_HP_K"), QStringLiteral("11111111111111111111111111111"));
    EXPECT_EQ(skript.hinweise,
              QStringList{QStringLiteral("Der eingegebene Wert muß kleiner oder gleich 10000,00 sein")});
    EXPECT_EQ(feld("HP_P"), 10000.0);
    EXPECT_DOUBLE_EQ(feld("HP_P2O5"), 22914.0); // 10 000 x 2.2914

    skript.hinweise.clear();
    VorauswahlFenster::eingeben(eingabe("edtVKE_N_HP"), QStringLiteral("-1x5"));
    EXPECT_EQ(skript.pieptoene, 2);
    EXPECT_TRUE(skript.hinweise.isEmpty());
    EXPECT_EQ(feld("HP_N"), 15.0);

    // A negative ratio that did not come by the keys (a paste).
    TDBFlexEdit* verh = eingabe("edtVKE_Verh");
    VorauswahlFenster::klick(verh);
    verh->selectAll();
    verh->insert(QStringLiteral("-0,8"));
    QTest::keyClick(verh, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Der eingegebene Wert muß größer oder gleich 0,00 sein")});
    EXPECT_EQ(feld("HP_NP_Verh"), 0.0);
    VorauswahlFenster::klick(abbruch(f, Liste::Kulturen));
}

// Every view and form below a list has the room its rows need: no control
// lies over another one, so the check box "Auswahl" and the buttons stay
// clear of the last input ("Datenherkunft").
TEST(VorauswahlForm, DetailPagesGiveEveryControlItsOwnPlace)
{
    VorauswahlFenster f;
    f.form->resize(1366, 768);
    for (Liste l : sichtbareListen()) {
        THPageControl* seiten = f.form->seite(l).detail;
        if (!seiten)
            continue;
        f.zeigen(l);
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* seite = seiten->currentWidget();
            QList<QWidget*> kinder;
            for (QWidget* w : seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    kinder << w;
            for (int a = 0; a < kinder.size(); ++a)
                for (int b = a + 1; b < kinder.size(); ++b)
                    EXPECT_FALSE(kinder[a]->geometry().intersects(kinder[b]->geometry()))
                        << seite->objectName().toStdString() << ": " << kinder[a]->objectName().toStdString()
                        << " / " << kinder[b]->objectName().toStdString();
        }
    }
}
