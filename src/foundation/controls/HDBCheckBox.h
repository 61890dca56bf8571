#pragma once

#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/FeldBindung.h"

#include <QCheckBox>
#include <QString>

namespace tv {
class DbDataSet;
class DbField;
}

// Bound check box: checked when the field holds true (any value but 0, null
// shows unchecked); a click or Space writes the new state into the field at
// once (true/false, 1/0 in number fields) and is refused when the field
// cannot be changed. Enter and cursor down move to the next control, cursor
// up to the previous one; the caption is underlined while it has the focus;
// hint hook on entry and exit.
//
// Binding: setDataSet(dataset) and setDataField(field name). Windows react
// to the user's clicks through clicked().
class THDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit THDBCheckBox(QWidget* eltern = nullptr);
    explicit THDBCheckBox(const QString& text, QWidget* eltern = nullptr);
    ~THDBCheckBox() override;

    tv::DbDataSet* DataSet() const { return bindung_.dataSet(); }
    void setDataSet(tv::DbDataSet* ds) { bindung_.setDataSet(ds); }
    QString DataField() const { return bindung_.feldName(); }
    void setDataField(const QString& name) { bindung_.setFeldName(name); }
    tv::DbField* Field() const { return bindung_.feld(); }

signals:
    void betreten();
    void verlassen();

protected:
    void nextCheckState() override;

private:
    void feldAnzeigen();

    tv::FeldBindung bindung_;
    tv::Eingabeverhalten verhalten_;
};
