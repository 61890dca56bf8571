// The permitted nitrogen balance value, worked out by hand.
#include "material_flow_balance/ZulBilanzwert.h"

#include "StoffstromDatenbank.h"
#include "foundation/data/Datenmenge.h"
#include "support/kern/SkriptMeldungen.h"

#include <gtest/gtest.h>

using namespace Stoffstrom;

namespace {

struct ZulDatenbank : StoffstromDatenbank {
    void tier(int betrieb, int jahr, int gruppe, const QString& spalten, const QString& werte)
    {
        sql(QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, %1) values (?, ?, ?, %2)")
                .arg(spalten, werte),
            {betrieb, jahr, gruppe});
    }
    void posten(int betrieb, int jahr, int gruppe, const QString& spalten, const QString& werte)
    {
        sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, %1) "
                           "values (?, ?, ?, %2)")
                .arg(spalten, werte),
            {betrieb, jahr, gruppe});
    }
    void duenger(int betrieb, int jahr, const QVariant& quelle, const QVariant& menge, const QVariant& n,
                 const QVariant& verlust)
    {
        sql(QStringLiteral("insert into AusbringeungDMeigene (BetriebsNr, Jahr, Quelle, Menge, N_Brutto, "
                           "N_VerlusteAusbring) values (?, ?, ?, ?, ?, ?)"),
            {betrieb, jahr, quelle, menge, n, verlust});
    }
};

// A farm with every part of the permitted value, and rows that must not count.
void vollerBetrieb(ZulDatenbank& db)
{
    // 40 ha arable land and 20 ha grassland; roughage from 30 ha field forage and 10 ha grassland:
    // surcharge 1.15 + 10 / 40 x 0.1 = 1.175.
    db.jahr(6, 2018, 40, 20);
    db.sql(QStringLiteral("update DuengeJahr set GFFlaecheAckerfutter = 30, GFFlaecheGruenland = 10"));
    db.jahr(6, 2017, 100, 100);

    // Dairy cows (ruminants), 100 kg N each: 50 on slurry for 292 days, 50 on pasture for 73 days.
    //   slurry gross 100 x 50 x 292 / 365 = 4000, stable loss 30 % = 1200;
    //   pasture gross 100 x 50 x 73 / 365 = 1000, pasture loss 25 % = 250;
    //   roughage 60 kg N: (50 x 292 + 50 x 73) / 365 = 50 animals x 60 x 10 % = 300.
    db.tier(6, 2018, 7,
            QStringLiteral("N_Brutto, GuelleTiere, GuelleTage, WeideTiere, WeideTage, N_VerlusteGuelleStall, "
                           "N_VerlusteWeide, GF_N, IsGrobfutterfresser"),
            QStringLiteral("100, 50, 292, 50, 73, 30, 25, 60, 1"));
    // Pigs, not eating roughage: 100 places on solid manure all year at 10 kg N: 1000, stable loss 20 % = 200.
    db.tier(6, 2018, 7,
            QStringLiteral("N_Brutto, FestmistTiere, FestmistTage, N_VerlusteFestmistStall, GF_N, "
                           "IsGrobfutterfresser"),
            QStringLiteral("10, 100, 365, 20, 5, 0"));
    // Not counted: a farm-manure row of the field balance, another year, another farm.
    db.tier(6, 2018, 4, QStringLiteral("N_Brutto, GuelleTiere, GuelleTage, N_VerlusteGuelleStall"),
            QStringLiteral("100, 50, 365, 50"));
    db.tier(6, 2017, 7, QStringLiteral("N_Brutto, GuelleTiere, GuelleTage, N_VerlusteGuelleStall"),
            QStringLiteral("100, 50, 365, 50"));
    db.tier(8, 2018, 7, QStringLiteral("N_Brutto, GuelleTiere, GuelleTage, N_VerlusteGuelleStall"),
            QStringLiteral("100, 50, 365, 50"));

    const QString biogas =
        QStringLiteral("HP_Zugang, HP_N_Netto, NP_Zugang, NP_N_Netto, HP_N_Brutto, BiogasVerlust, IstPflanzlich, IsBiogas");
    // Maize silage into the plant: 2000 t x 4.5 = 9000 kg N, 5 % = 450; digestate 2000 x 4.5 x 3 % = 270.
    db.posten(6, 2018, 8, biogas, QStringLiteral("2000, 4.5, 0, 0, 4.5, 3, 1, 1"));
    // Slurry into the plant, not of plant origin: digestate 1000 x 4 x 5 % = 200 only.
    db.posten(6, 2018, 4, biogas, QStringLiteral("1000, 3, 0, 0, 4, 5, 0, 1"));
    // Plant fertiliser with by-product: (100 x 2 + 50 x 2) x 5 % = 15; digestate 100 x 2 x 10 % = 20.
    db.posten(6, 2018, 5, biogas, QStringLiteral("100, 2, 50, 2, 2, 10, 1, 1"));
    // Empty by-product quantity and loss rate count as 0: 100 x 1 x 5 % = 5; digestate 0.
    db.posten(6, 2018, 8, biogas, QStringLiteral("100, 1, null, 3, 1, null, 1, 1"));
    // Not counted: a group-6 biogas input, a feed not for biogas, another farm.
    db.posten(6, 2018, 6, biogas, QStringLiteral("500, 4, 0, 0, 4, 5, 1, 1"));
    db.posten(6, 2018, 8, biogas, QStringLiteral("500, 4, 0, 0, 4, 5, 1, 0"));
    db.posten(8, 2018, 8, biogas, QStringLiteral("500, 4, 0, 0, 4, 5, 1, 1"));
    // Roughage: (50 - 30) x 5 x 10 % = 10 and (0 - 40) x 4 x 10 % = -16, together -6.
    db.posten(6, 2018, 11, QStringLiteral("HP_Zugang, HP_Abgang, HP_N_Netto"), QStringLiteral("30, 50, 5"));
    db.posten(6, 2018, 11, QStringLiteral("HP_Zugang, HP_Abgang, HP_N_Netto"), QStringLiteral("40, 0, 4"));

    // Own: 500 t x 5 x 10 % = 250 and 200 t x 4 x 15 % = 120, together 370.
    db.duenger(6, 2018, 1, 500, 5, 10);
    db.duenger(6, 2018, 1, 200, 4, 15);
    // Taken in: 300 t x 6 x 12 % = 216.
    db.duenger(6, 2018, 2, 300, 6, 12);
    // Source never chosen: counts in neither line.
    db.duenger(6, 2018, QVariant(), 1000, 5, 10);
    db.duenger(6, 2017, 1, 1000, 5, 10);
}

} // namespace

