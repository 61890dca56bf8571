#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <stdexcept>

class QLocale;

// Numbers and text. "Extended" is long double (80-bit on x86-64).
// FormatZahl: |x| with n decimals (n clamped to 0..8), decimal mark always
// ",", no thousands separator, "-" for every negative value (also when it
// rounds to zero; not for -0). NaN and infinities show as 0; a magnitude
// beyond the signed 64-bit range is written with all its digits (in fixed
// notation, never clamped).
QString FormatZahl(int n, long double x);
QString FormatZahl1(long double x);
QString FormatZahl2(long double x);
QString FormatZahl3(long double x);
QString FormatZahl4(long double x);
// The whole-number cells of the balance result grids: x rounded to the nearest
// integer, halves to even, as a plain integer; "-" only when the rounded value
// is negative, so a value between -0.5 and 0 shows "0" (FormatZahl(0, x)
// would show "-0").
QString GanzzahlText(long double x);
long double Dividiere(long double a, long double b);
QString KommaZuPunkt(const QString& s);
// With the decimal separator of the default locale.
QString ZuDezimaltrenner(const QString& s);
QString ZuDezimaltrenner(const QString& s, const QString& dezimaltrenner);
QString LinksAuffuellen(const QString& s, int breite);
// Without blanks and control characters (codes 0 to 32) at either end.
QString OhneSteuerzeichenRand(const QString& s);

namespace tv {
// Reads a number written with "," or "." as decimal separator (blanks around
// it allowed); false for anything else, an empty text included.
bool ZahlAusText(const QString& text, long double& wert);
} // namespace tv

// Windows-1252 text, the single-byte code page of the export files and the
// checksum. Characters outside the code page become "?"; the five unassigned
// bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to U+0081 etc. both ways.
QByteArray NachCp1252(const QString& s);
QString VonCp1252(const QByteArray& bytes);

// Checksum over the Windows-1252 bytes of the text.
int32_t TextPruefsumme(const QByteArray& cp1252);
int32_t TextPruefsumme(const QString& s);

// Input-output failure of the checksum trailer.
class EinAusgabeFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Appends the 10-character checksum trailer to the written and closed file.
// Throws EinAusgabeFehler when the file cannot be read or appended to.
void PruefsummeAnhaengen(const QString& dateiname);

// Messages, through the one dialog service.
bool FrageJaNein(const QString& text);
void HinweisOK(const QString& text);
void Piepton();

// Environment.

// The six regional-format settings the program depends on.
struct Laendereinstellung {
    QString waehrung;   // the whole currency symbol
    QString tausender;  // thousands separator
    QString dezimal;    // decimal separator
    QString datum;      // date separator
    QString zeit;       // time separator
    QString liste;      // list separator
    bool operator==(const Laendereinstellung&) const = default;
};
// Read from a locale: the separators of date and time are the first
// non-letter between the fields of its short formats; the list separator is
// ";" when the decimal separator is ",", else ",".
Laendereinstellung LaendereinstellungAus(const QLocale& locale);
// Checks the settings of QLocale::system(). True (after the message) when
// any of them differs from the German one.
bool LaendereinstellungFehlerhaft();
bool LaendereinstellungFehlerhaft(const Laendereinstellung& einstellung);

QString ProgrammVerzeichnis(); // ends in "/"

// One network interface as the machine number sees it.
struct Netzadapter {
    QString name;
    bool loopback = false;
    QByteArray hardwareAdresse; // raw bytes; only 6-byte addresses count
};
// The interfaces of this machine.
QList<Netzadapter> Netzadapterliste();
// The address of the first interface by name that is not loopback and has a
// non-zero 6-byte address, as "AA-BB-CC-DD-EE-FF"; else "mac not found".
QString MacAdresse();
QString MacAdresse(const QList<Netzadapter>& adapter);
int32_t RechnerKennung();
int32_t RechnerKennung(const QList<Netzadapter>& adapter);
void SanduhrAn();
void SanduhrAus();
void TastaturpufferLeeren();


// Day, month and year in German order, split by `trenner`, each part digits
// only; a year of one or two digits: 00-49 are 2000-2049, 50-99 are
// 1950-1999. A null date when the text is no valid date.
QDate DatumAusText(const QString& text, const QString& trenner = QStringLiteral("."));
// The message for a typed text that is no date; it names the form expected.
QString KeinDatumText(const QString& text);
// Serial day number of a date: days since 30 December 1899.
int DatumZuSerial(const QDate& datum);
QDate SerialZuDatum(int serial);
