#pragma once

// Livestock units of a farm and year: the head counts of the page "Tiere GVE"
// (table Tiere_GVE) times the livestock units per head, summed into the year
// record (DuengeJahr.GV), where the balance page, the reports and the main
// window read them. The sum runs after every post of a head count, when the
// balance page is shown and before each printed report.

#include "material_flow_balance/Postenberechnung.h"

namespace tv {
class DbConnection;
class DbDataSet;
} // namespace tv

namespace Stoffstrom {

// Gesamt_GVE of a row: head count x livestock units per head.
double GesamtGve(double tiere, double gve);

const std::vector<BerechnetesFeld>& TiereGveFelder();
// The OnCalcFields handler of dsTiereGVE.
void dsTiereGVECalcFields(tv::DbDataSet& ds);

// GV := the sum of Tiere x GVE over the farm's rows of the year; empty when
// the year has no rows (an empty head count or factor adds nothing). A year
// record that already holds the sum is not written again. A failing update
// is shown in an information box and GV keeps its value; false then.
bool GveSummeSpeichern(tv::DbConnection& con, qint64 betrieb, int jahr);

// dsTiereGVEAfterPost: the sum above, then the main window's year dataset
// re-read (its grid and calculated fields follow) with the year's row
// current again.
void JahresGveAktualisieren(tv::DbConnection& con, tv::DbDataSet& dsJahr, qint64 betrieb, int jahr);

} // namespace Stoffstrom
