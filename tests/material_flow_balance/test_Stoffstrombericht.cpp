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

namespace {

// A hand-made item of a group with its figures from the item calculation.
SsbBerichtsposten posten(int gruppe, const QString& name, double zugang, double abgang, double n, double p = 0)
{
    SsbBerichtsposten b;
    b.zeile.StoffGruppeNr = gruppe;
    b.zeile.HP_Zugang = zugang;
    b.zeile.HP_Abgang = abgang;
    b.zeile.HP_N_Netto = n;
    b.zeile.HP_P = p;
    b.zeile.Herkunft_Nr = 1;
    b.werte = PostenBerechnen(b.zeile);
    b.StoffName = name;
    return b;
}

// The row lines of a section of a report with these items, printed.
QStringList zeilenDerSeite(std::vector<SsbBerichtsposten> alle, int seite)
{
    const Stoffstrombericht b(SsbKopf2023(), std::move(alle), {}, {});
    return datenzeilen(Vorschauseite(b, drucker600(), seite));
}

} // namespace

TEST(SsbZeilen, LegumeUnitFollowsTheReferenceOfTheFixation)
{
    // The sub-group is never set for legumes; the reference decides.
    struct Fall {
        const char* name;
        int isLegumPauschal;
        int stoffUnterGruppeNr;
        const char* zeile;
    };
    const Fall faelle[] = {
        {"per dt, no sub-group", 0, 0, "L119@9=\"kg N/dt\" R183@9=\"40,0\" R200@9=\"2,50\" R252@9=\"100,0\""},
        {"per ha, no sub-group", 1, 0, "L119@9=\"kg N/ha\" R166@9=\"40,0\" R200@9=\"2,50\" R252@9=\"100,0\""},
        {"per ha with a sub-group of 1", 1, 1, "L119@9=\"kg N/ha\" R166@9=\"40,0\""},
        {"per dt with another sub-group", 0, 2, "L119@9=\"kg N/dt\" R183@9=\"40,0\""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SsbBerichtsposten b = posten(sgLeguminosen, QStringLiteral("Ackerbohnen"), 40, 0, 2.5);
        b.IsLegumPauschal = f.isLegumPauschal;
        b.StoffUnterGruppeNr = f.stoffUnterGruppeNr;
        const QStringList z = zeilenDerSeite({b}, Stoffstrombericht::Leguminosen);
        ASSERT_EQ(z.size(), 2);
        EXPECT_TRUE(z[0].contains(QString::fromUtf8(f.zeile))) << z[0].toStdString();
        EXPECT_EQ(z[1].endsWith(QStringLiteral("R252@9b=\"100\"")), true) << z[1].toStdString();
    }
}

TEST(SsbZeilen, EachSectionListsItsOwnRowsInTheOrderEntered)
{
    // Items of every group, some in both directions, entered out of group
    // order. Each section names the rows it lists; none depends on the page
    // drawn before it.
    std::vector<SsbBerichtsposten> alle = {
        posten(sgGrobfutter, QStringLiteral("Heu"), 10, 5, 1),
        posten(sgFutter, QStringLiteral("Soja"), 10, 0, 1),
        posten(sgSaatgut, QStringLiteral("Saat ab"), 0, 2, 1),
        posten(sgMineralduenger, QStringLiteral("KAS"), 10, 0, 1),
        posten(sgFutter, QStringLiteral("Gerste"), 0, 3, 1),
        posten(sgSaatgut, QStringLiteral("Saat zu"), 4, 0, 1),
        posten(sgSonstigeStoffe, QStringLiteral("Kalk"), 1, 1, 1),
        posten(sgTiere, QStringLiteral("Ferkel"), 1, 0, 1),
        posten(sgTiere, QStringLiteral("Milch"), 0, 9, 1),
        posten(sgMineralduenger, QStringLiteral("ohne Menge"), 0, 0, 1),
    };
    alle[7].StoffUnterGruppeNr = 1;
    alle[8].StoffUnterGruppeNr = 2;
    struct Fall {
        int seite;
        QStringList namen;
    };
    const Fall faelle[] = {
        {Stoffstrombericht::SaatgutZufuhr, {"Saat ab", "Saat zu"}},
        {Stoffstrombericht::SaatgutAbgabe, {"Saat ab"}},
        {Stoffstrombericht::MineralduengerZufuhr, {"KAS"}},
        {Stoffstrombericht::MineralduengerAbgabe, {}},
        {Stoffstrombericht::SonstStoffeZufuhr, {"Kalk"}},
        {Stoffstrombericht::SonstStoffeAbgabe, {"Kalk"}},
        {Stoffstrombericht::TierZukauf, {"Ferkel"}},
        {Stoffstrombericht::TierVerkauf, {}},
        {Stoffstrombericht::TierProdukte, {"Milch"}},
        {Stoffstrombericht::FutterZufuhr, {"Heu", "Soja"}},
        {Stoffstrombericht::FutterAbgabe, {"Heu", "Gerste"}},
    };
    const Stoffstrombericht b(SsbKopf2023(), alle, {}, {});
    // Backwards, so every section follows a different one than on paper.
    for (auto f = std::rbegin(faelle); f != std::rend(faelle); ++f) {
        SCOPED_TRACE(f->seite);
        QStringList namen;
        const Abschnitt a = b.Abschnitt(f->seite);
        Seitenaufbau s(drucker600());
        Berichtslauf lauf{s, Ausgabemodus::Vorschau, b.Kopf(), f->seite};
        AbschnittDrucken(lauf, a);
        for (const QString& z : datenzeilen(s.Seiten().front()))
            if (!z.contains(QStringLiteral("\"Summe\"")))
                namen << z.section(QLatin1Char('"'), 1, 1);
        EXPECT_EQ(namen, f->namen);
    }
}

TEST(SsbZeilen, AnimalProductsPrintEggsInThousandsAndSumWhatTheyPrint)
{
    SsbBerichtsposten eier = posten(sgTiere, QStringLiteral("Eier"), 0, 3, 5, 1);
    eier.StoffUnterGruppeNr = 2;
    eier.StoffNr = 19;
    eier.zeile.NP_Abgang = 50;
    eier.zeile.NP_N_Netto = 1.5;
    eier.zeile.NP_P = 0.25;
    eier.werte = PostenBerechnen(eier.zeile);
    SsbBerichtsposten fleisch = eier;
    fleisch.StoffName = QStringLiteral("Fleisch");
    fleisch.StoffNr = 20;
    // Eggs: 50 thousand x 1.5/0.25 = 75/12.5; the main product (15/3) is
    // neither printed nor summed. Meat: 3 t x 5/1 = 15/3, no by-product.
    const QStringList z = zeilenDerSeite({eier, fleisch}, Stoffstrombericht::TierProdukte);
    ASSERT_EQ(z.size(), 3);
    EXPECT_TRUE(z[0].contains(QStringLiteral("L150@9=\"1000 Stück\" R206@9=\"50,0\" R229@9=\"1,50\" R252@9=\"0,25\" "
                                             "R270@9=\"75,0\" R288@9=\"12,5\"")))
        << z[0].toStdString();
    EXPECT_TRUE(z[1].contains(QStringLiteral("L150@9=\"t FM\" R185@9=\"3,0\" R229@9=\"5,00\" R252@9=\"1,00\" "
                                             "R270@9=\"15,0\" R288@9=\"3,0\"")))
        << z[1].toStdString();
    // 75 + 15 = 90; 12.5 + 3 = 15.5 -> 16 (halves to even).
    EXPECT_TRUE(z[2].endsWith(QStringLiteral("R270@9b=\"90\" R288@9b=\"16\"")));
}

TEST(SsbZeilen, SumsAreWholeNumbersHalvesToEven)
{
    struct Fall {
        double n;
        const char* summe;
    };
    const Fall faelle[] = {{2.5, "2"}, {3.5, "4"}, {-2.5, "-2"}, {-0.4, "0"}, {-0.6, "-1"}, {1234.5, "1234"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.n);
        // 1 dt of a mineral fertiliser with n kg N per dt.
        const QStringList z =
            zeilenDerSeite({posten(sgMineralduenger, QStringLiteral("D"), 1, 0, f.n)}, Stoffstrombericht::MineralduengerZufuhr);
        EXPECT_TRUE(z.last().endsWith(QStringLiteral("R270@9b=\"%1\" R288@9b=\"0\"").arg(QLatin1String(f.summe))))
            << z.last().toStdString();
    }
}

TEST(SsbZeilen, LongSectionsRunOverPagesWithTheirContinuationTitles)
{
    // 30 crops of two lines each: 60 lines. Line 40 is the straw of crop 20:
    // the break falls between records. With a single-line crop first, line
    // 40 is the main line of crop 20, and the continuation carries the title
    // as its own routine spells it.
    auto kultur = [](int i, double np) {
        SsbBerichtsposten b = posten(sgPflanzlErzeugnisse, QStringLiteral("Kultur%1").arg(i), 0, 10, 1);
        b.zeile.NP_Abgang = np;
        b.zeile.NP_N_Netto = 1;
        b.werte = PostenBerechnen(b.zeile);
        return b;
    };
    for (const bool einzelnVorab : {false, true}) {
        SCOPED_TRACE(einzelnVorab);
        std::vector<SsbBerichtsposten> alle;
        if (einzelnVorab)
            alle.push_back(kultur(0, 0));
        for (int i = 1; i <= 30; ++i)
            alle.push_back(kultur(i, 5));
        alle.push_back(posten(sgLeguminosen, QStringLiteral("Bohne"), 1, 0, 1));
        const Stoffstrombericht b(SsbKopf2023(), alle, {}, {});
        const std::vector<Berichtsseite> seiten = Druckseiten(b, drucker600());
        // cover, crops on 2 pages, legumes, summary
        ASSERT_EQ(seiten.size(), 5u);
        EXPECT_TRUE(seitentext(seiten[1]).startsWith(QStringLiteral("Seite 1|")));
        EXPECT_TRUE(seitentext(seiten[2]).startsWith(QStringLiteral("Seite 2|")));
        const QString fortsetzung = einzelnVorab ? QStringLiteral("|Nährstoffabgabe durch planzliche Erzeugnisse|")
                                                 : QStringLiteral("|Nährstoffabgabe durch pflanzliche Erzeugnisse|");
        EXPECT_TRUE(seitentext(seiten[2]).contains(fortsetzung));
        EXPECT_TRUE(seitentext(seiten[3]).startsWith(QStringLiteral("Seite 3|")));
        EXPECT_TRUE(seitentext(seiten[3]).contains(QStringLiteral("Bohne")));
        EXPECT_TRUE(seitentext(seiten[4]).contains(QStringLiteral("Seite 4|")));
        // 30 x (10 + 5) = 450 kg N over both pages, 10 more with the single crop.
        EXPECT_EQ(summenzeile(seiten[2]), einzelnVorab ? QStringLiteral("Summe|460|0") : QStringLiteral("Summe|450|0"));
        // The preview shows the first page only, without sum.
        const Berichtsseite v = Vorschauseite(b, drucker600(), Stoffstrombericht::PflanzlErzeugnisse);
        EXPECT_EQ(summenzeile(v), QString());
        EXPECT_FALSE(seitentext(v).contains(QStringLiteral("Kultur21|")));
    }

    // Sections with a continuation title of their own.
    struct Fall {
        int seite;
        const char* titel;
        const char* fortsetzung;
    };
    const Fall faelle[] = {
        {Stoffstrombericht::FutterAbgabe, "Nährstoffabgabe aus Substraten/Futter", "Nährstoffabgabe von Substraten/Futter"},
        {Stoffstrombericht::GVSchluessel, "Umrechnungsschlüssel zur Ermittlung der Großvieheinheiten (GV)",
         "Umrechnungsschlüssel zur Ermittlung der Großvieheinheiten "},
        {Stoffstrombericht::FutterZufuhr, "Nährstoffzufuhr aus Substraten/Futter", "Nährstoffzufuhr aus Substraten/Futter"},
    };
    std::vector<SsbBerichtsposten> futter;
    std::vector<GveZeile> gve;
    for (int i = 1; i <= 45; ++i) {
        futter.push_back(posten(sgFutter, QStringLiteral("Futter%1").arg(i), 1, 1, 1));
        gve.push_back({QStringLiteral("Tier%1").arg(i), 1, 0.5, 0.5});
    }
    const Stoffstrombericht b(SsbKopf2023(), futter, gve, {});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seite);
        Seitenaufbau s(drucker600());
        Berichtslauf lauf{s, Ausgabemodus::Drucker, b.Kopf(), 1};
        AbschnittDrucken(lauf, b.Abschnitt(f.seite));
        const std::vector<Berichtsseite>& seiten = s.Seiten();
        ASSERT_EQ(seiten.size(), 3u); // two pages and the fresh one after the section
        EXPECT_TRUE(seitentext(seiten[0]).contains(QStringLiteral("|") + QString::fromUtf8(f.titel) + QStringLiteral("|")));
        EXPECT_TRUE(seitentext(seiten[1]).contains(QStringLiteral("|") + QString::fromUtf8(f.fortsetzung) + QStringLiteral("|")));
    }
}

