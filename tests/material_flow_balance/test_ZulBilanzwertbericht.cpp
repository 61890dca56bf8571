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

namespace {

// The running totals of section p after it is printed on paper.
std::array<double, 3> summen(const ZulBilanzwertbericht& b, int p)
{
    Seitenaufbau s(drucker600());
    Berichtslauf lauf{s, Ausgabemodus::Drucker, b.Kopf(), 1};
    AbschnittDrucken(lauf, b.Abschnitt(p));
    return lauf.summe;
}

// The names a section lists.
QStringList namen(const ZulBilanzwertbericht& b, int p)
{
    QStringList n;
    for (const QString& z : datenzeilen(Vorschauseite(b, drucker600(), p)))
        if (!z.contains(QStringLiteral("\"Summe\"")))
            n << z.section(QLatin1Char('"'), 1, 1);
    return n;
}

} // namespace

TEST_F(ZbwBericht, SectionSumsAreTheLinesOfTheSummary)
{
    const ZulBilanzwertbericht b = bericht();
    const ZulBilanzwert& w = b.Wert();
    struct Fall {
        int seite;
        std::size_t summe;
        int par;
    };
    const Fall faelle[] = {
        {ZulBilanzwertbericht::TierVerluste, 0, 18},    {ZulBilanzwertbericht::TierVerluste, 1, 24},
        {ZulBilanzwertbericht::Substrate, 0, 19},       {ZulBilanzwertbericht::Gaerreste, 0, 20},
        {ZulBilanzwertbericht::AufbringungEigen, 0, 21}, {ZulBilanzwertbericht::AufbringungAufgenommen, 0, 22},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.par);
        EXPECT_DOUBLE_EQ(summen(b, f.seite)[f.summe], w.wert(f.par));
    }
    // With whole average stocks the two roughage sections make up line 7.
    EXPECT_DOUBLE_EQ(summen(b, ZulBilanzwertbericht::GrobfutterTier)[0]
                         + summen(b, ZulBilanzwertbericht::GrobfutterSaldo)[0],
                     w.Par_23);
    EXPECT_DOUBLE_EQ(w.Par_17, 5000);
    EXPECT_DOUBLE_EQ(w.Par_23, 606);
    EXPECT_NEAR(w.Par_25, 7820.9, 1e-9);
    // The same value the permitted-value page computes from the database.
    const std::optional<ZulBilanzwert> seite = ZulBilanzwertErmitteln(db_.con, 2, 2023);
    ASSERT_TRUE(seite.has_value());
    for (int par = 17; par <= 25; ++par)
        EXPECT_DOUBLE_EQ(w.wert(par), seite->wert(par)) << par;
}

TEST(ZbwZeilen, BiogasSectionsListWhatThePermittedValueCounts)
{
    // 10 t of 5 kg N each, digestate loss 10 %: 2.5 kg as plant substrate
    // (5 %), 5 kg as digestate. Other materials and codes outside the
    // groups are marked for the plant on the entry pages but count in
    // neither part, so neither section lists them.
    struct Fall {
        const char* name;
        int gruppe;
        bool biogas, pflanzlich;
        bool substrat, gaerrest;
    };
    const Fall faelle[] = {
        {"Rindergülle", sgWirtschaftsduenger, true, false, false, true},
        {"Gärrest fremd", sgSonstOrgDuenger, true, true, true, true},
        {"Maissilage", sgFutter, true, true, true, true},
        {"Grassilage ohne Biogas", sgFutter, false, true, false, false},
        {"Pflanzenreste", sgSonstigeStoffe, true, true, false, false},
        {"Eigener Schlüssel", 999, true, true, false, false},
        {"Heu", sgGrobfutter, true, true, false, false},
    };
    std::vector<SsbBerichtsposten> alle;
    QStringList substrate, gaerreste;
    for (const Fall& f : faelle) {
        SsbBerichtsposten b;
        b.zeile.StoffGruppeNr = f.gruppe;
        b.zeile.HP_Zugang = 10;
        b.zeile.HP_N_Brutto = 5;
        b.zeile.HP_N_Netto = 5;
        b.zeile.BiogasVerlust = 10;
        b.zeile.IsBiogas = f.biogas;
        b.zeile.IstPflanzlich = f.pflanzlich;
        b.werte = PostenBerechnen(b.zeile);
        b.StoffName = QString::fromUtf8(f.name);
        alle.push_back(b);
        if (f.substrat)
            substrate << b.StoffName;
        if (f.gaerrest)
            gaerreste << b.StoffName;
    }
    const ZulBilanzwertbericht b(SsbKopf2023(), {}, alle, {});
    EXPECT_EQ(namen(b, ZulBilanzwertbericht::Substrate), substrate);
    EXPECT_EQ(namen(b, ZulBilanzwertbericht::Gaerreste), gaerreste);
    EXPECT_DOUBLE_EQ(summen(b, ZulBilanzwertbericht::Substrate)[0], 5);
    EXPECT_DOUBLE_EQ(b.Wert().Par_19, 5);
    EXPECT_DOUBLE_EQ(summen(b, ZulBilanzwertbericht::Gaerreste)[0], 15);
    EXPECT_DOUBLE_EQ(b.Wert().Par_20, 15);
}

