// TEMPORARY stand-ins for routines of EigeneTools.cpp until that file lands.
#include "foundation/EigeneTools.h"

#include "foundation/Dialogdienst.h"

#include <QFontMetrics>

#include <cmath>

// Formats x with n decimals and a comma separator, rounding the magnitude and putting any minus
// sign in front.
QString FormatZahl(int n, long double x)
{
    const bool minus = x < 0;
    long double y = std::fabs(x);
    QString ziffern;
    if (n == 0) {
        ziffern = QString::number(static_cast<qlonglong>(std::rint(y)));
    } else {
        // The small addend lifts a value stored just below a half before rounding: 1.005 with n=2
        // becomes about 100.501, which rounds to 101 and shows as "1,01".
        y = y * std::pow(10.0L, n) + 0.001L;
        ziffern = QString::number(static_cast<qlonglong>(std::rint(y)));
        // Leading zeros ensure a digit before the comma: 0.05 with n=2 gives "5", padded to "005",
        // then shown as "0,05".
        while (ziffern.size() <= n)
            ziffern.prepend(u'0');
        ziffern.insert(ziffern.size() - n, u',');
    }
    return (minus ? QStringLiteral("-") : QString()) + ziffern;
}

QString FormatZahl4(long double x)
{
    return FormatZahl(4, x);
}

bool FrageJaNein(const QString& text)
{
    return tv::dialogdienst().frageJaNein(text);
}

void HinweisOK(const QString& text)
{
    tv::dialogdienst().hinweisOK(text);
}

void Piepton()
{
    tv::dialogdienst().piepton();
}

QSize DurchschnittsZeichenbreite(const QFontMetrics& metrik)
{
    const QString buchstaben = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The width is the average advance of the 52 letters, truncated by integer division.
    return QSize(metrik.horizontalAdvance(buchstaben) / 52, metrik.height());
}
