/*
 * Gathers the helper routines the rest of the program shares. It formats fixed-point numbers with
 * a decimal comma, parses numbers and swaps separators, and computes a text checksum over
 * Windows-1252 bytes, which it can append to a file. It forwards message and cursor calls to the
 * current dialog service, checks the system's regional settings and builds a machine identifier
 * from network adapter addresses. It also drains typed-ahead keys and converts between dates,
 * texts and serial day numbers. Most routines stand alone. RechnerKennung builds on MacAdresse and
 * TextPruefsumme, and the message wrappers go through dialogdienst().
 */
#include "foundation/core/EigeneTools.h"

#include "foundation/core/Dialogdienst.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLocale>
#include <QNetworkInterface>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

unsigned zeichencode(QChar c)
{
    return c.unicode();
}
unsigned zeichencode(char c)
{
    return static_cast<unsigned char>(c);
}

// Trims characters with codes 0 to 32 at both ends; QString::trimmed() would
// also take Unicode spaces and keep most control characters.
template <typename Text>
Text ohneSteuerzeichenRand(const Text& s)
{
    qsizetype anfang = 0;
    qsizetype ende = s.size();
    // Comparing codes rather than using isSpace trims tabs, line breaks and NUL but keeps a
    // non-breaking space (code 160).
    while (anfang < ende && zeichencode(s.at(anfang)) <= 32)
        ++anfang;
    while (ende > anfang && zeichencode(s.at(ende - 1)) <= 32)
        --ende;
    return s.mid(anfang, ende - anfang);
}

// The decimal digits of a finite whole number >= 0. Beyond the signed
// 64-bit range the digits come from the extended value itself, never from
// a clamped or overflowed integer.
QString ganzeZiffern(long double ganz)
{
    constexpr long double grenze = 9223372036854775808.0L; // 2^63
    // Below 2^63 the cast to qint64 is exact for a whole number; a larger value would overflow it.
    if (ganz < grenze)
        return QString::number(static_cast<qint64>(ganz));
    // Fixed form with precision 0 prints every integer digit. If the digits do not fit the buffer,
    // to_chars reports an error and an empty text is returned.
    char puffer[5000];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, ganz, std::chars_format::fixed, 0);
    return fehler == std::errc() ? QString::fromLatin1(puffer, ende - puffer) : QString();
}

} // namespace

// ---------------------------------------------------------------------------
// Numbers and text

QString FormatZahl(int n, long double x)
{
    // Exact powers of ten in extended precision; the added 0.001 is the
    // extended constant nearest to it, so the rounding of display, print and
    // export agrees to the last digit.
    static constexpr long double zehnHoch[] = {1.0L,     10.0L,     100.0L,     1000.0L,    10000.0L,
                                               100000.0L, 1000000.0L, 10000000.0L, 100000000.0L};
    // Precision is limited to the table of powers of ten: n=12 formats with 8 places and a
    // negative n with none. NaN and infinities print as 0.
    n = std::clamp(n, 0, 8);
    if (!std::isfinite(x))
        x = 0.0L;
    const bool negativ = x < 0.0L; // false for -0
    const long double betrag = std::fabs(x);
    // Example: n=2, x=-1.005 gives betrag 1.005 and y about 100.501. gerundet is then 101, the
    // digits "101" get a comma before the last two, "1,01", and the sign gives "-1,01".
    const long double y = n == 0 ? betrag : betrag * zehnHoch[n] + 0.001L;
    // Round to nearest, halves to even (the default rounding mode).
    const long double gerundet = std::nearbyint(y);
    QString ziffern = ganzeZiffern(gerundet);
    if (n > 0) {
        // Leading zeros pad the digits to n+1 so that one digit stands before the comma. Example:
        // n=3, x=0.05 gives gerundet 50, then "0050" and finally "0,050".
        if (ziffern.size() <= n)
            ziffern.prepend(QString(n + 1 - ziffern.size(), QLatin1Char('0')));
        ziffern.insert(ziffern.size() - n, QLatin1Char(','));
    }
    return negativ ? QLatin1Char('-') + ziffern : ziffern;
}

QString FormatZahl1(long double x)
{
    return FormatZahl(1, x);
}
QString FormatZahl2(long double x)
{
    return FormatZahl(2, x);
}
QString FormatZahl3(long double x)
{
    return FormatZahl(3, x);
}
QString FormatZahl4(long double x)
{
    return FormatZahl(4, x);
}

