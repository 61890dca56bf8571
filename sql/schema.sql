-- Schema of the Terravimeter database (SQLite).
--
-- Conventions the data layer relies on (it maps declared types to field types):
--   INTEGER                whole numbers (16- and 32-bit alike)
--   DOUBLE                 floating point
--   BOOLEAN                0/1, always NOT NULL DEFAULT 0
--   VARCHAR(n) / TEXT      text / memo, without a collation, so that every
--                          SQLite tool can read, sort and repair the file; the
--                          program's queries sort and compare German with
--                          "collate DEUTSCH" written in the query (registered
--                          on every connection by
--                          tv::sqliteErweiterungenRegistrieren)
--   DATE                   ISO text 'YYYY-MM-DD'
--   ID INTEGER PRIMARY KEY AUTOINCREMENT   row identity; every updatable
--                          table has one, AUTOINCREMENT so that an identity is
--                          never reused (own master entries take it as their
--                          business key).
--
-- Item tables default every quantity, content, rate and count to 0, so a new
-- row computes without empty values. Columns that name something chosen by the
-- user (master key picked, group code of a hand-added row, value origin of an
-- item, source of an applied fertiliser, legume reference) stay empty until
-- chosen: their controls show "nothing chosen" for an empty value.
--
-- Lines marked "default since 1.2" carry the column defaults that databases of
-- version 1, sub-version 1 receive by the one-time upgrade; the fixture of such
-- a database is generated from this file without them.
--
-- The stored query AlleFutter is in alle_futter.sql: the program writes it
-- with that same statement at a start that finds another text stored. It
-- joins feeds and roughages without sorting, so that a query over it reaches
-- both tables' farm indexes; each query orders its own rows.
--
-- The program carries this file and rebuilds an older database file from it
-- once (src/shell/Datenbankaufbau): every table is made anew from its
-- statement here and takes over all rows with their row identities; the
-- indexes and triggers here follow. The last statement stamps the file with
-- the stand of this schema; a file with a lower stand is rebuilt.

-- Settings row: exactly one row (the program reads "select * from Merk").
CREATE TABLE Merk (
    BetriebsNr          INTEGER,
    Jahr                INTEGER,
    VersionNummer       INTEGER,
    VersionUnterNummer  INTEGER DEFAULT 0,
    KornelpaPfad        VARCHAR(255),
    FN                  INTEGER,
    FC                  INTEGER,
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT
);

-- Farms; ID 1 is the template farm whose master data every farm copies.
CREATE TABLE Betriebe (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    Betriebsname        VARCHAR(80),
    SitzStrasse         VARCHAR(50),
    SitzPLZ             VARCHAR(8),
    SitzOrt             VARCHAR(50),
    SitzOrtNr           INTEGER,
    SitzOrtsTeilNr      INTEGER,
    SitzOrtsTeil        VARCHAR(80),
    SitzTelefon         VARCHAR(20),
    SitzEmail           VARCHAR(50),
    EU_NUMMER           VARCHAR(16),
    Bundesland          INTEGER,
    DuengejahrOffset    INTEGER,
    Kreis               VARCHAR(30),
    Oeko                BOOLEAN NOT NULL DEFAULT 0,
    KornelpaID          INTEGER
);

