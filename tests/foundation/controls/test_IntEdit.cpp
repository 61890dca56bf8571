/*
 * Tests the integer and year edit controls with real key presses in a shown window. Maske puts the
 * edit between two string edits, so leaving it shows up as the focus moving to the next control. A
 * SkriptDialoge is created before each window. It records beeps, notes, questions, error texts and
 * modal windows, and it plays back scripted answers and modal handlers, so each case checks both
 * the edit's text and every dialog it raised. The calculator tests swap the global
 * TaschenrechnerProc hook for a counting function and restore it afterwards, because a later test
 * relies on the original hook.
 */
#include "foundation/dialogs/Eingabedialoge.h"
#include "foundation//core/EigeneKonstanten.h"
#include "foundation/controls/IntEdit.h"
#include "foundation/controls/JahrEdit.h"
#include "foundation/dialogs/Taschen_rechner.h"
#include "support/SkriptDialoge.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// An integer edit between two other controls, shown and active.
template <class Edit>
struct Maske {
    // Owns the window; the three edits are Qt children of it and die with it, so the raw pointers
    // below are valid only while the Maske lives.
    std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
    TStringEdit* davor;
    Edit* zahl;
    TStringEdit* danach;

    Maske()
    {
        auto* spalte = new QVBoxLayout(fenster.get());
        davor = new TStringEdit(fenster.get());
        zahl = new Edit(fenster.get());
        danach = new TStringEdit(fenster.get());
        spalte->addWidget(davor);
        spalte->addWidget(zahl);
        spalte->addWidget(danach);
        fenster->show();
        fenster->activateWindow();
        // The window must be active, or the key clicks and focus changes of the tests would not
        // reach the edit.
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }
    void betreten()
    {
        // With a tab reason the line edit selects all its text on entry, which the "typed over the
        // selected text" cases and the entry test rely on.
        zahl->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(zahl->hasFocus());
    }
    // Leaves the edit with Enter, as the user would.
    void verlassen()
    {
        // The tests expect Return to move the focus on to the next control, which runs the edit's
        // exit handling.
        QTest::keyClick(zahl, Qt::Key_Return);
    }
};

// One typing case: start text, typed keys, the text right after typing, the text after leaving,
// and how many keys were refused with a beep.
struct TippFall {
    const char* name;
    QString anfang;
    QString tasten;
    bool ohneVorzeichen;
    TLeerErlaubt leer;
    QString nachTippen;
    QString nachAustritt;
    int pieptoene;
};

TEST(IntEdit, TypedKeysAreFilteredAndTheTextIsCleanedOnExit)
{
    // Example: "1a2 3" refuses the letter and the blank, so two beeps and "123"; "007" is kept
    // while typing and becomes "7" on exit; unsigned accepts a typed minus and drops it only on
    // exit.
    const TippFall faelle[] = {
        {"digits", "", "123", false, NichtErlaubt, "123", "123", 0},
        {"letters and blank beep", "", "1a2 3", false, NichtErlaubt, "123", "123", 2},
        {"comma beeps", "", "1,5", false, NichtErlaubt, "15", "15", 1},
        {"leading minus", "", "-42", false, NichtErlaubt, "-42", "-42", 0},
        {"minus after a digit beeps", "", "5-", false, NichtErlaubt, "5", "5", 1},
        {"second minus beeps", "", "--5", false, NichtErlaubt, "-5", "-5", 1},
        {"unsigned: minus typed, dropped on exit", "", "-5", true, NichtErlaubt, "-5", "5", 0},
        {"leading zeros go", "", "007", false, NichtErlaubt, "007", "7", 0},
        {"minus zero", "", "-0", false, NichtErlaubt, "-0", "0", 0},
        {"lone minus", "", "-", false, NichtErlaubt, "-", "0", 0},
        {"empty not allowed", "", "", false, NichtErlaubt, "", "0", 0},
        {"empty allowed", "", "", false, Erlaubt, "", "", 0},
        {"typed over the selected text", "815", "42", false, NichtErlaubt, "42", "42", 0},
        {"minus over the selected text", "815", "-3", false, NichtErlaubt, "-3", "-3", 0},
        {"largest Integer", "", "2147483647", false, NichtErlaubt, "2147483647", "2147483647", 0},
    };
    for (const TippFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh recorder per case, so the beep and dialog counts start at zero; it is declared
        // before the window and so outlives it.
        SkriptDialoge skript;
        Maske<TIntEdit> m;
        m.zahl->setIsUnsigned(f.ohneVorzeichen);
        m.zahl->setLeerErlaubt(f.leer);
        m.zahl->setText(f.anfang);
        m.betreten();
        QTest::keyClicks(m.zahl, f.tasten);
        EXPECT_EQ(m.zahl->text(), f.nachTippen);
        EXPECT_EQ(skript.pieptoene, f.pieptoene);
        m.verlassen();
        EXPECT_TRUE(m.danach->hasFocus());
        EXPECT_EQ(m.zahl->text(), f.nachAustritt);
        // No case, not even a cleaned one, may raise a note.
        EXPECT_TRUE(skript.hinweise.isEmpty());
    }
}

