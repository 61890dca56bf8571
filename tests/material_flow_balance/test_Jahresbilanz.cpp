// The yearly material-flow balance: the aggregate of one year and the texts
// and attributes of the balance grid, worked out by hand.
#include "material_flow_balance/Bilanzseite.h"
#include "material_flow_balance/Jahresbilanz.h"

#include "StoffstromPosten.h"
#include "ZellStilFaelle.h"

#include <gtest/gtest.h>

using namespace Stoffstrom;

namespace {

// A default-constructed QVariant is null; it fills the argument of Posten that these items leave
// empty.
const QVariant leer;

// Collects the texts of one grid column from top to bottom, for g.zeilen() rows, so a whole column
// can be compared with one expected list and a failure shows every row at once.
QStringList spalte(const TextGitter& g, int spalte)
{
    QStringList s;
    for (int zeile = 0; zeile < g.zeilen(); ++zeile)
        s << g.text(zeile, spalte);
    return s;
}

} // namespace

// Reads farm 6, year 2020, from the items JahrMitAllenGruppen stores, and checks each per-group N
// and P sum against a value worked out by hand.
TEST(Jahresbilanz, SummenJeGruppe)
{
    StoffstromDatenbank db;
    JahrMitAllenGruppen(db);
    const JahresBilanz b = JahresBilanzLesen(db.con, 6, 2020);
    ASSERT_TRUE(b.vorhanden());
    EXPECT_EQ(b.Duengejahr.toInt(), 2020);
    EXPECT_DOUBLE_EQ(b.Nutzflaeche.toDouble(), 80);
    EXPECT_DOUBLE_EQ(b.GV.toDouble(), 45.5);
    EXPECT_DOUBLE_EQ(b.Bilanzwert.toDouble(), 6542.5);

    // Pairs each read sum with its expected value and its field name, so the loop below can report
    // which sum differs.
    const struct {
        double ist;
        double soll;
        const char* name;
    } summen[] = {
        {b.PflanzlErzeugnisse_N, 1300, "PflanzlErzeugnisse_N"}, {b.PflanzlErzeugnisse_P, 237.5, "PflanzlErzeugnisse_P"},
        {b.SaatgutZugang_N, 35, "SaatgutZugang_N"},             {b.SaatgutZugang_P, 7.5, "SaatgutZugang_P"},
        {b.SaatgutAbgang_N, 7, "SaatgutAbgang_N"},              {b.SaatgutAbgang_P, 1.5, "SaatgutAbgang_P"},
        {b.LeguminosenZugang_N, 1000, "LeguminosenZugang_N"},
        // 2700 + 1000 + 350; 200 + 200 + 75; 54 + 1200 + 70; 225 + 15
        {b.DuengerZugang_N, 4050, "DuengerZugang_N"},           {b.DuengerZugang_P, 475, "DuengerZugang_P"},
        {b.DuengerAbgang_N, 1324, "DuengerAbgang_N"},           {b.DuengerAbgang_P, 240, "DuengerAbgang_P"},
        {b.TierDuengerZugang_N, 1000, "TierDuengerZugang_N"},   {b.TierDuengerZugang_P, 200, "TierDuengerZugang_P"},
        {b.TierDuengerAbgang_N, 1200, "TierDuengerAbgang_N"},   {b.TierDuengerAbgang_P, 225, "TierDuengerAbgang_P"},
        {b.SonstDuengerZugang_N, 350, "SonstDuengerZugang_N"},  {b.SonstDuengerZugang_P, 75, "SonstDuengerZugang_P"},
        {b.SonstDuengerAbgang_N, 70, "SonstDuengerAbgang_N"},   {b.SonstDuengerAbgang_P, 15, "SonstDuengerAbgang_P"},
        {b.PflHilfZugang_N, 20, "PflHilfZugang_N"},             {b.PflHilfZugang_P, 0, "PflHilfZugang_P"},
        {b.KSubstratZugang_N, 15, "KSubstratZugang_N"},         {b.KSubstratZugang_P, 5, "KSubstratZugang_P"},
        {b.KSubstratAbgang_N, 6, "KSubstratAbgang_N"},          {b.KSubstratAbgang_P, 2, "KSubstratAbgang_P"},
        {b.BodenHilfZugang_N, 15, "BodenHilfZugang_N"},         {b.BodenHilfZugang_P, 7.5, "BodenHilfZugang_P"},
        {b.BodenHilfAbgang_N, 0, "BodenHilfAbgang_N"},          {b.AbfallZugang_N, 15, "AbfallZugang_N"},
        {b.AbfallZugang_P, 5, "AbfallZugang_P"},                {b.AbfallAbgang_N, 3, "AbfallAbgang_N"},
        {b.AbfallAbgang_P, 1, "AbfallAbgang_P"},                {b.TiereZugang_N, 50, "TiereZugang_N"},
        {b.TiereZugang_P, 8, "TiereZugang_P"},                  {b.TiereAbgang_N, 250, "TiereAbgang_N"},
        {b.TiereAbgang_P, 40, "TiereAbgang_P"},                 {b.TierProdAbgang_N, 2212.5, "TierProdAbgang_N"},
        {b.TierProdAbgang_P, 362.5, "TierProdAbgang_P"},
        // feeds and roughage together: 3000 + 160, 500 + 20; out 80, 10
        {b.FutterZugang_N, 3160, "FutterZugang_N"},             {b.FutterZugang_P, 520, "FutterZugang_P"},
        {b.FutterAbgang_N, 80, "FutterAbgang_N"},               {b.FutterAbgang_P, 10, "FutterAbgang_P"},
        {b.Verluste_N, 105, "Verluste_N"},                      {b.Verluste_P, 1.5, "Verluste_P"},
    };
    // The streamed name shows which of the table's entries failed; EXPECT_DOUBLE_EQ allows the
    // small rounding error that summing doubles can leave.
    for (const auto& s : summen)
        EXPECT_DOUBLE_EQ(s.ist, s.soll) << s.name;

    // In: 4050 + 15 + 15 + 20 + 3160 + 35 + 50 + 1000 + 15 - 105 = 8255;
    //     P 475 + 7.5 + 5 + 0 + 520 + 7.5 + 8 + 5 - 1.5 = 1026.5
    // Out: 1300 + 2212.5 + 1324 + 0 + 6 + 0 + 80 + 7 + 250 + 3 = 5182.5;
    //      P 237.5 + 362.5 + 240 + 0 + 2 + 0 + 10 + 1.5 + 40 + 1 = 894.5
    EXPECT_EQ(b.ZufuhrN(), 8255);
    // Exact comparison holds here because every term is a whole number or a half, and sums of
    // these are exact in a double.
    EXPECT_EQ(b.ZufuhrP(), 1026.5);
    EXPECT_EQ(b.AbgabeN(), 5182.5);
    EXPECT_EQ(b.AbgabeP(), 894.5);
    // Each difference is supply minus output: N 8255 - 5182.5 = 3072.5, P 1026.5 - 894.5 = 132.
    EXPECT_EQ(b.DifferenzN(), 3072.5);
    EXPECT_EQ(b.DifferenzP(), 132);
}

