/*
 * Text edit bound to a dataset field that colours itself by its error-colour mode and read-only
 * state, asks for edit mode on entry and routes keys through the shared input behaviour. On entry
 * it records the text, so each later change is marked as changed against that entry text.
 */
#include "foundation/DBStringEdit.h"

#include "foundation/Farben.h"

#include <QKeyEvent>

TDBStringEdit::TDBStringEdit(QWidget* eltern)
    : tv::DatenEdit(eltern)
    , grundFarbe_(tv::FarbeNormal())
{
    tv::SetzeFarbe(this, grundFarbe_);
}

void TDBStringEdit::setRO(bool ro)
{
    ro_ = ro;
    NurLesenSchalten(ro, grundFarbe_);
}

void TDBStringEdit::setFehler_Faerben(TFehlerFaeben modus)
{
    fehlerFaerben_ = modus;
    Faerben();
}

void TDBStringEdit::Faerben()
{
    if (!Field())
        return;
    // FehlerFarbe may give no colour, and then the current colour stays; only a given colour is
    // applied.
    if (const auto farbe = tv::FehlerFarbe(fehlerFaerben_, bindung().inhalt(), ro_, grundFarbe_))
        tv::SetzeFarbe(this, *farbe);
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
    // When the base exit handling returns false, the exit hint and the stored entry text are left
    // as they are.
    if (!BibliothekExit())
        return;
    verhalten().hinweisAustritt();
    verhalten().setzeEintrittsText(QString());
}

void TDBStringEdit::Change()
{
    verhalten().aenderung(text() != verhalten().eintrittsText());
    Faerben();
}

void TDBStringEdit::KeyDown(QKeyEvent* e)
{
    BibliothekKeyDown(e);
    // Only keys the base handler left unaccepted reach navigation, which moves between controls.
    if (!e->isAccepted())
        verhalten().navigiere(e, false, true);
}

void TDBStringEdit::KeyPress(QKeyEvent* e, QChar taste)
{
    // Enter moves on to the next control and never reaches the base key handler.
    if (taste == u'\r')
        verhalten().navigiere(e, true, false);
    else
        BibliothekKeyPress(e, taste);
}
