// Per-row figures of the material-flow items, the own-livestock rows and the
// applied organic fertilisers; expected figures worked out by hand.
#include "material_flow_balance/Postenberechnung.h"

#include "StoffstromDatenbank.h"
#include "foundation/data/Datenmenge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Stoffstrom;

namespace {

using Erwartet = std::map<std::string, double>;

// Every figure of an item row by its field name.
Erwartet alle(const PostenWerte& w)
{
    return {{"HP_N_Zufuhr", w.HP_N_Zufuhr},   {"HP_P_Zufuhr", w.HP_P_Zufuhr},
            {"HP_N_Abfuhr", w.HP_N_Abfuhr},   {"HP_P_Abfuhr", w.HP_P_Abfuhr},
            {"NP_N_Zufuhr", w.NP_N_Zufuhr},   {"NP_P_Zufuhr", w.NP_P_Zufuhr},
            {"NP_N_Abfuhr", w.NP_N_Abfuhr},   {"NP_P_Abfuhr", w.NP_P_Abfuhr},
            {"Ges_N_Zufuhr", w.Ges_N_Zufuhr}, {"Ges_P_Zufuhr", w.Ges_P_Zufuhr},
            {"Ges_N_Abfuhr", w.Ges_N_Abfuhr}, {"Ges_P_Abfuhr", w.Ges_P_Abfuhr},
            {"HP_P2O5", w.HP_P2O5},           {"GF_Saldo", w.GF_Saldo},
            {"GF_NAbfuhr", w.GF_NAbfuhr},     {"GF_NAnrechnung", w.GF_NAnrechnung},
            {"N_Brutto_Zufuhr", w.N_Brutto_Zufuhr}, {"N_NettoBiogas", w.N_NettoBiogas},
            {"F_NAnrechnung", w.F_NAnrechnung},     {"V5P", w.V5P}};
}

// Compares every figure; a figure the case does not list must be 0 (V5P is
// always 5).
void pruefe(const Erwartet& ist, Erwartet soll)
{
    soll.emplace("V5P", 5);
    for (const auto& [name, wert] : ist) {
        const auto it = soll.find(name);
        const double s = it == soll.end() ? 0.0 : it->second;
        EXPECT_DOUBLE_EQ(wert, s) << name;
    }
    for (const auto& [name, wert] : soll)
        EXPECT_TRUE(ist.count(name)) << "unknown figure " << name;
}

struct PostenFall {
    const char* name;
    PostenZeile zeile;
    Erwartet soll;
};

PostenZeile zeile(int gruppe, double hpZu, double hpAb, double hpNBrutto, double hpNNetto, double hpP, double npZu,
                  double npAb, double npNNetto, double npP, double biogas = 0)
{
    PostenZeile z;
    z.StoffGruppeNr = gruppe;
    z.HP_Zugang = hpZu;
    z.HP_Abgang = hpAb;
    z.HP_N_Brutto = hpNBrutto;
    z.HP_N_Netto = hpNNetto;
    z.HP_P = hpP;
    z.NP_Zugang = npZu;
    z.NP_Abgang = npAb;
    z.NP_N_Netto = npNNetto;
    z.NP_P = npP;
    z.BiogasVerlust = biogas;
    return z;
}

const PostenFall postenFaelle[] = {
    // 100 dt grain at 1.9 kg N and 0.35 kg P, 50 dt straw at 0.5 kg N and 0.1 kg P:
    // N 190 + 25 = 215, P 35 + 5 = 40; P2O5 0.35 x 2.2914 = 0.80199;
    // the roughage figures are formed for every row: 100 - 0 = 100 t, x 1.9 = 190, 10 % = 19.
    {"Pflanzenerzeugnis mit Nebenprodukt",
     zeile(sgPflanzlErzeugnisse, 0, 100, 0, 1.9, 0.35, 0, 50, 0.5, 0.1),
     {{"HP_N_Abfuhr", 190}, {"HP_P_Abfuhr", 35}, {"NP_N_Abfuhr", 25}, {"NP_P_Abfuhr", 5},
      {"Ges_N_Abfuhr", 215}, {"Ges_P_Abfuhr", 40}, {"HP_P2O5", 0.80199},
      {"GF_Saldo", 100}, {"GF_NAbfuhr", 190}, {"GF_NAnrechnung", 19}}},
    // Seed in 2 dt and out 1 dt at 1.6 kg N, 0.4 kg P: in 3.2 / 0.8, out 1.6 / 0.4;
    // P2O5 0.4 x 2.2914 = 0.91656; balance 1 - 2 = -1 t, x 1.6 = -1.6, 10 % = -0.16;
    // creditable 5 % of the N brought in: 3.2 x 0.05 = 0.16.
    {"Saatgut zu und ab",
     zeile(sgSaatgut, 2, 1, 0, 1.6, 0.4, 0, 0, 0, 0),
     {{"HP_N_Zufuhr", 3.2}, {"HP_P_Zufuhr", 0.8}, {"HP_N_Abfuhr", 1.6}, {"HP_P_Abfuhr", 0.4},
      {"Ges_N_Zufuhr", 3.2}, {"Ges_P_Zufuhr", 0.8}, {"Ges_N_Abfuhr", 1.6}, {"Ges_P_Abfuhr", 0.4},
      {"HP_P2O5", 0.91656}, {"GF_Saldo", -1}, {"GF_NAbfuhr", -1.6}, {"GF_NAnrechnung", -0.16},
      {"F_NAnrechnung", 0.16}}},
    // Legumes on 10 ha fixing 80 kg N/ha: 800 kg N in; balance -10 x 80 = -800, -80; 5 %: 40.
    {"Leguminose je Hektar",
     zeile(sgLeguminosen, 10, 0, 0, 80, 0, 0, 0, 0, 0),
     {{"HP_N_Zufuhr", 800}, {"Ges_N_Zufuhr", 800}, {"GF_Saldo", -10}, {"GF_NAbfuhr", -800},
      {"GF_NAnrechnung", -80}, {"F_NAnrechnung", 40}}},
    // 20 dt calcium ammonium nitrate at 27 kg N: 540 kg N in; -20 t, -540, -54; 5 %: 27.
    {"Mineraldünger",
     zeile(sgMineralduenger, 20, 0, 27, 27, 0, 0, 0, 0, 0),
     {{"HP_N_Zufuhr", 540}, {"Ges_N_Zufuhr", 540}, {"N_Brutto_Zufuhr", 540}, {"GF_Saldo", -20},
      {"GF_NAbfuhr", -540}, {"GF_NAnrechnung", -54}, {"F_NAnrechnung", 27}}},
    // 1000 t slurry into the biogas plant at 4 kg N gross, 3.2 net, 0.8 P, storage loss 5 %:
    // gross in 4000, storage loss 4 x 1000 x 5 % = 200; net in 3200, P 800; 5 % of 3200 = 160;
    // balance -1000 t x 3.2 = -3200, -320; P2O5 0.8 x 2.2914 = 1.83312.
    {"Wirtschaftsdünger in die Biogasanlage",
     zeile(sgWirtschaftsduenger, 1000, 0, 4, 3.2, 0.8, 0, 0, 0, 0, 5),
     {{"HP_N_Zufuhr", 3200}, {"HP_P_Zufuhr", 800}, {"Ges_N_Zufuhr", 3200}, {"Ges_P_Zufuhr", 800},
      {"HP_P2O5", 1.83312}, {"GF_Saldo", -1000}, {"GF_NAbfuhr", -3200}, {"GF_NAnrechnung", -320},
      {"N_Brutto_Zufuhr", 4000}, {"N_NettoBiogas", 200}, {"F_NAnrechnung", 160}}},
    // Maize silage as plant substrate, 1000 t at 4 kg N: 4000 in, 5 % = 200.
    {"pflanzliches Substrat",
     zeile(sgFutter, 1000, 0, 4, 4, 0, 0, 0, 0, 0),
     {{"HP_N_Zufuhr", 4000}, {"Ges_N_Zufuhr", 4000}, {"GF_Saldo", -1000}, {"GF_NAbfuhr", -4000},
      {"GF_NAnrechnung", -400}, {"N_Brutto_Zufuhr", 4000}, {"F_NAnrechnung", 200}}},
    // 30 t roughage in, 50 t out at 5 kg N and 0.5 kg P: in 150 / 15, out 250 / 25;
    // balance 20 t, 100 kg N, 10 % = 10; 5 % of 150 = 7.5; P2O5 0.5 x 2.2914 = 1.1457.
    {"Grobfutter mehr ab als zu",
     zeile(sgGrobfutter, 30, 50, 5, 5, 0.5, 0, 0, 0, 0),
     {{"HP_N_Zufuhr", 150}, {"HP_P_Zufuhr", 15}, {"HP_N_Abfuhr", 250}, {"HP_P_Abfuhr", 25},
      {"Ges_N_Zufuhr", 150}, {"Ges_P_Zufuhr", 15}, {"Ges_N_Abfuhr", 250}, {"Ges_P_Abfuhr", 25},
      {"HP_P2O5", 1.1457}, {"GF_Saldo", 20}, {"GF_NAbfuhr", 100}, {"GF_NAnrechnung", 10},
      {"N_Brutto_Zufuhr", 150}, {"F_NAnrechnung", 7.5}}},
    // The same the other way round: the balance figures turn negative.
    {"Grobfutter mehr zu als ab",
     zeile(sgGrobfutter, 50, 30, 5, 5, 0, 0, 0, 0, 0),
     {{"HP_N_Zufuhr", 250}, {"HP_N_Abfuhr", 150}, {"Ges_N_Zufuhr", 250}, {"Ges_N_Abfuhr", 150},
      {"GF_Saldo", -20}, {"GF_NAbfuhr", -100}, {"GF_NAnrechnung", -10}, {"N_Brutto_Zufuhr", 250},
      {"F_NAnrechnung", 12.5}}},
    // Hen's eggs: 1.5 t meat at 25 kg N and 4 kg P, 120 thousand eggs at 1.1 kg N and 0.13 kg P:
    // N 37.5 + 132 = 169.5, P 6 + 15.6 = 21.6; balance 1.5 t x 25 = 37.5, 3.75; P2O5 4 x 2.2914 = 9.1656.
    {"tierische Erzeugnisse mit Eiern",
     zeile(sgTiere, 0, 1.5, 0, 25, 4, 0, 120, 1.1, 0.13),
     {{"HP_N_Abfuhr", 37.5}, {"HP_P_Abfuhr", 6}, {"NP_N_Abfuhr", 132}, {"NP_P_Abfuhr", 15.6},
      {"Ges_N_Abfuhr", 169.5}, {"Ges_P_Abfuhr", 21.6}, {"HP_P2O5", 9.1656}, {"GF_Saldo", 1.5},
      {"GF_NAbfuhr", 37.5}, {"GF_NAnrechnung", 3.75}}},
    // Loss of 2 ha at 60 kg N and 5 kg P: every N and P figure negative, -120 and -10;
    // the roughage figures keep no sign: 2 x 60 = 120, 12.
    {"unvermeidbarer Verlust",
     zeile(sgVerluste, 0, 2, 0, 60, 5, 0, 0, 0, 0),
     {{"HP_N_Abfuhr", -120}, {"HP_P_Abfuhr", -10}, {"Ges_N_Abfuhr", -120}, {"Ges_P_Abfuhr", -10},
      {"HP_P2O5", 11.457}, {"GF_Saldo", 2}, {"GF_NAbfuhr", 120}, {"GF_NAnrechnung", 12}}},
    // A loss row with quantities in: the inputs turn negative too, and so does the 5 %
    // share formed from them: -3 x 10 = -30, 5 % = -1.5.
    {"Verlust mit Zugang",
     zeile(sgVerluste, 3, 0, 0, 10, 0, 2, 0, 4, 0),
     {{"HP_N_Zufuhr", -30}, {"NP_N_Zufuhr", -8}, {"Ges_N_Zufuhr", -38}, {"GF_Saldo", -3},
      {"GF_NAbfuhr", -30}, {"GF_NAnrechnung", -3}, {"F_NAnrechnung", -1.9}}},
    // A group code no page creates counts with +1.
    {"unbekannte Gruppe",
     zeile(999, 0, 2, 0, 60, 0, 0, 0, 0, 0),
     {{"HP_N_Abfuhr", 120}, {"Ges_N_Abfuhr", 120}, {"GF_Saldo", 2}, {"GF_NAbfuhr", 120},
      {"GF_NAnrechnung", 12}}},
};

} // namespace

