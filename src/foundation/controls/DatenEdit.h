#pragma once

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/FeldBindung.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <optional>

namespace tv {

class DbDataSet;
class DbField;

// The data-aware single-line edit that the bound edits build on: it shows
// its field's value and follows record and field changes, puts the dataset
// into edit mode when the user types, refuses characters the field's type
// cannot take (beep), shows the stored value again on Esc (always taking the
// key), and writes its text into the field when it is left and before the
// dataset saves or leaves the record. It also carries what the program's
// bound edits add to the library's: RO with its read-only look, GrundFarbe
// and the error colouring by Fehler_Faerben.
//
// Binding: setDataSet(dataset) and setDataField(field name); the field is
// looked up by name whenever the dataset is (re)opened.
class DatenEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DatenEdit(QWidget* eltern = nullptr);
    ~DatenEdit() override;

    DbDataSet* DataSet() const;
    void setDataSet(DbDataSet* ds);
    QString DataField() const;
    void setDataField(const QString& name);
    // The bound field of the open dataset, or nullptr.
    DbField* Field() const;

    // Read-only look: switched on, the colour shown becomes GrundFarbe
    // (unless it is the error red, which would otherwise stay after RO is
    // switched off), the edit is painted light yellow and leaves the tab
    // order; switched off, it gets GrundFarbe and its tab stop back.
    bool RO() const { return ro_; }
    void setRO(bool ro);
    QColor GrundFarbe() const { return grundFarbe_; }
    void setGrundFarbe(const QColor& farbe) { grundFarbe_ = farbe; }
    TFehlerFaeben Fehler_Faerben() const { return fehlerFaerben_; }
    void setFehler_Faerben(TFehlerFaeben modus);
    // Recolours by Fehler_Faerben (red for a missing value, else yellow when
    // RO, else GrundFarbe); nothing without a field.
    virtual void Faerben();

    // Select the whole text on entry (on by default).
    bool AutoSelect() const { return autoSelect_; }
    void setAutoSelect(bool an) { autoSelect_ = an; }

    // Runs the exit rules now when the control is still entered, for a
    // window that reads the field while the focus is still here.
    void EingabeAbschliessen();

    // Writes the text into the field when it was changed since the field
    // was shown and gives another value; false when the field refused it
    // (the message has been shown).
    bool DatenUebernehmen();

signals:
    // After the control's own entry / exit handling (see StringEdit.h); the
    // field holds the control's value when verlassen() comes. No verlassen()
    // when the exit rules put the focus back (the user did not leave).
    void betreten();
    void verlassen();

protected:
    // Entry and exit of the control (real focus moves between controls of
    // the window, see tv::Eingabeverhalten). The defaults are the library's
    // handling alone.
    virtual void DoEnter();
    virtual void DoExit();
    // After every change of the text (by the user, by code, by a reload):
    // EingabeGeaendert while focused, then Faerben.
    virtual void Change();
    // Key-down and key-press handling as in TStringEdit; the defaults are
    // the library's handling. The keyboard model takes Enter and the cursor
    // keys first where a subclass switches them on.
    virtual void KeyDown(QKeyEvent* e);
    virtual void KeyPress(QKeyEvent* e, QChar taste);
    // The text the field's value is shown as: its text; a date without time
    // as day.month.year.
    virtual QString AnzeigeText() const;
    // Writes `text` into the field, converted by the field's type.
    virtual bool TextSchreiben(const QString& text);
    // After the field's value was shown again (data change, Esc, reload).
    virtual void FeldGezeigt() { Faerben(); }

    // The library's parts, for controls that order them among their own:
    // key down puts the dataset into edit mode on Delete, cut and paste (and
    // drops the key when it cannot); key press refuses characters the field
    // does not take, puts the dataset into edit mode on typing and
    // Backspace, and on Esc shows the stored value, selects all and takes
    // the key. Exit writes the text and shows the field's value; when the
    // field refuses the text, it is selected and the focus comes back. False
    // when the focus came back.
    void BibliothekKeyDown(QKeyEvent* e);
    void BibliothekKeyPress(QKeyEvent* e, QChar taste);
    bool BibliothekExit();

    // Shows the field's value (the text is kept when it is the same, so the
    // caret and selection stay).
    void FeldAnzeigen();

    // The control's ReadOnly (what RO switches); the edit itself also
    // refuses typing while the field cannot be changed.
    bool NurLesen() const { return nurLesen_; }

    // Where the caret stands for the key filters: the start of the
    // selection when text is selected.
    int CaretPosition() const;

    FeldBindung& bindung() { return bindung_; }
    const FeldBindung& bindung() const { return bindung_; }
    Eingabeverhalten& verhalten() { return verhalten_; }

private:
    void sperreAktualisieren();
    bool eingabeErlaubt();
    // A typed text that is no date: refused, with the message only the
    // first time this text is refused since the field's value was shown.
    bool DatumAblehnen(const QString& text);

    FeldBindung bindung_;
    Eingabeverhalten verhalten_;
    bool autoSelect_ = true;
    bool ro_ = false;
    bool nurLesen_ = false;
    QColor grundFarbe_;
    TFehlerFaeben fehlerFaerben_ = cnstNichtFaeben;
    bool laedt_ = false;
    bool geaendert_ = false; // text changed since the field was shown
    std::optional<QString> abgelehntesDatum_; // refused text whose message was shown
};

// A number written with exactly `stellen` decimals: first to 18 significant
// digits, then rounded half away from zero; the decimal separator
// `trenner`, no thousands separator, no sign on a result of zero.
QString FestkommaText(long double wert, int stellen, QChar trenner);
// The locale's decimal separator.
QChar Dezimaltrenner();

} // namespace tv
