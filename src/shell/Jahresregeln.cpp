/*
 * Converts between a farm's period offset and the begin and end dates of a fertiliser year, checks
 * a typed begin date, and wires the three roughage-surcharge fields into a year dataset's
 * calculation hook.
 */
#include "shell/Jahresregeln.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/Jahreswerte.h"

namespace Jahresregeln {

QDate PeriodeBeginn(int jahr, int offset)
{
    return QDate(jahr, 1, 1).addDays(offset);
}

QDate PeriodeEnde(int jahr, int offset)
{
    // The end is the day before the next year's begin: offset 0 gives 31 December of jahr, and
    // offset 10 gives 10 January of jahr+1.
    return QDate(jahr + 1, 1, 1).addDays(offset - 1);
}

int OffsetAusBeginn(const QDate& beginn, int jahr)
{
    // Inverse of PeriodeBeginn; the result is negative when beginn lies in the year before jahr.
    return int(QDate(jahr, 1, 1).daysTo(beginn));
}

bool BeginnZulaessig(const QDate& beginn, int jahr)
{
    // An invalid date fails first, so year() is never read from it.
    return beginn.isValid() && beginn.year() >= jahr - 1 && beginn.year() <= jahr;
}

QString BeginnAusserhalbText(int jahr)
{
    return QStringLiteral("Ungültige Datumangabe, Beginn außerhalb des zulässigen Bereichs (01.01.%1 - 31.12.%2), "
                          "bitte Eingabe wiederholen.")
        .arg(jahr - 1)
        .arg(jahr);
}

void JahrBerechnen(tv::DbDataSet& jahr)
{
    const Grobfutterzuschlag z = Zuschlag(jahr.fieldByName(QStringLiteral("GFFlaecheAckerfutter")).asFloat(),
                                          jahr.fieldByName(QStringLiteral("GFFlaecheGruenland")).asFloat());
    jahr.fieldByName(QStringLiteral("GFVerhaeltnis")).setAsFloat(z.verhaeltnis);
    jahr.fieldByName(QStringLiteral("GFZuschlag")).setAsFloat(z.zuschlag);
    jahr.fieldByName(QStringLiteral("GFZuschlagProzent")).setAsFloat(z.prozent);
}

void BerechneteFelder(tv::DbDataSet& jahr)
{
    for (const char* feld : {"GFVerhaeltnis", "GFZuschlag", "GFZuschlagProzent"})
        jahr.addCalculatedField(QString::fromLatin1(feld), tv::FeldTyp::Float);
    jahr.onCalcFields = [](tv::DbDataSet& d) { JahrBerechnen(d); };
}

} // namespace Jahresregeln
