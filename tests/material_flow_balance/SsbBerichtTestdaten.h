#pragma once

// The farm-year of daten/stoffstrombilanz_2023.sql and grid texts for the
// tests of the printed material-flow reports.

#include "StoffstromDatenbank.h"
#include "foundation/print/BerichtTestHilfe.h"
#include "material_flow_balance/Stoffstrombericht.h"

#include <QFile>

inline QString SsbBerichtFixtureSql()
{
    QFile f(qEnvironmentVariable("TERRA_SOURCE_DIR")
            + QStringLiteral("/tests/material_flow_balance/daten/stoffstrombilanz_2023.sql"));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "daten/stoffstrombilanz_2023.sql not found";
    return QString::fromUtf8(f.readAll());
}

// The fixture's database, opened through the program's connection.
struct SsbTestdatenbank {
    TestDatenbank datei{SchemaSql() + SsbBerichtFixtureSql()};
    tv::DbConnection con;
    SsbTestdatenbank() { con.oeffnen(datei.pfad(), false); }
};

// The year record of the fixture once its livestock units are summed (72 GV).
inline tv::Berichtskopf SsbKopf2023()
{
    tv::Berichtskopf k = drucktest::HofSonnenwiese2023();
    k.ErstellungsDatumSSTR = QDate(2024, 3, 1);
    k.GV = 72;
    return k;
}

// Grid texts as the balance page could show them: padded cells, a typed
// deposition, rows of the three-year grid and the farm mean.
inline Stoffstrom::SsbRastertexte SsbRaster()
{
    Stoffstrom::SsbRastertexte r;
    r.bilanz = TextGitter(20, 7);
    auto zeile = [](TextGitter& g, int z, const QStringList& texte) {
        for (int s = 0; s < texte.size(); ++s)
            g.setzeText(z, s, texte[s]);
    };
    zeile(r.bilanz, 0, {QString(), QStringLiteral("Zufuhr"), QStringLiteral("N"), QStringLiteral("P")});
    for (int i = 2; i <= 18; ++i) {
        if (i == 16)
            continue;
        zeile(r.bilanz, i,
              {QString::number(i - 1) + QLatin1Char('.'), QStringLiteral("Zufuhr %1").arg(i - 1),
               QString::number(100 * i), QString::number(10 * i), QStringLiteral("Abgabe %1").arg(i - 1),
               QStringLiteral(" %1 ").arg(200 * i), QStringLiteral("\t%1").arg(20 * i)});
    }
    zeile(r.bilanz, 19, {QStringLiteral("17."), QStringLiteral("Stickstoffdeposition über den Luftpfad in kg/ha"),
                         QStringLiteral(" 12 ")});
    r.vergleich = TextGitter(6, 12);
    const char* jahre[] = {"2021", "2022", "2023"};
    for (int i = 2; i <= 4; ++i)
        zeile(r.vergleich, i,
              {QString::number(i - 1) + QLatin1Char('.'), QStringLiteral("%1. Bezugsjahr").arg(i - 1),
               QString::fromLatin1(jahre[i - 2]), QStringLiteral("100"), QStringLiteral("7%1").arg(i),
               QStringLiteral("1000%1").arg(i), QStringLiteral("800%1").arg(i), QStringLiteral("200%1").arg(i),
               QStringLiteral("7820,9"), QStringLiteral("150%1").arg(i), QStringLiteral("140%1").arg(i),
               QStringLiteral("1%1").arg(i)});
    zeile(r.vergleich, 5,
          {QStringLiteral("4."), QStringLiteral("Betriebsdurchschnitt"), QString(), QStringLiteral("100"),
           QStringLiteral("73"), QStringLiteral("10003"), QStringLiteral("8003"), QStringLiteral("2003"),
           QStringLiteral("7820,9"), QStringLiteral("1503"), QStringLiteral("1403"), QStringLiteral("13")});
    return r;
}

using drucktest::datenzeilen;
using drucktest::drucker600;
using drucktest::seitentext;
using drucktest::summenzeile;
