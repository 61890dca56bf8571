/*
 * Links a control to one named field of a dataset. Setting the dataset or the field name, and the
 * dataset's record, field, state and take-over signals, all reach the control through its
 * callbacks. The field is looked up by name on each access, so nothing stale survives a reopen.
 * Writes first enter edit mode through bearbeiten and run inside MitMeldung, which turns errors
 * into false. schreibt_ marks the write so the control can skip reloading itself.
 */
#include "foundation/controls/FeldBindung.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/controls/Eingabeverhalten.h"

namespace tv {

FeldBindung::FeldBindung(QObject* eltern)
    : QObject(eltern)
{
}

void FeldBindung::setDataSet(DbDataSet* ds)
{
    // Setting the same dataset again would connect every signal a second time.
    if (ds_ == ds)
        return;
    // Drops every old connection to this binding, so the previous dataset no longer calls the
    // callbacks.
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    verbinden();
    if (beiDatenwechsel)
        beiDatenwechsel();
}

DbDataSet* FeldBindung::dataSet() const
{
    return ds_;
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
        if (!f || !beiDatenwechsel)
            return;
        // A calculated field is derived anew on every change of its row, so
        // a control showing one follows whatever field was written.
        const DbField* eigenes = feld();
        // Names match case-insensitively, so a field written as "NAME" still refreshes a control
        // bound to "Name".
        if (f->fieldName().compare(feldName_, Qt::CaseInsensitive) == 0 || (eigenes && eigenes->isCalculated()))
            beiDatenwechsel();
    });
    connect(ds_, &DbDataSet::zustandGeaendert, this, [this] {
        if (beiZustandswechsel)
            beiZustandswechsel();
    });
    connect(ds_, &DbDataSet::datenUebernehmen, this, [this](bool* abgelehnt) {
        // The flag is only ever set to true, never reset, so any one binding that refuses stops
        // the save.
        if (beiUebernahme && !beiUebernahme() && abgelehnt)
            *abgelehnt = true;
    });
}

DbField* FeldBindung::feld() const
{
    // A closed dataset or an empty name gives null, so wert() is an invalid QVariant and
    // bearbeitbar() is false.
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
    // Both a failing edit() and one that leaves the dataset browsing count as false.
    return MitMeldung([this] { ds_->edit(); }) && ds_->isEditing();
}

bool FeldBindung::eintrittBearbeiten(bool nurLesen, bool aktiviert)
{
    // Because of short-circuiting, edit mode is only requested for a writable, enabled control on
    // a changeable field.
    return !nurLesen && aktiviert && bearbeitbar() && bearbeiten();
}

namespace {
template <typename Schreiben>
bool feldSchreiben(FeldBindung& b, bool& schreibt, Schreiben&& schreiben)
{
    DbField* f = b.feld();
    if (!f || !b.bearbeiten())
        return false;
    // Set during the write so a beiDatenwechsel fired by feldGeaendert sees schreibtGerade() as
    // true.
    schreibt = true;
    const bool ok = MitMeldung([&] { schreiben(*f); });
    schreibt = false;
    return ok;
}
} // namespace

bool FeldBindung::schreiben(const QVariant& wert)
{
    return feldSchreiben(*this, schreibt_, [&](DbField& f) { f.setValue(wert); });
}

bool FeldBindung::schreibenText(const QString& text)
{
    return feldSchreiben(*this, schreibt_, [&](DbField& f) { f.setAsString(text); });
}

Feldinhalt FeldBindung::inhalt() const
{
    Feldinhalt i;
    const DbField* f = feld();
    if (!f)
        return i;
    i.istNull = f->isNull();
    switch (f->dataType()) {
    case FeldTyp::String:
    case FeldTyp::Memo:
        i.art = Feldart::Text;
        i.text = f->asString();
        break;
    case FeldTyp::Integer:
        i.art = Feldart::Ganzzahl;
        // Integers are widened to long double, so both numeric kinds share one zahl member.
        i.zahl = static_cast<long double>(f->asInteger());
        break;
    case FeldTyp::Float:
        i.art = Feldart::Gleitkomma;
        i.zahl = f->asFloat();
        break;
    default:
        i.art = Feldart::Andere;
        break;
    }
    return i;
}

} // namespace tv
