#include "foundation/controls/ADOPanel.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/controls/Eingabeverhalten.h"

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
    } catch (const tv::DbAbort&) {
        // Stopped by a handler that told the user why.
    } catch (const tv::DbError& e) {
        // The row stays in edit mode, so the next leave or save tries again;
        // the reason (a full disk, say) tells the user what to mend first.
        HinweisOK(QStringLiteral("Speichern fehlgeschlagen\n\n") + e.text());
    } catch (...) {
        HinweisOK(QStringLiteral("Speichern fehlgeschlagen"));
    }
}
