// The text grid of the result pages and the placing of a cell text that both
// balances' result grids share.

#include "foundation/core/TextGitter.h"

#include <gtest/gtest.h>

TEST(TextGitter, TexteJeZelleUndLeerAusserhalb)
{
    TextGitter g(2, 3);
    g.setzeText(1, 2, QStringLiteral("x"));
    g.setzeText(2, 0, QStringLiteral("ignoriert"));
    EXPECT_EQ(g.text(1, 2), QStringLiteral("x"));
    EXPECT_EQ(g.text(0, 0), QString());
    EXPECT_EQ(g.text(5, 5), QString());
    EXPECT_EQ(g.zeile(1), (QStringList{QString(), QString(), QStringLiteral("x")}));
    EXPECT_TRUE(g.zeile(2).isEmpty());
}

TEST(TextGitter, ZellTextVersatzJeAusrichtungUndRand)
{
    // Margins: the field balance keeps 3 left and 6 right, the material-flow
    // balance 4 and 8.
    const struct {
        const char* fall;
        ZellAusrichtung a;
        int breite, text, rand, rechtsFrei, x;
    } faelle[] = {
        {"centred, even text", ZellAusrichtung::Zentriert, 75, 20, 4, 8, 27},   // 55 div 2
        {"centred, odd text", ZellAusrichtung::Zentriert, 75, 21, 4, 8, 26},    // 54 div 2 - 1
        {"centred, wider than the column", ZellAusrichtung::Zentriert, 20, 31, 4, 8, -6}, // -11 div 2 - 1
        {"left, material flow", ZellAusrichtung::Links, 320, 100, 4, 8, 4},
        {"left, field balance", ZellAusrichtung::Links, 340, 100, 3, 6, 3},
        {"right, material flow", ZellAusrichtung::Rechts, 75, 30, 4, 8, 37},    // 75 - 38
        {"right, field balance", ZellAusrichtung::Rechts, 54, 20, 3, 6, 28},    // 54 - 26
        {"right, too wide: the margin", ZellAusrichtung::Rechts, 75, 70, 4, 8, 4},
        {"right, too wide, field balance", ZellAusrichtung::Rechts, 54, 50, 3, 6, 3},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ZellTextVersatz(f.a, f.breite, f.text, f.rand, f.rechtsFrei), f.x) << f.fall;
}
