#pragma once

// The field balance of one farm and year: the year's sums over its items
// (one aggregate over GabenEntzuege) and the record's derived figures.

#include <QString>

#include <array>

namespace tv {
class DbConnection;
}

// The sums of one year in kg per farm, as the year record names them.
// Removals of crops, manure given away and roughage are positive; losses
// (group 9) are negative supplies.
struct FlJahresWerte {
    double HPKultur_N = 0, HPKultur_P = 0, HPKultur_K = 0;
    double NPKultur_N = 0, NPKultur_P = 0, NPKultur_K = 0;
    double Mineral_N = 0, Mineral_P = 0, Mineral_K = 0;
    double ZufuhrTiere_N = 0, ZufuhrTiere_P = 0, ZufuhrTiere_K = 0;
    double AbfuhrTiere_N = 0, AbfuhrTiere_P = 0, AbfuhrTiere_K = 0;
    double OrgDung_N = 0, OrgDung_P = 0, OrgDung_K = 0;
    double SonstDung_N = 0, SonstDung_P = 0, SonstDung_K = 0;
    double Leguminosen_N = 0;
    double TiereGF_N = 0, TiereGF_P = 0, TiereGF_K = 0;
    double GF_ZU_N = 0, GF_ZU_P = 0, GF_ZU_K = 0;
    double GF_AB_N = 0, GF_AB_P = 0, GF_AB_K = 0;
    int Duengejahr = 0;
    double Verlust_N = 0, Verlust_P = 0, Verlust_K = 0;
};

// The derived figures of a year record.
struct FlJahresBilanz {
    double SummeZufuhr_N = 0, SummeZufuhr_P = 0, SummeZufuhr_K = 0;
    double SummeAfuhr_N = 0, SummeAfuhr_P = 0, SummeAfuhr_K = 0;
    double DiffZuAbfuhr_N = 0, DiffZuAbfuhr_P = 0, DiffZuAbfuhr_K = 0;
    double DiffZuAbfuhrHa_N = 0, DiffZuAbfuhrHa_P = 0, DiffZuAbfuhrHa_K = 0;
    double NutzFlaecheOhneBrache = 0; // ha
};

// ackerland + gruenland: the area of the year the record belongs to, so a
// year reads the same per hectare on its own result page and in any later
// year's comparison. Per-hectare figures are 0 without area.
FlJahresBilanz FlJahresBilanzBerechnen(const FlJahresWerte& werte, double ackerland, double gruenland);

// One year of the six the result page shows.
struct FlJahrEintrag {
    enum class Stand {
        OhneJahr,  // the farm has no fertiliser-year row for it
        Vorhanden, // its sums are in `werte`
        Fehler,    // its aggregate failed; `fehler` holds the message
    };
    Stand stand = Stand::OhneJahr;
    FlJahresWerte werte;
    QString fehler;
    // The year record's own areas (empty as 0), read whenever it exists.
    double ackerland = 0;
    double gruenland = 0;
};

// The aggregate behind FlJahresAggregateLesen: one row per fertiliser year of
// the farm ?1 from year ?2 - 5 to ?2, ascending; ?3 to ?8 the roughage
// factors of these six years in turn.
QString FlJahresAggregatSql();

// Runs the aggregate for the selected year and the five before it; entry 0 is
// the selected year - 5, entry 5 the selected year. A database error marks
// the year it struck and every later one as failed (what came before stays);
// it is not thrown. gfZuschlag: the selected year's factor, full value; each
// earlier year's roughage counts with the factor of its own record.
std::array<FlJahrEintrag, 6> FlJahresAggregateLesen(tv::DbConnection& con, int betriebsNr, int jahr,
                                                    double gfZuschlag);
