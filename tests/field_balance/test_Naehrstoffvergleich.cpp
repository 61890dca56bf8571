// The result page of the field balance: the year aggregates over a small
// database, both grids' texts, the moving means with hand edits, the edit
// rules by year, the cell attributes. Figures are worked out by hand in
// FlBeispielbetrieb.h and in the comments here.

#include "field_balance/Flaechenbilanzbericht.h"
#include "field_balance/Naehrstoffvergleich.h"
#include "field_balance/Postenberechnung.h"

#include "FlBeispielbetrieb.h"
#include "FlTestdatenbank.h"
#include "foundation/data/Datenmenge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

using Zeilen = std::vector<std::vector<const char*>>;

void erwarteGitter(const TextGitter& gitter, const Zeilen& erwartet, const char* name)
{
    ASSERT_EQ(gitter.zeilen(), int(erwartet.size())) << name;
    for (int z = 0; z < gitter.zeilen(); ++z) {
        ASSERT_EQ(gitter.spalten(), int(erwartet[z].size())) << name;
        for (int s = 0; s < gitter.spalten(); ++s)
            EXPECT_EQ(gitter.text(z, s), QString::fromUtf8(erwartet[z][s]))
                << name << " row " << z << " column " << s;
    }
}

const Zeilen kBilanz2020 = {
    {"", "Zufuhr auf die Gesamtfläche", "N", "P", "K", "Abfuhr von der Gesamtfläche", "N", "P", "K"},
    {"", "", "in kg", "in kg", "in kg", "", "in kg", "in kg", "in kg"},
    // 42.5 and 82.5 round to the even 42 and 82.
    {"1.", "Mineraldünger", "154", "42", "82", "Ernteprodukte incl. Weidehaltung Nichtwiederkäuer", "174", "28", "40"},
    {"2.", "Wirtschaftsdünger eigener Tierhaltung incl. Weidehaltung", "5308", "1050", "6000",
     "Abgabe tierischer Wirtschaftsdünger", "2656", "458", "2790"},
    // 5875 with the full factor 1.175; its text 1,18 would give 5900.
    {"3.", "Aufnahme betriebsfremde Wirtschaftsdünger tier. Herkunft", "550", "120", "360",
     "Grobfutteraufnahme Wiederkäuer incl. Weidehaltg.", "5875", "881", "7050"},
    // 58.75, 11.75, 75.2 and 17.625, 3.525, 22.56
    {"4.", "erworbendes Grobfutter für Wiederkäuer", "59", "12", "75",
     "abgegebenes Grobfutter von der Grobfutterfläche", "18", "4", "23"},
    {"5.", "sonstige organische Düngemittel ² und sonstige Stoffe ³", "90", "24", "38", "", "", "", ""},
    {"6.", "N-Bindung Leguminosen", "1000", "0", "0", "", "", "", ""},
    {"7.", "unvermeidliche Verluste/erforderliche Zuschläge", "-150", "-5", "-8", "", "", "", ""},
    // 7010.75, 1243.25, 6547.7 and 8722.625, 1370.775, 9902.56
    {"8.", "Summe der Zufuhr", "7011", "1243", "6548", "Summe der Abfuhr", "8723", "1371", "9903"},
    // -1711.875, -127.525, -3354.86
    {"9.", "Differenz zwischen Zufuhr und Abfuhr", "-1712", "-128", "-3355", "", "", "", ""},
    // 50.6 ha shown rounded
    {"10.", "LF ohne Brache (ha)", "", "51", "", "", "", "", ""},
    // -33.83, -2.52, -66.30 per ha: N with one decimal, P and K whole
    {"11.", "Differenz zwischen Zufuhr und Abfuhr (kg/ha)", "-33,8", "-3", "-66", "", "", "", ""},
};

const Zeilen kVergleich2020 = {
    {"Bezugsjahr", "", "Stickstoff", "Phosphor", "Kalium"},
    {"", "", "Düngejahr und 2 Vorjahre", "Düngejahr und 5 Vorjahre", "Düngejahr und 5 Vorjahre"},
    {"Vorjahr 5", "2015", "", "0", "0"},     // no fertiliser year
    {"Vorjahr 4", "2016", "", "0,0", "0,0"}, // a year without items
    {"Vorjahr 3", "2017", "", "2,0", "4,0"},
    {"Vorjahr 2", "2018", "-1,0", "-0,2", "-0,5"},
    {"Vorjahr 1", "2019", "10,0", "0,0", "0,0"},
    {"Düngejahr", "2020", "-33,8", "-2,5", "-66,3"},
    // N (-1 + 10 - 33.8) / 3 = -8.27; P: 2015 does not count, so 2016 to 2020:
    // (0 + 2 - 0.2 + 0 - 2.5) / 5 = -0.14; K (0 + 4 - 0.5 + 0 - 66.3) / 5 = -12.56
    {"Durchschnittlicher betrieblicher Saldo je Jahr und Hektar", "", "-8,3", "-0,1", "-12,6"},
};

// ---------------------------------------------------------------------------
// Aggregate and page over the database

class Beispielbetrieb : public ::testing::Test {
protected:
    FlTestdatenbank t{FlBeispielbetriebSql()};
};

TEST_F(Beispielbetrieb, ErgebnisseiteWieVonHandGerechnet)
{
    const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, FlBeispielKopf());
    EXPECT_TRUE(v.fehler().isEmpty()) << v.fehler().toStdString();
    erwarteGitter(v.StringGridBilanz(), kBilanz2020, "StringGridBilanz");
    erwarteGitter(v.StringGridMJVergleich(), kVergleich2020, "StringGridMJVergleich");
    EXPECT_EQ(v.LabelBetriebUndJahr(), QStringLiteral("Betrieblicher Nährstoffvergleich für das Düngejahr 2020"));
    EXPECT_EQ(v.lblBilanzeitraum(), QStringLiteral("Bilanzierungszeitraum: 01.07.-30.06."));
}

