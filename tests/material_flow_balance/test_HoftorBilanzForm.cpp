// The material-flow window driven as a user drives it: pages turned by their
// tabs, rows added by their buttons, entries picked from the lists, figures
// typed, OK clicked; the stored row and its calculated figures compared with
// values worked out by hand from the master entries of the shipped database.

#include "StoffstromFenster.h"

#include "support/Fenstereingabe.h"
#include "support/SkriptDialoge.h"
#include "support/Zahlfeldgrenzen.h"
#include "foundation/print/DruckTestHilfe.h"

#include "material_flow_balance/Stoffstromseiten.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HRadioGroup.h"
#include "foundation/controls/TextRaster.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/core/ExportDatei.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Stoffstrom;
using tv::DbDataSet;

namespace {

struct Zahl {
    const char* feld;
    double wert;
};
struct Text {
    const char* feld;
    const char* wert;
};

// One item entered on its page.
struct Fall {
    const char* name;
    int seite;
    int unterseite;
    const char* hinzu;
    const char* liste;
    const char* eintrag;
    std::vector<std::pair<const char*, const char*>> eingaben;
    const char* ok;
    int gruppe;
    std::vector<Zahl> zahlen;
    std::vector<Text> texte;
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

// Master values (shipped database, farm 2's copy): Weizen 12 % RP HP_N 1.81,
// HP_P 0.35, straw 0.5 / 0.13; Kartoffel 0.35 / 0.06; Ackerbohne 5.0 per dt,
// 175 per ha; Kalkammonsalpeter N 27, P 0; Kuhmilch 3,4 % 5.3 / 1.0;
// Hühnerei 1.19 / 0.11 per 1000; Schweine 25.6 / 5.1, 79 % slaughter share;
// Rindergülle NT 3.9, P 0.69824, losses 15 / 10 %; Altbrot 15.6 / 0.845;
// Getreide-Ganzpflanze 5.6 / 1.0. The fixture gives Kompost NT 6.5 / P 1.2
// and adds the other material "_Kalk" (N 2, P 1, soil additive).
const Fall kFaelle[] = {
    {"PflanzlicheErzeugnisse", kSeiteKulturen, -1, "btnKulturHinzu", "cbKulturFruchtart", "Weizen, Korn (12 % RP)",
     {{"edtKulturHPAbgang", "100"}, {"edtKulturNPAbgang", "50"}}, "pnlKulturOK", 1,
     {{"HP_N_Netto", 1.81}, {"HP_N_Abfuhr", 181}, {"NP_N_Abfuhr", 25}, {"Ges_N_Abfuhr", 206}, {"Ges_P_Abfuhr", 41.5},
      {"Ges_N_Zufuhr", 0}},
     {{"StoffName", "Weizen, Korn (12 % RP)"}, {"PRODUKT_2", "Stroh"}}},
    {"Saatgut", kSeiteSaatgut, -1, "btnSaatHinzu", "cbSaatgut", "Kartoffel, Knolle",
     {{"edtSaatZugang", "200"}, {"edtSaatAbgang", "50"}}, "pnlSaatOK", 10,
     {{"HP_N_Zufuhr", 70}, {"HP_P_Zufuhr", 12}, {"HP_N_Abfuhr", 17.5}, {"HP_P_Abfuhr", 3}},
     {{"D_Kuerzel", "konventionell"}}},
    {"Leguminosen", kSeiteLeguminosen, -1, "btnLeguminoseHinzu", "cbLeguminosenart", "Ackerbohne, Korn (30 % RP)",
     {{"edtLegumMenge", "30"}}, "pnlSLegumOK", 2,
     {{"HP_N_Brutto", 5}, {"HP_N_Netto", 5}, {"NP_N_Netto", 5}, {"NP_P", 175}, {"HP_N_Zufuhr", 150}, {"HP_P_Zufuhr", 0}},
     {{"LegumMenge", "(dt FM)"}, {"LegumGehalt", "(kg/dt FM)"}, {"IsLegumPauschal", "0"}}},
    {"Mineralduenger", kSeiteMineralduenger, -1, "btnMinDungHinzu", "cbMindung", "Kalkammonsalpeter 27 % N",
     {{"edtMindungZugang", "10"}, {"edtMindungAbgang", "2"}}, "pnlMindungOK", 3,
     {{"HP_N_Zufuhr", 270}, {"HP_N_Abfuhr", 54}, {"HP_P_Zufuhr", 0}},
     {{"StoffUnterGruppe", "N-Dünger"}}},
    {"TierischeErzeugnisse", kSeiteTiere, 0, "btnTiereProdHinzu", "cbTierErzeugnis", "Kuhmilch 3,4 % RP",
     {{"edtTierProdAbfuhr", "100"}}, "pnlTierProdukteOK", 7,
     {{"Ges_N_Abfuhr", 530}, {"Ges_P_Abfuhr", 100}, {"StoffUnterGruppeNr", 2}},
     {{"PRODUKT_1", "Tierische Produkte"}}},
    {"Eier", kSeiteTiere, 0, "btnTiereProdHinzu", "cbTierErzeugnis", "Hühnerei 1 000 Stück (à 62,5 g)",
     {{"edtTierProdEier", "200"}}, "pnlTierProdukteOK", 7,
     {{"NP_Abgang", 200}, {"HP_N_Netto", 0}, {"Ges_N_Abfuhr", 238}, {"Ges_P_Abfuhr", 22}},
     {{"PRODUKT_2", "Hühnereier"}, {"PRODUKT_1", ""}}},
    {"Nutztiere", kSeiteTiere, 1, "btnTiereHinzu", "cbTiere", "Schweine",
     {{"edtTiereZu", "25"}, {"edtLebendgewichtZu", "300"}, {"edtTiereAb", "10"}, {"edtLebendgewichtAb", "120"}},
     "pnlNutztiereOK", 7,
     {{"HP_Zugang", 7.5}, {"HP_N_Zufuhr", 192}, {"HP_P_Zufuhr", 38.25}, {"HP_Abgang", 1.2}, {"SchlachtgewichtAb", 94.8},
      {"HP_N_Abfuhr", 30.72}, {"StoffUnterGruppeNr", 1}, {"Ausschlachtung", 79}},
     {{"PRODUKT_1", "Nutztiere"}}},
    {"Wirtschaftsduenger", kSeiteWirtschaftsduenger, -1, "btnTierDungHinzu", "cbTierDung", "Rindergülle",
     {{"edtTierDungZugang", "500"}, {"edtTierDungAbgang", "100"}}, "pnlTierDungOK", 4,
     {{"HP_N_Zufuhr", 1950}, {"HP_P_Zufuhr", 349.12}, {"HP_N_Abfuhr", 390}, {"Aufbringverluste", 15},
      {"Aufbringverluste2020", 10}},
     {}},
    {"SonstigeOrganischeDuenger", kSeiteSonstDuenger, 0, "btnSonstDungHinzu", "cbSonstDung", "Kompost",
     {{"edtSonstDungZugang", "100"}}, "pnlSonstDungOK", 5,
     {{"HP_N_Zufuhr", 650}, {"HP_P_Zufuhr", 120}, {"IstPflanzlich", 1}},
     {}},
    {"SonstigeStoffe", kSeiteSonstDuenger, 1, "btnAnderDungHinzu", "cbAnderDung", "_Kalk",
     {{"edtAnderDungZugang", "10"}}, "pnlAnderDungOK", 6,
     {{"HP_N_Zufuhr", 20}, {"HP_P_Zufuhr", 10}, {"StoffUnterGruppeNr", 3}, {"BiogasVerlust", 5}},
     {{"StoffUnterGruppe", "Bodenhilfstoffe"}}},
    {"Futtermittel", kSeiteFutter, 0, "btnFutterHinzu", "cbFutter", "Altbrot",
     {{"edtFutterZugang", "10"}}, "pnlFutterOK", 8,
     {{"HP_N_Zufuhr", 156}, {"HP_P_Zufuhr", 8.45}, {"IstPflanzlich", 1}, {"StoffUnterGruppeNr", 1}},
     {{"D_Kuerzel", "Einzelfuttermittel"}}},
    {"Grobfutter", kSeiteFutter, 1, "btnGrobfutterHinzu", "cbGrobfutter", "Getreide, Ganzpflanze",
     {{"edtGrobfutterZugang", "30"}, {"edtGrobfutterAbgang", "50"}}, "pnlGrobfutterOK", 11,
     {{"HP_N_Zufuhr", 168}, {"HP_N_Abfuhr", 280}, {"GF_Saldo", 20}, {"GF_NAbfuhr", 112}, {"GF_NAnrechnung", 11.2}},
     {{"D_Kuerzel", "Grobfutter"}}},
    {"Verluste", kSeiteVerluste, -1, "btnVerlusteHinzu", "cbbVerluste", "Gemüsekulturen",
     {{"edtVerlustMenge", "2"}}, "ADOPanel3OK", 9,
     {{"HP_N_Netto", 60}, {"HP_N_Abfuhr", -120}, {"Ges_N_Abfuhr", -120}, {"Herkunft_Nr", 1}},
     {{"KATEGORIE_JAHR", "Fläche (ha)"}, {"StoffName", "Gemüsekulturen"}}},
};

void stammdatenErgaenzen(StoffstromFenster& f)
{
    f.sql(QStringLiteral("update S_OrgDung set NT = 6.5, P = 1.2, IstPflanzlich = 1 where BetriebsNr = 2 and OrgDng = 'Kompost'"));
    f.sql(QStringLiteral("insert into S_AndereStoffe (BetriebsNr, StoffNr, Stoff, StoffGruppeNr, StoffGruppe, N, P) "
                         "values (2, 900, '_Kalk', 3, 'Bodenhilfstoffe', 2, 1)"));
}

class PostenEingabe : public ::testing::TestWithParam<Fall> {};

// "Datenexport" clicked on the balance page, the file dialog answered with a
// file in a folder of its own: the bytes written.
QByteArray exportieren(StoffstromFenster& f, SkriptDialoge& skript)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("export.txt"));
    skript.datei(pfad);
    f.klick("HTBitBtnDatenExport");
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no export file";
    return datei.readAll();
}

} // namespace

