// The preselection's decisions without its window: lists, group filters,
// farming type, naming rule, business keys, selection writes, conversions and
// calculated fields, on the shipped database.

#include "Versuchsbetriebe.h"

#include "preselection/Auswahllisten.h"
#include "preselection/Stammlisten.h"
#include "preselection/Umrechnungen.h"

#include "foundation/data/ADOModDataSet.h"

#include "support/SkriptDialoge.h"

#include <gtest/gtest.h>

#include <set>

using namespace Vorauswahl;

namespace {

// A list of farm 2 opened as the window opens it.
struct Offen {
    // The open dataset; it stays with the object so a test can filter, edit, append and post on it
    // after construction.
    TADODataSetMod ds;
    // og is the farming-type choice passed through to datenmengeOeffnen; bwAlle opens without the
    // window's conventional/organic narrowing.
    Offen(Versuchsbetriebe& db, Liste l, int og = bwAlle)
    {
        datenmengeEinrichten(l, ds);
        // After each post, schluesselSetzen writes the business key for list l. The key tests
        // below depend on this hook, which only this helper installs, so a dataset opened another
        // way would post rows without keys.
        ds.afterPost = [l](tv::DbDataSet& d) { schluesselSetzen(l, d); };
        // Opens for the fixture's farm with the chosen farming type; the count checks below
        // compare against BetriebsNr = 2.
        datenmengeOeffnen(ds, db.con, Versuchsbetriebe::kBetrieb, og);
    }
    // Collects one field of every row the dataset currently yields, so an active filter narrows
    // the result. It leaves the cursor at eof, so callers must reposition before editing.
    QStringList werte(const QString& feld)
    {
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.fieldByName(feld).asString();
        return r;
    }
};

// Returns the first column of the query's first row as an int. It is used here only for count(*)
// queries.
int anzahl(Versuchsbetriebe& db, const QString& sql)
{
    return db.con.wert(sql).toInt();
}

} // namespace

// Checks, for each visible list, the same items: the dataset opens, the declared columns, name
// field, key and group column exist, and the row count matches a direct count.
TEST(Stammlisten, EveryListOpensOnTheShippedDatabaseWithItsColumns)
{
    Versuchsbetriebe db;
    for (Liste l : sichtbareListen()) {
        const Stammliste& s = stammliste(l);
        SCOPED_TRACE(s.datenmenge.toStdString());
        Offen o(db, l);
        EXPECT_TRUE(o.ds.active());
        for (const Spalte& sp : s.spalten)
            EXPECT_NE(o.ds.findField(sp.feld), nullptr) << sp.feld.toStdString();
        EXPECT_NE(o.ds.findField(s.namensFeld), nullptr);
        EXPECT_NE(o.ds.findField(s.schluessel), nullptr);
        if (!s.gruppenSpalte.isEmpty()) {
            EXPECT_NE(o.ds.findField(s.gruppenSpalte), nullptr);
        }
        // The base text for re-sorting is the query without its order.
        EXPECT_FALSE(o.ds.CommandTextBasis().contains(QStringLiteral("order by")));
        // Only the animal list narrows further, to DueV = 1. tierSQL below falls back to that same
        // condition.
        EXPECT_EQ(o.ds.recordCount(),
                  anzahl(db, QStringLiteral("select count(*) from %1 where BetriebsNr = 2%2")
                                 .arg(s.tabelle, l == Liste::Tiere ? QStringLiteral(" and DueV = 1") : QString())));
    }
    // The loss table has no farm.
    TADODataSetMod verluste;
    // The loss list is opened from its own SQL rather than through datenmengeEinrichten. A farm
    // number is still passed, but the expected count covers the whole table.
    verluste.setCommandText(verlusteSQL());
    datenmengeOeffnen(verluste, db.con, 2);
    EXPECT_EQ(verluste.recordCount(), anzahl(db, QStringLiteral("select count(*) from S_OD_AusbringVerluste")));
}

