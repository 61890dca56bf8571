// The printed material-flow balance laid out without a paint device on a
// 600 dpi landscape A4 printer, from the farm-year of
// daten/stoffstrombilanz_2023.sql.
//
// Figures of the fixture worked out by hand (item figure = quantity x
// content per unit; losses with the factor -1):
//  2 crops: wheat 800 dt x 1.8/0.35 = 1440/280 and straw 600 dt x 0.5/0.1 =
//    300/60; maize 2250 dt x 0.38/0.08 = 855/180; sum 2595/520.
//  3 seed in: wheat 20 dt x 1.9/0.35 = 38/7; the seed potatoes only given off
//    print a line of zeros; sum 38/7.
//  4 seed off: potatoes 50 dt x 0.35/0.06 = 17.5/3; 17.5 prints "18".
//  5 legumes: peas 200 dt x 1.0 = 200 (per dt, under "Menge"); clover grass
//    3.5 ha x 35.27 = 123.445 (per ha, under "Fläche", printed 123,4);
//    sum 323.445 -> 323.
//  6 mineral in: KAS 50 dt x 27 = 1350 N; TSP 10 dt x 20 = 200 P.
//  7 mineral off: TSP 2 dt x 20 = 40 P.
//  8 manure in: cattle slurry 100 t x 4.5/0.8 = 450/80.
//  9 manure off: slurry 30 t = 135/24, poultry manure 10 t x 20/8 = 200/80;
//    sum 335/104.
// 10, 11 compost 30 t x 7.6/1.5 = 228/45 in, 5 t = 38/7.5 off (7.5 -> "8").
// 12 other materials in: lime 10 t x 0/0.5 = 0/5, plant remains 20 t x 3/0.5
//    = 60/10; sum 60/15.  13 off: growing medium 4 t x 2/0.5 = 8/2.
// 14 pigs bought: 5.6 t x 25.6/5 = 143.36/28; 15 sold: 22.8 t = 583.68/114.
// 16 animal products: milk 800 t x 5.3/1 = 4240/800; eggs 120 thousand x
//    1.2/0.13 = 144/15.6; sum 4384/815.6 -> 816.
// 17 feeds in, by ID: hay 30 t x 15/2.5 = 450/75, soya 40 t x 70/6.5 =
//    2800/260, maize silage 1000 t x 4/0.7 = 4000/700; sum 7250/1035.
// 18 feeds off: hay 50 t = 750/125.
// 19 losses: vegetables 2 ha x 60/0 = -120/0, animals 10 x 2.5/0.4 =
//    -25/-4; sum -145/-4.
// 20 livestock units: hens 1000 x 0.004 = 4, pigs 150 x 0.12 = 18, cows
//    50 x 1 = 50 (horses without animals and sheep never entered are not
//    listed); sum 72,0.

#include "SsbBerichtTestdaten.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace Stoffstrom;

namespace {

class Bericht : public ::testing::Test {
protected:
    void SetUp() override
    {
        posten_ = SsbBerichtspostenLesen(db_.con, 2, 2023);
        gve_ = GveZeilenLesen(db_.con, 2, 2023);
    }
    Stoffstrombericht bericht() const { return {SsbKopf2023(), posten_, gve_, SsbRaster()}; }
    // The printer pass: with this fixture every section fits on one page and
    // none is empty, so page p of the report is page p of the pass.
    std::vector<Berichtsseite> druckseiten() const { return Druckseiten(bericht(), drucker600()); }

    SsbTestdatenbank db_;
    std::vector<SsbBerichtsposten> posten_;
    std::vector<GveZeile> gve_;
};

} // namespace

TEST_F(Bericht, OnlyTheItemsOfTheFarmYearInTheOrderEntered)
{
    ASSERT_EQ(posten_.size(), 22u);
    for (std::size_t i = 0; i < posten_.size(); ++i)
        EXPECT_EQ(posten_[i].ID, qint64(i + 1));
    EXPECT_EQ(posten_.front().StoffName, QStringLiteral("Heu"));
    ASSERT_EQ(gve_.size(), 5u);
    EXPECT_EQ(gve_.front().Bezeichnung, QStringLiteral("Legehennen"));
    EXPECT_DOUBLE_EQ(gve_[1].Gesamt_GVE, 18);
}