TEST_F(Beispielbetrieb, AggregatJeJahr)
{
    const auto jahre = FlJahresAggregateLesen(t.con, 2, 2020, 1.175);
    using S = FlJahrEintrag::Stand;
    EXPECT_EQ(jahre[0].stand, S::OhneJahr); // 2015
    for (int i = 1; i < 6; ++i) {
        ASSERT_EQ(jahre[i].stand, S::Vorhanden) << i;
        EXPECT_EQ(jahre[i].werte.Duengejahr, 2015 + i);
    }
    // 2016 has a year row but no items: every sum 0.
    EXPECT_EQ(jahre[1].werte.Mineral_N, 0);
    EXPECT_EQ(jahre[1].werte.AbfuhrTiere_N, 0);

    const FlJahresWerte& w = jahre[5].werte;
    const struct {
        const char* name;
        double ist, soll;
    } werte[] = {
        {"HPKultur_N", w.HPKultur_N, 144},       {"HPKultur_P", w.HPKultur_P, 28},
        {"HPKultur_K", w.HPKultur_K, 40},        {"NPKultur_N", w.NPKultur_N, 30},
        {"NPKultur_P", w.NPKultur_P, 0},         {"NPKultur_K", w.NPKultur_K, 0},
        {"Mineral_N", w.Mineral_N, 154},         {"Mineral_P", w.Mineral_P, 42.5},
        {"Mineral_K", w.Mineral_K, 82.5},        {"ZufuhrTiere_N", w.ZufuhrTiere_N, 5308},
        {"ZufuhrTiere_P", w.ZufuhrTiere_P, 1050}, {"ZufuhrTiere_K", w.ZufuhrTiere_K, 6000},
        {"AbfuhrTiere_N", w.AbfuhrTiere_N, 2656}, {"AbfuhrTiere_P", w.AbfuhrTiere_P, 458},
        {"AbfuhrTiere_K", w.AbfuhrTiere_K, 2790}, {"OrgDung_N", w.OrgDung_N, 550},
        {"OrgDung_P", w.OrgDung_P, 120},         {"OrgDung_K", w.OrgDung_K, 360},
        {"SonstDung_N", w.SonstDung_N, 90},      {"SonstDung_P", w.SonstDung_P, 24},
        {"SonstDung_K", w.SonstDung_K, 38},      {"Leguminosen_N", w.Leguminosen_N, 1000},
        {"TiereGF_N", w.TiereGF_N, 5875},        {"TiereGF_P", w.TiereGF_P, 881.25},
        {"TiereGF_K", w.TiereGF_K, 7050},        {"GF_ZU_N", w.GF_ZU_N, 58.75},
        {"GF_ZU_P", w.GF_ZU_P, 11.75},           {"GF_ZU_K", w.GF_ZU_K, 75.2},
        {"GF_AB_N", w.GF_AB_N, 17.625},          {"GF_AB_P", w.GF_AB_P, 3.525},
        {"GF_AB_K", w.GF_AB_K, 22.56},           {"Verlust_N", w.Verlust_N, -150},
        {"Verlust_P", w.Verlust_P, -5},          {"Verlust_K", w.Verlust_K, -8},
    };
    for (const auto& x : werte)
        EXPECT_NEAR(x.ist, x.soll, 1e-9 * std::max(1.0, std::fabs(x.soll))) << x.name;
}

// The year sums and the item rows' own figures agree, empty values included.
TEST_F(Beispielbetrieb, SummenStimmenMitPostenUeberein)
{
    tv::DbDataSet ds;
    ds.setConnection(&t.con);
    ds.setCommandText(QStringLiteral("select * from GabenEntzuege where BetriebsNr = 2 and Jahr = 2020"));
    FlBerechneteFelderAnlegen(ds);
    ds.onCalcFields = [](tv::DbDataSet& d) { FlPostenFelderBerechnen(d, 1.175); };
    ds.open();
    std::map<QString, double> summe;
    for (ds.first(); !ds.eof(); ds.next()) {
        const int g = int(ds.fieldByName(QStringLiteral("GruppenNr")).asInteger());
        const auto f = [&](const QString& n) { return ds.fieldByName(n).asFloat(); };
        for (const char* x : {"N", "P", "K"}) {
            const QString k = QLatin1String(x);
            const auto feld = [&](const char* muster) { return f(QString::fromLatin1(muster).arg(k)); };
            if (g == 1)
                summe[QStringLiteral("Kultur_") + k] += feld("%1_Ges_Abfuhr");
            if (g == 3)
                summe[QStringLiteral("Mineral_") + k] += feld("%1_Ges_Zufuhr");
            if (g == 7)
                summe[QStringLiteral("ZufuhrTiere_") + k] += feld("%1_Ges_Zufuhr");
            if (g == 4 || g == 7)
                summe[QStringLiteral("AbfuhrTiere_") + k] += feld("%1_Ges_Abfuhr");
            if (g == 4)
                summe[QStringLiteral("OrgDung_") + k] += feld("%1_Ges_Zufuhr");
            if (g == 5 || g == 6)
                summe[QStringLiteral("SonstDung_") + k] += feld("%1_Ges_Zufuhr");
            if (g == 7)
                summe[QStringLiteral("TiereGF_") + k] += feld("GF_%1_Ges");
            if (g == 8) {
                summe[QStringLiteral("GF_ZU_") + k] += feld("GFUTTER_%1_ZU");
                summe[QStringLiteral("GF_AB_") + k] += feld("GFUTTER_%1_AB");
            }
            if (g == 9)
                summe[QStringLiteral("Verlust_") + k] += feld("%1_Ges_Zufuhr");
        }
        if (g == 2)
            summe[QStringLiteral("Leguminosen_N")] += f(QStringLiteral("N_Ges_Zufuhr"));
    }
    const FlJahresWerte w = FlJahresAggregateLesen(t.con, 2, 2020, 1.175)[5].werte;
    const struct {
        const char* name;
        double jahr;
    } jahr[] = {
        {"Kultur_N", w.HPKultur_N + w.NPKultur_N}, {"Kultur_P", w.HPKultur_P + w.NPKultur_P},
        {"Kultur_K", w.HPKultur_K + w.NPKultur_K}, {"Mineral_N", w.Mineral_N},
        {"Mineral_P", w.Mineral_P},                {"Mineral_K", w.Mineral_K},
        {"ZufuhrTiere_N", w.ZufuhrTiere_N},        {"ZufuhrTiere_P", w.ZufuhrTiere_P},
        {"ZufuhrTiere_K", w.ZufuhrTiere_K},        {"AbfuhrTiere_N", w.AbfuhrTiere_N},
        {"AbfuhrTiere_P", w.AbfuhrTiere_P},        {"AbfuhrTiere_K", w.AbfuhrTiere_K},
        {"OrgDung_N", w.OrgDung_N},                {"OrgDung_P", w.OrgDung_P},
        {"OrgDung_K", w.OrgDung_K},                {"SonstDung_N", w.SonstDung_N},
        {"SonstDung_P", w.SonstDung_P},            {"SonstDung_K", w.SonstDung_K},
        {"TiereGF_N", w.TiereGF_N},                {"TiereGF_P", w.TiereGF_P},
        {"TiereGF_K", w.TiereGF_K},                {"GF_ZU_N", w.GF_ZU_N},
        {"GF_ZU_P", w.GF_ZU_P},                    {"GF_ZU_K", w.GF_ZU_K},
        {"GF_AB_N", w.GF_AB_N},                    {"GF_AB_P", w.GF_AB_P},
        {"GF_AB_K", w.GF_AB_K},                    {"Verlust_N", w.Verlust_N},
        {"Verlust_P", w.Verlust_P},                {"Verlust_K", w.Verlust_K},
        {"Leguminosen_N", w.Leguminosen_N},
    };
    for (const auto& j : jahr)
        EXPECT_NEAR(summe[QLatin1String(j.name)], j.jahr, 1e-9 * std::max(1.0, std::fabs(j.jahr))) << j.name;
}

// Every year is divided by its own area: doubling the selected year's area
// to 101.2 ha halves only its own figures. 2020: -1711.875 / 101.2 =
// -16.92; 2019 keeps 1000 / 100 = 10, 2017 350 / 35 = 10.
TEST_F(Beispielbetrieb, VorjahreDurchIhreEigeneFlaeche)
{
    FlKopf k = FlBeispielKopf();
    k.ackerland = 80.8;
    k.gruenland = 20.4;
    const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, k);
    EXPECT_EQ(v.StringGridMJVergleich().text(7, 2), QStringLiteral("-16,9"));
    EXPECT_EQ(v.StringGridMJVergleich().text(6, 2), QStringLiteral("10,0"));
    EXPECT_EQ(v.StringGridMJVergleich().text(4, 2), QString()); // no N three years back
    EXPECT_EQ(v.StringGridMJVergleich().text(4, 3), QStringLiteral("2,0"));
    EXPECT_EQ(v.StringGridBilanz().text(11, 3), QStringLiteral("101"));
    EXPECT_EQ(v.StringGridBilanz().text(12, 2), QStringLiteral("-16,9"));
}

