// The shipped database "Terravimeter.upd" as the build writes it beside the
// program: the tables and columns the program's SQL names, the template farm
// and the keys the program relies on, the defaults, German sorting by the
// queries, and a file that every SQLite tool can read.

#include "shell/Vorlagekopie.h"

#include "foundation/data/Datenbank.h"
#include "foundation/data/SqliteErweiterungen.h"
#include "DatenbankV1_1.h"
#include "SqliteShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Every fixture test reads this file, and Kopie copies it, so the build must have put
// Terravimeter.upd next to the test binary. Without it, SetUp stops each test with the missing
// path in the message.
QString gebauteDatenbank()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd");
}

// When TERRA_SOURCE_DIR is unset this returns an empty string. The AlleFutter test then tries to
// open "/sql/alle_futter.sql" and stops at the failed open, naming that path.
QString quellVerzeichnis()
{
    return qEnvironmentVariable("TERRA_SOURCE_DIR");
}

// One connection with the German collation, closed at the end of the scope.
class Verbindung {
public:
    // Read-only by default, so the fixture cannot change the shipped file. Writable mode also
    // creates the file; that mode is used for the copies and for ":memory:". ok_ is true only when
    // the open succeeded and the program's SQLite extensions were registered, since the queries
    // rely on the DEUTSCH collation from that registration.
    explicit Verbindung(const QString& pfad, bool nurLesen = true)
    {
        const int flags = nurLesen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        ok_ = sqlite3_open_v2(pfad.toUtf8().constData(), &db_, flags, nullptr) == SQLITE_OK
              && tv::sqliteErweiterungenRegistrieren(db_) == SQLITE_OK;
    }
    // sqlite3_close accepts a null handle, so a failed open still closes cleanly. Copying is
    // deleted so that two objects never close the same handle.
    ~Verbindung() { sqlite3_close(db_); }
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;

    bool ok() const { return ok_; }
    sqlite3* db() const { return db_; }
    // Reads the last error of this connection, so it stays meaningful after ausfuehren has freed
    // its own message copy.
    std::string fehler() const { return sqlite3_errmsg(db_); }

