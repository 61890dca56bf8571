// Material-flow balance: the balance page of a farm-year with 500 items in
// each of the three years it compares (livestock-unit sum with the year
// dataset re-read, three year aggregates, both grids' texts and the mean),
// beside one hand-written aggregate over the same 1,500 rows. The database
// holds 40 further farms with the same number of items, so the page has to
// find its rows through the index.
#include "foundation/data/Datenmenge.h"
#include "foundation/data/SqliteErweiterungen.h"
#include "material_flow_balance/Bilanzseite.h"
#include "material_flow_balance/Grossvieheinheiten.h"
#include "material_flow_balance/Postenberechnung.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kBetrieb = 6;
constexpr int kJahr = 2020;
constexpr int kPostenJeJahr = 500;

struct Gruppe {
    int nr;
    int untergruppe; // 0: none
};
// Every material group, the sub-groups of other materials and animals included.
constexpr Gruppe kGruppen[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {6, 2}, {6, 3},
                               {6, 4}, {7, 1}, {7, 2}, {8, 0}, {9, 0}, {10, 0}, {11, 0}};

QString baueDatenbank(const QTemporaryDir& dir)
{
    const QString pfad = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), pfad);
    QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(pfad.toUtf8().constData(), &db);
    tv::sqliteErweiterungenRegistrieren(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* jahr = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into DuengeJahr (BetriebsNr, Duengejahr, Ackerland, Gruenland, GV, Par_25) "
                       "values (?, ?, 60, 20, 45, 6000)",
                       -1, &jahr, nullptr);
    sqlite3_stmt* posten = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffUnterGruppeNr, "
                       "StoffName, HP_Zugang, HP_Abgang, HP_N_Netto, HP_P, NP_Abgang, NP_N_Netto, NP_P) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &posten, nullptr);
    sqlite3_stmt* tier = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR, Bezeichnung, GVE, Tiere) "
                       "values (?, ?, ?, 'Tierart', ?, ?)",
                       -1, &tier, nullptr);
    int zaehler = 0;
    for (int betrieb = kBetrieb; betrieb < kBetrieb + 41; ++betrieb) {
        sqlite3_exec(db, QByteArray("insert into Betriebe (ID, Betriebsname) values (" + QByteArray::number(betrieb)
                                    + ", 'Hof')").constData(),
                     nullptr, nullptr, nullptr);
        for (int j = kJahr - 2; j <= kJahr; ++j) {
            sqlite3_bind_int(jahr, 1, betrieb);
            sqlite3_bind_int(jahr, 2, j);
            sqlite3_step(jahr);
            sqlite3_reset(jahr);
            for (int i = 0; i < kPostenJeJahr; ++i, ++zaehler) {
                const Gruppe& g = kGruppen[i % std::size(kGruppen)];
                sqlite3_bind_int(posten, 1, betrieb);
                sqlite3_bind_int(posten, 2, j);
                sqlite3_bind_int(posten, 3, g.nr);
                if (g.untergruppe)
                    sqlite3_bind_int(posten, 4, g.untergruppe);
                else
                    sqlite3_bind_null(posten, 4);
                const QByteArray name = "Posten " + QByteArray::number(i);
                sqlite3_bind_text(posten, 5, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(posten, 6, i % 2 ? 10.0 + i % 17 : 0.0);
                sqlite3_bind_double(posten, 7, i % 2 ? 0.0 : 5.0 + i % 13);
                if (zaehler % 23 == 0)
                    sqlite3_bind_null(posten, 8); // some empty contents
                else
                    sqlite3_bind_double(posten, 8, 0.5 + i % 7);
                sqlite3_bind_double(posten, 9, 0.1 + (i % 5) * 0.05);
                sqlite3_bind_double(posten, 10, i % 3 ? 0.0 : 2.0);
                sqlite3_bind_double(posten, 11, 0.4);
                sqlite3_bind_double(posten, 12, 0.05);
                sqlite3_step(posten);
                sqlite3_reset(posten);
            }
            for (int t = 1; t <= 25; ++t) {
                sqlite3_bind_int(tier, 1, betrieb);
                sqlite3_bind_int(tier, 2, j);
                sqlite3_bind_int(tier, 3, t);
                sqlite3_bind_double(tier, 4, 0.02 * t);
                sqlite3_bind_double(tier, 5, t % 4 ? 10.0 * t : 0.0);
                sqlite3_step(tier);
                sqlite3_reset(tier);
            }
        }
    }
    sqlite3_finalize(jahr);
    sqlite3_finalize(posten);
    sqlite3_finalize(tier);
    sqlite3_exec(db, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return pfad;
}

struct Umgebung {
    QTemporaryDir dir;
    tv::DbConnection con;
    tv::DbDataSet dsJahr;
    Umgebung()
    {
        con.oeffnen(baueDatenbank(dir), true);
        // The main window's year dataset on the selected year.
        dsJahr.setConnection(&con);
        dsJahr.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = :BNR order by 2"));
        dsJahr.parameters().parameter(QStringLiteral("BNR")).wert = kBetrieb;
        dsJahr.open();
        dsJahr.locate(QStringLiteral("Duengejahr"), kJahr);
    }
};

// Everything the window does when its balance page is shown.
void Bilanzseite500PostenJeJahr(benchmark::State& state)
{
    Umgebung u;
    Stoffstrom::Bilanzseite seite;
    for (auto _ : state) {
        Stoffstrom::BilanzseiteAktualisieren(seite, u.con, u.dsJahr, Stoffstrom::Bilanzwertmodus::JeBetrieb);
        benchmark::DoNotOptimize(seite.vergleich().text(5, 7));
    }
    state.counters["Zeilen"] = 3 * kPostenJeJahr;
}
BENCHMARK(Bilanzseite500PostenJeJahr)->Unit(benchmark::kMillisecond);

// The same without the livestock units and the year dataset: the three
// aggregates and the texts.
void DreiJahresaggregateUndTexte(benchmark::State& state)
{
    Umgebung u;
    Stoffstrom::Bilanzseite seite;
    for (auto _ : state) {
        Stoffstrom::BilanzseiteBerechnen(seite, u.con, kBetrieb, kJahr, Stoffstrom::Bilanzwertmodus::Pauschal175, 80);
        benchmark::DoNotOptimize(seite.vergleich().text(5, 7));
    }
}
BENCHMARK(DreiJahresaggregateUndTexte)->Unit(benchmark::kMillisecond);

// One aggregate written by hand over the same 1,500 rows: the six products
// per year, group and sub-group in one statement, read row by row.
void HandgeschriebenesAggregat(benchmark::State& state)
{
    Umgebung u;
    const QString sql = QStringLiteral(
        "select Duengejahr, StoffGruppeNr, StoffUnterGruppeNr, "
        "total( coalesce( HP_N_Netto, 0 ) * coalesce( HP_Abgang, 0 ) ), "
        "total( coalesce( HP_N_Netto, 0 ) * coalesce( HP_Zugang, 0 ) ), "
        "total( coalesce( HP_P, 0 ) * coalesce( HP_Abgang, 0 ) ), "
        "total( coalesce( HP_P, 0 ) * coalesce( HP_Zugang, 0 ) ), "
        "total( coalesce( NP_N_Netto, 0 ) * coalesce( NP_Abgang, 0 ) ), "
        "total( coalesce( NP_P, 0 ) * coalesce( NP_Abgang, 0 ) ) "
        "from SSTRGabenEntzuege where BetriebsNr = ?1 and Duengejahr between ?2 - 2 and ?2 "
        "group by Duengejahr, StoffGruppeNr, StoffUnterGruppeNr");
    for (auto _ : state) {
        tv::DbStatement st(u.con.handle(), sql);
        st.binde(1, kBetrieb);
        st.binde(2, kJahr);
        double summe = 0;
        while (st.schritt())
            summe += st.spalte(3, tv::FeldTyp::Float).toDouble();
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(HandgeschriebenesAggregat)->Unit(benchmark::kMillisecond);

// The livestock-unit sum alone, on a year whose sum is already stored.
void GveSumme(benchmark::State& state)
{
    Umgebung u;
    for (auto _ : state)
        Stoffstrom::GveSummeSpeichern(u.con, kBetrieb, kJahr);
}
BENCHMARK(GveSumme)->Unit(benchmark::kMicrosecond);

// The window's item dataset of the year with its calculated fields: the
// 500 rows fetched and every row's figures computed.
void PostenDatenmengeMitBerechnetenFeldern(benchmark::State& state)
{
    Umgebung u;
    tv::DbDataSet ds;
    ds.setConnection(&u.con);
    ds.setCommandText(QStringLiteral("select *,iif( StoffGruppeNr in ( 8, 11 ), 1, 0 ) as IsFutter  from "
                                     "SSTRGabenEntzuege where BetriebsNr= :BNr and Duengejahr = :DJ"));
    ds.parameters().parameter(QStringLiteral("BNr")).wert = kBetrieb;
    ds.parameters().parameter(QStringLiteral("DJ")).wert = kJahr;
    Stoffstrom::FelderAnlegen(ds, Stoffstrom::PostenFelder());
    if (state.range(0))
        ds.onCalcFields = Stoffstrom::dsGabenCalcFields;
    for (auto _ : state) {
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
        ds.close();
    }
}
BENCHMARK(PostenDatenmengeMitBerechnetenFeldern)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
