/*
 * Checks the fiscal-year rules and the machine-bound release record. A period's start is stored as
 * a day offset from 1 January of its year. That offset reproduces the begin and end of the same
 * year and of the next. Begin dates are checked against an allowed window with a fixed user
 * message. A release record is valid only with the matching check value and machine key.
 */
#include "shell/Freischaltung.h"
#include "shell/Jahresregeln.h"

#include "foundation/core/EigeneTools.h"

#include <gtest/gtest.h>

using namespace Jahresregeln;

TEST(Jahresregeln, PeriodFromFirstBeginDate)
{
    struct Fall {
        int jahr;
        QDate beginn;
        int offset;
        QDate ende;
        QDate naechsterBeginn;
        QDate naechstesEnde;
    };
    // The offset is the signed day count from 1 January. For 2018-07-01, July through December
    // hold 184 days, giving -184. For 2020, 31 + 29 days give 60. The next year starts at
    // 2021-01-01 + 60 = 2021-03-02, and the period ends the day before it.
    const Fall faelle[] = {
        {2019, {2018, 7, 1}, -184, {2019, 6, 30}, {2019, 7, 1}, {2020, 6, 30}},
        {2019, {2019, 1, 1}, 0, {2019, 12, 31}, {2020, 1, 1}, {2020, 12, 31}},
        // Offsets count days, so a leap year shifts the next period by one day.
        {2020, {2020, 3, 1}, 60, {2021, 3, 1}, {2021, 3, 2}, {2022, 3, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.jahr);
        // The same offset is reused for `jahr + 1`, so the next period is derived from it rather
        // than from `beginn`.
        const int o = OffsetAusBeginn(f.beginn, f.jahr);
        EXPECT_EQ(o, f.offset);
        EXPECT_EQ(PeriodeBeginn(f.jahr, o), f.beginn);
        EXPECT_EQ(PeriodeEnde(f.jahr, o), f.ende);
        EXPECT_EQ(PeriodeBeginn(f.jahr + 1, o), f.naechsterBeginn);
        EXPECT_EQ(PeriodeEnde(f.jahr + 1, o), f.naechstesEnde);
    }
}

TEST(Jahresregeln, BeginMustLieInTheYearOrTheOneBefore)
{
    // The window runs from 1 January of the year before through 31 December of the year. An
    // invalid QDate is refused as well.
    EXPECT_TRUE(BeginnZulaessig(QDate(2018, 1, 1), 2019));
    EXPECT_TRUE(BeginnZulaessig(QDate(2019, 12, 31), 2019));
    EXPECT_FALSE(BeginnZulaessig(QDate(2017, 12, 31), 2019));
    EXPECT_FALSE(BeginnZulaessig(QDate(2020, 1, 1), 2019));
    EXPECT_FALSE(BeginnZulaessig(QDate(), 2019));
    EXPECT_EQ(BeginnAusserhalbText(2019),
              QStringLiteral("Ungültige Datumangabe, Beginn außerhalb des zulässigen Bereichs (01.01.2018 - "
                             "31.12.2019), bitte Eingabe wiederholen."));
}

TEST(Freischaltung, RecordMustMatchMachineAndCheckValue)
{
    const int32_t k = -7317731;
    // The check value equals the text checksum of the key's decimal form.
    EXPECT_EQ(Freischaltung::Pruefwert(k), TextPruefsumme(QStringLiteral("-7317731")));
    EXPECT_TRUE(Freischaltung::Gueltig(k, Freischaltung::Pruefwert(k), k));
    EXPECT_FALSE(Freischaltung::Gueltig(k, Freischaltung::Pruefwert(k) + 1, k)); // altered FC
    EXPECT_FALSE(Freischaltung::Gueltig(k, Freischaltung::Pruefwert(k), 12345)); // other machine
    // Null variants, as from an unset record, never count as valid.
    EXPECT_FALSE(Freischaltung::Gueltig(QVariant(), QVariant(), k));
}

