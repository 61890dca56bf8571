// Livestock units summed into the year record.
#include "material_flow_balance/Grossvieheinheiten.h"

#include "StoffstromDatenbank.h"
#include "foundation/data/Datenmenge.h"
#include "support/kern/SkriptMeldungen.h"

#include <gtest/gtest.h>

using namespace Stoffstrom;

namespace {

// Farm 6 has the years 2017 and 2018, farm 7 only 2018, so each test can check that a sum touches
// no other farm's or year's record.
struct GveDatenbank : StoffstromDatenbank {
    GveDatenbank()
    {
        jahr(6, 2017, 10, 10);
        jahr(6, 2018, 10, 10);
        jahr(7, 2018, 10, 10);
    }
    // Adds one livestock row; a null gve or tiere is stored as SQL null.
    void tier(int betrieb, int jahr, int nr, const QVariant& gve, const QVariant& tiere)
    {
        sql(QStringLiteral("insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR, Bezeichnung, GVE, Tiere) "
                           "values (?, ?, ?, 'Tierart', ?, ?)"),
            {betrieb, jahr, nr, gve, tiere});
    }
    // Reads the stored GV; a null result means the year record holds no sum.
    QVariant gv(int betrieb, int jahr)
    {
        return wert(QStringLiteral("select GV from DuengeJahr where BetriebsNr = ? and Duengejahr = ?"), {betrieb, jahr});
    }
};

} // namespace

TEST(Grossvieheinheiten, SummeNurDesBetriebsUndJahres)
{
    GveDatenbank db;
    // 10 cows of 1.0 and 200 hens of 0.02: 10 + 4 = 14.
    db.tier(6, 2018, 1, 1.0, 10);
    db.tier(6, 2018, 2, 0.02, 200);
    // Rows that must not count: another year, another farm, the template farm's kinds,
    // and a kind without head count.
    db.tier(6, 2017, 1, 1.0, 99);
    db.tier(7, 2018, 1, 1.0, 99);
    // Farm 1, year 0 stands for the template farm's kinds of animals and must stay out of farm 6's
    // sum.
    db.tier(1, 0, 1, 1.0, 99);
    // A null head count gives this row no share, so the sum stays 14 and not 14 plus anything.
    db.tier(6, 2018, 3, 0.5, QVariant());
    // Only 2018 of farm 6 is written; the other year records keep their null GV.
    EXPECT_TRUE(GveSummeSpeichern(db.con, 6, 2018));
    EXPECT_DOUBLE_EQ(db.gv(6, 2018).toDouble(), 14);
    EXPECT_TRUE(db.gv(6, 2017).isNull());
    EXPECT_TRUE(db.gv(7, 2018).isNull());
}

TEST(Grossvieheinheiten, JahrOhneTierzeilenWirdLeer)
{
    GveDatenbank db;
    db.sql(QStringLiteral("update DuengeJahr set GV = 5 where BetriebsNr = 6 and Duengejahr = 2018"));
    // Without any animal rows the old 5 is replaced by null, not by 0.
    EXPECT_TRUE(GveSummeSpeichern(db.con, 6, 2018));
    EXPECT_TRUE(db.gv(6, 2018).isNull());
}

TEST(Grossvieheinheiten, UnveraenderteSummeSchreibtNicht)
{
    GveDatenbank db;
    db.tier(6, 2018, 1, 1.0, 10);
    EXPECT_TRUE(GveSummeSpeichern(db.con, 6, 2018));
    // The second run finds the sum in place and changes no row.
    db.sql(QStringLiteral("create temp table Zaehler (n integer); "));
    // The trigger adds one row to Zaehler for each update of DuengeJahr, so the count shows
    // whether a run wrote.
    db.sql(QStringLiteral("create temp trigger Geschrieben after update on DuengeJahr begin "
                          "insert into Zaehler values (1); end"));
    EXPECT_TRUE(GveSummeSpeichern(db.con, 6, 2018));
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Zaehler")).toInt(), 0);
    // With 12 heads of 1.0 the sum moves from 10 to 12, so exactly one update follows.
    db.sql(QStringLiteral("update Tiere_GVE set Tiere = 12"));
    EXPECT_TRUE(GveSummeSpeichern(db.con, 6, 2018));
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Zaehler")).toInt(), 1);
    EXPECT_DOUBLE_EQ(db.gv(6, 2018).toDouble(), 12);
}

TEST(Grossvieheinheiten, FehlerMitMeldungUndAlterWertBleibt)
{
    GveDatenbank db;
    db.sql(QStringLiteral("update DuengeJahr set GV = 5 where BetriebsNr = 6 and Duengejahr = 2018"));
    // Without the table the read fails, the function returns false and reports once.
    db.sql(QStringLiteral("drop table Tiere_GVE"));
    SkriptMeldungen skript;
    EXPECT_FALSE(GveSummeSpeichern(db.con, 6, 2018));
    ASSERT_EQ(skript.hinweise.size(), 1);
    EXPECT_TRUE(skript.hinweise.front().contains(QStringLiteral("Tiere_GVE"))) << skript.hinweise.front().toStdString();
    EXPECT_DOUBLE_EQ(db.gv(6, 2018).toDouble(), 5);
}

TEST(Grossvieheinheiten, JahresdatenmengeFolgtUndBleibtAufDemJahr)
{
    GveDatenbank db;
    // The 2019 record lies after 2018 in the ordered set, so a refresh that lost its place could
    // end on it.
    db.jahr(6, 2019, 10, 10);
    db.tier(6, 2018, 1, 0.3, 10);
    tv::DbDataSet dsJahr;
    dsJahr.setConnection(&db.con);
    dsJahr.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = 6 order by 2"));
    dsJahr.open();
    ASSERT_TRUE(dsJahr.locate(QStringLiteral("Duengejahr"), 2018));
    JahresGveAktualisieren(db.con, dsJahr, 6, 2018);
    EXPECT_EQ(dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2018);
    // 10 x 0.3 = 3
    EXPECT_DOUBLE_EQ(dsJahr.fieldByName(QStringLiteral("GV")).asFloat(), 3);
}

TEST(Grossvieheinheiten, GesamtGveDerZeile)
{
    GveDatenbank db;
    db.tier(6, 2018, 1, 0.02, 200);
    tv::DbDataSet ds;
    ds.setConnection(&db.con);
    ds.setCommandText(QStringLiteral("select * from Tiere_GVE"));
    // Gesamt_GVE is a calculated field: the fields and the handler must be set before open, or it
    // is not filled.
    FelderAnlegen(ds, TiereGveFelder());
    ds.onCalcFields = dsTiereGVECalcFields;
    ds.open();
    // 200 x 0.02 = 4
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("Gesamt_GVE")).asFloat(), 4);
}
