#pragma once

#include <QApplication>
#include <QPointF>
#include <QPointer>

#include <cstddef>

#include <deque>
#include <memory>
#include <vector>

class QWindow;

namespace tv {

// The program's application object (the program and the window tests
// create it in place of a plain QApplication). It gives every drop-down list
// the program's style (`Programmstil`) and keeps mouse input in the order it
// came:
//
// - A mouse or wheel event that reaches a window while an event of that
//   same window is still being handled was delivered early by a nested
//   event loop (the keyboard flush after a farm's save, which a click's
//   focus change started, delivered the click's release before its press).
//   It is held back and delivered as soon as that handling ends.
// - A modal window that opens meanwhile blocks the window: what was held
//   for it goes, as Qt drops every click on a blocked window, but the
//   release of the left press being handled (a double click's second press
//   as well: it comes as a double-click event). The clicks in the modal window
//   made the window forget which control took that press; once the press
//   has been handled, that control gets the release (the one held back, or,
//   when the block swallowed it and the button is up, one made from the
//   press), so the click acts once and no button stays drawn pressed.
//
// While a popup runs its own loop (a context menu), nothing is held: the
// popup needs the clicks that close it. The program runs no other nested
// loop of its own than the flush and modal windows.
class Anwendung : public QApplication {
    Q_OBJECT
public:
    Anwendung(int& argc, char** argv);
    ~Anwendung() override;

    bool notify(QObject* empfaenger, QEvent* ereignis) override;

    // Events held back at the moment (for tests).
    int zurueckgehalten() const { return int(zurueck_.size()); }

private:
    struct Behandlung {
        QPointer<QWindow> fenster;
        // A left press (or a double click's second press) that reached its
        // window from the platform.
        bool druck = false;
        bool blockiert = false;
        // The control that took the press, and where it was made.
        QPointer<QWidget> ziel;
        QPointF global;
        Qt::KeyboardModifiers tasten;
        ulong zeit = 0;
    };
    struct Gehalten {
        QPointer<QWindow> fenster;
        std::unique_ptr<QEvent> ereignis;
        // The release of a press a modal window interrupted: it goes to the
        // control that took the press, or nowhere.
        bool anZiel = false;
        QPointer<QWidget> ziel;
    };

    bool inBehandlung(const QWindow* fenster) const;
    void blockiert(const QWindow* fenster);
    void nachBlockade(const Behandlung& b);
    void loslassenAn(QWidget* ziel, QPointF global, Qt::KeyboardModifiers tasten, ulong zeit);
    void nachholen();

    std::vector<Behandlung> laufend_;
    std::deque<Gehalten> zurueck_;
    // The depth of the list of handlings at which the queue is being
    // delivered, -1 while it is not.
    std::ptrdiff_t nachholTiefe_ = -1;
};

} // namespace tv
