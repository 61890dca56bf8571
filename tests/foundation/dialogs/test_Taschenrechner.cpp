/*
 * Tests the calculator on two levels. First, TRechenwerk is fed key codes and its display string
 * is checked. Second, the TCalkForm window is driven with QTest keys and mouse clicks, and the
 * hooks TaschenrechnerWert and TaschenrechnerKopieren run the window through a SkriptDialoge modal
 * hook. The helper `tasten` turns a compact string into the codes the buttons send. The display
 * starts with "M " while the memory is non-zero and two blanks otherwise.
 */
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/dialogs/Taschen_rechner.h"
#include "support/SkriptDialoge.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

// Keys as the buttons send them: characters, and [name] for the buttons
// without a character.
QList<int> tasten(const QString& folge)
{
    // Named keys map to the engine's constants; BS and Enter map to the backspace and
    // carriage-return characters. namen.at throws std::out_of_range for a name not listed.
    static const std::map<QString, int> namen = {
        {"RND", TRechenwerk::TasteRND},     {"RD2", TRechenwerk::TasteRD2},     {"sqrt", TRechenwerk::TasteWurzel},
        {"x2", TRechenwerk::TasteQuadrat},  {"1/x", TRechenwerk::TasteKehrwert}, {"MC", TRechenwerk::TasteMC},
        {"MR", TRechenwerk::TasteMR},       {"XM", TRechenwerk::TasteXM},       {"M+", TRechenwerk::TasteMPlus},
        {"M-", TRechenwerk::TasteMMinus},   {"BS", '\b'},                       {"Enter", '\r'},
    };
    QList<int> ergebnis;
    for (qsizetype i = 0; i < folge.size(); ++i) {
        // Example: "12[BS]" gives '1', '2', then the code for BS; the name is the text between '['
        // and the next ']'.
        if (folge.at(i) == u'[') {
            const qsizetype ende = folge.indexOf(u']', i);
            ergebnis << namen.at(folge.mid(i + 1, ende - i - 1));
            // Setting `i` to the ']' lets the loop's ++i continue after the bracket.
            i = ende;
        } else {
            // Every other character is sent as its UTF-16 code, so '_' (sign change), 'P' (Pi) and
            // ',' or '.' reach the engine directly.
            ergebnis << folge.at(i).unicode();
        }
    }
    return ergebnis;
}

struct RechenFall {
    const char* folge;
    const char* anzeige;
};

TEST(Rechenwerk, KeySequences)
{
    // Worked rules from the cases: evaluation is strictly left to right, so 2+3*4 is (2+3)*4 = 20.
    // Percent takes a share of the left operand: 200+5% is 200+10, and 200/5% is 200/0.05 = 4000.
    // Results show up to ten decimals. RND and RD2 send ties to the even digit: 2.5→2, 3.5→4,
    // −2.5→−2, 1.125→1.12. Fifteen digits still fit the display; sixteen give Error.
    const RechenFall faelle[] = {
        {"", "  0"},
        {"2+3*4=", "  20"}, // strictly left to right
        {"200+5%", "  210"},
        {"200-5%", "  190"},
        {"200*5%", "  10"},
        {"200/5%", "  4000"},
        {"50%", "  50"},
        {"5+P1=", "  4.1415926536"}, // Pi replaces the left operand
        {"P", "  3.1415926536"},
        {"1,,5", "  1.5"},
        {"1..5+1=", "  2.5"},
        {",5", "  0.5"},
        {"0007", "  7"},
        {"5+*3=", "  15"}, // an operator twice replaces the pending one
        {"5+3[Enter]", "  8"},
        {"2+3==", "  5"},
        {"1/3=", "  0.3333333333"},
        {"1/3*3=", "  0.9999999999"},
        {"2/3=", "  0.6666666667"},
        {"0-5=", "  -5"},
        {"5_", "  -5"},
        {"5__", "  5"},
        {"5_+2=", "  -3"},
        {"123[BS]", "  12"},
        {"1[BS]", "  0"},
        {"2+3=[BS]", "  0"},
        {"9[sqrt]", "  3"},
        {"2+9[sqrt]=", "  6"}, // the root replaces the left operand, as Pi does
        {"2+7=[sqrt]", "  3"}, // on the result shown
        {"2[sqrt]", "  1.4142135624"},
        {"3[x2]", "  9"},
        {"3_[x2]", "  9"},
        {"4[1/x]", "  0.25"},
        {"2,5[RND]", "  2"},
        {"3,5[RND]", "  4"},
        {"2,5_[RND]", "  -2"},
        {"1,125[RD2]", "  1.12"},
        {"1,135[RD2]", "  1.14"},
        {"5[XM]", "M 5"},
        {"5[XM]C7[MR]", "M 5"},
        {"5[M+]3[M+][MR]", "M 8"},
        {"5[M-][MR]", "M -5"},
        {"5[M+][MC]", "  5"},
        {"5[XM]C[MR]+1=", "M 6"},
        {"7/0=", "  Error"},
        {"7/0=5+", "  Error"}, // every key but C is ignored
        {"7/0=C", "  0"},
        {"7/0=C2+2=", "  4"},
        {"0[1/x]", "  Error"},
        {"4_[sqrt]", "  Error"},
        {"4_[sqrt][BS]", "  Error"},
        {"99999999999999*99999999999999=", "  Error"}, // too long for the display
        {"999999999999999*1=", "  999999999999999"},
        {"9999999999999999*1=", "  Error"},
    };
    for (const RechenFall& f : faelle) {
        TRechenwerk werk;
        for (int t : tasten(QString::fromUtf8(f.folge)))
            EXPECT_EQ(werk.Taste(t), TRechenwerk::Folge::Weiter) << f.folge;
        EXPECT_EQ(werk.Anzeige().toStdString(), f.anzeige) << f.folge;
    }
}

