#include "foundation/core/EigeneTools.h"

#include <array>

// Windows-1252, written out because Qt 6.4 carries no codec for it. Bytes
// 0x00-0x7F and 0xA0-0xFF are the same code points in Unicode; only the block
// 0x80-0x9F differs. Its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same number in both directions, as Windows
// does, so every byte sequence survives a round trip.

namespace {

constexpr std::array<char16_t, 32> block80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char nachByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < block80.size(); ++i)
        if (block80[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray NachCp1252(const QString& s)
{
    QByteArray ergebnis;
    ergebnis.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A character beyond the basic plane is one "?", not two.
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
            ++i;
        ergebnis.append(c.isSurrogate() ? '?' : nachByte(c.unicode()));
    }
    return ergebnis;
}

QString VonCp1252(const QByteArray& bytes)
{
    QString ergebnis;
    ergebnis.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        ergebnis.append(QChar(u >= 0x80 && u < 0xA0 ? block80[u - 0x80] : char16_t(u)));
    }
    return ergebnis;
}
