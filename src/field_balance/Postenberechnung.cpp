/*
 * Computes one balance item's nutrient figures from a database row and writes them back into the
 * row's calculated fields. FlPostenAusDatensatz reads the row into an FlPosten. FlPostenBerechnen
 * then picks a formula by GruppenNr and fills FlPostenWerte in extended precision, rounding each
 * stored field to double. FlPostenFelderBerechnen writes the result by position into fields that
 * FlBerechneteFelderAnlegen created from the same table. Field names, member pointers, the column
 * enum and the write order all come from kZahlFelder and kZahlSpalten, so these tables must stay
 * in step.
 */
#include "field_balance/Postenberechnung.h"

#include "foundation/core/Herkunft.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <cmath>

namespace {

using T = long double;
using Wert = FlPostenWerte::Wert;

// What a field stores: the extended result rounded to double.
Wert d(T x)
{
    return static_cast<double>(x);
}

// A stored field read back, as the next step of the handler reads it.
T v(const Wert& w)
{
    // Later steps sum the already rounded stored values, not the extended intermediates, so totals
    // match what the fields hold.
    return w.value_or(0.0);
}

// For group 5 with an empty N_H, net N is derived from gross N less the application loss percent:
// N_Brutto 5, loss 30 gives (100-30)*5*0.01 = 3.5. Otherwise the stored N_H is used.
T nettoStickstoff(const FlPosten& p)
{
    if (p.GruppenNr == 5 && p.N_H_Leer)
        return (100.0L - p.N_VerlusteAusbring) * p.N_Brutto * 0.01L;
    return p.N_H;
}

// Supply and removal of one husbandry kind's manure; `verkauft` means all of
// it is given away, so it counts on both sides with the stall loss only.
struct Haltung {
    Wert& nZufuhr;
    Wert& pZufuhr;
    Wert& kZufuhr;
    Wert& nAbfuhr;
    Wert& pAbfuhr;
    Wert& kAbfuhr;
    Wert& verlust;
};

// A sold kind uses only the stall loss rate, otherwise the stall-and-field rate. Gross N 1000 at
// rate 20 gives supply 800. P and K are prorated per animal-day: P_H 10, 50 animals, 73 days gives
// 10*50*73/365 = 100. When sold, removal mirrors supply, so that kind nets to zero; otherwise
// removal is 0.
void haltungBerechnen(Haltung h, const FlPosten& p, const Wert& nBrutto, double tiere, double tage, bool verkauft,
                      double verlustStall, double verlustStallFeld)
{
    const double rate = verkauft ? verlustStall : verlustStallFeld;
    h.verlust = rate;
    h.nZufuhr = d((100.0L - rate) * v(nBrutto) * 0.01L);
    h.pZufuhr = d(T(p.P_H) * tiere * tage / 365.0L);
    h.kZufuhr = d(T(p.K_H) * tiere * tage / 365.0L);
    if (verkauft) {
        h.nAbfuhr = h.nZufuhr;
        h.pAbfuhr = h.pZufuhr;
        h.kAbfuhr = h.kZufuhr;
    } else {
        h.nAbfuhr = h.pAbfuhr = h.kAbfuhr = 0.0;
    }
}

// Animal-days over all three husbandry kinds: 20 animals for 365 days gives 7300.
T haltungstage(const FlPosten& p)
{
    return T(p.FestmistTiere) * p.FestmistTage + T(p.GuelleTiere) * p.GuelleTage + T(p.WeideTiere) * p.WeideTage;
}

} // namespace