TEST(SsbTexte, CoverSheetOfTheFarmYear)
{
    struct Fall {
        const char* name;
        int oekoGruppe;
        double ackerland, gruenland, gv;
        const char* texte;
    };
    const Fall faelle[] = {
        {"conventional, 72 GV on 100 ha", 1, 80, 20, 72,
         "Tierhaltung|Anzahl der im Betrieb gehaltenen Großvieheinheiten (GV):|Tierbesatzdichte im Betrieb (GV/ha)|"
         "72,00|0,72|Bewirtschaftungsform:|konventionell|Datum der Erstellung:|01.03.2024"},
        {"organic as the report spells it, no area", 0, 0, 0, 12.5,
         "12,50|0,00|Bewirtschaftungsform:|ökollogisch|"},
        {"any other code is conventional, density by safe division", 7, 30, 0, 10,
         "10,00|0,33|Bewirtschaftungsform:|konventionell|"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Berichtskopf k = SsbKopf2023();
        k.OEKO_GRUPPE = f.oekoGruppe;
        k.Ackerland = f.ackerland;
        k.Gruenland = f.gruenland;
        k.GV = f.gv;
        const Stoffstrombericht b(k, {}, {}, {});
        const QString t = seitentext(Vorschauseite(b, drucker600(), Stoffstrombericht::Deckblatt));
        EXPECT_TRUE(t.contains(QString::fromUtf8(f.texte))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Erfassung nach Stoffstrombilanzverordnung|zur Berechnung einer|"
                                              "Stoffstrombilanz|Düngejahr|2023")));
    }
    // The logo: 68 mm wide from x 220 at y 14.
    Seitenaufbau s(drucker600());
    DeckblattAufbauen(s, Stoffstrombericht(SsbKopf2023(), {}, {}, {}).DeckblattDaten());
    ASSERT_EQ(s.Seiten().front().bilder.size(), 1u);
    const Seitenbild& logo = s.Seiten().front().bilder.front();
    EXPECT_EQ(logo.datei, QStringLiteral("LOGO_BEHOERDE_OHP.bmp"));
    EXPECT_DOUBLE_EQ(logo.x, 220);
    EXPECT_DOUBLE_EQ(logo.y, 14);
    EXPECT_DOUBLE_EQ(logo.breite, 68);
}

