#pragma once

// What a typed number may be, by the kind of figure it is: the one table of
// bounds that every number input of the program takes its range check from,
// and the one rule for the number cells typed into the result grids.

#include "foundation/core/EigeneKonstanten.h"

#include <QString>

#include <optional>

// The kinds of figure a user types.
enum class Wertart {
    Frei,        // no bounds: dates, years, shown values
    Menge,       // dt, t, m³, t FM, t live weight, thousand eggs; a loss row's ha or head count
    Flaeche,     // ha
    Anzahl,      // animals or stable places
    Ertrag,      // dt/ha
    Gehalt,      // kg (or %) per unit of quantity, per ha, per animal and year
    Stueckgewicht, // kg per animal
    Verhaeltnis, // by-product to main-product ratio
    Prozent,     // losses, shares, dry matter
    Tage,        // days of a year
    Saldo,       // a balance figure per ha: may be negative
};

// The range of a kind, as the input controls apply it (Minwert, MaxWert,
// IsUnsigned, IsGrossKleinTest).
struct Wertebereich {
    long double minwert = 0;
    long double maxwert = 0;
    bool ohneVorzeichen = false;
    MinMaxTest test = Max_Free_Min_Free;
};

// Quantities, areas, head counts and yields stay below a bound that no farm
// reaches; it also keeps every product of a quantity and a content, and the
// sums over a year's rows, far inside what the number format can write.
inline constexpr long double kGroessteMenge = 1e9L;
// Contents of every unit the program uses (kg/dt, kg/t, %, kg/ha, kg per
// animal and year), with room for the oxide forms.
inline constexpr long double kGroessterGehalt = 1e4L;

// Every bounded kind: a value beyond a bound gets the message of that bound
// and is set to it (MKor both ways), so the field never takes a value out
// of range, whatever button is pressed next. Frei: no check.
Wertebereich BereichFuer(Wertart art);

// The kind of a column that number inputs are bound to, by its name (case
// is ignored); nullopt for a column the table does not know.
std::optional<Wertart> WertartFuerFeld(const QString& feld);

// A number cell typed into a result grid, for a figure of kind `art`:
// digits, at most one ",", a "-" only as the first character and only when
// the kind may be negative, and a value inside the kind's bounds. Partial
// texts ("", "-", ",", "12,") pass so that typing can go on.
bool ZellZahlZulaessig(const QString& text, Wertart art);
