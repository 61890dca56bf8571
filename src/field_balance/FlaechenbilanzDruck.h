#pragma once

// The print button "ausdrucken" of the field-balance window: the report of the
// main window's current farm and year, with the grid texts the window shows.

#include "field_balance/Flaechenbilanzbericht.h"

class QWidget;
struct Hauptfensterdaten;

// The current farm and year records of the main window as the report prints
// them (texts as stored; an empty farming type reads 0).
FlBerichtskopf FlBerichtskopfLesen(const Hauptfensterdaten& haupt);

// One report run: reads the year's items, asks "Druckvorschau anzeigen?",
// shows the preview page by page, asks "Jetzt ausdrucken?", and prints after
// the printer set-up dialog. Reads the database and writes nothing.
void FlaechenBilanzDrucken(Hauptfensterdaten& haupt, const FlRastertexte& raster, QWidget* eltern);
