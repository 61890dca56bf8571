#include "foundation/print/Bilddatei.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdint>

namespace tv {

namespace {

class Bytes {
public:
    explicit Bytes(const QByteArray& daten) : d_(daten) {}
    qint64 groesse() const { return d_.size(); }
    bool da(qint64 pos, qint64 anzahl) const { return pos >= 0 && anzahl >= 0 && pos + anzahl <= groesse(); }
    uint8_t u8(qint64 pos) const { return static_cast<uint8_t>(d_[pos]); }
    // Little-endian (BMP) and big-endian (PNG, JPEG) fields.
    uint32_t le(qint64 pos, int breite) const
    {
        uint32_t w = 0;
        for (int i = breite - 1; i >= 0; --i)
            w = (w << 8) | u8(pos + i);
        return w;
    }
    uint32_t be(qint64 pos, int breite) const
    {
        uint32_t w = 0;
        for (int i = 0; i < breite; ++i)
            w = (w << 8) | u8(pos + i);
        return w;
    }
    bool beginntMit(const char* kennung, int laenge) const
    {
        return groesse() >= laenge && std::equal(kennung, kennung + laenge, d_.constData());
    }

private:
    const QByteArray& d_;
};

// Run-length BMP data from `pos`: whole when every row is reached, by the end
// marker, by the rows' end markers, or by a last row filled to its width. A
// stream that stops before is cut.
bool lauflaengeGanz(const Bytes& b, qint64 pos, qint64 breite, qint64 hoehe, bool vierBit)
{
    qint64 x = 0;
    qint64 y = 0;
    while (y < hoehe) {
        if (!b.da(pos, 2))
            return y == hoehe - 1 && x >= breite;
        const uint8_t anzahl = b.u8(pos);
        const uint8_t wert = b.u8(pos + 1);
        pos += 2;
        if (anzahl > 0) {
            x += anzahl;
        } else if (wert == 0) { // end of row
            ++y;
            x = 0;
        } else if (wert == 1) { // end of picture
            return true;
        } else if (wert == 2) { // jump right and up
            if (!b.da(pos, 2))
                return false;
            x += b.u8(pos);
            y += b.u8(pos + 1);
            pos += 2;
        } else { // `wert` pixels as they are, padded to an even byte count
            const qint64 bytes = vierBit ? (wert + 1) / 2 : wert;
            pos += (bytes + 1) / 2 * 2;
            if (pos > b.groesse())
                return false;
            x += wert;
        }
    }
    return true;
}

// Where the pixel data begins and how much of it the header declares, as
// Qt's reader takes them: after the headers, the colour masks and the
// palette, or at the header's data offset when that lies further on. The
// file size of the header is not looked at: some tools write 0 there.
bool bmpGanz(const Bytes& b)
{
    if (!b.da(14, 4))
        return false;
    const uint32_t infoGroesse = b.le(14, 4);
    if (infoGroesse != 12 && infoGroesse < 40)
        return false;
    if (!b.da(14, infoGroesse))
        return false;
    const bool alt = infoGroesse == 12; // the old header: 16-bit sizes, no compression
    const qint64 breite = alt ? int16_t(b.le(18, 2)) : int32_t(b.le(18, 4));
    const qint64 hoehe = alt ? int16_t(b.le(20, 2)) : int32_t(b.le(22, 4));
    const uint32_t bits = alt ? b.le(24, 2) : b.le(28, 2);
    const uint32_t kompression = alt ? 0 : b.le(30, 4);
    const uint32_t farben = alt ? 0 : b.le(46, 4);
    const qint64 zeilen = hoehe < 0 ? -hoehe : hoehe;
    // Qt's own bound on the pixel count; it keeps the sums below in range.
    if (breite <= 0 || hoehe == 0 || bits == 0 || bits > 32 || breite * zeilen > (qint64(1) << 28))
        return false;

    qint64 kopf = 14 + qint64(infoGroesse);
    const bool masken = kompression == 3 || kompression == 6;
    if (masken && infoGroesse < 108) // the masks follow a short header
        kopf += kompression == 6 ? 16 : 12;
    if (bits <= 8)
        kopf += qint64(farben ? farben : 1u << bits) * (alt ? 3 : 4);
    const qint64 daten = std::max(kopf, qint64(b.le(10, 4)));

    switch (kompression) {
    case 0: // rows as they are, each padded to four bytes
    case 3:
    case 6: {
        const qint64 zeile = (breite * bits + 31) / 32 * 4;
        return b.groesse() - daten >= zeile * zeilen;
    }
    case 1:
        return lauflaengeGanz(b, daten, breite, zeilen, false);
    case 2:
        return lauflaengeGanz(b, daten, breite, zeilen, true);
    default:
        return false;
    }
}

bool pngGanz(const Bytes& b)
{
    qint64 pos = 8;
    while (b.da(pos, 12)) {
        const uint32_t laenge = b.be(pos, 4);
        if (laenge > 0x7fffffffu)
            return false;
        const bool ende = b.be(pos + 4, 4) == 0x49454e44u; // "IEND"
        pos += 12 + qint64(laenge);
        if (pos > b.groesse())
            return false;
        if (ende)
            return true;
    }
    return false;
}

bool jpegGanz(const Bytes& b)
{
    qint64 pos = 2;
    for (;;) {
        if (!b.da(pos, 2) || b.u8(pos) != 0xff)
            return false;
        while (b.da(pos, 1) && b.u8(pos) == 0xff) // fill bytes before a marker
            ++pos;
        if (!b.da(pos, 1))
            return false;
        const uint8_t marke = b.u8(pos++);
        if (marke == 0xd9) // end of picture
            return true;
        if (marke == 0x01 || (marke >= 0xd0 && marke <= 0xd7)) // markers without a length
            continue;
        if (!b.da(pos, 2) || b.be(pos, 2) < 2)
            return false;
        pos += b.be(pos, 2);
        if (marke != 0xda)
            continue;
        // The coded data of a scan runs to the next marker that is no stuffed
        // 0xff and no restart marker.
        for (;;) {
            if (!b.da(pos, 2))
                return false;
            const uint8_t folgt = b.u8(pos + 1);
            if (b.u8(pos) == 0xff && folgt != 0x00 && folgt != 0xff && !(folgt >= 0xd0 && folgt <= 0xd7))
                break;
            ++pos;
        }
    }
}

// The format of a file that holds all its data, or nothing.
const char* ganzesFormat(const QByteArray& daten)
{
    const Bytes b(daten);
    if (b.beginntMit("BM", 2))
        return bmpGanz(b) ? "bmp" : nullptr;
    if (b.beginntMit("\x89PNG\r\n\x1a\n", 8))
        return pngGanz(b) ? "png" : nullptr;
    if (b.beginntMit("\xff\xd8", 2))
        return jpegGanz(b) ? "jpeg" : nullptr;
    return nullptr;
}

} // namespace

QImage BildLesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Checked and decoded from the same bytes, so a file that changes
    // meanwhile cannot slip through.
    const QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {};
    const char* format = ganzesFormat(daten);
    if (!format)
        return {};
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer, format);
    leser.setAutoDetectImageFormat(false); // decoded as the format checked
    QImage bild;
    if (!leser.read(&bild))
        return {};
    return bild;
}

} // namespace tv
