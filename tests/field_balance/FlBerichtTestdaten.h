/*
 * Supplies the printed-report tests with three things: fixture SQL read from the source tree, a
 * year header built from a shared print-test farm, and grid texts. None of these reads the
 * database. FlBerichtFixtureSql needs TERRA_SOURCE_DIR.
 */
#pragma once

// The farm-year of daten/flaechenbilanz_2023.sql and grid texts for the tests
// of the printed field balance.

#include "FlTestdatenbank.h"
#include "field_balance/Flaechenbilanzbericht.h"
#include "foundation/print/BerichtTestHilfe.h"

#include <QFile>

inline QString FlBerichtFixtureSql()
{
    QFile f(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/tests/field_balance/daten/flaechenbilanz_2023.sql"));
    // A missing file records a test failure, but the function still returns, with an empty text.
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "daten/flaechenbilanz_2023.sql not found";
    return QString::fromUtf8(f.readAll());
}

// The year record of the fixture.
inline FlBerichtskopf FlBerichtKopf2023()
{
    FlBerichtskopf k = drucktest::HofSonnenwiese2023();
    // A fixed creation date keeps the printed output comparable from run to run.
    k.ErstellungsDatum = QDate(2024, 2, 15);
    return k;
}

// Grid texts as a window could show them: padded cells, and a comparison cell
// typed over by hand ("12,5").
inline FlRastertexte FlBerichtRaster()
{
    FlRastertexte r;
    // Rows 0 and 2 to 12 are filled and row 1 stays empty. For example, i = 2 gives "1.", "Zufuhr
    // 1", 200, 20, 2, "Abfuhr 1", " 400 ", 40, "\t4".
    r.bilanz.resize(13);
    r.bilanz[0] = {QString(), QStringLiteral("Kopf")};
    for (int i = 2; i <= 12; ++i) {
        r.bilanz[std::size_t(i)] = {QString::number(i - 1) + QLatin1Char('.'), QStringLiteral("Zufuhr %1").arg(i - 1),
                                    QString::number(100 * i), QString::number(10 * i), QString::number(i),
                                    QStringLiteral("Abfuhr %1").arg(i - 1), QStringLiteral(" %1 ").arg(200 * i),
                                    QString::number(20 * i), QStringLiteral("\t%1").arg(2 * i)};
    }
    r.vergleich.resize(9);
    const char* jahre[] = {"2018", "2019", "2020", "2021", "2022", "2023"};
    // Rows 2 to 7 get the years 2018 to 2023, labelled "Vorjahr 6" down to "Vorjahr 1". For
    // example, i = 2 gives 2018, "42,0", "2,0", "32,0".
    for (int i = 2; i <= 7; ++i)
        r.vergleich[std::size_t(i)] = {QStringLiteral("Vorjahr %1").arg(8 - i), QString::fromLatin1(jahre[i - 2]),
                                       QStringLiteral("%1,0").arg(40 + i), QStringLiteral("%1,0").arg(i),
                                       QStringLiteral("%1,0").arg(30 + i)};
    r.vergleich[7][0] = QStringLiteral("Bezugsjahr");
    // Row 5 is the year 2021, and its first value is replaced by a padded, hand-typed "12,5".
    r.vergleich[5][2] = QStringLiteral("  12,5 ");
    r.vergleich[8] = {QStringLiteral("Mittelwert"), QString(), QStringLiteral("45,2"), QStringLiteral("4,5"),
                      QStringLiteral("34,5")};
    return r;
}