TEST_P(PostenEingabe, HinzufuegenWaehlenTippenUndBerechnen)
{
    const Fall& c = GetParam();
    StoffstromFenster f(2024, false);
    stammdatenErgaenzen(f);
    f.fensterOeffnen();
    SkriptDialoge skript;
    if (c.gruppe == 9)
        skript.frage(true, kSsVerlustFrage);

    f.seite(c.seite, c.unterseite);
    f.klick(c.hinzu);
    f.waehlen(c.liste, QString::fromUtf8(c.eintrag));
    for (const auto& [name, text] : c.eingaben)
        f.eingeben(name, QString::fromUtf8(text));
    f.klick(c.ok);

    ASSERT_EQ(f.posten(), 1);
    EXPECT_EQ(f.wert(QStringLiteral("select StoffGruppeNr from SSTRGabenEntzuege")).toInt(), c.gruppe);
    EXPECT_EQ(f.wert(QStringLiteral("select Duengejahr from SSTRGabenEntzuege")).toInt(), 2024);
    EXPECT_FALSE(f.form->dsGaben.isEditing());
    ASSERT_EQ(f.form->dsGaben.recordCount(), 1) << "the row stays on its page";
    for (const Zahl& z : c.zahlen)
        EXPECT_NEAR(f.zahl(z.feld), z.wert, 1e-9) << z.feld;
    for (const Text& t : c.texte)
        EXPECT_EQ(f.text(t.feld), QString::fromUtf8(t.wert)) << t.feld;
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(JeStoffgruppe, PostenEingabe, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HoftorBilanzForm, TitelUndSeiten)
{
    StoffstromFenster f;
    EXPECT_EQ(f.form->windowTitle(), QStringLiteral("Stoffstrombilanz  Betrieb: Betrieb 2    Jahr: 2024"));
    const QStringList erwartet{QStringLiteral("pflanzl. Erzeugnisse"), QStringLiteral("Saatgut"),
                               QStringLiteral("Leguminosen"), QStringLiteral("Mineraldünger"),
                               QStringLiteral("Tiere/Erzeugnisse"), QStringLiteral("tier. Wirtschaftsdünger"),
                               QStringLiteral("sonst. Düngemittel/Stoffe"), QStringLiteral("Futterm./Substrate"),
                               QStringLiteral("Verluste"), QStringLiteral("Tiere GVE"), QStringLiteral("zul. Bilanzwert"),
                               QStringLiteral("Bilanz")};
    ASSERT_EQ(f.form->pgcGrund->count(), erwartet.size());
    for (int i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(f.form->pgcGrund->tabText(i), erwartet.at(i));
    EXPECT_EQ(f.form->pgcBilanzWert->count(), 7);
    EXPECT_EQ(f.form->pgcBilanzWert->tabText(5), QStringLiteral("aufgebrachte organische Düngemittel"));
}

// "weiter" and "zurück" walk the pages; each page shows only its own items.
TEST(HoftorBilanzForm, SeitenZeigenNurIhreGruppe)
{
    StoffstromFenster f;
    for (int g : {1, 10, 2, 3, 4, 5, 6, 8, 11, 9})
        f.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr) values (2, 2024, ?)"), {g});
    f.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffUnterGruppeNr) "
                         "values (2, 2024, 7, 1), (2, 2024, 7, 2), (2, 2023, 1, null), (3, 2024, 1, null)"));
    f.form->dsGaben.requery();
    const int gruppen[] = {1, 10, 2, 3, 7, 4, 5, 8, 9};
    for (int seite = 0; seite < 9; ++seite) {
        if (seite > 0)
            f.klick(f.form->btnWeiter);
        ASSERT_EQ(f.form->pgcGrund->currentIndex(), seite);
        ASSERT_EQ(f.form->dsGaben.recordCount(), 1) << "page " << seite;
        EXPECT_EQ(f.form->dsGaben.fieldByName(QStringLiteral("StoffGruppeNr")).asInteger(), gruppen[seite]);
    }
    f.seite(kSeiteTiere, 1);
    EXPECT_EQ(f.form->dsGaben.fieldByName(QStringLiteral("StoffUnterGruppeNr")).asInteger(), 1);
    f.seite(kSeiteSonstDuenger, 1);
    EXPECT_EQ(f.form->dsGaben.fieldByName(QStringLiteral("StoffGruppeNr")).asInteger(), 6);
    f.seite(kSeiteFutter, 1);
    EXPECT_EQ(f.form->dsGaben.fieldByName(QStringLiteral("StoffGruppeNr")).asInteger(), 11);
    f.klick(f.form->btnZurueck);
    EXPECT_EQ(f.form->pgcGrund->currentIndex(), kSeiteFutter - 1);
    // Sub-pages start on their first page again.
    f.seite(kSeiteFutter);
    EXPECT_EQ(f.form->pgcFutter->currentIndex(), 0);
    EXPECT_EQ(f.form->dsGaben.fieldByName(QStringLiteral("StoffGruppeNr")).asInteger(), 8);
}

// Mend: a new animal or product row carries its sub-group from the start, so
// that a row added and posted before anything was picked stays on its page
// and can be deleted there.
TEST(HoftorBilanzForm, TierUndProduktZeilenBleibenSichtbar)
{
    struct {
        int unterseite;
        const char* hinzu;
        const char* ok;
        const char* loeschen;
        int unterGruppe;
    } const faelle[] = {{0, "btnTiereProdHinzu", "pnlTierProdukteOK", "btnTiereWeg", 2},
                        {1, "btnTiereHinzu", "pnlNutztiereOK", "btnTierErzeugnisseTierLoeschen", 1}};
    for (const auto& c : faelle) {
        StoffstromFenster f;
        f.seite(kSeiteTiere, c.unterseite);
        f.klick(c.hinzu);
        f.form->dsGaben.fieldByName(QStringLiteral("StoffNr")).clear();
        f.klick(c.ok);
        ASSERT_EQ(f.posten(), 1);
        EXPECT_EQ(f.wert(QStringLiteral("select StoffUnterGruppeNr from SSTRGabenEntzuege")).toInt(), c.unterGruppe);
        EXPECT_EQ(f.form->dsGaben.recordCount(), 1) << c.hinzu;
        SkriptDialoge skript;
        skript.frage(true, QStringLiteral("Datensatz wirklich löschen?"));
        f.klick(c.loeschen);
        EXPECT_EQ(f.posten(), 0) << c.loeschen;
    }
}

