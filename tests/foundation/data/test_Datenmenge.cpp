/*
 * Checks the database layer against throwaway databases built from SQL text by TestDatenbank. It
 * covers connection opening and locking, nested DbTransaktion levels, the DEUTSCH collation, and a
 * DbDataSet's parameters, field lookup, navigation, edit states, event order, filters, calculated
 * fields, read-only detection and number conversion. Most tests use the DatenmengeTest fixture:
 * SetUp opens con on a database made from kSchema and attaches ds, so each test starts from the
 * same four Posten rows and one Gruppen row. A test sets command text, opens ds, drives it through
 * edit, post, cancel, insert, delete or moves, then checks the dataset and recounts stored rows
 * through con with anzahl. The plain TEST cases build their own connection or temporary file and
 * need no fixture.
 */
#include "foundation/data/Datenmenge.h"
#include "support/kern/SkriptMeldungen.h"
#include "support/kern/TestDatenbank.h"

#include <QFile>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

using namespace tv;

namespace {

// Seed data the fixture tests rely on: the rows get IDs 1 to 4 in insert order (Weizen, gerste,
// Raps, Hafer). Three have BetriebsNr 2, and two of those are from 2020. Hafer's Menge is NULL and
// only Weizen has a Datum. No insert gives Gehalt, so every row holds its default 7.5. The
// lowercase 'gerste' lets the collation and filter tests tell case folding from plain byte order.
const char* kSchema = R"SQL(
CREATE TABLE Posten (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  BetriebsNr INTEGER NOT NULL,
  Jahr INTEGER NOT NULL,
  Name VARCHAR(50) COLLATE DEUTSCH,
  Menge DOUBLE DEFAULT 0,
  Gehalt DOUBLE DEFAULT 7.5,
  Auswahl BOOLEAN NOT NULL DEFAULT 0,
  Datum DATE);
CREATE TABLE Gruppen (Nr INTEGER PRIMARY KEY, Titel VARCHAR(30));
CREATE VIEW PostenSicht AS SELECT ID, Name, Menge FROM Posten;
INSERT INTO Gruppen VALUES (1, 'Eins');
INSERT INTO Posten (BetriebsNr, Jahr, Name, Menge, Auswahl, Datum) VALUES
  (2, 2020, 'Weizen', 10, 1, '2020-07-01'),
  (2, 2020, 'gerste', 20, 0, NULL),
  (2, 2021, 'Raps', 30, 1, NULL),
  (3, 2020, 'Hafer', NULL, 0, NULL);
)SQL";

// gtest builds this fixture anew for each test, so db, con, ds and log start over and a row posted
// in one test never reaches the next.
struct DatenmengeTest : ::testing::Test {
    // Declared first, so it is constructed before SetUp opens con on its path and destroyed only
    // after ds and con.
    TestDatenbank db{QString::fromUtf8(kSchema)};
    DbConnection con;
    DbDataSet ds;
    // Filled by the callbacks protokolliere installs; tests clear it just before the step whose
    // events they compare.
    QStringList log;

    // Opens with true as second argument, the form that ExclusiveConnectionLocksOutASecondOne
    // shows refusing a second such connection, then attaches ds before any test sets its command
    // text.
    void SetUp() override
    {
        con.oeffnen(db.pfad(), true);
        ds.setConnection(&con);
    }

    void protokolliere()
    {
        // e maps an event name to a callback that appends that name to log; the name is a string
        // literal, so the captured pointer stays valid as long as the callback does.
        auto e = [this](const char* name) { return [this, name](DbDataSet&) { log << QString::fromLatin1(name); }; };
        // Assigns all fifteen hooks and so replaces any set before; a test that needs its own hook
        // assigns it after calling protokolliere, as
        // FailedWriteRunsOnPostErrorSoBeforePostWorkCanBeUndone does for BeforePost and AfterPost.
        ds.beforeOpen = e("BeforeOpen");
        ds.afterOpen = e("AfterOpen");
        ds.beforeInsert = e("BeforeInsert");
        ds.afterInsert = e("AfterInsert");
        ds.beforeEdit = e("BeforeEdit");
        ds.afterEdit = e("AfterEdit");
        ds.beforePost = e("BeforePost");
        ds.afterPost = e("AfterPost");
        ds.beforeCancel = e("BeforeCancel");
        ds.afterCancel = e("AfterCancel");
        ds.beforeDelete = e("BeforeDelete");
        ds.afterDelete = e("AfterDelete");
        ds.beforeScroll = e("BeforeScroll");
        ds.afterScroll = e("AfterScroll");
        ds.onNewRecord = e("OnNewRecord");
    }

    // Counts stored Posten rows through con rather than ds's cache, so it shows what was really
    // written; the condition is raw SQL, and callers pass '1' or '1 = 1' to count every row.
    int anzahl(const QString& where)
    {
        return con.wert(QStringLiteral("SELECT count(*) FROM Posten WHERE ") + where).toInt();
    }
};

} // namespace

// QTemporaryDir provides a directory that exists but holds no fehlt.db, so only the file itself is
// missing; checking QFile::exists after the throw confirms no empty file was left behind.
TEST(DbConnection, RefusesMissingFileAndNeverCreatesOne)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("fehlt.db"));
    DbConnection con;
    EXPECT_THROW(con.oeffnen(pfad, false), DbError);
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_FALSE(con.verbunden());
}

TEST(DbConnection, RefusesFileThatIsNoDatabase)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("text.db"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file that is not empty yet holds no database, unlike the
    // zero-length file in EmptyFileIsNoDatabase.
    f.write(QByteArray(4096, 'x'));
    f.close();
    DbConnection con;
    // try/catch instead of EXPECT_THROW so the message of the DbError can be checked as well; the
    // FAIL line runs only if opening succeeds.
    try {
        con.oeffnen(pfad, false);
        FAIL() << "opened a text file";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("keine gültige Datenbank"))) << e.what();
    }
}

// Both connections open the same file with true; the second must be refused with a message naming
// another program.
TEST(DbConnection, ExclusiveConnectionLocksOutASecondOne)
{
    TestDatenbank db(QStringLiteral("CREATE TABLE t (x INTEGER);"));
    DbConnection erste;
    erste.oeffnen(db.pfad(), true);
    DbConnection zweite;
    try {
        zweite.oeffnen(db.pfad(), true);
        FAIL() << "second exclusive connection opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("bereits von einem anderen Programm"))) << e.what();
    }
    // Once the first connection calls schliessen, the same second object must open without error,
    // so a refused oeffnen leaves it usable for another try.
    erste.schliessen();
    EXPECT_NO_THROW(zweite.oeffnen(db.pfad(), true));
}

