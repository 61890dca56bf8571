// The printed field balance laid out without a paint device on a 600 dpi
// landscape A4 printer, from the farm-year of daten/flaechenbilanz_2023.sql.
//
// Figures of the fixture worked out by hand (surcharge factor 1.2):
//  2 crops: wheat 800 dt x 1.8/0.35/0.5 = 1440/280/400 and straw 600 dt x
//    0.5/0.1/1.2 = 300/60/720; maize 2250 dt x 0.38/0.08/0.44 = 855/180/990;
//    sum 2595/520/2110.
//  3 legumes: peas 200 dt x 1.0 = 200; clover grass 3.5 ha x 35.2746 =
//    123.46 (printed 123,0); sum 323.46 -> 323.
//  4 mineral: 50 x 27 = 1350 N; 20 x 33.2 = 664 K.
//  5 manure taken in: cattle slurry 100 t x 4.5/0.8/4 = 450/80/400 and 20 t
//    passed through x 5/0.8/4 = 100/16/80; sum 550/96/480.
//  6 manure given away: 30 t x 4.5/0.8/4 = 135/24/120 and the 20 t passed
//    through 100/16/80; poultry manure 10 t x 20/8/12 = 200/80/120; sum
//    435/120/320.
//  7 livestock given away: cows on slurry 50 x 365 d, N 100 -> gross 5000,
//    all given away, stall loss 15 % -> 4250; P 15 x 50 = 750; K 6000.
//  8 compost 30 t x 7.6/1.5/3 = 228/45/90.  9 lime 10 t x 0/0.5/1 = 0/5/10.
// 10 livestock supply: cows slurry 4250/750/6000, pasture 50 x 73 d = 0.2 yr:
//    gross 1000, loss 25 % -> 750, P 150, K 1200; pigs solid manure kept
//    100 x 365 d, gross 1000, loss 40 % -> 600, P 200, K 400; sum
//    5600/1100/7600.
// 11 roughage eaten: cows 50 x 365 + 50 x 73 = 21900 animal-days = 60
//    animals; 80 x 60 x 1.2 = 5760, 12 x 72 = 864, 100 x 72 = 7200.
// 12 roughage bought: silage 10 t x 5/0.7/6 x 1.2 = 60/8.4/72.
// 13 roughage given away: silage 5 t -> 30/4.2/36, hay 2 t x 20/2.5/20 x 1.2
//    = 48/6/48; sum 78/10.2/84.
// 14 losses: vegetables 2 x 60 = -120 N, no P, K; stall 10 x 2.5/0.4/1.0 =
//    -25/-4/-10; sum -145/-4/-10.

#include "FlBerichtTestdaten.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

using drucktest::drucker600;

class Bericht : public ::testing::Test {
protected:
    void SetUp() override
    {
        posten_ = FlBerichtspostenLesen(db_.con, 2, 2023, 1.2);
    }
    Flaechenbilanzbericht bericht() const { return {FlBerichtKopf2023(), posten_, FlBerichtRaster()}; }
    // The printer pass: with this fixture every section fits on one page, so
    // page p of the report is page p - 1 of the pass.
    std::vector<Berichtsseite> druckseiten() const { return Druckseiten(bericht(), drucker600()); }

    FlTestdatenbank db_{FlBerichtFixtureSql()};
    std::vector<FlBerichtsposten> posten_;
};

// The texts of a page, and its row lines below the unit line at 40 mm.
constexpr auto text = drucktest::seitentext;
constexpr auto zeilen = drucktest::datenzeilen;

} // namespace

