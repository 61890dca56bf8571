// The feed pick list of the material-flow window and the opening of that
// window on a large file: 1,000 farms, each with its own copy of the master
// data (ten feeds and roughages selected), ten fertiliser years and 500 items
// per balance and year (10 million items in all). The pick list must find its
// farm's rows through the farm indexes of both master tables, whatever the
// number of farms. "FutterlisteVonHand" is the same list read straight from
// the two tables, for comparison.
//
// Building the file takes minutes; it is kept under the build directory
// (bench_daten/) and reused by later runs.
#include "foundation/controls/Anwendung.h"
#include "BerichtBench.h"

#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/data/SqliteErweiterungen.h"
#include "material_flow_balance/HoftorBilanzUnit.h"
#include "preselection/Auswahllisten.h"
#include "shell/Dateipflege.h"
#include "shell/Datenbankaufbau.h"
#include "shell/Jahresregeln.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kBetriebe = 1000;           // farms 2 to 1001; farm 1 is the template
constexpr int kErstesJahr = 2015;
constexpr int kJahre = 10;
constexpr int kPostenJeBilanz = 500;      // per farm, year and balance
constexpr int kBetrieb = 2 + kBetriebe / 2; // a farm in the middle of the file
constexpr int kJahr = kErstesJahr + kJahre - 1;

// Changing the data below must change the name, so no stale file is reused.
const QString kDateiname = QStringLiteral("Futterliste_1000x10x500_v1.mdb");

void ausfuehren(sqlite3* db, const QString& sql)
{
    char* fehler = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &fehler) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", fehler, sql.toUtf8().constData());
        sqlite3_free(fehler);
        std::abort();
    }
}

QStringList spaltenOhneId(sqlite3* db, const QString& tabelle)
{
    QStringList spalten;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("select name from pragma_table_info('%1')").arg(tabelle).toUtf8().constData(),
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            spalten << name;
    }
    sqlite3_finalize(st);
    return spalten;
}

