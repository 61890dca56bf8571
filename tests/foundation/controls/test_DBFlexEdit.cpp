/*
 * Tests the data-bound line edit TDBFlexEdit for each data type (float, integer, year, text,
 * date), along with the free functions that format fixed-point figures. A test builds controls in
 * the shared window with neu, shows the window with zeigen and then enters a control with fokus.
 * It types with tippen and leaves by putting the focus on the trailing edit. It then checks the
 * shown text, the record's field and the row stored in the database, together with the messages,
 * questions, modal windows and beeps recorded by skript. Tests that walk a table of cases call
 * naechsterFall before each case, so that every case starts with a new window over an unchanged
 * row 1. RechnerAttrappe swaps the calculator hook for a stub for the length of a scope.
 */
#include "DatenSteuerHilfe.h"

#include "foundation/core/EigeneTools.h"
#include "foundation//controls/DBFlexEdit.h"
#include "foundation/dialogs/DateAuswahlUnit.h"
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <QCalendarWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSignalSpy>
#include <QTabBar>
#include <QWheelEvent>

#include <cmath>
#include <optional>

using namespace tv;

namespace {

class FlexEditTest : public DatenSteuerTest {
protected:
    // The object name is the field name, which fokus prints when the focus fails to arrive.
    TDBFlexEdit* neu(const QString& feldName, TDatenTyp typ, int genauigkeit = 2)
    {
        auto* e = dazu(new TDBFlexEdit(fenster.get()));
        e->setObjectName(feldName);
        e->setDatenTyp(typ);
        e->setGenauigkeit(genauigkeit);
        e->setDataSet(&ds);
        e->setDataField(feldName);
        return e;
    }
};

// The calculator stands in through its hook.
long double rechnerWert = 0;
int rechnerAufrufe = 0;
// The stub counts its calls, so a test can check that one '?' calls the calculator exactly once,
// and it returns whatever value the case set.
long double rechnerAttrappe()
{
    ++rechnerAufrufe;
    return rechnerWert;
}

// The previous hook is saved on construction and put back by the destructor, so later cases and
// tests get the real calculator again. Each instance also resets the shared value and call count.
struct RechnerAttrappe {
    TTaschenrechnerProc vorher = TaschenrechnerProc;
    explicit RechnerAttrappe(long double wert)
    {
        rechnerWert = wert;
        rechnerAufrufe = 0;
        TaschenrechnerProc = &rechnerAttrappe;
    }
    ~RechnerAttrappe() { TaschenrechnerProc = vorher; }
};

} // namespace

