/*
 * Turns a value origin number into its display text, and writes that text into a row's Herkunft
 * field.
 */
#include "foundation/Herkunft.h"

#include "foundation/Datenmenge.h"

QString HerkunftText(const QVariant& herkunftNr)
{
    // A null number counts as 0 and so gives Unbestimmt, as does any number outside 1 to 3.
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

void SetzeHerkunft(tv::DbDataSet& d)
{
    d.fieldByName(QStringLiteral("Herkunft")).setAsString(HerkunftText(d.fieldByName(QStringLiteral("Herkunft_Nr")).value()));
}
