#pragma once

// The decisions of the material-flow window's entry pages, without widgets:
// which items a page (and sub-page) shows and what a new row on it gets, the
// record filter of the permitted-value sub-pages, the statements that copy a
// picked master entry into a row, the loss categories, the legume reference
// and the rules of the animal page. The window only calls these.

#include "preselection/Auswahllisten.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace Stoffstrom {

// Pages of pgcGrund, in this order.
enum SsSeite {
    kSeiteKulturen = 0,
    kSeiteSaatgut = 1,
    kSeiteLeguminosen = 2,
    kSeiteMineralduenger = 3,
    kSeiteTiere = 4,              // sub-page 0 animal products, 1 farm animals
    kSeiteWirtschaftsduenger = 5,
    kSeiteSonstDuenger = 6,       // sub-page 0 other organic fertilisers, 1 other materials
    kSeiteFutter = 7,             // sub-page 0 feeds and substrates, 1 roughage
    kSeiteVerluste = 8,
    kSeiteTiereGve = 9,
    kSeiteZulBilanzwert = 10,
    kSeiteBilanz = 11,
    kSeitenAnzahl = 12,
};

// Sub-groups of group 7 (StoffUnterGruppeNr = S_TierischeProdukte.PGruppen_NR).
enum TTierUnterGruppe { tuNutztiere = 1, tuTierischeProdukte = 2 };

// The filter text of the item dataset on a page; empty where the page leaves
// the filter as it is (livestock units, permitted value, balance).
QString SsSeitenFilter(int seite, int unterseite);

// What a new row on a page gets: its group and, where the page shows only one
// sub-group (the two animal sub-pages), that sub-group, so that the row stays
// on the page it was added on even before anything is picked. Group 0: the
// page adds no items.
struct SsNeuerPosten {
    int gruppe = 0;
    std::optional<int> unterGruppe;
};
SsNeuerPosten SsSeitenPosten(int seite, int unterseite);

// Record filter of the item dataset by GabenFilterModus: 0 every row; 1 the
// plant substrates of biogas plants (groups 4, 5, 6, 8, 999, of plant origin
// and fed to a biogas plant); 2 every biogas input (groups 4, 5, 6, 8).
bool GabenFilterAkzeptiert(int modus, int stoffGruppeNr, bool istPflanzlich, bool isBiogas);

// Sub-pages of the permitted value (pgcBilanzWert), in this order.
enum SsBilanzwertSeite {
    kBwTierhaltung = 0,
    kBwSubstrate = 1,
    kBwGaerreste = 2,
    kBwGrobfutterTiere = 3,
    kBwGrobfutterSaldo = 4,
    kBwDuenger = 5,
    kBwErgebnis = 6,
};
// What entering a sub-page sets: the record filter mode of the items, their
// filter text (none: unchanged) and the filter of the own-livestock rows.
struct SsBilanzwertFilter {
    int gabenModus = 0;
    std::optional<QString> gabenFilter;
    std::optional<QString> tierFilter;
};
SsBilanzwertFilter SsBilanzwertSeitenFilter(int unterseite);

// --- master-value copies ------------------------------------------------------
//
// Each statement copies the master entry named by the row's key into the row
// :ID and touches nothing else; :BNr is the farm. The entry is looked up in
// the farm's own list, by key and, for the feeds and roughages of AlleFutter,
// by the kind the row carries in D_Kuerzel (the list's Art), since the two
// tables share keys.

// The item groups with a pick list over master data (1-8, 10, 11); empty for
// the others.
QString SsStammkopieSql(int stoffGruppeNr);
// The applied organic fertiliser :ID from S_OrgDung by its ArtNr; the loss
// rate of its year (Aufbringverluste2020 from 2020 on).
QString SsDuengerKopieSql();
// "Dünger übernehmen": the organic fertilisers taken in (groups 4 and 5, not
// fed to a biogas plant) of farm :BNr and year :Jahr as new applied
// fertilisers, each under a key of its own, without a source.
QString SsDuengerUebernahmeSql();

// --- losses -------------------------------------------------------------------

inline const QString kSsVerlustFrage = QStringLiteral(
    "Anwendung unvermeidbarer Verluste ist nur in Abstimmung mit der zuständigen Stelle zulässig. Fortfahren?");
// Loss categories 1-7 (StoffNr of group 9), by position (the list both
// balances offer).
const QStringList& SsVerlustKategorien();
// What picking a category writes into the row.
struct SsVerlustVorgabe {
    QString StoffName;
    double HP_N_Netto = 0; // 60 for vegetable crops, else 0
    double HP_P = 0;
    QString KATEGORIE_JAHR;
};
std::optional<SsVerlustVorgabe> SsVerlustKategorie(int stoffNr);

// --- legumes ------------------------------------------------------------------

// Reference of a legume's nitrogen fixation (IsLegumPauschal), as on the
// field balance's legume page; jeHektar: HP_N_Brutto := NP_P (per ha), else
// NP_N_Netto (per dt FM).
inline const QStringList& kSsLegumBezugWerte = Auswahllisten::kLegumBezugWerte;
inline const QStringList& kSsLegumBezugTexte = Auswahllisten::kLegumBezugTexte;
using SsLegumBezug = Auswahllisten::LegumBezug;
// None for no reference.
std::optional<SsLegumBezug> SsLegumBezugVon(const QVariant& isLegumPauschal);

// --- animals and animal products ------------------------------------------------

// Hen's eggs, counted in thousands in the by-product columns.
inline constexpr int kEierNr = 19;
// Which quantity the animal-product page takes for an item: eggs in thousands
// (NP_Abgang) or tonnes (HP_Abgang); while the row is edited the other
// product's quantities are cleared.
struct TierProduktEingabe {
    bool eier = false;
    QStringList leeren; // quantity columns set to 0 while editing
};
TierProduktEingabe TierProduktEingabeFuer(const QVariant& stoffNr);
// The slaughter weight is entered only for a product with a slaughter share.
bool SchlachtgewichtSperren(const QVariant& ausschlachtung);
// t live weight of `tiere` animals of `gewicht` kg each.
double TierMenge(double tiere, double gewicht);
// Slaughter weight of a live weight, 0 without a slaughter share.
double Schlachtgewicht(double lebendgewicht, const QVariant& ausschlachtung);
// The live weight of a slaughter weight; none unless both are above 0.
std::optional<double> LebendgewichtAusSchlachtgewicht(const QVariant& schlachtgewicht, const QVariant& ausschlachtung);

} // namespace Stoffstrom
