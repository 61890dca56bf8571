#pragma once

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/FeldBindung.h"
#include "foundation/controls/Radiogruppe.h"

#include <QStringList>

namespace tv {
class DbDataSet;
class DbField;
}

// Bound radio group: item i stands for Values[i] in the field (the item's
// caption where Values has no non-empty line i). The field's value checks
// its item (none when no item stands for it); a click writes the item's
// value at once and is refused when the field cannot be changed. Enter
// moves to the control after the group; the caption is underlined while the
// group has the focus; error colouring by Fehler_Faerben after every change
// and on exit.
//
// Binding: setDataSet(dataset) and setDataField(field name). OnClick()
// follows each choice (by the user, after the write, or by setItemIndex);
// OnChange() every change of the item shown, also from the field.
class TDBRadioGroupMod : public tv::Radiogruppe {
    Q_OBJECT
public:
    explicit TDBRadioGroupMod(QWidget* eltern = nullptr);

    tv::DbDataSet* DataSet() const { return bindung_.dataSet(); }
    void setDataSet(tv::DbDataSet* ds) { bindung_.setDataSet(ds); }
    QString DataField() const { return bindung_.feldName(); }
    void setDataField(const QString& name) { bindung_.setFeldName(name); }
    tv::DbField* Field() const { return bindung_.feld(); }

    QStringList Values() const { return werte_; }
    void setValues(const QStringList& werte);
    // The value item `index` stands for.
    QString Wert(int index) const;

    TFehlerFaeben Fehler_Faerben() const { return fehlerFaerben_; }
    void setFehler_Faerben(TFehlerFaeben modus);
    // Recolours by Fehler_Faerben; nothing without a field.
    void Faerben();

signals:
    void OnChange();

protected:
    bool WahlErlaubt() override;
    void Gewaehlt() override;
    void Betreten() override;
    void Verlassen() override;
    bool EnterGehtWeiter() const override { return true; }

private:
    void feldAnzeigen();

    tv::FeldBindung bindung_;
    QStringList werte_;
    TFehlerFaeben fehlerFaerben_ = cnstNichtFaeben;
};
