#include "foundation/controls/DBStringEdit.h"

#include <QKeyEvent>

TDBStringEdit::TDBStringEdit(QWidget* eltern)
    : tv::DatenEdit(eltern)
{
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
    if (!BibliothekExit())
        return;
    verhalten().hinweisAustritt();
    verhalten().setzeEintrittsText(QString());
}

void TDBStringEdit::KeyDown(QKeyEvent* e)
{
    BibliothekKeyDown(e);
    if (!e->isAccepted())
        verhalten().navigiere(e, false, true);
}

void TDBStringEdit::KeyPress(QKeyEvent* e, QChar taste)
{
    if (taste == u'\r')
        verhalten().navigiere(e, true, false);
    else
        BibliothekKeyPress(e, taste);
}