// Entry cleans "0 12" to "12" and selects it, so typing "99" replaces it; Esc restores the text as
// it stood before that cleaning, not the cleaned text.
TEST(IntEdit, EntryCleansTheTextAndEscBringsBackTheTextOfEntry)
{
    SkriptDialoge skript;
    Maske<TIntEdit> m;
    m.zahl->setText(QStringLiteral("0 12"));
    m.betreten();
    EXPECT_EQ(m.zahl->text(), QStringLiteral("12"));
    EXPECT_EQ(m.zahl->selectedText(), QStringLiteral("12"));
    QTest::keyClicks(m.zahl, QStringLiteral("99"));
    QTest::keyClick(m.zahl, Qt::Key_Escape);
    EXPECT_EQ(m.zahl->text(), QStringLiteral("0 12")) << "the text before the cleaning";
    // Down leaves the edit like Return does, and the exit cleans the restored "0 12" again to
    // "12".
    QTest::keyClick(m.zahl, Qt::Key_Down);
    EXPECT_TRUE(m.danach->hasFocus());
    EXPECT_EQ(m.zahl->text(), QStringLiteral("12"));
    EXPECT_EQ(m.zahl->AsInteger(), 12);
}

// Runs without a window, so only the value conversions are tested, not the key filtering.
TEST(IntEdit, ValuesAsStringIntegerAndPercent)
{
    TIntEdit e;
    e.setText(QStringLiteral("-x0815y"));
    // AsString drops every non-digit and keeps a minus only as the first character: "-x0815y"
    // gives "-815".
    EXPECT_EQ(e.AsString(), QStringLiteral("-815"));
    EXPECT_EQ(e.AsInteger(), -815);
    e.setText(QStringLiteral("x-0815"));
    EXPECT_EQ(e.AsInteger(), 815) << "a minus only as the first character";
    // setAsString filters the same way before storing, so "12-3" is stored as "123".
    e.setAsString(QStringLiteral("12-3"));
    EXPECT_EQ(e.text(), QStringLiteral("123"));
    e.setAsInteger(-7);
    EXPECT_EQ(e.text(), QStringLiteral("-7"));
    // AsProcent is the integer divided by 100: -7 gives -0.07.
    EXPECT_DOUBLE_EQ(static_cast<double>(e.AsProcent()), -0.07);
    e.setAsProcent(0.125L); // 12.5 rounds to even
    EXPECT_EQ(e.text(), QStringLiteral("12"));
    // 0.375 × 100 = 37.5, and rounding half to even gives 38, while 12.5 gave 12.
    e.setAsProcent(0.375L);
    EXPECT_EQ(e.text(), QStringLiteral("38"));
    // One more than the largest Integer, so the conversion throws instead of wrapping around.
    e.setText(QStringLiteral("2147483648"));
    EXPECT_THROW(e.AsInteger(), TIntegerKonvertierungsfehler);
    EXPECT_EQ(e.width(), 40);
}

// An out-of-range number goes to the error texts, not the notes, and the text is not cleaned or
// cut.
TEST(IntEdit, NumberOutsideTheIntegerRangeIsReportedAndStaysAsTyped)
{
    SkriptDialoge skript;
    Maske<TIntEdit> m;
    m.betreten();
    QTest::keyClicks(m.zahl, QStringLiteral("99999999999"));
    m.verlassen();
    EXPECT_EQ(m.zahl->text(), QStringLiteral("99999999999"));
    EXPECT_EQ(skript.fehlerTexte, QStringList{QStringLiteral("'99999999999' ist kein gültiger Integerwert")});
}

// One range case: the mode, bounds, own too-small and too-large texts, the typed text, an optional
// answer, and the expected text, notes, questions and focus after leaving.
struct BereichsFall {
    const char* name;
    MinMaxTest test;
    int min;
    int max;
    QString zuKlein;
    QString zuGross;
    QString getippt;
    std::optional<bool> antwort; // scripted answer to the question
    QString text;                // after the exit
    QStringList hinweise;
    QStringList fragen;
    bool fokusZurueck;
};

