-- Farm 2, fertiliser year 2023, with items in every section of the printed
-- field balance; a row of the year before and one of another farm must not
-- appear. Figures worked out by hand in test_Flaechenbilanzbericht.cpp.
INSERT INTO Betriebe (ID, Betriebsname, SitzStrasse, SitzPLZ, SitzOrt, SitzOrtsTeil, SitzTelefon, SitzEmail, EU_NUMMER)
VALUES (2, 'Hof Sonnenwiese', 'Feldweg 3', '24999', 'Ostholm', 'Nord', '04321 1234', 'hof@example.de', 'DE0131234567'),
       (3, 'Anderer Hof', NULL, NULL, NULL, NULL, NULL, NULL, 'DE0139999999');
INSERT INTO DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, Gruenland, Brache,
                        Betriebsgroesse, GFFlaecheAckerfutter, GFFlaecheGruenland, OEKO_GRUPPE, ErstellungsDatum)
VALUES (2, 2023, '2023-01-01', '2023-12-31', 80, 20, 2.5, 100, 15, 15, 1, '2024-02-15');

-- 1 crops
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, Herkunft_Nr, FlaecheHP, HP_Ertrag, Menge_HP, N_H, P_H, K_H,
                           Menge_NP, FlaecheNP, NP_Ertrag, N_N, P_N, K_N, PRODUKT_2)
VALUES (2, 2023, 1, 'Winterweizen', 1, 10, 80, 800, 1.8, 0.35, 0.5, 600, 10, 60, 0.5, 0.1, 1.2, 'Stroh'),
       (2, 2023, 1, 'Silomais', 2, 5, 450, 2250, 0.38, 0.08, 0.44, 0, 0, 0, 0, 0, 0, NULL);
-- 2 legumes: per dt and per ha
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, Herkunft_Nr, IsLegumPauschal, Menge_HP, N_H)
VALUES (2, 2023, 2, 'Erbsen', 1, 0, 200, 1.0),
       (2, 2023, 2, 'Kleegras', 3, 1, 3.5, 35.2746);
-- 3 mineral fertilisers
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, D_Kuerzel, Herkunft_Nr, Menge_HP, N_H, P_H, K_H)
VALUES (2, 2023, 3, 'Kalkammonsalpeter', 'N', 3, 50, 27, 0, 0),
       (2, 2023, 3, '40er Kali', 'K', NULL, 20, 0, 0, 33.2);
-- 4 farm manure: taken in, given away and passed through; one with no
-- quantity at all; one given away only
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, D_Kuerzel, Herkunft_Nr, Menge_HP, N_Brutto,
                           N_VerlusteAusbring, N_H, N_N, P_H, K_H, Menge_HP_Abfuhr, Menge_HP_AbfuhrZukauf)
VALUES (2, 2023, 4, 'Rindergülle', 'RG', 1, 100, 5, 10, 4.5, 4.5, 0.8, 4, 30, 20),
       (2, 2023, 4, 'Schweinegülle', 'SG', 1, 0, 6, 10, 5.4, 5.4, 1.2, 2.5, 0, 0),
       (2, 2023, 4, 'Hühnertrockenkot', 'HTK', 2, 0, 25, 20, 20, 20, 8, 12, 10, 0);
-- 5 other organic fertilisers, 6 other substances
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, D_Kuerzel, Herkunft_Nr, Menge_HP, N_Brutto,
                           N_VerlusteAusbring, N_H, P_H, K_H)
VALUES (2, 2023, 5, 'Kompost', 'KOM', 1, 30, 8, 5, 7.6, 1.5, 3),
       (2, 2023, 6, 'Kalk', 'Bodenhilfsstoff', 3, 10, 0, 0, 0, 0.5, 1);
-- 7 own livestock: dairy cows on slurry (all given away) and pasture;
-- fattening pigs on solid manure kept, slurry places without days
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, KATEGORIE_JAHR, IsGrobfutterfresser, N_Brutto, P_H, K_H,
                           GF_N, GF_P, GF_K, FestmistTiere, FestmistTage, GuelleTiere, GuelleTage, WeideTiere, WeideTage,
                           N_VerlusteFestmist, N_VerlusteFestmistStall, N_VerlusteGuelle, N_VerlusteGuelleStall,
                           N_VerlusteWeide, FestMistVerkauft, GuelleVerkauft)
VALUES (2, 2023, 7, 'Milchkühe', 'Tier', 1, 100, 15, 120, 80, 12, 100, 0, 0, 50, 365, 50, 73, 40, 20, 30, 15, 25, 0, 1),
       (2, 2023, 7, 'Mastschweine', 'Stallplatz', 0, 10, 2, 4, 0, 0, 0, 100, 365, 20, 0, 0, 0, 40, 20, 30, 15, 0, 0, 0);
-- 8 roughage bought and given away
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, Herkunft_Nr, GF_ZU, GF_AB, N_H, P_H, K_H)
VALUES (2, 2023, 8, 'Grassilage', 1, 10, 5, 5, 0.7, 6),
       (2, 2023, 8, 'Heu', 2, 0, 2, 20, 2.5, 20);
-- 9 unavoidable losses: vegetables (category 1: no P and K) and another
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, KATEGORIE_JAHR, Herkunft_Nr, FlaecheHP, N_H, P_H, K_H)
VALUES (2, 2023, 9, 1, 'Gemüsebau', 'Fläche (ha)', 1, 2, 60, 5, 10),
       (2, 2023, 9, 2, 'Stallhaltung', 'Anzahl Tiere/Stallplätze', 1, 10, 2.5, 0.4, 1.0);
-- not this farm-year
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, Menge_HP, N_H)
VALUES (2, 2022, 1, 'Vorjahresgerste', 100, 1.5),
       (3, 2023, 1, 'Fremdroggen', 100, 1.5);