// Only the fields a group assigns get values here; the rest keep FlPostenWerte's defaults and are
// written as null when empty.
FlPostenWerte FlPostenBerechnen(const FlPosten& p, double gfZuschlag)
{
    FlPostenWerte w;
    switch (p.GruppenNr) {
    case 1: // crops: removal of main and by-product
        w.N_H_Abfuhr = d(T(p.Menge_HP) * p.N_H);
        w.P_H_Abfuhr = d(T(p.Menge_HP) * p.P_H);
        w.K_H_Abfuhr = d(T(p.Menge_HP) * p.K_H);
        w.N_N_Abfuhr = d(T(p.Menge_NP) * p.N_N);
        w.P_N_Abfuhr = d(T(p.Menge_NP) * p.P_N);
        w.K_N_Abfuhr = d(T(p.Menge_NP) * p.K_N);
        // Totals add main and by-product from their stored, rounded values.
        w.N_Ges_Abfuhr = d(v(w.N_H_Abfuhr) + v(w.N_N_Abfuhr));
        w.P_Ges_Abfuhr = d(v(w.P_H_Abfuhr) + v(w.P_N_Abfuhr));
        w.K_Ges_Abfuhr = d(v(w.K_H_Abfuhr) + v(w.K_N_Abfuhr));
        break;
    case 2: // legumes: N fixation per dt or per ha, no P or K
        // For legumes the same product is stored as removal and as supply.
        w.N_H_Abfuhr = d(T(p.Menge_HP) * p.N_H);
        w.N_Ges_Zufuhr = w.N_H_Abfuhr;
        break;
    case 3:
    case 5:
    case 6: {
        // Groups 3, 5 and 6 share one rule: supply from Menge_HP and removal from Menge_HP_Abfuhr,
        // each at the same net N and per-unit P and K.
        const T n = nettoStickstoff(p);
        w.N_Ges_Zufuhr = d(p.Menge_HP * n);
        w.P_Ges_Zufuhr = d(T(p.Menge_HP) * p.P_H);
        w.K_Ges_Zufuhr = d(T(p.Menge_HP) * p.K_H);
        w.N_Ges_Abfuhr = d(p.Menge_HP_Abfuhr * n);
        w.P_Ges_Abfuhr = d(T(p.Menge_HP_Abfuhr) * p.P_H);
        w.K_Ges_Abfuhr = d(T(p.Menge_HP_Abfuhr) * p.K_H);
        break;
    }
    case 4: // farm manure: net N onto the land, own manure given away with the
            // corrected net N, the pass-through quantity in and out with gross N
        w.N_VerlustInvers = d(100.0L - p.N_VerlusteAusbring);
        // The pass-through quantity enters both sides at gross N, so it cancels in the N balance;
        // P and K treat it the same way with P_H and K_H.
        w.N_Ges_Zufuhr = d(T(p.Menge_HP) * p.N_H + T(p.Menge_HP_AbfuhrZukauf) * p.N_Brutto);
        w.P_Ges_Zufuhr = d((T(p.Menge_HP) + p.Menge_HP_AbfuhrZukauf) * p.P_H);
        w.K_Ges_Zufuhr = d((T(p.Menge_HP) + p.Menge_HP_AbfuhrZukauf) * p.K_H);
        w.N_Ges_Abfuhr = d(T(p.Menge_HP_Abfuhr) * p.N_N + T(p.Menge_HP_AbfuhrZukauf) * p.N_Brutto);
        w.P_Ges_Abfuhr = d((T(p.Menge_HP_Abfuhr) + p.Menge_HP_AbfuhrZukauf) * p.P_H);
        w.K_Ges_Abfuhr = d((T(p.Menge_HP_Abfuhr) + p.Menge_HP_AbfuhrZukauf) * p.K_H);
        break;
    case 7: { // own livestock
        // Gross N of each husbandry kind is prorated by animals times days over 365.
        w.N_BruttoWeide = d(T(p.N_Brutto) * p.WeideTiere * p.WeideTage / 365.0L);
        w.N_BruttoFestmist = d(T(p.N_Brutto) * p.FestmistTiere * p.FestmistTage / 365.0L);
        w.N_BruttoGuelle = d(T(p.N_Brutto) * p.GuelleTiere * p.GuelleTage / 365.0L);

        // Pasture manure loses only N_VerlusteWeide and never counts as removal.
        w.N_ZufuhrWeide = d((100.0L - p.N_VerlusteWeide) * v(w.N_BruttoWeide) * 0.01L);
        w.P_ZufuhrWeide = d(T(p.P_H) * p.WeideTiere * p.WeideTage / 365.0L);
        w.K_ZufuhrWeide = d(T(p.K_H) * p.WeideTiere * p.WeideTage / 365.0L);

        haltungBerechnen({w.N_ZufuhrFestmist, w.P_ZufuhrFestmist, w.K_ZufuhrFestmist, w.N_AbfuhrFestmist,
                          w.P_AbfuhrFestmist, w.K_AbfuhrFestmist, w.N_VerlustTierFestmist},
                         p, w.N_BruttoFestmist, p.FestmistTiere, p.FestmistTage, p.FestMistVerkauft,
                         p.N_VerlusteFestmistStall, p.N_VerlusteFestmist);
        haltungBerechnen({w.N_ZufuhrGuelle, w.P_ZufuhrGuelle, w.K_ZufuhrGuelle, w.N_AbfuhrGuelle, w.P_AbfuhrGuelle,
                          w.K_AbfuhrGuelle, w.N_VerlustTierGuelle},
                         p, w.N_BruttoGuelle, p.GuelleTiere, p.GuelleTage, p.GuelleVerkauft, p.N_VerlusteGuelleStall,
                         p.N_VerlusteGuelle);

        w.N_Ges_Zufuhr = d(v(w.N_ZufuhrWeide) + v(w.N_ZufuhrFestmist) + v(w.N_ZufuhrGuelle));
        w.P_Ges_Zufuhr = d(v(w.P_ZufuhrWeide) + v(w.P_ZufuhrFestmist) + v(w.P_ZufuhrGuelle));
        w.K_Ges_Zufuhr = d(v(w.K_ZufuhrWeide) + v(w.K_ZufuhrFestmist) + v(w.K_ZufuhrGuelle));
        w.N_Ges_Abfuhr = d(v(w.N_AbfuhrFestmist) + v(w.N_AbfuhrGuelle));
        w.P_Ges_Abfuhr = d(v(w.P_AbfuhrFestmist) + v(w.P_AbfuhrGuelle));
        w.K_Ges_Abfuhr = d(v(w.K_AbfuhrFestmist) + v(w.K_AbfuhrGuelle));

        // Roughage intake scales the per-animal-year content by animal-days and gfZuschlag: GF_N
        // 50, 7300 days, 1.15 gives 50*7300*1.15/365 = 1150.
        w.GFHaltungstage = d(haltungstage(p));
        w.GF_N_Ges = d(T(p.GF_N) * v(w.GFHaltungstage) * gfZuschlag / 365.0L);
        w.GF_P_Ges = d(T(p.GF_P) * v(w.GFHaltungstage) * gfZuschlag / 365.0L);
        w.GF_K_Ges = d(T(p.GF_K) * v(w.GFHaltungstage) * gfZuschlag / 365.0L);
        break;
    }
    case 8: // roughage bought and given away
        // Animal-days are kept here too, so TierDurchschnitt is filled for group 8.
        w.GFHaltungstage = d(haltungstage(p));
        w.GFUTTER_N_ZU = d(T(gfZuschlag) * p.N_H * p.GF_ZU);
        w.GFUTTER_P_ZU = d(T(gfZuschlag) * p.P_H * p.GF_ZU);
        w.GFUTTER_K_ZU = d(T(gfZuschlag) * p.K_H * p.GF_ZU);
        w.GFUTTER_N_AB = d(T(gfZuschlag) * p.N_H * p.GF_AB);
        w.GFUTTER_P_AB = d(T(gfZuschlag) * p.P_H * p.GF_AB);
        w.GFUTTER_K_AB = d(T(gfZuschlag) * p.K_H * p.GF_AB);
        break;
    case 9: // a loss is a negative supply; vegetable crops (category 1) lose N only
        // Area times per-ha values is kept as removal; supply is its negation.
        w.N_H_Abfuhr = d(T(p.FlaecheHP) * p.N_H);
        w.P_H_Abfuhr = d(T(p.FlaecheHP) * p.P_H);
        w.K_H_Abfuhr = d(T(p.FlaecheHP) * p.K_H);
        w.N_Ges_Zufuhr = d(v(w.N_H_Abfuhr) * -1.0L);
        if (p.ArtNr == 1) {
            w.P_Ges_Zufuhr = 0.0;
            w.K_Ges_Zufuhr = 0.0;
        } else {
            w.P_Ges_Zufuhr = d(v(w.P_H_Abfuhr) * -1.0L);
            w.K_Ges_Zufuhr = d(v(w.K_H_Abfuhr) * -1.0L);
        }
        break;
    // Any other group leaves every field unset; TierDurchschnitt then becomes 0.
    default:
        break;
    }
    // Default rounding mode: to nearest, halves to even.
    w.TierDurchschnitt = static_cast<int>(std::nearbyint(v(w.GFHaltungstage) / 365.0L));
    w.Herkunft = HerkunftText(QVariant(p.Herkunft_Nr));
    return w;
}

