// The one-time rebuild of a database file from the schema the program
// carries: what it keeps, what it makes anew, and that it is all or nothing.

#include "shell/Datenbankaufbau.h"

#include "foundation/data/Datenbank.h"
#include "support/kern/TestDatenbank.h"
#include "DatenbankV1_1.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

using namespace tv;

namespace {

// Fails the test when DatenbankV1_1 yields no text but still returns it, so the test goes on and
// its later steps fail on the empty database too.
QString fixture()
{
    const QString text = DatenbankV1_1();
    EXPECT_FALSE(text.isEmpty());
    return text;
}

// The tests take the expected schema and stand from this file beside the test executable, so the
// build has to have written it there.
QString geliefert()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd");
}

// Turns the single value c.wert returns into an int, binding werte to the placeholders in order; a
// null result becomes 0 through QVariant::toInt.
int anzahl(DbConnection& c, const QString& sql, const QVariantList& werte = {})
{
    return c.wert(sql, werte).toInt();
}

using Zeilen = std::vector<QStringList>;

// Steps the statement to its end and reads each column with FeldTyp::Unbekannt as text, so rows
// compare as string lists whatever their stored types.
Zeilen zeilen(DbConnection& c, const QString& sql)
{
    Zeilen r;
    DbStatement st(c.handle(), sql);
    while (st.schritt()) {
        QStringList z;
        for (int i = 0; i < st.spaltenAnzahl(); ++i)
            z << st.spalte(i, FeldTyp::Unbekannt).toString();
        r.push_back(z);
    }
    return r;
}

// Every row of every table with its row identity, and the stored texts.
std::map<QString, Zeilen> alles(DbConnection& c)
{
    std::map<QString, Zeilen> r;
    // sqlite_sequence is read too. Each table is read with its rowid and in rowid order, so a
    // changed row identity shows as a difference and not only a changed value.
    for (const QStringList& t : zeilen(c, QStringLiteral("select name from sqlite_master where type = 'table'")))
        r[t[0]] = zeilen(c, QStringLiteral("select rowid, * from \"%1\" order by rowid").arg(t[0]));
    // The schema texts and the stand go under keys in parentheses next to the table names, so one
    // map compare covers data, schema and stand.
    r[QStringLiteral("(schema)")] = zeilen(c, QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by name"));
    r[QStringLiteral("(stand)")] = zeilen(c, QStringLiteral("PRAGMA user_version"));
    return r;
}

// Each test gets a fresh file made from the fixture text and a connection opened on it in SetUp
// with the flag true, which is how the tests open every file they write to.
struct NeuaufbauTest : ::testing::Test {
    TestDatenbank db{fixture()};
    DbConnection con;
    void SetUp() override { con.oeffnen(db.pfad(), true); }
};

// Views are left out here because AlleFutter is compared on its own. SQLite's internal objects
// such as autoindexes and sqlite_sequence are left out because their names start with sqlite.
const char* kSchemaObjekte = "select type, name, tbl_name, sql from sqlite_master where type in ('table', 'index', "
                             "'trigger') and name not like 'sqlite_%' order by type, name";

} // namespace

