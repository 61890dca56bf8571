-- Farm 2, fertiliser year 2023, with items in every section of both printed
-- material-flow reports; rows of the year before and of another farm must
-- not appear. Figures worked out by hand in test_Stoffstrombericht.cpp and
-- test_ZulBilanzwertbericht.cpp.
INSERT INTO Betriebe (ID, Betriebsname, SitzStrasse, SitzPLZ, SitzOrt, SitzOrtsTeil, SitzTelefon, SitzEmail, EU_NUMMER,
                      Bundesland)
VALUES (2, 'Hof Sonnenwiese', 'Feldweg 3', '24999', 'Ostholm', 'Nord', '04321 1234', 'hof@example.de', 'DE0131234567', 13),
       (3, 'Anderer Hof', NULL, NULL, NULL, NULL, NULL, NULL, 'DE0139999999', 13);
INSERT INTO DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, Gruenland, Brache,
                        Betriebsgroesse, GFFlaecheAckerfutter, GFFlaecheGruenland, OEKO_GRUPPE, ErstellungsDatumSSTR, GV)
VALUES (2, 2023, '2023-01-01', '2023-12-31', 80, 20, 2.5, 100, 15, 15, 1, '2024-03-01', 99),
       (2, 2022, '2022-01-01', '2022-12-31', 80, 20, 2.5, 100, 15, 15, 1, NULL, NULL);

-- Material-flow items. The roughage comes first: the report lists by ID, not
-- by group.
INSERT INTO SSTRGabenEntzuege (ID, BetriebsNr, Duengejahr, StoffGruppeNr, StoffUnterGruppeNr, StoffNr, StoffName,
                               HP_Zugang, HP_Abgang, HP_N_Brutto, HP_N_Netto, HP_P, NP_Abgang, NP_N_Netto, NP_P,
                               PRODUKT_2, IsLegumPauschal, D_Kuerzel, IsBiogas, IstPflanzlich, BiogasVerlust, Herkunft_Nr)
VALUES
-- 11 roughage: 30 t in, 50 t off
  (1, 2, 2023, 11, 2, 501, 'Heu', 30, 50, 15, 15, 2.5, 0, 0, 0, NULL, NULL, 'Grobfutter', 0, 1, 0, 2),
-- 1 plant products: wheat with straw, maize without by-product
  (2, 2, 2023, 1, NULL, 11, 'Winterweizen', 0, 800, 1.8, 1.8, 0.35, 600, 0.5, 0.1, 'Stroh', NULL, NULL, 0, 1, 0, 1),
  (3, 2, 2023, 1, NULL, 12, 'Silomais', 0, 2250, 0.38, 0.38, 0.08, 0, 0, 0, NULL, NULL, NULL, 0, 1, 0, 2),
-- 10 seed: one taken in, one given off only
  (4, 2, 2023, 10, NULL, 11, 'Saatweizen', 20, 0, 1.9, 1.9, 0.35, 0, 0, 0, NULL, NULL, 'Z-Saatgut', 0, 1, 0, 1),
  (5, 2, 2023, 10, NULL, 13, 'Pflanzkartoffeln', 0, 50, 0.35, 0.35, 0.06, 0, 0, 0, NULL, NULL, NULL, 0, 1, 0, 1),
-- 2 legumes: per dt and per ha; the sub-group is never set for them
  (6, 2, 2023, 2, NULL, 21, 'Erbsen', 200, 0, 0, 1.0, 0, 0, 0, 0, NULL, 0, NULL, 0, 1, 0, 1),
  (7, 2, 2023, 2, NULL, 22, 'Kleegras', 3.5, 0, 0, 35.27, 0, 0, 0, 0, NULL, 1, NULL, 0, 1, 0, 3),
-- 3 mineral fertilisers; the phosphate without value origin
  (8, 2, 2023, 3, NULL, 31, 'Kalkammonsalpeter 27 %', 50, 0, 27, 27, 0, 0, 0, 0, NULL, NULL, 'KAS', 0, 0, 0, 3),
  (9, 2, 2023, 3, NULL, 32, 'Triple-Superphosphat', 10, 2, 0, 0, 20, 0, 0, 0, NULL, NULL, 'TSP', 0, 0, 0, NULL),
-- 4 farm manure: cattle slurry in (to the biogas plant) and out, poultry manure out
  (10, 2, 2023, 4, NULL, 41, 'Rindergülle', 100, 30, 4.5, 4.5, 0.8, 0, 0, 0, NULL, NULL, 'RG', 1, 0, 5, 1),
  (11, 2, 2023, 4, NULL, 42, 'Hühnertrockenkot', 0, 10, 20, 20, 8, 0, 0, 0, NULL, NULL, 'HTK', 0, 0, 0, 2),
-- 5 other organic fertilisers
  (12, 2, 2023, 5, NULL, 51, 'Grüngutkompost', 30, 5, 7.6, 7.6, 1.5, 0, 0, 0, NULL, NULL, 'Kompost', 0, 1, 0, 3),
-- 6 other materials: soil additive in, growing medium out, plant remains to the biogas plant
  (13, 2, 2023, 6, 3, 61, 'Kalk', 10, 0, 0, 0, 0.5, 0, 0, 0, NULL, NULL, NULL, 0, 0, 0, 1),
  (14, 2, 2023, 6, 2, 62, 'Blumenerde', 0, 4, 2, 2, 0.5, 0, 0, 0, NULL, NULL, NULL, 0, 0, 0, 1),
  (15, 2, 2023, 6, 1, 63, 'Pflanzenreste', 20, 0, 3, 3, 0.5, 0, 0, 0, NULL, NULL, NULL, 1, 1, 10, 1),