// ---------------------------------------------------------------------------
// Adapter

namespace {

using Glied = FlPostenWerte::Wert FlPostenWerte::*;

// Pairs a calculated field's name with its member. The macro stringizes the member, so the name
// always equals the member's name.
struct ZahlFeld {
    const char* name;
    Glied glied;
};

#define TV_FELD(n) {#n, &FlPostenWerte::n}
// The order here fixes each numeric field's position in ausgabeNamen, FlBerechneteFelder and the
// write loop of FlPostenFelderBerechnen.
const ZahlFeld kZahlFelder[] = {
    TV_FELD(N_H_Abfuhr),          TV_FELD(P_H_Abfuhr),         TV_FELD(K_H_Abfuhr),
    TV_FELD(N_N_Abfuhr),          TV_FELD(P_N_Abfuhr),         TV_FELD(K_N_Abfuhr),
    TV_FELD(N_Ges_Abfuhr),        TV_FELD(P_Ges_Abfuhr),       TV_FELD(K_Ges_Abfuhr),
    TV_FELD(N_Ges_Zufuhr),        TV_FELD(P_Ges_Zufuhr),       TV_FELD(K_Ges_Zufuhr),
    TV_FELD(N_VerlustInvers),     TV_FELD(N_BruttoWeide),      TV_FELD(N_BruttoFestmist),
    TV_FELD(N_BruttoGuelle),      TV_FELD(N_ZufuhrWeide),      TV_FELD(P_ZufuhrWeide),
    TV_FELD(K_ZufuhrWeide),       TV_FELD(N_ZufuhrFestmist),   TV_FELD(P_ZufuhrFestmist),
    TV_FELD(K_ZufuhrFestmist),    TV_FELD(N_ZufuhrGuelle),     TV_FELD(P_ZufuhrGuelle),
    TV_FELD(K_ZufuhrGuelle),      TV_FELD(N_AbfuhrFestmist),   TV_FELD(P_AbfuhrFestmist),
    TV_FELD(K_AbfuhrFestmist),    TV_FELD(N_AbfuhrGuelle),     TV_FELD(P_AbfuhrGuelle),
    TV_FELD(K_AbfuhrGuelle),      TV_FELD(N_VerlustTierFestmist), TV_FELD(N_VerlustTierGuelle),
    TV_FELD(GFHaltungstage),      TV_FELD(GF_N_Ges),           TV_FELD(GF_P_Ges),
    TV_FELD(GF_K_Ges),            TV_FELD(GFUTTER_N_ZU),       TV_FELD(GFUTTER_P_ZU),
    TV_FELD(GFUTTER_K_ZU),        TV_FELD(GFUTTER_N_AB),       TV_FELD(GFUTTER_P_AB),
    TV_FELD(GFUTTER_K_AB),
};
#undef TV_FELD

// Shared by ausgabeNamen and FlBerechneteFelder, so both place these two names right after the
// numeric fields.
const QString kTierDurchschnitt = QStringLiteral("TierDurchschnitt");
const QString kHerkunft = QStringLiteral("Herkunft");

struct ZahlSpalte {
    const char* name;
    double FlPosten::*glied;
};

// The stringized member name is the column name read from the dataset.
#define TV_SPALTE(n) {#n, &FlPosten::n}
// The stored numeric columns read as they are (empty = 0).
const ZahlSpalte kZahlSpalten[] = {
    TV_SPALTE(FlaecheHP),          TV_SPALTE(Menge_HP),           TV_SPALTE(Menge_NP),
    TV_SPALTE(Menge_HP_Abfuhr),    TV_SPALTE(Menge_HP_AbfuhrZukauf), TV_SPALTE(N_Brutto),
    TV_SPALTE(N_VerlusteAusbring), TV_SPALTE(P_H),                TV_SPALTE(K_H),
    TV_SPALTE(N_N),                TV_SPALTE(P_N),                TV_SPALTE(K_N),
    TV_SPALTE(FestmistTiere),      TV_SPALTE(GuelleTiere),        TV_SPALTE(WeideTiere),
    TV_SPALTE(FestmistTage),       TV_SPALTE(GuelleTage),         TV_SPALTE(WeideTage),
    TV_SPALTE(N_VerlusteWeide),    TV_SPALTE(N_VerlusteFestmist), TV_SPALTE(N_VerlusteGuelle),
    TV_SPALTE(N_VerlusteFestmistStall), TV_SPALTE(N_VerlusteGuelleStall), TV_SPALTE(GF_N),
    TV_SPALTE(GF_P),               TV_SPALTE(GF_K),               TV_SPALTE(GF_ZU),
    TV_SPALTE(GF_AB),
};
#undef TV_SPALTE

// The columns the adapter reads: those read on their own, then the numeric
// columns.
enum : int { kGruppenNr, kArtNr, kN_H, kFestMist, kGuelle, kHerkunftNr, kErsteZahlSpalte };

// The first names must stay in the order of the enum above, so that numeric column i sits at
// kErsteZahlSpalte + i.
QStringList eingabeNamen()
{
    QStringList n{QStringLiteral("GruppenNr"),      QStringLiteral("ArtNr"),
                  QStringLiteral("N_H"),            QStringLiteral("FestMistVerkauft"),
                  QStringLiteral("GuelleVerkauft"), QStringLiteral("Herkunft_Nr")};
    for (const ZahlSpalte& z : kZahlSpalten)
        n << QLatin1String(z.name);
    return n;
}

// The calculated fields the adapter writes, in the order of kZahlFelder,
// then the average stock and the value-origin text.
QStringList ausgabeNamen()
{
    QStringList n;
    for (const ZahlFeld& z : kZahlFelder)
        n << QLatin1String(z.name);
    n << kTierDurchschnitt << kHerkunft;
    return n;
}

} // namespace

