// The copy statements of the entry pages over a small database: what each
// group takes from its master entry, by farm and year.

#include "FlTestdatenbank.h"
#include "field_balance/Flaechenbilanzseiten.h"
#include "foundation/data/ADOModDataSet.h"

#include <gtest/gtest.h>

namespace {

// Farm 2 has the entries; farm 3 has the same keys with other values.
const QString kStamm = QStringLiteral(
    "insert into Betriebe (ID, Betriebsname) values (2, 'A'), (3, 'B');"
    "insert into S_Kulturen (BetriebsNr, FA_NR, KULTUR, HP_NP_Verh, HP_TM, HP_N, HP_P, HP_K, NPGP_N, PRODUKT_2, Herkunft_Nr)"
    " values (2, 10, 'Weizen', 0.8, 86, 1.8, 0.35, 0.5, 0.5, 'Nebenprodukt', 1), (3, 10, 'Fremd', 9, 9, 9, 9, 9, 9, 'x', 2);"
    "insert into S_OrgDung (BetriebsNr, OrgDngNummer, OrgDngGrpNummer, OrgDng, NT, Abzug, P, K, D_Kuerzel)"
    " values (2, 41, 1, 'ohne', 5, null, 1, 3, 'RG'), (2, 42, 1, 'null', 5, 0, 1, 3, 'RG'),"
    " (2, 43, 1, 'hundert', 5, 100, 1, 3, 'RG'), (2, 44, 1, 'zwanzig', 5, 20, 1, 3, 'RG'),"
    " (2, 51, 5, 'Kompost ohne', 6, null, 1, 2, 'KO'), (2, 52, 5, 'Kompost 20', 6, 20, 1, 2, 'KO');"
    "insert into S_Tiere (BetriebsNr, TA_NR, TIERART, N_ANFALL, VERLUST_STALL_STALLMIST, VERLUST_STALL_GUELLE,"
    " VERLUST_STALL_FELD_STALLMIST, VERLUST_STALL_FELD_GUELLE, VERLUST_STALL_FELD_GUELLE_2020, VERLUST_WEIDE,"
    " IsGrobfutterfresser) values (2, 70, 'Kuh', 120, 80, 85, 60, 75, 70, 25, 1);");

// Describes one parameterised case: which entry-page group and master entry to copy, for which
// year, and which column of the target row to read back.
struct Fall {
    const char* name;
    int gruppe;
    int artNr;
    int jahr;
    const char* spalte;
    // NaN is the marker for an expected NULL, checked with std::isnan rather than compared.
    double soll; // NaN: stays empty
};

class Stammkopie : public ::testing::TestWithParam<Fall> {};

} // namespace