TEST(DbConnection, TransactionGuardRollsBackUnlessConfirmed)
{
    TestDatenbank db(QStringLiteral("CREATE TABLE t (x INTEGER);"));
    DbConnection con;
    con.oeffnen(db.pfad(), true);
    {
        // Destroyed without bestaetigen, so its insert is undone and the count reads 0; the next
        // block confirms and the count reads 1.
        DbTransaktion t(con);
        con.ausfuehren(QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    EXPECT_EQ(con.wert(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    {
        DbTransaktion t(con);
        con.ausfuehren(QStringLiteral("INSERT INTO t VALUES (1)"));
        t.bestaetigen();
    }
    EXPECT_EQ(con.wert(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

// The inner insert of 2 is dropped on its own, the confirmed inner 3 waits for the outer level,
// and the outer confirm makes the stored values 1 and 3.
TEST(DbConnection, TransactionsNestAndRollBackToTheirOwnStart)
{
    TestDatenbank db(QStringLiteral("CREATE TABLE t (x INTEGER);"));
    DbConnection con;
    con.oeffnen(db.pfad(), true);
    // A sorted group_concat turns the whole table into one comparable string such as '1,3'.
    auto werte = [&] { return con.wert(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT x FROM t ORDER BY x)")).toString(); };
    {
        DbTransaktion aussen(con);
        con.ausfuehren(QStringLiteral("INSERT INTO t VALUES (1)"));
        {
            DbTransaktion innen(con);
            con.ausfuehren(QStringLiteral("INSERT INTO t VALUES (2)"));
        }
        // The unconfirmed inner level undid only its own 2; the outer transaction is still open
        // and its 1 remains.
        EXPECT_EQ(werte(), QStringLiteral("1"));
        {
            DbTransaktion innen(con);
            con.ausfuehren(QStringLiteral("INSERT INTO t VALUES (3)"));
            innen.bestaetigen();
        }
        EXPECT_TRUE(con.inTransaktion());
        aussen.bestaetigen();
    }
    EXPECT_FALSE(con.inTransaktion());
    EXPECT_EQ(werte(), QStringLiteral("1,3"));
    {
        // What an inner level committed goes with the outer one.
        DbTransaktion aussen(con);
        // Both levels are open at once; the inner confirm does not survive the outer level ending
        // unconfirmed, so 4 never reaches the table.
        DbTransaktion innen(con);
        con.ausfuehren(QStringLiteral("INSERT INTO t VALUES (4)"));
        innen.bestaetigen();
    }
    // Nothing from the last block stayed, and no level is left open, so transaktionsTiefe is back
    // to 0.
    EXPECT_EQ(werte(), QStringLiteral("1,3"));
    EXPECT_EQ(con.transaktionsTiefe(), 0);
}

TEST(DbConnection, GermanCollationIgnoresCaseAndSortsUmlauts)
{
    // The test builds its own table declared with COLLATE DEUTSCH and opens it with false, showing
    // that datasets also work on a connection opened that way.
    TestDatenbank db(QStringLiteral("CREATE TABLE t (n VARCHAR(20) COLLATE DEUTSCH);"
                                    "INSERT INTO t VALUES ('Birne'), ('Ähre'), ('ahorn'), ('Zwiebel');"));
    DbConnection con;
    con.oeffnen(db.pfad(), false);
    DbDataSet ds;
    ds.setConnection(&con);
    ds.setCommandText(QStringLiteral("SELECT n FROM t ORDER BY n"));
    ds.open();
    QStringList namen;
    for (; !ds.eof(); ds.next())
        namen << ds.field(0).asString();
    // Expected order ahorn, Ähre, Birne, Zwiebel: the umlaut sorts beside its base letter and case
    // is ignored; the following equality with 'BIRNE' must match the one row.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("ahorn"), QStringLiteral("Ähre"), QStringLiteral("Birne"),
                                   QStringLiteral("Zwiebel")}));
    EXPECT_EQ(con.wert(QStringLiteral("SELECT count(*) FROM t WHERE n = 'BIRNE'")).toInt(), 1);
}

TEST_F(DatenmengeTest, NamedParametersMatchCaseInsensitivelyAndSurviveNewText)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten WHERE BetriebsNr = :BNr AND Jahr = :DJ ORDER BY ID"));
    // Parameter lookup trims and ignores case, so ' bnr ' reaches :BNr; of the four rows,
    // BetriebsNr 2 and Jahr 2020 leave 2.
    ds.parameters().parameter(QStringLiteral(" bnr ")).wert = 2;
    ds.parameters().parameter(QStringLiteral("DJ")).wert = 2020;
    // Only names in the command text are parameters; asking for a column name such as Jahr throws.
    EXPECT_THROW(ds.parameters().parameter(QStringLiteral("Jahr")), DbError);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    ds.close();
    // The year parameter goes, the farm parameter stays with its value.
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten WHERE BetriebsNr = :BNR AND Name <> ':DJ' ORDER BY ID"));
    // One parameter is left, and the query yields the three BetriebsNr 2 rows, none named ':DJ'.
    EXPECT_EQ(ds.parameters().alle().size(), 1);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DatenmengeTest, FieldsAreFoundByNameWhateverTheCase)
{
    // Seven fields result: ID 0, Name 1, the quoted alias Größe 2, Menge 3, Jahr under the alias
    // Menge 4, the calculated Name 5 and Doppelt 6.
    ds.setCommandText(QStringLiteral("SELECT ID, Name, Menge AS \"Größe\", Menge, Jahr AS Menge FROM Posten ORDER BY ID"));
    ds.addCalculatedField(QStringLiteral("Name"), FeldTyp::String);
    ds.addCalculatedField(QStringLiteral("Doppelt"), FeldTyp::Float);
    ds.open();
    struct Fall {
        const char* name;
        int index; // -1: no such field
    };
    // Lookup trims and folds case including ß, so 'GRÖßE' and ' größe ' reach index 2. The second
    // Menge is reachable as 'menge_1', but the calculated Name at index 5 is not reachable at all:
    // 'Name' gives 1 and 'Name_1' gives -1. The empty name finds nothing.
    const Fall faelle[] = {
        {"ID", 0},       {"id", 0},          {"NAME", 1}, {"GRÖßE", 2}, {" größe ", 2}, {"Menge", 3},
        {"menge_1", 4},  {"Doppelt", 6},     {"Name_1", -1}, {"Gross", -1}, {"", -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const DbField* feld = ds.findField(QString::fromUtf8(f.name));
        EXPECT_EQ(feld ? feld->index() : -1, f.index);
    }
    // findField answers null for an unknown name, while fieldByName throws DbError.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Gross")), DbError);

    // The same string asks again after the fields changed places.
    const QString menge = QStringLiteral("Menge");
    EXPECT_EQ(ds.fieldByName(menge).index(), 3);
    ds.setCommandText(QStringLiteral("SELECT Menge, ID FROM Posten ORDER BY ID"));
    // requery takes the new text while open, so the same QString now finds Menge at index 0, with
    // row 1's value 10.
    ds.requery();
    EXPECT_EQ(ds.fieldByName(menge).index(), 0);
    EXPECT_EQ(ds.fieldByName(menge).asFloat(), 10.0);
    // A string freed and another one made: the answer follows the text.
    for (const char* name : {"Menge", "ID", "menge", "Id"}) {
        const QString n = QString::fromUtf8(name);
        // Any case of 'menge' must give index 0, and both 'ID' and 'Id' give 1.
        EXPECT_EQ(ds.fieldByName(n).index(), QByteArray(name).toLower() == "menge" ? 0 : 1) << name;
    }
}

TEST_F(DatenmengeTest, FieldsAreTypedAndNullsReadAsZero)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    // Types follow the declared columns: DOUBLE reads as Float, BOOLEAN as Boolean, and
    // VARCHAR(50) gives size 50.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("menge")).dataType(), FeldTyp::Float);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Auswahl")).dataType(), FeldTyp::Boolean);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).size(), 50);
    // Datum is stored as the text '2020-07-01' and must read back as a QDate.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Datum")).asDate(), QDate(2020, 7, 1));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Auswahl")).asBoolean());
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Fehlt")), DbError);
    // The last row is Hafer, whose Menge is NULL: isNull is true, yet asFloat gives 0.0, and the
    // null Datum reads as an empty string.
    ds.last();
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Menge")).isNull());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Menge")).asFloat(), 0.0);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Datum")).asString(), QString());
}

TEST_F(DatenmengeTest, NavigationSetsBofEofAndRecNo)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    // Right after open the first of four rows is current, with bof true and recNo 1.
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.next();
    ds.next();
    ds.next();
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_FALSE(ds.eof());
    // next on the last row sets eof but keeps recNo at 4; prior then clears eof and steps back to
    // 3.
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 4);
    ds.prior();
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 3);
    // setRecNo counts from 1, so 2 is the second row, gerste.
    ds.setRecNo(2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("gerste"));

    ds.close();
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten WHERE BetriebsNr = 99"));
    ds.open();
    // An empty result has bof and eof both true and recNo 0.
    EXPECT_TRUE(ds.bof() && ds.eof());
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_TRUE(ds.isEmpty());
}