// A year without a fertiliser-year row as the selected one: every figure 0.
TEST_F(Beispielbetrieb, DuengejahrOhneJahreszeile)
{
    FlKopf k = FlBeispielKopf();
    k.duengejahr = 2022;
    const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, k);
    const TextGitter& b = v.StringGridBilanz();
    for (int z = 2; z <= 10; ++z)
        for (const int s : {2, 3, 4})
            EXPECT_EQ(b.text(z, s), QStringLiteral("0")) << z << "," << s;
    EXPECT_EQ(b.text(11, 3), QStringLiteral("0"));
    EXPECT_EQ(b.text(12, 2), QStringLiteral("0,0"));
    EXPECT_EQ(b.text(12, 3), QStringLiteral("0"));
    EXPECT_EQ(b.text(9, 6), QStringLiteral("0"));
    EXPECT_EQ(b.text(6, 6), QString()); // cells no year writes stay empty
    // 2021 (Vorjahr 1) exists: its per-ha figures over its 50.6 ha: 1000 kg / 50.6
    // = 19.76 -> "19,8"; 2017 to 2020 as before, shifted one row up.
    const TextGitter& m = v.StringGridMJVergleich();
    EXPECT_EQ(m.text(7, 1), QStringLiteral("2022"));
    EXPECT_EQ(m.text(7, 2), QStringLiteral("0"));
    EXPECT_EQ(m.text(6, 2), QStringLiteral("19,8"));
    EXPECT_EQ(m.text(5, 2), QStringLiteral("-33,8"));
    EXPECT_EQ(m.text(2, 3), QStringLiteral("2,0")); // 2017
    // The selected year always counts, its "0" too: N (-33.8 + 19.8 + 0) / 3
    // = -4.67.
    EXPECT_EQ(m.text(8, 2), QStringLiteral("-4,7"));
}

// ---------------------------------------------------------------------------
// A farm whose area and roughage areas change from year to year: every year
// reads the same per hectare on its own result page and in a later year's
// comparison.
//
// Farm 5, the same items in each of the years 2022 to 2025:
//   group 3  50 dt x 20 N, 4 P, 10 K: 1000, 200, 500 supplied
//   group 7  10 ruminants on pasture for 365 days (no excretion figures),
//            roughage 200 N, 30 P, 150 K each: 2000, 300, 1500 x F removed
//   group 8  roughage bought 4 t, sold 2 t, x 5 N, 1 P, 4 K: 20, 4, 16 x F
//            supplied, 10, 2, 8 x F removed
// So supply = 1000 + 20F, 200 + 4F, 500 + 16F and removal = 2010F, 302F,
// 1508F; difference N 1000 - 1990F, P 200 - 298F, K 500 - 1492F.
//
//   year  arable + grass  roughage areas   F       difference N, P, K
//   2022  empty + empty   empty, empty     1.15    (no area: "-" per ha)
//   2023  50 + 10 = 60    12, 0 (share 0)  1.15    -1288.5, -142.7, -1215.8
//   2024  24 + 6 = 30     0, 8 (share 1)   1.25    -1487.5, -172.5, -1365
//   2025  45 + 15 = 60    30, 10 (0.25)    1.175   -1338.25, -150.15, -1253.1
//
// per ha: 2023 -21.475, -2.3783, -20.2633; 2024 -49.5833, -5.75, -45.5;
// 2025 -22.3042, -2.5025, -20.885. Over 2025's 60 ha and factor 1.175, 2024
// would wrongly read -22.3 and 2023 -22.3 too (2023 has 2025's area but not
// its factor).

QString wechselndeFlaechenSql()
{
    QString sql = QStringLiteral(
        "insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, Gruenland, "
        "GFFlaecheAckerfutter, GFFlaecheGruenland) values "
        "(5, 2022, '2022-01-01', '2022-12-31', null, null, null, null),"
        "(5, 2023, '2023-01-01', '2023-12-31', 50, 10, 12, 0),"
        "(5, 2024, '2024-01-01', '2024-12-31', 24, 6, 0, 8),"
        "(5, 2025, '2025-01-01', '2025-12-31', 45, 15, 30, 10);");
    for (int j = 2022; j <= 2025; ++j)
        sql += QStringLiteral(
                   "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H) "
                   "values (5, %1, 3, 50, 20, 4, 10);"
                   "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, N_Brutto, P_H, K_H, WeideTiere, "
                   "WeideTage, IsGrobfutterfresser, GF_N, GF_P, GF_K) "
                   "values (5, %1, 7, 'Mutterkühe', 0, 0, 0, 10, 365, 1, 200, 30, 150);"
                   "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, N_H, P_H, K_H, GF_ZU, GF_AB) "
                   "values (5, %1, 8, 5, 1, 4, 4, 2);")
                   .arg(j);
    return sql;
}

struct EigenesJahr {
    const char* name;
    int jahr;
    double ackerland, gruenland; // the window's record, empty as 0
    double gfZuschlag;           // its calculated factor
    // Line 11 of the year's own result page (N one decimal, P, K whole)
    const char* zeile11[3];
    // The same year in a comparison row: N, P, K with one decimal; "-"
    // without an area
    const char* vergleich[3];
    bool hinweis; // the page says the year has no area
};

const EigenesJahr kEigeneJahre[] = {
    {"2022 without area", 2022, 0, 0, 1.15, {"0,0", "0", "0"}, {"-", "-", "-"}, true},
    // -2.378 -> -2, -20.26 -> -20
    {"2023 60 ha, factor 1.15", 2023, 50, 10, 1.15, {"-21,5", "-2", "-20"}, {"-21,5", "-2,4", "-20,3"}, false},
    // -5.75 -> -6; -45.5 to the even -46; -5.75 with one decimal -5,8
    {"2024 30 ha, factor 1.25", 2024, 24, 6, 1.25, {"-49,6", "-6", "-46"}, {"-49,6", "-5,8", "-45,5"}, false},
    // -2.5025 -> -3, -20.885 -> -21 and -20,9
    {"2025 60 ha, factor 1.175", 2025, 45, 15, 1.175, {"-22,3", "-3", "-21"}, {"-22,3", "-2,5", "-20,9"}, false},
};

FlKopf eigenerKopf(const EigenesJahr& j)
{
    FlKopf k;
    k.betriebsNr = 5;
    k.duengejahr = j.jahr;
    k.ackerland = j.ackerland;
    k.gruenland = j.gruenland;
    k.gfZuschlag = j.gfZuschlag;
    return k;
}

class WechselndeFlaechen : public ::testing::Test {
protected:
    FlTestdatenbank t{wechselndeFlaechenSql()};
};

