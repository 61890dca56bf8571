/*
 * Defines the shared input-changed flag and the replaceable hooks for hints, the pocket calculator
 * and message texts, each set to its default routine here.
 */
#include "foundation/EigeneKonstanten.h"

#include "foundation/Taschen_rechner.h"

bool EingabeGeaendert = false;
THinweisProc HinweisProc = &KeinHinweis;
TTaschenrechnerProc TaschenrechnerProc = &TaschenrechnerWert;
TTaschenrechnerKopierenProc TaschenrechnerKopierenProc = &TaschenrechnerKopieren;
TFormatMeldungProc FormatMeldungProc = &FormatMeldung;
TMeldungsTextProc MeldungsTextProc = &MeldungsText;

void KeinHinweis(const QString&) {}

QString FormatMeldung(const QString& format, const QString& text)
{
    QString ergebnis = format;
    // Only the first %s is replaced: "Wert %s (%s)" with "5" gives "Wert 5 (%s)".
    const qsizetype pos = ergebnis.indexOf(QStringLiteral("%s"));
    if (pos >= 0)
        ergebnis.replace(pos, 2, text);
    return ergebnis;
}

QString MeldungsText(const QString& standardText, const QString& eigenerText)
{
    // A text of blanks only counts as absent, so the standard text is used.
    return eigenerText.trimmed().isEmpty() ? standardText : eigenerText;
}
