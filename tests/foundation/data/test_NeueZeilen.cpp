// A new row that the copy of a picked master entry stored: "Abbruch" still
// drops it, until it is saved.
#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "support/kern/SkriptMeldungen.h"
#include "support/kern/TestDatenbank.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

const char* kSchema = R"SQL(
CREATE TABLE Stamm (Nr INTEGER PRIMARY KEY, Name TEXT, Gehalt DOUBLE);
INSERT INTO Stamm VALUES (1, 'Weizen', 1.8), (2, 'Roggen', 1.5);
CREATE TABLE Posten (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nr INTEGER, Name TEXT, Gehalt DOUBLE, Menge DOUBLE,
                     Biogas BOOLEAN NOT NULL DEFAULT 0);
INSERT INTO Posten (Nr, Name, Gehalt, Menge) VALUES (2, 'Roggen', 1.5, 40);
)SQL";

const QString kKopie = QStringLiteral(
    "update Posten as p set Name = s.Name, Gehalt = s.Gehalt from Stamm as s where s.Nr = p.Nr and p.ID = :ID");

struct NeueZeilenTest : ::testing::Test {
    SkriptMeldungen meldungen;
    TestDatenbank db{QString::fromUtf8(kSchema)};
    DbConnection con;
    DbDataSet ds;
    NeueZeilen neu;
    int loeschVersuche = 0;

    void SetUp() override
    {
        con.oeffnen(db.pfad(), false);
        ds.setConnection(&con);
        ds.setCommandText(QStringLiteral("select * from Posten order by ID"));
        ds.open();
        // The window's hooks, and a delete guard as its delete buttons set it.
        ds.afterPost = [this](DbDataSet& d) { neu.vergessen(d); };
        ds.afterDelete = [this](DbDataSet& d) { neu.vergessen(d); };
        ds.afterCancel = [this](DbDataSet& d) { neu.verwerfen(d); };
        ds.beforeDelete = [this](DbDataSet&) {
            ++loeschVersuche;
            throw DbAbort();
        };
    }

    int zeilen() { return con.wert(QStringLiteral("select count(*) from Posten")).toInt(); }

    // Added, an entry picked and copied, a quantity typed.
    void neueZeileMitWahl(int nr)
    {
        ds.append();
        ds.fieldByName(QStringLiteral("Nr")).setAsInteger(nr);
        ASSERT_TRUE(neu.kopieren(ds, kKopie));
        ASSERT_TRUE(ds.isEditing());
        ds.fieldByName(QStringLiteral("Menge")).setAsFloat(10);
    }
};

} // namespace

TEST_F(NeueZeilenTest, AbbruchNachDerKopieLoeschtDieNeueZeile)
{
    neueZeileMitWahl(1);
    EXPECT_EQ(zeilen(), 2) << "the copy stored the row";
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Weizen"));
    ds.cancel();
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(loeschVersuche, 0) << "past the guard of the delete buttons";
    EXPECT_TRUE(meldungen.hinweise.isEmpty());
}

TEST_F(NeueZeilenTest, EinZweiterKopierterEintragBleibtNeu)
{
    neueZeileMitWahl(1);
    ds.fieldByName(QStringLiteral("Nr")).setAsInteger(2);
    ASSERT_TRUE(neu.kopieren(ds, kKopie));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Roggen"));
    ds.cancel();
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(NeueZeilenTest, GespeichertOderVorhandenBleibtBeimAbbruch)
{
    neueZeileMitWahl(1);
    ds.post();
    ds.edit();
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(99);
    ds.cancel();
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(con.wert(QStringLiteral("select Menge from Posten where Name = 'Weizen'")).toDouble(), 10);

    // A row that was there before: a new pick on it, then "Abbruch".
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("Nr")).setAsInteger(1);
    ASSERT_TRUE(neu.kopieren(ds, kKopie));
    ds.cancel();
    EXPECT_EQ(zeilen(), 2);

    // Left by other means (a page turned): forgotten.
    neueZeileMitWahl(2);
    neu.vergessen(ds);
    ds.cancel();
    EXPECT_EQ(zeilen(), 3);
}

