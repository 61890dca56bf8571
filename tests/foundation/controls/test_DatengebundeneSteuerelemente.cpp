/*
 * Checks that the data-bound controls (string edit, check box, combo box, radio groups, memo) and
 * the page control read their fields from the shared dataset ds, enter edit mode or not on focus,
 * write back on exit or on click, handle Esc and Return, and colour themselves for errors and
 * read-only. SteuerTest builds on DatenSteuerTest, swaps the global HinweisProc hook for a
 * recorder, and binds widgets through gebunden. Each test then drives the widgets with the base
 * fixture's helpers (zeigen, fokus, tippen) and compares feld, gespeichert, abgebrochen and
 * hinweisAufrufe with the expected outcome.
 */
#include "DatenSteuerHilfe.h"

#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBMemo.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HRadioGroup.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>

using namespace tv;

namespace {

// Every text handed to the hint hook, in call order: the tooltip on entering a control and an
// empty string on leaving it, as the tests below expect.
QStringList hinweisAufrufe;
void hinweisMerken(const QString& text)
{
    hinweisAufrufe << text;
}

// Fixture that records hint-hook calls for the duration of one test on top of the dataset and
// window set up by DatenSteuerTest.
class SteuerTest : public DatenSteuerTest {
protected:
    void SetUp() override
    {
        DatenSteuerTest::SetUp();
        // The list is a namespace-level global, so it must be emptied here or calls from an
        // earlier test would leak into this one's expectations.
        hinweisAufrufe.clear();
        HinweisProc = &hinweisMerken;
    }
    void TearDown() override
    {
        // The hook is put back before the base teardown so nothing that runs later appends to this
        // test's list.
        HinweisProc = &KeinHinweis;
        DatenSteuerTest::TearDown();
    }
    // Adds the widget to the window and binds it to a field of ds. The tooltip "Hilfe zu <field>"
    // is what the hint hook receives on entry, and the object name lets the Tab-order test
    // identify it. The same pointer is returned so a call can wrap a `new`.
    template <typename T>
    T* gebunden(T* w, const QString& feldName)
    {
        dazu(w);
        w->setObjectName(feldName);
        w->setToolTip(QStringLiteral("Hilfe zu ") + feldName);
        w->setDataSet(&ds);
        w->setDataField(feldName);
        return w;
    }
};

// Default background that the combo button and the memo are expected to show when no error or
// read-only colour applies.
const QColor weiss(255, 255, 255);

// A mouse click on the indicator of a check box or radio button (a click on
// the empty part of a stretched button hits nothing).
void anklicken(QAbstractButton* knopf)
{
    // The option is filled from the button's own state so subElementRect returns the indicator's
    // rectangle in the button's coordinates.
    QStyleOptionButton opt;
    opt.initFrom(knopf);
    const auto element = qobject_cast<QRadioButton*>(knopf) ? QStyle::SE_RadioButtonIndicator
                                                            : QStyle::SE_CheckBoxIndicator;
    QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->style()->subElementRect(element, &opt, knopf).center());
}

} // namespace

// --- string edit -------------------------------------------------------------

