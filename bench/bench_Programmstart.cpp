// Shell: the template copy for a new farm, and a start-up on a database with
// 1,000 farms of 10 years each up to the shown window.
#include "foundation/controls/Anwendung.h"
#include "foundation/data/Datenbank.h"
#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/SqliteErweiterungen.h"
#include "shell/Dateipflege.h"
#include "shell/Freischaltung.h"
#include "shell/MainUnit.h"
#include "shell/Vorlagekopie.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Answers every window with OK and every question with Yes.
class ImmerJa : public tv::Dialogdienst {
public:
    bool frageJaNein(const QString&) override { return true; }
    void hinweisOK(const QString&) override {}
    void fehler(const QString&, const QString&) override {}
    void piepton() override {}
    int zeigeModal(QDialog&) override { return QDialog::Accepted; }
    QString dateiSpeichern(QWidget*, const QString&, const QString&, const QString&, const QString&) override { return {}; }
    bool druckerEinrichten(QPrinter&, QWidget*) override { return false; }
    void zwischenablageSetzen(const QString&) override {}
    void cursorAn(Qt::CursorShape) override {}
    void cursorAus() override {}
};

void sql(const QString& datei, const QString& text)
{
    sqlite3* db = nullptr;
    sqlite3_open(datei.toUtf8().constData(), &db);
    tv::sqliteErweiterungenRegistrieren(db);
    sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

QString ausgeliefert()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd");
}

void VorlagekopieNeuerBetrieb(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    QFile::copy(ausgeliefert(), datei);
    QFile(datei).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    tv::DbConnection con;
    con.oeffnen(datei, true);
    qlonglong betrieb = 100;
    for (auto _ : state) {
        state.PauseTiming();
        ++betrieb;
        con.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (?, 'Hof')"), {betrieb});
        state.ResumeTiming();
        Vorlagekopie::StammdatenKopieren(con, betrieb);
    }
}
BENCHMARK(VorlagekopieNeuerBetrieb)->Unit(benchmark::kMillisecond);

void StartMitTausendBetrieben(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    QFile::copy(ausgeliefert(), datei);
    QFile(datei).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const int32_t k = RechnerKennung();
    sql(datei, QStringLiteral(
                   "begin;"
                   "with recursive n(i) as (select 2 union all select i + 1 from n where i < 1001) "
                   "insert into Betriebe (ID, Betriebsname, SitzOrt, Bundesland) select i, 'Betrieb ' || i, 'Ort', 13 from n;"
                   "with recursive j(y) as (select 2011 union all select y + 1 from j where y < 2020) "
                   "insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr) "
                   "select b.ID, j.y, j.y || '-01-01', j.y || '-12-31' from Betriebe b, j where b.ID > 1;"
                   "update Merk set FN = %1, FC = %2, BetriebsNr = 500, Jahr = 2015;"
                   "commit;")
                   .arg(k)
                   .arg(Freischaltung::Pruefwert(k)));
    ImmerJa dienst;
    tv::setzeDialogdienst(&dienst);
    {
        // The farms above were written without their master-data copies; the
        // first start heals them (a copy per farm), every later start only
        // checks. The benchmark measures the ordinary start.
        TMainForm heilen(dir.path());
        heilen.show();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        auto* f = new TMainForm(dir.path());
        // Showing the window queues the start-up, as in the program.
        f->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(f->dsJahr.recordCount());
        state.PauseTiming();
        // A start that stopped early (a refused file, a failed check) or ran
        // twice would measure something else.
        if (f->startAbgebrochen() || !f->dsBetriebe.active() || f->dsBetriebe.recordCount() != 1000
            || f->dsBetriebe.fieldByName(QStringLiteral("ID")).asInteger() != 500 || f->dsJahr.recordCount() != 10) {
            state.SkipWithError("start-up did not reach the last farm and year");
            delete f;
            break;
        }
        delete f; // shut-down and backup rotation are not part of the start
        state.ResumeTiming();
    }
    tv::setzeDialogdienst(nullptr);
}
BENCHMARK(StartMitTausendBetrieben)->Unit(benchmark::kMillisecond);

// The check of the database at exit on a farm's file: the shipped database
// with one farm of ten years and 500 items a year in each balance. Argument
// 1: the full check the exit runs (Dateipflege::Befund); 0: the quick check
// alone, which it ran before.
void PruefungBeimBeendenHof(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    QFile::copy(ausgeliefert(), datei);
    QFile(datei).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sql(datei, QStringLiteral(
                   "begin;"
                   "insert into Betriebe (ID, Betriebsname, Bundesland) values (2, 'Hof', 13);"
                   "with recursive j(y) as (select 2015 union all select y + 1 from j where y < 2024) "
                   "insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr) "
                   "select 2, y, y || '-01-01', y || '-12-31' from j;"
                   "with recursive i(n) as (select 0 union all select n + 1 from i where n < 4999) "
                   "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, FlaecheHP, Menge_HP) "
                   "select 2, 2015 + n / 500, 1 + n % 9, 10 + n % 40, 'Posten ' || n, 1 + n % 11, 20 + n % 30 from i;"
                   "with recursive i(n) as (select 0 union all select n + 1 from i where n < 4999) "
                   "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, HP_Zugang) "
                   "select 2, 2015 + n / 500, 1 + n % 11, 10 + n % 40, 'Posten ' || n, n % 17 from i;"
                   "commit;"));
    state.counters["MB"] = double(QFileInfo(datei).size()) / 1e6;
    const bool voll = state.range(0) == 1;
    for (auto _ : state) {
        if (voll) {
            if (!Dateipflege::Befund(datei).isEmpty()) {
                state.SkipWithError("the file failed its check");
                break;
            }
        } else {
            sqlite3* db = nullptr;
            sqlite3_open_v2(datei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            tv::sqliteErweiterungenRegistrieren(db);
            sqlite3_exec(db, "PRAGMA quick_check(20)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    }
}
BENCHMARK(PruefungBeimBeendenHof)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The start-up refuses to run without German regional settings.
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "de_DE.UTF-8");
    tv::Anwendung app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
