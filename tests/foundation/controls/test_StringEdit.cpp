/*
 * Google Test cases drive TStringEdit, TIntEdit and TSuchEdit with real key presses and focus
 * changes in a shown, active window, then check where the focus lands, what text and change flag
 * result, and which texts reach the hint hook. Before each test the fixture points the global
 * HinweisProc at a recorder that fills hinweisAufrufe and resets the global EingabeGeaendert;
 * TearDown puts KeinHinweis back. Maske builds the shared window of four edits and clears the
 * recorded hints once that window is active. The search tests also open a TestDatenbank through
 * tv::DbConnection and tv::DbDataSet and read the beeps and error texts gathered by the
 * SkriptDialoge member.
 */
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/IntEdit.h"
#include "foundation/controls/StringEdit.h"
#include "foundation/data/Datenmenge.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every text passed to HinweisProc, in call order, so tests can compare whole sequences; tests
// clear it wherever earlier calls must not count.
QStringList hinweisAufrufe;
void hinweisMerken(const QString& text)
{
    hinweisAufrufe << text;
}

// A window with three text edits and an integer edit in tab order, shown
// and active, so focus moves deliver real focus events.
struct Maske {
    // Owns the window; the edits are Qt children of it, so the raw pointers below stay valid
    // exactly as long as fenster.
    std::unique_ptr<QWidget> fenster;
    TStringEdit* a;
    TStringEdit* b;
    TIntEdit* zahl;
    TStringEdit* c;

    // A test may pass its own window, for example a tv::Dialogfenster, and Maske takes ownership
    // of it either way.
    explicit Maske(QWidget* eigen = nullptr)
        : fenster(eigen ? eigen : new QWidget)
    {
        auto* spalte = new QVBoxLayout(fenster.get());
        // Creation order gives the default Qt tab order a, b, zahl, c, which the navigation tests
        // rely on.
        a = new TStringEdit(fenster.get());
        b = new TStringEdit(fenster.get());
        zahl = new TIntEdit(fenster.get());
        c = new TStringEdit(fenster.get());
        a->setObjectName(QStringLiteral("a"));
        b->setObjectName(QStringLiteral("b"));
        zahl->setObjectName(QStringLiteral("zahl"));
        c->setObjectName(QStringLiteral("c"));
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(zahl),
                           static_cast<QWidget*>(c)})
            spalte->addWidget(w);
        fenster->show();
        fenster->activateWindow();
        // Until the window is active, setFocus delivers no focus events and hasFocus stays false,
        // so every later check depends on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        // Drops the hint calls caused by showing and activating, so tests see only their own.
        hinweisAufrufe.clear();
    }
    static void fokus(QWidget* w)
    {
        // OtherFocusReason counts as a real entry; the popup and window-activation reasons tested
        // below do not.
        w->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    }
};

// Types text as key presses, also letters beyond ASCII.
void tippen(QWidget* w, const QString& text)
{
    // Qt key codes for letters equal the upper-case Unicode value, so 'ü' is sent as 0xDC
    // (Qt::Key_Udiaeresis) while the event text keeps the original 'ü'.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

class StringEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hinweisAufrufe.clear();
        // The hook is global, so TearDown must restore it or later tests would keep writing into
        // hinweisAufrufe.
        HinweisProc = &hinweisMerken;
        // The change flag is global as well and would otherwise carry over from the previous test.
        EingabeGeaendert = false;
    }
    void TearDown() override { HinweisProc = &KeinHinweis; }
    SkriptDialoge skript;
};

