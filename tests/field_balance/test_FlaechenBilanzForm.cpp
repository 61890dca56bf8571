// The field-balance window driven as a user drives it: add buttons, pick
// lists, typed quantities, OK; the calculated fields of every group against
// figures worked out by hand (FlFenster.h has the master entries).

#include "FlEingabe.h"
#include "support/Fenstereingabe.h"
#include "support/Listenwahl.h"
#include "support/Zahlfeldgrenzen.h"
#include "field_balance/Flaechenbilanzseiten.h"

#include "foundation/print/DruckTestHilfe.h"

#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>

#include "foundation/controls/Farben.h"
#include "foundation/controls/TextRaster.h"

using namespace tv;

namespace {

struct Erwartet {
    const char* feld;
    double wert;
};

void pruefen(DbDataSet& ds, const std::vector<Erwartet>& soll, const char* fall)
{
    for (const Erwartet& e : soll)
        EXPECT_NEAR(ds.fieldByName(QString::fromLatin1(e.feld)).asFloat(), e.wert, 1e-9) << fall << ": " << e.feld;
}

} // namespace

TEST_F(FlFensterTest, CropEnteredThroughThePanel)
{
    oeffnen();
    SkriptDialoge skript;
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Flächenbilanz Betrieb: Hof Lindenau / Jahr: 2020"));
    klick(f->btnKulturHinzu);
    ASSERT_EQ(ds().state(), DsZustand::Insert);
    EXPECT_TRUE(f->cbbFruchtart->hasFocus() || f->cbbFruchtart->view()->hasFocus());
    waehlen(f->cbbFruchtart);
    tippen("edtSK_HP_Flaeche", QStringLiteral("10"));
    tippen("edtSK_HP_GMenge", QStringLiteral("80"));
    tippen("edtSK_NP_Flaeche", QStringLiteral("10"));
    // The by-product yield from the main yield and the crop's ratio.
    QTest::mouseDClick(w("edtSK_NP_GMenge"), Qt::LeftButton);
    klick(w("pnlKulturOK"));
    EXPECT_EQ(ds().state(), DsZustand::Browse);
    ASSERT_EQ(zeilen(1), 1);
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Kultur")).asString(), QStringLiteral("_Testweizen"));
    pruefen(ds(),
            {{"NP_HP_Verh", 0.8}, {"HP_Ertrag", 8}, {"NP_Ertrag", 6.4}, {"Menge_NP", 64}, {"N_H_Abfuhr", 144},
             {"N_N_Abfuhr", 32}, {"N_Ges_Abfuhr", 176}, {"P_Ges_Abfuhr", 28}, {"K_Ges_Abfuhr", 40}},
            "crop");
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Richtwert"));
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

namespace {

// The figures of one item group after it was entered through its page.
struct Gruppenfall {
    const char* name;
    int gruppe;
    std::vector<Erwartet> soll;
};

// Worked out by hand from the master entries of FlFenster.h and the
// quantities FlEingabeTest::eingeben types (factor 1.175).
const std::vector<Gruppenfall>& gruppenfaelle()
{
    static const std::vector<Gruppenfall> faelle{
        {"crop: 80 dt x 1.8 + 64 dt x 0.5 N", 1,
         {{"FlaecheHP", 10}, {"Menge_HP", 80}, {"HP_Ertrag", 8}, {"FlaecheNP", 10}, {"NP_Ertrag", 6.4}, {"Menge_NP", 64},
          {"NP_HP_Verh", 0.8}, {"N_H_Abfuhr", 144}, {"P_H_Abfuhr", 28}, {"K_H_Abfuhr", 40}, {"N_N_Abfuhr", 32},
          {"P_N_Abfuhr", 0}, {"K_N_Abfuhr", 0}, {"N_Ges_Abfuhr", 176}, {"P_Ges_Abfuhr", 28}, {"K_Ges_Abfuhr", 40}}},
        {"legume: 10 ha x 100 kg N/ha", 2,
         {{"Menge_HP", 10}, {"N_N", 3.5}, {"P_N", 100}, {"N_H", 100}, {"N_H_Abfuhr", 1000}, {"N_Ges_Zufuhr", 1000}}},
        {"mineral: 5 dt x 20 %, 8.5 %, 16.5 %", 3,
         {{"TM_H", 100}, {"N_Brutto", 20}, {"N_Ges_Zufuhr", 100}, {"P_Ges_Zufuhr", 42.5}, {"K_Ges_Zufuhr", 82.5},
          {"N_Ges_Abfuhr", 0}}},
        // pasture 40 x 146 d: gross 1920, 25 % loss; solid manure 10 x 365 d
        // kept: gross 1200, 40 %; slurry 40 x 219 d given away: gross 2880,
        // stall loss 15 %, in and out; 18250 animal-days
        {"own livestock: three husbandry forms, slurry given away", 7,
         {{"N_BruttoWeide", 1920}, {"N_BruttoFestmist", 1200}, {"N_BruttoGuelle", 2880},
          {"N_ZufuhrWeide", 1440}, {"P_ZufuhrWeide", 272}, {"K_ZufuhrWeide", 1760},
          {"N_VerlustTierFestmist", 40}, {"N_ZufuhrFestmist", 720}, {"P_ZufuhrFestmist", 170}, {"K_ZufuhrFestmist", 1100},
          {"N_AbfuhrFestmist", 0}, {"P_AbfuhrFestmist", 0}, {"K_AbfuhrFestmist", 0},
          {"N_VerlustTierGuelle", 15}, {"N_ZufuhrGuelle", 2448}, {"P_ZufuhrGuelle", 408}, {"K_ZufuhrGuelle", 2640},
          {"N_AbfuhrGuelle", 2448}, {"P_AbfuhrGuelle", 408}, {"K_AbfuhrGuelle", 2640},
          {"N_Ges_Zufuhr", 4608}, {"P_Ges_Zufuhr", 850}, {"K_Ges_Zufuhr", 5500},
          {"N_Ges_Abfuhr", 2448}, {"P_Ges_Abfuhr", 408}, {"K_Ges_Abfuhr", 2640},
          {"GFHaltungstage", 18250}, {"TierDurchschnitt", 50},
          {"GF_N_Ges", 5875}, {"GF_P_Ges", 881.25}, {"GF_K_Ges", 7050},
          {"N_VerlusteWeide", 25}, {"N_VerlusteFestmist", 40}, {"N_VerlusteGuelle", 30},
          {"N_VerlusteFestmistStall", 20}, {"N_VerlusteGuelleStall", 15}}},
        // 100 t supplied, 30 t given away, 20 t passed through
        {"farm manure without loss: 10 %, net 4.5", 4,
         {{"N_Brutto", 5}, {"N_VerlusteAusbring", 10}, {"N_H", 4.5}, {"N_N", 4.5}, {"N_VerlustInvers", 90},
          {"N_Ges_Zufuhr", 550}, {"P_Ges_Zufuhr", 120}, {"K_Ges_Zufuhr", 360},
          {"N_Ges_Abfuhr", 235}, {"P_Ges_Abfuhr", 50}, {"K_Ges_Abfuhr", 150},
          {"MengeODGesamt", 120}, {"MengeODGesamtAbfuhr", 50}, {"Aufbringverluste", 15}, {"Aufbringverluste2020", 12}}},
        {"other organic fertiliser without loss: 0 %", 5,
         {{"N_Brutto", 6}, {"N_VerlusteAusbring", 0}, {"N_H", 6}, {"N_Ges_Zufuhr", 60}, {"P_Ges_Zufuhr", 12},
          {"K_Ges_Zufuhr", 20}}},
        {"other material: 3 t", 6,
         {{"N_Ges_Zufuhr", 30}, {"P_Ges_Zufuhr", 12}, {"K_Ges_Zufuhr", 18}, {"StoffUnterGruppeNr", 2}}},
        {"roughage: 10 t in, 3 t out x 1.175", 8,
         {{"GFUTTER_N_ZU", 58.75}, {"GFUTTER_P_ZU", 11.75}, {"GFUTTER_K_ZU", 75.2}, {"GFUTTER_N_AB", 17.625},
          {"GFUTTER_P_AB", 3.525}, {"GFUTTER_K_AB", 22.56}, {"TM_H", 86}}},
    };
    return faelle;
}

} // namespace

TEST_F(FlEingabeTest, EveryGroupEnteredAsAUserDoesGivesItsFigures)
{
    oeffnen();
    eingeben();
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
    for (const Gruppenfall& fall : gruppenfaelle()) {
        EXPECT_EQ(zeilen(fall.gruppe), 1) << fall.name;
        aufGruppe(fall.gruppe);
        EXPECT_EQ(ds().state(), DsZustand::Browse) << fall.name;
        pruefen(ds(), fall.soll, fall.name);
        EXPECT_EQ(ds().fieldByName(QStringLiteral("BetriebsNr")).asInteger(), betrieb);
        EXPECT_EQ(ds().fieldByName(QStringLiteral("Jahr")).asInteger(), 2020);
    }
    // Value origins copied from the master entries; own livestock has none.
    const std::pair<int, const char*> herkunft[] = {{1, "Richtwert"}, {2, "Analyse"}, {3, "Deklaration"},
                                                    {4, "Richtwert"}, {5, "Analyse"},  {6, "Deklaration"},
                                                    {7, "Unbestimmt"}, {8, "Richtwert"}};
    for (const auto& [gruppe, text] : herkunft) {
        aufGruppe(gruppe);
        EXPECT_EQ(ds().fieldByName(QStringLiteral("Herkunft")).asString(), QString::fromUtf8(text)) << gruppe;
    }
    aufGruppe(2);
    EXPECT_EQ(ds().fieldByName(QStringLiteral("LegumMenge")).asString(), QStringLiteral("(ha)"));
    EXPECT_EQ(ds().fieldByName(QStringLiteral("LegumGehalt")).asString(), QStringLiteral("(kg/ha)"));
    aufGruppe(7);
    EXPECT_EQ(ds().fieldByName(QStringLiteral("KATEGORIE_JAHR")).asString(), QStringLiteral("Tierplatz"));
    aufGruppe(3);
    EXPECT_EQ(ds().fieldByName(QStringLiteral("D_Kuerzel")).asString(), QStringLiteral("N-Dünger"));
}

TEST_F(FlEingabeTest, LossRowsAskFirstAndCountAsNegativeSupply)
{
    oeffnen();
    seite(kSeiteVerluste);
    // Declined: nothing is added.
    skript.frage(false, kFlVerlustFrage);
    klick(f->btnVerlusteHinzu);
    EXPECT_EQ(ds().state(), DsZustand::Browse);
    EXPECT_EQ(zeilen(9), 0);

    verlusteEingeben();
    EXPECT_EQ(skript.hinweise, QStringList{FlVerlustHinweis(1)});
    ASSERT_EQ(zeilen(9), 2);
    ds().first();
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Kultur")).asString(), QStringLiteral("Gemüsekulturen"));
    EXPECT_EQ(ds().fieldByName(QStringLiteral("KATEGORIE_JAHR")).asString(), QStringLiteral("Fläche (ha)"));
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Herkunft_Nr")).asInteger(), 1);
    pruefen(ds(), {{"N_H", 60}, {"P_H", 5}, {"N_Ges_Zufuhr", -120}, {"P_Ges_Zufuhr", 0}, {"K_Ges_Zufuhr", 0}},
            "vegetables");
    ds().next();
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Kultur")).asString(),
              QStringLiteral("Besonderheiten bei der Anwendung bestimmter Düngemittel"));
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Hinweis")).asString(), QStringLiteral("Ernteausfall"));
    pruefen(ds(), {{"N_Ges_Zufuhr", -30}, {"P_Ges_Zufuhr", -5}, {"K_Ges_Zufuhr", -8}}, "fertiliser category");
}

