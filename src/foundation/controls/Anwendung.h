#pragma once

#include <QApplication>
#include <QPointF>
#include <QPointer>

#include <cstddef>

#include <deque>
#include <memory>
#include <vector>

class QInputEvent;
class QPointingDevice;
class QWindow;

namespace tv {

// The program's application object (the program and the window tests
// create it in place of a plain QApplication). It gives every drop-down list
// the program's style (`Programmstil`) and keeps mouse input in the order it
// came:
//
// - A mouse or wheel event that reaches a window while an
//   event of that same window is still being handled was delivered early by
//   a nested event loop (the keyboard flush after a farm's save, which a
//   click's focus change started, delivered the click's release before its
//   press). It is held back and delivered as soon as that handling ends.
// - A press during whose handling a modal window blocked its window lost its
//   release to the block (a touchpad tap sends both at once), and the clicks
//   in the modal window made the window forget which control the press went
//   to. Once the press has been handled, that control gets the release (the
//   one held back, or, when the block swallowed it and the button is up, one
//   made from the press), so the click acts once and no button stays drawn
//   pressed.
//
// While a popup runs its own loop (a context menu), nothing is held: the
// popup needs the clicks that close it.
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
        // A press that reached its window from the platform: what its
        // release needs, should the release be lost.
        bool druck = false;
        bool blockiert = false;
        // The control the window handed the press to.
        QPointer<QWidget> ziel;
        Qt::MouseButton knopf = Qt::NoButton;
        QPointF lokal;
        QPointF global;
        Qt::KeyboardModifiers tasten;
        ulong zeit = 0;
    };
    // A mouse or wheel event held back, by its values.
    struct Gehalten {
        Gehalten(QWindow* fenster, const QEvent& ereignis);
        std::unique_ptr<QInputEvent> ereignis() const;

        QPointer<QWindow> fenster;
        QEvent::Type typ;
        QPointF lokal;
        QPointF szene;
        QPointF global;
        Qt::MouseButton knopf = Qt::NoButton;
        Qt::MouseButtons knoepfe;
        Qt::KeyboardModifiers tasten;
        ulong zeit = 0;
        const QPointingDevice* geraet = nullptr;
        QPoint pixel;
        QPoint winkel;
        Qt::ScrollPhase phase = Qt::NoScrollPhase;
        bool umgekehrt = false;
        Qt::MouseEventSource quelle = Qt::MouseEventNotSynthesized;
        // Set for a release that goes to this control instead of the window.
        QPointer<QWidget> direkt;
        bool ohneZiel = false;
    };

    bool inBehandlung(const QWindow* fenster) const;
    Gehalten* gehaltenesLoslassen(const QWindow* fenster, Qt::MouseButton knopf);
    void nachBlockade(const Behandlung& b);
    void loslassenAn(QWidget* ziel, QPointF szene, QPointF global, Qt::MouseButton knopf, Qt::KeyboardModifiers tasten,
                     ulong zeit);
    void nachholen();

    std::vector<Behandlung> laufend_;
    std::deque<Gehalten> zurueck_;
    // The depth of the list of handlings at which the queue is being
    // delivered, -1 while it is not.
    std::ptrdiff_t nachholTiefe_ = -1;
};

} // namespace tv