TEST_F(DatenmengeTest, EventOrderOfEditPostCancelInsertDelete)
{
    protokolliere();
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    // Opening fires AfterScroll for the first row but no BeforeScroll.
    EXPECT_EQ(log, (QStringList{"BeforeOpen", "AfterOpen", "AfterScroll"}));

    log.clear();
    ds.edit();
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(11);
    ds.post();
    // Edit and post stay on the same row, so no scroll events appear.
    EXPECT_EQ(log, (QStringList{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));

    log.clear();
    ds.edit();
    ds.cancel();
    EXPECT_EQ(log, (QStringList{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}));

    log.clear();
    ds.insert();
    // The move to the new row brackets OnNewRecord and AfterInsert with BeforeScroll and
    // AfterScroll.
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));

    log.clear();
    ds.cancel();
    // cancel drops the untouched new row, and deleteRecord then removes the row that became
    // current; each makes another row current.
    ds.deleteRecord();
    // Cancelling an insert makes another row current: scroll events too.
    EXPECT_EQ(log, (QStringList{"BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll", "BeforeDelete",
                                "BeforeScroll", "AfterDelete", "AfterScroll"}));
}

TEST_F(DatenmengeTest, EditOnEmptyDatasetInserts)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten WHERE BetriebsNr = 99"));
    ds.open();
    // With no row to edit, edit starts an insert instead of failing.
    ds.edit();
    EXPECT_EQ(ds.state(), DsZustand::Insert);
}

TEST_F(DatenmengeTest, InsertWritesOnlyAssignedColumnsSoDefaultsApplyAndRereadsRow)
{
    // Produkt is computed from two columns, so after a post its value can only come from
    // re-reading the row from the database.
    ds.setCommandText(QStringLiteral("SELECT ID, BetriebsNr, Jahr, Name, Menge, Gehalt, Menge * Gehalt AS Produkt "
                                     "FROM Posten WHERE BetriebsNr = :BNr ORDER BY ID"));
    ds.parameters().parameter(QStringLiteral("BNr")).wert = 2;
    ds.open();
    // Set after open and still run for append, so BetriebsNr is filled before the test sets Jahr
    // and Menge.
    ds.onNewRecord = [](DbDataSet& d) { d.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(2); };
    ds.append();
    ds.fieldByName(QStringLiteral("Jahr")).setAsInteger(2022);
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(2);
    // ID is never assigned, so it is left out of the insert and gets its value from the database;
    // until post it reads null.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ID")).isNull());
    ds.post();
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("ID")).isNull());
    // The column default of Gehalt applied, and the expression was re-read.
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Gehalt")).asFloat(), 7.5);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Produkt")).asFloat(), 15.0);
    // Appended after the three BetriebsNr 2 rows, the new row is the fourth. Menge 2 times the
    // default Gehalt 7.5 gives Produkt 15.
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(anzahl(QStringLiteral("Jahr = 2022 AND Gehalt = 7.5")), 1);
}

TEST_F(DatenmengeTest, UntouchedNewRecordIsCancelledWhenScrollingAway)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.onNewRecord = [](DbDataSet& d) {
        d.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(2);
        d.fieldByName(QStringLiteral("Jahr")).setAsInteger(2020);
    };
    ds.open();
    // onNewRecord assigns fields, yet the row still counts as untouched: first drops it,
    // recordCount falls from 5 back to 4, and nothing is written.
    ds.insert();
    EXPECT_EQ(ds.recordCount(), 5);
    ds.first();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(anzahl(QStringLiteral("1")), 4);
    // A changed one is posted.
    ds.insert();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Mais"));
    // A Name set after onNewRecord counts as a change, so leaving with last posts the row instead
    // of dropping it.
    ds.last();
    EXPECT_EQ(anzahl(QStringLiteral("Name = 'Mais'")), 1);
}

TEST_F(DatenmengeTest, FailingPostKeepsTheEditState)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.append();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("ohne Betrieb"));
    EXPECT_THROW(ds.post(), DbError); // BetriebsNr is NOT NULL
    // The failed write leaves Insert state with the typed Name kept, so the missing fields can be
    // added and the post tried again.
    EXPECT_EQ(ds.state(), DsZustand::Insert);
    ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(5);
    ds.fieldByName(QStringLiteral("Jahr")).setAsInteger(2020);
    ds.post();
    EXPECT_EQ(anzahl(QStringLiteral("Name = 'ohne Betrieb' AND BetriebsNr = 5")), 1);
}

