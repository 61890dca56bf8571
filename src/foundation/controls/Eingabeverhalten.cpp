/*
 * Tracks when a control is entered and left by the focus, routes its keys, and offers colour,
 * focus-order, range-check and message helpers. Eingabeverhalten filters the events of one
 * control: on FocusIn it lets the control handle the event, then fokusEin exits any other entered
 * control of the same window (kept in a shared static list) before this one is entered; on
 * FocusOut, fokusAus ignores window switches and focus that moves to another window or a popup.
 * Key presses go first to navigiere (Enter, arrows), then to the tastatur_ hooks unten and
 * gedrueckt. The counter laufendeAustritte marks exits in progress, so focus handed back by a
 * message box during an exit is not taken as a new entry.
 */
#include "foundation/controls/Eingabeverhalten.h"

#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace tv {

QColor Farbe(const QWidget* w, QPalette::ColorRole rolle)
{
    return w->palette().color(rolle);
}

void SetzeFarbe(QWidget* w, const QColor& farbe, QPalette::ColorRole rolle)
{
    QPalette p = w->palette();
    p.setColor(rolle, farbe);
    w->setPalette(p);
    // Only for the Window role is auto-fill turned on, since the widget's background is painted
    // with that colour only when auto-fill is on; other roles leave auto-fill as it is.
    if (rolle == QPalette::Window)
        w->setAutoFillBackground(true);
}

namespace {

// The same choice Tab makes, minus Qt's sub-window special cases, which the
// program does not use.
QWidget* nachbar(QWidget* von, bool vorwaerts)
{
    QWidget* fenster = von->window();
    QWidget* w = von;
    // Walks the focus chain from `von` and stops with no result at a null link or on coming back
    // to `von`. The first widget accepted is in the same window, takes Tab focus, has no focus
    // proxy, is visible within the window and is enabled.
    for (;;) {
        w = vorwaerts ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == von)
            return nullptr;
        if (w->window() == fenster && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
            && w->isVisibleTo(fenster) && w->isEnabled())
            return w;
    }
}

} // namespace

void NaechstesSteuerelement(QWidget* von)
{
    // With no such neighbour the focus stays where it is.
    if (QWidget* w = nachbar(von, true))
        w->setFocus(Qt::TabFocusReason);
}

void VorigesSteuerelement(QWidget* von)
{
    if (QWidget* w = nachbar(von, false))
        w->setFocus(Qt::BacktabFocusReason);
}

void SchriftUnterstreichen(QWidget* w, bool an)
{
    QFont f = w->font();
    // Bold, italic and strike-out are cleared, so underline is the only style left on the font.
    f.setBold(false);
    f.setItalic(false);
    f.setStrikeOut(false);
    f.setUnderline(an);
    w->setFont(f);
}

bool IstEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool IstEsc(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Escape;
}

QChar Tastenzeichen(const QKeyEvent* e)
{
    // Key combinations with Ctrl, Alt or Meta give a null character, so they never reach a
    // gedrueckt hook.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return, Enter, Esc and Backspace map to their control characters whatever text() holds.
        return QChar(u'\r');
    case Qt::Key_Escape:
        return QChar(u'\x1b');
    case Qt::Key_Backspace:
        return QChar(u'\b');
    default:
        break;
    }
    const QString text = e->text();
    // Text of more or fewer than one character, or a character that cannot be printed, gives a
    // null character.
    if (text.size() != 1 || !text.at(0).isPrint())
        return {};
    return text.at(0);
}

void TasteAbweisen(QKeyEvent* e)
{
    e->accept();
    Piepton();
}

void FehlerMelden(const QString& text)
{
    dialogdienst().fehler(QStringLiteral("Terravimeter"), text);
}

