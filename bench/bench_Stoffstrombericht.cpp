// Material-flow report: a farm-year of 500 items spread over every material
// group and direction (two dozen printed pages) from the database to a PDF
// file, through the balance page's print entry without preview, the
// livestock-unit sum included; and the layout alone. Peak memory of the
// process is reported.
#include "foundation/controls/Anwendung.h"
#include "BerichtBench.h"
#include "material_flow_balance/StoffstromDruck.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using berichtbench::spitzeMiB;

// Each entry is a material-group number with a sub-group; fuenfhundertPosten binds a sub-group of
// 0 as SQL NULL rather than as the number 0.
struct Gruppe {
    int nr;
    int untergruppe; // 0: none
};
// The 15 entries are used in turn, so 500 items give 33 or 34 rows per entry (500 = 15 × 33 + 5,
// and the first five entries get the extra row).
constexpr Gruppe kGruppen[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {6, 2}, {6, 3},
                               {6, 4}, {7, 1}, {7, 2}, {8, 0}, {9, 0}, {10, 0}, {11, 0}};

// Items in and out by turns, crops with a by-product; ten kinds of animals.
void fuenfhundertPosten(sqlite3* db)
{
    // A single prepared statement serves all 500 rows: each pass binds all eight parameters, steps
    // once and resets, and one finalize releases it after the loop.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffUnterGruppeNr, "
                       "StoffNr, StoffName, HP_Zugang, HP_Abgang, HP_N_Netto, HP_P, NP_Abgang, NP_N_Netto, NP_P, "
                       "PRODUKT_2, D_Kuerzel, KATEGORIE_JAHR, Hinweis, Herkunft_Nr, IsLegumPauschal) "
                       "VALUES (2, 2023, ?, ?, ?, ?, ?, ?, 1.5, 0.3, ?, 0.5, 0.1, 'Stroh', 'Art', 'Fläche (ha)', "
                       "'Hinweis zum Posten', 1, ?)",
                       -1, &st, nullptr);
    // Worked item i = 3: entry {4, 0} gives group 4 with a NULL sub-group, StoffNr 19 (i % 3 ==
    // 0), HP_Zugang 13 (10 + 3 % 17), HP_Abgang 0, NP_Abgang 0 and IsLegumPauschal 1.
    for (int i = 0; i < 500; ++i) {
        const Gruppe& g = kGruppen[i % std::size(kGruppen)];
        sqlite3_bind_int(st, 1, g.nr);
        if (g.untergruppe)
            sqlite3_bind_int(st, 2, g.untergruppe);
        else
            sqlite3_bind_null(st, 2);
        sqlite3_bind_int(st, 3, i % 3 == 0 ? 19 : 10);
        const QByteArray name = QStringLiteral("Posten %1").arg(i).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how long
        // name lives.
        sqlite3_bind_text(st, 4, name.constData(), -1, SQLITE_TRANSIENT);
        // Odd items carry only an inflow and even items only an outflow, so in and out alternate
        // from row to row.
        sqlite3_bind_double(st, 5, i % 2 ? 10.0 + i % 17 : 0.0);
        sqlite3_bind_double(st, 6, i % 2 ? 0.0 : 5.0 + i % 13);
        // Only group 1 gets a by-product outflow (NP_Abgang 3.0), alongside the fixed PRODUKT_2
        // text.
        sqlite3_bind_double(st, 7, g.nr == 1 ? 3.0 : 0.0);
        // IsLegumPauschal follows the same parity as the inflow, so it is 1 on exactly the inflow
        // rows.
        sqlite3_bind_int(st, 8, i % 2);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // The ten animal rows use the same farm 2 and year 2023 as the items, which is where
    // GveZeilenLesen reads them for the livestock-unit sum.
    sqlite3_exec(db,
                 "INSERT INTO Tiere_GVE (BetriebsNr, Duengejahr, T_NR, Bezeichnung, GVE, Tiere) VALUES "
                 "(2, 2023, 1, 'Milchkühe', 1, 50), (2, 2023, 2, 'Kälber', 0.3, 20), (2, 2023, 3, 'Färsen', 0.6, 15), "
                 "(2, 2023, 4, 'Mastbullen', 0.7, 30), (2, 2023, 5, 'Sauen', 0.3, 100), "
                 "(2, 2023, 6, 'Ferkel', 0.02, 800), (2, 2023, 7, 'Mastschweine', 0.12, 600), "
                 "(2, 2023, 8, 'Legehennen', 0.004, 2000), (2, 2023, 9, 'Pferde', 1.1, 4), "
                 "(2, 2023, 10, 'Schafe', 0.1, 40)",
                 nullptr, nullptr, nullptr);
}

// Passes fuenfhundertPosten to berichtbench::Hof's constructor, so every benchmark that builds a
// Hof gets these rows.
struct Hof : berichtbench::Hof {
    Hof() : berichtbench::Hof(fuenfhundertPosten) {}
};

void StoffstrombilanzFuenfhundertPostenAlsPdf(benchmark::State& state)
{
    Hof hof;
    berichtbench::OhneVorschau dienst;
    // setzeDialogdienst returns the service it replaces, and that service is put back after the
    // loop.
    tv::Dialogdienst* vorher = tv::setzeDialogdienst(&dienst);
    QPrinter& p = hof.druckerAufPdf();
    for (auto _ : state)
        Stoffstrom::HoftorBilanzDrucken(hof.haupt, {}, nullptr);
    tv::setzeDialogdienst(vorher);
    // Pages of one run, as the printer pass lays them out.
    tv::DruckGeometrie g;
    // These are the same arguments as in the layout-only benchmark, so both count pages under the
    // same geometry.
    g.einrichten(tv::Druckermetrik::von(p), true, 0.15);
    // The report is built once more after the timed loop, so counting its pages adds nothing to
    // the measured time.
    state.counters["Seiten"] = double(
        tv::Druckseiten(Stoffstrom::Stoffstrombericht(BerichtskopfLesen(hof.haupt),
                                                      Stoffstrom::SsbBerichtspostenLesen(hof.con, 2, 2023),
                                                      Stoffstrom::GveZeilenLesen(hof.con, 2, 2023), {}),
                        g)
            .size());
    state.counters["Spitze_MiB"] = spitzeMiB();
}
BENCHMARK(StoffstrombilanzFuenfhundertPostenAlsPdf)->Unit(benchmark::kMillisecond);

// The header is read once outside the loop; each pass re-reads the items and animal rows and lays
// out pages, without printing and without a dialog service.
void StoffstrombilanzFuenfhundertPostenNurAufbau(benchmark::State& state)
{
    Hof hof;
    tv::DruckGeometrie g;
    g.einrichten(tv::Druckermetrik::von(tv::drucker()), true, 0.15);
    const tv::Berichtskopf kopf = BerichtskopfLesen(hof.haupt);
    for (auto _ : state) {
        const Stoffstrom::Stoffstrombericht bericht(kopf, Stoffstrom::SsbBerichtspostenLesen(hof.con, 2, 2023),
                                                    Stoffstrom::GveZeilenLesen(hof.con, 2, 2023), {});
        benchmark::DoNotOptimize(tv::Druckseiten(bericht, g));
    }
}
BENCHMARK(StoffstrombilanzFuenfhundertPostenNurAufbau)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object exists, because Qt picks its platform plugin when the
    // application is created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tv::Anwendung app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