    // Executes statements; false with the message in fehler() on error.
    bool ausfuehren(const std::string& sql)
    {
        // sqlite3_exec allocates the error text only on failure. It is freed either way, because
        // sqlite3_free(nullptr) does nothing. Callers get the message from fehler() instead.
        char* text = nullptr;
        // sqlite3_exec runs every statement in the string in turn and stops at the first one that
        // fails, while statements before it stay applied. The multi-statement setup of the
        // deletion test and the version 1.1 script both rely on this.
        const bool gut = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &text) == SQLITE_OK;
        sqlite3_free(text);
        return gut;
    }

    // Rows of a query, each column as text (nullopt for NULL).
    std::vector<std::vector<std::optional<std::string>>> zeilen(const std::string& sql)
    {
        std::vector<std::vector<std::optional<std::string>>> ergebnis;
        sqlite3_stmt* stmt = nullptr;
        // Only the first statement of sql is prepared. On a prepare error the gtest failure is
        // non-fatal and the result is empty, so text() then yields nullopt and zahl() adds a
        // second failure.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << fehler();
            return ergebnis;
        }
        // The loop ends at the first step result other than SQLITE_ROW, which is normally
        // SQLITE_DONE.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::optional<std::string>> zeile;
            // The count is read per row, but it is the same for every row of one statement.
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // The type is checked before the text is read, so NULL becomes nullopt and not an
                // empty string. sqlite3_column_text turns numbers into text: an integer 0 reads
                // "0" and a real 0.0 reads "0.0". The default test compares against exactly these
                // forms.
                if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
                    zeile.push_back(std::nullopt);
                else
                    zeile.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            }
            ergebnis.push_back(std::move(zeile));
        }
        // The statement is released after the loop, whether rows came back or not.
        sqlite3_finalize(stmt);
        return ergebnis;
    }

    // Gives the first column of the first row. Both "no row" and "value is NULL" give nullopt, so
    // a caller cannot tell the two apart.
    std::optional<std::string> text(const std::string& sql)
    {
        const auto z = zeilen(sql);
        if (z.empty() || z.front().empty())
            return std::nullopt;
        return z.front().front();
    }

    // std::stoll parses only the leading integer: "3.9" gives 3, and "0.0" gives 0. So use this
    // for counts and integer columns, and dezimal() for reals. When no value comes back, it
    // records a failure and returns -1.
    long long zahl(const std::string& sql)
    {
        const auto t = text(sql);
        EXPECT_TRUE(t.has_value()) << sql;
        return t ? std::stoll(*t) : -1;
    }

    // Read as a double by SQLite itself: the tests run in the German locale,
    // where text conversion would stop at the decimal point.
    double dezimal(const std::string& sql)
    {
        // -1.0 with a failure message covers three cases: a prepare error, no row, and a NULL
        // first column. Only the first column of the first row is read.
        sqlite3_stmt* stmt = nullptr;
        double wert = -1.0;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW
            && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            wert = sqlite3_column_double(stmt, 0);
        else
            ADD_FAILURE() << sql << ": no value";
        sqlite3_finalize(stmt);
        return wert;
    }

    struct Spalte {
        std::string name;
        std::string typ;
        bool nichtNull;
        std::optional<std::string> vorgabe;
    };
    std::vector<Spalte> spalten(const std::string& tabelle)
    {
        std::vector<Spalte> ergebnis;
        for (const auto& z : zeilen("PRAGMA table_info(" + tabelle + ")"))
            ergebnis.push_back({*z[1], z[2].value_or(""), z[3] == std::optional<std::string>("1"), z[4]});
        return ergebnis;
    }

    // Only tables are listed: views such as AlleFutter are excluded, and so are the internal
    // sqlite_ tables like sqlite_sequence. The names are sorted with the default binary collation.
    std::vector<std::string> tabellen()
    {
        std::vector<std::string> ergebnis;
        for (const auto& z : zeilen("select name from sqlite_master where type = 'table' "
                                    "and name not like 'sqlite_%' order by name"))
            ergebnis.push_back(*z[0]);
        return ergebnis;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

// A writable copy of the shipped file, for the tests that insert and delete.
class Kopie {
public:
    // The copy lives in a fresh temporary directory that is removed with the object, so inserts
    // and deletes never reach the shipped file or the next test. QFile::copy fails if the target
    // exists, which cannot happen in a new directory.
    Kopie()
    {
        pfad_ = dir_.filePath(QStringLiteral("Terravimeter.mdb"));
        kopiert_ = QFile::copy(gebauteDatenbank(), pfad_);
    }
    // Both steps must have worked. An invalid temporary directory also makes the copy fail.
    bool ok() const { return dir_.isValid() && kopiert_; }
    QString pfad() const { return pfad_; }

private:
    // Declared before pfad_, so it is constructed first and destroyed last; removing it deletes
    // the copied file.
    QTemporaryDir dir_;
    QString pfad_;
    bool kopiert_ = false;
};

// Every table and column the program's SQL names, spelled as it names them.
const std::map<std::string, std::vector<std::string>> kSpalten = {
    {"Merk", {"BetriebsNr", "Jahr", "VersionNummer", "VersionUnterNummer", "KornelpaPfad", "FN", "FC"}},
    {"Betriebe", {"ID", "Betriebsname", "SitzStrasse", "SitzPLZ", "SitzOrt", "SitzOrtNr", "SitzOrtsTeilNr",
                  "SitzOrtsTeil", "SitzTelefon", "SitzEmail", "EU_NUMMER", "Bundesland", "DuengejahrOffset",
                  "Kreis", "Oeko", "KornelpaID"}},
    {"DuengeJahr", {"BetriebsNr", "Duengejahr", "BeginDuengejahr", "EndeDuengejahr", "Ackerland", "Gruenland",
                    "Brache", "Betriebsgroesse", "GFFlaecheAckerfutter", "GFFlaecheGruenland", "OEKO_GRUPPE", "GV",
                    "Par_1", "Par_2", "Par_3", "Par_4", "Par_5", "Par_6", "Par_7", "Par_8", "Par_9", "Par_10",
                    "Par_11", "Par_12", "Par_13", "Par_14", "Par_15", "Par_16", "Par_17", "Par_18", "Par_19",
                    "Par_20", "Par_21", "Par_22", "Par_23", "Par_24", "Par_25", "Tierauswahl", "ErstellungsDatum",
                    "ErstellungsDatumSSTR"}},
    {"S_Orte", {"BLCODE", "OrtsNr", "ORT", "OrtsteilNr", "ORTSTEIL", "PLZ", "BKR"}},
    {"GabenEntzuege",
     {"ID", "BetriebsNr", "Jahr", "GruppenNr", "ArtNr", "Kultur", "FlaecheHP", "FlaecheNP", "Menge_HP", "Menge_NP",
      "NP_HP_Verh", "HP_Ertrag", "NP_Ertrag", "N_Brutto", "N_VerlusteAusbring", "TM_H", "TM_N", "N_H", "N_N", "P_H",
      "P_N", "K_H", "K_N", "SYMB_N_DT", "SYMB_N_HA", "LegumMenge", "LegumGehalt", "IsLegumPauschal",
      "FestmistTiere", "FestmistTage", "GuelleTiere", "GuelleTage", "WeideTiere", "WeideTage", "N_VerlusteWeide",
      "N_VerlusteFestmist", "N_VerlusteGuelle", "FestMistVerkauft", "GuelleVerkauft", "KATEGORIE_JAHR",
      "IsGrobfutterfresser", "GF_N", "GF_P", "GF_K", "GF_ZU", "GF_AB", "PRODUKT_1", "PRODUKT_2", "Menge_HP_Abfuhr",
      "Hinweis", "D_Kuerzel", "Menge_HP_AbfuhrZukauf", "Herkunft_Nr", "N_VerlusteFestmistStall",
      "N_VerlusteGuelleStall", "Biogasverluste", "Aufbringverluste", "Aufbringverluste2020", "StoffUnterGruppeNr"}},
    {"SSTRGabenEntzuege",
     {"ID", "BetriebsNr", "Duengejahr", "StoffGruppeNr", "StoffUnterGruppeNr", "StoffUnterGruppe", "StoffNr",
      "ArtNr", "StoffName", "HP_Zugang", "HP_Abgang", "HP_N_Brutto", "HP_N_Verluste", "HP_N_Netto", "HP_P",
      "NP_Zugang", "NP_Abgang", "NP_N_Brutto", "NP_N_Verluste", "NP_N_Netto", "NP_P", "HP_MengenFaktor",
      "NP_MengenFaktor", "PRODUKT_1", "PRODUKT_2", "IsLegumPauschal", "LegumMenge", "LegumGehalt", "TiereZu",
      "TiereAb", "TiergewichtZu", "TiergewichtAb", "SchlachtgewichtAb", "Ausschlachtung", "KATEGORIE_JAHR",
      "D_Kuerzel", "IsBiogas", "IstPflanzlich", "BiogasVerlust", "Aufbringverluste", "Aufbringverluste2020",
      "Herkunft_Nr", "Hinweis"}},
    {"AusbringeungDMeigene", {"BetriebsNr", "Jahr", "GruppenNr", "ArtNr", "Kultur", "Menge", "N_Brutto",
                              "N_VerlusteAusbring", "Aufbringverluste", "Aufbringverluste2020", "Quelle"}},
    {"Tiere_GVE", {"BetriebsNr", "Duengejahr", "T_NR", "Bezeichnung", "GVE", "Tiere"}},
    {"S_Kulturen", {"ID", "BetriebsNr", "FA_GRUPPE", "FA_NR", "OEKO_GRUPPE", "OEKO_NAME", "KULTUR", "MASEINHEIT",
                    "HP_NP_Verh", "HP_TM", "NPGP_TM", "HP_N", "HP_P", "HP_K", "NPGP_N", "NPGP_P", "NPGP_K",
                    "HP_P2O5", "NPGP_P2O5", "HP_K2O", "NPGP_K2O", "PRODUKT_2", "Auswahl", "Herkunft_Nr"}},
    {"S_Leguminosen", {"ID", "BetriebsNr", "FA_NR", "Auswahl", "FRU_ARTGRNR", "Kultur", "TM", "Mittl_Ertrag",
                       "N_Bindung_ha", "N_Bindung_dt_FM", "Herkunft_Nr"}},
    {"S_MinDung", {"ID", "BetriebsNr", "Duengemittel", "DuengeMittelNr", "DuengerGruppe", "DuengerGruppeNr",
                   "Auswahl", "N", "P2O5", "P", "K2O", "K", "Herkunft_Nr"}},
    {"S_OrgDung", {"ID", "BetriebsNr", "OrgDngNummer", "OrgDngGrpNummer", "OrgDngGrp", "OrgDngGrpNummer_Temp",
                   "TaVerfNr", "TaVerfNrNeu", "TierartVerfahrenGrp", "TaVerf", "GruppeNr", "Gruppe", "OrgDng", "TM",
                   "NT", "NH4_Prozent", "P", "P2O5", "K", "K2O", "Abzug", "Rest", "Aufbringverluste",
                   "Aufbringverluste2020", "Biogasverluste", "D_Kuerzel", "IstPflanzlich", "OEKO_GRUPPE", "Auswahl",
                   "Herkunft_Nr"}},
    {"S_OD_AusbringVerluste", {"GruppeNr", "Gruppe", "TaVerfNr", "TaVerf", "Abzug", "Rest", "D_Kuerzel",
                               "Aufbringverluste", "Aufbringverluste2020", "IstPflanzlich", "Biogasverluste"}},
    {"S_AndereStoffe", {"StoffNr", "BetriebsNr", "Stoff", "StoffGruppe", "StoffGruppeNr", "N", "P2O5", "P", "K2O",
                        "K", "TM", "Herkunft_Nr"}},
    {"S_Tiere", {"ID", "BetriebsNr", "TA_NR", "TIERGRUPPE_NR", "TIERGRUPPE", "TIERART", "N_ANFALL", "P_ANFALL",
                 "K_ANFALL", "VERLUST_STALL_STALLMIST", "VERLUST_STALL_GUELLE", "VERLUST_STALL_FELD_STALLMIST",
                 "VERLUST_STALL_FELD_GUELLE", "VERLUST_STALL_FELD_GUELLE_2020", "VERLUST_WEIDE", "KATEGORIE_JAHR",
                 "GROBFUTTER_N", "GROBFUTTER_P", "GROBFUTTER_K", "GV", "IsGrobfutterfresser", "TB_Foerderung",
                 "Fuetterung", "DueV", "Tierauswahl", "NACH_DUEV", "NACH_TB_AF", "NACH_FV", "Auswahl",
                 "Herkunft_Nr"}},
    {"S_Weide", {"ID", "BetriebsNr", "TANr", "TierArt", "Weidegaenger", "Aufnahme_N", "Aufnahme_P", "Anfall_N",
                 "Anfall_P", "Verluste", "Auswahl", "Herkunft_Nr"}},
    {"S_TierischeProdukte", {"ID", "BetriebsNr", "Produkt", "N_kg_t", "P_kg_t", "P2O5_kg_t", "P_NR", "PGruppen_NR",
                             "FM_GRUPPE", "Ausschlachtung", "Auswahl", "Herkunft_Nr"}},
    {"S_Futtermittel", {"ID", "BetriebsNr", "FM_NR", "Einzelfuttermittel", "TM_Gehalt", "N_kgt_tTM", "P_kgt_tTM",
                        "P2O5_kgt_tTM", "N_kgt_tFM", "P_kgt_tFM", "P2O5_kgt_tFM", "FM_GRUPPE", "IstPflanzlich",
                        "Quelle", "Auswahl", "Herkunft_Nr"}},
    {"S_GrobFutter", {"ID", "BetriebsNr", "MICODE", "MIBEZ", "MI_TM", "MI_N", "MI_P", "MI_K", "MI_P2O5", "MI_K2O",
                      "FM_GRUPPE", "IstPflanzlich", "Auswahl", "Herkunft_Nr"}},
};

// Master tables of the template copy with their business key.
const std::vector<std::pair<std::string, std::string>> kStammtabellen = {
    {"S_Kulturen", "FA_NR"},           {"S_MinDung", "DuengeMittelNr"},  {"S_OrgDung", "OrgDngNummer"},
    {"S_Leguminosen", "FA_NR"},        {"S_Futtermittel", "FM_NR"},      {"S_TierischeProdukte", "P_NR"},
    {"S_Tiere", "TA_NR"},              {"S_GrobFutter", "MICODE"},
};

// Each TEST_F gets a new instance, and so a new read-only connection to the shipped file. It is
// opened before SetUp runs.
class Auslieferungsdatenbank : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked first so that a missing file is reported by name, not as an open error.
        ASSERT_TRUE(QFile::exists(gebauteDatenbank())) << gebauteDatenbank().toStdString();
        ASSERT_TRUE(db.ok()) << db.fehler();
    }
    // Default read-only mode: no test using this member can change the shipped database.
    Verbindung db{gebauteDatenbank()};
};

