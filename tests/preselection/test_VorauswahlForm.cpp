// The preselection window as a user works with it, on the shipped database:
// marking entries so that the balances' pick lists offer them, filters,
// farming type, search and sort, own entries of every kind, conversions, the
// procedure look-up of own organic fertilisers, and closing with a pending
// edit.

#include "VorauswahlFenster.h"

#include "preselection/Auswahllisten.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HRadioGroup.h"
#include "foundation/controls/StringEdit.h"

#include "support/SkriptDialoge.h"

#include <QHeaderView>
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

// The main page and sub-page a list is on.
void zeigen(VorauswahlFenster& f, Liste l)
{
    const int seite = [l] {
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
    f.seite(seite);
    if (seite == 6) {
        QTabBar* leiste = f.form->pgcFutter->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(l == Liste::GrobFutter ? 1 : 0).center());
    }
    ASSERT_EQ(f.form->pgcGesamtVA->currentIndex(), seite);
    ASSERT_TRUE(f.gitter(l)->isVisible());
}

bool rot(THTBitBtn* b)
{
    return b->palette().color(QPalette::ButtonText) == QColor(Qt::red);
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
        EXPECT_EQ(f.form->height(), 768);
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
        EXPECT_FALSE(f.form->pnlTierauswahl->isVisible());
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
        zeigen(f, c.liste);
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
        VorauswahlFenster::klick(f.kind<QPushButton>(QStringLiteral("btnOK_A"), ansicht));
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
    zeigen(f, Liste::MinDung);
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
    VorauswahlFenster::klick(f.form->rgKulturOekoKonv->Knopf(bwAlle));
    EXPECT_EQ(kulturen.recordCount(), 36);
    VorauswahlFenster::klick(f.form->rgKulturOekoKonv->Knopf(bwOekologisch));
    EXPECT_EQ(kulturen.recordCount(), 18);
    for (kulturen.first(); !kulturen.eof(); kulturen.next())
        EXPECT_EQ(kulturen.fieldByName(QStringLiteral("OEKO_GRUPPE")).asInteger(), 0);

    // "Ausgewählte" shows the marked rows only.
    f.doppelklick(Liste::Kulturen, 2);
    VorauswahlFenster::klick(f.filter(Leiste::Kulturen, QStringLiteral("Ausgewählte")));
    EXPECT_EQ(kulturen.recordCount(), 1);

    // Minerals, organic fertilisers and animals.
    zeigen(f, Liste::MinDung);
    VorauswahlFenster::klick(f.filter(Leiste::MinDung, QStringLiteral("Kalk-Dünger")));
    EXPECT_EQ(f.ds(Liste::MinDung).recordCount(),
              f.wert(QStringLiteral("select count(*) from S_MinDung where BetriebsNr = 2 and DuengerGruppeNr = 5")).toInt());
    zeigen(f, Liste::OrgDung);
    VorauswahlFenster::klick(f.form->rgDungOekoKonv->Knopf(bwAlle));
    VorauswahlFenster::klick(f.filter(Leiste::OrgDung, QStringLiteral("Sonstige")));
    EXPECT_EQ(f.ds(Liste::OrgDung).recordCount(), 8); // groups 6 (two), 7 and 8, both farming types
    zeigen(f, Liste::Tiere);
    VorauswahlFenster::klick(f.filter(Leiste::Tiere, QStringLiteral("Schweine")));
    const int schweine = f.ds(Liste::Tiere).recordCount();
    EXPECT_EQ(schweine, f.wert(QStringLiteral("select count(*) from S_Tiere where BetriebsNr = 2 and DueV = 1 and "
                                              "TIERGRUPPE_NR = 3"))
                            .toInt());

    // Another page resets crops, minerals and organic fertilisers to "Alle",
    // and keeps the animal filter.
    zeigen(f, Liste::Kulturen);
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