TEST_F(Bericht, OnlyTheItemsOfTheFarmYearInTheOrderEntered)
{
    ASSERT_EQ(posten_.size(), 17u);
    EXPECT_EQ(posten_.front().Kultur, QStringLiteral("Winterweizen"));
    EXPECT_EQ(posten_.back().Kultur, QStringLiteral("Stallhaltung"));
    for (const FlBerichtsposten& b : posten_)
        EXPECT_NE(b.Kultur, QStringLiteral("Vorjahresgerste"));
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
        {2, "Nährstoffabfuhr durch pflanzliche Erzeugnisse", 3, "Summe|2595|520|2110"},
        {3, "Nährstoffzufuhr durch N-Bindung aus Leguminosen", 2, "Summe|323"},
        {4, "Nährstoffzufuhr aus Mineraldüngern", 2, "Summe|1350|0|664"},
        {5, "Nährstoffzufuhr aus betriebsfremden Wirtschaftsdüngern tierischer Herkunft", 2, "Summe|550|96|480"},
        {6,
         "Teil 1 Nährstoffabgabe aus Wirtschaftsdüngern tierischer Herkunft (Abfuhr aus eigener Tierhaltung/sonstige "
         "Abfuhr)",
         3, "Summe|435|120|320"},
        {7, "Teil 2 Nährstoffabgabe aus  eigener Tierhaltung", 1, "Summe|4250|750|6000"},
        {8, "Nährstoffzufuhr aus sonstigen organischen Düngemitteln", 1, "Summe|228|45|90"},
        {9, "Nährstoffzufuhr aus sonstigen Stoffen", 1, "Summe|0|5|10"},
        {10, "Nährstoffzufuhr aus eigener Tierhaltung", 3, "Summe|5600|1100|7600"},
        {11, "Nährstoffaufnahme von Wiederkäuern aus Grobfutter (Zuschlag für nicht verwertete Futtermengen: 20,0%)", 1,
         "Summe|5760|864|7200"},
        {12, "Nährstoffzufuhr aus erworbenem Grobfutter (Zuschlag für nicht verwertete Futtermengen: 20,0%)", 1,
         "Summe|60|8|72"},
        {13, "Nährstoffabfuhr aus abgegebenem Grobfutter (Zuschlag für nicht verwertete Futtermengen: 20,0%)", 2,
         "Summe|78|10|84"},
        {14, "unvermeidliche Verluste/erforderliche Zuschläge", 2, "Summe|-145|-4|-10"},
    };
    const std::vector<Berichtsseite> seiten = druckseiten();
    ASSERT_EQ(seiten.size(), 15u);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seite);
        const Berichtsseite& s = seiten[std::size_t(f.seite - 1)];
        EXPECT_TRUE(text(s).contains(QStringLiteral("|") + QString::fromUtf8(f.titel) + QStringLiteral("|")));
        EXPECT_TRUE(text(s).startsWith(QStringLiteral("Seite %1|Hof Sonnenwiese 2023|Flächenbilanz").arg(f.seite)));
        const QStringList z = zeilen(s);
        ASSERT_FALSE(z.isEmpty());
        EXPECT_EQ(z.size() - 1, f.datenzeilen);
        QStringList summe;
        for (const Seitentext& t : s.texte)
            if (t.schrift.fett)
                summe << t.text;
        EXPECT_EQ(summe.join(QLatin1Char('|')), QString::fromUtf8(f.summe));
    }
}

