/*
 * Maps the material-flow entry pages to the items they show and what a new row gets, using the
 * table kSeiten, which SsSeitenFilter and SsSeitenPosten both search through zeile(). The other
 * functions return the record-filter decisions for biogas and permitted-value sub-pages and the
 * SQL text that copies master entries into rows. They also forward loss-category and
 * legume-reference lookups to Auswahllisten and do the animal weight arithmetic. Nothing is shared
 * but the constant table. The statements expect the caller to bind :BNr with :ID, or :BNr with
 * :Jahr.
 */
#include "material_flow_balance/Stoffstromseiten.h"

#include "material_flow_balance/Postenberechnung.h"

#include <array>

namespace Stoffstrom {

namespace {

// A row is picked by seite and unterseite. gruppe and unterGruppe are what a new row receives, and
// filter is the dataset filter text. The filter names its group as a literal number, so it does
// not follow a change to the group constants.
struct Seitenzeile {
    int seite;
    int unterseite; // -1: any
    int gruppe;
    int unterGruppe; // 0: none
    const char* filter;
};

// One line per page and sub-page: the items it shows and what a new row gets.
constexpr std::array<Seitenzeile, 12> kSeiten{{
    {kSeiteKulturen, -1, sgPflanzlErzeugnisse, 0, "StoffGruppeNr = 1"},
    {kSeiteSaatgut, -1, sgSaatgut, 0, "StoffGruppeNr = 10"},
    {kSeiteLeguminosen, -1, sgLeguminosen, 0, "StoffGruppeNr = 2"},
    {kSeiteMineralduenger, -1, sgMineralduenger, 0, "StoffGruppeNr = 3"},
    {kSeiteTiere, 0, sgTiere, tuTierischeProdukte, "StoffGruppeNr = 7 and StoffUnterGruppeNr = 2"},
    {kSeiteTiere, 1, sgTiere, tuNutztiere, "StoffGruppeNr = 7 and StoffUnterGruppeNr = 1"},
    {kSeiteWirtschaftsduenger, -1, sgWirtschaftsduenger, 0, "StoffGruppeNr = 4"},
    {kSeiteSonstDuenger, 0, sgSonstOrgDuenger, 0, "StoffGruppeNr = 5"},
    {kSeiteSonstDuenger, 1, sgSonstigeStoffe, 0, "StoffGruppeNr = 6"},
    {kSeiteFutter, 0, sgFutter, 0, "StoffGruppeNr = 8"},
    {kSeiteFutter, 1, sgGrobfutter, 0, "StoffGruppeNr = 11"},
    {kSeiteVerluste, -1, sgVerluste, 0, "StoffGruppeNr = 9"},
}};

// Linear search that returns the first matching row. Example: zeile(kSeiteTiere, 3) folds 3 to
// sub-page 1 and finds the farm-animals row, whose filter is StoffUnterGruppeNr = 1. Pages without
// a row, such as kSeiteTiereGve or kSeiteBilanz, give nullptr.
const Seitenzeile* zeile(int seite, int unterseite)
{
    // A sub-page other than the first counts as the second, as the tabs do.
    const int u = unterseite > 0 ? 1 : 0;
    // A row with unterseite -1 matches every sub-page of its page. A row with 0 or 1 matches only
    // that folded sub-page.
    for (const Seitenzeile& z : kSeiten)
        if (z.seite == seite && (z.unterseite < 0 || z.unterseite == u))
            return &z;
    return nullptr;
}

// Groups whose rows may be fed to a biogas plant.
bool biogasGruppe(int g)
{
    // Group 999 is not listed here; only mode 1 of GabenFilterAkzeptiert admits it, and it does so
    // separately.
    return g == sgWirtschaftsduenger || g == sgSonstOrgDuenger || g == sgSonstigeStoffe || g == sgFutter;
}

} // namespace

// An empty QString is what callers read as leaving the dataset filter unchanged.
QString SsSeitenFilter(int seite, int unterseite)
{
    const Seitenzeile* z = zeile(seite, unterseite);
    return z ? QString::fromLatin1(z->filter) : QString();
}

// The {} result has gruppe 0, which marks a page that adds no items.
SsNeuerPosten SsSeitenPosten(int seite, int unterseite)
{
    const Seitenzeile* z = zeile(seite, unterseite);
    if (!z)
        return {};
    SsNeuerPosten p{z->gruppe, std::nullopt};
    // Only the two animal rows carry a non-zero unterGruppe, so every other page leaves the
    // optional empty.
    if (z->unterGruppe)
        p.unterGruppe = z->unterGruppe;
    return p;
}

// Example for group 8 with istPflanzlich false and isBiogas true: mode 1 rejects the row because
// it is not of plant origin, while mode 2 accepts it.
bool GabenFilterAkzeptiert(int modus, int g, bool istPflanzlich, bool isBiogas)
{
    switch (modus) {
    case 1:
        return (biogasGruppe(g) || g == 999) && istPflanzlich && isBiogas;
    case 2:
        return biogasGruppe(g) && isBiogas;
    // Mode 0 and any value not handled above accept every row.
    default:
        return true;
    }
}

// The braces fill gabenModus, gabenFilter and tierFilter in that order. std::nullopt leaves a
// filter as it is, while QString() sets it to an empty text. kBwDuenger, kBwErgebnis and unknown
// sub-pages get mode 0 and change neither filter.
SsBilanzwertFilter SsBilanzwertSeitenFilter(int unterseite)
{
    switch (unterseite) {
    case kBwTierhaltung:
        return {0, std::nullopt, QStringLiteral("GruppenNr = 7")};
    case kBwSubstrate:
        return {1, QString(), std::nullopt};
    case kBwGaerreste:
        return {2, QString(), std::nullopt};
    case kBwGrobfutterTiere:
        return {0, std::nullopt, QStringLiteral("(IsGrobfutterfresser = True and GruppenNr = 7 )")};
    case kBwGrobfutterSaldo:
        return {0, QStringLiteral("StoffGruppeNr = 11"), std::nullopt};
    default:
        return {};
    }
}

// Each statement joins the master table on the row's StoffNr within farm :BNr. If no master entry
// matches, the update touches no row.
QString SsStammkopieSql(int gruppe)
{
    // Every pick sets the loss per unit to 0: the net content is the gross.
    switch (gruppe) {
    case sgPflanzlErzeugnisse:
        return QStringLiteral(
            "update SSTRGabenEntzuege as g set StoffName = k.KULTUR, HP_N_Brutto = k.HP_N, HP_N_Verluste = 0, "
            "HP_N_Netto = k.HP_N, HP_P = k.HP_P, NP_N_Brutto = k.NPGP_N, NP_N_Verluste = 0, NP_N_Netto = k.NPGP_N, "
            "NP_P = k.NPGP_P, PRODUKT_2 = k.PRODUKT_2, Herkunft_Nr = k.Herkunft_Nr "
            "from S_Kulturen as k where k.BetriebsNr = :BNr and k.FA_NR = g.StoffNr and g.ID = :ID");
    case sgSaatgut:
        return QStringLiteral(
            "update SSTRGabenEntzuege as g set StoffName = k.KULTUR, D_Kuerzel = k.OEKO_NAME, HP_N_Brutto = k.HP_N, "
            "HP_N_Verluste = 0, HP_N_Netto = k.HP_N, HP_P = k.HP_P, Herkunft_Nr = k.Herkunft_Nr "
            "from S_Kulturen as k where k.BetriebsNr = :BNr and k.FA_NR = g.StoffNr and g.ID = :ID");
    case sgLeguminosen:
        // Both fixation rates stay in the row, so that the reference can be
        // switched later without a new pick; a row without a reference
        // takes the first (per dt fresh matter).
        return QStringLiteral(
            "update SSTRGabenEntzuege as g set StoffName = k.Kultur, HP_N_Brutto = 0, HP_N_Verluste = 0, "
            "HP_N_Netto = 0, HP_P = 0, NP_N_Netto = k.N_Bindung_dt_FM, NP_P = k.N_Bindung_ha, "
            "Herkunft_Nr = k.Herkunft_Nr, IsLegumPauschal = coalesce(g.IsLegumPauschal, 0) "
            "from S_Leguminosen as k where k.BetriebsNr = :BNr and k.FA_NR = g.StoffNr and g.ID = :ID");
    case sgMineralduenger:
        return QStringLiteral(
            "update SSTRGabenEntzuege as g set StoffName = k.Duengemittel, StoffUnterGruppe = k.DuengerGruppe, "
            "HP_N_Brutto = k.N, HP_N_Verluste = 0, HP_N_Netto = k.N, HP_P = k.P, Herkunft_Nr = k.Herkunft_Nr "
            "from S_MinDung as k where k.BetriebsNr = :BNr and k.DuengeMittelNr = g.StoffNr and g.ID = :ID");
    // Both fertiliser groups read S_OrgDung and write the same columns.
    case sgWirtschaftsduenger:
    case sgSonstOrgDuenger:
        return QStringLiteral(
            "update SSTRGabenEntzuege as g set StoffName = k.OrgDng, StoffUnterGruppe = k.D_Kuerzel, "
            "HP_N_Brutto = k.NT, HP_N_Verluste = 0, HP_N_Netto = k.NT, HP_P = k.P, D_Kuerzel = k.D_Kuerzel, "
            "Aufbringverluste = k.Aufbringverluste, Aufbringverluste2020 = k.Aufbringverluste2020, "
            "IstPflanzlich = k.IstPflanzlich, BiogasVerlust = k.Biogasverluste, Herkunft_Nr = k.Herkunft_Nr "
            "from S_OrgDung as k where k.BetriebsNr = :BNr and k.OrgDngNummer = g.StoffNr and g.ID = :ID");
    // The biogas loss is fixed at 5.0 here rather than read from the master entry; the feed
    // statement below does the same.
    case sgSonstigeStoffe:
        return QStringLiteral(
            "update SSTRGabenEntzuege as g set StoffName = k.Stoff, StoffUnterGruppe = k.StoffGruppe, "
            "HP_N_Brutto = k.N, HP_N_Verluste = 0, HP_N_Netto = k.N, HP_P = k.P, "
            "StoffUnterGruppeNr = k.StoffGruppeNr, BiogasVerlust = 5.0, Herkunft_Nr = k.Herkunft_Nr "
            "from S_AndereStoffe as k where k.BetriebsNr = :BNr and k.StoffNr = g.StoffNr and g.ID = :ID");
    case sgTiere:
        // Hen's eggs are counted in thousands as the by-product: a pick of
        // eggs clears the tonnes, a pick of anything else the eggs. The
        // slaughter weight stays only for a product with a slaughter share.
        return QStringLiteral(
            "update SSTRGabenEntzuege as g set StoffName = k.Produkt, Herkunft_Nr = k.Herkunft_Nr, "
            "HP_N_Brutto = iif(k.P_NR = 19, 0, k.N_kg_t), HP_N_Verluste = 0, "
            "HP_N_Netto = iif(k.P_NR = 19, 0, k.N_kg_t), HP_P = iif(k.P_NR = 19, 0, k.P_kg_t), "
            "NP_N_Brutto = iif(k.P_NR = 19, k.N_kg_t, 0), NP_N_Verluste = 0, "
            "NP_N_Netto = iif(k.P_NR = 19, k.N_kg_t, 0), NP_P = iif(k.P_NR = 19, k.P_kg_t, 0), "
            "PRODUKT_1 = iif(k.P_NR = 19, '', iif(k.PGruppen_NR = 1, 'Nutztiere', 'Tierische Produkte')), "
            "PRODUKT_2 = iif(k.P_NR = 19, 'Hühnereier', ''), "
            "HP_Zugang = iif(k.P_NR = 19, 0, g.HP_Zugang), HP_Abgang = iif(k.P_NR = 19, 0, g.HP_Abgang), "
            "NP_Zugang = iif(k.P_NR = 19, g.NP_Zugang, 0), NP_Abgang = iif(k.P_NR = 19, g.NP_Abgang, 0), "
            "Ausschlachtung = k.Ausschlachtung, "
            "SchlachtgewichtAb = iif(coalesce(k.Ausschlachtung, 0) > 0, g.SchlachtgewichtAb, 0), "
            "StoffUnterGruppeNr = k.PGruppen_NR "
            "from S_TierischeProdukte as k where k.BetriebsNr = :BNr and k.P_NR = g.StoffNr and g.ID = :ID");
    case sgFutter:
    case sgGrobfutter:
        // Feeds and roughages share keys: the row's kind (D_Kuerzel, the
        // list's Art, written with the key) picks the table. The roughage
        // page offers roughages only.
        return QStringLiteral(
            "update SSTRGabenEntzuege as g set StoffName = k.Einzelfuttermittel, D_Kuerzel = k.Art, "
            "StoffUnterGruppeNr = k.FM_GRUPPE, HP_N_Brutto = k.N_kgt_tFM, HP_N_Verluste = 0, "
            "HP_N_Netto = k.N_kgt_tFM, HP_P = k.P_kgt_tFM, IstPflanzlich = k.IstPflanzlich, BiogasVerlust = 5.0, "
            "Herkunft_Nr = k.Herkunft_Nr "
            "from AlleFutter as k where k.BetriebsNr = :BNr and k.FM_NR = g.StoffNr and k.Art = g.D_Kuerzel "
            "and (g.StoffGruppeNr <> 11 or k.ArtNr = 2) and g.ID = :ID");
    // Groups without a pick list, such as losses, get an empty statement.
    default:
        return {};
    }
}

// The loss rate is chosen by the applied row's own Jahr. For example, Jahr 2019 takes
// Aufbringverluste and Jahr 2020 takes Aufbringverluste2020.
QString SsDuengerKopieSql()
{
    return QStringLiteral(
        "update AusbringeungDMeigene as a set Kultur = k.OrgDng, N_Brutto = k.NT, "
        "N_VerlusteAusbring = iif(a.Jahr < 2020, k.Aufbringverluste, k.Aufbringverluste2020) "
        "from S_OrgDung as k where k.BetriebsNr = :BNr and k.OrgDngNummer = a.ArtNr and a.ID = :ID");
}

// HP_Zugang becomes Menge and the item's group number becomes GruppenNr, with the same 2020 switch
// for the loss rate as the copy above. Nothing in the statement looks for rows already taken over,
// so each run inserts the whole set again.
QString SsDuengerUebernahmeSql()
{
    return QStringLiteral(
        "insert into AusbringeungDMeigene ( BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Menge, N_Brutto, "
        "N_VerlusteAusbring ) select BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, HP_Zugang, "
        "HP_N_Brutto, iif( Duengejahr >= 2020, Aufbringverluste2020, Aufbringverluste ) as N_Verluste "
        "from SSTRGabenEntzuege where BetriebsNr = :BNr and Duengejahr = :Jahr and StoffGruppeNr in ( 4, 5 ) "
        "and IsBiogas = 0 order by ID");
}

const QStringList& SsVerlustKategorien()
{
    return Auswahllisten::verlustKategorien();
}

// An unknown category number gives none. HP_P is always 0, and the per-unit nitrogen and its
// reference unit come from Auswahllisten.
std::optional<SsVerlustVorgabe> SsVerlustKategorie(int stoffNr)
{
    const std::optional<Auswahllisten::Verlustkategorie> k = Auswahllisten::verlustKategorie(stoffNr);
    if (!k)
        return std::nullopt;
    return SsVerlustVorgabe{k->name, k->nJeEinheit, 0.0, k->bezugseinheit};
}

// A null value yields -1 but leaves ok false, so it is passed on as no value. A non-numeric value
// fails the same way. A value such as 1 is passed as 1.
std::optional<SsLegumBezug> SsLegumBezugVon(const QVariant& isLegumPauschal)
{
    bool ok = false;
    const int b = isLegumPauschal.isNull() ? -1 : isLegumPauschal.toInt(&ok);
    return Auswahllisten::legumBezug(ok ? std::optional<int>(b) : std::nullopt);
}

// A null key counts as not eggs. Eggs clear the tonne columns HP_Zugang and HP_Abgang, and every
// other product clears NP_Zugang.
TierProduktEingabe TierProduktEingabeFuer(const QVariant& stoffNr)
{
    if (!stoffNr.isNull() && stoffNr.toInt() == kEierNr)
        return {true, {QStringLiteral("HP_Zugang"), QStringLiteral("HP_Abgang")}};
    return {false, {QStringLiteral("NP_Zugang")}};
}

namespace {
double zahl(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}
} // namespace

// Writing !(a > 0) locks the field for 0, negative, null and NaN alike.
bool SchlachtgewichtSperren(const QVariant& ausschlachtung)
{
    return !(zahl(ausschlachtung) > 0);
}

// Converts kg to t. Example: 10 animals of 650 kg each give 10 × 650 × 0.001 = 6.5 t.
double TierMenge(double tiere, double gewicht)
{
    return tiere * gewicht * 0.001;
}

// Ausschlachtung is a percentage. Example: 600 kg at 55 gives 600 × 55 × 0.01 = 330 kg.
double Schlachtgewicht(double lebendgewicht, const QVariant& ausschlachtung)
{
    const double a = zahl(ausschlachtung);
    return a > 0 ? lebendgewicht * a * 0.01 : 0.0;
}

// Inverse of Schlachtgewicht. Example: 330 kg at 55 gives 330 / 0.55 = 600 kg.
std::optional<double> LebendgewichtAusSchlachtgewicht(const QVariant& schlachtgewicht, const QVariant& ausschlachtung)
{
    const double s = zahl(schlachtgewicht);
    const double a = zahl(ausschlachtung);
    // The check on a rules out dividing by zero, and a missing or zero slaughter weight gives none
    // instead of 0.
    if (!(a > 0) || !(s > 0))
        return std::nullopt;
    return s / (a * 0.01);
}

} // namespace Stoffstrom
