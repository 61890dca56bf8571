#pragma once

// The pick lists of the two balance windows over the farm's master data:
// what the user marked in the preselection window is what the balances
// offer. Each list is an SQL text with the one named parameter :BNr (the
// current farm), so a balance window opens it on its dataset with
// SetzeParameter(ds, "BNr", tv::FeldTyp::Integer, farm).
//
// Only rows with Auswahl set are offered, except other materials
// (S_AndereStoffe holds only the farm's own entries and has no flag). Names
// sort with the German collation; a list with no natural order is ordered by
// its row identity, so that its first row is stable.

#include <QString>
#include <QStringList>

#include <optional>

namespace Auswahllisten {

// Name of the farm parameter of every list.
inline const QString BetriebParameter = QStringLiteral("BNr");

enum class Liste {
    // field balance window
    FlKultur,         // dsKultur: crops with a business key
    FlLeguminosen,    // dsLeguminosen
    FlMinDung,        // dsMinDung
    FlOrgDung,        // dsOrgDung: farm manure, OrgDngGrpNummer < 5
    FlSonstDung,      // dsSonstDung: other organic fertilisers, >= 5
    FlAndereStoffe,   // dsAndereStoffe: all of the farm's other materials
    FlTiere,          // dsTiere: animal categories
    FlGrobFutter,     // dsGrobFutter: roughages
    // material-flow window
    SsKultur,         // dsKultur: plant products
    SsSaatgut,        // dsSaatgut: seed (condition by the farm's state code)
    SsLeguminosen,    // dsLeguminosen
    SsMindung,        // dsMindung
    SsOrgdung,        // dsOrgdung: farm manure, OrgDngGrpNummer < 5
    SsSonstdung,      // dsSonstdung: other organic fertilisers, >= 5
    SsAndereStoffe,   // dsAndereStoffe: all of the farm's other materials
    SsAlleOrgDung,    // dsAlleOrgDung: applied organic fertilisers
    SsTierErzeugnisse, // dsTierErzeugnisse: animals and animal products
    SsFutter,         // dsFutter: feeds and roughages of the view AlleFutter
    SsTiere,          // dsTiere: animal categories (permitted value)
};

struct Auswahlliste {
    QString sql;        // the query, farm parameter :BNr
    QString schluessel; // key field the item row stores (ArtNr / StoffNr)
    QString anzeige;    // field the pick list shows
    // Only for SsFutter: the kind column (1 feed, 2 roughage). Feeds and
    // roughages come from two tables, so a key is told apart only together
    // with its kind: locate a pick by both, never by the key alone.
    QString art;
};

// The edition whose seed list names the crops 55 to 59.
inline constexpr int kBundeslandOstholm = 13;

// `bundesland` is the farm's state code; only the seed list depends on it.
Auswahlliste auswahlliste(Liste liste, int bundesland = kBundeslandOstholm);

// The copy of a picked animal category (S_Tiere, key TA_NR in ArtNr) into
// the own-livestock row :ID of GabenEntzuege, which both balance windows
// edit; :BNr is the farm. The four loss rates of the row are 100 minus the
// master's retained shares, the slurry loss to the field from the 2020
// column from fertiliser year 2020 on.
QString tierhaltungKopieSql();

// The fixed list of the loss pages of both balances: the seven loss
// categories (numbered 1-7 by position) and what picking one proposes: 60 kg
// N per unit for vegetable crops, else 0, and the reference unit, animals or
// stable places for the two animal categories, else the area.
const QStringList& verlustKategorien();
struct Verlustkategorie {
    QString name;
    double nJeEinheit = 0;
    QString bezugseinheit;
};
std::optional<Verlustkategorie> verlustKategorie(int nr);

// The reference of a legume's nitrogen fixation (IsLegumPauschal), the fixed
// list of both legume pages: 0 per dt fresh matter of the main harvest
// product, 1 per ha of cropped area, with the unit texts of the row.
inline const QStringList kLegumBezugWerte{QStringLiteral("0"), QStringLiteral("1")};
inline const QStringList kLegumBezugTexte{QStringLiteral("dt FM Haupternteprodukt"), QStringLiteral("ha Anbaufläche")};
struct LegumBezug {
    bool jeHektar = false; // the fixation per ha, else per dt FM
    QString LegumMenge;
    QString LegumGehalt;
};
// None for no or an unknown reference.
std::optional<LegumBezug> legumBezug(std::optional<int> isLegumPauschal);

} // namespace Auswahllisten