bool FokusFestgehalten(const QWidget* w)
{
    // The window's focus child, not the application's focus widget: a press
    // into an inactive window gives the focus before the window is active.
    const QWidget* fokus = w->window()->focusWidget();
    // True when the control takes focus by click while another widget of its window holds the
    // focus; false when the window has no focus child at all.
    return (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && fokus && fokus != w;
}

bool BereichPruefen(QWidget* steuerelement, const Bereichsregel& regel, const std::function<long double()>& wert,
                    const std::function<void(long double grenze)>& korrigiere)
{
    // Stays true for Free, Korr and MKor; only Grenz and Frag make the check fail.
    bool ergebnis = true;
    auto anwenden = [&](Grenzregel r, long double grenze, const QString& grenzText, const QString& eigenerText,
                        const QString& meldung, const QString& frage) {
        auto text = [&](const QString& standard) {
            // The default message or the rule's own text, with the limit's text formatted into it.
            return FormatMeldungProc(MeldungsTextProc(standard, eigenerText), grenzText);
        };
        switch (r) {
        case Grenzregel::Free:
            break;
        case Grenzregel::Korr:
            korrigiere(grenze);
            break;
        case Grenzregel::MKor:
            HinweisOK(text(meldung));
            korrigiere(grenze);
            break;
        case Grenzregel::Grenz:
            HinweisOK(text(meldung));
            steuerelement->setFocus(Qt::OtherFocusReason);
            ergebnis = false;
            break;
        case Grenzregel::Frag:
            // Either answer fails the check; only "no" sends the focus back to the control.
            if (!FrageJaNein(text(frage)))
                steuerelement->setFocus(Qt::OtherFocusReason);
            ergebnis = false;
            break;
        }
    };

    if (regel.minwert > wert())
        anwenden(MinRegel(regel.test), regel.minwert, regel.minText, regel.zuKleinString,
                 QStringLiteral("Der eingegebene Wert muß größer oder gleich %s sein"),
                 QStringLiteral("Soll der eingegebene Wert wirklich kleiner als %s sein"));
    // wert() is read again here, so a change that korrigiere made to the value during the minimum
    // check is what the maximum check sees. Example: minimum 10, maximum 20, value 5 under Korr:
    // the first check calls korrigiere(10), and this one reads the new value.
    if (wert() > regel.maxwert)
        anwenden(MaxRegel(regel.test), regel.maxwert, regel.maxText, regel.zuGrossString,
                 QStringLiteral("Der eingegebene Wert muß kleiner oder gleich %s sein"),
                 QStringLiteral("Soll der eingegebene Wert wirklich größer als %s sein"));
    return ergebnis;
}

std::optional<QColor> FehlerFarbe(TFehlerFaeben modus, const Feldinhalt& feld, bool ro, const QColor& grundfarbe)
{
    // The colour for a value without error: the read-only colour when RO, else the control's base
    // colour.
    const QColor ordentlich = ro ? kNurLesenFarbe : grundfarbe;
    switch (modus) {
    case cnstNichtFaeben:
        return ordentlich;
    case cnstFaerbenWennNull:
        return feld.istNull ? kFehlerFarbe : ordentlich;
    case cnstFaerbenWenn0orLeer:
        if (feld.istNull)
            return kFehlerFarbe;
        switch (feld.art) {
        case Feldart::Text:
            return feld.text.trimmed().isEmpty() ? kFehlerFarbe : ordentlich;
        case Feldart::Ganzzahl:
        case Feldart::Gleitkomma:
            return feld.zahl == 0 ? kFehlerFarbe : ordentlich;
        case Feldart::Andere:
            // No colour for other field types; a caller such as FarbeNachFeld then keeps the
            // colour the control has.
            return std::nullopt;
        }
    }
    // A mode not handled above also gives no colour.
    return std::nullopt;
}

namespace {
// Controls between their entry and exit, of all windows; the calculator and
// the date picker have controls of their own while the calling control stays
// entered in its window.
QList<Eingabeverhalten*>& betretene()
{
    static QList<Eingabeverhalten*> liste;
    return liste;
}
// Exits running now. A message box shown by an exit deactivates and
// reactivates the window; the focus it hands back meanwhile is no entry.
int laufendeAustritte = 0;

bool istFensterwechsel(const QFocusEvent* e)
{
    // Focus lost or gained by activating another window or opening a popup; such changes are
    // neither entry nor exit.
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}
} // namespace

Eingabeverhalten::Eingabeverhalten(QWidget* steuerelement, std::function<void()> betreten,
                                   std::function<void()> verlassen, Tastatur tastatur)
    : w_(steuerelement)
    , betreten_(std::move(betreten))
    , verlassen_(std::move(verlassen))
    , tastatur_(std::move(tastatur))
    , gespeicherterTabStop_(steuerelement->focusPolicy())
{
    // The filter sits on the control itself; eventFilter passes on events of any other object.
    steuerelement->installEventFilter(this);
}

Eingabeverhalten::~Eingabeverhalten()
{
    // Taken off the list so that another control's entry never exits a destroyed one.
    betretene().removeAll(this);
}

bool Eingabeverhalten::eventFilter(QObject* o, QEvent* e)
{
    if (o != w_)
        return false;
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // The control's own focus handling first (through QObject, where
        // event() is public), then entry or exit.
        static_cast<QObject*>(w_)->event(e);
        // The entry and exit callbacks may destroy this object, so the signal goes out only while
        // it still lives.
        const QPointer<Eingabeverhalten> lebt(this);
        const auto* f = static_cast<QFocusEvent*>(e);
        if (e->type() == QEvent::FocusIn) {
            if (fokusEin(f) && lebt)
                emit eingetreten();
        } else if (fokusAus(f) && lebt) {
            emit ausgetreten();
        }
        return true;
    }
    case QEvent::KeyPress:
        return taste(static_cast<QKeyEvent*>(e));
    default:
        return false;
    }
}

