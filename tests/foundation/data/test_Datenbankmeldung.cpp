/*
 * Tests how SQLite error codes become German messages. DatenbankmeldungSatz picks one sentence per
 * code, and Datenbankmeldung appends the engine's text after a blank line. DbConnection raises
 * DbError carrying the code and that text. The checks run on a real temporary database whose
 * schema provokes constraint, trigger, read-only and full-disk failures, and SQLAusfuehren shows
 * the same message as a notice.
 */
#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/Datenbank.h"
#include "foundation/data/Datenbankmeldung.h"
#include "support/kern/SkriptMeldungen.h"
#include "support/kern/TestDatenbank.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace tv;

namespace {

// Gives each failure a target: NOT NULL and CHECK on Betriebe, a foreign key from Posten, and a
// trigger that aborts deleting the row with ID 1.
const char* kSchema = R"SQL(
CREATE TABLE Betriebe (ID INTEGER PRIMARY KEY, Name VARCHAR(20) NOT NULL, Flaeche DOUBLE CHECK (Flaeche >= 0));
CREATE TABLE Posten (ID INTEGER PRIMARY KEY, BetriebsNr INTEGER REFERENCES Betriebe(ID));
CREATE TRIGGER VorlageSchuetzen BEFORE DELETE ON Betriebe WHEN old.ID = 1
  BEGIN SELECT raise(ABORT, 'Der Vorlagebetrieb kann nicht gelöscht werden.'); END;
INSERT INTO Betriebe VALUES (1, 'Vorlage', 0), (2, 'Hof', 10);
)SQL";

} // namespace

