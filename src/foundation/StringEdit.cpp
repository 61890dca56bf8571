/*
 * Line edit whose entry and exit are driven by a shared focus behaviour. It tracks whether its
 * text differs from the text it had at entry, and handles Enter, cursor keys and Esc before
 * QLineEdit does. A key reaches QLineEdit only when no rule accepted it and it is not Esc. The
 * derived search edit uses each change to save the bound dataset and jump to a matching row,
 * trying exact, case-insensitive, prefix and substring matches in turn. It clears itself on exit.
 */
#include "foundation/StringEdit.h"

#include "foundation/EigeneTools.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <exception>

TStringEdit::TStringEdit(QWidget* eltern)
    : QLineEdit(eltern)
    , verhalten_(this, [this] { DoEnter(); }, [this] { DoExit(); })
{
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

TStringEdit::~TStringEdit() = default;

void TStringEdit::setRO(bool ro)
{
    ro_ = ro;
    // Nothing more happens when the read-only state is unchanged, so the saved colour is not
    // overwritten by the read-only look.
    if (ro == isReadOnly())
        return;
    setReadOnly(ro);
    // The colour is saved before the read-only look applies, so switching back can restore it.
    if (ro)
        gespeicherteFarbe_ = tv::Farbe(this);
    verhalten_.nurLesenAussehen(ro, gespeicherteFarbe_);
}

void TStringEdit::EingabeAbschliessen()
{
    verhalten_.verlassenErzwingen();
}

void TStringEdit::DoEnter()
{
    verhalten_.hinweisEintritt();
    verhalten_.setzeEintrittsText(text());
    // EingabeGeaendert is global, so it is reset on every entry and exit, and a change made in
    // another control does not carry over.
    EingabeGeaendert = false;
    if (autoSelect_)
        selectAll();
}

void TStringEdit::DoExit()
{
    verhalten_.hinweisAustritt();
    verhalten_.setzeEintrittsText(QString());
    EingabeGeaendert = false;
}

void TStringEdit::Change()
{
    verhalten_.aenderung(text() != verhalten_.eintrittsText());
}

void TStringEdit::KeyDown(QKeyEvent* e)
{
    verhalten_.navigiere(e, false, true);
}

void TStringEdit::KeyPress(QKeyEvent* e, QChar taste)
{
    if (taste == u'\r') {
        verhalten_.navigiere(e, true, false);
    } else if (taste == u'\x1b' && EingabeGeaendert) {
        setText(verhalten_.eintrittsText());
        setModified(false);
        EingabeGeaendert = false;
        e->accept();
    }
}

int TStringEdit::CaretPosition() const
{
    // With a selection, the caret position counts from the start of the selection.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TStringEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    verhalten_.fokusEin(e);
    // betreten is emitted only when the behaviour counts the focus as entered.
    if (verhalten_.fokussiert())
        emit betreten();
}

void TStringEdit::focusOutEvent(QFocusEvent* e)
{
    // This is read before the base handler runs, so verlassen fires only on a real change from
    // focused to unfocused.
    const bool warFokussiert = verhalten_.fokussiert();
    QLineEdit::focusOutEvent(e);
    verhalten_.fokusAus(e);
    if (warFokussiert && !verhalten_.fokussiert())
        emit verlassen();
}

void TStringEdit::keyPressEvent(QKeyEvent* e)
{
    // Accepted here means swallowed by the key handling, as a key set to 0.
    e->ignore();
    // KeyDown runs first, and KeyPress sees the character only when KeyDown did not accept the
    // key.
    KeyDown(e);
    if (!e->isAccepted()) {
        const QChar taste = tv::Tastenzeichen(e);
        if (!taste.isNull())
            KeyPress(e, taste);
    }
    if (e->isAccepted())
        return;
    // Esc that no rule took belongs to the window (its cancel button).
    if (tv::IstEsc(e))
        return;
    QLineEdit::keyPressEvent(e);
}

TSuchEdit::TSuchEdit(QWidget* eltern)
    : TStringEdit(eltern)
{
    setText(QString());
    // 180 pixels wide at its natural height.
    resize(180, sizeHint().height());
}

namespace {
QString ohneRandzeichen(const QString& s)
{
    // Trims characters up to code 32, control characters included, from both ends; for example,
    // "\t Meier " gives "Meier".
    qsizetype anfang = 0;
    qsizetype ende = s.size();
    while (anfang < ende && s.at(anfang).unicode() <= 32)
        ++anfang;
    while (ende > anfang && s.at(ende - 1).unicode() <= 32)
        --ende;
    return s.mid(anfang, ende - anfang);
}
} // namespace

void TSuchEdit::Change()
{
    TStringEdit::Change();
    if (!dataset_)
        return;
    try {
        // A pending edit is saved first, since locating a row changes the current row.
        if (dataset_->bearbeitetOderFuegtEin())
            dataset_->speichern();
        // An empty text or a lone * starts no search.
        if (text().isEmpty() || text() == QStringLiteral("*"))
            return;
        using Suche = tv::SuchbareDatenmenge::Suche;
        const QString wert = ohneRandzeichen(text());
        for (Suche art : {Suche::Genau, Suche::OhneGrossKlein, Suche::Anfang, Suche::Enthaelt}) {
            // The first kind of match that finds a row ends the search; the beep comes only when
            // all four fail.
            if (dataset_->lokalisieren(suchFeld_, wert, art))
                return;
        }
        Piepton();
    } catch (const std::exception& fehler) {
        // A failing save or search must not escape Qt's signal delivery.
        tv::FehlerMelden(QString::fromLocal8Bit(fehler.what()));
    }
}

void TSuchEdit::DoExit()
{
    TStringEdit::DoExit();
    // The search text is cleared on leaving, so the next entry starts empty.
    setText(QString());
}