// Mend: a key the pick list took without a click (the first entry, on
// entering the list of a new row) is copied as a click copies it.
TEST(HoftorBilanzForm, VerlassenOhneKlickKopiertDieWerte)
{
    StoffstromFenster f;
    f.seite(kSeiteMineralduenger);
    f.klick("btnMinDungHinzu");
    auto* liste = f.kind<THDBLookUpComboBox>(QStringLiteral("cbMindung"));
    // The add button hands the focus to the list, which drops down.
    ASSERT_TRUE(liste->view()->isVisible());
    liste->hidePopup();
    ASSERT_EQ(QApplication::focusWidget(), liste);
    const QString erster = f.form->dsMindung.fieldByName(QStringLiteral("Duengemittel")).asString();
    const double n = f.form->dsMindung.fieldByName(QStringLiteral("N")).asFloat();
    QTest::keyClick(liste, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f.text("StoffName"), erster);
    EXPECT_EQ(f.zahl("HP_N_Netto"), n);
    EXPECT_EQ(f.wert(QStringLiteral("select StoffName from SSTRGabenEntzuege")).toString(), erster);
}

// "Abbruch" straight after adding drops the new row, though the list took
// its first entry on entering.
TEST(HoftorBilanzForm, AbbruchNachHinzufuegenVerwirftDieZeile)
{
    StoffstromFenster f;
    f.seite(kSeiteMineralduenger);
    f.klick("btnMinDungHinzu");
    f.kind<QComboBox>(QStringLiteral("cbMindung"))->hidePopup();
    f.klick("pnlMindungAbbruch");
    EXPECT_EQ(f.posten(), 0);
    EXPECT_EQ(f.form->dsGaben.recordCount(), 0);
    EXPECT_FALSE(f.form->dsGaben.isEditing());
}

// "Abbruch" on a new row drops it also after an entry was picked (the pick
// copies the entry's values through the database) and a quantity typed; on
// a row that was there before, it only takes back what was typed.
TEST(HoftorBilanzForm, AbbruchNachWahlVerwirftDieNeueZeile)
{
    StoffstromFenster f;
    f.seite(kSeiteMineralduenger);
    f.klick("btnMinDungHinzu");
    f.waehlen("cbMindung", QStringLiteral("Kalkammonsalpeter 27 % N"));
    f.eingeben("edtMindungZugang", QStringLiteral("10"));
    f.klick("pnlMindungAbbruch");
    EXPECT_EQ(f.posten(), 0);
    EXPECT_EQ(f.form->dsGaben.recordCount(), 0);
    EXPECT_FALSE(f.form->dsGaben.isEditing());

    f.klick("btnMinDungHinzu");
    f.waehlen("cbMindung", QStringLiteral("Kalkammonsalpeter 27 % N"));
    f.eingeben("edtMindungZugang", QStringLiteral("10"));
    f.klick("pnlMindungOK");
    ASSERT_EQ(f.posten(), 1);
    f.eingeben("edtMindungZugang", QStringLiteral("20"));
    f.klick("pnlMindungAbbruch");
    EXPECT_EQ(f.posten(QStringLiteral("HP_Zugang = 10")), 1) << "a row confirmed by OK stays";
    EXPECT_EQ(f.form->dsGaben.recordCount(), 1);

    // A new row picked again on another page turn is kept: leaving the page
    // saves it, as it saves every pending row.
    f.klick("btnMinDungHinzu");
    f.waehlen("cbMindung", QStringLiteral("Kalkammonsalpeter 27 % N"));
    f.eingeben("edtMindungZugang", QStringLiteral("5"));
    f.seite(kSeiteKulturen);
    f.seite(kSeiteMineralduenger);
    f.klick("pnlMindungAbbruch");
    EXPECT_EQ(f.posten(), 2);
}

// Mend: a feed and a roughage with the same key in the one list of feeds and
// substrates: picking the roughage copies the roughage and shows it again.
TEST(HoftorBilanzForm, FutterUndGrobfutterNachArtUndSchluessel)
{
    StoffstromFenster f(2024, false);
    f.sql(QStringLiteral("insert into S_GrobFutter (BetriebsNr, MICODE, MIBEZ, FM_GRUPPE, MI_N, MI_P, Auswahl, "
                         "IstPflanzlich, Herkunft_Nr) values (2, 1, '_Heu eigen', 7, 20, 3, 1, 1, 2)"));
    f.fensterOeffnen();
    f.seite(kSeiteFutter, 0);
    f.klick("btnFutterHinzu");
    f.waehlen("cbFutter", QStringLiteral("_Heu eigen"));
    f.eingeben("edtFutterZugang", QStringLiteral("10"));
    f.klick("pnlFutterOK");
    EXPECT_EQ(f.text("StoffName"), QStringLiteral("_Heu eigen"));
    EXPECT_EQ(f.text("D_Kuerzel"), QStringLiteral("Grobfutter"));
    EXPECT_EQ(f.zahl("HP_N_Zufuhr"), 200.0);
    EXPECT_EQ(f.zahl("StoffNr"), 1.0);
    auto* liste = f.kind<QComboBox>(QStringLiteral("cbFutter"));
    EXPECT_EQ(liste->currentText(), QStringLiteral("_Heu eigen"));
    // The feed with that key, picked again on the row, copies the feed.
    f.waehlen(liste, QStringLiteral("Altbrot"));
    f.klick("pnlFutterOK");
    EXPECT_EQ(f.text("StoffName"), QStringLiteral("Altbrot"));
    EXPECT_EQ(f.text("D_Kuerzel"), QStringLiteral("Einzelfuttermittel"));
    EXPECT_NEAR(f.zahl("HP_N_Zufuhr"), 156, 1e-9);
}

TEST(HoftorBilanzForm, LeguminoseBezugUmschalten)
{
    StoffstromFenster f;
    f.seite(kSeiteLeguminosen);
    f.klick("btnLeguminoseHinzu");
    f.waehlen("cbLeguminosenart", QStringLiteral("Ackerbohne, Korn (30 % RP)"));
    f.waehlen("cbLegumAngaben", QStringLiteral("ha Anbaufläche"));
    f.eingeben("edtLegumMenge", QStringLiteral("2"));
    f.klick("pnlSLegumOK");
    EXPECT_EQ(f.zahl("HP_N_Netto"), 175.0);
    EXPECT_EQ(f.zahl("HP_N_Zufuhr"), 350.0);
    EXPECT_EQ(f.text("LegumMenge"), QStringLiteral("(ha)"));
    EXPECT_EQ(f.text("LegumGehalt"), QStringLiteral("(kg/ha)"));
    // Back to the fixation per dt without a new pick.
    f.waehlen("cbLegumAngaben", QStringLiteral("dt FM Haupternteprodukt"));
    f.klick("pnlSLegumOK");
    EXPECT_EQ(f.zahl("HP_N_Netto"), 5.0);
    EXPECT_EQ(f.zahl("HP_N_Zufuhr"), 10.0);
    EXPECT_EQ(f.text("LegumMenge"), QStringLiteral("(dt FM)"));
}

