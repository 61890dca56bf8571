// Reading a picture file only when it is whole: the BMP variants a tool may
// write are read as they are, a file cut short or of no checked format is no
// picture at all.

#include "foundation/print/Bilddatei.h"
#include "BildTestHilfe.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using bildtest::Bmp;
using bildtest::bmpDatei;

namespace {

// The picture of every BMP below, 3 x 2 pixels:
//   top row    red    green  blue
//   bottom row white  black  yellow
const QRgb Rot = qRgb(255, 0, 0), Gruen = qRgb(0, 255, 0), Blau = qRgb(0, 0, 255);
const QRgb Weiss = qRgb(255, 255, 255), Schwarz = qRgb(0, 0, 0), Gelb = qRgb(255, 255, 0);

QImage sechsFarben()
{
    QImage b(3, 2, QImage::Format_RGB32);
    const QRgb farben[2][3] = {{Rot, Gruen, Blau}, {Weiss, Schwarz, Gelb}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            b.setPixel(x, y, farben[y][x]);
    return b;
}

// Palette entries 0 to 5 (blue, green, red, unused): red, green, blue, white,
// black, yellow.
const QByteArray Palette = QByteArray::fromHex("0000ff00 00ff0000 ff000000 ffffff00 00000000 00ffff00");

// A 3 x 2 BMP of the given depth and pixel bytes (bottom row first).
Bmp dreiMalZwei(int bits, const char* pixelHex)
{
    Bmp b;
    b.breite = 3;
    b.hoehe = 2;
    b.bits = bits;
    b.pixel = QByteArray::fromHex(pixelHex);
    return b;
}

// 24 bits, rows padded from 9 to 12 bytes.
Bmp bmp24()
{
    return dreiMalZwei(24, "ffffff 000000 00ffff 000000  0000ff 00ff00 ff0000 000000");
}

Bmp bmp24ObenZuerst()
{
    Bmp b = dreiMalZwei(24, "0000ff 00ff00 ff0000 000000  ffffff 000000 00ffff 000000");
    b.hoehe = -2;
    return b;
}

Bmp bmp32Masken()
{
    Bmp b = dreiMalZwei(32, "ffffff00 00000000 00ffff00  0000ff00 00ff0000 ff000000");
    b.kompression = 3;
    b.masken = QByteArray::fromHex("0000ff00 00ff0000 ff000000");
    return b;
}

// A version-5 header of 124 bytes carries the masks itself.
Bmp bmp32V5()
{
    Bmp b = bmp32Masken();
    b.infoGroesse = 124;
    b.masken.clear();
    b.rot = 0x00ff0000;
    b.gruen = 0x0000ff00;
    b.blau = 0x000000ff;
    return b;
}

// 16 bits, 5 each for red, green, blue; rows padded from 6 to 8 bytes.
Bmp bmp16()
{
    return dreiMalZwei(16, "ff7f 0000 e07f 0000  007c e003 1f00 0000");
}

Bmp bmp8()
{
    Bmp b = dreiMalZwei(8, "03040500  00010200");
    b.farben = 6;
    b.palette = Palette;
    return b;
}

Bmp bmp4()
{
    Bmp b = bmp8();
    b.bits = 4;
    b.pixel = QByteArray::fromHex("34500000 01200000");
    return b;
}

// Bottom row: three pixels as they are (padded to an even count), end of
// row; top row: three runs of one pixel, end of picture.
Bmp rle8()
{
    Bmp b = bmp8();
    b.kompression = 1;
    b.pixel = QByteArray::fromHex("0003 030405 00 0000"
                                  "0100 0101 0102 0001");
    return b;
}

Bmp rle4()
{
    Bmp b = bmp8();
    b.bits = 4;
    b.kompression = 2;
    b.pixel = QByteArray::fromHex("0003 3450 0000"
                                  "0100 0111 0122 0001");
    return b;
}

// The old 12-byte header: no palette count, so 256 entries of 3 bytes.
Bmp bmpAlt()
{
    Bmp b = bmp8();
    b.infoGroesse = 12;
    b.farben = 0;
    b.palette = QByteArray::fromHex("0000ff 00ff00 ff0000 ffffff 000000 00ffff") + QByteArray(250 * 3, '\0');
    return b;
}

Bmp ohneDateigroesse()
{
    Bmp b = bmp24();
    b.ohneDateigroesse = true;
    return b;
}

Bmp ohneDatenbeginn()
{
    Bmp b = bmp8();
    b.ohneDatenbeginn = true;
    return b;
}

QByteArray alsFormat(const QImage& bild, const char* format, int qualitaet = -1)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format, qualitaet);
    return daten;
}

// A larger picture as a logo would be: dark green with a white band.
QImage logo()
{
    QImage b(116, 40, QImage::Format_RGB32);
    b.fill(qRgb(0, 100, 0));
    for (int y = 15; y < 25; ++y)
        for (int x = 0; x < 116; ++x)
            b.setPixel(x, y, Weiss);
    return b;
}

