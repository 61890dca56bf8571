#include "foundation/core/Herkunft.h"


QString HerkunftText(const QVariant& herkunftNr)
{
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
