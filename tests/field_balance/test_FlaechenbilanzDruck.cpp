// The print flow of the field balance as the window's print button runs it:
// farm and year from the main window's records, items from the database,
// questions, preview pages with their result codes, printer set-up, PDF.

#include "FlBerichtTestdaten.h"
#include "field_balance/FlaechenbilanzDruck.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/print/Berichtsdruck.h"
#include "foundation/print/BerichtTestHilfe.h"
#include "support/Hauptfensterattrappe.h"
#include "support/VorschauProtokoll.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Result codes handed to the preview pages in order. Abbrechen ends the preview and Naechster
// turns to the next page, so {Naechster, Abbrechen} shows pages 1 and 2.
constexpr int Abbrechen = TDruckausgabe::VorschauAbbrechen;
constexpr int Naechster = TDruckausgabe::VorschauNaechster;

// The exact texts of the two yes/no questions. Each scripted answer is paired with one of them,
// and the tests compare them against skript_.fragen.
const QString FrageVorschau = QStringLiteral("Druckvorschau anzeigen?");
const QString FrageDrucken = QStringLiteral("Jetzt ausdrucken?");

class Druckablauf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The printer writes to this PDF in the temporary directory. Printing tests read the pages
        // back from it, and the other tests check that it was never created.
        pdf_ = dir_.filePath(QStringLiteral("flaechenbilanz.pdf"));
        drucktest::druckerAufPdf(pdf_);
        // Loads the fixture database and the 2023 farm and year records into the two data sets
        // that haupt_ reads; set-up stops the test if this fails.
        con_.oeffnen(db_.pfad(), false);
        ASSERT_TRUE(HauptfensterOeffnen(con_, dsBetriebe_, dsJahr_, 2023));
    }

    // Draws the preview page images from the same head, item and grid functions the print flow
    // uses, then queues the result codes that the shown pages will consume in turn.
    void vorschau(const std::vector<int>& ergebnisse)
    {
        // The images are drawn only once per fixture and then reused, so the loop over flows in
        // PreviewOrderFollowsTheButtons does not redraw them.
        if (!protokoll_.bilderDa())
            protokoll_.bilderZeichnen(Flaechenbilanzbericht(FlBerichtskopfLesen(haupt_),
                                                            FlBerichtspostenLesen(con_, 2, 2023, 1.2),
                                                            FlBerichtRaster()));
        protokoll_.skripten(skript_, ergebnisse);
    }

    QStringList pdfSeiten() const { return drucktest::pdfSeiten(pdf_); }

    QTemporaryDir dir_;
    QString pdf_;
    // The database is built from the schema plus the fixture SQL. gtest creates a fresh fixture
    // for each test, so deletions in one test do not reach the others.
    TestDatenbank db_{FlSchemaSql() + FlBerichtFixtureSql()};
    TADOModConnection con_;
    DbDataSet dsBetriebe_;
    DbDataSet dsJahr_;
    // haupt_ is built from the connection and data sets declared above it, so it has to stay
    // declared after them.
    Hauptfensterdaten haupt_{con_, dsBetriebe_, dsJahr_};
    SkriptDialoge skript_;
    VorschauProtokoll protokoll_;
    // A reference into protokoll_, so clearing it clears the protocol's list of shown page
    // numbers.
    std::vector<int>& gezeigt_ = protokoll_.gezeigt;
};

} // namespace

TEST_F(Druckablauf, FarmAndYearComeFromTheMainWindowsRecords)
{
    const FlBerichtskopf k = FlBerichtskopfLesen(haupt_);
    const FlBerichtskopf soll = FlBerichtKopf2023();
    EXPECT_EQ(k.Betriebsname, soll.Betriebsname);
    EXPECT_EQ(k.EU_NUMMER, soll.EU_NUMMER);
    EXPECT_EQ(k.SitzOrtsTeil, soll.SitzOrtsTeil);
    EXPECT_EQ(k.SitzEmail, soll.SitzEmail);
    EXPECT_EQ(k.Duengejahr, 2023);
    EXPECT_EQ(k.BeginDuengejahr, soll.BeginDuengejahr);
    EXPECT_EQ(k.EndeDuengejahr, soll.EndeDuengejahr);
    EXPECT_EQ(k.ErstellungsDatum, soll.ErstellungsDatum);
    EXPECT_DOUBLE_EQ(k.Brache, 2.5);
    EXPECT_DOUBLE_EQ(k.GFFlaecheGruenland, 15);
    EXPECT_EQ(k.OEKO_GRUPPE, 1);
    // The factor 1.2 and the 20 percent describe the same surcharge: (1.2 - 1) x 100 = 20.
    EXPECT_DOUBLE_EQ(k.GFZuschlag, 1.2);
    EXPECT_DOUBLE_EQ(k.GFZuschlagProzent, 20);
}

