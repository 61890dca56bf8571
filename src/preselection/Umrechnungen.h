#pragma once

// Nutrient contents kept as element and as oxide: leaving one input of an
// own-entry form fills its partner. One table of (input, list, from field,
// factor, to field) drives the one handler. Beside it, the texts the master
// lists derive from stored codes on every fetch.

#include "preselection/Stammlisten.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace tv {
class DbDataSet;
}

namespace Vorauswahl {

// Conversion factors; the two directions are not exact inverses.
inline constexpr long double kPzuP2O5 = 2.2914L;
inline constexpr long double kP2O5zuP = 0.4364L;
inline constexpr long double kKzuK2O = 1.205L;
inline constexpr long double kK2OzuK = 0.83L;

struct Umrechnung {
    QString eingabe; // name of the input whose exit converts
    Liste liste;
    QString von;
    long double faktor;
    QString nach;
};

const std::vector<Umrechnung>& umrechnungen();
// The conversion bound to an input, or nullptr.
const Umrechnung* umrechnungFuer(const QString& eingabe);

// value × factor in extended precision, stored as a double without rounding.
double umgerechnet(double wert, long double faktor);
// Writes the partner field of the current row from the input's field (an
// empty value counts as 0); the dataset is being edited.
void umrechnen(tv::DbDataSet& ds, const Umrechnung& u);

// --- calculated fields ---------------------------------------------------------

// Name of a crop group (FA_GRUPPE); empty for an unknown code.
QString fruchtartGruppenName(const QVariant& code);
// "Tiere" for PGruppen_NR 1, else "tierisches Produkt".
QString produktart(const QVariant& pGruppe);
// "kg/t Lebendgewicht" for PGruppen_NR 1, else "kg/t".
QString einheit(const QVariant& pGruppe);

// Declares a list's calculated fields (before it is opened) and fills them
// (its OnCalcFields).
void berechneteFelderAnlegen(Liste l, tv::DbDataSet& ds);
void felderBerechnen(Liste l, tv::DbDataSet& ds);

} // namespace Vorauswahl
