#include "foundation/core/EigeneTools.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, JedesByteKommtUnveraendertZurueck)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(char(b));
    const QString text = VonCp1252(alle);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(NachCp1252(text), alle);
}

TEST(Cp1252, Block80Bis9FNachCodepage)
{
    struct Fall {
        unsigned char byte;
        char16_t zeichen;
    };
    const Fall faelle[] = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x84, 0x201E}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152},
        {0x8E, 0x017D}, {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178},
        // Unassigned bytes stand for the C1 control of the same number.
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        // Outside the block the byte is the Latin-1 code point.
        {0x41, 0x0041}, {0xA0, 0x00A0}, {0xC4, 0x00C4}, {0xDF, 0x00DF}, {0xE4, 0x00E4}, {0xFF, 0x00FF},
    };
    for (const Fall& f : faelle) {
        const QByteArray byte(1, char(f.byte));
        EXPECT_EQ(VonCp1252(byte), QString(QChar(f.zeichen))) << int(f.byte);
        EXPECT_EQ(NachCp1252(QString(QChar(f.zeichen))), byte) << int(f.byte);
    }
}

TEST(Cp1252, FremdeZeichenWerdenFragezeichen)
{
    EXPECT_EQ(NachCp1252(QStringLiteral("Łódź")), QByteArray("?\xF3" "d?"));
    // C1 controls that the code page assigns elsewhere.
    EXPECT_EQ(NachCp1252(QString(QChar(0x0080))), QByteArray("?"));
    EXPECT_EQ(NachCp1252(QString(QChar(0x009F))), QByteArray("?"));
    // A character beyond the basic plane is one "?"; so is a lone surrogate.
    EXPECT_EQ(NachCp1252(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
    EXPECT_EQ(NachCp1252(QString(QChar(0xD800)) + QLatin1Char('x')), QByteArray("?x"));
    EXPECT_EQ(NachCp1252(QStringLiteral("Düngejahr €")), QByteArray("D\xFCngejahr \x80"));
}

} // namespace
