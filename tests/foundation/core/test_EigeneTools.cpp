/*
 * Checks the shared helper routines with GoogleTest: decimal-comma number formatting and parsing,
 * the text checksum over Windows-1252 bytes and the ten-character trailer PruefsummeAnhaengen
 * writes onto a file, trimming and separator routines, integer rounding, guarded division, and the
 * message, hourglass and program-directory hooks. Parameterized suites run ZahlFall and SummenFall
 * rows through a single assertion each, and their PrintTo overloads name the failing row. The
 * message test installs a SkriptMeldungen whose queued answers and recorded lists stand in for the
 * dialogs that FrageJaNein, HinweisOK, Piepton and the cursor routines reach.
 */
#include "foundation/core/EigeneTools.h"
#include "support/kern/SkriptMeldungen.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iomanip>
#include <limits>

namespace {

// Converts to std::string so EXPECT_EQ can compare against plain char literals and print readable
// text on failure.
std::string s(const QString& t)
{
    return t.toStdString();
}

// ---------------------------------------------------------------------------
// Number display format

struct ZahlFall {
    // n is the number of decimal places asked for, x the value and erwartet the exact expected
    // text with a comma as separator.
    int n;
    long double x;
    const char* erwartet;
};

// GoogleTest finds this overload by argument lookup and uses it to name a failing parameter row
// instead of dumping raw bytes.
void PrintTo(const ZahlFall& f, std::ostream* os)
{
    // All digits of the stored value: what the rounding sees.
    *os << "FormatZahl(" << f.n << ", " << std::setprecision(21) << f.x << ")";
}

class FormatZahlTest : public ::testing::TestWithParam<ZahlFall> {};

TEST_P(FormatZahlTest, GibtErwartetenText)
{
    const ZahlFall& f = GetParam();
    EXPECT_EQ(s(FormatZahl(f.n, f.x)), f.erwartet);
}

// Used by the Grenzfaelle rows, whose expectations show that NaN and both infinities print as zero
// with n places.
constexpr long double nan_ = std::numeric_limits<long double>::quiet_NaN();
constexpr long double inf_ = std::numeric_limits<long double>::infinity();

// The expectations show the 0.001 counts in units of the last kept place: 0.994999 with n = 2 is
// 99.4999 hundredths, plus 0.001 gives 99.5009 and so "1,00", while 0.00489 is 0.489 hundredths,
// becomes 0.490 and stays "0,00".
INSTANTIATE_TEST_SUITE_P(
    Rundung, FormatZahlTest,
    ::testing::Values(
        // The added 0.001 lifts exact halves and values stored just below a
        // half (1.005, 0.95, 2.0005 are slightly less in binary).
        ZahlFall{1, 2.25, "2,3"}, ZahlFall{2, 0.125, "0,13"}, ZahlFall{2, 1.004, "1,00"},
        ZahlFall{2, 0.0, "0,00"}, ZahlFall{3, 0.0005, "0,001"}, ZahlFall{1, 12345.67, "12345,7"},
        ZahlFall{2, 1.005, "1,01"}, ZahlFall{2, 0.005, "0,01"}, ZahlFall{1, 0.95, "1,0"},
        ZahlFall{3, 2.0005, "2,001"}, ZahlFall{2, 0.994999, "1,00"}, ZahlFall{1, 0.04999, "0,1"},
        ZahlFall{2, 0.00489, "0,00"}, ZahlFall{2, 99.995, "100,00"}, ZahlFall{3, 0.04, "0,040"},
        ZahlFall{4, 1.23456789, "1,2346"}, ZahlFall{8, 1.0, "1,00000000"}, ZahlFall{8, 0.000000005, "0,00000001"},
        ZahlFall{2, 1.005L, "1,01"}, ZahlFall{1, 0.25L, "0,3"},
        // n = 0: halves to even, nothing added.
        ZahlFall{0, 2.5, "2"}, ZahlFall{0, 3.5, "4"}, ZahlFall{0, 0.5, "0"}, ZahlFall{0, 1.5, "2"},
        ZahlFall{0, 2.5000001, "3"}, ZahlFall{0, 1e15, "1000000000000000"}));

// A negative value that rounds to zero keeps its sign ("-0,0", "-0"), but an input of negative
// zero prints without one.
INSTANTIATE_TEST_SUITE_P(
    Vorzeichen, FormatZahlTest,
    ::testing::Values(ZahlFall{1, -0.04, "-0,0"}, ZahlFall{0, -2.5, "-2"}, ZahlFall{0, -0.4, "-0"},
                      ZahlFall{2, -1e-20, "-0,00"}, ZahlFall{2, -0.0, "0,00"}, ZahlFall{0, -0.0, "0"},
                      ZahlFall{2, -1234.5678, "-1234,57"}, ZahlFall{2, -1e15, "-1000000000000000,00"}));

INSTANTIATE_TEST_SUITE_P(
    Grenzfaelle, FormatZahlTest,
    ::testing::Values(ZahlFall{2, nan_, "0,00"}, ZahlFall{1, inf_, "0,0"}, ZahlFall{0, -inf_, "0"},
                      ZahlFall{2, 1e15, "1000000000000000,00"},
                      // Beyond the 64-bit range every digit is written, in
                      // fixed notation (exactly representable values).
                      ZahlFall{2, 1e20L, "100000000000000000000,00"}, ZahlFall{0, 9.3e18L, "9300000000000000000"},
                      ZahlFall{0, -1e19L, "-10000000000000000000"}, ZahlFall{8, 1e11L, "100000000000,00000000"},
                      ZahlFall{1, 1e25L, "10000000000000000000000000,0"},
                      // n outside 0..8 is clamped.
                      ZahlFall{-1, 2.5, "2"}, ZahlFall{9, 1.0, "1,00000000"}, ZahlFall{100, 0.5, "0,50000000"}));

// Each short form is FormatZahl with one to four places; 3.14159 shows the rounding at every
// width.
TEST(FormatZahl, KurzformenHabenIhreStellenzahl)
{
    EXPECT_EQ(s(FormatZahl1(3.14159)), "3,1");
    EXPECT_EQ(s(FormatZahl2(3.14159)), "3,14");
    EXPECT_EQ(s(FormatZahl3(3.14159)), "3,142");
    EXPECT_EQ(s(FormatZahl4(3.14159)), "3,1416");
}

// Accepts a comma or a point as separator, blanks around the number and a leading minus; rejects
// empty text, trailing units, exponents and the words for infinity or NaN.
TEST(ZahlAusText, KommaOderPunktSonstNichts)
{
    const struct {
        const char* text;
        bool ok;
        long double wert;
    } faelle[] = {
        {"12,5", true, 12.5L}, {" -3 ", true, -3.0L}, {"0,0", true, 0.0L}, {"1.5", true, 1.5L},
        {"", false, 0},        {"  ", false, 0},      {"1,5 kg", false, 0}, {"a", false, 0},
        // what the digits and a separator do not write
        {"1e5", false, 0},     {"inf", false, 0},     {"nan", false, 0},    {"-infinity", false, 0},
    };
    for (const auto& f : faelle) {
        // Starts at -99 so that a failed parse which still writes the output is caught by the else
        // branch.
        long double w = -99;
        EXPECT_EQ(tv::ZahlAusText(QString::fromUtf8(f.text), w), f.ok) << f.text;
        if (f.ok)
            EXPECT_EQ(w, f.wert) << f.text;
        else
            EXPECT_EQ(w, -99) << "unchanged on failure: " << f.text;
    }
}

// ---------------------------------------------------------------------------
// Text checksum

struct SummenFall {
    QByteArray bytes;
    // The checksum is a signed 32-bit value, so wrapped results are negative.
    int32_t erwartet;
};

void PrintTo(const SummenFall& f, std::ostream* os)
{
    *os << "TextPruefsumme(" << f.bytes.toHex(' ').toStdString() << ")";
}

class TextPruefsummeTest : public ::testing::TestWithParam<SummenFall> {};

TEST_P(TextPruefsummeTest, UeberBytes)
{
    EXPECT_EQ(TextPruefsumme(GetParam().bytes), GetParam().erwartet) << GetParam().bytes.toStdString();
}

// Bytes up to 32 at both ends are ignored, so " abc\r\n\t" equals "abc". Each byte shifts the sum
// seven bits and adds its value: "abc" = 97·16384 + 98·128 + 99 = 1601891.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TextPruefsummeTest,
    ::testing::Values(SummenFall{"", 0}, SummenFall{"   ", 0}, SummenFall{"\t\r\n\x01 ", 0},
                      SummenFall{"abc", 1601891}, SummenFall{" abc\r\n\t", 1601891},
                      SummenFall{"ABC", 1073475}, // case counts
                      SummenFall{"zzzz", 22986379},
                      SummenFall{"zzzzz", -10534942}, // the shift wraps past 2^31
                      SummenFall{"\xE4", 228},        // bytes count unsigned
                      SummenFall{"?\x7F~d", 1},       // 4 * 33554393: a remainder of 0 becomes 1
                      SummenFall{"a b", 97 * 128 * 128 + 32 * 128 + 98}));

