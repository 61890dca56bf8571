// The print flow every report shares: the two questions, the preview page by
// page with its result codes, the printer set-up dialog and the printer pass
// to PDF, and the drawing of recorded pages.

#include "foundation/print/Berichtsdruck.h"
#include "foundation/print/DruckVorschauUnit.h"
#include "BildTestHilfe.h"
#include "DruckTestHilfe.h"
#include "support/SkriptDialoge.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Four pages: cover, a section of n records, an empty section, a summary. It
// remembers the pages it lays out, so a test sees the preview order.
class VierSeiten : public Berichtsvorlage {
public:
    explicit VierSeiten(std::size_t n) : n_(n) {}
    int Seitenzahl() const override { return 4; }
    int ErsteSeitenNr() const override { return 2; }
    Seitenkopf Kopf() const override { return {QStringLiteral("Hof 2023"), QStringLiteral("Bericht")}; }
    // Appends p to aufgebaut before laying anything out, then draws page 1 as the cover, page 4 as
    // the summary, and pages 2 and 3 as sections, so a test can read which pages ran and in what
    // order.
    void SeiteAufbauen(Berichtslauf& lauf, int p) const override
    {
        aufgebaut.push_back(p);
        if (p == 1) {
            lauf.seite.SetzeSchrift(10, true, QStringLiteral("Tahoma"));
            lauf.seite.TextXY(QStringLiteral("Deckblatt"), 12, 14, 0, 0);
        } else if (p == 4) {
            lauf.seite.SetzeSchrift(12, true);
            lauf.seite.TextXY(QStringLiteral("Zusammenfassung"), 8, 21, 0, 0);
            // Prints the run's page number at the time the summary is built; it is 3 after a
            // one-page section and 4 after a section that broke onto a second page.
            lauf.seite.TextXY(QStringLiteral("Seite %1").arg(lauf.SeitenNr), 8, 27, 0, 0);
        } else {
            Abschnitt a;
            a.titel = p == 2 ? QStringLiteral("Erster Abschnitt") : QStringLiteral("Leerer Abschnitt");
            a.layout.ueberschriften = {{QStringLiteral("Name"), 9}};
            a.layout.einheiten = {{QStringLiteral("(Stück)"), 9}};
            a.layout.spaltenlinien = {100};
            // Only page 2 gets records. Page 3's section is always empty, so on paper it prints
            // nothing and takes no page number, which is why the PDF has one page fewer than
            // Seitenzahl.
            a.anzahl = p == 2 ? n_ : 0;
            a.zeile = [](Abschnittsdruck& d, std::size_t i) {
                ZeileDrucken(d.seite(), {Zelle::name(QStringLiteral("Posten%1").arg(i + 1), 80)});
            };
            // Each record adds 1 to the first total, so the sum line shows the number of records.
            a.summen = [](std::size_t) { return std::array<double, 3>{1, 0, 0}; };
            a.summenzeile = {{0, 252}};
            AbschnittDrucken(lauf, a);
        }
    }
    // Mutable because SeiteAufbauen is const but still has to record each page it builds.
    mutable std::vector<int> aufgebaut;

private:
    std::size_t n_;
};

class Berichtsdruck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        pdf_ = dir_.filePath(QStringLiteral("bericht.pdf"));
        // Points the program's printer at a PDF in the temporary directory; the line after it then
        // undoes the landscape setting this call made.
        drucktest::druckerAufPdf(pdf_);
        // Start portrait: the run must turn the printer to landscape itself.
        drucker().setPageOrientation(QPageLayout::Portrait);
    }

    // Scripts the preview windows with the given results, each recording the
    // page the report laid out last.
    void vorschau(const VierSeiten& bericht, std::vector<int> ergebnisse)
    {
        // Queues one modal-dialog answer per result, in order. The lambda holds bericht by
        // reference, so bericht must outlive the BerichtDrucken call that uses up the script.
        for (int r : ergebnisse) {
            skript_.modal([this, &bericht, r](QDialog& d) {
                // The page laid out last is the page this preview window shows, because each
                // window opens right after its page is built.
                gezeigt_.push_back(bericht.aufgebaut.back());
                auto* form = dynamic_cast<TVorschauForm*>(&d);
                EXPECT_NE(form, nullptr);
                if (form) {
                    EXPECT_FALSE(form->Seite().isNull());
                    // Wider than tall proves the run turned the printer to landscape before
                    // drawing, even though SetUp left it in portrait.
                    EXPECT_GT(form->Seite().width(), form->Seite().height()) << "landscape preview";
                }
                // The returned code is the preview's result and decides which page comes next or
                // whether the preview ends.
                return r;
            });
        }
    }

    QTemporaryDir dir_;
    QString pdf_;
    SkriptDialoge skript_;
    std::vector<int> gezeigt_;
};