void fuellen(sqlite3* db)
{
    // Template selection first, so every farm's copy carries it: ten entries
    // of the feed list (six feeds, four roughages), twenty of every other list.
    ausfuehren(db, QStringLiteral("update S_Futtermittel set Auswahl = (FM_NR in (select FM_NR from S_Futtermittel "
                                  "where BetriebsNr = 1 order by FM_NR limit 6)) where BetriebsNr = 1"));
    ausfuehren(db, QStringLiteral("update S_GrobFutter set Auswahl = (MICODE in (select MICODE from S_GrobFutter "
                                  "where BetriebsNr = 1 order by MICODE limit 4)) where BetriebsNr = 1"));
    for (const char* t : {"S_Kulturen", "S_Leguminosen", "S_MinDung", "S_OrgDung", "S_Tiere", "S_TierischeProdukte"})
        ausfuehren(db, QStringLiteral("update %1 set Auswahl = (rowid in (select rowid from %1 where BetriebsNr = 1 "
                                      "order by rowid limit 20)) where BetriebsNr = 1")
                           .arg(QLatin1String(t)));

    sqlite3_stmt* betrieb = nullptr;
    sqlite3_prepare_v2(db, "insert into Betriebe (ID, Betriebsname, EU_NUMMER, Bundesland) values (?, ?, ?, 13)", -1,
                       &betrieb, nullptr);
    for (int b = 2; b < 2 + kBetriebe; ++b) {
        const QByteArray name = "Hof " + QByteArray::number(b);
        const QByteArray eu = "DE013" + QByteArray::number(1000000 + b);
        sqlite3_bind_int(betrieb, 1, b);
        sqlite3_bind_text(betrieb, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(betrieb, 3, eu.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(betrieb);
        sqlite3_reset(betrieb);
    }
    sqlite3_finalize(betrieb);

    // Every farm's own copy of the template's master rows, farm by farm as
    // the program adds them.
    for (const char* t : {"S_Kulturen", "S_Leguminosen", "S_MinDung", "S_OrgDung", "S_Tiere", "S_Futtermittel",
                          "S_GrobFutter", "S_TierischeProdukte"}) {
        const QString tabelle = QLatin1String(t);
        QStringList spalten = spaltenOhneId(db, tabelle);
        QStringList quelle;
        for (const QString& s : spalten)
            quelle << (s.compare(QLatin1String("BetriebsNr"), Qt::CaseInsensitive) == 0 ? QStringLiteral("b.ID")
                                                                                          : QStringLiteral("m.") + s);
        ausfuehren(db, QStringLiteral("insert into %1 (%2) select %3 from Betriebe b join %1 m on m.BetriebsNr = 1 "
                                      "where b.ID > 1 order by b.ID, m.rowid")
                           .arg(tabelle, spalten.join(QLatin1String(", ")), quelle.join(QLatin1String(", "))));
    }

    sqlite3_stmt* jahr = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, "
                       "Gruenland, GFFlaecheAckerfutter, GFFlaecheGruenland, Betriebsgroesse, OEKO_GRUPPE) "
                       "values (?1, ?2, ?2 || '-01-01', ?2 || '-12-31', 60, 20, 10, 15, 80, 1)",
                       -1, &jahr, nullptr);
    sqlite3_stmt* ssb = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffUnterGruppeNr, "
                       "StoffNr, StoffName, HP_Zugang, HP_Abgang, HP_N_Brutto, HP_N_Netto, HP_P, Herkunft_Nr) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                       -1, &ssb, nullptr);
    sqlite3_stmt* flb = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, FlaecheHP, Menge_HP, "
                       "HP_Ertrag) values (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &flb, nullptr);
    constexpr int kGruppen[][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {6, 2}, {6, 3},
                                   {6, 4}, {7, 1}, {7, 2}, {8, 0}, {9, 0}, {10, 0}, {11, 0}};
    for (int b = 2; b < 2 + kBetriebe; ++b) {
        for (int j = kErstesJahr; j < kErstesJahr + kJahre; ++j) {
            sqlite3_bind_int(jahr, 1, b);
            sqlite3_bind_int(jahr, 2, j);
            sqlite3_step(jahr);
            sqlite3_reset(jahr);
            for (int i = 0; i < kPostenJeBilanz; ++i) {
                const QByteArray name = "Posten " + QByteArray::number(i);
                const auto& g = kGruppen[i % std::size(kGruppen)];
                sqlite3_bind_int(ssb, 1, b);
                sqlite3_bind_int(ssb, 2, j);
                sqlite3_bind_int(ssb, 3, g[0]);
                if (g[1])
                    sqlite3_bind_int(ssb, 4, g[1]);
                else
                    sqlite3_bind_null(ssb, 4);
                sqlite3_bind_int(ssb, 5, 10 + i % 40);
                sqlite3_bind_text(ssb, 6, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(ssb, 7, i % 2 ? 10.0 + i % 17 : 0.0);
                sqlite3_bind_double(ssb, 8, i % 2 ? 0.0 : 5.0 + i % 13);
                sqlite3_bind_double(ssb, 9, 0.5 + i % 7);
                sqlite3_bind_double(ssb, 10, 0.5 + i % 7);
                sqlite3_bind_double(ssb, 11, 0.1 + (i % 5) * 0.05);
                sqlite3_step(ssb);
                sqlite3_reset(ssb);

                sqlite3_bind_int(flb, 1, b);
                sqlite3_bind_int(flb, 2, j);
                sqlite3_bind_int(flb, 3, 1 + i % 9);
                sqlite3_bind_int(flb, 4, 10 + i % 40);
                sqlite3_bind_text(flb, 5, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(flb, 6, 1.0 + i % 11);
                sqlite3_bind_double(flb, 7, 20.0 + i % 30);
                sqlite3_bind_double(flb, 8, 50.0 + i % 20);
                sqlite3_step(flb);
                sqlite3_reset(flb);
            }
        }
    }
    sqlite3_finalize(jahr);
    sqlite3_finalize(ssb);
    sqlite3_finalize(flb);
    ausfuehren(db, QStringLiteral("insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR, Bezeichnung, GVE, Tiere) "
                                  "select j.BetriebsNr, j.Duengejahr, t.T_NR, t.Bezeichnung, t.GVE, 10 "
                                  "from DuengeJahr j join Tiere_GVE t on t.BetriebsNr = 1 and t.Duengejahr = 0 "
                                  "where j.BetriebsNr > 1 order by j.BetriebsNr, j.Duengejahr, t.T_NR"));
}

// The cached file, built from the shipped database when missing.
QString datei()
{
    const QString verzeichnis = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench_daten");
    QDir().mkpath(verzeichnis);
    const QString pfad = QDir(verzeichnis).filePath(kDateiname);
    if (QFile::exists(pfad))
        return pfad;
    std::fprintf(stderr, "Building %s (once; takes minutes) ...\n", qPrintable(pfad));
    // Built under another name and renamed when complete, so an interrupted
    // build is never taken for the file.
    const QString neu = pfad + QStringLiteral(".tmp");
    QFile::remove(neu);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), neu);
    QFile(neu).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(neu.toUtf8().constData(), &db);
    tv::sqliteErweiterungenRegistrieren(db);
    ausfuehren(db, QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -200000; "
                                  "BEGIN"));
    fuellen(db);
    ausfuehren(db, QStringLiteral("COMMIT; PRAGMA journal_mode = DELETE"));
    sqlite3_close(db);
    QFile::rename(neu, pfad);
    return pfad;
}