// Case-insensitive linear lookup. An unknown name and an unset field both return empty.
FlPostenWerte::Wert FlPostenFeld(const FlPostenWerte& werte, const QString& name)
{
    for (const ZahlFeld& z : kZahlFelder)
        if (name.compare(QLatin1String(z.name), Qt::CaseInsensitive) == 0)
            return werte.*(z.glied);
    return std::nullopt;
}

const std::vector<FlBerechnetesFeld>& FlBerechneteFelder()
{
    // Built once on first use; C++ initialises a function-local static exactly once even across
    // threads.
    static const std::vector<FlBerechnetesFeld> felder = [] {
        std::vector<FlBerechnetesFeld> f;
        for (const ZahlFeld& z : kZahlFelder)
            f.push_back({QLatin1String(z.name), tv::FeldTyp::Float, 0});
        f.push_back({kTierDurchschnitt, tv::FeldTyp::Integer, 0});
        f.push_back({kHerkunft, tv::FeldTyp::String, 20});
        return f;
    }();
    return felder;
}

void FlBerechneteFelderAnlegen(tv::DbDataSet& ds)
{
    // Creates the fields in the order of ausgabeNamen, which is the order FlPostenFelderBerechnen
    // writes them by position.
    for (const FlBerechnetesFeld& f : FlBerechneteFelder())
        ds.addCalculatedField(f.name, f.typ, f.groesse);
}

