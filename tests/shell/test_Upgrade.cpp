// The start-up steps on a file written by an older build of the program: the
// one-time upgrade of version 1.1 and the one-time rebuild that takes the
// collation off the file and moves the row identities above the shipped keys.

#include "shell/Datenbankaufbau.h"

#include "foundation/data/Datenbank.h"
#include "datenbank/AlleFutter.h"
#include "support/kern/TestDatenbank.h"
#include "DatenbankV1_1.h"
#include "SqliteShell.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace tv;

namespace {

QString fixture()
{
    const QString text = DatenbankV1_1();
    EXPECT_FALSE(text.isEmpty());
    return text;
}

// SQLite keeps a table's text as it was written: the fixture's tables carry
// line comments inside; the same file written without them.
QString ohneKommentare(QString sql)
{
    // Each -- and the rest of its line is removed, which yields the second variant of the same
    // data.
    return sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
}

struct Variante {
    const char* was;
    QString sql;
};

// Every test that loops over these runs once on each variant, so the handling of the stored table
// texts is checked with and without comments.
std::vector<Variante> varianten()
{
    return {{"table texts with comments", fixture()}, {"table texts without comments", ohneKommentare(fixture())}};
}

int anzahl(DbConnection& c, const QString& sql)
{
    return c.wert(sql).toInt();
}

QString standard(DbConnection& c, const QString& tabelle, const QString& spalte)
{
    // Reads the stored default of a column as text; a column that does not exist gives an empty
    // string.
    return c.wert(QStringLiteral("select dflt_value from pragma_table_info(?) where name = ?"), {tabelle, spalte}).toString();
}

// The database steps of the program's start, in its order.
void starten(DbConnection& c)
{
    // The rebuild comes first, then the upgrade when Merk says 1.1, then AbfragenErneuern rewrites
    // the stored query; Merk is expected to hold one row.
    Datenbankaufbau::VorDemMerkLesen(c);
    if (Datenbankaufbau::UpgradeNoetig(c.wert(QStringLiteral("select VersionNummer from Merk")).toLongLong(),
                                       c.wert(QStringLiteral("select VersionUnterNummer from Merk")).toLongLong()))
        Datenbankaufbau::EinmaligesUpgrade(c);
    Datenbankaufbau::AbfragenErneuern(c);
}

// Every row of every table, by table and row identity, as text.
std::map<QString, std::map<qlonglong, QStringList>> inhalt(DbConnection& c, const QStringList& ohneSpalten = {})
{
    std::map<QString, std::map<qlonglong, QStringList>> r;
    QStringList tabellen;
    {
        // The block ends this statement before the per-table statements are prepared.
        DbStatement st(c.handle(), QStringLiteral("select name from sqlite_master where type = 'table' "
                                                  "and name not like 'sqlite_%'"));
        while (st.schritt())
            tabellen << st.spalte(0, FeldTyp::String).toString();
    }
    for (const QString& t : tabellen) {
        DbStatement st(c.handle(), QStringLiteral("select rowid, * from \"%1\"").arg(t));
        while (st.schritt()) {
            QStringList zeile;
            // Starting at 1 skips the rowid in column 0, which becomes the map key instead.
            for (int i = 1; i < st.spaltenAnzahl(); ++i) {
                const QString name = QString::fromUtf8(sqlite3_column_name(st.handle(), i));
                // Excluded columns are named as table.column, as in the list the start test
                // passes.
                if (!ohneSpalten.contains(t + QLatin1Char('.') + name))
                    zeile << name + QLatin1Char('=') + st.spalte(i, FeldTyp::Unbekannt).toString();
            }
            // Sorting the name=value entries makes the column order irrelevant, so a table whose
            // columns come back in another order still compares equal.
            zeile.sort();
            r[t][st.spalte(0, FeldTyp::Integer).toLongLong()] = zeile;
        }
    }
    return r;
}

} // namespace

