/*
 * Tests TADODataSetMod, TADOModConnection and the dataset helpers against a temporary SQLite file
 * from TestDatenbank. setCommandTextBasis keeps the query text cut before its first " order by".
 * setSortField either appends an order by for the field to that basis and reopens the query with
 * its parameters, or only stores the name when the basis is blank or the field is calculated.
 * SetzeParameter, SetzeSQL, SQLAusfuehren and the DataSet routines wrap binding, requerying,
 * one-shot statements and edit state, and report failures as SkriptMeldungen notices.
 * TADOModConnection rebuilds its connection text from the database name and password.
 */
#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "support/kern/SkriptMeldungen.h"
#include "support/kern/TestDatenbank.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// Farm 2 has three rows, with years 2021, 2019 and 2020 in ID order, and farm 7 has one. A
// parameter of 2 therefore selects three rows, and sorting by year visibly reorders them.
const char* kSchema = R"SQL(
CREATE TABLE Duengejahr (ID INTEGER PRIMARY KEY, BetriebsNr INTEGER NOT NULL, Jahr INTEGER, Flaeche DOUBLE);
INSERT INTO Duengejahr VALUES (1, 2, 2021, 5.5), (2, 2, 2019, 3.0), (3, 2, 2020, 9.25), (4, 7, 2020, 1);
)SQL";

// Each test gets a fresh database file, a connection that SetUp opens exclusively, and a dataset
// bound to that connection.
struct ADOModDataSetTest : ::testing::Test {
    TestDatenbank db{QString::fromUtf8(kSchema)};
    TADOModConnection con;
    TADODataSetMod ds;

    void SetUp() override
    {
        con.setDatenbankName(db.pfad());
        con.setExklusiv(true);
        con.setConnected(true);
        ds.setConnection(&con);
    }

    // Walks from first to eof, collecting Jahr; the cursor is left at the end.
    QList<int> jahre()
    {
        QList<int> j;
        for (ds.first(); !ds.eof(); ds.next())
            j << int(ds.fieldByName(QStringLiteral("Jahr")).asInteger());
        return j;
    }
};

} // namespace

TEST(TADODataSetMod, CommandTextBasisCutsAtFirstLowerCaseOrderBy)
{
    struct Fall {
        const char* text;
        const char* basis;
    };
    // The search text is " order by" with a leading blank and in lower case. The first text is cut
    // there and keeps the single blank before it; upper-case ORDER BY and an order by after a line
    // break stay uncut; with two clauses the cut is at the first.
    const Fall faelle[] = {
        {"select * from Duengejahr where BetriebsNr = :BNR  order by  2",
         "select * from Duengejahr where BetriebsNr = :BNR "},
        {"select * from Duengejahr ORDER BY 2", "select * from Duengejahr ORDER BY 2"},
        {"select * from t order by a order by b", "select * from t"},
        {"select * from t\norder by a", "select * from t\norder by a"},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        TADODataSetMod ds;
        ds.setCommandTextBasis(QString::fromUtf8(f.text));
        EXPECT_EQ(ds.CommandTextBasis().toStdString(), f.basis);
    }
}

TEST_F(ADOModDataSetTest, SortFieldRequeriesOrderedAndKeepsParameters)
{
    const QString sql = QStringLiteral("select * from Duengejahr where BetriebsNr = :BNr order by ID");
    ds.setCommandText(sql);
    // setCommandText alone leaves the basis blank, so it is set here; the trailing "order by ID"
    // is cut off.
    ds.setCommandTextBasis(sql);
    // Bound before opening; the parameter survives the reopen by setSortField, as the unchanged
    // three-row result shows.
    SetzeParameter(ds, QStringLiteral("BNr"), FeldTyp::Integer, 2);
    ds.open();
    EXPECT_EQ(jahre(), (QList<int>{2021, 2019, 2020}));
    // Requeries with "order by Jahr" appended to the basis, replacing the ID ordering.
    ds.setSortField(&ds.fieldByName(QStringLiteral("Jahr")));
    EXPECT_EQ(ds.commandText(), QStringLiteral("select * from Duengejahr where BetriebsNr = :BNr order by Jahr"));
    EXPECT_EQ(jahre(), (QList<int>{2019, 2020, 2021}));
    // A second sort replaces the first ordering.
    ds.setSortField(&ds.fieldByName(QStringLiteral("Flaeche")));
    EXPECT_EQ(ds.commandText(), QStringLiteral("select * from Duengejahr where BetriebsNr = :BNr order by Flaeche"));
    // The basis keeps the cut text, so repeated sorts never stack order-by clauses.
    EXPECT_EQ(ds.CommandTextBasis(), QStringLiteral("select * from Duengejahr where BetriebsNr = :BNr"));
}

