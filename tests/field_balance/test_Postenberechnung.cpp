// The calculated fields of a field-balance item: one table row per case, the
// expected figures worked out by hand in the comments. A field a case does not
// list must stay empty.

#include "field_balance/Postenberechnung.h"

#include "FlTestdatenbank.h"
#include "foundation/data/Datenmenge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

struct Fall {
    const char* name;
    FlPosten posten;
    double gfZuschlag;
    std::map<QString, double> erwartet;
    int tierDurchschnitt = 0;
    const char* herkunft = "Unbestimmt";
};

// Test names and failure lines show the case's name, not its bytes.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

void pruefe(const Fall& f, const FlPostenWerte& w)
{
    for (const FlBerechnetesFeld& feld : FlBerechneteFelder()) {
        if (feld.typ != tv::FeldTyp::Float)
            continue;
        const FlPostenWerte::Wert ist = FlPostenFeld(w, feld.name);
        const auto soll = f.erwartet.find(feld.name);
        if (soll == f.erwartet.end()) {
            EXPECT_FALSE(ist.has_value()) << f.name << ": " << feld.name.toStdString() << " should stay empty, is "
                                          << ist.value_or(0);
            continue;
        }
        ASSERT_TRUE(ist.has_value()) << f.name << ": " << feld.name.toStdString() << " is empty";
        EXPECT_NEAR(*ist, soll->second, 1e-9 * std::max(1.0, std::fabs(soll->second)))
            << f.name << ": " << feld.name.toStdString();
    }
    EXPECT_EQ(w.TierDurchschnitt, f.tierDurchschnitt) << f.name;
    EXPECT_EQ(w.Herkunft, QString::fromUtf8(f.herkunft)) << f.name;
}

