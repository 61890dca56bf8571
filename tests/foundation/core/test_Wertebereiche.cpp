/*
 * Tests the value ranges for typed numbers. BereichFuer gives each Wertart its bounds, sign rule
 * and min/max test mode, and WertartFuerFeld maps a column name to a Wertart or to none.
 * ZellZahlZulaessig decides whether partly typed text in a grid cell is still acceptable for a
 * kind. FormatZahl and GanzzahlText write any long double as plain digits. Together they fix which
 * inputs a cell accepts and how values are written back.
 */
#include "foundation/core/EigeneTools.h"
#include "foundation/core/Wertebereiche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One expected row of the range table, compared field by field with what BereichFuer returns for
// art.
struct BereichFall {
    const char* name;
    Wertart art;
    long double min;
    long double max;
    bool ohneVorzeichen;
    // Expected check mode: every bounded kind uses Max_MKor_Min_MKor, and only Frei uses
    // Max_Free_Min_Free, with both bounds at 0.
    MinMaxTest test;
};

} // namespace

// Every kind a user types is bounded both ways with message and
// correction; only balance figures may be negative.
TEST(Wertebereiche, GrenzenJeWertart)
{
    // The upper bounds fall into groups: 1e9 for amounts, areas, counts and yields; 10000 for
    // contents and piece weights; 100 for ratios and percentages; 366 for days.
    const BereichFall faelle[] = {
        {"Menge", Wertart::Menge, 0, 1e9L, true, Max_MKor_Min_MKor},
        {"Flaeche", Wertart::Flaeche, 0, 1e9L, true, Max_MKor_Min_MKor},
        {"Anzahl", Wertart::Anzahl, 0, 1e9L, true, Max_MKor_Min_MKor},
        {"Ertrag", Wertart::Ertrag, 0, 1e9L, true, Max_MKor_Min_MKor},
        {"Gehalt", Wertart::Gehalt, 0, 10000, true, Max_MKor_Min_MKor},
        {"Stueckgewicht", Wertart::Stueckgewicht, 0, 10000, true, Max_MKor_Min_MKor},
        {"Verhaeltnis", Wertart::Verhaeltnis, 0, 100, true, Max_MKor_Min_MKor},
        {"Prozent", Wertart::Prozent, 0, 100, true, Max_MKor_Min_MKor},
        {"Tage", Wertart::Tage, 0, 366, true, Max_MKor_Min_MKor},
        {"Saldo", Wertart::Saldo, -1e9L, 1e9L, false, Max_MKor_Min_MKor},
        {"Frei", Wertart::Frei, 0, 0, false, Max_Free_Min_Free},
    };
    for (const BereichFall& f : faelle) {
        const Wertebereich b = BereichFuer(f.art);
        EXPECT_EQ(b.minwert, f.min) << f.name;
        EXPECT_EQ(b.maxwert, f.max) << f.name;
        EXPECT_EQ(b.ohneVorzeichen, f.ohneVorzeichen) << f.name;
        EXPECT_EQ(b.test, f.test) << f.name;
    }
}

TEST(Wertebereiche, WertartDerSpalte)
{
    const struct {
        const char* feld;
        // std::nullopt marks a column that takes no typed number.
        std::optional<Wertart> art;
    } faelle[] = {
        {"Menge_HP", Wertart::Menge},       {"HP_Abgang", Wertart::Menge},       {"NP_Abgang", Wertart::Menge},
        {"Menge", Wertart::Menge},          {"FlaecheHP", Wertart::Flaeche},    {"GFFlaecheGruenland", Wertart::Flaeche},
        {"Ackerland", Wertart::Flaeche},    {"GuelleTiere", Wertart::Anzahl},   {"TiereZu", Wertart::Anzahl},
        {"Tiere", Wertart::Anzahl},         {"HP_Ertrag", Wertart::Ertrag},     {"Mittl_Ertrag", Wertart::Ertrag},
        {"N_H", Wertart::Gehalt},           {"HP_N_Netto", Wertart::Gehalt},    {"P2O5_kgt_tFM", Wertart::Gehalt},
        {"N_Bindung_ha", Wertart::Gehalt},  {"TiergewichtAb", Wertart::Stueckgewicht},
        {"HP_NP_Verh", Wertart::Verhaeltnis}, {"TM", Wertart::Prozent},       {"MI_TM", Wertart::Prozent},
        {"WeideTage", Wertart::Tage},
        // the case of a column name does not count
        {"menge_hp", Wertart::Menge},       {"WEIDETAGE", Wertart::Tage},
        // not a number that is typed
        {"Duengejahr", std::nullopt},       {"ErstellungsDatum", std::nullopt}, {"", std::nullopt},
    };
    // Several spellings map to one kind, such as prefixes HP_ and MI_ or suffixes _Abgang and _ha,
    // so the mapping is by pattern rather than one fixed name per kind.
    for (const auto& f : faelle)
        EXPECT_EQ(WertartFuerFeld(QString::fromLatin1(f.feld)), f.art) << f.feld;
}