TEST_F(StringEditTest, EnterAndCursorKeysFollowTheTabOrder)
{
    Maske m;
    struct Fall {
        QWidget* von;
        Qt::Key taste;
        QWidget* nach;
    };
    // Each case focuses von, presses taste and expects nach: Return, Enter and Down go forward, Up
    // goes back, and both ends wrap.
    const Fall faelle[] = {
        {m.a, Qt::Key_Return, m.b}, {m.b, Qt::Key_Enter, m.zahl}, {m.zahl, Qt::Key_Return, m.c},
        {m.a, Qt::Key_Down, m.b},   {m.zahl, Qt::Key_Down, m.c},  {m.b, Qt::Key_Up, m.a},
        {m.zahl, Qt::Key_Up, m.b},  {m.c, Qt::Key_Return, m.a}, // wraps round like Tab
        {m.a, Qt::Key_Up, m.c},
    };
    for (const Fall& f : faelle) {
        Maske::fokus(f.von);
        QTest::keyClick(f.von, f.taste);
        EXPECT_TRUE(f.nach->hasFocus()) << f.von->objectName().toStdString() << " key " << f.taste;
    }
}

TEST_F(StringEditTest, NextControlSkipsReadOnlyHiddenAndDisabledControls)
{
    Maske m;
    // b is read-only, so Return on a must pass over it to zahl.
    m.b->setRO(true);
    Maske::fokus(m.a);
    QTest::keyClick(m.a, Qt::Key_Return);
    EXPECT_TRUE(m.zahl->hasFocus());

    m.zahl->setEnabled(false);
    Maske::fokus(m.a);
    QTest::keyClick(m.a, Qt::Key_Down);
    EXPECT_TRUE(m.c->hasFocus());

    m.c->hide();
    Maske::fokus(m.a);
    QTest::keyClick(m.a, Qt::Key_Return);
    // With b read-only, zahl disabled and c hidden, a is the only candidate, so the focus stays
    // put.
    EXPECT_TRUE(m.a->hasFocus()); // nothing else left to go to
}

TEST_F(StringEditTest, EscRestoresTheTextOfEntryOnlyWhenChanged)
{
    auto* dialog = new tv::Dialogfenster;
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    dialog->setzeAbbrechenKnopf(abbrechen);
    int abgebrochen = 0;
    // Counts cancel clicks; the window turns an Esc that reaches it into such a click.
    QObject::connect(abbrechen, &QPushButton::clicked, [&] { ++abgebrochen; });
    Maske m(dialog);
    m.a->setText(QStringLiteral("alt"));

    Maske::fokus(m.a);
    EXPECT_FALSE(EingabeGeaendert);
    QTest::keyClicks(m.a, QStringLiteral("neu"));
    EXPECT_EQ(m.a->text(), QStringLiteral("neu"));
    EXPECT_TRUE(EingabeGeaendert);
    EXPECT_TRUE(m.a->isModified());

    // The first Esc restores "alt", clears both change markers and is consumed by the edit.
    QTest::keyClick(m.a, Qt::Key_Escape);
    EXPECT_EQ(m.a->text(), QStringLiteral("alt"));
    EXPECT_FALSE(EingabeGeaendert);
    EXPECT_FALSE(m.a->isModified());
    EXPECT_EQ(abgebrochen, 0) << "the restoring Esc must not reach the window";
    EXPECT_TRUE(dialog->isVisible());

    // Unchanged: Esc reaches the window, where the cancel button takes it.
    QTest::keyClick(m.a, Qt::Key_Escape);
    // The text already equals the entry text, so this Esc passes through to the window's cancel
    // button.
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_EQ(m.a->text(), QStringLiteral("alt"));
}

