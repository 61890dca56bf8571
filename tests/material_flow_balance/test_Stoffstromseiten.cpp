// The decisions of the material-flow window's entry pages without a window:
// what each page shows and adds, the record filter of the permitted-value
// sub-pages, the animal, egg and loss rules, and the copy statements over a
// small database.

#include "StoffstromDatenbank.h"

#include "material_flow_balance/Stoffstromseiten.h"

#include "foundation/data/ADOModDataSet.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Stoffstrom;

namespace {

// One entry page or sub-page, with the record filter it sets and the group and sub-group that a
// new item on it gets.
struct Seitenfall {
    const char* name;
    int seite;
    int unterseite;
    const char* filter;
    int gruppe;
    int unterGruppe; // 0: none
};

// The animal page splits by sub-page: sub-page 0 filters sub-group 2 and sub-page 1 filters
// sub-group 1, so sub-page and sub-group numbers differ. In this table only the group-7 rows carry
// a sub-group.
const Seitenfall kSeitenfaelle[] = {
    {"Kulturen", kSeiteKulturen, 0, "StoffGruppeNr = 1", 1, 0},
    {"Saatgut", kSeiteSaatgut, 0, "StoffGruppeNr = 10", 10, 0},
    {"Leguminosen", kSeiteLeguminosen, 0, "StoffGruppeNr = 2", 2, 0},
    {"Mineralduenger", kSeiteMineralduenger, 0, "StoffGruppeNr = 3", 3, 0},
    {"TierischeErzeugnisse", kSeiteTiere, 0, "StoffGruppeNr = 7 and StoffUnterGruppeNr = 2", 7, 2},
    {"Nutztiere", kSeiteTiere, 1, "StoffGruppeNr = 7 and StoffUnterGruppeNr = 1", 7, 1},
    {"Wirtschaftsduenger", kSeiteWirtschaftsduenger, 0, "StoffGruppeNr = 4", 4, 0},
    {"SonstigeOrganische", kSeiteSonstDuenger, 0, "StoffGruppeNr = 5", 5, 0},
    {"SonstigeStoffe", kSeiteSonstDuenger, 1, "StoffGruppeNr = 6", 6, 0},
    {"Futter", kSeiteFutter, 0, "StoffGruppeNr = 8", 8, 0},
    {"Grobfutter", kSeiteFutter, 1, "StoffGruppeNr = 11", 11, 0},
    {"Verluste", kSeiteVerluste, 0, "StoffGruppeNr = 9", 9, 0},
    // Pages without items leave the filter and add nothing.
    {"TiereGve", kSeiteTiereGve, 0, "", 0, 0},
    {"ZulBilanzwert", kSeiteZulBilanzwert, 3, "", 0, 0},
    {"Bilanz", kSeiteBilanz, 0, "", 0, 0},
};

class Seiten : public ::testing::TestWithParam<Seitenfall> {};

} // namespace

TEST_P(Seiten, FilterUndNeuerPosten)
{
    const Seitenfall& f = GetParam();
    EXPECT_EQ(SsSeitenFilter(f.seite, f.unterseite), QString::fromLatin1(f.filter));
    const SsNeuerPosten p = SsSeitenPosten(f.seite, f.unterseite);
    EXPECT_EQ(p.gruppe, f.gruppe);
    // A missing sub-group counts as 0 through value_or, so "no sub-group" and "sub-group 0" pass
    // alike.
    EXPECT_EQ(p.unterGruppe.value_or(0), f.unterGruppe);
}