// A bound control writes what is typed when the record is saved or left;
// when the field refuses it, nothing is saved and the record stays as it is.
TEST_F(DatenmengeTest, RefusedTakeOverStopsSaveAndMoveOnce)
{
    // Each case is one operation that must first take over pending input: post, checkBrowseMode,
    // and four that move or re-read.
    struct Fall {
        const char* name;
        std::function<void(DbDataSet&)> aktion;
    };
    const Fall faelle[] = {
        {"post", [](DbDataSet& d) { d.post(); }},
        {"checkBrowseMode", [](DbDataSet& d) { d.checkBrowseMode(); }},
        {"next", [](DbDataSet& d) { d.next(); }},
        {"setRecNo", [](DbDataSet& d) { d.setRecNo(3); }},
        {"locate", [](DbDataSet& d) { d.locate(QStringLiteral("Name"), QStringLiteral("Raps")); }},
        {"requery", [](DbDataSet& d) { d.requery(); }},
    };
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    bool ablehnen = false;
    int uebernahmen = 0;
    // Stands in for an edit holding typed text that is not yet in its field.
    QObject::connect(&ds, &DbDataSet::datenUebernehmen, [&](bool* abgelehnt) {
        // Counts deliveries: each operation must emit datenUebernehmen exactly once, whether the
        // handler refuses or not.
        ++uebernahmen;
        // Setting *abgelehnt refuses. Otherwise the handler writes Menge 11, the value the
        // accepted run must then find in the table.
        if (ablehnen)
            *abgelehnt = true;
        else
            ds.fieldByName(QStringLiteral("Menge")).setAsFloat(11);
    });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // cancel and first put ds back on row 1 in browse state before each case, whatever the
        // previous case left.
        ds.cancel();
        ds.first();
        ds.edit();
        ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Dinkel"));
        ablehnen = true;
        uebernahmen = 0;
        // A refusal reaches the caller as DbAbort from every operation: state Edit, recNo 1 and
        // the typed Dinkel stay, and the stored row is still Weizen with Menge 10.
        EXPECT_THROW(f.aktion(ds), DbAbort);
        EXPECT_EQ(uebernahmen, 1);
        EXPECT_EQ(ds.state(), DsZustand::Edit);
        EXPECT_EQ(ds.recNo(), 1);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Dinkel"));
        EXPECT_EQ(anzahl(QStringLiteral("Name = 'Weizen' AND Menge = 10")), 1);

        ablehnen = false;
        uebernahmen = 0;
        // Accepted, the operation writes both the typed Name and the handler's Menge and ends in
        // browse state.
        f.aktion(ds);
        EXPECT_EQ(uebernahmen, 1);
        EXPECT_EQ(ds.state(), DsZustand::Browse);
        EXPECT_EQ(anzahl(QStringLiteral("Name = 'Dinkel' AND Menge = 11")), 1);
        // Restores row 1 in the table, and requery reloads the cache, so the next case starts
        // again from Weizen with 10.
        con.ausfuehren(QStringLiteral("UPDATE Posten SET Name = 'Weizen', Menge = 10 WHERE ID = 1"));
        ds.requery();
    }
}

// Rows that a dataset read or wrote inside a transaction that is rolled back
// are read again; the current record stays where it still exists.
TEST_F(DatenmengeTest, RolledBackTransactionLeavesNoRowInTheCache)
{
    // `danach`: the current record afterwards: the one current at the
    // rollback, or the first when it is gone.
    struct Fall {
        // In 'row deleted', Raps moves up and becomes current when gerste goes, and it stays
        // current once the rollback brings gerste back. In 'row inserted', the new row vanishes,
        // so the first row, Weizen, is current.
        const char* name;
        std::function<void(DbDataSet&, DbConnection&)> arbeit;
        const char* danach;
    };
    const Fall faelle[] = {
        {"edit posted",
         [](DbDataSet& d, DbConnection&) {
             d.edit();
             d.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Dinkel"));
             d.post();
         },
         "gerste"},
        {"row inserted",
         [](DbDataSet& d, DbConnection&) {
             d.append();
             d.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(2);
             d.fieldByName(QStringLiteral("Jahr")).setAsInteger(2020);
             d.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Dinkel"));
             d.post();
         },
         "Weizen"},
        {"row deleted", [](DbDataSet& d, DbConnection&) { d.deleteRecord(); }, "Raps"},
        {"rows read that the transaction wrote",
         [](DbDataSet& d, DbConnection& c) {
             c.ausfuehren(QStringLiteral("UPDATE Posten SET Name = 'Dinkel' WHERE ID = 2"));
             d.requery();
             d.next();
         },
         "gerste"},
        {"pending edit of rows read in it",
         [](DbDataSet& d, DbConnection& c) {
             c.ausfuehren(QStringLiteral("UPDATE Posten SET Name = 'Dinkel' WHERE ID = 2"));
             d.requery();
             d.next();
             d.edit();
             d.fieldByName(QStringLiteral("Menge")).setAsFloat(99);
         },
         "gerste"},
    };
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    // Reads the cache row by row through wertInZeile, so it shows whether rows the transaction
    // touched were re-read.
    auto namen = [this] {
        QStringList n;
        for (int z = 0; z < ds.recordCount(); ++z)
            n << ds.wertInZeile(z, ds.fieldByName(QStringLiteral("Name")).index()).toString();
        return n;
    };
    const QStringList vorher = {QStringLiteral("Weizen"), QStringLiteral("gerste"), QStringLiteral("Raps"),
                                QStringLiteral("Hafer")};
    // Each case runs once under a single unconfirmed outer transaction. It runs again under an
    // unconfirmed inner one whose outer level is confirmed. Either way the case's work is undone.
    for (const bool verschachtelt : {false, true}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (verschachtelt ? ", nested" : ""));
            // Every case starts on gerste, ID 2, the row the last two cases also change behind the
            // dataset with UPDATE.
            ds.setRecNo(2);
            {
                DbTransaktion aussen(con);
                {
                    // std::optional lets the inner level exist only in the nested run while still
                    // ending before the outer one.
                    std::optional<DbTransaktion> innen;
                    if (verschachtelt)
                        innen.emplace(con);
                    f.arbeit(ds, con);
                }
                // The inner scope has ended; the outer level must still be open, with or without
                // an inner level.
                EXPECT_TRUE(con.inTransaktion());
                if (verschachtelt)
                    aussen.bestaetigen();
            }
            EXPECT_FALSE(con.inTransaktion());
            // Browse state even after the pending-edit case: the rollback drops the edit along
            // with the rows.
            EXPECT_EQ(ds.state(), DsZustand::Browse);
            EXPECT_EQ(namen(), vorher);
            EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 4);
            EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QString::fromUtf8(f.danach));
        }
    }
}