TEST_F(NeuaufbauTest, KeepsRowsIdentitiesAndHighWaterMarksAndEndsInTheShippedSchema)
{
    // The highest item was deleted: its number stays used.
    con.ausfuehren(QStringLiteral("delete from GabenEntzuege where ID = 7"));
    // Counter of Tiere_GVE before the rebuild; no row is added there, so after the rebuild it must
    // read the same.
    const int gveVorher = anzahl(con, QStringLiteral("select seq from sqlite_sequence where name = 'Tiere_GVE'"));
    std::map<QString, Zeilen> vorher = alles(con);
    // Schema, stand and sequence counters are taken out of the row comparison; the schema is
    // checked against the shipped file and the counters through new inserts further down.
    vorher.erase(QStringLiteral("(schema)"));
    vorher.erase(QStringLiteral("(stand)"));
    vorher.erase(QStringLiteral("sqlite_sequence"));

    Datenbankaufbau::SchemaNeuAufbauen(con);

    std::map<QString, Zeilen> nachher = alles(con);
    // nachher[tabelle] adds an empty entry for a table that vanished, so a lost table shows as a
    // failed comparison.
    for (const auto& [tabelle, inhalt] : vorher)
        EXPECT_EQ(nachher[tabelle], inhalt) << tabelle.toStdString();

    // Tables, indexes and triggers are those of the shipped file, text for text.
    DbConnection auslieferung;
    auslieferung.oeffnen(geliefert(), false);
    EXPECT_EQ(zeilen(con, QString::fromLatin1(kSchemaObjekte)), zeilen(auslieferung, QString::fromLatin1(kSchemaObjekte)));
    // The view is compared on its own because kSchemaObjekte only selects tables, indexes and
    // triggers.
    EXPECT_EQ(con.wert(QStringLiteral("select sql from sqlite_master where name = 'AlleFutter'")),
              auslieferung.wert(QStringLiteral("select sql from sqlite_master where name = 'AlleFutter'")));
    // SQLite answers integrity_check with the single text ok when it finds no fault.
    EXPECT_EQ(con.wert(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));

    // Numbers once given are not given again; master tables count above the
    // shipped keys, roughages above every feed.
    con.ausfuehren(QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr) values (2, 2019, 1)"));
    // Row 7 was deleted before the rebuild, so a new row gets 8 and not 7: the AUTOINCREMENT
    // counter of GabenEntzuege was carried over.
    EXPECT_EQ(anzahl(con, QStringLiteral("select max(ID) from GabenEntzuege")), 8);
    EXPECT_EQ(anzahl(con, QStringLiteral("select seq from sqlite_sequence where name = 'Tiere_GVE'")), gveVorher);
    struct Bereich {
        const char* tabelle;
        long long ab;
    };
    // Each table is still empty of own rows at its expected start, so the first insert's rowid
    // equals ab. For example, S_GrobFutter's row lands on 1000000000 while S_Futtermittel's lands
    // on 100000.
    for (const Bereich& b : {Bereich{"S_Kulturen", 100000}, {"S_OrgDung", 100000}, {"S_Futtermittel", 100000},
                             {"S_AndereStoffe", 100000}, {"S_GrobFutter", 1000000000}}) {
        const QString t = QString::fromLatin1(b.tabelle);
        con.ausfuehren(QStringLiteral("insert into %1 (BetriebsNr) values (2)").arg(t));
        EXPECT_EQ(con.wert(QStringLiteral("select max(rowid) from %1").arg(t)).toLongLong(), b.ab) << b.tabelle;
    }

    // The triggers work: deleting a farm takes its rows along.
    con.ausfuehren(QStringLiteral("delete from Betriebe where ID = 3"));
    // Both counts being 0 shows the rebuilt triggers remove the farm's rows in GabenEntzuege and
    // S_OrgDung.
    EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from GabenEntzuege where BetriebsNr = 3")), 0);
    EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from S_OrgDung where BetriebsNr = 3")), 0);
}

TEST_F(NeuaufbauTest, StandMarksTheFileSoTheRebuildRunsOnceAndNeverOnTheShippedFile)
{
    // The stand must be above 0 so that the fixture's user_version of 0 reads as not yet rebuilt.
    EXPECT_GT(Datenbankaufbau::SchemaStand(), 0);
    EXPECT_EQ(anzahl(con, QStringLiteral("PRAGMA user_version")), 0);
    EXPECT_TRUE(Datenbankaufbau::NeuaufbauNoetig(con));

    // VorDemMerkLesen does the rebuild and writes SchemaStand into user_version; from then on
    // NeuaufbauNoetig is false.
    Datenbankaufbau::VorDemMerkLesen(con);
    EXPECT_EQ(anzahl(con, QStringLiteral("PRAGMA user_version")), Datenbankaufbau::SchemaStand());
    EXPECT_FALSE(Datenbankaufbau::NeuaufbauNoetig(con));
    // The settings row keeps its version: the stand is no part of it.
    EXPECT_EQ(anzahl(con, QStringLiteral("select VersionNummer from Merk")), 1);
    EXPECT_EQ(anzahl(con, QStringLiteral("select VersionUnterNummer from Merk")), 1);

    DbConnection auslieferung;
    auslieferung.oeffnen(geliefert(), false);
    // The shipped file already carries the stand, so a start on it never rebuilds it.
    EXPECT_EQ(anzahl(auslieferung, QStringLiteral("PRAGMA user_version")), Datenbankaufbau::SchemaStand());
    EXPECT_FALSE(Datenbankaufbau::NeuaufbauNoetig(auslieferung));

    // A file that is no database of this program is left alone.
    TestDatenbank fremd(QStringLiteral("CREATE TABLE Kunden (Name TEXT);"));
    DbConnection f;
    f.oeffnen(fremd.pfad(), true);
    EXPECT_FALSE(Datenbankaufbau::NeuaufbauNoetig(f));
    Datenbankaufbau::VorDemMerkLesen(f);
    EXPECT_EQ(anzahl(f, QStringLiteral("select count(*) from sqlite_master")), 1);
}