TEST(ZulBilanzwert, VollstaendigeBerechnung)
{
    ZulDatenbank db;
    vollerBetrieb(db);
    const std::optional<ZulBilanzwert> z = ZulBilanzwertErmitteln(db.con, 6, 2018);
    ASSERT_TRUE(z);
    EXPECT_DOUBLE_EQ(z->Par_17, 3000);                // (40 + 20) x 50
    EXPECT_DOUBLE_EQ(z->Par_18, 1400);                // 1200 + 200
    EXPECT_DOUBLE_EQ(z->Par_19, 470);                 // 450 + 15 + 5
    EXPECT_DOUBLE_EQ(z->Par_20, 490);                 // 270 + 200 + 20
    EXPECT_DOUBLE_EQ(z->Par_21, 370);                 // 250 + 120
    EXPECT_DOUBLE_EQ(z->Par_22, 216);
    EXPECT_DOUBLE_EQ(z->Par_23, 346.5);               // 300 x 1.175 - 6
    EXPECT_DOUBLE_EQ(z->Par_24, 250);
    EXPECT_DOUBLE_EQ(z->Par_25, 6542.5);              // 3000 + 1400 + 470 + 490 + 370 + 216 + 346.5 + 250
    EXPECT_DOUBLE_EQ(z->wert(25), z->Par_25);
    EXPECT_DOUBLE_EQ(z->wert(19), z->Par_19);
}

TEST(ZulBilanzwert, NurFlaecheErgibtFuenfzigJeHektar)
{
    ZulDatenbank db;
    db.jahr(6, 2018, 40, 20);
    const std::optional<ZulBilanzwert> z = ZulBilanzwertErmitteln(db.con, 6, 2018);
    ASSERT_TRUE(z);
    EXPECT_DOUBLE_EQ(z->Par_17, 3000);
    for (int nr = 18; nr <= 24; ++nr)
        EXPECT_EQ(z->wert(nr), 0) << nr;
    EXPECT_DOUBLE_EQ(z->Par_25, 3000);
}

TEST(ZulBilanzwert, OhneJahresdatensatzKeinWert)
{
    ZulDatenbank db;
    db.jahr(6, 2017, 40, 20);
    EXPECT_FALSE(ZulBilanzwertErmitteln(db.con, 6, 2018));
}

TEST(ZulBilanzwert, LeereFlaechenZaehlenAlsNull)
{
    ZulDatenbank db;
    // Grassland empty: 40 x 50 = 2000. Field forage empty, roughage grassland 10: share 10 / (0 + 10) = 1,
    // surcharge 1.25, as the year record shows it; one ruminant all year with 80 kg N: 8 x 1.25 = 10.
    db.jahr(6, 2018, 40, QVariant());
    db.sql(QStringLiteral("update DuengeJahr set GFFlaecheAckerfutter = null, GFFlaecheGruenland = 10"));
    db.tier(6, 2018, 7, QStringLiteral("GuelleTiere, GuelleTage, GF_N, IsGrobfutterfresser"),
            QStringLiteral("1, 365, 80, 1"));
    const std::optional<ZulBilanzwert> z = ZulBilanzwertErmitteln(db.con, 6, 2018);
    ASSERT_TRUE(z);
    EXPECT_DOUBLE_EQ(z->Par_17, 2000);
    EXPECT_DOUBLE_EQ(z->Par_23, 10);
}