TEST(FlexEditZahlen, FixedTextRoundsHalfAwayFromZeroAfterEighteenDigits)
{
    struct Fall {
        long double wert;
        int stellen;
        const char* text;
    };
    // Halves round away from zero in both directions: 0.125 gives 0,13 and -0.125 gives -0,13. The
    // double literal 1.005 becomes a long double a little below 1.005 and rounds down, while
    // 1.005L rounds up. A negative value that rounds to zero is shown without a sign, and 1e20 is
    // written out digit by digit.
    const Fall faelle[] = {
        {3.456L, 2, "3,46"},      {0.125L, 2, "0,13"},   {-0.125L, 2, "-0,13"}, {2.5L, 0, "3"},
        {1.005L, 2, "1,01"},      {1.005, 2, "1,00"}, // the double 1.005 lies just below
        {-0.001L, 2, "0,00"},     {0, 2, "0,00"},        {12.7L, 0, "13"},      {9.999L, 2, "10,00"},
        {1234567.891L, 1, "1234567,9"}, {1e20L, 0, "100000000000000000000"},     {0.5L, 3, "0,500"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FestkommaText(f.wert, f.stellen, u','), QString::fromLatin1(f.text))
            << static_cast<double>(f.wert) << " / " << f.stellen;
}

TEST(FlexEditZahlen, GridColumnShowsAFigureAsTheBoundEditDoes)
{
    // An item's figure stands in its grid row and in the edit panel below
    // it; both show the field's display format, so both read the same.
    struct Fall {
        double wert;
        int stellen;
        const char* text;
    };
    // zahlText(stellen) gives a callable that formats a QVariant. Each case is checked against the
    // expected text and also against FestkommaText, so the grid and the edit agree. For example,
    // 59.5 with no decimals gives 60 and -2.5 gives -3, both away from zero, and 0.0449995 with
    // two decimals gives 0,04.
    const Fall faelle[] = {
        {20.5, 0, "21"},         {59.5, 0, "60"},   {-2.5, 0, "-3"},  {0.0449995, 2, "0,04"},
        {1448.0, 0, "1448"},     {2.6, 0, "3"},     {200.744, 1, "200,7"}, {0, 1, "0,0"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(zahlText(f.stellen)(QVariant(f.wert)), QString::fromLatin1(f.text)) << f.wert << " / " << f.stellen;
        EXPECT_EQ(zahlText(f.stellen)(QVariant(f.wert)), FestkommaText(f.wert, f.stellen, u','));
    }
    EXPECT_EQ(zahlText(1)(QVariant()), QString()) << "an empty field shows nothing";
}

namespace {

// The width a line edit gives its text, as the library paints it.
struct Textbreite : TDBFlexEdit {
    // The method resizes the control to the given width at its smallest height. It then takes the
    // contents rectangle the style gives a line edit, removes the text margins and a fixed inset
    // on each side, and returns the width left for the text.
    int bei(int breite)
    {
        resize(breite, minimumSizeHint().height());
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
        return r.width() - 2 * 2;
    }
};

} // namespace

// Squeezed to its smallest by the layout of a page on a small or scaled
// screen, a number input still shows a figure of six digits before the
// comma whole: cut at its left end, 117,0 would read 17,0.
TEST(FlexEditZahlen, SmallestWidthShowsAFigureOfSixDigitsWhole)
{
    struct Fall {
        const char* name;
        TDatenTyp typ;
        int stellen;
        const char* figur;
    };
    const Fall faelle[] = {
        {"quantity, one decimal", dtFloat, 1, "-99999,9"},
        {"content, two decimals", dtFloat, 2, "123456,78"},
        {"whole number", dtInteger, 0, "999999"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Textbreite e;
        e.setDatenTyp(f.typ);
        e.setGenauigkeit(f.stellen);
        // The text room at the smallest width must hold the widest figure of each kind, including
        // the minus sign or the decimals.
        EXPECT_GE(e.bei(e.minimumSizeHint().width()), e.fontMetrics().horizontalAdvance(QString::fromLatin1(f.figur)));
    }
    // A text input keeps the library's smallest size.
    TDBFlexEdit text;
    text.setDatenTyp(dtString);
    // A text input gives no wider minimum than the plain line edit does.
    EXPECT_EQ(text.minimumSizeHint(), text.QLineEdit::minimumSizeHint());
}

TEST(FlexEditZahlen, NormalisedTextByDataType)
{
    struct Fall {
        TDatenTyp typ;
        int genauigkeit;
        bool ohneVorzeichen;
        const char* eingabe;
        const char* normiert;
    };
    // For floats the comma is the separator and a dot is also taken as one. Everything after the
    // first separator is kept as digits ("1,2,3" gives 1,23). A minus that is not in front is
    // dropped ("5-3" gives 53), and letters are dropped too. Empty text and a lone "-" give zero.
    // For integers the comma is dropped ("12,5" gives 125). Years up to 50 gain 2000 and years
    // from 51 to 99 gain 1900, 0 and 100 both give 2000, and 101 stays as it is. Text and date
    // inputs are left unchanged.
    const Fall faelle[] = {
        {dtFloat, 2, false, "3,456", "3,46"},   {dtFloat, 2, false, "", "0,00"},
        {dtFloat, 2, false, ",5", "0,50"},      {dtFloat, 2, false, "-,5", "-0,50"},
        {dtFloat, 2, false, "1.5", "1,50"},     {dtFloat, 2, false, "1,2,3", "1,23"},
        {dtFloat, 2, false, "12", "12,00"},     {dtFloat, 2, false, "-", "0,00"},
        {dtFloat, 2, false, "5-3", "53,00"},    {dtFloat, 2, true, "-5", "5,00"},
        {dtFloat, 0, false, "12,7", "13"},      {dtFloat, 0, false, "12,2", "12"},
        {dtFloat, 2, false, "1a2b", "12,00"},   {dtInteger, 0, false, "007", "7"},
        {dtInteger, 0, false, "-0", "0"},       {dtInteger, 0, false, "", "0"},
        {dtInteger, 0, true, "-5", "5"},        {dtInteger, 0, false, "12,5", "125"},
        {dtInteger, 0, false, "99999999999", ""}, // outside the Integer range
        {dtJahr, 0, false, "18", "2018"},       {dtJahr, 0, false, "50", "2050"},
        {dtJahr, 0, false, "51", "1951"},       {dtJahr, 0, false, "100", "2000"},
        {dtJahr, 0, false, "101", "101"},       {dtJahr, 0, false, "0", "2000"},
        {dtString, 2, false, " a,b ", " a,b "}, {dtDatum, 0, false, "1.2.24", "1.2.24"},
    };
    // One control is reused for every case, so each case sets the type, precision and sign rule
    // again.
    TDBFlexEdit e;
    for (const Fall& f : faelle) {
        e.setDatenTyp(f.typ);
        e.setGenauigkeit(f.genauigkeit);
        e.setIsUnsigned(f.ohneVorzeichen);
        EXPECT_EQ(e.NormierterText(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.normiert))
            << f.typ << " '" << f.eingabe << "'";
    }
}

// Keys typed into a control bound to a field of row 1 or 2: the text while
// typing (before the exit), after the exit, the field's value and the beeps.
TEST_F(FlexEditTest, KeysTypedTextShownAndValueStored)
{
    // getippt is the text before the exit and verlassen the text after it. wert is the field's
    // value, and pieptoene counts the keys that were refused.
    struct Fall {
        const char* feld;
        TDatenTyp typ;
        int genauigkeit;
        int zeile;
        const char* tasten;
        const char* getippt;
        const char* verlassen;
        QVariant wert;
        int pieptoene = 0;
        bool ohneVorzeichen = false;
        MinMaxTest test = Max_Free_Min_Free;
    };
    // The float input takes one decimal more than its precision while typing and rounds on exit:
    // "1,2345" stops at 1,234 with one beep and is stored as 1,23. "5a-E" gives three beeps, one
    // each for the letter, the inner minus and the E. A number over the Integer range leaves the
    // text empty and the field null. Name stops at 20 characters, the column's VARCHAR(20). A date
    // typed as 1.2.24 is shown in full as 01.02.2024.
    const Fall faelle[] = {
        // float, two decimals; the whole text is selected on entry
        {"Menge", dtFloat, 2, 1, "1,2345", "1,234", "1,23", 1.23, 1},
        {"Menge", dtFloat, 2, 1, "1.5", "1,5", "1,50", 1.5},
        {"Menge", dtFloat, 2, 1, ",", "3,46", "3,46", 3.456, 1}, // the text has a separator
        {"Menge", dtFloat, 2, 1, "~,5", "0,5", "0,50", 0.5},     // Delete empties a selection
        {"Menge", dtFloat, 2, 1, "5<,7", "0,75", "0,75", 0.75},
        {"Menge", dtFloat, 2, 1, "-,5", "-0,5", "-0,50", -0.5},
        {"Menge", dtFloat, 2, 1, "12,75{{#", "12", "12,00", 12.0},
        {"Menge", dtFloat, 2, 1, "12,75<}}~", "12", "12,00", 12.0},
        {"Menge", dtFloat, 2, 1, "1,234{{9", "1,293", "1,29", 1.29},
        {"Menge", dtFloat, 2, 1, "5a-E", "5", "5,00", 5.0, 3},
        {"Menge", dtFloat, 0, 1, "12,78", "12,7", "13", 13.0, 1},
        {"Menge", dtFloat, 0, 1, "12,2", "12,2", "12", 12.0},
        {"Menge", dtFloat, 2, 1, "-5", "5", "5,00", 5.0, 1, true},
        {"Menge", dtFloat, 2, 1, "-3", "-3", "0,00", 0.0, 0, false, Max_Free_Min_Korr},
        {"Menge", dtFloat, 2, 2, "", "", "0,00", 0.0},  // a blanked zero comes back
        {"Menge", dtFloat, 2, 1, "#", "", "3,46", 3.456}, // emptied: the text of entry comes back
        // integer
        {"Anzahl", dtInteger, 0, 1, "12a,", "12", "12", 12, 2},
        {"Anzahl", dtInteger, 0, 1, "-7", "-7", "-7", -7},
        {"Anzahl", dtInteger, 0, 1, "7-", "7", "7", 7, 1},
        {"Anzahl", dtInteger, 0, 1, "-7", "7", "7", 7, 1, true},
        {"Anzahl", dtInteger, 0, 1, "007", "007", "7", 7},
        {"Anzahl", dtInteger, 0, 1, "99999999999", "99999999999", "", QVariant()},
        // year: the integer field refuses letters; two digits become four
        {"Jahr", dtJahr, 0, 1, "18", "18", "2018", 2018},
        {"Jahr", dtJahr, 0, 1, "5x1", "51", "1951", 1951, 1},
        {"Jahr", dtJahr, 0, 1, "100", "100", "2000", 2000},
        {"Jahr", dtJahr, 0, 1, "101", "101", "101", 101},
        // text and date
        {"Name", dtString, 2, 1, "Roggen 1,5", "Roggen 1,5", "Roggen 1,5", QStringLiteral("Roggen 1,5")},
        {"Name", dtString, 2, 1, "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst", "abcdefghijklmnopqrst",
         QStringLiteral("abcdefghijklmnopqrst")}, // the column's length
        {"Datum", dtDatum, 0, 1, "1.2.24", "1.2.24", "01.02.2024", QDate(2024, 2, 1)},
        {"Datum", dtDatum, 0, 1, "#", "", "", QVariant()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " '" + f.tasten + "'");
        naechsterFall();
        auto* e = neu(QString::fromLatin1(f.feld), f.typ, f.genauigkeit);
        e->setIsUnsigned(f.ohneVorzeichen);
        e->setIsGrossKleinTest(f.test);
        QLineEdit* nach = zeigen();
        // The row is chosen after the window is shown and before the entry, so the control enters
        // with that row's text.
        ds.setRecNo(f.zeile);
        fokus(e);
        tippen(e, QString::fromUtf8(f.tasten));
        EXPECT_EQ(e->text(), QString::fromUtf8(f.getippt));
        EXPECT_EQ(skript.pieptoene, f.pieptoene);
        fokus(nach);
        EXPECT_EQ(e->text(), QString::fromUtf8(f.verlassen));
        const QVariant wert = feld(QString::fromLatin1(f.feld)).value();
        // Doubles are compared within a tolerance and other values exactly.
        if (f.wert.typeId() == QMetaType::Double)
            EXPECT_NEAR(wert.toDouble(), f.wert.toDouble(), 1e-12);
        else
            EXPECT_EQ(wert, f.wert);
        EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(u'|').toStdString();
    }
}

TEST_F(FlexEditTest, EntryPutsTheDatasetIntoEditModeOnlyWhenTheFieldCanChange)
{
    auto* menge = neu(QStringLiteral("Menge"), dtFloat);
    auto* ro = neu(QStringLiteral("Anzahl"), dtInteger, 0);
    ro->setRO(true);
    tv::DbDataSet sicht;
    sicht.setConnection(&con);
    sicht.setCommandText(QStringLiteral("SELECT ID, Menge * 2 AS Doppelt FROM Werte ORDER BY ID"));
    sicht.open();
    auto* doppelt = dazu(new TDBFlexEdit(fenster.get()));
    doppelt->setDatenTyp(dtFloat);
    doppelt->setDataSet(&sicht);
    doppelt->setDataField(QStringLiteral("Doppelt"));
    QLineEdit* nach = zeigen();

    EXPECT_EQ(menge->text(), QStringLiteral("3,46"));
    // The expression comes from a second dataset: 3.456 × 2 = 6.912, shown with two decimals as
    // 6,91.
    EXPECT_EQ(doppelt->text(), QStringLiteral("6,91"));
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    fokus(ro);
    EXPECT_EQ(ds.state(), DsZustand::Browse) << "an RO control does not edit";
    EXPECT_FALSE(ro->Editierbar());
    fokus(menge);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    EXPECT_TRUE(menge->Editierbar());

    fokus(doppelt);
    EXPECT_EQ(sicht.state(), DsZustand::Browse);
    EXPECT_FALSE(doppelt->Editierbar());
    tippen(doppelt, QStringLiteral("9"));
    EXPECT_EQ(doppelt->text(), QStringLiteral("6,91")) << "an expression cannot be typed into";
    fokus(nach);
    EXPECT_EQ(doppelt->text(), QStringLiteral("6,91"));
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

// Esc takes the field's value, not the entry text. It selects the whole text and clears
// EingabeGeaendert. Esc is also used up by the control when nothing has changed, so the window's
// cancel button never sees it.
TEST_F(FlexEditTest, EscShowsTheStoredValueAndNeverReachesTheWindow)
{
    auto* name = neu(QStringLiteral("Name"), dtString);
    auto* menge = neu(QStringLiteral("Menge"), dtFloat);
    zeigen();
    fokus(name);
    tippen(name, QStringLiteral("Hafer"));
    EXPECT_TRUE(EingabeGeaendert);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), QStringLiteral("Weizen"));
    EXPECT_EQ(name->selectedText(), QStringLiteral("Weizen"));
    EXPECT_FALSE(EingabeGeaendert);
    QTest::keyClick(name, Qt::Key_Escape); // unchanged: taken all the same
    EXPECT_EQ(abgebrochen, 0);
    EXPECT_TRUE(fenster->isVisible());

    // The value of the field, not the text of entry: a value written since
    // entry (here before saving) is what comes back.
    fokus(menge);
    tippen(menge, QStringLiteral("7"));
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("Menge"), 1).toDouble(), 7.0);
    // After the post the text is "7": the Backspace removes it and 8 is typed, and Esc then brings
    // back the stored 7,00.
    tippen(menge, QStringLiteral("#8"));
    QTest::keyClick(menge, Qt::Key_Escape);
    EXPECT_EQ(menge->text(), QStringLiteral("7,00"));
    EXPECT_EQ(abgebrochen, 0);
}