const Fall kFaelle[] = {
    // 80 dt x 1.8 = 144, 80 x 0.35 = 28, 80 x 0.5 = 40; by-product 60 dt x 0.5
    // = 30 N, no P or K: removal 174 N, 28 P, 40 K.
    {"Frucht mit Nebenprodukt",
     {.GruppenNr = 1, .Menge_HP = 80, .Menge_NP = 60, .N_H = 1.8, .P_H = 0.35, .K_H = 0.5, .N_N = 0.5, .Herkunft_Nr = 2},
     1.15,
     {{"N_H_Abfuhr", 144}, {"P_H_Abfuhr", 28}, {"K_H_Abfuhr", 40}, {"N_N_Abfuhr", 30}, {"P_N_Abfuhr", 0},
      {"K_N_Abfuhr", 0}, {"N_Ges_Abfuhr", 174}, {"P_Ges_Abfuhr", 28}, {"K_Ges_Abfuhr", 40}},
     0,
     "Analyse"},
    // Grassland: 120 dt x 0.5 N / 0.1 P / 0.6 K per dt, by-product 0.
    {"Frucht ohne Nebenprodukt",
     {.GruppenNr = 1, .Menge_HP = 120, .N_H = 0.5, .P_H = 0.1, .K_H = 0.6, .Herkunft_Nr = 1},
     1.15,
     {{"N_H_Abfuhr", 60}, {"P_H_Abfuhr", 12}, {"K_H_Abfuhr", 72}, {"N_N_Abfuhr", 0}, {"P_N_Abfuhr", 0},
      {"K_N_Abfuhr", 0}, {"N_Ges_Abfuhr", 60}, {"P_Ges_Abfuhr", 12}, {"K_Ges_Abfuhr", 72}},
     0,
     "Richtwert"},
    // 10 ha x 100 kg N/ha = 1000 kg N supplied, nothing else.
    {"Leguminose je ha",
     {.GruppenNr = 2, .Menge_HP = 10, .N_H = 100, .P_H = 3, .K_H = 4},
     1.15,
     {{"N_H_Abfuhr", 1000}, {"N_Ges_Zufuhr", 1000}}},
    // 50 dt FM x 1.5 kg N/dt = 75.
    {"Leguminose je dt",
     {.GruppenNr = 2, .Menge_HP = 50, .N_H = 1.5},
     1.15,
     {{"N_H_Abfuhr", 75}, {"N_Ges_Zufuhr", 75}}},
    // 5 dt at 20 % N, 8.7 % P, 16.6 % K: 100, 43.5, 83 kg; nothing removed.
    {"Mineraldünger",
     {.GruppenNr = 3, .Menge_HP = 5, .N_H = 20, .P_H = 8.7, .K_H = 16.6, .Herkunft_Nr = 3},
     1.15,
     {{"N_Ges_Zufuhr", 100}, {"P_Ges_Zufuhr", 43.5}, {"K_Ges_Zufuhr", 83}, {"N_Ges_Abfuhr", 0},
      {"P_Ges_Abfuhr", 0}, {"K_Ges_Abfuhr", 0}},
     0,
     "Deklaration"},
    // 100 t x 4.5 net N = 450, plus 20 t passed through x 5 gross N = 100:
    // 550 N in; (100 + 20) x 1 P = 120, x 3 K = 360. Out: 0 x 4.5 + 20 x 5 =
    // 100 N, 20 P, 60 K. Loss 10 % gives 90 as its inverse.
    {"Wirtschaftsdünger mit Durchlaufposten",
     {.GruppenNr = 4, .Menge_HP = 100, .Menge_HP_AbfuhrZukauf = 20, .N_Brutto = 5, .N_VerlusteAusbring = 10,
      .N_H = 4.5, .P_H = 1, .K_H = 3, .N_N = 4.5},
     1.15,
     {{"N_VerlustInvers", 90}, {"N_Ges_Zufuhr", 550}, {"P_Ges_Zufuhr", 120}, {"K_Ges_Zufuhr", 360},
      {"N_Ges_Abfuhr", 100}, {"P_Ges_Abfuhr", 20}, {"K_Ges_Abfuhr", 60}}},
    // Own manure given away: 30 t x 3.6 corrected net N = 108, x 0.8 P = 24,
    // x 2.5 K = 75; nothing supplied. 100 - 20 % = 80.
    {"Wirtschaftsdünger abgegeben",
     {.GruppenNr = 4, .Menge_HP_Abfuhr = 30, .N_Brutto = 4, .N_VerlusteAusbring = 20, .N_H = 3.2, .P_H = 0.8,
      .K_H = 2.5, .N_N = 3.6},
     1.15,
     {{"N_VerlustInvers", 80}, {"N_Ges_Zufuhr", 0}, {"P_Ges_Zufuhr", 0}, {"K_Ges_Zufuhr", 0},
      {"N_Ges_Abfuhr", 108}, {"P_Ges_Abfuhr", 24}, {"K_Ges_Abfuhr", 75}}},
    // 10 t x 4.8 net N = 48, x 1.2 P = 12, x 2 K = 20.
    {"sonstiger organischer Dünger",
     {.GruppenNr = 5, .Menge_HP = 10, .N_Brutto = 6, .N_VerlusteAusbring = 20, .N_H = 4.8, .P_H = 1.2, .K_H = 2},
     1.15,
     {{"N_Ges_Zufuhr", 48}, {"P_Ges_Zufuhr", 12}, {"K_Ges_Zufuhr", 20}, {"N_Ges_Abfuhr", 0},
      {"P_Ges_Abfuhr", 0}, {"K_Ges_Abfuhr", 0}}},
    // Copied without a loss rate: no net N stored, loss empty. It counts with
    // 0 % loss: 10 t x 6 gross N = 60, not 0.
    {"sonstiger organischer Dünger ohne Abzug",
     {.GruppenNr = 5, .Menge_HP = 10, .N_Brutto = 6, .P_H = 1.2, .K_H = 2, .N_H_Leer = true},
     1.15,
     {{"N_Ges_Zufuhr", 60}, {"P_Ges_Zufuhr", 12}, {"K_Ges_Zufuhr", 20}, {"N_Ges_Abfuhr", 0},
      {"P_Ges_Abfuhr", 0}, {"K_Ges_Abfuhr", 0}}},
    // No net N but a loss of 25 %: 10 t x 8 x 0.75 = 60.
    {"sonstiger organischer Dünger ohne Netto-N mit Verlust",
     {.GruppenNr = 5, .Menge_HP = 10, .N_Brutto = 8, .N_VerlusteAusbring = 25, .N_H_Leer = true},
     1.15,
     {{"N_Ges_Zufuhr", 60}, {"P_Ges_Zufuhr", 0}, {"K_Ges_Zufuhr", 0}, {"N_Ges_Abfuhr", 0}, {"P_Ges_Abfuhr", 0},
      {"K_Ges_Abfuhr", 0}}},
    // 3 t x 10 / 4 / 6 kg per t = 30, 12, 18. An empty N of a material is 0:
    // the gross N plays no part outside group 5.
    {"sonstiger Stoff",
     {.GruppenNr = 6, .Menge_HP = 3, .N_Brutto = 9, .N_H = 10, .P_H = 4, .K_H = 6},
     1.15,
     {{"N_Ges_Zufuhr", 30}, {"P_Ges_Zufuhr", 12}, {"K_Ges_Zufuhr", 18}, {"N_Ges_Abfuhr", 0},
      {"P_Ges_Abfuhr", 0}, {"K_Ges_Abfuhr", 0}}},
    {"sonstiger Stoff ohne N",
     {.GruppenNr = 6, .Menge_HP = 3, .N_Brutto = 9, .P_H = 4, .N_H_Leer = true},
     1.15,
     {{"N_Ges_Zufuhr", 0}, {"P_Ges_Zufuhr", 12}, {"K_Ges_Zufuhr", 0}, {"N_Ges_Abfuhr", 0}, {"P_Ges_Abfuhr", 0},
      {"K_Ges_Abfuhr", 0}}},
    // 100 places on slurry all year, 10 kg N each: gross 1000; 30 % stall and
    // field loss keeps 700; P 2 x 100 = 200, K 5 x 100 = 500. 36500
    // animal-days are 100 animals.
    {"Tiere Gülle behalten",
     {.GruppenNr = 7, .N_Brutto = 10, .P_H = 2, .K_H = 5, .GuelleTiere = 100, .GuelleTage = 365,
      .N_VerlusteGuelle = 30, .N_VerlusteGuelleStall = 85},
     1.15,
     {{"N_BruttoWeide", 0}, {"N_BruttoFestmist", 0}, {"N_BruttoGuelle", 1000}, {"N_ZufuhrWeide", 0},
      {"P_ZufuhrWeide", 0}, {"K_ZufuhrWeide", 0}, {"N_ZufuhrFestmist", 0}, {"P_ZufuhrFestmist", 0},
      {"K_ZufuhrFestmist", 0}, {"N_AbfuhrFestmist", 0}, {"P_AbfuhrFestmist", 0}, {"K_AbfuhrFestmist", 0},
      {"N_VerlustTierFestmist", 0}, {"N_ZufuhrGuelle", 700}, {"P_ZufuhrGuelle", 200}, {"K_ZufuhrGuelle", 500},
      {"N_AbfuhrGuelle", 0}, {"P_AbfuhrGuelle", 0}, {"K_AbfuhrGuelle", 0}, {"N_VerlustTierGuelle", 30},
      {"N_Ges_Zufuhr", 700}, {"P_Ges_Zufuhr", 200}, {"K_Ges_Zufuhr", 500}, {"N_Ges_Abfuhr", 0},
      {"P_Ges_Abfuhr", 0}, {"K_Ges_Abfuhr", 0}, {"GFHaltungstage", 36500}, {"GF_N_Ges", 0}, {"GF_P_Ges", 0},
      {"GF_K_Ges", 0}},
     100},
    // The same slurry all given away: only the 85 % stall loss, 150 kg N in
    // and 150 out; P and K in and out unreduced.
    {"Tiere Gülle abgegeben",
     {.GruppenNr = 7, .N_Brutto = 10, .P_H = 2, .K_H = 5, .GuelleTiere = 100, .GuelleTage = 365,
      .N_VerlusteGuelle = 30, .N_VerlusteGuelleStall = 85, .GuelleVerkauft = true},
     1.15,
     {{"N_BruttoWeide", 0}, {"N_BruttoFestmist", 0}, {"N_BruttoGuelle", 1000}, {"N_ZufuhrWeide", 0},
      {"P_ZufuhrWeide", 0}, {"K_ZufuhrWeide", 0}, {"N_ZufuhrFestmist", 0}, {"P_ZufuhrFestmist", 0},
      {"K_ZufuhrFestmist", 0}, {"N_AbfuhrFestmist", 0}, {"P_AbfuhrFestmist", 0}, {"K_AbfuhrFestmist", 0},
      {"N_VerlustTierFestmist", 0}, {"N_ZufuhrGuelle", 150}, {"P_ZufuhrGuelle", 200}, {"K_ZufuhrGuelle", 500},
      {"N_AbfuhrGuelle", 150}, {"P_AbfuhrGuelle", 200}, {"K_AbfuhrGuelle", 500}, {"N_VerlustTierGuelle", 85},
      {"N_Ges_Zufuhr", 150}, {"P_Ges_Zufuhr", 200}, {"K_Ges_Zufuhr", 500}, {"N_Ges_Abfuhr", 150},
      {"P_Ges_Abfuhr", 200}, {"K_Ges_Abfuhr", 500}, {"GFHaltungstage", 36500}, {"GF_N_Ges", 0}, {"GF_P_Ges", 0},
      {"GF_K_Ges", 0}},
     100},
    // 20 places on solid manure all year at 50 kg N: gross 1000, all given
    // away with the 30 % stall loss: 700 in and out; P 8 x 20 = 160, K 40 x 20
    // = 800. The slurry rate shown is the kept one (35) though there is none.
    {"Tiere Festmist abgegeben",
     {.GruppenNr = 7, .N_Brutto = 50, .P_H = 8, .K_H = 40, .FestmistTiere = 20, .FestmistTage = 365,
      .N_VerlusteFestmist = 50, .N_VerlusteGuelle = 35, .N_VerlusteFestmistStall = 30, .FestMistVerkauft = true},
     1.15,
     {{"N_BruttoWeide", 0}, {"N_BruttoFestmist", 1000}, {"N_BruttoGuelle", 0}, {"N_ZufuhrWeide", 0},
      {"P_ZufuhrWeide", 0}, {"K_ZufuhrWeide", 0}, {"N_ZufuhrFestmist", 700}, {"P_ZufuhrFestmist", 160},
      {"K_ZufuhrFestmist", 800}, {"N_AbfuhrFestmist", 700}, {"P_AbfuhrFestmist", 160}, {"K_AbfuhrFestmist", 800},
      {"N_VerlustTierFestmist", 30}, {"N_ZufuhrGuelle", 0}, {"P_ZufuhrGuelle", 0}, {"K_ZufuhrGuelle", 0},
      {"N_AbfuhrGuelle", 0}, {"P_AbfuhrGuelle", 0}, {"K_AbfuhrGuelle", 0}, {"N_VerlustTierGuelle", 35},
      {"N_Ges_Zufuhr", 700}, {"P_Ges_Zufuhr", 160}, {"K_Ges_Zufuhr", 800}, {"N_Ges_Abfuhr", 700},
      {"P_Ges_Abfuhr", 160}, {"K_Ges_Abfuhr", 800}, {"GFHaltungstage", 7300}, {"GF_N_Ges", 0}, {"GF_P_Ges", 0},
      {"GF_K_Ges", 0}},
     20},
    // Dairy cows, 120 kg N, 17 P, 110 K per place and year, on all three forms.
    // Pasture 40 x 146 d = 0.4 year: gross 120 x 40 x 0.4 = 1920, 25 % loss:
    // 1440 N; P 17 x 16 = 272, K 110 x 16 = 1760.
    // Solid manure 10 x 365 d, kept, 40 % loss: gross 1200, 720 N; P 170, K 1100.
    // Slurry 40 x 219 d = 0.6 year, given away, 15 % stall loss: gross 2880,
    // 2448 N in and out; P 17 x 24 = 408, K 110 x 24 = 2640 in and out.
    // Supply 1440 + 720 + 2448 = 4608 N, 272 + 170 + 408 = 850 P,
    // 1760 + 1100 + 2640 = 5500 K; removal 2448 N, 408 P, 2640 K.
    // Animal-days 3650 + 8760 + 5840 = 18250 = 50 animals; roughage at a factor
    // of 1.175: 100 x 50 x 1.175 = 5875 N, 15 x 50 x 1.175 = 881.25 P,
    // 120 x 50 x 1.175 = 7050 K.
    {"Milchkühe Weide, Festmist und Gülle",
     {.GruppenNr = 7, .N_Brutto = 120, .P_H = 17, .K_H = 110, .FestmistTiere = 10, .GuelleTiere = 40,
      .WeideTiere = 40, .FestmistTage = 365, .GuelleTage = 219, .WeideTage = 146, .N_VerlusteWeide = 25,
      .N_VerlusteFestmist = 40, .N_VerlusteGuelle = 30, .N_VerlusteFestmistStall = 20, .N_VerlusteGuelleStall = 15,
      .GuelleVerkauft = true, .GF_N = 100, .GF_P = 15, .GF_K = 120},
     1.175,
     {{"N_BruttoWeide", 1920}, {"N_BruttoFestmist", 1200}, {"N_BruttoGuelle", 2880}, {"N_ZufuhrWeide", 1440},
      {"P_ZufuhrWeide", 272}, {"K_ZufuhrWeide", 1760}, {"N_ZufuhrFestmist", 720}, {"P_ZufuhrFestmist", 170},
      {"K_ZufuhrFestmist", 1100}, {"N_AbfuhrFestmist", 0}, {"P_AbfuhrFestmist", 0}, {"K_AbfuhrFestmist", 0},
      {"N_VerlustTierFestmist", 40}, {"N_ZufuhrGuelle", 2448}, {"P_ZufuhrGuelle", 408}, {"K_ZufuhrGuelle", 2640},
      {"N_AbfuhrGuelle", 2448}, {"P_AbfuhrGuelle", 408}, {"K_AbfuhrGuelle", 2640}, {"N_VerlustTierGuelle", 15},
      {"N_Ges_Zufuhr", 4608}, {"P_Ges_Zufuhr", 850}, {"K_Ges_Zufuhr", 5500}, {"N_Ges_Abfuhr", 2448},
      {"P_Ges_Abfuhr", 408}, {"K_Ges_Abfuhr", 2640}, {"GFHaltungstage", 18250}, {"GF_N_Ges", 5875},
      {"GF_P_Ges", 881.25}, {"GF_K_Ges", 7050}},
     50},
    // Half an animal all year: 182.5 animal-days, 0.5 rounds to 0 (even).
    {"halbes Tier",
     {.GruppenNr = 7, .WeideTiere = 0.5, .WeideTage = 365},
     1.15,
     {{"N_BruttoWeide", 0}, {"N_BruttoFestmist", 0}, {"N_BruttoGuelle", 0}, {"N_ZufuhrWeide", 0},
      {"P_ZufuhrWeide", 0}, {"K_ZufuhrWeide", 0}, {"N_ZufuhrFestmist", 0}, {"P_ZufuhrFestmist", 0},
      {"K_ZufuhrFestmist", 0}, {"N_AbfuhrFestmist", 0}, {"P_AbfuhrFestmist", 0}, {"K_AbfuhrFestmist", 0},
      {"N_VerlustTierFestmist", 0}, {"N_ZufuhrGuelle", 0}, {"P_ZufuhrGuelle", 0}, {"K_ZufuhrGuelle", 0},
      {"N_AbfuhrGuelle", 0}, {"P_AbfuhrGuelle", 0}, {"K_AbfuhrGuelle", 0}, {"N_VerlustTierGuelle", 0},
      {"N_Ges_Zufuhr", 0}, {"P_Ges_Zufuhr", 0}, {"K_Ges_Zufuhr", 0}, {"N_Ges_Abfuhr", 0}, {"P_Ges_Abfuhr", 0},
      {"K_Ges_Abfuhr", 0}, {"GFHaltungstage", 182.5}, {"GF_N_Ges", 0}, {"GF_P_Ges", 0}, {"GF_K_Ges", 0}},
     0},
    // 1.5 animals all year: 547.5 animal-days, 1.5 rounds to 2 (even).
    {"anderthalb Tiere",
     {.GruppenNr = 7, .GuelleTiere = 1.5, .GuelleTage = 365},
     1.15,
     {{"N_BruttoWeide", 0}, {"N_BruttoFestmist", 0}, {"N_BruttoGuelle", 0}, {"N_ZufuhrWeide", 0},
      {"P_ZufuhrWeide", 0}, {"K_ZufuhrWeide", 0}, {"N_ZufuhrFestmist", 0}, {"P_ZufuhrFestmist", 0},
      {"K_ZufuhrFestmist", 0}, {"N_AbfuhrFestmist", 0}, {"P_AbfuhrFestmist", 0}, {"K_AbfuhrFestmist", 0},
      {"N_VerlustTierFestmist", 0}, {"N_ZufuhrGuelle", 0}, {"P_ZufuhrGuelle", 0}, {"K_ZufuhrGuelle", 0},
      {"N_AbfuhrGuelle", 0}, {"P_AbfuhrGuelle", 0}, {"K_AbfuhrGuelle", 0}, {"N_VerlustTierGuelle", 0},
      {"N_Ges_Zufuhr", 0}, {"P_Ges_Zufuhr", 0}, {"K_Ges_Zufuhr", 0}, {"N_Ges_Abfuhr", 0}, {"P_Ges_Abfuhr", 0},
      {"K_Ges_Abfuhr", 0}, {"GFHaltungstage", 547.5}, {"GF_N_Ges", 0}, {"GF_P_Ges", 0}, {"GF_K_Ges", 0}},
     2},
    // 2.5 animals all year: 2.5 rounds to 2, not 3.
    {"zweieinhalb Tiere",
     {.GruppenNr = 7, .FestmistTiere = 2.5, .FestmistTage = 365},
     1.15,
     {{"N_BruttoWeide", 0}, {"N_BruttoFestmist", 0}, {"N_BruttoGuelle", 0}, {"N_ZufuhrWeide", 0},
      {"P_ZufuhrWeide", 0}, {"K_ZufuhrWeide", 0}, {"N_ZufuhrFestmist", 0}, {"P_ZufuhrFestmist", 0},
      {"K_ZufuhrFestmist", 0}, {"N_AbfuhrFestmist", 0}, {"P_AbfuhrFestmist", 0}, {"K_AbfuhrFestmist", 0},
      {"N_VerlustTierFestmist", 0}, {"N_ZufuhrGuelle", 0}, {"P_ZufuhrGuelle", 0}, {"K_ZufuhrGuelle", 0},
      {"N_AbfuhrGuelle", 0}, {"P_AbfuhrGuelle", 0}, {"K_AbfuhrGuelle", 0}, {"N_VerlustTierGuelle", 0},
      {"N_Ges_Zufuhr", 0}, {"P_Ges_Zufuhr", 0}, {"K_Ges_Zufuhr", 0}, {"N_Ges_Abfuhr", 0}, {"P_Ges_Abfuhr", 0},
      {"K_Ges_Abfuhr", 0}, {"GFHaltungstage", 912.5}, {"GF_N_Ges", 0}, {"GF_P_Ges", 0}, {"GF_K_Ges", 0}},
     2},
    // Roughage with empty roughage areas (factor 1.15): 10 t bought at 5 N,
    // 1 P, 6 K per t: 57.5, 11.5, 69; 4 t given away: 23, 4.6, 27.6.
    {"Grobfutter Zu- und Abfuhr",
     {.GruppenNr = 8, .N_H = 5, .P_H = 1, .K_H = 6, .GF_ZU = 10, .GF_AB = 4, .Herkunft_Nr = 1},
     1.15,
     {{"GFHaltungstage", 0}, {"GFUTTER_N_ZU", 57.5}, {"GFUTTER_P_ZU", 11.5}, {"GFUTTER_K_ZU", 69},
      {"GFUTTER_N_AB", 23}, {"GFUTTER_P_AB", 4.6}, {"GFUTTER_K_AB", 27.6}},
     0,
     "Richtwert"},
    // The full factor 1.175, not its display text 1,18: 10 x 5 x 1.175 = 58.75.
    {"Grobfutter mit vollem Faktor",
     {.GruppenNr = 8, .N_H = 5, .GF_ZU = 10},
     1.175,
     {{"GFHaltungstage", 0}, {"GFUTTER_N_ZU", 58.75}, {"GFUTTER_P_ZU", 0}, {"GFUTTER_K_ZU", 0},
      {"GFUTTER_N_AB", 0}, {"GFUTTER_P_AB", 0}, {"GFUTTER_K_AB", 0}}},
    // Loss category 1 (vegetables), 2 ha x 60 N: -120 N supply; P and K 0
    // whatever their contents (2 x 10 = 20, 2 x 20 = 40 shown as contents).
    {"Verlust Gemüse",
     {.GruppenNr = 9, .ArtNr = 1, .FlaecheHP = 2, .N_H = 60, .P_H = 10, .K_H = 20, .Herkunft_Nr = 1},
     1.15,
     {{"N_H_Abfuhr", 120}, {"P_H_Abfuhr", 20}, {"K_H_Abfuhr", 40}, {"N_Ges_Zufuhr", -120}, {"P_Ges_Zufuhr", 0},
      {"K_Ges_Zufuhr", 0}},
     0,
     "Richtwert"},
    // Category 2: P and K negated too.
    {"Verlust andere Kategorie",
     {.GruppenNr = 9, .ArtNr = 2, .FlaecheHP = 2, .N_H = 60, .P_H = 10, .K_H = 20, .Herkunft_Nr = 1},
     1.15,
     {{"N_H_Abfuhr", 120}, {"P_H_Abfuhr", 20}, {"K_H_Abfuhr", 40}, {"N_Ges_Zufuhr", -120}, {"P_Ges_Zufuhr", -20},
      {"K_Ges_Zufuhr", -40}},
     0,
     "Richtwert"},
    // No group: no figure at all.
    {"Gruppe 0", {.GruppenNr = 0, .Menge_HP = 10, .N_H = 5}, 1.15, {}},
    {"Gruppe 10", {.GruppenNr = 10, .Menge_HP = 10, .N_H = 5, .Herkunft_Nr = 4}, 1.15, {}},
};

