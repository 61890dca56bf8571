#pragma once

#include <QProxyStyle>

namespace tv {

// The look of the program: the platform's style, except that a drop-down
// list opens below its box (above it where the screen has no room below) and
// never over it. The platform's style lays the list of a box that cannot be
// typed into over the box itself, shifted to fit the screen, so a click meant
// for the box's arrow landed on an entry and picked it.
class Programmstil : public QProxyStyle {
    Q_OBJECT
public:
    Programmstil();

    int styleHint(StyleHint hinweis, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* rueckgabe = nullptr) const override;
    QRect subControlRect(ComplexControl steuerung, const QStyleOptionComplex* option, SubControl teil,
                         const QWidget* widget = nullptr) const override;
};

} // namespace tv
