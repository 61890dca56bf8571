// The print engine on the program's printer, writing PDF files that are read
// back with pdftotext.

#include "foundation/print/Druckausgabe.h"
#include "DruckTestHilfe.h"
#include "support/SkriptDialoge.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using drucktest::druckerAufPdf;
using drucktest::pdfSeiten;

namespace {

// Fixture for the print tests: each test gets a fresh temporary directory, the program's printer
// writing into druck.pdf inside it, and a SkriptDialoge whose hinweise list the tests read to see
// which notices the engine raised.
class DruckPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip comes before any assertion, so a machine without poppler reports the tests as
        // skipped rather than failed.
        if (!drucktest::pdftotextDa())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(dir_.isValid());
        pdf_ = dir_.filePath(QStringLiteral("druck.pdf"));
        // From here on the printed pages land in pdf_, where pdfSeiten and wortOben read them
        // back.
        druckerAufPdf(pdf_);
    }

    // Top-left corner in points of the first word `wort` on page 1.
    QPointF wortOben(const QString& wort)
    {
        // With -bbox, pdftotext writes an HTML page with one <word> element per word, carrying its
        // box in points measured from the page's top-left corner; "-" sends it to standard output.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf_, QStringLiteral("-")});
        // If pdftotext fails or times out after 30 s, the output is empty, nothing matches and the
        // method returns (-1, -1), which every EXPECT_NEAR below rejects.
        p.waitForFinished(30000);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        // The word is escaped so that characters such as "." or "(" match literally; only the
        // first match is used, and yMin is the top of the word's box.
        const QRegularExpression re(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>)re")
                                    + QRegularExpression::escape(wort) + QStringLiteral("</word>"));
        const auto m = re.match(html);
        return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
    }

    // QTemporaryDir removes the directory and the PDF when the fixture is destroyed.
    QTemporaryDir dir_;
    QString pdf_;
    SkriptDialoge skript_;
};

// 72 points per inch over 25.4 mm per inch gives about 2.835 points per millimetre; for example, 9
// mm is about 25.5 pt.
constexpr double PunkteProMm = 72.0 / 25.4;

} // namespace

TEST_F(DruckPdf, ThreePagesGiveThreePagesWithTheirTexts)
{
    TDruckausgabe druck;
    ASSERT_TRUE(druck.DruckerBeginnen());
    druck.SetzeSchrift(12, false, false, false, QStringLiteral("Tahoma"));
    for (int seite = 1; seite <= 3; ++seite) {
        // NeueSeite comes only between pages, so three passes give three pages, not four.
        if (seite > 1)
            druck.NeueSeite();
        // The font set on page 1 stays for the following pages.
        druck.TextXY(QStringLiteral("Seite %1").arg(seite), 9, 18, 0, 0);
        druck.TextZentriert(QStringLiteral("Nährstoffvergleich für das Düngejahr 2023"), 30, 0);
        druck.TextRechts(QStringLiteral("Flächenbilanz"), 288);
    }
    druck.DruckerBeenden();

    const QStringList seiten = pdfSeiten(pdf_);
    ASSERT_EQ(seiten.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // For page i, "Seite s" must appear exactly when s is i + 1, so a page number that leaks
        // onto another page fails the test.
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(seiten[i].contains(QStringLiteral("Seite %1").arg(s)), s == i + 1) << seiten[i].toStdString();
        EXPECT_TRUE(seiten[i].contains(QStringLiteral("Nährstoffvergleich für das Düngejahr 2023")));
        EXPECT_TRUE(seiten[i].contains(QStringLiteral("Flächenbilanz")));
    }
    // A successful print raises no notice.
    EXPECT_TRUE(skript_.hinweise.isEmpty());
}

TEST_F(DruckPdf, MillimetresCountFromThePapersEdgeNotFromThePrintableArea)
{
    // Qt's PDF printer has margins of 10 points; the engine takes them off.
    ASSERT_GT(tv::Druckermetrik::von(tv::drucker()).versatzX, 0);
    TDruckausgabe druck;
    ASSERT_TRUE(druck.DruckerBeginnen());
    druck.SetzeSchrift(12, false, false, false, QStringLiteral("Tahoma"));
    druck.TextXY(QStringLiteral("Links"), 9, 18, 0, 0);
    druck.TextXY(QStringLiteral("Unten"), 100, 150, 0, 0);
    druck.DruckerBeenden();

    // Links should sit at about 25.5 pt and 51.0 pt, Unten at about 283.5 pt and 425.2 pt; a
    // margin left in would add 10 pt, well outside the tolerance.
    const QPointF links = wortOben(QStringLiteral("Links"));
    EXPECT_NEAR(links.x(), 9 * PunkteProMm, 1.5);
    EXPECT_NEAR(links.y(), 18 * PunkteProMm, 2.0);
    const QPointF unten = wortOben(QStringLiteral("Unten"));
    EXPECT_NEAR(unten.x(), 100 * PunkteProMm, 1.5);
    EXPECT_NEAR(unten.y(), 150 * PunkteProMm, 2.0);
}

