/*
 * Builds the shared window font, paints widget backgrounds in the panel colour, and draws the
 * focus frame of item views over their viewport.
 */
#include "foundation/controls/Farben.h"

#include "foundation/print/Druckausgabe.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPalette>
#include <QWidget>

QFont FensterSchrift(int punkte, bool fett)
{
    QFont f(tv::Schriftfamilie(QStringLiteral("Tahoma")));
    f.setPointSize(punkte);
    f.setBold(fett);
    return f;
}

void PanelFaerben(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kPanelFarbe);
    w->setPalette(p);
    // Without background filling the Window colour set in the palette would not be painted.
    w->setAutoFillBackground(true);
}

void FokusRahmenZeichnen(QAbstractItemView& sicht)
{
    if (!sicht.hasFocus())
        return;
    QPainter p(sicht.viewport());
    QPen stift(sicht.palette().color(QPalette::Active, QPalette::Highlight), 2);
    stift.setJoinStyle(Qt::MiterJoin);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    // Inset by one pixel so the two-pixel pen stays inside the viewport.
    p.drawRect(QRectF(sicht.viewport()->rect()).adjusted(1, 1, -1, -1));
}
