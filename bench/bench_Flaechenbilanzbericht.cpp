// Field-balance report: a farm-year of 500 items (about 15 printed pages)
// from the database to a PDF file, through the window's print entry without
// preview; and the layout alone. Peak memory of the process is reported.
#include "field_balance/FlaechenbilanzDruck.h"
#include "foundation/core/Dialogdienst.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/data/SqliteErweiterungen.h"
#include "foundation/print/Druckausgabe.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

namespace {

// No preview; the printer set-up dialog is confirmed.
class OhneVorschau : public tv::Dialogdienst {
public:
    bool frageJaNein(const QString&) override { return false; }
    void hinweisOK(const QString&) override {}
    void fehler(const QString&, const QString&) override {}
    void piepton() override {}
    int zeigeModal(QDialog&) override { return 0; }
    QString dateiSpeichern(QWidget*, const QString&, const QString&, const QString&, const QString&) override { return {}; }
    bool druckerEinrichten(QPrinter&, QWidget*) override { return true; }
    void zwischenablageSetzen(const QString&) override {}
    void cursorAn(Qt::CursorShape) override {}
    void cursorAus() override {}
};

// Peak resident memory of the process in MiB (VmHWM).
double spitzeMiB()
{
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("VmHWM:", 0) == 0)
            return std::stod(zeile.substr(6)) / 1024.0;
    return 0.0;
}

QString baueDatenbank(const QTemporaryDir& dir)
{
    QFile schema(QStringLiteral(TERRA_QUELLVERZEICHNIS "/sql/schema.sql"));
    schema.open(QIODevice::ReadOnly);
    const QString pfad = dir.filePath(QStringLiteral("bench.db"));
    sqlite3* db = nullptr;
    sqlite3_open(pfad.toUtf8().constData(), &db);
    tv::sqliteErweiterungenRegistrieren(db);
    sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "INSERT INTO Betriebe (ID, Betriebsname, EU_NUMMER) VALUES (2, 'Hof Sonnenwiese', 'DE0131234567');"
                 "INSERT INTO DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, "
                 "Gruenland, Betriebsgroesse, OEKO_GRUPPE) VALUES (2, 2023, '2023-01-01', '2023-12-31', 80, 20, 100, 1);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Herkunft_Nr, Menge_HP, "
                       "N_H, P_H, K_H, GF_ZU, FlaecheHP, KATEGORIE_JAHR) VALUES (2, 2023, ?, 2, ?, 1, ?, 1.5, 0.3, 0.8, "
                       "?, 2, 'Fläche (ha)')",
                       -1, &st, nullptr);
    // One printed line per item: crops without by-product, legumes, mineral
    // fertilisers, other fertilisers and substances, roughage bought, losses.
    const int gruppen[] = {1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 500; ++i) {
        sqlite3_bind_int(st, 1, gruppen[i % 7]);
        const QByteArray name = QStringLiteral("Posten %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 10.0 + i % 37);
        sqlite3_bind_double(st, 4, 5.0 + i % 3);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return pfad;
}

struct Hof {
    QTemporaryDir dir;
    TADOModConnection con;
    tv::DbDataSet dsBetriebe, dsJahr;
    Hauptfensterdaten haupt{con, dsBetriebe, dsJahr};

    Hof()
    {
        con.oeffnen(baueDatenbank(dir), false);
        dsBetriebe.setConnection(&con);
        dsBetriebe.setCommandText(QStringLiteral("select * from Betriebe where ID = 2"));
        dsBetriebe.open();
        dsJahr.setConnection(&con);
        dsJahr.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = 2"));
        dsJahr.addCalculatedField(QStringLiteral("GFZuschlag"), tv::FeldTyp::Float);
        dsJahr.addCalculatedField(QStringLiteral("GFZuschlagProzent"), tv::FeldTyp::Float);
        dsJahr.onCalcFields = [](tv::DbDataSet& ds) {
            ds.fieldByName(QStringLiteral("GFZuschlag")).setAsFloat(1.15);
            ds.fieldByName(QStringLiteral("GFZuschlagProzent")).setAsFloat(15);
        };
        dsJahr.open();
    }
};

void FlaechenbilanzFuenfhundertPostenAlsPdf(benchmark::State& state)
{
    Hof hof;
    OhneVorschau dienst;
    tv::Dialogdienst* vorher = tv::setzeDialogdienst(&dienst);
    QPrinter& p = tv::drucker();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(hof.dir.filePath(QStringLiteral("bericht.pdf")));
    p.setResolution(600);
    p.setPageSize(QPageSize(QPageSize::A4));
    for (auto _ : state)
        FlaechenBilanzDrucken(hof.haupt, {}, nullptr);
    tv::setzeDialogdienst(vorher);
    // Pages of one run, as the printer pass lays them out.
    tv::DruckGeometrie g;
    g.einrichten(tv::Druckermetrik::von(p), true, 0.15);
    const FlBerichtskopf kopf = FlBerichtskopfLesen(hof.haupt);
    state.counters["Seiten"] = double(
        tv::Druckseiten(Flaechenbilanzbericht(kopf, FlBerichtspostenLesen(hof.con, 2, 2023, kopf.GFZuschlag), {}), g)
            .size());
    state.counters["Spitze_MiB"] = spitzeMiB();
}
BENCHMARK(FlaechenbilanzFuenfhundertPostenAlsPdf)->Unit(benchmark::kMillisecond);

void FlaechenbilanzFuenfhundertPostenNurAufbau(benchmark::State& state)
{
    Hof hof;
    tv::DruckGeometrie g;
    g.einrichten(tv::Druckermetrik::von(tv::drucker()), true, 0.15);
    const FlBerichtskopf kopf = FlBerichtskopfLesen(hof.haupt);
    for (auto _ : state) {
        const Flaechenbilanzbericht bericht(kopf, FlBerichtspostenLesen(hof.con, 2, 2023, kopf.GFZuschlag), {});
        benchmark::DoNotOptimize(tv::Druckseiten(bericht, g));
    }
}
BENCHMARK(FlaechenbilanzFuenfhundertPostenNurAufbau)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