QString GanzzahlText(long double x)
{
    // Unlike FormatZahl, a half goes to even with no nudge, and a result of -0 prints as "0": 2.5
    // gives "2" and -0.4 gives "0".
    const long double gerundet = std::nearbyint(std::isfinite(x) ? x : 0.0L);
    if (gerundet == 0.0L)
        return QStringLiteral("0");
    const QString ziffern = ganzeZiffern(std::fabs(gerundet));
    return gerundet < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

long double Dividiere(long double a, long double b)
{
    // Division by zero yields 0 rather than an infinity or NaN.
    return b == 0.0L ? 0.0L : a / b;
}

QString KommaZuPunkt(const QString& s)
{
    // An empty text becomes "0.0" rather than an empty string.
    if (s.isEmpty())
        return QStringLiteral("0.0");
    QString ergebnis = s;
    return ergebnis.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString ZuDezimaltrenner(const QString& s)
{
    return ZuDezimaltrenner(s, QLocale().decimalPoint());
}

QString ZuDezimaltrenner(const QString& s, const QString& dezimaltrenner)
{
    if (s.isEmpty())
        return QStringLiteral("0,0");
    QString ergebnis = s;
    // For a comma locale, dots become commas; otherwise commas become the locale's separator, so
    // "1,5" with "." gives "1.5". An empty input gives "0,0" whatever the separator.
    if (dezimaltrenner == QLatin1String(","))
        return ergebnis.replace(QLatin1Char('.'), QLatin1Char(','));
    return ergebnis.replace(QLatin1Char(','), dezimaltrenner);
}

QString OhneSteuerzeichenRand(const QString& s)
{
    return ohneSteuerzeichenRand(s);
}

QString LinksAuffuellen(const QString& s, int breite)
{
    const QString kern = ohneSteuerzeichenRand(s);
    // Right-aligns to the given width and never cuts a longer text. Example: " 42 " with breite 5
    // gives "   42".
    return kern.size() >= breite ? kern : QString(breite - kern.size(), QLatin1Char(' ')) + kern;
}

namespace tv {

bool ZahlAusText(const QString& text, long double& wert)
{
    QString t = text.trimmed();
    const QString dezimal = QLocale().decimalPoint();
    // The locale's decimal point and a comma both become a dot, so "1,5" and "1.5" read the same
    // under any locale. A group separator is not removed, so "1.000,5" becomes "1.000.5" and is
    // refused.
    if (!dezimal.isEmpty())
        t.replace(dezimal.at(0), QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // toLatin1 turns characters outside Latin-1 into '?', which from_chars then rejects.
    const QByteArray b = t.toLatin1();
    if (b.isEmpty())
        return false;
    long double v = 0;
    // Digits with one separator only: no exponent, no "inf" or "nan".
    const auto [ende, fehler] = std::from_chars(b.constData(), b.constData() + b.size(), v, std::chars_format::fixed);
    // The whole text must be consumed, so "12abc" is refused. A leading '+' is refused as well,
    // since from_chars does not accept it.
    if (fehler != std::errc() || ende != b.constData() + b.size() || !std::isfinite(v))
        return false;
    // wert is written only on success; otherwise the caller's previous value stays.
    wert = v;
    return true;
}

} // namespace tv

int32_t TextPruefsumme(const QByteArray& cp1252)
{
    // Bytes up to code 32 at either end are ignored, so a trailing line break does not change the
    // sum. An empty or all-blank text sums to 0, while any other text gives a nonzero value.
    const QByteArray kern = ohneSteuerzeichenRand(cp1252);
    if (kern.isEmpty())
        return 0;
    int32_t h = 0;
    for (const char c : kern) {
        // Shift and add wrap in 32 bits; the remainder keeps the sign of the
        // (possibly negative) dividend.
        const uint32_t verschoben = (static_cast<uint32_t>(h) << 7) + static_cast<unsigned char>(c);
        // Example: for the bytes "AB", h becomes 65, then (65<<7)+66 = 8386.
        h = static_cast<int32_t>(verschoben) % 33554393;
    }
    return h == 0 ? 1 : h;
}

int32_t TextPruefsumme(const QString& s)
{
    // Characters outside Windows-1252 become '?' before summing, so texts that differ only in such
    // characters give the same sum.
    return TextPruefsumme(NachCp1252(s));
}

void PruefsummeAnhaengen(const QString& dateiname)
{
    QFile datei(dateiname);
    if (!datei.open(QIODevice::ReadOnly))
        throw EinAusgabeFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                   .arg(dateiname, datei.errorString())
                                   .toStdString());
    QByteArray inhalt = datei.readAll();
    const bool lesefehler = datei.error() != QFileDevice::NoError;
    datei.close();
    if (lesefehler)
        throw EinAusgabeFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                   .arg(dateiname, datei.errorString())
                                   .toStdString());
    // Code 26 ends a text file.
    const qsizetype dateiende = inhalt.indexOf('\x1A');
    // Only the bytes before the first code 26 are summed, but the sum is appended after the file's
    // full contents.
    if (dateiende >= 0)
        inhalt.truncate(dateiende);

    // The sum is right-aligned in ten characters: 8386 becomes six spaces followed by "8386", and
    // a negative sum keeps its minus sign.
    const QByteArray anhang = LinksAuffuellen(QString::number(TextPruefsumme(inhalt)), 10).toLatin1();
    // Append mode leaves the existing bytes untouched. A failed open, a short write or a failed
    // flush is reported as EinAusgabeFehler with Qt's error text.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Append) || datei.write(anhang) != anhang.size()
        || !datei.flush())
        throw EinAusgabeFehler(QStringLiteral("In die Datei \"%1\" kann nicht geschrieben werden: %2")
                                   .arg(dateiname, datei.errorString())
                                   .toStdString());
    datei.close();
}

