// Data layer: opening a dataset of 10,000 rows with two calculated fields,
// and one year aggregate over 100,000 item rows.
#include "foundation/data/Datenmenge.h"
#include "foundation/data/SqliteErweiterungen.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace tv;

namespace {

QString baueDatenbank(const QTemporaryDir& dir, int zeilen)
{
    const QString pfad = dir.filePath(QStringLiteral("bench.db"));
    sqlite3* db = nullptr;
    sqlite3_open(pfad.toUtf8().constData(), &db);
    sqliteErweiterungenRegistrieren(db);
    sqlite3_exec(db,
                 "CREATE TABLE GabenEntzuege (ID INTEGER PRIMARY KEY AUTOINCREMENT, BetriebsNr INTEGER, "
                 "Duengejahr INTEGER, GruppenNr INTEGER, Name VARCHAR(50) COLLATE DEUTSCH, Menge DOUBLE DEFAULT 0, "
                 "N DOUBLE DEFAULT 0, P DOUBLE DEFAULT 0, K DOUBLE DEFAULT 0, Zufuhr BOOLEAN NOT NULL DEFAULT 0);"
                 "CREATE INDEX GE_Betrieb_Jahr ON GabenEntzuege (BetriebsNr, Duengejahr, GruppenNr);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO GabenEntzuege (BetriebsNr, Duengejahr, GruppenNr, Name, Menge, N, P, K, Zufuhr) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    for (int i = 0; i < zeilen; ++i) {
        sqlite3_bind_int(st, 1, 2 + i % 100);
        sqlite3_bind_int(st, 2, 2011 + (i / 100) % 10);
        sqlite3_bind_int(st, 3, 1 + i % 9);
        const QByteArray name = QStringLiteral("Posten %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 4, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, 10.0 + i % 37);
        if (i % 11 == 0)
            sqlite3_bind_null(st, 6);
        else
            sqlite3_bind_double(st, 6, 0.5 + i % 7);
        sqlite3_bind_double(st, 7, 0.2);
        sqlite3_bind_double(st, 8, 0.9);
        sqlite3_bind_int(st, 9, i % 2);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return pfad;
}

void OeffneZehntausendZeilenMitZweiBerechnetenFeldern(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pfad = baueDatenbank(dir, 10000);
    DbConnection con;
    con.oeffnen(pfad, true);
    DbDataSet ds;
    ds.setConnection(&con);
    ds.setCommandText(QStringLiteral("SELECT * FROM GabenEntzuege ORDER BY ID"));
    ds.addCalculatedField(QStringLiteral("N_Menge"), FeldTyp::Float);
    ds.addCalculatedField(QStringLiteral("P_Menge"), FeldTyp::Float);
    ds.onCalcFields = [](DbDataSet& d) {
        const double menge = d.fieldByName(QStringLiteral("Menge")).asFloat();
        d.fieldByName(QStringLiteral("N_Menge")).setAsFloat(menge * d.fieldByName(QStringLiteral("N")).asFloat());
        d.fieldByName(QStringLiteral("P_Menge")).setAsFloat(menge * d.fieldByName(QStringLiteral("P")).asFloat());
    };
    for (auto _ : state) {
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
        ds.close();
    }
}
BENCHMARK(OeffneZehntausendZeilenMitZweiBerechnetenFeldern)->Unit(benchmark::kMillisecond);

void JahresaggregatUeberHunderttausendZeilen(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pfad = baueDatenbank(dir, 100000);
    DbConnection con;
    con.oeffnen(pfad, true);
    DbDataSet ds;
    ds.setConnection(&con);
    // One SELECT with conditional sums, as the year balance runs it.
    ds.setCommandText(QStringLiteral(
        "SELECT sum(iif(Zufuhr = 1, coalesce(Menge, 0) * coalesce(N, 0), 0)) AS N_Zufuhr, "
        "sum(iif(Zufuhr = 0, coalesce(Menge, 0) * coalesce(N, 0), 0)) AS N_Abfuhr, "
        "sum(iif(Zufuhr = 1, coalesce(Menge, 0) * coalesce(P, 0), 0)) AS P_Zufuhr, "
        "sum(iif(Zufuhr = 0, coalesce(Menge, 0) * coalesce(P, 0), 0)) AS P_Abfuhr, "
        "sum(iif(Zufuhr = 1, coalesce(Menge, 0) * coalesce(K, 0), 0)) AS K_Zufuhr, "
        "sum(iif(Zufuhr = 0, coalesce(Menge, 0) * coalesce(K, 0), 0)) AS K_Abfuhr "
        "FROM GabenEntzuege WHERE BetriebsNr = :BNr AND Duengejahr = :DJ"));
    ds.parameters().parameter(QStringLiteral("BNr")).wert = 42;
    ds.parameters().parameter(QStringLiteral("DJ")).wert = 2015;
    for (auto _ : state) {
        ds.open();
        benchmark::DoNotOptimize(ds.field(0).asFloat());
        ds.close();
    }
}
BENCHMARK(JahresaggregatUeberHunderttausendZeilen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