TEST_F(StringEditTest, EscDoesNotCloseAWindowWithoutCancelButton)
{
    auto* dialog = new tv::Dialogfenster;
    Maske m(dialog);
    Maske::fokus(m.a);
    QTest::keyClick(m.a, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(StringEditTest, EntryAndExitCallTheHintHookAndTrackChanges)
{
    Maske m;
    m.b->setToolTip(QStringLiteral("Name des Betriebs"));
    Maske::fokus(m.b);
    // Entering b calls the hook twice: first with an empty text, then with b's tooltip.
    EXPECT_EQ(hinweisAufrufe, (QStringList{QString(), QStringLiteral("Name des Betriebs")}));
    QTest::keyClicks(m.b, QStringLiteral("x"));
    EXPECT_TRUE(EingabeGeaendert);
    QTest::keyClick(m.b, Qt::Key_Backspace);
    // The flag compares against the text at entry, so typing "x" and deleting it again clears it.
    EXPECT_FALSE(EingabeGeaendert) << "back to the text of entry";
    QTest::keyClicks(m.b, QStringLiteral("y"));
    QTest::keyClick(m.b, Qt::Key_Return);
    // Return moves from b to zahl; the two empty calls are b's exit and zahl's entry, zahl having
    // no tooltip.
    EXPECT_EQ(hinweisAufrufe,
              (QStringList{QString(), QStringLiteral("Name des Betriebs"), QString(), QString()}));
    EXPECT_FALSE(EingabeGeaendert) << "cleared by the entry of the next control";

    // A change by code while not focused is no change of the input.
    m.b->setText(QStringLiteral("z"));
    EXPECT_FALSE(EingabeGeaendert);
}

TEST_F(StringEditTest, AutoSelectSelectsTheWholeTextOnEntry)
{
    Maske m;
    m.b->setText(QStringLiteral("Weizen"));
    m.c->setText(QStringLiteral("Gerste"));
    // AutoSelect is on by default (see the property test), so only c has it switched off.
    m.c->setAutoSelect(false);
    Maske::fokus(m.b);
    EXPECT_EQ(m.b->selectedText(), QStringLiteral("Weizen"));
    // The selection from entry is replaced by the typed text instead of being extended.
    QTest::keyClicks(m.b, QStringLiteral("Roggen"));
    EXPECT_EQ(m.b->text(), QStringLiteral("Roggen"));
    Maske::fokus(m.c);
    EXPECT_FALSE(m.c->hasSelectedText());
}

TEST_F(StringEditTest, ReadOnlyLookKeepsAndRestoresColourAndTabStop)
{
    Maske m;
    EXPECT_TRUE(m.a->focusPolicy() & Qt::TabFocus);
    m.a->setRO(true);
    EXPECT_TRUE(m.a->isReadOnly());
    // Read-only shows the fixed colour 252,252,194; without an own colour, leaving read-only gives
    // white.
    EXPECT_EQ(tv::Farbe(m.a), QColor(252, 252, 194));
    // Removing TabFocus makes Tab pass over a read-only edit.
    EXPECT_FALSE(m.a->focusPolicy() & Qt::TabFocus);
    m.a->setRO(false);
    EXPECT_FALSE(m.a->isReadOnly());
    EXPECT_EQ(tv::Farbe(m.a), QColor(255, 255, 255));
    EXPECT_TRUE(m.a->focusPolicy() & Qt::TabFocus);

    // A colour of the window's own comes back, not white.
    tv::SetzeFarbe(m.b, QColor(10, 20, 30));
    m.b->setRO(true);
    // If the second call saved the current colour again, setRO(false) would bring back the
    // read-only colour instead of 10,20,30.
    m.b->setRO(true); // no second save of the yellow
    m.b->setRO(false);
    EXPECT_EQ(tv::Farbe(m.b), QColor(10, 20, 30));
}

// Focus taken away by a popup or by another window (message box,
// calculator) is no exit, and getting it back is no new entry.
TEST_F(StringEditTest, PopupAndWindowActivationAreNoExit)
{
    Maske m;
    m.zahl->setText(QStringLiteral("12"));
    Maske::fokus(m.zahl);
    hinweisAufrufe.clear();
    // AutoSelect replaces "12", which stays the text of entry.
    QTest::keyClicks(m.zahl, QStringLiteral("0034"));
    ASSERT_EQ(m.zahl->text(), QStringLiteral("0034"));

    // The events are sent directly, bypassing the focus system, so only the edit's handling of
    // each reason is tested.
    for (Qt::FocusReason grund : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent aus(QEvent::FocusOut, grund);
        QApplication::sendEvent(m.zahl, &aus);
        QFocusEvent ein(QEvent::FocusIn, grund);
        QApplication::sendEvent(m.zahl, &ein);
    }
    // A real second window taking the activation and giving it back.
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    anderes.hide();
    m.fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.fenster.get()));

    // A real exit would have cleaned the integer text, as "007" becomes "7" in the next test.
    EXPECT_EQ(m.zahl->text(), QStringLiteral("0034")) << "no exit: not cleaned";
    EXPECT_TRUE(hinweisAufrufe.isEmpty()) << "neither exit nor entry";
    EXPECT_TRUE(EingabeGeaendert);
    QTest::keyClick(m.zahl, Qt::Key_Escape);
    // Because no new entry happened, Esc brings back "12", the text from the single real entry.
    EXPECT_EQ(m.zahl->text(), QStringLiteral("12")) << "the text of the one entry comes back";
}

