// The page preview: preview pages from the printer's metrics, the preview
// window's result codes, saving the page, the screen print.

#include "foundation/print/DruckVorschauUnit.h"
#include "foundation/print/Druckausgabe.h"
#include "DruckTestHilfe.h"
#include "support/SkriptDialoge.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using drucktest::dunkel;
using drucktest::dunkleFlaeche;

namespace {

// Looks the button up among the dialog's children by object name. If it is missing, a non-fatal
// failure naming it is recorded and null comes back, so callers can skip the button and still
// finish the window.
QPushButton* knopf(QDialog& d, const char* name)
{
    auto* b = d.findChild<QPushButton*>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Returns the dialog's result code after the click. The scripted handlers pass this code on as the
// window's outcome. When the button is missing there is no click, and the code the dialog already
// had is returned.
int klicke(QDialog& d, const char* name)
{
    if (QPushButton* b = knopf(d, name))
        QTest::mouseClick(b, Qt::LeftButton);
    return d.result();
}

// Each test gets its own temporary folder, its own scripted answers to dialogs and a fresh print
// engine; the printer output is sent to druck.pdf in that folder.
class Vorschau : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Preview pages take the printer's metrics: A4 landscape at 600 dpi.
        drucktest::druckerAufPdf(dir_.filePath(QStringLiteral("druck.pdf")));
    }
    // Absolute path inside the temporary folder, so every file a test writes vanishes with it.
    QString pfad(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
    SkriptDialoge skript_;
    TDruckausgabe druck_;
};

} // namespace

// OK, Abbrechen, Voriger and Naechster must end the window with 1, 3, 33 and 34, and
// VorschauZeigen must return that code. The QPointer turning null shows the dialog was deleted by
// the time VorschauZeigen returned.
TEST_F(Vorschau, ButtonsEndTheWindowWithTheirResultCodesAndTheWindowIsFreed)
{
    struct Fall {
        const char* knopf;
        int ergebnis;
    };
    for (const Fall f : {Fall{"btnOK", 1}, Fall{"btnAbbrechen", 3}, Fall{"btnVoriger", 33}, Fall{"btnNaechster", 34}}) {
        druck_.VorschauBeginnen();
        // QPointer clears itself when the QObject it watches is destroyed; a raw pointer would
        // dangle here.
        QPointer<QDialog> fenster;
        skript_.modal([&](QDialog& d) {
            fenster = &d;
            return klicke(d, f.knopf);
        });
        EXPECT_EQ(druck_.VorschauZeigen(), f.ergebnis) << f.knopf;
        EXPECT_TRUE(fenster.isNull()) << f.knopf;
    }
    // One modal window per loop pass, so four entries, each "VorschauForm".
    EXPECT_EQ(skript_.modaleFenster, QStringList(4, QStringLiteral("VorschauForm")));
}

// Esc maps to VorschauAbbrechen, Return to VorschauOK, and closing the window to
// VorschauGeschlossen.
TEST_F(Vorschau, EscapeCancelsEnterConfirmsClosingGoesOn)
{
    struct Fall {
        const char* was;
        std::function<void(QDialog&)> tun;
        int ergebnis;
    };
    const Fall faelle[] = {
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, TDruckausgabe::VorschauAbbrechen},
        {"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, TDruckausgabe::VorschauOK},
        {"close", [](QDialog& d) { d.close(); }, TDruckausgabe::VorschauGeschlossen},
    };
    for (const Fall& f : faelle) {
        druck_.VorschauBeginnen();
        skript_.modal([&](QDialog& d) {
            d.show(); // keys reach a visible window only
            f.tun(d);
            // Whatever result the key or the close left on the dialog is returned unchanged.
            return d.result();
        });
        EXPECT_EQ(druck_.VorschauZeigen(), f.ergebnis) << f.was;
    }
}

// The German captions are compared exactly, including the three trailing spaces of "Voriger   ".
// The window opens maximized with "Ganze Seite" chosen.
TEST_F(Vorschau, WindowShowsItsCaptionsAndStartsWithTheWholePage)
{
    druck_.VorschauBeginnen();
    skript_.modal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Druckvorschau"));
        EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
        const std::pair<const char*, const char*> texte[] = {
            {"btnSpeichern", "Speichern"}, {"btnOK", "OK"}, {"btnAbbrechen", "Abbrechen"},
            {"btnBildschirmdruck", "Bildschirmdruck"}, {"btnVoriger", "Voriger   "}, {"btnNaechster", "Nächster"}};
        // knopf has already reported a missing button, so the text check is simply skipped for it.
        for (auto [name, text] : texte)
            if (QPushButton* b = knopf(d, name)) {
                EXPECT_EQ(b->text(), QString::fromUtf8(text));
            }
        auto* gruppe = d.findChild<QGroupBox*>(QStringLiteral("rgAnzeigen"));
        // A missing group gives an empty title, which fails the check instead of crashing.
        EXPECT_EQ(gruppe ? gruppe->title() : QString(), QStringLiteral("Anzeigen"));
        auto* ganz = d.findChild<QRadioButton*>(QStringLiteral("rbGanzeSeite"));
        EXPECT_TRUE(ganz && ganz->isChecked() && ganz->text() == QStringLiteral("Ganze Seite"));
        return klicke(d, "btnOK");
    });
    druck_.VorschauZeigen();
}

