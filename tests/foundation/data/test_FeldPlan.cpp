// Fields of a calculation handler looked up once per field layout.
#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "support/kern/TestDatenbank.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

const char* kSchema = R"SQL(
CREATE TABLE Posten (ID INTEGER PRIMARY KEY, Menge DOUBLE, Gehalt DOUBLE);
INSERT INTO Posten VALUES (1, 2, 3), (2, 10, 0.5);
)SQL";

// A handler that writes Menge x Gehalt into "Produkt", through one plan
// shared by every dataset it serves, as the adapters keep it.
void produkt(DbDataSet& ds)
{
    thread_local FeldPlan plan({QStringLiteral("Menge"), QStringLiteral("Gehalt"), QStringLiteral("Produkt")});
    plan.fuer(ds);
    plan.feld(ds, 2).setAsFloat(plan.feld(ds, 0).asFloat() * plan.feld(ds, 1).asFloat());
}

struct FeldPlanTest : ::testing::Test {
    TestDatenbank db{QString::fromUtf8(kSchema)};
    DbConnection con;
    void SetUp() override { con.oeffnen(db.pfad(), false); }

    void oeffne(DbDataSet& ds, const QString& sql)
    {
        ds.setConnection(&con);
        ds.setCommandText(sql);
        ds.addCalculatedField(QStringLiteral("Produkt"), FeldTyp::Float);
        ds.onCalcFields = produkt;
        ds.open();
    }
    static double produktDerZeile(DbDataSet& ds, int nr)
    {
        ds.setRecNo(nr);
        return ds.fieldByName(QStringLiteral("Produkt")).asFloat();
    }
};

} // namespace

TEST_F(FeldPlanTest, FolgtEinerAnderenSpaltenfolge)
{
    DbDataSet a;
    oeffne(a, QStringLiteral("select ID, Menge, Gehalt from Posten order by ID"));
    EXPECT_EQ(produktDerZeile(a, 1), 6);
    // The same handler on a dataset whose columns stand elsewhere, then on the first again.
    DbDataSet b;
    oeffne(b, QStringLiteral("select Gehalt, ID, Menge from Posten order by ID"));
    EXPECT_EQ(produktDerZeile(b, 2), 5);
    a.requery();
    EXPECT_EQ(produktDerZeile(a, 2), 5);
    // A new command text on the same dataset builds other fields.
    a.close();
    a.setCommandText(QStringLiteral("select Gehalt as Menge, Menge as Gehalt, 1 as X from Posten order by ID"));
    a.open();
    EXPECT_EQ(produktDerZeile(a, 1), 6);
}

TEST_F(FeldPlanTest, FehlendesFeldIstEinFehler)
{
    DbDataSet ds;
    ds.setConnection(&con);
    ds.setCommandText(QStringLiteral("select ID, Menge from Posten"));
    ds.open();
    FeldPlan plan({QStringLiteral("Menge"), QStringLiteral("Gehalt")});
    EXPECT_THROW(plan.fuer(ds), DbError);
}