class Postenberechnung : public ::testing::TestWithParam<Fall> {};

TEST_P(Postenberechnung, BerechneteFelder)
{
    pruefe(GetParam(), FlPostenBerechnen(GetParam().posten, GetParam().gfZuschlag));
}

std::string fallName(const ::testing::TestParamInfo<Fall>& info)
{
    std::string n;
    for (const char c : std::string(info.param.name))
        n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Gruppen, Postenberechnung, ::testing::ValuesIn(kFaelle), fallName);

// The dataset adapter: the stored columns of real rows, empty ones included,
// through the calculated fields the window declares.
class PostenAdapter : public ::testing::Test {
protected:
    FlTestdatenbank t{QStringLiteral(
        "insert into GabenEntzuege (ID, BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H, Menge_NP, N_N, "
        "Herkunft_Nr) values (1, 2, 2020, 1, 80, 1.8, 0.35, 0.5, null, null, 2);"
        // A row of other organic fertiliser as the copy without a loss rate leaves it.
        "insert into GabenEntzuege (ID, BetriebsNr, Jahr, GruppenNr, Menge_HP, N_Brutto, N_VerlusteAusbring, N_H, "
        "P_H, K_H) values (2, 2, 2020, 5, 10, 6, null, null, 1.2, null);"
        // Slurry given away, roughage eater, days empty on pasture.
        "insert into GabenEntzuege (ID, BetriebsNr, Jahr, GruppenNr, N_Brutto, P_H, K_H, GuelleTiere, GuelleTage, "
        "N_VerlusteGuelle, N_VerlusteGuelleStall, GuelleVerkauft, WeideTiere, WeideTage, IsGrobfutterfresser, GF_N, "
        "GF_P, GF_K) values (3, 2, 2020, 7, 10, 2, 5, 100, 365, 30, 85, 1, 4, null, 1, 100, null, 10);")};
    tv::DbDataSet ds;

