/*
 * Checks that HerkunftText maps origin codes 1, 2 and 3 to their names and gives "Unbestimmt" for
 * zero, an empty QVariant or any other code.
 */
#include "foundation/core/Herkunft.h"

#include <gtest/gtest.h>

TEST(Herkunft, ValueOriginText)
{
    EXPECT_EQ(HerkunftText(1), QStringLiteral("Richtwert"));
    EXPECT_EQ(HerkunftText(2), QStringLiteral("Analyse"));
    EXPECT_EQ(HerkunftText(3), QStringLiteral("Deklaration"));
    EXPECT_EQ(HerkunftText(0), QStringLiteral("Unbestimmt"));
    EXPECT_EQ(HerkunftText(QVariant()), QStringLiteral("Unbestimmt"));
    EXPECT_EQ(HerkunftText(7), QStringLiteral("Unbestimmt"));
}