// Fixes the complete text of the balance grid for the same year: header rows 0 and 1, item rows 2
// to 13, the kg sum in row 14, per hectare in row 15, a blank row 16 and rows 17 to 19 below it.
TEST(Jahresbilanz, BilanzgitterAllerGruppen)
{
    StoffstromDatenbank db;
    JahrMitAllenGruppen(db);
    Bilanzseite seite;
    seite.vorbereiten(Bilanzwertmodus::JeBetrieb);
    // The area 80 passed here matches the year's Nutzflaeche and is the divisor for the
    // per-hectare rows 15 and 18.
    seite.schreibeJahr(JahresBilanzLesen(db.con, 6, 2020), 0, 80);
    const TextGitter& g = seite.bilanz();

    // Whole numbers halves to even (237.5 -> 238, 2212.5 -> 2212, 362.5 -> 362, 7.5 -> 8, 1.5 -> 2,
    // -1.5 -> -2, 1026.5 -> 1026, 5182.5 -> 5182, 3072.5 -> 3072, 894.5 -> 894).
    // Per hectare of 80 ha: 8255 / 80 = 103.1875 -> "103,2"; 1026.5 / 80 = 12.83125 -> "13";
    // 5182.5 / 80 = 64.78125 -> "64,8"; 894.5 / 80 = 11.18125 -> "11";
    // row 18: 103.1875 - 64.78125 = 38.40625 -> "38,4"; 12.83125 - 11.18125 = 1.65 -> "2".
    const QStringList nr = {"", "", "1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10.",
                            "11.", "12.", "13.", "14.", "", "15.", "16.", "17."};
    // Rows 3 and 4 (1000 and 350) show the farm-manure and other-fertiliser shares of row 2 and
    // are left out of the sum in row 14. Leguminosen, 1000, sits in row 11, and the losses in row
    // 13 appear negated.
    const QStringList zuN = {"N", "in kg", "4050", "1000", "350", "15", "15", "20", "3160", "35",
                             "50", "1000", "15", "-105", "8255", "103,2", "", "3072", "38,4", ""};
    // Both 7.5 values, seed in row 9 and soil additives in row 5, round to 8, and row 13 shows
    // -1.5 as -2.
    const QStringList zuP = {"P", "in kg", "475", "200", "75", "8", "5", "0", "520", "8",
                             "8", "0", "5", "-2", "1026", "13", "", "132", "2", ""};
    // Rows 5 and 6 (1200 and 1324's shares 1200 and 70) are parts of row 4 and stay out of the sum
    // 5182.5. Rows 16 to 19 of the output columns are blank.
    const QStringList abN = {"N", "in kg", "1300", "2212", "1324", "1200", "70", "0", "6", "0",
                             "80", "7", "250", "3", "5182", "64,8", "", "", "", ""};
    const QStringList abP = {"P", "in kg", "238", "362", "240", "225", "15", "0", "2", "0",
                             "10", "2", "40", "1", "894", "11", "", "", "", ""};
    EXPECT_EQ(spalte(g, 0), nr);
    EXPECT_EQ(spalte(g, 2), zuN);
    EXPECT_EQ(spalte(g, 3), zuP);
    EXPECT_EQ(spalte(g, 5), abN);
    EXPECT_EQ(spalte(g, 6), abP);
    // Row 0 carries the two section headings, and the label texts below are compared character for
    // character, umlauts included.
    EXPECT_EQ(g.text(0, 1), QStringLiteral("Zufuhr"));
    EXPECT_EQ(g.text(0, 4), QStringLiteral("Abgabe"));
    EXPECT_EQ(g.text(13, 1), QStringLiteral("unvermeidliche Verluste/erforderliche Zuschläge"));
    EXPECT_EQ(g.text(14, 4), QStringLiteral("Summe Nährstoffabgabe (kg/Betrieb) Zeilen 1-3/6-12"));
    EXPECT_EQ(g.text(19, 1), QStringLiteral("Stickstoffdeposition über den Luftpfad in kg/ha"));
    // The output label column has no text below the per-hectare row.
    for (int zeile = 16; zeile < 20; ++zeile)
        EXPECT_TRUE(g.text(zeile, 4).isEmpty()) << zeile;
}

