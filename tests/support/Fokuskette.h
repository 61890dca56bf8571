#pragma once

// The focus walked through a window as a keyboard user walks it: keys go to
// an open list when one is open, else to the focused control, and the names
// of the controls the focus passes are recorded.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "support/SkriptDialoge.h"

#include <gtest/gtest.h>

#include <functional>

namespace Fokuskette {

// Control names, for the tables of expected chains.
inline QStringList namen(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* n : l)
        r << QString::fromLatin1(n);
    return r;
}

// Where a key the user presses goes: the list of an open combo box, else
// the window's focused control.
inline QWidget* tastenziel(QWidget* fenster)
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (auto* liste = popup->findChild<QAbstractItemView*>())
            return liste;
        return popup;
    }
    return fenster->focusWidget();
}

// The control that has the focus in the window (a combo box while its list
// is open), by its name; a part without a name (a radio button of a group)
// by the name of the control it belongs to.
inline QString fokus(QWidget* fenster)
{
    for (QWidget* w = fenster->focusWidget(); w && w != fenster; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName();
    return QString();
}

// One key as the user presses it. The test platform leaves a closed list's
// window active, where a desktop gives the activation back to the window.
inline void taste(QWidget* fenster, Qt::Key key)
{
    QWidget* ziel = tastenziel(fenster);
    if (!ziel)
        return;
    QTest::keyClick(ziel, key);
    QApplication::processEvents();
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != fenster) {
        QApplication::setActiveWindow(fenster);
        QApplication::processEvents();
    }
}

// The controls the focus passes from the focused one on, pressing `key`
// until `ende` has the focus (at most `schritte` keys). A key that leaves
// the focus where it is (Enter choosing in an open list) adds nothing. With
// Enter, a memo is left by Tab: there Enter is a line break.
inline QStringList gehen(QWidget* fenster, Qt::Key key, const QString& ende, int schritte = 40)
{
    QStringList weg{fokus(fenster)};
    for (int i = 0; i < schritte && weg.last() != ende; ++i) {
        const bool memo = qobject_cast<QPlainTextEdit*>(fenster->focusWidget()) != nullptr;
        taste(fenster, key == Qt::Key_Return && memo ? Qt::Key_Tab : key);
        const QString jetzt = fokus(fenster);
        if (jetzt != weg.last())
            weg << jetzt;
    }
    return weg;
}

