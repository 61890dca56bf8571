#include "foundation/data/EigeneTools_Datenmenge.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/core/Herkunft.h"
#include "foundation/data/Datenmenge.h"

bool MitMeldung(const std::function<void()>& aktion)
{
    try {
        aktion();
        return true;
    } catch (const tv::DbAbort&) {
    } catch (const tv::DbError& e) {
        HinweisOK(e.text());
    }
    return false;
}

void DataSetEditieren(tv::DbDataSet& d)
{
    if (d.state() == tv::DsZustand::Insert)
        d.post();
    if (d.state() != tv::DsZustand::Edit)
        d.edit();
}

void DataSetSpeichern(tv::DbDataSet& d)
{
    if (d.isEditing())
        d.post();
}

void DataSetAbbrechen(tv::DbDataSet& d)
{
    if (d.isEditing())
        d.cancel();
}

void SetzeHerkunft(tv::DbDataSet& d)
{
    d.fieldByName(QStringLiteral("Herkunft")).setAsString(HerkunftText(d.fieldByName(QStringLiteral("Herkunft_Nr")).value()));
}

FeldPlan::FeldPlan(QStringList namen) : namen_(std::move(namen)) {}

void FeldPlan::fuer(const tv::DbDataSet& ds)
{
    bool passt = ds_ == &ds && int(index_.size()) == namen_.size();
    for (std::size_t i = 0; passt && i < index_.size(); ++i)
        passt = index_[i] < ds.fieldCount() && ds.field(index_[i]).fieldName() == gefunden_[qsizetype(i)];
    if (passt)
        return;
    ds_ = nullptr;
    index_.clear();
    gefunden_.clear();
    for (const QString& name : namen_) {
        const tv::DbField& f = ds.fieldByName(name);
        index_.push_back(f.index());
        gefunden_ << f.fieldName();
    }
    ds_ = &ds;
}

tv::DbField& FeldPlan::feld(const tv::DbDataSet& ds, int i) const
{
    return ds.field(index_[std::size_t(i)]);
}