TEST_F(SteuerTest, StringEditEditsOnEntryWritesOnExitAndResetsOnEsc)
{
    // On row 1, Name holds "Weizen" and Anzahl is an integer field. Both edits sit between the
    // fixture's own controls, and zeigen returns the one that follows them.
    auto* name = gebunden(new TDBStringEdit(fenster.get()), QStringLiteral("Name"));
    auto* anzahl = gebunden(new TDBStringEdit(fenster.get()), QStringLiteral("Anzahl"));
    QLineEdit* nach = zeigen();
    EXPECT_EQ(name->text(), QStringLiteral("Weizen"));
    // Entry puts ds into Edit and passes the tooltip to the hint hook, giving exactly one recorded
    // call.
    fokus(name);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    EXPECT_EQ(hinweisAufrufe, QStringList{QStringLiteral("Hilfe zu Name")});
    tippen(name, QStringLiteral("Hafer"));
    EXPECT_TRUE(EingabeGeaendert);
    // The first Esc drops the typed "Hafer", shows the field's text again and clears
    // EingabeGeaendert.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), QStringLiteral("Weizen"));
    EXPECT_FALSE(EingabeGeaendert);
    // The second Esc, with nothing left to undo, is still taken by the edit and does not reach the
    // window's cancel counter.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(abgebrochen, 0) << "the library's reset always takes Esc";

    tippen(name, QStringLiteral("^Dinkel"));
    // Return both writes the text into the field and moves focus to the next bound edit.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(anzahl->hasFocus());
    EXPECT_EQ(feld(QStringLiteral("Name")).asString(), QStringLiteral("Dinkel"));
    // Entry 0 is Name's entry; then come Name's exit (empty string) and Anzahl's entry (its
    // tooltip).
    EXPECT_EQ(hinweisAufrufe.mid(1, 2), (QStringList{QString(), QStringLiteral("Hilfe zu Anzahl")}));

    // The integer field refuses letters with a beep; cursor keys move on.
    tippen(anzahl, QStringLiteral("^4x2"));
    // Of "4x2", the letter is refused with one beep, so only "42" remains.
    EXPECT_EQ(anzahl->text(), QStringLiteral("42"));
    EXPECT_EQ(skript.pieptoene, 1);
    // Up moves to the previous control and writes 42 on leaving. Two Downs then go Name, Anzahl,
    // then the following edit.
    QTest::keyClick(anzahl, Qt::Key_Up);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(feld(QStringLiteral("Anzahl")).asInteger(), 42);
    QTest::keyClick(name, Qt::Key_Down);
    QTest::keyClick(anzahl, Qt::Key_Down);
    EXPECT_TRUE(nach->hasFocus());
    // post writes the edited row; gespeichert reads the stored value of row 1 back from the
    // database.
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("Name"), 1).toString(), QStringLiteral("Dinkel"));
}

TEST_F(SteuerTest, StringEditColoursWithItsOrdinaryColour)
{
    TDBStringEdit e;
    // Custom ordinary colour, so the test can tell it apart from white, the error colour and the
    // read-only colour.
    const QColor grund(240, 240, 255);
    e.setGrundFarbe(grund);
    e.setDataSet(&ds);
    e.setDataField(QStringLiteral("Name"));
    e.setFehler_Faerben(cnstFaerbenWenn0orLeer);
    EXPECT_EQ(Farbe(&e), grund);
    ds.setRecNo(2); // blanks
    // Row 2 has blank fields, which cnstFaerbenWenn0orLeer colours as an error.
    EXPECT_EQ(Farbe(&e), kFehlerFarbe);
    e.setRO(true);
    EXPECT_EQ(Farbe(&e), kNurLesenFarbe);
    EXPECT_TRUE(e.isReadOnly());
    e.setRO(false);
    // Still on the blank row, turning read-only off is expected to give grund back, not the error
    // colour.
    EXPECT_EQ(Farbe(&e), grund) << "the error red is not kept as the ordinary colour";
    ds.setRecNo(1);
    EXPECT_EQ(Farbe(&e), grund);
}

// --- check box ---------------------------------------------------------------