FlPosten FlPostenAusDatensatz(const tv::DbDataSet& ds)
{
    // The handler runs for every fetched row: the fields are looked up once
    // per field layout. A dataset without the calculated fields (the
    // report's) is read as well.
    thread_local FeldPlan plan(eingabeNamen());
    plan.fuer(ds);
    const auto feld = [&](int i) -> const tv::DbField& { return plan.feld(ds, i); };
    FlPosten p;
    p.GruppenNr = int(feld(kGruppenNr).asInteger());
    p.ArtNr = int(feld(kArtNr).asInteger());
    p.N_H = feld(kN_H).asFloat();
    // The null flag is kept beside the value so nettoStickstoff can tell an empty N_H from a
    // stored one.
    p.N_H_Leer = feld(kN_H).isNull();
    p.FestMistVerkauft = feld(kFestMist).asBoolean();
    p.GuelleVerkauft = feld(kGuelle).asBoolean();
    p.Herkunft_Nr = int(feld(kHerkunftNr).asInteger());
    // Index i maps to column kErsteZahlSpalte + i because eingabeNamen appended kZahlSpalten in
    // this same order.
    for (int i = 0; i < int(std::size(kZahlSpalten)); ++i)
        p.*(kZahlSpalten[i].glied) = feld(kErsteZahlSpalte + i).asFloat();
    return p;
}

void FlPostenFelderBerechnen(tv::DbDataSet& ds, double gfZuschlag)
{
    const FlPostenWerte w = FlPostenBerechnen(FlPostenAusDatensatz(ds), gfZuschlag);
    // This plan is separate from the reading one because it resolves the output names.
    thread_local FeldPlan plan(ausgabeNamen());
    plan.fuer(ds);
    const int zahlen = int(std::size(kZahlFelder));
    for (int i = 0; i < zahlen; ++i) {
        const FlPostenWerte::Wert& wert = w.*(kZahlFelder[i].glied);
        // An unset value is written as null rather than 0, so fields a group does not compute stay
        // empty.
        plan.feld(ds, i).setValue(wert ? QVariant(*wert) : QVariant());
    }
    // The two extra fields sit directly after the numeric ones, as ausgabeNamen lists them.
    plan.feld(ds, zahlen).setValue(QVariant(w.TierDurchschnitt));
    plan.feld(ds, zahlen + 1).setAsString(w.Herkunft);
}
