/*
 * Entry shows the tooltip through the hint hook, exit clears it; both reset EingabeGeaendert.
 */
#include "foundation/controls/HRadioGroup.h"

THRadioGroup::THRadioGroup(QWidget* eltern)
    : tv::Radiogruppe(eltern)
{
}

void THRadioGroup::Betreten()
{
    EingabeGeaendert = false;
    HinweisProc(toolTip());
}

void THRadioGroup::Verlassen()
{
    EingabeGeaendert = false;
    HinweisProc(QString());
}