// A stored year record with no items still counts as present. A year with no record is not
// present, and its area and livestock units are null QVariants, not 0.
TEST(Jahresbilanz, JahrOhnePostenUndOhneJahresdatensatz)
{
    StoffstromDatenbank db;
    db.jahr(6, 2020, 0, 0);
    const JahresBilanz ohnePosten = JahresBilanzLesen(db.con, 6, 2020);
    EXPECT_TRUE(ohnePosten.vorhanden());
    const JahresBilanz ohneJahr = JahresBilanzLesen(db.con, 6, 2021);
    EXPECT_FALSE(ohneJahr.vorhanden());
    EXPECT_TRUE(ohneJahr.Nutzflaeche.isNull());
    EXPECT_TRUE(ohneJahr.GV.isNull());

    // Both cases must render the same grid of zeros, so an absent year never leaves a value cell
    // blank.
    for (const JahresBilanz& b : {ohnePosten, ohneJahr}) {
        Bilanzseite seite;
        seite.vorbereiten(Bilanzwertmodus::JeBetrieb);
        seite.schreibeJahr(b, 0, 0);
        const TextGitter& g = seite.bilanz();
        // Row 17, the difference, has values only in the supply columns 2 and 3.
        for (int zeile : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17})
            for (int s : {2, 3})
                EXPECT_EQ(g.text(zeile, s), QStringLiteral("0")) << zeile << "/" << s;
        // The output columns 5 and 6 are checked over the item and sum rows 2 to 14 only.
        for (int zeile = 2; zeile <= 14; ++zeile)
            for (int s : {5, 6})
                EXPECT_EQ(g.text(zeile, s), QStringLiteral("0")) << zeile << "/" << s;
        // Area 0: the safe division gives 0 per hectare.
        for (int zeile : {15, 18}) {
            // N per hectare keeps one decimal even at zero, while P per hectare is a whole number.
            EXPECT_EQ(g.text(zeile, 2), QStringLiteral("0,0")) << zeile;
            EXPECT_EQ(g.text(zeile, 3), QStringLiteral("0")) << zeile;
        }
        EXPECT_EQ(g.text(15, 5), QStringLiteral("0,0"));
        EXPECT_EQ(g.text(15, 6), QStringLiteral("0"));
    }
}

