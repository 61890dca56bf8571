#pragma once

// Drawing of recorded report pages and the print flow every report shares.

#include "foundation/print/Berichtsabschnitt.h"

class QWidget;
class TDruckausgabe;

namespace tv {

// Draws a recorded page on the engine's current page (printer or preview).
void SeiteZeichnen(TDruckausgabe& druck, const Berichtsseite& seite);

// The page driver of one pass.
// Vorschau: page p from 1, each a preview window of its own: result 3
// ("Abbrechen") ends the preview, 33 ("Voriger   ") goes back one page (page 1
// stays), any other result goes on; going on from the last page ends it.
// Drucker: the printer set-up dialog (declined: nothing is printed, no
// message), then all pages of the printer pass.
void BerichtsseitenAusgeben(TDruckausgabe& druck, const Berichtsvorlage& bericht, Ausgabemodus modus,
                            QWidget* eltern);

// One report run: landscape; "Druckvorschau anzeigen?" Yes: the preview pass
// (factor 0.15), then "Jetzt ausdrucken?" Yes: the printer pass; No to the
// first question: the printer pass at once.
void BerichtDrucken(const Berichtsvorlage& bericht, QWidget* eltern);

} // namespace tv
