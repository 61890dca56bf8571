#pragma once

#include <QDialog>

class QCheckBox;
class THTBitBtn;
class TADODataSetMod;

// The disclaimer consent window; accepting stores the consent record in the
// settings row.
class TFreischaltForm : public QDialog {
    Q_OBJECT
public:
    // The modal result of "Ich stimme nicht zu".
    static constexpr int mrAbort = 3;

    TFreischaltForm(TADODataSetMod& merk, QWidget* eltern = nullptr);

    QCheckBox* cbZustimmung;
    THTBitBtn* HTBitBtn41;
    THTBitBtn* HTBitBtn42;

private:
    void HTBitBtn41Click();
    TADODataSetMod& dsMerk_;
};