// Eggs are counted in thousands: picking eggs after a tonnage clears it,
// picking a product after eggs clears the eggs; the input of the other unit
// is read-only.
TEST(HoftorBilanzForm, EierUndTonnenSchliessenSichAus)
{
    StoffstromFenster f;
    f.seite(kSeiteTiere, 0);
    f.klick("btnTiereProdHinzu");
    f.waehlen("cbTierErzeugnis", QStringLiteral("Kuhmilch 3,4 % RP"));
    f.eingeben("edtTierProdAbfuhr", QStringLiteral("100"));
    EXPECT_TRUE(f.form->edtTierProdEier->RO());
    f.waehlen("cbTierErzeugnis", QStringLiteral("Hühnerei 1 000 Stück (à 62,5 g)"));
    EXPECT_EQ(f.zahl("HP_Abgang"), 0.0);
    EXPECT_TRUE(f.form->edtTierProdAbfuhr->RO());
    EXPECT_FALSE(f.form->edtTierProdEier->RO());
    f.eingeben("edtTierProdEier", QStringLiteral("200"));
    f.waehlen("cbTierErzeugnis", QStringLiteral("Schafwolle"));
    EXPECT_EQ(f.zahl("NP_Abgang"), 0.0);
    EXPECT_EQ(f.zahl("NP_N_Netto"), 0.0);
    EXPECT_FALSE(f.form->edtTierProdAbfuhr->RO());
    f.klick("pnlTierProdukteOK");
    EXPECT_EQ(f.wert(QStringLiteral("select coalesce(NP_Abgang, 0) + coalesce(HP_Abgang, 0) from SSTRGabenEntzuege")).toDouble(), 0.0);
}

// Live and slaughter weight: a slaughter weight gives the live weight back,
// and a kind without a slaughter share clears it and locks its input.
TEST(HoftorBilanzForm, SchlachtgewichtUndLebendgewicht)
{
    StoffstromFenster f;
    f.seite(kSeiteTiere, 1);
    f.klick("btnTiereHinzu");
    f.waehlen("cbTiere", QStringLiteral("Schweine"));
    EXPECT_FALSE(f.form->edtSchlachtgewicht->RO());
    f.eingeben("edtTiereAb", QStringLiteral("10"));
    f.eingeben("edtSchlachtgewicht", QStringLiteral("94,8"));
    EXPECT_NEAR(f.zahl("TiergewichtAb"), 120, 1e-9);
    f.eingeben("edtLebendgewichtAb", QStringLiteral("120"));
    EXPECT_NEAR(f.zahl("HP_Abgang"), 1.2, 1e-12);
    f.waehlen("cbTiere", QStringLiteral("Pferde bis 5 Monate"));
    EXPECT_EQ(f.zahl("SchlachtgewichtAb"), 0.0);
    EXPECT_TRUE(f.form->edtSchlachtgewicht->RO());
}

TEST(HoftorBilanzForm, VerlustKategorienUndNein)
{
    StoffstromFenster f;
    f.seite(kSeiteVerluste);
    {
        SkriptDialoge skript;
        skript.frage(false, kSsVerlustFrage);
        f.klick("btnVerlusteHinzu");
        EXPECT_EQ(f.posten(), 0);
        EXPECT_FALSE(f.form->dsGaben.isEditing());
    }
    SkriptDialoge skript;
    skript.frage(true, kSsVerlustFrage);
    f.klick("btnVerlusteHinzu");
    f.waehlen("cbbVerluste", QStringLiteral("Besonderheiten bei der Haltung bestimmter Tierarten"));
    EXPECT_EQ(f.text("KATEGORIE_JAHR"), QStringLiteral("Anzahl Tiere/Stallplätze"));
    EXPECT_EQ(f.zahl("HP_N_Netto"), 0.0);
    f.eingeben("edtVerlustMenge", QStringLiteral("10"));
    f.eingeben("edtVerlustN", QStringLiteral("3"));
    f.klick("ADOPanel3OK");
    EXPECT_EQ(f.zahl("HP_N_Abfuhr"), -30.0);
}

// Rows come and go only through the add and delete buttons: typing into an
// input over an empty list and a delete from code change nothing and show
// nothing; the delete button on an empty page asks nothing.
TEST(HoftorBilanzForm, EinfuegenUndLoeschenNurDurchDieKnoepfe)
{
    StoffstromFenster f;
    SkriptDialoge skript;
    f.seite(kSeiteVerluste);
    f.eingeben("edtVerlustN", QStringLiteral("5"));
    f.klick("btnVerlustLoeschen");
    EXPECT_EQ(f.posten(), 0);
    EXPECT_FALSE(f.form->dsGaben.isEditing());

    f.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr) values (2, 2024, 9)"));
    f.form->dsGaben.requery();
    ASSERT_EQ(f.form->dsGaben.recordCount(), 1);
    f.klick(f.form->grdVerluste);
    EXPECT_FALSE(MitMeldung([&] { f.form->dsGaben.deleteRecord(); }));
    EXPECT_EQ(f.posten(), 1);
    EXPECT_TRUE(skript.hinweise.isEmpty());
    EXPECT_TRUE(skript.fragen.isEmpty());
}

// Own livestock on the permitted-value page: the pick copies the animal
// category; the duplicate posts what was typed first and copies the whole
// row; on an empty list it does nothing.
TEST(HoftorBilanzForm, TierhaltungKopierenUndDuplizieren)
{
    StoffstromFenster f;
    f.seite(kSeiteZulBilanzwert, kBwTierhaltung);
    SkriptDialoge skript;
    f.klick("HTBitBtn12");
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from GabenEntzuege")).toInt(), 0);

    f.klick("btnTierHinzu");
    f.waehlen("cbbWeideTiere", QString::fromUtf8("Jungrinderaufzucht, Grünlandbetrieb, mit und ohne Flächen im „Naturschutz“, konventionell"));
    DbDataSet& ds = f.form->dsGabenEntzuege;
    EXPECT_EQ(ds.fieldByName(QStringLiteral("N_Brutto")).asFloat(), 57.0);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("N_VerlusteGuelleStall")).asFloat(), 15.0); // 100 - 85
    EXPECT_EQ(ds.fieldByName(QStringLiteral("N_VerlusteFestmistStall")).asFloat(), 30.0);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("GruppenNr")).asInteger(), 7);
    f.eingeben("edtGuelleTiere", QStringLiteral("50"));
    f.eingeben("edtGuelleTage", QStringLiteral("365"));
    // 50 x 57 x 365 / 365 = 2850 kg N in slurry housing, 15 % of it lost.
    EXPECT_NEAR(ds.fieldByName(QStringLiteral("N_VerlustmengeGuelle")).asFloat(), 427.5, 1e-9);
    f.klick("HTBitBtn12");
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from GabenEntzuege where GruppenNr = 7 and GuelleTiere = 50 "
                                    "and N_Brutto = 57")).toInt(),
              2);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('\n')).toStdString();
}

// The same for an own-livestock row of the permitted-value page: "Abbruch"
// after the pick drops the new row; after OK it only takes back what was
// typed.
TEST(HoftorBilanzForm, AbbruchNachWahlVerwirftDieNeueTierart)
{
    StoffstromFenster f;
    f.seite(kSeiteZulBilanzwert, kBwTierhaltung);
    const QString tier = QString::fromUtf8("Jungrinderaufzucht, Grünlandbetrieb, mit und ohne Flächen im „Naturschutz“, konventionell");
    const QString zeilen = QStringLiteral("select count(*) from GabenEntzuege where GruppenNr = 7");
    f.klick("btnTierHinzu");
    f.waehlen("cbbWeideTiere", tier);
    f.eingeben("edtGuelleTiere", QStringLiteral("50"));
    ASSERT_EQ(f.wert(zeilen).toInt(), 1) << "the copy of the pick stored the row";
    f.klick("ADOPanel1Abbruch");
    EXPECT_EQ(f.wert(zeilen).toInt(), 0);
    EXPECT_EQ(f.form->dsGabenEntzuege.recordCount(), 0);

    f.klick("btnTierHinzu");
    f.waehlen("cbbWeideTiere", tier);
    f.eingeben("edtGuelleTiere", QStringLiteral("50"));
    f.klick("ADOPanel1OK");
    f.eingeben("edtGuelleTiere", QStringLiteral("70"));
    f.klick("ADOPanel1Abbruch");
    EXPECT_EQ(f.wert(zeilen + QStringLiteral(" and GuelleTiere = 50")).toInt(), 1);
    EXPECT_EQ(f.form->dsGabenEntzuege.recordCount(), 1);
}