TEST(Jahresbilanz, RundungDerGanzenZahlen)
{
    // Farm manure in: 5 x 0.5 = 2.5 -> "2", 7 x 0.5 = 3.5 -> "4" (P); losses 0.4 P -> "0" without minus,
    // 1.5 N -> "-2".
    StoffstromDatenbank db;
    // Area 10 is passed again to schreibeJahr.
    db.jahr(6, 2020, 10, 0);
    // 5 × 0.5 = 2.5 N lands in row 2 and rounds half to even, to "2".
    Posten(db, 6, 2020, 4, leer, 5, 0, 0.5, 0);
    // 7 × 0.5 = 3.5 P rounds half to even upward, to "4", in the P column of the same row.
    Posten(db, 6, 2020, 4, leer, 7, 0, 0, 0.5);
    // The losses item gives N 1.5 and P 0.4, shown negated in row 13: -1.5 becomes "-2", and -0.4
    // rounds to zero, which is printed as "0" with no sign.
    Posten(db, 6, 2020, 9, leer, 0, 1, 1.5, 0.4);
    Bilanzseite seite;
    seite.vorbereiten(Bilanzwertmodus::JeBetrieb);
    seite.schreibeJahr(JahresBilanzLesen(db.con, 6, 2020), 0, 10);
    EXPECT_EQ(seite.bilanz().text(2, 2), QStringLiteral("2"));
    EXPECT_EQ(seite.bilanz().text(2, 3), QStringLiteral("4"));
    EXPECT_EQ(seite.bilanz().text(13, 2), QStringLiteral("-2"));
    EXPECT_EQ(seite.bilanz().text(13, 3), QStringLiteral("0"));
}