TEST_F(Bericht, LinesOfTheRecordRules)
{
    // One printed line each, by page, marked by a text it must hold.
    struct Fall {
        const char* name;
        int seite;
        const char* zeile; // a part of the line, from one text on
    };
    const Fall faelle[] = {
        {"main product", 2,
         "G9/79@9=\"Winterweizen\" L89.5@9=\"Riwe\" L102@9=\"Hauptprodukt\" R149@9=\"10,0\" R166@9=\"80,0\" "
         "R183@9=\"800,0\" R200@9=\"1,80\" R217@9=\"0,35\" R234@9=\"0,50\" R252@9=\"1440,0\" R270@9=\"280,0\" "
         "R288@9=\"400,0\""},
        {"by-product with its label", 2,
         "G9/79@9=\"Winterweizen\" L89.5@9=\"Riwe\" L102@9=\"Stroh\" R149@9=\"10,0\" R166@9=\"60,0\" "
         "R183@9=\"600,0\" R200@9=\"0,50\" R217@9=\"0,10\" R234@9=\"1,20\" R252@9=\"300,0\" R270@9=\"60,0\" "
         "R288@9=\"720,0\""},
        {"legume per dt under Menge", 3,
         "L9@9=\"Erbsen\" L117.5@9=\"Riwe\" L129.5@9=\"kg N/dt\" R183@9=\"200,0\" R200@9=\"1,00\" R252@9=\"200,0\""},
        {"legume per ha under Fläche, N rounded", 3,
         "L9@9=\"Kleegras\" L117.5@9=\"Dekla\" L129.5@9=\"kg N/ha\" R166@9=\"3,5\" R200@9=\"35,27\" "
         "R252@9=\"123,0\""},
        {"empty origin", 4, "G9/113@9=\"40er Kali\" L123@9=\"undef.\" L135@9=\"K\" R183@9=\"20,0\""},
        {"manure taken in, own quantity", 5,
         "G9/79@9=\"Rindergülle\" L89.5@9=\"Riwe\" L102@9=\"RG\" R149@9=\"100,0\" R166@9=\"5,00\" R183@9=\"10,0\" "
         "R200@9=\"4,50\" R217@9=\"0,80\" R234@9=\"4,00\" R252@9=\"450,0\" R270@9=\"80,0\" R288@9=\"400,0\""},
        {"manure passed through: no loss, gross N", 5,
         "G9/79@9=\"Rindergülle\" L89.5@9=\"Riwe\" L102@9=\"RG\" R149@9=\"20,0\" R166@9=\"5,00\" R183@9=\"0,0\" "
         "R200@9=\"5,00\" R217@9=\"0,80\" R234@9=\"4,00\" R252@9=\"100,0\" R270@9=\"16,0\" R288@9=\"80,0\""},
        {"manure given away with the corrected net N", 6,
         "G9/79@9=\"Rindergülle\" L89.5@9=\"Riwe\" L102@9=\"RG\" R147@9=\"30,0\" R164@9=\"5,00\" R183@9=\"90,0\" "
         "R200@9=\"4,50\" R217@9=\"0,80\" R234@9=\"4,00\" R252@9=\"135,0\" R270@9=\"24,0\" R288@9=\"120,0\""},
        {"slurry given away prints the stall loss it used", 7,
         "G9/132@9=\"Milchkühe\" L144@9=\"Güllehaltung\" R183@9=\"50,0\" R200@9=\"365,0\" R217@9=\"5000,0\" "
         "R234@9=\"15,0\" R252@9=\"4250,0\" R270@9=\"750,0\" R288@9=\"6000,0\""},
        {"kept solid manure prints the stall-and-field loss", 10,
         "G9/132@9=\"Mastschweine\" L144@9=\"Festmisthaltung\" R183@9=\"100,0\" R200@9=\"365,0\" "
         "R217@9=\"1000,0\" R234@9=\"40,0\" R252@9=\"600,0\" R270@9=\"200,0\" R288@9=\"400,0\""},
        {"pasture", 10,
         "G9/132@9=\"Milchkühe\" L144@9=\"Weidehaltung\" R183@9=\"50,0\" R200@9=\"73,0\" R217@9=\"1000,0\" "
         "R234@9=\"25,0\" R252@9=\"750,0\" R270@9=\"150,0\" R288@9=\"1200,0\""},
        {"roughage eaten", 11,
         "G9/132@9=\"Milchkühe\" L144@9=\"Tier\" R183@9=\"60,0\" R200@9=\"80,00\" R217@9=\"12,00\" "
         "R234@9=\"100,00\" R252@9=\"5760,0\" R270@9=\"864,0\" R288@9=\"7200,0\""},
        {"roughage given away", 13,
         "G9/141@9=\"Heu\" L157.5@9=\"Analy\" R183@9=\"2,0\" R200@9=\"20,00\" R217@9=\"2,50\" R234@9=\"20,00\" "
         "R252@9=\"48,0\" R270@9=\"6,0\" R288@9=\"48,0\""},
        {"loss of vegetables: no P and K", 14,
         "L9@9=\"Gemüsebau\" L121@9=\"Fläche (ha)\" R172@9=\"2,0\" R194@9=\"60,0\" R214@9=\"5,0\" R234@9=\"10,0\" "
         "R252@9=\"-120,0\" R270@9=\"0,0\" R288@9=\"0,0\""},
    };
    const std::vector<Berichtsseite> seiten = druckseiten();
    ASSERT_EQ(seiten.size(), 15u);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QStringList z = zeilen(seiten[std::size_t(f.seite - 1)]);
        bool gefunden = false;
        for (const QString& zeile : z)
            gefunden = gefunden || zeile.contains(QLatin1Char(' ') + QString::fromUtf8(f.zeile));
        EXPECT_TRUE(gefunden) << z.join(QLatin1Char('\n')).toStdString();
    }
    // The pig's slurry places without days print no line; the pasture is
    // never printed on the given-away side; the manure without quantities
    // and the one given away only stay out of page 5.
    EXPECT_FALSE(text(seiten[9]).contains(QStringLiteral("Mastschweine|Güllehaltung")));
    EXPECT_FALSE(text(seiten[6]).contains(QStringLiteral("Weidehaltung")));
    EXPECT_FALSE(text(seiten[4]).contains(QStringLiteral("Schweinegülle")));
    EXPECT_FALSE(text(seiten[4]).contains(QStringLiteral("Hühnertrockenkot")));
    EXPECT_FALSE(text(seiten[5]).contains(QStringLiteral("Schweinegülle")));
}

