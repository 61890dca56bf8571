#pragma once

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/Farben.h"

#include <QColor>
#include <QDialog>
#include <QObject>
#include <QPalette>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QWidget;

// The keyboard model, focus entry/exit and the colours that every own input
// control shares.
namespace tv {

// The ordinary background of the input controls; the error and read-only
// colours are kFehlerFarbe and kNurLesenFarbe of Farben.h.
inline QColor FarbeNormal() { return QColor(255, 255, 255); }

// Background of a control: the Base role for edits, combo boxes and memos;
// controls without an edit area (radio groups, check boxes) pass
// QPalette::Window, which also switches on background filling.
QColor Farbe(const QWidget* w, QPalette::ColorRole rolle = QPalette::Base);
void SetzeFarbe(QWidget* w, const QColor& farbe, QPalette::ColorRole rolle = QPalette::Base);

// Focus to the next / previous control of the window's tab order that takes
// the focus by Tab (visible, enabled, tab stop), wrapping round like Tab.
void NaechstesSteuerelement(QWidget* von);
void VorigesSteuerelement(QWidget* von);

// Caption underlined while a check box or radio group has the focus: the
// font style becomes underline only, and empty again when it is left (bold or
// italic of the layout are lost, as the controls always did).
void SchriftUnterstreichen(QWidget* w, bool an);

// Key helpers for the controls' key handlers.
bool IstEnter(const QKeyEvent* e);
bool IstEsc(const QKeyEvent* e);
// The character a key press delivers to a control's key-press handling:
// Enter as '\r', Esc as '\x1b', Backspace as '\b', or the one printable
// character it types; a null QChar for keys that type nothing (cursor and
// function keys, shortcuts with Ctrl or Alt), which go to key-down handling.
QChar Tastenzeichen(const QKeyEvent* e);
// A refused key: beep, and the key is consumed.
void TasteAbweisen(QKeyEvent* e);
// An error the application reports the way its error handler would (a
// conversion error raised inside an input's event handling).
void FehlerMelden(const QString& text);
// True for a mouse press on `w` that should have given it the focus, where
// the exit rules of the input being left kept the focus there (a value the
// field refused, a range check that holds the focus): such a press must not
// act, or a save or record change would run past the refused value and its
// message would come a second time.
bool FokusFestgehalten(const QWidget* w);

// Range check of the integer and the flexible input. The lower bound is
// tested first; the upper one then reads the value again, so it sees a
// correction of the lower one.
struct Bereichsregel {
    MinMaxTest test = Max_Free_Min_Free;
    long double minwert = 0;
    long double maxwert = 0;
    QString minText;        // the bound as written into the messages
    QString maxText;
    QString zuKleinString;  // custom messages, used when not blank
    QString zuGrossString;
};
// `wert` reads the control's value; `korrigiere` writes a bound into the
// control (rules Korr and MKor). Messages and questions go through the dialog
// service; under Grenz, and under Frag unless answered Yes, the focus goes
// back to `steuerelement`. False when the value was refused (Grenz, Frag).
bool BereichPruefen(QWidget* steuerelement, const Bereichsregel& regel, const std::function<long double()>& wert,
                    const std::function<void(long double grenze)>& korrigiere);

// Error colouring of the data-bound controls by their TFehlerFaeben mode,
// decided without widgets. The field kinds are those the rules tell apart.
enum class Feldart { Text, Ganzzahl, Gleitkomma, Andere };
struct Feldinhalt {
    bool istNull = true;
    Feldart art = Feldart::Andere;
    QString text;           // for Feldart::Text
    long double zahl = 0;   // for Ganzzahl and Gleitkomma
};
// The colour the control gets; nullopt when it stays as it is (a field kind
// without a rule). `grundfarbe` is the ordinary colour of the field kind.
std::optional<QColor> FehlerFarbe(TFehlerFaeben modus, const Feldinhalt& feld, bool ro, const QColor& grundfarbe);

// The key handling of a control (see Eingabeverhalten). Accepting the event
// swallows the key.
struct Tastatur {
    // Enter moves to the next control; cursor down and up to the next
    // and previous one. Both are taken before the control's handling.
    bool enter = false;
    bool pfeile = false;
    // An Esc that no rule took goes to the window (its cancel button)
    // instead of the control's library handling.
    bool escZumFenster = true;
    // Key-down handling (every key), then key-press handling of a key
    // that delivers a character (see Tastenzeichen), as on the original
    // platform.
    std::function<void(QKeyEvent*)> unten = {};
    std::function<void(QKeyEvent*, QChar)> gedrueckt = {};
};

// One control's part of the keyboard model, and the event filter that runs
// it: the control owns one Eingabeverhalten, which installs itself on the
// control and takes its focus-in, focus-out and key-press events. Focus
// events first get the control's own (library) handling, then the model's
// entry and exit rules; key presses first meet the model's navigation keys,
// then the control's key handling (Tastatur), and only a key nobody
// swallowed reaches the control's library handling. The control keeps only
// what is its own: what entry and exit do, what Esc restores, how it filters
// characters, how it colours errors.
class Eingabeverhalten : public QObject {
    Q_OBJECT
public:
    // `betreten` and `verlassen` are the control's entry and exit handling;
    // they run only for real entries and exits (see below).
    Eingabeverhalten(QWidget* steuerelement, std::function<void()> betreten, std::function<void()> verlassen,
                     Tastatur tastatur = {});
    ~Eingabeverhalten() override;

