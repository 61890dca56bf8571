#pragma once

// Supply and removal of N, P and K of one field-balance item (a row of
// GabenEntzuege), and the intermediate figures of own livestock. One function
// of the row's stored columns and the year's roughage factor; the item grids,
// the entry panels and the printed report all take their figures from it.

#include "foundation/data/Datenbank.h"

#include <QString>

#include <optional>
#include <vector>

namespace tv {
class DbDataSet;
}

// The stored columns the calculation reads. An empty column is 0 here (and an
// empty flag false), except N_H_Leer, which the reader sets for an empty N_H.
struct FlPosten {
    int GruppenNr = 0;
    int ArtNr = 0;
    double FlaecheHP = 0;
    double Menge_HP = 0;
    double Menge_NP = 0;
    double Menge_HP_Abfuhr = 0;
    double Menge_HP_AbfuhrZukauf = 0;
    double N_Brutto = 0;
    double N_VerlusteAusbring = 0;
    double N_H = 0;
    double P_H = 0;
    double K_H = 0;
    double N_N = 0;
    double P_N = 0;
    double K_N = 0;
    // An other organic fertiliser (group 5) copied without an application
    // loss stores no net N; it then counts with its gross N less the row's
    // loss rate, itself 0 when empty.
    bool N_H_Leer = false;
    double FestmistTiere = 0;
    double GuelleTiere = 0;
    double WeideTiere = 0;
    double FestmistTage = 0;
    double GuelleTage = 0;
    double WeideTage = 0;
    double N_VerlusteWeide = 0;
    double N_VerlusteFestmist = 0;
    double N_VerlusteGuelle = 0;
    double N_VerlusteFestmistStall = 0;
    double N_VerlusteGuelleStall = 0;
    bool FestMistVerkauft = false;
    bool GuelleVerkauft = false;
    double GF_N = 0;
    double GF_P = 0;
    double GF_K = 0;
    double GF_ZU = 0;
    double GF_AB = 0;
    int Herkunft_Nr = 0; // 0 also for empty
};

// Every calculated field of an item row. A field that the row's group does not
// compute stays empty (std::nullopt), so its grid cell stays blank.
struct FlPostenWerte {
    using Wert = std::optional<double>;
    Wert N_H_Abfuhr, P_H_Abfuhr, K_H_Abfuhr;
    Wert N_N_Abfuhr, P_N_Abfuhr, K_N_Abfuhr;
    Wert N_Ges_Abfuhr, P_Ges_Abfuhr, K_Ges_Abfuhr;
    Wert N_Ges_Zufuhr, P_Ges_Zufuhr, K_Ges_Zufuhr;
    Wert N_VerlustInvers;
    Wert N_BruttoWeide, N_BruttoFestmist, N_BruttoGuelle;
    Wert N_ZufuhrWeide, P_ZufuhrWeide, K_ZufuhrWeide;
    Wert N_ZufuhrFestmist, P_ZufuhrFestmist, K_ZufuhrFestmist;
    Wert N_ZufuhrGuelle, P_ZufuhrGuelle, K_ZufuhrGuelle;
    Wert N_AbfuhrFestmist, P_AbfuhrFestmist, K_AbfuhrFestmist;
    Wert N_AbfuhrGuelle, P_AbfuhrGuelle, K_AbfuhrGuelle;
    // The loss rate the solid-manure and slurry figures used: the stall loss
    // when all of it is given away, else the stall-and-field loss.
    Wert N_VerlustTierFestmist, N_VerlustTierGuelle;
    Wert GFHaltungstage;
    Wert GF_N_Ges, GF_P_Ges, GF_K_Ges;
    Wert GFUTTER_N_ZU, GFUTTER_P_ZU, GFUTTER_K_ZU;
    Wert GFUTTER_N_AB, GFUTTER_P_AB, GFUTTER_K_AB;
    int TierDurchschnitt = 0; // yearly average stock, halves to even
    QString Herkunft;
};

// gfZuschlag: the year's roughage surcharge factor (1.15 to 1.25), the full
// value. Products and quotients run in long double; every field is stored as
// double, and later fields build on the stored value, as the dataset does.
FlPostenWerte FlPostenBerechnen(const FlPosten& posten, double gfZuschlag);

// A numeric calculated field by its name (case-insensitive); empty for a name
// that is no numeric calculated field.
FlPostenWerte::Wert FlPostenFeld(const FlPostenWerte& werte, const QString& name);

// --- adapter for the item dataset

// One calculated field to declare on the item dataset.
struct FlBerechnetesFeld {
    QString name;
    tv::FeldTyp typ;
    int groesse;
};
// All calculated fields of the item dataset, in the order above; the window
// declares them from here (addCalculatedField) before opening.
const std::vector<FlBerechnetesFeld>& FlBerechneteFelder();
void FlBerechneteFelderAnlegen(tv::DbDataSet& ds);

// Reads the current (or calculated) row of a dataset over GabenEntzuege.
FlPosten FlPostenAusDatensatz(const tv::DbDataSet& ds);
// The onCalcFields handler: reads the row, calculates, writes every
// calculated field (empty ones as null).
void FlPostenFelderBerechnen(tv::DbDataSet& ds, double gfZuschlag);