TEST_F(NeuaufbauTest, ColumnsAndTablesTheSchemaDoesNotKnowStayWithTheirValues)
{
    // Lieferant is unknown to the schema; its value must survive the rebuild.
    con.ausfuehren(QStringLiteral("alter table S_MinDung add column Lieferant VARCHAR(40) COLLATE DEUTSCH"));
    con.ausfuehren(QStringLiteral("insert into S_MinDung (BetriebsNr, DuengeMittelNr, Duengemittel, Lieferant) "
                                  "values (2, 5, 'KAS', 'Landhandel Ost')"));
    con.ausfuehren(QStringLiteral("create table Notizen (Text VARCHAR(80) COLLATE DEUTSCH)"));
    con.ausfuehren(QStringLiteral("insert into Notizen values ('Bodenprobe im März')"));
    // The stored text of the table unknown to the schema is taken now, to show it comes through
    // the rebuild unchanged.
    const QVariant notizen = con.wert(QStringLiteral("select sql from sqlite_master where name = 'Notizen'"));

    Datenbankaufbau::SchemaNeuAufbauen(con);

    EXPECT_EQ(con.wert(QStringLiteral("select Lieferant from S_MinDung where DuengeMittelNr = 5")).toString(),
              QStringLiteral("Landhandel Ost"));
    // The row was inserted without Herkunft_Nr and reads null afterwards; the rebuild copies
    // values and fills no default into existing rows.
    EXPECT_EQ(con.wert(QStringLiteral("select Herkunft_Nr from S_MinDung where DuengeMittelNr = 5")), QVariant());
    EXPECT_EQ(con.wert(QStringLiteral("select sql from sqlite_master where name = 'Notizen'")), notizen);
    EXPECT_EQ(con.wert(QStringLiteral("select Text from Notizen")).toString(), QStringLiteral("Bodenprobe im März"));
}

TEST_F(NeuaufbauTest, ARowTheSchemaRefusesLeavesTheWholeFileAsItWas)
{
    // A table whose stored text lacks a constraint of the schema, with a row
    // that breaks it: the rebuild cannot take the row over.
    con.ausfuehren(QStringLiteral("drop table Tiere_GVE"));
    // Tiere_GVE is made anew without one of the schema's constraints, so the row below can be
    // stored here but not copied into the rebuilt table.
    con.ausfuehren(QStringLiteral("create table Tiere_GVE (BetriebsNr INTEGER NOT NULL, Duengejahr INTEGER NOT NULL, "
                                  "T_NR INTEGER, Bezeichnung VARCHAR(40) COLLATE DEUTSCH, GVE DOUBLE DEFAULT 0, "
                                  "Tiere DOUBLE DEFAULT 0, ID INTEGER PRIMARY KEY AUTOINCREMENT)"));
    con.ausfuehren(QStringLiteral("insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR) values (2, 2019, null)"));
    const auto vorher = alles(con);

    // The rebuild throws DbError, and the whole file, rows, schema and stand, compares equal to
    // before: nothing of it is kept.
    EXPECT_THROW(Datenbankaufbau::SchemaNeuAufbauen(con), DbError);
    EXPECT_EQ(alles(con), vorher);

    // At the start the failure is silent and the start goes on.
    EXPECT_NO_THROW(Datenbankaufbau::VorDemMerkLesen(con));
    EXPECT_TRUE(Datenbankaufbau::NeuaufbauNoetig(con));
    EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from Tiere_GVE")), 1);
}