TEST(IntEdit, RangeCheckOnExit)
{
    const QString m1 = QStringLiteral("Der eingegebene Wert muß größer oder gleich 5 sein");
    const QString m2 = QStringLiteral("Der eingegebene Wert muß kleiner oder gleich 10 sein");
    const QString q1 = QStringLiteral("Soll der eingegebene Wert wirklich kleiner als 5 sein");
    const QString q2 = QStringLiteral("Soll der eingegebene Wert wirklich größer als 10 sein");
    // In a mode name, the Max part rules the upper bound and the Min part the lower bound. Free
    // checks nothing; Korr sets the bound silently; MKor sets it with a note; Grenz keeps the
    // text, shows a note and takes the focus back; Frag asks, and a no keeps the text but takes
    // the focus back. For example, "MKor upper" typed 12 with max 10 becomes "10" with note m2. An
    // own text replaces %s with the bound, and a blank one keeps the built-in text.
    const BereichsFall faelle[] = {
        {"inside", Max_Grenz_Min_Grenz, 5, 10, {}, {}, "7", {}, "7", {}, {}, false},
        {"bounds themselves", Max_Grenz_Min_Grenz, 5, 5, {}, {}, "5", {}, "5", {}, {}, false},
        {"free", Max_Free_Min_Free, 5, 10, {}, {}, "12", {}, "12", {}, {}, false},
        {"Korr lower, silent", Max_Free_Min_Korr, 0, 10, {}, {}, "-3", {}, "0", {}, {}, false},
        {"Korr upper, silent", Max_Korr_Min_Free, 5, 10, {}, {}, "11", {}, "10", {}, {}, false},
        {"MKor lower", Max_Free_Min_MKor, 5, 10, {}, {}, "3", {}, "5", {m1}, {}, false},
        {"MKor upper", Max_MKor_Min_Free, 5, 10, {}, {}, "12", {}, "10", {m2}, {}, false},
        {"Grenz lower", Max_Free_Min_Grenz, 5, 10, {}, {}, "3", {}, "3", {m1}, {}, true},
        {"Grenz upper", Max_Grenz_Min_Free, 5, 10, {}, {}, "12", {}, "12", {m2}, {}, true},
        {"Frag lower, yes", Max_Free_Min_Frag, 5, 10, {}, {}, "3", true, "3", {}, {q1}, false},
        {"Frag lower, no", Max_Free_Min_Frag, 5, 10, {}, {}, "3", false, "3", {}, {q1}, true},
        {"Frag upper, no", Max_Frag_Min_Free, 5, 10, {}, {}, "12", false, "12", {}, {q2}, true},
        {"own texts", Max_MKor_Min_MKor, 5, 10, "Mindestens %s Tiere", "Höchstens %s Tiere", "3", {}, "5",
         {QStringLiteral("Mindestens 5 Tiere")}, {}, false},
        {"blank own text keeps the built-in one", Max_MKor_Min_MKor, 5, 10, "  ", "", "12", {}, "10", {m2}, {},
         false},
        {"own question", Max_Frag_Min_Free, 5, 10, {}, "Wirklich mehr als %s?", "11", true, "11", {},
         {QStringLiteral("Wirklich mehr als 10?")}, false},
    };
    for (const BereichsFall& f : faelle) {
        SCOPED_TRACE(f.name);
        SkriptDialoge skript;
        // The answer is queued before the question can come, so the question finds it.
        if (f.antwort)
            skript.frage(*f.antwort);
        Maske<TIntEdit> m;
        m.zahl->setIsGrossKleinTest(f.test);
        m.zahl->setMinwert(f.min);
        m.zahl->setMaxWert(f.max);
        m.zahl->setIsZuKleinString(f.zuKlein);
        m.zahl->setIsZuGrossString(f.zuGross);
        m.betreten();
        QTest::keyClicks(m.zahl, f.getippt);
        m.verlassen();
        EXPECT_EQ(m.zahl->text(), f.text);
        EXPECT_EQ(skript.hinweise, f.hinweise);
        EXPECT_EQ(skript.fragen, f.fragen);
        // Exactly one of the edit and the next control holds the focus after leaving.
        EXPECT_EQ(m.zahl->hasFocus(), f.fokusZurueck);
        EXPECT_EQ(m.danach->hasFocus(), !f.fokusZurueck);
    }
}

