/*
 * Turns an origin number into a full label or a report abbreviation, codes 1 to 3 each, any other
 * code to the default.
 */
#include "foundation/core/Herkunft.h"

QString HerkunftText(const QVariant& herkunftNr)
{
    // A null variant counts as 0, hence "Unbestimmt".
    switch (herkunftNr.isNull() ? 0 : herkunftNr.toInt()) {
    case 1:
        return QStringLiteral("Richtwert");
    case 2:
        return QStringLiteral("Analyse");
    case 3:
        return QStringLiteral("Deklaration");
    default:
        return QStringLiteral("Unbestimmt");
    }
}

QString QuelleText(int herkunftNr)
{
    switch (herkunftNr) {
    case 1:
        return QStringLiteral("Riwe");
    case 2:
        return QStringLiteral("Analy");
    case 3:
        return QStringLiteral("Dekla");
    default:
        return QStringLiteral("undef.");
    }
}