-- Fertiliser years, one per farm and year. Duengejahr must stay the second
-- column: the year list sorts "order by 2". ID is the key the data layer
-- updates by; the business key is the unique index below.
CREATE TABLE DuengeJahr (
    BetriebsNr              INTEGER NOT NULL,
    Duengejahr              INTEGER NOT NULL,
    BeginDuengejahr         DATE,
    EndeDuengejahr          DATE,
    Ackerland               DOUBLE DEFAULT 0,  -- default since 1.2
    Gruenland               DOUBLE DEFAULT 0,  -- default since 1.2
    Brache                  DOUBLE DEFAULT 0,  -- default since 1.2
    Betriebsgroesse         DOUBLE,
    GFFlaecheAckerfutter    DOUBLE DEFAULT 0,  -- default since 1.2
    GFFlaecheGruenland      DOUBLE DEFAULT 0,  -- default since 1.2
    OEKO_GRUPPE             INTEGER,
    GV                      DOUBLE,
    Par_1 DOUBLE,  Par_2 DOUBLE,  Par_3 DOUBLE,  Par_4 DOUBLE,  Par_5 DOUBLE,
    Par_6 DOUBLE,  Par_7 DOUBLE,  Par_8 DOUBLE,  Par_9 DOUBLE,  Par_10 DOUBLE,
    Par_11 DOUBLE, Par_12 DOUBLE, Par_13 DOUBLE, Par_14 DOUBLE, Par_15 DOUBLE,
    Par_16 DOUBLE, Par_17 DOUBLE, Par_18 DOUBLE, Par_19 DOUBLE, Par_20 DOUBLE,
    Par_21 DOUBLE, Par_22 DOUBLE, Par_23 DOUBLE, Par_24 DOUBLE, Par_25 DOUBLE,
    Tierauswahl             INTEGER,
    ErstellungsDatum        DATE,
    ErstellungsDatumSSTR    DATE,
    ID                      INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE UNIQUE INDEX DuengeJahr_Betrieb_Jahr ON DuengeJahr (BetriebsNr, Duengejahr);

-- Places and parts of places per state; read only. OrtsteilNr is unique over
-- the whole table, so a look-up keyed by it alone finds the one right row.
CREATE TABLE S_Orte (
    BLCODE      INTEGER NOT NULL,
    OrtsNr      INTEGER NOT NULL,
    ORT         VARCHAR(40),
    OrtsteilNr  INTEGER NOT NULL,
    ORTSTEIL    VARCHAR(80),
    PLZ         VARCHAR(5),
    BKR         INTEGER,
    PRIMARY KEY (BLCODE, OrtsNr, OrtsteilNr)
);
CREATE UNIQUE INDEX S_Orte_Ortsteil ON S_Orte (OrtsteilNr);

-- Field-balance items. Column order after ID is that of the row-duplicating
-- statement, which names every column but ID.
CREATE TABLE GabenEntzuege (
    ID                      INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr              INTEGER NOT NULL,
    Jahr                    INTEGER NOT NULL,
    GruppenNr               INTEGER NOT NULL,
    ArtNr                   INTEGER,
    Kultur                  VARCHAR(120),
    FlaecheHP               DOUBLE DEFAULT 0,
    FlaecheNP               DOUBLE DEFAULT 0,
    Menge_HP                DOUBLE DEFAULT 0,
    Menge_NP                DOUBLE DEFAULT 0,
    NP_HP_Verh              DOUBLE DEFAULT 0,
    HP_Ertrag               DOUBLE DEFAULT 0,
    NP_Ertrag               DOUBLE DEFAULT 0,
    N_Brutto                DOUBLE DEFAULT 0,
    N_VerlusteAusbring      DOUBLE DEFAULT 0,
    TM_H                    DOUBLE DEFAULT 0,
    TM_N                    DOUBLE DEFAULT 0,
    N_H                     DOUBLE DEFAULT 0,
    N_N                     DOUBLE DEFAULT 0,
    P_H                     DOUBLE DEFAULT 0,
    P_N                     DOUBLE DEFAULT 0,
    K_H                     DOUBLE DEFAULT 0,
    K_N                     DOUBLE DEFAULT 0,
    SYMB_N_DT               DOUBLE DEFAULT 0,
    SYMB_N_HA               DOUBLE DEFAULT 0,
    LegumMenge              VARCHAR(20),
    LegumGehalt             VARCHAR(20),
    IsLegumPauschal         INTEGER,
    FestmistTiere           DOUBLE DEFAULT 0,
    FestmistTage            INTEGER DEFAULT 0,
    GuelleTiere             DOUBLE DEFAULT 0,
    GuelleTage              INTEGER DEFAULT 0,
    WeideTiere              DOUBLE DEFAULT 0,
    WeideTage               INTEGER DEFAULT 0,
    N_VerlusteWeide         DOUBLE DEFAULT 0,
    N_VerlusteFestmist      DOUBLE DEFAULT 0,
    N_VerlusteGuelle        DOUBLE DEFAULT 0,
    FestMistVerkauft        BOOLEAN NOT NULL DEFAULT 0,
    GuelleVerkauft          BOOLEAN NOT NULL DEFAULT 0,
    KATEGORIE_JAHR          VARCHAR(25),
    IsGrobfutterfresser     BOOLEAN NOT NULL DEFAULT 0,
    GF_N                    DOUBLE DEFAULT 0,
    GF_P                    DOUBLE DEFAULT 0,
    GF_K                    DOUBLE DEFAULT 0,
    GF_ZU                   DOUBLE DEFAULT 0,
    GF_AB                   DOUBLE DEFAULT 0,
    PRODUKT_1               VARCHAR(20),
    PRODUKT_2               VARCHAR(12),
    Menge_HP_Abfuhr         DOUBLE DEFAULT 0,
    Hinweis                 TEXT,
    D_Kuerzel               VARCHAR(30),
    Menge_HP_AbfuhrZukauf   DOUBLE DEFAULT 0,
    Herkunft_Nr             INTEGER,
    N_VerlusteFestmistStall DOUBLE DEFAULT 0,
    N_VerlusteGuelleStall   DOUBLE DEFAULT 0,
    Biogasverluste          DOUBLE DEFAULT 0,
    Aufbringverluste        DOUBLE DEFAULT 0,
    Aufbringverluste2020    DOUBLE DEFAULT 0,
    StoffUnterGruppeNr      INTEGER
);
CREATE INDEX GabenEntzuege_Betrieb_Jahr_Gruppe ON GabenEntzuege (BetriebsNr, Jahr, GruppenNr);

-- Material-flow items.
CREATE TABLE SSTRGabenEntzuege (
    ID                      INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr              INTEGER NOT NULL,
    Duengejahr              INTEGER NOT NULL,
    StoffGruppeNr           INTEGER NOT NULL,
    StoffUnterGruppeNr      INTEGER,
    StoffUnterGruppe        VARCHAR(60),
    StoffNr                 INTEGER,
    ArtNr                   INTEGER,
    StoffName               VARCHAR(120),
    HP_Zugang               DOUBLE DEFAULT 0,
    HP_Abgang               DOUBLE DEFAULT 0,
    HP_N_Brutto             DOUBLE DEFAULT 0,
    HP_N_Verluste           DOUBLE DEFAULT 0,
    HP_N_Netto              DOUBLE DEFAULT 0,
    HP_P                    DOUBLE DEFAULT 0,
    NP_Zugang               DOUBLE DEFAULT 0,
    NP_Abgang               DOUBLE DEFAULT 0,
    NP_N_Brutto             DOUBLE DEFAULT 0,
    NP_N_Verluste           DOUBLE DEFAULT 0,
    NP_N_Netto              DOUBLE DEFAULT 0,
    NP_P                    DOUBLE DEFAULT 0,
    HP_MengenFaktor         DOUBLE DEFAULT 0,
    NP_MengenFaktor         DOUBLE DEFAULT 0,
    PRODUKT_1               VARCHAR(20),
    PRODUKT_2               VARCHAR(12),
    IsLegumPauschal         INTEGER,
    LegumMenge              VARCHAR(20),
    LegumGehalt             VARCHAR(20),
    TiereZu                 INTEGER DEFAULT 0,
    TiereAb                 INTEGER DEFAULT 0,
    TiergewichtZu           DOUBLE DEFAULT 0,
    TiergewichtAb           DOUBLE DEFAULT 0,
    SchlachtgewichtAb       DOUBLE DEFAULT 0,  -- default since 1.2
    Ausschlachtung          DOUBLE DEFAULT 0,  -- default since 1.2
    KATEGORIE_JAHR          VARCHAR(25),
    D_Kuerzel               VARCHAR(30),
    IsBiogas                BOOLEAN NOT NULL DEFAULT 0,
    IstPflanzlich           BOOLEAN NOT NULL DEFAULT 0,
    BiogasVerlust           DOUBLE DEFAULT 0,
    Aufbringverluste        DOUBLE DEFAULT 0,
    Aufbringverluste2020    DOUBLE DEFAULT 0,
    Herkunft_Nr             INTEGER,
    Hinweis                 TEXT
);
CREATE INDEX SSTRGabenEntzuege_Betrieb_Jahr_Gruppe ON SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr);

