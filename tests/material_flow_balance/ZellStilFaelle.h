#pragma once

// A table of cells with the background, weight and alignment they must get.

#include "material_flow_balance/Bilanzseite.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct ZellStilFall {
    int zeile;
    int spalte;
    Stoffstrom::Hintergrund hintergrund;
    bool fett;
    Stoffstrom::Ausrichtung ausrichtung;
};

inline void PruefeZellStile(const std::vector<ZellStilFall>& faelle,
                            const std::function<Stoffstrom::ZellStil(int, int)>& stil)
{
    for (const ZellStilFall& f : faelle) {
        const Stoffstrom::ZellStil s = stil(f.zeile, f.spalte);
        EXPECT_EQ(s.hintergrund, f.hintergrund) << f.zeile << "/" << f.spalte;
        EXPECT_EQ(s.fett, f.fett) << f.zeile << "/" << f.spalte;
        EXPECT_EQ(s.ausrichtung, f.ausrichtung) << f.zeile << "/" << f.spalte;
    }
}