TEST(ZbwZeilen, HusbandryLinesOnlyWithAnimalsAndDays)
{
    struct Fall {
        const char* name;
        double festmistTiere, festmistTage, guelleTiere, guelleTage, weideTiere, weideTage;
        QStringList haltungen;
    };
    const Fall faelle[] = {
        {"solid manure only", 10, 365, 0, 0, 0, 0, {"Festmisthaltung"}},
        {"all three", 10, 100, 10, 200, 10, 65, {"Festmisthaltung", "Güllehaltung", "Weidehaltung"}},
        {"animals without days or days without animals", 10, 0, 0, 365, 0.5, 0, {}},
        {"pasture only", 0, 0, 0, 0, 20, 150, {"Weidehaltung"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ZbwTierposten t;
        t.GruppenNr = 7;
        t.Kultur = QStringLiteral("Tier");
        t.zeile.N_Brutto = 100;
        t.zeile.FestmistTiere = f.festmistTiere;
        t.zeile.FestmistTage = f.festmistTage;
        t.zeile.GuelleTiere = f.guelleTiere;
        t.zeile.GuelleTage = f.guelleTage;
        t.zeile.WeideTiere = f.weideTiere;
        t.zeile.WeideTage = f.weideTage;
        t.werte = TierhaltungBerechnen(t.zeile, 1.15);
        const ZulBilanzwertbericht b(SsbKopf2023(), {t}, {}, {});
        QStringList haltungen;
        for (const QString& z : datenzeilen(Vorschauseite(b, drucker600(), ZulBilanzwertbericht::TierVerluste)))
            if (!z.contains(QStringLiteral("\"Summe\"")))
                haltungen << z.section(QLatin1Char('"'), 3, 3);
        EXPECT_EQ(haltungen, f.haltungen);
    }
}

TEST(ZbwTexte, RoughageTitlesCarryTheSurchargeOfTheYear)
{
    for (const auto& [prozent, t] : {std::pair{15.0, "15,0"}, std::pair{0.0, "0,0"}, std::pair{21.6667, "21,7"}}) {
        Berichtskopf k = SsbKopf2023();
        k.GFZuschlagProzent = prozent;
        const ZulBilanzwertbericht b(k, {}, {}, {});
        for (int p : {ZulBilanzwertbericht::GrobfutterTier, ZulBilanzwertbericht::GrobfutterSaldo})
            EXPECT_EQ(b.Abschnitt(p).titel, QStringLiteral("Stickstoffverluste bei der Lagerung von Grobfutter "
                                                           "(Zuschlag für nicht verwertete Futtermengen: ")
                                                + QLatin1String(t) + QStringLiteral("%)"))
                << p;
    }
    // The cover sheet names the permitted value.
    const QString deckblatt =
        seitentext(Vorschauseite(ZulBilanzwertbericht(SsbKopf2023(), {}, {}, {}), drucker600(), 1));
    EXPECT_TRUE(deckblatt.contains(QStringLiteral("Berechnung des zulässigen Bilanzwertes für Stickstoff|zur "
                                                  "Erstellung einer|Stoffstrombilanz|Düngejahr|2023")));
}
