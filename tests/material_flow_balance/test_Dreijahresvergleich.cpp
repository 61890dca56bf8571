// The three-year comparison below the balance grid, in both modes, with
// missing years and the farm mean, worked out by hand.
#include "material_flow_balance/Bilanzseite.h"

#include "StoffstromPosten.h"
#include "ZellStilFaelle.h"
#include "foundation/data/Datenmenge.h"
#include "support/kern/SkriptMeldungen.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Stoffstrom;

namespace {

const QVariant leer;

// Farm 6 over three years; per year one fertiliser bought and one crop sold.
//   2018: LF 40 + 10 = 50, GV 30, Par_25 2500; in 100 x 10 = 1000 N, x 1 = 100 P;
//         out 100 x 9 = 900 N, x 0.5 = 50 P: differences 100 N, 50 P
//   2019: LF 50 + 10 = 60, GV 36, Par_25 3000; in 1200 N, 150 P; out 1000 N, 100 P: 200, 50
//   2020: LF 60 + 20 = 80, GV 40, Par_25 empty; in 800 N, 50 P; out 800 N, 75 P: 0, -25
struct DreiJahre : StoffstromDatenbank {
    DreiJahre()
    {
        jahr(6, 2018, 40, 10);
        jahr(6, 2019, 50, 10);
        jahr(6, 2020, 60, 20);
        sql(QStringLiteral("update DuengeJahr set GV = 30, Par_25 = 2500 where Duengejahr = 2018"));
        sql(QStringLiteral("update DuengeJahr set GV = 36, Par_25 = 3000 where Duengejahr = 2019"));
        sql(QStringLiteral("update DuengeJahr set GV = 40 where Duengejahr = 2020"));
        Posten(*this, 6, 2018, 3, leer, 100, 0, 10, 1);
        Posten(*this, 6, 2018, 1, leer, 0, 100, 9, 0.5);
        Posten(*this, 6, 2019, 3, leer, 100, 0, 12, 1.5);
        Posten(*this, 6, 2019, 1, leer, 0, 100, 10, 1);
        Posten(*this, 6, 2020, 3, leer, 100, 0, 8, 0.5);
        Posten(*this, 6, 2020, 1, leer, 0, 100, 8, 0.75);
        // Another farm's year before never fills a missing one.
        jahr(7, 2019, 99, 99);
        Posten(*this, 7, 2019, 3, leer, 100, 0, 50, 5);
    }
    void jahrLoeschen(int j) { sql(QStringLiteral("delete from DuengeJahr where BetriebsNr = 6 and Duengejahr = ?"), {j}); }
};

using Zeilen = QList<QStringList>;

Zeilen gitter(const TextGitter& g)
{
    Zeilen z;
    for (int zeile = 0; zeile < g.zeilen(); ++zeile) {
        QStringList r;
        for (int spalte = 0; spalte < g.spalten(); ++spalte)
            r << g.text(zeile, spalte);
        z << r;
    }
    return z;
}

const QStringList kopf = {"", "", "Bezugsjahr", "LF", "GV", "Zufuhr", "Abgabe", "Differenz",
                          "Zulässiger Bilanzwert", "Zufuhr", "Abgabe", "Differenz"};
const QStringList einheitenBetrieb = {"", "", "", "ha", "GV/Betrieb", "kg N/Betrieb", "kg N/Betrieb",
                                      "kg N/Betrieb", "kg N/Betrieb", "kg P/Betrieb", "kg P/Betrieb", "kg P/Betrieb"};
const QStringList einheitenHektar = {"", "", "", "ha", "GV/ha", "kg N/ha", "kg N/ha",
                                     "kg N/ha", "kg N/ha", "kg P/ha", "kg P/ha", "kg P/ha"};

QStringList zeile(int nr, const QStringList& werte)
{
    static const QStringList namen = {"1. Bezugsjahr", "2. Bezugsjahr", "3. Bezugsjahr", "Betriebsdurchschnitt"};
    return QStringList{QStringLiteral("%1.").arg(nr), namen[nr - 1]} + werte;
}

// Per farm: year, LF, GV, in N, out N, difference N, permitted value, in P, out P, difference P.
const QStringList b2018 = {"2018", "50", "30", "1000", "900", "100", "2500,0", "100", "50", "50"};
const QStringList b2019 = {"2019", "60", "36", "1200", "1000", "200", "3000,0", "150", "100", "50"};
const QStringList b2020 = {"2020", "80", "40", "800", "800", "0", "0,0", "50", "75", "-25"};
const QStringList bFehlt = {"", "", "", "0", "0", "0", "0,0", "0", "0", "0"};
// Per hectare of the year's own area: 1000 / 50 = 20, 900 / 50 = 18, ...; 1000 / 60 = 16.67 -> "16,7",
// 200 / 60 = 3.33 -> "3,3", 150 / 60 = 2.5, 100 / 60 = 1.67 -> "1,7", 50 / 60 = 0.83 -> "0,8";
// 50 / 80 = 0.625 -> "0,6", 75 / 80 = 0.9375 -> "0,9", -25 / 80 = -0.3125 -> "-0,3".
const QStringList h2018 = {"2018", "50", "0,6", "20,0", "18,0", "2,0", "175,0", "2,0", "1,0", "1,0"};
const QStringList h2019 = {"2019", "60", "0,6", "20,0", "16,7", "3,3", "175,0", "2,5", "1,7", "0,8"};
const QStringList h2020 = {"2020", "80", "0,5", "10,0", "10,0", "0,0", "175,0", "0,6", "0,9", "-0,3"};
const QStringList hFehlt = {"", "", "0,0", "0,0", "0,0", "0,0", "175,0", "0,0", "0,0", "0,0"};

template <typename Datenbank = DreiJahre>
struct VergleichsFall {
    const char* name;
    Bilanzwertmodus modus;
    std::function<void(Datenbank&)> aenderung;
    Zeilen soll;
};

const VergleichsFall<> faelle[] = {
    // Means over three years of the texts: LF 190 / 3 = 63.3, GV 106 / 3 = 35.3, N differences
    // 100, 200, 0 -> 100, permitted values 5500 / 3 = 1833.3, P out 225 / 3 = 75, P difference 75 / 3 = 25.
    {"drei Jahre je Betrieb", Bilanzwertmodus::JeBetrieb, [](DreiJahre&) {},
     {kopf, einheitenBetrieb, zeile(1, b2018), zeile(2, b2019), zeile(3, b2020),
      zeile(4, {"", "63,3", "35,3", "1000,0", "900,0", "100,0", "1833,3", "100,0", "75,0", "25,0"})}},
    // Means of the one-decimal texts: GV (0.6 + 0.6 + 0.5) / 3 = 0.57, out N (18 + 16.7 + 10) / 3 = 14.9,
    // difference N 5.3 / 3 = 1.77, in P 5.1 / 3 = 1.7, out P 3.6 / 3 = 1.2, difference P 1.5 / 3 = 0.5.
    {"drei Jahre je Hektar mit 175 kg N", Bilanzwertmodus::Pauschal175, [](DreiJahre&) {},
     {kopf, einheitenHektar, zeile(1, h2018), zeile(2, h2019), zeile(3, h2020),
      zeile(4, {"", "63,3", "0,6", "16,7", "14,9", "1,8", "175,0", "1,7", "1,2", "0,5"})}},
    // The oldest year has an area, so the mean is over three rows; the middle year's area and GV cannot
    // be read, their means stay empty; the other columns count it as 0: in N 1800 / 3 = 600,
    // out N 1700 / 3 = 566.7, difference 100 / 3 = 33.3, permitted value 2500 / 3 = 833.3,
    // in P 150 / 3 = 50, out P 125 / 3 = 41.7, difference P 25 / 3 = 8.3.
    {"mittleres Jahr fehlt je Betrieb", Bilanzwertmodus::JeBetrieb, [](DreiJahre& d) { d.jahrLoeschen(2019); },
     {kopf, einheitenBetrieb, zeile(1, b2018), zeile(2, bFehlt), zeile(3, b2020),
      zeile(4, {"", "", "", "600,0", "566,7", "33,3", "833,3", "50,0", "41,7", "8,3"})}},
    // Per hectare the missing year's GV reads "0,0": (0.6 + 0 + 0.5) / 3 = 0.37; in N 30 / 3 = 10,
    // out N 28 / 3 = 9.3, difference 2 / 3 = 0.7, in P 2.6 / 3 = 0.87, out P 1.9 / 3 = 0.63,
    // difference P 0.7 / 3 = 0.23.
    {"mittleres Jahr fehlt je Hektar", Bilanzwertmodus::Pauschal175, [](DreiJahre& d) { d.jahrLoeschen(2019); },
     {kopf, einheitenHektar, zeile(1, h2018), zeile(2, hFehlt), zeile(3, h2020),
      zeile(4, {"", "", "0,4", "10,0", "9,3", "0,7", "175,0", "0,9", "0,6", "0,2"})}},
    // Over the two younger years: LF 140 / 2 = 70, GV 76 / 2 = 38, in N 2000 / 2, out N 1800 / 2,
    // difference 200 / 2, permitted value 3000 / 2, in P 200 / 2, out P 175 / 2 = 87.5, difference 25 / 2.
    {"ältestes Jahr fehlt je Betrieb", Bilanzwertmodus::JeBetrieb, [](DreiJahre& d) { d.jahrLoeschen(2018); },
     {kopf, einheitenBetrieb, zeile(1, bFehlt), zeile(2, b2019), zeile(3, b2020),
      zeile(4, {"", "70,0", "38,0", "1000,0", "900,0", "100,0", "1500,0", "100,0", "87,5", "12,5"})}},
    // Only the selected year: the mean row repeats its texts unchanged.
    {"nur das gewählte Jahr je Betrieb", Bilanzwertmodus::JeBetrieb,
     [](DreiJahre& d) {
         d.jahrLoeschen(2018);
         d.jahrLoeschen(2019);
     },
     {kopf, einheitenBetrieb, zeile(1, bFehlt), zeile(2, bFehlt), zeile(3, b2020),
      zeile(4, {"", "80", "40", "800", "800", "0", "0,0", "50", "75", "-25"})}},
    {"nur das gewählte Jahr je Hektar", Bilanzwertmodus::Pauschal175,
     [](DreiJahre& d) {
         d.jahrLoeschen(2018);
         d.jahrLoeschen(2019);
     },
     {kopf, einheitenHektar, zeile(1, hFehlt), zeile(2, hFehlt), zeile(3, h2020),
      zeile(4, {"", "80", "0,5", "10,0", "10,0", "0,0", "175,0", "0,6", "0,9", "-0,3"})}},
    // Empty livestock units: an empty cell and no mean per farm; "0,0" per hectare, (0.6 + 0.6 + 0) / 3 = 0.4.
    {"GV des Jahres leer je Betrieb", Bilanzwertmodus::JeBetrieb,
     [](DreiJahre& d) { d.sql(QStringLiteral("update DuengeJahr set GV = null where Duengejahr = 2020")); },
     {kopf, einheitenBetrieb, zeile(1, b2018), zeile(2, b2019),
      zeile(3, {"2020", "80", "", "800", "800", "0", "0,0", "50", "75", "-25"}),
      zeile(4, {"", "63,3", "", "1000,0", "900,0", "100,0", "1833,3", "100,0", "75,0", "25,0"})}},
    {"GV des Jahres leer je Hektar", Bilanzwertmodus::Pauschal175,
     [](DreiJahre& d) { d.sql(QStringLiteral("update DuengeJahr set GV = null where Duengejahr = 2020")); },
     {kopf, einheitenHektar, zeile(1, h2018), zeile(2, h2019),
      zeile(3, {"2020", "80", "0,0", "10,0", "10,0", "0,0", "175,0", "0,6", "0,9", "-0,3"}),
      zeile(4, {"", "63,3", "0,4", "16,7", "14,9", "1,8", "175,0", "1,7", "1,2", "0,5"})}},
};

// Farm 8, a year on record without an area among the three, one mineral fertiliser bought and, from
// 2023, one crop sold a year:
//   2022: LF 0 + 0 = 0, GV 8; in 10 x 27 = 270 N, x 5 = 50 P; out nothing
//   2023: LF 15 + 5 = 20, GV 30; in 20 x 27 = 540 N, x 4 = 80 P; out 100 x 1.8 = 180 N, x 0.4 = 40 P
//   2024: LF 10 + 0 = 10, GV 13; in 10 x 27 = 270 N, x 5 = 50 P; out 50 x 1.8 = 90 N, x 0.2 = 10 P
struct OhneFlaeche : StoffstromDatenbank {
    OhneFlaeche()
    {
        jahr(8, 2022, 0, 0);
        jahr(8, 2023, 15, 5);
        jahr(8, 2024, 10, 0);
        sql(QStringLiteral("update DuengeJahr set GV = 8 where Duengejahr = 2022"));
        sql(QStringLiteral("update DuengeJahr set GV = 30 where Duengejahr = 2023"));
        sql(QStringLiteral("update DuengeJahr set GV = 13 where Duengejahr = 2024"));
        Posten(*this, 8, 2022, 3, leer, 10, 0, 27, 5);
        Posten(*this, 8, 2023, 3, leer, 20, 0, 27, 4);
        Posten(*this, 8, 2023, 1, leer, 0, 100, 1.8, 0.4);
        Posten(*this, 8, 2024, 3, leer, 10, 0, 27, 5);
        Posten(*this, 8, 2024, 1, leer, 0, 50, 1.8, 0.2);
    }
    void flaeche(int j, int ha)
    {
        sql(QStringLiteral("update DuengeJahr set Ackerland = ?, Gruenland = 0 where Duengejahr = ?"), {ha, j});
    }
    void jahrLoeschen(int j) { sql(QStringLiteral("delete from DuengeJahr where Duengejahr = ?"), {j}); }
};

// Per farm: year, LF, GV, in N, out N, difference N, permitted value (empty: 0,0), in P, out P, difference P.
const QStringList o2022 = {"2022", "0", "8", "270", "0", "270", "0,0", "50", "0", "50"};
const QStringList o2023 = {"2023", "20", "30", "540", "180", "360", "0,0", "80", "40", "40"};
const QStringList o2024 = {"2024", "10", "13", "270", "90", "180", "0,0", "50", "10", "40"};
// Per hectare of the year's own area: 2023 30 / 20 = 1.5 GV, 540 / 20 = 27, 180 / 20 = 9, 360 / 20 = 18,
// 80 / 20 = 4, 40 / 20 = 2, 2; 2024 13 / 10 = 1.3, 27, 9, 18, 50 / 10 = 5, 10 / 10 = 1, 40 / 10 = 4.
// Without an area no figure per hectare: "-"; the area and the flat value stay.
const QStringList p2022 = {"2022", "0", "-", "-", "-", "-", "175,0", "-", "-", "-"};
const QStringList p2023 = {"2023", "20", "1,5", "27,0", "9,0", "18,0", "175,0", "4,0", "2,0", "2,0"};
const QStringList p2024 = {"2024", "10", "1,3", "27,0", "9,0", "18,0", "175,0", "5,0", "1,0", "4,0"};
const QStringList p2024OhneFlaeche = {"2024", "0", "-", "-", "-", "-", "175,0", "-", "-", "-"};
// 2022 with 30 ha: 8 / 30 = 0.27 GV, 270 / 30 = 9 N, 50 / 30 = 1.67 P.
const QStringList p2022Mit30 = {"2022", "30", "0,3", "9,0", "0,0", "9,0", "175,0", "1,7", "0,0", "1,7"};
// The selected year alone: a copy of its row (the area as its plain text).
const QStringList p2024Allein = {"", "10", "1,3", "27,0", "9,0", "18,0", "175,0", "5,0", "1,0", "4,0"};

const VergleichsFall<OhneFlaeche> ohneFlaecheFaelle[] = {
    // The farm of 0 / 20 / 10 ha: over 2023 and 2024, LF (20 + 10) / 2 = 15, GV (1.5 + 1.3) / 2 = 1.4,
    // in N 27, out N 9, difference 18, in P (4 + 5) / 2 = 4.5, out P (2 + 1) / 2 = 1.5, difference P 3. Counting
    // 2022 as 0 would give LF 30 / 3 = 10 and in N 54 / 3 = 18.
    {"ältestes Jahr ohne Fläche je Hektar", Bilanzwertmodus::Pauschal175, [](OhneFlaeche&) {},
     {kopf, einheitenHektar, zeile(1, p2022), zeile(2, p2023), zeile(3, p2024),
      zeile(4, {"", "15,0", "1,4", "27,0", "9,0", "18,0", "175,0", "4,5", "1,5", "3,0"})}},
    // Per farm nothing changes: over three years, LF 30 / 3 = 10, GV 51 / 3 = 17, in N 1080 / 3 = 360, out N
    // 270 / 3 = 90, difference 810 / 3 = 270, in P 180 / 3 = 60, out P 50 / 3 = 16.7, difference 130 / 3 = 43.3.
    {"ältestes Jahr ohne Fläche je Betrieb", Bilanzwertmodus::JeBetrieb, [](OhneFlaeche&) {},
     {kopf, einheitenBetrieb, zeile(1, o2022), zeile(2, o2023), zeile(3, o2024),
      zeile(4, {"", "10,0", "17,0", "360,0", "90,0", "270,0", "0,0", "60,0", "16,7", "43,3"})}},
    // A year with an area but no items is a figure, 0,0, and counts: LF 60 / 3 = 20, GV (0.3 + 1.5 + 1.3) / 3
    // = 1.03, in N (0 + 27 + 27) / 3 = 18, out N 18 / 3 = 6, difference 36 / 3 = 12, in P 9 / 3 = 3, out P
    // 3 / 3 = 1, difference P 6 / 3 = 2.
    {"ältestes Jahr mit Fläche ohne Posten je Hektar", Bilanzwertmodus::Pauschal175,
     [](OhneFlaeche& d) {
         d.flaeche(2022, 30);
         d.sql(QStringLiteral("delete from SSTRGabenEntzuege where Duengejahr = 2022"));
     },
     {kopf, einheitenHektar, zeile(1, {"2022", "30", "0,3", "0,0", "0,0", "0,0", "175,0", "0,0", "0,0", "0,0"}),
      zeile(2, p2023), zeile(3, p2024),
      zeile(4, {"", "20,0", "1,0", "18,0", "6,0", "12,0", "175,0", "3,0", "1,0", "2,0"})}},
    // The middle year without an area cuts off the oldest, which has one: the selected year alone.
    {"mittleres Jahr ohne Fläche je Hektar", Bilanzwertmodus::Pauschal175,
     [](OhneFlaeche& d) {
         d.flaeche(2022, 30);
         d.flaeche(2023, 0);
     },
     {kopf, einheitenHektar, zeile(1, p2022Mit30),
      zeile(2, {"2023", "0", "-", "-", "-", "-", "175,0", "-", "-", "-"}), zeile(3, p2024), zeile(4, p2024Allein)}},
    // The selected year without an area: its row and the mean have no figure per hectare, whatever the years
    // before hold.
    {"gewähltes Jahr ohne Fläche je Hektar", Bilanzwertmodus::Pauschal175,
     [](OhneFlaeche& d) {
         d.flaeche(2022, 30);
         d.flaeche(2024, 0);
     },
     {kopf, einheitenHektar, zeile(1, p2022Mit30), zeile(2, p2023), zeile(3, p2024OhneFlaeche),
      zeile(4, {"", "0", "-", "-", "-", "-", "175,0", "-", "-", "-"})}},
    // A missing record and a year without area together. The year without area ends the run; of what is left,
    // a missing record at the oldest end is left out as always: here the selected year alone.
    {"ältestes Jahr ohne Fläche, mittleres fehlt, je Hektar", Bilanzwertmodus::Pauschal175,
     [](OhneFlaeche& d) { d.jahrLoeschen(2023); },
     {kopf, einheitenHektar, zeile(1, p2022), zeile(2, hFehlt), zeile(3, p2024), zeile(4, p2024Allein)}},
    {"ältestes Jahr fehlt, mittleres ohne Fläche, je Hektar", Bilanzwertmodus::Pauschal175,
     [](OhneFlaeche& d) {
         d.jahrLoeschen(2022);
         d.flaeche(2023, 0);
     },
     {kopf, einheitenHektar, zeile(1, hFehlt), zeile(2, {"2023", "0", "-", "-", "-", "-", "175,0", "-", "-", "-"}),
      zeile(3, p2024), zeile(4, p2024Allein)}},
};

Bilanzwertmodus anderer(Bilanzwertmodus m)
{
    return m == Bilanzwertmodus::JeBetrieb ? Bilanzwertmodus::Pauschal175 : Bilanzwertmodus::JeBetrieb;
}

// Runs each case on a fresh fixture: the page was shown before with all three years in the other mode, so
// every cell the case leaves unwritten or skips would still hold a former text.
template <typename Datenbank>
void pruefeFaelle(const std::vector<VergleichsFall<Datenbank>>& faelle, qint64 betrieb, int jahr, double lf)
{
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Datenbank db;
        Bilanzseite seite;
        BilanzseiteBerechnen(seite, db.con, betrieb, jahr, anderer(f.modus), lf);
        f.aenderung(db);
        BilanzseiteBerechnen(seite, db.con, betrieb, jahr, f.modus, lf);
        const Zeilen ist = gitter(seite.vergleich());
        ASSERT_EQ(ist.size(), f.soll.size());
        for (int z = 0; z < ist.size(); ++z)
            EXPECT_EQ(ist[z], f.soll[z]) << "row " << z;
    }
}

} // namespace