TEST(Postenberechnung, TabelleDerPosten)
{
    for (const PostenFall& f : postenFaelle) {
        SCOPED_TRACE(f.name);
        pruefe(alle(PostenBerechnen(f.zeile)), f.soll);
    }
}

TEST(Postenberechnung, NurVerlusteMitMinusEins)
{
    for (int g = 1; g <= 11; ++g)
        EXPECT_EQ(Vorzeichen(g), g == 9 ? -1 : 1) << g;
}

TEST(Postenberechnung, HerkunftstextDesPostens)
{
    PostenZeile z;
    EXPECT_EQ(PostenBerechnen(z).Herkunft, QStringLiteral("Unbestimmt"));
    z.Herkunft_Nr = 2;
    EXPECT_EQ(PostenBerechnen(z).Herkunft, QStringLiteral("Analyse"));
}

// ---------------------------------------------------------------------------
// Own livestock

namespace {

struct TierFall {
    const char* name;
    TierhaltungZeile zeile;
    double gfZuschlag;
    TierhaltungWerte soll;
};

TierhaltungZeile tiere(double nBrutto, double festTiere, double festTage, double guelleTiere, double guelleTage,
                       double weideTiere, double weideTage)
{
    TierhaltungZeile z;
    z.N_Brutto = nBrutto;
    z.FestmistTiere = festTiere;
    z.FestmistTage = festTage;
    z.GuelleTiere = guelleTiere;
    z.GuelleTage = guelleTage;
    z.WeideTiere = weideTiere;
    z.WeideTage = weideTage;
    return z;
}

TierhaltungZeile mitVerlusten(TierhaltungZeile z, double festStall, double fest, double guelleStall, double guelle,
                              double weide, double gfN)
{
    z.N_VerlusteFestmistStall = festStall;
    z.N_VerlusteFestmist = fest;
    z.N_VerlusteGuelleStall = guelleStall;
    z.N_VerlusteGuelle = guelle;
    z.N_VerlusteWeide = weide;
    z.GF_N = gfN;
    return z;
}

const TierFall tierFaelle[] = {
    // 20 animals on solid manure and 50 on slurry all year, 10 kg N each:
    // gross 200 and 500; stable 25 % and 30 %: 50 and 150, together 200;
    // to the field 35 % and 45 %, so application 10 % and 15 %: 20 and 75, together 95;
    // average (20 x 365 + 50 x 365) / 365 = 70; roughage 1.25 x 80 x 70 = 7000, 10 % = 700.
    {"Festmist und Gülle ganzjährig",
     mitVerlusten(tiere(10, 20, 365, 50, 365, 0, 0), 25, 35, 30, 45, 0, 80),
     1.25,
     {200, 500, 0, 50, 150, 10, 15, 20, 75, 200, 95, 0, 70, 7000, 700}},
    // 10 animals on pasture for 146 days at 100 kg N: 100 x 10 x 146 / 365 = 400, loss 25 % = 100;
    // average 1460 / 365 = 4; no roughage intake (GF_N 0).
    {"Weide",
     mitVerlusten(tiere(100, 0, 0, 0, 0, 10, 146), 0, 0, 0, 0, 25, 0),
     1.2,
     {0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, 100, 4, 0, 0}},
    // 40 animals 182 days on slurry and 183 days on pasture: 14600 / 365 = 40;
    // 1.16 x 80 x 40 = 3712, 10 % = 371.2; N_Brutto 0 leaves every N figure 0.
    {"Gülle und Weide ergeben 40 Tiere",
     mitVerlusten(tiere(0, 0, 0, 40, 182, 40, 183), 0, 0, 0, 0, 0, 80),
     1.16,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 3712, 371.2}},
};

