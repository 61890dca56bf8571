#pragma once

// The farm-year of daten/flaechenbilanz_2023.sql and grid texts for the tests
// of the printed field balance.

#include "FlTestdatenbank.h"
#include "field_balance/Flaechenbilanzbericht.h"

#include <QFile>

inline QString FlBerichtFixtureSql()
{
    QFile f(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/tests/field_balance/daten/flaechenbilanz_2023.sql"));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "daten/flaechenbilanz_2023.sql not found";
    return QString::fromUtf8(f.readAll());
}

// The year record of the fixture; roughage areas 15 ha field forage and 15 ha
// grassland give a grassland share of 50 %, a factor of 1.15 + 0.05 = 1.2.
inline FlBerichtskopf FlBerichtKopf2023()
{
    FlBerichtskopf k;
    k.Betriebsname = QStringLiteral("Hof Sonnenwiese");
    k.EU_NUMMER = QStringLiteral("DE0131234567");
    k.SitzPLZ = QStringLiteral("24999");
    k.SitzOrt = QStringLiteral("Ostholm");
    k.SitzOrtsTeil = QStringLiteral("Nord");
    k.SitzStrasse = QStringLiteral("Feldweg 3");
    k.SitzTelefon = QStringLiteral("04321 1234");
    k.SitzEmail = QStringLiteral("hof@example.de");
    k.Duengejahr = 2023;
    k.BeginDuengejahr = QDate(2023, 1, 1);
    k.EndeDuengejahr = QDate(2023, 12, 31);
    k.ErstellungsDatum = QDate(2024, 2, 15);
    k.Betriebsgroesse = 100;
    k.Ackerland = 80;
    k.Gruenland = 20;
    k.Brache = 2.5;
    k.GFFlaecheAckerfutter = 15;
    k.GFFlaecheGruenland = 15;
    k.OEKO_GRUPPE = 1;
    k.GFZuschlag = 1.2;
    k.GFZuschlagProzent = 20;
    return k;
}

// Grid texts as a window could show them: padded cells, and a comparison cell
// typed over by hand ("12,5").
inline FlRastertexte FlBerichtRaster()
{
    FlRastertexte r;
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
    for (int i = 2; i <= 7; ++i)
        r.vergleich[std::size_t(i)] = {QStringLiteral("Vorjahr %1").arg(8 - i), QString::fromLatin1(jahre[i - 2]),
                                       QStringLiteral("%1,0").arg(40 + i), QStringLiteral("%1,0").arg(i),
                                       QStringLiteral("%1,0").arg(30 + i)};
    r.vergleich[7][0] = QStringLiteral("Bezugsjahr");
    r.vergleich[5][2] = QStringLiteral("  12,5 ");
    r.vergleich[8] = {QStringLiteral("Mittelwert"), QString(), QStringLiteral("45,2"), QStringLiteral("4,5"),
                      QStringLiteral("34,5")};
    return r;
}
