/*
 * Builds and runs the inserts that copy the template farm's master rows to other farms, and its
 * livestock-unit rows to other farm years. Stammtabellen lists eight tables, each with its key
 * column and column list. StammdatenSql turns one entry into an insert-select that skips keys the
 * farm already has, and StammdatenKopieren runs all eight through SQLGanzAusfuehren.
 * FehlendeZeilenErgaenzen first collects the farms and years that lack rows, then copies each in a
 * transaction of its own and reports only those that committed.
 */
#include "shell/Vorlagekopie.h"

#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/Datenbank.h"

#include <QStringList>

namespace Vorlagekopie {

namespace {
// Splits a comma list into trimmed column names and drops empty pieces, so "A, B," yields A and B.
std::vector<QString> liste(const char* text)
{
    std::vector<QString> r;
    for (const QString& s : QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        r.push_back(s.trimmed());
    return r;
}
} // namespace

const std::vector<Kopie>& Stammtabellen()
{
    // Built on the first call only. S_GrobFutter alone sets auswahlStandard, so it keeps the
    // template's Auswahl while the other seven tables write 0.
    static const std::vector<Kopie> tabellen = {
        {QStringLiteral("S_Kulturen"), QStringLiteral("FA_NR"),
         liste("BetriebsNr, FA_GRUPPE, FA_NR, OEKO_GRUPPE, OEKO_NAME, KULTUR, MASEINHEIT, HP_NP_Verh, HP_TM, HP_N, "
               "HP_P, HP_K, NPGP_TM, NPGP_N, NPGP_P, NPGP_K, PRODUKT_2, Auswahl, Herkunft_Nr, HP_P2O5, NPGP_P2O5, "
               "HP_K2O, NPGP_K2O")},
        {QStringLiteral("S_MinDung"), QStringLiteral("DuengeMittelNr"),
         liste("BetriebsNr, Duengemittel, DuengeMittelNr, DuengerGruppe, DuengerGruppeNr, Auswahl, N, P2O5, P, K2O, "
               "K, Herkunft_Nr")},
        {QStringLiteral("S_OrgDung"), QStringLiteral("OrgDngNummer"),
         liste("BetriebsNr, OrgDngNummer, OrgDngGrpNummer, OrgDngGrp, TaVerfNr, TierartVerfahrenGrp, OrgDng, TM, NT, "
               "NH4_Prozent, P, K, P2O5, K2O, OrgDngGrpNummer_Temp, OEKO_GRUPPE, Auswahl, Herkunft_Nr, GruppeNr, "
               "Gruppe, TaVerf, Abzug, Rest, D_Kuerzel, TaVerfNrNeu, IstPflanzlich, Aufbringverluste, "
               "Aufbringverluste2020, BiogasVerluste")},
        {QStringLiteral("S_Leguminosen"), QStringLiteral("FA_NR"),
         liste("BetriebsNr, FA_NR, Auswahl, FRU_ARTGRNR, Kultur, TM, Mittl_Ertrag, N_Bindung_ha, N_Bindung_dt_FM, "
               "Herkunft_Nr")},
        {QStringLiteral("S_Futtermittel"), QStringLiteral("FM_NR"),
         liste("BetriebsNr, FM_NR, Auswahl, Einzelfuttermittel, TM_Gehalt, N_kgt_tTM, P_kgt_tTM, N_kgt_tFM, "
               "P_kgt_tFM, FM_GRUPPE, Herkunft_Nr, P2O5_kgt_tTM, P2O5_kgt_tFM, IstPflanzlich, Quelle")},
        {QStringLiteral("S_TierischeProdukte"), QStringLiteral("P_NR"),
         liste("BetriebsNr, Produkt, N_kg_t, P_kg_t, P_NR, PGruppen_Nr, Auswahl, FM_GRUPPE, Ausschlachtung, "
               "P2O5_kg_t, Herkunft_Nr")},
        {QStringLiteral("S_Tiere"), QStringLiteral("TA_NR"),
         liste("BetriebsNr, TA_NR, TIERGRUPPE_NR, TIERART, N_ANFALL, P_ANFALL, K_ANFALL, VERLUST_STALL_STALLMIST, "
               "VERLUST_STALL_GUELLE, VERLUST_STALL_FELD_GUELLE_2020, VERLUST_STALL_FELD_STALLMIST, "
               "VERLUST_STALL_FELD_GUELLE, VERLUST_WEIDE, KATEGORIE_JAHR, GROBFUTTER_N, GROBFUTTER_P, GROBFUTTER_K, "
               "Auswahl, TIERGRUPPE, NACH_DUEV, NACH_TB_AF, NACH_FV, GV, IsGrobfutterfresser, TB_Foerderung, "
               "Fuetterung, DueV, Tierauswahl")},
        {QStringLiteral("S_GrobFutter"), QStringLiteral("MICODE"),
         liste("BetriebsNr, MICODE, MIBEZ, MI_N, MI_P, MI_K, FM_GRUPPE, MI_TM, MI_P2O5, MI_K2O, Herkunft_Nr, "
               "IstPflanzlich"),
         true},
    };
    return tabellen;
}

// Example: S_Leguminosen for farm 7 selects "7 as BetriebsNr, t.FA_NR, 0 as Auswahl,
// t.FRU_ARTGRNR, …" from keyed template rows. Both lists keep one order, so columns match by
// position. The later arg calls fill %4 with the template farm, %5 with the key and %6 with the
// target farm.
QString StammdatenSql(const Kopie& k, qlonglong betrieb)
{
    QStringList ziel, quelle;
    for (const QString& s : k.spalten) {
        ziel << s;
        if (s == QLatin1String("BetriebsNr"))
            quelle << QStringLiteral("%1 as BetriebsNr").arg(betrieb);
        else if (s == QLatin1String("Auswahl") && !k.auswahlStandard)
            quelle << QStringLiteral("0 as Auswahl");
        else
            quelle << QStringLiteral("t.") + s;
    }
    // "not exists" instead of "not in": one farm row without a key must not
    // stop every later copy; template rows without a key are never copied.
    return QStringLiteral("insert into %1 ( %2 ) select %3 from %1 as t where t.BetriebsNr = %4 and t.%5 is not null "
                          "and not exists ( select 1 from %1 as f where f.BetriebsNr = %6 and f.%5 = t.%5 )")
        .arg(k.tabelle, ziel.join(QStringLiteral(", ")), quelle.join(QStringLiteral(", ")))
        .arg(kVorlageBetrieb)
        .arg(k.schluessel)
        .arg(betrieb);
}

// All eight statements are built before any runs, in Stammtabellen order; nachJeder is passed on
// unchanged.
void StammdatenKopieren(tv::DbConnection& c, qlonglong betrieb, const std::function<void()>& nachJeder)
{
    QStringList sql;
    for (const Kopie& k : Stammtabellen())
        sql << StammdatenSql(k, betrieb);
    SQLGanzAusfuehren(c, sql, nachJeder);
}

// %3 occurs twice and both take the template farm. Example: a template T_NR of 5 stored under IDs
// 12 and 40 yields one row, taken from ID 12.
QString TiereGveSql(qlonglong betrieb, qlonglong jahr)
{
    // One row per animal number even when the template holds it in several
    // years: the first row of that number.
    return QStringLiteral("insert into Tiere_GVE ( BetriebsNr, Duengejahr, Bezeichnung, GVE, Tiere, T_NR ) "
                          "select %1 as BetriebsNr, %2 as Duengejahr, t.Bezeichnung, t.GVE, t.Tiere, t.T_NR "
                          "from Tiere_GVE as t where t.BetriebsNr = %3 and t.T_NR is not null "
                          "and t.ID = ( select min(v.ID) from Tiere_GVE as v where v.BetriebsNr = %3 and v.T_NR = t.T_NR ) "
                          "and not exists ( select 1 from Tiere_GVE as f where f.BetriebsNr = %1 and f.Duengejahr = %2 "
                          "and f.T_NR = t.T_NR )")
        .arg(betrieb)
        .arg(jahr)
        .arg(kVorlageBetrieb);
}

namespace {

// Runs `schritte` in one transaction; false (rolled back) when one fails.
bool zusammen(tv::DbConnection& c, const std::function<void()>& schritte)
{
    // Only tv::DbError is caught; any other exception leaves this function.
    try {
        tv::DbTransaktion t(c);
        schritte();
        t.bestaetigen();
        return true;
    } catch (const tv::DbError&) {
        return false;
    }
}

} // namespace

Ergaenzt FehlendeZeilenErgaenzen(tv::DbConnection& c)
{
    Ergaenzt ergaenzt;
    QStringList ohne;
    // Per table: the template has keyed rows there and the farm has no row at all. A farm with
    // even one row in a table, keyed or not, is not picked for that table. Farms matching any
    // table's condition are selected.
    for (const Kopie& k : Stammtabellen())
        ohne << QStringLiteral("( exists ( select 1 from %1 as v where v.BetriebsNr = %2 and v.%3 is not null ) "
                               "and not exists ( select 1 from %1 as f where f.BetriebsNr = b.ID ) )")
                    .arg(k.tabelle)
                    .arg(kVorlageBetrieb)
                    .arg(k.schluessel);
    std::vector<qlonglong> betriebe;
    {
        // b.ID > 1 leaves out the template farm. The IDs are read in full and the statement is
        // released at the block's end, before the first copy runs.
        tv::DbStatement st(c.handle(), QStringLiteral("select b.ID from Betriebe as b where b.ID > %1 and ( %2 ) order by b.ID")
                                           .arg(kVorlageBetrieb)
                                           .arg(ohne.join(QStringLiteral(" or "))));
        while (st.schritt())
            betriebe.push_back(st.spalte(0, tv::FeldTyp::Integer).toLongLong());
    }
    // A farm whose copy fails is left out of the result and the loop goes on; nothing of that
    // farm's copy stays.
    for (qlonglong b : betriebe)
        if (zusammen(c, [&] { StammdatenKopieren(c, b); }))
            ergaenzt.betriebe.push_back(b);

    std::vector<std::pair<qlonglong, qlonglong>> jahre;
    {
        // A year qualifies with a non-null year, a farm still in Betriebe, template rows with a
        // T_NR, and no Tiere_GVE row at all for that farm and year.
        tv::DbStatement st(c.handle(),
                           QStringLiteral("select j.BetriebsNr, j.Duengejahr from DuengeJahr as j "
                                          "where j.BetriebsNr > %1 and j.Duengejahr is not null "
                                          "and j.BetriebsNr in ( select ID from Betriebe ) "
                                          "and exists ( select 1 from Tiere_GVE as v where v.BetriebsNr = %1 and v.T_NR is not null ) "
                                          "and not exists ( select 1 from Tiere_GVE as f where f.BetriebsNr = j.BetriebsNr "
                                          "and f.Duengejahr = j.Duengejahr ) order by 1, 2")
                               .arg(kVorlageBetrieb));
        while (st.schritt())
            jahre.emplace_back(st.spalte(0, tv::FeldTyp::Integer).toLongLong(), st.spalte(1, tv::FeldTyp::Integer).toLongLong());
    }
    // Each year's single insert runs alone, so one failing year leaves the other years' rows in
    // place.
    for (const auto& [b, j] : jahre)
        if (zusammen(c, [&] { c.ausfuehren(TiereGveSql(b, j)); }))
            ergaenzt.jahre.emplace_back(b, j);
    return ergaenzt;
}

} // namespace Vorlagekopie