// Code 0 yields an empty filter, meaning no filtering, and kAusgewaehlte yields the selection
// flag. Organic groups 5 and 999 test the preselection column OrgDngGrpNummer_Temp, while 6 tests
// OrgDngGrpNummer with >= and so catches every higher group too.
TEST(Stammlisten, FilterTextOfEveryButton)
{
    struct Fall {
        const char* name;
        Leiste leiste;
        int code;
        const char* text;
    };
    const Fall faelle[] = {
        {"crops cereals", Leiste::Kulturen, 100, "FA_GRUPPE = 100"},
        {"crops own", Leiste::Kulturen, 999, "FA_GRUPPE = 999"},
        {"crops all", Leiste::Kulturen, 0, ""},
        {"crops selected", Leiste::Kulturen, kAusgewaehlte, "Auswahl = 1"},
        {"minerals lime", Leiste::MinDung, 5, "DuengerGruppeNr = 5"},
        {"organic compost", Leiste::OrgDung, 5, "OrgDngGrpNummer_Temp = 5"},
        {"organic other", Leiste::OrgDung, 6, "OrgDngGrpNummer >= 6"},
        {"organic own", Leiste::OrgDung, 999, "OrgDngGrpNummer_Temp = 999"},
        {"animals pigs", Leiste::Tiere, 3, "TIERGRUPPE_NR = 3"},
        {"animals selected", Leiste::Tiere, kAusgewaehlte, "Auswahl = 1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(filterText(f.leiste, f.code), QString::fromUtf8(f.text));
    }
    // The bars as the window shows them, in order.
    QStringList titel;
    for (const Filterknopf& k : filterknoepfe(Leiste::Kulturen))
        titel << k.titel;
    // Fourteen crop buttons in window order, ending with the own, all and selected buttons.
    EXPECT_EQ(titel.join(QLatin1Char('|')),
              QStringLiteral("Getreide|Ölfrüchte|Hackfrüchte|Körnerlegum.|Ackerfutter|Grünland|Feldgemüse|"
                             "Heil-/Gewürz.|Obst-/Dauer.|Sonst./Ganz.|Zwischenfr.|Eigene|Alle|Ausgewählte"));
    EXPECT_EQ(filterknoepfe(Leiste::Tiere).size(), 8u);
    EXPECT_EQ(filterknoepfe(Leiste::OrgDung).size(), 9u);
    EXPECT_EQ(filterknoepfe(Leiste::MinDung).size(), 8u);
}

TEST(Stammlisten, OrganicFilterOtherTakesGroupsSixToEightWithOwnEntries)
{
    Versuchsbetriebe db;
    // Two own rows, both with OrgDngGrpNummer_Temp 999: one in fertiliser group 6, one in group 1.
    // Only the first should pass the ">= 6" filter.
    db.con.ausfuehren(QStringLiteral("insert into S_OrgDung (BetriebsNr, OrgDng, OrgDngGrpNummer, "
                                     "OrgDngGrpNummer_Temp, OEKO_GRUPPE) values (2, '_Pilzsubstrat', 6, 999, 1), "
                                     "(2, '_Eigengülle', 1, 999, 1)"));
    Offen o(db, Liste::OrgDung, bwAlle);
    o.ds.setFilter(filterText(Leiste::OrgDung, 6));
    o.ds.setFiltered(true);
    // Shipped: groups 6 (2 rows), 7 and 8, each conventional and organic.
    std::set<int> gruppen;
    for (o.ds.first(); !o.ds.eof(); o.ds.next())
        gruppen.insert(int(o.ds.fieldByName(QStringLiteral("OrgDngGrpNummer")).asInteger()));
    EXPECT_EQ(gruppen, (std::set<int>{6, 7, 8}));
    // The inserted group-6 row is one of the nine, so the shipped rows supply eight.
    EXPECT_EQ(o.ds.recordCount(), 9);
    EXPECT_TRUE(o.werte(QStringLiteral("OrgDng")).contains(QStringLiteral("_Pilzsubstrat")));
    // "Kompost" goes by the preselection group: compost is fertiliser group 6.
    o.ds.setFilter(filterText(Leiste::OrgDung, 5));
    EXPECT_EQ(o.werte(QStringLiteral("OrgDng")), (QStringList{"Kompost", "Kompost"}));
    o.ds.setFilter(filterText(Leiste::OrgDung, 999));
    // Filter 999 on OrgDngGrpNummer_Temp matches both inserted rows, whatever their fertiliser
    // group.
    EXPECT_EQ(o.ds.recordCount(), 2);
}

TEST(Stammlisten, FarmingTypeHidesRowsMarkedForTheOtherOnly)
{
    Versuchsbetriebe db;
    // Own crops with OEKO_GRUPPE 0, 1, 2 and null, all in group 999 so filter 999 isolates them
    // from the shipped rows.
    db.con.ausfuehren(QStringLiteral("insert into S_Kulturen (BetriebsNr, FA_GRUPPE, FA_NR, KULTUR, OEKO_GRUPPE) "
                                     "values (2, 999, 9001, '_nur öko', 0), (2, 999, 9002, '_nur konv', 1), "
                                     "(2, 999, 9003, '_zwei', 2), (2, 999, 9004, '_ohne', null)"));
    struct Fall {
        const char* name;
        int og;
        QStringList sichtbar;
    };
    const Fall faelle[] = {
        {"konventionell", bwKonventionell, {"_nur konv", "_zwei"}},
        {"ökologisch", bwOekologisch, {"_nur öko", "_zwei"}},
        {"Alle", bwAlle, {"_nur konv", "_nur öko"}},
    };
    // Each case expects exactly the listed rows in list order. The row with a null marking appears
    // in none of the three.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Offen o(db, Liste::Kulturen, f.og);
        o.ds.setFilter(filterText(Leiste::Kulturen, 999));
        o.ds.setFiltered(true);
        EXPECT_EQ(o.werte(QStringLiteral("KULTUR")), f.sichtbar);
    }
    // The choice the window opens with, from the year's marking.
    EXPECT_EQ(bewirtschaftungAusJahr(QVariant(1)), bwKonventionell);
    EXPECT_EQ(bewirtschaftungAusJahr(QVariant(0)), bwOekologisch);
    EXPECT_EQ(bewirtschaftungAusJahr(QVariant()), bwOekologisch); // farm without a year
    // A new row's OEKO_GRUPPE is 0 when there is no year marking, otherwise the marking itself.
    EXPECT_EQ(oekoGruppeNeu(QVariant()), 0);
    EXPECT_EQ(oekoGruppeNeu(QVariant(1)), 1);
}

