#pragma once

// The text of a value origin, shared by the calculated fields of the balance
// and preselection windows (the helper that writes it into a field is
// SetzeHerkunft of the data layer).

#include <QString>
#include <QVariant>

// "Richtwert" (1), "Analyse" (2), "Deklaration" (3), else "Unbestimmt".
QString HerkunftText(const QVariant& herkunftNr);

// The abbreviation the printed reports use in their "Quelle" columns: "Riwe"
// (1), "Analy" (2), "Dekla" (3), else "undef.".
QString QuelleText(int herkunftNr);