TEST(Rechenwerk, InsertTakesTheNumberShownEndTakesNothing)
{
    TRechenwerk werk;
    for (int t : tasten(QStringLiteral("1/4=")))
        werk.Taste(t);
    // The result stays 0 until the number is taken; the end key closes without setting it.
    EXPECT_EQ(werk.Ergebnis(), 0);
    EXPECT_EQ(werk.Taste(TRechenwerk::TasteEnde), TRechenwerk::Folge::Schliessen);
    EXPECT_EQ(werk.Ergebnis(), 0);
    EXPECT_EQ(werk.Taste(TRechenwerk::TasteEinfuegen), TRechenwerk::Folge::Uebernehmen);
    EXPECT_EQ(werk.Ergebnis(), 0.25L);

    // In the error state nothing can be taken, but the window can be closed.
    for (int t : tasten(QStringLiteral("1/0=")))
        werk.Taste(t);
    // In the error state the insert key answers Weiter, so no value is taken.
    EXPECT_EQ(werk.Taste(TRechenwerk::TasteEinfuegen), TRechenwerk::Folge::Weiter);
    EXPECT_EQ(werk.Taste(TRechenwerk::TasteEnde), TRechenwerk::Folge::Schliessen);
}

// The window shown, driven by keyboard and mouse.
struct Rechner {
    TCalkForm form;
    // The window is shown and must become active, so the keyboard events and the focus checks
    // below reach it.
    Rechner()
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QString anzeige() const { return form.ZahlEdit()->text(); }
    // Buttons are found by caption; an unknown caption fails the test and yields nullptr.
    QPushButton* knopf(const QString& text) const
    {
        for (QPushButton* k : form.findChildren<QPushButton*>())
            if (k->text() == text)
                return k;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    void klick(const QString& text) { QTest::mouseClick(knopf(text), Qt::LeftButton); }
};

TEST(Taschenrechner, WindowLookAndStart)
{
    Rechner r;
    EXPECT_EQ(r.form.windowTitle(), QStringLiteral("Taschenrechner"));
    // Shown directly, the window hides BitBtn1; under the hooks it is visible with a caption
    // chosen per hook.
    EXPECT_FALSE(r.form.BitBtn1()->isVisible());
    EXPECT_EQ(r.form.BitBtn1()->text(), QStringLiteral("Einfügen"));
    EXPECT_TRUE(r.form.ButtonEqual()->isDefault());
    EXPECT_TRUE(r.form.ButtonEqual()->hasFocus());
    EXPECT_TRUE(r.form.ZahlEdit()->isReadOnly());
    EXPECT_EQ(r.anzeige(), QStringLiteral("  0"));
    // Captions must match exactly, including the trailing blanks of "Ende    ".
    for (const char* text : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ",", "+/-", "+", "-", "*", "/", "%",
                             "=", "C", "Pi", "RND", "RD2", "sqrt", "X²", "1/X", "MC", "MR", "X-M", "M +", "M -",
                             "Ende    "})
        EXPECT_NE(r.knopf(QString::fromUtf8(text)), nullptr);
}

