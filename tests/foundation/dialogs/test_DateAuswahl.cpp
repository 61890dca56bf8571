/*
 * Checks the date picker dialog: the serial day numbers it returns, its starting state, and how
 * OK, Enter, cancel, Esc and "Heute" decide its result. It also covers the spin buttons and the
 * month, day and year fields. waehlen runs the dialog modally through the dialog service with a
 * scripted handler, so each case can click or type and then read back the value of zeigeModal.
 */
#include "foundation/core/EigeneTools.h"
#include "foundation//dialogs/DateAuswahlUnit.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/IntEdit.h"
#include "support/SkriptDialoge.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DateAuswahl, SerialDayNumbers)
{
    // Serials count days from 30 December 1899, so 1 January 1900 is 2 and 1 January 2020 is
    // 43831. SerialZuDatum maps 43831 back again.
    EXPECT_EQ(DatumZuSerial(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DatumZuSerial(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(DatumZuSerial(QDate(2020, 1, 1)), 43831);
    EXPECT_EQ(SerialZuDatum(43831), QDate(2020, 1, 1));
}

// The picker shown modally through the dialog service, as the date field
// opens it, with the calling edit as owner; `bedienen` plays the user.
int waehlen(const std::function<void(TDateAuswahlForm&)>& bedienen)
{
    // The handler given to skript.modal acts on the dialog during zeigeModal. It returns
    // form.result(), and the tests expect zeigeModal to return that same value.
    SkriptDialoge skript;
    TIntEdit besitzer;
    skript.modal([&](QDialog& dlg) {
        auto& form = dynamic_cast<TDateAuswahlForm&>(dlg);
        form.show();
        form.activateWindow();
        // Waits until the form is the active window, so the key clicks below reach it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        bedienen(form);
        // Whichever button or key `bedienen` used, the form must be closed by now.
        EXPECT_FALSE(form.isVisible());
        return form.result();
    });
    // The edit is passed as owner, and the next line checks that it became the form's parent.
    TDateAuswahlForm form(&besitzer);
    EXPECT_EQ(form.parent(), &besitzer);
    return tv::dialogdienst().zeigeModal(form);
}

TEST(DateAuswahl, OpensAtTodayWithTheFieldsShowingIt)
{
    TDateAuswahlForm form;
    const QDate heute = QDate::currentDate();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BitteDatum auswählen"));
    EXPECT_EQ(form.Datum(), heute);
    EXPECT_EQ(form.Calendar()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(form.IntEditJahr()->AsInteger(), heute.year());
    // The month box is zero-based, so its index is month minus one. Index 2 is March.
    EXPECT_EQ(form.Monatsbox()->currentIndex(), heute.month() - 1);
    EXPECT_EQ(form.IntEditTag()->AsInteger(), heute.day());
    EXPECT_EQ(form.Monatsbox()->itemText(2), QStringLiteral("März"));
    // The day and year edits are left out of the tab order.
    EXPECT_FALSE(form.IntEditTag()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(form.IntEditJahr()->focusPolicy() & Qt::TabFocus);
}

TEST(DateAuswahl, ResultIsTheSerialOfTheCalendarDateOrMinusOne)
{
    // OK, Enter in the month box and Enter in the calendar all give the serial of 15 December 2019
    // (43814). Cancel and Esc give -1.
    const QDate tag(2019, 12, 15);
    const int serial = DatumZuSerial(tag);
    EXPECT_EQ(waehlen([&](TDateAuswahlForm& f) {
                  f.setDatum(tag);
                  QTest::mouseClick(f.OKButton(), Qt::LeftButton);
              }),
              serial);
    EXPECT_EQ(waehlen([&](TDateAuswahlForm& f) {
                  f.setDatum(tag);
                  QTest::keyClick(f.Monatsbox(), Qt::Key_Return);
              }),
              serial)
        << "Enter";
    EXPECT_EQ(waehlen([&](TDateAuswahlForm& f) {
                  f.setDatum(tag);
                  // The calendar's inner table view is looked up, because Enter there accepts the
                  // same way as a double click.
                  QTest::keyClick(f.Calendar()->findChild<QTableView*>(), Qt::Key_Return);
              }),
              serial)
        << "Enter in the calendar, as its double click";
    EXPECT_EQ(waehlen([&](TDateAuswahlForm& f) {
                  f.setDatum(tag);
                  QTest::mouseClick(f.AbbrechenButton(), Qt::LeftButton);
              }),
              -1);
    EXPECT_EQ(waehlen([&](TDateAuswahlForm& f) {
                  f.setDatum(tag);
                  QTest::keyClick(f.Monatsbox(), Qt::Key_Escape);
              }),
              -1)
        << "Esc";
    EXPECT_EQ(waehlen([&](TDateAuswahlForm& f) {
                  f.setDatum(tag);
                  // "Heute" resets the calendar to today before OK, so the result is today's
                  // serial, not the one set first.
                  QTest::mouseClick(f.HeuteButton(), Qt::LeftButton);
                  EXPECT_EQ(f.Datum(), QDate::currentDate());
                  QTest::mouseClick(f.OKButton(), Qt::LeftButton);
              }),
              DatumZuSerial(QDate::currentDate()));
}

TEST(DateAuswahl, SpinButtonsGoBackWithUpAndForwardWithDown)
{
    // Each case gives a start date, a pointer to the member that returns one spin button, and the
    // expected date after one click.
    struct Fall {
        QDate von;
        QToolButton* (TDateAuswahlForm::*knopf)() const;
        QDate nach;
    };
    // "Auf" steps back and "Ab" steps forward. A month or year step lowers the day to the target
    // month's end. For example, 31 March 2021 minus a month gives 28 February, and 29 February
    // 2020 minus a year gives 28 February 2019.
    const Fall faelle[] = {
        {{2020, 1, 1}, &TDateAuswahlForm::TagAuf, {2019, 12, 31}},
        {{2019, 12, 31}, &TDateAuswahlForm::TagAb, {2020, 1, 1}},
        {{2020, 2, 28}, &TDateAuswahlForm::TagAb, {2020, 2, 29}},
        {{2021, 3, 31}, &TDateAuswahlForm::MonatAuf, {2021, 2, 28}},
        {{2020, 3, 31}, &TDateAuswahlForm::MonatAuf, {2020, 2, 29}},
        {{2019, 12, 15}, &TDateAuswahlForm::MonatAb, {2020, 1, 15}},
        {{2020, 1, 15}, &TDateAuswahlForm::MonatAuf, {2019, 12, 15}},
        {{2020, 1, 31}, &TDateAuswahlForm::MonatAb, {2020, 2, 29}},
        {{2020, 2, 29}, &TDateAuswahlForm::JahrAuf, {2019, 2, 28}},
        {{2020, 2, 29}, &TDateAuswahlForm::JahrAb, {2021, 2, 28}},
        {{2019, 6, 3}, &TDateAuswahlForm::JahrAb, {2020, 6, 3}},
    };
    // One shown form serves every case, and setDatum resets it before each click.
    TDateAuswahlForm form;
    form.show();
    for (const Fall& f : faelle) {
        form.setDatum(f.von);
        QTest::mouseClick((form.*f.knopf)(), Qt::LeftButton);
        EXPECT_EQ(form.Datum(), f.nach) << f.von.toString(Qt::ISODate).toStdString();
        // The day, month and year fields must follow the calendar after each step.
        EXPECT_EQ(form.IntEditTag()->AsInteger(), f.nach.day());
        EXPECT_EQ(form.Monatsbox()->currentIndex(), f.nach.month() - 1);
        EXPECT_EQ(form.IntEditJahr()->AsInteger(), f.nach.year());
    }
}

TEST(DateAuswahl, MonthListDayAndYearFieldsMoveTheCalendar)
{
    const QDate erwartet(2024, 2, 29);
    // Choosing February from 31 January 2023 gives 28 February 2023. Typed text takes effect when
    // focus leaves the field: year 2024 gives 28 February 2024, and day 31 is cut back to 28 and
    // written back. A day of 29 that is still being typed is taken by OK, giving 29 February 2024.
    EXPECT_EQ(waehlen([&](TDateAuswahlForm& f) {
                  f.setDatum(QDate(2023, 1, 31));
                  f.Monatsbox()->setCurrentIndex(1);
                  // setCurrentIndex does not raise `activated`, which the box emits only on user
                  // choice, so the signal is emitted here.
                  emit f.Monatsbox()->activated(1);
                  EXPECT_EQ(f.Datum(), QDate(2023, 2, 28)) << "day lowered to the month's end";
                  f.IntEditJahr()->setFocus(Qt::MouseFocusReason);
                  QTest::keyClicks(f.IntEditJahr(), QStringLiteral("2024"));
                  // Moving focus to the day field is what commits the typed year.
                  f.IntEditTag()->setFocus(Qt::MouseFocusReason);
                  EXPECT_EQ(f.Datum(), QDate(2024, 2, 28));
                  QTest::keyClicks(f.IntEditTag(), QStringLiteral("31"));
                  f.IntEditJahr()->setFocus(Qt::MouseFocusReason);
                  EXPECT_EQ(f.Datum(), QDate(2024, 2, 28)) << "no 31 February";
                  EXPECT_EQ(f.IntEditTag()->text(), QStringLiteral("28"));
                  f.IntEditTag()->setFocus(Qt::MouseFocusReason);
                  QTest::keyClicks(f.IntEditTag(), QStringLiteral("29"));
                  // OK while the day is still being typed takes it.
                  QTest::mouseClick(f.OKButton(), Qt::LeftButton);
              }),
              DatumZuSerial(erwartet));
}

} // namespace