-- Applied organic fertilisers. GruppenNr stays empty for rows added by hand,
-- Quelle until the user chooses the source.
CREATE TABLE AusbringeungDMeigene (
    BetriebsNr              INTEGER NOT NULL,
    Jahr                    INTEGER NOT NULL,
    GruppenNr               INTEGER,
    ArtNr                   INTEGER,
    Kultur                  VARCHAR(120),
    Menge                   DOUBLE DEFAULT 0,
    N_Brutto                DOUBLE DEFAULT 0,
    N_VerlusteAusbring      DOUBLE DEFAULT 0,
    Aufbringverluste        DOUBLE DEFAULT 0,
    Aufbringverluste2020    DOUBLE DEFAULT 0,
    Quelle                  INTEGER,
    ID                      INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX AusbringeungDMeigene_Betrieb_Jahr ON AusbringeungDMeigene (BetriebsNr, Jahr);

-- Livestock units per farm and year; the template farm's rows (year 0) define
-- the animal kinds.
CREATE TABLE Tiere_GVE (
    BetriebsNr      INTEGER NOT NULL,
    Duengejahr      INTEGER NOT NULL,
    T_NR            INTEGER NOT NULL,
    Bezeichnung     VARCHAR(40),
    GVE             DOUBLE DEFAULT 0,
    Tiere           DOUBLE DEFAULT 0,
    ID              INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE UNIQUE INDEX Tiere_GVE_Betrieb_Jahr_Tier ON Tiere_GVE (BetriebsNr, Duengejahr, T_NR);

-- ---------------------------------------------------------------------------
-- Master data per farm. Business keys are unique per farm; they may be empty
-- for a moment while an own entry is posted, until it takes its ID as key.
-- The template farm's rows carry their business key as ID; every later ID,
-- and with it every own entry's key, lies above the shipped key range (see the
-- end of this file).

CREATE TABLE S_Kulturen (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr      INTEGER NOT NULL,
    FA_GRUPPE       INTEGER,
    FA_NR           INTEGER,
    OEKO_GRUPPE     INTEGER,
    OEKO_NAME       VARCHAR(15),
    KULTUR          VARCHAR(60),
    MASEINHEIT      VARCHAR(5),
    HP_NP_Verh      DOUBLE,
    HP_TM           DOUBLE,
    NPGP_TM         DOUBLE,
    HP_N            DOUBLE DEFAULT 0,  -- default since 1.2
    HP_P            DOUBLE,
    HP_K            DOUBLE,
    NPGP_N          DOUBLE,
    NPGP_P          DOUBLE,
    NPGP_K          DOUBLE,
    HP_P2O5         DOUBLE DEFAULT 0,  -- default since 1.2
    NPGP_P2O5       DOUBLE DEFAULT 0,  -- default since 1.2
    HP_K2O          DOUBLE DEFAULT 0,  -- default since 1.2
    NPGP_K2O        DOUBLE DEFAULT 0,  -- default since 1.2
    PRODUKT_2       VARCHAR(12),
    Auswahl         BOOLEAN NOT NULL DEFAULT 0,
    Herkunft_Nr     INTEGER DEFAULT 0  -- default since 1.2
);
CREATE UNIQUE INDEX S_Kulturen_Betrieb_Nr ON S_Kulturen (BetriebsNr, FA_NR);

CREATE TABLE S_Leguminosen (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr      INTEGER NOT NULL,
    FA_NR           INTEGER,
    Auswahl         BOOLEAN NOT NULL DEFAULT 0,
    FRU_ARTGRNR     INTEGER,
    Kultur          VARCHAR(55),
    TM              INTEGER DEFAULT 0,  -- default since 1.2
    Mittl_Ertrag    INTEGER DEFAULT 0,  -- default since 1.2
    N_Bindung_ha    INTEGER DEFAULT 0,  -- default since 1.2
    N_Bindung_dt_FM DOUBLE DEFAULT 0,  -- default since 1.2
    Herkunft_Nr     INTEGER DEFAULT 0  -- default since 1.2
);
CREATE UNIQUE INDEX S_Leguminosen_Betrieb_Nr ON S_Leguminosen (BetriebsNr, FA_NR);

CREATE TABLE S_MinDung (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr      INTEGER NOT NULL,
    Duengemittel    VARCHAR(50),
    DuengeMittelNr  INTEGER,
    DuengerGruppe   VARCHAR(19),
    DuengerGruppeNr INTEGER,
    Auswahl         BOOLEAN NOT NULL DEFAULT 0,
    N               DOUBLE,
    P2O5            DOUBLE,
    P               DOUBLE,
    K2O             DOUBLE,
    K               DOUBLE,
    Herkunft_Nr     INTEGER DEFAULT 0  -- default since 1.2
);
CREATE UNIQUE INDEX S_MinDung_Betrieb_Nr ON S_MinDung (BetriebsNr, DuengeMittelNr);

-- OrgDngGrp and TierartVerfahrenGrp take group texts of up to 56 characters
-- (the group list of own entries, the loss table's Gruppe), hence 60.
CREATE TABLE S_OrgDung (
    ID                      INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr              INTEGER NOT NULL,
    OrgDngNummer            INTEGER,
    OrgDngGrpNummer         INTEGER,
    OrgDngGrp               VARCHAR(60),
    OrgDngGrpNummer_Temp    INTEGER,
    TaVerfNr                INTEGER,
    TaVerfNrNeu             INTEGER,
    TierartVerfahrenGrp     VARCHAR(60),
    TaVerf                  VARCHAR(37),
    GruppeNr                INTEGER,
    Gruppe                  VARCHAR(60),
    OrgDng                  VARCHAR(70),
    TM                      DOUBLE,
    NT                      DOUBLE,
    NH4_Prozent             INTEGER,
    P                       DOUBLE,
    P2O5                    DOUBLE,
    K                       DOUBLE,
    K2O                     DOUBLE,
    Abzug                   DOUBLE,
    Rest                    DOUBLE,
    Aufbringverluste        DOUBLE DEFAULT 0,  -- default since 1.2
    Aufbringverluste2020    DOUBLE DEFAULT 0,  -- default since 1.2
    Biogasverluste          DOUBLE DEFAULT 0,  -- default since 1.2
    D_Kuerzel               VARCHAR(50),
    IstPflanzlich           BOOLEAN NOT NULL DEFAULT 0,
    OEKO_GRUPPE             INTEGER,
    Auswahl                 BOOLEAN NOT NULL DEFAULT 0,
    Herkunft_Nr             INTEGER DEFAULT 0  -- default since 1.2
);
CREATE UNIQUE INDEX S_OrgDung_Betrieb_Nr ON S_OrgDung (BetriebsNr, OrgDngNummer);

-- Loss rates of organic fertilisers by group and procedure; one list for all
-- farms. TaVerfNr is unique over the whole table (see S_Orte).
CREATE TABLE S_OD_AusbringVerluste (
    GruppeNr                INTEGER NOT NULL,
    Gruppe                  VARCHAR(60),
    TaVerfNr                INTEGER NOT NULL,
    TaVerf                  VARCHAR(50),
    Abzug                   DOUBLE,
    Rest                    DOUBLE,
    D_Kuerzel               VARCHAR(50),
    Aufbringverluste        DOUBLE,
    Aufbringverluste2020    DOUBLE,
    IstPflanzlich           BOOLEAN NOT NULL DEFAULT 0,
    Biogasverluste          DOUBLE,
    PRIMARY KEY (GruppeNr, TaVerfNr)
);
CREATE UNIQUE INDEX S_OD_AusbringVerluste_Verfahren ON S_OD_AusbringVerluste (TaVerfNr);

-- Other materials: own entries only, keyed by their row identity.
CREATE TABLE S_AndereStoffe (
    StoffNr         INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr      INTEGER NOT NULL,
    Stoff           VARCHAR(50),
    StoffGruppe     VARCHAR(30),
    StoffGruppeNr   INTEGER,
    N               DOUBLE,
    P2O5            DOUBLE,
    P               DOUBLE,
    K2O             DOUBLE,
    K               DOUBLE,
    TM              DOUBLE,
    Herkunft_Nr     INTEGER DEFAULT 0  -- default since 1.2
);
CREATE INDEX S_AndereStoffe_Betrieb ON S_AndereStoffe (BetriebsNr);

CREATE TABLE S_Tiere (
    ID                              INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr                      INTEGER NOT NULL,
    TA_NR                           INTEGER,
    TIERGRUPPE_NR                   INTEGER,
    TIERGRUPPE                      VARCHAR(4),
    TIERART                         VARCHAR(117),
    N_ANFALL                        DOUBLE,
    P_ANFALL                        DOUBLE,
    K_ANFALL                        DOUBLE,
    VERLUST_STALL_STALLMIST         INTEGER,
    VERLUST_STALL_GUELLE            INTEGER,
    VERLUST_STALL_FELD_STALLMIST    INTEGER,
    VERLUST_STALL_FELD_GUELLE       INTEGER,
    VERLUST_STALL_FELD_GUELLE_2020  INTEGER,
    VERLUST_WEIDE                   DOUBLE,
    KATEGORIE_JAHR                  VARCHAR(14),
    GROBFUTTER_N                    DOUBLE,
    GROBFUTTER_P                    DOUBLE,
    GROBFUTTER_K                    DOUBLE,
    GV                              DOUBLE,
    IsGrobfutterfresser             BOOLEAN NOT NULL DEFAULT 0,
    TB_Foerderung                   INTEGER,
    Fuetterung                      INTEGER,
    DueV                            INTEGER,
    Tierauswahl                     INTEGER,
    NACH_DUEV                       INTEGER,
    NACH_TB_AF                      INTEGER,
    NACH_FV                         INTEGER,
    Auswahl                         BOOLEAN NOT NULL DEFAULT 0,
    Herkunft_Nr                     INTEGER
);
CREATE UNIQUE INDEX S_Tiere_Betrieb_Nr ON S_Tiere (BetriebsNr, TA_NR);

-- Grazing animal categories: kept for completeness, nothing reads or writes it.
CREATE TABLE S_Weide (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr      INTEGER NOT NULL,
    TANr            INTEGER,
    TierArt         VARCHAR(20),
    Weidegaenger    VARCHAR(173),
    Aufnahme_N      DOUBLE,
    Aufnahme_P      DOUBLE,
    Anfall_N        DOUBLE,
    Anfall_P        DOUBLE,
    Verluste        DOUBLE,
    Auswahl         BOOLEAN NOT NULL DEFAULT 0,
    Herkunft_Nr     INTEGER
);
CREATE INDEX S_Weide_Betrieb_Nr ON S_Weide (BetriebsNr, TANr);

CREATE TABLE S_TierischeProdukte (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr      INTEGER NOT NULL,
    Produkt         VARCHAR(31),
    N_kg_t          DOUBLE,
    P_kg_t          DOUBLE,
    P2O5_kg_t       DOUBLE DEFAULT 0,  -- default since 1.2
    P_NR            INTEGER,
    PGruppen_NR     INTEGER,
    FM_GRUPPE       INTEGER,
    Ausschlachtung  DOUBLE DEFAULT 0,  -- default since 1.2
    Auswahl         BOOLEAN NOT NULL DEFAULT 0,
    Herkunft_Nr     INTEGER DEFAULT 0  -- default since 1.2
);
CREATE UNIQUE INDEX S_TierischeProdukte_Betrieb_Nr ON S_TierischeProdukte (BetriebsNr, P_NR);

CREATE TABLE S_Futtermittel (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr          INTEGER NOT NULL,
    FM_NR               INTEGER,
    Einzelfuttermittel  VARCHAR(55),
    TM_Gehalt           DOUBLE,
    N_kgt_tTM           DOUBLE,
    P_kgt_tTM           DOUBLE,
    P2O5_kgt_tTM        DOUBLE DEFAULT 0,  -- default since 1.2
    N_kgt_tFM           DOUBLE DEFAULT 0,  -- default since 1.2
    P_kgt_tFM           DOUBLE DEFAULT 0,  -- default since 1.2
    P2O5_kgt_tFM        DOUBLE DEFAULT 0,  -- default since 1.2
    FM_GRUPPE           INTEGER,
    IstPflanzlich       BOOLEAN NOT NULL DEFAULT 0,
    Quelle              VARCHAR(255),
    Auswahl             BOOLEAN NOT NULL DEFAULT 0,
    Herkunft_Nr         INTEGER DEFAULT 0  -- default since 1.2
);
CREATE UNIQUE INDEX S_Futtermittel_Betrieb_Nr ON S_Futtermittel (BetriebsNr, FM_NR);

-- Roughages. Copies from the template take the default of Auswahl, which is
-- "not selected" like every other master copy.
CREATE TABLE S_GrobFutter (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    BetriebsNr      INTEGER NOT NULL,
    MICODE          INTEGER,
    MIBEZ           VARCHAR(52),
    MI_TM           DOUBLE,
    MI_N            DOUBLE,
    MI_P            DOUBLE,
    MI_K            DOUBLE,
    MI_P2O5         DOUBLE DEFAULT 0,  -- default since 1.2
    MI_K2O          DOUBLE DEFAULT 0,  -- default since 1.2
    FM_GRUPPE       INTEGER,
    IstPflanzlich   BOOLEAN NOT NULL DEFAULT 0,
    Auswahl         BOOLEAN NOT NULL DEFAULT 0,
    Herkunft_Nr     INTEGER DEFAULT 0  -- default since 1.2
);
CREATE UNIQUE INDEX S_GrobFutter_Betrieb_Nr ON S_GrobFutter (BetriebsNr, MICODE);

-- ---------------------------------------------------------------------------
-- Deleting a farm removes all its data, deleting a year that year's items: a
-- year deleted and created again must not bring back old items. The template
-- farm carries every farm's master data and is never deleted.

CREATE TRIGGER Betriebe_Vorlage_behalten BEFORE DELETE ON Betriebe
WHEN old.ID = 1
BEGIN
    SELECT RAISE(ABORT, 'Der Vorlagebetrieb kann nicht gelöscht werden.');
END;

CREATE TRIGGER Betriebe_Daten_loeschen AFTER DELETE ON Betriebe
BEGIN
    DELETE FROM DuengeJahr           WHERE BetriebsNr = old.ID;
    DELETE FROM GabenEntzuege        WHERE BetriebsNr = old.ID;
    DELETE FROM SSTRGabenEntzuege    WHERE BetriebsNr = old.ID;
    DELETE FROM AusbringeungDMeigene WHERE BetriebsNr = old.ID;
    DELETE FROM Tiere_GVE            WHERE BetriebsNr = old.ID;
    DELETE FROM S_Kulturen           WHERE BetriebsNr = old.ID;
    DELETE FROM S_Leguminosen        WHERE BetriebsNr = old.ID;
    DELETE FROM S_MinDung            WHERE BetriebsNr = old.ID;
    DELETE FROM S_OrgDung            WHERE BetriebsNr = old.ID;
    DELETE FROM S_AndereStoffe       WHERE BetriebsNr = old.ID;
    DELETE FROM S_Tiere              WHERE BetriebsNr = old.ID;
    DELETE FROM S_Weide              WHERE BetriebsNr = old.ID;
    DELETE FROM S_TierischeProdukte  WHERE BetriebsNr = old.ID;
    DELETE FROM S_Futtermittel       WHERE BetriebsNr = old.ID;
    DELETE FROM S_GrobFutter         WHERE BetriebsNr = old.ID;
END;

CREATE TRIGGER DuengeJahr_Daten_loeschen AFTER DELETE ON DuengeJahr
BEGIN
    DELETE FROM GabenEntzuege        WHERE BetriebsNr = old.BetriebsNr AND Jahr = old.Duengejahr;
    DELETE FROM SSTRGabenEntzuege    WHERE BetriebsNr = old.BetriebsNr AND Duengejahr = old.Duengejahr;
    DELETE FROM AusbringeungDMeigene WHERE BetriebsNr = old.BetriebsNr AND Jahr = old.Duengejahr;
    DELETE FROM Tiere_GVE            WHERE BetriebsNr = old.BetriebsNr AND Duengejahr = old.Duengejahr;
END;

-- ---------------------------------------------------------------------------
-- Row identities of the master tables start above the range of the shipped
-- business keys, 1 to 99999: an own entry takes its ID as business key, so it
-- never meets a key that the template farm has now or receives later.
-- Roughages count from 1000000000, far above every feed, so that a feed and a
-- roughage of one farm never share a key in the combined list AlleFutter.
INSERT INTO sqlite_sequence (name, seq) VALUES
    ('S_Kulturen', 99999),
    ('S_Leguminosen', 99999),
    ('S_MinDung', 99999),
    ('S_OrgDung', 99999),
    ('S_AndereStoffe', 99999),
    ('S_Tiere', 99999),
    ('S_Weide', 99999),
    ('S_TierischeProdukte', 99999),
    ('S_Futtermittel', 99999),
    ('S_GrobFutter', 999999999);

-- Stand of this schema (see the head of this file).
PRAGMA user_version = 1;
