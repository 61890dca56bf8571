// Millimetre geometry of the print engine, without any paint device.

#include "foundation/print/Druckausgabe.h"
#include "DruckTestHilfe.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using drucktest::a4Quer;
using tv::Ausrichtung;
using tv::DruckGeometrie;

namespace {

// Printer setup: the 0.15 factor plays no part here, as the printer tests find the metrics
// unchanged.
DruckGeometrie aufDrucker(const tv::Druckermetrik& m)
{
    DruckGeometrie g;
    g.einrichten(m, true, 0.15);
    return g;
}

// Preview setup, whose factor scales dpi, margins and page size.
DruckGeometrie aufVorschau(const tv::Druckermetrik& m, double faktor)
{
    DruckGeometrie g;
    g.einrichten(m, false, faktor);
    return g;
}

} // namespace

// At 5 pixels a millimetre, 0.5, 1.5, 2.5 and -0.5 mm give 2.5, 7.5, 12.5 and -2.5, rounded to the
// even 2, 8, 12 and -2. A 0.4 mm pen is exactly 2 pixels.
TEST(DruckGeometrie, MillimetresRoundHalvesToEven)
{
    // 127 dpi is exactly 5 pixels per millimetre, so these are true halves.
    const DruckGeometrie g = aufDrucker(a4Quer(127));
    struct Fall {
        double mm;
        int pixel;
    };
    for (const Fall f : {Fall{0.5, 2}, Fall{1.5, 8}, Fall{2.5, 12}, Fall{-0.5, -2}, Fall{0.0, 0}, Fall{210.0, 1050}}) {
        EXPECT_EQ(g.mmZuPixelX(f.mm), f.pixel) << f.mm;
        EXPECT_EQ(g.mmZuPixelY(f.mm), f.pixel) << f.mm;
    }
    EXPECT_EQ(g.stiftPixel(0.4), 2);
}

// On the printer the metrics pass through unchanged, and fonts use the printer's 600 dpi at scale
// 1. The aspect ratio is the page height over its width.
TEST(DruckGeometrie, PrinterIsNotScaledAndUsesItsOwnFontResolution)
{
    const tv::Druckermetrik m = a4Quer(600, 100, 80);
    const DruckGeometrie g = aufDrucker(m);
    EXPECT_EQ(g.metrik(), m);
    EXPECT_DOUBLE_EQ(g.schriftSkala(), 1.0);
    EXPECT_EQ(g.schriftDpi(), 600);
    EXPECT_DOUBLE_EQ(g.pixelProMmY(), 600 / 25.4);
    EXPECT_DOUBLE_EQ(g.seitenverhaeltnis(), double(m.seiteHoehe) / m.seiteBreite);
}

// 600 × 0.15 gives 90 dpi, and the margins 100 and 80 become 15 and 12. 7016 × 0.15 = 1052.4 and
// 4961 × 0.15 = 744.15 round to 1052 × 744. Fonts are scaled by 90/96 and measured at 96 dpi.
TEST(DruckGeometrie, PreviewOfA4At600DpiIsAbout1052By744)
{
    tv::Druckermetrik m = a4Quer(600, 100, 80);
    m.seiteBreite = 7016; // the usual A4 landscape metrics of a 600 dpi printer
    m.seiteHoehe = 4961;
    const DruckGeometrie g = aufVorschau(m, 0.15);
    EXPECT_EQ(g.metrik().dpiX, 90);
    EXPECT_EQ(g.metrik().dpiY, 90);
    EXPECT_EQ(g.metrik().versatzX, 15);
    EXPECT_EQ(g.metrik().versatzY, 12);
    EXPECT_EQ(g.vorschauGroesse(), QSize(1052, 744));
    EXPECT_DOUBLE_EQ(g.schriftSkala(), 90.0 / 96.0);
    EXPECT_EQ(g.schriftDpi(), 96);
    // The preview subtracts no margins.
    EXPECT_EQ(g.geraetepunkt(3, 4), QPoint(3, 4));
}

// Factors from 0.1 to 10, both ends included, scale the page: 0.1 gives 60 dpi, 10 gives 6000.
// Others, 0 among them, keep 600 dpi. The font scale is always the dpi over 96.
TEST(DruckGeometrie, PreviewFactorOutsideOneTenthToTenLeavesThePageUnscaled)
{
    const tv::Druckermetrik m = a4Quer(600);
    struct Fall {
        double faktor;
        int dpi;
    };
    for (const Fall f : {Fall{0.05, 600}, Fall{0.1, 60}, Fall{10.0, 6000}, Fall{10.5, 600}, Fall{0.0, 600}}) {
        const DruckGeometrie g = aufVorschau(m, f.faktor);
        EXPECT_EQ(g.metrik().dpiY, f.dpi) << f.faktor;
        EXPECT_DOUBLE_EQ(g.schriftSkala(), f.dpi / 96.0) << f.faktor;
    }
}

