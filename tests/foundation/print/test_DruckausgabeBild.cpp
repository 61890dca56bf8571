// The print engine drawing into an image that stands for a printer of
// 254 dpi (10 pixels per millimetre) with margins of 30 and 20 pixels: the
// image is the printable area, so a point at (x mm, y mm) of the paper lands
// on pixel (10x - 30, 10y - 20).

#include "foundation/print/Druckausgabe.h"
#include "DruckTestHilfe.h"
#include "support/SkriptDialoge.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using drucktest::dunkel;
using drucktest::dunkleFlaeche;

namespace {

class DruckBild : public ::testing::Test {
protected:
    void SetUp() override
    {
        metrik_ = drucktest::a4Quer(254, 30, 20);
        bild_ = QImage(metrik_.druckBreite, metrik_.druckHoehe, QImage::Format_RGB32);
        bild_.fill(Qt::white);
        ASSERT_TRUE(druck_.GeraetBeginnen(bild_, metrik_));
        druck_.SetzeSchrift(12, false, false, false, QStringLiteral("Tahoma"));
    }
    // Dark pixels of the band between two paper heights in mm.
    QRect band(double vonMm, double bisMm)
    {
        druck_.GeraetBeenden();
        return dunkleFlaeche(bild_, QRect(0, int(vonMm * 10) - 20, bild_.width(), int((bisMm - vonMm) * 10)));
    }

    tv::Druckermetrik metrik_;
    QImage bild_;
    TDruckausgabe druck_;
};

} // namespace

TEST_F(DruckBild, LinesAndRectangleLandOnTheirMillimetres)
{
    druck_.SetzeStift(Qt::black, Qt::SolidLine, 0.4); // 4 pixels
    druck_.HLinie(10, 50, 100);
    druck_.VLinie(200, 30, 50);
    druck_.Rechteck(20, 100, 50, 30);
    druck_.GeraetBeenden();

    EXPECT_TRUE(dunkel(bild_.pixel(500, 480)));
    EXPECT_FALSE(dunkel(bild_.pixel(500, 474)));
    EXPECT_FALSE(dunkel(bild_.pixel(1080, 480))); // ends at 110 mm
    EXPECT_TRUE(dunkel(bild_.pixel(1970, 500)));
    EXPECT_FALSE(dunkel(bild_.pixel(1970, 790))); // ends at 80 mm
    // Outline from (20, 100) to (70, 130) mm, not filled.
    for (QPoint p : {QPoint(400, 980), QPoint(670, 1100), QPoint(400, 1280), QPoint(170, 1100)})
        EXPECT_TRUE(dunkel(bild_.pixel(p))) << p.x() << "," << p.y();
    EXPECT_FALSE(dunkel(bild_.pixel(400, 1100)));
}

TEST_F(DruckBild, TextsStandWhereTheirAlignmentPutsThem)
{
    const int hoehe = druck_.Geometrie().schriftPixel(12); // 42 pixels
    druck_.TextXY(QStringLiteral("Hallo"), 20, 30, 0, 0);
    druck_.TextRechts(QStringLiteral("Hallo"), 150);
    druck_.TextZentriert(QStringLiteral("Mitte der Seite"), 60, 0);
    druck_.TextMittig(QStringLiteral("Mitte"), 100, 90, 0);
    const QRect oben = band(29, 40);
    ASSERT_FALSE(oben.isNull());
    EXPECT_NEAR(oben.left(), 170, 4); // starts at 20 mm
    EXPECT_NEAR(oben.right(), 1470, 4); // ends at 150 mm
    EXPECT_GE(oben.top(), 280); // Y is the top of the text
    EXPECT_LT(oben.bottom(), 280 + hoehe + hoehe / 3);
    const QRect zentriert = band(59, 70);
    EXPECT_NEAR(zentriert.center().x(), 1485 - 30, 4); // middle of the paper
    const QRect mittig = band(89, 100);
    EXPECT_NEAR(mittig.center().x(), 1000 - 30, 4);
}

TEST_F(DruckBild, ColumnWidthClipsTheTextAtTheColumnsRightEdge)
{
    const QString lang = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWW");
    druck_.TextXY(lang, 10, 40, 0, 20);
    druck_.TextXY(lang, 10, 60, 0, 0);
    druck_.TextXY(QStringLiteral("W"), 10, 80, 0, 20); // fits: not clipped
    const QRect geschnitten = band(39, 50);
    const QRect frei = band(59, 70);
    ASSERT_FALSE(geschnitten.isNull());
    EXPECT_LE(geschnitten.right(), 300 - 30 - 1);
    EXPECT_GE(geschnitten.right(), 300 - 30 - 4);
    EXPECT_GT(frei.right(), 600);
    EXPECT_FALSE(band(79, 90).isNull());
}

