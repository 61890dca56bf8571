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

    TTabsSichtbar tabsSichtbar_ = Sichtbar;
    int nutzer_ = 0;
};
