#pragma once

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/Radiogruppe.h"

// The program's plain radio group: the hint hook on entry and exit (which
// also clears EingabeGeaendert). Items, ItemIndex, Columns and OnClick are
// those of tv::Radiogruppe.
class THRadioGroup : public tv::Radiogruppe {
    Q_OBJECT
public:
    explicit THRadioGroup(QWidget* eltern = nullptr);

    // Stored with the layout; no behaviour.
    int ExcelSpalte() const { return excelSpalte_; }
    void setExcelSpalte(int wert) { excelSpalte_ = wert; }
    int ExcelBlatt() const { return excelBlatt_; }
    void setExcelBlatt(int wert) { excelBlatt_ = wert; }
    RueckSchreibenBeiExit IsRueckschreibenbeiExit() const { return rueckschreiben_; }
    void setIsRueckschreibenbeiExit(RueckSchreibenBeiExit wert) { rueckschreiben_ = wert; }

protected:
    void Betreten() override;
    void Verlassen() override;

private:
    int excelSpalte_ = 0;
    int excelBlatt_ = 0;
    RueckSchreibenBeiExit rueckschreiben_ = NichtRueckschreiben;
};
