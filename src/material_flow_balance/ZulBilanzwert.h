#pragma once

// The permitted nitrogen balance value of a farm and year (kg N per farm): a
// permitted surplus of 50 kg N per hectare of arable land and grassland plus
// eight recognised nitrogen losses. Computed when the last sub-page of the
// page "zul. Bilanzwert" is entered, stored into the year record (Par_17 to
// Par_25) by "Übergabe an Bilanz"; the balance and the report read the
// stored values.

#include "material_flow_balance/Postenberechnung.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tv {
class DbConnection;
class DbDataSet;
} // namespace tv

namespace Stoffstrom {

// What the eight parts are computed from: the year record's areas, the
// own-livestock rows of the field balance (GruppenNr 7), the material-flow
// items and the applied organic fertilisers of the farm and year. The rows
// may hold more than the parts use; the computation selects by group, flags
// and source itself. Empty values are 0.
struct ZulBilanzwertEingaben {
    double Ackerland = 0;
    double Gruenland = 0;
    double GFFlaecheAckerfutter = 0;
    double GFFlaecheGruenland = 0;
    std::vector<TierhaltungZeile> tiere;
    std::vector<PostenZeile> posten;
    std::vector<DuengerZeile> duenger;
};

struct ZulBilanzwert {
    double Par_17 = 0; // permitted surplus, 50 kg N/ha
    double Par_18 = 0; // stable and storage of farm manure
    double Par_19 = 0; // storage of plant digester substrates
    double Par_20 = 0; // storage of digestates
    double Par_21 = 0; // application of own organic fertilisers
    double Par_22 = 0; // application of organic fertilisers taken in
    double Par_23 = 0; // storage of roughage
    double Par_24 = 0; // pasture
    double Par_25 = 0; // sum of the eight
    // Par_17 .. Par_25 by their number.
    double wert(int parNr) const;
};

ZulBilanzwert ZulBilanzwertBerechnen(const ZulBilanzwertEingaben& e);

// The items the biogas parts count, and the printed report lists: inputs of
// a biogas plant (farm manure, other organic fertilisers and feeds marked
// for it; Par_20), and of those the ones of plant origin (Par_19).
bool IstBiogaseinsatz(const PostenZeile& p);
bool IstPflanzlichesGaersubstrat(const PostenZeile& p);

// The nine lines as the page and the report label them, Par_17 to Par_25.
const QStringList& ZulBilanzwertZeilen();

// The inputs of a farm and year from the database; none when the farm has
// no year record for it. Throws tv::DbError.
std::optional<ZulBilanzwertEingaben> ZulBilanzwertEingabenLesen(tv::DbConnection& con, qint64 betrieb, int jahr);
// Read and computed; none without a year record. Throws tv::DbError.
std::optional<ZulBilanzwert> ZulBilanzwertErmitteln(tv::DbConnection& con, qint64 betrieb, int jahr);

// "Übergabe an Bilanz": the year record (the main window's dsJahr, on the
// farm's year) takes Par_17 .. Par_25 and is posted, which runs the year
// rules; without a value the nine columns are emptied. A failing edit or
// post is shown in an information box and the edit cancelled, so the year
// record keeps its stored values.
void ZulBilanzwertUebergeben(tv::DbDataSet& dsJahr, const std::optional<ZulBilanzwert>& wert);

} // namespace Stoffstrom
