#pragma once

// Material-flow items for the fixtures of the balance tests.

#include "StoffstromDatenbank.h"

// One item: main product in and out with its N and P per unit, by-product
// out with its N and P. Pass QVariant() for an empty column.
inline void Posten(StoffstromDatenbank& db, int betrieb, int jahr, int gruppe, const QVariant& untergruppe,
                   const QVariant& hpZu, const QVariant& hpAb, const QVariant& hpN, const QVariant& hpP,
                   const QVariant& npAb = 0, const QVariant& npN = 0, const QVariant& npP = 0)
{
    db.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffUnterGruppeNr, "
                          "HP_Zugang, HP_Abgang, HP_N_Netto, HP_P, NP_Abgang, NP_N_Netto, NP_P) "
                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {betrieb, jahr, gruppe, untergruppe, hpZu, hpAb, hpN, hpP, npAb, npN, npP});
}
