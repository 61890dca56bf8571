#include "foundation/controls/Fensterlage.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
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

// Whether the window manager has framed `w` and its frame can be measured.
// While it is still placing the window the frame may read as nonsense
// (negative, or as large as the screen); that does not count yet.
bool gerahmt(const QWidget* w)
{
    if (!w->isVisible() || (w->windowFlags() & Qt::FramelessWindowHint) || w->frameGeometry() == w->geometry())
        return false;
    const QMargins m = gemessen(w);
    for (int seite : {m.left(), m.top(), m.right(), m.bottom()})
        if (seite < 0 || seite > 100)
            return false;
    return true;
}

QMargins rahmenVon(const QWidget* fenster)
{
    if (fenster->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (gerahmt(fenster))
        return gemessen(fenster);
    // Not shown yet: the window manager frames it as it frames the windows
    // already on the screen (the main window, when a dialog opens).
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != fenster && gerahmt(w))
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

void setzen(QWidget* fenster, const QSize& wunsch, Hoehe hoehe, const QMargins& r)
{
    QSize innen = wunsch;
    if (hoehe == Hoehe::MitRahmen)
        innen.setHeight(wunsch.height() - r.top() - r.bottom());
    // Sizes of contents changed since the last event loop (pages made to
    // scroll) count.
    if (QLayout* l = fenster->layout())
        l->activate();
    const QSize minimum = fenster->minimumSizeHint().expandedTo(fenster->minimumSize());
    const QRect lage = Einpassen(freieFlaeche(fenster), innen, minimum, r);
    fenster->resize(lage.size());
    // move() places the frame's corner.
    fenster->move(lage.left() - r.left(), lage.top() - r.top());
}

// Until the window manager has framed the window: its frame was only
// guessed, so once the real one is known and differs, the window is fitted
// again with it. Then it leaves the window alone for the user to move.
class Waechter : public QObject {
public:
    Waechter(QWidget* fenster) : QObject(fenster), fenster_(fenster)
    {
        setObjectName(QStringLiteral("Fensterlage"));
        fenster->installEventFilter(this);
    }
    QSize wunsch;
    Hoehe hoehe = Hoehe::Innen;
    QMargins angenommen;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != fenster_ || (e->type() != QEvent::Move && e->type() != QEvent::Resize))
            return false;
        if (!gerahmt(fenster_)
            || (fenster_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        const QMargins echt = gemessen(fenster_);
        fenster_->removeEventFilter(this);
        setObjectName(QString());
        deleteLater();
        if (echt != angenommen)
            setzen(fenster_, wunsch, hoehe, echt);
        return false;
    }

private:
    QWidget* fenster_;
};

} // namespace

void Einpassen(QWidget* fenster, const QSize& wunsch, Hoehe hoehe)
{
    const QMargins r = rahmenVon(fenster);
    auto* w = dynamic_cast<Waechter*>(
        fenster->findChild<QObject*>(QStringLiteral("Fensterlage"), Qt::FindDirectChildrenOnly));
    if (gerahmt(fenster)) {
        // The frame is measured: nothing left to correct later.
        delete w;
    } else {
        if (!w)
            w = new Waechter(fenster);
        w->wunsch = wunsch;
        w->hoehe = hoehe;
        w->angenommen = r;
    }
    setzen(fenster, wunsch, hoehe, r);
}

void Zentrieren(QWidget* fenster)
{
    Einpassen(fenster, fenster->size());
}