// The names in kSpalten must all exist in the shipped schema, but extra columns are allowed,
// except in GabenEntzuege, whose full order is checked below.
TEST_F(Auslieferungsdatenbank, HatJedeTabelleMitAllenSpaltenUndEinenSchluessel)
{
    for (const auto& [tabelle, namen] : kSpalten) {
        std::set<std::string> vorhanden;
        bool schluessel = false;
        // Field 5 of table_info is the column's position in the primary key, and 0 for columns
        // outside it.
        for (const auto& z : db.zeilen("PRAGMA table_info(" + tabelle + ")")) {
            vorhanden.insert(*z[1]);
            schluessel = schluessel || *z[5] != "0";
        }
        ASSERT_FALSE(vorhanden.empty()) << "missing table " << tabelle;
        for (const auto& name : namen)
            EXPECT_TRUE(vorhanden.count(name)) << tabelle << "." << name;
        EXPECT_TRUE(schluessel) << tabelle << " has no primary key";
    }
    // The year list sorts "order by 2".
    EXPECT_EQ(db.spalten("DuengeJahr").at(1).name, "Duengejahr");
    // Row copies of field-balance items name every column but ID, in this order.
    const auto gaben = db.spalten("GabenEntzuege");
    // Equal sizes plus a match at every index means GabenEntzuege has exactly these columns in
    // this order. Adding or moving a column breaks the row copies that name them.
    const auto& soll = kSpalten.at("GabenEntzuege");
    ASSERT_EQ(gaben.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i)
        EXPECT_EQ(gaben[i].name, soll[i]) << "column " << i;
}

