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
