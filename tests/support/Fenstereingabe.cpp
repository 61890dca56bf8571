#include "support/Fenstereingabe.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace Fenstereingabe {

namespace {

using Eingereiht = QWindowSystemInterface::AsynchronousDelivery;

// Taps far apart in time: two taps of a test, or of two tests in one run, are
// no double click.
ulong naechsteZeit()
{
    static ulong zeit = 1000000;
    zeit += 1000;
    return zeit;
}

QWindow* fensterVon(QWidget* w)
{
    return w->window()->windowHandle();
}

// A point of `ziel` in its window and on the screen, its centre by default.
struct Ort {
    QWindow* fenster;
    QPointF lokal;
    QPointF global;
};

Ort ort(QWidget* ziel, QPoint punkt)
{
    if (punkt == QPoint(-1, -1))
        punkt = ziel->rect().center();
    return {fensterVon(ziel), QPointF(ziel->mapTo(ziel->window(), punkt)), QPointF(ziel->mapToGlobal(punkt))};
}

void druckUndLos(const Ort& o, ulong zeit)
{
    QWindowSystemInterface::handleMouseEvent<Eingereiht>(o.fenster, zeit, o.lokal, o.global, Qt::LeftButton,
                                                         Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Eingereiht>(o.fenster, zeit, o.lokal, o.global, Qt::NoButton,
                                                         Qt::LeftButton, QEvent::MouseButtonRelease);
}

void hin(const Ort& o, ulong zeit)
{
    QWindowSystemInterface::handleMouseEvent<Eingereiht>(o.fenster, zeit, o.lokal, o.global, Qt::NoButton,
                                                         Qt::NoButton, QEvent::MouseMove);
}

} // namespace

void tippen(QWidget* ziel, QPoint punkt)
{
    const Ort o = ort(ziel, punkt);
    const ulong zeit = naechsteZeit();
    hin(o, zeit);
    druckUndLos(o, zeit);
}

void doppelklick(QWidget* ziel, QPoint punkt)
{
    const Ort o = ort(ziel, punkt);
    const ulong zeit = naechsteZeit();
    hin(o, zeit);
    druckUndLos(o, zeit);
    druckUndLos(o, zeit + 50);
}

void rad(QWidget* ziel, int schritte, QPoint punkt)
{
    const Ort o = ort(ziel, punkt);
    const ulong zeit = naechsteZeit();
    hin(o, zeit);
    // Queued like the rest: the platform interface delivers wheel events
    // asynchronously unless told otherwise.
    QWindowSystemInterface::handleWheelEvent(o.fenster, zeit, o.lokal, o.global, QPoint(), QPoint(0, 120 * schritte));
}

void taste(QWidget* fenster, int taste, const QString& text)
{
    QWindow* f = fensterVon(fenster);
    const ulong zeit = naechsteZeit();
    QWindowSystemInterface::handleKeyEvent<Eingereiht>(f, zeit, QEvent::KeyPress, taste, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<Eingereiht>(f, zeit, QEvent::KeyRelease, taste, Qt::NoModifier, text);
}

void abarbeiten()
{
    // A handler may queue more (a modal window opened on the way); a few
    // rounds deliver that too.
    for (int runde = 0; runde < 5; ++runde) {
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
    }
}

QPoint pfeil(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
}

QRect offeneListe(QComboBox* box)
{
    QWidget* liste = box->view()->window();
    if (liste == box->window() || !liste->isVisible())
        return {};
    return liste->frameGeometry();
}

} // namespace Fenstereingabe