TEST(Dreijahresvergleich, TabelleDerFaelle)
{
    pruefeFaelle(std::vector(std::begin(faelle), std::end(faelle)), 6, 2020, 80);
}

TEST(Dreijahresvergleich, JahrOhneFlaecheHatKeinenWertJeHektar)
{
    pruefeFaelle(std::vector(std::begin(ohneFlaecheFaelle), std::end(ohneFlaecheFaelle)), 8, 2024, 10);
}

TEST(Dreijahresvergleich, FehlerEinesJahresSchreibtNichtsVonDiesemJahr)
{
    DreiJahre db;
    Bilanzseite seite;
    BilanzseiteBerechnen(seite, db.con, 6, 2020, Bilanzwertmodus::JeBetrieb, 80);
    const Zeilen bilanzVorher = gitter(seite.bilanz());
    ASSERT_EQ(bilanzVorher[14][2], QStringLiteral("800"));

    // The selected year now holds other figures, but its aggregate fails; the year before changed too.
    db.sql(QStringLiteral("update DuengeJahr set Par_25 = 100"));
    SkriptMeldungen skript;
    const JahresLeser lesen = [&db](int jahr) {
        if (jahr == 2020)
            throw tv::DbError(QStringLiteral("no such column: Par_25"));
        return JahresBilanzLesen(db.con, 6, jahr);
    };
    BilanzseiteBerechnen(seite, lesen, 2020, Bilanzwertmodus::JeBetrieb, 80);
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("no such column: Par_25")});
    // Nothing of 2020: its row keeps its former texts, and the balance grid does not show 2019's figures.
    EXPECT_EQ(gitter(seite.bilanz()), bilanzVorher);
    EXPECT_EQ(gitter(seite.vergleich())[4], zeile(3, b2020));
    // The other years are written: the permitted values are now 100.
    EXPECT_EQ(seite.vergleich().text(2, 8), QStringLiteral("100,0"));
    EXPECT_EQ(seite.vergleich().text(3, 8), QStringLiteral("100,0"));
    // (100 + 100 + 0) / 3
    EXPECT_EQ(seite.vergleich().text(5, 8), QStringLiteral("66,7"));
}