// Short names for the preview result codes used in the case tables below.
constexpr int OK = TDruckausgabe::VorschauOK;
constexpr int Abbrechen = TDruckausgabe::VorschauAbbrechen;
constexpr int Voriger = TDruckausgabe::VorschauVoriger;
constexpr int Naechster = TDruckausgabe::VorschauNaechster;

} // namespace

TEST_F(Berichtsdruck, PreviewOrderFollowsTheResultCodes)
{
    struct Fall {
        const char* name;
        std::vector<int> ergebnisse;
        std::vector<int> seiten;
    };
    // Reading the cases: OK on pages 1 to 3 moves forward like Naechster; Voriger on page 1 shows
    // page 1 again; a forward step from page 4 ends the preview; and Voriger from page 4 returns
    // to page 3.
    const Fall faelle[] = {
        {"forward to the end", {Naechster, Naechster, OK, Naechster}, {1, 2, 3, 4}},
        {"back on page 1 stays on page 1", {Voriger, Naechster, Voriger, Naechster, Naechster, Naechster, Naechster},
         {1, 1, 2, 1, 2, 3, 4}},
        {"cancel on page 3", {Naechster, Naechster, Abbrechen}, {1, 2, 3}},
        {"back from the last page", {OK, OK, OK, Voriger, Naechster, TDruckausgabe::VorschauGeschlossen},
         {1, 2, 3, 4, 3, 4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        VierSeiten bericht(3);
        gezeigt_.clear();
        // Yes to the preview but no to printing, so no printer dialog may open, which the
        // druckerDialoge check below confirms.
        skript_.frage(true, QStringLiteral("Druckvorschau anzeigen?")).frage(false, QStringLiteral("Jetzt ausdrucken?"));
        vorschau(bericht, f.ergebnisse);
        BerichtDrucken(bericht, nullptr);
        EXPECT_EQ(gezeigt_, f.seiten);
        EXPECT_EQ(skript_.druckerDialoge, 0);
        // Every scripted question and window was used up, so the flow opened exactly the scripted
        // windows for each case.
        EXPECT_TRUE(skript_.skriptVerbraucht());
    }
    // The run leaves the printer in landscape after every case.
    EXPECT_EQ(drucker().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(Berichtsdruck, PreviewThenPrintWritesThePrinterPass)
{
    VierSeiten bericht(3);
    skript_.frage(true, QStringLiteral("Druckvorschau anzeigen?")).frage(true, QStringLiteral("Jetzt ausdrucken?"));
    // Cancelling on page 1 ends the preview, yet the print question is still asked, as the fragen
    // check shows.
    vorschau(bericht, {Abbrechen});
    skript_.drucker(true, pdf_);
    BerichtDrucken(bericht, nullptr);
    EXPECT_EQ(skript_.fragen,
              (QStringList{QStringLiteral("Druckvorschau anzeigen?"), QStringLiteral("Jetzt ausdrucken?")}));
    EXPECT_EQ(skript_.druckerDialoge, 1);
    // The checks on the questions and dialogs have already run; only the PDF text checks depend on
    // pdftotext.
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = drucktest::pdfSeiten(pdf_);
    // Cover, the section, the summary; the empty section is left out.
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Deckblatt")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Erster Abschnitt")));
    // The first section page carries ErsteSeitenNr, 2, and the summary gets the next number, 3.
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Seite 2")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Posten3")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Summe")));
    EXPECT_FALSE(seiten.join(QString()).contains(QStringLiteral("Leerer Abschnitt")));
    EXPECT_TRUE(seiten[2].contains(QStringLiteral("Zusammenfassung")));
    EXPECT_TRUE(seiten[2].contains(QStringLiteral("Seite 3")));
}

