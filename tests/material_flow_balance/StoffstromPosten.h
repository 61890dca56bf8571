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

// Farm 6, year 2020, 60 ha arable land and 20 ha grassland, with items in
// every material group (contents chosen exact in binary, so halves stay
// halves); sums per group in the comments. Also 2019 (60 + 20 ha, no GV, no
// permitted value) with one item: 1000 x 27 = 27000 N, x 5 = 5000 P.
inline void JahrMitAllenGruppen(StoffstromDatenbank& db)
{
    db.jahr(6, 2020, 60, 20);
    db.sql(QStringLiteral("update DuengeJahr set GV = 45.5, Par_25 = 6542.5 where Duengejahr = 2020"));
    // 1 plant products: 500 dt x 2 = 1000 N, x 0.375 = 187.5 P; straw 200 dt x 0.5 = 100 N, x 0.125 = 25 P;
    //   a second crop with an empty by-product quantity still counts its main product: 100 x 2 = 200, x 0.25 = 25.
    //   N 1300, P 237.5
    Posten(db, 6, 2020, 1, QVariant(), 0, 500, 2, 0.375, 200, 0.5, 0.125);
    Posten(db, 6, 2020, 1, QVariant(), 0, 100, 2, 0.25, QVariant(), 0.5, 0.125);
    // 10 seed: in 20 x 1.75 = 35 N, x 0.375 = 7.5 P; out 4 x 1.75 = 7 N, x 0.375 = 1.5 P
    Posten(db, 6, 2020, 10, QVariant(), 20, 4, 1.75, 0.375);
    // 2 legumes: 10 ha x 100 = 1000 N
    Posten(db, 6, 2020, 2, QVariant(), 10, 0, 100, 0);
    // 3 mineral fertilisers: in 100 x 27 = 2700 N; in 10 x 20 = 200 P; out 2 x 27 = 54 N
    Posten(db, 6, 2020, 3, QVariant(), 100, 2, 27, 0);
    Posten(db, 6, 2020, 3, QVariant(), 10, 0, 0, 20);
    // 4 farm manure: in 200 t x 5 = 1000 N, x 1 = 200 P; out 300 t x 4 = 1200 N, x 0.75 = 225 P
    Posten(db, 6, 2020, 4, QVariant(), 200, 0, 5, 1);
    Posten(db, 6, 2020, 4, QVariant(), 0, 300, 4, 0.75);
    // 5 other organic fertilisers: in 50 x 7 = 350 N, x 1.5 = 75 P; out 10 x 7 = 70 N, 15 P
    Posten(db, 6, 2020, 5, QVariant(), 50, 10, 7, 1.5);
    // 6 other materials by sub-group:
    //   1 plant aids: in 2 x 10 = 20 N
    //   2 growing media: in 10 x 1.5 = 15 N, x 0.5 = 5 P; out 4 x 1.5 = 6 N, 2 P
    //   3 soil additives: in 30 x 0.5 = 15 N, x 0.25 = 7.5 P
    //   4 other materials: in 5 x 3 = 15 N, x 1 = 5 P; out 1 x 3 = 3 N, 1 P
    Posten(db, 6, 2020, 6, 1, 2, 0, 10, 0);
    Posten(db, 6, 2020, 6, 2, 10, 4, 1.5, 0.5);
    Posten(db, 6, 2020, 6, 3, 30, 0, 0.5, 0.25);
    Posten(db, 6, 2020, 6, 4, 5, 1, 3, 1);
    // 7/1 farm animals: in 2 t x 25 = 50 N, x 4 = 8 P; out 10 t x 25 = 250 N, 40 P
    Posten(db, 6, 2020, 7, 1, 2, 10, 25, 4);
    // 7/2 animal products: milk 400 t x 5.25 = 2100 N, x 0.875 = 350 P;
    //   eggs 100 thousand x 1.125 = 112.5 N, x 0.125 = 12.5 P: N 2212.5, P 362.5
    Posten(db, 6, 2020, 7, 2, 0, 400, 5.25, 0.875, 100, 1.125, 0.125);
    // 8 feeds: in 100 t x 30 = 3000 N, x 5 = 500 P
    Posten(db, 6, 2020, 8, QVariant(), 100, 0, 30, 5);
    // 11 roughage: in 40 t x 4 = 160 N, x 0.5 = 20 P; out 20 t x 4 = 80 N, 10 P
    Posten(db, 6, 2020, 11, QVariant(), 40, 20, 4, 0.5);
    // 9 unavoidable losses: 10 x 10 = 100 N; 2 x 2.5 = 5 N, x 0.75 = 1.5 P: N 105, P 1.5
    Posten(db, 6, 2020, 9, QVariant(), 0, 10, 10, 0);
    Posten(db, 6, 2020, 9, QVariant(), 0, 2, 2.5, 0.75);
    // Items of another farm and another year never count.
    Posten(db, 7, 2020, 3, QVariant(), 1000, 0, 27, 5);
    db.jahr(6, 2019, 60, 20);
    Posten(db, 6, 2019, 3, QVariant(), 1000, 0, 27, 5);
}