// Two answers are queued, one for each Frag call. Pruefen refuses under Frag with a yes and with a
// no, refuses under Grenz, and passes under MKor only after correcting 10 to 9. The two notes come
// from the Grenz and MKor calls.
TEST(IntEdit, PruefenRefusesUnderGrenzAndFragWhateverTheAnswer)
{
    SkriptDialoge skript;
    skript.frage(true).frage(false);
    TIntEdit e;
    e.setMinwert(1);
    e.setMaxWert(9);
    e.setText(QStringLiteral("10"));
    e.setIsGrossKleinTest(Max_Frag_Min_Free);
    EXPECT_FALSE(e.Pruefen());
    EXPECT_FALSE(e.Pruefen());
    e.setIsGrossKleinTest(Max_Grenz_Min_Free);
    EXPECT_FALSE(e.Pruefen());
    e.setIsGrossKleinTest(Max_MKor_Min_Free);
    EXPECT_TRUE(e.Pruefen());
    EXPECT_EQ(e.text(), QStringLiteral("9"));
    EXPECT_EQ(skript.hinweise.size(), 2);
}

// The calculator stands in through its hook; the value it returns.
long double rechnerWert = 0;
// Counts how often the edit called the hook; each case resets it to check that the edit makes
// exactly one call per question mark.
int rechnerAufrufe = 0;
long double rechnerAttrappe()
{
    ++rechnerAufrufe;
    return rechnerWert;
}

TEST(IntEdit, QuestionMarkTakesTheCalculatorValueRoundedHalfToEven)
{
    struct Fall {
        long double wert;
        QString text;
    };
    // Results are rounded half to even: 2.5 gives 2, 3.5 gives 4, -7.5 gives -8. A returned 0
    // leaves "815" as it is, and 1e12, beyond the Integer range, also leaves it but adds one error
    // text.
    const Fall faelle[] = {
        {2.5L, "2"}, {3.5L, "4"}, {-7.5L, "-8"}, {11.6L, "12"}, {0, "815"}, {1e12L, "815"},
    };
    // The original hook is restored at the end; only EXPECTs are used in between, so the restore
    // is always reached.
    const TTaschenrechnerProc vorher = TaschenrechnerProc;
    TaschenrechnerProc = &rechnerAttrappe;
    for (const Fall& f : faelle) {
        SkriptDialoge skript;
        Maske<TIntEdit> m;
        m.zahl->setText(QStringLiteral("815"));
        m.betreten();
        rechnerWert = f.wert;
        rechnerAufrufe = 0;
        QTest::keyClick(m.zahl, '?');
        EXPECT_EQ(rechnerAufrufe, 1);
        EXPECT_EQ(m.zahl->text(), f.text) << static_cast<double>(f.wert);
        EXPECT_EQ(skript.pieptoene, 0) << "the ? is no refused key";
        EXPECT_EQ(skript.fehlerTexte.size(), f.wert == 1e12L ? 1 : 0);
    }
    {
        SkriptDialoge skript;
        Maske<TIntEdit> m;
        m.zahl->setText(QStringLiteral("815"));
        // A read-only edit must not call the calculator on '?', so the count stays zero.
        m.zahl->setRO(true);
        m.betreten();
        rechnerAufrufe = 0;
        QTest::keyClick(m.zahl, '?');
        EXPECT_EQ(rechnerAufrufe, 0) << "read-only";
        EXPECT_EQ(m.zahl->text(), QStringLiteral("815"));
    }
    TaschenrechnerProc = vorher;
}

TEST(IntEdit, QuestionMarkOpensTheCalculatorWhoseValueIsTaken)
{
    // Relies on the earlier test having put back the default hook.
    ASSERT_EQ(TaschenrechnerProc, &TaschenrechnerWert);
    SkriptDialoge skript;
    Maske<TIntEdit> m;
    m.zahl->setText(QStringLiteral("1"));
    m.betreten();
    // The handler drives the real calculator: "12,5*3=" (comma as decimal separator) gives 37.5.
    // The Einfügen button then closes the dialog with a result the edit accepts.
    skript.modal([](QDialog& dlg) {
        auto& rechner = dynamic_cast<TCalkForm&>(dlg);
        EXPECT_TRUE(rechner.BitBtn1()->isVisibleTo(&rechner));
        EXPECT_EQ(rechner.BitBtn1()->text(), QStringLiteral("Einfügen"));
        rechner.show();
        QTest::keyClicks(&rechner, QStringLiteral("12,5*3="));
        QTest::mouseClick(rechner.BitBtn1(), Qt::LeftButton);
        return rechner.result();
    });
    QTest::keyClick(m.zahl, '?');
    EXPECT_EQ(m.zahl->text(), QStringLiteral("38")); // 37.5 to even
    EXPECT_TRUE(m.zahl->hasFocus());

    // "Ende" takes nothing: the text stays.
    skript.modal([](QDialog& dlg) {
        auto& rechner = dynamic_cast<TCalkForm&>(dlg);
        rechner.show();
        QTest::keyClicks(&rechner, QStringLiteral("5"));
        // The close button is found by its object name because no accessor for it is used here.
        QTest::mouseClick(rechner.findChild<QPushButton*>(QStringLiteral("ButtonEnde")), Qt::LeftButton);
        return rechner.result();
    });
    QTest::keyClick(m.zahl, '?');
    EXPECT_EQ(m.zahl->text(), QStringLiteral("38"));
    // Both '?' presses opened a modal calculator.
    EXPECT_EQ(skript.modaleFenster.size(), 2);
}

