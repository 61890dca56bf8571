-- Mineral fertilisers of the template farm.
--
-- Neither ordinance lists mineral fertilisers. Shipped here are only types
-- whose nutrient contents are fixed by their declaration: the grade that names
-- the type (for instance "Kalkammonsalpeter 27 % N" declares 27 % N, that is
-- 27 kg N per dt). Types and designations: Regulation (EC) No 2003/2003 on
-- fertilisers, Annex I, and Düngemittelverordnung (DüMV) Anlage 1 Abschnitt 1.
-- P and K follow from the declared oxides with the program's factors
-- (P = P2O5 x 0.4364, K = K2O x 0.83). Value origin 3 "Deklaration".
-- Lime fertilisers declare no N, P or K.

INSERT INTO S_MinDung (ID, BetriebsNr, DuengeMittelNr, Duengemittel, DuengerGruppe, DuengerGruppeNr, N, P2O5, P, K2O, K, Herkunft_Nr) VALUES
    -- declared grade in the type designation, N-Dünger
    ( 1, 1,  1, 'Kalkammonsalpeter 27 % N',                 'N-Dünger',             1, 27,   0, 0,       0, 0,    3),
    ( 2, 1,  2, 'Harnstoff 46 % N',                         'N-Dünger',             1, 46,   0, 0,       0, 0,    3),
    ( 3, 1,  3, 'Ammonnitrat-Harnstoff-Lösung 28 % N',      'N-Dünger',             1, 28,   0, 0,       0, 0,    3),
    ( 4, 1,  4, 'Schwefelsaures Ammoniak 21 % N',           'N-Dünger',             1, 21,   0, 0,       0, 0,    3),
    ( 5, 1,  5, 'Ammonsulfatsalpeter 26 % N',               'N-Dünger',             1, 26,   0, 0,       0, 0,    3),
    ( 6, 1,  6, 'Kalksalpeter 15,5 % N',                    'N-Dünger',             1, 15.5, 0, 0,       0, 0,    3),
    -- declared grade in the type designation, P-Dünger
    ( 7, 1,  7, 'Superphosphat 18 % P2O5',                  'P-Dünger',             2, 0,   18, 7.8552,  0, 0,    3),
    ( 8, 1,  8, 'Triple-Superphosphat 46 % P2O5',           'P-Dünger',             2, 0,   46, 20.0744, 0, 0,    3),
    -- declared grade in the type designation, K-Dünger
    ( 9, 1,  9, 'Kaliumchlorid 60 % K2O',                   'K-Dünger',             3, 0,    0, 0,      60, 49.8, 3),
    (10, 1, 10, 'Kaliumsulfat 50 % K2O',                    'K-Dünger',             3, 0,    0, 0,      50, 41.5, 3),
    -- lime fertiliser types: no N, P or K declared
    (11, 1, 11, 'Kohlensaurer Kalk',                        'Kalk-Dünger',          5, 0,    0, 0,       0, 0,    3),
    (12, 1, 12, 'Branntkalk',                               'Kalk-Dünger',          5, 0,    0, 0,       0, 0,    3),
    -- declared N-P2O5-K2O grade in the type designation, Mehrnährstoffdünger
    (13, 1, 13, 'NPK-Dünger 15-15-15',                      'Mehrnährstoffdünger',  6, 15,  15, 6.546,  15, 12.45, 3),
    (14, 1, 14, 'Diammonphosphat 18-46-0',                  'Mehrnährstoffdünger',  6, 18,  46, 20.0744, 0, 0,    3),
    (15, 1, 15, 'NP-Dünger 20-20-0',                        'Mehrnährstoffdünger',  6, 20,  20, 8.728,   0, 0,    3);
