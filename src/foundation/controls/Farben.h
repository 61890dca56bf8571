#pragma once

#include <QColor>
#include <QFont>

// Colours and the window font shared by all windows.
inline const QColor kPanelFarbe(197, 234, 179);     // panels of the windows, result grid cells
inline const QColor kSummenFarbe(108, 226, 52);     // sum and result cells of the result grids
inline const QColor kFehlerFarbe(243, 175, 175);    // missing required values
inline const QColor kNurLesenFarbe(252, 252, 194);  // read-only fields
inline const QColor kEingabeFarbe(202, 228, 249);   // a result cell that holds what the user typed

// "Tahoma", 8 points, as the windows are laid out in.
QFont FensterSchrift(int punkte = 8, bool fett = false);
// Paints a widget's background in the panel colour.
void PanelFaerben(class QWidget* w);
// Draws the frame by which a grid (any item view) that has the focus shows
// it, so a keyboard user sees where the keys act; called at the end of the
// view's paint event.
void FokusRahmenZeichnen(class QAbstractItemView& sicht);