// The prefix check looks at the untrimmed input, and trimming follows. So " _Hanf" does not start
// with "_", gets the prefix, and trimming then gives "__Hanf".
TEST(Stammlisten, NamingRuleOfOwnEntries)
{
    struct Fall {
        const char* name;
        const char* eingabe;
        const char* gespeichert;
    };
    const Fall faelle[] = {
        {"prefixed and trimmed", "  Hanf  ", "_Hanf"},
        {"already own", "_Hanf", "_Hanf"},
        {"leading blank is not a prefix", " _Hanf", "__Hanf"},
        {"empty stays empty", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(eigenerName(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.gespeichert));
    }
}

TEST(Stammlisten, PostingNamesOwnEntriesAndSetsTheFarmingTypeText)
{
    Versuchsbetriebe db;
    Offen o(db, Liste::Kulturen, bwAlle);
    // A shipped crop keeps its name, its farming-type text follows its marking.
    ASSERT_TRUE(o.ds.locate(QStringLiteral("FA_NR"), 55));
    o.ds.edit();
    o.ds.fieldByName(QStringLiteral("OEKO_NAME")).setAsString(QStringLiteral("falsch"));
    o.ds.post();
    EXPECT_EQ(db.con.wert(QStringLiteral("select KULTUR || '/' || OEKO_NAME from S_Kulturen where BetriebsNr = 2 "
                                         "and FA_NR = 55"))
                  .toString(),
              QStringLiteral("Kartoffel, Knolle/") + oekoName(db.con.wert(QStringLiteral(
                  "select OEKO_GRUPPE from S_Kulturen where BetriebsNr = 2 and FA_NR = 55"))));

    // An own crop of a farm whose year is organic.
    o.ds.append();
    o.ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(2);
    // neueZeile with year marking 0 supplies the defaults an organic farm's own crop gets. The
    // expected row shows them: OEKO_GRUPPE 0, "ökologisch", "dt FM", "Nebenprodukt", selected.
    for (const Vorgabe& v : neueZeile(Liste::Kulturen, QVariant(0)))
        o.ds.fieldByName(v.feld).setValue(v.wert);
    // The blanks are trimmed and the prefix added on post, giving "_Hanf".
    o.ds.fieldByName(QStringLiteral("KULTUR")).setAsString(QStringLiteral(" Hanf "));
    o.ds.post();
    const auto zeile = [&](const QString& spalten) {
        // Group 999 of farm 2 holds only this new row on the shipped data, so the single-value
        // read hits it.
        return db.con.wert(QStringLiteral("select %1 from S_Kulturen where BetriebsNr = 2 and FA_GRUPPE = 999")
                               .arg(spalten))
            .toString();
    };
    EXPECT_EQ(zeile(QStringLiteral("KULTUR || '|' || OEKO_GRUPPE || '|' || OEKO_NAME || '|' || MASEINHEIT || '|' || "
                                   "PRODUKT_2 || '|' || Auswahl")),
              QStringLiteral("_Hanf|0|ökologisch|dt FM|Nebenprodukt|1"));
}

// For each of seven lists, an own row named "Mittelding" must be stored as "_Mittelding", with the
// key column equal to its ID and the row selected.
TEST(Stammlisten, OwnEntryTakesItsRowIdentityAsBusinessKey)
{
    Versuchsbetriebe db;
    struct Fall {
        const char* name;
        Liste liste;
    };
    const Fall faelle[] = {
        {"crop", Liste::Kulturen},     {"legume", Liste::Leguminosen}, {"mineral", Liste::MinDung},
        {"organic", Liste::OrgDung},   {"feed", Liste::Futtermittel},  {"roughage", Liste::GrobFutter},
        {"product", Liste::TierProdukte},
    };
    for (const Fall& f : faelle) {
        const Stammliste& s = stammliste(f.liste);
        SCOPED_TRACE(f.name);
        Offen o(db, f.liste, bwAlle);
        // A sort order where the new row is neither first nor last.
        o.ds.setSortField(o.ds.findField(s.namensFeld));
        o.ds.append();
        o.ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(2);
        for (const Vorgabe& v : neueZeile(f.liste, QVariant(1)))
            o.ds.fieldByName(v.feld).setValue(v.wert);
        o.ds.fieldByName(s.namensSpalte).setAsString(QStringLiteral("Mittelding"));
        o.ds.post();
        const QString wo = QStringLiteral("from %1 where BetriebsNr = 2 and %2 = '_Mittelding'")
                               .arg(s.tabelle, s.namensSpalte);
        const qlonglong id = db.con.wert(QStringLiteral("select ID ") + wo).toLongLong();
        ASSERT_GT(id, 0);
        EXPECT_EQ(db.con.wert(QStringLiteral("select %1 ").arg(s.schluessel) + wo).toLongLong(), id);
        EXPECT_EQ(db.con.wert(QStringLiteral("select Auswahl ") + wo).toInt(), 1);
        // The posted row is current (crops and fertilisers after their re-read).
        EXPECT_EQ(o.ds.fieldByName(QStringLiteral("ID")).asInteger(), id);
        // A second post leaves the key alone.
        o.ds.edit();
        // The name is already prefixed, so the naming rule keeps it as is. The query therefore
        // still finds the row, and the key must not change on this second post.
        o.ds.fieldByName(s.namensSpalte).setAsString(QStringLiteral("_Mittelding"));
        o.ds.post();
        EXPECT_EQ(db.con.wert(QStringLiteral("select %1 ").arg(s.schluessel) + wo).toLongLong(), id);
    }
}

TEST(Stammlisten, KeyStatementErrorIsShownAndTheEntryKeepsNoKey)
{
    Versuchsbetriebe db;
    SkriptDialoge skript;
    // A shipped key equal to the identity the next own crop gets.
    const qlonglong naechste = db.con.wert(QStringLiteral("select seq + 1 from sqlite_sequence where name = "
                                                          "'S_Kulturen'"))
                                   .toLongLong();
    // Giving shipped crop 55 that number as FA_NR makes the key statement run in afterPost for the
    // new crop fail.
    db.con.ausfuehren(QStringLiteral("update S_Kulturen set FA_NR = ? where BetriebsNr = 2 and FA_NR = 55"),
                      {naechste});
    Offen o(db, Liste::Kulturen, bwAlle);
    o.ds.append();
    o.ds.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(2);
    for (const Vorgabe& v : neueZeile(Liste::Kulturen, QVariant(1)))
        o.ds.fieldByName(v.feld).setValue(v.wert);
    o.ds.fieldByName(QStringLiteral("KULTUR")).setAsString(QStringLiteral("Hanf"));
    o.ds.post();
    // The row itself is saved with its prefixed name, but FA_NR stays null, and the dataset still
    // shows the posted name.
    EXPECT_TRUE(db.con.wert(QStringLiteral("select FA_NR from S_Kulturen where KULTUR = '_Hanf'")).isNull());
    EXPECT_EQ(o.ds.fieldByName(QStringLiteral("KULTUR")).asString(), QStringLiteral("_Hanf"));
    // The provider's message of the failing statement.
    EXPECT_EQ(skript.hinweise.size(), 1);
}

TEST(Stammlisten, SelectionWriteReachesThePickLists)
{
    Versuchsbetriebe db;
    Offen o(db, Liste::MinDung);
    // The mineral-fertiliser pick list, parameterised by farm number BNr. Each call reopens it so
    // it sees the current table state.
    const QString auswahl = Auswahllisten::auswahlliste(Auswahllisten::Liste::SsMindung).sql;
    const auto angeboten = [&] {
        TADODataSetMod p;
        p.setConnection(&db.con);
        p.setCommandText(auswahl);
        SetzeParameter(p, QStringLiteral("BNr"), tv::FeldTyp::Integer, 2);
        p.open();
        return p.recordCount();
    };
    o.ds.first();
    // The first row starts unselected, as the assertions imply. One toggle makes exactly one
    // mineral fertiliser offered, and a second toggle removes it again.
    auswahlUmkehren(o.ds);
    EXPECT_TRUE(o.ds.fieldByName(QStringLiteral("Auswahl")).asBoolean());
    EXPECT_EQ(angeboten(), 1);
    auswahlUmkehren(o.ds);
    EXPECT_FALSE(o.ds.fieldByName(QStringLiteral("Auswahl")).asBoolean());
    EXPECT_EQ(angeboten(), 0);
}

// Own entries (group 999, and roughage's 1000 above it) open an editable form. Shipped groups give
// the read-only view, including tier product group 2.
TEST(Stammlisten, DetailPageOfARow)
{
    struct Fall {
        const char* name;
        Liste liste;
        QVariant gruppe;
        bool formular;
    };
    const Fall faelle[] = {
        {"legume shipped", Liste::Leguminosen, 1, false},   {"legume own", Liste::Leguminosen, 999, true},
        {"feed shipped", Liste::Futtermittel, 6, false},    {"feed own", Liste::Futtermittel, 999, true},
        {"roughage above own", Liste::GrobFutter, 1000, true}, {"product shipped", Liste::TierProdukte, 1, false},
        // A shipped product of another sort group stays read-only.
        {"product group 2", Liste::TierProdukte, 2, false}, {"product own", Liste::TierProdukte, 999, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(formularFuerZeile(f.liste, f.gruppe), f.formular);
    }
    // The decision can also come from the active filter button: own minerals (999) show the form,
    // the crop "all" button (0) does not.
    EXPECT_TRUE(formularNachFilter(Leiste::MinDung, 999));
    EXPECT_FALSE(formularNachFilter(Leiste::Kulturen, 0));
}

TEST(Stammlisten, AnimalListByStateCode)
{
    const QString duev = QStringLiteral("select * from S_Tiere where DueV = 1");
    // With state code 13 the list is always DueV. With 12 the variant picks the column: 1
    // TB_Foerderung, 2 Fuetterung, 4 Tierauswahl. Any other value, 7 here, or none falls back to
    // DueV.
    EXPECT_TRUE(tierSQL(13, QVariant(1)).startsWith(duev));
    EXPECT_TRUE(tierSQL(12, QVariant(1)).startsWith(QStringLiteral("select * from S_Tiere where TB_Foerderung = 1")));
    EXPECT_TRUE(tierSQL(12, QVariant(2)).startsWith(QStringLiteral("select * from S_Tiere where Fuetterung = 1")));
    EXPECT_TRUE(tierSQL(12, QVariant(4)).startsWith(QStringLiteral("select * from S_Tiere where Tierauswahl = 1")));
    EXPECT_TRUE(tierSQL(12, QVariant(7)).startsWith(duev));
    EXPECT_TRUE(tierSQL(12, QVariant()).startsWith(duev));
}

TEST(Umrechnungen, ElementAndOxideBothWays)
{
    // Figures worked out by hand: 10 × 2.2914 = 22.914; 22.914 × 0.4364 =
    // 9.9996696; 10 × 1.205 = 12.05; 12.05 × 0.83 = 10.0015.
    EXPECT_DOUBLE_EQ(umgerechnet(10, kPzuP2O5), 22.914);
    EXPECT_DOUBLE_EQ(umgerechnet(22.914, kP2O5zuP), 9.9996696);
    EXPECT_DOUBLE_EQ(umgerechnet(10, kKzuK2O), 12.05);
    EXPECT_DOUBLE_EQ(umgerechnet(12.05, kK2OzuK), 10.0015);

    // Every input has its partner in the other direction, in the same list.
    EXPECT_EQ(umrechnungen().size(), 28u);
    for (const Umrechnung& u : umrechnungen()) {
        SCOPED_TRACE(u.eingabe.toStdString());
        int partner = 0;
        for (const Umrechnung& g : umrechnungen())
            if (g.liste == u.liste && g.von == u.nach && g.nach == u.von)
                ++partner;
        EXPECT_EQ(partner, 1);
        EXPECT_EQ(umrechnungFuer(u.eingabe), &u);
    }
}

TEST(Umrechnungen, HandlerWritesThePartnerOfTheCurrentRow)
{
    Versuchsbetriebe db;
    // An "other material" row for farm 2, so the list has a row to edit.
    db.con.ausfuehren(QStringLiteral("insert into S_AndereStoffe (BetriebsNr, Stoff, StoffGruppeNr) values (2, 'x', 1)"));
    Offen o(db, Liste::Andere);
    o.ds.first();
    o.ds.edit();
    const auto feld = [&](const char* n) -> tv::DbField& { return o.ds.fieldByName(QString::fromLatin1(n)); };
    feld("P").setAsFloat(10);
    // DBFlexEdit34 converts P into P2O5: 10 × 2.2914 = 22.914. DBFlexEdit27 goes back the other
    // way.
    umrechnen(o.ds, *umrechnungFuer(QStringLiteral("DBFlexEdit34")));
    EXPECT_DOUBLE_EQ(feld("P2O5").asFloat(), 22.914);
    umrechnen(o.ds, *umrechnungFuer(QStringLiteral("DBFlexEdit27")));
    EXPECT_DOUBLE_EQ(feld("P").asFloat(), 9.9996696);
    // A typed oxide is replaced when the element input is left again.
    feld("P2O5").setAsFloat(50);
    // Leaving the element input recomputes the oxide from P, so the typed 50 becomes 9.9996696 ×
    // 2.2914.
    umrechnen(o.ds, *umrechnungFuer(QStringLiteral("DBFlexEdit34")));
    EXPECT_DOUBLE_EQ(feld("P2O5").asFloat(), umgerechnet(9.9996696, kPzuP2O5));
    // An empty element counts as 0.
    feld("K").clear();
    feld("K2O").setAsFloat(3);
    // DBFlexEdit33 is the K to K2O conversion. A cleared K is read as 0, so K2O is written as 0.0
    // rather than left null or kept at 3.
    umrechnen(o.ds, *umrechnungFuer(QStringLiteral("DBFlexEdit33")));
    EXPECT_FALSE(feld("K2O").isNull());
    EXPECT_EQ(feld("K2O").asFloat(), 0.0);
    o.ds.post();
}

TEST(Umrechnungen, CalculatedTexts)
{
    // Codes 100, 710 and 999 have names. 500 and a missing code give an empty text rather than an
    // error.
    EXPECT_EQ(fruchtartGruppenName(100), QStringLiteral("Getreide"));
    EXPECT_EQ(fruchtartGruppenName(710), QStringLiteral("Gemüse"));
    EXPECT_EQ(fruchtartGruppenName(999), QStringLiteral("eigene"));
    EXPECT_EQ(fruchtartGruppenName(500), QString());
    EXPECT_EQ(fruchtartGruppenName(QVariant()), QString());
    // Only product group 1 means live animals with a per-live-weight unit. 2, 0 and a missing
    // group all fall to the general product text and kg/t.
    EXPECT_EQ(produktart(1), QStringLiteral("Tiere"));
    EXPECT_EQ(einheit(1), QStringLiteral("kg/t Lebendgewicht"));
    for (const QVariant& g : {QVariant(2), QVariant(0), QVariant()}) {
        EXPECT_EQ(produktart(g), QStringLiteral("tierisches Produkt"));
        EXPECT_EQ(einheit(g), QStringLiteral("kg/t"));
    }
}

TEST(Umrechnungen, CalculatedFieldsOnEveryFetch)
{
    Versuchsbetriebe db;
    // Group 500 has no name, and a null origin shows as "Unbestimmt". Crop 56 is left shipped as
    // the control with a named group.
    db.con.ausfuehren(QStringLiteral("update S_Kulturen set Herkunft_Nr = null, FA_GRUPPE = 500 where BetriebsNr = 2 "
                                     "and FA_NR = 55"));
    // The lowest P_NR is moved to group 1 with origin 2. Its calculated fields must read "Tiere",
    // the live-weight unit and "Analyse" as soon as the list opens.
    db.con.ausfuehren(QStringLiteral("update S_TierischeProdukte set PGruppen_NR = 1, Herkunft_Nr = 2 where "
                                     "BetriebsNr = 2 and P_NR = (select min(P_NR) from S_TierischeProdukte)"));
    {
        Offen o(db, Liste::Kulturen);
        ASSERT_TRUE(o.ds.locate(QStringLiteral("FA_NR"), 55));
        EXPECT_EQ(o.ds.fieldByName(QStringLiteral("FA_GRUPPENNAME")).asString(), QString());
        EXPECT_EQ(o.ds.fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Unbestimmt"));
        ASSERT_TRUE(o.ds.locate(QStringLiteral("FA_NR"), 56));
        EXPECT_EQ(o.ds.fieldByName(QStringLiteral("FA_GRUPPENNAME")).asString(), QStringLiteral("Ölfrüchte"));
    }
    {
        Offen o(db, Liste::TierProdukte);
        ASSERT_TRUE(o.ds.locate(QStringLiteral("P_NR"),
                                db.con.wert(QStringLiteral("select min(P_NR) from S_TierischeProdukte"))));
        EXPECT_EQ(o.ds.fieldByName(QStringLiteral("Produktart")).asString(), QStringLiteral("Tiere"));
        EXPECT_EQ(o.ds.fieldByName(QStringLiteral("Einheit")).asString(), QStringLiteral("kg/t Lebendgewicht"));
        EXPECT_EQ(o.ds.fieldByName(QStringLiteral("Herkunft")).asString(), QStringLiteral("Analyse"));
    }
    // Every list but the animals carries the origin text.
    for (Liste l : sichtbareListen()) {
        Offen o(db, l);
        EXPECT_EQ(o.ds.findField(QStringLiteral("Herkunft")) != nullptr, l != Liste::Tiere);
    }
}
