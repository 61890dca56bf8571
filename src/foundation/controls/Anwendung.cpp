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

QWindow* fensterVon(QObject* o)
{
    if (o->isWindowType())
        return static_cast<QWindow*>(o);
    if (o->isWidgetType())
        return static_cast<QWidget*>(o)->window()->windowHandle();
    return nullptr;
}

} // namespace

Anwendung::Gehalten::Gehalten(QWindow* f, const QEvent& e)
    : fenster(f)
    , typ(e.type())
{
    // The values, not the event: Qt's mouse events share their point with
    // the pointing device, and the device's later events move it.
    const auto& p = static_cast<const QSinglePointEvent&>(e);
    lokal = p.position();
    szene = p.scenePosition();
    global = p.globalPosition();
    knopf = p.button();
    knoepfe = p.buttons();
    tasten = p.modifiers();
    zeit = p.timestamp();
    geraet = p.pointingDevice();
    if (typ == QEvent::Wheel) {
        const auto& r = static_cast<const QWheelEvent&>(e);
        pixel = r.pixelDelta();
        winkel = r.angleDelta();
        phase = r.phase();
        umgekehrt = r.inverted();
        quelle = r.source();
    }
}

std::unique_ptr<QInputEvent> Anwendung::Gehalten::ereignis() const
{
    std::unique_ptr<QInputEvent> e;
    if (typ == QEvent::Wheel)
        e = std::make_unique<QWheelEvent>(lokal, global, pixel, winkel, knoepfe, tasten, phase, umgekehrt, quelle, geraet);
    else
        e = std::make_unique<QMouseEvent>(typ, lokal, szene, global, knopf, knoepfe, tasten, geraet);
    e->setTimestamp(zeit);
    return e;
}

Anwendung::Anwendung(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setStyle(new Programmstil);
}

Anwendung::~Anwendung() = default;

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    bool ergebnis = false;
    // Windows live on this thread only.
    QWindow* fenster = empfaenger && ereignis && QThread::currentThread() == thread() ? fensterVon(empfaenger) : nullptr;
    if (!fenster)
        return QApplication::notify(empfaenger, ereignis);

    if (ereignis->type() == QEvent::WindowBlocked) {
        for (Behandlung& b : laufend_)
            if (b.fenster == fenster)
                b.blockiert = true;
    }
    if (ereignis->type() == QEvent::MouseButtonPress && empfaenger->isWidgetType()) {
        // The window passes its press on: the innermost press of this
        // window still in hand learns where it went.
        for (auto b = laufend_.rbegin(); b != laufend_.rend(); ++b) {
            if (b->druck && b->fenster == fenster) {
                if (!b->ziel)
                    b->ziel = static_cast<QWidget*>(empfaenger);
                break;
            }
        }
    }

    // Only what the platform hands to the window itself is held; the window
    // passes it on to its widgets in the same handling.
    const bool anFenster = empfaenger->isWindowType();
    if (anFenster && istMaus(ereignis->type()) && inBehandlung(fenster) && !activePopupWidget()) {
        zurueck_.emplace_back(fenster, *ereignis);
        ereignis->accept();
        return true;
    }

    Behandlung b;
    b.fenster = fenster;
    if (anFenster && ereignis->type() == QEvent::MouseButtonPress) {
        const auto* druck = static_cast<const QMouseEvent*>(ereignis);
        b.druck = true;
        b.knopf = druck->button();
        b.lokal = druck->position();
        b.global = druck->globalPosition();
        b.tasten = druck->modifiers();
        b.zeit = druck->timestamp();
    }
    laufend_.push_back(b);
    Behandlung fertig;
    {
        // Off the list also when the handling throws.
        struct Abschluss {
            std::vector<Behandlung>& laufend;
            Behandlung& fertig;
            ~Abschluss()
            {
                // The entry may have been marked while the event was handled.
                fertig = laufend.back();
                laufend.pop_back();
            }
        } abschluss{laufend_, fertig};
        ergebnis = QApplication::notify(empfaenger, ereignis);
    }
    if (fertig.druck && fertig.blockiert)
        nachBlockade(fertig);
    if (!zurueck_.empty())
        nachholen();
    return ergebnis;
}

bool Anwendung::inBehandlung(const QWindow* fenster) const
{
    return std::any_of(laufend_.begin(), laufend_.end(), [fenster](const Behandlung& b) { return b.fenster == fenster; });
}

Anwendung::Gehalten* Anwendung::gehaltenesLoslassen(const QWindow* fenster, Qt::MouseButton knopf)
{
    for (Gehalten& g : zurueck_) {
        if (g.fenster == fenster && g.typ == QEvent::MouseButtonRelease && g.knopf == knopf)
            return &g;
    }
    return nullptr;
}

void Anwendung::nachBlockade(const Behandlung& b)
{
    if (!b.fenster)
        return;
    // The window knows no longer where its press went; the release it got
    // would reach nothing.
    if (Gehalten* g = gehaltenesLoslassen(b.fenster, b.knopf)) {
        g->direkt = b.ziel;
        g->ohneZiel = !b.ziel;
        return;
    }
    // A button still held down sends its own release.
    if (!b.ziel || (mouseButtons() & b.knopf))
        return;
    loslassenAn(b.ziel, b.lokal, b.global, b.knopf, b.tasten, b.zeit);
}

void Anwendung::loslassenAn(QWidget* ziel, QPointF szene, QPointF global, Qt::MouseButton knopf,
                            Qt::KeyboardModifiers tasten, ulong zeit)
{
    QMouseEvent los(QEvent::MouseButtonRelease, ziel->mapFromGlobal(global), szene, global, knopf, mouseButtons(),
                    tasten);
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
    const std::ptrdiff_t vorher = nachholTiefe_;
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
        if (g.direkt)
            loslassenAn(g.direkt, g.szene, g.global, g.knopf, g.tasten, g.zeit);
        else if (g.fenster && !g.ohneZiel)
            notify(g.fenster, g.ereignis().get());
    }
    nachholTiefe_ = vorher;
}

} // namespace tv