TEST_F(SteuerTest, CheckBoxWritesTheClickAndKeepsNoBoldAfterTheFocus)
{
    auto* flag = gebunden(new THDBCheckBox(QStringLiteral("Ökobetrieb"), fenster.get()), QStringLiteral("Flag"));
    auto* zahl = gebunden(new THDBCheckBox(QStringLiteral("Anzahl"), fenster.get()), QStringLiteral("Anzahl"));
    // The caption is made bold so the test can see that focus marking replaces the bold with an
    // underline and that leaving restores neither.
    QFont fett = flag->font();
    fett.setBold(true);
    flag->setFont(fett);
    QLineEdit* nach = zeigen();
    EXPECT_TRUE(flag->isChecked());
    // Row 1 has Flag set and Anzahl at 12; row 3 has Flag null, which shows as unchecked.
    EXPECT_TRUE(zahl->isChecked()) << "12 counts as true";
    ds.setRecNo(3);
    EXPECT_FALSE(flag->isChecked()) << "null";
    ds.setRecNo(1);

    fokus(flag);
    EXPECT_TRUE(flag->font().underline());
    EXPECT_FALSE(flag->font().bold());
    EXPECT_EQ(hinweisAufrufe, QStringList{QStringLiteral("Hilfe zu Flag")});
    // Unlike the edits, the check box leaves ds in Browse on entry.
    EXPECT_EQ(ds.state(), DsZustand::Browse) << "no edit mode on entry";
    // Space toggles the box and the field gets false at once, without leaving the control.
    QTest::keyClick(flag, Qt::Key_Space);
    EXPECT_FALSE(flag->isChecked());
    EXPECT_EQ(feld(QStringLiteral("Flag")).value(), QVariant(false));
    QTest::keyClick(flag, Qt::Key_Return);
    EXPECT_TRUE(zahl->hasFocus());
    EXPECT_FALSE(flag->font().underline());
    EXPECT_FALSE(flag->font().bold());
    // An integer field receives a qlonglong 0 when its box is unchecked by a mouse click.
    anklicken(zahl);
    EXPECT_EQ(feld(QStringLiteral("Anzahl")).value(), QVariant(qlonglong(0)));
    QTest::keyClick(zahl, Qt::Key_Up);
    EXPECT_TRUE(flag->hasFocus());
    // The check box keeps nothing to undo, so Esc goes to the window and increments abgebrochen.
    QTest::keyClick(flag, Qt::Key_Escape);
    EXPECT_EQ(abgebrochen, 1) << "Esc is the window's";
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("Flag"), 1).toInt(), 0);
    fokus(nach);

    // A field that cannot change refuses the click.
    DbDataSet sicht;
    sicht.setConnection(&con);
    // A computed column cannot be written. Row 1 reads false because the post above stored 0 in
    // Flag.
    sicht.setCommandText(QStringLiteral("SELECT ID, Flag = 1 AS IstGesetzt FROM Werte ORDER BY ID"));
    sicht.open();
    THDBCheckBox fest;
    fest.setDataSet(&sicht);
    fest.setDataField(QStringLiteral("IstGesetzt"));
    ASSERT_FALSE(fest.isChecked());
    // The click is refused, so the box stays unchecked.
    fest.click();
    EXPECT_FALSE(fest.isChecked());
}

// --- combo box ---------------------------------------------------------------