// 12 pt at 600 dpi is 12 / 72 × 600 = 100 pixels, and a line is 120. 10 pt gives 83.3, so 83
// pixels, and 1.2 × 83 = 99.6 gives 100. On the preview 9 pt × 90/96 = 8.4 pt becomes 8 pt, which
// is 10.7 pixels at 96 dpi, kept as 11, and 13.2 gives 13. Line heights 0 and -1 both take this
// automatic height.
TEST(DruckGeometrie, AutomaticLineHeightIsOnePointTwoFontHeights)
{
    DruckGeometrie drucker = aufDrucker(a4Quer(600));
    DruckGeometrie vorschau = aufVorschau(a4Quer(600), 0.15);
    struct Fall {
        DruckGeometrie* g;
        int punkte;
        int schriftPixel;
        int zeilenhoehe;
    };
    // 12 pt at 600 dpi: 100 pixels high, 120 pixels a line. On the preview
    // 12 pt become 11 pt at 96 dpi: 15 pixels, 18 a line.
    for (const Fall f : {Fall{&drucker, 12, 100, 120}, Fall{&drucker, 9, 75, 90}, Fall{&drucker, 10, 83, 100},
                         Fall{&vorschau, 12, 15, 18}, Fall{&vorschau, 9, 11, 13}}) {
        EXPECT_EQ(f.g->schriftPixel(f.punkte), f.schriftPixel) << f.punkte;
        // The font is set before the placement because the line height is fixed when the text is
        // placed.
        f.g->setzeSchriftPixel(f.g->schriftPixel(f.punkte));
        f.g->textXY(9, 18, 0, 0);
        EXPECT_EQ(f.g->zeilenhoehe(), f.zeilenhoehe) << f.punkte;
        f.g->textXY(9, 18, -1, 0);
        EXPECT_EQ(f.g->zeilenhoehe(), f.zeilenhoehe) << f.punkte;
    }
    // A given line height is taken in millimetres.
    drucker.textXY(9, 18, 5, 0);
    // 5 mm at 600 dpi is 118.1 pixels.
    EXPECT_EQ(drucker.zeilenhoehe(), 118);
}

// After 12 pt at 600 dpi, a line is 120 pixels.
TEST(DruckGeometrie, LineFeedsAdvanceByTheLineHeightFixedAtTheLastPlacement)
{
    DruckGeometrie g = aufDrucker(a4Quer(600));
    g.setzeSchriftPixel(g.schriftPixel(12));
    g.textXY(9, 18, 0, 0);
    EXPECT_NEAR(g.aktuelleY(), 18.0, 0.5 / g.pixelProMmY());
    const int y0 = g.y();
    // A font change alone keeps the line height; TextLinks/TextRechts keep Y.
    g.setzeSchriftPixel(g.schriftPixel(8));
    g.naechsteZeile();
    g.textLinks(50);
    g.textRechts(80);
    EXPECT_EQ(g.y(), y0 + 120);
    g.naechsteZeile(3);
    EXPECT_EQ(g.y(), y0 + 4 * 120);
    // The next placement with line height 0 takes the 8-point font: 67 x 1.2.
    g.textMittig(100, 40, 0);
    // 8 pt at 600 dpi is 66.7, so 67 pixels, and 1.2 × 67 = 80.4 gives 80.
    EXPECT_EQ(g.zeilenhoehe(), 80);
}

// At 254 dpi a 15 mm column is 150 pixels and 40 mm is x 400. textZentriert puts X at the middle
// of the page and Y at 30 mm, which is 300; textLinks leaves Y where it was.
TEST(DruckGeometrie, AlignmentModesOfTheTextOperations)
{
    DruckGeometrie g = aufDrucker(a4Quer(254)); // 10 pixels per millimetre
    g.textXY(10, 20, 0, 0);
    EXPECT_EQ(g.ausrichtung(), Ausrichtung::Links);
    EXPECT_EQ(g.spaltenbreite(), 0);
    g.textXY(10, 20, 0, 15);
    EXPECT_EQ(g.ausrichtung(), Ausrichtung::LinksGeschnitten);
    EXPECT_EQ(g.spaltenbreite(), 150);
    g.textRechtsXY(30, 20, 0, 15);
    EXPECT_EQ(g.ausrichtung(), Ausrichtung::RechtsBisX);
    g.textMittig(40, 25, 0);
    EXPECT_EQ(g.ausrichtung(), Ausrichtung::MittigAufX);
    EXPECT_EQ(g.x(), 400);
    g.textZentriert(30, 0);
    EXPECT_EQ(g.ausrichtung(), Ausrichtung::SeiteMittig);
    EXPECT_EQ(g.x(), g.metrik().seiteBreite / 2);
    EXPECT_EQ(g.y(), 300);
    g.textLinks(12);
    EXPECT_EQ(g.ausrichtung(), Ausrichtung::Links);
    EXPECT_EQ(g.y(), 300);
}