// The result page of the items entered above, with the years 2018 and 2019
// present without items (so they count in the means with "0,0").
//
//   supply   N 100 + 4608 + 550 + 58.75 + 90 + 1000 - 150 = 6256.75
//            P 42.5 + 850 + 120 + 11.75 + 24 - 5 = 1043.25
//            K 82.5 + 5500 + 360 + 75.2 + 38 - 8 = 6047.7
//   removal  N 176 + (2448 + 30 x 4.5 + 20 x 5) + 5875 + 17.625 = 8751.625
//            P 28 + 458 + 881.25 + 3.525 = 1370.775
//            K 40 + 2790 + 7050 + 22.56 = 9902.56
//   per ha of 50.6: N -49.306, P -6.473, K -76.183
TEST_F(FlEingabeTest, ResultPageExportAndPrintOfTheEnteredItems)
{
    // Two years before without items, each with an area, so their "0,0"
    // per ha is a figure that counts in the means.
    haupt->conDaten.ausfuehren(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, "
                                              "EndeDuengejahr, Ackerland, Gruenland) values "
                                              "(?, 2018, '2017-07-01', '2018-06-30', 30, 5), "
                                              "(?, 2019, '2018-07-01', '2019-06-30', 30, 5)"),
                               {betrieb, betrieb});
    oeffnen();
    eingeben();
    verlusteEingeben();
    skript.hinweise.clear();
    seite(kSeiteErgebnis);
    ASSERT_TRUE(f->ergebnis().has_value());
    QTableWidget* b = f->StringGridBilanz;
    auto zeile = [](QTableWidget* g, int r, int von, int bis) {
        QStringList l;
        for (int c = von; c <= bis; ++c)
            l << g->item(r, c)->text();
        return l;
    };
    EXPECT_EQ(f->LabelBetriebUndJahr->text(), QStringLiteral("Betrieblicher Nährstoffvergleich für das Düngejahr 2020"));
    EXPECT_EQ(f->lblBilanzeitraum->text(), QStringLiteral("Bilanzierungszeitraum: 01.07.-30.06."));
    EXPECT_EQ(zeile(b, 2, 2, 4), (QStringList{"100", "42", "82"}));   // halves to even
    EXPECT_EQ(zeile(b, 2, 6, 8), (QStringList{"176", "28", "40"}));
    EXPECT_EQ(zeile(b, 3, 2, 4), (QStringList{"4608", "850", "5500"}));
    EXPECT_EQ(zeile(b, 3, 6, 8), (QStringList{"2683", "458", "2790"}));
    EXPECT_EQ(zeile(b, 4, 2, 4), (QStringList{"550", "120", "360"}));
    EXPECT_EQ(zeile(b, 4, 6, 8), (QStringList{"5875", "881", "7050"}));
    EXPECT_EQ(zeile(b, 5, 2, 4), (QStringList{"59", "12", "75"}));
    EXPECT_EQ(zeile(b, 5, 6, 8), (QStringList{"18", "4", "23"}));
    EXPECT_EQ(zeile(b, 6, 2, 4), (QStringList{"90", "24", "38"}));
    EXPECT_EQ(zeile(b, 7, 2, 4), (QStringList{"1000", "0", "0"}));
    EXPECT_EQ(zeile(b, 8, 2, 4), (QStringList{"-150", "-5", "-8"}));
    EXPECT_EQ(zeile(b, 9, 2, 4), (QStringList{"6257", "1043", "6048"}));
    EXPECT_EQ(zeile(b, 9, 6, 8), (QStringList{"8752", "1371", "9903"}));
    EXPECT_EQ(zeile(b, 10, 2, 4), (QStringList{"-2495", "-328", "-3855"}));
    EXPECT_EQ(b->item(11, 3)->text(), QStringLiteral("51"));
    EXPECT_EQ(zeile(b, 12, 2, 4), (QStringList{"-49,3", "-6", "-76"}));

    QTableWidget* v = f->StringGridMJVergleich;
    EXPECT_EQ(zeile(v, 4, 1, 4), (QStringList{"2017", "", "0", "0"}));
    EXPECT_EQ(zeile(v, 5, 1, 4), (QStringList{"2018", "0,0", "0,0", "0,0"}));
    EXPECT_EQ(zeile(v, 7, 1, 4), (QStringList{"2020", "-49,3", "-6,5", "-76,2"}));
    // N over 2018-2020; P and K over 2018-2020 (2017 does not count).
    EXPECT_EQ(zeile(v, 8, 2, 4), (QStringList{"-16,4", "-2,2", "-25,4"}));

    // A hand edit of 2017's P: the mean follows each key, a letter is
    // dropped; 2018 cannot be edited.
    EXPECT_FALSE(v->item(5, 3)->flags() & Qt::ItemIsEditable);
    const QRect zelle = v->visualItemRect(v->item(4, 3));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, zelle.center());
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1x0"));
    EXPECT_EQ(editor->text(), QStringLiteral("10"));
    // (10 + 0 + 0 - 6.5) / 4 = 0.875
    EXPECT_EQ(v->item(8, 3)->text(), QStringLiteral("0,9"));
    QTest::keyClicks(editor, QStringLiteral(",0"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->item(4, 3)->text(), QStringLiteral("10,0"));
    EXPECT_EQ(v->item(8, 3)->text(), QStringLiteral("0,9"));

    // The export carries the page as shown, hand edit included: the same
    // bytes as the model's export of the same page.
    const QString datei = dir.filePath(QStringLiteral("export.txt"));
    skript.datei(datei);
    klick(f->HTBitBtnDatenExport);
    ASSERT_EQ(skript.dateiDialoge.size(), 1);
    EXPECT_TRUE(skript.dateiDialoge.first().endsWith(QStringLiteral("/FLBIL_DE123_J2020.TXT")));
    FlKopf kopf{int(betrieb), 2020, 40.4, 10.2, QDate(2019, 7, 1), QDate(2020, 6, 30), 1.175};
    Naehrstoffvergleich modell = NaehrstoffvergleichBerechnen(haupt->conDaten, kopf);
    ASSERT_TRUE(modell.VergleichTextSetzen(4, 3, QStringLiteral("10,0")));
    const QString vergleich = dir.filePath(QStringLiteral("modell.txt"));
    ExportSchreiben(vergleich, modell.Export(QStringLiteral("Hof Lindenau"), QStringLiteral(" DE123 ")));
    QFile a(datei), m(vergleich);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && m.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), m.readAll());

    // Printed straight away, to a PDF.
    const QString pdf = dir.filePath(QStringLiteral("bilanz.pdf"));
    drucktest::druckerAufPdf(pdf);
    skript.frage(false, QStringLiteral("Druckvorschau anzeigen?"));
    skript.drucker(true, pdf);
    klick(f->HTBitBtnDrucken);
    EXPECT_EQ(skript.druckerDialoge, 1);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    if (drucktest::pdftotextDa()) {
        const QStringList seiten = drucktest::pdfSeiten(pdf);
        ASSERT_FALSE(seiten.isEmpty());
        EXPECT_TRUE(seiten.last().contains(QStringLiteral("10,0"))) << "the hand edit is printed";
        EXPECT_TRUE(seiten.join(QString()).contains(QStringLiteral("_Milchkuh")));
    }
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