TEST_F(Bericht, PagesMatchTheirExpectedLineLists)
{
    const std::vector<Berichtsseite> seiten = druckseiten();
    ASSERT_EQ(seiten.size(), 15u);
    drucktest::goldenVergleichen(seiten, [](int p) {
        return qEnvironmentVariable("TERRA_SOURCE_DIR")
               + QStringLiteral("/tests/field_balance/daten/erwartet/seite_%1.txt").arg(p, 2, 10, QLatin1Char('0'));
    });
}

TEST_F(Bericht, SummaryPrintsTheGridTextsAsShown)
{
    const Berichtsseite s = druckseiten().back();
    const QStringList z = Zeilenliste(s);
    const QString alles = z.join(QLatin1Char('\n'));
    // The typed-over cell exactly as typed, trimmed; padded cells trimmed.
    EXPECT_TRUE(alles.contains(QStringLiteral("R155@10=\"12,5\""))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("R259@10=\"400\"")));
    EXPECT_TRUE(alles.contains(QStringLiteral("R289@10=\"4\"")));
    EXPECT_TRUE(alles.contains(QStringLiteral("Z@12b=\"Hof Sonnenwiese 2023\"")));
    EXPECT_TRUE(alles.contains(QStringLiteral("L8@12b=\"Betrieblicher Nährstoffvergleich für das Düngejahr 2023\"")));
    // The mean row's figures in bold; the page number follows the sections.
    EXPECT_TRUE(alles.contains(QStringLiteral("R155@10b=\"45,2\" R210@10b=\"4,5\" R265@10b=\"34,5\"")));
    EXPECT_TRUE(alles.contains(QStringLiteral("L8@12b=\"Seite 15\"")));
    EXPECT_EQ(s.rechtecke.size(), 2u);
    EXPECT_EQ(s.linien.size(), 12u + 8u + 4u + 8u);
}

