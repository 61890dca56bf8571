#include "foundation/controls/Programmstil.h"

namespace tv {

Programmstil::Programmstil() = default;

int Programmstil::styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* rueckgabe) const
{
    if (hinweis == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hinweis, option, widget, rueckgabe);
}

QRect Programmstil::subControlRect(ComplexControl steuerung, const QStyleOptionComplex* option, SubControl teil,
                                   const QWidget* widget) const
{
    QRect r = QProxyStyle::subControlRect(steuerung, option, teil, widget);
    // The box places its list below the bottom row of this rectangle, or
    // with its last row on the top row: one row more on each side, and the
    // list leaves the box's own frame free as well.
    if (steuerung == CC_ComboBox && teil == SC_ComboBoxListBoxPopup)
        r.adjust(0, -1, 0, 1);
    return r;
}

} // namespace tv
