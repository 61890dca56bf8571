/*
 * Checks Sitzort::OrtsteilSuchen against a small S_Orte table built in memory. A part of place is
 * looked up by state, place number and part number. The cases run in a table, each under its own
 * trace. They cover a hit, a null postcode, a part under the wrong place, a missing place or part,
 * an unknown part number and another state.
 */
#include "shell/Sitzort.h"

#include "foundation/data/Datenbank.h"
#include "support/kern/TestDatenbank.h"

#include <gtest/gtest.h>

// A part of place is found only under its own place and state; its name as
// the list shows it (trimmed), its postcode as stored, an empty one kept empty.
TEST(Sitzort, OrtsteilNurUnterSeinemOrt)
{
    // State 13 has parts 1 and 3 under place 1 and part 9, with a null PLZ, under place 3. State
    // 12 has a part 3 under place 1 too, so only the state tells those two apart.
    TestDatenbank db(QStringLiteral(
        "CREATE TABLE S_Orte (BLCODE INTEGER, OrtsNr INTEGER, ORT TEXT, OrtsteilNr INTEGER, ORTSTEIL TEXT, "
        "PLZ TEXT, BKR INTEGER);"
        "INSERT INTO S_Orte VALUES (13, 1, 'Ostholm', 1, 'Altstadt', '17301', 0), "
        "(13, 1, 'Ostholm', 3, '  Nordfeld ', '17302', 0), (13, 3, 'Birkenhagen', 9, 'Heidekrug', NULL, 0), "
        "(12, 1, 'Anderswo', 3, 'Fremdteil', '99999', 0);"));
    tv::DbConnection con;
    con.oeffnen(db.pfad(), false);

    struct Fall {
        const char* name;
        QVariant ort;
        QVariant teil;
        std::optional<Sitzort::Ortsteil> erwartet;
    };
    // Place and part are QVariant so the cases can pass a null for either.
    const Fall faelle[] = {
        {"part of its place, name trimmed", 1, 3, Sitzort::Ortsteil{QStringLiteral("Nordfeld"), QStringLiteral("17302")}},
        {"postcode empty in the list", 3, 9, Sitzort::Ortsteil{QStringLiteral("Heidekrug"), QVariant()}},
        {"part of another place", 1, 9, std::nullopt},
        {"no place", QVariant(), 3, std::nullopt},
        {"no part", 1, QVariant(), std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto teil = Sitzort::OrtsteilSuchen(con, 13, f.ort, f.teil);
        // ASSERT ends the whole test on a mismatch, since the fields below would otherwise be read
        // from an empty optional.
        ASSERT_EQ(teil.has_value(), f.erwartet.has_value());
        if (!teil)
            continue;
        EXPECT_EQ(teil->name.toString().toStdString(), f.erwartet->name.toString().toStdString());
        // Both a null and an empty QVariant give an empty string, so only isNull tells a null
        // postcode from an empty one.
        EXPECT_EQ(teil->plz.isNull(), f.erwartet->plz.isNull());
        EXPECT_EQ(teil->plz.toString().toStdString(), f.erwartet->plz.toString().toStdString());
    }
    // Part 103 does not exist under place 1, so nothing is found.
    EXPECT_FALSE(Sitzort::OrtsteilSuchen(con, 13, 1, 3 + 100));
    // The same place and part numbers under state 12 give that state's row.
    EXPECT_EQ(Sitzort::OrtsteilSuchen(con, 12, 1, 3)->name.toString(), QStringLiteral("Fremdteil"));
}