TEST_F(Bericht, WithoutItemsPaperHasCoverAndSummaryAndThePreviewAllPages)
{
    const Flaechenbilanzbericht leer(FlBerichtKopf2023(), {}, FlBerichtRaster());
    const std::vector<Berichtsseite> seiten = Druckseiten(leer, drucker600());
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_TRUE(text(seiten[1]).contains(QStringLiteral("Seite 2|")));
    for (int p = 2; p <= 14; ++p) {
        SCOPED_TRACE(p);
        const Berichtsseite v = Vorschauseite(leer, drucker600(), p);
        EXPECT_TRUE(text(v).startsWith(QStringLiteral("Seite %1|").arg(p)));
        EXPECT_TRUE(text(v).contains(QStringLiteral("Summe|0")));
    }
    EXPECT_TRUE(text(Vorschauseite(leer, drucker600(), 15)).contains(QStringLiteral("Seite 15|")));
}

TEST_F(Bericht, LongPlantSectionRunsOverPagesWithItsTitles)
{
    // 30 crops of two lines each: 60 lines. Line 40 is the straw of crop 20:
    // the break falls between records. With a single-line crop first, line 40
    // is the main line of crop 20, and the continuation carries the title
    // with a capital P.
    auto kultur = [](int i, double np) {
        FlBerichtsposten b;
        b.posten.GruppenNr = 1;
        b.posten.Menge_HP = 10;
        b.posten.N_H = 1;
        b.posten.Menge_NP = np;
        b.posten.N_N = 1;
        b.werte = FlPostenBerechnen(b.posten, 1.15);
        b.Kultur = QStringLiteral("Kultur%1").arg(i);
        return b;
    };
    for (const bool einzelnVorab : {false, true}) {
        SCOPED_TRACE(einzelnVorab);
        std::vector<FlBerichtsposten> posten;
        if (einzelnVorab)
            posten.push_back(kultur(0, 0));
        for (int i = 1; i <= 30; ++i)
            posten.push_back(kultur(i, 5));
        posten.push_back(FlBerichtsposten{});
        posten.back().posten.GruppenNr = 2;
        posten.back().Kultur = QStringLiteral("Bohne");
        const Flaechenbilanzbericht b(FlBerichtKopf2023(), posten, FlBerichtRaster());
        const std::vector<Berichtsseite> seiten = Druckseiten(b, drucker600());
        // cover, crops 2 pages, legumes, summary
        ASSERT_EQ(seiten.size(), 5u);
        EXPECT_TRUE(text(seiten[1]).startsWith(QStringLiteral("Seite 2|")));
        EXPECT_TRUE(text(seiten[2]).startsWith(QStringLiteral("Seite 3|")));
        const QString fortsetzung = einzelnVorab ? QStringLiteral("|Nährstoffabfuhr durch Pflanzliche Erzeugnisse|")
                                                 : QStringLiteral("|Nährstoffabfuhr durch pflanzliche Erzeugnisse|");
        EXPECT_TRUE(text(seiten[2]).contains(fortsetzung));
        EXPECT_TRUE(text(seiten[3]).startsWith(QStringLiteral("Seite 4|")));
        EXPECT_TRUE(text(seiten[3]).contains(QStringLiteral("Bohne")));
        EXPECT_TRUE(text(seiten[4]).contains(QStringLiteral("Seite 5|")));
        // 30 x (10 + 5) = 450 kg N over both pages, 10 more with the single crop.
        EXPECT_TRUE(text(seiten[2]).contains(einzelnVorab ? QStringLiteral("Summe|460|0|0")
                                                          : QStringLiteral("Summe|450|0|0")));
        // The preview shows the first page only, without sum.
        const Berichtsseite v = Vorschauseite(b, drucker600(), 2);
        EXPECT_FALSE(text(v).contains(QStringLiteral("Summe")));
        EXPECT_FALSE(text(v).contains(QStringLiteral("Kultur21|")));
    }
}