bool Eingabeverhalten::taste(QKeyEvent* e)
{
    // Restored at the end when no hook took the key, so that the control itself then handles it as
    // it would have.
    const bool angenommen = e->isAccepted();
    // Accepted from here on means swallowed, as a key set to 0.
    e->ignore();
    if (navigiere(e))
        return true;
    if (tastatur_.unten)
        tastatur_.unten(e);
    // gedrueckt runs only when unten has not taken the key and the key gives a character.
    if (!e->isAccepted() && tastatur_.gedrueckt) {
        const QChar zeichen = Tastenzeichen(e);
        if (!zeichen.isNull())
            tastatur_.gedrueckt(e, zeichen);
    }
    if (e->isAccepted())
        return true;
    // Ignored, the key goes on to the parent widgets and so to the window.
    if (IstEsc(e) && tastatur_.escZumFenster)
        return true;
    // Returning false lets the control itself handle the key.
    e->setAccepted(angenommen);
    return false;
}

bool Eingabeverhalten::fokusEin(const QFocusEvent* e)
{
    // A repeated FocusIn while already entered is no second entry.
    if (fokussiert_)
        return false;
    if (istFensterwechsel(e) && laufendeAustritte > 0)
        return false;
    // A copy, because each exit changes the list; the contains check skips controls an earlier
    // exit in this loop has already removed.
    const QList<Eingabeverhalten*> offen = betretene();
    for (Eingabeverhalten* anderes : offen) {
        if (anderes != this && betretene().contains(anderes) && anderes->w_->window() == w_->window()) {
            // Its window hears of this exit as of any other.
            const QPointer<Eingabeverhalten> lebt(anderes);
            anderes->austrittAusfuehren();
            // The signal goes out only if that control was not entered again by its own exit.
            if (lebt && !anderes->fokussiert_)
                emit anderes->ausgetreten();
        }
    }
    // The other control's exit may have taken the focus back.
    if (!w_->hasFocus() || fokussiert_)
        return false;
    fokussiert_ = true;
    // The reason of the focus that caused the entry is kept.
    eintrittsGrund_ = e->reason();
    betretene().append(this);
    betreten_();
    return true;
}

bool Eingabeverhalten::fokusAus(const QFocusEvent* e)
{
    // Only an entered control can be exited.
    if (!fokussiert_ || istFensterwechsel(e))
        return false;
    // A combo box hands the focus to its list, a window of its own, with no
    // popup reason: focus going to another window is no exit either.
    const QWidget* neu = QApplication::focusWidget();
    if ((neu && neu->window() != w_->window()) || QApplication::activePopupWidget())
        return false;
    austrittAusfuehren();
    // False when verlassen_ has led to the control being entered again.
    return !fokussiert_;
}

