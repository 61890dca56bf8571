/*
 * Compares a list of expected cell styles with a style function. Each case gives a row, a column
 * and the expected colour, bold flag and alignment. PruefeZellStile calls the function for each
 * cell, checks all three values and labels any failure with "row/column".
 */
#pragma once

// A table of cells with the background, weight and alignment they must get.

#include "material_flow_balance/Bilanzseite.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct ZellStilFall {
    int zeile;
    int spalte;
    ZellFarbe farbe;
    bool fett;
    ZellAusrichtung ausrichtung;
};

inline void PruefeZellStile(const std::vector<ZellStilFall>& faelle,
                            const std::function<ZellStil(int, int)>& stil)
{
    for (const ZellStilFall& f : faelle) {
        const ZellStil s = stil(f.zeile, f.spalte);
        EXPECT_EQ(s.farbe, f.farbe) << f.zeile << "/" << f.spalte;
        EXPECT_EQ(s.fett, f.fett) << f.zeile << "/" << f.spalte;
        EXPECT_EQ(s.ausrichtung, f.ausrichtung) << f.zeile << "/" << f.spalte;
    }
}