class Bilddatei : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // The bytes under the logo's name; the picture read from it.
    QImage lesen(const QByteArray& daten)
    {
        const QString pfad = dir_.filePath(QStringLiteral("LOGO_BEHOERDE_OHP.bmp"));
        EXPECT_TRUE(bildtest::schreiben(pfad, daten));
        return tv::BildLesen(pfad);
    }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(Bilddatei, WholeFilesAreReadAsTheyAre)
{
    struct Fall {
        const char* name;
        QByteArray daten;
        int stufe = 0; // 16 bits keep 5 bits a colour: 31 is read as 248, not 255
    };
    const Fall faelle[] = {
        {"24 bits, rows padded", bmpDatei(bmp24())},
        {"24 bits, top row first", bmpDatei(bmp24ObenZuerst())},
        {"32 bits, masks after the header", bmpDatei(bmp32Masken())},
        {"32 bits, version-5 header", bmpDatei(bmp32V5())},
        {"16 bits", bmpDatei(bmp16()), 7},
        {"8 bits with palette", bmpDatei(bmp8())},
        {"4 bits with palette", bmpDatei(bmp4())},
        {"8-bit run lengths", bmpDatei(rle8())},
        {"4-bit run lengths", bmpDatei(rle4())},
        {"old 12-byte header", bmpDatei(bmpAlt())},
        {"file size field 0", bmpDatei(ohneDateigroesse())},
        {"data offset field 0", bmpDatei(ohneDatenbeginn())},
        {"bytes after the picture", bmpDatei(bmp24()) + QByteArray(10, 'x')},
        {"PNG under the name", alsFormat(sechsFarben(), "png")},
    };
    const QImage soll = sechsFarben();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QImage bild = lesen(f.daten);
        ASSERT_EQ(bild.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const QRgb ist = bild.pixel(x, y);
                const QRgb erwartet = soll.pixel(x, y);
                EXPECT_LE(std::abs(qRed(ist) - qRed(erwartet)), f.stufe) << x << "," << y;
                EXPECT_LE(std::abs(qGreen(ist) - qGreen(erwartet)), f.stufe) << x << "," << y;
                EXPECT_LE(std::abs(qBlue(ist) - qBlue(erwartet)), f.stufe) << x << "," << y;
            }
        }
    }
}

TEST_F(Bilddatei, WholeJpegUnderTheNameIsRead)
{
    QImage zweifarbig(32, 16, QImage::Format_RGB32);
    zweifarbig.fill(Rot);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            zweifarbig.setPixel(x, y, Blau);
    const QImage bild = lesen(alsFormat(zweifarbig, "jpeg", 100));
    ASSERT_EQ(bild.size(), QSize(32, 16));
    EXPECT_GT(qRed(bild.pixel(4, 8)), 200);
    EXPECT_LT(qBlue(bild.pixel(4, 8)), 60);
    EXPECT_GT(qBlue(bild.pixel(28, 8)), 200);
    EXPECT_LT(qRed(bild.pixel(28, 8)), 60);
}

// Qt's readers make a picture of full size from most of these, its missing
// rows never filled: a black box or scraps of an earlier picture.
TEST_F(Bilddatei, FileThatCannotBeReadWholeIsNoPicture)
{
    const QByteArray bmp24Logo = alsFormat(logo(), "bmp");
    const QByteArray bmp32Logo = bildtest::bmp32Masken(logo());
    const QByteArray png = alsFormat(logo(), "png");
    const QByteArray jpeg = alsFormat(logo(), "jpeg", 90);
    ASSERT_EQ(bmp24Logo.size(), 54 + 116 * 3 * 40);
    ASSERT_EQ(bmp32Logo.size(), bildtest::Bmp32Kopf + 116 * 4 * 40);
    struct Fall {
        const char* name;
        QByteArray daten;
    };
    const Fall faelle[] = {
        {"empty file", QByteArray()},
        {"text file", QByteArray("Logo der Behörde folgt\r\n")},
        {"24 bits, header only", bmp24Logo.left(54)},
        {"24 bits, half the file", bmp24Logo.left(bmp24Logo.size() / 2)},
        {"24 bits, one byte short", bmp24Logo.chopped(1)},
        {"32 bits with masks, header only", bmp32Logo.left(bildtest::Bmp32Kopf)},
        {"32 bits with masks, half the file", bmp32Logo.left(bmp32Logo.size() / 2)},
        {"8 bits, top row missing", bmpDatei(bmp8()).chopped(4)},
        {"8-bit run lengths, top row missing", bmpDatei(rle8()).chopped(8)},
        {"4-bit run lengths, last run missing", bmpDatei(rle4()).chopped(4)},
        {"header cut inside", bmp24Logo.left(30)},
        {"PNG, half the file", png.left(png.size() / 2)},
        {"PNG without its end chunk", png.chopped(12)},
        {"JPEG, half the file", jpeg.left(jpeg.size() / 2)},
        {"JPEG without its end marker", jpeg.chopped(2)},
        {"whole picture of an unchecked format", alsFormat(logo(), "ppm")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(lesen(f.daten).isNull());
    }
    EXPECT_TRUE(tv::BildLesen(dir_.filePath(QStringLiteral("FEHLT.bmp"))).isNull());
    // The same logos whole are pictures.
    EXPECT_EQ(lesen(bmp24Logo).pixel(5, 5), qRgb(0, 100, 0));
    EXPECT_EQ(lesen(bmp32Logo).pixel(5, 5), qRgb(0, 100, 0));
    EXPECT_EQ(lesen(png).pixel(5, 5), qRgb(0, 100, 0));
    EXPECT_EQ(lesen(jpeg).size(), QSize(116, 40));
}