// Rows come only from the add buttons; delete asks; duplicate copies.
TEST_F(FlEingabeTest, InsertGuardDeleteAndDuplicate)
{
    oeffnen();
    // Entering a pick list over the empty list would insert: refused
    // silently.
    fruchtlisteOhneWahl();
    tippen("edtSK_HP_Flaeche", QStringLiteral("5"));
    f->grdKultur->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(zeilen(1), 0);
    EXPECT_NE(ds().state(), DsZustand::Insert);
    MitMeldung([&] { ds().append(); });
    EXPECT_EQ(ds().state(), DsZustand::Browse) << "an insert by code outside the add buttons";
    EXPECT_TRUE(skript.hinweise.isEmpty());

    // A delete button on the empty list asks nothing.
    klick(w("btnKulturLoeschen"));
    EXPECT_TRUE(skript.fragen.isEmpty());

    // Duplicate on an empty list does nothing.
    seite(kSeiteTiere);
    klick(f->HTBitBtn16);
    EXPECT_EQ(zeilen(7), 0);

    klick(f->btnTiereHinzu);
    waehlen(f->cbbWeideTiere);
    tippen("edtTiereGuelle", QStringLiteral("40"));
    tippen("edtTageGuelle", QStringLiteral("219"));
    // The duplicate posts what is typed and copies every column.
    klick(f->HTBitBtn16);
    ASSERT_EQ(zeilen(7), 2);
    EXPECT_EQ(ds().recNo(), 2) << "the copy is the current row, at the end";
    const QString spalten = QStringLiteral(
        "BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, N_Brutto, P_H, K_H, GuelleTiere, GuelleTage, N_VerlusteGuelle, "
        "N_VerlusteGuelleStall, KATEGORIE_JAHR, IsGrobfutterfresser, GF_N, GuelleVerkauft, Herkunft_Nr");
    EXPECT_EQ(db(QStringLiteral("select count(*) from (select distinct %1 from GabenEntzuege where GruppenNr = 7)")
                  .arg(spalten))
                  .toInt(),
              1);
    EXPECT_NE(ds().fieldByName(QStringLiteral("ID")).asInteger(),
              db(QStringLiteral("select min(ID) from GabenEntzuege where GruppenNr = 7")).toLongLong());
    EXPECT_DOUBLE_EQ(wert("GuelleTiere"), 40);

    // Delete: No keeps the row, Yes deletes it.
    skript.frage(false, QStringLiteral("Datensatz wirklich löschen?"));
    klick(w("btnTiereLoeschen"));
    EXPECT_EQ(zeilen(7), 2);
    skript.frage(true, QStringLiteral("Datensatz wirklich löschen?"));
    klick(w("btnTiereLoeschen"));
    EXPECT_EQ(zeilen(7), 1);
}