TEST(ZulBilanzwert, GrobfutterTeileUnabhaengig)
{
    ZulBilanzwertEingaben e;
    // Ruminants without any roughage item: 20 animals x 365 days / 365 x 50 kg N x 10 % = 100,
    // x 1.15 (no roughage area) = 115.
    TierhaltungZeile rinder;
    rinder.GuelleTiere = 20;
    rinder.GuelleTage = 365;
    rinder.GF_N = 50;
    rinder.IsGrobfutterfresser = true;
    e.tiere.push_back(rinder);
    EXPECT_DOUBLE_EQ(ZulBilanzwertBerechnen(e).Par_23, 115);
    // The average of 0.5 animals stays unrounded here (the sub-page shows 0):
    // 0.5 x 50 x 10 % x 1.15 = 2.875.
    e.tiere.front().GuelleTiere = 0.5;
    EXPECT_DOUBLE_EQ(ZulBilanzwertBerechnen(e).Par_23, 2.875);

    // Roughage items without ruminants: (30 - 10) x 6 x 10 % = 12.
    ZulBilanzwertEingaben nurPosten;
    PostenZeile heu;
    heu.StoffGruppeNr = sgGrobfutter;
    heu.HP_Zugang = 10;
    heu.HP_Abgang = 30;
    heu.HP_N_Netto = 6;
    nurPosten.posten.push_back(heu);
    EXPECT_DOUBLE_EQ(ZulBilanzwertBerechnen(nurPosten).Par_23, 12);
}

TEST(ZulBilanzwert, ZeilentexteDerSeite)
{
    const QStringList& z = ZulBilanzwertZeilen();
    ASSERT_EQ(z.size(), 9);
    EXPECT_EQ(z[2], QStringLiteral("3. Stickstoffverluste bei der Lagerung von Gärsubstraten pflanzllicher Herkunft in "
                                   "Biogasbetrieben"));
    EXPECT_EQ(z[8], QStringLiteral("9. Bilanzwert je Betrieb Summe der Werte aus den Zeilen 1 bis 8"));
}

namespace {

struct JahrMitDatenmenge {
    ZulDatenbank db;
    tv::DbDataSet dsJahr;
    JahrMitDatenmenge()
    {
        db.jahr(6, 2018, 40, 20);
        dsJahr.setConnection(&db.con);
        dsJahr.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = 6 order by 2"));
        dsJahr.open();
    }
    QVariant gespeichert(int nr)
    {
        return db.wert(QStringLiteral("select Par_%1 from DuengeJahr where BetriebsNr = 6").arg(nr));
    }
};

} // namespace

TEST(ZulBilanzwert, UebergabeInDenJahresdatensatz)
{
    JahrMitDatenmenge j;
    std::optional<ZulBilanzwert> z = ZulBilanzwertErmitteln(j.db.con, 6, 2018);
    ASSERT_TRUE(z);
    ZulBilanzwertUebergeben(j.dsJahr, z);
    EXPECT_FALSE(j.dsJahr.isEditing());
    EXPECT_DOUBLE_EQ(j.gespeichert(17).toDouble(), 3000);
    EXPECT_DOUBLE_EQ(j.gespeichert(25).toDouble(), 3000);
    EXPECT_DOUBLE_EQ(j.gespeichert(20).toDouble(), 0);
    EXPECT_FALSE(j.gespeichert(20).isNull());
    EXPECT_TRUE(j.gespeichert(16).isNull());

    // Without a value every line is emptied.
    ZulBilanzwertUebergeben(j.dsJahr, std::nullopt);
    for (int nr = 17; nr <= 25; ++nr)
        EXPECT_TRUE(j.gespeichert(nr).isNull()) << nr;
}

TEST(ZulBilanzwert, MisslungeneUebergabeBehaeltDieWerte)
{
    JahrMitDatenmenge j;
    j.db.sql(QStringLiteral("update DuengeJahr set Par_25 = 1234"));
    j.dsJahr.requery();
    j.db.sql(QStringLiteral("create trigger Gesperrt before update on DuengeJahr begin "
                            "select raise(abort, 'gesperrt'); end"));
    SkriptMeldungen skript;
    ZulBilanzwert z;
    z.Par_25 = 99;
    ZulBilanzwertUebergeben(j.dsJahr, z);
    EXPECT_EQ(skript.hinweise.size(), 1);
    EXPECT_FALSE(j.dsJahr.isEditing());
    EXPECT_DOUBLE_EQ(j.dsJahr.fieldByName(QStringLiteral("Par_25")).asFloat(), 1234);
    EXPECT_DOUBLE_EQ(j.gespeichert(25).toDouble(), 1234);
}