TEST_F(DatenmengeTest, RequeryAfterANewTextTakesItsFields)
{
    ds.setCommandText(QStringLiteral("SELECT ID, Name FROM Posten ORDER BY ID"));
    ds.open();
    // Setting new text while open and calling requery gives four fields in the new order.
    ds.setCommandText(QStringLiteral("SELECT BetriebsNr, Name, ID, Menge FROM Posten ORDER BY ID"));
    ds.requery();
    ASSERT_EQ(ds.fieldCount(), 4);
    EXPECT_EQ(ds.field(0).fieldName(), QStringLiteral("BetriebsNr"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Menge")).asFloat(), 10.0);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    // The edit after requery must reach row ID 1 through the new field positions and leave ID 2
    // untouched.
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Dinkel"));
    ds.post();
    EXPECT_EQ(con.wert(QStringLiteral("SELECT Name FROM Posten WHERE ID = 1")).toString(), QStringLiteral("Dinkel"));
    EXPECT_EQ(con.wert(QStringLiteral("SELECT Name FROM Posten WHERE ID = 2")).toString(), QStringLiteral("gerste"));

    // The same columns from the other instance of a self-join are read-only.
    ds.setCommandText(QStringLiteral("SELECT a.ID, v.Name FROM Posten a JOIN Posten v ON v.ID = a.ID + 1 ORDER BY a.ID"));
    ds.requery();
    // The joined instance v supplies Name, so that field counts as read-only.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Name")).readOnly());
}

// A transaction begun in BeforePost to take in AfterPost's work is undone
// through OnPostError when the write fails, and only then.
TEST_F(DatenmengeTest, FailedWriteRunsOnPostErrorSoBeforePostWorkCanBeUndone)
{
    protokolliere();
    // Rolls back the transaction BeforePost began, because AfterPost, which would confirm it, does
    // not run when the write fails.
    ds.onPostError = [this](DbDataSet&) {
        log << QStringLiteral("OnPostError");
        con.transaktionVerwerfen();
    };
    // Replaces protokolliere's BeforePost: it opens a transaction and adds Gruppen row 7, which
    // must only last if the posting succeeds.
    ds.beforePost = [this](DbDataSet&) {
        log << QStringLiteral("BeforePost");
        con.transaktionBeginnen();
        con.ausfuehren(QStringLiteral("INSERT INTO Gruppen VALUES (7, 'mit dem Posten')"));
    };
    ds.afterPost = [this](DbDataSet&) {
        log << QStringLiteral("AfterPost");
        con.transaktionBestaetigen();
    };
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.append();
    log.clear();
    // Nothing set after append: the NOT NULL column fails the write, the log holds only BeforePost
    // and OnPostError, and Gruppen 7 is gone again.
    EXPECT_THROW(ds.post(), DbError); // BetriebsNr is NOT NULL
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforePost"), QStringLiteral("OnPostError")}));
    EXPECT_FALSE(con.inTransaktion());
    EXPECT_EQ(con.wert(QStringLiteral("SELECT count(*) FROM Gruppen WHERE Nr = 7")).toInt(), 0);

    log.clear();
    // With the fields filled, BeforePost and AfterPost wrap the write in one confirmed
    // transaction, so Gruppen 7 stays and no level remains open.
    ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(5);
    ds.fieldByName(QStringLiteral("Jahr")).setAsInteger(2020);
    ds.post();
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforePost"), QStringLiteral("AfterPost")}));
    EXPECT_FALSE(con.inTransaktion());
    EXPECT_EQ(con.wert(QStringLiteral("SELECT count(*) FROM Gruppen WHERE Nr = 7")).toInt(), 1);
}

// A BeforePost handler that drops the record: nothing is written, neither
// by post nor by the move that saves, and the move goes on to the row asked
// for; a dropped edit keeps the stored values.
TEST_F(DatenmengeTest, BeforePostThatCancelsWritesNothingAndTheMoveGoesOn)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten WHERE BetriebsNr = 2 ORDER BY ID"));
    ds.open();
    // Calling cancel inside BeforePost drops the record being saved whenever its Name is 'weg'.
    ds.beforePost = [](DbDataSet& d) {
        if (d.fieldByName(QStringLiteral("Name")).asString() == QLatin1String("weg"))
            d.cancel();
    };
    // The stored count before any case; each case must leave it unchanged.
    const int vorher = anzahl(QStringLiteral("1 = 1"));
    struct Fall {
        const char* name;
        std::function<void()> speichern;
        int recNo; // where the dataset stands afterwards
    };
    // Expected recNo: a post on the dropped appended row ends on the last of the three rows, 3,
    // while setRecNo(2) and first still reach 2 and 1.
    const Fall faelle[] = {
        {"post", [this] { ds.post(); }, 3},
        {"another row", [this] { ds.setRecNo(2); }, 2},
        {"first row", [this] { ds.first(); }, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ds.append();
        ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(2);
        ds.fieldByName(QStringLiteral("Jahr")).setAsInteger(2020);
        ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("weg"));
        EXPECT_NO_THROW(f.speichern());
        EXPECT_EQ(ds.state(), DsZustand::Browse);
        // The dropped row leaves the cache too, so three rows remain.
        EXPECT_EQ(ds.recordCount(), 3);
        EXPECT_EQ(ds.recNo(), f.recNo);
        EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), vorher);
    }
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("weg"));
    // The move saves the edit first, BeforePost cancels it, and both the table and the cache keep
    // Weizen.
    ds.next();
    EXPECT_EQ(anzahl(QStringLiteral("Name = 'Weizen'")), 1);
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Weizen"));
}

TEST_F(DatenmengeTest, CancelRestoresEditedValues)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("geändert"));
    // cancel returns the cached field to the value read at open; nothing was written, so the table
    // still holds Weizen.
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Weizen"));
    EXPECT_EQ(anzahl(QStringLiteral("Name = 'Weizen'")), 1);
}

TEST_F(DatenmengeTest, WritingOutsideEditModeIsAnError)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    // Right after open the state is browse, so a setter throws DbError instead of starting an
    // edit.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x")), DbError);
}

// Whatever reaches a number field, a value that is no finite number is
// refused before it could be stored, shown or exported; the field keeps what
// it held.
TEST_F(DatenmengeTest, NumberFieldsRefuseWhatIsNoFiniteNumber)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.edit();
    DbField& menge = ds.fieldByName(QStringLiteral("Menge"));
    DbField& jahr = ds.fieldByName(QStringLiteral("Jahr"));
    // Values a caller could hand to setValue: NaN and infinities as text or as double, and
    // '1e400', which is too large for a double.
    const struct {
        const char* name;
        QVariant wert;
    } faelle[] = {
        {"text nan", QVariant(QStringLiteral("nan"))},
        {"text inf", QVariant(QStringLiteral("inf"))},
        {"text -inf", QVariant(QStringLiteral("-inf"))},
        {"text beyond double", QVariant(QStringLiteral("1e400"))},
        {"double NaN", QVariant(std::numeric_limits<double>::quiet_NaN())},
        {"double infinity", QVariant(std::numeric_limits<double>::infinity())},
    };
    for (const auto& f : faelle) {
        EXPECT_THROW(menge.setValue(f.wert), DbError) << f.name;
        // After each refusal Menge still reads row 1's value, 10.
        EXPECT_EQ(menge.asFloat(), 10.0) << f.name;
    }
    // A double beyond the 64-bit range is no integer either.
    EXPECT_THROW(jahr.setValue(QVariant(1e29)), DbError);
    EXPECT_THROW(jahr.setValue(QVariant(std::numeric_limits<double>::quiet_NaN())), DbError);
    EXPECT_EQ(jahr.asInteger(), 2020);
    // Ordinary values still go in.
    menge.setValue(QVariant(QStringLiteral("12,5")));
    EXPECT_EQ(menge.asFloat(), 12.5);
    // Text takes a decimal comma, '12,5' reads as 12.5, and 2021.4 written to the integer Jahr
    // reads back as 2021.
    jahr.setValue(QVariant(2021.4));
    EXPECT_EQ(jahr.asInteger(), 2021);
    ds.cancel();
}

TEST(Feldtext, NumbersAreWrittenOutInFullWithoutExponent)
{
    // A field's text is what grids and labels show; a figure far beyond any
    // farm's (an old file may hold one) must still read as digits.
    const struct {
        const char* name;
        double wert;
        const char* text;
    } faelle[] = {
        {"ordinary", 20.0744, "20,0744"},
        {"whole", 10000.0, "10000"},
        {"negative", -12.5, "-12,5"},
        {"largest without exponent", 123456789012345.0, "123456789012345"},
        {"ten to the 15th", 1e15, "1000000000000000"},
        {"typed 29 digits", 12345678901234567890123456789.0, "12345678901234600000000000000"},
        {"ten to the 29th", 1e29, "100000000000000000000000000000"},
        {"large negative", -2.5e20, "-250000000000000000000"},
        {"small", 0.0001, "0,0001"},
        {"smaller", 0.0000123, "0,0000123"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), ""},
        {"infinity", std::numeric_limits<double>::infinity(), ""},
    };
    // wertText is called on a bare QVariant, so this checks the formatting without any field or
    // dataset.
    for (const auto& f : faelle)
        EXPECT_EQ(wertText(QVariant(f.wert)), QString::fromLatin1(f.text)) << f.name;
}