// The focus moved to another control while the window was inactive: when
// the window is active again, the former control leaves before the new one
// enters.
TEST_F(StringEditTest, FocusMovedWhileInactiveRunsTheExitOfTheFormerControl)
{
    Maske m;
    Maske::fokus(m.zahl);
    hinweisAufrufe.clear();
    QTest::keyClicks(m.zahl, QStringLiteral("007"));

    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    // The window is inactive, so no exit of zahl runs yet, as the next check shows.
    m.c->setFocus();
    EXPECT_EQ(m.zahl->text(), QStringLiteral("007"));
    anderes.hide();
    m.fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.fenster.get()));

    ASSERT_TRUE(m.c->hasFocus());
    // The exit cleaned the text on reactivation, dropping the leading zeros of "007".
    EXPECT_EQ(m.zahl->text(), QStringLiteral("7")) << "exit rules of the integer edit ran";
    EXPECT_EQ(hinweisAufrufe, (QStringList{QString(), QString()})) << "one exit, one entry";
}

TEST_F(StringEditTest, ExcelAndWriteBackPropertiesAreKept)
{
    TStringEdit e;
    // Defaults: no write-back, Excel column 0, AutoSelect on.
    EXPECT_EQ(e.IsRueckschreibenbeiExit(), NichtRueckschreiben);
    EXPECT_EQ(e.ExcelSpalte(), 0);
    e.setExcelSpalte(4);
    e.setExcelBlatt(2);
    e.setIsRueckschreibenbeiExit(Rueckschreiben);
    EXPECT_EQ(e.ExcelSpalte(), 4);
    EXPECT_EQ(e.ExcelBlatt(), 2);
    EXPECT_EQ(e.IsRueckschreibenbeiExit(), Rueckschreiben);
    EXPECT_TRUE(e.AutoSelect());
}

// A search box at the end of a head bar that has no room left (a narrow
// screen) keeps room for eight characters; the bar's page scrolls instead.
TEST_F(StringEditTest, SearchBoxInAFullRowKeepsRoomForEightCharacters)
{
    QWidget fenster;
    auto* reihe = new QHBoxLayout(&fenster);
    auto* breit = new QPushButton(QStringLiteral("eigene Kultur anlegen"), &fenster);
    breit->setMinimumWidth(300);
    reihe->addWidget(breit);
    auto* suche = new TSuchEdit(&fenster);
    reihe->addWidget(suche);
    // The 300-pixel minimum of the button leaves about 10 pixels in a 310-wide window, less than
    // eight characters need.
    fenster.resize(310, 40);
    fenster.show();
    QApplication::processEvents();
    const int achtZeichen = suche->fontMetrics().horizontalAdvance(QStringLiteral("xxxxxxxx"));
    EXPECT_GE(suche->width(), achtZeichen);
}