TEST_F(DruckPdf, SectionBreaksThePageAfterTheRowThatPasses199Millimetres)
{
    // A section as the reports print it: header, rows of 9 pt, page-break
    // test after every row, continuation pages with the header again.
    TDruckausgabe druck;
    // The page number is kept by the test, and kopf prints it on each new page.
    int seitenNr = 1;
    // kopf redraws the frame and header after every NeueSeite and ends on the 9 pt row font, so
    // each page's rows use the same font.
    auto kopf = [&] {
        druck.SetzeStift(Qt::black, Qt::SolidLine, 0.4);
        druck.Rechteck(6, 16, 284, 188);
        druck.SetzeSchrift(12, false, false, false, QStringLiteral("Tahoma"));
        druck.TextXY(QStringLiteral("Seite %1").arg(seitenNr), 9, 18, 0, 0);
        druck.SetzeSchrift(10, false, false, false, QStringLiteral("Tahoma"));
        druck.TextXY(QStringLiteral("(kg)"), 238, 40, 0, 0);
        druck.Zeilenvorschub(2);
        druck.SetzeSchrift(9, false, false, false, QString());
    };
    ASSERT_TRUE(druck.DruckerBeginnen());
    kopf();
    for (int zeile = 1; zeile <= 100; ++zeile) {
        // The number is padded to three digits (7 becomes "007"), so a search for one row cannot
        // match inside another, as "Zeile 1" would inside "Zeile 10".
        druck.TextXY(QStringLiteral("Zeile %1").arg(zeile, 3, 10, QLatin1Char('0')), 9, druck.AktuelleY(), 0, 79);
        druck.NaechsteZeile();
        // The check comes after the row is printed, so the row that passes the limit still goes on
        // the old page.
        if (druck.SeitenumbruchNoetig()) {
            druck.NeueSeite();
            ++seitenNr;
            kopf();
        }
    }
    druck.SetzeSchrift(9, true, false, false, QString());
    druck.TextLinks(QStringLiteral("Summe"), 9);
    druck.DruckerBeenden();

    // 40 rows of 9 pt fit on a page at 600 dpi.
    const QStringList seiten = pdfSeiten(pdf_);
    // 100 rows at 40 per page give rows 1–40, 41–80 and 81–100.
    ASSERT_EQ(seiten.size(), 3);
    const int erste[] = {1, 41, 81};
    const int letzte[] = {40, 80, 100};
    for (int i = 0; i < 3; ++i) {
        const QString& s = seiten[i];
        EXPECT_TRUE(s.contains(QStringLiteral("Seite %1").arg(i + 1)));
        EXPECT_TRUE(s.contains(QStringLiteral("Zeile %1").arg(erste[i], 3, 10, QLatin1Char('0'))));
        EXPECT_TRUE(s.contains(QStringLiteral("Zeile %1").arg(letzte[i], 3, 10, QLatin1Char('0'))));
        // The next row must be absent, so a break one row late fails; on page 3 this looks for row
        // 101, which is never printed.
        EXPECT_FALSE(s.contains(QStringLiteral("Zeile %1").arg(letzte[i] + 1, 3, 10, QLatin1Char('0'))));
        EXPECT_EQ(s.contains(QStringLiteral("Summe")), i == 2);
    }
}

TEST_F(DruckPdf, PrinterThatCannotBeOpenedIsReportedAndNothingIsDrawn)
{
    // The subdirectory does not exist, so the file cannot be created and DruckerBeginnen must
    // fail.
    tv::drucker().setOutputFileName(dir_.filePath(QStringLiteral("fehlt/druck.pdf")));
    TDruckausgabe druck;
    EXPECT_FALSE(druck.DruckerBeginnen());
    EXPECT_EQ(skript_.hinweise, QStringList{QStringLiteral("Der Drucker konnte nicht geöffnet werden.")});
    // After a failed start, drawing, a new page and the end must all do nothing: the notice count
    // stays at one and no file appears.
    druck.TextXY(QStringLiteral("nichts"), 9, 18, 0, 0);
    druck.NeueSeite();
    druck.DruckerBeenden();
    EXPECT_EQ(skript_.hinweise.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("fehlt/druck.pdf"))));
}

TEST_F(DruckPdf, TahomaIsEmbeddedWhenItsFilesAreInstalled)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        GTEST_SKIP() << "fonts-wine is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        GTEST_SKIP() << "pdffonts is not installed";
    TDruckausgabe druck;
    ASSERT_TRUE(druck.DruckerBeginnen());
    druck.SetzeSchrift(10, true, false, false, QStringLiteral("Tahoma"));
    druck.TextXY(QStringLiteral("Flächenbilanz"), 9, 18, 0, 0);
    druck.DruckerBeenden();
    QProcess p;
    // pdffonts prints one line per font in the file; the test passes when the output names Tahoma
    // anywhere.
    p.start(QStringLiteral("pdffonts"), {pdf_});
    p.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Tahoma")));
}