// Each year's own result page: line 11, its own comparison row, the notice.
TEST_F(WechselndeFlaechen, EigeneErgebnisseite)
{
    for (const EigenesJahr& j : kEigeneJahre) {
        SCOPED_TRACE(j.name);
        const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, eigenerKopf(j));
        ASSERT_TRUE(v.fehler().isEmpty()) << v.fehler().toStdString();
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(v.StringGridBilanz().text(12, 2 + n), QString::fromUtf8(j.zeile11[n])) << n;
            EXPECT_EQ(v.StringGridMJVergleich().text(7, 2 + n), QString::fromUtf8(j.vergleich[n])) << n;
        }
        EXPECT_EQ(v.FlaecheHinweis().isEmpty(), !j.hinweis);
        // The figures stay what they are: 2022's supply of 1000 + 20 x 1.15
        // kg N and its area of 0 ha are there; without an area there is no
        // mean per hectare either.
        if (j.jahr == 2022) {
            EXPECT_EQ(v.StringGridBilanz().text(9, 2), QStringLiteral("1023"));
            EXPECT_EQ(v.StringGridBilanz().text(11, 3), QStringLiteral("0"));
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(v.StringGridMJVergleich().text(8, 2 + n), QStringLiteral("-")) << n;
        }
    }
}

// Every comparison row of 2025 and of 2024 equals that year's own page.
TEST_F(WechselndeFlaechen, VergleichZeigtJedesJahrWieSeineSeite)
{
    for (const int ausgewaehlt : {2024, 2025}) {
        SCOPED_TRACE(ausgewaehlt);
        const EigenesJahr& sel = kEigeneJahre[ausgewaehlt - 2022];
        const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, eigenerKopf(sel));
        const TextGitter& m = v.StringGridMJVergleich();
        for (const EigenesJahr& j : kEigeneJahre) {
            if (j.jahr > ausgewaehlt)
                continue;
            SCOPED_TRACE(j.name);
            const int zeile = 7 - (ausgewaehlt - j.jahr);
            EXPECT_EQ(m.text(zeile, 1), QString::number(j.jahr));
            // N is shown for the selected year and the two before it only.
            EXPECT_EQ(m.text(zeile, 2), ausgewaehlt - j.jahr < 3 ? QString::fromUtf8(j.vergleich[0]) : QString());
            EXPECT_EQ(m.text(zeile, 3), QString::fromUtf8(j.vergleich[1]));
            EXPECT_EQ(m.text(zeile, 4), QString::fromUtf8(j.vergleich[2]));
            // N reads exactly as line 11 of the year's own page, where the
            // year has an area.
            if (ausgewaehlt - j.jahr < 3 && !j.hinweis) {
                const Naehrstoffvergleich eigene = NaehrstoffvergleichBerechnen(t.con, eigenerKopf(j));
                EXPECT_EQ(m.text(zeile, 2), eigene.StringGridBilanz().text(12, 2));
            }
        }
    }
    // The means of 2025: N (-21.5 - 49.6 - 22.3) / 3 = -31.13; P and K over
    // 2023 to 2025 (2022 has no area and cuts the run, as 2021 without a
    // record would): P (-2.4 - 5.8 - 2.5) / 3 = -3.567, K (-20.3 - 45.5 -
    // 20.9) / 3 = -28.9.
    const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, eigenerKopf(kEigeneJahre[3]));
    EXPECT_EQ(v.StringGridMJVergleich().text(3, 3), QStringLiteral("0"));
    EXPECT_EQ(v.StringGridMJVergleich().text(8, 2), QStringLiteral("-31,1"));
    EXPECT_EQ(v.StringGridMJVergleich().text(8, 3), QStringLiteral("-3,6"));
    EXPECT_EQ(v.StringGridMJVergleich().text(8, 4), QStringLiteral("-28,9"));
}

// The year records come with their own areas, empty as 0.
TEST_F(WechselndeFlaechen, AggregatMitDenFlaechenJedesJahres)
{
    const auto jahre = FlJahresAggregateLesen(t.con, 5, 2025, 1.175);
    using S = FlJahrEintrag::Stand;
    EXPECT_EQ(jahre[1].stand, S::OhneJahr); // 2021
    const struct {
        int index;
        double ackerland, gruenland, tiereGF_N;
    } soll[] = {
        {2, 0, 0, 2300},     // 2022: 2000 x 1.15
        {3, 50, 10, 2300},   // 2023: 2000 x 1.15
        {4, 24, 6, 2500},    // 2024: 2000 x 1.25
        {5, 45, 15, 2350},   // 2025: 2000 x 1.175
    };
    for (const auto& s : soll) {
        SCOPED_TRACE(s.index);
        const FlJahrEintrag& e = jahre[static_cast<std::size_t>(s.index)];
        ASSERT_EQ(e.stand, S::Vorhanden);
        EXPECT_EQ(e.ackerland, s.ackerland);
        EXPECT_EQ(e.gruenland, s.gruenland);
        EXPECT_NEAR(e.werte.TiereGF_N, s.tiereGF_N, 1e-9);
    }
}

// A database whose item table cannot be read: no year is written, the
// message is there for the window, the means are empty.
TEST(NaehrstoffvergleichFehler, AggregatSchlaegtFehl)
{
    FlTestdatenbank t{QStringLiteral("drop table GabenEntzuege;"
                                     "insert into DuengeJahr (BetriebsNr, Duengejahr) values (2, 2020);")};
    const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, FlBeispielKopf());
    EXPECT_FALSE(v.fehler().isEmpty());
    EXPECT_TRUE(v.fehler().contains(QStringLiteral("GabenEntzuege"))) << v.fehler().toStdString();
    for (int z = 2; z < Naehrstoffvergleich::kBilanzZeilen; ++z)
        for (const int s : {2, 3, 4, 6, 7, 8})
            EXPECT_EQ(v.StringGridBilanz().text(z, s), QString()) << z << "," << s;
    for (int z = 2; z <= 8; ++z)
        for (int s = 1; s < Naehrstoffvergleich::kVergleichSpalten; ++s)
            EXPECT_EQ(v.StringGridMJVergleich().text(z, s), QString()) << z << "," << s;
    EXPECT_EQ(v.VergleichStil(8, 2).farbe, ZellFarbe::Fehlt);
}

// ---------------------------------------------------------------------------
// Page from year records, without a database

// A year whose per-hectare differences are n, p, k (area 1 ha: arable 1,
// in its own record and in the window's).
FlJahrEintrag jahr(double n, double p, double k)
{
    FlJahrEintrag e;
    e.stand = FlJahrEintrag::Stand::Vorhanden;
    e.ackerland = 1;
    e.werte.Mineral_N = n;
    e.werte.Mineral_P = p;
    e.werte.Mineral_K = k;
    return e;
}

FlKopf kopf(int duengejahr)
{
    FlKopf k;
    k.betriebsNr = 2;
    k.duengejahr = duengejahr;
    k.ackerland = 1;
    return k;
}

FlJahrEintrag fehler(const char* text)
{
    FlJahrEintrag e;
    e.stand = FlJahrEintrag::Stand::Fehler;
    e.fehler = QString::fromUtf8(text);
    return e;
}

TEST(NaehrstoffvergleichJahre, FehlerEinesJahresSchreibtNichtsVonIhm)
{
    const Naehrstoffvergleich v(kopf(2020), {jahr(1, 1, 1), jahr(2, 2, 2), jahr(3, 3, 3), fehler("kaputt"),
                                             jahr(5, 5, 5), jahr(6, 6, 6)});
    EXPECT_EQ(v.fehler(), QStringLiteral("kaputt"));
    const TextGitter& m = v.StringGridMJVergleich();
    // Row 5 (2018) empty, not even its year; the others written.
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(m.text(5, s), QString()) << s;
    EXPECT_EQ(m.text(4, 1), QStringLiteral("2017"));
    EXPECT_EQ(m.text(4, 3), QStringLiteral("3,0"));
    EXPECT_EQ(m.text(6, 2), QStringLiteral("5,0"));
    // The empty year cuts the run: N (5 + 6) / 2, P and K the same.
    EXPECT_EQ(m.text(8, 2), QStringLiteral("5,5"));
    EXPECT_EQ(m.text(8, 3), QStringLiteral("5,5"));
    // The result grid shows the selected year.
    EXPECT_EQ(v.StringGridBilanz().text(2, 2), QStringLiteral("6"));
    EXPECT_EQ(v.StringGridBilanz().text(12, 2), QStringLiteral("6,0"));
}

