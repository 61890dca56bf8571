/*
 * A click emits OnClick first, then hands the button's window and the button itself to
 * Bildschirmdruck.
 */
#include "foundation/controls/PrintBitBtn.h"

#include "foundation/print/Druckausgabe.h"

TPrintBitBtn::TPrintBitBtn(QWidget* eltern)
    : QPushButton(eltern)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &TPrintBitBtn::geklickt);
}

void TPrintBitBtn::geklickt()
{
    emit OnClick();
    QWidget* fenster = window();
    // A button that is its own window has no other window to print.
    if (!fenster || fenster == this)
        return;
    tv::Bildschirmdruck(*fenster, this);
}
