#include "foundation/EigeneKonstanten.h"

bool EingabeGeaendert = false;
THinweisProc HinweisProc = &KeinHinweis;
// The calculator unit installs its two targets at program start; until then
// "?" yields 0 and the copy does nothing.
TTaschenrechnerProc TaschenrechnerProc = [] { return 0.0L; };
TTaschenrechnerKopierenProc TaschenrechnerKopierenProc = [] {};
TFormatMeldungProc FormatMeldungProc = &FormatMeldung;
TMeldungsTextProc MeldungsTextProc = &MeldungsText;

void KeinHinweis(const QString&) {}

QString FormatMeldung(const QString& format, const QString& text)
{
    QString ergebnis = format;
    const qsizetype pos = ergebnis.indexOf(QStringLiteral("%s"));
    if (pos >= 0)
        ergebnis.replace(pos, 2, text);
    return ergebnis;
}

QString MeldungsText(const QString& standardText, const QString& eigenerText)
{
    return eigenerText.trimmed().isEmpty() ? standardText : eigenerText;
}
