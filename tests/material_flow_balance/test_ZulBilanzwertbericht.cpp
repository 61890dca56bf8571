// The printed permitted nitrogen balance value laid out without a paint
// device on a 600 dpi landscape A4 printer, from the farm-year of
// daten/stoffstrombilanz_2023.sql.
//
// Figures of the fixture worked out by hand:
//  2 own livestock: cows on slurry 50 x 365 d x 100 kg N = 5000, 15 % =
//    750; on pasture 50 x 73 d = 1000, 25 % = 250; pigs on solid manure
//    100 x 365 d x 10 = 1000, 30 % = 300 (their slurry places have no days,
//    no line; young cattle without days, no line); sums 1050 and 250.
//  3 plant substrates of the biogas plant: maize silage 1000 t x 4 = 4000,
//    5 % = 200. The plant remains (other materials) are marked for the
//    plant but count in no loss of the value, so in neither section.
//  4 digestates: slurry 100 t x 4.5 x 5 % = 22.5, maize 1000 t x 4 x 5 % =
//    200; sum 222.5, printed "222" (halves to even).
//  5 roughage eaten: cows (50 x 365 + 50 x 73) / 365 = 60 x 80 x 1.2 =
//    5760, 10 % = 576; young cattle 0; title with the surcharge of 20 %.
//  6 roughage balance: hay 50 - 30 = 20 t x 15 = 300, 10 % = 30.
//  7 own fertilisers applied: slurry 500 t x 5 = 2500, 10 % = 250; solid
//    manure 80 t x 6.5 = 520, 12 % = 62.4; sum 312.4 -> 312.
//  8 taken in: digestate 200 t x 6 = 1200, 15 % = 180. The slurry whose
//    source was never chosen is in neither section.
//  9 the value: 50 x (80 + 20) = 5000, 1050, 200, 222.5, 312.4, 180,
//    576 + 30 = 606, 250; sum 7820.9.

#include "SsbBerichtTestdaten.h"
#include "material_flow_balance/ZulBilanzwertbericht.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace Stoffstrom;

namespace {

class ZbwBericht : public ::testing::Test {
protected:
    void SetUp() override
    {
        tiere_ = ZbwTierpostenLesen(db_.con, 2, 2023, 1.2);
        posten_ = SsbBerichtspostenLesen(db_.con, 2, 2023);
        duenger_ = ZbwDuengerpostenLesen(db_.con, 2, 2023);
    }
    ZulBilanzwertbericht bericht() const { return {SsbKopf2023(), tiere_, posten_, duenger_}; }
    std::vector<Berichtsseite> druckseiten() const { return Druckseiten(bericht(), drucker600()); }

    SsbTestdatenbank db_;
    std::vector<ZbwTierposten> tiere_;
    std::vector<SsbBerichtsposten> posten_;
    std::vector<ZbwDuengerposten> duenger_;
};

} // namespace

TEST_F(ZbwBericht, OnlyTheRowsOfTheFarmYearInTheOrderEntered)
{
    ASSERT_EQ(tiere_.size(), 4u); // three animals and a crop of the field balance
    EXPECT_EQ(tiere_[0].Kultur, QStringLiteral("Milchkühe"));
    EXPECT_EQ(tiere_[3].GruppenNr, 1);
    ASSERT_EQ(duenger_.size(), 4u);
    EXPECT_EQ(duenger_[2].zeile.Quelle, 0) << "a source never chosen reads 0";
    EXPECT_EQ(duenger_[3].Kultur, QStringLiteral("Rinderfestmist"));
}

TEST_F(ZbwBericht, SectionsTitlesLinesAndSums)
{
    struct Fall {
        int seite;
        const char* titel;
        int datenzeilen;
        const char* summe;
    };
    const Fall faelle[] = {
        {2, "N-Stall-/Lagerungs-/Weidehaltungsverluste in tierhaltenden Betrieben", 3, "Summe|1050|250"},
        {3, "N-Verluste bei der Lagerung von pflanzlichen Gärsubstraten in Biogasbetrieben", 1, "Summe|200"},
        {4, "N-Verluste bei der Lagerung von Gärrückständen in Biogasbetrieben", 2, "Summe|222"},
        {5, "Stickstoffverluste bei der Lagerung von Grobfutter (Zuschlag für nicht verwertete Futtermengen: 20,0%)", 2,
         "Summe|576"},
        {6, "Stickstoffverluste bei der Lagerung von Grobfutter (Zuschlag für nicht verwertete Futtermengen: 20,0%)", 1,
         "Summe|30"},
        {7, "N-Verluste bei der Aufbringung von betriebseigenen organischen Düngemitteln", 2, "Summe|312"},
        {8, "N-Verluste bei der Aufbringung von aufgenommenen organischen Düngemitteln", 1, "Summe|180"},
    };
    const std::vector<Berichtsseite> seiten = druckseiten();
    ASSERT_EQ(seiten.size(), 9u);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seite);
        const Berichtsseite& s = seiten[std::size_t(f.seite - 1)];
        EXPECT_TRUE(seitentext(s).startsWith(
            QStringLiteral("Seite %1|Hof Sonnenwiese 2023|zulässiger Bilanzwert|").arg(f.seite - 1)));
        EXPECT_TRUE(seitentext(s).contains(QStringLiteral("|") + QString::fromUtf8(f.titel) + QStringLiteral("|")));
        EXPECT_EQ(datenzeilen(s).size() - 1, f.datenzeilen);
        EXPECT_EQ(summenzeile(s), QString::fromUtf8(f.summe));
    }
    EXPECT_TRUE(seitentext(seiten[8]).startsWith(QStringLiteral("Seite 8|Hof Sonnenwiese 2023|zulässiger Bilanzwert|")));
}

TEST_F(ZbwBericht, PagesMatchTheirExpectedLineLists)
{
    const std::vector<Berichtsseite> seiten = druckseiten();
    ASSERT_EQ(seiten.size(), 9u);
    drucktest::goldenVergleichen(seiten, [](int p) {
        return qEnvironmentVariable("TERRA_SOURCE_DIR")
               + QStringLiteral("/tests/material_flow_balance/daten/erwartet/zulbilanzwert_%1.txt")
                     .arg(p, 2, 10, QLatin1Char('0'));
    });
}
