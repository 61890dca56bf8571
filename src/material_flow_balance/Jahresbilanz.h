#pragma once

// The year aggregate of the material-flow balance (dsBilanz): N and P of the
// farm's items of one fertiliser year summed by material group, in kg per
// farm, with the year record's area, livestock units and stored permitted
// value. One statement per year over the item table's index on farm, year
// and group; empty quantities and contents count as 0.

#include "foundation/data/Datenbank.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace Stoffstrom {

struct JahresBilanz {
    // From the year record; all null when the farm has no record for the
    // year (Nutzflaeche is Ackerland + Gruenland, an empty area counting 0).
    QVariant Duengejahr;
    QVariant Nutzflaeche;
    QVariant GV;
    QVariant Bilanzwert; // Par_25

    // Sums over the items; 0 when no item qualifies. Only the main product
    // counts, except for plant and animal products leaving the farm, where
    // the by-product is added. Losses are summed unsigned.
    double PflanzlErzeugnisse_N = 0, PflanzlErzeugnisse_P = 0;
    double SaatgutAbgang_N = 0, SaatgutZugang_N = 0, SaatgutAbgang_P = 0, SaatgutZugang_P = 0;
    double DuengerAbgang_N = 0, DuengerZugang_N = 0, DuengerAbgang_P = 0, DuengerZugang_P = 0;
    double TierDuengerAbgang_N = 0, TierDuengerZugang_N = 0, TierDuengerAbgang_P = 0, TierDuengerZugang_P = 0;
    double SonstDuengerAbgang_N = 0, SonstDuengerZugang_N = 0, SonstDuengerAbgang_P = 0, SonstDuengerZugang_P = 0;
    double BodenHilfAbgang_N = 0, BodenHilfZugang_N = 0, BodenHilfAbgang_P = 0, BodenHilfZugang_P = 0;
    double KSubstratAbgang_N = 0, KSubstratZugang_N = 0, KSubstratAbgang_P = 0, KSubstratZugang_P = 0;
    double PflHilfAbgang_N = 0, PflHilfZugang_N = 0, PflHilfAbgang_P = 0, PflHilfZugang_P = 0;
    double AbfallAbgang_N = 0, AbfallZugang_N = 0, AbfallAbgang_P = 0, AbfallZugang_P = 0;
    double FutterAbgang_N = 0, FutterZugang_N = 0, FutterAbgang_P = 0, FutterZugang_P = 0;
    double TiereAbgang_N = 0, TiereZugang_N = 0, TiereAbgang_P = 0, TiereZugang_P = 0;
    double TierProdAbgang_N = 0, TierProdAbgang_P = 0;
    double Verluste_N = 0, Verluste_P = 0;
    double LeguminosenZugang_N = 0;

    bool vorhanden() const { return !Duengejahr.isNull(); }

    // The balance of the year, from the unrounded sums. Inputs less the
    // unavoidable losses; the farm-manure and other organic fertiliser lines
    // are parts of the fertiliser total and not added again; legumes add
    // nitrogen only.
    long double ZufuhrN() const;
    long double ZufuhrP() const;
    long double AbgabeN() const;
    long double AbgabeP() const;
    long double DifferenzN() const { return ZufuhrN() - AbgabeN(); }
    long double DifferenzP() const { return ZufuhrP() - AbgabeP(); }
};

// The named sums of the aggregate, in the order of the statement's columns.
struct JahresSumme {
    const char* name;
    double JahresBilanz::*feld;
};
const std::vector<JahresSumme>& JahresSummen();

// The aggregate statement; farm and year are bound as ?1 and ?2. It yields
// one row when the farm has a year record for the year, none otherwise.
const QString& JahresBilanzSql();

// Runs the aggregate for a farm and year. Throws tv::DbError.
JahresBilanz JahresBilanzLesen(tv::DbConnection& con, qint64 betrieb, int jahr);

// The aggregates of several years of one farm, the statement prepared once
// (on the first year read) and run again for each year.
class JahresBilanzLeser {
public:
    JahresBilanzLeser(tv::DbConnection& con, qint64 betrieb);
    // Throws tv::DbError; the next year may be read all the same.
    JahresBilanz lesen(int jahr);

private:
    tv::DbConnection& con_;
    qint64 betrieb_;
    tv::DbStatement st_;
};

} // namespace Stoffstrom