TEST(NaehrstoffvergleichJahre, FehlerDesDuengejahresZeigtKeineZahlEinesAnderenJahres)
{
    const Naehrstoffvergleich v(kopf(2020), {jahr(1, 1, 1), jahr(2, 2, 2), jahr(3, 3, 3), jahr(4, 4, 4),
                                             jahr(5, 5, 5), fehler("kaputt")});
    for (int z = 2; z < Naehrstoffvergleich::kBilanzZeilen; ++z)
        for (const int s : {2, 3, 4, 6, 7, 8})
            EXPECT_EQ(v.StringGridBilanz().text(z, s), QString()) << z << "," << s;
    // The selected year always counts; empty, it cannot be read: no mean.
    for (const int s : {2, 3, 4}) {
        EXPECT_EQ(v.StringGridMJVergleich().text(8, s), QString()) << s;
        EXPECT_EQ(v.VergleichStil(8, s).farbe, ZellFarbe::Fehlt) << s;
    }
}

// Values between -0.5 and 0 show "0" in the whole-number rows; the N per
// hectare shows its sign with one decimal.
TEST(NaehrstoffvergleichJahre, KleineNegativeWerte)
{
    FlJahrEintrag j = jahr(-0.3, -0.5, -0.51);
    const Naehrstoffvergleich v(kopf(2020), {{{}, {}, {}, {}, {}, j}});
    const TextGitter& b = v.StringGridBilanz();
    EXPECT_EQ(b.text(2, 2), QStringLiteral("0"));
    EXPECT_EQ(b.text(2, 3), QStringLiteral("0")); // -0.5 to the even 0
    EXPECT_EQ(b.text(2, 4), QStringLiteral("-1"));
    EXPECT_EQ(b.text(10, 2), QStringLiteral("0"));
    EXPECT_EQ(b.text(12, 2), QStringLiteral("-0,3"));
    EXPECT_EQ(b.text(12, 3), QStringLiteral("0"));
    EXPECT_EQ(b.text(12, 4), QStringLiteral("-1"));
}

TEST(NaehrstoffvergleichJahre, LabelsUndZeitraum)
{
    FlKopf k = kopf(2019);
    k.beginn = QDate(2018, 7, 1);
    k.ende = QDate(2019, 6, 30);
    const Naehrstoffvergleich v(k);
    EXPECT_EQ(v.LabelBetriebUndJahr(), QStringLiteral("Betrieblicher Nährstoffvergleich für das Düngejahr 2019"));
    EXPECT_EQ(v.lblBilanzeitraum(), QStringLiteral("Bilanzierungszeitraum: 01.07.-30.06."));
    EXPECT_EQ(Naehrstoffvergleich(kopf(2019)).lblBilanzeitraum(), QStringLiteral("Bilanzierungszeitraum: -"));
    EXPECT_EQ(Naehrstoffvergleich::lblMehrjaehrigerVergleich(),
              QStringLiteral("Mehrjähriger betrieblicher Nährstoffvergleich, gleitender Mittelwert für Stickstoff, "
                             "Phosphor und Kalium"));
    EXPECT_TRUE(Naehrstoffvergleich::FussnoteKompost().startsWith(QStringLiteral("²  Wenn es sich um Komposte")));
    EXPECT_TRUE(Naehrstoffvergleich::FussnoteStoffe().endsWith(QStringLiteral("(§ 28 Absatz 2 oder 3 KrWG)")));
}

// ---------------------------------------------------------------------------
// A year on record without an area has no figure per hectare: "-", which does
// not count in the means and cuts off the years before it, where the 0 of
// the safe division would flatter them.
//
// Farm 4, one mineral fertiliser item a year (Menge_HP x N_H, P_H, K_H):
//   2018  on record, both areas empty, no items
//   2019  no record
//   2020  20 + 0 ha   20 x 27 N             = 540 N         -> 27 N per ha
//   2021   0 + 0 ha   10 x 27 N             = 270 N         -> no area
//   2022  10 + 0 ha   10 x 27 N, 5 P, 12 K  = 270, 50, 120  -> 27, 5, 12 per ha
//
// Page 2022: 2021 "-" cuts the run, so every mean is 2022 alone: 27,0 5,0
// 12,0 (as 0,0 the means read (27 + 0 + 27) / 3 = 18,0, (0 + 0 + 5) / 3 =
// 1,7 and 12 / 3 = 4,0). 2018 is Vorjahr 4: "-" for P and K, no N cell.
// Page 2021: its own row and the means "-" (as 0,0 the N mean read (27 + 0)
// / 2 = 13,5). 2018 is Vorjahr 3: "-" for P and K.
// Page 2020: 2018 is Vorjahr 2, "-" in N too; 2019 "0" cuts the run, so the
// means are 2020 alone: 540 / 20 = 27,0, 0,0, 0,0.

QString ohneFlaecheSql()
{
    return QStringLiteral(
        "insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, Gruenland, "
        "GFFlaecheAckerfutter, GFFlaecheGruenland) values "
        "(4, 2018, '2018-01-01', '2018-12-31', null, null, null, null),"
        "(4, 2020, '2020-01-01', '2020-12-31', 20, 0, 0, 0),"
        "(4, 2021, '2021-01-01', '2021-12-31', 0, 0, 0, 0),"
        "(4, 2022, '2022-01-01', '2022-12-31', 10, 0, 0, 0);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H) values "
        "(4, 2020, 3, 20, 27, 0, 0), (4, 2021, 3, 10, 27, 0, 0), (4, 2022, 3, 10, 27, 5, 12);");
}

struct OhneFlaecheFall {
    const char* name;
    int jahr;
    double ackerland; // the window's record (grassland 0)
    // Comparison rows 2 to 8, columns 1 to 4.
    std::vector<std::vector<const char*>> vergleich;
    bool hinweis;
};

void PrintTo(const OhneFlaecheFall& f, std::ostream* os)
{
    *os << f.name;
}

const OhneFlaecheFall kOhneFlaecheFaelle[] = {
    {"Seite2022",
     2022,
     10,
     {{"2017", "", "0", "0"},
      {"2018", "", "-", "-"},
      {"2019", "", "0", "0"},
      {"2020", "27,0", "0,0", "0,0"},
      {"2021", "-", "-", "-"},
      {"2022", "27,0", "5,0", "12,0"},
      {"", "27,0", "5,0", "12,0"}},
     false},
    {"Seite2021OhneFlaeche",
     2021,
     0,
     {{"2016", "", "0", "0"},
      {"2017", "", "0", "0"},
      {"2018", "", "-", "-"},
      {"2019", "0", "0", "0"},
      {"2020", "27,0", "0,0", "0,0"},
      {"2021", "-", "-", "-"},
      {"", "-", "-", "-"}},
     true},
    {"Seite2020",
     2020,
     20,
     {{"2015", "", "0", "0"},
      {"2016", "", "0", "0"},
      {"2017", "", "0", "0"},
      {"2018", "-", "-", "-"},
      {"2019", "0", "0", "0"},
      {"2020", "27,0", "0,0", "0,0"},
      {"", "27,0", "0,0", "0,0"}},
     false},
};

