// Field balance: the result page of a farm-year (six year aggregates and the
// texts of both grids) with 500 items in each of the six years, beside one
// hand-written aggregate query over the same rows; the database holds 100
// further farms with the same number of items. Goal: the page under 10 ms and
// within 3x of the hand-written query. Also the item dataset of one year
// with all calculated fields.

#include "field_balance/Naehrstoffvergleich.h"
#include "field_balance/Postenberechnung.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/SqliteErweiterungen.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kBetrieb = 2;
constexpr int kJahr = 2020;
constexpr int kPostenJeJahr = 500;
constexpr int kWeitereBetriebe = 100;

// A copy of the shipped database with items of every group; some values
// empty, as rows from older files have them.
QString baueDatenbank(const QTemporaryDir& dir)
{
    const QString pfad = dir.filePath(QStringLiteral("bench.db"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), pfad);
    QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(pfad.toUtf8().constData(), &db);
    tv::sqliteErweiterungenRegistrieren(db);
    sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* jahr = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO DuengeJahr (BetriebsNr, Duengejahr, Ackerland, Gruenland, GFFlaecheAckerfutter, "
                       "GFFlaecheGruenland) VALUES (?, ?, 120.5, 35.25, 30, 10)",
                       -1, &jahr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, FlaecheHP, Menge_HP, "
                       "Menge_NP, Menge_HP_Abfuhr, Menge_HP_AbfuhrZukauf, N_Brutto, N_VerlusteAusbring, N_H, P_H, "
                       "K_H, N_N, P_N, K_N, FestmistTiere, FestmistTage, GuelleTiere, GuelleTage, WeideTiere, "
                       "WeideTage, N_VerlusteWeide, N_VerlusteFestmist, N_VerlusteGuelle, N_VerlusteFestmistStall, "
                       "N_VerlusteGuelleStall, FestMistVerkauft, GuelleVerkauft, IsGrobfutterfresser, GF_N, GF_P, "
                       "GF_K, GF_ZU, GF_AB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    for (int b = kBetrieb; b < kBetrieb + 1 + kWeitereBetriebe; ++b)
        for (int j = kJahr - 5; j <= kJahr; ++j) {
            sqlite3_bind_int(jahr, 1, b);
            sqlite3_bind_int(jahr, 2, j);
            sqlite3_step(jahr);
            sqlite3_reset(jahr);
            for (int i = 0; i < kPostenJeJahr; ++i) {
                int n = 1;
                sqlite3_bind_int(st, n++, b);
                sqlite3_bind_int(st, n++, j);
                sqlite3_bind_int(st, n++, 1 + i % 9);
                sqlite3_bind_int(st, n++, 1 + i % 7);
                const QByteArray name = QStringLiteral("Posten %1").arg(i).toUtf8();
                sqlite3_bind_text(st, n++, name.constData(), -1, SQLITE_TRANSIENT);
                // 32 numeric columns; every 13th value empty.
                for (int k = 0; k < 32; ++k) {
                    const int wahl = (i * 31 + k * 7) % 13;
                    if (k == 24 || k == 25 || k == 26) // the three flags
                        sqlite3_bind_int(st, n++, (i + k) % 2);
                    else if (wahl == 0)
                        sqlite3_bind_null(st, n++);
                    else
                        sqlite3_bind_double(st, n++, 0.5 * wahl + (k % 5));
                }
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        }
    sqlite3_finalize(st);
    sqlite3_finalize(jahr);
    sqlite3_exec(db, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return pfad;
}

struct Datenbank {
    QTemporaryDir dir;
    QString pfad = baueDatenbank(dir);
};

Datenbank& datenbank()
{
    static Datenbank d;
    return d;
}

FlKopf kopf()
{
    FlKopf k;
    k.betriebsNr = kBetrieb;
    k.duengejahr = kJahr;
    k.ackerland = 120.5;
    k.gruenland = 35.25;
    k.gfZuschlag = 1.175;
    return k;
}

void Ergebnisseite(benchmark::State& state)
{
    tv::DbConnection con;
    con.oeffnen(datenbank().pfad, true);
    for (auto _ : state) {
        const Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(con, kopf());
        benchmark::DoNotOptimize(v.StringGridMJVergleich().text(8, 2));
        if (!v.fehler().isEmpty())
            state.SkipWithError(v.fehler().toStdString().c_str());
    }
}
BENCHMARK(Ergebnisseite)->Unit(benchmark::kMillisecond);

// The yardstick: supply and removal of N, P and K per year over the same
// rows in one query, written by hand with the C API.
void HandgeschriebenesAggregat(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(datenbank().pfad.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char* sql =
        "SELECT Jahr, "
        "total(iif(GruppenNr IN (2, 3, 4, 5, 6, 7, 9), coalesce(Menge_HP, 0) * coalesce(N_H, 0), 0)), "
        "total(iif(GruppenNr IN (1, 8), coalesce(Menge_HP, 0) * coalesce(N_H, 0), 0)), "
        "total(iif(GruppenNr IN (2, 3, 4, 5, 6, 7, 9), coalesce(Menge_HP, 0) * coalesce(P_H, 0), 0)), "
        "total(iif(GruppenNr IN (1, 8), coalesce(Menge_HP, 0) * coalesce(P_H, 0), 0)), "
        "total(iif(GruppenNr IN (2, 3, 4, 5, 6, 7, 9), coalesce(Menge_HP, 0) * coalesce(K_H, 0), 0)), "
        "total(iif(GruppenNr IN (1, 8), coalesce(Menge_HP, 0) * coalesce(K_H, 0), 0)) "
        "FROM GabenEntzuege WHERE BetriebsNr = ?1 AND Jahr BETWEEN ?2 - 5 AND ?2 GROUP BY Jahr";
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kBetrieb);
        sqlite3_bind_int(st, 2, kJahr);
        double summe = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            summe += sqlite3_column_double(st, 1);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_close(db);
}
BENCHMARK(HandgeschriebenesAggregat)->Unit(benchmark::kMillisecond);

// The item dataset of one year as the window opens it: 500 rows, each with
// its 45 calculated fields, and without them for comparison.
void PostenEinesJahres(benchmark::State& state, bool berechnet)
{
    tv::DbConnection con;
    con.oeffnen(datenbank().pfad, true);
    tv::DbDataSet ds;
    ds.setConnection(&con);
    ds.setCommandText(QStringLiteral("select * from GabenEntzuege where BetriebsNr = :BNr and Jahr = :Jahr"));
    ds.parameters().parameter(QStringLiteral("BNr")).wert = kBetrieb;
    ds.parameters().parameter(QStringLiteral("Jahr")).wert = kJahr;
    if (berechnet) {
        FlBerechneteFelderAnlegen(ds);
        ds.onCalcFields = [](tv::DbDataSet& d) { FlPostenFelderBerechnen(d, 1.175); };
    }
    for (auto _ : state) {
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
        ds.close();
    }
}
BENCHMARK_CAPTURE(PostenEinesJahres, MitBerechnetenFeldern, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PostenEinesJahres, OhneBerechneteFelder, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