// The page filter follows every page change, by the user or by code, and
// the roughage page starts on its ruminant sub-page.
TEST_F(FlEingabeTest, PageFiltersAndSubPages)
{
    oeffnen();
    eingeben();
    struct Fall {
        const char* name;
        std::function<void()> wechsel;
        int gruppe;
    };
    const std::vector<Fall> faelle{
        {"tab of page 0", [&] { seite(kSeiteKulturen); }, 1},
        {"weiter to page 1", [&] { klick(f->btnWeiter); }, 2},
        {"weiter to page 2", [&] { klick(f->btnWeiter); }, 3},
        {"code to page 4", [&] { f->pgcGrund->setCurrentIndex(kSeiteOrgDung); }, 4},
        {"zurück to page 3", [&] { klick(f->btnZurueck); }, 7},
        {"tab of page 5", [&] { seite(kSeiteSonstDung); }, 5},
        {"sub-page 1 of page 5", [&] { seite(1, f->pgcSonstDung); }, 6},
        {"page 6 starts on the ruminants", [&] { seite(kSeiteGrobfutter); }, 7},
        {"weiter zu Zu- und Abfuhr", [&] { klick(f->HTBitBtn1); }, 8},
        {"back to page 5 starts on sub-page 0", [&] { klick(f->btnZurueck); }, 5},
    };
    for (const Fall& fall : faelle) {
        fall.wechsel();
        ASSERT_GE(ds().recordCount(), 1) << fall.name;
        for (int z = 0; z < ds().recordCount(); ++z)
            EXPECT_EQ(ds().wertInZeile(z, ds().fieldByName(QStringLiteral("GruppenNr")).index()).toInt(), fall.gruppe)
                << fall.name;
    }
    EXPECT_EQ(f->pgcSonstDung->currentIndex(), 0);
    // A non-ruminant is not on the roughage page.
    haupt->conDaten.ausfuehren(QStringLiteral("update GabenEntzuege set IsGrobfutterfresser = 0 where GruppenNr = 7"));
    MitMeldung([&] { ds().requery(); });
    seite(kSeiteGrobfutter);
    EXPECT_EQ(ds().recordCount(), 0);
    // "weiter" on the last page stays there; "zurück" on the first too.
    seite(kSeiteErgebnis);
    klick(f->btnWeiter);
    EXPECT_EQ(f->pgcGrund->currentIndex(), kSeiteErgebnis);
    seite(kSeiteKulturen);
    klick(f->btnZurueck);
    EXPECT_EQ(f->pgcGrund->currentIndex(), kSeiteKulturen);
}

// Tabbing through the crop list keeps the entered areas; another crop
// copies again and starts the areas anew.
TEST_F(FlEingabeTest, CropListKeepsAreasUnlessTheCropChanges)
{
    haupt->conDaten.ausfuehren(
        QStringLiteral("insert into S_Kulturen (BetriebsNr, FA_GRUPPE, FA_NR, KULTUR, HP_NP_Verh, HP_N, PRODUKT_2, "
                       "Auswahl, Herkunft_Nr) values (?, 999, 900010, '_Testroggen', 0.9, 1.5, 'Stroh', 1, 2)"),
        {betrieb});
    oeffnen();
    weizenEingeben();
    EXPECT_DOUBLE_EQ(wert("FlaecheHP"), 10);

    // Through the list and out again: nothing changes.
    fruchtlisteOhneWahl();
    tippen("edtSK_HP_GMenge", QStringLiteral("90"));
    klick(w("pnlKulturOK"));
    EXPECT_DOUBLE_EQ(wert("FlaecheHP"), 10);
    EXPECT_DOUBLE_EQ(wert("Menge_HP"), 90);
    EXPECT_DOUBLE_EQ(wert("HP_Ertrag"), 9);

    // Another crop: its values, its ratio, areas and quantities from 0.
    f->cbbFruchtart->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    waehlen(f->cbbFruchtart, QStringLiteral("_Testroggen"));
    tippen("edtSK_NP_Flaeche", QString());
    klick(w("pnlKulturOK"));
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Kultur")).asString(), QStringLiteral("_Testroggen"));
    EXPECT_DOUBLE_EQ(wert("NP_HP_Verh"), 0.9);
    EXPECT_DOUBLE_EQ(wert("N_H"), 1.5);
    for (const char* feld : {"FlaecheHP", "Menge_HP", "HP_Ertrag", "Menge_NP", "NP_Ertrag"})
        EXPECT_DOUBLE_EQ(wert(feld), 0) << feld;
    // Its by-product is no "Nebenprodukt": no yield from the ratio.
    tippen("edtSK_HP_MENGE", QStringLiteral("50"));
    tippen("edtSK_NP_Flaeche", QStringLiteral("4"));
    QTest::mouseDClick(w("edtSK_NP_Menge"), Qt::LeftButton);
    klick(w("pnlKulturOK"));
    EXPECT_DOUBLE_EQ(wert("NP_Ertrag"), 0);
    EXPECT_DOUBLE_EQ(wert("Menge_HP"), 0) << "a yield typed with area 0 gives quantity 0";
}

