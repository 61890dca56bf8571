/*
 * Works out the derived figures of three kinds of rows: material-flow items, own livestock and
 * applied organic fertiliser. Each kind has a pure function that turns a row struct into a struct
 * of values, plus a pair of column tables (Eingabe for inputs, Ausgabe for outputs). The tables
 * drive the field lists, the reading and the writing. The CalcFields handlers read through a
 * thread-local FeldPlan by position, compute the values and write them back as calculated fields.
 * The ZeileLesen readers look columns up by name for one-off rows, and JahreszeilenLesen runs a
 * farm-and-year query and hands each row to a callback.
 */
#include "material_flow_balance/Postenberechnung.h"

#include "foundation/core/Herkunft.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <cmath>
#include <cstddef>

namespace Stoffstrom {

namespace {

// Products are formed in extended precision and kept as doubles, as the
// fields store them; later steps read the stored double back.
double d(long double x)
{
    return static_cast<double>(x);
}

// The numeric columns a handler reads into its row struct and the figures
// it writes back, as tables: the field lists, the dataset plans and the
// copying all follow from them.
template <typename Zeile>
struct Eingabe {
    const char* name;
    // Member that receives the column's value; the position in the table is also the column's
    // index in the handler's plan.
    double Zeile::*glied;
};
template <typename Werte>
struct Ausgabe {
    const char* name;
    double Werte::*glied;
    int stellen; // decimals of the display format
};

// Names of a handler's plan: the inputs, the outputs, then the fields it
// handles itself.
template <typename Zeile, std::size_t E, typename Werte, std::size_t A>
QStringList planNamen(const Eingabe<Zeile> (&ein)[E], const Ausgabe<Werte> (&aus)[A], const QStringList& weitere)
{
    // The order fixes the plan indices: input i is at i, output j at E + j, and the extra names
    // follow at E + A. For the items, 10 inputs and 20 outputs put StoffGruppeNr at 30.
    QStringList n;
    for (const auto& e : ein)
        n << QLatin1String(e.name);
    for (const auto& a : aus)
        n << QLatin1String(a.name);
    return n + weitere;
}

template <typename Zeile, std::size_t E>
void lies(const FeldPlan& plan, const tv::DbDataSet& ds, const Eingabe<Zeile> (&ein)[E], Zeile& z)
{
    // Reads by plan index, so the order of the input table must match the start of planNamen.
    for (std::size_t i = 0; i < E; ++i)
        z.*(ein[i].glied) = plan.feld(ds, int(i)).asFloat(); // empty reads as 0
}

template <typename Werte, std::size_t A>
void schreibe(const FeldPlan& plan, const tv::DbDataSet& ds, int erstes, const Ausgabe<Werte> (&aus)[A],
              const Werte& w)
{
    // Output i goes to index erstes + i, where erstes is the number of inputs that come before the
    // outputs in the plan.
    for (std::size_t i = 0; i < A; ++i)
        plan.feld(ds, erstes + int(i)).setAsFloat(w.*(aus[i].glied));
}

// The inputs by name, for readers that take one row now and then.
template <typename Zeile, std::size_t E>
void liesNachNamen(const tv::DbDataSet& ds, const Eingabe<Zeile> (&ein)[E], Zeile& z)
{
    // Each call looks every column up by name again; no plan is cached here.
    for (const auto& e : ein)
        z.*(e.glied) = ds.fieldByName(QLatin1String(e.name)).asFloat(); // empty reads as 0
}

bool wahr(const tv::DbDataSet& ds, const char* name)
{
    return ds.fieldByName(QLatin1String(name)).asBoolean();
}

template <typename Werte, std::size_t A>
std::vector<BerechnetesFeld> felderAus(const Ausgabe<Werte> (&aus)[A])
{
    // Only the outputs are listed here, all as Float with their decimal count; callers append any
    // string or integer field themselves.
    std::vector<BerechnetesFeld> f;
    for (const auto& a : aus)
        f.push_back({a.name, tv::FeldTyp::Float, a.stellen});
    return f;
}

} // namespace

void JahreszeilenLesen(tv::DbConnection& con, const QString& sql, qint64 betrieb, int jahr,
                       const std::function<void(const tv::DbDataSet&)>& zeile)
{
    // The dataset is local to this call, so the reference passed to zeile must not be kept past
    // the callback. The statement must declare the parameters BNr and Jahr.
    tv::DbDataSet ds;
    ds.setConnection(&con);
    ds.setCommandText(sql);
    ds.parameters().parameter(QStringLiteral("BNr")).wert = betrieb;
    ds.parameters().parameter(QStringLiteral("Jahr")).wert = jahr;
    ds.open();
    // Visits every row of the result once, in the order the query returns them; an empty result
    // never calls zeile.
    for (ds.first(); !ds.eof(); ds.next())
        zeile(ds);
}

void FelderAnlegen(tv::DbDataSet& ds, const std::vector<BerechnetesFeld>& felder)
{
    // Only the name and type are passed on; the decimal count of each BerechnetesFeld is not used
    // here.
    for (const BerechnetesFeld& f : felder)
        ds.addCalculatedField(QLatin1String(f.name), f.typ);
}

// ---------------------------------------------------------------------------
// Material-flow item

int Vorzeichen(int stoffGruppeNr)
{
    // Loss items (group sgVerluste) get -1, so their N and P figures are stored negative. The year
    // aggregate sums the raw products without this sign.
    return stoffGruppeNr == sgVerluste ? -1 : 1;
}

PostenWerte PostenBerechnen(const PostenZeile& z)
{
    const long double f = Vorzeichen(z.StoffGruppeNr);
    PostenWerte w;
    // Set to 5 on every row, whatever the inputs.
    w.V5P = 5;

    // Example: HP_N_Netto 2.5 and HP_Abgang 100 give 250, or -250 for a loss item.
    w.HP_N_Abfuhr = d(static_cast<long double>(z.HP_N_Netto) * z.HP_Abgang * f);
    w.HP_P_Abfuhr = d(static_cast<long double>(z.HP_P) * z.HP_Abgang * f);
    w.HP_N_Zufuhr = d(static_cast<long double>(z.HP_N_Netto) * z.HP_Zugang * f);
    w.HP_P_Zufuhr = d(static_cast<long double>(z.HP_P) * z.HP_Zugang * f);

    w.NP_N_Abfuhr = d(static_cast<long double>(z.NP_N_Netto) * z.NP_Abgang * f);
    w.NP_P_Abfuhr = d(static_cast<long double>(z.NP_P) * z.NP_Abgang * f);
    w.NP_N_Zufuhr = d(static_cast<long double>(z.NP_N_Netto) * z.NP_Zugang * f);
    w.NP_P_Zufuhr = d(static_cast<long double>(z.NP_P) * z.NP_Zugang * f);

    // The totals add the main and by-product figures after each was rounded to double, as the
    // stored fields hold them.
    w.Ges_N_Abfuhr = d(static_cast<long double>(w.HP_N_Abfuhr) + w.NP_N_Abfuhr);
    w.Ges_P_Abfuhr = d(static_cast<long double>(w.HP_P_Abfuhr) + w.NP_P_Abfuhr);
    w.Ges_N_Zufuhr = d(static_cast<long double>(w.HP_N_Zufuhr) + w.NP_N_Zufuhr);
    w.Ges_P_Zufuhr = d(static_cast<long double>(w.HP_P_Zufuhr) + w.NP_P_Zufuhr);

    // Example: HP_P 10 gives 22.914, shown with two decimals.
    w.HP_P2O5 = d(z.HP_P * 2.2914L);

    // Roughage balance (group 11) and biogas figures (groups 4, 5, 6, 8):
    // computed for every row, shown where they apply; unsigned.
    w.GF_Saldo = d(static_cast<long double>(z.HP_Abgang) - z.HP_Zugang);
    // Example: HP_Abgang 50, HP_Zugang 80 and HP_N_Netto 2 give a GF_Saldo of -30, a GF_NAbfuhr of
    // -60 and a GF_NAnrechnung of -6. The sign factor f is not applied to these.
    w.GF_NAbfuhr = d(static_cast<long double>(z.HP_N_Netto) * w.GF_Saldo);
    w.GF_NAnrechnung = d(w.GF_NAbfuhr * 0.1L);
    w.N_Brutto_Zufuhr = d(static_cast<long double>(z.HP_N_Brutto) * z.HP_Zugang);
    // BiogasVerlust is a percentage. Example: HP_N_Brutto 5, HP_Zugang 100 and BiogasVerlust 20
    // give 100.
    w.N_NettoBiogas = d(static_cast<long double>(z.HP_N_Brutto) * z.HP_Zugang * z.BiogasVerlust * 0.01L);
    // This figure takes 5 % of the signed total inflow, so a loss item yields a negative value.
    w.F_NAnrechnung = d(w.Ges_N_Zufuhr * 0.05L);

    w.Herkunft = HerkunftText(z.Herkunft_Nr);
    return w;
}

namespace {

using PZ = PostenZeile;
using PW = PostenWerte;
const Eingabe<PZ> kPostenEingaben[] = {
    {"HP_Zugang", &PZ::HP_Zugang},   {"HP_Abgang", &PZ::HP_Abgang}, {"HP_N_Brutto", &PZ::HP_N_Brutto},
    {"HP_N_Netto", &PZ::HP_N_Netto}, {"HP_P", &PZ::HP_P},           {"NP_Zugang", &PZ::NP_Zugang},
    {"NP_Abgang", &PZ::NP_Abgang},   {"NP_N_Netto", &PZ::NP_N_Netto}, {"NP_P", &PZ::NP_P},
    {"BiogasVerlust", &PZ::BiogasVerlust},
};
const Ausgabe<PW> kPostenAusgaben[] = {
    {"HP_N_Zufuhr", &PW::HP_N_Zufuhr, 0},         {"HP_P_Zufuhr", &PW::HP_P_Zufuhr, 0},
    {"HP_N_Abfuhr", &PW::HP_N_Abfuhr, 0},         {"HP_P_Abfuhr", &PW::HP_P_Abfuhr, 0},
    {"NP_N_Zufuhr", &PW::NP_N_Zufuhr, 0},         {"NP_P_Zufuhr", &PW::NP_P_Zufuhr, 0},
    {"NP_N_Abfuhr", &PW::NP_N_Abfuhr, 0},         {"NP_P_Abfuhr", &PW::NP_P_Abfuhr, 0},
    {"Ges_N_Zufuhr", &PW::Ges_N_Zufuhr, 0},       {"Ges_P_Zufuhr", &PW::Ges_P_Zufuhr, 0},
    {"Ges_N_Abfuhr", &PW::Ges_N_Abfuhr, 0},       {"Ges_P_Abfuhr", &PW::Ges_P_Abfuhr, 0},
    {"HP_P2O5", &PW::HP_P2O5, 2},                 {"GF_Saldo", &PW::GF_Saldo, 1},
    {"GF_NAbfuhr", &PW::GF_NAbfuhr, 1},           {"GF_NAnrechnung", &PW::GF_NAnrechnung, 1},
    {"N_Brutto_Zufuhr", &PW::N_Brutto_Zufuhr, 1}, {"N_NettoBiogas", &PW::N_NettoBiogas, 1},
    {"F_NAnrechnung", &PW::F_NAnrechnung, 1},     {"V5P", &PW::V5P, -1},
};
// kPostenAus is the first output index (10) and kPostenGruppe the first extra index (30); both
// must follow the table sizes and the order in planNamen.
constexpr int kPostenAus = int(std::size(kPostenEingaben));
constexpr int kPostenGruppe = kPostenAus + int(std::size(kPostenAusgaben));

} // namespace

const std::vector<BerechnetesFeld>& PostenFelder()
{
    static const std::vector<BerechnetesFeld> felder = [] {
        std::vector<BerechnetesFeld> f = felderAus(kPostenAusgaben);
        // Herkunft is written by dsGabenCalcFields as a string after the numeric outputs;
        // StoffGruppeNr and Herkunft_Nr are only read.
        f.push_back({"Herkunft", tv::FeldTyp::String, -1});
        return f;
    }();
    return felder;
}

PostenZeile PostenZeileLesen(const tv::DbDataSet& ds)
{
    PostenZeile z;
    liesNachNamen(ds, kPostenEingaben, z);
    // Also reads IstPflanzlich and IsBiogas, which the calculated-field handler does not read.
    z.StoffGruppeNr = int(ds.fieldByName(QStringLiteral("StoffGruppeNr")).asInteger());
    z.Herkunft_Nr = ds.fieldByName(QStringLiteral("Herkunft_Nr")).value();
    z.IstPflanzlich = wahr(ds, "IstPflanzlich");
    z.IsBiogas = wahr(ds, "IsBiogas");
    return z;
}

void dsGabenCalcFields(tv::DbDataSet& ds)
{
    // One plan per thread serves every dataset that this handler runs on in that thread. For that
    // reason plan.fuer(ds) is called on every row before any plan.feld.
    thread_local FeldPlan plan(planNamen(kPostenEingaben, kPostenAusgaben,
                                         {QStringLiteral("StoffGruppeNr"), QStringLiteral("Herkunft_Nr"),
                                          QStringLiteral("Herkunft")}));
    plan.fuer(ds);
    PostenZeile z;
    lies(plan, ds, kPostenEingaben, z);
    // Read at plan index 30, after the ten inputs and the twenty outputs.
    z.StoffGruppeNr = int(plan.feld(ds, kPostenGruppe).asInteger());
    z.Herkunft_Nr = plan.feld(ds, kPostenGruppe + 1).value();
    const PostenWerte w = PostenBerechnen(z);
    schreibe(plan, ds, kPostenAus, kPostenAusgaben, w);
    plan.feld(ds, kPostenGruppe + 2).setAsString(w.Herkunft);
}

// ---------------------------------------------------------------------------
// Own livestock

TierhaltungWerte TierhaltungBerechnen(const TierhaltungZeile& z, double gfZuschlag)
{
    // Animals times days over 365 gives the share of a year-round stock. Example: N_Brutto 100, 20
    // animals and 180 days of solid manure give about 986.3.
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
    // Example: 20 animals over 180 days plus 10 over 185 days give 5450 animal-days; 5450 / 365 is
    // about 14.93, which rounds to 15. A result of 912.5 / 365 = 2.5 rounds to 2.
    w.TierDurchschnitt = static_cast<int>(std::nearbyint(tiertage / tage));

    // The rounded average stock is used here, not the fractional animal-days; GFTierVerluste is
    // then 10 % of this.
    w.GF_N_Ges = d(static_cast<long double>(gfZuschlag) * z.GF_N * w.TierDurchschnitt);
    w.GFTierVerluste = d(w.GF_N_Ges * 0.1L);
    return w;
}

namespace {

using TZ = TierhaltungZeile;
using TW = TierhaltungWerte;
const Eingabe<TZ> kTierEingaben[] = {
    {"N_Brutto", &TZ::N_Brutto},
    {"FestmistTiere", &TZ::FestmistTiere},
    {"FestmistTage", &TZ::FestmistTage},
    {"GuelleTiere", &TZ::GuelleTiere},
    {"GuelleTage", &TZ::GuelleTage},
    {"WeideTiere", &TZ::WeideTiere},
    {"WeideTage", &TZ::WeideTage},
    {"N_VerlusteFestmistStall", &TZ::N_VerlusteFestmistStall},
    {"N_VerlusteGuelleStall", &TZ::N_VerlusteGuelleStall},
    {"N_VerlusteFestmist", &TZ::N_VerlusteFestmist},
    {"N_VerlusteGuelle", &TZ::N_VerlusteGuelle},
    {"N_VerlusteWeide", &TZ::N_VerlusteWeide},
    {"GF_N", &TZ::GF_N},
};
const Ausgabe<TW> kTierAusgaben[] = {
    {"N_BruttoFestmist", &TW::N_BruttoFestmist, 0},
    {"N_BruttoGuelle", &TW::N_BruttoGuelle, 0},
    {"N_BruttoWeide", &TW::N_BruttoWeide, 1},
    {"N_VerlustmengeStalldung", &TW::N_VerlustmengeStalldung, 0},
    {"N_VerlustmengeGuelle", &TW::N_VerlustmengeGuelle, 0},
    {"N_Stallverlustmenge", &TW::N_Stallverlustmenge, 1},
    {"N_AusbringVerlusteStalldung", &TW::N_AusbringVerlusteStalldung, 1},
    {"N_AusbringverlusteGuelle", &TW::N_AusbringverlusteGuelle, 1},
    {"N_AusbringVerlustmengeStalldung", &TW::N_AusbringVerlustmengeStalldung, 1},
    {"N_AusbringVerlustmengeGuelle", &TW::N_AusbringVerlustmengeGuelle, 1},
    {"N_Ausbringverlustmenge", &TW::N_Ausbringverlustmenge, 1},
    {"N_VerlustMengeWeide", &TW::N_VerlustMengeWeide, 0},
    {"GF_N_Ges", &TW::GF_N_Ges, 1},
    {"GFTierVerluste", &TW::GFTierVerluste, 1},
};
constexpr int kTierAus = int(std::size(kTierEingaben));
constexpr int kTierDurchschnitt = kTierAus + int(std::size(kTierAusgaben));

} // namespace

const std::vector<BerechnetesFeld>& TierhaltungFelder()
{
    static const std::vector<BerechnetesFeld> felder = [] {
        std::vector<BerechnetesFeld> f = felderAus(kTierAusgaben);
        f.push_back({"TierDurchschnitt", tv::FeldTyp::Integer, -1});
        return f;
    }();
    return felder;
}

TierhaltungZeile TierhaltungZeileLesen(const tv::DbDataSet& ds)
{
    TierhaltungZeile z;
    liesNachNamen(ds, kTierEingaben, z);
    z.IsGrobfutterfresser = wahr(ds, "IsGrobfutterfresser");
    return z;
}

void dsGabenEntzuegeCalcFields(tv::DbDataSet& ds, double gfZuschlag)
{
    // The one extra name, TierDurchschnitt, lands at plan index 27, after 13 inputs and 14
    // outputs.
    thread_local FeldPlan plan(planNamen(kTierEingaben, kTierAusgaben, {QStringLiteral("TierDurchschnitt")}));
    plan.fuer(ds);
    TierhaltungZeile z;
    lies(plan, ds, kTierEingaben, z);
    const TierhaltungWerte w = TierhaltungBerechnen(z, gfZuschlag);
    schreibe(plan, ds, kTierAus, kTierAusgaben, w);
    // The average stock is written as an integer field, apart from the float outputs.
    plan.feld(ds, kTierDurchschnitt).setAsInteger(w.TierDurchschnitt);
}

// ---------------------------------------------------------------------------
// Applied organic fertiliser

DuengerWerte DuengerBerechnen(const DuengerZeile& z)
{
    DuengerWerte w;
    // Example: Menge 20 and N_Brutto 4 give 80; with N_VerlusteAusbring 15 the loss is 12.
    w.N_Aufbringung = d(static_cast<long double>(z.Menge) * z.N_Brutto);
    w.Aufbringverlust = d(static_cast<long double>(w.N_Aufbringung) * z.N_VerlusteAusbring * 0.01L);
    return w;
}

namespace {

const Eingabe<DuengerZeile> kDuengerEingaben[] = {
    {"Menge", &DuengerZeile::Menge},
    {"N_Brutto", &DuengerZeile::N_Brutto},
    {"N_VerlusteAusbring", &DuengerZeile::N_VerlusteAusbring},
};
const Ausgabe<DuengerWerte> kDuengerAusgaben[] = {
    {"N_Aufbringung", &DuengerWerte::N_Aufbringung, 1},
    {"Aufbringverlust", &DuengerWerte::Aufbringverlust, 1},
};

} // namespace

const std::vector<BerechnetesFeld>& DuengerFelder()
{
    static const std::vector<BerechnetesFeld> felder = felderAus(kDuengerAusgaben);
    return felder;
}

DuengerZeile DuengerZeileLesen(const tv::DbDataSet& ds)
{
    DuengerZeile z;
    liesNachNamen(ds, kDuengerEingaben, z);
    // Quelle is read only by this name-based reader; the calculated-field handler has no extra
    // fields.
    z.Quelle = int(ds.fieldByName(QStringLiteral("Quelle")).asInteger());
    return z;
}

void dsDuengerCalcFields(tv::DbDataSet& ds)
{
    thread_local FeldPlan plan(planNamen(kDuengerEingaben, kDuengerAusgaben, {}));
    plan.fuer(ds);
    DuengerZeile z;
    lies(plan, ds, kDuengerEingaben, z);
    // With no extras, the outputs start right after the three inputs, at plan index 3.
    schreibe(plan, ds, int(std::size(kDuengerEingaben)), kDuengerAusgaben, DuengerBerechnen(z));
}

} // namespace Stoffstrom