// The take-over of organic fertilisers taken in: groups 4 and 5 without
// biogas, loss rate of the year, no source; a second take-over after "Yes"
// adds the rows again under keys of their own, after "No" nothing.
TEST(HoftorBilanzForm, DuengerUebernahmeZweimal)
{
    StoffstromFenster f;
    f.sql(QStringLiteral(
        "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, HP_Zugang, "
        "HP_N_Brutto, Aufbringverluste, Aufbringverluste2020, IsBiogas) values "
        "(2, 2024, 4, 1, 'Rindergülle', 500, 3.9, 15, 10, 0), (2, 2024, 5, 12, 'Kompost', 100, 6.5, 10, 5, 0), "
        "(2, 2024, 4, 2, 'Schweinegülle', 300, 5.5, 10, 5, 1), (2, 2024, 8, 1, 'Altbrot', 10, 15.6, 0, 0, 0), "
        "(2, 2023, 4, 1, 'Rindergülle', 70, 3.9, 15, 10, 0)"));
    f.seite(kSeiteZulBilanzwert, kBwDuenger);
    SkriptDialoge skript;
    f.klick("HTBitBtn26");
    ASSERT_EQ(f.form->dsDuenger.recordCount(), 2);
    EXPECT_EQ(f.wert(QStringLiteral("select group_concat(Kultur || ':' || Menge || ':' || N_VerlusteAusbring || ':' "
                                    "|| GruppenNr || ':' || coalesce(Quelle, '-'), ' ') from "
                                    "(select * from AusbringeungDMeigene order by ID)"))
                  .toString(),
              QStringLiteral("Rindergülle:500.0:10.0:4:- Kompost:100.0:5.0:5:-"));
    skript.frage(false, QStringLiteral("Es sind bereits Düngemittel enthalten, trotzdem fortfahren?"));
    f.klick("HTBitBtn26");
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from AusbringeungDMeigene")).toInt(), 2);
    skript.frage(true, QStringLiteral("Es sind bereits Düngemittel enthalten, trotzdem fortfahren?"));
    f.klick("HTBitBtn26");
    EXPECT_EQ(f.wert(QStringLiteral("select count(distinct ID) from AusbringeungDMeigene where BetriebsNr = 2 and Jahr = 2024")).toInt(), 4);
    EXPECT_EQ(f.form->dsDuenger.recordCount(), 4);
    // Each copy is a row of its own: the source set on one leaves the other.
    f.form->dsDuenger.first();
    f.klick(f.form->grdDuenger);
    f.form->dsDuenger.first();
    QRadioButton* eigen = f.form->rgDuengerHerkunft->findChildren<QRadioButton*>().value(0);
    ASSERT_NE(eigen, nullptr);
    QTest::mouseClick(eigen, Qt::LeftButton, {}, QPoint(6, eigen->height() / 2));
    f.klick("ADOPanel6OK");
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from AusbringeungDMeigene where Quelle = 1")).toInt(), 1);
}

// The same for an applied organic fertiliser added by hand.
TEST(HoftorBilanzForm, AbbruchNachWahlVerwirftDenNeuenDuenger)
{
    StoffstromFenster f;
    f.seite(kSeiteZulBilanzwert, kBwDuenger);
    f.klick("btnDuengerHinzu");
    f.waehlen("cbbDuenger", QStringLiteral("Rindergülle"));
    f.eingeben("edtDuengerMenge", QStringLiteral("500"));
    f.klick("ADOPanel6Abbruch");
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from AusbringeungDMeigene")).toInt(), 0);
    EXPECT_EQ(f.form->dsDuenger.recordCount(), 0);

    f.klick("btnDuengerHinzu");
    f.waehlen("cbbDuenger", QStringLiteral("Rindergülle"));
    f.eingeben("edtDuengerMenge", QStringLiteral("500"));
    f.klick("ADOPanel6OK");
    f.eingeben("edtDuengerMenge", QStringLiteral("700"));
    f.klick("ADOPanel6Abbruch");
    EXPECT_EQ(f.wert(QStringLiteral("select count(*) from AusbringeungDMeigene where Menge = 500")).toInt(), 1);
}

// A fertiliser picked by hand takes the loss rate of its year.
TEST(HoftorBilanzForm, DuengerVonHandNachJahr)
{
    for (int jahr : {2019, 2020}) {
        StoffstromFenster f(jahr);
        f.seite(kSeiteZulBilanzwert, kBwDuenger);
        SkriptDialoge skript;
        f.klick("btnDuengerHinzu");
        f.waehlen("cbbDuenger", QStringLiteral("Rindergülle"));
        f.eingeben("edtDuengerMenge", QStringLiteral("500"));
        f.klick("ADOPanel6OK");
        DbDataSet& ds = f.form->dsDuenger;
        EXPECT_EQ(ds.fieldByName(QStringLiteral("N_VerlusteAusbring")).asFloat(), jahr < 2020 ? 15.0 : 10.0) << jahr;
        // 500 t x 3.9 kg N/t = 1950 kg applied.
        EXPECT_NEAR(ds.fieldByName(QStringLiteral("N_Aufbringung")).asFloat(), 1950, 1e-9);
        EXPECT_NEAR(ds.fieldByName(QStringLiteral("Aufbringverlust")).asFloat(), jahr < 2020 ? 292.5 : 195, 1e-9);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("Kultur")).asString(), QStringLiteral("Rindergülle"));
    }
}

// Head counts on the page "Tiere GVE" summed into the year: 10 x 0.7 and
// 20 x 0.3 give 13 GV; a cancelled change leaves it.
TEST(HoftorBilanzForm, GrossvieheinheitenInDasJahr)
{
    StoffstromFenster f;
    f.seite(kSeiteTiereGve);
    DbDataSet& ds = f.form->dsTiereGVE;
    auto zaehlen = [&](const QString& art, const QString& tiere) {
        ASSERT_TRUE(ds.locate(QStringLiteral("Bezeichnung"), art));
        f.eingeben("edtAnzahlTiereGVE", tiere);
    };
    zaehlen(QStringLiteral("Ponys und Kleinpferde"), QStringLiteral("10"));
    f.klick("pnlTiereGVEOK");
    EXPECT_NEAR(f.wert(QStringLiteral("select GV from DuengeJahr where BetriebsNr = 2")).toDouble(), 7, 1e-9);
    zaehlen(QStringLiteral("Kälber und Jungrinder unter 1 Jahr"), QStringLiteral("20"));
    f.klick("pnlTiereGVEOK");
    EXPECT_NEAR(f.wert(QStringLiteral("select GV from DuengeJahr where BetriebsNr = 2")).toDouble(), 13, 1e-9);
    EXPECT_NEAR(f.dsJahr.fieldByName(QStringLiteral("GV")).asFloat(), 13, 1e-9);
    EXPECT_EQ(f.dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2024);
    zaehlen(QStringLiteral("Ponys und Kleinpferde"), QStringLiteral("100"));
    f.klick("pnlTiereGVEAbbruch");
    EXPECT_NEAR(f.wert(QStringLiteral("select GV from DuengeJahr where BetriebsNr = 2")).toDouble(), 13, 1e-9);
    EXPECT_NEAR(ds.fieldByName(QStringLiteral("Gesamt_GVE")).asFloat(), 7, 1e-9);
}