const struct {
    const char* name;
    double tiere;
    double tage;
    int soll;
} rundungsFaelle[] = {
    {"183 Tage sind 0,501 Tiere", 1, 183, 1},
    {"ein halbes Tier bleibt 0", 0.5, 365, 0},
    {"anderthalb Tiere werden 2", 1.5, 365, 2},
    {"zweieinhalb Tiere werden 2", 2.5, 365, 2},
    {"182 Tage sind 0,499 Tiere", 1, 182, 0},
};

} // namespace

TEST(Tierhaltungsberechnung, TabelleDerTierarten)
{
    for (const TierFall& f : tierFaelle) {
        SCOPED_TRACE(f.name);
        const TierhaltungWerte w = TierhaltungBerechnen(f.zeile, f.gfZuschlag);
        EXPECT_DOUBLE_EQ(w.N_BruttoFestmist, f.soll.N_BruttoFestmist);
        EXPECT_DOUBLE_EQ(w.N_BruttoGuelle, f.soll.N_BruttoGuelle);
        EXPECT_DOUBLE_EQ(w.N_BruttoWeide, f.soll.N_BruttoWeide);
        EXPECT_DOUBLE_EQ(w.N_VerlustmengeStalldung, f.soll.N_VerlustmengeStalldung);
        EXPECT_DOUBLE_EQ(w.N_VerlustmengeGuelle, f.soll.N_VerlustmengeGuelle);
        EXPECT_DOUBLE_EQ(w.N_AusbringVerlusteStalldung, f.soll.N_AusbringVerlusteStalldung);
        EXPECT_DOUBLE_EQ(w.N_AusbringverlusteGuelle, f.soll.N_AusbringverlusteGuelle);
        EXPECT_DOUBLE_EQ(w.N_AusbringVerlustmengeStalldung, f.soll.N_AusbringVerlustmengeStalldung);
        EXPECT_DOUBLE_EQ(w.N_AusbringVerlustmengeGuelle, f.soll.N_AusbringVerlustmengeGuelle);
        EXPECT_DOUBLE_EQ(w.N_Stallverlustmenge, f.soll.N_Stallverlustmenge);
        EXPECT_DOUBLE_EQ(w.N_Ausbringverlustmenge, f.soll.N_Ausbringverlustmenge);
        EXPECT_DOUBLE_EQ(w.N_VerlustMengeWeide, f.soll.N_VerlustMengeWeide);
        EXPECT_EQ(w.TierDurchschnitt, f.soll.TierDurchschnitt);
        EXPECT_NEAR(w.GF_N_Ges, f.soll.GF_N_Ges, 1e-9);
        EXPECT_NEAR(w.GFTierVerluste, f.soll.GFTierVerluste, 1e-9);
    }
}

