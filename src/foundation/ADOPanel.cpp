#include "foundation/ADOPanel.h"

#include "foundation/Datenmenge.h"
#include "foundation/EigeneTools.h"

#include <QApplication>

TADOPanel::TADOPanel(QWidget* eltern)
    : QFrame(eltern)
{
    connect(qApp, &QApplication::focusChanged, this, &TADOPanel::fokusGewechselt);
}

void TADOPanel::fokusGewechselt(QWidget* alt, QWidget* neu)
{
    const bool warDrin = alt && isAncestorOf(alt);
    const bool istDrin = neu && isAncestorOf(neu);
    if (warDrin == istDrin)
        return;
    // Focus that goes to another window (a message box, the calculator, a
    // popup) and comes back is no entry or exit of the panel.
    if (istDrin && !warDrin) {
        if (alt && alt->window() != window())
            return;
        beimBetreten();
    } else if (warDrin && !istDrin) {
        if (!neu || neu->window() != window())
            return;
        beimVerlassen();
    }
}

void TADOPanel::beimBetreten()
{
    if (!dataSet_ || !dataSet_->active() || dataSet_->isEditing())
        return;
    try {
        if (dataSet_->bof() && dataSet_->eof())
            dataSet_->insert();
        else
            dataSet_->edit();
    } catch (const tv::DbAbort&) {
    } catch (const tv::DbError& e) {
        HinweisOK(e.text());
    }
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
