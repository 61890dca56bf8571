// Data layer: opening a dataset of 10,000 rows with two calculated fields,
// opening item rows with 45 calculated fields as a balance window does (1,000
// and 100,000 rows), and one year aggregate over 100,000 item rows.
#include "foundation/data/Datenmenge.h"
#include "foundation/data/SqliteErweiterungen.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

using namespace tv;

namespace {

// Builds a GabenEntzuege table in dir and fills it with zeilen generated rows, all inside one
// transaction that is opened by the BEGIN below and closed by the COMMIT after the loop; the file
// lives inside dir, so dir must outlive every use of the returned path.
QString baueDatenbank(const QTemporaryDir& dir, int zeilen)
{
    const QString pfad = dir.filePath(QStringLiteral("bench.db"));
    sqlite3* db = nullptr;
    sqlite3_open(pfad.toUtf8().constData(), &db);
    // Registered before the CREATE TABLE because the Name column declares the DEUTSCH collation.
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
    // Each pass rebinds all nine parameters, so sqlite3_reset can keep the statement without
    // values leaking from the previous row.
    for (int i = 0; i < zeilen; ++i) {
        sqlite3_bind_int(st, 1, 2 + i % 100);
        // The farm cycles every row and the year every 100 rows; for example i = 4215 gives farm
        // 17, year 2013 and group 4.
        sqlite3_bind_int(st, 2, 2011 + (i / 100) % 10);
        sqlite3_bind_int(st, 3, 1 + i % 9);
        // The UTF-8 buffer must stay alive until sqlite3_step; SQLITE_TRANSIENT makes SQLite take
        // its own copy.
        const QByteArray name = QStringLiteral("Posten %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 4, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, 10.0 + i % 37);
        // Every 11th row (i = 0, 11, 22, …) has no N value, so the readers meet NULLs.
        if (i % 11 == 0)
            sqlite3_bind_null(st, 6);
        else
            sqlite3_bind_double(st, 6, 0.5 + i % 7);
        sqlite3_bind_double(st, 7, 0.2);
        sqlite3_bind_double(st, 8, 0.9);
        // Supply and removal rows alternate, which splits each farm-year evenly between the two
        // iif branches of the aggregate.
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
    // Each iteration opens and closes the dataset, so the time includes reading all 10,000 rows
    // and running the handler for them.
    for (auto _ : state) {
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
        ds.close();
    }
}
BENCHMARK(OeffneZehntausendZeilenMitZweiBerechnetenFeldern)->Unit(benchmark::kMillisecond);

// A kB figure of /proc/self/status ("VmRSS", "VmHWM"); 0 where there is none.
double statusKb(const char* schluessel)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The colon is part of the prefix so that one key cannot match a longer key that starts with
    // it.
    const QByteArray praefix = QByteArray(schluessel) + ':';
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(praefix))
            return zeile.mid(praefix.size()).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Bytes the heap hands out right now.
double heapBelegtMb()
{
    const struct mallinfo2 m = mallinfo2();
    // Bytes in use in the main arena plus bytes in mmap-ed blocks, divided by 1024² so the figure
    // is in MiB.
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Item rows as the balance windows show them: 20 data columns, and 45
// calculated fields that the handler fills by name from the data fields,
// the way the windows' calculation handlers are written.
void OeffnePostenMit45BerechnetenFeldern(benchmark::State& state)
{
    // The row count comes from the Arg values in the registration: 1,000 or 100,000.
    const int zeilen = int(state.range(0));
    QTemporaryDir dir;
    const QString pfad = baueDatenbank(dir, zeilen);
    {
        sqlite3* db = nullptr;
        sqlite3_open(pfad.toUtf8().constData(), &db);
        // Ten added columns on top of the table's ten give the 20 data columns.
        QByteArray sql = "ALTER TABLE GabenEntzuege ADD COLUMN Gehalt1 DOUBLE;";
        for (int i = 2; i <= 10; ++i)
            sql += "ALTER TABLE GabenEntzuege ADD COLUMN Gehalt" + QByteArray::number(i) + " DOUBLE;";
        // Gehalt7 is NULL in every row, and Gehalt4 varies with ID.
        sql += "UPDATE GabenEntzuege SET Gehalt1 = 1.5, Gehalt2 = 2.5, Gehalt3 = 3.5, Gehalt4 = ID % 5, "
               "Gehalt5 = 0.25, Gehalt6 = 6, Gehalt7 = NULL, Gehalt8 = 8.125, Gehalt9 = 9, Gehalt10 = 10;";
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    DbConnection con;
    con.oeffnen(pfad, true);
    DbDataSet ds;
    ds.setConnection(&con);
    ds.setCommandText(QStringLiteral("SELECT * FROM GabenEntzuege ORDER BY ID"));
    const QStringList quellen = {QStringLiteral("Menge"),    QStringLiteral("N"),        QStringLiteral("P"),
                                 QStringLiteral("K"),        QStringLiteral("Gehalt1"),  QStringLiteral("Gehalt2"),
                                 QStringLiteral("Gehalt3"),  QStringLiteral("Gehalt4"),  QStringLiteral("Gehalt5"),
                                 QStringLiteral("Gehalt6"),  QStringLiteral("Gehalt7"),  QStringLiteral("Gehalt8"),
                                 QStringLiteral("Gehalt9"),  QStringLiteral("Gehalt10"), QStringLiteral("GruppenNr")};
    QStringList berechnet;
    for (int i = 1; i <= 45; ++i) {
        berechnet << QStringLiteral("Berechnet_%1").arg(i);
        ds.addCalculatedField(berechnet.back(), FeldTyp::Float);
    }
    // For field i the handler multiplies quellen[i % 15] by quellen[(i + 7) % 15] and then by
    // 0.01; for example Berechnet_21 (i = 20) is Gehalt2 × Gehalt9 × 0.01 = 2.5 × 9 × 0.01 =
    // 0.225. Each row costs 135 lookups by name.
    ds.onCalcFields = [&](DbDataSet& d) {
        for (int i = 0; i < 45; ++i) {
            const double a = d.fieldByName(quellen[i % 15]).asFloat();
            const double b = d.fieldByName(quellen[(i + 7) % 15]).asFloat();
            d.fieldByName(berechnet[i]).setAsFloat(a * b * 0.01);
        }
    };
    const double heapVorher = heapBelegtMb();
    // Hands back what earlier runs freed and resets the peak, so the peak
    // tells what the opens below reach.
    malloc_trim(0);
    QFile ruecksetzen(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, the peak is not reset, and the peak counter then also covers
    // memory reached before this point.
    if (ruecksetzen.open(QIODevice::WriteOnly))
        ruecksetzen.write("5");
    ruecksetzen.close();
    // Baseline for the peak counter: VmHWM at the end minus VmRSS here, in kB, later divided by
    // 1024.
    const double rssVorher = statusKb("VmRSS");
    double heapOffen = 0;
    for (auto _ : state) {
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
        // Reading the heap and closing the dataset are left out of the timing; heapOffen keeps the
        // value from the last iteration, taken while the rows are still open.
        state.PauseTiming();
        heapOffen = heapBelegtMb();
        ds.close();
        state.ResumeTiming();
    }
    // Memory the open rows hold, and how far the process's peak rose.
    state.counters["Heap_offen_MB"] = heapOffen - heapVorher;
    state.counters["Spitze_RSS_Zuwachs_MB"] = (statusKb("VmHWM") - rssVorher) / 1024.0;
}
// Each argument runs for at least one second.
BENCHMARK(OeffnePostenMit45BerechnetenFeldern)->Arg(1000)->Arg(100000)->MinTime(1.0)->Unit(benchmark::kMillisecond);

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
    // With the row pattern of baueDatenbank, farm 42 and year 2015 match the rows where i % 1000 =
    // 440, which is 100 of the 100,000 rows.
    ds.parameters().parameter(QStringLiteral("BNr")).wert = 42;
    ds.parameters().parameter(QStringLiteral("DJ")).wert = 2015;
    for (auto _ : state) {
        ds.open();
        // Column 0 is N_Zufuhr, the first of the six sums.
        benchmark::DoNotOptimize(ds.field(0).asFloat());
        ds.close();
    }
}
// Reported in microseconds because only about 100 rows qualify through the GE_Betrieb_Jahr index.
BENCHMARK(JahresaggregatUeberHunderttausendZeilen)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main, which reads the benchmark command-line flags and runs every registered benchmark.
BENCHMARK_MAIN();
