/*
 * Decides whether an own entry of a master list may be stored, and words the message when it may
 * not. pflichtangaben gives the values each list requires. eintragPruefen walks them over the
 * current row and marks the empty ones, then asks the database whether the farm already uses the
 * stored form of the name. hinweisText and frageText turn the resulting Befund into text. The last
 * two functions choose the procedure an own organic fertiliser keeps after its group changes, and
 * the fields that are cleared with it.
 */
#include "preselection/Eigeneintraege.h"

#include "foundation/data/Datenmenge.h"
#include "preselection/Umrechnungen.h"

namespace Vorauswahl {

namespace {

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kHerkunft = QStringLiteral("Herkunft_Nr");

// The value a check sees: null, or a text of blanks only, is missing; the
// value origin of a form is 2 or 3, so its 0 ("Unbestimmt") is missing too.
bool fehlt(const tv::DbField& f)
{
    // Example: a text field holding three blanks is missing, while an integer 0 in any field but
    // Herkunft_Nr counts as a value.
    if (f.isNull())
        return true;
    if (f.dataType() == tv::FeldTyp::String)
        return f.asString().trimmed().isEmpty();
    if (f.fieldName().compare(kHerkunft, Qt::CaseInsensitive) == 0)
        return f.asInteger() == 0;
    return false;
}

QString namensFeld(Liste l)
{
    const Stammliste& s = stammliste(l);
    // Lists with a name column check that column; lists without one fall back to namensFeld.
    return s.namensSpalte.isEmpty() ? s.namensFeld : s.namensSpalte;
}

// The name as BeforePost stores it; other materials keep theirs.
QString gespeicherterName(Liste l, const QString& name)
{
    // Example: " Weizen " is stored as "_Weizen" in a list with a name column, and as "Weizen" in
    // one without.
    return stammliste(l).namensSpalte.isEmpty() ? name.trimmed() : eigenerName(name);
}

bool nameLeer(const QString& gespeichert)
{
    QString n = gespeichert;
    // The stored prefix alone is no name: "_" and "_  " both count as empty.
    if (n.startsWith(QLatin1Char('_')))
        n.remove(0, 1);
    return n.trimmed().isEmpty();
}

QString aufzaehlung(const std::vector<Pflichtangabe>& angaben)
{
    QStringList titel;
    for (const Pflichtangabe& a : angaben)
        titel << a.titel;
    return titel.join(QStringLiteral(", "));
}

QString ersteZeile(Liste l, const Befund& b)
{
    // Without a name the message can only name the kind, and it says whether the entry is new.
    if (nameLeer(b.name))
        return (b.neu ? t("Der neue eigene Eintrag (%1) kann so nicht gespeichert werden.")
                      : t("Der eigene Eintrag (%1) kann so nicht gespeichert werden."))
            .arg(eintragsart(l));
    return t("Der eigene Eintrag \"%1\" (%2) kann so nicht gespeichert werden.").arg(b.name, eintragsart(l));
}

QString gruende(Liste l, const Befund& b)
{
    QStringList z;
    if (!b.fehlend.empty())
        z << t("Bitte geben Sie noch ein: %1.").arg(aufzaehlung(b.fehlend));
    if (b.nameVergeben)
        z << t("Der Name \"%1\" ist in der Liste \"%2\" dieses Betriebs schon vergeben. Bitte wählen Sie einen "
               "anderen Namen.")
                 .arg(b.name, eintragsart(l));
    // Returns an empty text when neither reason applies, so hinweisText then ends in a bare line
    // break.
    return z.join(QLatin1Char('\n'));
}

} // namespace

const std::vector<Pflichtangabe>& pflichtangaben(Liste l)
{
    // herkunft is built on each call but copied into the static lists only on the first call, when
    // they are initialised.
    const Pflichtangabe herkunft{kHerkunft, t("Datenherkunft")};
    static const std::vector<Pflichtangabe> kulturen = {
        {t("KULTUR"), t("Kultur")},
        {t("HP_TM"), t("Hauptprodukt TM (%)")},
        {t("HP_N"), t("Hauptprodukt N")},
        {t("HP_P"), t("Hauptprodukt P")},
        {t("HP_K"), t("Hauptprodukt K")},
        {t("NPGP_TM"), t("Nebenprodukt TM (%)")},
        {t("NPGP_N"), t("Nebenprodukt N")},
        {t("NPGP_P"), t("Nebenprodukt P")},
        {t("NPGP_K"), t("Nebenprodukt K")},
        {t("HP_NP_Verh"), t("NP-HP-Verhältnis")},
        {t("OEKO_GRUPPE"), t("Anbauverfahren")},
        herkunft,
    };
    static const std::vector<Pflichtangabe> leguminosen = {
        {t("Kultur"), t("Leguminosenart")},
        {t("TM"), t("TM (%)")},
        {t("Mittl_Ertrag"), t("mittlerer Ertrag (dt/ha FM)")},
        {t("N_Bindung_ha"), t("N-Bindung (kg/ha)")},
        {t("N_Bindung_dt_FM"), t("N-Bindung (kg/dt FM)")},
    };
    static const std::vector<Pflichtangabe> minDung = {
        {t("Duengemittel"), t("Düngemittel")}, {t("N"), t("N")}, {t("P"), t("P")}, {t("K"), t("K")}, herkunft,
    };
    static const std::vector<Pflichtangabe> orgDung = {
        {t("OrgDngGrpNummer"), t("Dünger-Gruppe")},
        {t("OrgDng"), t("Düngemittel")},
        {t("TaVerfNr"), t("Tierart/Verfahren")},
        {t("TM"), t("Trockenmasse (%)")},
        {t("NT"), t("N")},
        {t("P"), t("P")},
        {t("K"), t("K")},
        herkunft,
    };
    static const std::vector<Pflichtangabe> andere = {
        {t("Stoff"), t("Stoffbezeichnung")}, {t("N"), t("N")}, {t("P"), t("P")}, {t("K"), t("K")},
        {t("TM"), t("TM (%)")},              herkunft,
    };
    static const std::vector<Pflichtangabe> futter = {
        {t("Einzelfuttermittel"), t("Einzelfuttermittel/Substrat")},
        {t("TM_Gehalt"), t("TM (%)")},
        {t("N_kgt_tFM"), t("N")},
        {t("P_kgt_tFM"), t("P")},
        herkunft,
    };
    static const std::vector<Pflichtangabe> grobFutter = {
        {t("MIBEZ"), t("Grobfuttermittel")}, {t("MI_TM"), t("TM (%)")}, {t("MI_N"), t("N")}, {t("MI_P"), t("P")},
        {t("MI_K"), t("K")},                 herkunft,
    };
    static const std::vector<Pflichtangabe> produkte = {
        {t("Produkt"), t("Tier/tierisches Erzeugniss")},
        {t("PGruppen_NR"), t("Erzeugnisart")},
        {t("N_kg_t"), t("N")},
        {t("P_kg_t"), t("P")},
        herkunft,
    };
    // Returned for lists without own entries, such as Tiere and Weide; it is static so that the
    // returned reference stays valid.
    static const std::vector<Pflichtangabe> keine;
    switch (l) {
    case Liste::Kulturen:
        return kulturen;
    case Liste::Leguminosen:
        return leguminosen;
    case Liste::MinDung:
        return minDung;
    case Liste::OrgDung:
        return orgDung;
    case Liste::Andere:
        return andere;
    case Liste::Futtermittel:
        return futter;
    case Liste::GrobFutter:
        return grobFutter;
    case Liste::TierProdukte:
        return produkte;
    default:
        return keine;
    }
}

bool eigenerEintragZeile(Liste l, const tv::DbDataSet& ds)
{
    // An empty requirement list, an inactive dataset or one without rows means there is nothing to
    // check.
    if (pflichtangaben(l).empty() || !ds.active() || ds.isEmpty())
        return false;
    const Stammliste& s = stammliste(l);
    // Lists without a group column, such as other materials, count every row as an own entry.
    return s.gruppenSpalte.isEmpty() || istEigenerEintrag(ds.fieldByName(s.gruppenSpalte).value());
}

// A pair is converted only when its source holds a value and its target is null, so a value the
// user typed is never overwritten.
void partnerErgaenzen(Liste l, tv::DbDataSet& ds)
{
    // The table holds each pair both ways: the element's entry comes first.
    for (const Umrechnung& u : umrechnungen())
        if (u.liste == l && !ds.fieldByName(u.von).isNull() && ds.fieldByName(u.nach).isNull())
            umrechnen(ds, u);
}

QString Befund::feld(Liste l) const
{
    // The first missing value in form order wins over the name. With nothing missing it is the
    // name field, which is where a taken name must be changed.
    if (!fehlend.empty())
        return fehlend.front().feld;
    return namensFeld(l);
}

Befund eintragPruefen(Liste l, const tv::DbDataSet& ds, qlonglong betrieb)
{
    const Stammliste& s = stammliste(l);
    Befund b;
    // A row in insert state is new, which chooses the wording of ersteZeile and frageText.
    b.neu = ds.state() == tv::DsZustand::Insert;
    b.name = gespeicherterName(l, ds.fieldByName(namensFeld(l)).asString());
    for (const Pflichtangabe& a : pflichtangaben(l)) {
        const tv::DbField& f = ds.fieldByName(a.feld);
        // The name is judged in its stored form, so a name of blanks or a lone "_" counts as
        // missing.
        bool leer = a.feld == namensFeld(l) ? nameLeer(b.name) : fehlt(f);
        // The procedure's losses belong to the group they were taken from.
        if (!leer && l == Liste::OrgDung && a.feld == QLatin1String("TaVerfNr"))
            leer = ds.fieldByName(t("GruppeNr")).isNull()
                   || ds.fieldByName(t("GruppeNr")).asInteger() != ds.fieldByName(t("OrgDngGrpNummer")).asInteger();
        // Example for the procedure check: TaVerfNr 12 with GruppeNr 2 on a fertiliser of
        // OrgDngGrpNummer 1 is listed as missing, and so is one whose GruppeNr is null.
        if (leer)
            b.fehlend.push_back(a);
    }
    // Without a name or a connection the duplicate query is skipped, and nameVergeben stays false.
    if (nameLeer(b.name) || !ds.connection())
        return b;
    // Other materials are identified by StoffNr, the rest by ID; that identity keeps the row from
    // matching itself.
    const QString id = l == Liste::Andere ? t("StoffNr") : t("ID");
    // Placeholders bind in this order: farm, stored name, the row's identity, then OEKO_GRUPPE
    // where it is added. The stored name is compared with trimmed column values in German
    // collation.
    QString sql = t("select count(*) from %1 where BetriebsNr = ? and trim(%2) = ? collate DEUTSCH and %3 is not ?")
                      .arg(s.tabelle, namensFeld(l), id);
    QVariantList werte{betrieb, b.name, ds.fieldByName(id).value()};
    // For lists with a farming type, the same name under another OEKO_GRUPPE is no clash.
    if (s.oeko) {
        sql += t(" and OEKO_GRUPPE is ?");
        werte << ds.fieldByName(t("OEKO_GRUPPE")).value();
    }
    b.nameVergeben = ds.connection()->wert(sql, werte).toLongLong() > 0;
    return b;
}

QString eintragsart(Liste l)
{
    switch (l) {
    case Liste::Kulturen:
        return t("Kulturen");
    case Liste::Leguminosen:
        return t("N-Bindung Leguminosen");
    case Liste::MinDung:
        return t("Mineraldünger");
    case Liste::OrgDung:
        return t("organische Dünger");
    case Liste::Andere:
        return t("andere Stoffe");
    case Liste::Futtermittel:
        return t("Einzelfuttermittel/Substrate");
    case Liste::GrobFutter:
        return t("Grobfuttermittel");
    case Liste::TierProdukte:
        return t("Tiere/tierische Erzeugnisse");
    default:
        // Lists without a caption of their own are named by their dataset name.
        return stammliste(l).datenmenge;
    }
}

QString hinweisText(Liste l, const Befund& b)
{
    return ersteZeile(l, b) + QLatin1Char('\n') + gruende(l, b);
}

QString frageText(Liste l, const Befund& b)
{
    // Adds a blank line and the question, which asks whether to drop a new entry or the changes to
    // a stored one.
    return hinweisText(l, b) + QStringLiteral("\n\n")
           + (b.neu ? t("Neuen Eintrag verwerfen?") : t("Änderungen an diesem Eintrag verwerfen?"));
}

// --- procedure after a change of the group -----------------------------------

std::optional<int> verfahrenNachGruppenwechsel(const std::vector<Verfahren>& tabelle, const QVariant& alt,
                                               int neueGruppe)
{
    // Without an old procedure there is nothing to carry over.
    if (alt.isNull())
        return std::nullopt;
    const int altNr = alt.toInt();
    QString art;
    for (const Verfahren& v : tabelle)
        if (v.nr == altNr)
            art = v.text.trimmed();
    if (art.isEmpty())
        return std::nullopt;
    std::optional<int> neu;
    // Example: the old procedure is "Rinder", and the new group has one row "rinder " numbered 31,
    // so 31 is returned. With two such rows, or none, the result is empty.
    for (const Verfahren& v : tabelle) {
        if (v.gruppe != neueGruppe || v.text.trimmed().compare(art, Qt::CaseInsensitive) != 0)
            continue;
        if (neu)
            return std::nullopt; // two of the kind: the user chooses
        neu = v.nr;
    }
    return neu;
}

QStringList verfahrenFelder()
{
    // Whether the fertiliser is purely of plant origin is the user's check
    // box as well: it stays.
    QStringList f{t("TaVerfNr")};
    // Each target field appears once and IstPflanzlich is left out, giving TaVerfNr, then TaVerf,
    // TierartVerfahrenGrp, Abzug, Rest, D_Kuerzel, Aufbringverluste, Aufbringverluste2020, Gruppe,
    // GruppeNr, Biogasverluste and TaVerfNrNeu.
    for (const Zuordnung& z : verfahrenUebernahme())
        if (!f.contains(z.nach) && z.nach != QLatin1String("IstPflanzlich"))
            f << z.nach;
    return f;
}

} // namespace Vorauswahl
