-- Settings row and template farm of a new database.

-- Version 1, sub-version 2: the shipped schema already has what the one-time
-- upgrade of sub-version 1 adds. No farm or year was current yet, and no
-- consent is recorded.
INSERT INTO Merk (ID, VersionNummer, VersionUnterNummer) VALUES (1, 1, 2);

-- Farm 1 carries the master data every farm copies; it is never listed.
INSERT INTO Betriebe (ID, Betriebsname, Bundesland, DuengejahrOffset) VALUES (1, 'Vorlagebetrieb', 13, 0);