// Every flow answers yes to the preview and no to printing, so only the order of pages shown is
// checked; no printer dialog may open and the whole script must be consumed.
TEST_F(Druckablauf, PreviewOrderFollowsTheButtons)
{
    for (const Vorschauablauf& f : Vorschauablaeufe(15)) {
        SCOPED_TRACE(f.name);
        // The list of shown pages grows across calls, so it is cleared before each flow.
        gezeigt_.clear();
        skript_.frage(true, FrageVorschau);
        vorschau(f.ergebnisse);
        skript_.frage(false, FrageDrucken);
        FlaechenBilanzDrucken(haupt_, FlBerichtRaster(), nullptr);
        EXPECT_EQ(gezeigt_, f.seiten);
        EXPECT_EQ(skript_.druckerDialoge, 0);
        EXPECT_TRUE(skript_.skriptVerbraucht());
    }
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

// Although the preview stops after page 2, printing still produces the full 15-page report.
TEST_F(Druckablauf, PreviewThenPrintGivesTheWholeReport)
{
    skript_.frage(true, FrageVorschau);
    vorschau({Naechster, Abbrechen});
    skript_.frage(true, FrageDrucken);
    skript_.drucker(true, pdf_);
    FlaechenBilanzDrucken(haupt_, FlBerichtRaster(), nullptr);
    EXPECT_EQ(gezeigt_, (std::vector<int>{1, 2}));
    EXPECT_EQ(skript_.fragen, (QStringList{FrageVorschau, FrageDrucken}));
    EXPECT_EQ(skript_.druckerDialoge, 1);
    // Only the page-text checks need pdftotext; the skip comes after the dialog checks, so those
    // always run.
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    ASSERT_EQ(seiten.size(), 15);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Erfassung nach Düngeverordnung")));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("DE0131234567")));
    struct Seite {
        int nr;
        const char* titel;
        const char* summe;
    };
    const Seite erwartet[] = {
        {2, "Nährstoffabfuhr durch pflanzliche Erzeugnisse", "2595"},
        {3, "Nährstoffzufuhr durch N-Bindung aus Leguminosen", "323"},
        {7, "Teil 2 Nährstoffabgabe aus  eigener Tierhaltung", "4250"},
        {11, "Nährstoffaufnahme von Wiederkäuern aus Grobfutter (Zuschlag für nicht verwertete Futtermengen: 20,0%)",
         "5760"},
        {14, "unvermeidliche Verluste/erforderliche Zuschläge", "-145"},
    };
    for (const Seite& s : erwartet) {
        SCOPED_TRACE(s.nr);
        const QString seite = drucktest::pdfText(seiten[s.nr - 1]);
        EXPECT_TRUE(seite.contains(QStringLiteral("Seite %1").arg(s.nr)));
        // The expected title is simplified, so the double space in "aus  eigener" is compared as a
        // single space.
        EXPECT_TRUE(seite.contains(QString::fromUtf8(s.titel).simplified()));
        EXPECT_TRUE(seite.contains(QStringLiteral("Summe")));
        EXPECT_TRUE(seite.contains(QLatin1String(s.summe)));
    }
    // Page 15 is the summary; "12,5" is the value of the grid cell that was typed over.
    EXPECT_TRUE(seiten[14].simplified().contains(QStringLiteral("Seite 15")));
    EXPECT_TRUE(seiten[14].contains(QStringLiteral("12,5")));
}

TEST_F(Druckablauf, NoPreviewPrintsAtOnceAndEmptySectionsAreLeftOut)
{
    // Without items of group 9 the loss section takes no page.
    TestDatenbank::ausfuehren(db_.pfad(), QStringLiteral("delete from GabenEntzuege where GruppenNr = 9"));
    skript_.frage(false, FrageVorschau);
    skript_.drucker(true, pdf_);
    FlaechenBilanzDrucken(haupt_, FlBerichtRaster(), nullptr);
    EXPECT_EQ(skript_.fragen, QStringList{FrageVorschau});
    // Declining the preview opens no modal window at all.
    EXPECT_TRUE(skript_.modaleFenster.isEmpty());
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    // Removing the loss page leaves 14 pages, so the summary's page number becomes 14.
    ASSERT_EQ(seiten.size(), 14);
    EXPECT_FALSE(seiten.join(QString()).contains(QStringLiteral("unvermeidliche Verluste")));
    EXPECT_TRUE(seiten[13].simplified().contains(QStringLiteral("Seite 14")));
}

// Cancelling on page 1 ends the preview but does not skip the print question; answering no leaves
// no PDF.
TEST_F(Druckablauf, CancelInThePreviewStillAsksToPrint)
{
    skript_.frage(true, FrageVorschau);
    vorschau({Abbrechen});
    skript_.frage(false, FrageDrucken);
    FlaechenBilanzDrucken(haupt_, FlBerichtRaster(), nullptr);
    EXPECT_EQ(gezeigt_, std::vector<int>{1});
    EXPECT_EQ(skript_.fragen, (QStringList{FrageVorschau, FrageDrucken}));
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

TEST_F(Druckablauf, DecliningThePrinterDialogPrintsNothingAndSaysNothing)
{
    skript_.frage(false, FrageVorschau);
    skript_.drucker(false);
    FlaechenBilanzDrucken(haupt_, FlBerichtRaster(), nullptr);
    EXPECT_EQ(skript_.druckerDialoge, 1);
    EXPECT_TRUE(skript_.hinweise.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

TEST_F(Druckablauf, TheReportWritesNothing)
{
    // Joins the row count and the quantity total into one value, so a change to either the rows or
    // the amounts changes the result.
    auto anzahl = [&] { return con_.wert(QStringLiteral("select count(*) || '/' || total(Menge_HP) from GabenEntzuege")); };
    const QVariant vorher = anzahl();
    skript_.frage(false, FrageVorschau);
    skript_.drucker(true, pdf_);
    FlaechenBilanzDrucken(haupt_, FlBerichtRaster(), nullptr);
    EXPECT_EQ(anzahl(), vorher);
    // After printing, the year data set must still be positioned on 2023.
    EXPECT_EQ(dsJahr_.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2023) << "year record stays";
}

// Draws the cover page twice, once with the logo file in the working directory and once without
// it, and compares the logo's place on both.
TEST_F(Druckablauf, LogoOnTheCoverWhenTheFileIsThere)
{
    // The logo is taken relative to the working directory.
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    QImage logo(116, 40, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(QStringLiteral("LOGO_BEHOERDE_OHP.bmp")));
    // Only cover page 1 is drawn, so empty items and an empty grid are enough.
    const Flaechenbilanzbericht bericht(FlBerichtKopf2023(), {}, {});
    drucker().setPageOrientation(QPageLayout::Landscape);
    TDruckausgabe druck;
    druck.VorschauBeginnen();
    SeiteZeichnen(druck, Vorschauseite(bericht, druck.Geometrie(), 1));
    // copy() makes a deep copy, so the second drawing cannot change this image.
    const QImage mit = druck.Vorschauseite().copy();
    QFile::remove(QStringLiteral("LOGO_BEHOERDE_OHP.bmp"));
    druck.VorschauBeginnen();
    SeiteZeichnen(druck, Vorschauseite(bericht, druck.Geometrie(), 1));
    const QImage ohne = druck.Vorschauseite().copy();
    QDir::setCurrent(vorher);

    // 58 mm wide from x 230 at y 14, 20 mm high by the picture's proportions.
    const double proMm = druck.Geometrie().pixelProMmX();
    // The logo's place shrunk by 1 mm on each side: x 230 + 1 = 231, y 14 + 1 = 15, width 58 - 2 =
    // 56, height 20 - 2 = 18.
    const QRect feld(qRound(231 * proMm), qRound(15 * proMm), qRound(56 * proMm), qRound(18 * proMm));
    const QRect dunkelMit = drucktest::dunkleFlaeche(mit, feld);
    // With the black logo present, the dark area found must cover the whole field.
    EXPECT_EQ(dunkelMit, feld) << "the logo fills its place";
    EXPECT_FALSE(drucktest::dunkleFlaeche(ohne, feld).isValid()) << "no file, empty place";
}