TEST_F(DruckBild, RightAlignedTextWiderThanItsXStartsAtTheLeftEdge)
{
    druck_.TextRechts(QStringLiteral("WWWWWWWWWW"), 5);
    const QRect r = band(0, 200);
    ASSERT_FALSE(r.isNull());
    EXPECT_LE(r.left(), 3);
}

TEST_F(DruckBild, BlankTextDrawsNothingButTheLineFeedStillAdvances)
{
    druck_.TextXY(QStringLiteral(" \t "), 20, 30, 0, 0);
    const int y = druck_.Geometrie().y();
    druck_.NaechsteZeileText(QString());
    druck_.NaechsteZeileText(QStringLiteral("  "));
    EXPECT_EQ(druck_.Geometrie().y(), y + 2 * druck_.Geometrie().zeilenhoehe());
    EXPECT_TRUE(band(0, 200).isNull());
}

TEST_F(DruckBild, NextLineTextPrintsOneLineLowerWithTheCurrentAlignment)
{
    druck_.TextXY(QStringLiteral("Erste"), 20, 30, 0, 0);
    druck_.TextRechts(QStringLiteral("rechts"), 150);
    druck_.NaechsteZeileText(QStringLiteral("zweite"));
    const int zeile = druck_.Geometrie().zeilenhoehe(); // 1.2 x 42 = 50 pixels
    EXPECT_EQ(zeile, 50);
    druck_.GeraetBeenden();
    const QRect zweite = dunkleFlaeche(bild_, QRect(1000, 280 + zeile, 1000, zeile));
    EXPECT_NEAR(zweite.right(), 1470, 4);
}

TEST_F(DruckBild, PictureIsStretchedToItsWidthWithItsProportions)
{
    SkriptDialoge skript; // a missing file says nothing
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("LOGO.bmp"))));
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(dir.path()); // the reports name the file relative to the working directory
    druck_.BildZeichnen(QStringLiteral("LOGO.bmp"), 50, 100, 30);
    druck_.BildZeichnen(QStringLiteral("FEHLT.bmp"), 150, 100, 30);
    QDir::setCurrent(vorher);
    druck_.GeraetBeenden();
    // 30 mm wide, 15 mm high: pixels 470..769 and 980..1129.
    EXPECT_EQ(bild_.pixel(620, 1055), qRgb(255, 0, 0));
    EXPECT_EQ(bild_.pixel(472, 982), qRgb(255, 0, 0));
    EXPECT_EQ(bild_.pixel(620, 1135), qRgb(255, 255, 255));
    EXPECT_EQ(bild_.pixel(775, 1055), qRgb(255, 255, 255));
    EXPECT_TRUE(dunkleFlaeche(bild_, QRect(1400, 900, 600, 400)).isNull());
    EXPECT_TRUE(skript.hinweise.isEmpty());
    EXPECT_TRUE(skript.fehlerTexte.isEmpty());
}

TEST_F(DruckBild, FontFaceKeptWhenNoNameIsGivenAndSizeInPixelsOfTheDevice)
{
    druck_.SetzeSchrift(10, true, false, false, QStringLiteral("Tahoma"));
    const QString erwartet = QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))
                                 ? QStringLiteral("Tahoma")
                                 : QStringLiteral("DejaVu Sans");
    EXPECT_EQ(druck_.Schrift().family(), erwartet);
    EXPECT_EQ(QFontInfo(druck_.Schrift()).family(), erwartet); // really found, not substituted
    EXPECT_TRUE(druck_.Schrift().bold());
    EXPECT_EQ(druck_.Schrift().pixelSize(), 35); // 10 pt at 254 dpi
    druck_.SetzeSchrift(8, false, true, true, QString());
    EXPECT_EQ(druck_.Schrift().family(), erwartet);
    EXPECT_FALSE(druck_.Schrift().bold());
    EXPECT_TRUE(druck_.Schrift().italic());
    EXPECT_TRUE(druck_.Schrift().underline());
    EXPECT_EQ(druck_.Schrift().pixelSize(), 28);
}