TEST_F(SteuerTest, ComboBoxShowsLabelsAndStoresCodes)
{
    auto* art = gebunden(new THDBComboBox(fenster.get()), QStringLiteral("Art"));
    // Codes 0..2 are stored in the field; labels cover only the first two, so item 2 displays its
    // code "2".
    art->setItems({"0", "1", "2"});
    art->setAnzeigeListe({"dt FM Haupternteprodukt", "ha Anbaufläche"});
    art->setDropDownCount(8);
    art->setFehler_Faerben(cnstFaerbenWenn0orLeer);
    QLineEdit* nach = zeigen();
    EXPECT_EQ(art->itemText(0), QStringLiteral("dt FM Haupternteprodukt"));
    EXPECT_EQ(art->itemText(2), QStringLiteral("2")) << "beyond the labels: the code";
    // Row 1 holds Art = 2, hence index 2 and a white button under cnstFaerbenWenn0orLeer.
    EXPECT_EQ(art->currentIndex(), 2);
    EXPECT_EQ(Farbe(art, QPalette::Button), weiss);
    ds.setRecNo(2); // 0
    EXPECT_EQ(art->currentText(), QStringLiteral("dt FM Haupternteprodukt"));
    EXPECT_EQ(Farbe(art, QPalette::Button), kFehlerFarbe);
    ds.setRecNo(1);

    QSignalSpy klick(art, &THDBComboBox::OnClick);
    fokus(art);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    // While focused, the drop-down count is cut from 8 to the 3 items, and it is 8 again after
    // leaving.
    EXPECT_EQ(art->DropDownCount(), 3);
    // Up from index 2 selects 1, writes 1 into the field, emits one OnClick and sets
    // EingabeGeaendert.
    QTest::keyClick(art, Qt::Key_Up);
    EXPECT_EQ(feld(QStringLiteral("Art")).asInteger(), 1);
    EXPECT_EQ(klick.count(), 1);
    EXPECT_TRUE(EingabeGeaendert);
    // As with the edit, the first Esc restores 2; the second, with nothing to undo, goes to the
    // window.
    QTest::keyClick(art, Qt::Key_Escape);
    EXPECT_EQ(feld(QStringLiteral("Art")).asInteger(), 2);
    EXPECT_EQ(art->currentIndex(), 2);
    EXPECT_EQ(abgebrochen, 0);
    QTest::keyClick(art, Qt::Key_Escape);
    EXPECT_EQ(abgebrochen, 1);

    // Home selects index 0. Code 0 is coloured as an error at once, while still focused.
    QTest::keyClick(art, Qt::Key_Home);
    EXPECT_EQ(feld(QStringLiteral("Art")).asInteger(), 0);
    EXPECT_EQ(Farbe(art, QPalette::Button), kFehlerFarbe);
    QTest::keyClick(art, Qt::Key_Return);
    EXPECT_TRUE(nach->hasFocus());
    EXPECT_EQ(art->DropDownCount(), 8);
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("Art"), 1).toInt(), 0);

    // RO refuses keys; the 0 keeps its red over the read-only yellow.
    art->setRO(true);
    EXPECT_EQ(Farbe(art, QPalette::Button), kFehlerFarbe);
    // Read-only removes Tab focus. Even when focus is forced, End changes nothing and ds stays in
    // Browse after the post.
    EXPECT_FALSE(art->focusPolicy() & Qt::TabFocus);
    fokus(art);
    QTest::keyClick(art, Qt::Key_End);
    EXPECT_EQ(feld(QStringLiteral("Art")).asInteger(), 0);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
}

// --- radio groups ------------------------------------------------------------

TEST_F(SteuerTest, RadioGroupMapsValuesAndCaptionsToTheField)
{
    auto* gruppe = gebunden(new TDBRadioGroupMod(fenster.get()), QStringLiteral("Art"));
    gruppe->setTitle(QStringLiteral("Angaben"));
    gruppe->setItems({"keine", "Menge", "Fläche", "2"});
    // An empty value makes the item stand for its caption: Wert(2) is "Fläche", and Wert(3) is
    // "2".
    gruppe->setValues({"0", "1", "", ""}); // items 2 and 3 stand for their captions
    QLineEdit* nach = zeigen();
    EXPECT_EQ(gruppe->Wert(1), QStringLiteral("1"));
    EXPECT_EQ(gruppe->Wert(2), QStringLiteral("Fläche"));
    // Row 1's Art = 2 matches no value but equals the caption of item 3. Row 2's 0 matches item 0;
    // row 3's null matches nothing, giving -1 and no checked button.
    EXPECT_EQ(gruppe->ItemIndex(), 3) << "the field's 2 is the caption of item 3";
    ds.setRecNo(2);
    EXPECT_EQ(gruppe->ItemIndex(), 0);
    ds.setRecNo(3);
    EXPECT_EQ(gruppe->ItemIndex(), -1);
    EXPECT_FALSE(gruppe->Knopf(0)->isChecked());

    QSignalSpy klick(gruppe, &TDBRadioGroupMod::OnClick);
    QSignalSpy aenderung(gruppe, &TDBRadioGroupMod::OnChange);
    // Going from row 3 to row 1 moves the index from -1 to 3: one OnChange, but no OnClick.
    ds.setRecNo(1);
    EXPECT_EQ(klick.count(), 0) << "a value shown from the field is no click";
    EXPECT_EQ(aenderung.count(), 1);
    // A user click writes value "1", emits OnClick and underlines the group font as the focus
    // mark.
    anklicken(gruppe->Knopf(1));
    EXPECT_EQ(feld(QStringLiteral("Art")).asInteger(), 1);
    EXPECT_EQ(klick.count(), 1);
    EXPECT_TRUE(gruppe->font().underline());
    QTest::keyClick(gruppe->Knopf(1), Qt::Key_Return);
    EXPECT_TRUE(nach->hasFocus());
    EXPECT_FALSE(gruppe->font().underline());
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("Art"), 1).toInt(), 1);

    // A field that cannot change refuses the click.
    DbDataSet sicht;
    sicht.setConnection(&con);
    // Art + 0 is computed and read-only. Row 1 now holds 1 from the post, so item 1 is shown and a
    // click on item 0 is refused.
    sicht.setCommandText(QStringLiteral("SELECT ID, Art + 0 AS Kopie FROM Werte ORDER BY ID"));
    sicht.open();
    gruppe->setDataSet(&sicht);
    gruppe->setDataField(QStringLiteral("Kopie"));
    EXPECT_EQ(gruppe->ItemIndex(), 1);
    anklicken(gruppe->Knopf(0));
    EXPECT_EQ(gruppe->ItemIndex(), 1);
    EXPECT_TRUE(gruppe->Knopf(1)->isChecked());
    EXPECT_EQ(sicht.fieldByName(QStringLiteral("Kopie")).asInteger(), 1);
}