    void SetUp() override
    {
        ds.setConnection(&t.con);
        ds.setCommandText(QStringLiteral("select * from GabenEntzuege order by ID"));
        FlBerechneteFelderAnlegen(ds);
        ds.onCalcFields = [](tv::DbDataSet& d) { FlPostenFelderBerechnen(d, 1.2); };
        ds.open();
    }
    double zahl(const char* feld) const { return ds.fieldByName(QLatin1String(feld)).asFloat(); }
    bool leer(const char* feld) const { return ds.fieldByName(QLatin1String(feld)).isNull(); }
};

TEST_F(PostenAdapter, ErklaertJedesBerechneteFeld)
{
    for (const FlBerechnetesFeld& f : FlBerechneteFelder()) {
        const tv::DbField* feld = ds.findField(f.name);
        ASSERT_NE(feld, nullptr) << f.name.toStdString();
        EXPECT_TRUE(feld->isCalculated()) << f.name.toStdString();
        EXPECT_EQ(feld->dataType(), f.typ) << f.name.toStdString();
    }
    // One list for the window: 43 figures, the average stock and the origin text.
    EXPECT_EQ(FlBerechneteFelder().size(), 45u);
}

TEST_F(PostenAdapter, LeereWerteZaehlenAlsNull)
{
    // Crop without by-product values: 144 + 0 = 144, not empty.
    ds.first();
    EXPECT_DOUBLE_EQ(zahl("N_N_Abfuhr"), 0);
    EXPECT_FALSE(leer("N_N_Abfuhr"));
    EXPECT_NEAR(zahl("N_Ges_Abfuhr"), 144, 1e-9);
    EXPECT_NEAR(zahl("P_Ges_Abfuhr"), 28, 1e-9);
    EXPECT_TRUE(leer("N_Ges_Zufuhr")); // not a figure of crops
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Analyse"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TierDurchschnitt")).asInteger(), 0);

    // Empty loss and net N: 10 t x 6 = 60 kg N; K empty: 0.
    ds.next();
    EXPECT_NEAR(zahl("N_Ges_Zufuhr"), 60, 1e-9);
    EXPECT_NEAR(zahl("P_Ges_Zufuhr"), 12, 1e-9);
    EXPECT_DOUBLE_EQ(zahl("K_Ges_Zufuhr"), 0);
    EXPECT_FALSE(leer("K_Ges_Zufuhr"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Unbestimmt"));

    // Slurry given away as in the table above (150 in and out); 4 animals on
    // pasture with empty days add nothing. Roughage at 1.2: 36500 animal-days
    // = 100 animals, 100 x 100 x 1.2 = 12000 N, P empty = 0, 10 x 100 x 1.2 =
    // 1200 K.
    ds.next();
    EXPECT_NEAR(zahl("N_Ges_Zufuhr"), 150, 1e-9);
    EXPECT_NEAR(zahl("N_Ges_Abfuhr"), 150, 1e-9);
    EXPECT_DOUBLE_EQ(zahl("N_BruttoWeide"), 0);
    EXPECT_NEAR(zahl("GF_N_Ges"), 12000, 1e-9);
    EXPECT_DOUBLE_EQ(zahl("GF_P_Ges"), 0);
    EXPECT_NEAR(zahl("GF_K_Ges"), 1200, 1e-9);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TierDurchschnitt")).asInteger(), 100);
}

// The adapter remembers where the fields are; a dataset opened anew with
// another column order must not be read at the old places.
TEST_F(PostenAdapter, NeueSpaltenfolgeNachNeuemOeffnen)
{
    ds.first();
    ASSERT_NEAR(zahl("N_Ges_Abfuhr"), 144, 1e-9);
    ds.close();
    // One more column in front shifts every field by one place.
    ds.setCommandText(QStringLiteral("select 99 as Vorne, * from GabenEntzuege order by ID desc"));
    ds.open();
    ds.first(); // the slurry row
    EXPECT_NEAR(zahl("N_Ges_Zufuhr"), 150, 1e-9);
    EXPECT_NEAR(zahl("GF_N_Ges"), 12000, 1e-9);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TierDurchschnitt")).asInteger(), 100);
    ds.last(); // the crop row
    EXPECT_NEAR(zahl("N_Ges_Abfuhr"), 144, 1e-9);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Analyse"));
}

} // namespace
