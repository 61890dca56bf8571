/*
 * Gives each kind of typed value its allowed range and checks a cell's text against it. A fixed
 * table binds column names, compared without case, to a Wertart; WertartFuerFeld looks a field up
 * there, BereichFuer turns the kind into a range, and ZellZahlZulaessig tests a whole or partial
 * text against that range.
 */
#include "foundation/core/Wertebereiche.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <utility>

// Every kind but the balance has 0 as its lower bound and its own upper bound; Frei falls through
// to a default-constructed range.
Wertebereich BereichFuer(Wertart art)
{
    // Every figure a user types is a quantity or a rate of something
    // physically there: none of them is negative, but a balance figure.
    auto nichtNegativ = [](long double max) { return Wertebereich{0, max, true, Max_MKor_Min_MKor}; };
    switch (art) {
    case Wertart::Frei:
        break;
    case Wertart::Menge:
    case Wertart::Flaeche:
    case Wertart::Anzahl:
    case Wertart::Ertrag:
        return nichtNegativ(kGroessteMenge);
    case Wertart::Gehalt:
    case Wertart::Stueckgewicht:
        return nichtNegativ(kGroessterGehalt);
    case Wertart::Verhaeltnis:
    case Wertart::Prozent:
        return nichtNegativ(100);
    case Wertart::Tage:
        return nichtNegativ(366);
    // The balance kind alone is symmetric around zero, and it passes false where every other kind
    // passes true.
    case Wertart::Saldo:
        return {-kGroessteMenge, kGroessteMenge, false, Max_MKor_Min_MKor};
    }
    return {};
}

namespace {

using Eintrag = std::pair<const char*, Wertart>;

// The columns that number inputs of the balances, the preselection forms and
// the year record are bound to. A column means the same wherever it occurs
// (FlaecheHP of a loss row is its quantity in ha or animals, bounded alike).
const QHash<QString, Wertart>& spalten()
{
    using enum Wertart;
    // Spelling here does not matter for lookup: each name is lowercased when the hash is built.
    static const Eintrag eintraege[] = {
        {"Menge_HP", Menge}, {"Menge_NP", Menge}, {"Menge_HP_Abfuhr", Menge}, {"Menge_HP_AbfuhrZukauf", Menge},
        {"GF_ZU", Menge}, {"GF_AB", Menge}, {"HP_Zugang", Menge}, {"HP_Abgang", Menge}, {"NP_Zugang", Menge},
        {"NP_Abgang", Menge}, {"Menge", Menge},
        {"FlaecheHP", Flaeche}, {"FlaecheNP", Flaeche}, {"GFFlaecheAckerfutter", Flaeche},
        {"GFFlaecheGruenland", Flaeche}, {"Ackerland", Flaeche}, {"Gruenland", Flaeche}, {"Brache", Flaeche},
        {"FestmistTiere", Anzahl}, {"GuelleTiere", Anzahl}, {"WeideTiere", Anzahl}, {"TiereZu", Anzahl},
        {"TiereAb", Anzahl}, {"Tiere", Anzahl},
        {"HP_Ertrag", Ertrag}, {"NP_Ertrag", Ertrag}, {"Mittl_Ertrag", Ertrag},
        {"N_H", Gehalt}, {"P_H", Gehalt}, {"K_H", Gehalt}, {"N_N", Gehalt}, {"P_N", Gehalt}, {"K_N", Gehalt},
        {"N_Brutto", Gehalt}, {"HP_N_Netto", Gehalt}, {"HP_N", Gehalt}, {"HP_P", Gehalt}, {"HP_K", Gehalt},
        {"HP_P2O5", Gehalt}, {"HP_K2O", Gehalt}, {"NPGP_N", Gehalt}, {"NPGP_P", Gehalt}, {"NPGP_K", Gehalt},
        {"NPGP_P2O5", Gehalt}, {"NPGP_K2O", Gehalt}, {"N", Gehalt}, {"P", Gehalt}, {"K", Gehalt},
        {"P2O5", Gehalt}, {"K2O", Gehalt}, {"NT", Gehalt}, {"N_ANFALL", Gehalt}, {"P_ANFALL", Gehalt},
        {"K_ANFALL", Gehalt}, {"GROBFUTTER_N", Gehalt}, {"GROBFUTTER_P", Gehalt}, {"GROBFUTTER_K", Gehalt},
        {"N_kgt_tFM", Gehalt}, {"P_kgt_tFM", Gehalt}, {"P2O5_kgt_tFM", Gehalt}, {"MI_N", Gehalt},
        {"MI_P", Gehalt}, {"MI_K", Gehalt}, {"MI_P2O5", Gehalt}, {"MI_K2O", Gehalt}, {"N_kg_t", Gehalt},
        {"P_kg_t", Gehalt}, {"P2O5_kg_t", Gehalt}, {"N_Bindung_ha", Gehalt}, {"N_Bindung_dt_FM", Gehalt},
        {"TiergewichtZu", Stueckgewicht}, {"TiergewichtAb", Stueckgewicht}, {"SchlachtgewichtAb", Stueckgewicht},
        {"HP_NP_Verh", Verhaeltnis}, {"NP_HP_Verh", Verhaeltnis},
        {"TM", Prozent}, {"TM_H", Prozent}, {"TM_N", Prozent}, {"HP_TM", Prozent}, {"NPGP_TM", Prozent},
        {"TM_Gehalt", Prozent}, {"MI_TM", Prozent}, {"Abzug", Prozent}, {"Ausschlachtung", Prozent},
        {"N_VerlusteAusbring", Prozent}, {"N_VerlusteWeide", Prozent},
        {"FestmistTage", Tage}, {"GuelleTage", Tage}, {"WeideTage", Tage},
    };
    // Built once, on the first call; a name listed twice would keep the kind inserted last.
    static const QHash<QString, Wertart> tabelle = [] {
        QHash<QString, Wertart> t;
        for (const auto& [name, art] : eintraege)
            t.insert(QString::fromLatin1(name).toLower(), art);
        return t;
    }();
    return tabelle;
}

} // namespace