TEST_F(Bericht, SectionsTitlesLinesAndSums)
{
    struct Fall {
        int seite;
        const char* titel;
        int datenzeilen;
        const char* summe; // the sum line as printed
    };
    const Fall faelle[] = {
        {2, "Nährstoffabgabe durch pflanzliche Erzeugnisse", 3, "Summe|2595|520"},
        {3, "Nährstoffzufuhr aus Saatgut", 2, "Summe|38|7"},
        {4, "Nährstoffabgabe von Saatgut", 1, "Summe|18|3"},
        {5, "Nährstoffzufuhr durch N-Bindung aus Leguminosen", 2, "Summe|323"},
        {6, "Nährstoffzufuhr aus Mineraldüngern", 2, "Summe|1350|200"},
        {7, "Nährstoffabgabe von Mineraldüngern", 1, "Summe|0|40"},
        {8, "Nährstoffzufuhr aus Wirtschaftsdüngern tierischer Herkunft", 1, "Summe|450|80"},
        {9, "Nährstoffabgabe von Wirtschaftsdüngern tierischer Herkunft", 2, "Summe|335|104"},
        {10, "Nährstoffzufuhr aus sonstigen organischen Düngemitteln", 1, "Summe|228|45"},
        {11, "Nährstoffabgabe von sonstigen organischen Düngemitteln", 1, "Summe|38|8"},
        {12, "Nährstoffzufuhr aus sonstigen Stoffen", 2, "Summe|60|15"},
        {13, "Nährstoffabgabe von sonstigen Stoffen", 1, "Summe|8|2"},
        {14, "Nährstoffzufuhr aus Zukauf von Tieren", 1, "Summe|143|28"},
        {15, "Nährstoffabgabe aus Verkauf von Tieren", 1, "Summe|584|114"},
        {16, "Nährstoffabgabe durch tierische Erzeugnisse", 2, "Summe|4384|816"},
        {17, "Nährstoffzufuhr aus Substraten/Futter", 3, "Summe|7250|1035"},
        {18, "Nährstoffabgabe aus Substraten/Futter", 1, "Summe|750|125"},
        {19, "unvermeidliche Verluste/erforderliche Zuschläge", 2, "Summe|-145|-4"},
        {20, "Umrechnungsschlüssel zur Ermittlung der Großvieheinheiten (GV)", 3, "Summe|72,0"},
    };
    const std::vector<Berichtsseite> seiten = druckseiten();
    ASSERT_EQ(seiten.size(), 21u);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seite);
        const Berichtsseite& s = seiten[std::size_t(f.seite - 1)];
        // In the printer pass the first section page is page 1.
        EXPECT_TRUE(seitentext(s).startsWith(
            QStringLiteral("Seite %1|Hof Sonnenwiese 2023|Stoffstrombilanz|").arg(f.seite - 1)));
        EXPECT_TRUE(seitentext(s).contains(QStringLiteral("|") + QString::fromUtf8(f.titel) + QStringLiteral("|")));
        const QStringList z = datenzeilen(s);
        ASSERT_FALSE(z.isEmpty());
        EXPECT_EQ(z.size() - 1, f.datenzeilen);
        EXPECT_EQ(summenzeile(s), QString::fromUtf8(f.summe));
    }
    EXPECT_TRUE(seitentext(seiten.back()).contains(QStringLiteral("Seite 20|")));
}

TEST_F(Bericht, PagesMatchTheirExpectedLineLists)
{
    const std::vector<Berichtsseite> seiten = druckseiten();
    ASSERT_EQ(seiten.size(), 21u);
    drucktest::goldenVergleichen(seiten, [](int p) {
        return qEnvironmentVariable("TERRA_SOURCE_DIR")
               + QStringLiteral("/tests/material_flow_balance/daten/erwartet/stoffstrombilanz_%1.txt")
                     .arg(p, 2, 10, QLatin1Char('0'));
    });
}
