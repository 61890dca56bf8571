// The balances' pick lists on the shipped database: an entry marked in the
// preselection appears in them, unmarked it vanishes, another farm's marks
// never show, and names sort as a German reader expects.

#include "Versuchsbetriebe.h"

#include "preselection/Auswahllisten.h"

#include "foundation/data/ADOModDataSet.h"

#include <gtest/gtest.h>

using Auswahllisten::Liste;

namespace {

// Rows of a pick list for a farm: "<kind>:<key>" (kind only where the list
// has one) in the list's order, and the shown names.
struct Inhalt {
    QStringList schluessel;
    QStringList namen;
};

Inhalt lesen(TADOModConnection& con, Liste l, int betrieb, int bundesland = 13)
{
    const Auswahllisten::Auswahlliste a = Auswahllisten::auswahlliste(l, bundesland);
    TADODataSetMod ds;
    ds.setConnection(&con);
    ds.setCommandText(a.sql);
    SetzeParameter(ds, Auswahllisten::BetriebParameter, tv::FeldTyp::Integer, betrieb);
    ds.open();
    Inhalt r;
    for (ds.first(); !ds.eof(); ds.next()) {
        EXPECT_EQ(ds.fieldByName(QStringLiteral("BetriebsNr")).asInteger(), betrieb);
        QString k = ds.fieldByName(a.schluessel).asString();
        if (!a.art.isEmpty())
            k = ds.fieldByName(a.art).asString() + QLatin1Char(':') + k;
        r.schluessel << k;
        r.namen << ds.fieldByName(a.anzeige).asString();
    }
    return r;
}

struct Fall {
    const char* name;
    Liste liste;
    const char* tabelle;
    const char* bedingung; // one template row the list offers once selected
    const char* schluessel; // as the list reports it
    // A selected row of the same table that this list must not offer (empty: none).
    const char* fremdBedingung;
    const char* fremdSchluessel;
};

const Fall faelle[] = {
    {"FlKultur", Liste::FlKultur, "S_Kulturen", "FA_NR = 55", "55", "FA_NR is null", ""},
    {"FlLeguminosen", Liste::FlLeguminosen, "S_Leguminosen", "FA_NR = (select min(FA_NR) from S_Leguminosen)", "", "", ""},
    {"FlMinDung", Liste::FlMinDung, "S_MinDung", "DuengeMittelNr = (select min(DuengeMittelNr) from S_MinDung)", "",
     "", ""},
    {"FlOrgDung", Liste::FlOrgDung, "S_OrgDung", "OrgDngNummer = 1", "1", "OrgDngNummer = 10", "10"},
    {"FlSonstDung", Liste::FlSonstDung, "S_OrgDung", "OrgDngNummer = 10", "10", "OrgDngNummer = 9", "9"},
    {"FlTiere", Liste::FlTiere, "S_Tiere", "TA_NR = (select min(TA_NR) from S_Tiere)", "", "", ""},
    {"FlGrobFutter", Liste::FlGrobFutter, "S_GrobFutter", "MICODE = 101", "101", "", ""},
    {"SsKultur", Liste::SsKultur, "S_Kulturen", "FA_NR = 60", "60", "", ""},
    {"SsSaatgutGetreide", Liste::SsSaatgut, "S_Kulturen", "FA_GRUPPE = 100 and FA_NR = (select min(FA_NR) from "
                                                          "S_Kulturen where FA_GRUPPE = 100)",
     "", "FA_NR = 60", "60"},
    {"SsSaatgutKartoffel", Liste::SsSaatgut, "S_Kulturen", "FA_NR = 55", "55", "FA_NR = 95", "95"},
    {"SsLeguminosen", Liste::SsLeguminosen, "S_Leguminosen", "FA_NR = (select max(FA_NR) from S_Leguminosen)", "", "", ""},
    {"SsMindung", Liste::SsMindung, "S_MinDung", "DuengeMittelNr = (select max(DuengeMittelNr) from S_MinDung)", "",
     "", ""},
    {"SsOrgdung", Liste::SsOrgdung, "S_OrgDung", "OrgDngNummer = 23", "23", "OrgDngNummer = 24", "24"},
    {"SsSonstdung", Liste::SsSonstdung, "S_OrgDung", "OrgDngNummer = 28", "28", "OrgDngNummer = 23", "23"},
    {"SsAlleOrgDung", Liste::SsAlleOrgDung, "S_OrgDung", "OrgDngNummer = 14", "14", "", ""},
    {"SsTierErzeugnisse", Liste::SsTierErzeugnisse, "S_TierischeProdukte",
     "P_NR = (select min(P_NR) from S_TierischeProdukte)", "", "", ""},
    {"SsFutterEinzelfutter", Liste::SsFutter, "S_Futtermittel", "FM_NR = 1", "1:1", "", ""},
    {"SsFutterGrobfutter", Liste::SsFutter, "S_GrobFutter", "MICODE = 101", "2:101", "", ""},
    {"SsTiere", Liste::SsTiere, "S_Tiere", "TA_NR = (select max(TA_NR) from S_Tiere)", "", "", ""},
};

// The key a template row reports, for the rows whose key the case leaves open.
QString schluesselVon(TADOModConnection& con, const Fall& f)
{
    if (*f.schluessel)
        return QString::fromUtf8(f.schluessel);
    const Auswahllisten::Auswahlliste a = Auswahllisten::auswahlliste(f.liste);
    return con
        .wert(QStringLiteral("select %1 from %2 where BetriebsNr = 2 and %3")
                  .arg(a.schluessel, QString::fromUtf8(f.tabelle), QString::fromUtf8(f.bedingung)))
        .toString();
}

} // namespace