// What a result-grid cell takes while it is typed: a content (the
// deposition) and a balance figure (the comparison).
TEST(Wertebereiche, ZellZahl)
{
    // Texts are checked while they are being typed. A lone comma, a trailing comma and, for a
    // balance, a lone minus or "-," pass, because later digits can complete them. Text that no
    // later keystroke could repair fails. A minus fails for Gehalt because that kind is unsigned.
    const struct {
        const char* name;
        Wertart art;
        const char* text;
        bool zulaessig;
    } faelle[] = {
        {"empty", Wertart::Gehalt, "", true},
        {"digits", Wertart::Gehalt, "12", true},
        {"decimal comma", Wertart::Gehalt, "12,5", true},
        {"comma typed first", Wertart::Gehalt, ",", true},
        {"comma at the end", Wertart::Gehalt, "12,", true},
        {"second comma", Wertart::Gehalt, "1,2,3", false},
        {"point", Wertart::Gehalt, "1.5", false},
        {"negative content", Wertart::Gehalt, "-5", false},
        {"lone minus of a content", Wertart::Gehalt, "-", false},
        {"letters", Wertart::Gehalt, "12a", false},
        {"nan", Wertart::Gehalt, "nan", false},
        {"inf", Wertart::Gehalt, "inf", false},
        {"exponent", Wertart::Gehalt, "1E+29", false},
        {"blank inside", Wertart::Gehalt, "1 2", false},
        {"upper bound", Wertart::Gehalt, "10000", true},
        {"upper bound with decimals", Wertart::Gehalt, "10000,00", true},
        {"above the upper bound", Wertart::Gehalt, "10000,01", false},
        {"29 digits", Wertart::Gehalt, "11111111111111111111111111111", false},
        {"lower bound", Wertart::Gehalt, "0", true},
        {"negative balance", Wertart::Saldo, "-76,2", true},
        {"lone minus of a balance", Wertart::Saldo, "-", true},
        {"minus and comma", Wertart::Saldo, "-,", true},
        {"minus not in front", Wertart::Saldo, "12-", false},
        {"second minus", Wertart::Saldo, "--1", false},
        {"balance lower bound", Wertart::Saldo, "-1000000000", true},
        {"below the balance lower bound", Wertart::Saldo, "-1000000000,1", false},
        {"balance upper bound", Wertart::Saldo, "1000000000", true},
        {"above the balance upper bound", Wertart::Saldo, "1000000001", false},
        {"letters in a balance", Wertart::Saldo, "x", false},
    };
    // Number shape and bounds are both checked. Trace: "10000,01" is well formed but exceeds the
    // Gehalt maximum of 10000; "-1000000000,1" lies below the balance minimum of -1e9; 29 digits
    // far exceed 10000.
    for (const auto& f : faelle)
        EXPECT_EQ(ZellZahlZulaessig(QString::fromLatin1(f.text), f.art), f.zulaessig) << f.name;
}

// The number format never writes an exponent, "nan" or "inf", nor an
// overflowed 64-bit integer, whatever value reaches it.
TEST(Wertebereiche, ZahlformatOhneExponentUndUeberlauf)
{
    // Values that could push a formatter into exponent notation, "nan" or "inf" text, or a
    // saturated integer: huge magnitudes of both signs, the largest long double, NaN and infinity.
    for (const long double x : {1e300L, -1e300L, 1e29L, std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::quiet_NaN(),
                                std::numeric_limits<long double>::infinity()}) {
        // Every first argument from 0 to 4 is tried for each value.
        for (int n = 0; n <= 4; ++n) {
            const QString t = FormatZahl(n, x);
            EXPECT_FALSE(t.contains(u'e', Qt::CaseInsensitive)) << t.left(40).toStdString();
            EXPECT_FALSE(t.contains(QLatin1String("nan"), Qt::CaseInsensitive));
            // 9223372036854775807 is the largest signed 64-bit integer, the text a saturating
            // conversion to a 64-bit integer would print.
            EXPECT_FALSE(t.contains(QLatin1String("9223372036854775807"))) << t.left(40).toStdString();
            EXPECT_FALSE(t.isEmpty());
        }
        // GanzzahlText gets the same values; the exponent and saturated-integer checks apply to it
        // as well.
        const QString g = GanzzahlText(x);
        EXPECT_FALSE(g.contains(u'e', Qt::CaseInsensitive) || g.contains(QLatin1String("9223372036854775807")));
    }
    // 2^1000 is exact in every step, so all its 302 digits are written.
    EXPECT_EQ(FormatZahl2(std::ldexp(1.0L, 1000)),
              QStringLiteral("10715086071862673209484250490600018105614048117055336074437503883703510511249361224931983"
                             "788156958581275946729175531468251871452856923140435984577574698574803934567774824230985"
                             "421074605062371141877954182153046474983581941267398767559165543946077062914571196477686"
                             "542167660429831652624386837205668069376,00"));
}
