#pragma once

#include "foundation/DatenEdit.h"
#include "foundation/EigeneKonstanten.h"

#include <QColor>

// Bound text edit with the program's keyboard model (Enter and cursor down to
// the next control, cursor up to the previous one), the hint hook, edit mode
// on entry, a read-only look and error colouring. Esc shows the field's
// stored value (always taking the key).
//
// Binding: setDataSet(dataset) and setDataField(field name).
class TDBStringEdit : public tv::DatenEdit {
    Q_OBJECT
public:
    explicit TDBStringEdit(QWidget* eltern = nullptr);

    bool RO() const { return ro_; }
    void setRO(bool ro);
    // Stored with the layout; no behaviour.
    bool SollAutoEdit() const { return sollAutoEdit_; }
    void setSollAutoEdit(bool an) { sollAutoEdit_ = an; }
    // The ordinary colour of every field kind, and the colour RO returns to.
    QColor GrundFarbe() const { return grundFarbe_; }
    void setGrundFarbe(const QColor& farbe) { grundFarbe_ = farbe; }
    TFehlerFaeben Fehler_Faerben() const { return fehlerFaerben_; }
    void setFehler_Faerben(TFehlerFaeben modus);

    // Recolours by Fehler_Faerben; nothing without a field.
    void Faerben();

protected:
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void KeyDown(QKeyEvent* e) override;
    void KeyPress(QKeyEvent* e, QChar taste) override;
    void FeldGezeigt() override { Faerben(); }

private:
    bool ro_ = false;
    bool sollAutoEdit_ = false;
    QColor grundFarbe_;
    TFehlerFaeben fehlerFaerben_ = cnstNichtFaeben;
};
