/*
 * Puts the bound dataset into edit mode when focus enters the panel's area, and saves the row when
 * focus leaves it.
 */
#include "foundation/ADOPanel.h"

#include "foundation/Datenmenge.h"
#include "foundation/EigeneTools.h"
#include "foundation/Eingabeverhalten.h"

TADOPanel::TADOPanel(QWidget* eltern)
    : QFrame(eltern)
{
    new tv::FokusBereich(this, [this] { beimBetreten(); }, [this] { beimVerlassen(); });
}

void TADOPanel::beimBetreten()
{
    if (!dataSet_ || !dataSet_->active() || dataSet_->isEditing())
        return;
    MitMeldung([this] {
        // An empty dataset, at start and end at once, has no current row to edit, so it gets a new
        // row instead.
        if (dataSet_->bof() && dataSet_->eof())
            dataSet_->insert();
        else
            dataSet_->edit();
    });
}

void TADOPanel::beimVerlassen()
{
    if (!dataSet_ || !dataSet_->isEditing())
        return;
    try {
        dataSet_->post();
    } catch (...) {
        // The row stays in edit mode, so the next leave or save tries again.
        HinweisOK(QStringLiteral("Speichern fehlgeschlagen"));
    }
}
