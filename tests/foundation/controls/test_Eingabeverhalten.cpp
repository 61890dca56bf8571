#include "foundation/controls/Eingabeverhalten.h"
#include "support/SkriptDialoge.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

using tv::Feldart;
using tv::Feldinhalt;

TEST(Eingabeverhalten, ErrorColourByMode)
{
    const QColor rot(243, 175, 175);
    const QColor gelb(252, 252, 194);
    const QColor grund(200, 220, 240);
    struct Fall {
        const char* name;
        TFehlerFaeben modus;
        Feldinhalt feld;
        bool ro;
        std::optional<QColor> farbe;
    };
    const Fall faelle[] = {
        {"no colouring, null", cnstNichtFaeben, {true, Feldart::Text, {}, 0}, false, grund},
        {"no colouring, read-only", cnstNichtFaeben, {true, Feldart::Text, {}, 0}, true, gelb},
        {"null coloured", cnstFaerbenWennNull, {true, Feldart::Ganzzahl, {}, 0}, true, rot},
        {"zero is no null", cnstFaerbenWennNull, {false, Feldart::Ganzzahl, {}, 0}, false, grund},
        {"0 or blank: null", cnstFaerbenWenn0orLeer, {true, Feldart::Andere, {}, 0}, false, rot},
        {"0 or blank: blanks", cnstFaerbenWenn0orLeer, {false, Feldart::Text, QStringLiteral("  "), 0}, false, rot},
        {"0 or blank: text", cnstFaerbenWenn0orLeer, {false, Feldart::Text, QStringLiteral("Mais"), 0}, true, gelb},
        {"0 or blank: integer 0", cnstFaerbenWenn0orLeer, {false, Feldart::Ganzzahl, {}, 0}, false, rot},
        {"0 or blank: float 0", cnstFaerbenWenn0orLeer, {false, Feldart::Gleitkomma, {}, 0}, true, rot},
        {"0 or blank: float", cnstFaerbenWenn0orLeer, {false, Feldart::Gleitkomma, {}, 0.5L}, false, grund},
        {"0 or blank: other kind unchanged", cnstFaerbenWenn0orLeer, {false, Feldart::Andere, {}, 0}, false, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(tv::FehlerFarbe(f.modus, f.feld, f.ro, grund), f.farbe) << f.name;
}

// The range check with Extended bounds, as the flexible input uses it: the
// message shows the bound's text, the correction gets the bound.
TEST(Eingabeverhalten, RangeCheckWithDecimalBounds)
{
    SkriptDialoge skript;
    QWidget feld;
    long double wert = 0.5L;
    tv::Bereichsregel regel;
    regel.test = Max_MKor_Min_MKor;
    regel.minwert = 1.25L;
    regel.maxwert = 2.5L;
    regel.minText = QStringLiteral("1,25");
    regel.maxText = QStringLiteral("2,50");
    std::vector<long double> korrekturen;
    auto korrigiere = [&](long double grenze) {
        korrekturen.push_back(grenze);
        wert = grenze;
    };
    EXPECT_TRUE(tv::BereichPruefen(&feld, regel, [&] { return wert; }, korrigiere));
    EXPECT_EQ(korrekturen, std::vector<long double>{1.25L});
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Der eingegebene Wert muß größer oder gleich 1,25 sein")});

    // The upper test reads the value again after a lower correction.
    regel.test = Max_Korr_Min_Korr;
    regel.maxwert = 1.0L;
    wert = 0;
    korrekturen.clear();
    tv::BereichPruefen(&feld, regel, [&] { return wert; }, korrigiere);
    EXPECT_EQ(korrekturen, (std::vector<long double>{1.25L, 1.0L}));
}

} // namespace