TEST(Dreijahresvergleich, DatenbankfehlerAllerJahreEinmalGemeldet)
{
    DreiJahre db;
    db.sql(QStringLiteral("alter table SSTRGabenEntzuege rename column HP_P to HP_P_alt"));
    SkriptMeldungen skript;
    Bilanzseite seite;
    BilanzseiteBerechnen(seite, db.con, 6, 2020, Bilanzwertmodus::JeBetrieb, 80);
    ASSERT_EQ(skript.hinweise.size(), 1);
    EXPECT_TRUE(skript.hinweise.front().contains(QStringLiteral("HP_P"))) << skript.hinweise.front().toStdString();
    // The fixed texts stand, no figure is written, and there is nothing to average.
    EXPECT_EQ(seite.bilanz().text(14, 1), QStringLiteral("Summe Nährstoffzufuhr (kg/Betrieb) Zeilen 1 und 4-12"));
    EXPECT_TRUE(seite.bilanz().text(14, 2).isEmpty());
    EXPECT_EQ(gitter(seite.vergleich())[4], zeile(3, {"", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(gitter(seite.vergleich())[5], zeile(4, {"", "", "", "", "", "", "", "", "", ""}));
}

// Per hectare every year divides by its own area, as its own balance page
// does in line 16: 2018 100 kg / 50 ha = 2.0, 2019 200 / 60 = 3.33, 2020
// 0 / 80. A selected year without area keeps its figures per farm, shows 0
// per hectare and says why.
TEST(Dreijahresvergleich, JedesJahrJeHektarWieAufSeinerSeite)
{
    DreiJahre db;
    Bilanzseite seite;
    BilanzseiteBerechnen(seite, db.con, 6, 2020, Bilanzwertmodus::Pauschal175, 80);
    const struct {
        int jahr;
        double lf;
        int zeile;
        const char* differenzJeHa;
    } jahre[] = {{2018, 50, 2, "2,0"}, {2019, 60, 3, "3,3"}, {2020, 80, 4, "0,0"}};
    for (const auto& j : jahre) {
        SCOPED_TRACE(j.jahr);
        EXPECT_EQ(seite.vergleich().text(j.zeile, 7), QLatin1String(j.differenzJeHa));
        Bilanzseite eigene;
        BilanzseiteBerechnen(eigene, db.con, 6, j.jahr, Bilanzwertmodus::Pauschal175, j.lf);
        EXPECT_EQ(eigene.bilanz().text(18, 2), QLatin1String(j.differenzJeHa));
        EXPECT_EQ(eigene.flaecheHinweis(), QString());
    }

    Bilanzseite ohne;
    BilanzseiteBerechnen(ohne, db.con, 6, 2019, Bilanzwertmodus::JeBetrieb, 0);
    EXPECT_EQ(ohne.flaecheHinweis(),
              QStringLiteral("Für dieses Düngejahr ist keine Fläche eingetragen; die Werte je Hektar fehlen."));
    EXPECT_EQ(ohne.bilanz().text(17, 2), QStringLiteral("200"));
    EXPECT_EQ(ohne.bilanz().text(15, 2), QStringLiteral("0,0"));
    EXPECT_EQ(ohne.bilanz().text(18, 2), QStringLiteral("0,0"));
}

TEST(Dreijahresvergleich, FarbenFettUndAusrichtung)
{
    PruefeZellStile(
        {
            {0, 2, ZellFarbe::Grund, true, ZellAusrichtung::Zentriert},   {1, 5, ZellFarbe::Grund, false, ZellAusrichtung::Zentriert},
            {2, 0, ZellFarbe::Grund, false, ZellAusrichtung::Rechts}, {2, 1, ZellFarbe::Grund, false, ZellAusrichtung::Links},
            {4, 7, ZellFarbe::Grund, false, ZellAusrichtung::Rechts}, {5, 1, ZellFarbe::Grund, false, ZellAusrichtung::Links},
            {5, 2, ZellFarbe::Grund, false, ZellAusrichtung::Rechts}, {5, 3, ZellFarbe::Grund, true, ZellAusrichtung::Rechts},
            {5, 7, ZellFarbe::Summe, true, ZellAusrichtung::Rechts}, {5, 8, ZellFarbe::Summe, true, ZellAusrichtung::Rechts},
            {5, 9, ZellFarbe::Grund, true, ZellAusrichtung::Rechts},
        },
        [](int z, int s) { return Bilanzseite::vergleichStil(z, s); });
}

TEST(Dreijahresvergleich, SeiteSummiertErstDieGveDesJahres)
{
    DreiJahre db;
    // 2020 holds 40 GV from before; its head counts now give 12 x 1.0 + 100 x 0.02 = 14.
    db.sql(QStringLiteral("insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR, GVE, Tiere) values "
                          "(6, 2020, 1, 1.0, 12), (6, 2020, 2, 0.02, 100)"));
    tv::DbDataSet dsJahr;
    dsJahr.setConnection(&db.con);
    dsJahr.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = 6 order by 2"));
    dsJahr.open();
    ASSERT_TRUE(dsJahr.locate(QStringLiteral("Duengejahr"), 2020));
    Bilanzseite seite;
    BilanzseiteAktualisieren(seite, db.con, dsJahr, Bilanzwertmodus::JeBetrieb);
    EXPECT_EQ(dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2020);
    EXPECT_DOUBLE_EQ(dsJahr.fieldByName(QStringLiteral("GV")).asFloat(), 14);
    EXPECT_EQ(gitter(seite.vergleich())[4], zeile(3, {"2020", "80", "14", "800", "800", "0", "0,0", "50", "75", "-25"}));
    // The per-hectare lines of the balance grid divide by the year record's 60 + 20 ha: 800 / 80 = 10.
    EXPECT_EQ(seite.bilanz().text(15, 2), QStringLiteral("10,0"));
}