// The save of a row and the copy of its master values are one commit: a copy
// that fails takes the save back with it, for a new row and an edited one.
TEST_F(NeueZeilenTest, EineFehlgeschlageneKopieNimmtDasSpeichernZurueck)
{
    const QString kaputt = QStringLiteral("update Posten set Gehalt = (select Wert from Fehlt) where ID = :ID");
    ds.append();
    ds.fieldByName(QStringLiteral("Nr")).setAsInteger(1);
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Weizen"));
    EXPECT_FALSE(neu.kopieren(ds, kaputt));
    EXPECT_EQ(meldungen.hinweise.size(), 1);
    EXPECT_EQ(zeilen(), 1) << "no row with a name and without its values";
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_FALSE(ds.isEditing());

    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(99);
    EXPECT_FALSE(neu.kopieren(ds, kaputt));
    EXPECT_EQ(meldungen.hinweise.size(), 2);
    EXPECT_EQ(con.wert(QStringLiteral("select Menge from Posten")).toDouble(), 40);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Menge")).asFloat(), 40.0);
    EXPECT_EQ(con.transaktionsTiefe(), 0);
    EXPECT_FALSE(con.inTransaktion());
}

// A save that fails runs no copy and leaves the typed values pending.
TEST_F(NeueZeilenTest, EinFehlgeschlagenesSpeichernKopiertNichts)
{
    ds.beforePost = [](DbDataSet&) { throw DbError(QStringLiteral("Menge fehlt")); };
    ds.append();
    ds.fieldByName(QStringLiteral("Nr")).setAsInteger(1);
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(10);
    EXPECT_FALSE(neu.kopieren(ds, kKopie));
    EXPECT_EQ(meldungen.hinweise, QStringList{QStringLiteral("Menge fehlt")});
    EXPECT_EQ(ds.state(), DsZustand::Insert);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Menge")).asFloat(), 10.0);
    EXPECT_EQ(zeilen(), 1);
    EXPECT_FALSE(con.inTransaktion());
}

// Leaving the picked new row unchanged (another row chosen, another row
// added) only leaves it: the cancel that ends its unchanged edit drops
// nothing, and a later "Abbruch" on it neither.
TEST_F(NeueZeilenTest, VerlassenOhneAenderungBehaeltDieNeueZeile)
{
    ds.append();
    ds.fieldByName(QStringLiteral("Nr")).setAsInteger(1);
    ASSERT_TRUE(neu.kopieren(ds, kKopie));
    ASSERT_FALSE(ds.modified());
    ds.first();
    EXPECT_EQ(zeilen(), 2);
    ds.last();
    ds.edit();
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(5);
    ds.cancel();
    EXPECT_EQ(zeilen(), 2) << "an ordinary row once left";

    ds.append();
    ds.fieldByName(QStringLiteral("Nr")).setAsInteger(2);
    ASSERT_TRUE(neu.kopieren(ds, kKopie));
    ds.append(); // the add button again
    EXPECT_EQ(zeilen(), 3);
    ds.cancel();
    EXPECT_EQ(zeilen(), 3);
}

// Saving a pending edit keeps a new row new: "Abbruch" afterwards still
// drops it, and an ordinary row stays ordinary.
TEST_F(NeueZeilenTest, SpeichernBehaeltDenStand)
{
    neueZeileMitWahl(1);
    ASSERT_TRUE(neu.speichern(ds));
    EXPECT_TRUE(ds.isEditing());
    EXPECT_EQ(con.wert(QStringLiteral("select Menge from Posten where Nr = 1")).toDouble(), 10);
    ds.cancel();
    EXPECT_EQ(zeilen(), 1);

    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(7);
    ASSERT_TRUE(neu.speichern(ds));
    ds.cancel();
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(con.wert(QStringLiteral("select Menge from Posten")).toDouble(), 7);
}

// The row as remembered comes back field by field, the key as it is now;
// another row is left alone.
TEST_F(NeueZeilenTest, ZeilenStandSetztDieZeileZurueck)
{
    ZeilenStand stand;
    ds.append();
    stand.merken(ds);
    ds.fieldByName(QStringLiteral("Nr")).setAsInteger(1);
    ASSERT_TRUE(neu.kopieren(ds, kKopie)); // stored: the row has its key now
    const QVariant id = ds.fieldByName(QStringLiteral("ID")).value();
    EXPECT_TRUE(stand.zuruecksetzen(ds));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).value(), id);
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Nr")).isNull());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("Name")).isNull());
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("Biogas")).isNull()) << "the default storing gave it stays";
    EXPECT_FALSE(stand.zuruecksetzen(ds)) << "nothing left to write";
    ds.post();
    EXPECT_TRUE(con.wert(QStringLiteral("select Name from Posten where ID = ?"), {id}).isNull());

    ds.first();
    stand.merken(ds);
    ds.edit();
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(1);
    ds.post();
    ds.last();
    EXPECT_FALSE(stand.zuruecksetzen(ds)) << "another row";
    ds.first();
    EXPECT_TRUE(stand.zuruecksetzen(ds));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Menge")).asFloat(), 40);
}