// The permitted value computed on its last sub-page and handed to the year;
// the balance page then shows the items and the stored value, takes a typed
// deposition, exports what it shows and switches the comparison's mode.
TEST(HoftorBilanzForm, ZulBilanzwertBilanzUndExport)
{
    StoffstromFenster f;
    SkriptDialoge skript;
    // One item entered as a user does: 100 dt of wheat given off.
    f.klick("btnKulturHinzu");
    f.waehlen("cbKulturFruchtart", QStringLiteral("Weizen, Korn (12 % RP)"));
    f.eingeben("edtKulturHPAbgang", QStringLiteral("100"));
    f.eingeben("edtKulturNPAbgang", QStringLiteral("0"));
    f.klick("pnlKulturOK");
    // An applied fertiliser of its own farm: 500 t x 3.9 kg N x 10 % = 195.
    f.sql(QStringLiteral("insert into AusbringeungDMeigene (BetriebsNr, Jahr, Kultur, Menge, N_Brutto, "
                         "N_VerlusteAusbring, Quelle) values (2, 2024, 'Rindergülle', 500, 3.9, 10, 1)"));

    f.seite(kSeiteZulBilanzwert, kBwErgebnis);
    ASSERT_TRUE(f.form->zulBilanzwert().has_value());
    EXPECT_EQ(f.form->zulBilanzwert()->Par_17, 3000.0); // 60 ha x 50
    EXPECT_NEAR(f.form->zulBilanzwert()->Par_21, 195, 1e-9);
    EXPECT_NEAR(f.form->zulBilanzwert()->Par_25, 3195, 1e-9);
    EXPECT_EQ(f.form->lblZulBilanzwert.at(8)->text(), QStringLiteral("3195,0"));
    f.klick("HTBitBtn34");
    EXPECT_NEAR(f.wert(QStringLiteral("select Par_25 from DuengeJahr where BetriebsNr = 2")).toDouble(), 3195, 1e-9);

    f.seite(kSeiteBilanz);
    const TextGitter& b = f.form->bilanzseite().bilanz();
    EXPECT_EQ(b.text(2, 5), QStringLiteral("181")); // 100 dt x 1.81
    EXPECT_EQ(b.text(2, 6), QStringLiteral("35"));
    EXPECT_EQ(f.form->StringGridBilanz->item(2, 5)->text(), QStringLiteral("181"));
    EXPECT_EQ(f.form->StringGridMJBilanz->item(4, 8)->text(), QStringLiteral("3195,0"));
    EXPECT_EQ(f.form->lblBilanzeitraum->text(), QStringLiteral("Bilanzierungszeitraum: 01.07.-30.06."));

    // The deposition cell takes typing; no other cell does.
    EXPECT_FALSE(f.form->StringGridBilanz->item(2, 5)->flags() & Qt::ItemIsEditable);
    tv::TextRaster* g = f.form->StringGridBilanz;
    const QRect zelle = g->visualItemRect(g->item(Bilanzseite::kDepositionZeile, Bilanzseite::kDepositionSpalte));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QApplication::processEvents();
    EXPECT_EQ(f.form->bilanzseite().deposition(), QStringLiteral("12"));
    EXPECT_EQ(f.form->bilanzseite().bilanzStil(19, 2).farbe, ZellFarbe::Eingabe);

    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("export.txt"));
    skript.datei(pfad);
    f.klick("HTBitBtnDatenExport");
    ASSERT_EQ(skript.dateiDialoge.size(), 1);
    EXPECT_TRUE(skript.dateiDialoge.at(0).endsWith(QStringLiteral("STSTR_DE0123_J2024.TXT")))
        << skript.dateiDialoge.at(0).toStdString();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    // The file is the page's model as it stands, the typed deposition
    // included.
    const QString modell = dir.filePath(QStringLiteral("modell.txt"));
    ExportSchreiben(modell, f.form->bilanzseite().Export(QStringLiteral("Betrieb 2"), QStringLiteral(" DE0123 "), 2024));
    QFile erwartet(modell);
    ASSERT_TRUE(erwartet.open(QIODevice::ReadOnly));
    EXPECT_EQ(inhalt, erwartet.readAll());
    EXPECT_TRUE(inhalt.startsWith("Stoffstrombilanz\tBetrieb 2\t"));
    EXPECT_TRUE(inhalt.contains("in kg/ha\t12\t")) << inhalt.toStdString();

    // The flat value per hectare: the whole comparison per hectare, the typed
    // deposition kept.
    QRadioButton* pauschal = f.form->rgBilanzwert->findChildren<QRadioButton*>().value(1);
    ASSERT_NE(pauschal, nullptr);
    QTest::mouseClick(pauschal, Qt::LeftButton, {}, QPoint(6, pauschal->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(f.form->StringGridMJBilanz->item(4, 8)->text(), QStringLiteral("175,0"));
    EXPECT_EQ(f.form->StringGridMJBilanz->item(1, 5)->text(), QStringLiteral("kg N/ha"));
    EXPECT_EQ(f.form->bilanzseite().deposition(), QStringLiteral("12"));
}

// An area of 0 ha locks the choice of the permitted value for the window's
// life; the map link opens the deposition map through the dialog service,
// and when no browser can be started it says so and gives the address.
TEST(HoftorBilanzForm, OhneFlaecheGesperrtUndKarte)
{
    StoffstromFenster f(2024, false);
    f.sql(QStringLiteral("update DuengeJahr set Ackerland = 0, Gruenland = null where BetriebsNr = 2"));
    f.dsJahr.requery();
    f.fensterOeffnen();
    SkriptDialoge skript;
    f.seite(kSeiteBilanz);
    EXPECT_FALSE(f.form->rgBilanzwert->isEnabled());
    EXPECT_EQ(f.form->bilanzseite().bilanz().text(15, 2), QStringLiteral("0,0"));
    const QString adresse = QStringLiteral("https://gis.uba.de/website/depo1/");
    EXPECT_EQ(THoftorBilanzForm::DepositionsKarte().toString(), adresse);

    f.klick("HTButton1");
    EXPECT_EQ(skript.webseiten, QStringList{adresse});
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();

    skript.webseiteGeoeffnet = false;
    f.klick("HTButton1");
    EXPECT_EQ(skript.webseiten, (QStringList{adresse, adresse}));
    EXPECT_EQ(skript.hinweise,
              QStringList{QStringLiteral("Es konnte kein Webbrowser geöffnet werden. Bitte öffnen Sie die Karte der "
                                         "Stickstoffdeposition von Hand unter der Adresse:\n"
                                         "https://gis.uba.de/website/depo1/")});
}

// Both print buttons to PDF without preview: the balance report prints the
// page's texts as they stand, the typed deposition included; the
// permitted-value report leaves the window on the value's own sub-page.
TEST(HoftorBilanzForm, DruckenInPdf)
{
    StoffstromFenster f;
    SkriptDialoge skript;
    f.klick("btnKulturHinzu");
    f.waehlen("cbKulturFruchtart", QStringLiteral("Weizen, Korn (12 % RP)"));
    f.eingeben("edtKulturHPAbgang", QStringLiteral("100"));
    f.klick("pnlKulturOK");
    f.seite(kSeiteBilanz);
    tv::TextRaster* g = f.form->StringGridBilanz;
    const QRect zelle = g->visualItemRect(g->item(Bilanzseite::kDepositionZeile, Bilanzseite::kDepositionSpalte));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17"));
    QApplication::processEvents();

    QTemporaryDir dir;
    const QString bilanz = dir.filePath(QStringLiteral("bilanz.pdf"));
    drucktest::druckerAufPdf(bilanz);
    skript.frage(false, QStringLiteral("Druckvorschau anzeigen?"));
    skript.drucker(true, bilanz);
    f.klick("HTBitBtnBilanzDrucken");
    ASSERT_TRUE(QFileInfo::exists(bilanz));

    f.seite(kSeiteZulBilanzwert, kBwTierhaltung);
    const QString wert = dir.filePath(QStringLiteral("zulbilanzwert.pdf"));
    drucktest::druckerAufPdf(wert);
    skript.frage(false, QStringLiteral("Druckvorschau anzeigen?"));
    skript.drucker(true, wert);
    f.klick("btnZulBilanzwert");
    ASSERT_TRUE(QFileInfo::exists(wert));
    EXPECT_EQ(f.form->pgcBilanzWert->currentIndex(), kBwErgebnis);
    EXPECT_EQ(f.form->lblZulBilanzwert.at(0)->text(), QStringLiteral("3000,0"));
    EXPECT_EQ(skript.druckerDialoge, 2);

    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString zusammenfassung = drucktest::pdfSeiten(bilanz).value(drucktest::pdfSeiten(bilanz).size() - 1).simplified();
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Stickstoffdeposition über den Luftpfad in kg/ha 17")))
        << zusammenfassung.toStdString();
    EXPECT_TRUE(drucktest::pdfSeiten(wert).join(QString()).simplified().contains(QStringLiteral("3000,0")));
}

// Empty quantities and contents count as 0: in a row's figures, in the
// livestock-unit sum and on the balance page.
TEST(HoftorBilanzForm, LeereWerteZaehlenAlsNull)
{
    StoffstromFenster f(2024, false);
    f.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffName, HP_Abgang, "
                         "HP_N_Netto, HP_P, NP_Abgang, NP_N_Netto, NP_P) values (2, 2024, 1, 'Weizen', 100, 1.81, null, "
                         "null, 0.5, 0.13)"));
    f.sql(QStringLiteral("update Tiere_GVE set Tiere = null where BetriebsNr = 2"));
    f.sql(QStringLiteral("update Tiere_GVE set Tiere = 10 where BetriebsNr = 2 and Bezeichnung = 'Ponys und Kleinpferde'"));
    f.fensterOeffnen();
    EXPECT_NEAR(f.zahl("Ges_N_Abfuhr"), 181, 1e-9);
    EXPECT_EQ(f.zahl("Ges_P_Abfuhr"), 0.0);
    f.seite(kSeiteBilanz);
    EXPECT_NEAR(f.wert(QStringLiteral("select GV from DuengeJahr where BetriebsNr = 2")).toDouble(), 7, 1e-9);
    EXPECT_EQ(f.form->bilanzseite().bilanz().text(2, 5), QStringLiteral("181"));
    EXPECT_EQ(f.form->bilanzseite().bilanz().text(2, 6), QStringLiteral("0"));
}

