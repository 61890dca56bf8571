#include "foundation/controls/Farben.h"

#include "foundation/print/Druckausgabe.h"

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
    w->setAutoFillBackground(true);
}
