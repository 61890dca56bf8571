#pragma once

#include <QByteArray>
#include <QDate>
#include <QSize>
#include <QString>

#include <cstdint>
#include <stdexcept>

class QFontMetrics;

namespace tv {
class DbDataSet;
}

// Numbers and text. "Extended" is long double (80-bit on x86-64).
QString FormatZahl(int n, long double x);
QString FormatZahl1(long double x);
QString FormatZahl2(long double x);
QString FormatZahl3(long double x);
QString FormatZahl4(long double x);
long double Dividiere(long double a, long double b);
QString KommaZuPunkt(const QString& s);
QString ZuDezimaltrenner(const QString& s);
QString LinksAuffuellen(const QString& s, int breite);

// Windows-1252 text, the single-byte code page of the export files and the
// checksum. Characters outside the code page become "?".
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
bool LaendereinstellungFehlerhaft();
QString ProgrammVerzeichnis(); // ends in "/"
QString MacAdresse();
int32_t RechnerKennung();
void SanduhrAn();
void SanduhrAus();
void TastaturpufferLeeren();

// Dataset states.
void DataSetEditieren(tv::DbDataSet& d);
void DataSetSpeichern(tv::DbDataSet& d);
void DataSetAbbrechen(tv::DbDataSet& d);

// Dialogs. DatumEingabe returns a null date when not confirmed or when the
// text is no valid date (after the message).
QDate DatumEingabe(const QString& prompt);
QSize DurchschnittsZeichenbreite(const QFontMetrics& metrik);

// Connection strings (used by the connection's setters only).
QString ConnStrAccess(const QString& name);
QString ConnStrAccessPasswort(const QString& name, const QString& passwort);
QString ConnStrDBase(const QString& verzeichnis);