// The balance page says so when the selected year has no area (0 ha or both
// areas empty), beside figures that stay as they are; with an area it says
// nothing. The roughage share reads with two decimals: 30 of 40 ha, 75,00.
TEST(HoftorBilanzForm, HinweisOhneFlaeche)
{
    const QString hinweis =
        QStringLiteral("Für dieses Düngejahr ist keine Fläche eingetragen; die Werte je Hektar fehlen.");
    struct Fall {
        const char* name;
        const char* flaechen; // the SQL assignment
        bool hinweis;
    };
    const Fall faelle[] = {
        {"40 + 20 ha", "Ackerland = 40, Gruenland = 20", false},
        {"0 + 0 ha", "Ackerland = 0, Gruenland = 0", true},
        {"both empty", "Ackerland = null, Gruenland = null", true},
        {"arable land only", "Ackerland = 12, Gruenland = null", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        StoffstromFenster f(2024, false);
        f.sql(QStringLiteral("update DuengeJahr set %1 where BetriebsNr = 2").arg(QLatin1String(fall.flaechen)));
        f.dsJahr.requery();
        f.fensterOeffnen();
        EXPECT_EQ(f.kind<QLineEdit>(QStringLiteral("edtGFVerhaeltnis"))->text(), QStringLiteral("75,00"));
        f.seite(kSeiteBilanz);
        auto* l = f.kind<QLabel>(QStringLiteral("lblFlaecheFehlt"));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->isVisible(), fall.hinweis);
        EXPECT_EQ(l->text(), fall.hinweis ? hinweis : QString());
        EXPECT_EQ(f.form->bilanzseite().flaecheHinweis(), fall.hinweis ? hinweis : QString());
        if (fall.hinweis) {
            EXPECT_EQ(f.form->StringGridBilanz->item(15, 2)->text(), QStringLiteral("0,0"));
        }
    }
}

// The deposition cell takes kg N per ha and nothing else: digits and one
// comma, no sign, no letters, nothing beyond the bound of a content; the
// export carries what the cell shows. The entry panels' numbers are
// bounded by their kind, as the head count of a farm-animal row shows.
TEST(HoftorBilanzForm, DepositionAndEntryNumbersKeepTheirBounds)
{
    StoffstromFenster f;
    SkriptDialoge skript;
    EXPECT_EQ(UngebundeneZahlfelder(f.form.get()), QStringList());

    // A loss row: the minus key is refused, an N per unit beyond 10 000 is
    // set to the bound after the message.
    skript.frage(true, kSsVerlustFrage);
    f.seite(kSeiteVerluste);
    f.klick("btnVerlusteHinzu");
    f.waehlen("cbbVerluste", QStringLiteral("Gemüsekulturen"));
    f.eingeben("edtVerlustMenge", QStringLiteral("-2"));
    f.eingeben("edtVerlustN", QStringLiteral("60000"));
    EXPECT_EQ(skript.pieptoene, 1);
    EXPECT_EQ(skript.hinweise,
              QStringList{QStringLiteral("Der eingegebene Wert muß kleiner oder gleich 10000,00 sein")});
    f.klick("ADOPanel3OK");
    EXPECT_EQ(f.zahl("HP_Abgang"), 2.0);
    EXPECT_EQ(f.zahl("HP_N_Netto"), 10000.0);
    EXPECT_EQ(f.zahl("HP_N_Abfuhr"), -20000.0); // a loss counts with -1

    f.seite(kSeiteBilanz);
    tv::TextRaster* g = f.form->StringGridBilanz;
    const QRect zelle = g->visualItemRect(g->item(Bilanzseite::kDepositionZeile, Bilanzseite::kDepositionSpalte));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("-1x2,5,3"));
    EXPECT_EQ(editor->text(), QStringLiteral("12,53"));
    EXPECT_EQ(f.form->bilanzseite().deposition(), QStringLiteral("12,53"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("nan"));
    EXPECT_EQ(editor->text(), QStringLiteral("12,53")) << "letters are refused, the selection stays";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("99999"));
    EXPECT_EQ(editor->text(), QStringLiteral("9999")) << "99999 kg/ha is beyond the bound";
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.form->bilanzseite().deposition(), QStringLiteral("9999"));

    const QByteArray inhalt = exportieren(f, skript);
    EXPECT_TRUE(inhalt.contains("in kg/ha\t9999\t")) << inhalt.toStdString();
    EXPECT_FALSE(inhalt.contains("nan") || inhalt.contains("inf") || inhalt.contains("E+"));
}

// The two creation dates (balance page, permitted-value result) hold their
// page while they hold a text that is no date: a click on another tab of
// the window or of the permitted value's sub-pages turns nothing, the focus
// stays in the date, the message comes once, then beeps. A valid date is
// stored when such a click leaves it, and the page turns.
TEST(HoftorBilanzForm, CreationDateThatIsNoDateKeepsItsPage)
{
    struct Fall {
        const char* name;
        int seite;
        int unterseite;
        const char* datum;
    };
    const Fall faelle[] = {
        {"balance page", kSeiteBilanz, -1, "DBFlexEdit104"},
        {"permitted value", kSeiteZulBilanzwert, 6, "DBFlexEdit105"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        StoffstromFenster f;
        SkriptDialoge skript;
        f.seite(c.seite, c.unterseite);
        auto* datum = f.kind<TDBFlexEdit>(QString::fromLatin1(c.datum));
        ASSERT_TRUE(datum && datum->isVisible());
        StoffstromFenster::klick(datum);
        QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(datum, QStringLiteral("31.2.24"));

        QList<QTabWidget*> reiter{f.form->pgcGrund};
        if (c.unterseite >= 0)
            reiter << f.form->pgcBilanzWert;
        for (QTabWidget* r : reiter) {
            StoffstromFenster::reiter(r, 0);
            StoffstromFenster::reiter(r, 1);
        }
        EXPECT_EQ(f.form->pgcGrund->currentIndex(), c.seite);
        if (c.unterseite >= 0) {
            EXPECT_EQ(f.form->pgcBilanzWert->currentIndex(), c.unterseite);
        }
        EXPECT_EQ(QApplication::focusWidget(), datum);
        EXPECT_EQ(datum->text(), QStringLiteral("31.2.24"));
        EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("'31.2.24' ist kein gültiges Datum. Bitte geben Sie das "
                                                              "Datum in der Form TT.MM.JJJJ ein.")});
        EXPECT_EQ(skript.pieptoene, 2 * reiter.size() - 1);

        QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(datum, QStringLiteral("15.3.21"));
        StoffstromFenster::reiter(reiter.last(), 0);
        EXPECT_EQ(reiter.last()->currentIndex(), 0);
        EXPECT_EQ(f.wert(QStringLiteral("select ErstellungsDatumSSTR from DuengeJahr where BetriebsNr = 2")).toString(),
                  QStringLiteral("2021-03-15"));
        EXPECT_EQ(skript.hinweise.size(), 1);
    }
}

