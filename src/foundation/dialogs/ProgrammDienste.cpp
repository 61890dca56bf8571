/*
 * Wires the Qt dialog service and the calculator and date-picker hooks. The service is a
 * function-local static, so it stays alive as the default after setup returns.
 */
#include "foundation/dialogs/ProgrammDienste.h"

#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/dialogs/DateAuswahlUnit.h"
#include "foundation/dialogs/QtDialogdienst.h"
#include "foundation/dialogs/Taschen_rechner.h"

namespace {

int datumWaehlen(QWidget* besitzer)
{
    TDateAuswahlForm picker(besitzer);
    // Passes on the modal result: the serial day number, or -1 when cancelled.
    return tv::dialogdienst().zeigeModal(picker);
}

} // namespace

void ProgrammDiensteEinrichten()
{
    static tv::QtDialogdienst dienst;
    tv::setzeStandardDialogdienst(&dienst);
    TaschenrechnerProc = &TaschenrechnerWert;
    TaschenrechnerKopierenProc = &TaschenrechnerKopieren;
    DatumAuswahlProc = &datumWaehlen;
}