// A crop clicked again in an existing row takes the crop's corrected
// contents along with the cleared yields and quantities; tabbing through the
// list without a click keeps the row, stale contents included. _Testweizen
// corrected to 2.1 N, 0.4 P, 0.6 K per dt and 0.6 N in the by-product: 80 dt
// then remove 80 x 2.1 = 168 kg N, 32 kg P, 48 kg K.
TEST_F(FlEingabeTest, CropClickedAgainCopiesItsCorrectedContents)
{
    oeffnen();
    weizenEingeben();
    ASSERT_DOUBLE_EQ(wert("N_H"), 1.8);
    haupt->conDaten.ausfuehren(QStringLiteral("update S_Kulturen set HP_N = 2.1, HP_P = 0.4, HP_K = 0.6, NPGP_N = 0.6 "
                                              "where BetriebsNr = ? and FA_NR = 900001"),
                               {betrieb});

    // Tabbed through: the row stays as it was.
    fruchtlisteOhneWahl();
    w("edtSK_HP_Flaeche")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    klick(w("pnlKulturOK"));
    EXPECT_DOUBLE_EQ(wert("N_H"), 1.8);
    EXPECT_DOUBLE_EQ(wert("FlaecheHP"), 10);
    EXPECT_DOUBLE_EQ(wert("Menge_HP"), 80);

    // Clicked again: zeroed, with the crop's contents as they are now.
    f->cbbFruchtart->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    waehlen(f->cbbFruchtart, QStringLiteral("_Testweizen"));
    w("edtSK_HP_Flaeche")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const struct {
        const char* feld;
        double wert;
    } erwartet[] = {{"N_H", 2.1},     {"P_H", 0.4},      {"K_H", 0.6},       {"N_N", 0.6},
                    {"FlaecheHP", 0}, {"Menge_HP", 0},   {"HP_Ertrag", 0},   {"N_Ges_Abfuhr", 0}};
    for (const auto& e : erwartet)
        EXPECT_DOUBLE_EQ(wert(e.feld), e.wert) << e.feld;
    tippen("edtSK_HP_Flaeche", QStringLiteral("10"));
    tippen("edtSK_HP_GMenge", QStringLiteral("80"));
    klick(w("pnlKulturOK"));
    EXPECT_DOUBLE_EQ(wert("N_Ges_Abfuhr"), 168);
    EXPECT_DOUBLE_EQ(wert("P_Ges_Abfuhr"), 32);
    EXPECT_DOUBLE_EQ(wert("K_Ges_Abfuhr"), 48);
    EXPECT_EQ(db(QStringLiteral("select N_H from GabenEntzuege where GruppenNr = 1")).toDouble(), 2.1);
}

// The legume reference switches the fixation and its units.
TEST_F(FlEingabeTest, LegumeReferenceChoosesTheFixation)
{
    oeffnen();
    seite(kSeiteLeguminosen);
    klick(f->btnLeguminoseHinzu);
    waehlen(f->cbbLeguminosenart);
    tippen("edtLegumMenge", QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(wert("N_H"), 100);
    f->cbLegumAngaben->setFocus(Qt::TabFocusReason);
    waehlen(f->cbLegumAngaben, 0);
    klick(w("pnlLegumOK"));
    EXPECT_EQ(roh("IsLegumPauschal").toInt(), 0);
    EXPECT_DOUBLE_EQ(wert("N_H"), 3.5);
    EXPECT_DOUBLE_EQ(wert("N_Ges_Zufuhr"), 140);
    EXPECT_EQ(ds().fieldByName(QStringLiteral("LegumMenge")).asString(), QStringLiteral("(dt FM)"));
    EXPECT_EQ(ds().fieldByName(QStringLiteral("LegumGehalt")).asString(), QStringLiteral("(kg/dt FM)"));
}

// A new legume row shows the list's first entry; the user goes on by Tab
// without a pick and gets that legume whole, its name and fixation with its
// key, as after a pick.
TEST_F(FlEingabeTest, ALegumeShownOnEntryIsTakenOverWithoutAPick)
{
    oeffnen();
    seite(kSeiteLeguminosen);
    klick(f->btnLeguminoseHinzu);
    ASSERT_EQ(f->focusWidget(), f->cbbLeguminosenart);
    ASSERT_EQ(roh("ArtNr").toInt(), 900002);
    Listenwahl::taste(f->cbbLeguminosenart, Qt::Key_Tab, f.get());
    ASSERT_NE(f->focusWidget(), f->cbbLeguminosenart);
    EXPECT_EQ(roh("Kultur").toString(), QStringLiteral("_Testerbse"));
    EXPECT_DOUBLE_EQ(wert("N_N"), 3.5);
    EXPECT_DOUBLE_EQ(wert("P_N"), 100);
    EXPECT_EQ(roh("Herkunft_Nr").toInt(), 2);
}

// Saving new roughage areas changes the factor, and the rows show the new
// figures at once: 10 ha grassland of 10 ha: 1.25.
TEST_F(FlEingabeTest, NewRoughageAreasRecomputeTheRows)
{
    oeffnen();
    eingeben();
    seite(0, f->pgcGrobFutter);
    tippen("edtGrobfutterFeldFutter", QStringLiteral("0"));
    klick(w("btnGFFlaecheOK"));
    EXPECT_DOUBLE_EQ(haupt->dsJahr.fieldByName(QStringLiteral("GFZuschlag")).asFloat(), 1.25);
    ASSERT_EQ(ds().recordCount(), 1);
    EXPECT_DOUBLE_EQ(wert("GF_N_Ges"), 6250); // 100 x 18250 x 1.25 / 365
    klick(f->HTBitBtn1);
    EXPECT_DOUBLE_EQ(wert("GFUTTER_N_ZU"), 62.5);
}

// A figure of a row reads the same in its page's grid and in the entry
// panel, also while the row is being edited. The loss of 1 x 2.5 kg N and
// 1 x 0.5 kg P is -2.5 and -0.5 kg: whole figures -3 and -1 in both, the
// half away from zero as the panel's inputs show their fields.
TEST_F(FlEingabeTest, GridAndPanelShowTheSameFigures)
{
    oeffnen();
    seite(kSeiteVerluste);
    skript.frage(true, kFlVerlustFrage);
    klick(f->btnVerlusteHinzu);
    waehlen(f->cbbVerluste, 1);
    tippen("edtVerlustMenge", QStringLiteral("1"));
    tippen("edtVerlustN", QStringLiteral("2,5"));
    tippen("edtVerlustP", QStringLiteral("0,5"));
    EXPECT_EQ(ds().state(), DsZustand::Insert);
    EXPECT_EQ(w<QLineEdit>("edtVerlustZufuhrN")->text(), QStringLiteral("-3")) << "while the row is edited";
    klick(w("pnlVerlusteOK"));
    ASSERT_EQ(ds().recordCount(), 1);
    const QAbstractItemModel* m = f->grdVerluste->model();
    const auto gitterText = [m](const char* feld) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().startsWith(QLatin1String(feld)))
                return m->index(0, c).data().toString();
        ADD_FAILURE() << feld;
        return QString();
    };
    const struct {
        const char* titel;
        const char* eingabe;
        const char* text;
    } faelle[] = {{"N-Zufuhr", "edtVerlustZufuhrN", "-3"}, {"P-Zufuhr", "edtVerlustZufuhrP", "-1"},
                  {"K-Zufuhr", "edtVerlustZufuhrK", "0"}};
    for (const auto& fall : faelle) {
        EXPECT_EQ(gitterText(fall.titel), QString::fromLatin1(fall.text)) << fall.titel;
        EXPECT_EQ(w<QLineEdit>(fall.eingabe)->text(), QString::fromLatin1(fall.text)) << fall.eingabe;
    }
}