TEST_F(FlexEditTest, TypedValueReachesTheFieldBeforeSavingAndBeforeTheExitSignal)
{
    auto* menge = neu(QStringLiteral("Menge"), dtFloat);
    auto* anzahl = neu(QStringLiteral("Anzahl"), dtInteger, 0);
    QLineEdit* nach = zeigen();
    std::optional<double> beimVerlassen;
    // The handler reads the field at the moment the control signals its exit, so the value must
    // already be written by then.
    QObject::connect(menge, &TDBFlexEdit::verlassen, [&] { beimVerlassen = feld(QStringLiteral("Menge")).asFloat(); });

    fokus(menge);
    tippen(menge, QStringLiteral("4,5"));
    // A post while the focus stays in the edit stores the typed 4,5 without any exit signal.
    ds.post(); // a save button with a shortcut: the focus stays in the edit
    EXPECT_EQ(gespeichert(QStringLiteral("Menge"), 1).toDouble(), 4.5);
    EXPECT_FALSE(beimVerlassen.has_value());

    // The ^ selects all, so 6,25 replaces the text instead of being added to it.
    tippen(menge, QStringLiteral("^6,25"));
    fokus(nach);
    ASSERT_TRUE(beimVerlassen.has_value());
    EXPECT_EQ(*beimVerlassen, 6.25);

    // Moving to another record saves what is typed there.
    fokus(anzahl);
    tippen(anzahl, QStringLiteral("33"));
    // next posts row 1 with the typed 33 and then shows row 2's 0.
    ds.next();
    EXPECT_EQ(gespeichert(QStringLiteral("Anzahl"), 1).toInt(), 33);
    EXPECT_EQ(anzahl->text(), QStringLiteral("0")) << "the control shows row 2";

    // Cancelling throws the typing away.
    fokus(menge);
    tippen(menge, QStringLiteral("9"));
    // Cancel throws away the typed 9 in row 2 and shows the field's 0,00 again.
    ds.cancel();
    EXPECT_EQ(menge->text(), QStringLiteral("0,00"));
    fokus(nach);
    EXPECT_EQ(gespeichert(QStringLiteral("Menge"), 2).toDouble(), 0.0);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
}

