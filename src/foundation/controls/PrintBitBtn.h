#pragma once

#include <QPushButton>

// "Bildschirmdruck": prints the image of its window in landscape after the
// printer set-up dialog, without showing itself on the print.
class TPrintBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TPrintBitBtn(QWidget* eltern = nullptr);

signals:
    void OnClick();

private:
    void geklickt();
};
