#pragma once

// The print buttons of the material-flow window: "ausdrucken" on the balance
// page (the material-flow balance) and "ausdrucken" beside the pages of the
// permitted nitrogen balance value. Both print the main window's current
// farm and year.

#include "material_flow_balance/Stoffstrombericht.h"

class QWidget;
struct Hauptfensterdaten;

namespace Stoffstrom {

// One run of the material-flow report: the year's livestock units summed and
// the year record re-read (the cover prints GV), the year's items read, then
// "Druckvorschau anzeigen?", the preview page by page, "Jetzt ausdrucken?"
// and the printout after the printer set-up dialog. `raster` holds the texts
// of the balance page's two grids as the window shows them.
void HoftorBilanzDrucken(Hauptfensterdaten& haupt, const SsbRastertexte& raster, QWidget* eltern);

} // namespace Stoffstrom