TEST(Taschenrechner, ButtonsAndKeyboardReachTheSameKeys)
{
    Rechner r;
    // 12,5 then +/- gives −12.5, and times 2 gives −25. X-M then stores −25, so after C the
    // display reads "M 0".
    for (const char* text : {"1", "2", ",", "5", "+/-", "*", "2", "="})
        r.klick(QString::fromUtf8(text));
    EXPECT_EQ(r.anzeige(), QStringLiteral("  -25"));
    EXPECT_TRUE(r.form.ButtonEqual()->hasFocus()) << "the focus goes back to =";
    r.klick(QStringLiteral("X-M"));
    r.klick(QStringLiteral("C"));
    EXPECT_EQ(r.anzeige(), QStringLiteral("M 0"));

    // The keyboard: its characters, letters in either case; Enter is "=".
    QTest::keyClicks(&r.form, QStringLiteral("c12.5_*2"));
    QTest::keyClick(&r.form, Qt::Key_Return);
    EXPECT_EQ(r.anzeige(), QStringLiteral("M -25"));
    QTest::keyClicks(&r.form, QStringLiteral("p"));
    EXPECT_EQ(r.anzeige(), QStringLiteral("M 3.1415926536"));
    QTest::keyClicks(&r.form, QStringLiteral("xq!"));
    EXPECT_EQ(r.anzeige(), QStringLiteral("M 3.1415926536")) << "other keys do nothing";
    QTest::keyClicks(&r.form, QStringLiteral("C78"));
    QTest::keyClick(&r.form, Qt::Key_Backspace);
    EXPECT_EQ(r.anzeige(), QStringLiteral("M 7"));
    // After "C78" and backspace the display is 7; Enter on the focused "=" button must act once,
    // so with no operator pending 7 stays.
    QTest::keyClick(r.form.ButtonEqual(), Qt::Key_Return); // Enter on the focused "="
    EXPECT_EQ(r.anzeige(), QStringLiteral("M 7"));
    // Characters typed while "=" has focus still reach the calculator: 7+1 = 8.
    QTest::keyClicks(r.form.ButtonEqual(), QStringLiteral("+1="));
    EXPECT_EQ(r.anzeige(), QStringLiteral("M 8"));
}

// Esc removes the last digit; on a display of 0 it closes the window with result 3, nothing taken
// and Ergebnis 0. F1 reports its hint through the dialog service, so the script records it.
TEST(Taschenrechner, EscClearsBackwardsAndClosesOnZero)
{
    SkriptDialoge skript;
    Rechner r;
    QTest::keyClicks(&r.form, QStringLiteral("12"));
    QTest::keyClick(&r.form, Qt::Key_Escape);
    EXPECT_EQ(r.anzeige(), QStringLiteral("  1"));
    QTest::keyClick(&r.form, Qt::Key_Escape);
    EXPECT_EQ(r.anzeige(), QStringLiteral("  0"));
    EXPECT_TRUE(r.form.isVisible());
    QTest::keyClick(&r.form, Qt::Key_F1);
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Momentan keine Hilfe vorhanden")});
    QTest::keyClick(&r.form, Qt::Key_Escape);
    EXPECT_FALSE(r.form.isVisible());
    EXPECT_EQ(r.form.result(), 3);
    EXPECT_FALSE(r.form.Uebernommen());
    EXPECT_EQ(r.form.Ergebnis(), 0);
}

TEST(Taschenrechner, ShowingAgainStartsAfresh)
{
    Rechner r;
    QTest::keyClicks(&r.form, QStringLiteral("5"));
    r.klick(QStringLiteral("X-M"));
    // Hiding and showing again resets both the display and the memory.
    r.form.hide();
    r.form.show();
    EXPECT_EQ(r.anzeige(), QStringLiteral("  0"));
    EXPECT_EQ(r.form.Rechenwerk().Speicher(), 0);
}

