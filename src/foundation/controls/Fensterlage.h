#pragma once

// Where a window appears and how large it may be: centred on the screen it
// opens on, cut to that screen's free area (panels of the desktop and the
// window manager's frame taken off) so that its title bar and every button
// stay on the screen; and pages whose contents cannot shrink as far as the
// window scroll instead of losing their lower part.

#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QTabWidget;
class QWidget;

namespace Fensterlage {

// The inner geometry (without frame) of a window that wants `wunsch` and
// needs at least `minimum`, whose frame adds `rahmen`, on a screen whose free
// area is `frei`: as large as wished where it fits, else as large as fits
// (never below `minimum`), and the framed window centred in the free area
// (its top-left corner kept on the screen when it cannot fit).
QRect Einpassen(const QRect& frei, const QSize& wunsch, const QSize& minimum, const QMargins& rahmen);

// What the height of a wished size measures: the inner area, or the whole
// window with its title bar and frame (a window whose height is given as
// "the window height").
enum class Hoehe { Innen, MitRahmen };

// Applies Einpassen to a top-level window on the screen it is on (the
// primary screen before it is shown). Before the window is shown its frame
// is not known: the frame of a window already on the screen is taken, else
// a title bar of the style's height; when the window manager's real frame
// turns out different once the window is shown, the window is fitted again
// with it (once).
void Einpassen(QWidget* fenster, const QSize& wunsch, Hoehe hoehe = Hoehe::Innen);

// Centres a top-level window on its screen at its present size (cut to the
// screen when it is larger).
void Zentrieren(QWidget* fenster);

// Centres a window about to be shown at the size it will open with and cuts
// it to the screen (for one that opens maximised: the size it is restored
// to). The dialog service
// does this for every modal window; a window with sizes of its own fits
// itself again when it is shown.
void VorDemZeigen(QWidget* fenster);

// Puts the contents of `seite` (its layout with every widget in it) into a
// scroll area that fills `seite`: the contents take the room they are given
// down to their smallest size (a grid gives up its height first, panels and
// button bars have none to give), and below that the page scrolls, always to
// the control that gets the focus (see FokusZeigen). `seite` keeps its
// identity, its palette and its place; a second call does nothing.
QScrollArea* Rollbar(QWidget* seite);

// Scrolls `rolle` so that `w`, a control inside it, is in view (of one
// larger than the view, its top-left part). Rollbar does this whenever the
// focus moves to a control of the page other than by a click: a keyboard
// user sees where he types.
void FokusZeigen(QScrollArea* rolle, QWidget* w);

// Rollbar for every page of `reiter` (for a page that is a page control
// itself, for each of its pages).
void SeitenRollbar(QTabWidget* reiter);

} // namespace Fensterlage
