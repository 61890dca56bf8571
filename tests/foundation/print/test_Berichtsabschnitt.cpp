// The section machinery of the reports, laid out without a paint device on a
// 600 dpi landscape A4 printer: page header, rows, page breaks below 199 mm,
// sum lines, empty sections, the printer pass as pages and the cover sheet.
//
// Line heights at 600 dpi, worked out by hand: 10 pt = 83 px, x 1.2 = 100 px;
// 9 pt = 75 px, x 1.2 = 90 px. The unit line stands at 40 mm = 945 px, the
// first row two 10-point lines below it at 1145 px = 48.47 mm. After row k
// (from 1) the line is at 1145 + 90 k px; 199 mm are 4700.8 px, so the test
// fires first after row 40.

#include "foundation/print/Berichtsabschnitt.h"
#include "BerichtTestHilfe.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

using drucktest::drucker600;

const Tabellenlayout kLayout{
    {100, 200},
    {{QStringLiteral("Name"), 9}, {QStringLiteral("Wert"), 102}},
    {{QStringLiteral("(kg)"), 102}},
};

// n records, record i printing "Zeile i" and adding i to the N total.
Abschnitt zaehlAbschnitt(std::size_t n, Zelle::Art ersteArt = Zelle::Art::Name)
{
    Abschnitt a;
    a.titel = QStringLiteral("Titel");
    a.fortsetzungstitel = QStringLiteral("Titel fortgesetzt");
    a.layout = kLayout;
    a.anzahl = n;
    a.zeile = [ersteArt](Abschnittsdruck& d, std::size_t i) {
        const QString text = QStringLiteral("Zeile %1").arg(i + 1);
        ZeileDrucken(d.seite(), {ersteArt == Zelle::Art::Name ? Zelle::name(text, 90) : Zelle::links(text, 9),
                                 Zelle::rechts(QString::number(i + 1), 150)});
    };
    a.summen = [](std::size_t i) { return std::array<double, 3>{double(i + 1), 0.5, 0}; };
    a.summenzeile = {{0, 252}, {1, 270, 1}};
    return a;
}

struct Lauf {
    Seitenaufbau seite{drucker600()};
    Berichtslauf lauf;
    explicit Lauf(Ausgabemodus modus, int seitenNr = 2)
        : lauf{seite, modus, {QStringLiteral("Hof Sonnenwiese 2023"), QStringLiteral("Bericht")}, seitenNr}
    {
    }
    const std::vector<Berichtsseite>& seiten() const { return seite.Seiten(); }
};

int zeilenMit(const Berichtsseite& s, const QString& anfang)
{
    int n = 0;
    for (const Seitentext& t : s.texte)
        n += t.text.startsWith(anfang) ? 1 : 0;
    return n;
}