// ---------------------------------------------------------------------------
// Messages

bool FrageJaNein(const QString& text)
{
    // Each message helper asks dialogdienst() afresh, so a service installed later, such as a
    // test's scripted one, takes effect at once.
    return tv::dialogdienst().frageJaNein(text);
}

void HinweisOK(const QString& text)
{
    tv::dialogdienst().hinweisOK(text);
}

void Piepton()
{
    tv::dialogdienst().piepton();
}

// ---------------------------------------------------------------------------
// Environment

namespace {

// The separator of a date or time format: the first non-letter after the
// first field ("dd.MM.yy" gives ".", "h:mm AP" gives ":").
QString trennzeichenAus(const QString& format)
{
    bool feldGesehen = false;
    for (const QChar c : format) {
        if (c.isLetter())
            feldGesehen = true;
        else if (feldGesehen && c != QLatin1Char('\''))
            return QString(c);
    }
    return {};
}

} // namespace

Laendereinstellung LaendereinstellungAus(const QLocale& locale)
{
    Laendereinstellung e;
    e.waehrung = locale.currencySymbol(QLocale::CurrencySymbol);
    e.tausender = locale.groupSeparator();
    e.dezimal = locale.decimalPoint();
    e.datum = trennzeichenAus(locale.dateFormat(QLocale::ShortFormat));
    e.zeit = trennzeichenAus(locale.timeFormat(QLocale::ShortFormat));
    // Qt has no list separator; the German one follows the decimal comma.
    e.liste = e.dezimal == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
    return e;
}

bool LaendereinstellungFehlerhaft()
{
    return LaendereinstellungFehlerhaft(LaendereinstellungAus(QLocale::system()));
}

bool LaendereinstellungFehlerhaft(const Laendereinstellung& e)
{
    // Only this exact German set passes. Any other set shows the notice through the dialog service
    // and returns true; a windowless service merely logs the notice.
    if (e.waehrung == QStringLiteral("€") && e.tausender == QLatin1String(".") && e.dezimal == QLatin1String(",")
        && e.datum == QLatin1String(".") && e.zeit == QLatin1String(":") && e.liste == QLatin1String(";"))
        return false;
    HinweisOK(QStringLiteral("Fehlerhafte Ländereinstellung gefunden. Bitte stellen Sie vor der Verwendung des "
                             "Programms in der Systemsteuerung im Unterpunkt Region und Sprache auf der Seite "
                             "Formate dasFormat einmal auf \"Englisch (USA)\" um dann wieder zurück auf "
                             "\"Deutsch (Deutschland)\"."));
    return true;
}

QString ProgrammVerzeichnis()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QList<Netzadapter> Netzadapterliste()
{
    QList<Netzadapter> liste;
    const QList<QNetworkInterface> schnittstellen = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& s : schnittstellen) {
        Netzadapter a;
        a.name = s.name();
        // Either the flag or the interface type marks a loopback adapter.
        a.loopback = s.flags().testFlag(QNetworkInterface::IsLoopBack) || s.type() == QNetworkInterface::Loopback;
        // Qt gives the address as hex bytes joined by ":".
        const QStringList teile = s.hardwareAddress().split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString& teil : teile) {
            bool ok = false;
            const uint byte = teil.toUInt(&ok, 16);
            // A part that is not hex, or is larger than one byte, discards the whole address.
            // MacAdresse then skips the adapter because it lacks six bytes.
            if (!ok || byte > 0xFF) {
                a.hardwareAdresse.clear();
                break;
            }
            a.hardwareAdresse.append(char(byte));
        }
        liste.append(a);
    }
    return liste;
}