TEST(TADODataSetMod, SortFieldSortsTextGermanWithoutAColumnCollation)
{
    // As in the database file: text columns without a collation.
    TestDatenbank db(QStringLiteral("CREATE TABLE Betriebe (ID INTEGER PRIMARY KEY, Name VARCHAR(40), Notiz TEXT);"
                                    "INSERT INTO Betriebe VALUES (1, 'Birne', 'b'), (2, 'Ähre', 'Z'), (3, 'abc', 'ä'), "
                                    "(4, 'Ahorn', 'A');"));
    TADOModConnection con;
    con.setDatenbankName(db.pfad());
    con.setConnected(true);
    TADODataSetMod ds;
    ds.setConnection(&con);
    const QString sql = QStringLiteral("select * from Betriebe order by ID");
    ds.setCommandText(sql);
    ds.setCommandTextBasis(sql);
    ds.open();
    // Reads one column across all rows from first to eof.
    auto spalte = [&](const char* feld) {
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.fieldByName(QString::fromLatin1(feld)).asString();
        return r;
    };
    struct Fall {
        const char* feld;
        QStringList reihe;
    };
    // German order places case variants and umlauts beside their base letter (abc, Ahorn, Ähre,
    // Birne), even though the columns declare no collation. Sorting by ID restores the insert
    // order.
    const Fall faelle[] = {
        {"Name", {QStringLiteral("abc"), QStringLiteral("Ahorn"), QStringLiteral("Ähre"), QStringLiteral("Birne")}},
        {"Notiz", {QStringLiteral("A"), QStringLiteral("ä"), QStringLiteral("b"), QStringLiteral("Z")}},
        {"ID", {QStringLiteral("Birne"), QStringLiteral("Ähre"), QStringLiteral("abc"), QStringLiteral("Ahorn")}},
    };
    for (const Fall& f : faelle) {
        ds.setSortField(&ds.fieldByName(QString::fromLatin1(f.feld)));
        // For ID the Name column is read, because that case expects the names in ID order.
        EXPECT_EQ(f.feld == std::string("ID") ? spalte("Name") : spalte(f.feld), f.reihe) << f.feld;
    }
}

TEST_F(ADOModDataSetTest, SortFieldOnCalculatedFieldOrBlankBasisOnlyStoresIt)
{
    ds.addCalculatedField(QStringLiteral("Doppelt"), FeldTyp::Float);
    ds.setCommandText(QStringLiteral("select * from Duengejahr order by ID"));
    ds.open();
    int oeffnungen = 0;
    // The counter is attached after the first open, so any reopen triggered by setSortField would
    // be counted.
    ds.afterOpen = [&](DbDataSet&) { ++oeffnungen; };
    // The basis is still blank here, so the sort is stored without a requery.
    ds.setSortField(&ds.fieldByName(QStringLiteral("Jahr"))); // basis blank
    EXPECT_EQ(ds.SortFieldName(), QStringLiteral("Jahr"));
    ds.setCommandTextBasis(QStringLiteral("select * from Duengejahr"));
    // Doppelt is calculated and is not a column of the query, so even with a basis only its name
    // is stored.
    ds.setSortField(&ds.fieldByName(QStringLiteral("Doppelt")));
    EXPECT_EQ(ds.SortFieldName(), QStringLiteral("Doppelt"));
    EXPECT_EQ(oeffnungen, 0);
    EXPECT_EQ(ds.commandText(), QStringLiteral("select * from Duengejahr order by ID"));
}