// Runs a hook with the window driven by `folge` typed and the button
// `schluss` clicked ("" = Esc on a display of 0).
void skripten(SkriptDialoge& skript, const QString& folge, const QString& schluss, const QString& knopfText)
{
    // The lambda captures by value because the hook runs later, when the hooked function opens the
    // window. dynamic_cast to a reference throws std::bad_cast if the dialog is not a TCalkForm.
    skript.modal([=](QDialog& dlg) {
        auto& rechner = dynamic_cast<TCalkForm&>(dlg);
        EXPECT_EQ(rechner.BitBtn1()->text(), knopfText);
        EXPECT_TRUE(rechner.BitBtn1()->isVisibleTo(&rechner));
        rechner.show();
        QTest::keyClicks(&rechner, folge);
        // `schluss` picks the ending: the Insert key, Esc for an empty string, BitBtn1, or a
        // button looked up by object name such as ButtonEnde.
        if (schluss == QStringLiteral("Insert"))
            QTest::keyClick(&rechner, Qt::Key_Insert);
        else if (schluss.isEmpty())
            QTest::keyClick(&rechner, Qt::Key_Escape);
        else
            QTest::mouseClick(schluss == QStringLiteral("BitBtn1") ? rechner.BitBtn1()
                                                                    : rechner.findChild<QPushButton*>(schluss),
                              Qt::LeftButton);
        // Each ending must close the window before the hook returns its result as the modal
        // result.
        EXPECT_FALSE(rechner.isVisible());
        return rechner.result();
    });
}

TEST(Taschenrechner, ValueHookReturnsTheValueTakenOrZero)
{
    // The hook pointer is set to TaschenrechnerWert.
    EXPECT_EQ(TaschenrechnerProc, &TaschenrechnerWert);
    SkriptDialoge skript;
    skripten(skript, QStringLiteral("1/4="), QStringLiteral("BitBtn1"), QStringLiteral("Einfügen"));
    // BitBtn1 and the Insert key take the displayed value; Ende, and Esc on a display of 0 after
    // "7C", give 0.
    EXPECT_EQ(TaschenrechnerWert(), 0.25L);
    skripten(skript, QStringLiteral("7*6="), QStringLiteral("Insert"), QStringLiteral("Einfügen"));
    EXPECT_EQ(TaschenrechnerWert(), 42.0L);
    skripten(skript, QStringLiteral("7*6="), QStringLiteral("ButtonEnde"), QStringLiteral("Einfügen"));
    EXPECT_EQ(TaschenrechnerWert(), 0);
    skripten(skript, QStringLiteral("7C"), QString(), QStringLiteral("Einfügen"));
    EXPECT_EQ(TaschenrechnerWert(), 0);
    // Each of the four runs opened exactly one window named CalkForm.
    EXPECT_EQ(skript.modaleFenster, QStringList(4, QStringLiteral("CalkForm")));
}

TEST(Taschenrechner, CopyHookFillsTheClipboardOnlyOnKopieren)
{
    EXPECT_EQ(TaschenrechnerKopierenProc, &TaschenrechnerKopieren);
    SkriptDialoge skript;
    // A null clipboard text shows that nothing was copied, unlike an empty string.
    skripten(skript, QStringLiteral("1/3="), QStringLiteral("ButtonEnde"), QStringLiteral("Kopieren"));
    TaschenrechnerKopieren();
    EXPECT_TRUE(skript.zwischenablage.isNull()) << "Ende copies nothing";
    skripten(skript, QStringLiteral("C"), QString(), QStringLiteral("Kopieren"));
    TaschenrechnerKopieren();
    EXPECT_TRUE(skript.zwischenablage.isNull()) << "Esc copies nothing";

    skripten(skript, QStringLiteral("1/3="), QStringLiteral("BitBtn1"), QStringLiteral("Kopieren"));
    TaschenrechnerKopieren();
    // Copies use four decimals and a decimal comma: 1/3 gives "0,3333", −2·0.5 gives "-1,0000".
    EXPECT_EQ(skript.zwischenablage, QStringLiteral("0,3333"));
    skripten(skript, QStringLiteral("2_*0,5="), QStringLiteral("BitBtn1"), QStringLiteral("Kopieren"));
    TaschenrechnerKopieren();
    EXPECT_EQ(skript.zwischenablage, QStringLiteral("-1,0000"));
    // An empty sequence clicks BitBtn1 on the starting 0, which is copied as "0,0000".
    skripten(skript, QString(), QStringLiteral("BitBtn1"), QStringLiteral("Kopieren"));
    TaschenrechnerKopieren();
    EXPECT_EQ(skript.zwischenablage, QStringLiteral("0,0000")) << "a chosen 0 is copied too";
}

} // namespace