TEST(SsbTexte, SummaryUnitsFollowTheChosenPermittedValue)
{
    for (const bool jeHektar : {false, true}) {
        SCOPED_TRACE(jeHektar);
        SsbRastertexte r = SsbRaster();
        r.modus = jeHektar ? Bilanzwertmodus::Pauschal175 : Bilanzwertmodus::JeBetrieb;
        const Stoffstrombericht b(SsbKopf2023(), {}, {}, r);
        const QStringList z = Zeilenliste(Vorschauseite(b, drucker600(), Stoffstrombericht::Zusammenfassung));
        const QString soll = jeHektar ? QStringLiteral("169: M73@10=\"ha\" M88@10=\"GV/ha\" M109@10=\"kg N/ha\" "
                                                       "M132@10=\"kg N/ha\" M155@10=\"kg N/ha\" M192@10=\"kg N/ha\" "
                                                       "M233@10=\"kg P/ha\" M256@10=\"kg P/ha\" M278@10=\"kg P/ha\"")
                                      : QStringLiteral("169: M73@10=\"ha\" M88@10=\"GV/Betrieb\" M109@10=\"kg N/Betrieb\" "
                                                       "M132@10=\"kg N/Betrieb\" M155@10=\"kg N/Betrieb\" "
                                                       "M192@10=\"kg N/Betrieb\" M233@10=\"kg P/Betrieb\" "
                                                       "M256@10=\"kg P/Betrieb\" M278@10=\"kg P/Betrieb\"");
        EXPECT_TRUE(z.contains(soll)) << z.join(QLatin1Char('\n')).toStdString();
        // The preview numbers the summary by its place.
        EXPECT_TRUE(z.contains(QStringLiteral("21: L8@12b=\"Seite 21\" Z@12b=\"Hof Sonnenwiese 2023\" "
                                              "R288@12b=\"Stoffstrombilanz\"")));
    }
}
