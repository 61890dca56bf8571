/*
 * Derives a number's check value and tests a stored FN/FC pair against it.
 */
#include "shell/Freischaltung.h"

#include "foundation/core/EigeneTools.h"

namespace Freischaltung {

int32_t Pruefwert(int32_t kennung)
{
    return TextPruefsumme(QString::number(kennung));
}

bool Gueltig(const QVariant& fn, const QVariant& fc, int32_t kennung)
{
    // Either field empty means no consent yet.
    if (fn.isNull() || fc.isNull())
        return false;
    return fn.toLongLong() == kennung && fc.toLongLong() == Pruefwert(kennung);
}

} // namespace Freischaltung