QString MacAdresse()
{
    return MacAdresse(Netzadapterliste());
}

QString MacAdresse(const QList<Netzadapter>& adapter)
{
    // Sorted by name so that the same machine always yields the same number.
    QList<Netzadapter> sortiert = adapter;
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const Netzadapter& a, const Netzadapter& b) { return a.name < b.name; });
    for (const Netzadapter& a : sortiert) {
        // Adapters are skipped when they are loopback, lack exactly six bytes or have all six
        // bytes zero. The first remaining one in name order is returned as upper-case hex pairs
        // joined by "-".
        if (a.loopback || a.hardwareAdresse.size() != 6 || a.hardwareAdresse.count('\0') == 6)
            continue;
        return QString::fromLatin1(a.hardwareAdresse.toHex('-').toUpper());
    }
    // Without a usable adapter this fixed text is returned, and RechnerKennung sums it like any
    // address, so all such machines share one identifier.
    return QStringLiteral("mac not found");
}

int32_t RechnerKennung()
{
    return RechnerKennung(Netzadapterliste());
}

int32_t RechnerKennung(const QList<Netzadapter>& adapter)
{
    return TextPruefsumme(MacAdresse(adapter).trimmed().toUpper());
}

void SanduhrAn()
{
    tv::dialogdienst().cursorAn(Qt::WaitCursor);
}

void SanduhrAus()
{
    tv::dialogdienst().cursorAus();
}

namespace {

// Swallows keyboard input while the pending events are delivered.
class TastenSchlucker : public QObject {
public:
    int geschluckt = 0;

protected:
    // Returning true consumes the event before any widget sees it; all other events pass on.
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            ++geschluckt;
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void TastaturpufferLeeren()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The filter is installed on the application, so it sees key events for every object. It is a
    // stack object and is removed before it goes out of scope.
    TastenSchlucker schlucker;
    app->installEventFilter(&schlucker);
    // Keys typed ahead during long work must not reach the dialog that
    // follows. Delivering a key may post another; a few rounds drain that,
    // and the bound keeps a key-posting handler from looping forever.
    for (int runde = 0; runde < 10; ++runde) {
        schlucker.geschluckt = 0;
        QCoreApplication::processEvents();
        // A round that swallowed no key ends the draining early.
        if (schlucker.geschluckt == 0)
            break;
    }
    app->removeEventFilter(&schlucker);
}

// ---------------------------------------------------------------------------
// Dates

QDate DatumAusText(const QString& text, const QString& trenner)
{
    // Expects day, month and year in that order, each one to four ASCII digits, separated by
    // trenner. Spaces around a part are allowed.
    const QStringList teile = text.split(trenner);
    if (teile.size() != 3)
        return {};
    int zahl[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString teil = teile[i].trimmed();
        if (teil.isEmpty() || teil.size() > 4)
            return {};
        for (const QChar c : teil)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
        zahl[i] = teil.toInt();
    }
    int jahr = zahl[2];
    // A year of one or two digits is windowed: a year part "49" gives 2049 and "50" gives 1950,
    // while "0049" stays year 49.
    if (teile[2].trimmed().size() <= 2)
        jahr += jahr < 50 ? 2000 : 1900;
    const QDate datum(jahr, zahl[1], zahl[0]);
    // An impossible day such as 31 February yields an invalid QDate rather than a rolled-over one.
    return datum.isValid() ? datum : QDate();
}

QString KeinDatumText(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiges Datum. Bitte geben Sie das Datum in der Form TT.MM.JJJJ ein.")
        .arg(text);
}

namespace {
// Day 0 of the serial day numbers (30 Dec 1899), as date values count days.
const QDate serialNull(1899, 12, 30);
}

int DatumZuSerial(const QDate& datum)
{
    // daysTo counts signed days, so a date before day 0 gives a negative serial; by QDate's rules
    // an invalid date gives 0.
    return static_cast<int>(serialNull.daysTo(datum));
}

QDate SerialZuDatum(int serial)
{
    // This is the inverse of DatumZuSerial: serial 0 gives day 0 itself and serial 1 the day
    // after.
    return serialNull.addDays(serial);
}

