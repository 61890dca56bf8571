#include "shell/Datenbankaufbau.h"

#include "foundation/data/Datenbank.h"
#include "support/kern/TestDatenbank.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tv;

namespace {

QString fixture()
{
    QFile f(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/tests/shell/daten/datenbank_v1_1.sql"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return QString::fromUtf8(f.readAll());
}

struct UpgradeTest : ::testing::Test {
    TestDatenbank db{fixture()};
    DbConnection con;
    void SetUp() override { con.oeffnen(db.pfad(), true); }

    QString standard(const QString& tabelle, const QString& spalte)
    {
        return con.wert(QStringLiteral("select dflt_value from pragma_table_info(?) where name = ?"), {tabelle, spalte})
            .toString();
    }
    int anzahl(const QString& sql) { return con.wert(sql).toInt(); }
};

} // namespace

TEST_F(UpgradeTest, VersionOneOneIsUpgradedOnceAndKeepsItsRows)
{
    const int posten = anzahl(QStringLiteral("select count(*) from GabenEntzuege"));
    const int jahre = anzahl(QStringLiteral("select count(*) from DuengeJahr"));
    const int objekte = anzahl(QStringLiteral("select count(*) from sqlite_master where type in ('index', 'trigger')"));
    ASSERT_GT(posten, 0);

    Datenbankaufbau::VorDemMerkLesen(con);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Betriebe where Bundesland <> 13")), 0);
    ASSERT_TRUE(Datenbankaufbau::UpgradeNoetig(con.wert(QStringLiteral("select VersionNummer from Merk")).toLongLong(),
                                               con.wert(QStringLiteral("select VersionUnterNummer from Merk")).toLongLong()));
    Datenbankaufbau::EinmaligesUpgrade(con);
    Datenbankaufbau::AbfragenErneuern(con);

    EXPECT_EQ(anzahl(QStringLiteral("select VersionUnterNummer from Merk")), 2);
    struct Erwartet {
        int id;
        double nn;
    };
    for (const Erwartet& e : {Erwartet{1, 4.5}, {2, 5.4}, {3, 6.3}, {4, 7.0}, {5, 6.8}, {6, 1.0}, {7, 1.0}})
        EXPECT_NEAR(con.wert(QStringLiteral("select N_N from GabenEntzuege where ID = ?"), {e.id}).toDouble(), e.nn,
                    1e-9)
            << "ID " << e.id;

    for (const auto& t : Datenbankaufbau::UpgradeStandardSpalten())
        for (const QString& s : t.spalten)
            EXPECT_EQ(standard(t.tabelle, s), QStringLiteral("0")) << t.tabelle.toStdString() << "." << s.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GabenEntzuege")), posten);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DuengeJahr")), jahre);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from sqlite_master where type in ('index', 'trigger')")), objekte);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from sqlite_master where name like '%_umbau'")), 0);
    EXPECT_EQ(con.wert(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    // The renewed stored query has the current columns.
    EXPECT_NO_THROW(con.wert(QStringLiteral("select Herkunft_Nr from AlleFutter")));

    // A new year row takes the new defaults; deleting it still removes its items.
    con.ausfuehren(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr) values (2, 2031)"));
    EXPECT_EQ(con.wert(QStringLiteral("select Ackerland from DuengeJahr where Duengejahr = 2031")).toDouble(), 0.0);
    con.ausfuehren(QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr) values (2, 2031, 1)"));
    con.ausfuehren(QStringLiteral("delete from DuengeJahr where BetriebsNr = 2 and Duengejahr = 2031"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GabenEntzuege where Jahr = 2031")), 0);

    EXPECT_FALSE(Datenbankaufbau::UpgradeNoetig(1, 2));
}

TEST_F(UpgradeTest, SettingsRowWithoutSubVersionGetsTheColumnWithZeroAndNoUpgrade)
{
    con.ausfuehren(QStringLiteral("alter table Merk drop column VersionUnterNummer"));
    Datenbankaufbau::VorDemMerkLesen(con);
    EXPECT_EQ(con.wert(QStringLiteral("select VersionUnterNummer from Merk")).toInt(), 0);
    EXPECT_FALSE(Datenbankaufbau::UpgradeNoetig(1, 0));
}

TEST(Upgrade, DamagedStoredQueryIsRenewed)
{
    TestDatenbank db(QStringLiteral("CREATE TABLE S_Futtermittel (BetriebsNr, FM_NR, Einzelfuttermittel, FM_GRUPPE, "
                                    "N_kgt_tFM, P_kgt_tFM, TM_Gehalt, Auswahl, IstPflanzlich, Herkunft_Nr);"
                                    "CREATE TABLE S_GrobFutter (BetriebsNr, MICODE, MIBEZ, FM_GRUPPE, MI_N, MI_P, MI_TM, "
                                    "Auswahl, IstPflanzlich, Herkunft_Nr);"
                                    "CREATE VIEW AlleFutter AS SELECT 1 AS kaputt;"));
    DbConnection con;
    con.oeffnen(db.pfad(), true);
    Datenbankaufbau::AbfragenErneuern(con);
    EXPECT_NO_THROW(con.wert(QStringLiteral("select ArtNr, Art, FM_NR from AlleFutter")));
}

TEST(Upgrade, RebuildKeepsTheHighestRowNumberEverUsed)
{
    TestDatenbank db(QStringLiteral("CREATE TABLE S_MinDung (ID INTEGER PRIMARY KEY AUTOINCREMENT, Herkunft_Nr INTEGER);"
                                    "INSERT INTO S_MinDung (Herkunft_Nr) VALUES (1), (2), (3);"
                                    "DELETE FROM S_MinDung WHERE ID = 3;"));
    DbConnection con;
    con.oeffnen(db.pfad(), true);
    Datenbankaufbau::SpaltenStandardNullSetzen(con, QStringLiteral("S_MinDung"), {QStringLiteral("Herkunft_Nr")});
    con.ausfuehren(QStringLiteral("INSERT INTO S_MinDung DEFAULT VALUES"));
    EXPECT_EQ(con.wert(QStringLiteral("SELECT max(ID) FROM S_MinDung")).toInt(), 4);
    EXPECT_EQ(con.wert(QStringLiteral("SELECT Herkunft_Nr FROM S_MinDung WHERE ID = 4")).toInt(), 0);
}