TEST_F(DatenmengeTest, BeforeInsertAndBeforeDeleteAbortSilently)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.beforeInsert = [](DbDataSet&) { throw DbAbort(); };
    ds.beforeDelete = [](DbDataSet&) { throw DbAbort(); };
    // DbAbort from beforeInsert reaches the caller; ds stays in browse with 4 rows and no new row
    // is added.
    EXPECT_THROW(ds.insert(), DbAbort);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_EQ(ds.recordCount(), 4);
    // DbAbort from beforeDelete reaches the caller too, and all four rows stay in the table.
    EXPECT_THROW(ds.deleteRecord(), DbAbort);
    EXPECT_EQ(anzahl(QStringLiteral("1")), 4);
}

TEST_F(DatenmengeTest, DeleteRemovesTheRowAndKeepsPosition)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    // Deleting the second row removes gerste, and the next row, Raps, becomes current at the same
    // position.
    ds.setRecNo(2);
    ds.deleteRecord();
    EXPECT_EQ(anzahl(QStringLiteral("Name = 'gerste'")), 0);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Raps"));
    // The last row, Hafer, has no next row, so the new last row, Raps, becomes current.
    ds.last();
    ds.deleteRecord();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Raps"));
}

TEST_F(DatenmengeTest, CalculatedFieldsFollowEveryFetchAndChange)
{
    int aufrufe = 0;
    ds.addCalculatedField(QStringLiteral("Doppelt"), FeldTyp::Float);
    ds.onCalcFields = [&](DbDataSet& d) {
        ++aufrufe;
        d.fieldByName(QStringLiteral("Doppelt")).setAsFloat(d.fieldByName(QStringLiteral("Menge")).asFloat() * 2);
    };
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    // onCalcFields runs once per fetched row, 4 calls for 4 rows, and row 1's Doppelt is 2 times
    // 10.
    EXPECT_EQ(aufrufe, 4);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Doppelt")).asFloat(), 20.0);
    // Calculated fields read as read-only even though onCalcFields writes them.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Doppelt")).readOnly());
    ds.edit();
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(4);
    // Setting Menge during an edit recalculates at once, 4 times 2 gives 8, and cancel brings back
    // 20.
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Doppelt")).asFloat(), 8.0);
    ds.cancel();
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Doppelt")).asFloat(), 20.0);
    // A grid reads the calculated value of any row.
    EXPECT_DOUBLE_EQ(ds.wertInZeile(2, ds.fieldByName(QStringLiteral("Doppelt")).index()).toDouble(), 60.0);
}

TEST_F(DatenmengeTest, ViewsAggregatesAndJoinedColumnsAreReadOnly)
{
    struct Fall {
        const char* sql;
        const char* feld;
        bool aenderbar;
    };
    // A view, an aggregate, a list without the key, and an expression are read-only. In the LEFT
    // JOIN, only columns of the table whose key p.ID is listed can be changed.
    const Fall faelle[] = {
        {"SELECT * FROM PostenSicht", "Name", false},
        {"SELECT BetriebsNr, sum(Menge) AS S FROM Posten GROUP BY BetriebsNr", "BetriebsNr", false},
        {"SELECT Name, Menge FROM Posten", "Name", false}, // no key in the list
        {"SELECT p.ID, p.Name, g.Titel FROM Posten p LEFT JOIN Gruppen g ON g.Nr = p.BetriebsNr", "Titel", false},
        {"SELECT p.ID, p.Name, g.Titel FROM Posten p LEFT JOIN Gruppen g ON g.Nr = p.BetriebsNr", "Name", true},
        {"SELECT ID, Menge * 2 AS M2 FROM Posten", "M2", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sql);
        ds.close();
        ds.setCommandText(QString::fromUtf8(f.sql));
        ds.open();
        EXPECT_EQ(!ds.fieldByName(QString::fromUtf8(f.feld)).readOnly(), f.aenderbar);
    }
    ds.close();
    ds.setCommandText(QStringLiteral("SELECT * FROM PostenSicht"));
    ds.open();
    // On the view, edit itself throws DbError before any field is set.
    EXPECT_THROW(ds.edit(), DbError);
}

// A second instance of the table (the year before, joined by alias or
// through a subquery) is read-only; the key and the written columns come
// from the first instance, whatever order the columns are listed in.
TEST_F(DatenmengeTest, SecondInstanceOfTheTableIsReadOnly)
{
    // A fifth row, Raps of farm 2 in 2020, is the previous year of Raps ID 3 from 2021. The
    // self-join finds it, and the WHERE leaves one row.
    con.ausfuehren(QStringLiteral("INSERT INTO Posten (ID, BetriebsNr, Jahr, Name, Menge) VALUES (5, 2, 2020, 'Raps', 25)"));
    const QString vorjahr = QStringLiteral(
        " FROM Posten a LEFT JOIN Posten v ON v.BetriebsNr = a.BetriebsNr AND v.Jahr = a.Jahr - 1 AND v.Name = a.Name"
        " WHERE a.Jahr = 2021");
    struct Fall {
        const char* name;
        QString sql;
        QStringList nurLesen;
    };
    // In 'all columns of both', the second instance's repeated names get the suffix _1 and those
    // are read-only. In 'key first under the same name', the first ID listed is v's, so the field
    // named ID is the read-only one.
    const Fall faelle[] = {
        {"other year's column by alias", QStringLiteral("select a.ID, a.Menge, v.Menge as VorjahrMenge") + vorjahr,
         {QStringLiteral("VorjahrMenge")}},
        {"other year's key listed first",
         QStringLiteral("select v.ID as VorjahrID, a.ID, a.Menge, v.Menge as VorjahrMenge") + vorjahr,
         {QStringLiteral("VorjahrID"), QStringLiteral("VorjahrMenge")}},
        {"other year's key first under the same name",
         QStringLiteral("select v.ID, a.ID, v.Menge as VorjahrMenge, a.Menge") + vorjahr,
         {QStringLiteral("ID"), QStringLiteral("VorjahrMenge")}},
        {"all columns of the first instance", QStringLiteral("select a.*, v.Menge as VorjahrMenge") + vorjahr,
         {QStringLiteral("VorjahrMenge")}},
        {"all columns of both", QStringLiteral("select *") + vorjahr,
         {QStringLiteral("ID_1"), QStringLiteral("Menge_1"), QStringLiteral("Name_1")}},
        {"other year through a subquery",
         QStringLiteral("select a.ID, a.Menge, v.Menge as VorjahrMenge FROM Posten a LEFT JOIN"
                        " (select BetriebsNr, Jahr, Name, Menge from Posten) v ON v.BetriebsNr = a.BetriebsNr"
                        " AND v.Jahr = a.Jahr - 1 AND v.Name = a.Name WHERE a.Jahr = 2021"),
         {QStringLiteral("VorjahrMenge")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ds.close();
        ds.setCommandText(f.sql);
        ds.open();
        ASSERT_EQ(ds.recordCount(), 1);
        for (const QString& feld : f.nurLesen)
            EXPECT_TRUE(ds.fieldByName(feld).readOnly()) << feld.toStdString();
        ASSERT_TRUE(ds.findField(QStringLiteral("Menge")));
        EXPECT_FALSE(ds.fieldByName(QStringLiteral("Menge")).readOnly());
        ds.edit();
        for (const QString& feld : f.nurLesen)
            EXPECT_THROW(ds.fieldByName(feld).setAsFloat(99), DbError) << feld.toStdString();
        ds.fieldByName(QStringLiteral("Menge")).setAsFloat(33);
        ds.post();
        // The post must change ID 3, the 2021 row, and leave the previous-year row ID 5 at 25.
        EXPECT_EQ(con.wert(QStringLiteral("SELECT Menge FROM Posten WHERE ID = 3")).toDouble(), 33.0);
        EXPECT_EQ(con.wert(QStringLiteral("SELECT Menge FROM Posten WHERE ID = 5")).toDouble(), 25.0);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("Menge")).asFloat(), 33.0);
        // Resets ID 3 to its seed Menge 30, so every case starts from the same stored data.
        con.ausfuehren(QStringLiteral("UPDATE Posten SET Menge = 30 WHERE ID = 3"));
    }
}

