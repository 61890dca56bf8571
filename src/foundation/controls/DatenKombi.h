#pragma once

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/FeldBindung.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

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
// Only a box the user has entered takes the wheel: over any other the wheel
// scrolls what lies under it, so scrolling a page changes no data.
//
// A pick is taken back whole: the row as it was when the focus came is
// remembered, and Esc after a pick (or after any change of the value since)
// writes every field of it back, the values a pick copied into the row and
// those it cleared as well as the value itself; then zurueckgenommen()
// tells the window. NeuGewaehlt() says whether the user picked since
// entering or the value changed otherwise (the lookup box's first entry),
// so that a window copies an entry's values only then.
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

    // Since the focus came: a pick by the user, or a value other than the
    // one at entry. Until the next entry.
    bool NeuGewaehlt() const;

signals:
    // After the control's own entry / exit handling (the lookup box tells
    // its entry before it pre-fills an empty field, see there). Each box
    // sends them itself.
    void betreten();
    void verlassen();
    // Esc took back a pick: the row is as it was at entry.
    void zurueckgenommen();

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
    // Esc after a change: the value of entry back (the rest of the row is
    // back already).
    virtual void EscNehmen() = 0;
    // Whether the value now is another than the one at entry.
    virtual bool WertGeaendert() const = 0;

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
    // Esc to zuruecknehmen; every key that would change the value refused
    // while no change is allowed.
    void tasteUnten(QKeyEvent* e);
    void eintritt();
    void austritt();
    // Esc: true when there was a change to take back (the key is taken).
    bool zuruecknehmen();

    FeldBindung bindung_;
    Eingabeverhalten verhalten_;
    bool ro_ = false;
    bool sollAutoEdit_ = false;
    TFehlerFaeben fehlerFaerben_ = cnstNichtFaeben;
    int zeilenVorher_ = -1;
    ZeilenStand zeileBeimEintritt_;
    bool gewaehlt_ = false;
};

} // namespace tv