// The preview runs at 600 dpi × 0.15 = 90 dpi, so 7017 × 4958 becomes 1052.55 × 743.7, rounded to
// 1053 × 744. The line at 50 mm lies at 50 / 25.4 × 90 = 177.2, so on pixel row 177. It spans 10
// to 110 mm, which is columns 35 to 390, so column 200 is on it; row 170 lies above the thin line.
TEST_F(Vorschau, PageIsThePrintersPageScaledWithoutMarginsAndShownAsDrawn)
{
    druck_.VorschauBeginnen();
    const tv::DruckGeometrie& g = druck_.Geometrie();
    EXPECT_EQ(g.metrik().dpiY, 90);
    // Qt's A4 landscape at 600 dpi is 7017 x 4958 pixels.
    EXPECT_EQ(druck_.Vorschauseite().size(), QSize(1053, 744));
    druck_.SetzeStift(Qt::black, Qt::SolidLine, 0.4);
    druck_.HLinie(10, 50, 100);
    EXPECT_TRUE(dunkel(druck_.Vorschauseite().pixel(200, 177))); // 50 mm at 90 dpi, no margin taken off
    EXPECT_FALSE(dunkel(druck_.Vorschauseite().pixel(200, 170)));
    skript_.modal([](QDialog& d) {
        // The modal window here is a TVorschauForm, and Seite returns the image it shows.
        const QImage seite = static_cast<TVorschauForm&>(d).Seite();
        EXPECT_EQ(seite.size(), QSize(1053, 744));
        EXPECT_TRUE(dunkel(seite.pixel(200, 177)));
        return klicke(d, "btnNaechster");
    });
    druck_.VorschauZeigen();

    // The next page is a new, white one.
    druck_.VorschauBeginnen();
    // A null dark area means not one dark pixel: the page started after Naechster is blank.
    EXPECT_TRUE(dunkleFlaeche(druck_.Vorschauseite()).isNull());
    skript_.modal([](QDialog& d) { return klicke(d, "btnAbbrechen"); });
    druck_.VorschauZeigen();
}

// Factor 0.3 gives 600 × 0.3 = 180 dpi, and a page height of 4958 × 0.3 = 1487.4, kept as 1487.
TEST_F(Vorschau, PreviewFactorScalesTheNextPage)
{
    druck_.SetzeVorschauFaktor(0.3);
    druck_.VorschauBeginnen();
    EXPECT_EQ(druck_.Geometrie().metrik().dpiX, 180);
    EXPECT_EQ(druck_.Vorschauseite().height(), 1487);
    skript_.modal([](QDialog& d) { return klicke(d, "btnOK"); });
    druck_.VorschauZeigen();
}

// Without VorschauBeginnen, VorschauZeigen returns 0 and opens no window.
TEST_F(Vorschau, ShowingWithoutAPageShowsNothing)
{
    EXPECT_EQ(druck_.VorschauZeigen(), 0);
    EXPECT_TRUE(skript_.modaleFenster.isEmpty());
}

// skript_.datei queues the name the save dialog will answer with. "seite" has no extension, so the
// page is written as seite.jpg. The 2 mm line covers row 177 while row 300 stays light, and no
// notice is shown.
TEST_F(Vorschau, SaveWritesThePageAsJpegAddingTheExtension)
{
    druck_.VorschauBeginnen();
    druck_.SetzeStift(Qt::black, Qt::SolidLine, 2);
    druck_.HLinie(10, 50, 100);
    skript_.datei(pfad("seite"));
    skript_.modal([](QDialog& d) {
        klicke(d, "btnSpeichern");
        return klicke(d, "btnOK");
    });
    EXPECT_EQ(druck_.VorschauZeigen(), TDruckausgabe::VorschauOK);

    QImageReader leser(pfad("seite.jpg"));
    EXPECT_EQ(leser.format(), QByteArray("jpeg"));
    const QImage gelesen = leser.read();
    ASSERT_FALSE(gelesen.isNull());
    EXPECT_EQ(gelesen.size(), QSize(1053, 744));
    EXPECT_TRUE(dunkel(gelesen.pixel(200, 177)));
    EXPECT_FALSE(dunkel(gelesen.pixel(200, 300)));
    EXPECT_TRUE(skript_.hinweise.isEmpty());
}