// The check of the database at exit (Dateipflege::Befund, the full integrity
// check that compares every index with its table) on the large file, and
// beside it the quick check alone, which the exit ran before. Registered
// first: the other benchmarks hold the file exclusively once they ran.
void PruefungBeimBeenden(benchmark::State& state)
{
    const QString pfad = datei();
    state.counters["MB"] = double(QFileInfo(pfad).size()) / 1e6;
    for (auto _ : state) {
        const QString befund = Dateipflege::Befund(pfad);
        if (!befund.isEmpty()) {
            state.SkipWithError(qPrintable(befund));
            break;
        }
    }
}
BENCHMARK(PruefungBeimBeenden)->Unit(benchmark::kSecond)->Iterations(1);

void NurSchnellpruefung(benchmark::State& state)
{
    const QString pfad = datei();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        tv::sqliteErweiterungenRegistrieren(db);
        sqlite3_exec(db, "PRAGMA quick_check(20)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(NurSchnellpruefung)->Unit(benchmark::kSecond)->Iterations(1);

// The main window's connection and its current farm and year records, after
// the start-up statements (which bring the stored query to the program's).
struct Hauptfenster {
    TADOModConnection con;
    tv::DbDataSet dsBetriebe, dsJahr;
    Hauptfensterdaten haupt{con, dsBetriebe, dsJahr};

    Hauptfenster()
    {
        con.oeffnen(datei(), true);
        Datenbankaufbau::AbfragenErneuern(con);
        dsBetriebe.setConnection(&con);
        dsBetriebe.setCommandText(QStringLiteral("select * from Betriebe where ID = %1").arg(kBetrieb));
        dsBetriebe.open();
        dsJahr.setConnection(&con);
        dsJahr.setCommandText(QStringLiteral("select * from DuengeJahr where BetriebsNr = %1 order by 2").arg(kBetrieb));
        Jahresregeln::BerechneteFelder(dsJahr);
        dsJahr.open();
        dsJahr.locate(QStringLiteral("Duengejahr"), kJahr);
    }
};

Hauptfenster& hauptfenster()
{
    static Hauptfenster h;
    return h;
}

// The window's feed list dataset opened on the farm, as the window opens it.
void Futterliste(benchmark::State& state)
{
    Hauptfenster& h = hauptfenster();
    const QString sql = Auswahllisten::auswahlliste(Auswahllisten::Liste::SsFutter).sql;
    TADODataSetMod ds;
    ds.setConnection(&h.con);
    ds.setCommandText(sql);
    int zeilen = 0;
    for (auto _ : state) {
        SetzeParameter(ds, QStringLiteral("BNr"), tv::FeldTyp::Integer, kBetrieb);
        ds.open();
        zeilen = ds.recordCount();
        ds.close();
    }
    state.counters["Zeilen"] = zeilen;
}
BENCHMARK(Futterliste)->Unit(benchmark::kMillisecond);

// The same rows read straight from the two tables by their farm index.
void FutterlisteVonHand(benchmark::State& state)
{
    Hauptfenster& h = hauptfenster();
    int zeilen = 0;
    for (auto _ : state) {
        tv::DbStatement st(h.con.handle(),
                           QStringLiteral("select FM_NR, Einzelfuttermittel, FM_GRUPPE, 1 as ArtNr from S_Futtermittel "
                                          "where BetriebsNr = ?1 and Auswahl = 1 union all "
                                          "select MICODE, MIBEZ, FM_GRUPPE, 2 from S_GrobFutter "
                                          "where BetriebsNr = ?1 and Auswahl = 1 order by 4, 3, 2 collate DEUTSCH"));
        st.binde(1, kBetrieb);
        zeilen = 0;
        while (st.schritt())
            ++zeilen;
    }
    state.counters["Zeilen"] = zeilen;
}
BENCHMARK(FutterlisteVonHand)->Unit(benchmark::kMillisecond);

// The material-flow window from its creation until it stands on screen with
// its first page (every dataset and pick list open); closing it is not timed.
void StoffstromfensterOeffnen(benchmark::State& state)
{
    Hauptfenster& h = hauptfenster();
    berichtbench::OhneVorschau dienst; // every question answered No; no dialog waits
    tv::Dialogdienst* vorher = tv::setzeDialogdienst(&dienst);
    for (auto _ : state) {
        auto form = std::make_unique<THoftorBilanzForm>(h.haupt);
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        form->close();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    tv::setzeDialogdienst(vorher);
}
BENCHMARK(StoffstromfensterOeffnen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns at every window shown.
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
        if (typ != QtWarningMsg || !text.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    tv::Anwendung app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