TEST(Upgrade, VersionOneOneSetsAllDefaultsWhateverCommentsTheTableTextsCarry)
{
    for (const Variante& v : varianten()) {
        SCOPED_TRACE(v.was);
        TestDatenbank db(v.sql);
        DbConnection con;
        con.oeffnen(db.pfad(), true);
        const int posten = anzahl(con, QStringLiteral("select count(*) from GabenEntzuege"));
        // Indexes and triggers are counted before, so the upgrade can be shown to recreate all of
        // them.
        const int objekte = anzahl(con, QStringLiteral("select count(*) from sqlite_master where type in ('index', 'trigger')"));
        ASSERT_GT(posten, 0);
        ASSERT_TRUE(Datenbankaufbau::UpgradeNoetig(1, 1));

        Datenbankaufbau::EinmaligesUpgrade(con);

        EXPECT_EQ(anzahl(con, QStringLiteral("select VersionUnterNummer from Merk")), 2);
        struct Erwartet {
            int id;
            double nn;
        };
        // The upgrade writes N_N; these are the values expected for the fixture's items 1 to 7.
        for (const Erwartet& e : {Erwartet{1, 4.5}, {2, 5.4}, {3, 6.3}, {4, 7.0}, {5, 6.8}, {6, 1.0}, {7, 1.0}})
            EXPECT_NEAR(con.wert(QStringLiteral("select N_N from GabenEntzuege where ID = ?"), {e.id}).toDouble(), e.nn,
                        1e-9)
                << "ID " << e.id;
        int gesetzt = 0;
        for (const auto& t : Datenbankaufbau::UpgradeStandardSpalten())
            for (const QString& s : t.spalten) {
                EXPECT_EQ(standard(con, t.tabelle, s), QStringLiteral("0")) << t.tabelle.toStdString() << "." << s.toStdString();
                ++gesetzt;
            }
        // Counting the columns checks that the list UpgradeStandardSpalten returns still has all
        // 35 entries.
        EXPECT_EQ(gesetzt, 35);
        EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from GabenEntzuege")), posten);
        EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from sqlite_master where type in ('index', 'trigger')")), objekte);
        // No table named with _umbau is left over from the upgrade.
        EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from sqlite_master where name like '%_umbau'")), 0);
        EXPECT_EQ(con.wert(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_NO_THROW(con.wert(QStringLiteral("select Herkunft_Nr from AlleFutter")));

        // A new year row takes the new defaults; deleting it still removes its items.
        con.ausfuehren(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr) values (2, 2031)"));
        EXPECT_EQ(con.wert(QStringLiteral("select Gruenland from DuengeJahr where Duengejahr = 2031")).toDouble(), 0.0);
        con.ausfuehren(QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr) values (2, 2031, 1)"));
        con.ausfuehren(QStringLiteral("delete from DuengeJahr where BetriebsNr = 2 and Duengejahr = 2031"));
        EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from GabenEntzuege where Jahr = 2031")), 0);
    }
    EXPECT_FALSE(Datenbankaufbau::UpgradeNoetig(1, 2));
}

TEST(Upgrade, StartOnAnOldFileKeepsEveryRowAndLeavesAFileEveryToolCanRead)
{
    for (const Variante& v : varianten()) {
        SCOPED_TRACE(v.was);
        TestDatenbank db(v.sql);
        DbConnection con;
        con.oeffnen(db.pfad(), true);
        // The start changes only these on purpose.
        const QStringList geaendert = {QStringLiteral("Betriebe.Bundesland"), QStringLiteral("Merk.VersionUnterNummer"),
                                       QStringLiteral("GabenEntzuege.N_N")};
        const auto vorher = inhalt(con, geaendert);

        starten(con);

        EXPECT_EQ(inhalt(con, geaendert), vorher);
        EXPECT_EQ(anzahl(con, QStringLiteral("select VersionUnterNummer from Merk")), 2);
        // After the start every farm has Bundesland 13.
        EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from Betriebe where Bundesland <> 13")), 0);
        for (const auto& t : Datenbankaufbau::UpgradeStandardSpalten())
            for (const QString& s : t.spalten)
                EXPECT_EQ(standard(con, t.tabelle, s), QStringLiteral("0")) << t.tabelle.toStdString() << "." << s.toStdString();
        // SQLite's like ignores ASCII case, so no stored text may contain the collation in any
        // spelling.
        EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from sqlite_master where sql like '%collate%'")), 0);
        EXPECT_EQ(con.wert(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        // A second start leaves the file as the first one left it.
        const auto einmal = inhalt(con);
        // schema_version changes with every schema write, so an equal value after the second start
        // proves nothing was written.
        const int schema = anzahl(con, QStringLiteral("PRAGMA schema_version"));
        starten(con);
        EXPECT_EQ(inhalt(con), einmal);
        EXPECT_EQ(anzahl(con, QStringLiteral("PRAGMA schema_version")), schema) << "no schema statement written";
        // The connection is closed before the shell tool opens the file.
        con.schliessen();

        const SqliteShellErgebnis shell = SqliteShell(db.pfad(), QString::fromUtf8(kSqliteShellPruefung));
        EXPECT_TRUE(shell.ok()) << shell.fehler.toStdString();
    }
}

// The stored query is written at a start only when its stored text is not
// the program's: missing, older or altered.
TEST(Upgrade, StoredQueryIsWrittenOnlyWhenItsTextDiffers)
{
    TestDatenbank db(fixture());
    DbConnection con;
    con.oeffnen(db.pfad(), true);
    const QString programm = QString::fromUtf8(tv::kAlleFutterErstellen);
    const QString gespeichert = QStringLiteral("select sql from sqlite_master where name = 'AlleFutter'");
    const QString alt = con.wert(gespeichert).toString();
    ASSERT_FALSE(alt.isEmpty());
    // The test needs an older stored text, so the first start has something to replace.
    ASSERT_NE(alt, programm) << "the fixture carries an older text";

    struct Fall {
        const char* was;
        const char* vorher; // run before the start; empty: nothing
        bool geschrieben;
    };
    // The cases run one after another on the same file, so each second or third start follows the
    // write of the case before it.
    const Fall faelle[] = {
        {"older text of an old file", "", true},
        {"second start", "", false},
        {"dropped", "drop view AlleFutter", true},
        {"third start", "", false},
        {"altered by hand", "drop view AlleFutter; create view AlleFutter as select 1 as BetriebsNr", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // An empty text starts with its terminating zero, so nothing runs before that start.
        if (*f.vorher)
            for (const QString& anweisung : QString::fromUtf8(f.vorher).split(QLatin1Char(';')))
                con.ausfuehren(anweisung);
        const int schema = anzahl(con, QStringLiteral("PRAGMA schema_version"));
        starten(con);
        EXPECT_EQ(con.wert(gespeichert).toString(), programm);
        // A changed schema_version means the start wrote the query; it must change exactly in the
        // cases marked geschrieben.
        EXPECT_EQ(anzahl(con, QStringLiteral("PRAGMA schema_version")) != schema, f.geschrieben);
    }
    // For farm 1, the view has as many rows as its feeds and roughages together.
    EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from AlleFutter where BetriebsNr = 1")),
              anzahl(con, QStringLiteral("select (select count(*) from S_Futtermittel where BetriebsNr = 1) + "
                                         "(select count(*) from S_GrobFutter where BetriebsNr = 1)")));
}

TEST(Upgrade, OwnEntriesOfAnUpgradedFileGetKeysAboveEveryShippedKeyAndFeedsNeverMeetRoughages)
{
    // The shipped keys, read from the shipped database the build writes.
    DbConnection geliefert;
    geliefert.oeffnen(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), false);

    struct Tabelle {
        const char* tabelle;
        const char* schluessel;
        const char* gruppe;   // the column whose 999 marks an own entry; empty: all rows own
    };
    const Tabelle tabellen[] = {
        {"S_Kulturen", "FA_NR", "FA_GRUPPE"},           {"S_Leguminosen", "FA_NR", "FRU_ARTGRNR"},
        {"S_MinDung", "DuengeMittelNr", "DuengerGruppeNr"}, {"S_OrgDung", "OrgDngNummer", "OrgDngGrpNummer_Temp"},
        {"S_Futtermittel", "FM_NR", "FM_GRUPPE"},        {"S_GrobFutter", "MICODE", "FM_GRUPPE"},
        {"S_TierischeProdukte", "P_NR", "FM_GRUPPE"},    {"S_AndereStoffe", "StoffNr", ""},
    };
    // A feed and a roughage share one key column in AlleFutter.
    const qlonglong hoechsterFutterschluessel =
        geliefert.wert(QStringLiteral("select max(FM_NR) from AlleFutter")).toLongLong();
    // Feeds and roughages share FM_NR in AlleFutter, so this is the highest key of either kind.
    ASSERT_GT(hoechsterFutterschluessel, 0);

    TestDatenbank db(fixture());
    DbConnection con;
    con.oeffnen(db.pfad(), true);
    // The start moves the row identities above the shipped keys before any own entry is made.
    starten(con);
    for (const Tabelle& t : tabellen) {
        SCOPED_TRACE(t.tabelle);
        const QString tabelle = QString::fromLatin1(t.tabelle);
        const QString schluessel = QString::fromLatin1(t.schluessel);
        // An own entry as the preselection makes it: the row first, then its
        // key from its row identity.
        if (*t.gruppe)
            con.ausfuehren(QStringLiteral("insert into %1 (BetriebsNr, %2) values (2, 999)").arg(tabelle, QLatin1String(t.gruppe)));
        else
            con.ausfuehren(QStringLiteral("insert into %1 (BetriebsNr, Stoff) values (2, '_eigen')").arg(tabelle));
        // Rows without a key get their row identity as key, which is why that identity has to lie
        // above every shipped key.
        con.ausfuehren(QStringLiteral("update %1 set %2 = rowid where %2 is null").arg(tabelle, schluessel));
        const qlonglong eigen = con.wert(QStringLiteral("select max(rowid) from %1").arg(tabelle)).toLongLong();
        // An empty table in the shipped file counts as 0 through coalesce.
        const qlonglong geliefertMax =
            geliefert.wert(QStringLiteral("select coalesce(max(%2), 0) from %1").arg(tabelle, schluessel)).toLongLong();
        EXPECT_GT(eigen, geliefertMax);
        if (tabelle == QLatin1String("S_Futtermittel") || tabelle == QLatin1String("S_GrobFutter")) {
            // Feeds and roughages must also lie above the highest key of the other kind, so a
            // feed's key never equals a roughage's.
            EXPECT_GT(eigen, hoechsterFutterschluessel);
        }
    }
    // No farm and key pair in AlleFutter spans more than one ArtNr; a feed and a roughage never
    // share a key.
    EXPECT_EQ(anzahl(con, QStringLiteral("select count(*) from (select BetriebsNr, FM_NR from AlleFutter "
                                         "group by BetriebsNr, FM_NR having count(distinct ArtNr) > 1)")),
              0);
}