    Tastatur& tastatur() { return tastatur_; }

    // Entry and exit mean the focus moved between controls of one window.
    // Qt also sends focus events when a popup opens, or when the window
    // loses or regains activation (a message box, the calculator, the date
    // picker): those are no exit, and getting the focus back is no new entry
    // of a control that is still entered. A control that gets the focus while
    // another one of its window still counts as entered (focus moved while the
    // window was inactive) first makes that one run its exit.
    //
    // Runs the exit now when the control is entered, e.g. before a dialog
    // reads a value that its exit rules still have to normalise.
    void verlassenErzwingen();

    // The focused flag: set from entry to exit.
    bool fokussiert() const { return fokussiert_; }
    // Why the focus came at the last entry (a click does not open a list
    // that the click itself opens).
    Qt::FocusReason eintrittsGrund() const { return eintrittsGrund_; }

    // Entry text: the text at entry, '' while not focused.
    const QString& eintrittsText() const { return eintrittsText_; }
    void setzeEintrittsText(const QString& text) { eintrittsText_ = text; }
    // Change tracking: while the control is focused, EingabeGeaendert :=
    // the value differs from the one at entry (case-sensitive).
    void aenderung(bool wertWeichtAb);

    // Hint hook with the control's tooltip on entry, with '' on exit; each
    // also clears EingabeGeaendert.
    void hinweisEintritt();
    void hinweisAustritt();

    // Read-only look. On: the tab stop is saved and cleared and the control
    // painted in kNurLesenFarbe. Off: the saved tab stop comes back and the
    // control is painted `farbeAus`. The caller saves its colour first when it
    // has one to keep.
    void nurLesenAussehen(bool an, const QColor& farbeAus, QPalette::ColorRole rolle = QPalette::Base);

signals:
    // After a real entry, and after an exit after which the control is left
    // (its exit rules did not put the focus back): the moments a control
    // tells its window.
    void eingetreten();
    void ausgetreten();

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool fokusEin(const QFocusEvent* e);
    bool fokusAus(const QFocusEvent* e);
    bool taste(QKeyEvent* e);
    bool navigiere(QKeyEvent* e);
    void austrittAusfuehren();

    QWidget* w_;
    std::function<void()> betreten_;
    std::function<void()> verlassen_;
    Tastatur tastatur_;
    bool fokussiert_ = false;
    Qt::FocusReason eintrittsGrund_ = Qt::OtherFocusReason;
    QString eintrittsText_;
    Qt::FocusPolicy gespeicherterTabStop_;
};

// Entry and exit of an area of controls (a panel, a radio group): the focus
// moving into it from another control of its window, or out of it to one.
// Focus that goes to another window (a message box, the calculator, a popup)
// and comes back is neither.
class FokusBereich : public QObject {
public:
    FokusBereich(QWidget* bereich, std::function<void()> betreten, std::function<void()> verlassen);

private:
    void gewechselt(QWidget* alt, QWidget* neu);
    QWidget* bereich_;
    std::function<void()> betreten_;
    std::function<void()> verlassen_;
};

// Base of the program's own modal windows. QDialog closes on Esc; here Esc
// reaches the window only when no control took it (an input that restores
// its value takes it), and then it clicks the window's cancel button, if the
// window has one, and does nothing otherwise.
class Dialogfenster : public QDialog {
    Q_OBJECT
public:
    explicit Dialogfenster(QWidget* eltern = nullptr, Qt::WindowFlags flags = {});
    void setzeAbbrechenKnopf(QAbstractButton* knopf) { abbrechenKnopf_ = knopf; }
    QAbstractButton* abbrechenKnopf() const { return abbrechenKnopf_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QAbstractButton* abbrechenKnopf_ = nullptr;
};

} // namespace tv
