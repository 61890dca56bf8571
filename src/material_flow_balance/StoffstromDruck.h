#pragma once

// The print buttons of the material-flow window: "ausdrucken" on the balance
// page (the material-flow balance) and "ausdrucken" beside the pages of the
// permitted nitrogen balance value. Both print the main window's current
// farm and year.

#include "material_flow_balance/Stoffstrombericht.h"

#include <functional>

class QWidget;
struct Hauptfensterdaten;

namespace Stoffstrom {

// One run of the material-flow report: the year's livestock units summed and
// the year record re-read (the cover prints GV), the year's items read, then
// "Druckvorschau anzeigen?", the preview page by page, "Jetzt ausdrucken?"
// and the printout after the printer set-up dialog. `raster` holds the texts
// of the balance page's two grids as the window shows them.
void HoftorBilanzDrucken(Hauptfensterdaten& haupt, const SsbRastertexte& raster, QWidget* eltern);
// The same with the texts of the window's balance page as computed for the
// permitted value `modus` (rgBilanzwert).
void HoftorBilanzDrucken(Hauptfensterdaten& haupt, const Bilanzseite& seite, Bilanzwertmodus modus, QWidget* eltern);

// One run of the permitted-value report: the year's livestock units summed
// and the year record re-read, the rows of the seven losses read and the
// value computed anew from them, then the same questions, preview and
// printout. `unterseiteZeigen` is called with the sub-page of the
// permitted-value pages (0 to 6) whose data each page shows, as the page is
// laid out, so the window can select that sub-page and run its change
// handler; after a printout, or a preview to its last page, the last call is
// 6, the value's own sub-page, where the window computes the value anew.
void ZulaessigerBilanzwertDrucken(Hauptfensterdaten& haupt, QWidget* eltern,
                                  const std::function<void(int unterseite)>& unterseiteZeigen = {});

} // namespace Stoffstrom