// 0–30 become 20xx and 31–99 become 19xx; 100, negative and four-digit values stay as they are.
// Empty becomes 2000 when empty is not allowed, and "018" is first read as 18, giving 2018.
TEST(JahrEdit, TwoDigitYearsBecomeFourDigitYearsOnExit)
{
    struct Fall {
        QString getippt;
        QString jahr;
    };
    const Fall faelle[] = {
        {"5", "2005"}, {"0", "2000"}, {"30", "2030"}, {"31", "1931"}, {"99", "1999"},
        {"100", "100"}, {"-1", "-1"}, {"2024", "2024"}, {"", "2000"}, {"018", "2018"},
    };
    for (const Fall& f : faelle) {
        SkriptDialoge skript;
        Maske<TJahrEdit> m;
        m.betreten();
        QTest::keyClicks(m.zahl, f.getippt);
        m.verlassen();
        EXPECT_EQ(m.zahl->text(), f.jahr) << f.getippt.toStdString();
    }
}

TEST(JahrEdit, EmptyYearThatMayStayEmptyStaysEmpty)
{
    SkriptDialoge skript;
    Maske<TJahrEdit> m;
    m.zahl->setLeerErlaubt(Erlaubt);
    m.betreten();
    m.verlassen();
    EXPECT_EQ(m.zahl->text(), QString());
}

// Types into the year dialog and confirms with Enter, Enter; returns what
// the handler saw.
int jahrDialog(SkriptDialoge& skript, const QString& getippt, bool bestaetigen)
{
    // The handler checks the dialog's title, label, edit length and OK button. It returns Rejected
    // while the dialog is still open, because only Return on OK closes it.
    skript.modal([getippt, bestaetigen](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Jahreseingabe"));
        EXPECT_NE(dlg.findChild<QLabel*>()->text().indexOf(QStringLiteral("Düngejahr")), -1);
        auto* jahr = dlg.findChild<TJahrEdit*>();
        auto* ok = dlg.findChild<QPushButton*>();
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(jahr->maxLength(), 20);
        dlg.show();
        dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_TRUE(jahr->hasFocus());
        QTest::keyClicks(jahr, getippt);
        QTest::keyClick(jahr, Qt::Key_Escape); // no cancel button: Esc does not close it
        EXPECT_TRUE(dlg.isVisible());
        if (!getippt.isEmpty())
            QTest::keyClicks(jahr, getippt); // the first Esc restored the empty text
        QTest::keyClick(jahr, Qt::Key_Return);
        EXPECT_TRUE(ok->hasFocus()) << "Enter moves to the button";
        EXPECT_TRUE(dlg.isVisible()) << "the button is not the default";
        if (bestaetigen)
            QTest::keyClick(ok, Qt::Key_Return);
        return dlg.isVisible() ? int(QDialog::Rejected) : dlg.result();
    });
    // The value JahrEingabe returns is what the tests compare.
    return JahrEingabe(QStringLiteral("Bitte das neue Düngejahr eingeben"));
}

TEST(JahrEdit, YearDialogReturnsTheCompletedYear)
{
    SkriptDialoge skript;
    EXPECT_EQ(jahrDialog(skript, QStringLiteral("18"), true), 2018);
    EXPECT_EQ(jahrDialog(skript, QStringLiteral("2031"), true), 2031);
}

TEST(JahrEdit, YearDialogGivesZeroWhenNotConfirmedOrConfirmedEmpty)
{
    SkriptDialoge skript;
    EXPECT_EQ(jahrDialog(skript, QStringLiteral("18"), false), 0);
    // A confirmed empty entry gives 0 here, even though the year edit alone turns empty into 2000.
    EXPECT_EQ(jahrDialog(skript, QString(), true), 0) << "not the year 2000";
}

} // namespace