TEST_F(SteuerTest, RadioGroupColouring)
{
    auto* gruppe = gebunden(new TDBRadioGroupMod(fenster.get()), QStringLiteral("Art"));
    gruppe->setItems({"a", "b", "c"});
    zeigen();
    // With colouring off or the value acceptable, the group shows its parent's window colour.
    const QColor eltern = fenster->palette().color(QPalette::Window);
    struct Fall {
        TFehlerFaeben modus;
        int zeile;
        QColor farbe;
    };
    // Rows: 3 has Art null, 2 has 0, 1 has 2. cnstFaerbenWennNull flags only null;
    // cnstFaerbenWenn0orLeer flags 0 and is expected to pass 2.
    const Fall faelle[] = {
        {cnstNichtFaeben, 3, eltern},        {cnstFaerbenWennNull, 3, kFehlerFarbe},
        {cnstFaerbenWennNull, 2, eltern},    {cnstFaerbenWenn0orLeer, 2, kFehlerFarbe},
        {cnstFaerbenWenn0orLeer, 1, eltern},
    };
    for (const Fall& f : faelle) {
        gruppe->setFehler_Faerben(f.modus);
        ds.setRecNo(f.zeile);
        EXPECT_EQ(Farbe(gruppe, QPalette::Window), f.farbe) << f.modus << " row " << f.zeile;
    }
    // Edit mode is needed before the field can be set; the last mode in the table,
    // cnstFaerbenWenn0orLeer, is still active.
    ds.edit();
    feld(QStringLiteral("Art")).setAsInteger(-1);
    EXPECT_EQ(Farbe(gruppe, QPalette::Window), kFehlerFarbe) << "-1 under cnstFaerbenWenn0orLeer";
}

TEST_F(SteuerTest, PlainRadioGroupCallsTheHintHookAndClicksOnEveryChange)
{
    auto* gruppe = dazu(new THRadioGroup(fenster.get()));
    gruppe->setToolTip(QStringLiteral("Bilanzwert"));
    gruppe->setItems({"berechnet", "pauschal"});
    gruppe->setColumns(2);
    QLineEdit* nach = zeigen();
    QSignalSpy klick(gruppe, &THRadioGroup::OnClick);
    // Setting the index by code emits OnClick, but only when the index actually changes.
    gruppe->setItemIndex(1);
    EXPECT_EQ(klick.count(), 1) << "as on the original platform, code sets it with a click";
    gruppe->setItemIndex(1);
    EXPECT_EQ(klick.count(), 1);
    // Entering a button clears EingabeGeaendert and passes the group's tooltip to the hint hook.
    EingabeGeaendert = true;
    fokus(gruppe->Knopf(0));
    EXPECT_FALSE(EingabeGeaendert);
    EXPECT_EQ(hinweisAufrufe, QStringList{QStringLiteral("Bilanzwert")});
    fokus(gruppe->Knopf(1)); // inside the group: no exit
    EXPECT_EQ(hinweisAufrufe.size(), 1);
    anklicken(gruppe->Knopf(0));
    EXPECT_EQ(gruppe->ItemIndex(), 0);
    EXPECT_EQ(klick.count(), 2);
    // Leaving the group altogether produces the empty hint text.
    fokus(nach);
    EXPECT_EQ(hinweisAufrufe, (QStringList{QStringLiteral("Bilanzwert"), QString()}));
}

