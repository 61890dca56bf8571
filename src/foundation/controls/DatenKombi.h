#pragma once

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/FeldBindung.h"

#include <QComboBox>
#include <QString>

namespace tv {

class DbDataSet;
class DbField;

// What the two bound combo boxes share: the binding, the hint hook and edit
// mode on entry, Enter to the next control, the read-only look (RO) that
// also refuses every change by keys, mouse or wheel, error colouring with
// white as the ordinary colour, and the drop-down row count lowered to the
// rows there are while the control has the focus. Tab in the open list closes
// it and moves on, as it would from the closed box.
//
// Binding: setDataSet(dataset) and setDataField(field name).
class DatenKombi : public QComboBox {
    Q_OBJECT
public:
    explicit DatenKombi(QWidget* eltern = nullptr);
    ~DatenKombi() override;

    DbDataSet* DataSet() const { return bindung_.dataSet(); }
    void setDataSet(DbDataSet* ds) { bindung_.setDataSet(ds); }
    QString DataField() const { return bindung_.feldName(); }
    void setDataField(const QString& name) { bindung_.setFeldName(name); }
    DbField* Field() const { return bindung_.feld(); }

    bool RO() const { return ro_; }
    void setRO(bool ro);
    // Stored with the layout; no behaviour.
    bool SollAutoEdit() const { return sollAutoEdit_; }
    void setSollAutoEdit(bool an) { sollAutoEdit_ = an; }
    TFehlerFaeben Fehler_Faerben() const { return fehlerFaerben_; }
    void setFehler_Faerben(TFehlerFaeben modus);

    void showPopup() override;

signals:
    // After the control's own entry / exit handling (the lookup box tells
    // its entry before it pre-fills an empty field, see there). Each box
    // sends them itself.
    void betreten();
    void verlassen();

protected:
    // The background role the colours go to: the face of a combo box.
    static constexpr QPalette::ColorRole kRolle = QPalette::Button;

    virtual void DoEnter() = 0;
    virtual void DoExit() = 0;
    // Shows the field's value; after every change of the field or record.
    virtual void FeldAnzeigen() = 0;
    // The user picked the row (mouse, keys, wheel), after the change was
    // allowed.
    virtual void Gewaehlt(int index) = 0;
    // Esc: true when the control took the key (it restored a value).
    virtual bool EscNehmen() = 0;

    // Whether the user may change the value now: not RO, and the dataset
    // can go into edit mode (it is put there).
    bool AenderungErlaubt();
    // Edit mode on entry; the editable flag.
    bool EintrittBearbeiten();
    // Error colouring by Fehler_Faerben with white as the ordinary colour.
    void FarbeNachFeld();
    // The drop-down row count, lowered to `zeilen` while entered.
    void ZeilenBegrenzen(int zeilen);
    void ZeilenZurueck();

    FeldBindung& bindung() { return bindung_; }
    const FeldBindung& bindung() const { return bindung_; }
    Eingabeverhalten& verhalten() { return verhalten_; }

    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // Set while code (not the user) changes the index.
    bool laedt_ = false;

private:
    // Esc to EscNehmen; every key that would change the value refused
    // while no change is allowed.
    void tasteUnten(QKeyEvent* e);

    FeldBindung bindung_;
    Eingabeverhalten verhalten_;
    bool ro_ = false;
    bool sollAutoEdit_ = false;
    TFehlerFaeben fehlerFaerben_ = cnstNichtFaeben;
    int zeilenVorher_ = -1;
};

} // namespace tv