TEST(Tierhaltungsberechnung, DurchschnittGanzzahligHalbeZurGeradenZahl)
{
    for (const auto& f : rundungsFaelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(TierhaltungBerechnen(tiere(0, 0, 0, f.tiere, f.tage, 0, 0), 1.15).TierDurchschnitt, f.soll);
    }
}

TEST(Tierhaltungsberechnung, GrobfutterMitGerundetemDurchschnitt)
{
    // 1 animal for 183 days is 0.501 animals, rounded to 1: 1.15 x 100 x 1 = 115.
    TierhaltungZeile z = tiere(0, 0, 0, 1, 183, 0, 0);
    z.GF_N = 100;
    EXPECT_NEAR(TierhaltungBerechnen(z, 1.15).GF_N_Ges, 115, 1e-9);
}

TEST(Duengerberechnung, AufbringungUndVerlust)
{
    // 500 t at 5 kg N: 2500 kg applied, 10 % lost: 250.
    const DuengerWerte w = DuengerBerechnen({500, 5, 10});
    EXPECT_DOUBLE_EQ(w.N_Aufbringung, 2500);
    EXPECT_DOUBLE_EQ(w.Aufbringverlust, 250);
}

// ---------------------------------------------------------------------------
// The adapters on datasets of the shipped schema