TEST_F(DatenmengeTest, FilterTextAndFilterEventSelectRows)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.setFilter(QStringLiteral("Jahr = 2020 AND BetriebsNr = 2"));
    // Filter text takes effect once filtering is on: Jahr 2020 with BetriebsNr 2 leaves Weizen and
    // gerste, and Weizen is current.
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Weizen"));
    // New filter text while filtered applies at once: 'Menge IS NULL' keeps only Hafer.
    ds.setFilter(QStringLiteral("Menge IS NULL"));
    EXPECT_EQ(ds.recordCount(), 1);
    ds.setFilter(QString());
    // With empty filter text, onFilterRecord alone decides; Auswahl is 1 for Weizen and Raps, so
    // requery leaves 2 rows.
    ds.onFilterRecord = [](DbDataSet& d) { return d.fieldByName(QStringLiteral("Auswahl")).asBoolean(); };
    ds.requery();
    EXPECT_EQ(ds.recordCount(), 2);
    // Turning filtering off brings back all four rows.
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 4);
}

// A filter compares text as the program's queries do with "collate
// DEUTSCH": case-insensitive, in German order, whether or not the column is
// declared with that collation.
TEST_F(DatenmengeTest, FilterComparesTextCaseInsensitiveInGermanOrder)
{
    // Schlicht holds the same names in a column without COLLATE DEUTSCH, so every filter case runs
    // against both declarations.
    con.ausfuehren(QStringLiteral("CREATE TABLE Schlicht (ID INTEGER PRIMARY KEY, Name VARCHAR(50))"));
    con.ausfuehren(QStringLiteral("INSERT INTO Schlicht (ID, Name) SELECT ID, Name FROM Posten"));
    // Ähre goes into both tables and gets ID 5 in each, so both lists end with it.
    con.ausfuehren(QStringLiteral("INSERT INTO Posten (BetriebsNr, Jahr, Name) VALUES (4, 2020, 'Ähre')"));
    con.ausfuehren(QStringLiteral("INSERT INTO Schlicht (ID, Name) VALUES (5, 'Ähre')"));
    struct Fall {
        const char* filter;
        QStringList namen;
    };
    // 'Name < 'H'' gives gerste and Ähre: Ä sorts with A, before H, and lowercase gerste counts as
    // G. The Gross case filters upper(Name), a column with no declared collation.
    const Fall faelle[] = {
        {"Name = 'weizen'", {QStringLiteral("Weizen")}},
        {"Name = 'GERSTE'", {QStringLiteral("gerste")}},
        {"Name = 'ähre'", {QStringLiteral("Ähre")}},
        {"Name IN ('hafer', 'RAPS')", {QStringLiteral("Raps"), QStringLiteral("Hafer")}},
        {"Name <> 'raps'", {QStringLiteral("Weizen"), QStringLiteral("gerste"), QStringLiteral("Hafer"), QStringLiteral("Ähre")}},
        {"Name < 'H'", {QStringLiteral("gerste"), QStringLiteral("Ähre")}},
        {"Gross = 'RAPS'", {QStringLiteral("Raps")}}, // an expression column
    };
    // Each table is reopened with the same column list, so only the column's declaration differs
    // between the two runs.
    for (const char* tabelle : {"Posten", "Schlicht"}) {
        ds.close();
        ds.setCommandText(QStringLiteral("SELECT ID, Name, upper(Name) AS Gross FROM %1 ORDER BY ID").arg(QLatin1String(tabelle)));
        ds.open();
        ds.setFiltered(true);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(tabelle) + ": " + f.filter);
            ds.setFilter(QString::fromUtf8(f.filter));
            QStringList namen;
            for (ds.first(); !ds.eof(); ds.next())
                namen << ds.fieldByName(QStringLiteral("Name")).asString();
            EXPECT_EQ(namen, f.namen);
        }
    }
}

TEST_F(DatenmengeTest, LocateExactCaseInsensitiveAndPartial)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    struct Fall {
        QVariant wert;
        LocateOptionen opt;
        int recNo; // 0: not found
    };
    // From these cases, the first LocateOptionen flag lets 'raps' match Raps regardless of case,
    // and the second lets 'Ger' match gerste as a prefix. With only the second flag set, 'Ger'
    // fails on case, and with no flags 'Haf' finds no whole match.
    const Fall faelle[] = {
        {QStringLiteral("Raps"), {}, 3},
        {QStringLiteral("raps"), {}, 0},
        {QStringLiteral("raps"), {true, false}, 3},
        {QStringLiteral("Ger"), {true, true}, 2},
        {QStringLiteral("Ger"), {false, true}, 0},
        {QStringLiteral("Haf"), {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toString().toStdString());
        ds.first();
        EXPECT_EQ(ds.locate(QStringLiteral("Name"), f.wert, f.opt), f.recNo != 0);
        // A failed locate leaves ds on row 1, where first put it.
        if (f.recNo)
            EXPECT_EQ(ds.recNo(), f.recNo);
        else
            EXPECT_EQ(ds.recNo(), 1);
    }
    // locate also compares numbers: Menge 30 belongs to Raps, row 3.
    EXPECT_TRUE(ds.locate(QStringLiteral("Menge"), 30));
    EXPECT_EQ(ds.recNo(), 3);
    // lookup finds the row whose ID is 2 and returns its Name, gerste.
    EXPECT_EQ(ds.lookup(QStringLiteral("ID"), 2, QStringLiteral("Name")).toString(), QStringLiteral("gerste"));
}

TEST_F(DatenmengeTest, DisabledControlsGetOneNotificationWhenEnabled)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    QSignalSpy wechsel(&ds, &DbDataSet::datensatzGewechselt);
    // While controls are disabled, moving through every row emits no datensatzGewechselt.
    ds.disableControls();
    for (; !ds.eof(); ds.next()) {
    }
    EXPECT_EQ(wechsel.count(), 0);
    // enableControls emits the signal once for all the skipped moves, and each later move such as
    // first emits again.
    ds.enableControls();
    EXPECT_EQ(wechsel.count(), 1);
    ds.first();
    EXPECT_EQ(wechsel.count(), 2);
}

