#pragma once

// The text of a value origin, shared by the calculated fields of the balance
// and preselection windows.

#include <QString>
#include <QVariant>

namespace tv {
class DbDataSet;
}

// "Richtwert" (1), "Analyse" (2), "Deklaration" (3), else "Unbestimmt".
QString HerkunftText(const QVariant& herkunftNr);
// Herkunft := text of Herkunft_Nr, for the calculated-field handlers.
void SetzeHerkunft(tv::DbDataSet& d);