const Seitentext* finde(const Berichtsseite& s, const QString& text)
{
    for (const Seitentext& t : s.texte)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace

TEST(Berichtsabschnitt, PageHeaderFrameAndFirstRowPosition)
{
    Lauf l(Ausgabemodus::Drucker, 7);
    AbschnittDrucken(l.lauf, zaehlAbschnitt(1));
    const QStringList zeilen = Zeilenliste(l.seiten().front());
    const QStringList erwartet{
        QStringLiteral("18: L9@12=\"Seite 7\" Z@12=\"Hof Sonnenwiese 2023\" R288@12=\"Bericht\""),
        QStringLiteral("23: L9@10=\"Version 1.3 DB-Version 1\" Z@10=\"Titel\""),
        QStringLiteral("32: L9@10=\"Name\" L102@10=\"Wert\""),
        QStringLiteral("40: L102@10=\"(kg)\""),
        QStringLiteral("48.5: G9/90@9=\"Zeile 1\" R150@9=\"1\""),
        QStringLiteral("52.3: L9@9b=\"Summe\" R252@9b=\"1\" R270@9b=\"0,5\""),
    };
    EXPECT_EQ(zeilen, erwartet);

    const Berichtsseite& s = l.seiten().front();
    ASSERT_EQ(s.rechtecke.size(), 1u);
    EXPECT_DOUBLE_EQ(s.rechtecke[0].x, 6);
    EXPECT_DOUBLE_EQ(s.rechtecke[0].y, 16);
    EXPECT_DOUBLE_EQ(s.rechtecke[0].breite, 284);
    EXPECT_DOUBLE_EQ(s.rechtecke[0].hoehe, 188);
    EXPECT_DOUBLE_EQ(s.rechtecke[0].stift, 0.4);
    // Two full-width rules, then one column rule per x down to 204 mm.
    ASSERT_EQ(s.linien.size(), 4u);
    EXPECT_DOUBLE_EQ(s.linien[0].y1, 30);
    EXPECT_DOUBLE_EQ(s.linien[1].y1, 46);
    EXPECT_DOUBLE_EQ(s.linien[2].x1, 100);
    EXPECT_DOUBLE_EQ(s.linien[2].y2, 204);
    EXPECT_DOUBLE_EQ(s.linien[3].x1, 200);
    // The section ends with a new page on paper and counts its page.
    EXPECT_EQ(l.seiten().size(), 2u);
    EXPECT_TRUE(l.seiten().back().texte.empty());
    EXPECT_EQ(l.lauf.SeitenNr, 8);
}

TEST(Berichtsabschnitt, PageBreaksAfterTheRowThatPassesTheLine)
{
    struct Fall {
        const char* name;
        Ausgabemodus modus;
        std::size_t saetze;
        std::vector<int> zeilenJeSeite; // rows on each page with texts
        bool summe;                     // sum line printed
        int seitenNrDanach;
    };
    const Fall faelle[] = {
        {"39 rows fit with their sum", Ausgabemodus::Drucker, 39, {39}, true, 3},
        {"the 40th row fires the break; sum under a new header", Ausgabemodus::Drucker, 40, {40, 0}, true, 4},
        {"41 rows: one row on the continuation page", Ausgabemodus::Drucker, 41, {40, 1}, true, 4},
        {"81 rows: three pages", Ausgabemodus::Drucker, 81, {40, 40, 1}, true, 5},
        {"preview shows the first page without sum", Ausgabemodus::Vorschau, 81, {40}, false, 2},
        {"preview of a short section has its sum", Ausgabemodus::Vorschau, 3, {3}, true, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l(f.modus);
        AbschnittDrucken(l.lauf, zaehlAbschnitt(f.saetze));
        std::vector<int> zeilen;
        int summen = 0;
        for (const Berichtsseite& s : l.seiten()) {
            if (s.texte.empty())
                continue;
            zeilen.push_back(zeilenMit(s, QStringLiteral("Zeile ")));
            summen += zeilenMit(s, QStringLiteral("Summe"));
        }
        EXPECT_EQ(zeilen, f.zeilenJeSeite);
        EXPECT_EQ(summen, f.summe ? 1 : 0);
        EXPECT_EQ(l.lauf.SeitenNr, f.seitenNrDanach);
    }
}

TEST(Berichtsabschnitt, ContinuationPagesCarryTheirTitleAndPageNumber)
{
    Lauf l(Ausgabemodus::Drucker, 2);
    AbschnittDrucken(l.lauf, zaehlAbschnitt(41));
    ASSERT_EQ(l.seiten().size(), 3u); // two pages and the fresh one after the section
    EXPECT_NE(finde(l.seiten()[0], QStringLiteral("Titel")), nullptr);
    EXPECT_NE(finde(l.seiten()[0], QStringLiteral("Seite 2")), nullptr);
    EXPECT_NE(finde(l.seiten()[1], QStringLiteral("Titel fortgesetzt")), nullptr);
    EXPECT_NE(finde(l.seiten()[1], QStringLiteral("Seite 3")), nullptr);
    const Seitentext* zeile41 = finde(l.seiten()[1], QStringLiteral("Zeile 41"));
    ASSERT_NE(zeile41, nullptr);
    EXPECT_NEAR(zeile41->y, 1145 / (600 / 25.4), 1e-9);
    // The sum goes over all 41 records: 41 x 42 / 2 = 861, 41 x 0.5 = 20.5.
    const Seitentext* summe = finde(l.seiten()[1], QStringLiteral("861"));
    ASSERT_NE(summe, nullptr);
    EXPECT_NE(finde(l.seiten()[1], QStringLiteral("20,5")), nullptr);
    EXPECT_TRUE(summe->schrift.fett);
}

TEST(Berichtsabschnitt, AnEmptySectionPrintsNothingOnPaperAndZerosInThePreview)
{
    Lauf papier(Ausgabemodus::Drucker, 5);
    AbschnittDrucken(papier.lauf, zaehlAbschnitt(0));
    EXPECT_EQ(papier.seiten().size(), 1u);
    EXPECT_TRUE(papier.seiten().front().texte.empty());
    EXPECT_EQ(papier.lauf.SeitenNr, 5) << "an empty section takes no page number";

    Lauf vorschau(Ausgabemodus::Vorschau, 5);
    vorschau.lauf.summe = {7, 7, 7}; // left over from an earlier section
    AbschnittDrucken(vorschau.lauf, zaehlAbschnitt(0));
    const QStringList zeilen = Zeilenliste(vorschau.seiten().front());
    EXPECT_EQ(zeilen.last(), QStringLiteral("48.5: L9@9b=\"Summe\" R252@9b=\"0\" R270@9b=\"0,0\""));
}

TEST(Berichtsabschnitt, RowsStartingLeftAlignedKeepTheTenPointLineHeight)
{
    Lauf l(Ausgabemodus::Drucker);
    AbschnittDrucken(l.lauf, zaehlAbschnitt(2, Zelle::Art::Links));
    const Seitentext* z1 = finde(l.seiten().front(), QStringLiteral("Zeile 1"));
    const Seitentext* z2 = finde(l.seiten().front(), QStringLiteral("Zeile 2"));
    ASSERT_TRUE(z1 && z2);
    EXPECT_NEAR((z2->y - z1->y) * 600 / 25.4, 100, 1e-6);
    EXPECT_EQ(z1->ausrichtung, Ausrichtung::Links);
}

TEST(Berichtsabschnitt, ABreakInsideARecordUsesTheTitleGiven)
{
    // Each record prints two lines with a page-break test between them.
    Abschnitt a = zaehlAbschnitt(25);
    a.zeile = [](Abschnittsdruck& d, std::size_t i) {
        ZeileDrucken(d.seite(), {Zelle::name(QStringLiteral("Haupt %1").arg(i + 1), 90)});
        if (!d.Umbruch(QStringLiteral("Zwischentitel")))
            return;
        ZeileDrucken(d.seite(), {Zelle::name(QStringLiteral("Neben %1").arg(i + 1), 90)});
    };
    // The 40th line is the by-line of record 20: the break falls between
    // records. With a one-line record before them it is the main line of
    // record 20, and the break falls inside the record.
    Lauf papier(Ausgabemodus::Drucker);
    AbschnittDrucken(papier.lauf, a);
    EXPECT_NE(finde(papier.seiten()[1], QStringLiteral("Titel fortgesetzt")), nullptr);

    Abschnitt b = a;
    b.anzahl = 26;
    b.zeile = [z = a.zeile](Abschnittsdruck& d, std::size_t i) {
        if (i == 0) {
            ZeileDrucken(d.seite(), {Zelle::name(QStringLiteral("Einzeln"), 90)});
            return;
        }
        z(d, i - 1);
    };
    Lauf zwischen(Ausgabemodus::Drucker);
    AbschnittDrucken(zwischen.lauf, b);
    EXPECT_NE(finde(zwischen.seiten()[1], QStringLiteral("Zwischentitel")), nullptr);
    const Seitentext* neben = finde(zwischen.seiten()[1], QStringLiteral("Neben 20"));
    ASSERT_NE(neben, nullptr) << "the by-line goes on under the new header";
    EXPECT_NE(finde(zwischen.seiten()[0], QStringLiteral("Haupt 20")), nullptr);

    Lauf vorschau(Ausgabemodus::Vorschau);
    AbschnittDrucken(vorschau.lauf, b);
    EXPECT_EQ(finde(vorschau.seiten()[0], QStringLiteral("Neben 20")), nullptr);
    EXPECT_EQ(zeilenMit(vorschau.seiten()[0], QStringLiteral("Summe")), 0);
}

TEST(Berichtsabschnitt, WholeNumbersOfTheSumLine)
{
    const std::pair<double, const char*> faelle[] = {
        {12.5, "12"}, {13.5, "14"}, {-0.4, "0"}, {-2.5, "-2"}, {-3.5, "-4"}, {1234567.49, "1234567"}, {0, "0"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(GanzeZahl(wert), QLatin1String(text)) << wert;
}

namespace {

// Three pages: a cover, one section of n records, a summary.
class DreiSeiten : public Berichtsvorlage {
public:
    explicit DreiSeiten(std::size_t n) : n_(n) {}
    int Seitenzahl() const override { return 3; }
    int ErsteSeitenNr() const override { return 2; }
    Seitenkopf Kopf() const override { return {QStringLiteral("Hof 2023"), QStringLiteral("Bericht")}; }
    void SeiteAufbauen(Berichtslauf& lauf, int p) const override
    {
        if (p == 1)
            lauf.seite.TextXY(QStringLiteral("Deckblatt"), 12, 14, 0, 0);
        else if (p == 2)
            AbschnittDrucken(lauf, zaehlAbschnitt(n_));
        else
            lauf.seite.TextXY(QStringLiteral("Zusammenfassung Seite %1").arg(lauf.SeitenNr), 8, 21, 0, 0);
    }

private:
    std::size_t n_;
};

} // namespace

TEST(Berichtsabschnitt, PrinterPassAsPages)
{
    struct Fall {
        const char* name;
        std::size_t saetze;
        std::size_t seiten;
        const char* zusammenfassung;
    };
    const Fall faelle[] = {
        {"empty section: cover and summary with page 2", 0, 2, "Zusammenfassung Seite 2"},
        {"one section page", 5, 3, "Zusammenfassung Seite 3"},
        {"section over two pages", 41, 4, "Zusammenfassung Seite 4"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<Berichtsseite> seiten = Druckseiten(DreiSeiten(f.saetze), drucker600());
        ASSERT_EQ(seiten.size(), f.seiten);
        EXPECT_NE(finde(seiten.front(), QStringLiteral("Deckblatt")), nullptr);
        EXPECT_NE(finde(seiten.back(), QLatin1String(f.zusammenfassung)), nullptr);
    }
    // The preview shows every page, the empty section with its page number.
    const Berichtsseite vorschau = Vorschauseite(DreiSeiten(0), drucker600(), 2);
    EXPECT_NE(finde(vorschau, QStringLiteral("Seite 2")), nullptr);
    EXPECT_NE(finde(vorschau, QStringLiteral("Summe")), nullptr);
}

TEST(Berichtsabschnitt, CoverSheetPositions)
{
    Deckblatt b;
    b.zeile36 = QStringLiteral("Oben");
    b.zeile40 = QStringLiteral("Mitte");
    b.titel44 = QStringLiteral("Titel");
    b.duengejahr = QStringLiteral("2023");
    b.beginn = QStringLiteral("01.01.2023");
    b.betriebsname = QStringLiteral("Hof");
    b.euNummer = QStringLiteral("DE123");
    b.betriebsgroesse = QStringLiteral("100,00");
    b.blocktitel = QStringLiteral("Block");
    b.blockLinks = QStringLiteral("Links");
    b.blockLinksWert = QStringLiteral("1,00");
    b.bewirtschaftung = QStringLiteral("konventionell");
    b.erstellungsdatum = QStringLiteral("15.02.2024");
    Seitenaufbau s(drucker600());
    DeckblattAufbauen(s, b);
    const Berichtsseite& seite = s.Seiten().front();
    ASSERT_EQ(seite.bilder.size(), 1u);
    EXPECT_EQ(seite.bilder[0].datei, QStringLiteral("LOGO_BEHOERDE_OHP.bmp"));
    EXPECT_DOUBLE_EQ(seite.bilder[0].x, 230);
    EXPECT_DOUBLE_EQ(seite.bilder[0].breite, 58);

    // 10 pt bold line height 100 px = 4.233 mm from "Düngejahr" at 55 mm
    // (1299 px): von at +2 lines = 1499 px, bis 1599, the name caption 1799,
    // the name 1899, "EU-Betriebsnummer:" 2099, "Sitz des Unternehmens"
    // 2299, PLZ/Ort 2399, ..., E-Mail 2799, the area captions 2999 px =
    // 126.96 mm (about 127 mm); the values stand at 130 mm in 8 pt, whose
    // line height (67 px x 1.2 = 80 px) then carries "Block" three lines
    // below 130 mm (3071 px) to 3311 px = 140.17 mm.
    auto y = [&](const char* text) {
        const Seitentext* t = finde(seite, QString::fromUtf8(text));
        return t ? std::lround(t->y * 600 / 25.4) : -1;
    };
    EXPECT_EQ(y("Düngejahr"), 1299);
    EXPECT_EQ(y("von (Tag, Monat, Jahr)"), 1499);
    EXPECT_EQ(y("01.01.2023"), 1499);
    EXPECT_EQ(y("Hof"), 1899);
    EXPECT_EQ(y("EU-Betriebsnummer:"), 2099);
    EXPECT_EQ(y("DE123"), 2099);
    EXPECT_EQ(y("E-Mail:"), 2799);
    EXPECT_EQ(y("Betriebsgröße (ha LF)"), 2999);
    EXPECT_EQ(y("100,00"), 3071);
    EXPECT_EQ(y("Block"), 3311);
    EXPECT_EQ(y("1,00"), std::lround(152 * 600 / 25.4));
    EXPECT_EQ(y("Datum der Erstellung:"), std::lround(184 * 600 / 25.4));
    const Seitentext* eu = finde(seite, QStringLiteral("DE123"));
    ASSERT_NE(eu, nullptr);
    EXPECT_DOUBLE_EQ(eu->x, 48);
    const Seitentext* version = finde(seite, QStringLiteral("Version 1.3 DB-Version 1"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->schrift.groesse, 8);
    EXPECT_FALSE(version->schrift.fett);
    ASSERT_EQ(seite.linien.size(), 1u);
    EXPECT_DOUBLE_EQ(seite.linien[0].x1, 192);
    EXPECT_DOUBLE_EQ(seite.linien[0].x2, 278);
    EXPECT_DOUBLE_EQ(seite.linien[0].stift, 0.3);
}