// The four Speichern clicks use the four queued answers in order. First, "seite" is completed to
// the existing seite.jpg; the question is answered no and the 3-byte file is kept. Second, an
// empty name cancels. Third, a missing folder brings the one failure notice. Fourth, the answer
// yes replaces the file, so it reads as JPEG at the end.
TEST_F(Vorschau, SaveAsksBeforeReplacingTheCompletedNameAndReportsFailure)
{
    QFile alt(pfad("seite.jpg"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    // The question names the file only, without its folder.
    const QString frage = QStringLiteral("seite.jpg ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?");

    druck_.VorschauBeginnen();
    skript_.datei(pfad("seite")).frage(false, frage);   // keep the old file
    skript_.datei(QString());                            // dialog cancelled
    skript_.datei(pfad("fehlt/seite.jpg"));              // folder missing
    skript_.datei(pfad("seite")).frage(true, frage);    // replace it
    skript_.modal([](QDialog& d) {
        for (int i = 0; i < 4; ++i)
            klicke(d, "btnSpeichern");
        return klicke(d, "btnOK");
    });
    druck_.VorschauZeigen();
    EXPECT_EQ(skript_.hinweise,
              QStringList{QStringLiteral("Die Datei \"") + pfad("fehlt/seite.jpg")
                          + QStringLiteral("\" konnte nicht gespeichert werden.")});
    EXPECT_EQ(QImageReader(pfad("seite.jpg")).format(), QByteArray("jpeg"));
}

// When the typed name already ends in .jpg, the engine asks no question of its own, and the
// existing file is overwritten.
TEST_F(Vorschau, SaveAsksNothingWhenTheTypedNameIsComplete)
{
    QFile alt(pfad("seite.jpg"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.close();
    druck_.VorschauBeginnen();
    skript_.datei(pfad("seite.jpg")); // the save dialog itself asked about this name
    skript_.modal([](QDialog& d) {
        klicke(d, "btnSpeichern");
        return klicke(d, "btnOK");
    });
    druck_.VorschauZeigen();
    EXPECT_TRUE(skript_.fragen.isEmpty());
    EXPECT_EQ(QImageReader(pfad("seite.jpg")).format(), QByteArray("jpeg"));
}

// BerechneSeitenLayout is checked alone, with height/width ratio 0.7. Page width fills the area's
// width at 800 × 0.7 = 560 and needs a scrollbar. Whole page fits inside the area, and an empty
// area gives an empty picture.
TEST(VorschauLayout, WholePageFitsTheAreaPageWidthScrolls)
{
    struct Fall {
        bool ganzeSeite;
        QSize flaeche;
        QSize bild;
        bool rollbalken;
    };
    const double v = 0.7;
    for (const Fall f : {
             Fall{false, {800, 600}, {800, 560}, true},
             Fall{true, {1000, 500}, {718, 500}, false}, // height decides: 496 <= 996 x 0.7
             Fall{true, {500, 1000}, {500, 354}, false}, // width decides
             Fall{true, {0, 0}, {0, 0}, false},
         }) {
        const tv::SeitenLayout l = tv::BerechneSeitenLayout(f.ganzeSeite, f.flaeche, v);
        EXPECT_EQ(l.bild, f.bild) << f.flaeche.width() << "x" << f.flaeche.height();
        EXPECT_EQ(l.rollbalken, f.rollbalken);
    }
}

// Page width turns the vertical scrollbar always on and sizes the picture to the viewport's width
// at the page's proportions. Whole page turns it off again, and the picture fits the viewport's
// height.
TEST_F(Vorschau, DisplayChoiceSwitchesBetweenWholePageAndPageWidth)
{
    druck_.VorschauBeginnen();
    skript_.modal([](QDialog& d) {
        d.show();
        auto* flaeche = d.findChild<QScrollArea*>(QStringLiteral("sbSeite"));
        auto* bild = d.findChild<QWidget*>(QStringLiteral("imgSeite"));
        auto* breite = d.findChild<QRadioButton*>(QStringLiteral("rbSeitenbreite"));
        auto* ganz = d.findChild<QRadioButton*>(QStringLiteral("rbGanzeSeite"));
        // Returning 0 ends the window without touching a null pointer.
        if (!flaeche || !bild || !breite || !ganz) {
            ADD_FAILURE() << "preview window parts missing";
            return 0;
        }
        // Height over width of the 1053 × 744 preview page.
        const double v = 744.0 / 1053.0;
        EXPECT_LE(bild->height(), flaeche->viewport()->height());
        EXPECT_EQ(flaeche->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QTest::mouseClick(breite, Qt::LeftButton);
        EXPECT_EQ(flaeche->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_NEAR(bild->width(), flaeche->viewport()->width(), 1);
        EXPECT_NEAR(bild->height(), bild->width() * v, 1);
        QTest::mouseClick(ganz, Qt::LeftButton);
        EXPECT_EQ(flaeche->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_LE(bild->height(), flaeche->viewport()->height());
        return klicke(d, "btnOK");
    });
    druck_.VorschauZeigen();
}

namespace {

// Red pixels of page 1 of a PDF rendered at low resolution.
int rotePixel(const QString& pdf)
{
    // pdftoppm renders only the first page (-singlefile) at 20 dpi into basis.png. If that image
    // cannot be loaded, for example because the tool failed, -1 is returned.
    QProcess p;
    const QString basis = pdf + QStringLiteral(".bild");
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-singlefile"), pdf,
             basis});
    // Waits at most 30 seconds for pdftoppm to finish.
    p.waitForFinished(30000);
    const QImage bild(basis + QStringLiteral(".png"));
    if (bild.isNull())
        return -1;
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // Each clearly red pixel adds 1, since a true comparison converts to 1.
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

} // namespace

// The red button fills most of the window, so red in the PDF means the button was printed. Left
// out, it gives no red; with nullptr nothing is left out and red appears. The button is not hidden
// afterwards, and the printer is in landscape again although each case set portrait.
TEST_F(Vorschau, ScreenPrintPrintsTheWindowWithoutItsPrintButton)
{
    if (!drucktest::pdftotextDa() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    // A window whose print button is a large red area.
    QDialog fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* rot = new QPushButton(QStringLiteral("Bildschirmdruck"), &fenster);
    rot->setStyleSheet(QStringLiteral("background: red; border: none;"));
    rot->setMinimumSize(300, 200);
    layout->addWidget(rot);
    fenster.resize(400, 300);
    fenster.show();

    struct Fall {
        QWidget* ohne;
        bool rotErwartet;
    };
    int n = 0;
    for (const Fall f : {Fall{rot, false}, Fall{nullptr, true}}) {
        // Each case writes its own PDF, so the red count of the second case is not read from the
        // first one's file.
        const QString pdf = pfad("fenster") + QString::number(++n) + QStringLiteral(".pdf");
        tv::drucker().setOutputFileName(pdf);
        tv::drucker().setPageOrientation(QPageLayout::Portrait);
        // Queues an accepted printer dialog for the print that follows.
        skript_.drucker(true);
        EXPECT_TRUE(tv::Bildschirmdruck(fenster, f.ohne));
        EXPECT_EQ(drucktest::pdfSeiten(pdf).size(), 1);
        EXPECT_EQ(rotePixel(pdf) > 0, f.rotErwartet);
        EXPECT_FALSE(rot->isHidden());
        EXPECT_EQ(tv::drucker().pageLayout().orientation(), QPageLayout::Landscape);
    }
}

// Two printer-dialog answers are queued: the first click is declined and prints nothing; the
// second prints one page to the druck.pdf set up in SetUp. The button is still visible afterwards,
// and exactly two printer dialogs were shown.
TEST_F(Vorschau, ScreenPrintButtonOfThePreviewPrintsOnlyAfterThePrinterDialog)
{
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = pfad("druck.pdf");
    druck_.VorschauBeginnen();
    skript_.drucker(false).drucker(true);
    skript_.modal([&](QDialog& d) {
        d.show();
        klicke(d, "btnBildschirmdruck"); // declined: nothing printed
        EXPECT_FALSE(QFileInfo::exists(pdf));
        klicke(d, "btnBildschirmdruck");
        EXPECT_TRUE(QFileInfo::exists(pdf));
        EXPECT_TRUE(knopf(d, "btnBildschirmdruck")->isVisible());
        return klicke(d, "btnOK");
    });
    EXPECT_EQ(druck_.VorschauZeigen(), TDruckausgabe::VorschauOK);
    EXPECT_EQ(skript_.druckerDialoge, 2);
    EXPECT_EQ(drucktest::pdfSeiten(pdf).size(), 1);
}