// Text is first turned into Windows-1252 bytes, so "ä" counts as 228 and "€" as 0x80.
TEST(TextPruefsumme, TextZaehltInWindows1252Bytes)
{
    EXPECT_EQ(TextPruefsumme(QStringLiteral("ä")), 228); // UTF-8 would give 25124
    EXPECT_EQ(TextPruefsumme(QStringLiteral("€")), 0x80);
    EXPECT_EQ(TextPruefsumme(QStringLiteral(" abc\r\n\t")), 1601891);
    EXPECT_EQ(TextPruefsumme(QStringLiteral("MAC NOT FOUND")), -7317731);
    EXPECT_EQ(TextPruefsumme(QStringLiteral("Düngejahr")), TextPruefsumme(QByteArray("D\xFCngejahr")));
}

// ---------------------------------------------------------------------------
// Checksum trailer

class PruefsummeAnhaengenTest : public ::testing::Test {
protected:
    // A fresh directory for every test, removed with the fixture.
    QTemporaryDir verzeichnis;

    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a failed open is still reported.
    QString datei(const QByteArray& inhalt)
    {
        const QString pfad = verzeichnis.filePath(QStringLiteral("export.txt"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    static QByteArray lesen(const QString& pfad)
    {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The trailer is the checksum right-aligned in ten characters. The trailing CR LF does not change
// the sum, because the ends are trimmed.
TEST_F(PruefsummeAnhaengenTest, HaengtZehnZeichenOhneZeilenendeAn)
{
    const QString pfad = datei("abc\r\n");
    PruefsummeAnhaengen(pfad);
    EXPECT_EQ(lesen(pfad), QByteArray("abc\r\n   1601891"));
}

// Bytes from code 26 onward stay in the file but are left out of the sum, and the trailer still
// goes at the very end.
TEST_F(PruefsummeAnhaengenTest, Code26BeendetDenGezaehltenInhalt)
{
    const QString pfad = datei("abc\r\n\x1A" "danach");
    PruefsummeAnhaengen(pfad);
    EXPECT_EQ(lesen(pfad), QByteArray("abc\r\n\x1A" "danach   1601891"));
}

// Raw bytes are summed without decoding; the trailing tab and CR LF are trimmed, so the sum equals
// that of "Name\t\xE4\t\r\n-5".
TEST_F(PruefsummeAnhaengenTest, ZaehltDieRohenBytes)
{
    const QString pfad = datei("Name\t\xE4\t\r\n-5\t\r\n");
    PruefsummeAnhaengen(pfad);
    const QByteArray inhalt = lesen(pfad);
    const int32_t h = TextPruefsumme(QByteArray("Name\t\xE4\t\r\n-5"));
    EXPECT_EQ(inhalt, QByteArray("Name\t\xE4\t\r\n-5\t\r\n") + LinksAuffuellen(QString::number(h), 10).toLatin1());
}

// An empty file sums to 0, which is padded to ten characters.
TEST_F(PruefsummeAnhaengenTest, LeereDateiBekommtNull)
{
    const QString pfad = datei("");
    PruefsummeAnhaengen(pfad);
    EXPECT_EQ(lesen(pfad), QByteArray("         0"));
}

TEST_F(PruefsummeAnhaengenTest, FehlendeDateiWirftEinAusgabeFehler)
{
    const QString pfad = verzeichnis.filePath(QStringLiteral("fehlt.txt"));
    // A missing file raises EinAusgabeFehler.
    EXPECT_THROW(PruefsummeAnhaengen(pfad), EinAusgabeFehler);
    EXPECT_FALSE(QFile::exists(pfad)); // not created by the append either
}

// ---------------------------------------------------------------------------
// Small text and number routines

TEST(LinksAuffuellen, TrimmtSteuerzeichenUndFuelltLinksAuf)
{
    // The text is trimmed at both ends, then padded with spaces on the left up to the width.
    // Longer text is not cut, and width 0 leaves the text unchanged.
    EXPECT_EQ(s(LinksAuffuellen(QStringLiteral(" 42 "), 5)), "   42");
    EXPECT_EQ(s(LinksAuffuellen(QStringLiteral("123456789012"), 10)), "123456789012");
    EXPECT_EQ(s(LinksAuffuellen(QStringLiteral("\t-5\r\n"), 4)), "  -5");
    EXPECT_EQ(s(LinksAuffuellen(QString(), 3)), "   ");
    EXPECT_EQ(s(LinksAuffuellen(QStringLiteral("abc"), 0)), "abc");
    // Only codes 0 to 32 are trimmed; a no-break space stays.
    EXPECT_EQ(LinksAuffuellen(QStringLiteral("\u00A0x"), 3), QStringLiteral(" \u00A0x"));
}

TEST(OhneSteuerzeichenRand, NurCodesBis32AnDenEnden)
{
    EXPECT_EQ(s(OhneSteuerzeichenRand(QStringLiteral(" \t a b\r\n\x01"))), "a b");
    EXPECT_EQ(s(OhneSteuerzeichenRand(QStringLiteral("\x1F\x20"))), "");
    EXPECT_EQ(OhneSteuerzeichenRand(QStringLiteral("\u00A0x\u00A0")), QStringLiteral("\u00A0x\u00A0"));
}

TEST(KommaZuPunkt, ErsetztJedesKomma)
{
    // Only an empty string becomes "0.0"; a blank stays as it is.
    EXPECT_EQ(s(KommaZuPunkt(QString())), "0.0");
    EXPECT_EQ(s(KommaZuPunkt(QStringLiteral("1,5"))), "1.5");
    EXPECT_EQ(s(KommaZuPunkt(QStringLiteral("1,234,5"))), "1.234.5");
    EXPECT_EQ(s(KommaZuPunkt(QStringLiteral(" "))), " ");
}

TEST(ZuDezimaltrenner, FolgtDemDezimaltrenner)
{
    EXPECT_EQ(s(ZuDezimaltrenner(QString())), "0,0");
    EXPECT_EQ(s(ZuDezimaltrenner(QStringLiteral("1.5"))), "1,5"); // tests run in de_DE
    EXPECT_EQ(s(ZuDezimaltrenner(QStringLiteral("1.5"), QStringLiteral(","))), "1,5");
    EXPECT_EQ(s(ZuDezimaltrenner(QStringLiteral("1,5"), QStringLiteral("."))), "1.5");
    EXPECT_EQ(s(ZuDezimaltrenner(QStringLiteral("1.5"), QStringLiteral("."))), "1.5");
    EXPECT_EQ(ZuDezimaltrenner(QStringLiteral("1,5"), QStringLiteral("\u066B")), QStringLiteral("1\u066B5"));
    EXPECT_EQ(s(ZuDezimaltrenner(QString(), QStringLiteral("."))), "0,0");
}

// Halves round to the even neighbour (1234567.5 gives 1234568, 100.5 gives 100). A result of
// negative zero prints as "0", and NaN or infinity as "0".
TEST(GanzzahlText, GerundetHalbeZurGeradenOhneMinusNull)
{
    const struct {
        long double x;
        const char* erwartet;
    } faelle[] = {
        {0, "0"},          {2.5L, "2"},   {3.5L, "4"},     {-2.5L, "-2"},  {-3.5L, "-4"},
        {-0.3L, "0"},      {-0.5L, "0"},  {-0.51L, "-1"},  {0.49L, "0"},   {1234567.5L, "1234568"},
        {-17.2L, "-17"},   {99.5L, "100"}, {100.5L, "100"}, {-0.0L, "0"},
        {-1.5L, "-2"},     {99.999L, "100"}, {1234567.49L, "1234567"},
        {std::numeric_limits<long double>::quiet_NaN(), "0"},
        {std::numeric_limits<long double>::infinity(), "0"},
        // beyond the 64-bit range: all digits, no clamp, no exponent
        {1e19L, "10000000000000000000"}, {-1e25L, "-10000000000000000000000000"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(s(GanzzahlText(f.x)), f.erwartet) << static_cast<double>(f.x);
}

TEST(Dividiere, NullBeiNullteiler)
{
    // Any zero divisor, negative zero included, returns 0 instead of an infinity or NaN.
    EXPECT_EQ(Dividiere(5, 0), 0.0L);
    EXPECT_EQ(Dividiere(0, 0), 0.0L);
    EXPECT_EQ(Dividiere(-6, -0.0L), 0.0L);
    EXPECT_EQ(Dividiere(7, 2), 3.5L);
    EXPECT_EQ(Dividiere(1, 3), 1.0L / 3.0L);
}

// ---------------------------------------------------------------------------
// Messages, hourglass, program directory

TEST(Meldungen, MeldungenUndSanduhrGehenDurchDenDienst)
{
    SkriptMeldungen skript;
    // The queued answers are used in order: the first question gets yes, the next gets no.
    skript.frage(true, QStringLiteral("Löschen?")).frage(false);
    EXPECT_TRUE(FrageJaNein(QStringLiteral("Löschen?")));
    EXPECT_FALSE(FrageJaNein(QStringLiteral("Noch einmal?")));
    HinweisOK(QStringLiteral("Fertig"));
    Piepton();
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Fertig")});
    EXPECT_EQ(skript.pieptoene, 1);

    SanduhrAn();
    EXPECT_TRUE(skript.cursorAktiv);
    SanduhrAus();
    EXPECT_FALSE(skript.cursorAktiv);
    // cursorAnAufrufe counts SanduhrAn calls; cursorAktiv only reflects the latest call.
    EXPECT_EQ(skript.cursorAnAufrufe, 1);
}

TEST(ProgrammVerzeichnis, IstVerzeichnisDesProgramms)
{
    // The path ends in a slash, so a file name can be appended directly, as the next check does
    // with the test binary's own name.
    const QString verzeichnis = ProgrammVerzeichnis();
    EXPECT_TRUE(verzeichnis.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFile::exists(verzeichnis + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

} // namespace
