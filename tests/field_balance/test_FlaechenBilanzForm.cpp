// The field-balance window driven as a user drives it: add buttons, pick
// lists, typed quantities, OK; the calculated fields of every group against
// figures worked out by hand (FlFenster.h has the master entries).

#include "FlFenster.h"

#include <QTableWidget>

using namespace tv;

namespace {

struct Erwartet {
    const char* feld;
    double wert;
};

void pruefen(DbDataSet& ds, const std::vector<Erwartet>& soll, const char* fall)
{
    for (const Erwartet& e : soll)
        EXPECT_NEAR(ds.fieldByName(QString::fromLatin1(e.feld)).asFloat(), e.wert, 1e-9) << fall << ": " << e.feld;
}

} // namespace

TEST_F(FlFensterTest, CropEnteredThroughThePanel)
{
    oeffnen();
    SkriptDialoge skript;
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Flächenbilanz Betrieb: Hof Lindenau / Jahr: 2020"));
    klick(f->btnKulturHinzu);
    ASSERT_EQ(ds().state(), DsZustand::Insert);
    EXPECT_TRUE(f->cbbFruchtart->hasFocus() || f->cbbFruchtart->view()->hasFocus());
    waehlen(f->cbbFruchtart);
    tippen("edtSK_HP_Flaeche", QStringLiteral("10"));
    tippen("edtSK_HP_GMenge", QStringLiteral("80"));
    tippen("edtSK_NP_Flaeche", QStringLiteral("10"));
    // The by-product yield from the main yield and the crop's ratio.
    QTest::mouseDClick(w("edtSK_NP_GMenge"), Qt::LeftButton);
    klick(w("pnlKulturOK"));
    EXPECT_EQ(ds().state(), DsZustand::Browse);
    ASSERT_EQ(zeilen(1), 1);
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Kultur")).asString(), QStringLiteral("_Testweizen"));
    pruefen(ds(),
            {{"NP_HP_Verh", 0.8}, {"HP_Ertrag", 8}, {"NP_Ertrag", 6.4}, {"Menge_NP", 64}, {"N_H_Abfuhr", 144},
             {"N_N_Abfuhr", 32}, {"N_Ges_Abfuhr", 176}, {"P_Ges_Abfuhr", 28}, {"K_Ges_Abfuhr", 40}},
            "crop");
    EXPECT_EQ(ds().fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Richtwert"));
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}