// The crop panel's captions: the area column "Anbaufläche" "(ha)" "ohne
// Grobfutter", the rows "Hauptprodukt", the by-product's own name and
// "Gesamtmenge".
TEST_F(FlEingabeTest, CropPanelCaptions)
{
    oeffnen();
    eingeben();
    seite(kSeiteKulturen);
    QStringList texte;
    for (const QLabel* l : w("pnlKultur")->findChildren<QLabel*>())
        texte << l->text();
    for (const char* soll : {"Anbaufläche\n(ha)\nohne Grobfutter", "Hauptprodukt", "Nebenprodukt", "Gesamtmenge"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(soll))) << soll << " in " << texte.join(QLatin1Char('|')).toStdString();
}

// An edit that cannot be saved when the window closes is named in a
// message with the reason, not dropped without a word.
TEST_F(FlEingabeTest, EditThatCannotBeSavedAtCloseIsReported)
{
    oeffnen();
    seite(kSeiteMinDung);
    klick(f->btnMinDungHinzu);
    waehlen(f->cbbMinDungArt);
    tippen("edtMinDungMenge", QStringLiteral("5"));
    const QString grund = QStringLiteral("Die Datenbank ist schreibgeschützt.");
    ds().beforePost = [grund](DbDataSet&) { throw DbError(grund); };
    klick(f->btnBeenden);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(skript.hinweise.contains(grund)) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

// The main window's button opens the window modally for its farm and year.
TEST_F(FlEingabeTest, MainWindowButtonOpensTheWindow)
{
    skript.modal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FlaechenBilanzForm"));
        return int(QDialog::Accepted);
    });
    haupt->btnFLBilanzClick();
    EXPECT_EQ(skript.modaleFenster, QStringList{QStringLiteral("FlaechenBilanzForm")});
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

// "Abbruch" straight after adding drops the new row on every page, though
// the pick list took its first entry on entering and is left for the button.
TEST_F(FlEingabeTest, AbbruchAfterAddingDropsTheRow)
{
    oeffnen();
    SkriptDialoge skript;
    struct Fall {
        int seite;
        THTBitBtn* hinzu;
        QComboBox* liste;
        const char* abbruch;
        int gruppe;
    };
    for (const Fall& fall : {Fall{1, f->btnLeguminoseHinzu, f->cbbLeguminosenart, "pnlLegumAbbruch", 2},
                             Fall{2, f->btnMinDungHinzu, f->cbbMinDungArt, "pnlMinDungAbbruch", 3},
                             Fall{4, f->btnOrgDungHinzu, f->cbbODTier, "pnlOrgDungAbbruch", 4}}) {
        f->pgcGrund->setCurrentIndex(fall.seite);
        QCoreApplication::processEvents();
        klick(fall.hinzu);
        fall.liste->hidePopup();
        klick(w(fall.abbruch));
        EXPECT_EQ(zeilen(fall.gruppe), 0) << fall.abbruch;
        EXPECT_FALSE(ds().isEditing()) << fall.abbruch;
    }
}

// "Abbruch" after an entry was picked and its values copied (which stores
// the new row) still drops the row; a row saved by OK stays when a later
// edit of it is cancelled.
TEST_F(FlEingabeTest, AbbruchAfterAPickDropsTheNewRowOnly)
{
    oeffnen();
    SkriptDialoge skript;
    f->pgcGrund->setCurrentIndex(2);
    QCoreApplication::processEvents();
    klick(f->btnMinDungHinzu);
    waehlen(f->cbbMinDungArt);
    tippen("edtMinDungMenge", QStringLiteral("10"));
    ASSERT_EQ(zeilen(3), 1) << "the copy of the pick stored the row";
    klick(w("pnlMinDungAbbruch"));
    EXPECT_EQ(zeilen(3), 0);
    EXPECT_EQ(ds().recordCount(), 0);

    klick(f->btnMinDungHinzu);
    waehlen(f->cbbMinDungArt);
    tippen("edtMinDungMenge", QStringLiteral("10"));
    klick(w("pnlMinDungOK"));
    ASSERT_EQ(zeilen(3), 1);
    tippen("edtMinDungMenge", QStringLiteral("20"));
    klick(w("pnlMinDungAbbruch"));
    EXPECT_EQ(zeilen(3), 1);
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Menge_HP")).asFloat(), 10.0);
}