TEST(Postenberechnung, DatenmengeRechnetLeereSpaltenAlsNull)
{
    StoffstromDatenbank db;
    // A loss row of 2 ha at 60 kg N whose P is empty, and a plant product whose
    // by-product quantity is empty.
    db.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, HP_Abgang, HP_N_Netto, "
                          "HP_P, Herkunft_Nr) values (2, 2020, 9, 2, 60, null, 1)"));
    db.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, HP_Abgang, HP_N_Netto, "
                          "NP_Abgang, NP_N_Netto) values (2, 2020, 1, 100, 1.9, null, 0.5)"));
    tv::DbDataSet ds;
    ds.setConnection(&db.con);
    ds.setCommandText(QStringLiteral("select * from SSTRGabenEntzuege order by ID"));
    FelderAnlegen(ds, PostenFelder());
    ds.onCalcFields = dsGabenCalcFields;
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Ges_N_Abfuhr")).asFloat(), -120);
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("HP_P_Abfuhr")).isNull());
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("HP_P_Abfuhr")).asFloat(), 0);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("V5P")).asFloat(), 5);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Richtwert"));
    ds.next();
    // 100 x 1.9 = 190; the empty by-product quantity adds nothing.
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Ges_N_Abfuhr")).asFloat(), 190);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Unbestimmt"));
}

