#include "shell/Fensterlage.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace Fensterlage {

QRect Einpassen(const QRect& frei, const QSize& wunsch, const QSize& minimum, const QMargins& rahmen)
{
    const int rahmenBreite = rahmen.left() + rahmen.right();
    const int rahmenHoehe = rahmen.top() + rahmen.bottom();
    const int breite = std::max(minimum.width(), std::min(wunsch.width(), frei.width() - rahmenBreite));
    const int hoehe = std::max(minimum.height(), std::min(wunsch.height(), frei.height() - rahmenHoehe));
    // The framed window's corner; a window larger than the screen keeps its
    // title bar (and so its move handle) on it.
    const int x = std::max(frei.left(), frei.left() + (frei.width() - breite - rahmenBreite) / 2);
    const int y = std::max(frei.top(), frei.top() + (frei.height() - hoehe - rahmenHoehe) / 2);
    return QRect(x + rahmen.left(), y + rahmen.top(), breite, hoehe);
}

namespace {

QMargins gemessen(const QWidget* w)
{
    const QRect innen = w->geometry();
    const QRect aussen = w->frameGeometry();
    return QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                    aussen.bottom() - innen.bottom());
}

QMargins rahmenVon(const QWidget* fenster)
{
    if (fenster->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (fenster->isVisible() && fenster->frameGeometry() != fenster->geometry())
        return gemessen(fenster);
    // Not shown yet: the window manager frames it as it frames the windows
    // already on the screen (the main window, when a dialog opens).
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != fenster && w->isVisible() && !(w->windowFlags() & Qt::FramelessWindowHint)
            && w->frameGeometry() != w->geometry())
            return gemessen(w);
    const int titel = fenster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster);
    return QMargins(1, titel + 1, 1, 1);
}

QRect freieFlaeche(const QWidget* fenster)
{
    const QScreen* schirm = fenster->screen();
    if (!schirm)
        schirm = QApplication::primaryScreen();
    return schirm ? schirm->availableGeometry() : QRect(0, 0, 1024, 768);
}

void setzen(QWidget* fenster, const QRect& innen)
{
    fenster->resize(innen.size());
    // move() places the frame's corner.
    const QMargins r = rahmenVon(fenster);
    fenster->move(innen.left() - r.left(), innen.top() - r.top());
}

} // namespace

void Einpassen(QWidget* fenster, const QSize& wunsch)
{
    const QSize minimum = fenster->minimumSizeHint().expandedTo(fenster->minimumSize());
    setzen(fenster, Einpassen(freieFlaeche(fenster), wunsch, minimum, rahmenVon(fenster)));
}

void Zentrieren(QWidget* fenster)
{
    setzen(fenster, Einpassen(freieFlaeche(fenster), fenster->size(), fenster->size(), rahmenVon(fenster)));
}

} // namespace Fensterlage