// The result page says so when the selected year has no area (0 ha or both
// areas empty), beside figures that stay as they are; with an area it says
// nothing. The roughage share reads with two decimals: 10 of 40 ha, 25,00.
TEST_F(FlFensterTest, NoticeWhenTheYearHasNoArea)
{
    const QString hinweis =
        QStringLiteral("Für dieses Düngejahr ist keine Fläche eingetragen; die Werte je Hektar fehlen.");
    struct Fall {
        const char* name;
        QVariant ackerland, gruenland;
        bool hinweis;
    };
    const Fall faelle[] = {
        {"40.4 + 10.2 ha", 40.4, 10.2, false},
        {"0 + 0 ha", 0.0, 0.0, true},
        {"both empty", QVariant(), QVariant(), true},
        {"grassland only", QVariant(), 5.0, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        tv::DbDataSet& j = haupt->dsJahr;
        j.edit();
        j.fieldByName(QStringLiteral("Ackerland")).setValue(fall.ackerland);
        j.fieldByName(QStringLiteral("Gruenland")).setValue(fall.gruenland);
        j.post();
        oeffnen();
        EXPECT_EQ(w<QLineEdit>("edtGFVerhaeltnis")->text(), QStringLiteral("25,00"));
        seite(kSeiteErgebnis);
        ASSERT_EQ(f->pgcGrund->currentIndex(), kSeiteErgebnis);
        auto* l = w<QLabel>("lblFlaecheFehlt");
        ASSERT_TRUE(l);
        EXPECT_EQ(l->isVisible(), fall.hinweis);
        EXPECT_EQ(l->text(), fall.hinweis ? hinweis : QString());
        if (fall.hinweis) {
            EXPECT_EQ(f->StringGridBilanz->item(12, 2)->text(), QStringLiteral("0,0"));
        }
        f.reset();
    }
}

// Every number a user types into the entry panels keeps the bounds of its
// kind: the minus key and letters are refused, a figure beyond its bound is
// set to the bound after the message, and the stored row holds what the
// panel shows. The comparison grid's hand edits take only what a figure
// per ha can be.
TEST_F(FlEingabeTest, NumbersKeepTheBoundsOfTheirKind)
{
    oeffnen();
    EXPECT_EQ(UngebundeneZahlfelder(f.get()), QStringList());

    klick(f->btnKulturHinzu);
    waehlen(f->cbbFruchtart, QStringLiteral("_Testweizen"));
    tippen("edtSK_HP_Flaeche", QStringLiteral("-400"));
    tippen("edtSK_HP_GMenge", QStringLiteral("11111111111111111111111111111"));
    tippen("edtSK_NP_Flaeche", QStringLiteral("1O")); // a letter O for a zero
    tippen("edtSK_NP_GMenge", QStringLiteral("5"));
    EXPECT_EQ(skript.pieptoene, 2);
    EXPECT_EQ(skript.hinweise,
              QStringList{QStringLiteral("Der eingegebene Wert muß kleiner oder gleich 1000000000,0 sein")});
    EXPECT_EQ(w<QLineEdit>("edtSK_HP_GMenge")->text(), QStringLiteral("1000000000,0"));
    klick(w("pnlKulturOK"));
    const QString zeile = QStringLiteral(" from GabenEntzuege where GruppenNr = 1 and BetriebsNr = %1").arg(betrieb);
    EXPECT_EQ(db(QStringLiteral("select FlaecheHP") + zeile).toDouble(), 400.0);
    EXPECT_EQ(db(QStringLiteral("select Menge_HP") + zeile).toDouble(), 1e9);
    EXPECT_EQ(db(QStringLiteral("select HP_Ertrag") + zeile).toDouble(), 2500000.0); // 1e9 dt / 400 ha
    EXPECT_EQ(db(QStringLiteral("select FlaecheNP") + zeile).toDouble(), 1.0);

    // Days of a year: 1308 becomes 366 with the message.
    skript.hinweise.clear();
    seite(kSeiteTiere);
    klick(f->btnTiereHinzu);
    waehlen(f->cbbWeideTiere);
    tippen("edtTiereFestmist", QStringLiteral("10"));
    tippen("edtTageFestmist", QStringLiteral("1308"));
    tippen("edtTiereGuelle", QStringLiteral("0"));
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Der eingegebene Wert muß kleiner oder gleich 366 sein")});
    klick(w("pnlTiereOK"));
    EXPECT_EQ(db(QStringLiteral("select FestmistTage from GabenEntzuege where GruppenNr = 7 and BetriebsNr = %1")
                     .arg(betrieb))
                  .toInt(),
              366);

    // A hand edit of 2017's P: digits, one comma, a minus only in front,
    // no more than the bound of a figure per ha.
    seite(kSeiteErgebnis);
    QTableWidget* v = f->StringGridMJVergleich;
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualItemRect(v->item(4, 3)).center());
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1-2,3,4x"));
    EXPECT_EQ(editor->text(), QStringLiteral("12,34"));
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, QStringLiteral("-"));
    EXPECT_EQ(editor->text(), QStringLiteral("-12,34"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("11111111111"));
    EXPECT_EQ(editor->text(), QStringLiteral("111111111")) << "1111111111 kg/ha is beyond the bound";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("-6,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->ergebnis()->StringGridMJVergleich().text(4, 3), QStringLiteral("-6,5"));
}

// A creation date that is no date is told once, naming the form expected;
// leaving it again by Tab or a click on a button only beeps, keeps the focus
// and stores nothing. A valid date is stored when the edit is left.
TEST_F(FlEingabeTest, CreationDateThatIsNoDateIsToldOnce)
{
    oeffnen();
    seite(kSeiteErgebnis);
    skript.hinweise.clear();
    const int piepVorher = skript.pieptoene;
    tippen("DBFlexEdit104", QStringLiteral("31.2.24"));
    QTest::keyClick(f->DBFlexEdit104, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QTest::keyClick(f->DBFlexEdit104, Qt::Key_Tab);
    QCoreApplication::processEvents();
    klick(f->HTBitBtnDatenExport); // no save dialog: the click does not act
    klick(f->btnWeiter);
    // Nor does a click on another page's tab turn the page away from it.
    QTabBar* leiste = f->pgcGrund->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(0).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("'31.2.24' ist kein gültiges Datum. Bitte geben Sie das "
                                                          "Datum in der Form TT.MM.JJJJ ein.")});
    EXPECT_GE(skript.pieptoene - piepVorher, 4);
    EXPECT_TRUE(skript.dateiDialoge.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->DBFlexEdit104);
    EXPECT_EQ(f->pgcGrund->currentIndex(), kSeiteErgebnis);
    EXPECT_EQ(f->DBFlexEdit104->text(), QStringLiteral("31.2.24"));
    EXPECT_TRUE(db(QStringLiteral("select ErstellungsDatum from DuengeJahr where BetriebsNr = %1").arg(betrieb)).isNull());

    // A valid date is stored when the tab's click leaves it, and the page turns.
    tippen("DBFlexEdit104", QStringLiteral("15.3.21"));
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(0).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(f->pgcGrund->currentIndex(), 0);
    EXPECT_EQ(f->DBFlexEdit104->text(), QStringLiteral("15.03.2021"));
    EXPECT_EQ(db(QStringLiteral("select ErstellungsDatum from DuengeJahr where BetriebsNr = %1").arg(betrieb)).toString(),
              QStringLiteral("2021-03-15"));
    EXPECT_EQ(skript.hinweise.size(), 1);
}

