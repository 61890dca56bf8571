#pragma once

// Where a window appears and how large it may be: centred on the screen it
// opens on, cut to that screen's free area so that its frame, title bar and
// every button stay on the screen.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace Fensterlage {

// The inner geometry (without frame) of a window that wants `wunsch` and
// needs at least `minimum`, whose frame adds `rahmen`, on a screen whose free
// area is `frei`: as large as wished where it fits, else as large as fits
// (never below `minimum`), and the framed window centred in the free area
// (its top-left corner kept on the screen when it cannot fit).
QRect Einpassen(const QRect& frei, const QSize& wunsch, const QSize& minimum, const QMargins& rahmen);

// Applies Einpassen to a top-level window on the screen it is on (the
// primary screen before it is shown). Before the window is shown its frame
// is not known; a title bar of the style's height is assumed.
void Einpassen(QWidget* fenster, const QSize& wunsch);

// Centres a top-level window on its screen at its present size.
void Zentrieren(QWidget* fenster);

} // namespace Fensterlage
