#pragma once

// Picture files for the tests of the logo: BMP files written byte by byte, so
// a test decides every header field, and the damaged logos of the info window
// and the cover sheets.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

namespace bildtest {

inline void le(QByteArray& b, quint32 wert, int breite)
{
    for (int i = 0; i < breite; ++i)
        b.append(char((wert >> (8 * i)) & 0xff));
}

// The fields of a BMP file; the pixel bytes stand as the file holds them.
struct Bmp {
    int infoGroesse = 40;       // 12: the old header with 16-bit sizes
    int breite = 0;
    int hoehe = 0;              // negative: top row first
    int bits = 24;
    int kompression = 0;        // 1 RLE8, 2 RLE4, 3 colour masks
    int farben = 0;             // palette entries declared (0: all for the bit depth)
    QByteArray palette;         // as stored: 4 bytes an entry, 3 after the old header
    QByteArray masken;          // after a 40-byte header
    quint32 rot = 0, gruen = 0, blau = 0; // the masks inside a longer header
    QByteArray pixel;
    bool ohneDateigroesse = false; // the file size field 0
    bool ohneDatenbeginn = false;  // the data offset field 0
};

inline QByteArray bmpDatei(const Bmp& b)
{
    QByteArray info;
    le(info, b.infoGroesse, 4);
    if (b.infoGroesse == 12) {
        le(info, b.breite, 2);
        le(info, quint32(b.hoehe), 2);
        le(info, 1, 2);
        le(info, b.bits, 2);
    } else {
        le(info, b.breite, 4);
        le(info, quint32(b.hoehe), 4);
        le(info, 1, 2);
        le(info, b.bits, 2);
        le(info, b.kompression, 4);
        le(info, b.kompression == 1 || b.kompression == 2 ? b.pixel.size() : 0, 4);
        le(info, 2835, 4);
        le(info, 2835, 4);
        le(info, b.farben, 4);
        le(info, 0, 4);
        if (b.infoGroesse >= 108) {
            le(info, b.rot, 4);
            le(info, b.gruen, 4);
            le(info, b.blau, 4);
        }
        info.append(QByteArray(b.infoGroesse - info.size(), '\0'));
    }
    const int datenbeginn = 14 + info.size() + b.masken.size() + b.palette.size();
    QByteArray datei("BM");
    le(datei, b.ohneDateigroesse ? 0 : datenbeginn + b.pixel.size(), 4);
    le(datei, 0, 4);
    le(datei, b.ohneDatenbeginn ? 0 : datenbeginn, 4);
    return datei + info + b.masken + b.palette + b.pixel;
}

// A picture as a 32-bit BMP with colour masks after a 40-byte header, bottom
// row first: headers 66 bytes, 4 bytes a pixel.
inline QByteArray bmp32Masken(const QImage& bild)
{
    Bmp b;
    b.breite = bild.width();
    b.hoehe = bild.height();
    b.bits = 32;
    b.kompression = 3;
    le(b.masken, 0x00ff0000, 4);
    le(b.masken, 0x0000ff00, 4);
    le(b.masken, 0x000000ff, 4);
    for (int y = bild.height() - 1; y >= 0; --y)
        for (int x = 0; x < bild.width(); ++x)
            le(b.pixel, bild.pixel(x, y) & 0xffffff, 4);
    return bmpDatei(b);
}
constexpr int Bmp32Kopf = 66;

inline bool schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(daten) == daten.size();
}

// The logo file as the info window and the cover sheets meet it.
enum class Logo { Ganz, NurKopf, Haelfte, Text, Fehlt };

struct Logofall {
    const char* name;
    Logo logo;
};
inline const Logofall Logofaelle[] = {
    {"whole picture", Logo::Ganz},
    {"header only", Logo::NurKopf},
    {"half the file", Logo::Haelfte},
    {"text file", Logo::Text},
    {"no file", Logo::Fehlt},
};

// Writes `bild` to `pfad` as a 32-bit BMP, whole or damaged; nothing for
// Logo::Fehlt (a former file is removed).
inline bool logoSchreiben(const QString& pfad, Logo logo, const QImage& bild)
{
    QFile::remove(pfad);
    const QByteArray ganz = bmp32Masken(bild);
    switch (logo) {
    case Logo::Ganz:
        return schreiben(pfad, ganz);
    case Logo::NurKopf:
        return schreiben(pfad, ganz.left(Bmp32Kopf));
    case Logo::Haelfte:
        return schreiben(pfad, ganz.left(ganz.size() / 2));
    case Logo::Text:
        return schreiben(pfad, QByteArray("Logo der Behörde folgt\r\n"));
    case Logo::Fehlt:
        return true;
    }
    return false;
}

} // namespace bildtest