// The shipped file must pass the integrity check, hold one settings row with version 1.2, and
// contain only the template farm, with no data in the farm tables.
TEST_F(Auslieferungsdatenbank, IstUnversehrtMitEinstellungszeileUndNurDemVorlagebetrieb)
{
    EXPECT_EQ(db.text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(db.zahl("select count(*) from Merk"), 1);
    EXPECT_EQ(db.zahl("select VersionNummer from Merk"), 1);
    EXPECT_EQ(db.zahl("select VersionUnterNummer from Merk"), 2);
    // FN stays NULL in the shipped file. A test that needs consent writes FN and FC into its own
    // copy.
    EXPECT_EQ(db.text("select FN from Merk"), std::nullopt) << "no consent is shipped";
    EXPECT_EQ(db.zahl("select count(*) from Betriebe"), 1);
    // The template farm's state number must be 13, the same BLCODE for which places are shipped.
    EXPECT_EQ(db.zahl("select Bundesland from Betriebe where ID = 1"), 13);
    // These tables hold only a farm's own data and must ship empty.
    for (const char* t : {"DuengeJahr", "GabenEntzuege", "SSTRGabenEntzuege", "AusbringeungDMeigene",
                          "S_AndereStoffe", "S_Weide"})
        EXPECT_EQ(db.zahl(std::string("select count(*) from ") + t), 0) << t;
}

// Declared types must come from a fixed set. Text columns must carry no special collation and must
// fit their length. Booleans must be NOT NULL with default 0 and hold only 0 or 1.
TEST_F(Auslieferungsdatenbank, SpaltentypenFolgenDenKonventionenDerDatenschicht)
{
    // Captures the length, so that "VARCHAR(40)" yields "40" in m[1].
    const std::regex varchar(R"(VARCHAR\((\d+)\))");
    for (const auto& tabelle : db.tabellen()) {
        for (const auto& s : db.spalten(tabelle)) {
            const std::string ort = tabelle + "." + s.name;
            std::smatch m;
            // regex_match must cover the whole type string. When it fails, m is left empty, which
            // is how the check below tells a VARCHAR column from a TEXT one.
            const bool istText = std::regex_match(s.typ, m, varchar) || s.typ == "TEXT";
            EXPECT_TRUE(istText || s.typ == "INTEGER" || s.typ == "DOUBLE" || s.typ == "BOOLEAN" || s.typ == "DATE")
                << ort << " " << s.typ;
            const char* folge = nullptr;
            // Returns the collation declared for the column, or "BINARY" when there is none.
            // ASSERT stops the test if the column cannot be found.
            ASSERT_EQ(sqlite3_table_column_metadata(db.db(), nullptr, tabelle.c_str(), s.name.c_str(), nullptr,
                                                    &folge, nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << ort;
            if (istText) {
                // No collation of the program's: plain tools read the file.
                EXPECT_STREQ(folge, "BINARY") << ort;
                // length() counts characters. A VARCHAR(10) column whose longest value has 12
                // characters fails here, while an empty table gives 0 through coalesce.
                if (!m.empty()) {   // shipped texts fit their declared length
                    EXPECT_LE(db.zahl("select coalesce(max(length(" + s.name + ")), 0) from " + tabelle),
                              std::stoll(m[1]))
                        << ort;
                }
            }
            // Booleans must be NOT NULL with default "0", and every stored value must be 0 or 1.
            if (s.typ == "BOOLEAN") {
                EXPECT_TRUE(s.nichtNull) << ort;
                EXPECT_EQ(s.vorgabe, "0") << ort;
                EXPECT_EQ(db.zahl("select count(*) from " + tabelle + " where " + s.name + " not in (0, 1)"), 0)
                    << ort;
            }
        }
    }
}

// For each master table: the template farm has rows, no other farm does, nothing is preselected,
// and every row has its business key.
TEST_F(Auslieferungsdatenbank, VorlagebetriebHatStammdatenMitSchluesselnUnterDenKuenftigenIDs)
{
    for (const auto& [tabelle, schluessel] : kStammtabellen) {
        // The template farm must own at least one row of each master table.
        EXPECT_GT(db.zahl("select count(*) from " + tabelle + " where BetriebsNr = 1"), 0) << tabelle;
        // No other farm's rows may ship in a master table.
        EXPECT_EQ(db.zahl("select count(*) from " + tabelle + " where BetriebsNr <> 1"), 0) << tabelle;
        // Shipped rows must start unselected, so a new farm's copy begins with an empty choice.
        EXPECT_EQ(db.zahl("select count(*) from " + tabelle + " where Auswahl <> 0"), 0) << tabelle;
        // Every template row needs its business key, because a farm's copy looks rows up by that
        // key.
        EXPECT_EQ(db.zahl("select count(*) from " + tabelle + " where " + schluessel + " is null"), 0) << tabelle;
        // An own entry takes its ID as key; IDs only grow beyond the sequence,
        // so no template key may lie above it.
        EXPECT_LE(db.zahl("select max(" + schluessel + ") from " + tabelle),
                  db.zahl("select seq from sqlite_sequence where name = '" + tabelle + "'"))
            << tabelle;
    }
    // S_AndereStoffe is the one key table without template rows, so it is left out of
    // kStammtabellen and checked here on its own.
    EXPECT_EQ(db.zahl("select count(*) from S_AndereStoffe"), 0) << "holds own entries only";
}

// Each case is a query whose exact result pins one key, group or count that the program's code
// refers to.
TEST_F(Auslieferungsdatenbank, FesteSchluesselUndGruppenDerVorlage)
{
    struct Fall {
        const char* was;
        const char* sql;
        long long soll;
    };
    const Fall faelle[] = {
        {"hen's eggs are product 19", "select count(*) from S_TierischeProdukte where P_NR = 19 "
                                      "and Produkt like 'Hühnerei%' and PGruppen_NR = 2", 1},
        {"shipped products show the view (group 1)", "select count(*) from S_TierischeProdukte where FM_GRUPPE <> 1", 0},
        {"animals and products both present", "select count(distinct PGruppen_NR) from S_TierischeProdukte", 2},
        {"seed crops 55 to 59 outside groups 100/300",
         "select count(*) from S_Kulturen where FA_NR between 55 and 59 and FA_GRUPPE not in (100, 300)", 5},
        {"crop groups are codes of the group list",
         "select count(*) from S_Kulturen where FA_GRUPPE not in (100,210,220,300,310,320,710,720,730,740,750)", 0},
        {"crops of both farming types alike",
         "select count(*) from S_Kulturen where OEKO_GRUPPE = 1 and OEKO_NAME = 'konventionell'", 116},
        {"organic twins", "select count(*) from S_Kulturen where OEKO_GRUPPE = 0 and OEKO_NAME = 'ökologisch'", 116},
        {"crops are never empty for the pick lists", "select count(*) from S_Kulturen where KULTUR is null", 0},
        {"animals of the ordinance list", "select count(*) from S_Tiere where DueV <> 1 or DueV is null", 0},
        {"animal groups 1 to 6 all present",
         "select count(distinct TIERGRUPPE_NR) from S_Tiere where TIERGRUPPE_NR between 1 and 6", 6},
        {"ruminants carry roughage intake",
         "select count(*) from S_Tiere where IsGrobfutterfresser = 1 and GROBFUTTER_N is null", 0},
        {"farm manures below group 5", "select count(*) > 0 from S_OrgDung where OrgDngGrpNummer < 5", 1},
        {"other organic fertilisers from group 5", "select count(*) > 0 from S_OrgDung where OrgDngGrpNummer >= 5", 1},
        {"every fertiliser group has a procedure", "select count(distinct GruppeNr) from S_OD_AusbringVerluste", 8},
        {"fertilisers refer to existing procedures",
         "select count(*) from S_OrgDung o left join S_OD_AusbringVerluste v "
         "on v.GruppeNr = o.GruppeNr and v.TaVerfNr = o.TaVerfNr where v.TaVerfNr is null", 0},
        {"mineral fertiliser groups are codes of the group list",
         "select count(*) from S_MinDung where DuengerGruppeNr not in (1, 2, 3, 5, 6)", 0},
        {"feed and roughage keys never meet in AlleFutter",
         "select count(*) from S_Futtermittel f join S_GrobFutter g on g.MICODE = f.FM_NR", 0},
        {"shipped feeds and roughages show the view", "select count(*) from AlleFutter where FM_GRUPPE >= 999", 0},
        {"livestock-unit kinds of the template", "select count(*) from Tiere_GVE where BetriebsNr = 1 "
                                                 "and Duengejahr = 0 and GVE > 0 and Tiere = 0", 18},
        {"places of edition 13", "select count(*) > 0 from S_Orte where BLCODE = 13", 1},
        {"postcodes of five digits", "select count(*) from S_Orte where PLZ not glob '[0-9][0-9][0-9][0-9][0-9]'", 0},
    };
    // Counts are compared exactly. The case text names the failing rule.
    for (const auto& f : faelle)
        EXPECT_EQ(db.zahl(f.sql), f.soll) << f.was;
}

// Each case reads one value from the template and compares it with a figure from the official
// tables.
TEST_F(Auslieferungsdatenbank, StichprobenAusDenAmtlichenTabellen)
{
    struct Fall {
        const char* was;
        const char* sql;
        double soll;
    };
    const Fall faelle[] = {
        {"wheat 12 % RP: N of grain", "select HP_N from S_Kulturen where FA_NR = 1", 1.81},
        {"wheat: N of straw", "select NPGP_N from S_Kulturen where FA_NR = 1", 0.50},
        {"wheat: by-product ratio", "select HP_NP_Verh from S_Kulturen where FA_NR = 1", 0.8},
        {"wheat: P printed in the law", "select HP_P from S_Kulturen where FA_NR = 1", 0.35},
        {"cauliflower per dt (28 kg per 100 dt)", "select HP_N from S_Kulturen where KULTUR = 'Blumenkohl' "
                                                  "and OEKO_GRUPPE = 1", 0.28},
        {"broad bean fixation per ha", "select N_Bindung_ha from S_Leguminosen where Kultur like 'Ackerbohne, Korn%'", 175},
        {"slurry cattle loss to 2019", "select Aufbringverluste from S_OD_AusbringVerluste where TaVerfNr = 1", 15},
        {"slurry cattle loss from 2020", "select Aufbringverluste2020 from S_OD_AusbringVerluste where TaVerfNr = 1", 10},
        {"digestate storage loss", "select Biogasverluste from S_OrgDung where OrgDngGrpNummer = 7 limit 1", 5},
        {"calf rearing N per place", "select N_ANFALL from S_Tiere where TA_NR = 1", 16.6},
        {"calf rearing P = 6.4 P2O5 x 0.4364", "select P_ANFALL from S_Tiere where TA_NR = 1", 2.79296},
        {"calf rearing roughage N", "select GROBFUTTER_N from S_Tiere where TA_NR = 1", 5.6},
        {"cattle slurry credited share", "select VERLUST_STALL_GUELLE from S_Tiere where TA_NR = 1", 85},
        {"cattle slurry stall+field from 2020", "select VERLUST_STALL_FELD_GUELLE_2020 from S_Tiere where TA_NR = 1", 75},
        {"pasture loss", "select VERLUST_WEIDE from S_Tiere where TA_NR = 1", 75},
        {"old bread N per t FM = 24 x 65 %", "select N_kgt_tFM from S_Futtermittel where FM_NR = 1", 15.6},
        {"clover grass N per t FM", "select MI_N from S_GrobFutter where MIBEZ = 'Kleegras, Ganzpflanze'", 5.8},
        {"egg N per 1000 eggs", "select N_kg_t from S_TierischeProdukte where P_NR = 19", 1.19},
        {"pigs slaughter percentage", "select Ausschlachtung from S_TierischeProdukte where Produkt = 'Schweine'", 79},
        {"dairy cows 1.0 GV", "select GVE from Tiere_GVE where Bezeichnung like 'Färsen%'", 1.0},
        {"KAS 27 % N per dt", "select N from S_MinDung where Duengemittel like 'Kalkammonsalpeter%'", 27},
    };
    // EXPECT_DOUBLE_EQ allows only a few units in the last place. The stored double must therefore
    // equal the literal, for example 6.4 × 0.4364 stored as 2.79296.
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(db.dezimal(f.sql), f.soll) << f.was;
}

// Covers the advisory values for farm manures and for potassium in cereals, then counts which rows
// carry figures and which stay empty.
TEST_F(Auslieferungsdatenbank, RichtwerteDerBeratungsstellenFuerWirtschaftsduengerUndKalium)
{
    struct Fall {
        const char* was;
        const char* sql;
        double soll;
    };
    // P = P2O5 x 0.4364, K = K2O x 0.83; NH4 share = NH4-N / N, rounded.
    const Fall faelle[] = {
        {"cattle slurry N (LUFA 8 % TS)", "select NT from S_OrgDung where OrgDng = 'Rindergülle' and OEKO_GRUPPE = 1", 3.9},
        {"cattle slurry dry matter", "select TM from S_OrgDung where OrgDng = 'Rindergülle' and OEKO_GRUPPE = 1", 8},
        {"cattle slurry NH4 1.7 of 3.9", "select NH4_Prozent from S_OrgDung where OrgDng = 'Rindergülle' and OEKO_GRUPPE = 1", 44},
        {"cattle slurry P2O5", "select P2O5 from S_OrgDung where OrgDng = 'Rindergülle' and OEKO_GRUPPE = 1", 1.6},
        {"cattle slurry P = 1.6 x 0.4364", "select P from S_OrgDung where OrgDng = 'Rindergülle' and OEKO_GRUPPE = 1", 0.69824},
        {"cattle slurry K = 3.9 x 0.83", "select K from S_OrgDung where OrgDng = 'Rindergülle' and OEKO_GRUPPE = 1", 3.237},
        {"organic twin alike", "select NT from S_OrgDung where OrgDng = 'Rindergülle' and OEKO_GRUPPE = 0", 3.9},
        {"pig slurry N", "select NT from S_OrgDung where OrgDng = 'Schweinegülle' and OEKO_GRUPPE = 1", 5.5},
        {"pig slurry NH4 3.3 of 5.5", "select NH4_Prozent from S_OrgDung where OrgDng = 'Schweinegülle' and OEKO_GRUPPE = 1", 60},
        {"pig slurry P = 2.7 x 0.4364", "select P from S_OrgDung where OrgDng = 'Schweinegülle' and OEKO_GRUPPE = 1", 1.17828},
        {"cattle manure N", "select NT from S_OrgDung where OrgDng = 'Rinderstallmist' and OEKO_GRUPPE = 1", 5.0},
        {"pig manure NH4 1.0 of 4.9", "select NH4_Prozent from S_OrgDung where OrgDng = 'Schweinestallmist' and OEKO_GRUPPE = 1", 20},
        {"pig manure P = 7.0 x 0.4364", "select P from S_OrgDung where OrgDng = 'Schweinestallmist' and OEKO_GRUPPE = 1", 3.0548},
        {"cattle urine N", "select NT from S_OrgDung where OrgDng = 'Rinderjauche' and OEKO_GRUPPE = 1", 3.0},
        {"pig urine NH4 3.8 of 4.0", "select NH4_Prozent from S_OrgDung where OrgDng = 'Schweinejauche' and OEKO_GRUPPE = 1", 95},
        {"poultry droppings N", "select NT from S_OrgDung where OrgDng = 'Geflügelkot' and OEKO_GRUPPE = 1", 17.5},
        {"poultry droppings NH4 3.3 of 17.5", "select NH4_Prozent from S_OrgDung where OrgDng = 'Geflügelkot' and OEKO_GRUPPE = 1", 19},
        {"poultry droppings P = 14.3 x 0.4364", "select P from S_OrgDung where OrgDng = 'Geflügelkot' and OEKO_GRUPPE = 1", 6.24052},
        {"wheat grain K2O", "select HP_K2O from S_Kulturen where KULTUR = 'Weizen, Korn (12 % RP)' and OEKO_GRUPPE = 1", 0.6},
        {"wheat grain K = 0.6 x 0.83", "select HP_K from S_Kulturen where KULTUR = 'Weizen, Korn (12 % RP)' and OEKO_GRUPPE = 1", 0.498},
        {"wheat straw K2O", "select NPGP_K2O from S_Kulturen where KULTUR = 'Weizen, Korn (12 % RP)' and OEKO_GRUPPE = 0", 1.4},
        {"wheat straw K = 1.4 x 0.83", "select NPGP_K from S_Kulturen where KULTUR = 'Weizen, Korn (12 % RP)' and OEKO_GRUPPE = 1", 1.162},
        {"rye straw K = 2.0 x 0.83", "select NPGP_K from S_Kulturen where KULTUR = 'Roggen, Korn (11 % RP)' and OEKO_GRUPPE = 1", 1.66},
        {"malting barley straw K2O", "select NPGP_K2O from S_Kulturen where KULTUR = 'Braugerste, Korn (10 % RP)' and OEKO_GRUPPE = 1", 1.7},
        {"spring feed barley straw K", "select NPGP_K from S_Kulturen where KULTUR = 'Sommerfuttergerste, Korn (12 % RP)' and OEKO_GRUPPE = 1", 1.411},
    };
    // The NH4 shares follow the rule above, for example 1.7 / 3.9 = 0.436 giving 44, and 3.3 /
    // 17.5 = 0.189 giving 19. The K values follow from K2O, for example 1.4 × 0.83 = 1.162.
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(db.dezimal(f.sql), f.soll) << f.was;

    // The second half compares integer counts, so it uses zahl() instead of dezimal().
    struct Anzahl {
        const char* was;
        const char* sql;
        long long soll;
    };
    // These counts tie the figures to Herkunft_Nr: a row has an NT value exactly when its
    // Herkunft_Nr is 1, and rows with Herkunft_Nr 0 have all nutrient columns empty.
    const Anzahl anzahlen[] = {
        {"seven entries with figures, both farming types", "select count(*) from S_OrgDung where Herkunft_Nr = 1", 14},
        {"every entry with figures is a Richtwert",
         "select count(*) from S_OrgDung where (NT is not null) <> (Herkunft_Nr = 1)", 0},
        {"the others stay empty and Unbestimmt",
         "select count(*) from S_OrgDung where Herkunft_Nr = 0 and coalesce(TM, NT, NH4_Prozent, P, P2O5, K, K2O) is null", 14},
        {"compost has no official figure", "select count(*) from S_OrgDung where OrgDng = 'Kompost' and NT is null", 2},
        {"no K2O in the slurry table of the authority",
         "select count(*) from S_OrgDung where OrgDng = 'Schweinegülle' and K2O is null and K is null", 2},
        {"five cereals with potassium, both farming types", "select count(*) from S_Kulturen where HP_K is not null", 10},
        {"no potassium outside the covered rows",
         "select count(*) from S_Kulturen where KULTUR = 'Wintergerste, Korn (13 % RP)' and HP_K is null", 2},
    };
    // The case text names the failing rule.
    for (const auto& a : anzahlen)
        EXPECT_EQ(db.zahl(a.sql), a.soll) << a.was;
}

// sqlite_master stores the CREATE VIEW text as it was written. The shipped view must therefore
// match the file in the source tree character for character, apart from the leading and trailing
// whitespace that trimmed() removes.
TEST_F(Auslieferungsdatenbank, AlleFutterIstDieAnweisungDesProgrammsUndLiefertFutterUndGrobfutter)
{
    QFile datei(quellVerzeichnis() + QStringLiteral("/sql/alle_futter.sql"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
    // trimmed() drops the file's final newline, which the stored statement does not have.
    const std::string anweisung = QString::fromUtf8(datei.readAll()).trimmed().toStdString();
    EXPECT_EQ(db.text("select sql from sqlite_master where type = 'view' and name = 'AlleFutter'"), anweisung);

    std::vector<std::string> namen;
    // The view's columns must come in this order, since the program reads them by that layout.
    for (const auto& z : db.zeilen("PRAGMA table_info(AlleFutter)"))
        namen.push_back(*z[1]);
    EXPECT_EQ(namen, (std::vector<std::string>{"BetriebsNr", "FM_NR", "Einzelfuttermittel", "FM_GRUPPE", "N_kgt_tFM",
                                               "P_kgt_tFM", "TM_Gehalt", "Auswahl", "Art", "ArtNr", "IstPflanzlich",
                                               "Herkunft_Nr"}));
    // The counts are taken over the whole tables, which ship only template rows, so every feed and
    // every roughage must appear once under farm 1 with its kind.
    EXPECT_EQ(db.zahl("select count(*) from AlleFutter where BetriebsNr = 1 and ArtNr = 1 and Art = 'Einzelfuttermittel'"),
              db.zahl("select count(*) from S_Futtermittel"));
    EXPECT_EQ(db.zahl("select count(*) from AlleFutter where BetriebsNr = 1 and ArtNr = 2 and Art = 'Grobfutter'"),
              db.zahl("select count(*) from S_GrobFutter"));
    // Without an order by, this reads the first row the view yields, and that row must be a feed
    // (ArtNr 1).
    EXPECT_EQ(db.text("select ArtNr from AlleFutter limit 1"), "1") << "feeds before roughages";
}

// Rows inserted with only their keys must get 0 in every numeric column, except the listed
// selection codes, which must stay NULL until the user picks them.
TEST_F(Auslieferungsdatenbank, NeueZeilenErhaltenNullFuerMengenUndLeerFuerAuswahlcodes)
{
    Kopie kopie;
    ASSERT_TRUE(kopie.ok());
    Verbindung w(kopie.pfad(), false);
    ASSERT_TRUE(w.ok());

    struct Fall {
        const char* tabelle;
        const char* einfuegen;
        // The columns named in this set must stay NULL after the insert; every other numeric
        // column outside the given keys must read as zero.
        std::set<std::string> leer;   // chosen by the user later: no default
    };
    const Fall faelle[] = {
        {"GabenEntzuege", "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr) values (2, 2019, 4)",
         {"ArtNr", "IsLegumPauschal", "Herkunft_Nr", "StoffUnterGruppeNr"}},
        {"SSTRGabenEntzuege", "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr) values (2, 2019, 7)",
         {"StoffUnterGruppeNr", "StoffNr", "ArtNr", "IsLegumPauschal", "Herkunft_Nr"}},
        {"AusbringeungDMeigene", "insert into AusbringeungDMeigene (BetriebsNr, Jahr) values (2, 2019)",
         {"GruppenNr", "ArtNr", "Quelle"}},
        {"Tiere_GVE", "insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR) values (2, 2019, 1)", {}},
    };
    // The rows are inserted into the writable copy only.
    for (const auto& f : faelle) {
        ASSERT_TRUE(w.ausfuehren(f.einfuegen)) << f.tabelle << ": " << w.fehler();
        // The new row is looked up by ID, so ID must equal the rowid that SQLite reports for the
        // insert.
        const long long id = sqlite3_last_insert_rowid(w.db());
        for (const auto& s : w.spalten(f.tabelle)) {
            // Only numeric and boolean columns are checked; text and date columns may stay NULL.
            if (s.typ != "DOUBLE" && s.typ != "INTEGER" && s.typ != "BOOLEAN")
                continue;
            const auto wert = w.text("select " + s.name + " from " + f.tabelle + " where ID = " + std::to_string(id));
            // A default here would look like a choice the user never made.
            if (f.leer.count(s.name)) {
                EXPECT_EQ(wert, std::nullopt) << f.tabelle << "." << s.name;
            } else {
                // Columns that the insert itself filled are exempt. Any other column must read "0"
                // (an integer default) or "0.0" (a real default).
                EXPECT_TRUE(wert == "0" || wert == "0.0" || s.name == "ID" || s.name == "BetriebsNr"
                            || s.name == "Jahr" || s.name == "Duengejahr" || s.name == "GruppenNr"
                            || s.name == "StoffGruppeNr" || s.name == "T_NR")
                    << f.tabelle << "." << s.name << " = " << wert.value_or("NULL");
            }
        }
    }

    // The column defaults of the one-time upgrade are part of the shipped schema.
    const std::map<std::string, std::vector<std::string>> upgrade = {
        {"DuengeJahr", {"Ackerland", "Gruenland", "Brache", "GFFlaecheAckerfutter", "GFFlaecheGruenland"}},
        {"SSTRGabenEntzuege", {"SchlachtgewichtAb", "Ausschlachtung"}},
        {"S_AndereStoffe", {"Herkunft_Nr"}},
        {"S_Futtermittel", {"N_kgt_tFM", "P_kgt_tFM", "Herkunft_Nr", "P2O5_kgt_tTM", "P2O5_kgt_tFM"}},
        {"S_GrobFutter", {"MI_P2O5", "MI_K2O", "Herkunft_Nr"}},
        {"S_Kulturen", {"HP_N", "Herkunft_Nr", "HP_P2O5", "NPGP_P2O5", "HP_K2O", "NPGP_K2O"}},
        {"S_Leguminosen", {"TM", "Mittl_Ertrag", "N_Bindung_ha", "N_Bindung_dt_FM", "Herkunft_Nr"}},
        {"S_MinDung", {"Herkunft_Nr"}},
        {"S_OrgDung", {"Herkunft_Nr", "Aufbringverluste", "Aufbringverluste2020", "Biogasverluste"}},
        {"S_TierischeProdukte", {"Herkunft_Nr", "P2O5_kg_t", "Ausschlachtung"}},
    };
    // DuengeJahr is checked on a row of its own. SSTRGabenEntzuege reuses the row inserted in the
    // loop above, and every other table gets a row with only BetriebsNr.
    ASSERT_TRUE(w.ausfuehren("insert into DuengeJahr (BetriebsNr, Duengejahr) values (2, 2019)")) << w.fehler();
    for (const auto& [tabelle, spalten] : upgrade) {
        // Every other table in the upgrade map gets a new row here, carrying only BetriebsNr.
        if (tabelle != "DuengeJahr" && tabelle != "SSTRGabenEntzuege") {
            ASSERT_TRUE(w.ausfuehren("insert into " + tabelle + " (BetriebsNr) values (2)")) << tabelle << w.fehler();
        }
        // max(rowid) picks the row just inserted. For SSTRGabenEntzuege it picks the one from the
        // first loop, since no row was added to it here.
        const std::string zeile = "(select max(rowid) from " + tabelle + ")";
        // dezimal() fails on NULL, so each listed column must have a default and that default must
        // be 0.
        for (const auto& s : spalten)
            EXPECT_DOUBLE_EQ(w.dezimal("select " + s + " from " + tabelle + " where rowid = " + zeile), 0.0)
                << tabelle << "." << s;
    }
    // Booleans refuse an empty value.
    EXPECT_FALSE(w.ausfuehren("update S_Kulturen set Auswahl = null where ID = 1"));
}

// The DEUTSCH collation comes from the registered extensions. It compares without regard to case
// and sorts umlauts with their base letter.
TEST_F(Auslieferungsdatenbank, DeutscheSortierungOhneGrossKleinschreibungDurchDieAbfrage)
{
    // Four rows match 'OSTHOLM' only when the comparison ignores case.
    EXPECT_EQ(db.zahl("select count(*) from S_Orte where ORT = 'OSTHOLM' collate DEUTSCH"), 4);
    // Holds the first three distinct place names as the DEUTSCH order yields them.
    std::vector<std::string> orte;
    for (const auto& z : db.zeilen("select distinct ORT from S_Orte order by ORT collate DEUTSCH limit 3"))
        orte.push_back(*z[0]);
    // A binary order would put "Ährenfeld" after every ASCII name, since its first byte is above
    // 'z'. With DEUTSCH it falls between "Ahornhöhe" and "Birkenhagen", because "o" sorts before
    // "r".
    EXPECT_EQ(orte, (std::vector<std::string>{"Ahornhöhe", "Ährenfeld", "Birkenhagen"}));

    // The four new farms go into a copy, because the shipped file must stay unchanged.
    Kopie kopie;
    ASSERT_TRUE(kopie.ok());
    Verbindung w(kopie.pfad(), false);
    // The IDs come from the sequence. The filter ID > 1 below leaves out the template farm.
    ASSERT_TRUE(w.ausfuehren("insert into Betriebe (Betriebsname) values ('Birne'), ('Ähre'), ('Ahorn'), ('abc')"));
    std::vector<std::string> namen;
    for (const auto& z : w.zeilen("select Betriebsname from Betriebe where ID > 1 order by Betriebsname collate DEUTSCH"))
        namen.push_back(*z[0]);
    // A binary order would give "Ahorn", "Birne", "abc", "Ähre", since 'a' (0x61) sorts after 'B'
    // (0x42). DEUTSCH puts "abc" first and "Ähre" after "Ahorn".
    EXPECT_EQ(namen, (std::vector<std::string>{"abc", "Ahorn", "Ähre", "Birne"}));
    // The equality test uses the same collation, so 'ABC' finds the stored "abc".
    EXPECT_EQ(w.zahl("select count(*) from Betriebe where Betriebsname = 'ABC' collate DEUTSCH"), 1);
}

// Runs a plain SQLite shell on a copy, with no extensions of the program, to show that the file
// can be checked and can be rebuilt from a dump.
TEST_F(Auslieferungsdatenbank, EinfachesSqliteWerkzeugPrueftSortiertVerdichtetUndStelltAusDumpWiederHer)
{
    Kopie kopie;
    ASSERT_TRUE(kopie.ok());
    // The check's output must begin with an "ok" line and end with one.
    const SqliteShellErgebnis pruefung = SqliteShell(kopie.pfad(), QString::fromUtf8(kSqliteShellPruefung));
    ASSERT_TRUE(pruefung.ok()) << pruefung.fehler.toStdString();
    EXPECT_TRUE(pruefung.ausgabe.startsWith(QStringLiteral("ok\n"))) << pruefung.ausgabe.left(200).toStdString();
    EXPECT_TRUE(pruefung.ausgabe.endsWith(QStringLiteral("\nok\n")));

    // A dump read into an empty file gives the same database back.
    const SqliteShellErgebnis dump = SqliteShell(kopie.pfad(), QStringLiteral(".dump\n"));
    // Dumping happens on the copy. The dump text becomes the input of a new, empty file.
    ASSERT_TRUE(dump.ok()) << dump.fehler.toStdString();
    // A separate temporary directory, so the rebuilt file is removed with the test.
    QTemporaryDir dir;
    const QString neu = dir.filePath(QStringLiteral("wieder.db"));
    // A dump that needs anything of the program's would stop the plain shell here.
    const SqliteShellErgebnis laden = SqliteShell(neu, dump.ausgabe);
    ASSERT_TRUE(laden.ok()) << laden.fehler.toStdString();
    // The extensions are registered here as well, but the counts below need no collation.
    Verbindung wieder(neu);
    ASSERT_TRUE(wieder.ok());
    EXPECT_EQ(wieder.text("PRAGMA integrity_check"), "ok");
    // Each table of the shipped file must come back with the same number of rows.
    for (const auto& tabelle : db.tabellen())
        EXPECT_EQ(wieder.zahl("select count(*) from " + tabelle), db.zahl("select count(*) from " + tabelle)) << tabelle;
    // The view is not in tabellen(), so it is counted separately. Its count shows that it was
    // restored and still runs.
    EXPECT_EQ(wieder.zahl("select count(*) from AlleFutter"), db.zahl("select count(*) from AlleFutter"));
}

// Own entries take their rowid as key. Because the sequences start above every shipped key, these
// keys never meet a template key, a copy of the template ignores them, and a second copy adds
// nothing.
TEST_F(Auslieferungsdatenbank, EigeneEintraegeNachDerVorlagekopieLiegenUeberJedemAusgeliefertenSchluessel)
{
    Kopie kopie;
    ASSERT_TRUE(kopie.ok());
    tv::DbConnection c;
    // Opens the copy through the program's own connection class, the one Vorlagekopie works with.
    c.oeffnen(kopie.pfad(), true);
    // The IDs are given explicitly: two farms, so that copies into a farm with own entries and
    // into a new farm can be compared.
    c.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (2, 'Hof'), (3, 'Nachbar')"));
    // Farm 2 receives the template rows before its own entries are added.
    Vorlagekopie::StammdatenKopieren(c, 2);

    struct Fall {
        const char* tabelle;
        const char* schluessel;
        const char* eigen;   // the values an own entry starts with
    };
    // eigen completes the insert, for example "insert into S_Kulturen (BetriebsNr, FA_GRUPPE,
    // Auswahl) values (2, 999, 1)".
    const Fall faelle[] = {
        {"S_Kulturen", "FA_NR", "FA_GRUPPE, Auswahl) values (2, 999, 1"},
        {"S_Leguminosen", "FA_NR", "FRU_ARTGRNR, Auswahl) values (2, 999, 1"},
        {"S_MinDung", "DuengeMittelNr", "DuengerGruppeNr, Auswahl) values (2, 999, 1"},
        {"S_OrgDung", "OrgDngNummer", "OrgDngGrpNummer_Temp, Auswahl) values (2, 999, 1"},
        {"S_Futtermittel", "FM_NR", "FM_GRUPPE, Auswahl) values (2, 999, 1"},
        {"S_GrobFutter", "MICODE", "FM_GRUPPE, Auswahl) values (2, 999, 1"},
        {"S_TierischeProdukte", "P_NR", "FM_GRUPPE, Auswahl) values (2, 999, 1"},
        {"S_AndereStoffe", "StoffNr", "Stoff) values (2, 'Stoff'"},
    };
    // AlleFutter joins feeds and roughages. Their new keys must exceed the highest key of either
    // kind, so this maximum is taken over the view.
    const long long futterMax = db.zahl("select max(FM_NR) from AlleFutter");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        // The table name as a QString, for the program's connection, which takes Qt strings.
        const QString tabelle = QString::fromLatin1(f.tabelle);
        // As the preselection does: the row, then its row identity as key.
        c.ausfuehren(QStringLiteral("insert into %1 (BetriebsNr, %2)").arg(tabelle, QString::fromLatin1(f.eigen)));
        // The key is set to the row's own rowid. That rowid lies above the table's sequence, and
        // the sequence lies at or above the highest shipped key.
        c.ausfuehren(QStringLiteral("update %1 set %2 = rowid where %2 is null").arg(tabelle, QString::fromLatin1(f.schluessel)));
        // Reads the key of the newest row, the entry inserted just above.
        const long long schluessel =
            c.wert(QStringLiteral("select %2 from %1 where rowid = (select max(rowid) from %1)")
                       .arg(tabelle, QString::fromLatin1(f.schluessel)))
                .toLongLong();
        // The own entry's key must lie above every key shipped in the same table. The maximum is
        // read from the untouched shipped file.
        EXPECT_GT(schluessel, db.zahl(std::string("select coalesce(max(") + f.schluessel + "), 0) from " + f.tabelle));
        // Feeds and roughages share the FM_NR column of AlleFutter, so they must also stay above
        // the other kind's keys.
        if (tabelle == QLatin1String("S_Futtermittel") || tabelle == QLatin1String("S_GrobFutter")) {
            EXPECT_GT(schluessel, futterMax);
        }
    }
    // A farm must never have a feed and a roughage under the same FM_NR in the view.
    EXPECT_EQ(c.wert(QStringLiteral("select count(*) from (select BetriebsNr, FM_NR from AlleFutter "
                                    "group by BetriebsNr, FM_NR having count(distinct ArtNr) > 1)"))
                  .toInt(),
              0);
    // The template copy still works with the unique keys per farm and the
    // own entries; a second copy adds nothing.
    Vorlagekopie::StammdatenKopieren(c, 3);
    // Farm 3 had no own entries, so the copy gives it exactly one row per template feed.
    const int kopiert = c.wert(QStringLiteral("select count(*) from S_Futtermittel where BetriebsNr = 3")).toInt();
    // The shipped file has only template feeds, so its whole count equals the template's.
    EXPECT_EQ(kopiert, db.zahl("select count(*) from S_Futtermittel"));
    // A second copy into farm 2, which already holds the template rows and one own feed.
    Vorlagekopie::StammdatenKopieren(c, 2);
    // Farm 2 holds the template feeds plus its one own feed; the repeated copy added none.
    EXPECT_EQ(c.wert(QStringLiteral("select count(*) from S_Futtermittel where BetriebsNr = 2")).toInt(), kopiert + 1);

    // A template key the template receives later never meets an own entry.
    for (const auto& f : faelle)
        EXPECT_GE(db.zahl(std::string("select seq from sqlite_sequence where name = '") + f.tabelle + "'"), 99999)
            << f.tabelle;
}

// Covers two deletions. Removing a year takes that year's balance rows but keeps the master data,
// and removing a farm takes everything of that farm. The template farm itself cannot be deleted.
TEST_F(Auslieferungsdatenbank, LoeschenNimmtDieDatenVonJahrUndBetriebMitUndSchuetztDieVorlage)
{
    Kopie kopie;
    ASSERT_TRUE(kopie.ok());
    Verbindung w(kopie.pfad(), false);
    // Farm 2 gets two years, farm 3 one year. Farm 2 also receives a copy of the template crops
    // and one own substance, so the deletions below have rows to remove and rows to keep.
    ASSERT_TRUE(w.ausfuehren(
        "insert into Betriebe (ID, Betriebsname) values (2, 'Hof'), (3, 'Nachbar');"
        "insert into DuengeJahr (BetriebsNr, Duengejahr) values (2, 2019), (2, 2020), (3, 2019);"
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr) values (2, 2019, 1), (2, 2020, 1), (3, 2019, 1);"
        "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr) values (2, 2019, 1), (3, 2019, 1);"
        "insert into AusbringeungDMeigene (BetriebsNr, Jahr) values (2, 2019), (3, 2019);"
        "insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR) values (2, 2019, 1), (3, 2019, 1);"
        "insert into S_Kulturen (BetriebsNr, FA_NR) select 2, FA_NR from S_Kulturen where BetriebsNr = 1;"
        "insert into S_AndereStoffe (BetriebsNr, Stoff) values (2, 'Stoff');"))
        << w.fehler();

    // Deleting farm 2's year 2019 must take that year's rows in the dependent tables with it.
    ASSERT_TRUE(w.ausfuehren("delete from DuengeJahr where BetriebsNr = 2 and Duengejahr = 2019")) << w.fehler();
    // Only the 2020 field-balance row of farm 2 remains.
    EXPECT_EQ(w.zahl("select count(*) from GabenEntzuege where BetriebsNr = 2"), 1) << "2020 stays";
    // The other tables had rows for 2019 only, so nothing of farm 2 remains in them.
    EXPECT_EQ(w.zahl("select count(*) from SSTRGabenEntzuege where BetriebsNr = 2"), 0);
    EXPECT_EQ(w.zahl("select count(*) from AusbringeungDMeigene where BetriebsNr = 2"), 0);
    EXPECT_EQ(w.zahl("select count(*) from Tiere_GVE where BetriebsNr = 2"), 0);
    // Master data belong to the farm, not the year, so they stay.
    EXPECT_GT(w.zahl("select count(*) from S_Kulturen where BetriebsNr = 2"), 0) << "master data stay";

    // Deleting the farm must remove its years, balances and master data, including own entries.
    ASSERT_TRUE(w.ausfuehren("delete from Betriebe where ID = 2")) << w.fehler();
    for (const char* t : {"DuengeJahr", "GabenEntzuege", "S_Kulturen", "S_AndereStoffe"})
        EXPECT_EQ(w.zahl(std::string("select count(*) from ") + t + " where BetriebsNr = 2"), 0) << t;
    // Farm 3 keeps its one row in each table.
    for (const char* t : {"DuengeJahr", "GabenEntzuege", "SSTRGabenEntzuege", "AusbringeungDMeigene", "Tiere_GVE"})
        EXPECT_EQ(w.zahl(std::string("select count(*) from ") + t + " where BetriebsNr = 3"), 1) << t;

    // The attempt must fail, and the template farm and its master data must still be there
    // afterwards.
    EXPECT_FALSE(w.ausfuehren("delete from Betriebe where ID = 1"));
    EXPECT_EQ(w.zahl("select count(*) from Betriebe where ID = 1"), 1);
    EXPECT_GT(w.zahl("select count(*) from S_Kulturen where BetriebsNr = 1"), 0);
}

// The build tool must never leave a half-built database. When any script fails, the existing file
// keeps its content, and no ".neu" file is left behind.
TEST(Datenbankbau, FehlerhaftesSkriptLaesstDieVorhandeneDateiUnberuehrt)
{
    // The tool is looked up in ../sql relative to the test binary, where the build places it.
    const QString bauer = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../sql/baue_datenbank"));
    ASSERT_TRUE(QFile::exists(bauer)) << bauer.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ziel = dir.filePath(QStringLiteral("Terravimeter.upd"));
    // The file is closed when the lambda returns, so its content is flushed before the tool runs.
    auto schreibe = [&](const QString& name, const QByteArray& inhalt) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    };
    // The declared COLLATE DEUTSCH means the tool must know the collation to build even this
    // script.
    const QString gut = schreibe(QStringLiteral("gut.sql"),
                                 "CREATE TABLE T (Name VARCHAR(10) COLLATE DEUTSCH);\nINSERT INTO T VALUES ('a');\n");
    // The first statement would work. The second names a table that does not exist, so the error
    // arises at the script's second line.
    const QString schlecht = schreibe(QStringLiteral("schlecht.sql"), "INSERT INTO T VALUES ('b');\nINSERT INTO X VALUES (1);\n");
    // A script that consists only of COMMIT must also make the build fail.
    const QString commit = schreibe(QStringLiteral("commit.sql"), "COMMIT;\n");
    // A sentinel content: after a failed build the file must still read exactly "alte Datei".
    const QString alt = schreibe(QStringLiteral("Terravimeter.upd"), "alte Datei");

    // Returns the exit code and the error output of one build run.
    auto lauf = [&](const QStringList& skripte) {
        QProcess p;
        p.start(bauer, QStringList{ziel} + skripte);
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    // Gives an empty array when the target cannot be opened.
    auto inhalt = [&] {
        QFile f(ziel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // Both script sets must end with a non-zero code and a message, leave the old file unchanged,
    // and leave no ".neu" file.
    for (const QStringList& skripte : {QStringList{gut, schlecht}, QStringList{gut, commit}}) {
        const auto [code, meldung] = lauf(skripte);
        EXPECT_NE(code, 0);
        EXPECT_FALSE(meldung.isEmpty());
        EXPECT_EQ(inhalt(), QByteArray("alte Datei"));
        EXPECT_FALSE(QFile::exists(ziel + QStringLiteral(".neu")));
    }
    // The message names the failing script and its line.
    EXPECT_TRUE(lauf({gut, schlecht}).second.contains(QStringLiteral("schlecht.sql:2")));

    // With only the good script the build succeeds and replaces the old file.
    const auto [code, meldung] = lauf({gut});
    EXPECT_EQ(code, 0) << meldung.toStdString();
    Verbindung neu(ziel);
    ASSERT_TRUE(neu.ok());
    // The new file can be opened and holds the inserted row.
    EXPECT_EQ(neu.text("select Name from T"), "a");
}

// Checks the version 1.1 schema script that is used as the starting point for upgrade tests.
TEST(Datenbankbau, VorlageDerVersion1_1StehtVorDerAktualisierung)
{
    const QByteArray text = DatenbankV1_1Text();
    ASSERT_FALSE(text.isEmpty());
    // An in-memory database, so the script builds a fresh schema without touching any file.
    Verbindung db(QStringLiteral(":memory:"), false);
    ASSERT_TRUE(db.ok());
    // The whole text runs as one sqlite3_exec call; it stops at the first failing statement.
    ASSERT_TRUE(db.ausfuehren(text.toStdString())) << db.fehler();

    // The script records version 1.1, not the shipped 1.2.
    EXPECT_EQ(db.zahl("select VersionNummer from Merk"), 1);
    EXPECT_EQ(db.zahl("select VersionUnterNummer from Merk"), 1);
    // No defaults yet that the upgrade adds.
    ASSERT_TRUE(db.ausfuehren("insert into DuengeJahr (BetriebsNr, Duengejahr) values (9, 2020)"));
    // NULL here shows that Ackerland has no default in this schema.
    EXPECT_EQ(db.text("select Ackerland from DuengeJahr where BetriebsNr = 9"), std::nullopt);
    // The older stored query, without Herkunft_Nr.
    EXPECT_EQ(db.zahl("select count(*) from pragma_table_info('AlleFutter') where name = 'Herkunft_Nr'"), 0);
    // The older view yields two rows from the script's data.
    EXPECT_EQ(db.zahl("select count(*) from AlleFutter"), 2);
    // Farm-manure items still hold the uncorrected net N.
    EXPECT_EQ(db.zahl("select count(*) from GabenEntzuege where N_N = 1.0"), 7);
    // One farm carries a state other than 13.
    EXPECT_EQ(db.zahl("select count(*) from Betriebe where Bundesland <> 13"), 1);
    // Written before the one-time rebuild: collated text columns, comments in
    // the stored table texts, row numbers from 1, no schema stand.
    EXPECT_EQ(db.zahl("select count(*) from sqlite_master where sql like '%COLLATE DEUTSCH%'"), 18);
    // The stored table texts still contain this comment; the count must be 10.
    EXPECT_EQ(db.zahl("select count(*) from sqlite_master where type = 'table' and sql like '%-- default since 1.2%'"), 10);
    // No sequence has passed 99 yet, unlike the shipped sequences of at least 99999.
    EXPECT_EQ(db.zahl("select count(*) from sqlite_sequence where seq > 99"), 0);
    // user_version 0: no schema stand has been recorded yet.
    EXPECT_EQ(db.zahl("PRAGMA user_version"), 0);
}

} // namespace