class OhneFlaeche : public ::testing::TestWithParam<OhneFlaecheFall> {
protected:
    FlTestdatenbank t{ohneFlaecheSql()};
};

TEST_P(OhneFlaeche, VergleichUndMittel)
{
    const OhneFlaecheFall& f = GetParam();
    FlKopf k;
    k.betriebsNr = 4;
    k.duengejahr = f.jahr;
    k.ackerland = f.ackerland;
    k.gfZuschlag = 1.15;
    const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, k);
    ASSERT_TRUE(v.fehler().isEmpty()) << v.fehler().toStdString();
    const TextGitter& m = v.StringGridMJVergleich();
    for (int z = 2; z <= 8; ++z)
        for (int s = 1; s <= 4; ++s) {
            const QString soll = QString::fromUtf8(f.vergleich[std::size_t(z - 2)][std::size_t(s - 1)]);
            EXPECT_EQ(m.text(z, s), soll) << "row " << z << " column " << s;
            // A year cell that does not count, and a mean that a year without
            // area does not have, are drawn light red.
            if (soll == QLatin1String("-")) {
                EXPECT_EQ(v.VergleichStil(z, s).farbe, ZellFarbe::Fehlt) << "row " << z << " column " << s;
            }
        }
    EXPECT_EQ(v.VergleichStil(8, 2).fett, true);
    EXPECT_EQ(v.FlaecheHinweis().isEmpty(), !f.hinweis);
    // The printed summary and the export take the same texts.
    const FlRastertexte r = v.Rastertexte();
    for (int s = 2; s <= 4; ++s) {
        EXPECT_EQ(r.vergleich[7][s], m.text(7, s));
        EXPECT_EQ(r.vergleich[8][s], m.text(8, s));
    }
    EXPECT_EQ(v.Export(QString(), QString()).vergleich.text(8, 2), m.text(8, 2));
}