TEST(Postenberechnung, FelderFolgenDerAenderungImDatensatz)
{
    StoffstromDatenbank db;
    db.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, HP_Zugang, HP_N_Netto) "
                          "values (2, 2020, 3, 10, 27)"));
    tv::DbDataSet ds;
    ds.setConnection(&db.con);
    ds.setCommandText(QStringLiteral("select * from SSTRGabenEntzuege"));
    FelderAnlegen(ds, PostenFelder());
    ds.onCalcFields = dsGabenCalcFields;
    ds.open();
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("HP_N_Zufuhr")).asFloat(), 270);
    ds.edit();
    ds.fieldByName(QStringLiteral("HP_Zugang")).setAsFloat(20);
    ds.post();
    // 20 x 27 = 540
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("HP_N_Zufuhr")).asFloat(), 540);
}

TEST(Tierhaltungsberechnung, DatenmengeMitZuschlagDesJahres)
{
    StoffstromDatenbank db;
    // 50 places on slurry all year at 10 kg N, stable loss 30 %: 500 gross, 150 lost;
    // roughage 80 kg N: 1.175 x 80 x 50 = 4700.
    db.sql(QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, N_Brutto, GuelleTiere, GuelleTage, "
                          "N_VerlusteGuelleStall, GF_N, FestmistTiere) values (2, 2020, 7, 10, 50, 365, 30, 80, null)"));
    tv::DbDataSet ds;
    ds.setConnection(&db.con);
    ds.setCommandText(QStringLiteral("select * from GabenEntzuege"));
    FelderAnlegen(ds, TierhaltungFelder());
    ds.onCalcFields = [](tv::DbDataSet& d) { dsGabenEntzuegeCalcFields(d, 1.175); };
    ds.open();
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("N_BruttoGuelle")).asFloat(), 500);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("N_Stallverlustmenge")).asFloat(), 150);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TierDurchschnitt")).asInteger(), 50);
    EXPECT_NEAR(ds.fieldByName(QStringLiteral("GF_N_Ges")).asFloat(), 4700, 1e-9);
}

TEST(Duengerberechnung, Datenmenge)
{
    StoffstromDatenbank db;
    db.sql(QStringLiteral("insert into AusbringeungDMeigene (BetriebsNr, Jahr, Menge, N_Brutto, N_VerlusteAusbring) "
                          "values (2, 2020, 500, 5, 10)"));
    tv::DbDataSet ds;
    ds.setConnection(&db.con);
    ds.setCommandText(QStringLiteral("select * from AusbringeungDMeigene"));
    FelderAnlegen(ds, DuengerFelder());
    ds.onCalcFields = dsDuengerCalcFields;
    ds.open();
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("N_Aufbringung")).asFloat(), 2500);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Aufbringverlust")).asFloat(), 250);
}
