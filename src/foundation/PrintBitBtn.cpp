/*
 * A button that first emits OnClick and then, once the printer setup is confirmed, prints an image
 * of its window on a landscape page.
 */
#include "foundation/PrintBitBtn.h"

#include "foundation/Dialogdienst.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>

TPrintBitBtn::TPrintBitBtn(QWidget* eltern)
    : QPushButton(eltern)
{
    // Not auto-default, so it does not become the dialog's default button when it takes focus.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &TPrintBitBtn::geklickt);
}

void TPrintBitBtn::geklickt()
{
    emit OnClick();
    QWidget* fenster = window();
    // Nothing is printed when the button has no separate window to grab.
    if (!fenster || !fenster->isWindow() || fenster == this)
        return;
    QPrinter drucker(QPrinter::HighResolution);
    if (!tv::dialogdienst().druckerEinrichten(drucker, fenster))
        return;
    // The button hides during the grab, so it does not appear in the printout.
    hide();
    drucker.setPageOrientation(QPageLayout::Landscape);
    const QPixmap bild = fenster->grab();
    show();
    QPainter maler;
    if (!maler.begin(&drucker))
        return;
    // The window's image fills the printable area, keeping its proportions.
    const QRect flaeche = maler.viewport();
    // For example, a 1000×500 image on a 4000×3000 area scales to 4000×2000, drawn from the
    // top-left corner.
    const QSize groesse = bild.size().scaled(flaeche.size(), Qt::KeepAspectRatio);
    maler.drawPixmap(QRect(flaeche.topLeft(), groesse), bild);
    maler.end();
}