TEST_F(Berichtsdruck, NoPreviewGoesStraightToThePrinterDialog)
{
    // By the line-height arithmetic of the section tests, 45 records break after row 40, which
    // gives the section two pages.
    VierSeiten bericht(45);
    skript_.frage(false, QStringLiteral("Druckvorschau anzeigen?"));
    skript_.drucker(true, pdf_);
    BerichtDrucken(bericht, nullptr);
    EXPECT_EQ(skript_.fragen, QStringList{QStringLiteral("Druckvorschau anzeigen?")});
    // Answering no to the preview opens no preview window at all.
    EXPECT_TRUE(skript_.modaleFenster.isEmpty());
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = drucktest::pdfSeiten(pdf_);
    // 45 rows: 40 on the first section page, 5 and the sum on the next.
    ASSERT_EQ(seiten.size(), 4);
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Posten40")));
    EXPECT_FALSE(seiten[1].contains(QStringLiteral("Posten41")));
    EXPECT_TRUE(seiten[2].contains(QStringLiteral("Posten45")));
    EXPECT_TRUE(seiten[2].contains(QStringLiteral("Seite 3")));
    EXPECT_TRUE(seiten[2].contains(QStringLiteral("Summe")));
    // The section used pages 2 and 3, so the summary is numbered 4.
    EXPECT_TRUE(seiten[3].contains(QStringLiteral("Seite 4")));
}

TEST_F(Berichtsdruck, DecliningThePrinterDialogPrintsNothing)
{
    VierSeiten bericht(3);
    skript_.frage(false, QStringLiteral("Druckvorschau anzeigen?"));
    skript_.drucker(false);
    BerichtDrucken(bericht, nullptr);
    // Nothing is laid out before the printer dialog is accepted, so declining it builds no page
    // and writes no file.
    EXPECT_TRUE(bericht.aufgebaut.empty()) << "nothing laid out";
    EXPECT_FALSE(QFileInfo::exists(pdf_));
    EXPECT_TRUE(skript_.hinweise.isEmpty()) << "no message";
}

TEST_F(Berichtsdruck, RecordedPagesDrawWhereTheEngineWouldDrawThem)
{
    // The same calls once straight on the engine and once recorded and
    // replayed give the same picture.
    const Druckermetrik m = drucktest::a4Quer(150, 30, 40);
    // A generic lambda, so the same call sequence runs once on the Direkt adapter and once on a
    // recording Seitenaufbau.
    auto zeichnen = [](auto& ziel) {
        ziel.SetzeSchrift(12, true, QStringLiteral("Tahoma"));
        ziel.TextXY(QStringLiteral("Links"), 20, 20, 0, 0);
        ziel.NaechsteZeileText(QStringLiteral("Darunter"));
        ziel.TextRechts(QStringLiteral("Rechts"), 200);
        ziel.SetzeSchrift(9, false);
        ziel.TextXY(QStringLiteral("Ein langer geschnittener Text"), 20, 60, 0, 15);
        ziel.TextMittig(QStringLiteral("Mitte"), 100, 80, 0);
        ziel.TextZentriert(QStringLiteral("Seitenmitte"), 90, 0);
        ziel.TextRechtsXY(QStringLiteral("R"), 150, 100, 0, 0);
        ziel.SetzeStift(0.4);
        ziel.Rechteck(6, 16, 284, 188);
        ziel.HLinie(6, 30, 284);
        ziel.VLinie(100, 30, 174);
    };
    // Adapts the engine's wider signatures to the recorder's: the font is never italic or
    // underlined, and the pen is always black and solid.
    struct Direkt {
        TDruckausgabe& d;
        void SetzeSchrift(int g, bool f, const QString& n = {}) { d.SetzeSchrift(g, f, false, false, n); }
        void SetzeStift(double b) { d.SetzeStift(Qt::black, Qt::SolidLine, b); }
        void TextXY(const QString& t, double x, double y, double h, double b) { d.TextXY(t, x, y, h, b); }
        void TextRechtsXY(const QString& t, double x, double y, double h, double b) { d.TextRechtsXY(t, x, y, h, b); }
        void TextMittig(const QString& t, double x, double y, double h) { d.TextMittig(t, x, y, h); }
        void TextZentriert(const QString& t, double y, double h) { d.TextZentriert(t, y, h); }
        void TextRechts(const QString& t, double x) { d.TextRechts(t, x); }
        void NaechsteZeileText(const QString& t) { d.NaechsteZeileText(t); }
        void Rechteck(double x, double y, double b, double h) { d.Rechteck(x, y, b, h); }
        void HLinie(double x, double y, double l) { d.HLinie(x, y, l); }
        void VLinie(double x, double y, double l) { d.VLinie(x, y, l); }
    };
    auto bild = [&] {
        // The image is the page less one margin in each direction, 1724 x 1200 px here, so it is
        // larger than the 1694 x 1160 px printable area.
        QImage b(m.seiteBreite - m.versatzX, m.seiteHoehe - m.versatzY, QImage::Format_RGB32);
        b.fill(Qt::white);
        return b;
    };
    QImage direkt = bild();
    {
        TDruckausgabe d;
        ASSERT_TRUE(d.GeraetBeginnen(direkt, m));
        Direkt z{d};
        zeichnen(z);
        d.GeraetBeenden();
    }
    QImage wiedergabe = bild();
    {
        TDruckausgabe d;
        ASSERT_TRUE(d.GeraetBeginnen(wiedergabe, m));
        // The recorder takes the engine's own geometry, so millimetre positions turn into the same
        // pixels in both passes.
        Seitenaufbau s(d.Geometrie());
        zeichnen(s);
        // Replays the single recorded page onto the second image through the same engine calls.
        SeiteZeichnen(d, s.Seiten().front());
        d.GeraetBeenden();
    }
    EXPECT_TRUE(direkt == wiedergabe);
    // Requires some dark pixels, so the equality above cannot pass just because both images stayed
    // blank.
    EXPECT_TRUE(drucktest::dunkleFlaeche(direkt).isValid());
}