std::optional<Wertart> WertartFuerFeld(const QString& feld)
{
    // The field is lowercased too, so "menge_hp" and "MENGE_HP" both find Menge; a name not in the
    // table gives no kind.
    const auto it = spalten().constFind(feld.toLower());
    if (it == spalten().constEnd())
        return std::nullopt;
    return *it;
}

bool ZellZahlZulaessig(const QString& text, Wertart art)
{
    const Wertebereich b = BereichFuer(art);
    // A minus sign is allowed only for Frei and for ranges reaching below zero, so for Menge "-3"
    // is refused at once.
    const bool negativ = art == Wertart::Frei || b.minwert < 0;
    std::string ziffern; // the value as typed, with "." for the comma
    bool komma = false;
    // Only digits, one comma and a leading minus pass; a point, a blank, a plus sign or a second
    // comma ("1,2,3") rejects the whole text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            ziffern += char(c.unicode());
        else if (c == u',' && !komma) {
            komma = true;
            ziffern += '.';
        } else if (c == u'-' && i == 0 && negativ)
            ziffern += '-';
        else
            return false;
    }
    // Free fields take any text that passed the character check; no range applies.
    if (art == Wertart::Frei)
        return true;
    // A partial text ("-", ",", "-,") has no value yet.
    if (ziffern.find_first_of("0123456789") == std::string::npos)
        return true;
    long double wert = 0;
    // The string holds only digits, at most one point and a leading minus, so fixed notation reads
    // it whole: ",5" becomes ".5", which is 0.5.
    const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), wert,
                                                std::chars_format::fixed);
    // A number too large for long double comes back as an out-of-range error and is refused.
    if (fehler != std::errc() || !std::isfinite(wert))
        return false;
    // Both bounds are inclusive: for Prozent "100" passes and "100,5" fails; for Tage "366" passes
    // and "367" fails.
    return wert >= b.minwert && wert <= b.maxwert;
}
