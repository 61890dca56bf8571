#include "foundation/controls/Anwendung.h"

#include "foundation/controls/Programmstil.h"

#include <QMouseEvent>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tv {

namespace {

// Mouse input: what a nested event loop must not deliver ahead of the event
// in hand. Keys are left to the keyboard flush, which drops those typed
// ahead; touch reaches the controls as mouse input made from it.
bool istMaus(QEvent::Type typ)
{
    switch (typ) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

bool istLinksLos(const QEvent& e)
{
    return e.type() == QEvent::MouseButtonRelease && static_cast<const QMouseEvent&>(e).button() == Qt::LeftButton;
}

// A copy that keeps what the event says (a double click's second press, the
// source, a wheel's phase) and its place. Qt 6.4 lets a copy share its point
// with the pointing device until the device's next event is made, and that
// one moves the point; a throwaway event of the same values made now takes
// the device's point off the copy.
std::unique_ptr<QEvent> kopie(const QEvent& e)
{
    std::unique_ptr<QEvent> k(e.clone());
    if (e.type() == QEvent::Wheel) {
        const auto& r = static_cast<const QWheelEvent&>(e);
        QWheelEvent weg(r.position(), r.globalPosition(), r.pixelDelta(), r.angleDelta(), r.buttons(), r.modifiers(),
                        r.phase(), r.inverted(), r.source(), r.pointingDevice());
    } else {
        const auto& m = static_cast<const QMouseEvent&>(e);
        QMouseEvent weg(m.type(), m.position(), m.scenePosition(), m.globalPosition(), m.button(), m.buttons(),
                        m.modifiers(), m.pointingDevice());
    }
    return k;
}

QWindow* fensterVon(QObject* o)
{
    if (o->isWindowType())
        return static_cast<QWindow*>(o);
    if (o->isWidgetType())
        return static_cast<QWidget*>(o)->window()->windowHandle();
    return nullptr;
}

} // namespace

Anwendung::Anwendung(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setStyle(new Programmstil);
}

Anwendung::~Anwendung() = default;

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    // Windows live on this thread only.
    QWindow* fenster = empfaenger && ereignis && QThread::currentThread() == thread() ? fensterVon(empfaenger) : nullptr;
    if (!fenster)
        return QApplication::notify(empfaenger, ereignis);

    if (ereignis->type() == QEvent::WindowBlocked && empfaenger->isWindowType())
        blockiert(fenster);

    // Only what the platform hands to the window itself is held; the window
    // passes it on to its widgets in the same handling.
    const bool anFenster = empfaenger->isWindowType();
    if (anFenster && istMaus(ereignis->type()) && inBehandlung(fenster) && !activePopupWidget()) {
        zurueck_.push_back({fenster, kopie(*ereignis), false, {}});
        ereignis->accept();
        return true;
    }

    Behandlung b;
    b.fenster = fenster;
    std::ptrdiff_t druckIndex = -1;
    // The second press of a double click comes as a double-click event: a
    // press all the same, which a modal window may interrupt as well.
    if ((ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::MouseButtonDblClick)
        && static_cast<const QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
        const auto* druck = static_cast<const QMouseEvent*>(ereignis);
        if (anFenster) {
            b.druck = true;
            b.global = druck->globalPosition();
            b.tasten = druck->modifiers();
            b.zeit = druck->timestamp();
        } else {
            // The window passes its press on: the innermost press of this
            // window in hand learns which control takes it.
            for (auto i = std::ptrdiff_t(laufend_.size()) - 1; i >= 0; --i) {
                if (laufend_[i].druck && laufend_[i].fenster == fenster) {
                    druckIndex = i;
                    break;
                }
            }
        }
    }
    laufend_.push_back(b);
    bool ergebnis = false;
    Behandlung fertig;
    {
        // Off the list also when the handling throws.
        struct Abschluss {
            std::vector<Behandlung>& laufend;
            Behandlung& fertig;
            ~Abschluss()
            {
                // The entry may have been marked while the event was handled;
                // only an interrupted press needs it afterwards.
                if (laufend.back().blockiert && laufend.back().druck)
                    fertig = laufend.back();
                laufend.pop_back();
            }
        } abschluss{laufend_, fertig};
        ergebnis = QApplication::notify(empfaenger, ereignis);
    }
    // A control that refused the press (an input that keeps the focus) gets
    // no release either.
    if (druckIndex >= 0 && druckIndex < std::ptrdiff_t(laufend_.size()) && ereignis->isAccepted()
        && !laufend_[druckIndex].ziel)
        laufend_[druckIndex].ziel = static_cast<QWidget*>(empfaenger);
    if (fertig.druck)
        nachBlockade(fertig);
    if (!zurueck_.empty())
        nachholen();
    return ergebnis;
}