// The top left is the paper point minus the margins: 10 and 20 mm give (100 - 30, 200 - 20) = (70,
// 180). A 20 mm column is 200 pixels, narrower than 300, so the text is clipped; 40 mm is not.
// Right-aligned at 100 mm, the text starts at 1000 - 301 - 30. At 1 mm, 10 - 30 and 10 - 20 both
// clamp to 0.
TEST(DruckGeometrie, TextPlacePerAlignmentAndPrinterMargins)
{
    // 10 pixels per millimetre, margins of 30 and 20 pixels.
    DruckGeometrie g = aufDrucker(a4Quer(254, 30, 20));
    struct Fall {
        const char* was;
        std::function<void(DruckGeometrie&)> setzen;
        int textBreite;
        QPoint obenLinks;
        bool geschnitten;
    };
    const Fall faelle[] = {
        {"left", [](DruckGeometrie& d) { d.textXY(10, 20, 0, 0); }, 300, {70, 180}, false},
        {"column wide enough", [](DruckGeometrie& d) { d.textXY(10, 20, 0, 40); }, 300, {70, 180}, false},
        {"column too narrow", [](DruckGeometrie& d) { d.textXY(10, 20, 0, 20); }, 300, {70, 180}, true},
        {"right", [](DruckGeometrie& d) { d.textRechts(100); }, 301, {1000 - 301 - 30, 180}, false},
        {"right past the edge", [](DruckGeometrie& d) { d.textRechts(10); }, 301, {0, 180}, false},
        {"centred on x", [](DruckGeometrie& d) { d.textMittig(50, 20, 0); }, 101, {500 - 50 - 30, 180}, false},
        {"centred on page", [](DruckGeometrie& d) { d.textZentriert(20, 0); }, 200, {1485 - 100 - 30, 180}, false},
        {"margin never negative", [](DruckGeometrie& d) { d.textXY(1, 1, 0, 0); }, 10, {0, 0}, false},
    };
    for (const Fall& f : faelle) {
        f.setzen(g);
        const tv::TextPlatz p = g.textPlatz(f.textBreite, 40);
        EXPECT_EQ(p.obenLinks, f.obenLinks) << f.was;
        EXPECT_EQ(p.geschnitten, f.geschnitten) << f.was;
    }
    g.textXY(10, 20, 0, 20);
    const tv::TextPlatz p = g.textPlatz(300, 40);
    // The clip starts at the text and is 200 pixels wide, the width of the column.
    EXPECT_EQ(p.schnitt, QRect(70, 180, 200, 40)); // ends at the column's right edge
}

// At 254 dpi, 199 mm is exactly 1990 pixels and no break is needed; 199.1 mm is 1991 and needs
// one. At 600 dpi, 198.98 mm is 4700.3, kept as 4700, which stays within 4700.8.
TEST(DruckGeometrie, PageBreakWhenTheLineInWholePixelsPasses199Millimetres)
{
    struct Fall {
        int dpi;
        double y;
        bool umbruch;
    };
    // At 600 dpi 199 mm are 4700.8 pixels: the line lands on pixel 4701,
    // which is already below 199 mm.
    for (const Fall f : {Fall{254, 199.0, false}, Fall{254, 199.1, true}, Fall{600, 198.98, false},
                         Fall{600, 199.0, true}}) {
        DruckGeometrie g = aufDrucker(a4Quer(f.dpi));
        g.textXY(9, f.y, 0, 0);
        EXPECT_EQ(g.seitenumbruchNoetig(), f.umbruch) << f.dpi << " dpi, " << f.y << " mm";
    }
}

// At 600 dpi on the printer, 40 mm is 945 pixels. Two 10-pt lines of 100 add 200, giving 1145, or
// 48.5 mm. 9-pt lines are 90 pixels, and (4700.8 - 1145) / 90 is about 39.5, so the 40th line feed
// passes the limit. Other resolutions round their lines differently, which gives 42 and 39.
TEST(DruckGeometrie, SectionOf9PointRowsHolds40RowsAt600Dpi)
{
    // The report page: unit line in 10 pt at y 40, two line feeds, then rows
    // of 9 pt, each placed at the current line and followed by a line feed,
    // the page-break test after every row.
    for (auto [dpi, vorschau, zeilen] : {std::tuple{600, false, 40}, std::tuple{600, true, 42},
                                         std::tuple{300, false, 39}}) {
        DruckGeometrie g = vorschau ? aufVorschau(a4Quer(dpi), 0.15) : aufDrucker(a4Quer(dpi));
        g.setzeSchriftPixel(g.schriftPixel(10));
        g.textXY(170, 40, 0, 0);
        g.naechsteZeile(2);
        EXPECT_NEAR(g.aktuelleY(), 48.5, 0.6);
        g.setzeSchriftPixel(g.schriftPixel(9));
        int gedruckt = 0;
        while (!g.seitenumbruchNoetig()) {
            // Each row is placed again at the current Y, so the line height is fixed anew from the
            // 9-pt font.
            g.textXY(9, g.aktuelleY(), 0, 79);
            g.naechsteZeile();
            ++gedruckt;
        }
        EXPECT_EQ(gedruckt, zeilen) << dpi << (vorschau ? " preview" : " printer");
    }
}