-- 7 animals and animal products; eggs (19) count in thousands as the by-product
  (16, 2, 2023, 7, 1, 71, 'Mastschweine', 5.6, 22.8, 25.6, 25.6, 5, 0, 0, 0, NULL, NULL, NULL, 0, 0, 0, 1),
  (17, 2, 2023, 7, 2, 10, 'Milch', 0, 800, 5.3, 5.3, 1, 0, 0, 0, NULL, NULL, NULL, 0, 0, 0, 1),
  (18, 2, 2023, 7, 2, 19, 'Hühnereier', 0, 0, 0, 0, 0, 120, 1.2, 0.13, 'Eier', NULL, NULL, 0, 0, 0, 1),
-- 8 feeds: soya bought, maize silage for the biogas plant
  (19, 2, 2023, 8, 1, 81, 'Sojaextraktionsschrot', 40, 0, 70, 70, 6.5, 0, 0, 0, NULL, NULL, 'Einzelfutter', 0, 1, 0, 3),
  (20, 2, 2023, 8, 1, 82, 'Maissilage', 1000, 0, 4, 4, 0.7, 0, 0, 0, NULL, NULL, 'Substrat', 1, 1, 5, 1),
-- rows that must not appear: the year before, another farm
  (23, 2, 2022, 1, NULL, 11, 'Vorjahresweizen', 0, 700, 1.8, 1.8, 0.35, 0, 0, 0, NULL, NULL, NULL, 0, 1, 0, 1),
  (24, 3, 2023, 1, NULL, 11, 'Fremdweizen', 0, 900, 1.8, 1.8, 0.35, 0, 0, 0, NULL, NULL, NULL, 0, 1, 0, 1);
-- 9 unavoidable losses, with their reference unit and a note
INSERT INTO SSTRGabenEntzuege (ID, BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, KATEGORIE_JAHR, HP_Abgang,
                               HP_N_Netto, HP_P, Herkunft_Nr, Hinweis)
VALUES (21, 2, 2023, 9, 1, 'Gemüsekulturen', 'Fläche (ha)', 2, 60, 0, 1,
        'Gemüsebau mit hohen Reststickstoffmengen im Boden nach der Ernte im Herbst, abgestimmt mit dem Amt'),
       (22, 2, 2023, 9, 5, 'Besonderheiten bei der Haltung bestimmter Tierarten', 'Anzahl Tiere/Stallplätze', 10, 2.5,
        0.4, 1, NULL);
-- animals bought and sold: head counts and live weights
UPDATE SSTRGabenEntzuege SET TiereZu = 200, TiergewichtZu = 28, TiereAb = 190, TiergewichtAb = 120 WHERE ID = 16;

-- Livestock units: three kinds held, one without animals, one never entered;
-- the stored GV (99) is stale until the report sums it.
INSERT INTO Tiere_GVE (BetriebsNr, Duengejahr, T_NR, Bezeichnung, GVE, Tiere)
VALUES (2, 2023, 1, 'Milchkühe', 1.0, 50),
       (2, 2023, 2, 'Mastschweine', 0.12, 150),
       (2, 2023, 3, 'Legehennen', 0.004, 1000),
       (2, 2023, 4, 'Pferde', 1.1, 0),
       (2, 2023, 5, 'Schafe', 0.1, NULL),
       (2, 2022, 1, 'Milchkühe', 1.0, 40),
       (3, 2023, 1, 'Milchkühe', 1.0, 70);

-- Own livestock of the field balance (group 7), read by the permitted value:
-- cows on slurry and pasture, pigs on solid manure (their slurry places have
-- no days), young cattle without days, and rows that must not count.
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, KATEGORIE_JAHR, N_Brutto, FestmistTiere, FestmistTage,
                           GuelleTiere, GuelleTage, WeideTiere, WeideTage, N_VerlusteFestmistStall, N_VerlusteGuelleStall,
                           N_VerlusteFestmist, N_VerlusteGuelle, N_VerlusteWeide, IsGrobfutterfresser, GF_N)
VALUES (2, 2023, 7, 'Milchkühe', 'Tier', 100, 0, 0, 50, 365, 50, 73, 0, 15, 0, 25, 25, 1, 80),
       (2, 2023, 7, 'Mastschweine', 'Stallplatz', 10, 100, 365, 20, 0, 0, 0, 30, 20, 40, 30, 0, 0, 0),
       (2, 2023, 7, 'Jungrinder', 'Tier', 50, 0, 0, 10, 0, 0, 0, 0, 15, 0, 25, 25, 1, 40),
       (2, 2022, 7, 'Vorjahreskühe', 'Tier', 100, 0, 0, 50, 365, 0, 0, 0, 15, 0, 25, 25, 1, 80);
INSERT INTO GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur, Menge_HP, N_H)
VALUES (2, 2023, 1, 'Winterweizen', 800, 1.8);

-- Applied organic fertilisers: two own, one taken in, one whose source was
-- never chosen.
INSERT INTO AusbringeungDMeigene (BetriebsNr, Jahr, GruppenNr, Kultur, Menge, N_Brutto, N_VerlusteAusbring, Quelle)
VALUES (2, 2023, 4, 'Rindergülle', 500, 5, 10, 1),
       (2, 2023, 5, 'Gärrest', 200, 6, 15, 2),
       (2, 2023, 4, 'Schweinegülle', 100, 5, 10, NULL),
       (2, 2023, 4, 'Rinderfestmist', 80, 6.5, 12, 1),
       (2, 2022, 4, 'Vorjahresgülle', 500, 5, 10, 1);
