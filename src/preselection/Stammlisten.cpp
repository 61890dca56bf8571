/*
 * Holds the table of master lists the preselection window edits, and what the window does with
 * them. listenAufbauen fills the table once and stammliste looks up an entry by Liste.
 * datenmengeEinrichten and datenmengeOeffnen prepare a dataset from that entry and hook in
 * felderBerechnen and vorDemSpeichern. The group filter bars map buttons to filter texts, while
 * neueZeile, vorDemSpeichern and schluesselSetzen set the defaults, the stored name and the
 * business key of rows around a save. The remaining functions give the fixed lists for other
 * materials, the procedure of own organic fertilisers and the animal query.
 */
#include "preselection/Stammlisten.h"

#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/Datenmenge.h"
#include "preselection/Umrechnungen.h"

#include <stdexcept>

namespace Vorauswahl {

namespace {

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// Each entry is built positionally, with later members left empty where a list has no group
// column, name column or key update.
std::vector<Stammliste> listenAufbauen()
{
    std::vector<Stammliste> l;
    // Names sort with the German collation; every list ends in its row
    // identity, so equal names keep one order and "the first row" is stable.
    l.push_back({Liste::Kulturen, t("dsKulturenVA"), t("S_Kulturen"),
                 t("select * from S_Kulturen where BetriebsNr = :BNR and OEKO_GRUPPE <> :OG "
                   "order by FA_GRUPPE, Kultur collate DEUTSCH, OEKO_NAME collate DEUTSCH, ID"),
                 t("BNR"), true, t("DBGrdAuswahlFrucht"), 1, t("Kultur"),
                 {{t("Auswahl"), {}, 50},
                  {t("FA_GRUPPENNAME"), t("Fruchtartgruppe"), 170},
                  {t("OEKO_NAME"), t("öko/konventionell"), 110},
                  {t("KULTUR"), t("Kultur"), 420},
                  {t("Herkunft"), {}, 90}},
                 true, t("FA_GRUPPE"), t("KULTUR"), t("FA_NR"),
                 t("update S_Kulturen set FA_NR = ID where FA_NR is null")});
    // Legumes have no key update; schluesselSetzen sets FA_NR for one own row at a time.
    l.push_back({Liste::Leguminosen, t("dsLeguminosen"), t("S_Leguminosen"),
                 t("select * from S_Leguminosen where BetriebsNr = :BNR order by FRU_ARTGRNR, Kultur collate DEUTSCH, ID"),
                 t("BNR"), false, t("dbgrdLeguminosen"), 2, t("Kultur"),
                 {{t("Auswahl"), {}, 50},
                  {t("Kultur"), {}, 330},
                  {t("TM"), t("TM (%)"), 60},
                  {t("Mittl_Ertrag"), t("mittlerer Ertrag (dt/ha)"), 150},
                  {t("N_Bindung_ha"), t("N-Bindung (kg/ha)"), 120},
                  {t("N_Bindung_dt_FM"), t("N-Bindung (kg/dt FM)"), 140},
                  {t("Herkunft"), {}, 90}},
                 true, t("FRU_ARTGRNR"), t("Kultur"), t("FA_NR"), {}});
    l.push_back({Liste::MinDung, t("dsMDVA"), t("S_MinDung"),
                 t("select * from S_MinDung where BetriebsNr = :BNr "
                   "order by DuengerGruppeNr, Duengemittel collate DEUTSCH, ID"),
                 t("BNr"), false, t("dbgrdAuswahlMD"), 3, t("Duengemittel"),
                 {{t("Auswahl"), {}, 50},
                  {t("DuengerGruppe"), t("Dünger-Gruppe"), 140},
                  {t("Duengemittel"), t("Düngemitttel"), 300},
                  {t("N"), t("N (kg/dt)"), 75},
                  {t("P2O5"), t("P2O5 (kg/dt)"), 85},
                  {t("P"), t("P (kg/dt)"), 75},
                  {t("K2O"), t("K2O (kg/dt)"), 85},
                  {t("K"), t("K (kg/dt)"), 75},
                  {t("Herkunft"), {}, 90}},
                 true, t("DuengerGruppeNr"), t("Duengemittel"), t("DuengeMittelNr"),
                 t("update S_MinDung set DuengeMittelNr = ID where DuengeMittelNr is null")});
    // Like crops, organic fertilisers exclude the farming type :OG. OrgDngGrpNummer_Temp is named
    // here, the column filterText uses for every group button but Sonstige.
    l.push_back({Liste::OrgDung, t("dsODVA"), t("S_OrgDung"),
                 t("select * from S_OrgDung where BetriebsNr = :BNR and OEKO_GRUPPE <> :OG order by ID"), t("BNR"),
                 true, t("DBGrdAuswahlOD"), 4, t("OrgDng"),
                 {{t("Auswahl"), {}, 50},
                  {t("OrgDngGrp"), t("Dünger-Gruppe"), 170},
                  {t("OrgDng"), t("Düngemittel"), 220},
                  {t("TM"), t("TM (%)"), 55},
                  {t("NT"), t("N (kg/t bzw.m³ FM)"), 105},
                  {t("P"), t("P (kg/t bzw.m³ FM)"), 105},
                  {t("K"), t("K (kg/t bzw.m³ FM)"), 105},
                  {t("Herkunft"), {}, 85},
                  {t("IstPflanzlich"), t("rein pflanzlich"), 90}},
                 true, t("OrgDngGrpNummer_Temp"), t("OrgDng"), t("OrgDngNummer"),
                 t("update S_OrgDung set OrgDngNummer = ID where OrgDngNummer is null")});
    // Other materials have no Auswahl column and leave the group and name columns empty, so every
    // row counts as an own entry and keeps its name without a prefix.
    l.push_back({Liste::Andere, t("dsAndere"), t("S_AndereStoffe"),
                 t("Select * from S_AndereStoffe where BetriebsNr = :BNr order by StoffNr"), t("BNr"), false,
                 t("dbgAndere"), 5, t("Stoff"),
                 {{t("StoffGruppe"), t("Stoff-Gruppe"), 150},
                  {t("Stoff"), {}, 300},
                  {t("N"), t("N (kg/t bzw. m³ FM)"), 120},
                  {t("P"), t("P (kg/t bzw. m³ FM)"), 120},
                  {t("K"), t("K (kg/t bzw. m³ FM)"), 120},
                  {t("Herkunft"), {}, 90}},
                 false, {}, {}, t("StoffNr"), {}});
    // tierSQL(13, {}) has no animal choice, so it yields the query on the DueV column.
    l.push_back({Liste::Tiere, t("dsTiereVA"), t("S_Tiere"), tierSQL(13, {}), t("BNR"), false, t("dbgrdTiere"), 6,
                 t("TIERART"),
                 {{t("Auswahl"), {}, 50}, {t("TIERART"), t("Tierart"), 620}, {t("KATEGORIE_JAHR"), t("Bezugsgröße"), 120}}, true,
                 {}, {}, t("TA_NR"), {}});
    l.push_back({Liste::Futtermittel, t("dsFuttermittel"), t("S_Futtermittel"),
                 t("select * from S_Futtermittel where BetriebsNr = :BNr "
                   "order by FM_GRUPPE, Einzelfuttermittel collate DEUTSCH, ID"),
                 t("BNr"), false, t("dbgrdFuttermittel"), 7, t("Einzelfuttermittel"),
                 {{t("Auswahl"), {}, 50},
                  {t("Einzelfuttermittel"), {}, 330},
                  {t("TM_Gehalt"), {}, 80},
                  {t("N_kgt_tFM"), t("N (kg/t FM)"), 90},
                  {t("P_kgt_tFM"), t("P (kg/t FM)"), 90},
                  {t("Herkunft"), {}, 90},
                  {t("IstPflanzlich"), t("rein pflanzlich"), 90}},
                 true, t("FM_GRUPPE"), t("Einzelfuttermittel"), t("FM_NR"),
                 t("update  S_Futtermittel set  FM_NR =  ID where FM_NR is null")});
    l.push_back({Liste::GrobFutter, t("dsGrobFutter"), t("S_GrobFutter"),
                 t("select * from S_GrobFutter where BetriebsNr = :BNr order by FM_GRUPPE, MIBEZ collate DEUTSCH, ID"),
                 t("BNr"), false, t("grdGrobFutter"), 8, t("MIBEZ"),
                 {{t("Auswahl"), {}, 50},
                  {t("MIBEZ"), t("Futtermittel"), 400},
                  {t("MI_N"), t("N (kg/t FM)"), 90},
                  {t("MI_P"), t("P (kg/t FM)"), 90},
                  {t("MI_K"), t("K (kg/t FM)"), 90},
                  {t("Herkunft"), {}, 90}},
                 true, t("FM_GRUPPE"), t("MIBEZ"), t("MICODE"),
                 t("update  S_GrobFutter set  MICODE =  ID where MICODE is null")});
    l.push_back({Liste::TierProdukte, t("dsTierProdukte"), t("S_TierischeProdukte"),
                 t("select * from S_TierischeProdukte where BetriebsNr = :BNR "
                   "order by FM_GRUPPE, PGruppen_NR, Produkt collate DEUTSCH, ID"),
                 t("BNR"), false, t("dbgrdTierProdukte"), 9, t("Produkt"),
                 {{t("Auswahl"), {}, 50},
                  {t("Produkt"), {}, 300},
                  {t("N_kg_t"), t("N (kg/t FM)"), 90},
                  {t("P_kg_t"), t("P (kg/t FM)"), 90},
                  {t("Produktart"), {}, 130},
                  {t("Herkunft"), {}, 90}},
                 true, t("FM_GRUPPE"), t("Produkt"), t("P_NR"),
                 t("update S_TierischeProdukte set  P_NR = ID where  P_NR is null")});
    // Pastures have no grid, number 0 and no columns, and they are absent from sichtbareListen.
    l.push_back({Liste::Weide, t("dsWeideVA"), t("S_Weide"),
                 t("Select * from S_Weide where BetriebsNr = :BNr order by ID"), t("BNr"), false, {}, 0, t("TierArt"),
                 {}, true, {}, {}, t("TANr"), {}});
    return l;
}

} // namespace

const Stammliste& stammliste(Liste l)
{
    // Built on the first call only; C++ initialises a function-local static once, even across
    // threads.
    static const std::vector<Stammliste> listen = listenAufbauen();
    // Linear search over the few entries; a Liste missing from the table throws.
    for (const Stammliste& s : listen)
        if (s.liste == l)
            return s;
    throw std::logic_error("unknown master list");
}

const std::vector<Liste>& sichtbareListen()
{
    // The lists the window shows, in this order; Weide is left out.
    static const std::vector<Liste> l = {Liste::Kulturen,     Liste::Leguminosen, Liste::MinDung,
                                         Liste::OrgDung,      Liste::Andere,      Liste::Tiere,
                                         Liste::Futtermittel, Liste::GrobFutter,  Liste::TierProdukte};
    return l;
}

void datenmengeEinrichten(Liste l, TADODataSetMod& ds)
{
    const Stammliste& s = stammliste(l);
    ds.setObjectName(s.datenmenge);
    ds.setCommandText(s.sql);
    ds.setCommandTextBasis(s.sql);
    berechneteFelderAnlegen(l, ds);
    // The lambdas capture the list by value, so the dataset keeps calling the hooks for this list
    // after this call returns.
    ds.onCalcFields = [l](tv::DbDataSet& d) { felderBerechnen(l, d); };
    ds.beforePost = [l](tv::DbDataSet& d) { vorDemSpeichern(l, d); };
}

void datenmengeOeffnen(TADODataSetMod& ds, tv::DbConnection& con, qlonglong betrieb, int og)
{
    // Closed first, so the new connection and parameter values apply when the query reopens.
    ds.close();
    ds.setConnection(&con);
    // BNR takes the farm and OG the farming type to exclude; each is set only if the query
    // declares it.
    for (const QString& name : {QStringLiteral("BNR"), QStringLiteral("OG")}) {
        // A list without the parameter is opened without it.
        if (!ds.parameters().finde(name))
            continue;
        SetzeParameter(ds, name, tv::FeldTyp::Integer, name == QLatin1String("OG") ? qlonglong(og) : betrieb);
    }
    ds.open();
}

QString verlusteSQL()
{
    // Ordered by procedure, so that entering the look-up takes the same
    // first procedure of a group every time.
    return t("select GruppeNr, trim( Gruppe ) as Gruppe, TaVerfNr, Trim( TaVerf ) as TaVerf , Abzug, Rest, D_Kuerzel, "
             "Aufbringverluste, Aufbringverluste2020, IstPflanzlich, Biogasverluste from S_OD_AusbringVerluste "
             "order by GruppeNr, TaVerfNr");
}

// --- group filter bars -------------------------------------------------------

const std::vector<Filterknopf>& filterknoepfe(Leiste l)
{
    // Buttons in display order with their filter codes; filterText reads 0 as no filter and
    // kAusgewaehlte as the selected rows.
    static const std::vector<Filterknopf> kulturen = {
        {t("Getreide"), 100},      {t("Ölfrüchte"), 210},     {t("Hackfrüchte"), 220},   {t("Körnerlegum."), 300},
        {t("Ackerfutter"), 310},   {t("Grünland"), 320},      {t("Feldgemüse"), 710},    {t("Heil-/Gewürz."), 720},
        {t("Obst-/Dauer."), 730},  {t("Sonst./Ganz."), 740},  {t("Zwischenfr."), 750},   {t("Eigene"), 999},
        {t("Alle"), 0},            {t("Ausgewählte"), kAusgewaehlte}};
    static const std::vector<Filterknopf> minDung = {
        {t("N-Dünger"), 1}, {t("P-Dünger"), 2}, {t("K-Dünger"), 3},  {t("Kalk-Dünger"), 5}, {t("Mehrnährstoffdünger"), 6},
        {t("Eigene"), 999}, {t("Alle"), 0},     {t("Ausgewählte"), kAusgewaehlte}};
    static const std::vector<Filterknopf> orgDung = {
        {t("Gülle"), 1},    {t("Stallmist"), 2}, {t("Jauche"), 3}, {t("Geflügelkot"), 4}, {t("Kompost"), 5},
        {t("Sonstige"), 6}, {t("Eigene"), 999},  {t("Alle"), 0},   {t("Ausgewählte"), kAusgewaehlte}};
    static const std::vector<Filterknopf> tiere = {
        {t("Milchvieh"), 1}, {t("sonstige Rinder"), 2}, {t("Schweine"), 3}, {t("Geflügel"), 4},
        {t("Pferde"), 5},    {t("Sonstige"), 6},        {t("Alle"), 0},     {t("Ausgewählte"), kAusgewaehlte}};
    // Leiste::Tiere, and any value outside the enum, gets the animal buttons.
    switch (l) {
    case Leiste::Kulturen:
        return kulturen;
    case Leiste::MinDung:
        return minDung;
    case Leiste::OrgDung:
        return orgDung;
    case Leiste::Tiere:
        break;
    }
    return tiere;
}

// Maps a filter bar to the list it filters, with the same fallback to Tiere.
Liste listeDerLeiste(Leiste l)
{
    switch (l) {
    case Leiste::Kulturen:
        return Liste::Kulturen;
    case Leiste::MinDung:
        return Liste::MinDung;
    case Leiste::OrgDung:
        return Liste::OrgDung;
    case Leiste::Tiere:
        break;
    }
    return Liste::Tiere;
}

QString filterText(Leiste l, int code)
{
    // The selected rows take precedence over the group codes, and code 0 gives an empty filter
    // that shows all rows.
    if (code == kAusgewaehlte)
        return t("Auswahl = 1");
    if (code == 0)
        return {};
    switch (l) {
    case Leiste::Kulturen:
        // Example: the crop button Ackerfutter, code 310, gives "FA_GRUPPE = 310".
        return t("FA_GRUPPE = %1").arg(code);
    case Leiste::MinDung:
        return t("DuengerGruppeNr = %1").arg(code);
    case Leiste::OrgDung:
        // "Sonstige" gathers the fertiliser groups 6 to 8, whatever their
        // preselection group.
        if (code == 6)
            return t("OrgDngGrpNummer >= 6");
        // Example: Stallmist, code 2, gives "OrgDngGrpNummer_Temp = 2", while Sonstige, code 6,
        // filters the real group column with ">= 6".
        return t("OrgDngGrpNummer_Temp = %1").arg(code);
    case Leiste::Tiere:
        break;
    }
    // Example: Schweine, code 3, gives "TIERGRUPPE_NR = 3".
    return t("TIERGRUPPE_NR = %1").arg(code);
}

bool formularNachFilter(Leiste l, int code)
{
    // Choosing the own-entry code opens the form on every bar except the animal one.
    return l != Leiste::Tiere && code == kEigenerEintrag;
}

// --- farming type ------------------------------------------------------------

QStringList bewirtschaftungen()
{
    return {t("konventionell"), t("ökologisch"), t("Alle")};
}

int bewirtschaftungAusJahr(const QVariant& jahrOekoGruppe)
{
    // Only a value of 1 means conventional; null and any other value count as organic.
    return !jahrOekoGruppe.isNull() && jahrOekoGruppe.toInt() == 1 ? bwKonventionell : bwOekologisch;
}

int oekoGruppeNeu(const QVariant& jahrOekoGruppe)
{
    // A null year value gives 0, which oekoName then shows as ökologisch.
    return jahrOekoGruppe.isNull() ? 0 : jahrOekoGruppe.toInt();
}

QString oekoName(const QVariant& oekoGruppe)
{
    return !oekoGruppe.isNull() && oekoGruppe.toInt() == 1 ? t("konventionell") : t("ökologisch");
}

// --- rows ----------------------------------------------------------------------

bool istEigenerEintrag(const QVariant& gruppe)
{
    return !gruppe.isNull() && gruppe.toLongLong() == kEigenerEintrag;
}

bool formularFuerZeile(Liste l, const QVariant& gruppe)
{
    // Legumes show the form only for the exact own code, while feeds, roughages and products show
    // it for that code and above. No other list ever shows it.
    switch (l) {
    case Liste::Leguminosen:
        return istEigenerEintrag(gruppe);
    // Products show the form for own entries only, as feeds do: a shipped
    // product of another sort group than 1 must not become editable.
    case Liste::Futtermittel:
    case Liste::GrobFutter:
    case Liste::TierProdukte:
        return !gruppe.isNull() && gruppe.toLongLong() >= kEigenerEintrag;
    default:
        return false;
    }
}

QString eigenerName(const QString& name)
{
    // Empty and already prefixed names come back unchanged and untrimmed. Any other name gets a
    // leading underscore before its trimmed text, so " Mais " becomes "_Mais".
    if (name.isEmpty() || name.startsWith(QLatin1Char('_')))
        return name;
    return QLatin1Char('_') + name.trimmed();
}

void vorDemSpeichern(Liste l, tv::DbDataSet& ds)
{
    const Stammliste& s = stammliste(l);
    // Only own rows of lists with a name column get the prefix, and the field is written only when
    // the text changes.
    if (!s.namensSpalte.isEmpty() && istEigenerEintrag(ds.fieldByName(s.gruppenSpalte).value())) {
        tv::DbField& name = ds.fieldByName(s.namensSpalte);
        const QString neu = eigenerName(name.asString());
        if (neu != name.asString())
            name.setAsString(neu);
    }
    // For crop rows, OEKO_NAME is recomputed from OEKO_GRUPPE, so the shown text matches the code
    // saved with it.
    if (l == Liste::Kulturen) {
        tv::DbField& text = ds.fieldByName(QStringLiteral("OEKO_NAME"));
        const QString neu = oekoName(ds.fieldByName(QStringLiteral("OEKO_GRUPPE")).value());
        if (text.asString() != neu)
            text.setAsString(neu);
    }
}

void auswahlUmkehren(tv::DbDataSet& ds)
{
    // An empty dataset has no current row to toggle.
    if (ds.isEmpty())
        return;
    ds.edit();
    tv::DbField& f = ds.fieldByName(QStringLiteral("Auswahl"));
    f.setAsBoolean(!f.asBoolean());
    ds.post();
}

void schluesselSetzen(Liste l, tv::DbDataSet& ds)
{
    const Stammliste& s = stammliste(l);
    tv::DbField& schluessel = ds.fieldByName(s.schluessel);
    switch (l) {
    case Liste::Kulturen:
    case Liste::MinDung:
    // These lists run the key update over the whole table and then requery, which moves the
    // cursor, so the row is found again by its ID. A null ID, or a row that is not found, falls
    // back to the last row.
    case Liste::OrgDung: {
        const QVariant id = ds.fieldByName(QStringLiteral("ID")).value();
        SQLAusfuehren(*ds.connection(), s.schluesselSQL);
        ds.requery();
        if (id.isNull() || !ds.locate(QStringLiteral("ID"), id))
            ds.last();
        break;
    }
    case Liste::Futtermittel:
    case Liste::GrobFutter:
        // Feeds and roughages run the update only while this row has no key or one below 1, and
        // they do not requery.
        if (schluessel.isNull() || schluessel.asInteger() < 1)
            SQLAusfuehren(*ds.connection(), s.schluesselSQL);
        break;
    case Liste::TierProdukte:
        SQLAusfuehren(*ds.connection(), s.schluesselSQL);
        break;
    case Liste::Leguminosen:
        // An own legume without a key gets its ID as key, written through edit and post on the
        // current row.
        if (schluessel.isNull() && istEigenerEintrag(ds.fieldByName(s.gruppenSpalte).value())) {
            ds.edit();
            schluessel.setValue(ds.fieldByName(QStringLiteral("ID")).value());
            ds.post();
        }
        break;
    default:
        break;
    }
}

std::vector<Vorgabe> neueZeile(Liste l, const QVariant& jahrOekoGruppe)
{
    // Defaults a new row gets: each list named here puts it in the own-entry group and selects it,
    // while lists not named, such as Andere and Tiere, get none.
    const QVariant ja(true);
    const QVariant eigen(kEigenerEintrag);
    const int oeko = oekoGruppeNeu(jahrOekoGruppe);
    switch (l) {
    // Example: with a null year value OEKO_GRUPPE is 0 and OEKO_NAME is "ökologisch"; with 1 the
    // name is "konventionell".
    case Liste::Kulturen:
        return {{t("FA_GRUPPE"), eigen},
                {t("Auswahl"), ja},
                {t("OEKO_GRUPPE"), oeko},
                {t("OEKO_NAME"), oekoName(oeko)},
                {t("MASEINHEIT"), t("dt FM")},
                {t("PRODUKT_2"), t("Nebenprodukt")}};
    case Liste::Leguminosen:
        return {{t("FRU_ARTGRNR"), eigen}, {t("Auswahl"), ja}, {t("Herkunft_Nr"), 3}};
    case Liste::MinDung:
        return {{t("DuengerGruppeNr"), eigen}, {t("DuengerGruppe"), t("eigene")}, {t("Auswahl"), ja}};
    case Liste::OrgDung:
        return {{t("OrgDngGrpNummer_Temp"), eigen}, {t("OEKO_GRUPPE"), oeko}, {t("Auswahl"), ja}};
    case Liste::Futtermittel:
    case Liste::GrobFutter:
    case Liste::TierProdukte:
        return {{t("FM_GRUPPE"), eigen}, {t("Auswahl"), ja}};
    default:
        return {};
    }
}

const std::vector<Stoffgruppe>& stoffgruppen()
{
    // Groups of other materials by number, each with its group caption and the text of the button
    // that creates one.
    static const std::vector<Stoffgruppe> g = {
        {1, t("Pflanzenhilfstoffe"), t("Pflanzenhilfsstoff anlegen")},
        {2, t("Kultursubstrate"), t("Kultursubstrat anlegen")},
        {3, t("Bodenhilfstoffe"), t("Bodenhilfsstoff anlegen")},
        {4, t("Abfälle Beseitigung"), t("Abfall zur Beseitigung anlegen")},
    };
    return g;
}

// --- procedure of an own organic fertiliser ------------------------------------

const std::vector<Zuordnung>& verfahrenUebernahme()
{
    // Pairs of a verlusteSQL column and a target field: Gruppe fills both TierartVerfahrenGrp and
    // Gruppe, and TaVerfNr goes to TaVerfNrNeu.
    static const std::vector<Zuordnung> z = {
        {t("TaVerf"), t("TaVerf")},
        {t("Gruppe"), t("TierartVerfahrenGrp")},
        {t("Abzug"), t("Abzug")},
        {t("Rest"), t("Rest")},
        {t("D_Kuerzel"), t("D_Kuerzel")},
        {t("Aufbringverluste"), t("Aufbringverluste")},
        {t("Aufbringverluste2020"), t("Aufbringverluste2020")},
        {t("IstPflanzlich"), t("IstPflanzlich")},
        {t("Gruppe"), t("Gruppe")},
        {t("GruppeNr"), t("GruppeNr")},
        {t("Biogasverluste"), t("Biogasverluste")},
        {t("TaVerfNr"), t("TaVerfNrNeu")},
    };
    return z;
}

QString verfahrenFilter(const QVariant& gruppe)
{
    // A null group converts to 0, which gives "GruppeNr = 0".
    return t("GruppeNr = %1").arg(gruppe.toLongLong());
}

QStringList orgDungGruppenWerte()
{
    // The values pair with orgDungGruppenTexte by position: value 2 is Stallmist and 1 is Gülle,
    // then 3 to 8 follow in order.
    return {t("2"), t("1"), t("3"), t("4"), t("5"), t("6"), t("7"), t("8")};
}

QStringList orgDungGruppenTexte()
{
    return {t("Stallmist"),
            t("Gülle"),
            t("Jauche"),
            t("Geflügelkot"),
            t("Gärrückstände Biogasanlage tierisch"),
            t("andere organische und organisch-mineralische Düngemittel"),
            t("Gärrückstände Biogasanlage pflanzlich"),
            t("Gärrückstände Biogasanlage sonstige")};
}

// --- animal list --------------------------------------------------------------

QString tierSQL(int bundesland, const QVariant& tierauswahl)
{
    // Only a farm of kBundeslandLindmark with a stored choice uses that choice; every other case
    // takes 3.
    const int wahl = bundesland == kBundeslandLindmark && !tierauswahl.isNull() ? tierauswahl.toInt() : 3;
    QString spalte = t("DueV");
    // Choice 1 filters on TB_Foerderung, 2 on Fuetterung and 4 on Tierauswahl, while 3 and any
    // other value use DueV. Example: choice 2 gives "where Fuetterung = 1".
    switch (wahl) {
    case 1:
        spalte = t("TB_Foerderung");
        break;
    case 2:
        spalte = t("Fuetterung");
        break;
    case 4:
        spalte = t("Tierauswahl");
        break;
    default:
        break;
    }
    return t("select * from S_Tiere where %1 = 1 and BetriebsNr = :BNR order by TIERGRUPPE_NR, TIERART collate DEUTSCH, ID")
        .arg(spalte);
}

} // namespace Vorauswahl
