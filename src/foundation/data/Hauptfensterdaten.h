#pragma once

// What the preselection and balance windows read of the main window: its
// connection and the current farm and year records. The subsystems sit below
// the shell, so they get these by reference instead of including the main
// window. The year dataset carries the main window's year rules in its own
// events, so a save of the year record from any window runs them.

#include "foundation/core/Berichtskopf.h"

class TADOModConnection;

namespace tv {
class DbDataSet;
}

struct Hauptfensterdaten {
    TADOModConnection& conDaten;
    tv::DbDataSet& dsBetriebe; // current farm: ID, Betriebsname, EU_NUMMER, Bundesland, ...
    tv::DbDataSet& dsJahr;     // current year: Duengejahr, areas, OEKO_GRUPPE, GFZuschlag, ...
};

// The current farm and year records as the reports print them (an empty
// farming type or number reads 0).
tv::Berichtskopf BerichtskopfLesen(const Hauptfensterdaten& haupt);