TEST_F(ADOModDataSetTest, SetzeParameterBindsTheGivenType)
{
    // "BetriebsNr + 0" leaves SQLite no column affinity to convert a text parameter, so the three
    // farm-2 rows match only if "2" is really bound as an integer.
    ds.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr + 0 = :BNr"));
    SetzeParameter(ds, QStringLiteral("BNr"), FeldTyp::Integer, QStringLiteral("2"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(ADOModDataSetTest, SetzeParameterRejectsUnknownName)
{
    ds.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = :BNr"));
    // An unknown name throws DbError, while " BNR " still binds :BNr, so the name match ignores
    // case and surrounding blanks.
    EXPECT_THROW(SetzeParameter(ds, QStringLiteral("DJ"), FeldTyp::Integer, 1), DbError);
    EXPECT_NO_THROW(SetzeParameter(ds, QStringLiteral(" BNR "), FeldTyp::Integer, 7));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_F(ADOModDataSetTest, SetzeSQLPostsPendingEditThenOpensNewText)
{
    SkriptMeldungen skript;
    SetzeSQL(ds, QStringLiteral("select * from Duengejahr order by ID"));
    ds.edit();
    // Leaves a pending edit on the first row, ID 1.
    ds.fieldByName(QStringLiteral("Flaeche")).setAsFloat(42);
    // SetzeSQL posts the edit before opening the new text, so the query already sees Flaeche 42.
    // It also moves the text without its order-by tail into the basis.
    SetzeSQL(ds, QStringLiteral("select * from Duengejahr where Flaeche = 42 order by ID"));
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.CommandTextBasis(), QStringLiteral("select * from Duengejahr where Flaeche = 42"));
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

TEST_F(ADOModDataSetTest, SetzeSQLReportsAnEditThatCannotBeSavedAndCancelsIt)
{
    SkriptMeldungen skript;
    SetzeSQL(ds, QStringLiteral("select * from Duengejahr order by ID"));
    ds.edit();
    // Clearing a NOT NULL column makes the pending post fail.
    ds.fieldByName(QStringLiteral("BetriebsNr")).clear(); // NOT NULL
    // The failed post yields one notice and the edit is cancelled back to browse. The new query
    // still opens and finds no null rows, because nothing was saved.
    SetzeSQL(ds, QStringLiteral("select * from Duengejahr where BetriebsNr is null"));
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Speichern fehlgeschlagen")});
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_EQ(ds.recordCount(), 0);
}

TEST_F(ADOModDataSetTest, SQLAusfuehrenShowsErrorsOnceAndReturns)
{
    struct Fall {
        const char* sql;
        int hinweise;
        int zeilen2020; // rows of 2020 afterwards
    };
    // The baseline holds two 2020 rows (IDs 3 and 4), so a successful update of ID 1 or 2 gives
    // three. Blank text runs nothing. A trailing semicolon or a comment is accepted. A second
    // statement is refused as a whole, with one notice and no change.
    const Fall faelle[] = {
        {"   \n\t ", 0, 2},
        {"update Duengejahr set Jahr = 2020 where ID = 1", 0, 3},
        {"update Duengejahr set Jahr = 2020 where ID = 1;  ", 0, 3},
        {"update Fehlt set x = 1", 1, 2},
        // SQLite would run the first and skip the rest silently.
        {"update Duengejahr set Jahr = 2020 where ID = 1; delete from Duengejahr", 1, 2},
        {"update Duengejahr set Jahr = 2020 where ID = 2 -- Kommentar", 0, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sql);
        // Resets IDs 1 and 2 before every case, so each case starts from two 2020 rows.
        con.ausfuehren(QStringLiteral("update Duengejahr set Jahr = 2021 where ID = 1"));
        con.ausfuehren(QStringLiteral("update Duengejahr set Jahr = 2019 where ID = 2"));
        SkriptMeldungen skript;
        SQLAusfuehren(con, QString::fromUtf8(f.sql));
        EXPECT_EQ(skript.hinweise.size(), f.hinweise);
        EXPECT_EQ(con.wert(QStringLiteral("select count(*) from Duengejahr where Jahr = 2020")).toInt(),
                  f.zeilen2020);
    }
    SkriptMeldungen skript;
    SQLAusfuehren(con, QStringLiteral("update Fehlt set x = 1"));
    ASSERT_EQ(skript.hinweise.size(), 1);
    // The notice is the German sentence for a statement error, a blank line, then the engine's own
    // text.
    EXPECT_EQ(skript.hinweise.first(), QStringLiteral("Die Datenbank kann die Anweisung nicht ausführen.\n\nMeldung der Datenbank: no such table: Fehlt"));
}

TEST_F(ADOModDataSetTest, DatasetStateRoutines)
{
    ds.setCommandText(QStringLiteral("select * from Duengejahr order by ID"));
    ds.open();
    ds.append();
    ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(9);
    DataSetEditieren(ds); // posts the insert, then edits
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    EXPECT_EQ(con.wert(QStringLiteral("select count(*) from Duengejahr where BetriebsNr = 9")).toInt(), 1);
    ds.fieldByName(QStringLiteral("Jahr")).setAsInteger(2030);
    // Cancelling discards the 2030; the posted insert left Jahr null.
    DataSetAbbrechen(ds);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Jahr")).isNull());
    DataSetEditieren(ds);
    ds.fieldByName(QStringLiteral("Jahr")).setAsInteger(2031);
    DataSetSpeichern(ds);
    DataSetSpeichern(ds); // browsing: nothing
    // Only the 2031 save reached the database.
    EXPECT_EQ(con.wert(QStringLiteral("select Jahr from Duengejahr where BetriebsNr = 9")).toInt(), 2031);
}

TEST(TADOModConnection, SettersRebuildTheConnectionText)
{
    const QString jet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
    struct Fall {
        QString name;
        QString pwd;
        QString erwartet;
    };
    // A database file ending in .mdb, in either letter case, gets the jet prefix, the security
    // part and, when set, the password part. A .dbf file uses its folder as the source, with dBASE
    // IV properties. A .accdb file uses a different provider text, with the path as the initial
    // catalog.
    const Fall faelle[] = {
        {QStringLiteral("C:\\Daten\\Terravimeter.MDB"), QString(),
         jet + QStringLiteral("C:\\Daten\\Terravimeter.MDB; Persist Security Info=False;")},
        {QStringLiteral("C:\\Daten\\Terravimeter.mdb"), QStringLiteral("Kranichfeders"),
         jet + QStringLiteral("C:\\Daten\\Terravimeter.mdb; Persist Security Info=False; Jet OLEDB:Database "
                              "Password=Kranichfeders")},
        {QStringLiteral("C:\\Daten\\tab.dbf"), QString(),
         jet + QStringLiteral("C:\\Daten\\; Extended Properties=dBASE IV")},
        {QStringLiteral("C:\\Daten\\x.accdb"), QString(),
         QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Data Source=MS Access Database;"
                        "Initial Catalog=C:\\Daten\\x.accdb;")},
    };
    for (const Fall& f : faelle) {
        TADOModConnection c;
        // Setting the password with no name stored leaves the connection text empty.
        c.setPWD(f.pwd); // name empty: only stored
        EXPECT_TRUE(c.ConnectionString().isEmpty());
        c.setDatenbankName(f.name);
        EXPECT_EQ(c.ConnectionString(), f.erwartet);
    }
    // The password setter never applies the dBASE rule, and clearing the
    // password falls back to the text without it.
    TADOModConnection c;
    c.setDatenbankName(QStringLiteral("/d/a.mdb"));
    c.setPWD(QStringLiteral("geheim"));
    EXPECT_TRUE(c.ConnectionString().endsWith(QStringLiteral("Jet OLEDB:Database Password=geheim")));
    c.setPWD(QString());
    EXPECT_EQ(c.ConnectionString(), jet + QStringLiteral("/d/a.mdb; Persist Security Info=False;"));
}