// A year on record without area has no figure per hectare: the result page
// shows "-" for it, drawn light red, and leaves it out of the means; a
// selected year without area has "-" for its row and its means. The export
// carries the same texts. The farm (one mineral fertiliser a year):
//   2020  20 ha   20 x 27 N             = 540 N          27,0  0,0  0,0 per ha
//   2021   0 ha   10 x 27 N             = 270 N          no area: "-"
//   2022  10 ha   10 x 27 N, 5 P, 12 K  = 270, 50, 120   27,0  5,0 12,0 per ha
// Page 2022: 2021 cuts the run, the means are 2022 alone (with 2021 as 0,0
// they read (27 + 0 + 27) / 3 = 18,0, (0 + 0 + 5) / 3 = 1,7, 12 / 3 = 4,0).
// Page 2021: no mean (with 0,0: (27 + 0) / 2 = 13,5, 0,0, 0,0).
TEST_F(FlFensterTest, AYearWithoutAreaHasNoFigurePerHectare)
{
    tv::DbDataSet& j = haupt->dsJahr;
    j.edit();
    j.fieldByName(QStringLiteral("Ackerland")).setAsFloat(20);
    j.fieldByName(QStringLiteral("Gruenland")).setAsFloat(0);
    j.post();
    haupt->conDaten.ausfuehren(
        QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, "
                       "Gruenland, Brache, GFFlaecheAckerfutter, GFFlaecheGruenland) values "
                       "(?, 2021, '2020-07-01', '2021-06-30', 0, 0, 0, 0, 0), "
                       "(?, 2022, '2021-07-01', '2022-06-30', 10, 0, 0, 0, 0)"),
        {betrieb, betrieb});
    haupt->conDaten.ausfuehren(
        QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H) values "
                       "(?, 2020, 3, 20, 27, 0, 0), (?, 2021, 3, 10, 27, 0, 0), (?, 2022, 3, 10, 27, 5, 12)"),
        {betrieb, betrieb, betrieb});

    struct Fall {
        int jahr;
        QList<QStringList> zeilen5bis8; // columns 1 to 4
        bool hinweis;
        QByteArray exportDuengejahr, exportMittel; // the two rows in the file
    };
    const Fall faelle[] = {
        {2022,
         {{"2020", "27,0", "0,0", "0,0"},
          {"2021", "-", "-", "-"},
          {"2022", "27,0", "5,0", "12,0"},
          {"", "27,0", "5,0", "12,0"}},
         false,
         "\t2022\t27,0\t5,0\t12,0\t",
         "\t\t27,0\t5,0\t12,0\t"},
        {2021,
         {{"2019", "0", "0", "0"}, {"2020", "27,0", "0,0", "0,0"}, {"2021", "-", "-", "-"}, {"", "-", "-", "-"}},
         true,
         "\t2021\t-\t-\t-\t",
         "\t\t-\t-\t-\t"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.jahr);
        j.requery();
        ASSERT_TRUE(j.locate(QStringLiteral("Duengejahr"), fall.jahr));
        oeffnen();
        seite(kSeiteErgebnis);
        ASSERT_EQ(f->pgcGrund->currentIndex(), kSeiteErgebnis);
        QTableWidget* v = f->StringGridMJVergleich;
        for (int z = 5; z <= 8; ++z) {
            QStringList ist;
            for (int s = 1; s <= 4; ++s)
                ist << v->item(z, s)->text();
            EXPECT_EQ(ist, fall.zeilen5bis8[z - 5]) << "row " << z;
            // A year that does not count ("-", or "0" without a record) and
            // a mean without a figure are drawn light red; a figure is not.
            for (int s = 2; s <= 4; ++s) {
                v->scrollToItem(v->item(z, s));
                QApplication::processEvents();
                const QRect r = v->visualItemRect(v->item(z, s));
                const QColor farbe(v->viewport()->grab(r).toImage().pixel(3, r.height() / 2));
                const QString text = v->item(z, s)->text();
                EXPECT_EQ(farbe == kFehlerFarbe, text == QLatin1String("-") || text == QLatin1String("0"))
                    << "row " << z << " column " << s << ": " << farbe.name().toStdString();
            }
        }
        auto* hinweis = w<QLabel>("lblFlaecheFehlt");
        ASSERT_TRUE(hinweis);
        EXPECT_EQ(hinweis->isVisible(), fall.hinweis);
        // The result grid keeps the year's own figures: 270 kg N supplied.
        EXPECT_EQ(f->StringGridBilanz->item(2, 2)->text(), QStringLiteral("270"));

        SkriptDialoge skript;
        const QString datei = dir.filePath(QStringLiteral("export_%1.txt").arg(fall.jahr));
        skript.datei(datei);
        klick(f->HTBitBtnDatenExport);
        QFile a(datei);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        const QByteArray inhalt = a.readAll();
        EXPECT_TRUE(inhalt.contains("\t2021\t-\t-\t-\t")) << inhalt.toStdString();
        EXPECT_TRUE(inhalt.contains(fall.exportDuengejahr)) << inhalt.toStdString();
        EXPECT_TRUE(inhalt.contains(QByteArray("Hektar") + fall.exportMittel)) << inhalt.toStdString();
        f.reset();
    }
}

// The pick list an add button drops down opens below its box (or above it),
// never over it: a click on the box's arrow, as one opens a list, closes the
// list and picks nothing, so the row keeps the first entry it was given.
TEST_F(FlEingabeTest, ListDroppedByAnAddButtonLeavesItsBoxFreeAndItsArrowPicksNothing)
{
    oeffnen();
    struct Fall {
        int seite;
        int unterseite;
        THTBitBtn* hinzu;
        QComboBox* liste;
    };
    for (const Fall& fall : {Fall{0, -1, f->btnKulturHinzu, f->cbbFruchtart},
                             Fall{1, -1, f->btnLeguminoseHinzu, f->cbbLeguminosenart},
                             Fall{2, -1, f->btnMinDungHinzu, f->cbbMinDungArt},
                             Fall{3, -1, f->btnTiereHinzu, f->cbbWeideTiere},
                             Fall{4, -1, f->btnOrgDungHinzu, f->cbbODTier},
                             Fall{5, 0, f->btnSonstDungHinzu, f->cbSonstDung},
                             Fall{5, 1, f->btnAnderDungHinzu, f->cbAnderDung},
                             Fall{6, 1, f->btnGrobfutterHinzu, f->cbbGrobFutter}}) {
        const std::string name = fall.liste->objectName().toStdString();
        seite(fall.seite);
        if (fall.unterseite >= 0)
            seite(fall.unterseite, fall.seite == 5 ? f->pgcSonstDung : f->pgcGrobFutter);
        klick(fall.hinzu);
        const QRect liste = Fenstereingabe::offeneListe(fall.liste);
        ASSERT_FALSE(liste.isEmpty()) << name;
        const QRect box(fall.liste->mapToGlobal(QPoint(0, 0)), fall.liste->size());
        EXPECT_FALSE(liste.intersects(box)) << name;
        const QVariant art = roh("ArtNr");
        const QString kultur = ds().fieldByName(QStringLiteral("Kultur")).asString();
        ASSERT_FALSE(art.isNull()) << name << ": the list gave the new row its first entry";

        Fenstereingabe::tippen(fall.liste, Fenstereingabe::pfeil(fall.liste));
        Fenstereingabe::abarbeiten();
        EXPECT_TRUE(Fenstereingabe::offeneListe(fall.liste).isEmpty()) << name;
        EXPECT_EQ(roh("ArtNr"), art) << name;
        EXPECT_EQ(ds().fieldByName(QStringLiteral("Kultur")).asString(), kultur) << name;
        DataSetAbbrechen(ds());
    }
}
