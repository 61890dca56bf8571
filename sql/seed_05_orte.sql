-- Places and parts of places of the Ostholm edition (state code 13). The
-- names are fictitious. OrtsteilNr runs through the whole list, so the part of
-- place of a farm is found by its number alone.

INSERT INTO S_Orte (BLCODE, OrtsNr, ORT, OrtsteilNr, ORTSTEIL, PLZ) VALUES
    (13,  1, 'Ostholm',        1, 'Ostholm-Altstadt',     '17301'),
    (13,  1, 'Ostholm',        2, 'Ostholm-Hafen',        '17301'),
    (13,  1, 'Ostholm',        3, 'Nordfeld',             '17302'),
    (13,  1, 'Ostholm',        4, 'Wiesengrund',          '17302'),
    (13,  2, 'Kranichwerder',  5, 'Kranichwerder',        '17310'),
    (13,  2, 'Kranichwerder',  6, 'Schilfwinkel',         '17310'),
    (13,  3, 'Birkenhagen',    7, 'Birkenhagen',          '17312'),
    (13,  3, 'Birkenhagen',    8, 'Lütten Birkenhagen',   '17312'),
    (13,  3, 'Birkenhagen',    9, 'Heidekrug',            '17312'),
    (13,  4, 'Moorbüttel',    10, 'Moorbüttel',           '17315'),
    (13,  4, 'Moorbüttel',    11, 'Torfstich',            '17315'),
    (13,  5, 'Lindenkamp',    12, 'Lindenkamp',           '17318'),
    (13,  5, 'Lindenkamp',    13, 'Oberkamp',             '17318'),
    (13,  5, 'Lindenkamp',    14, 'Mühlenhof',            '17318'),
    (13,  6, 'Sandhövede',    15, 'Sandhövede',           '17320'),
    (13,  7, 'Eichenstrand',  16, 'Eichenstrand',         '17322'),
    (13,  7, 'Eichenstrand',  17, 'Dünenrand',            '17322'),
    (13,  8, 'Haferwisch',    18, 'Haferwisch',           '17325'),
    (13,  8, 'Haferwisch',    19, 'Klein Haferwisch',     '17325'),
    (13,  9, 'Rohrbeek',      20, 'Rohrbeek',             '17328'),
    (13,  9, 'Rohrbeek',      21, 'Beekhusen',            '17328'),
    (13, 10, 'Ährenfeld',     22, 'Ährenfeld',            '17330'),
    (13, 10, 'Ährenfeld',     23, 'Ährenfeld-Ausbau',     '17330'),
    (13, 11, 'Ahornhöhe',     24, 'Ahornhöhe',            '17332'),
    (13, 11, 'Ahornhöhe',     25, 'Quellental',           '17332');