// The third argument names each instance after its row's name, so a failure shows the page by
// name.
INSTANTIATE_TEST_SUITE_P(JeSeite, Seiten, ::testing::ValuesIn(kSeitenfaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Stoffstromseiten, BiogasFilterDerBilanzwertSeiten)
{
    struct {
        int modus, gruppe;
        bool pflanzlich, biogas, erwartet;
    } const faelle[] = {
        {0, 1, false, false, true},  {0, 9, true, true, true},    {1, 4, true, true, true},
        {1, 6, true, true, true},    {1, 999, true, true, true},  {1, 11, true, true, false},
        {1, 8, false, true, false},  {1, 8, true, false, false},  {2, 8, false, true, true},
        {2, 5, true, true, true},    {2, 999, true, true, false}, {2, 3, false, true, false},
        {2, 4, false, false, false}, {7, 3, false, false, true},
    };
    // Each case is modus, group, plant flag, biogas flag and the expected verdict. In modus 1,
    // group 11 is refused even with both flags set, while group 999 is accepted; in modus 2, group
    // 999 is refused. Modus 7 accepts group 3 with both flags clear.
    for (const auto& c : faelle)
        EXPECT_EQ(GabenFilterAkzeptiert(c.modus, c.gruppe, c.pflanzlich, c.biogas), c.erwartet)
            << c.modus << "/" << c.gruppe << "/" << c.pflanzlich << "/" << c.biogas;

    EXPECT_EQ(SsBilanzwertSeitenFilter(kBwTierhaltung).tierFilter, QStringLiteral("GruppenNr = 7"));
    // kBwSubstrate gives a present but empty gaben filter; kBwDuenger below leaves it unset, and
    // the two are checked as different results.
    EXPECT_EQ(SsBilanzwertSeitenFilter(kBwSubstrate).gabenModus, 1);
    EXPECT_EQ(SsBilanzwertSeitenFilter(kBwSubstrate).gabenFilter, QString());
    EXPECT_EQ(SsBilanzwertSeitenFilter(kBwGaerreste).gabenModus, 2);
    EXPECT_EQ(SsBilanzwertSeitenFilter(kBwGrobfutterTiere).tierFilter,
              QStringLiteral("(IsGrobfutterfresser = True and GruppenNr = 7 )"));
    EXPECT_EQ(SsBilanzwertSeitenFilter(kBwGrobfutterSaldo).gabenFilter, QStringLiteral("StoffGruppeNr = 11"));
    EXPECT_FALSE(SsBilanzwertSeitenFilter(kBwDuenger).gabenFilter.has_value());
    EXPECT_EQ(SsBilanzwertSeitenFilter(kBwErgebnis).gabenModus, 0);
}

TEST(Stoffstromseiten, TierregelnGewichteUndEier)
{
    EXPECT_DOUBLE_EQ(TierMenge(25, 300), 7.5);
    // 165 = 300 x 55 / 100, and LebendgewichtAusSchlachtgewicht reverses it: 165 x 100 / 55 = 300.
    EXPECT_DOUBLE_EQ(Schlachtgewicht(300, 55), 165);
    // A zero or null yield gives a slaughter weight of 0. The reverse direction instead returns no
    // value when either input is zero or null.
    EXPECT_EQ(Schlachtgewicht(300, 0), 0);
    EXPECT_EQ(Schlachtgewicht(300, QVariant()), 0);
    EXPECT_DOUBLE_EQ(LebendgewichtAusSchlachtgewicht(165, 55).value_or(-1), 300);
    EXPECT_FALSE(LebendgewichtAusSchlachtgewicht(165, 0).has_value());
    EXPECT_FALSE(LebendgewichtAusSchlachtgewicht(0, 55).has_value());
    EXPECT_FALSE(LebendgewichtAusSchlachtgewicht(165, QVariant()).has_value());
    // The slaughter-weight field is locked for any yield that is not positive, null included.
    EXPECT_TRUE(SchlachtgewichtSperren(0));
    EXPECT_TRUE(SchlachtgewichtSperren(-3));
    EXPECT_TRUE(SchlachtgewichtSperren(QVariant()));
    EXPECT_FALSE(SchlachtgewichtSperren(55));

    // Product 19 is entered as eggs and clears both main-product quantities. Milk (2) clears only
    // NP_Zugang, and a null product is not eggs.
    const TierProduktEingabe eier = TierProduktEingabeFuer(19);
    EXPECT_TRUE(eier.eier);
    EXPECT_EQ(eier.leeren, (QStringList{QStringLiteral("HP_Zugang"), QStringLiteral("HP_Abgang")}));
    const TierProduktEingabe milch = TierProduktEingabeFuer(2);
    EXPECT_FALSE(milch.eier);
    EXPECT_EQ(milch.leeren, QStringList{QStringLiteral("NP_Zugang")});
    EXPECT_FALSE(TierProduktEingabeFuer(QVariant()).eier);
}

TEST(Stoffstromseiten, VerlustKategorienUndLeguminosenbezug)
{
    // Categories are looked up by numbers 1 to 7; 0 and 8 return nothing.
    ASSERT_EQ(SsVerlustKategorien().size(), 7);
    const auto gemuese = SsVerlustKategorie(1);
    ASSERT_TRUE(gemuese);
    EXPECT_EQ(gemuese->StoffName, QStringLiteral("Gemüsekulturen"));
    EXPECT_EQ(gemuese->HP_N_Netto, 60.0);
    EXPECT_EQ(gemuese->KATEGORIE_JAHR, QStringLiteral("Fläche (ha)"));
    for (int k : {5, 6}) {
        EXPECT_EQ(SsVerlustKategorie(k)->KATEGORIE_JAHR, QStringLiteral("Anzahl Tiere/Stallplätze")) << k;
        EXPECT_EQ(SsVerlustKategorie(k)->HP_N_Netto, 0.0);
    }
    EXPECT_EQ(SsVerlustKategorie(7)->StoffName, QStringLiteral("Nicht zu vertretende Ernteausfälle"));
    EXPECT_FALSE(SsVerlustKategorie(0));
    EXPECT_FALSE(SsVerlustKategorie(8));

    // Reference 1 is per hectare in kg/ha and 0 is per dt in dt FM; null and 2 give no reference.
    EXPECT_FALSE(SsLegumBezugVon(QVariant()));
    EXPECT_FALSE(SsLegumBezugVon(2));
    EXPECT_TRUE(SsLegumBezugVon(1)->jeHektar);
    EXPECT_EQ(SsLegumBezugVon(1)->LegumGehalt, QStringLiteral("(kg/ha)"));
    EXPECT_FALSE(SsLegumBezugVon(0)->jeHektar);
    EXPECT_EQ(SsLegumBezugVon(0)->LegumMenge, QStringLiteral("(dt FM)"));
}

// The copy of an animal product touches only the row named, takes the
// farm's own entry, and keeps eggs and tonnes apart.
TEST(Stoffstromseiten, TierproduktKopieNurFuerDieZeile)
{
    // Farm 3 has a differing pig entry with another origin. The expected 25.6 rather than 99 shows
    // that the copy takes farm 2's own master row.
    StoffstromDatenbank t;
    t.sql(QStringLiteral("insert into S_TierischeProdukte (BetriebsNr, P_NR, Produkt, N_kg_t, P_kg_t, PGruppen_NR, "
                         "Ausschlachtung, Herkunft_Nr) values (2, 19, 'Eier', 1.19, 0.11, 2, 0, 1), "
                         "(2, 7, 'Schweine', 25.6, 5.1, 1, 79, 1), (3, 7, 'Schweine anders', 99, 9, 1, 0, 2)"));
    // Rows 1 and 2 are identical, so only the ID parameter decides which one is touched.
    t.sql(QStringLiteral("insert into SSTRGabenEntzuege (ID, BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, HP_Zugang, "
                         "HP_Abgang, NP_Abgang, SchlachtgewichtAb) values (1, 2, 2024, 7, 19, 5, 6, 0, 80), "
                         "(2, 2, 2024, 7, 19, 5, 6, 0, 80), (3, 2, 2024, 7, 7, 1, 2, 300, 80)"));
    const QVariantMap p1{{QStringLiteral("BNr"), 2}, {QStringLiteral("ID"), 1}};
    SQLAusfuehren(t.con, SsStammkopieSql(7), p1);
    // The egg copy zeroes both main quantities, moves N 1.19 to the by-product line and sets
    // sub-group 2. PRODUKT_1 comes out as an empty string, because in SQLite a null would make the
    // whole concatenation null.
    EXPECT_EQ(t.wert(QStringLiteral("select StoffName || '|' || HP_Zugang || '|' || HP_Abgang || '|' || NP_N_Netto "
                                    "|| '|' || HP_N_Netto || '|' || PRODUKT_2 || '|' || PRODUKT_1 || '|' || "
                                    "SchlachtgewichtAb || '|' || StoffUnterGruppeNr from SSTRGabenEntzuege where ID = 1"))
                  .toString(),
              QStringLiteral("Eier|0.0|0.0|1.19|0.0|Hühnereier||0.0|2"));
    // Row 2 keeps its null StoffName, so the copy changed nothing outside row 1.
    EXPECT_TRUE(t.wert(QStringLiteral("select StoffName from SSTRGabenEntzuege where ID = 2")).isNull());
    SQLAusfuehren(t.con, SsStammkopieSql(7), {{QStringLiteral("BNr"), 2}, {QStringLiteral("ID"), 3}});
    // For pigs, HP_Zugang 1 stays, NP_Abgang 300 is zeroed, N 25.6 goes to the main line,
    // slaughter weight 80 is kept and the yield 79 comes from the master row.
    EXPECT_EQ(t.wert(QStringLiteral("select StoffName || '|' || HP_Zugang || '|' || NP_Abgang || '|' || HP_N_Netto "
                                    "|| '|' || PRODUKT_1 || '|' || SchlachtgewichtAb || '|' || Ausschlachtung "
                                    "from SSTRGabenEntzuege where ID = 3"))
                  .toString(),
              QStringLiteral("Schweine|1.0|0.0|25.6|Nutztiere|80.0|79.0"));
}

// The take-over copies the year's organic fertilisers taken in, not those of
// biogas plants, of other groups, years or farms; a second run adds them
// again under new keys.
TEST(Stoffstromseiten, DuengerUebernahme)
{
    // Of the six rows only A and B match: C is biogas, D is group 3, E is another year and F is
    // another farm.
    StoffstromDatenbank t;
    t.sql(QStringLiteral(
        "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, HP_Zugang, "
        "HP_N_Brutto, Aufbringverluste, Aufbringverluste2020, IsBiogas) values "
        "(2, 2019, 4, 1, 'A', 10, 3, 15, 10, 0), (2, 2019, 5, 2, 'B', 20, 4, 12, 6, 0), "
        "(2, 2019, 4, 3, 'C', 30, 5, 15, 10, 1), (2, 2019, 3, 4, 'D', 40, 6, 0, 0, 0), "
        "(2, 2020, 4, 1, 'E', 50, 3, 15, 10, 0), (3, 2019, 4, 1, 'F', 60, 3, 15, 10, 0)"));
    const QVariantMap p{{QStringLiteral("BNr"), 2}, {QStringLiteral("Jahr"), 2019}};
    SQLAusfuehren(t.con, SsDuengerUebernahmeSql(), p);
    EXPECT_EQ(t.wert(QStringLiteral("select group_concat(Kultur || ':' || Menge || ':' || N_Brutto || ':' || "
                                    "N_VerlusteAusbring || ':' || GruppenNr || ':' || ArtNr || ':' || "
                                    "coalesce(Quelle, '-'), ' ') from (select * from AusbringeungDMeigene order by ID)"))
                  .toString(),
              QStringLiteral("A:10.0:3.0:15.0:4:1:- B:20.0:4.0:12.0:5:2:-"));
    SQLAusfuehren(t.con, SsDuengerUebernahmeSql(), {{QStringLiteral("BNr"), 2}, {QStringLiteral("Jahr"), 2020}});
    // In 2020 the loss is taken from Aufbringverluste2020 (10), while the 2019 rows above took
    // Aufbringverluste (15 and 12).
    EXPECT_EQ(t.wert(QStringLiteral("select N_VerlusteAusbring from AusbringeungDMeigene where Kultur = 'E'")).toDouble(), 10.0);
    // Repeating 2019 adds A and B again, giving 2 + 1 + 2 = 5 rows with 5 distinct IDs, so nothing
    // is deduplicated.
    SQLAusfuehren(t.con, SsDuengerUebernahmeSql(), p);
    EXPECT_EQ(t.wert(QStringLiteral("select count(distinct ID) || '/' || count(*) from AusbringeungDMeigene")).toString(),
              QStringLiteral("5/5"));
}