// Each case builds the same database, so no case sees another's writes.
TEST_P(Stammkopie, CopiesTheFarmsEntry)
{
    const Fall& f = GetParam();
    FlTestdatenbank t(kStamm);
    // Two identical target rows for farm 2 with area 7; an entry number of 0 is written as NULL,
    // which is how a row with no entry picked is stored.
    t.con.ausfuehren(QStringLiteral("insert into GabenEntzuege (ID, BetriebsNr, Jahr, GruppenNr, ArtNr, FlaecheHP) "
                                    "values (1, 2, ?, ?, ?, 7), (2, 2, ?, ?, ?, 7)"),
                     {f.jahr, f.gruppe, f.artNr ? QVariant(f.artNr) : QVariant(), f.jahr, f.gruppe,
                      f.artNr ? QVariant(f.artNr) : QVariant()});
    // The statement is bound to farm 2 and row ID 1 only. Farm 3 holds the same entry keys with
    // values of 9 and 'Fremd', so a wrong farm join would show up as those values.
    SQLAusfuehren(t.con, FlStammkopieSql(f.gruppe), {{QStringLiteral("BNr"), 2}, {QStringLiteral("ID"), 1}});
    // The column name comes from the case table and is spliced into the SQL text, so it must be a
    // literal column name.
    const QVariant ist = t.con.wert(QStringLiteral("select %1 from GabenEntzuege where ID = 1").arg(QLatin1String(f.spalte)));
    if (std::isnan(f.soll))
        EXPECT_TRUE(ist.isNull()) << ist.toString().toStdString();
    else
        EXPECT_NEAR(ist.toDouble(), f.soll, 1e-12);
    // Only the row named is touched.
    EXPECT_TRUE(t.con.wert(QStringLiteral("select Kultur from GabenEntzuege where ID = 2")).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Gruppen, Stammkopie,
    ::testing::Values(
        Fall{"crop_ratio_from_the_crop", 1, 10, 2020, "NP_HP_Verh", 0.8},
        Fall{"crop_of_this_farm", 1, 10, 2020, "N_H", 1.8},
        Fall{"crop_areas_start_at_0", 1, 10, 2020, "FlaecheHP", 0},
        Fall{"no_entry_picked_changes_nothing", 1, 0, 2020, "FlaecheHP", 7},
        Fall{"manure_without_loss_10_percent", 4, 41, 2020, "N_VerlusteAusbring", 10},
        Fall{"manure_without_loss_net_N", 4, 41, 2020, "N_H", 4.5},
        Fall{"manure_loss_0_counts_10", 4, 42, 2020, "N_N", 4.5},
        Fall{"manure_loss_100_counts_10", 4, 43, 2020, "N_VerlusteAusbring", 10},
        Fall{"manure_loss_20", 4, 44, 2020, "N_H", 4},
        Fall{"manure_loss_20_corrected", 4, 44, 2020, "N_N", 4},
        Fall{"other_organic_without_loss_0_percent", 5, 51, 2020, "N_VerlusteAusbring", 0},
        Fall{"other_organic_without_loss_full_N", 5, 51, 2020, "N_H", 6},
        Fall{"other_organic_loss_20", 5, 52, 2020, "N_H", 4.8},
        Fall{"other_organic_no_by_product_N", 5, 52, 2020, "N_N", 0},
        Fall{"slurry_2019_older_column", 7, 70, 2019, "N_VerlusteGuelle", 25},
        Fall{"slurry_2020_column_of_2020", 7, 70, 2020, "N_VerlusteGuelle", 30},
        Fall{"slurry_stall_loss", 7, 70, 2019, "N_VerlusteGuelleStall", 15},
        Fall{"solid_manure_stall_and_field", 7, 70, 2019, "N_VerlusteFestmist", 40},
        Fall{"animals_leave_the_origin_empty", 7, 70, 2020, "Herkunft_Nr", std::nan("")}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(Flaechenbilanzseiten, PagesFilterAndAddTheirGroups)
{
    struct Seite {
        int seite, unterseite, gruppe;
        const char* filter;
    };
    // Each row lists page, subpage, expected group and expected filter. Page 6/0 returns group 0
    // and filters on roughage eaters in group 7. Page 8 has neither a group nor a filter.
    const Seite seiten[] = {{0, 0, 1, "GruppenNr = 1"}, {3, 0, 7, "GruppenNr = 7"},
                            {4, 0, 4, "GruppenNr = 4"}, {5, 0, 5, "GruppenNr = 5"},
                            {5, 1, 6, "GruppenNr = 6"}, {6, 0, 0, "IsGrobfutterfresser = True and GruppenNr = 7"},
                            {6, 1, 8, "GruppenNr = 8"}, {7, 0, 9, "GruppenNr = 9"},
                            {8, 0, 0, ""}};
    for (const Seite& s : seiten) {
        // The page number is streamed so a failing row can be identified.
        EXPECT_EQ(FlSeitenFilter(s.seite, s.unterseite), QString::fromLatin1(s.filter)) << s.seite;
        EXPECT_EQ(FlSeitenGruppe(s.seite, s.unterseite), s.gruppe) << s.seite;
    }
    EXPECT_EQ(FlVerlustKategorie(5)->KATEGORIE_JAHR, QStringLiteral("Anzahl Tiere/Stallplätze"));
    EXPECT_EQ(FlVerlustKategorie(6)->KATEGORIE_JAHR, QStringLiteral("Anzahl Tiere/Stallplätze"));
    EXPECT_EQ(FlVerlustKategorie(7)->KATEGORIE_JAHR, QStringLiteral("Fläche (ha)"));
    EXPECT_DOUBLE_EQ(FlVerlustKategorie(2)->N_H, 0);
    // Category 8 returns an empty result, which converts to false.
    EXPECT_FALSE(FlVerlustKategorie(8));
    EXPECT_TRUE(FlVerlustHinweis(2).isEmpty());
    // Only the product text "Nebenprodukt" yields a value, surrounding blanks ignored: 50 × 0.9 =
    // 45. "Stroh" yields none.
    EXPECT_FALSE(FlNebenproduktErtrag(QStringLiteral("Stroh"), 50, 0.9));
    EXPECT_DOUBLE_EQ(*FlNebenproduktErtrag(QStringLiteral(" Nebenprodukt "), 50, 0.9), 45);
    // A factor of 0 gives a yield of 0.
    EXPECT_DOUBLE_EQ(FlErtrag(80, 0), 0);
}