// Every kind of engine error the user can meet has its German sentence; the
// engine's own text follows it.
TEST(Datenbankmeldung, GermanSentenceForEachKindThenTheEnginesText)
{
    struct Fall {
        const char* name;
        int code;
        const char* satz;
    };
    // Extended codes group by kind. A shared-cache lock gets the busy sentence, a write I/O error
    // the I/O sentence, and a primary key the unique sentence. A plain constraint code gets a
    // general rule sentence, and an unknown code a sentence naming the number.
    const Fall faelle[] = {
        {"busy", SQLITE_BUSY, "Die Datenbank ist gesperrt: ein anderes Programm verwendet sie gerade."},
        {"locked", SQLITE_LOCKED_SHAREDCACHE, "Die Datenbank ist gesperrt: ein anderes Programm verwendet sie gerade."},
        {"read-only", SQLITE_READONLY, "Die Datenbank ist schreibgeschützt; Änderungen können nicht gespeichert werden."},
        {"disk full", SQLITE_FULL, "Der Datenträger ist voll; die Änderungen konnten nicht gespeichert werden."},
        {"i/o", SQLITE_IOERR_WRITE, "Beim Lesen oder Schreiben der Datenbankdatei hat der Datenträger einen Fehler gemeldet."},
        {"corrupt", SQLITE_CORRUPT, "Die Datenbankdatei ist beschädigt. Bitte stellen Sie eine Sicherung wieder her."},
        {"not a database", SQLITE_NOTADB, "Die Datei ist keine Datenbank."},
        {"cannot open", SQLITE_CANTOPEN, "Die Datenbankdatei oder ihre Begleitdatei (Journal) kann nicht geöffnet oder "
                                         "angelegt werden. Bitte prüfen Sie, ob im Verzeichnis der Datenbank geschrieben "
                                         "werden darf."},
        {"unique", SQLITE_CONSTRAINT_UNIQUE, "Ein Datensatz mit diesem Schlüssel ist bereits vorhanden."},
        {"primary key", SQLITE_CONSTRAINT_PRIMARYKEY, "Ein Datensatz mit diesem Schlüssel ist bereits vorhanden."},
        {"not null", SQLITE_CONSTRAINT_NOTNULL, "Ein Feld, das einen Wert braucht, ist leer."},
        {"check", SQLITE_CONSTRAINT_CHECK, "Ein Wert liegt außerhalb dessen, was die Datenbank erlaubt."},
        {"trigger", SQLITE_CONSTRAINT_TRIGGER, "Die Datenbank lässt diese Änderung nicht zu."},
        {"other constraint", SQLITE_CONSTRAINT, "Die Änderung verletzt eine Regel der Datenbank."},
        {"statement", SQLITE_ERROR, "Die Datenbank kann die Anweisung nicht ausführen."},
        {"unknown code", 1234567, "Die Datenbank meldet einen Fehler (Code 1234567)."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(DatenbankmeldungSatz(f.code), QString::fromUtf8(f.satz));
        EXPECT_EQ(Datenbankmeldung(f.code, QStringLiteral("engine text")),
                  QString::fromUtf8(f.satz) + QStringLiteral("\n\nMeldung der Datenbank: engine text"));
    }
    // With an empty engine text only the sentence is returned, without the separator.
    EXPECT_EQ(Datenbankmeldung(SQLITE_FULL, QString()), DatenbankmeldungSatz(SQLITE_FULL));
}

// Real failures of the engine reach the caller as DbError with their code
// and the German text, and the one-shot SQL routine shows that text.
TEST(Datenbankmeldung, EngineErrorsOfConnectionAndStatementsArriveInGerman)
{
    TestDatenbank db(QString::fromUtf8(kSchema));
    DbConnection con;
    con.oeffnen(db.pfad(), false);
    con.ausfuehren(QStringLiteral("PRAGMA foreign_keys = ON"));

    struct Fall {
        const char* name;
        std::function<void()> aktion;
        int code;
        const char* engine; // a part of the engine's own text
    };
    const Fall faelle[] = {
        {"unique", [&] { con.ausfuehren(QStringLiteral("insert into Betriebe values (2, 'Doppelt', 1)")); },
         SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed"},
        {"not null", [&] { con.ausfuehren(QStringLiteral("insert into Betriebe (ID) values (3)")); },
         SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: Betriebe.Name"},
        {"check", [&] { con.ausfuehren(QStringLiteral("update Betriebe set Flaeche = -1 where ID = 2")); },
         SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed"},
        {"foreign key", [&] { con.ausfuehren(QStringLiteral("insert into Posten values (1, 99)")); },
         SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed"},
        {"trigger", [&] { con.ausfuehren(QStringLiteral("delete from Betriebe where ID = 1")); },
         SQLITE_CONSTRAINT_TRIGGER, "Der Vorlagebetrieb kann nicht gelöscht werden."},
        {"statement", [&] { con.ausfuehren(QStringLiteral("update Fehlt set x = 1")); }, SQLITE_ERROR,
         "no such table: Fehlt"},
        {"read-only", [&] {
             // query_only makes the connection refuse writes, which is reported as
             // SQLITE_READONLY.
             con.ausfuehren(QStringLiteral("PRAGMA query_only = 1"));
             // The destructor switches query_only off even when the update throws, so the later
             // cases can still write.
             struct Zurueck {
                 DbConnection& c;
                 ~Zurueck() { c.ausfuehren(QStringLiteral("PRAGMA query_only = 0")); }
             } zurueck{con};
             con.ausfuehren(QStringLiteral("update Betriebe set Name = 'x'"));
         },
         SQLITE_READONLY, "readonly"},
        {"disk full", [&] {
             const int seiten = con.wert(QStringLiteral("PRAGMA page_count")).toInt();
             // Caps the file at its current page count, so any insert needing new pages fails with
             // SQLITE_FULL.
             con.ausfuehren(QStringLiteral("PRAGMA max_page_count = %1").arg(seiten));
             // Each selected row adds a 6000-character hex text, which cannot fit in the pages
             // already present.
             con.ausfuehren(QStringLiteral("insert into Betriebe (Name) select hex(zeroblob(3000)) from Betriebe"));
         },
         SQLITE_FULL, "database or disk is full"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        try {
            f.aktion();
            // Reached only if the action did not throw.
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), f.code);
            // The text must start with the sentence for the code actually reported and must also
            // carry the separator and the engine's own words.
            EXPECT_TRUE(e.text().startsWith(DatenbankmeldungSatz(f.code))) << e.what();
            EXPECT_TRUE(e.text().contains(QStringLiteral("\n\nMeldung der Datenbank: "))) << e.what();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(f.engine))) << e.what();
        }
    }

    SkriptMeldungen skript;
    SQLAusfuehren(con, QStringLiteral("update Fehlt set x = 1"));
    // SQLAusfuehren catches the same error and shows exactly the composed message, once.
    EXPECT_EQ(skript.hinweise, QStringList{Datenbankmeldung(SQLITE_ERROR, QStringLiteral("no such table: Fehlt"))});
}

// A second program holding the file, and a journal that cannot be created
// (its name taken, as in a folder the program may not write to).
TEST(Datenbankmeldung, LockedFileAndJournalThatCannotBeCreated)
{
    TestDatenbank db(QString::fromUtf8(kSchema));
    {
        DbConnection erste;
        // The first connection, opened with true as second argument, holds the file, so the second
        // connection's write fails as busy.
        erste.oeffnen(db.pfad(), true);
        DbConnection zweite;
        try {
            zweite.oeffnen(db.pfad(), false);
            zweite.ausfuehren(QStringLiteral("update Betriebe set Name = 'x'"));
            ADD_FAILURE() << "wrote into a locked file";
        } catch (const DbError& e) {
            // Masking to the low byte compares only the primary code, so any extended busy code
            // passes.
            EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY) << e.what();
            EXPECT_TRUE(e.text().contains(QStringLiteral("anderen Programm verwendet"))) << e.what();
        }
    }
    DbConnection con;
    con.oeffnen(db.pfad(), false);
    // A directory with the journal's name keeps the journal from being created. Either cannot-open
    // or an I/O error is accepted as the result.
    ASSERT_TRUE(QDir().mkdir(db.pfad() + QStringLiteral("-journal")));
    try {
        con.ausfuehren(QStringLiteral("update Betriebe set Name = 'x'"));
        ADD_FAILURE() << "wrote without a journal";
    } catch (const DbError& e) {
        // Whatever code arrives, the message must begin with that code's own sentence.
        EXPECT_TRUE(e.text().startsWith(DatenbankmeldungSatz(e.code()))) << e.what();
        EXPECT_TRUE(e.code() == SQLITE_CANTOPEN || (e.code() & 0xff) == SQLITE_IOERR) << e.code();
        EXPECT_TRUE(e.text().contains(QStringLiteral("Meldung der Datenbank: "))) << e.what();
    }
}
