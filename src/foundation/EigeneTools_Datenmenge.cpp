/*
 * Moves a dataset between editing and saved states, each call accepting whatever state it finds.
 */
#include "foundation/Datenmenge.h"
#include "foundation/EigeneTools.h"

void DataSetEditieren(tv::DbDataSet& d)
{
    // A pending insert is saved first, so edit then works on the new row.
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
