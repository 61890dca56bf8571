#pragma once

#include "foundation/core/EigeneKonstanten.h"

#include <QTabWidget>

// Page control whose tabs can be hidden (TabsSichtbar NichtSichtbar): the
// window then turns the pages itself, and the keyboard cannot.
//
// Page changes: OnChange() fires only when the user turns the page (a tab
// clicked, the tab bar's keys or wheel, Ctrl+Tab). Every change made by code
// (setCurrentIndex, setCurrentWidget, setActivePageIndex, setActivePage) is
// silent, as on the original platform; a window that wants its change
// handler after such a change calls it itself. QTabWidget::currentChanged
// still reports every change.
//
// A page the user turns away from is left as the focus leaves a control:
// when the focus is in a control of the current page, the page itself takes
// it first, so that control's exit rules run; when they keep the focus
// there (a text the field refuses: its message, or a beep), the page is not
// turned, and the focus stays where the user is typing, on the page he sees.
class THPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit THPageControl(QWidget* eltern = nullptr);

    TTabsSichtbar TabsSichtbar() const { return tabsSichtbar_; }
    void setTabsSichtbar(TTabsSichtbar sichtbar);

    int ActivePageIndex() const { return currentIndex(); }
    void setActivePageIndex(int index) { setCurrentIndex(index); }
    QWidget* ActivePage() const { return currentWidget(); }
    void setActivePage(QWidget* seite) { setCurrentWidget(seite); }

signals:
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    class Reiterleiste;
    friend class Reiterleiste;
    // Runs a handler of the user's input; a page change inside it is the
    // user's.
    template <typename F>
    void durchNutzer(F&& f);
    // Runs a handler of the user's input that turns the page, once the
    // current page has been left; false when it could not be (the handler
    // did not run).
    template <typename F>
    bool blaettern(F&& f);
    // Moves the focus from a control of the current page to the page; false
    // when the control's exit rules kept it.
    bool SeiteVerlassen();

    TTabsSichtbar tabsSichtbar_ = Sichtbar;
    int nutzer_ = 0;
};
