/*
 * Connects one named field of a dataset to a control. It follows the dataset's record, field and
 * state signals and passes them to the control's callbacks. It reads the field's value, and writes
 * values after putting the dataset into edit mode. Database errors while editing or writing are
 * shown as a hint and reported as false, while aborts fail without a message.
 */
#include "foundation/FeldBindung.h"

#include "foundation/Datenmenge.h"
#include "foundation/EigeneTools.h"

namespace tv {

FeldBindung::FeldBindung(QObject* eltern)
    : QObject(eltern)
{
}

void FeldBindung::setDataSet(DbDataSet* ds)
{
    if (ds_ == ds)
        return;
    // Signals of the previous dataset are cut, so a replaced dataset no longer triggers the
    // callbacks.
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    verbinden();
    // The control refreshes at once for the new source, even when that source is null.
    if (beiDatenwechsel)
        beiDatenwechsel();
}

void FeldBindung::setFeldName(const QString& name)
{
    feldName_ = name;
    if (beiDatenwechsel)
        beiDatenwechsel();
}

void FeldBindung::verbinden()
{
    if (!ds_)
        return;
    auto daten = [this] {
        if (beiDatenwechsel)
            beiDatenwechsel();
    };
    connect(ds_, &DbDataSet::datensatzGewechselt, this, daten);
    connect(ds_, &DbDataSet::feldGeaendert, this, [this](DbField* f) {
        // Only changes to this binding's own field count, with names compared regardless of case.
        if (f && f->fieldName().compare(feldName_, Qt::CaseInsensitive) == 0 && beiDatenwechsel)
            beiDatenwechsel();
    });
    connect(ds_, &DbDataSet::zustandGeaendert, this, [this] {
        if (beiZustandswechsel)
            beiZustandswechsel();
    });
}

DbField* FeldBindung::feld() const
{
    // There is no field while the dataset is closed or no name is set, so callers then see a null
    // value and nothing editable.
    if (!ds_ || !ds_->active() || feldName_.isEmpty())
        return nullptr;
    return ds_->findField(feldName_);
}

QVariant FeldBindung::wert() const
{
    const DbField* f = feld();
    return f ? f->value() : QVariant();
}

bool FeldBindung::bearbeitbar() const
{
    const DbField* f = feld();
    return f && !f->readOnly();
}

bool FeldBindung::imBearbeitungsmodus() const
{
    return ds_ && ds_->isEditing();
}

bool FeldBindung::bearbeiten()
{
    if (!bearbeitbar())
        return false;
    if (ds_->isEditing())
        return true;
    try {
        ds_->edit();
    } catch (const DbAbort&) {
        return false;
    } catch (const DbError& e) {
        HinweisOK(e.text());
        return false;
    }
    // edit() can return without entering edit mode, so the state is checked again.
    return ds_->isEditing();
}

bool FeldBindung::schreiben(const QVariant& wert)
{
    DbField* f = feld();
    if (!f || !bearbeiten())
        return false;
    // schreibt_ stays set while setValue runs, and is cleared after success or after a caught
    // database error.
    schreibt_ = true;
    bool ok = true;
    try {
        f->setValue(wert);
    } catch (const DbAbort&) {
        ok = false;
    } catch (const DbError& e) {
        HinweisOK(e.text());
        ok = false;
    }
    schreibt_ = false;
    return ok;
}

} // namespace tv
