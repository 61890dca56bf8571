// Field-balance report: a farm-year of 500 items (about 15 printed pages)
// from the database to a PDF file, through the window's print entry without
// preview; and the layout alone. Peak memory of the process is reported.
#include "foundation/controls/Anwendung.h"
#include "BerichtBench.h"
#include "field_balance/FlaechenbilanzDruck.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using berichtbench::spitzeMiB;

// One printed line per item: crops without by-product, legumes, mineral
// fertilisers, other fertilisers and substances, roughage bought, losses.
void fuenfhundertPosten(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Herkunft_Nr, Menge_HP, "
                       "N_H, P_H, K_H, GF_ZU, FlaecheHP, KATEGORIE_JAHR) VALUES (2, 2023, ?, 2, ?, 1, ?, 1.5, 0.3, 0.8, "
                       "?, 2, 'Fläche (ha)')",
                       -1, &st, nullptr);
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
}

struct Hof : berichtbench::Hof {
    Hof() : berichtbench::Hof(fuenfhundertPosten) {}
};

void FlaechenbilanzFuenfhundertPostenAlsPdf(benchmark::State& state)
{
    Hof hof;
    berichtbench::OhneVorschau dienst;
    tv::Dialogdienst* vorher = tv::setzeDialogdienst(&dienst);
    QPrinter& p = hof.druckerAufPdf();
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
    tv::Anwendung app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
