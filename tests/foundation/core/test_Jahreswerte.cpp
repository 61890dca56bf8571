/*
 * Tests the yearly roughage surcharge and the missing-area notice. Zuschlag turns arable and
 * grassland areas into a grassland share, a surcharge factor and its percentage, and each is
 * checked through the German number formatters. FlaecheFehlt and FlaecheFehltHinweis flag a zero
 * area and give the notice only then.
 */
#include "foundation/core/Jahreswerte.h"

#include "foundation/core/EigeneTools.h"

#include <gtest/gtest.h>

TEST(Jahreswerte, RoughageSurcharge)
{
    struct Fall {
        double acker, gruen;
        const char* verhaeltnis;
        const char* zuschlag;
        const char* prozent;
    };
    // The rows fit factor = 1,15 + share/1000 and percent = (factor - 1) * 100. Trace for 30
    // arable and 10 grassland: share 10/40 = 25 %, so factor 1,175 and percent 17,5. With no area
    // at all, the share is 0.
    const Fall faelle[] = {
        {30, 10, "25,00", "1,18", "17,5"}, // 1.175 shows with two decimals as 1,18
        {0, 0, "0,00", "1,15", "15,0"},
        {0, 12, "100,00", "1,25", "25,0"},
        {12, 0, "0,00", "1,15", "15,0"},
    };
    for (const Fall& f : faelle) {
        const Grobfutterzuschlag z = Zuschlag(f.acker, f.gruen);
        EXPECT_EQ(FormatZahl2(z.verhaeltnis), QString::fromLatin1(f.verhaeltnis));
        EXPECT_EQ(FormatZahl2(z.zuschlag), QString::fromLatin1(f.zuschlag));
        EXPECT_EQ(FormatZahl1(z.prozent), QString::fromLatin1(f.prozent));
    }
    // The factor computed with is the full value, not its two-decimal text.
    EXPECT_NEAR(Zuschlag(30, 10).zuschlag, 1.175, 1e-12);
}

TEST(Jahreswerte, NoticeWithoutArea)
{
    const QString hinweis =
        QStringLiteral("Für dieses Düngejahr ist keine Fläche eingetragen; die Werte je Hektar fehlen.");
    struct Fall {
        const char* name;
        double flaeche;
        bool fehlt;
    };
    // 10 + -10.0 sums to exactly zero, so an area that nets to zero counts as missing, just like
    // an empty one.
    const Fall faelle[] = {
        {"no area (empty reads as 0)", 0, true},
        {"arable and grassland cancel out", 10 + -10.0, true},
        {"a normal farm", 30, false},
        // Smallest area the two-decimal input holds: the figures exist.
        {"one hundredth of a hectare", 0.01, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(FlaecheFehlt(f.flaeche), f.fehlt);
        EXPECT_EQ(FlaecheFehltHinweis(f.flaeche), f.fehlt ? hinweis : QString());
    }
}