bool Anwendung::inBehandlung(const QWindow* fenster) const
{
    return std::any_of(laufend_.begin(), laufend_.end(), [fenster](const Behandlung& b) { return b.fenster == fenster; });
}

void Anwendung::blockiert(const QWindow* fenster)
{
    // Clicks waiting for a window that a modal window now blocks act
    // nowhere, as Qt drops every one that reaches it while blocked; only the
    // releases of its left presses in hand stay, one each.
    auto offen = std::count_if(laufend_.begin(), laufend_.end(), [fenster](Behandlung& b) {
        if (b.fenster != fenster)
            return false;
        b.blockiert = true;
        return b.druck;
    });
    for (auto g = zurueck_.begin(); g != zurueck_.end();) {
        if (g->fenster != fenster || (offen > 0 && istLinksLos(*g->ereignis) && (--offen, true)))
            ++g;
        else
            g = zurueck_.erase(g);
    }
}

void Anwendung::nachBlockade(const Behandlung& b)
{
    if (!b.fenster)
        return;
    // The window knows no longer which control took its press; the release
    // it got would reach nothing.
    for (Gehalten& g : zurueck_) {
        if (g.fenster == b.fenster && !g.anZiel && istLinksLos(*g.ereignis)) {
            g.anZiel = true;
            g.ziel = b.ziel;
            return;
        }
    }
    // A button still held down sends its own release.
    if (!b.ziel || (mouseButtons() & Qt::LeftButton))
        return;
    loslassenAn(b.ziel, b.global, b.tasten, b.zeit);
}

void Anwendung::loslassenAn(QWidget* ziel, QPointF global, Qt::KeyboardModifiers tasten, ulong zeit)
{
    QMouseEvent los(QEvent::MouseButtonRelease, ziel->mapFromGlobal(global), ziel->window()->mapFromGlobal(global),
                    global, Qt::LeftButton, mouseButtons(), tasten);
    los.setTimestamp(zeit);
    notify(ziel, &los);
}

void Anwendung::nachholen()
{
    // Each delivered event calls this again when its handling ends; the
    // call one level down goes on with the queue instead of nesting once per
    // event, while a window's own loop further in (a modal window's) still
    // gets its events.
    const auto tiefe = std::ptrdiff_t(laufend_.size());
    if (tiefe == nachholTiefe_)
        return;
    struct Tiefe {
        std::ptrdiff_t& wert;
        std::ptrdiff_t vorher;
        ~Tiefe() { wert = vorher; }
    } merken{nachholTiefe_, nachholTiefe_};
    nachholTiefe_ = tiefe;
    for (;;) {
        // In order per window; a window still busy keeps its events, others
        // get theirs.
        auto frei = std::find_if(zurueck_.begin(), zurueck_.end(),
                                 [this](const Gehalten& g) { return !g.fenster || !inBehandlung(g.fenster); });
        if (frei == zurueck_.end())
            break;
        Gehalten g = std::move(*frei);
        zurueck_.erase(frei);
        if (g.anZiel) {
            if (g.ziel) {
                const auto& los = static_cast<const QMouseEvent&>(*g.ereignis);
                loslassenAn(g.ziel, los.globalPosition(), los.modifiers(), los.timestamp());
            }
        } else if (g.fenster) {
            notify(g.fenster, g.ereignis.get());
        }
    }
}

} // namespace tv
