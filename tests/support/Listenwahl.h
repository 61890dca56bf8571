#pragma once

// What the pick-list tests of both balance windows do as a user: click a
// grid row, enter a list by Tab, press keys in it (in its open list while it
// is open), and read a stored row whole to compare it before and after.

#include "foundation/data/Datenbank.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace Listenwahl {

// A click on row `zeile` of a grid, as the user selects a row.
inline void zeileKlicken(QAbstractItemView* gitter, int zeile)
{
    const QRect r = gitter->visualRect(gitter->model()->index(zeile, 0));
    QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

// Tab into the list: the focus as Tab gives it (a lookup list drops down).
inline void eintretenMitTab(QComboBox* box)
{
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// A key pressed in the list, in its open list while it is open; the window
// gets the activation back as a desktop gives it.
inline void taste(QComboBox* box, int k, QWidget* fenster)
{
    QWidget* ziel = box->view()->isVisible() ? static_cast<QWidget*>(box->view()) : box;
    QTest::keyClick(ziel, Qt::Key(k));
    QApplication::processEvents();
    if (QApplication::activeWindow() != fenster)
        QApplication::setActiveWindow(fenster);
}

// Every column of the stored row `id` (by its rowid) of `tabelle`, as one
// text.
inline QString gespeichert(tv::DbConnection& con, const QString& tabelle, const QVariant& id)
{
    const QString spalten =
        con.wert(QStringLiteral("select group_concat('quote(' || name || ')', \" || '|' || \") from pragma_table_info(?)"),
                 {tabelle})
            .toString();
    return con.wert(QStringLiteral("select %1 from %2 where rowid = ?").arg(spalten, tabelle), {id}).toString();
}

} // namespace Listenwahl