TEST(Jahresbilanz, EinLeserFuerMehrereJahre)
{
    // One statement for the years of the page: each year gets its own
    // figures, whatever was read before, and between the years no read stays
    // open (dropping a table needs no statement to be running).
    StoffstromDatenbank db;
    db.jahr(6, 2019, 10, 0);
    // The expected area 25 for 2020 is 20 + 5 from this call.
    db.jahr(6, 2020, 20, 5);
    // 10 × 18 = 180 N and 10 × 2 = 20 P, expected as DuengerZugang for 2019 only.
    Posten(db, 6, 2019, 3, leer, 10, 0, 18, 2); // fertiliser in: N 180, P 20
    // 100 × 2 = 200 N and 100 × 0.5 = 50 P, expected as PflanzlErzeugnisse for 2020 only.
    Posten(db, 6, 2020, 1, leer, 0, 100, 2, 0.5); // crop out: N 200, P 50
    db.sql(QStringLiteral("create table Probe ( x integer )"));
    // A single reader for farm 6 serves every year below, in any order.
    JahresBilanzLeser leser(db.con, 6);

    const JahresBilanz j2019 = leser.lesen(2019);
    // SQLite refuses to drop a table while another statement on the connection is still pending,
    // so this succeeds only if lesen(2019) has finished its read.
    db.sql(QStringLiteral("drop table Probe"));
    // A year with no record, read between two present years, must come back empty and not hold the
    // 2019 sums.
    const JahresBilanz j2021 = leser.lesen(2021);
    const JahresBilanz j2020 = leser.lesen(2020);
    // Reading 2019 again after 2020 must give the first figures, not the 2020 ones.
    const JahresBilanz nochmal2019 = leser.lesen(2019);

    EXPECT_EQ(j2019.Duengejahr.toInt(), 2019);
    EXPECT_DOUBLE_EQ(j2019.Nutzflaeche.toDouble(), 10);
    EXPECT_DOUBLE_EQ(j2019.DuengerZugang_N, 180);
    EXPECT_DOUBLE_EQ(j2019.DuengerZugang_P, 20);
    EXPECT_DOUBLE_EQ(j2019.PflanzlErzeugnisse_N, 0);
    EXPECT_FALSE(j2021.vorhanden());
    EXPECT_DOUBLE_EQ(j2021.DuengerZugang_N, 0);
    EXPECT_DOUBLE_EQ(j2020.Nutzflaeche.toDouble(), 25);
    EXPECT_DOUBLE_EQ(j2020.PflanzlErzeugnisse_N, 200);
    EXPECT_DOUBLE_EQ(j2020.PflanzlErzeugnisse_P, 50);
    EXPECT_DOUBLE_EQ(j2020.DuengerZugang_N, 0);
    EXPECT_DOUBLE_EQ(nochmal2019.DuengerZugang_N, 180);
    EXPECT_DOUBLE_EQ(nochmal2019.PflanzlErzeugnisse_N, 0);
}

TEST(Jahresbilanz, AggregatNutztDenIndexDerPosten)
{
    // One pass over the farm's items of the year along the index, not one
    // scan per sum.
    StoffstromDatenbank db;
    QString plan;
    // EXPLAIN QUERY PLAN returns one row per table access, and its column 3 holds the detail text
    // that is collected here line by line.
    tv::DbStatement st(db.con.handle(), QStringLiteral("explain query plan ") + JahresBilanzSql());
    while (st.schritt())
        plan += st.spalte(3, tv::FeldTyp::String).toString() + QLatin1Char('\n');
    // Exactly one SEARCH or SCAN of the items table means every sum comes from a single pass.
    EXPECT_EQ(plan.count(QStringLiteral("SEARCH SSTRGabenEntzuege ")) + plan.count(QStringLiteral("SCAN SSTRGabenEntzuege")), 1)
        << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH SSTRGabenEntzuege USING INDEX SSTRGabenEntzuege_Betrieb_Jahr_Gruppe")))
        << plan.toStdString();
    // Pins the number of sums the statement yields, so adding or dropping one shows up here.
    EXPECT_EQ(int(JahresSummen().size()), 47);
}

// ---------------------------------------------------------------------------
// Cell attributes of the balance grid

