#include "material_flow_balance/Postenberechnung.h"

#include "foundation/core/Herkunft.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <cmath>

namespace Stoffstrom {

namespace {

// Products are formed in extended precision and kept as doubles, as the
// fields store them; later steps read the stored double back.
double d(long double x)
{
    return static_cast<double>(x);
}

double feld(const tv::DbDataSet& ds, const char* name)
{
    return ds.fieldByName(QLatin1String(name)).asFloat();
}

void setze(tv::DbDataSet& ds, const char* name, double wert)
{
    ds.fieldByName(QLatin1String(name)).setAsFloat(wert);
}

} // namespace

void FelderAnlegen(tv::DbDataSet& ds, const std::vector<BerechnetesFeld>& felder)
{
    for (const BerechnetesFeld& f : felder)
        ds.addCalculatedField(QLatin1String(f.name), f.typ);
}

// ---------------------------------------------------------------------------
// Material-flow item

int Vorzeichen(int stoffGruppeNr)
{
    return stoffGruppeNr == sgVerluste ? -1 : 1;
}

PostenWerte PostenBerechnen(const PostenZeile& z)
{
    const long double f = Vorzeichen(z.StoffGruppeNr);
    PostenWerte w;
    w.V5P = 5;

    w.HP_N_Abfuhr = d(static_cast<long double>(z.HP_N_Netto) * z.HP_Abgang * f);
    w.HP_P_Abfuhr = d(static_cast<long double>(z.HP_P) * z.HP_Abgang * f);
    w.HP_N_Zufuhr = d(static_cast<long double>(z.HP_N_Netto) * z.HP_Zugang * f);
    w.HP_P_Zufuhr = d(static_cast<long double>(z.HP_P) * z.HP_Zugang * f);

    w.NP_N_Abfuhr = d(static_cast<long double>(z.NP_N_Netto) * z.NP_Abgang * f);
    w.NP_P_Abfuhr = d(static_cast<long double>(z.NP_P) * z.NP_Abgang * f);
    w.NP_N_Zufuhr = d(static_cast<long double>(z.NP_N_Netto) * z.NP_Zugang * f);
    w.NP_P_Zufuhr = d(static_cast<long double>(z.NP_P) * z.NP_Zugang * f);

    w.Ges_N_Abfuhr = d(static_cast<long double>(w.HP_N_Abfuhr) + w.NP_N_Abfuhr);
    w.Ges_P_Abfuhr = d(static_cast<long double>(w.HP_P_Abfuhr) + w.NP_P_Abfuhr);
    w.Ges_N_Zufuhr = d(static_cast<long double>(w.HP_N_Zufuhr) + w.NP_N_Zufuhr);
    w.Ges_P_Zufuhr = d(static_cast<long double>(w.HP_P_Zufuhr) + w.NP_P_Zufuhr);

    w.HP_P2O5 = d(z.HP_P * 2.2914L);

    // Roughage balance (group 11) and biogas figures (groups 4, 5, 6, 8):
    // computed for every row, shown where they apply; unsigned.
    w.GF_Saldo = d(static_cast<long double>(z.HP_Abgang) - z.HP_Zugang);
    w.GF_NAbfuhr = d(static_cast<long double>(z.HP_N_Netto) * w.GF_Saldo);
    w.GF_NAnrechnung = d(w.GF_NAbfuhr * 0.1L);
    w.N_Brutto_Zufuhr = d(static_cast<long double>(z.HP_N_Brutto) * z.HP_Zugang);
    w.N_NettoBiogas = d(static_cast<long double>(z.HP_N_Brutto) * z.HP_Zugang * z.BiogasVerlust * 0.01L);
    w.F_NAnrechnung = d(w.Ges_N_Zufuhr * 0.05L);

    w.Herkunft = HerkunftText(z.Herkunft_Nr);
    return w;
}

const std::vector<BerechnetesFeld>& PostenFelder()
{
    using tv::FeldTyp;
    static const std::vector<BerechnetesFeld> felder = {
        {"HP_N_Zufuhr", FeldTyp::Float, 0},     {"HP_P_Zufuhr", FeldTyp::Float, 0},
        {"HP_N_Abfuhr", FeldTyp::Float, 0},     {"HP_P_Abfuhr", FeldTyp::Float, 0},
        {"NP_N_Zufuhr", FeldTyp::Float, 0},     {"NP_P_Zufuhr", FeldTyp::Float, 0},
        {"NP_N_Abfuhr", FeldTyp::Float, 0},     {"NP_P_Abfuhr", FeldTyp::Float, 0},
        {"Ges_N_Zufuhr", FeldTyp::Float, 0},    {"Ges_P_Zufuhr", FeldTyp::Float, 0},
        {"Ges_N_Abfuhr", FeldTyp::Float, 0},    {"Ges_P_Abfuhr", FeldTyp::Float, 0},
        {"HP_P2O5", FeldTyp::Float, 2},         {"GF_Saldo", FeldTyp::Float, 1},
        {"GF_NAbfuhr", FeldTyp::Float, 1},      {"GF_NAnrechnung", FeldTyp::Float, 1},
        {"N_Brutto_Zufuhr", FeldTyp::Float, 1}, {"N_NettoBiogas", FeldTyp::Float, 1},
        {"F_NAnrechnung", FeldTyp::Float, 1},   {"V5P", FeldTyp::Float, -1},
        {"Herkunft", FeldTyp::String, -1},
    };
    return felder;
}

void dsGabenCalcFields(tv::DbDataSet& ds)
{
    PostenZeile z;
    z.StoffGruppeNr = int(ds.fieldByName(QStringLiteral("StoffGruppeNr")).asInteger());
    z.HP_Zugang = feld(ds, "HP_Zugang");
    z.HP_Abgang = feld(ds, "HP_Abgang");
    z.HP_N_Brutto = feld(ds, "HP_N_Brutto");
    z.HP_N_Netto = feld(ds, "HP_N_Netto");
    z.HP_P = feld(ds, "HP_P");
    z.NP_Zugang = feld(ds, "NP_Zugang");
    z.NP_Abgang = feld(ds, "NP_Abgang");
    z.NP_N_Netto = feld(ds, "NP_N_Netto");
    z.NP_P = feld(ds, "NP_P");
    z.BiogasVerlust = feld(ds, "BiogasVerlust");

    const PostenWerte w = PostenBerechnen(z);
    setze(ds, "V5P", w.V5P);
    setze(ds, "HP_N_Abfuhr", w.HP_N_Abfuhr);
    setze(ds, "HP_P_Abfuhr", w.HP_P_Abfuhr);
    setze(ds, "HP_N_Zufuhr", w.HP_N_Zufuhr);
    setze(ds, "HP_P_Zufuhr", w.HP_P_Zufuhr);
    setze(ds, "NP_N_Abfuhr", w.NP_N_Abfuhr);
    setze(ds, "NP_P_Abfuhr", w.NP_P_Abfuhr);
    setze(ds, "NP_N_Zufuhr", w.NP_N_Zufuhr);
    setze(ds, "NP_P_Zufuhr", w.NP_P_Zufuhr);
    setze(ds, "Ges_N_Abfuhr", w.Ges_N_Abfuhr);
    setze(ds, "Ges_P_Abfuhr", w.Ges_P_Abfuhr);
    setze(ds, "Ges_N_Zufuhr", w.Ges_N_Zufuhr);
    setze(ds, "Ges_P_Zufuhr", w.Ges_P_Zufuhr);
    setze(ds, "HP_P2O5", w.HP_P2O5);
    setze(ds, "GF_Saldo", w.GF_Saldo);
    setze(ds, "GF_NAbfuhr", w.GF_NAbfuhr);
    setze(ds, "GF_NAnrechnung", w.GF_NAnrechnung);
    setze(ds, "N_Brutto_Zufuhr", w.N_Brutto_Zufuhr);
    setze(ds, "N_NettoBiogas", w.N_NettoBiogas);
    setze(ds, "F_NAnrechnung", w.F_NAnrechnung);
    SetzeHerkunft(ds);
}

// ---------------------------------------------------------------------------
// Own livestock

TierhaltungWerte TierhaltungBerechnen(const TierhaltungZeile& z, double gfZuschlag)
{
    const long double tage = 365.0L;
    TierhaltungWerte w;
    w.N_BruttoFestmist = d(static_cast<long double>(z.N_Brutto) * z.FestmistTiere * z.FestmistTage / tage);
    w.N_BruttoGuelle = d(static_cast<long double>(z.N_Brutto) * z.GuelleTiere * z.GuelleTage / tage);
    w.N_BruttoWeide = d(static_cast<long double>(z.N_Brutto) * z.WeideTiere * z.WeideTage / tage);

    w.N_VerlustmengeStalldung = d(static_cast<long double>(w.N_BruttoFestmist) * z.N_VerlusteFestmistStall * 0.01L);
    w.N_VerlustmengeGuelle = d(static_cast<long double>(w.N_BruttoGuelle) * z.N_VerlusteGuelleStall * 0.01L);

    // What reaches the field minus what stays in the stable: the loss at
    // application.
    w.N_AusbringVerlusteStalldung = d(static_cast<long double>(z.N_VerlusteFestmist) - z.N_VerlusteFestmistStall);
    w.N_AusbringverlusteGuelle = d(static_cast<long double>(z.N_VerlusteGuelle) - z.N_VerlusteGuelleStall);

    w.N_AusbringVerlustmengeStalldung =
        d(static_cast<long double>(w.N_BruttoFestmist) * w.N_AusbringVerlusteStalldung * 0.01L);
    w.N_AusbringVerlustmengeGuelle = d(static_cast<long double>(w.N_BruttoGuelle) * w.N_AusbringverlusteGuelle * 0.01L);

    w.N_Stallverlustmenge = d(static_cast<long double>(w.N_VerlustmengeStalldung) + w.N_VerlustmengeGuelle);
    w.N_Ausbringverlustmenge =
        d(static_cast<long double>(w.N_AusbringVerlustmengeStalldung) + w.N_AusbringVerlustmengeGuelle);

    w.N_VerlustMengeWeide = d(static_cast<long double>(w.N_BruttoWeide) * z.N_VerlusteWeide * 0.01L);

    // The average stock is a whole number, halves to even (the default
    // rounding mode); the roughage intake uses the rounded number.
    const long double tiertage = static_cast<long double>(z.FestmistTiere) * z.FestmistTage
                                 + static_cast<long double>(z.GuelleTiere) * z.GuelleTage
                                 + static_cast<long double>(z.WeideTiere) * z.WeideTage;
    w.TierDurchschnitt = static_cast<int>(std::nearbyint(tiertage / tage));

    w.GF_N_Ges = d(static_cast<long double>(gfZuschlag) * z.GF_N * w.TierDurchschnitt);
    w.GFTierVerluste = d(w.GF_N_Ges * 0.1L);
    return w;
}

const std::vector<BerechnetesFeld>& TierhaltungFelder()
{
    using tv::FeldTyp;
    static const std::vector<BerechnetesFeld> felder = {
        {"N_BruttoFestmist", FeldTyp::Float, 0},
        {"N_BruttoGuelle", FeldTyp::Float, 0},
        {"N_BruttoWeide", FeldTyp::Float, 1},
        {"N_VerlustmengeStalldung", FeldTyp::Float, 0},
        {"N_VerlustmengeGuelle", FeldTyp::Float, 0},
        {"N_Stallverlustmenge", FeldTyp::Float, 1},
        {"N_AusbringVerlusteStalldung", FeldTyp::Float, 1},
        {"N_AusbringverlusteGuelle", FeldTyp::Float, 1},
        {"N_AusbringVerlustmengeStalldung", FeldTyp::Float, 1},
        {"N_AusbringVerlustmengeGuelle", FeldTyp::Float, 1},
        {"N_Ausbringverlustmenge", FeldTyp::Float, 1},
        {"N_VerlustMengeWeide", FeldTyp::Float, 0},
        {"TierDurchschnitt", FeldTyp::Integer, -1},
        {"GF_N_Ges", FeldTyp::Float, 1},
        {"GFTierVerluste", FeldTyp::Float, 1},
    };
    return felder;
}

void dsGabenEntzuegeCalcFields(tv::DbDataSet& ds, double gfZuschlag)
{
    TierhaltungZeile z;
    z.N_Brutto = feld(ds, "N_Brutto");
    z.FestmistTiere = feld(ds, "FestmistTiere");
    z.FestmistTage = feld(ds, "FestmistTage");
    z.GuelleTiere = feld(ds, "GuelleTiere");
    z.GuelleTage = feld(ds, "GuelleTage");
    z.WeideTiere = feld(ds, "WeideTiere");
    z.WeideTage = feld(ds, "WeideTage");
    z.N_VerlusteFestmistStall = feld(ds, "N_VerlusteFestmistStall");
    z.N_VerlusteGuelleStall = feld(ds, "N_VerlusteGuelleStall");
    z.N_VerlusteFestmist = feld(ds, "N_VerlusteFestmist");
    z.N_VerlusteGuelle = feld(ds, "N_VerlusteGuelle");
    z.N_VerlusteWeide = feld(ds, "N_VerlusteWeide");
    z.GF_N = feld(ds, "GF_N");

    const TierhaltungWerte w = TierhaltungBerechnen(z, gfZuschlag);
    setze(ds, "N_BruttoFestmist", w.N_BruttoFestmist);
    setze(ds, "N_BruttoGuelle", w.N_BruttoGuelle);
    setze(ds, "N_BruttoWeide", w.N_BruttoWeide);
    setze(ds, "N_VerlustmengeStalldung", w.N_VerlustmengeStalldung);
    setze(ds, "N_VerlustmengeGuelle", w.N_VerlustmengeGuelle);
    setze(ds, "N_AusbringVerlusteStalldung", w.N_AusbringVerlusteStalldung);
    setze(ds, "N_AusbringverlusteGuelle", w.N_AusbringverlusteGuelle);
    setze(ds, "N_AusbringVerlustmengeStalldung", w.N_AusbringVerlustmengeStalldung);
    setze(ds, "N_AusbringVerlustmengeGuelle", w.N_AusbringVerlustmengeGuelle);
    setze(ds, "N_Stallverlustmenge", w.N_Stallverlustmenge);
    setze(ds, "N_Ausbringverlustmenge", w.N_Ausbringverlustmenge);
    setze(ds, "N_VerlustMengeWeide", w.N_VerlustMengeWeide);
    ds.fieldByName(QStringLiteral("TierDurchschnitt")).setAsInteger(w.TierDurchschnitt);
    setze(ds, "GF_N_Ges", w.GF_N_Ges);
    setze(ds, "GFTierVerluste", w.GFTierVerluste);
}

// ---------------------------------------------------------------------------
// Applied organic fertiliser

DuengerWerte DuengerBerechnen(const DuengerZeile& z)
{
    DuengerWerte w;
    w.N_Aufbringung = d(static_cast<long double>(z.Menge) * z.N_Brutto);
    w.Aufbringverlust = d(static_cast<long double>(w.N_Aufbringung) * z.N_VerlusteAusbring * 0.01L);
    return w;
}

const std::vector<BerechnetesFeld>& DuengerFelder()
{
    static const std::vector<BerechnetesFeld> felder = {
        {"N_Aufbringung", tv::FeldTyp::Float, 1},
        {"Aufbringverlust", tv::FeldTyp::Float, 1},
    };
    return felder;
}

void dsDuengerCalcFields(tv::DbDataSet& ds)
{
    DuengerZeile z;
    z.Menge = feld(ds, "Menge");
    z.N_Brutto = feld(ds, "N_Brutto");
    z.N_VerlusteAusbring = feld(ds, "N_VerlusteAusbring");
    const DuengerWerte w = DuengerBerechnen(z);
    setze(ds, "N_Aufbringung", w.N_Aufbringung);
    setze(ds, "Aufbringverlust", w.Aufbringverlust);
}

} // namespace Stoffstrom
