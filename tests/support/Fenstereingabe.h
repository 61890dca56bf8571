#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QComboBox;
class QWidget;

// Input as the window system delivers it: queued, and handled only when the
// event loop (or a nested one) gets to it. A touchpad tap, a remote desktop
// or a briefly busy PC hand over a press and its release at once; QTest
// delivers each of them on the spot and cannot show what happens when the
// release waits in the queue while the press is being handled.
namespace Fenstereingabe {

// Queues a move to the point, then press and release of the left button
// there, as one tap. The point is in `ziel`'s coordinates, its centre by
// default.
void tippen(QWidget* ziel, QPoint punkt = QPoint(-1, -1));
// Queues two taps in quick succession at one point, a double click.
void doppelklick(QWidget* ziel, QPoint punkt = QPoint(-1, -1));
// Queues a turn of the mouse wheel by `schritte` notches (negative: down)
// over the point.
void rad(QWidget* ziel, int schritte, QPoint punkt = QPoint(-1, -1));
// Queues press and release of a key for the window that has the focus.
void taste(QWidget* fenster, int taste, const QString& text = {});
// Delivers everything queued so far (nested loops on the way included).
void abarbeiten();

// The middle of a combo box's arrow, in the box's coordinates: where a user
// clicks to open its list.
QPoint pfeil(QComboBox* box);
// The open list of a combo box on the screen, an empty rectangle while it
// is closed.
QRect offeneListe(QComboBox* box);

} // namespace Fenstereingabe