TEST(Bilanzgitter, FarbenFettUndAusrichtung)
{
    // No vorbereiten call and no deposition: the styles come from row and column alone. Each entry
    // gives row, column, colour, bold and alignment. In row 14, only the N supply cell is
    // highlighted as a bold sum, and the unset deposition cell (19, 2) shows Fehlt.
    Bilanzseite seite;
    PruefeZellStile(
        {
            {0, 1, ZellFarbe::Grund, true, ZellAusrichtung::Zentriert},    {1, 2, ZellFarbe::Grund, false, ZellAusrichtung::Zentriert},
            {2, 0, ZellFarbe::Grund, false, ZellAusrichtung::Rechts},  {2, 1, ZellFarbe::Grund, false, ZellAusrichtung::Links},
            {2, 4, ZellFarbe::Grund, false, ZellAusrichtung::Links},   {2, 2, ZellFarbe::Grund, false, ZellAusrichtung::Rechts},
            {14, 2, ZellFarbe::Summe, true, ZellAusrichtung::Rechts}, {14, 3, ZellFarbe::Grund, false, ZellAusrichtung::Rechts},
            {15, 5, ZellFarbe::Summe, true, ZellAusrichtung::Rechts}, {15, 6, ZellFarbe::Summe, true, ZellAusrichtung::Rechts},
            {14, 1, ZellFarbe::Grund, false, ZellAusrichtung::Links},  {17, 2, ZellFarbe::Summe, true, ZellAusrichtung::Rechts},
            {18, 2, ZellFarbe::Summe, true, ZellAusrichtung::Rechts}, {18, 3, ZellFarbe::Grund, false, ZellAusrichtung::Rechts},
            {17, 5, ZellFarbe::Grund, false, ZellAusrichtung::Rechts}, {19, 2, ZellFarbe::Fehlt, true, ZellAusrichtung::Rechts},
            {16, 2, ZellFarbe::Grund, false, ZellAusrichtung::Rechts},
        },
        [&seite](int z, int s) { return seite.bilanzStil(z, s); });
}

TEST(Bilanzgitter, DepositionFarbeUndKeineSteuerzeichen)
{
    Bilanzseite seite;
    seite.vorbereiten(Bilanzwertmodus::JeBetrieb);
    // The tab is dropped and two spaces remain; a text of blanks still counts as unset and keeps
    // the Fehlt colour.
    seite.setzeDeposition(QStringLiteral(" \t "));
    // A blank text stays light red; tabs and line ends never reach the cell.
    EXPECT_EQ(seite.deposition(), QStringLiteral("  "));
    EXPECT_EQ(seite.bilanzStil(19, 2).farbe, ZellFarbe::Fehlt);
    // Tab, CR, LF and DEL are removed and "12,5" remains; a non-blank text switches the cell to
    // Eingabe.
    seite.setzeDeposition(QStringLiteral("1\t2\r\n,5\x7f"));
    EXPECT_EQ(seite.deposition(), QStringLiteral("12,5"));
    EXPECT_EQ(seite.bilanzStil(19, 2).farbe, ZellFarbe::Eingabe);
    // No computation writes the cell: it keeps what was typed.
    seite.vorbereiten(Bilanzwertmodus::Pauschal175);
    seite.schreibeJahr(JahresBilanz{}, 0, 10);
    EXPECT_EQ(seite.bilanz().text(19, 2), QStringLiteral("12,5"));
    EXPECT_TRUE(seite.bilanz().text(19, 3).isEmpty());
}

