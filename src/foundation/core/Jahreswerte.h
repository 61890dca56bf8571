#pragma once

// What a fertiliser-year record yields beyond its stored columns, for the
// main window's year list and for both balances, which read earlier years'
// records themselves: the roughage surcharge and whether per-hectare
// figures can exist at all.

#include <QString>

struct Grobfutterzuschlag {
    double verhaeltnis; // grassland share of the roughage area, per cent
    double zuschlag;    // surcharge factor, 1.15 to 1.25
    double prozent;     // surcharge in per cent
};
// From the roughage areas (field forage, grassland), each empty as 0.
Grobfutterzuschlag Zuschlag(double ackerfutter, double gruenland);

// True when a year's area (arable land + grassland, empty as 0) leaves
// every per-hectare figure at 0: the safe division has nothing to divide by.
bool FlaecheFehlt(double nutzflaeche);
// The notice a result page shows beside its figures then; empty otherwise.
QString FlaecheFehltHinweis(double nutzflaeche);
// "-": what a comparison shows for a per-hectare figure of a year on record
// without an area, where the 0 of the safe division must not count as one.
QString OhneFlaecheText();
