/*
 * Wraps the library's entry and exit with the hint hook: entry records the entry text and enters
 * edit mode, and a successful exit clears that text.
 */
#include "foundation/controls/DBStringEdit.h"

TDBStringEdit::TDBStringEdit(QWidget* eltern)
    : tv::DatenEdit(eltern)
{
    verhalten().tastatur().enter = true;
    verhalten().tastatur().pfeile = true;
}

void TDBStringEdit::DoEnter()
{
    verhalten().hinweisEintritt();
    verhalten().setzeEintrittsText(text());
    bindung().eintrittBearbeiten(NurLesen(), isEnabled());
    tv::DatenEdit::DoEnter();
}

void TDBStringEdit::DoExit()
{
    // When the exit is refused, the focus has come back, so the hint and entry text are kept.
    if (!BibliothekExit())
        return;
    verhalten().hinweisAustritt();
    verhalten().setzeEintrittsText(QString());
}
