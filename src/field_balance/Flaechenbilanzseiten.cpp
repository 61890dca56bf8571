/*
 * Turns the window's page and sub-page into an item filter and a group for new rows, using one
 * table lookup. It builds the per-group statements that copy a picked master entry into an item
 * row. Loss categories and the legume reference are passed through from Auswahllisten, and small
 * helpers derive crop yields and quantities. FlSeitenFilter and FlSeitenGruppe share the same
 * table row, so a page's filter and its new-row group always agree.
 */
#include "field_balance/Flaechenbilanzseiten.h"

#include "preselection/Auswahllisten.h"

#include "foundation/core/EigeneTools.h"

#include <array>

namespace {

// One table row per page or sub-page: the group a new row gets and the filter of the item dataset.
struct Seitenzeile {
    int seite;
    int unterseite; // -1: any
    int gruppe;
    const char* filter;
};

// Rows are searched in order, so a -1 row answers for every sub-page of its page. Pages with two
// rows must list both sub-pages explicitly, e.g. kSeiteSonstDung sub-page 1 gives group 6.
constexpr std::array<Seitenzeile, 11> kSeiten{{
    {kSeiteKulturen, -1, 1, "GruppenNr = 1"},
    {kSeiteLeguminosen, -1, 2, "GruppenNr = 2"},
    {kSeiteMinDung, -1, 3, "GruppenNr = 3"},
    {kSeiteTiere, -1, 7, "GruppenNr = 7"},
    {kSeiteOrgDung, -1, 4, "GruppenNr = 4"},
    {kSeiteSonstDung, 0, 5, "GruppenNr = 5"},
    {kSeiteSonstDung, 1, 6, "GruppenNr = 6"},
    // The ruminant rows are added on the own-livestock page.
    {kSeiteGrobfutter, 0, 0, "IsGrobfutterfresser = True and GruppenNr = 7"},
    {kSeiteGrobfutter, 1, 8, "GruppenNr = 8"},
    {kSeiteVerluste, -1, 9, "GruppenNr = 9"},
    {kSeiteErgebnis, -1, 0, ""},
}};

// Returns the first matching row, or nullptr for a page outside the table (such as kSeitenAnzahl);
// the callers turn nullptr into an empty filter and group 0.
const Seitenzeile* zeile(int seite, int unterseite)
{
    for (const Seitenzeile& z : kSeiten)
        if (z.seite == seite && (z.unterseite < 0 || z.unterseite == unterseite))
            return &z;
    return nullptr;
}

// The farm-manure rule of the application loss: an entry without a usable
// loss (empty, 0 or 100 %) counts with 10 %.
const char* const kOhneAbzug = "k.Abzug is null or k.Abzug = 100 or k.Abzug = 0";

} // namespace

QString FlSeitenFilter(int seite, int unterseite)
{
    const Seitenzeile* z = zeile(seite, unterseite);
    return z ? QString::fromLatin1(z->filter) : QString();
}

int FlSeitenGruppe(int seite, int unterseite)
{
    const Seitenzeile* z = zeile(seite, unterseite);
    return z ? z->gruppe : 0;
}