// --- memo ----------------------------------------------------------------------

TEST_F(SteuerTest, MemoKeepsLineBreaksAndRestoresOnEscOnlyWhenChanged)
{
    auto* notiz = gebunden(new THDBMemo(fenster.get()), QStringLiteral("Notiz"));
    QLineEdit* nach = zeigen();
    EXPECT_EQ(notiz->toPlainText(), QStringLiteral("erste Zeile"));
    fokus(notiz);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    EXPECT_EQ(hinweisAufrufe, QStringList{QStringLiteral("Hilfe zu Notiz")});
    // Ctrl+End puts the cursor at the end of the text so the new line is appended.
    QTest::keyClick(notiz, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(notiz, Qt::Key_Return);
    tippen(notiz, QStringLiteral("zweite"));
    EXPECT_EQ(notiz->toPlainText(), QStringLiteral("erste Zeile\nzweite"));
    EXPECT_TRUE(notiz->hasFocus()) << "Enter is a line break";
    EXPECT_TRUE(EingabeGeaendert);
    QTest::keyClick(notiz, Qt::Key_Escape);
    EXPECT_EQ(notiz->toPlainText(), QStringLiteral("erste Zeile"));
    EXPECT_EQ(abgebrochen, 0);
    // After the first Esc restored the text nothing is changed, so this Esc passes to the window.
    QTest::keyClick(notiz, Qt::Key_Escape);
    EXPECT_EQ(abgebrochen, 1) << "unchanged, Esc is the window's";

    QTest::keyClick(notiz, Qt::Key_End, Qt::ControlModifier);
    tippen(notiz, QStringLiteral("neu"));
    QTest::keyClick(notiz, Qt::Key_Tab);
    EXPECT_TRUE(nach->hasFocus()) << "Tab leaves the memo";
    // Tab writes the memo on exit; "neu" was typed at the end of the restored single line.
    EXPECT_EQ(feld(QStringLiteral("Notiz")).asString(), QStringLiteral("erste Zeileneu"));
    EXPECT_EQ(hinweisAufrufe.last(), QString());

    notiz->setRO(true);
    EXPECT_EQ(Farbe(notiz), kNurLesenFarbe);
    // A read-only memo can still take focus, but typing changes nothing.
    fokus(notiz);
    tippen(notiz, QStringLiteral("x"));
    EXPECT_EQ(notiz->toPlainText(), QStringLiteral("erste Zeileneu"));
    notiz->setRO(false);
    EXPECT_EQ(Farbe(notiz), weiss);

    // Saved while the memo still has the focus.
    QTest::keyClick(notiz, Qt::Key_End, Qt::ControlModifier);
    tippen(notiz, QStringLiteral("!"));
    // The text typed while focused must reach the field before post stores it.
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("Notiz"), 1).toString(), QStringLiteral("erste Zeileneu!"));
}

// --- page control --------------------------------------------------------------