void Eingabeverhalten::verlassenErzwingen()
{
    // Runs the exit without the ausgetreten signal, and only for a control that is entered.
    if (fokussiert_)
        austrittAusfuehren();
}

void Eingabeverhalten::austrittAusfuehren()
{
    // The flag and the list are cleared before the callback, so focus events during verlassen_ see
    // the control as exited.
    fokussiert_ = false;
    betretene().removeAll(this);
    // The counter goes back down when verlassen_ returns or throws.
    struct Zaehler {
        Zaehler() { ++laufendeAustritte; }
        ~Zaehler() { --laufendeAustritte; }
    } zaehler;
    verlassen_();
}

void Eingabeverhalten::aenderung(bool wertWeichtAb)
{
    // The flag describes the control that has the focus: a value shown anew
    // in another control (a record change, a write by code) leaves it alone.
    if (fokussiert_)
        EingabeGeaendert = wertWeichtAb;
}

void Eingabeverhalten::hinweisEintritt()
{
    // Entry and exit both start with no pending change.
    EingabeGeaendert = false;
    HinweisProc(w_->toolTip());
}

void Eingabeverhalten::hinweisAustritt()
{
    EingabeGeaendert = false;
    HinweisProc(QString());
}

bool Eingabeverhalten::navigiere(QKeyEvent* e)
{
    // Enter and the arrows with Ctrl or Alt are left to the control and its hooks.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (tastatur_.enter && IstEnter(e)) {
        e->accept();
        NaechstesSteuerelement(w_);
        return true;
    }
    if (tastatur_.pfeile && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
        e->accept();
        if (e->key() == Qt::Key_Down)
            NaechstesSteuerelement(w_);
        else
            VorigesSteuerelement(w_);
        return true;
    }
    return false;
}

void Eingabeverhalten::nurLesenAussehen(bool an, const QColor& farbeAus, QPalette::ColorRole rolle)
{
    if (an) {
        gespeicherterTabStop_ = w_->focusPolicy();
        SetzeFarbe(w_, kNurLesenFarbe, rolle);
        // Only Tab focus is removed, so a click still gives the focus; leaving read-only restores
        // the policy saved here.
        w_->setFocusPolicy(static_cast<Qt::FocusPolicy>(w_->focusPolicy() & ~Qt::TabFocus));
    } else {
        w_->setFocusPolicy(gespeicherterTabStop_);
        SetzeFarbe(w_, farbeAus, rolle);
    }
}

FokusBereich::FokusBereich(QWidget* bereich, std::function<void()> betreten, std::function<void()> verlassen)
    : QObject(bereich)
    , bereich_(bereich)
    , betreten_(std::move(betreten))
    , verlassen_(std::move(verlassen))
{
    // Connected to the application-wide focus signal; it is disconnected when the area widget, the
    // parent of this object, is destroyed.
    connect(qApp, &QApplication::focusChanged, this, &FokusBereich::gewechselt);
}

void FokusBereich::gewechselt(QWidget* alt, QWidget* neu)
{
    // Inside means the area widget is an ancestor of the focus widget, not the area widget itself.
    const bool warDrin = alt && bereich_->isAncestorOf(alt);
    const bool istDrin = neu && bereich_->isAncestorOf(neu);
    if (warDrin == istDrin)
        return;
    if (istDrin) {
        // Focus coming into the area from another window, as on activating this window, is no
        // entry.
        if (alt && alt->window() != bereich_->window())
            return;
        betreten_();
    } else {
        // Focus going to no widget or to another window is no exit.
        if (!neu || neu->window() != bereich_->window())
            return;
        verlassen_();
    }
}

Dialogfenster::Dialogfenster(QWidget* eltern, Qt::WindowFlags flags)
    : QDialog(eltern, flags)
{
}

void Dialogfenster::keyPressEvent(QKeyEvent* e)
{
    // Esc without Ctrl or Alt is always taken here, even without a usable cancel button, so
    // QDialog's own handling of Esc, which rejects the dialog, never runs for it.
    if (IstEsc(e) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        e->accept();
        if (abbrechenKnopf_ && abbrechenKnopf_->isVisible() && abbrechenKnopf_->isEnabled())
            abbrechenKnopf_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace tv
