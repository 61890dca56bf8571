#pragma once

#include "foundation/controls/DatenEdit.h"

// Bound text edit with the program's keyboard model (Enter and cursor down to
// the next control, cursor up to the previous one), the hint hook, edit mode
// on entry, a read-only look (RO) and error colouring (Fehler_Faerben, with
// GrundFarbe as the ordinary colour of every field kind). Esc shows the
// field's stored value (always taking the key).
//
// Binding: setDataSet(dataset) and setDataField(field name).
class TDBStringEdit : public tv::DatenEdit {
    Q_OBJECT
public:
    explicit TDBStringEdit(QWidget* eltern = nullptr);

    // Stored with the layout; no behaviour.
    bool SollAutoEdit() const { return sollAutoEdit_; }
    void setSollAutoEdit(bool an) { sollAutoEdit_ = an; }

protected:
    void DoEnter() override;
    void DoExit() override;

private:
    bool sollAutoEdit_ = false;
};