// Groups 2, 9 and any other unlisted number fall to the empty default.
QString FlStammkopieSql(int gruppe)
{
    switch (gruppe) {
    // This statement binds only :ID: the farm comes from the item row itself, matched through
    // g.BetriebsNr = k.BetriebsNr.
    case 1:
        // The crop's by-product ratio comes from the crop (HP_NP_Verh); the
        // areas start again at 0 for the new crop.
        return QStringLiteral(
            "update GabenEntzuege as g set Kultur = k.KULTUR, NP_HP_Verh = k.HP_NP_Verh, TM_H = k.HP_TM, "
            "N_H = k.HP_N, P_H = k.HP_P, K_H = k.HP_K, Herkunft_Nr = k.Herkunft_Nr, TM_N = k.NPGP_TM, "
            "N_N = k.NPGP_N, P_N = k.NPGP_P, K_N = k.NPGP_K, PRODUKT_2 = k.PRODUKT_2, FlaecheHP = 0, FlaecheNP = 0 "
            "from S_Kulturen as k where g.ArtNr = k.FA_NR and g.BetriebsNr = k.BetriebsNr "
            "and g.GruppenNr = 1 and g.ID = :ID");
    case 3:
        return QStringLiteral(
            "update GabenEntzuege as g set Kultur = k.Duengemittel, NP_HP_Verh = 0, TM_H = 100, N_Brutto = k.N, "
            "N_VerlusteAusbring = 0.0, N_H = k.N, P_H = k.P, K_H = k.K, Herkunft_Nr = k.Herkunft_Nr, "
            "D_Kuerzel = k.DuengerGruppe "
            "from S_MinDung as k where g.ArtNr = k.DuengeMittelNr and g.GruppenNr = 3 "
            "and k.BetriebsNr = :BNr and g.ID = :ID");
    case 7:
        // The same copy as on the material-flow window's own-livestock page.
        return Auswahllisten::tierhaltungKopieSql();
    case 4: {
        const QString ohne = QString::fromLatin1(kOhneAbzug);
        // Net N after the application loss. With Abzug 20 and NT 5: 5 * 0.01 * 80 = 4. With Abzug
        // empty, 0 or 100, NT 5 gives 5 * 0.9 = 4.5, and the loss column then records 10.
        const QString netto = QStringLiteral("iif(%1, k.NT * 0.9, k.NT * (0.01 * (100 - k.Abzug)))").arg(ohne);
        return QStringLiteral(
                   "update GabenEntzuege as g set Kultur = k.OrgDng, NP_HP_Verh = 0, TM_H = k.TM, N_Brutto = k.NT, "
                   "N_VerlusteAusbring = iif(%1, 10, k.Abzug), N_H = %2, P_H = k.P, D_Kuerzel = k.D_Kuerzel, "
                   "Herkunft_Nr = k.Herkunft_Nr, K_H = k.K, TM_N = 0, P_N = 0, K_N = 0, N_N = %2, "
                   "Biogasverluste = k.Biogasverluste, Aufbringverluste = k.Aufbringverluste, "
                   "Aufbringverluste2020 = k.Aufbringverluste2020 "
                   "from S_OrgDung as k where g.ArtNr = k.OrgDngNummer and g.GruppenNr = 4 "
                   "and k.BetriebsNr = :BNr and g.ID = :ID")
            .arg(ohne, netto);
    }
    // coalesce(k.Abzug, 0) makes an empty loss mean no deduction, so N_H equals NT. Abzug 100
    // still gives N_H 0, unlike group 4.
    case 5:
        // A fertiliser without an application loss counts with 0 %, not
        // without nitrogen.
        return QStringLiteral(
            "update GabenEntzuege as g set Kultur = k.OrgDng, NP_HP_Verh = 0, TM_H = k.TM, N_Brutto = k.NT, "
            "N_VerlusteAusbring = coalesce(k.Abzug, 0), N_H = k.NT * (0.01 * (100 - coalesce(k.Abzug, 0))), "
            "P_H = k.P, D_Kuerzel = k.D_Kuerzel, Herkunft_Nr = k.Herkunft_Nr, K_H = k.K, TM_N = 0, N_N = 0, "
            "P_N = 0, K_N = 0, Biogasverluste = k.Biogasverluste, Aufbringverluste = k.Aufbringverluste, "
            "Aufbringverluste2020 = k.Aufbringverluste2020 "
            "from S_OrgDung as k where g.ArtNr = k.OrgDngNummer and g.GruppenNr = 5 "
            "and k.BetriebsNr = :BNr and g.ID = :ID");
    case 6:
        return QStringLiteral(
            "update GabenEntzuege as g set Kultur = k.Stoff, NP_HP_Verh = 0, TM_H = 100, N_Brutto = k.N, "
            "N_VerlusteAusbring = 0.0, D_Kuerzel = k.StoffGruppe, StoffUnterGruppeNr = k.StoffGruppeNr, "
            "Herkunft_Nr = k.Herkunft_Nr, Biogasverluste = 0.0, N_H = k.N, P_H = k.P, K_H = k.K "
            "from S_AndereStoffe as k where g.ArtNr = k.StoffNr and g.GruppenNr = 6 "
            "and k.BetriebsNr = :BNr and g.ID = :ID");
    // Only the bought-roughage columns are written: nutrients, dry matter, name and origin; loss
    // and gross-N columns keep their previous values.
    case 8:
        return QStringLiteral(
            "update GabenEntzuege as g set Kultur = k.MIBEZ, N_H = k.MI_N, P_H = k.MI_P, K_H = k.MI_K, "
            "Herkunft_Nr = k.Herkunft_Nr, TM_H = k.MI_TM "
            "from S_GrobFutter as k where g.ArtNr = k.MICODE and g.GruppenNr = 8 "
            "and k.BetriebsNr = :BNr and g.ID = :ID");
    default:
        return {};
    }
}

const QStringList& FlVerlustKategorien()
{
    return Auswahllisten::verlustKategorien();
}

std::optional<FlVerlustVorgabe> FlVerlustKategorie(int artNr)
{
    const std::optional<Auswahllisten::Verlustkategorie> k = Auswahllisten::verlustKategorie(artNr);
    if (!k)
        return std::nullopt;
    return FlVerlustVorgabe{k->name, k->nJeEinheit, k->bezugseinheit};
}

QString FlVerlustHinweis(int artNr)
{
    // Every other category, and any unknown number, gets an empty text, so the caller shows
    // nothing.
    if (artNr != 1)
        return {};
    return QStringLiteral("Gilt nicht für Flächen, auf denen Chicoréerüben, Kürbis, Möhren, Pastinaken, "
                          "Schwarzwurzeln, Speiserüben, Stangenbohnen, Wurzelpetersilie oder "
                          "Trockenspeisezwiebeln angebaut wurden.");
}

std::optional<FlLegumBezug> FlLegumBezugVon(std::optional<int> isLegumPauschal)
{
    return Auswahllisten::legumBezug(isLegumPauschal);
}

double FlErtrag(double menge, double flaeche)
{
    // The division goes through Dividiere, which the header states yields 0 without area; its
    // result is narrowed back to double.
    return double(Dividiere(menge, flaeche));
}

double FlMenge(double ertrag, double flaeche)
{
    // The product is formed in long double and rounded to double once, e.g. yield 7.5 on 4 ha
    // gives 30.
    return double(static_cast<long double>(ertrag) * flaeche);
}

std::optional<double> FlNebenproduktErtrag(const QString& produkt2, double hpErtrag, double npHpVerh)
{
    // The label is trimmed but compared case-sensitively, so " Nebenprodukt " qualifies and
    // "nebenprodukt" does not.
    if (produkt2.trimmed() != QLatin1String("Nebenprodukt"))
        return std::nullopt;
    // Main yield times the by-product ratio, e.g. 80 * 0.9 = 72.
    return double(static_cast<long double>(hpErtrag) * npHpVerh);
}