// The cover sheet drawn on a page: the logo 58 mm wide at (230, 14) when its
// file is whole, its place blank when the file is cut, no picture or missing.
TEST(Deckblattlogo, PrintedOnlyWhenItsFileIsWhole)
{
    QTemporaryDir dir;
    const QString vorher = QDir::currentPath();
    // Also lets logoSchreiben and LogoDatei use the same relative file name.
    ASSERT_TRUE(QDir::setCurrent(dir.path())); // the cover names the file relative to it
    QImage logo(116, 40, QImage::Format_RGB32);
    logo.fill(qRgb(0, 100, 0));
    // 127 / 25.4 is exactly 5, so millimetres map to whole pixels: 297 mm gives 1485 px.
    const Druckermetrik m = drucktest::a4Quer(127); // 5 pixels a millimetre, no margins
    Deckblatt blatt;
    blatt.titel44 = QStringLiteral("Titel");
    // Each case writes the logo file in a different state before the cover is built and drawn.
    for (const bildtest::Logofall& f : bildtest::Logofaelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(bildtest::logoSchreiben(LogoDatei(), f.logo, logo));
        QImage seite(m.druckBreite, m.druckHoehe, QImage::Format_RGB32);
        seite.fill(Qt::white);
        TDruckausgabe druck;
        ASSERT_TRUE(druck.GeraetBeginnen(seite, m));
        Seitenaufbau s(druck.Geometrie());
        DeckblattAufbauen(s, blatt);
        SeiteZeichnen(druck, s.Seiten().front());
        druck.GeraetBeenden();

        // 58 mm x 58 * 40 / 116 = 20 mm: pixels 1150..1439 and 70..169.
        auto anzahl = [&](const QRect& feld, QRgb farbe) {
            int n = 0;
            for (int y = feld.top(); y <= feld.bottom(); ++y)
                for (int x = feld.left(); x <= feld.right(); ++x)
                    n += seite.pixel(x, y) == farbe;
            return n;
        };
        // 230 mm and 14 mm give 1150 and 70 px; 58 mm and 20 mm give 290 and 100 px.
        const QRect platz(1150, 70, 290, 100);
        if (f.logo == bildtest::Logo::Ganz) {
            EXPECT_EQ(anzahl(platz, qRgb(0, 100, 0)), 290 * 100);
            // A 5-pixel ring around the logo must be white: 300 x 110 minus 290 x 100 leaves 4000
            // white pixels, so the logo neither overflows nor falls short of its place.
            EXPECT_EQ(anzahl(platz.adjusted(-5, -5, 5, 5), qRgb(255, 255, 255)), 300 * 110 - 290 * 100);
        } else {
            // Without a whole logo, the place and its ring stay entirely white.
            EXPECT_EQ(anzahl(platz.adjusted(-5, -5, 5, 5), qRgb(255, 255, 255)), 300 * 110) << "its place is blank";
        }
        // The rectangle is 10 to 70 mm across and 12 to 16 mm down, where the cover prints the
        // institution's name in every case.
        EXPECT_TRUE(drucktest::dunkleFlaeche(seite, QRect(50, 60, 300, 20)).isValid()) << "the institution's name";
    }
    QDir::setCurrent(vorher);
}
