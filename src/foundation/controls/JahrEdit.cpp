#include "foundation/controls/JahrEdit.h"



void TJahrEdit::DoExit()
{
    TIntEdit::DoExit();
    // An empty text that may stay empty is no year 2000.
    if (text().isEmpty() && LeerErlaubt() == Erlaubt)
        return;
    try {
        const int jahr = AsInteger();
        if (jahr == -1 || jahr >= 100)
            return;
        setAsInteger(jahr > 30 ? jahr + 1900 : jahr + 2000);
    } catch (const TIntegerKonvertierungsfehler&) {
        // Reported by the exit of the integer edit; the text stays as typed.
    }
}