TEST_F(StringEditTest, SearchBoxMovesToTheFirstMatch)
{
    // A search box made without a layout has a fixed default width of 180.
    EXPECT_EQ(TSuchEdit().width(), 180);
    // Rows 1 and 2 differ only in case, which separates exact from case-insensitive matching.
    TestDatenbank db(QStringLiteral(
        "CREATE TABLE Betriebe (ID INTEGER PRIMARY KEY, Betriebsname VARCHAR(50));"
        "INSERT INTO Betriebe VALUES (1, 'Hof am See'), (2, 'hof am see'), (3, 'Müllerhof'), (4, 'Gut Birkenau');"));
    tv::DbConnection con;
    con.oeffnen(db.pfad(), true);
    tv::DbDataSet ds;
    ds.setConnection(&con);
    ds.setCommandText(QStringLiteral("select * from Betriebe order by ID"));
    ds.open();

    auto* fenster = new QWidget;
    auto* suche = new TSuchEdit(fenster);
    auto* danach = new TStringEdit(fenster);
    new QVBoxLayout(fenster);
    fenster->layout()->addWidget(suche);
    fenster->layout()->addWidget(danach);
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    suche->setDataset(&ds);
    suche->setSuchFeld(QStringLiteral("Betriebsname"));
    Maske::fokus(suche);

    struct Fall {
        QString text;
        int satz; // ID found
    };
    const Fall faelle[] = {
        {QStringLiteral("hof am see"), 2},   // exactly
        {QStringLiteral("HOF AM SEE"), 1},   // ignoring case
        {QStringLiteral("  mül "), 3},       // beginning, trimmed
        {QStringLiteral("birk"), 4},         // anywhere in the name
    };
    for (const Fall& f : faelle) {
        // Each case starts empty at record 1: "hof am see" finds row 2 by exact match even though
        // row 1 matches ignoring case, while "HOF AM SEE" matches neither exactly and so finds row
        // 1.
        suche->clear();
        ds.first();
        tippen(suche, f.text);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("ID")).asInteger(), f.satz) << f.text.toStdString();
    }
    // Successful searches never beep.
    EXPECT_EQ(skript.pieptoene, 0);

    // "*" and no match leave the dataset where it is; no match beeps.
    ds.first();
    suche->setText(QStringLiteral("*"));
    EXPECT_EQ(ds.recNo(), 1);
    // Tab, carriage return and newline are trimmed, leaving "Gut", which finds row 4.
    suche->setText(QStringLiteral("\tGut\r\n"));
    EXPECT_EQ(ds.recNo(), 4) << "trimmed of control characters";
    suche->setText(QStringLiteral("Xaver"));
    // No match leaves the record unchanged and adds exactly one beep.
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(skript.pieptoene, 1);

    // A pending edit is saved first; leaving empties the box.
    ds.edit();
    ds.fieldByName(QStringLiteral("Betriebsname")).setValue(QStringLiteral("Gut Birkenau II"));
    // Return posts the pending edit, moves on to danach and empties the box; the requery then
    // shows the new name was written.
    QTest::keyClick(suche, Qt::Key_Return);
    EXPECT_TRUE(danach->hasFocus());
    EXPECT_TRUE(suche->text().isEmpty());
    EXPECT_EQ(ds.state(), tv::DsZustand::Browse);
    ds.requery();
    EXPECT_TRUE(ds.locate(QStringLiteral("Betriebsname"), QStringLiteral("Gut Birkenau II")));

    // A save stopped on purpose (a handler, or a bound input that refused
    // its text and has said so) shows no message of its own.
    ds.edit();
    ds.fieldByName(QStringLiteral("Betriebsname")).setValue(QStringLiteral("Gut Birkenau III"));
    // The thrown DbAbort stops the post; the search must neither report it nor leave the edit
    // state.
    ds.beforePost = [](tv::DbDataSet&) { throw tv::DbAbort(); };
    suche->setText(QStringLiteral("Hof"));
    EXPECT_TRUE(skript.fehlerTexte.isEmpty());
    EXPECT_EQ(ds.state(), tv::DsZustand::Edit);
    ds.beforePost = nullptr;
    // Discards the refused change so the dataset can be closed cleanly.
    ds.cancel();

    ds.close();
    suche->setText(QStringLiteral("Hof"));
    EXPECT_TRUE(skript.fehlerTexte.isEmpty()) << "a closed dataset is not searched";
    // Deleting the window also deletes the search box and danach, its children.
    delete fenster;
}

} // namespace