TEST_F(DatenmengeTest, PostOfARowDeletedMeanwhileReportsIt)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x"));
    // Row 1 is deleted behind the dataset while an edit is pending; post must throw and leave Edit
    // state with the typed value.
    con.ausfuehren(QStringLiteral("DELETE FROM Posten WHERE ID = 1"));
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
}

TEST_F(DatenmengeTest, ClosingTheConnectionClosesItsDatasets)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten"));
    ds.open();
    // The test expects schliessen on the connection to close ds as well, without a call to
    // ds.close.
    con.schliessen();
    EXPECT_FALSE(ds.active());
}

TEST_F(DatenmengeTest, TextInputIsConvertedByFieldType)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.edit();
    // setAsString parses by field type: '12,5' becomes a float with a decimal comma, and
    // '3.2.2021' is read as day, month, year, stored as 2021-02-03.
    ds.fieldByName(QStringLiteral("Menge")).setAsString(QStringLiteral("12,5"));
    ds.fieldByName(QStringLiteral("Datum")).setAsString(QStringLiteral("3.2.2021"));
    // 'abc' cannot become the integer Jahr, so the setter throws and post writes only the two
    // valid values.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Jahr")).setAsString(QStringLiteral("abc")), DbError);
    ds.post();
    EXPECT_EQ(anzahl(QStringLiteral("Menge = 12.5 AND Datum = '2021-02-03'")), 1);
}

TEST_F(DatenmengeTest, ExpressionColumnKeepsFractionsArrivingAfterOpen)
{
    // All values whole at open: a fraction added later must not be cut.
    ds.setCommandText(QStringLiteral("SELECT ID, BetriebsNr, Jahr, Menge, iif(Jahr = 2021, Menge, 0) AS Menge21 "
                                     "FROM Posten WHERE BetriebsNr = 2 ORDER BY ID"));
    ds.open();
    ds.append();
    ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(2);
    ds.fieldByName(QStringLiteral("Jahr")).setAsInteger(2021);
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(0.4);
    ds.post();
    // The re-read after post must give 0.4, not a value cut to 0.
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Menge21")).asFloat(), 0.4);
    ds.requery();
    // After requery the filter finds the one row strictly between 0 and 1, and the field's type is
    // Float.
    ds.setFilter(QStringLiteral("Menge21 > 0.0 AND Menge21 < 1"));
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Menge21")).dataType(), FeldTyp::Float);
}

TEST_F(DatenmengeTest, TextWrittenIntoNumberFieldsIsConvertedOrRefused)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.edit();
    ds.fieldByName(QStringLiteral("Menge")).setValue(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Menge")).asFloat(), 12.5);
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Menge")).setValue(QStringLiteral("abc")), DbError);
    // '20x1' is refused for the integer Jahr, and each refused input leaves Menge at 12.5.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("Jahr")).setValue(QStringLiteral("20x1")), DbError);
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Menge")).asFloat(), 12.5);
    // An empty QString makes the number field null instead of failing conversion.
    ds.fieldByName(QStringLiteral("Menge")).setValue(QString());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Menge")).isNull());
}

TEST_F(DatenmengeTest, StoppedDeleteKeepsThePendingEdit)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    bool erlaubt = false;
    ds.beforeDelete = [&](DbDataSet&) {
        if (!erlaubt)
            throw DbAbort();
    };
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("bearbeitet"));
    // beforeDelete throws DbAbort while an edit is pending: state stays Edit and the typed name is
    // kept.
    EXPECT_THROW(ds.deleteRecord(), DbAbort);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("bearbeitet"));
    // Going ahead deletes the row by its stored key, edit and all.
    erlaubt = true;
    // The buffer's ID becomes 99, yet the delete still removes row ID 1, and 3 rows remain in the
    // cache.
    ds.fieldByName(QStringLiteral("ID")).setAsInteger(99);
    ds.deleteRecord();
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_EQ(anzahl(QStringLiteral("ID = 1")), 0);
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DatenmengeTest, MovingToARowWhileAnUntouchedInsertIsCancelledLandsOnThatRow)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.insert(); // before "Weizen": the rows shift down by one
    // With the new row at cache index 0, gerste sits at index 2, which is recNo 3.
    ASSERT_EQ(ds.wertInZeile(2, ds.fieldByName(QStringLiteral("Name")).index()).toString(), QStringLiteral("gerste"));
    // The untouched insert is dropped during this move. ds must land on gerste, the row at 3 when
    // asked, and not on Raps, the row at 3 after the removal.
    ds.setRecNo(3);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("gerste"));
}

TEST_F(DatenmengeTest, FailingReReadAfterInsertLeavesNoRowBehind)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.addCalculatedField(QStringLiteral("X"), FeldTyp::Float);
    bool werfen = false;
    // Throws only while werfen is set, so the re-read that follows the insert fails.
    ds.onCalcFields = [&](DbDataSet&) {
        if (werfen)
            throw DbError(QStringLiteral("Berechnung fehlgeschlagen"));
    };
    ds.open();
    ds.append();
    ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(8);
    ds.fieldByName(QStringLiteral("Jahr")).setAsInteger(2020);
    werfen = true;
    // The failed re-read undoes the insert: Insert state stays, no BetriebsNr 8 row remains, and
    // the later post writes exactly one.
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), DsZustand::Insert);
    EXPECT_EQ(anzahl(QStringLiteral("BetriebsNr = 8")), 0);
    werfen = false;
    ds.post();
    EXPECT_EQ(anzahl(QStringLiteral("BetriebsNr = 8")), 1);
}

TEST_F(DatenmengeTest, InvalidFilterKeepsTheRowsAndTheFormerFilter)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
    ds.open();
    ds.setFilter(QStringLiteral("Jahr = 2020"));
    ds.setFiltered(true);
    ds.setRecNo(2);
    // Unparsable filter text throws from setFilter; the former text, its three 2020 rows and recNo
    // 2 all stay.
    EXPECT_THROW(ds.setFilter(QStringLiteral("Jahr = = 1")), DbError);
    EXPECT_EQ(ds.filter(), QStringLiteral("Jahr = 2020"));
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.recNo(), 2);
}

TEST(DbConnection, EmptyFileIsNoDatabase)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("leer.db"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    DbConnection con;
    // A zero-length file is refused even when opened with true.
    EXPECT_THROW(con.oeffnen(pfad, true), DbError);
}

TEST(DbConnection, DatasetMayOutliveItsConnection)
{
    TestDatenbank db(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY);"));
    // Allocated on the heap outside the block, so ds outlives con, which is destroyed at the
    // closing brace.
    auto ds = std::make_unique<DbDataSet>();
    {
        DbConnection con;
        con.oeffnen(db.pfad(), false);
        ds->setConnection(&con);
        ds->setCommandText(QStringLiteral("SELECT * FROM t"));
        ds->open();
    }
    // Destroying con closes ds and clears its connection pointer; a later open throws DbError
    // instead of reaching the destroyed connection.
    EXPECT_FALSE(ds->active());
    EXPECT_EQ(ds->connection(), nullptr);
    EXPECT_THROW(ds->open(), DbError);
}
