#pragma once

// The window-level check that every number input a user can type into has
// the bounds of its kind.

#include "foundation/controls/DBFlexEdit.h"

#include <QStringList>
#include <QWidget>

// Names of the editable number inputs below `w` whose range check is not
// the bounded one (message and correction both ways); empty when all are.
inline QStringList UngebundeneZahlfelder(const QWidget* w)
{
    QStringList namen;
    for (const TDBFlexEdit* e : w->findChildren<TDBFlexEdit*>())
        if (!e->RO() && (e->DatenTyp() == dtFloat || e->DatenTyp() == dtInteger)
            && e->IsGrossKleinTest() != Max_MKor_Min_MKor)
            namen << e->objectName();
    return namen;
}
