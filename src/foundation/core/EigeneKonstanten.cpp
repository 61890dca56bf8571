/*
 * Defines the shared hooks with harmless defaults, so a control may call any hook before the
 * program installs the real calculator, date picker or notice handler.
 */
#include "foundation/core/EigeneKonstanten.h"

namespace {
long double keinRechner()
{
    return 0;
}
void keinKopieren() {}
int keineDatumsauswahl(QWidget*)
{
    return -1;
}
} // namespace

bool EingabeGeaendert = false;
THinweisProc HinweisProc = &KeinHinweis;
TTaschenrechnerProc TaschenrechnerProc = &keinRechner;
TTaschenrechnerKopierenProc TaschenrechnerKopierenProc = &keinKopieren;
TFormatMeldungProc FormatMeldungProc = &FormatMeldung;
TMeldungsTextProc MeldungsTextProc = &MeldungsText;
TDatumAuswahlProc DatumAuswahlProc = &keineDatumsauswahl;

void KeinHinweis(const QString&) {}

QString FormatMeldung(const QString& format, const QString& text)
{
    QString ergebnis = format;
    // Only the first "%s" is replaced. A format without one comes back unchanged, and a "%s"
    // inside the inserted text is not scanned again.
    const qsizetype pos = ergebnis.indexOf(QStringLiteral("%s"));
    if (pos >= 0)
        ergebnis.replace(pos, 2, text);
    return ergebnis;
}

QString MeldungsText(const QString& standardText, const QString& eigenerText)
{
    return eigenerText.trimmed().isEmpty() ? standardText : eigenerText;
}
