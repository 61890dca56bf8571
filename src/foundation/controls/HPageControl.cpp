#include "foundation/controls/HPageControl.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QTabBar>
#include <QWheelEvent>

// The tab bar tells its page control which page changes come from the user.
class THPageControl::Reiterleiste : public QTabBar {
public:
    explicit Reiterleiste(THPageControl* seiten)
        : QTabBar(seiten)
        , seiten_(seiten)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        const int ziel = tabAt(e->position().toPoint());
        const bool wechsel = e->button() == Qt::LeftButton && ziel >= 0 && ziel != currentIndex() && isTabEnabled(ziel);
        if (!wechsel) {
            seiten_->durchNutzer([&] { QTabBar::mousePressEvent(e); });
            return;
        }
        // A press the page's control refused to be left for is lost.
        if (!seiten_->blaettern([&] { QTabBar::mousePressEvent(e); }))
            e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        seiten_->durchNutzer([&] { QTabBar::mouseReleaseEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        seiten_->durchNutzer([&] { QTabBar::keyPressEvent(e); });
    }
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* e) override
    {
        if (!seiten_->blaettern([&] { QTabBar::wheelEvent(e); }))
            e->accept();
    }
#endif

private:
    THPageControl* seiten_;
};

THPageControl::THPageControl(QWidget* eltern)
    : QTabWidget(eltern)
{
    setTabBar(new Reiterleiste(this));
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (nutzer_ > 0)
            emit OnChange();
    });
}

template <typename F>
void THPageControl::durchNutzer(F&& f)
{
    ++nutzer_;
    f();
    --nutzer_;
}

template <typename F>
bool THPageControl::blaettern(F&& f)
{
    QWidget* vorher = window()->focusWidget();
    const int alt = currentIndex();
    if (!SeiteVerlassen())
        return false;
    durchNutzer(f);
    // Nothing turned after all (a wheel at the last tab): the control that
    // was left gets the focus back.
    QWidget* seite = currentWidget();
    if (currentIndex() == alt && vorher && vorher != seite && window()->focusWidget() == seite)
        vorher->setFocus(Qt::OtherFocusReason);
    return true;
}

bool THPageControl::SeiteVerlassen()
{
    QWidget* seite = currentWidget();
    QWidget* fokus = window()->focusWidget();
    if (!seite || !fokus || fokus == seite || !seite->isAncestorOf(fokus))
        return true;
    // The page takes the focus (turning the page then hands it on to the
    // new page's control, as from any control of the old page). Leaving
    // may send it on elsewhere (a panel that saves when it is left); only
    // when it came back to the control was the exit refused.
    seite->setFocus(Qt::OtherFocusReason);
    return window()->focusWidget() != fokus;
}

void THPageControl::setTabsSichtbar(TTabsSichtbar sichtbar)
{
    tabsSichtbar_ = sichtbar;
    // Hidden tabs are a hidden tab bar: hiding the tabs one by one would let
    // the bar move the current page away.
    QWidget* aktiv = currentWidget();
    tabBar()->setVisible(sichtbar == Sichtbar);
    // The page control hands the focus on to its tab bar. Hidden, the bar
    // cannot take it, and Tab, which picks the page control as the next
    // control, would stop there for good (from a preselection list the
    // focus never left the grid): without tabs, Tab goes on to the page's
    // controls.
    tabBar()->setFocusPolicy(sichtbar == Sichtbar ? Qt::TabFocus : Qt::NoFocus);
    if (aktiv)
        setCurrentWidget(aktiv);
}

void THPageControl::keyPressEvent(QKeyEvent* e)
{
    const bool seitenTaste = (e->modifiers() & Qt::ControlModifier)
                             && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab
                                 || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown);
    // Without visible tabs the keyboard turns no page.
    if (seitenTaste && tabsSichtbar_ == NichtSichtbar) {
        e->ignore();
        return;
    }
    if (seitenTaste) {
        if (!blaettern([&] { QTabWidget::keyPressEvent(e); }))
            e->accept();
        return;
    }
    durchNutzer([&] { QTabWidget::keyPressEvent(e); });
}
