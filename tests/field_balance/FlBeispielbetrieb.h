#pragma once

// Farm 2 with six years around the fertiliser year 2020, the fixture of the
// result-page, export and benchmark-free golden tests. Every figure the tests
// expect is worked out by hand in the comments below.
//
// Year 2020: arable land 40.4 ha + grassland 10.2 ha = 50.6 ha; roughage areas
// 30 ha field forage and 10 ha grassland: factor 1.15 + 0.1 x 10/40 = 1.175
// (shown as "1,18", which must not be what is computed with).
//
//   group 1  crop 80 dt x 1.8 N, 0.35 P, 0.5 K; by-product 60 dt x 0.5 N
//            (P, K empty): removal 144 + 30 = 174 N, 28 P, 40 K
//   group 2  legume 10 ha x 100 kg N/ha: 1000 N
//   group 3  5 dt x 20 % N, 8.5 % P, 16.5 % K = 100, 42.5, 82.5 and 2 dt x 27 %
//            N (P, K empty) = 54: mineral 154 N, 42.5 P, 82.5 K
//   group 4  100 t x 4.5 net N + 20 t passed through x 5 gross N = 550 N;
//            120 t x 1 P = 120, x 3 K = 360. Given away: 30 t own manure x 3.6
//            + 20 t x 5 = 208 N; 50 t x 1 = 50 P; 50 t x 3 = 150 K
//   group 5  10 t, gross N 6, loss and net N empty (0 % loss): 60 N;
//            x 1.2 P = 12; x 2 K = 20
//   group 6  3 t x 10 N, 4 P, 6 K = 30, 12, 18 -> other 90 N, 24 P, 38 K
//   group 7  dairy cows, 120 N, 17 P, 110 K per place and year:
//            pasture 40 x 146 d (0.4 a): gross 1920, 25 % loss: 1440 N; 272 P; 1760 K
//            solid manure 10 x 365 d kept, 40 % loss: gross 1200: 720 N; 170 P; 1100 K
//            slurry 40 x 219 d (0.6 a) given away, 15 % stall loss: gross 2880:
//            2448 N, 408 P, 2640 K in and out
//            roughage: 18250 animal-days = 50 animals x 100 N, 15 P, 120 K x 1.175
//            = 5875 N, 881.25 P, 7050 K
//            pigs, slurry 100 places x 365 d kept, 10 N, 30 % loss: 700 N; 2 P
//            x 100 = 200; 5 K x 100 = 500
//            own livestock: 1440 + 720 + 2448 + 700 = 5308 N,
//            272 + 170 + 408 + 200 = 1050 P, 1760 + 1100 + 2640 + 500 = 6000 K
//            manure given away: 2448 + 208 = 2656 N, 408 + 50 = 458 P,
//            2640 + 150 = 2790 K
//   group 8  roughage 10 t bought x 5 N, 1 P, 6.4 K x 1.175 = 58.75, 11.75, 75.2;
//            3 t given away: 17.625, 3.525, 22.56
//   group 9  vegetables (category 1) 2 ha x 60 N: -120 N, no P or K;
//            category 3, 1 unit x 30 N, 5 P, 8 K: -30, -5, -8 -> -150, -5, -8
//
//   supply   N 154 + 5308 + 550 + 58.75 + 90 + 1000 - 150 = 7010.75
//            P 42.5 + 1050 + 120 + 11.75 + 24 - 5 = 1243.25
//            K 82.5 + 6000 + 360 + 75.2 + 38 - 8 = 6547.7
//   removal  N 144 + 30 + 2656 + 5875 + 17.625 = 8722.625
//            P 28 + 0 + 458 + 881.25 + 3.525 = 1370.775
//            K 40 + 0 + 2790 + 7050 + 22.56 = 9902.56
//   difference N -1711.875, P -127.525, K -3354.86
//   per ha (/ 50.6) N -33.8315..., P -2.52025..., K -66.30158...
//
// Years before, each divided by its own area:
//   2015 no fertiliser year
//   2016 a fertiliser year without items: 0
//   2017 (30 + 5 = 35 ha) mineral 35 dt x 10 % N, 2 % P, 4 % K: 350, 70, 140
//        kg = 10, 2, 4 per ha
//   2018 (35 ha) crop 17.5 dt x 2 N, 0.4 P, 1 K removed: 35, 7, 17.5 kg =
//        -1, -0.2, -0.5 per ha
//   2019 (80 + 20 = 100 ha) legume 10 ha x 100 N: 1000 kg = 10 per ha (over
//        the 50.6 ha of 2020 it would read 19.8)
// Items of 2014, 2021 and of farm 3 must not count.