// The deposition is kg N per ha: a text that no deposition can be never
// reaches the cell, the export or the print; the cell keeps what it held.
TEST(Bilanzgitter, DepositionNurAlsZahlImBereich)
{
    Bilanzseite seite;
    seite.vorbereiten(Bilanzwertmodus::JeBetrieb);
    // A rejected text returns false and leaves this earlier value in place.
    ASSERT_TRUE(seite.setzeDeposition(QStringLiteral("12,5")));
    // Rejected: negatives, nan and inf, exponent forms, values above 10000, an overlong digit run,
    // two commas, and a unit suffix.
    for (const char* t : {"-5", "nan", "inf", "1E+29", "1,1E+29", "10000,01", "11111111111111111111111111111", "1,2,3",
                          "12 kg"}) {
        EXPECT_FALSE(seite.setzeDeposition(QString::fromLatin1(t))) << t;
        EXPECT_EQ(seite.deposition(), QStringLiteral("12,5")) << t;
    }
    // Accepted as typed: empty, zero, the bound 10000 with or without decimals, and a trailing
    // comma.
    for (const char* t : {"", "0", "10000", "10000,00", "7,"}) {
        EXPECT_TRUE(seite.setzeDeposition(QString::fromLatin1(t))) << t;
        EXPECT_EQ(seite.deposition(), QString::fromLatin1(t));
    }
}

TEST(Bilanzgitter, NurDieDepositionIstWaehlbar)
{
    // Across the whole grid, only the deposition cell (19, 2) can be selected.
    for (int zeile = 0; zeile < Bilanzseite::kBilanzZeilen; ++zeile)
        for (int spalte = 0; spalte < Bilanzseite::kBilanzSpalten; ++spalte)
            EXPECT_EQ(Bilanzseite::bilanzZelleWaehlbar(zeile, spalte), zeile == 19 && spalte == 2);
}

TEST(Bilanzgitter, TextVersatzJeAusrichtung)
{
    // Centred gives (width - text) div 2, less 1 in the odd case. Left gives 4. Right gives width
    // - text - 8 with a floor of 4, so 75 - 70 - 8 = -3 becomes 4.
    const struct {
        ZellAusrichtung a;
        int breite, text, x;
    } faelle[] = {
        {ZellAusrichtung::Zentriert, 75, 20, 27},  // (75 - 20) div 2 = 27
        {ZellAusrichtung::Zentriert, 75, 21, 26},  // 54 div 2 = 27, less 1 for the odd width
        {ZellAusrichtung::Links, 320, 100, 4}, {ZellAusrichtung::Rechts, 75, 30, 37}, // 75 - 38
        {ZellAusrichtung::Rechts, 75, 70, 4},  // 75 - 78 < 4
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TextVersatz(f.a, f.breite, f.text), f.x) << f.breite << "/" << f.text;
}

TEST(Bilanzgitter, ZeitraumUndSperreDerWahl)
{
    // Both dates appear as dd.MM. joined by "-", and a null start date leaves its part empty.
    EXPECT_EQ(BilanzzeitraumText(QDate(2019, 7, 1), QDate(2020, 6, 30)),
              QStringLiteral("Bilanzierungszeitraum: 01.07.-30.06."));
    EXPECT_EQ(BilanzzeitraumText(QDate(), QDate(2020, 12, 31)), QStringLiteral("Bilanzierungszeitraum: -31.12."));
    // Choosing the balance value stays locked up to 0.0001 and unlocks just above it.
    EXPECT_TRUE(BilanzwertWahlGesperrt(0));
    EXPECT_TRUE(BilanzwertWahlGesperrt(0.0001));
    EXPECT_FALSE(BilanzwertWahlGesperrt(0.00011));
}

TEST(Bilanzgitter, SchriftgroesseNachBildschirm)
{
    // The size is 96 / dpi × 10 + 0.01, truncated, with a minimum of 6. A dpi of 0 makes the
    // quotient 0, so 0.01 is raised to 6.
    const struct {
        double dpi;
        int groesse;
    } faelle[] = {
        {96, 10},  // 96 / 96 x 10 + 0.01 = 10.01
        {120, 8},  // 8.01
        {72, 13},  // 13.34
        {144, 6},  // 6.68
        {192, 6},  // 5.01, raised to 6
        {0, 6},    // safe division: 0.01
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GridSchriftgroesse(f.dpi), f.groesse) << f.dpi;
}