TEST_F(FlexEditTest, RangeCheckOnExit)
{
    struct Fall {
        TDatenTyp typ;
        int genauigkeit;
        MinMaxTest test;
        long double min, max;
        const char* getippt;
        std::optional<bool> antwort; // the question's answer
        const char* text;
        QString meldung;
        bool fokusZurueck;
        const char* zuKlein = "";
    };
    // Korr moves the value to the bound without a word, and MKor moves it and reports the bound.
    // Grenz keeps the value, reports it and keeps the focus. Frag asks: answering no keeps the
    // focus, answering yes lets the value through. A zuKlein text replaces the message, with %s
    // filled in by the bound. In the integer case the typed 30 is corrected to 10, while the
    // message still prints the bound 10.5 with the precision's two decimals. The year 45 becomes
    // 2045 and is then corrected to 2030.
    const Fall faelle[] = {
        {dtFloat, 2, Max_Free_Min_Korr, 0, 0, "-3", {}, "0,00", {}, false},
        {dtFloat, 2, Max_Free_Min_MKor, 1, 0, "0,5", {}, "1,00",
         QStringLiteral("Der eingegebene Wert muß größer oder gleich 1,00 sein"), false},
        {dtFloat, 1, Max_Grenz_Min_Free, 0, 10, "12", {}, "12,0",
         QStringLiteral("Der eingegebene Wert muß kleiner oder gleich 10,0 sein"), true},
        {dtFloat, 2, Max_Frag_Min_Free, 0, 10, "12", false, "12,00",
         QStringLiteral("Soll der eingegebene Wert wirklich größer als 10,00 sein"), true},
        {dtFloat, 2, Max_Frag_Min_Free, 0, 10, "12", true, "12,00",
         QStringLiteral("Soll der eingegebene Wert wirklich größer als 10,00 sein"), false},
        {dtFloat, 2, Max_Free_Min_MKor, 1, 0, "0", {}, "1,00", QStringLiteral("Mindestens 1,00 bitte"), false,
         "Mindestens %s bitte"},
        {dtFloat, 2, Max_Korr_Min_Korr, 1, 5, "7", {}, "5,00", {}, false},
        // An integer input takes the bound without decimals, also with
        // Genauigkeit 2, so it stays 5 on the next exit.
        {dtInteger, 2, Max_Korr_Min_Korr, 5, 10, "3", {}, "5", {}, false},
        {dtInteger, 2, Max_MKor_Min_Korr, 5, 10.5L, "30", {}, "10",
         QStringLiteral("Der eingegebene Wert muß kleiner oder gleich 10,50 sein"), false},
        {dtJahr, 0, Max_Korr_Min_Free, 0, 2030, "45", {}, "2030", {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.getippt) + " rule " + std::to_string(f.test));
        naechsterFall();
        // Float cases use Menge and the integer and year cases use Anzahl.
        const QString spalte = f.typ == dtFloat ? QStringLiteral("Menge") : QStringLiteral("Anzahl");
        auto* e = neu(spalte, f.typ, f.genauigkeit);
        e->setIsGrossKleinTest(f.test);
        e->setMinwert(f.min);
        e->setMaxWert(f.max);
        e->setIsZuKleinString(QString::fromUtf8(f.zuKlein));
        QLineEdit* nach = zeigen();
        fokus(e);
        tippen(e, QString::fromLatin1(f.getippt));
        // The answer is scripted for that exact question text before the exit asks it.
        if (f.antwort)
            skript.frage(*f.antwort, f.meldung);
        // The focus is moved directly rather than through fokus, because fokus expects the focus
        // to arrive and here the control may keep it.
        nach->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(e->text(), QString::fromLatin1(f.text));
        if (!f.antwort) {
            EXPECT_EQ(skript.hinweise, f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        }
        EXPECT_EQ(e->hasFocus(), f.fokusZurueck);
        EXPECT_EQ(nach->hasFocus(), !f.fokusZurueck);
        long double wert = 0;
        // The shown text is parsed back so the field can be checked against it.
        ZahlAusText(e->text(), wert);
        EXPECT_EQ(feld(spalte).asFloat(), static_cast<double>(wert)) << "the field holds what is shown";
        // After a correction, a second entry and exit must pass quietly with the same text.
        if (!f.fokusZurueck && !f.antwort) {
            skript.hinweise.clear();
            fokus(e); // a corrected value passes the next exit
            fokus(nach);
            EXPECT_EQ(e->text(), QString::fromLatin1(f.text));
            EXPECT_TRUE(skript.hinweise.isEmpty());
        }
    }
}

TEST_F(FlexEditTest, ReadOnlyValueOutsideTheRangeIsNotChecked)
{
    // Row 1's Menge of 3.456 lies below the minimum of 5, yet the read-only control lets the focus
    // go with no message.
    auto* e = neu(QStringLiteral("Menge"), dtFloat);
    e->setIsGrossKleinTest(Max_Grenz_Min_Grenz);
    e->setMinwert(5);
    e->setMaxWert(10);
    e->setRO(true);
    QLineEdit* nach = zeigen();
    fokus(e);
    fokus(nach);
    EXPECT_TRUE(nach->hasFocus()) << "the focus is not held in a field nobody can correct";
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

TEST_F(FlexEditTest, QuestionMarkTakesTheCalculatorValue)
{
    struct Fall {
        const char* feld;
        TDatenTyp typ;
        int genauigkeit;
        long double wert;
        const char* text;
        bool ro = false;
    };
    // The calculator's value is rounded to the control's precision. The integer inputs round
    // halves to even (2.5 gives 2, 3.5 gives 4), while 11.6 gives 12 even with Genauigkeit 2. A
    // result of 0 is not taken. A read-only control still calls the calculator but keeps its text.
    const Fall faelle[] = {
        {"Menge", dtFloat, 2, 11.6L, "11,60"},   {"Menge", dtFloat, 1, 2.25L, "2,3"},
        {"Anzahl", dtInteger, 2, 11.6L, "12"}, {"Anzahl", dtInteger, 0, 2.5L, "2"},
        {"Anzahl", dtInteger, 0, 3.5L, "4"},   {"Menge", dtFloat, 2, 0, "3,46"}, // 0: nothing taken
        {"Menge", dtFloat, 2, 7, "3,46", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + std::to_string(static_cast<double>(f.wert)));
        naechsterFall();
        auto* e = neu(QString::fromLatin1(f.feld), f.typ, f.genauigkeit);
        e->setRO(f.ro);
        zeigen();
        RechnerAttrappe rechner(f.wert);
        fokus(e);
        QTest::keyClick(e, '?');
        EXPECT_EQ(rechnerAufrufe, 1);
        EXPECT_EQ(e->text(), QString::fromLatin1(f.text));
        EXPECT_EQ(skript.pieptoene, 0);
    }
}

TEST_F(FlexEditTest, QuestionMarkInADateFieldOpensThePicker)
{
    auto* datum = neu(QStringLiteral("Datum"), dtDatum, 0);
    zeigen();
    fokus(datum);
    // The modal handler returns the dialog's result: -1 leaves the date unchanged, and the serial
    // of the picked date sets it.
    skript.modal([](QDialog& dlg) {
        EXPECT_NE(dynamic_cast<TDateAuswahlForm*>(&dlg), nullptr);
        return -1;
    });
    QTest::keyClick(datum, '?');
    EXPECT_EQ(datum->text(), QStringLiteral("01.07.2023"));
    EXPECT_EQ(feld(QStringLiteral("Datum")).asDate(), QDate(2023, 7, 1));

    skript.modal([](QDialog& dlg) {
        auto& picker = dynamic_cast<TDateAuswahlForm&>(dlg);
        picker.setDatum(QDate(2024, 3, 15));
        return DatumZuSerial(picker.Datum());
    });
    QTest::keyClick(datum, '?');
    EXPECT_EQ(datum->text(), QStringLiteral("15.03.2024"));
    EXPECT_EQ(feld(QStringLiteral("Datum")).asDate(), QDate(2024, 3, 15));
    EXPECT_EQ(skript.modaleFenster.size(), 2);
    EXPECT_TRUE(datum->hasFocus());
    ds.post();
    EXPECT_EQ(gespeichert(QStringLiteral("Datum"), 1).toString(), QStringLiteral("2024-03-15"));

    // A field that cannot be changed opens no picker.
    datum->setRO(true);
    // The focus moves away first, so fokus(datum) is a fresh entry after the control was made
    // read-only.
    vor->setFocus();
    fokus(datum);
    QTest::keyClick(datum, '?');
    EXPECT_EQ(skript.modaleFenster.size(), 2);
    EXPECT_EQ(datum->text(), QStringLiteral("15.03.2024"));
}

// A text that is no date keeps the focus and names the form expected. The
// message comes once for the text; every further attempt to leave with it
// beeps only, a new text or a new entry gets the message again.
TEST_F(FlexEditTest, TextThatIsNoDateKeepsTheFocus)
{
    auto* datum = neu(QStringLiteral("Datum"), dtDatum, 0);
    QLineEdit* nach = zeigen();
    // Unlike fokus, this does not expect the focus to arrive, since a refused date keeps it.
    const auto verlassen = [&] {
        nach->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };
    const QString meldung31 =
        QStringLiteral("'31.2.24' ist kein gültiges Datum. Bitte geben Sie das Datum in der Form TT.MM.JJJJ ein.");
    fokus(datum);
    tippen(datum, QStringLiteral("31.2.24"));
    verlassen();
    EXPECT_EQ(skript.hinweise, QStringList{meldung31});
    EXPECT_TRUE(datum->hasFocus());
    EXPECT_EQ(datum->selectedText(), QStringLiteral("31.2.24"));
    EXPECT_EQ(feld(QStringLiteral("Datum")).asDate(), QDate(2023, 7, 1));

    // Leaving again, and a save of the record: a beep each, no message.
    verlassen();
    // A post attempt on the refused text beeps as well. The three beeps come from the two exits
    // and the post, and only the first exit gave the message.
    EXPECT_FALSE(MitMeldung([&] { ds.post(); }));
    verlassen();
    EXPECT_EQ(skript.hinweise, QStringList{meldung31});
    EXPECT_EQ(skript.pieptoene, 3);
    EXPECT_TRUE(datum->hasFocus());
    EXPECT_EQ(datum->text(), QStringLiteral("31.2.24"));

    // Another wrong text is told once too.
    tippen(datum, QStringLiteral("1.13.24"));
    // A new wrong text brings one message on its first exit and a beep on its second, which makes
    // 4 beeps.
    verlassen();
    verlassen();
    EXPECT_EQ(skript.hinweise,
              (QStringList{meldung31, QStringLiteral("'1.13.24' ist kein gültiges Datum. Bitte geben Sie das Datum in "
                                                     "der Form TT.MM.JJJJ ein.")}));
    EXPECT_EQ(skript.pieptoene, 4);

    // Esc shows the stored date; typing the first text again is a new case.
    QTest::keyClick(datum, Qt::Key_Escape);
    EXPECT_EQ(datum->text(), QStringLiteral("01.07.2023"));
    tippen(datum, QStringLiteral("31.2.24"));
    verlassen();
    EXPECT_EQ(skript.hinweise.size(), 3);
    EXPECT_EQ(skript.hinweise.last(), meldung31);

    // The date 29.2.24 is valid because 2024 is a leap year, so it is stored and shown in full.
    tippen(datum, QStringLiteral("29.2.24"));
    fokus(nach);
    EXPECT_EQ(feld(QStringLiteral("Datum")).asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(datum->text(), QStringLiteral("29.02.2024"));
    EXPECT_EQ(skript.hinweise.size(), 3);

    // A new entry: the same wrong text is told again.
    fokus(datum);
    tippen(datum, QStringLiteral("31.2.24"));
    verlassen();
    EXPECT_EQ(skript.hinweise.size(), 4);
    EXPECT_EQ(skript.hinweise.last(), meldung31);
    QTest::keyClick(datum, Qt::Key_Escape);
    fokus(nach);
}

// A date the field refuses stops every save of the record: nothing is
// written, the message comes once, the record stays in Edit with both typed
// values, and the refused text stays in its edit.
TEST_F(FlexEditTest, RefusedTextStopsTheSaveAndStaysInItsEdit)
{
    struct Fall {
        const char* name;
        std::function<void(TDBOKBitBtn* speichern, DatenGitter* gitter)> speichernVersuchen;
    };
    // Each way of saving must be stopped by the refused date in the same way. The two shortcut
    // cases run inside MitMeldung.
    const Fall faelle[] = {
        {"click on the save button",
         [](TDBOKBitBtn* speichern, DatenGitter*) { QTest::mouseClick(speichern, Qt::LeftButton); }},
        {"click on another row of the grid",
         [](TDBOKBitBtn*, DatenGitter* gitter) {
             const QRect zelle = gitter->visualRect(gitter->model()->index(1, 0));
             QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, zelle.center());
         }},
        {"save by shortcut, the focus stays", [this](TDBOKBitBtn*, DatenGitter*) { MitMeldung([this] { ds.post(); }); }},
        {"move to the next record", [this](TDBOKBitBtn*, DatenGitter*) { MitMeldung([this] { ds.next(); }); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        naechsterFall();
        auto* menge = neu(QStringLiteral("Menge"), dtFloat);
        auto* datum = neu(QStringLiteral("Datum"), dtDatum, 0);
        auto* gitter = dazu(new DatenGitter(fenster.get()));
        gitter->setDataSet(&ds);
        auto* speichern = dazu(new TDBOKBitBtn(fenster.get()));
        speichern->setDataSet(&ds);
        speichern->setReAktion(raSaveOK);
        int klicks = 0;
        // klicks stays 0 because a refused save never reaches the button's own click signal.
        QObject::connect(speichern, &THTBitBtn::OnClick, [&] { ++klicks; });
        zeigen();

        fokus(menge);
        tippen(menge, QStringLiteral("7,5"));
        fokus(datum);
        tippen(datum, QStringLiteral("31.2.24"));
        fall.speichernVersuchen(speichern, gitter);
        QCoreApplication::processEvents();

        EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral(
                                       "'31.2.24' ist kein gültiges Datum. Bitte geben Sie das Datum in der Form "
                                       "TT.MM.JJJJ ein.")});
        EXPECT_EQ(klicks, 0);
        // Neither value reaches the database, while the record buffer still holds the typed 7,5.
        EXPECT_EQ(gespeichert(QStringLiteral("Menge"), 1).toDouble(), 3.456);
        EXPECT_EQ(gespeichert(QStringLiteral("Datum"), 1).toString(), QStringLiteral("2023-07-01"));
        EXPECT_EQ(ds.state(), DsZustand::Edit);
        EXPECT_EQ(ds.recNo(), 1);
        EXPECT_EQ(feld(QStringLiteral("Menge")).asFloat(), 7.5);
        EXPECT_EQ(datum->text(), QStringLiteral("31.2.24"));
        EXPECT_TRUE(datum->hasFocus());
    }
}

// A page is not turned away from a control that refuses to be left: the
// page stays, the focus stays in the control with its text, and the refusal
// is told as for any other exit (a date: its message once, then beeps; a
// bound under Grenz: its message). Once the value is good, the same user
// action turns the page and the focus goes on to the new page's control.
TEST_F(FlexEditTest, PageIsNotTurnedAwayFromAControlThatRefusesToBeLeft)
{
    struct Weg {
        const char* name;
        std::function<void(THPageControl* seiten, QWidget* fokus)> blaettern;
    };
    // The three ways are a tab click, Ctrl+Tab on the control, and the wheel over the tabs. Each
    // must be refused while the value is bad and must turn the page once it is good.
    const Weg wege[] = {
        {"click on the other page's tab",
         [](THPageControl* seiten, QWidget*) {
             QTabBar* leiste = seiten->tabBar();
             QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(1).center());
         }},
        {"Ctrl+Tab", [](THPageControl*, QWidget* fokus) { QTest::keyClick(fokus, Qt::Key_Tab, Qt::ControlModifier); }},
        {"wheel over the tabs",
         [](THPageControl* seiten, QWidget*) {
             QTabBar* leiste = seiten->tabBar();
             const QPointF stelle = leiste->tabRect(0).center();
             QWheelEvent rad(stelle, leiste->mapToGlobal(stelle), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(leiste, &rad);
         }},
    };
    struct Art {
        const char* name;
        const char* feld;
        TDatenTyp typ;
        QString falsch;
        QString gezeigt; // the refused text as the exit rules leave it
        QString richtig;
        int meldungen; // after three refused attempts
        int pieptoene;
    };
    // A bad date gives its message on the first attempt and beeps on the two others. A figure over
    // its Grenz bound is reported on all three attempts without beeps, and its text is normalised
    // to 120,00.
    const Art arten[] = {
        {"a text that is no date", "Datum", dtDatum, QStringLiteral("31.2.24"), QStringLiteral("31.2.24"),
         QStringLiteral("29.2.24"), 1, 2},
        {"a figure above its bound (Grenz)", "Menge", dtFloat, QStringLiteral("120"), QStringLiteral("120,00"),
         QStringLiteral("80"), 3, 0},
    };
    for (const Art& art : arten) {
        SCOPED_TRACE(art.name);
        naechsterFall();
        auto* seiten = dazu(new THPageControl(fenster.get()));
        auto* vorn = new QWidget;
        auto* eingabe = new TDBFlexEdit(vorn);
        eingabe->setObjectName(QString::fromLatin1(art.feld));
        eingabe->setDatenTyp(art.typ);
        eingabe->setGenauigkeit(art.typ == dtDatum ? 0 : 2);
        eingabe->setMaxWert(100);
        eingabe->setIsGrossKleinTest(Max_Grenz_Min_Free);
        eingabe->setDataSet(&ds);
        eingabe->setDataField(QString::fromLatin1(art.feld));
        (new QVBoxLayout(vorn))->addWidget(eingabe);
        auto* hinten = new QWidget;
        auto* drueben = new QLineEdit(hinten);
        drueben->setObjectName(QStringLiteral("drueben"));
        (new QVBoxLayout(hinten))->addWidget(drueben);
        seiten->addTab(vorn, QStringLiteral("vorn"));
        seiten->addTab(hinten, QStringLiteral("hinten"));
        QSignalSpy gewechselt(seiten, &THPageControl::OnChange);
        zeigen();
        fokus(eingabe);
        tippen(eingabe, art.falsch);

        for (const Weg& weg : wege) {
            SCOPED_TRACE(weg.name);
            weg.blaettern(seiten, eingabe);
            QCoreApplication::processEvents();
            EXPECT_EQ(seiten->currentIndex(), 0);
            EXPECT_TRUE(eingabe->hasFocus());
            EXPECT_EQ(eingabe->text(), art.gezeigt);
        }
        EXPECT_EQ(skript.hinweise.size(), art.meldungen) << skript.hinweise.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(skript.pieptoene, art.pieptoene);
        EXPECT_EQ(gewechselt.count(), 0);

        for (const Weg& weg : wege) {
            SCOPED_TRACE(weg.name);
            // The first page is shown again so each way starts from the page holding the input.
            seiten->setCurrentIndex(0);
            fokus(eingabe);
            tippen(eingabe, art.richtig);
            weg.blaettern(seiten, eingabe);
            QCoreApplication::processEvents();
            EXPECT_EQ(seiten->currentIndex(), 1);
            EXPECT_TRUE(drueben->hasFocus());
        }
        // Only the three turns that succeeded are counted as page changes.
        EXPECT_EQ(gewechselt.count(), 3);
        EXPECT_EQ(skript.hinweise.size(), art.meldungen);
        EXPECT_EQ(eingabe->text(), art.typ == dtDatum ? QStringLiteral("29.02.2024") : QStringLiteral("80,00"));
    }
}

TEST_F(FlexEditTest, ColouringByModeFieldKindAndValue)
{
    const QColor rot = kFehlerFarbe;
    const QColor gelb = kNurLesenFarbe;
    const QColor weiss(255, 255, 255);
    const QColor grund(230, 230, 250);
    struct Fall {
        const char* feld;
        TFehlerFaeben modus;
        int zeile;
        bool ro;
        QColor farbe;
    };
    // Without colouring the input is white, or read-only yellow. cnstFaerbenWennNull colours only
    // null red (row 3) and not zero (row 2). cnstFaerbenWenn0orLeer also colours zero, blank text
    // ('   ' in row 2) and a null date red. Read-only yellow comes before the other colours.
    const Fall faelle[] = {
        {"Menge", cnstNichtFaeben, 3, false, weiss},           {"Menge", cnstNichtFaeben, 3, true, gelb},
        {"Menge", cnstFaerbenWennNull, 3, false, rot},         {"Menge", cnstFaerbenWennNull, 2, false, weiss},
        {"Menge", cnstFaerbenWenn0orLeer, 2, false, rot},      {"Menge", cnstFaerbenWenn0orLeer, 1, false, grund},
        {"Menge", cnstFaerbenWenn0orLeer, 1, true, gelb},      {"Anzahl", cnstFaerbenWenn0orLeer, 2, false, rot},
        {"Anzahl", cnstFaerbenWenn0orLeer, 1, false, weiss},   {"Name", cnstFaerbenWenn0orLeer, 2, false, rot},
        {"Name", cnstFaerbenWenn0orLeer, 1, false, weiss},     {"Name", cnstFaerbenWenn0orLeer, 3, false, rot},
        {"Datum", cnstFaerbenWenn0orLeer, 3, false, rot},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " mode " + std::to_string(f.modus) + " row " + std::to_string(f.zeile));
        // A fresh control is built for each case, so no colour carries over from one case to the
        // next.
        TDBFlexEdit e;
        e.setGrundFarbe(grund);
        e.setDataSet(&ds);
        e.setDataField(QString::fromLatin1(f.feld));
        e.setFehler_Faerben(f.modus);
        e.setRO(f.ro);
        ds.setRecNo(f.zeile);
        e.Faerben();
        EXPECT_EQ(Farbe(&e), f.farbe);
    }
    // A date holding a value has no rule: the colour stays.
    TDBFlexEdit datum;
    datum.setDataSet(&ds);
    datum.setDataField(QStringLiteral("Datum"));
    ds.setRecNo(3);
    datum.setFehler_Faerben(cnstFaerbenWenn0orLeer);
    EXPECT_EQ(Farbe(&datum), rot);
    ds.setRecNo(1);
    EXPECT_EQ(Farbe(&datum), rot) << "recoloured on every record change, colour kept";
}

TEST_F(FlexEditTest, ReadOnlyLookKeepsTheOrdinaryColourButNotTheErrorRed)
{
    auto* e = neu(QStringLiteral("Menge"), dtFloat);
    auto* danach = neu(QStringLiteral("Anzahl"), dtInteger, 0);
    zeigen();
    e->setFehler_Faerben(cnstFaerbenWennNull);
    EXPECT_EQ(e->focusPolicy(), Qt::StrongFocus);

    SetzeFarbe(e, QColor(200, 220, 240));
    // Read-only gives the read-only colour and drops Tab focus, and turning it off again brings
    // back the colour set before, together with StrongFocus.
    e->setRO(true);
    EXPECT_EQ(Farbe(e), kNurLesenFarbe);
    EXPECT_FALSE(e->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(e->RO());
    fokus(vor);
    QTest::keyClick(vor, Qt::Key_Tab);
    EXPECT_TRUE(danach->hasFocus()) << "Tab passes over a read-only input";
    e->setRO(false);
    EXPECT_EQ(Farbe(e), QColor(200, 220, 240));
    EXPECT_EQ(e->focusPolicy(), Qt::StrongFocus);

    // Switching read-only on and off after the null row turned the input red brings back the
    // colour set earlier, not the red.
    ds.setRecNo(3); // null: red
    EXPECT_EQ(Farbe(e), kFehlerFarbe);
    e->setRO(true);
    e->setRO(false);
    EXPECT_EQ(Farbe(e), QColor(200, 220, 240)) << "the red was not taken as the ordinary colour";
}

TEST_F(FlexEditTest, FieldTypeTakenOverOnSchalter)
{
    ds.close();
    ds.setCommandText(QStringLiteral("SELECT *, NULL AS Leer FROM Werte ORDER BY ID"));
    ds.open();
    struct Fall {
        const char* feld;
        TDatenTyp typ;
        int breite;
    };
    // The type is taken from the field and the width follows it. The BOOLEAN Flag becomes a text
    // input, and the switch falls back to false afterwards.
    const Fall faelle[] = {
        {"Name", dtString, 121}, {"Notiz", dtString, 121}, {"Flag", dtString, 121},
        {"Anzahl", dtInteger, 50}, {"Menge", dtFloat, 60}, {"Datum", dtDatum, 70},
    };
    for (const Fall& f : faelle) {
        TDBFlexEdit e;
        e.setDatenTyp(dtJahr);
        e.setDataSet(&ds);
        e.setDataField(QString::fromLatin1(f.feld));
        e.setSchalter(true);
        EXPECT_EQ(e.DatenTyp(), f.typ) << f.feld;
        EXPECT_EQ(e.width(), f.breite) << f.feld;
        EXPECT_FALSE(e.Schalter());
    }
    TDBFlexEdit e;
    e.setDataSet(&ds);
    // The field cannot be used, so a message is shown and the control is left unbound.
    e.setDataField(QStringLiteral("Leer")); // no declared type, no value to take one from
    e.setSchalter(true);
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Unerlaubter Datentyp")});
    EXPECT_TRUE(e.DataField().isEmpty());
    EXPECT_EQ(e.Field(), nullptr);

    // Unbound, the width follows the data type.
    TDBFlexEdit frei;
    frei.setDatenTyp(dtInteger);
    EXPECT_EQ(frei.width(), 50);
    EXPECT_EQ(frei.Genauigkeit(), 0);
    frei.setDatenTyp(dtString);
    EXPECT_EQ(frei.width(), 121);
}

TEST_F(FlexEditTest, TextFollowsTheRecordAndEnterMovesOn)
{
    auto* menge = neu(QStringLiteral("Menge"), dtFloat);
    auto* jahr = neu(QStringLiteral("Jahr"), dtJahr, 0);
    QLineEdit* nach = zeigen();
    EXPECT_EQ(menge->text(), QStringLiteral("3,46"));
    // A null field shows an empty text, and changing the precision reformats the shown value.
    ds.setRecNo(3);
    EXPECT_EQ(menge->text(), QString());
    ds.setRecNo(1);
    menge->setGenauigkeit(3);
    EXPECT_EQ(menge->text(), QStringLiteral("3,456"));

    fokus(menge);
    // Return and Down move the focus on, and Up moves it back.
    QTest::keyClick(menge, Qt::Key_Return);
    EXPECT_TRUE(jahr->hasFocus());
    QTest::keyClick(jahr, Qt::Key_Down);
    EXPECT_TRUE(nach->hasFocus());
    fokus(jahr);
    QTest::keyClick(jahr, Qt::Key_Up);
    EXPECT_TRUE(menge->hasFocus());
    EXPECT_EQ(menge->text(), QStringLiteral("3,456")) << "passing through stores nothing new";
    EXPECT_EQ(feld(QStringLiteral("Menge")).asFloat(), 3.456);
}

// An input over a calculated field shows the figure of the record being
// edited: a written field recalculates the row, and the input follows at
// once, for a typed value (written when its input is left) and a value set
// by a handler alike.
TEST_F(FlexEditTest, CalculatedFieldFollowsTheRecordBeingEdited)
{
    ds.close();
    // The calculated field is added while the dataset is closed, and the handler doubles Menge
    // each time the row is recalculated.
    ds.addCalculatedField(QStringLiteral("Doppelt"), FeldTyp::Float, 0);
    ds.onCalcFields = [](DbDataSet& d) {
        d.fieldByName(QStringLiteral("Doppelt")).setAsFloat(d.fieldByName(QStringLiteral("Menge")).asFloat() * 2);
    };
    ds.open();
    auto* menge = neu(QStringLiteral("Menge"), dtFloat);
    auto* doppelt = neu(QStringLiteral("Doppelt"), dtFloat);
    doppelt->setRO(true);
    QLineEdit* nach = zeigen();
    EXPECT_EQ(doppelt->text(), QStringLiteral("6,91"));

    fokus(menge);
    menge->selectAll();
    // Typing 4 over the selected text and leaving writes 4 into the record, which stays in Edit,
    // and the doubled field shows 8,00 at once.
    QTest::keyClicks(menge, QStringLiteral("4"));
    fokus(nach);
    EXPECT_TRUE(ds.isEditing());
    EXPECT_EQ(doppelt->text(), QStringLiteral("8,00"));

    // A value set in code recalculates the row too (1.25 gives 2,50), and cancel brings back the
    // stored 6,91.
    ds.fieldByName(QStringLiteral("Menge")).setAsFloat(1.25);
    EXPECT_EQ(doppelt->text(), QStringLiteral("2,50"));
    ds.cancel();
    EXPECT_EQ(doppelt->text(), QStringLiteral("6,91"));
}