// Where the focus is: a grid (or list) by its name also while one of its
// cells is being edited, any other control as `fokus` names it.
inline QString ort(QWidget* fenster)
{
    for (QWidget* w = fenster->focusWidget(); w && w != fenster; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return w->objectName();
    return fokus(fenster);
}

// Where `key`, pressed again and again in `gitter` (with no cell chosen,
// as after the grid was filled), takes the focus: the first control outside
// the grid, or "" when the focus is still in the grid after `schritte` keys
// (a trap).
inline QString ausDemGitter(QWidget* fenster, QAbstractItemView* gitter, Qt::Key key, int schritte = 200)
{
    gitter->setCurrentIndex({});
    gitter->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    for (int i = 0; i < schritte; ++i) {
        taste(fenster, key);
        QWidget* w = fenster->focusWidget();
        if (w && w != gitter && !gitter->isAncestorOf(w))
            return ort(fenster);
    }
    return QString();
}

// The controls of `seite` that Tab passes, from the window's page tabs
// round the window once, in their order; empty when the focus does not come
// back to the tabs within `schritte` keys (it is trapped somewhere).
inline QStringList seitenRunde(QWidget* fenster, QTabWidget* seiten, int schritte = 400)
{
    seiten->tabBar()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QWidget* seite = seiten->currentWidget();
    QStringList weg;
    for (int i = 0; i < schritte; ++i) {
        taste(fenster, Qt::Key_Tab);
        QWidget* w = fenster->focusWidget();
        if (w == seiten->tabBar())
            return weg;
        const QString jetzt = ort(fenster);
        if (seite->isAncestorOf(w) && (weg.isEmpty() || jetzt != weg.last()))
            weg << jetzt;
    }
    return {};
}

// One row of a table of grids: where Tab and Shift+Tab, pressed in the grid,
// take the focus.
struct Gitterfall {
    const char* gitter;
    int seite;
    int unterseite; // -1: none
    const char* nachTab;
    const char* vorShiftTab;
};

// Checks a grid of such a table, shown on its page.
inline void gitterVerlassen(QWidget* fenster, const Gitterfall& c)
{
    auto* gitter = fenster->findChild<QAbstractItemView*>(QString::fromLatin1(c.gitter));
    ASSERT_TRUE(gitter && gitter->isVisible());
    EXPECT_EQ(ausDemGitter(fenster, gitter, Qt::Key_Tab).toStdString(), c.nachTab);
    EXPECT_EQ(ausDemGitter(fenster, gitter, Qt::Key_Backtab).toStdString(), c.vorShiftTab);
}

// An entry area as the keys should find it.
struct Bereich {
    QWidget* erstes = nullptr; // the first input
    QStringList eingaben; // the inputs from the first on, by name
    QString ok;
    QString abbruch;
    QStringList danach; // the area's other buttons, after Abbruch
    QString gitter; // where Tab goes after the area, and OK hands the focus
};

// An area without other buttons whose chain `kette` runs from its first
// input `erstes` to OK and Abbruch, its last two names.
inline Bereich ausKette(QWidget* erstes, const QStringList& kette, const QString& gitter)
{
    const qsizetype n = kette.size();
    return {erstes, kette.mid(0, n - 2), kette.at(n - 2), kette.at(n - 1), {}, gitter};
}

// After the areas were walked: Tab and Enter never pressed the bottom bar's
// "Bildschirmdruck" (no printer dialog), no message came, and every scripted
// question was asked.
inline void ohneNebenwirkung(const SkriptDialoge& skript)
{
    EXPECT_EQ(skript.druckerDialoge, 0);
    EXPECT_TRUE(skript.skriptVerbraucht());
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

// From the first input, Tab runs through the inputs, OK and Abbruch (and
// the area's other buttons) and on to the grid, Shift+Tab goes back to the
// grid; Enter runs through the
// inputs to OK, and Enter on OK saves (`gespeichert`) and gives the focus
// to the grid. Entering the first input by code opens its list, as a Tab
// into it does.
inline void pruefen(QWidget* fenster, const Bereich& b, const std::function<bool()>& gespeichert)
{
    const QString pfeil = QStringLiteral(" > ");
    const auto zumErsten = [&] {
        b.erstes->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    zumErsten();
    EXPECT_EQ(gehen(fenster, Qt::Key_Tab, b.abbruch).join(pfeil).toStdString(),
            (b.eingaben + QStringList{b.ok, b.abbruch}).join(pfeil).toStdString());
    EXPECT_EQ(gehen(fenster, Qt::Key_Tab, b.gitter).mid(1).join(pfeil).toStdString(),
            (b.danach + QStringList{b.gitter}).join(pfeil).toStdString());

    // Shift+Tab from the first input goes to the grid as well.
    zumErsten();
    taste(fenster, Qt::Key_Backtab);
    EXPECT_EQ(fokus(fenster).toStdString(), b.gitter.toStdString());

    zumErsten();
    EXPECT_EQ(gehen(fenster, Qt::Key_Return, b.ok).join(pfeil).toStdString(),
            (b.eingaben + QStringList{b.ok}).join(pfeil).toStdString());
    ASSERT_EQ(fokus(fenster).toStdString(), b.ok.toStdString());
    taste(fenster, Qt::Key_Return);
    EXPECT_TRUE(gespeichert());
    EXPECT_EQ(fokus(fenster).toStdString(), b.gitter.toStdString());
}

} // namespace Fokuskette