INSTANTIATE_TEST_SUITE_P(Faelle, OhneFlaeche, ::testing::ValuesIn(kOhneFlaecheFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// The result grid of a year without area keeps its figures: 270 kg N
// supplied, 0 ha, and 0 per hectare in line 11, beside the notice.
TEST(OhneFlaecheErgebnis, ErgebnisgitterUnveraendert)
{
    FlTestdatenbank t{ohneFlaecheSql()};
    FlKopf k;
    k.betriebsNr = 4;
    k.duengejahr = 2021;
    k.gfZuschlag = 1.15;
    const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, k);
    const TextGitter& b = v.StringGridBilanz();
    EXPECT_EQ(b.text(2, 2), QStringLiteral("270"));
    EXPECT_EQ(b.text(10, 2), QStringLiteral("270"));
    EXPECT_EQ(b.text(11, 3), QStringLiteral("0"));
    EXPECT_EQ(b.text(12, 2), QStringLiteral("0,0"));
    EXPECT_EQ(b.text(12, 3), QStringLiteral("0"));
    EXPECT_EQ(b.text(12, 4), QStringLiteral("0"));
}

// A year before 2018 without area reads "-" and may be typed over as any
// such year: the typed figure counts. Selected year 2017 (7, 6, 6 per ha);
// 2016 on record without area.
TEST(OhneFlaecheHandwerte, StrichUeberschreibbar)
{
    FlJahrEintrag ohne = jahr(5, 5, 5);
    ohne.ackerland = 0;
    Naehrstoffvergleich v(kopf(2017), {jahr(0, 1, 1), jahr(0, 2, 2), jahr(0, 3, 3), jahr(4, 4, 4), ohne,
                                       jahr(7, 6, 6)});
    const TextGitter& m = v.StringGridMJVergleich();
    for (const int s : {2, 3, 4}) {
        EXPECT_EQ(m.text(6, s), QStringLiteral("-")) << s;
        EXPECT_EQ(v.VergleichStil(6, s).farbe, ZellFarbe::Fehlt) << s;
    }
    // 2016 cuts the run: the selected year alone.
    EXPECT_EQ(m.text(8, 2), QStringLiteral("7,0"));
    EXPECT_EQ(m.text(8, 3), QStringLiteral("6,0"));
    EXPECT_EQ(m.text(8, 4), QStringLiteral("6,0"));
    ASSERT_TRUE(v.VergleichTextSetzen(6, 2, QStringLiteral("5")));
    ASSERT_TRUE(v.VergleichTextSetzen(6, 3, QStringLiteral("5,0")));
    // N (4 + 5 + 7) / 3 = 5.33; P (1 + 2 + 3 + 4 + 5 + 6) / 6 = 3.5; K still 6.
    EXPECT_EQ(m.text(8, 2), QStringLiteral("5,3"));
    EXPECT_EQ(m.text(8, 3), QStringLiteral("3,5"));
    EXPECT_EQ(m.text(8, 4), QStringLiteral("6,0"));
    EXPECT_EQ(v.VergleichStil(6, 3).farbe, ZellFarbe::Grund);
    EXPECT_EQ(v.VergleichStil(6, 4).farbe, ZellFarbe::Fehlt);
}

// ---------------------------------------------------------------------------
// Moving means after hand edits. The selected year is 2017, so every earlier
// year may be edited; the records give N 7, P 6, K 6 per ha for 2017 and
// 1 to 5 (N: only 2015 and 2016 shown, 4 and 5) for the years before.

struct MittelFall {
    const char* name;
    std::vector<std::tuple<int, int, const char*>> eingaben; // row, column, text
    const char* n;
    const char* p;
    const char* k;
};

void PrintTo(const MittelFall& f, std::ostream* os)
{
    *os << f.name;
}

const MittelFall kMittelFaelle[] = {
    // Unchanged: N (4 + 5 + 7) / 3 = 5.33; P, K (1 + 2 + 3 + 4 + 5 + 6) / 6 = 3.5
    {"unveraendert", {}, "5,3", "3,5", "3,5"},
    // Vorjahr 5 "0": rows 3-7, (2 + 3 + 4 + 5 + 6) / 5 = 4
    {"Vorjahr5Null", {{2, 3, "0"}}, "5,3", "4,0", "3,5"},
    // Vorjahr 3 not counting, older ones do: rows 5-7, (4 + 5 + 6) / 3 = 5
    {"Vorjahr3NullAeltereZaehlen", {{4, 3, "0"}}, "5,3", "5,0", "3,5"},
    // Vorjahr 1 empty: the selected year alone, whatever the older years hold
    {"Vorjahr1Leer", {{6, 3, ""}, {6, 2, ""}}, "7,0", "6,0", "3,5"},
    // "-" does not count
    {"Strich", {{6, 4, "-"}}, "5,3", "3,5", "6,0"},
    // N: Vorjahr 2 counting, Vorjahr 1 not: the selected year alone
    {"NVorjahr1Null", {{6, 2, "0"}}, "7,0", "3,5", "3,5"},
    // N: Vorjahr 2 not counting: (5 + 7) / 2 = 6
    {"NVorjahr2Null", {{5, 2, "0"}}, "6,0", "3,5", "3,5"},
    // "0,0" counts as a value: (0 + 0 + 0 + 0 + 0 + 6) / 6 = 1
    {"NullKommaNullZaehlt", {{2, 3, "0,0"}, {3, 3, "0,0"}, {4, 3, "0,0"}, {5, 3, "0,0"}, {6, 3, "0,0"}},
     "5,3", "1,0", "3,5"},
    // Typed values: (12.5 + 2 + 3 + 4 + 5 + 6) / 6 = 5.4167; N (-1.5 + 5 + 7) / 3 = 3.5
    {"Handwerte", {{2, 3, "12,5"}, {5, 2, "-1,5"}}, "3,5", "5,4", "3,5"},
    // Blanks around a number, a trailing or leading comma
    // K (7 + 2 + 0.5 + 4 + 5 + 6) / 6 = 4.08
    {"Schreibweisen", {{2, 4, " 7 "}, {3, 4, "2,"}, {4, 4, ",5"}}, "5,3", "3,5", "4,1"},
    // A counting cell that is no number: that mean empty, the others computed
    {"DreiKommas", {{5, 3, "1,2,3"}}, "5,3", "", "3,5"},
    {"NurKomma", {{6, 4, ","}}, "5,3", "3,5", ""},
    {"NNichtLesbar", {{5, 2, "--1"}}, "", "3,5", "3,5"},
    {"FremdeZiffer", {{6, 4, "\u0663"}}, "5,3", "3,5", ""}, // an Arabic-Indic three
    // pasted texts that are no figure as the grid writes them
    {"Exponent", {{6, 3, "1e5"}}, "5,3", "", "3,5"},
    {"Unendlich", {{6, 4, "inf"}}, "5,3", "3,5", ""},
    // ... but only while it counts: cut off behind a "0", it is not read;
    // P (3 + 4 + 5 + 6) / 4 = 4.5
    {"NichtLesbarAbgeschnitten", {{2, 3, "1,2,3"}, {3, 3, "0"}}, "5,3", "4,5", "3,5"},
};

class Mittelwerte : public ::testing::TestWithParam<MittelFall> {};

TEST_P(Mittelwerte, AusDenZelltexten)
{
    Naehrstoffvergleich v(kopf(2017), {jahr(0, 1, 1), jahr(0, 2, 2), jahr(0, 3, 3), jahr(4, 4, 4), jahr(5, 5, 5),
                                       jahr(7, 6, 6)});
    for (const auto& [zeile, spalte, text] : GetParam().eingaben)
        ASSERT_TRUE(v.VergleichTextSetzen(zeile, spalte, QString::fromUtf8(text))) << zeile << "," << spalte;
    const TextGitter& m = v.StringGridMJVergleich();
    EXPECT_EQ(m.text(8, 2), QString::fromUtf8(GetParam().n));
    EXPECT_EQ(m.text(8, 3), QString::fromUtf8(GetParam().p));
    EXPECT_EQ(m.text(8, 4), QString::fromUtf8(GetParam().k));
    for (const int s : {2, 3, 4})
        EXPECT_EQ(v.VergleichStil(8, s).farbe, m.text(8, s).isEmpty() ? ZellFarbe::Fehlt : ZellFarbe::Summe) << s;
}

INSTANTIATE_TEST_SUITE_P(Faelle, Mittelwerte, ::testing::ValuesIn(kMittelFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// After a mean became unreadable and is mended, the mean comes back; an old
// mean never stays behind an unreadable cell.
TEST(Mittelwerte, KeinAlterMittelwert)
{
    Naehrstoffvergleich v(kopf(2017), {jahr(0, 1, 1), jahr(0, 2, 2), jahr(0, 3, 3), jahr(4, 4, 4), jahr(5, 5, 5),
                                       jahr(7, 6, 6)});
    ASSERT_EQ(v.StringGridMJVergleich().text(8, 3), QStringLiteral("3,5"));
    ASSERT_TRUE(v.VergleichTextSetzen(6, 3, QStringLiteral("5,")));
    EXPECT_EQ(v.StringGridMJVergleich().text(8, 3), QStringLiteral("3,5"));
    ASSERT_TRUE(v.VergleichTextSetzen(6, 3, QStringLiteral("5,,")));
    EXPECT_EQ(v.StringGridMJVergleich().text(8, 3), QString());
    ASSERT_TRUE(v.VergleichTextSetzen(6, 3, QStringLiteral("11")));
    // (1 + 2 + 3 + 4 + 11 + 6) / 6 = 4.5
    EXPECT_EQ(v.StringGridMJVergleich().text(8, 3), QStringLiteral("4,5"));
}

// The printed summary gets the texts as they stand, hand edits included.
TEST(Mittelwerte, RastertexteFuerDenDruck)
{
    Naehrstoffvergleich v(kopf(2017), {jahr(0, 1, 1), jahr(0, 2, 2), jahr(0, 3, 3), jahr(4, 4, 4), jahr(5, 5, 5),
                                       jahr(7, 6, 6)});
    ASSERT_TRUE(v.VergleichTextSetzen(6, 3, QStringLiteral("11")));
    const FlRastertexte r = v.Rastertexte();
    ASSERT_EQ(r.bilanz.size(), 13u);
    ASSERT_EQ(r.vergleich.size(), 9u);
    for (const QStringList& zeile : r.bilanz)
        EXPECT_EQ(zeile.size(), 9);
    EXPECT_EQ(r.bilanz[2][1], QStringLiteral("Mineraldünger"));
    EXPECT_EQ(r.vergleich[6][3], QStringLiteral("11"));
    EXPECT_EQ(r.vergleich[8][3], QStringLiteral("4,5"));
}

// ---------------------------------------------------------------------------
// Edit rules by year

struct EditFall {
    int duengejahr;
    int zeile;
    int spalte;
    bool erlaubt;
};

TEST(Bearbeitbar, VorJahr2018UndNurDieVorjahre)
{
    const EditFall faelle[] = {
        // 2020: rows 2..7 are 2015..2020
        {2020, 4, 3, true},   // 2017 P
        {2020, 4, 4, true},   // 2017 K
        {2020, 2, 3, true},   // 2015 P
        {2020, 4, 2, false},  // 2017 N: N only for the two years before
        {2020, 5, 3, false},  // 2018 P
        {2020, 5, 2, false},  // 2018 N
        {2020, 6, 4, false},  // 2019
        {2020, 7, 3, false},  // the selected year
        // 2019: rows are 2014..2019
        {2019, 5, 2, true},   // 2017 N
        {2019, 6, 2, false},  // 2018 N
        {2019, 5, 4, true},
        // 2018: the two years before are 2016 and 2017
        {2018, 5, 2, true},
        {2018, 6, 2, true},
        {2018, 6, 3, true},
        {2018, 7, 2, false},  // the selected year, 2018
        {2017, 7, 3, false},  // the selected year is never editable, even before 2018
        {2017, 8, 3, false},  // the mean
        {2017, 2, 0, false},  // labels
        {2017, 2, 1, false},  // years
        {2017, 1, 3, false},  // headings
        {2017, 3, 2, false},  // N of Vorjahr 4
    };
    for (const EditFall& f : faelle) {
        Naehrstoffvergleich v(kopf(f.duengejahr), {jahr(0, 1, 1), jahr(0, 2, 2), jahr(0, 3, 3), jahr(4, 4, 4),
                                                   jahr(5, 5, 5), jahr(7, 6, 6)});
        EXPECT_EQ(v.VergleichBearbeitbar(f.zeile, f.spalte), f.erlaubt)
            << f.duengejahr << " row " << f.zeile << " column " << f.spalte;
        const QString vorher = v.StringGridMJVergleich().text(f.zeile, f.spalte);
        EXPECT_EQ(v.VergleichTextSetzen(f.zeile, f.spalte, QStringLiteral("9,9")), f.erlaubt);
        if (!f.erlaubt) {
            EXPECT_EQ(v.StringGridMJVergleich().text(f.zeile, f.spalte), vorher);
        }
    }
}

TEST(Bearbeitbar, Tastenfilter)
{
    for (const QChar c : QStringLiteral("0123456789,-\b\r"))
        EXPECT_TRUE(VergleichTasteZulaessig(c)) << int(c.unicode());
    for (const QChar c : QStringLiteral("a.+ eE\t\n;"))
        EXPECT_FALSE(VergleichTasteZulaessig(c)) << int(c.unicode());
}

// What a comparison cell may hold while it is typed: a figure per ha that
// may be negative, one comma, the minus only in front.
TEST(Bearbeitbar, Zelltext)
{
    for (const char* t : {"", "-", ",", "-,", "12", "12,", "-76,2", "0,0", "-1000000000", "1000000000"})
        EXPECT_TRUE(VergleichTextZulaessig(QString::fromLatin1(t))) << t;
    for (const char* t : {"12-", "--1", "1,2,3", "1e5", "inf", "nan", " 7", "1000000000,1", "-1000000001"})
        EXPECT_FALSE(VergleichTextZulaessig(QString::fromLatin1(t))) << t;
}

// ---------------------------------------------------------------------------
// Cell attributes and drawing offsets

TEST(Zellen, StilDesErgebnisgitters)
{
    const Naehrstoffvergleich v(kopf(2020));
    const struct {
        const char* name;
        int zeile, spalte;
        ZellStil stil;
    } faelle[] = {
        {"Kopf N", 0, 2, {ZellFarbe::Grund, true, ZellAusrichtung::Zentriert}},
        {"Kopf Text", 0, 1, {ZellFarbe::Grund, true, ZellAusrichtung::Zentriert}},
        {"Einheit", 1, 6, {ZellFarbe::Grund, false, ZellAusrichtung::Zentriert}},
        {"Nummer", 2, 0, {ZellFarbe::Grund, false, ZellAusrichtung::Rechts}},
        {"Zufuhrtext", 2, 1, {ZellFarbe::Grund, false, ZellAusrichtung::Links}},
        {"Abfuhrtext", 3, 5, {ZellFarbe::Grund, false, ZellAusrichtung::Links}},
        {"Zahl", 3, 7, {ZellFarbe::Grund, false, ZellAusrichtung::Rechts}},
        {"Summe Zufuhr Text", 9, 1, {ZellFarbe::Grund, true, ZellAusrichtung::Links}},
        {"Summe Abfuhr Text", 9, 5, {ZellFarbe::Grund, true, ZellAusrichtung::Links}},
        {"Summe Zufuhr", 9, 3, {ZellFarbe::Summe, false, ZellAusrichtung::Rechts}},
        {"Summe Abfuhr", 9, 8, {ZellFarbe::Summe, false, ZellAusrichtung::Rechts}},
        {"Differenz", 10, 2, {ZellFarbe::Summe, false, ZellAusrichtung::Rechts}},
        {"Differenz Abfuhrseite", 10, 6, {ZellFarbe::Grund, false, ZellAusrichtung::Rechts}},
        {"Differenz Text", 10, 1, {ZellFarbe::Grund, true, ZellAusrichtung::Links}},
        {"Flaeche", 11, 3, {ZellFarbe::Summe, false, ZellAusrichtung::Rechts}},
        {"neben Flaeche", 11, 2, {ZellFarbe::Grund, false, ZellAusrichtung::Rechts}},
        {"Flaeche Text", 11, 1, {ZellFarbe::Grund, true, ZellAusrichtung::Links}},
        {"je ha", 12, 4, {ZellFarbe::Summe, false, ZellAusrichtung::Rechts}},
        {"je ha Text", 12, 1, {ZellFarbe::Grund, true, ZellAusrichtung::Links}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(v.BilanzStil(f.zeile, f.spalte), f.stil) << f.name;
}

TEST(Zellen, StilDesVergleichsgitters)
{
    // 2015 missing ("0"), 2016 without items ("0,0"), the rest with values.
    FlJahrEintrag ohne;
    Naehrstoffvergleich v(kopf(2020), {ohne, jahr(0, 0, 0), jahr(3, 3, 3), jahr(4, 4, 4), jahr(5, 5, 5),
                                       jahr(6, 6, 6)});
    const struct {
        const char* name;
        int zeile, spalte;
        ZellStil stil;
    } faelle[] = {
        {"Kopf", 0, 2, {ZellFarbe::Grund, true, ZellAusrichtung::Zentriert}},
        {"Untertitel", 1, 3, {ZellFarbe::Grund, false, ZellAusrichtung::Zentriert}},
        {"Jahrestext", 2, 0, {ZellFarbe::Grund, false, ZellAusrichtung::Links}},
        {"Jahr", 2, 1, {ZellFarbe::Grund, false, ZellAusrichtung::Rechts}},
        {"fehlendes Jahr P", 2, 3, {ZellFarbe::Fehlt, false, ZellAusrichtung::Zentriert}},
        {"N leer, aber nie gezeigt", 2, 2, {ZellFarbe::Grund, false, ZellAusrichtung::Zentriert}},
        {"Jahr ohne Posten", 3, 4, {ZellFarbe::Grund, false, ZellAusrichtung::Zentriert}},
        {"Wert", 6, 2, {ZellFarbe::Grund, false, ZellAusrichtung::Zentriert}},
        {"Mittel", 8, 3, {ZellFarbe::Summe, true, ZellAusrichtung::Zentriert}},
        {"Mitteltext", 8, 0, {ZellFarbe::Grund, true, ZellAusrichtung::Links}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(v.VergleichStil(f.zeile, f.spalte), f.stil) << f.name;
}

TEST(Zellen, TextPosition)
{
    // Centred: (54 - 10) div 2 - 0 = 22; odd width 11: 43 div 2 - 1 = 20.
    EXPECT_EQ(ZellTextX(ZellAusrichtung::Zentriert, 54, 10), 22);
    EXPECT_EQ(ZellTextX(ZellAusrichtung::Zentriert, 54, 11), 20);
    EXPECT_EQ(ZellTextX(ZellAusrichtung::Links, 340, 100), 3);
    // Right: 54 - 20 - 6 = 28; too wide: at least 3.
    EXPECT_EQ(ZellTextX(ZellAusrichtung::Rechts, 54, 20), 28);
    EXPECT_EQ(ZellTextX(ZellAusrichtung::Rechts, 54, 50), 3);
}

TEST(Zellen, Schriftgroesse)
{
    // Trunc(96 / ppi x 10 + 0.01), at least 6.
    EXPECT_EQ(GridSchriftgroesse(96), 10);
    EXPECT_EQ(GridSchriftgroesse(120), 8);  // 8.01
    EXPECT_EQ(GridSchriftgroesse(144), 6);  // 6.68
    EXPECT_EQ(GridSchriftgroesse(192), 6);  // 5.01
    EXPECT_EQ(GridSchriftgroesse(72), 13);  // 13.34
    EXPECT_EQ(GridSchriftgroesse(0), 6);    // safe division: 0.01
}

} // namespace
