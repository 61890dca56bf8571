/*
 * Connects a plain-text editor to one dataset field through bindung_, and to the shared entry and
 * exit handling through verhalten_. feldAnzeigen shows the field's value and sets laedt_
 * meanwhile, so the textChanged handler does not count that load as an edit. Only typed changes
 * set geaendert_, and DatenUebernehmen writes back only then. Entry remembers the text for Esc.
 * Exit writes the text, and when the field refuses it, the focus goes back to the memo.
 */
#include "foundation/controls/HDBMemo.h"

#include "foundation/data/Datenmenge.h"

#include <QKeyEvent>
#include <QKeySequence>

THDBMemo::THDBMemo(QWidget* eltern)
    : QPlainTextEdit(eltern)
    , verhalten_(this, [this] { betretenIntern(); }, [this] { verlassenIntern(); },
                 {.unten = [this](QKeyEvent* e) { tasteUnten(e); }})
{
    connect(&verhalten_, &tv::Eingabeverhalten::eingetreten, this, &THDBMemo::betreten);
    connect(&verhalten_, &tv::Eingabeverhalten::ausgetreten, this, &THDBMemo::verlassen);
    // Tab leaves the memo, as the library's memo does by default.
    setTabChangesFocus(true);
    tv::SetzeFarbe(this, tv::FarbeNormal());
    // On a data change the field is shown again, but not while the binding itself is writing.
    // Otherwise the value being stored would replace the text as it is typed.
    bindung_.beiDatenwechsel = [this] {
        if (!bindung_.schreibtGerade())
            feldAnzeigen();
    };
    bindung_.beiZustandswechsel = [this] { sperreAktualisieren(); };
    // The binding asks the memo for its pending text through this; a refused write comes back as
    // false.
    bindung_.beiUebernahme = [this] { return DatenUebernehmen(); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!laedt_)
            geaendert_ = true;
        // Compared with the entry text, not with geaendert_, so typing a change and then undoing
        // it reports no change.
        verhalten_.aenderung(toPlainText() != verhalten_.eintrittsText());
    });
    sperreAktualisieren();
}

THDBMemo::~THDBMemo() = default;

void THDBMemo::setRO(bool ro)
{
    ro_ = ro;
    sperreAktualisieren();
    verhalten_.nurLesenAussehen(ro, tv::FarbeNormal());
}

void THDBMemo::sperreAktualisieren()
{
    // Read-only both by the RO setting and while the binding reports the field as not editable; it
    // is re-run on every state change.
    QPlainTextEdit::setReadOnly(ro_ || !bindung_.bearbeitbar());
}

void THDBMemo::feldAnzeigen()
{
    const tv::DbField* f = Field();
    const QString neu = f ? f->asString() : QString();
    laedt_ = true;
    // An equal text is not set again, since setPlainText would move the cursor to the start and
    // clear the undo history.
    if (toPlainText() != neu)
        setPlainText(neu);
    laedt_ = false;
    geaendert_ = false;
    sperreAktualisieren();
}

bool THDBMemo::DatenUebernehmen()
{
    const tv::DbField* f = Field();
    if (!geaendert_ || !f)
        return true;
    // Writes only when the text differs from the field; an equal text just clears the flag.
    if (toPlainText() != f->asString() && !bindung_.schreibenText(toPlainText()))
        return false;
    geaendert_ = false;
    return true;
}

void THDBMemo::betretenIntern()
{
    verhalten_.hinweisEintritt();
    verhalten_.setzeEintrittsText(toPlainText());
    bindung_.eintrittBearbeiten(ro_, isEnabled());
}

void THDBMemo::verlassenIntern()
{
    // A refused write takes the focus back, so the hint and the remembered entry text stay as they
    // were.
    if (!DatenUebernehmen()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    verhalten_.hinweisAustritt();
    verhalten_.setzeEintrittsText(QString());
}

void THDBMemo::tasteUnten(QKeyEvent* e)
{
    if (tv::IstEsc(e)) {
        // The library shows the field's value again; a changed text comes
        // back as it was at entry and the key stays here.
        const bool geaendert = EingabeGeaendert;
        feldAnzeigen();
        if (geaendert) {
            setPlainText(verhalten_.eintrittsText());
            document()->setModified(false);
            EingabeGeaendert = false;
            e->accept();
        }
        // Otherwise it goes on to the window.
        return;
    }
    const QChar taste = tv::Tastenzeichen(e);
    const bool aendert = taste == u'\r' || taste == u'\b' || taste.isPrint() || e->key() == Qt::Key_Delete
                         || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
    // A key that would change the text is accepted here when the memo is read-only or the binding
    // cannot start editing.
    if (aendert && (ro_ || !bindung_.bearbeiten()))
        e->accept();
}
