#pragma once

// The main window's farm and year records as the balance windows and their
// reports read them, over a test database opened on `con`.

#include "foundation/data/Datenbank.h"
#include "foundation/data/Datenmenge.h"

// Farm 2 and its years, the current one `jahr`; the year rules' roughage
// surcharge as they give it for 15 ha field forage and 15 ha grassland (a
// grassland share of 50 %: 1.15 + 0.05 = 1.2, or 20 %). False when the year
// is missing.
inline bool HauptfensterOeffnen(tv::DbConnection& con, tv::DbDataSet& dsBetriebe, tv::DbDataSet& dsJahr, int jahr)
{
    dsBetriebe.setConnection(&con);
    dsBetriebe.setCommandText(QStringLiteral("select * from Betriebe where ID = 2"));
    dsBetriebe.open();
    dsJahr.setConnection(&con);
    dsJahr.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = :BNR  order by  2"));
    dsJahr.parameters().parameter(QStringLiteral("BNR")).wert = 2;
    dsJahr.addCalculatedField(QStringLiteral("GFZuschlag"), tv::FeldTyp::Float);
    dsJahr.addCalculatedField(QStringLiteral("GFZuschlagProzent"), tv::FeldTyp::Float);
    dsJahr.onCalcFields = [](tv::DbDataSet& ds) {
        ds.fieldByName(QStringLiteral("GFZuschlag")).setAsFloat(1.2);
        ds.fieldByName(QStringLiteral("GFZuschlagProzent")).setAsFloat(20);
    };
    dsJahr.open();
    return dsJahr.locate(QStringLiteral("Duengejahr"), jahr);
}