TEST(Auswahllisten, SelectedEntryAppearsAndUnselectedVanishes)
{
    Versuchsbetriebe db;
    // An own crop whose key was never set: the field balance cannot store it.
    db.con.ausfuehren(QStringLiteral("insert into S_Kulturen (BetriebsNr, FA_GRUPPE, KULTUR) values (2, 999, '_Neu')"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString tabelle = QString::fromUtf8(f.tabelle);
        const QString k = schluesselVon(db.con, f);
        ASSERT_FALSE(k.isEmpty());

        // A new farm's copies are unselected: nothing is offered yet.
        EXPECT_TRUE(lesen(db.con, f.liste, Versuchsbetriebe::kBetrieb).schluessel.isEmpty());

        db.auswaehlen(tabelle, QString::fromUtf8(f.bedingung), true);
        if (*f.fremdBedingung)
            db.auswaehlen(tabelle, QString::fromUtf8(f.fremdBedingung), true);
        EXPECT_EQ(lesen(db.con, f.liste, Versuchsbetriebe::kBetrieb).schluessel, QStringList{k});
        // The neighbour farm has the same entry unselected.
        EXPECT_TRUE(lesen(db.con, f.liste, Versuchsbetriebe::kNachbar).schluessel.isEmpty());

        db.auswaehlen(tabelle, QString::fromUtf8(f.bedingung), false);
        EXPECT_TRUE(lesen(db.con, f.liste, Versuchsbetriebe::kBetrieb).schluessel.isEmpty());
        if (*f.fremdBedingung)
            db.auswaehlen(tabelle, QString::fromUtf8(f.fremdBedingung), false);
    }
}

TEST(Auswahllisten, OtherMaterialsAreAllOfTheFarmsOwnRows)
{
    Versuchsbetriebe db;
    db.con.ausfuehren(QStringLiteral("insert into S_AndereStoffe (BetriebsNr, Stoff, StoffGruppeNr, StoffGruppe) "
                                     "values (2, 'Zeolith', 3, 'Bodenhilfstoffe'), (2, 'Algenkalk', 1, "
                                     "'Pflanzenhilfstoffe'), (3, 'Torf', 2, 'Kultursubstrate')"));
    // The field balance keeps them in the order they were made, the
    // material-flow balance by group and name.
    EXPECT_EQ(lesen(db.con, Liste::FlAndereStoffe, 2).namen, (QStringList{"Zeolith", "Algenkalk"}));
    EXPECT_EQ(lesen(db.con, Liste::SsAndereStoffe, 2).namen, (QStringList{"Algenkalk", "Zeolith"}));
    EXPECT_EQ(lesen(db.con, Liste::SsAndereStoffe, 3).namen, QStringList{"Torf"});
}

TEST(Auswahllisten, NamesSortTheGermanWay)
{
    Versuchsbetriebe db;
    // "Öllein" files under O: between "Kartoffel" and "Raps", not after them.
    db.auswaehlen(QStringLiteral("S_Kulturen"), QStringLiteral("FA_NR in (55, 56, 59)"), true);
    const QStringList erwartet{"55", "59", "56"};
    EXPECT_EQ(lesen(db.con, Liste::FlKultur, 2).schluessel, erwartet);
    EXPECT_EQ(lesen(db.con, Liste::SsKultur, 2).schluessel, erwartet);
    EXPECT_EQ(lesen(db.con, Liste::SsSaatgut, 2).schluessel, erwartet);
}

TEST(Auswahllisten, FeedsAndRoughagesToldApartByKind)
{
    Versuchsbetriebe db;
    // A feed and a roughage with the same key: the list tells them apart by
    // kind, feeds first.
    db.con.ausfuehren(QStringLiteral("update S_GrobFutter set MICODE = 7 where BetriebsNr = 2 and MICODE = 101"));
    db.auswaehlen(QStringLiteral("S_GrobFutter"), QStringLiteral("MICODE = 7"), true);
    db.auswaehlen(QStringLiteral("S_Futtermittel"), QStringLiteral("FM_NR = 7"), true);
    const Inhalt i = lesen(db.con, Liste::SsFutter, 2);
    EXPECT_EQ(i.schluessel, (QStringList{"1:7", "2:7"}));
    EXPECT_EQ(i.namen.at(1), QStringLiteral("Getreide, Ganzpflanze"));
}

TEST(Auswahllisten, FeedListHoldsFeedsBeforeRoughagesByGroupAndGermanName)
{
    Versuchsbetriebe db;
    // Own entries of farm 2 and of its neighbour, keys above every shipped one.
    db.con.ausfuehren(QStringLiteral(
        "insert into S_Futtermittel (BetriebsNr, FM_NR, Einzelfuttermittel, FM_GRUPPE, Auswahl) values "
        "(2, 900001, '_Ölkuchen', 999, 1), (2, 900002, '_Apfeltrester', 999, 1), (2, 900003, '_Zuckerrübe', 998, 1), "
        "(2, 900004, '_Abgewählt', 998, 0), (3, 900005, '_Nachbarfutter', 998, 1)"));
    db.con.ausfuehren(QStringLiteral(
        "insert into S_GrobFutter (BetriebsNr, MICODE, MIBEZ, FM_GRUPPE, Auswahl) values "
        "(2, 1000000001, '_Heu', 1, 1), (2, 1000000002, '_Anwelksilage', 1, 1)"));
    // Feeds (kind 1) first, then roughages (2); within a kind by group, then
    // by name with "Ö" filed under O.
    const Inhalt i = lesen(db.con, Liste::SsFutter, 2);
    EXPECT_EQ(i.namen, (QStringList{"_Zuckerrübe", "_Apfeltrester", "_Ölkuchen", "_Anwelksilage", "_Heu"}));
    EXPECT_EQ(i.schluessel, (QStringList{"1:900003", "1:900002", "1:900001", "2:1000000002", "2:1000000001"}));
}

// The farm condition of the feed list reaches both master tables' farm
// indexes, so the list costs the same on a file of one farm or thousands.
TEST(Auswahllisten, FeedListSearchesBothTablesByTheirFarmIndex)
{
    Versuchsbetriebe db;
    QStringList plan;
    tv::DbStatement st(db.con.handle(),
                       QStringLiteral("explain query plan ") + Auswahllisten::auswahlliste(Liste::SsFutter).sql);
    while (st.schritt())
        plan << st.spalte(3, tv::FeldTyp::String).toString();
    const QString text = plan.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("SEARCH S_Futtermittel USING INDEX S_Futtermittel_Betrieb_Nr (BetriebsNr=?)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SEARCH S_GrobFutter USING INDEX S_GrobFutter_Betrieb_Nr (BetriebsNr=?)")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("SCAN"))) << text.toStdString();
}

TEST(Auswahllisten, SeedListOfTheOtherEdition)
{
    Versuchsbetriebe db(12);
    db.auswaehlen(QStringLiteral("S_Kulturen"), QStringLiteral("FA_NR in (55, 95, 107, 60)"), true);
    EXPECT_EQ(lesen(db.con, Liste::SsSaatgut, 2, 12).schluessel, (QStringList{"95", "107"}));
    EXPECT_EQ(lesen(db.con, Liste::SsSaatgut, 2, 13).schluessel, QStringList{"55"});
}