TEST_F(SteuerTest, PageControlTellsOnlyTheUsersPageChanges)
{
    auto* seiten = dazu(new THPageControl(fenster.get()));
    for (const char* titel : {"Kulturen", "Leguminosen", "Mineraldünger"})
        seiten->addTab(new QLabel(QString::fromUtf8(titel)), QString::fromUtf8(titel));
    zeigen();
    QSignalSpy wechsel(seiten, &THPageControl::OnChange);
    // Three ways of turning the page by code; none of them emits OnChange.
    seiten->setCurrentIndex(1);
    seiten->setActivePageIndex(2);
    seiten->setActivePage(seiten->widget(0));
    EXPECT_EQ(seiten->ActivePageIndex(), 0);
    EXPECT_EQ(wechsel.count(), 0) << "changes by code are silent";

    QTabBar* leiste = seiten->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(2).center());
    EXPECT_EQ(seiten->ActivePageIndex(), 2);
    EXPECT_EQ(wechsel.count(), 1);
    // A click on the tab that is already current changes nothing and emits nothing.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(2).center());
    EXPECT_EQ(wechsel.count(), 1) << "the page that is shown already";
    // Ctrl+Tab from the last page wraps to page 0 and counts as a user change.
    QTest::keyClick(seiten->widget(2), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(seiten->ActivePageIndex(), 0);
    EXPECT_EQ(wechsel.count(), 2);

    seiten->setActivePageIndex(1);
    // Hiding the bar keeps the active page. Ctrl+Tab no longer turns pages, while code still can.
    // None of this adds to the two user changes.
    seiten->setTabsSichtbar(NichtSichtbar);
    EXPECT_EQ(seiten->ActivePageIndex(), 1) << "the active page stays";
    EXPECT_FALSE(leiste->isVisible());
    QTest::keyClick(seiten->widget(1), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(seiten->ActivePageIndex(), 1) << "no page turned by keys without tabs";
    seiten->setActivePageIndex(2);
    EXPECT_EQ(seiten->ActivePageIndex(), 2);
    seiten->setTabsSichtbar(Sichtbar);
    EXPECT_TRUE(leiste->isVisible());
    EXPECT_EQ(seiten->ActivePageIndex(), 2);
    EXPECT_EQ(wechsel.count(), 2);
}

// Without tabs a page control is no stop of its own: Tab runs from the
// control before it into its page and on, and back again.
TEST_F(SteuerTest, TabRunsThroughAPageControlWithoutTabs)
{
    for (TTabsSichtbar tabs : {NichtSichtbar, Sichtbar}) {
        SCOPED_TRACE(tabs == Sichtbar ? "tabs shown" : "tabs hidden");
        // Each pass builds a fresh window so focus and Tab order from the previous pass do not
        // carry over.
        neuesFenster();
        auto* seiten = dazu(new THPageControl(fenster.get()));
        auto* seite = new QWidget;
        auto* innen = new QLineEdit(seite);
        innen->setObjectName(QStringLiteral("innen"));
        (new QVBoxLayout(seite))->addWidget(innen);
        seiten->addTab(seite, QStringLiteral("Ansicht"));
        seiten->addTab(new QLabel(QStringLiteral("Formular")), QStringLiteral("Formular"));
        seiten->setTabsSichtbar(tabs);
        QLineEdit* nach = zeigen();
        // Pending show and focus events are processed so focusWidget reflects the window as shown.
        QCoreApplication::processEvents();

        // The path starts at the fixture's edit "vor"; three Tabs record where the focus lands
        // each time.
        QStringList weg{vor->objectName()};
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            weg << QApplication::focusWidget()->objectName();
        }
        // With tabs the bar is a stop of its own, between the two edits.
        const QStringList erwartet = tabs == Sichtbar ? QStringList{"vor", "", "innen", "nach"}
                                                       : QStringList{"vor", "innen", "nach", "vor"};
        EXPECT_EQ(weg.join(QLatin1String(" > ")).toStdString(), erwartet.join(QLatin1String(" > ")).toStdString());
        // Backtab from the following edit must land inside the page, not on the tab-less page
        // control.
        if (tabs == NichtSichtbar) {
            fokus(nach);
            QTest::keyClick(nach, Qt::Key_Backtab);
            EXPECT_TRUE(innen->hasFocus());
        }
    }
}