void FokusZeigen(QScrollArea* rolle, QWidget* w)
{
    QWidget* inhalt = rolle->widget();
    if (!inhalt || !w || !inhalt->isAncestorOf(w))
        return;
    // A few pixels round it, so that its focus frame shows too, where the
    // view has room for them beside the control itself.
    constexpr int rand = 4;
    const QSize sicht = rolle->viewport()->size();
    QRect r(w->mapTo(inhalt, QPoint(0, 0)), w->size());
    const int randX = std::clamp((sicht.width() - r.width()) / 2, 0, rand);
    const int randY = std::clamp((sicht.height() - r.height()) / 2, 0, rand);
    r.adjust(-randX, -randY, randX, randY);
    // Of a control larger than the view (a wide grid) its top-left part:
    // where its first column and row are.
    r.setWidth(std::min(r.width(), sicht.width()));
    r.setHeight(std::min(r.height(), sicht.height()));
    // Moved just as far as needed, to the pixel (a margin of half the width
    // would round an odd width off by one).
    const auto zeigen = [](QScrollBar* leiste, int von, int laenge, int sichtbar) {
        if (von < leiste->value())
            leiste->setValue(von);
        else if (von + laenge > leiste->value() + sichtbar)
            leiste->setValue(von + laenge - sichtbar);
    };
    zeigen(rolle->horizontalScrollBar(), r.left(), r.width(), sicht.width());
    zeigen(rolle->verticalScrollBar(), r.top(), r.height(), sicht.height());
}

void VorDemZeigen(QWidget* fenster)
{
    const bool maximiert = fenster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (fenster->isVisible() && maximiert)
        return;
    if (!fenster->testAttribute(Qt::WA_Resized))
        fenster->adjustSize();
    if (maximiert) {
        // A window that opens maximised gets the size it returns to when the
        // user restores it, and no frame watcher: the window manager frames
        // a maximised window without borders and may report the state after
        // the frame, so the watcher would take that frame for a wrong guess
        // and fit the window again, out of its maximised state. Placing it
        // takes the state away (as the user's own move would), so it is set
        // again over the restore size.
        const Qt::WindowStates zustand = fenster->windowState();
        setzen(fenster, fenster->size(), Hoehe::Innen, rahmenVon(fenster));
        fenster->setWindowState(zustand);
        return;
    }
    Zentrieren(fenster);
}

namespace {

// The scroll area of a page, which follows the focus. It stops following it
// first thing in its destructor: the page's controls go in QWidget's
// destructor, when this is a scroll area no more, and the focused one, going,
// makes the application report the change (QObject would undo the connection
// only at its very end).
class Rollflaeche : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    ~Rollflaeche() override { QObject::disconnect(fokusFolge); }
    QMetaObject::Connection fokusFolge;
};

} // namespace

QScrollArea* Rollbar(QWidget* seite)
{
    if (auto* da = seite->findChild<QScrollArea*>(QStringLiteral("Rollflaeche"), Qt::FindDirectChildrenOnly))
        return da;
    QLayout* inhalt = seite->layout();
    if (!inhalt)
        return nullptr;
    auto* innen = new QWidget;
    innen->setObjectName(seite->objectName() + QStringLiteral("Inhalt"));
    // Takes the layout off the page and its widgets along with it.
    innen->setLayout(inhalt);
    auto* rolle = new Rollflaeche(seite);
    rolle->setObjectName(QStringLiteral("Rollflaeche"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setWidget(innen);
    // The page's own background (a panel colour) shows through.
    innen->setAutoFillBackground(false);
    rolle->setAutoFillBackground(false);
    rolle->viewport()->setAutoFillBackground(false);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rolle);
    // The scroll area itself follows only Tab; the inputs move the focus on
    // Enter and the cursor keys, OK hands it to the grid, an area sends it
    // round: wherever the focus goes by keys or by code, the page scrolls to
    // it. A click needs no help (the user clicked what he sees), and
    // scrolling under the mouse would move what he is about to click.
    rolle->fokusFolge = QObject::connect(qApp, &QApplication::focusChanged, rolle, [rolle](QWidget*, QWidget* neu) {
        if (QApplication::mouseButtons() == Qt::NoButton)
            FokusZeigen(rolle, neu);
    });
    // The layouts above hold the page's old smallest size until told.
    seite->updateGeometry();
    return rolle;
}

void SeitenRollbar(QTabWidget* reiter)
{
    for (int i = 0; i < reiter->count(); ++i) {
        // A page that is a page control of its own scrolls by its pages.
        if (auto* innen = qobject_cast<QTabWidget*>(reiter->widget(i)))
            SeitenRollbar(innen);
        else
            Rollbar(reiter->widget(i));
    }
}

} // namespace Fensterlage