// A reference year on record without an area has no figure per hectare: with
// the flat 175 kg N/ha its per-hectare cells read "-" and the farm mean covers
// only the years with an area before the selected one; per farm nothing
// changes. The farm, one mineral fertiliser bought and from 2023 one crop sold
// a year:
//   2022   0 ha, GV 8:  in 10 x 27 = 270 N, x 5 = 50 P
//   2023  20 ha, GV 30: in 20 x 27 = 540 N, x 4 = 80 P; out 100 x 1.8 = 180 N, x 0.4 = 40 P
//   2024  10 ha, 13 cows of 1.0 GV: in 270 N, 50 P; out 50 x 1.8 = 90 N, x 0.2 = 10 P
// Per hectare 2023: 1,5 GV, 27,0 / 9,0 / 18,0 N, 4,0 / 2,0 / 2,0 P; 2024: 1,3 GV, 27,0 / 9,0 / 18,0 N,
// 5,0 / 1,0 / 4,0 P; the mean over the two: LF 15,0, GV 1,4, 27,0 / 9,0 / 18,0 N, 4,5 / 1,5 / 3,0 P
// (counting 2022 as 0 it read LF 10,0 and in N 54 / 3 = 18,0).
// Per farm the mean is over three years: LF 10,0, GV 17,0, N 360,0 / 90,0 / 270,0, permitted value 0,0,
// P 60,0 / 16,7 / 43,3.
TEST(HoftorBilanzForm, JahrOhneFlaecheJeHektar)
{
    StoffstromFenster f(2024, false);
    f.sql(QStringLiteral("update DuengeJahr set Ackerland = 10, Gruenland = 0 where BetriebsNr = 2"));
    f.sql(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, "
                         "Ackerland, Gruenland, GV) values (2, 2022, '2021-07-01', '2022-06-30', 0, 0, 8), "
                         "(2, 2023, '2022-07-01', '2023-06-30', 15, 5, 30)"));
    f.sql(QStringLiteral("update Tiere_GVE set Tiere = 13 where BetriebsNr = 2 and Duengejahr = 2024 and T_NR = 6"));
    f.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, HP_Zugang, "
                         "HP_Abgang, HP_N_Netto, HP_P) values (2, 2022, 3, 10, 0, 27, 5), (2, 2023, 3, 20, 0, 27, 4), "
                         "(2, 2023, 1, 0, 100, 1.8, 0.4), (2, 2024, 3, 10, 0, 27, 5), (2, 2024, 1, 0, 50, 1.8, 0.2)"));
    f.dsJahr.requery();
    ASSERT_TRUE(f.dsJahr.locate(QStringLiteral("Duengejahr"), 2024));
    f.fensterOeffnen();
    SkriptDialoge skript;
    f.seite(kSeiteBilanz);
    ASSERT_TRUE(f.form->rgBilanzwert->isEnabled());

    const auto zeilen = [&f] {
        QList<QStringList> z;
        for (int r = 2; r <= 5; ++r) {
            QStringList l;
            for (int c = 2; c <= 11; ++c)
                l << f.form->StringGridMJBilanz->item(r, c)->text();
            z << l;
        }
        return z;
    };
    EXPECT_EQ(zeilen(), (QList<QStringList>{
                            {"2022", "0", "8", "270", "0", "270", "0,0", "50", "0", "50"},
                            {"2023", "20", "30", "540", "180", "360", "0,0", "80", "40", "40"},
                            {"2024", "10", "13", "270", "90", "180", "0,0", "50", "10", "40"},
                            {"", "10,0", "17,0", "360,0", "90,0", "270,0", "0,0", "60,0", "16,7", "43,3"},
                        }));

    QRadioButton* pauschal = f.form->rgBilanzwert->findChildren<QRadioButton*>().value(1);
    ASSERT_NE(pauschal, nullptr);
    QTest::mouseClick(pauschal, Qt::LeftButton, {}, QPoint(6, pauschal->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(zeilen(), (QList<QStringList>{
                            {"2022", "0", "-", "-", "-", "-", "175,0", "-", "-", "-"},
                            {"2023", "20", "1,5", "27,0", "9,0", "18,0", "175,0", "4,0", "2,0", "2,0"},
                            {"2024", "10", "1,3", "27,0", "9,0", "18,0", "175,0", "5,0", "1,0", "4,0"},
                            {"", "15,0", "1,4", "27,0", "9,0", "18,0", "175,0", "4,5", "1,5", "3,0"},
                        }));
    // The balance grid of the selected year is not touched: 270 / 10 ha in line 14.
    EXPECT_EQ(f.form->StringGridBilanz->item(15, 2)->text(), QStringLiteral("27,0"));

    // The export carries the texts as shown.
    const QByteArray inhalt = exportieren(f, skript);
    EXPECT_TRUE(inhalt.contains("\t2022\t0\t-\t-\t-\t-\t175,0\t-\t-\t-\t")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains("Betriebsdurchschnitt\t\t15,0\t1,4\t27,0\t9,0\t18,0\t175,0\t4,5\t1,5\t3,0\t"))
        << inhalt.toStdString();
}

// The pick list an add button drops down opens below its box (or above it),
// never over it: a click on the box's arrow, as one opens a list, closes the
// list and picks nothing, so the row keeps the first entry and its contents.
TEST(HoftorBilanzForm, ListeNachHinzufuegenLaesstIhrFeldFreiUndDerPfeilWaehltNichts)
{
    StoffstromFenster f;
    struct Fall {
        int seite;
        int unterseite;
        const char* hinzu;
        const char* liste;
    };
    for (const Fall& fall : {Fall{kSeiteKulturen, -1, "btnKulturHinzu", "cbKulturFruchtart"},
                             Fall{kSeiteSaatgut, -1, "btnSaatHinzu", "cbSaatgut"},
                             Fall{kSeiteLeguminosen, -1, "btnLeguminoseHinzu", "cbLeguminosenart"},
                             Fall{kSeiteMineralduenger, -1, "btnMinDungHinzu", "cbMindung"},
                             Fall{kSeiteTiere, 0, "btnTiereProdHinzu", "cbTierErzeugnis"},
                             Fall{kSeiteTiere, 1, "btnTiereHinzu", "cbTiere"},
                             Fall{kSeiteWirtschaftsduenger, -1, "btnTierDungHinzu", "cbTierDung"},
                             Fall{kSeiteSonstDuenger, 0, "btnSonstDungHinzu", "cbSonstDung"},
                             Fall{kSeiteFutter, 0, "btnFutterHinzu", "cbFutter"},
                             Fall{kSeiteFutter, 1, "btnGrobfutterHinzu", "cbGrobfutter"}}) {
        f.seite(fall.seite, fall.unterseite);
        f.klick(fall.hinzu);
        auto* liste = f.kind<QComboBox>(QString::fromLatin1(fall.liste));
        ASSERT_NE(liste, nullptr);
        const QRect offen = Fenstereingabe::offeneListe(liste);
        ASSERT_FALSE(offen.isEmpty()) << fall.liste;
        EXPECT_FALSE(offen.intersects(QRect(liste->mapToGlobal(QPoint(0, 0)), liste->size()))) << fall.liste;
        const QVariant stoff = f.form->dsGaben.fieldByName(QStringLiteral("StoffNr")).value();
        const QVariant name = f.form->dsGaben.fieldByName(QStringLiteral("StoffName")).value();
        const QVariant n = f.form->dsGaben.fieldByName(QStringLiteral("HP_N_Brutto")).value();

        Fenstereingabe::tippen(liste, Fenstereingabe::pfeil(liste));
        Fenstereingabe::abarbeiten();
        EXPECT_TRUE(Fenstereingabe::offeneListe(liste).isEmpty()) << fall.liste;
        EXPECT_EQ(f.form->dsGaben.fieldByName(QStringLiteral("StoffNr")).value(), stoff) << fall.liste;
        EXPECT_EQ(f.form->dsGaben.fieldByName(QStringLiteral("StoffName")).value(), name) << fall.liste;
        EXPECT_EQ(f.form->dsGaben.fieldByName(QStringLiteral("HP_N_Brutto")).value(), n) << fall.liste;
        DataSetAbbrechen(f.form->dsGaben);
    }
}
