#pragma once

#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/FeldBindung.h"

#include <QPlainTextEdit>
#include <QString>

namespace tv {
class DbDataSet;
class DbField;
}

// Bound multi-line text with the hint hook, edit mode on entry and a
// read-only look. Enter is a line break and Tab moves on. Esc brings back
// the text of entry when it was changed (and then takes the key); otherwise
// it reaches the window. The field receives the text when the memo is left
// and before the dataset saves the record.
//
// Binding: setDataSet(dataset) and setDataField(field name).
class THDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit THDBMemo(QWidget* eltern = nullptr);
    ~THDBMemo() override;

    tv::DbDataSet* DataSet() const { return bindung_.dataSet(); }
    void setDataSet(tv::DbDataSet* ds) { bindung_.setDataSet(ds); }
    QString DataField() const { return bindung_.feldName(); }
    void setDataField(const QString& name) { bindung_.setFeldName(name); }
    tv::DbField* Field() const { return bindung_.feld(); }

    bool RO() const { return ro_; }
    void setRO(bool ro);
    // Stored with the layout; no behaviour.
    bool SollAutoEdit() const { return sollAutoEdit_; }
    void setSollAutoEdit(bool an) { sollAutoEdit_ = an; }

    // Writes the text into the field when it was changed since the field was
    // shown; false when the field refused it.
    bool DatenUebernehmen();

signals:
    // After the memo's own entry / exit handling; the field holds the text
    // when verlassen() comes.
    void betreten();
    void verlassen();

private:
    // Esc and the refusal of typing into a field that cannot be changed.
    void tasteUnten(QKeyEvent* e);
    void feldAnzeigen();
    void sperreAktualisieren();
    void betretenIntern();
    void verlassenIntern();

    tv::FeldBindung bindung_;
    tv::Eingabeverhalten verhalten_;
    bool ro_ = false;
    bool sollAutoEdit_ = false;
    bool laedt_ = false;
    bool geaendert_ = false;
};
