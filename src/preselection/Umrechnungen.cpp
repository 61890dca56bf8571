/*
 * Holds the table that links each own-entry input to the element or oxide field it converts into,
 * finds the entry for an input by name, and writes the converted partner value into the current
 * row. It also derives the texts the master lists show from stored codes: crop group names, the
 * product kind and unit, and the data origin. berechneteFelderAnlegen declares these calculated
 * fields before a list opens, and felderBerechnen fills them on each fetch. The two functions test
 * the lists in the same way, so every declared field is also filled.
 */
#include "preselection/Umrechnungen.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

namespace Vorauswahl {

namespace {

// Reads the literal as UTF-8, so texts such as "Ölfrüchte" or "Körnerleguminosen" keep their
// umlauts.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

const std::vector<Umrechnung>& umrechnungen()
{
    // Built once on first call and kept for the whole run, so the pointers that umrechnungFuer
    // hands out stay valid. The rows come in pairs, one each way. Leaving HP_P at 1.00 writes
    // HP_P2O5 = 2.2914. Leaving HP_P2O5 at 2.2914 writes back HP_P = 2.2914 × 0.4364 ≈ 0.99997,
    // not exactly 1.
    static const std::vector<Umrechnung> u = {
        {t("edtVKE_P_HP_K"), Liste::Kulturen, t("HP_P"), kPzuP2O5, t("HP_P2O5")},
        {t("DBFlexEdit56"), Liste::Kulturen, t("HP_P2O5"), kP2O5zuP, t("HP_P")},
        {t("edtVKE_P_NP_K"), Liste::Kulturen, t("NPGP_P"), kPzuP2O5, t("NPGP_P2O5")},
        {t("DBFlexEdit57"), Liste::Kulturen, t("NPGP_P2O5"), kP2O5zuP, t("NPGP_P")},
        {t("edtVKE_K_HP_K"), Liste::Kulturen, t("HP_K"), kKzuK2O, t("HP_K2O")},
        {t("DBFlexEdit58"), Liste::Kulturen, t("HP_K2O"), kK2OzuK, t("HP_K")},
        {t("edtVKE_K_NP_K"), Liste::Kulturen, t("NPGP_K"), kKzuK2O, t("NPGP_K2O")},
        {t("DBFlexEdit59"), Liste::Kulturen, t("NPGP_K2O"), kK2OzuK, t("NPGP_K")},
        {t("edtVME_P"), Liste::MinDung, t("P"), kPzuP2O5, t("P2O5")},
        {t("edtVME_P2O5"), Liste::MinDung, t("P2O5"), kP2O5zuP, t("P")},
        {t("edtVME_K"), Liste::MinDung, t("K"), kKzuK2O, t("K2O")},
        {t("edtVME_K2O"), Liste::MinDung, t("K2O"), kK2OzuK, t("K")},
        {t("edtVOS_P_K"), Liste::OrgDung, t("P"), kPzuP2O5, t("P2O5")},
        {t("edtVOS_P2O5_K"), Liste::OrgDung, t("P2O5"), kP2O5zuP, t("P")},
        {t("edtVOS_K_K"), Liste::OrgDung, t("K"), kKzuK2O, t("K2O")},
        {t("edtVOS_K2O"), Liste::OrgDung, t("K2O"), kK2OzuK, t("K")},
        {t("DBFlexEdit34"), Liste::Andere, t("P"), kPzuP2O5, t("P2O5")},
        {t("DBFlexEdit27"), Liste::Andere, t("P2O5"), kP2O5zuP, t("P")},
        {t("DBFlexEdit33"), Liste::Andere, t("K"), kKzuK2O, t("K2O")},
        {t("DBFlexEdit32"), Liste::Andere, t("K2O"), kK2OzuK, t("K")},
        {t("DBFlexEdit45"), Liste::GrobFutter, t("MI_P"), kPzuP2O5, t("MI_P2O5")},
        {t("DBFlexEdit60"), Liste::GrobFutter, t("MI_P2O5"), kP2O5zuP, t("MI_P")},
        {t("DBFlexEdit43"), Liste::GrobFutter, t("MI_K"), kKzuK2O, t("MI_K2O")},
        {t("DBFlexEdit61"), Liste::GrobFutter, t("MI_K2O"), kK2OzuK, t("MI_K")},
        {t("DBFlexEdit18"), Liste::Futtermittel, t("P_kgt_tFM"), kPzuP2O5, t("P2O5_kgt_tFM")},
        {t("DBFlexEdit62"), Liste::Futtermittel, t("P2O5_kgt_tFM"), kP2O5zuP, t("P_kgt_tFM")},
        {t("DBFlexEdit21"), Liste::TierProdukte, t("P_kg_t"), kPzuP2O5, t("P2O5_kg_t")},
        {t("DBFlexEdit67"), Liste::TierProdukte, t("P2O5_kg_t"), kP2O5zuP, t("P_kg_t")},
    };
    return u;
}

const Umrechnung* umrechnungFuer(const QString& eingabe)
{
    // Linear search with an exact, case-sensitive name match, and the first match wins. The view's
    // names end in "_A", and no table entry does, so view inputs never find a conversion.
    for (const Umrechnung& u : umrechnungen())
        if (u.eingabe == eingabe)
            return &u;
    return nullptr;
}

double umgerechnet(double wert, long double faktor)
{
    // The product is formed in long double and only then narrowed to double. For example, 10.0
    // with kPzuP2O5 gives 22.914.
    return double(static_cast<long double>(wert) * faktor);
}

void umrechnen(tv::DbDataSet& ds, const Umrechnung& u)
{
    // Runs on every exit, changed or not, and overwrites the partner.
    ds.fieldByName(u.nach).setAsFloat(umgerechnet(ds.fieldByName(u.von).asFloat(), u.faktor));
}

QString fruchtartGruppenName(const QVariant& code)
{
    // A null code gives the same empty text as an unknown one, so an unset group shows a blank
    // cell.
    if (code.isNull())
        return {};
    // The stored code is compared as an integer. 999 (kEigenerEintrag) names the farm's own crops.
    // The longest text, "Sonstige/Sonder-/Ganzpflanzen" with 29 characters, fits the 32-character
    // field declared below.
    switch (code.toLongLong()) {
    case 100:
        return t("Getreide");
    case 210:
        return t("Ölfrüchte");
    case 220:
        return t("Hackfrüchte");
    case 300:
        return t("Körnerleguminosen");
    case 310:
        return t("Ackerfutter");
    case 320:
        return t("Grünland");
    case 710:
        return t("Gemüse");
    case 720:
        return t("Heil-/Gewürzpflanzen");
    case 730:
        return t("Obst/Dauerkulturen");
    case 740:
        return t("Sonstige/Sonder-/Ganzpflanzen");
    case 750:
        return t("Zwischenfrüchte");
    case kEigenerEintrag:
        return t("eigene");
    default:
        return {};
    }
}

namespace {
bool sindTiere(const QVariant& pGruppe)
{
    // Only group 1 counts as animals. A null group or any other number gets the product texts.
    return !pGruppe.isNull() && pGruppe.toLongLong() == 1;
}
} // namespace

QString produktart(const QVariant& pGruppe)
{
    return sindTiere(pGruppe) ? t("Tiere") : t("tierisches Produkt");
}

QString einheit(const QVariant& pGruppe)
{
    return sindTiere(pGruppe) ? t("kg/t Lebendgewicht") : t("kg/t");
}

void berechneteFelderAnlegen(Liste l, tv::DbDataSet& ds)
{
    // The animal list gets no calculated field, not even Herkunft. felderBerechnen returns at the
    // same point, so it never writes a field that was not declared.
    if (l == Liste::Tiere)
        return;
    if (l == Liste::Kulturen)
        ds.addCalculatedField(t("FA_GRUPPENNAME"), tv::FeldTyp::String, 32);
    if (l == Liste::TierProdukte) {
        ds.addCalculatedField(t("Produktart"), tv::FeldTyp::String, 20);
        ds.addCalculatedField(t("Einheit"), tv::FeldTyp::String, 20);
    }
    // Every list except Tiere has Herkunft, and SetzeHerkunft fills it in felderBerechnen. Both
    // 20-character fields fit their longest texts: "kg/t Lebendgewicht" and "tierisches Produkt"
    // have 18 characters each.
    ds.addCalculatedField(t("Herkunft"), tv::FeldTyp::String, 20);
}

void felderBerechnen(Liste l, tv::DbDataSet& ds)
{
    if (l == Liste::Tiere)
        return;
    if (l == Liste::Kulturen)
        ds.fieldByName(t("FA_GRUPPENNAME")).setAsString(fruchtartGruppenName(ds.fieldByName(t("FA_GRUPPE")).value()));
    if (l == Liste::TierProdukte) {
        const QVariant g = ds.fieldByName(t("PGruppen_NR")).value();
        ds.fieldByName(t("Produktart")).setAsString(produktart(g));
        ds.fieldByName(t("Einheit")).setAsString(einheit(g));
    }
    SetzeHerkunft(ds);
}

} // namespace Vorauswahl