TEST(FlBerichtTexte, SourceFarmingTypeAndSurchargeTexts)
{
    const std::pair<int, const char*> quellen[] = {{1, "Riwe"}, {2, "Analy"}, {3, "Dekla"}, {0, "undef."}, {4, "undef."}};
    for (const auto& [nr, t] : quellen)
        EXPECT_EQ(QuelleText(nr), QLatin1String(t)) << nr;
    EXPECT_EQ(BewirtschaftungsformText(0), QStringLiteral("ökologisch"));
    EXPECT_EQ(BewirtschaftungsformText(1), QStringLiteral("konventionell"));
    EXPECT_EQ(BewirtschaftungsformText(2), QStringLiteral("konventionell"));

    for (const auto& [prozent, t] : {std::pair{15.0, "15,0"}, std::pair{0.0, "0,0"}, std::pair{21.6667, "21,7"}}) {
        FlBerichtskopf k = FlBerichtKopf2023();
        k.GFZuschlagProzent = prozent;
        const Flaechenbilanzbericht b(k, {}, {});
        for (int p : {Flaechenbilanzbericht::GrobfutterAufnahme, Flaechenbilanzbericht::GrobfutterZufuhr,
                      Flaechenbilanzbericht::GrobfutterAbfuhr})
            EXPECT_TRUE(b.Abschnitt(p).titel.endsWith(QStringLiteral("Futtermengen: ") + QLatin1String(t)
                                                      + QStringLiteral("%)")))
                << p;
        EXPECT_EQ(b.Abschnitt(Flaechenbilanzbericht::GrobfutterAufnahme).fortsetzungstitel,
                  QStringLiteral("Nährstoffaufnahme durch Grobfutterfresser (Zuschlag für nicht verwertete "
                                 "Futtermengen: ")
                      + QLatin1String(t) + QStringLiteral("%)"));
    }
    const Flaechenbilanzbericht b(FlBerichtKopf2023(), {}, {});
    EXPECT_EQ(b.Abschnitt(Flaechenbilanzbericht::Verluste).fortsetzungstitel,
              QStringLiteral("unvermeidliche Verluste/erforderliche Zuschläge "));
}

TEST(FlBerichtTexte, CoverSheetOfTheFarmYear)
{
    FlBerichtskopf k = FlBerichtKopf2023();
    const Flaechenbilanzbericht b(k, {}, {});
    Seitenaufbau s(drucker600());
    DeckblattAufbauen(s, b.DeckblattDaten());
    const QString t = text(s.Seiten().front());
    for (const char* erwartet :
         {"Erfassung nach Düngeverordnung|zur Berechnung des Nährstoffvergleichs auf Basis einer|Flächenbilanz|"
          "Düngejahr|2023|von (Tag, Monat, Jahr)|01.01.2023|bis (Tag, Monat, Jahr)|31.12.2023",
          "Hof Sonnenwiese|EU-Betriebsnummer:|DE0131234567|Sitz des Unternehmens|PLZ/Ort:|24999|Ostholm|Ortsteil:|Nord",
          "100,00|80,00|20,00|2,50|davon Grobfutterfläche für Wiederkäuer|Feldfutter (ha)|"
          "Grünland/Dauergrünland (ha)|15,00|15,00|Bewirtschaftungsform:|konventionell|Datum der Erstellung:|"
          "15.02.2024|Datum, Unterschrift|Version 1.3 DB-Version 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << t.toStdString();
    // An empty date prints nothing; farming type 0 is organic.
    k.ErstellungsDatum = QDate();
    k.OEKO_GRUPPE = 0;
    Seitenaufbau s2(drucker600());
    DeckblattAufbauen(s2, Flaechenbilanzbericht(k, {}, {}).DeckblattDaten());
    EXPECT_TRUE(text(s2.Seiten().front()).contains(QStringLiteral("ökologisch|Datum der Erstellung:|Datum, Unterschrift")));
}