TEST_F(NeuaufbauTest, RowsRepeatingABusinessKeyStayAndTheirIndexBecomesPlain)
{
    // Dropping the unique index lets two rows with the same BetriebsNr and DuengeMittelNr be
    // inserted.
    con.ausfuehren(QStringLiteral("drop index S_MinDung_Betrieb_Nr"));
    con.ausfuehren(QStringLiteral("insert into S_MinDung (BetriebsNr, DuengeMittelNr, Duengemittel) "
                                  "values (2, 7, 'Harnstoff'), (2, 7, 'Kieserit')"));

    Datenbankaufbau::SchemaNeuAufbauen(con);

    EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from S_MinDung where DuengeMittelNr = 7")), 2);
    // Only the index whose rows repeat loses its uniqueness (unique 0); S_OrgDung's index of the
    // same kind stays unique (1).
    EXPECT_EQ(anzahl(con, QStringLiteral("select \"unique\" from pragma_index_list('S_MinDung') "
                                         "where name = 'S_MinDung_Betrieb_Nr'")),
              0);
    EXPECT_EQ(anzahl(con, QStringLiteral("select \"unique\" from pragma_index_list('S_OrgDung') "
                                         "where name = 'S_OrgDung_Betrieb_Nr'")),
              1);
    // The file counts as rebuilt even though this one index differs from the shipped file.
    EXPECT_FALSE(Datenbankaufbau::NeuaufbauNoetig(con));
}

TEST(Neuaufbau, OneTableWhateverItsStoredTextLooksLikeGetsTheSchemasDefaultsAndKeepsItsRows)
{
    // Quoted names, expression defaults, a check, and comments that hold
    // commas and parentheses between the column definitions.
    TestDatenbank db(QStringLiteral(
        "CREATE TABLE S_Kulturen (\n"
        "  ID INTEGER PRIMARY KEY AUTOINCREMENT, -- row (identity, key)\n"
        "  BetriebsNr INTEGER NOT NULL,\n"
        "  KULTUR VARCHAR(60) COLLATE DEUTSCH DEFAULT 'x,y', /* name, as shown */\n"
        "  -- contents (kg, per dt):\n"
        "  HP_N DOUBLE,\n"
        "  \"Herkunft_Nr\" INTEGER DEFAULT (1 + 2) NOT NULL,\n"
        "  HP_P2O5 DOUBLE DEFAULT -1.5, -- oxide, see (P)\n"
        "  NPGP_P2O5 DOUBLE, HP_K2O DOUBLE CHECK (HP_K2O >= 0),\n"
        "  NPGP_K2O DOUBLE -- last\n"
        ");\n"
        "INSERT INTO S_Kulturen (BetriebsNr, KULTUR, HP_N, HP_K2O) VALUES (2, 'Hafer', 1.5, 0.6);\n"
        "CREATE TABLE Merk (VersionNummer INTEGER);"));
    DbConnection con;
    con.oeffnen(db.pfad(), true);

    // Rebuilds only this table. Its stored text has to be split into columns despite comments,
    // quoted names, parenthesised defaults and a check.
    Datenbankaufbau::TabelleNeuAufbauen(con, QStringLiteral("S_Kulturen"));

    // Every listed column ends with the schema's default 0. For example, Herkunft_Nr had DEFAULT
    // (1 + 2), HP_P2O5 had -1.5 and HP_N had none.
    for (const char* s : {"HP_N", "Herkunft_Nr", "HP_P2O5", "NPGP_P2O5", "HP_K2O", "NPGP_K2O"})
        EXPECT_EQ(con.wert(QStringLiteral("select dflt_value from pragma_table_info('S_Kulturen') where name = ?"),
                           {QString::fromLatin1(s)})
                      .toString(),
                  QStringLiteral("0"))
            << s;
    // The row keeps the values it had: Herkunft_Nr 3 and HP_P2O5 -1.5 came from the old defaults
    // at insert, and the new default 0 does not overwrite them.
    EXPECT_EQ(con.wert(QStringLiteral("select KULTUR || '|' || HP_N || '|' || Herkunft_Nr || '|' || HP_P2O5 || '|' || "
                                      "HP_K2O from S_Kulturen where ID = 1"))
                  .toString(),
              QStringLiteral("Hafer|1.5|3|-1.5|0.6"));
    // The schema's index on the table exists afterwards, though the stored text created none.
    EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from sqlite_master where name = 'S_Kulturen_Betrieb_Nr'")), 1);
    // A table the schema does not know is refused with DbError.
    EXPECT_THROW(Datenbankaufbau::TabelleNeuAufbauen(con, QStringLiteral("Kunden")), DbError);
}