#include "field_balance/Naehrstoffvergleich.h"

#include <QString>

// The main window's records of farm 2, year 2020.
inline FlKopf FlBeispielKopf()
{
    FlKopf k;
    k.betriebsNr = 2;
    k.duengejahr = 2020;
    k.ackerland = 40.4;
    k.gruenland = 10.2;
    k.beginn = QDate(2020, 7, 1);
    k.ende = QDate(2021, 6, 30);
    k.gfZuschlag = 1.175;
    return k;
}

inline QString FlBeispielbetriebSql()
{
    return QStringLiteral(
        "insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, Gruenland, "
        "GFFlaecheAckerfutter, GFFlaecheGruenland) values "
        "(2, 2016, '2016-07-01', '2017-06-30', 30, 5, 0, 0),"
        "(2, 2017, '2017-07-01', '2018-06-30', 30, 5, 0, 0),"
        "(2, 2018, '2018-07-01', '2019-06-30', 30, 5, 0, 0),"
        "(2, 2019, '2019-07-01', '2020-06-30', 80, 20, 0, 0),"
        "(2, 2020, '2020-07-01', '2021-06-30', 40.4, 10.2, 30, 10),"
        "(2, 2021, '2021-07-01', '2022-06-30', 40.4, 10.2, 30, 10),"
        "(3, 2020, '2020-01-01', '2020-12-31', 10, 10, 0, 0);"
        // 2020
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H, Menge_NP, N_N, P_N, K_N) "
        "values (2, 2020, 1, 80, 1.8, 0.35, 0.5, 60, 0.5, null, null);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, IsLegumPauschal) "
        "values (2, 2020, 2, 10, 100, 1);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H) values "
        "(2, 2020, 3, 5, 20, 8.5, 16.5), (2, 2020, 3, 2, 27, null, null);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, N_Brutto, N_VerlusteAusbring, "
        "Menge_HP_AbfuhrZukauf, Menge_HP_Abfuhr, N_N, P_H, K_H) values (2, 2020, 4, 100, 4.5, 5, 10, 20, 30, 3.6, "
        "1, 3);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, N_Brutto, N_VerlusteAusbring, P_H, "
        "K_H) values (2, 2020, 5, 10, null, 6, null, 1.2, 2);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H) "
        "values (2, 2020, 6, 3, 10, 4, 6);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, N_Brutto, P_H, K_H, WeideTiere, WeideTage, "
        "FestmistTiere, FestmistTage, GuelleTiere, GuelleTage, N_VerlusteWeide, N_VerlusteFestmist, "
        "N_VerlusteFestmistStall, N_VerlusteGuelle, N_VerlusteGuelleStall, FestMistVerkauft, GuelleVerkauft, "
        "IsGrobfutterfresser, GF_N, GF_P, GF_K) values "
        "(2, 2020, 7, 'Milchkühe', 120, 17, 110, 40, 146, 10, 365, 40, 219, 25, 40, 20, 30, 15, 0, 1, 1, 100, 15, "
        "120),"
        "(2, 2020, 7, 'Mastschweine', 10, 2, 5, null, null, null, null, 100, 365, null, null, null, 30, 85, 0, 0, 0, "
        "null, null, null);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, N_H, P_H, K_H, GF_ZU, GF_AB) "
        "values (2, 2020, 8, 5, 1, 6.4, 10, 3);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, FlaecheHP, N_H, P_H, K_H) values "
        "(2, 2020, 9, 1, 2, 60, 10, 20), (2, 2020, 9, 3, 1, 30, 5, 8);"
        // The years before
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H) values "
        "(2, 2017, 3, 35, 10, 2, 4), (2, 2018, 1, 17.5, 2, 0.4, 1), (2, 2019, 2, 10, 100, null, null);"
        // Not counted: other years, other farm
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Menge_HP, N_H, P_H, K_H) values "
        "(2, 2014, 3, 100, 10, 10, 10), (2, 2021, 3, 100, 10, 10, 10), (3, 2020, 3, 100, 10, 10, 10);");
}
