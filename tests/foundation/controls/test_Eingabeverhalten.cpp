#include "DatenSteuerHilfe.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBMemo.h"
#include "foundation/controls/IntEdit.h"
#include "foundation/controls/StringEdit.h"
#include "support/SkriptDialoge.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tv;

namespace {

using tv::Feldart;
using tv::Feldinhalt;

TEST(Eingabeverhalten, ErrorColourByMode)
{
    const QColor rot(243, 175, 175);
    const QColor gelb(252, 252, 194);
    const QColor grund(200, 220, 240);
    struct Fall {
        const char* name;
        TFehlerFaeben modus;
        Feldinhalt feld;
        bool ro;
        std::optional<QColor> farbe;
    };
    const Fall faelle[] = {
        {"no colouring, null", cnstNichtFaeben, {true, Feldart::Text, {}, 0}, false, grund},
        {"no colouring, read-only", cnstNichtFaeben, {true, Feldart::Text, {}, 0}, true, gelb},
        {"null coloured", cnstFaerbenWennNull, {true, Feldart::Ganzzahl, {}, 0}, true, rot},
        {"zero is no null", cnstFaerbenWennNull, {false, Feldart::Ganzzahl, {}, 0}, false, grund},
        {"0 or blank: null", cnstFaerbenWenn0orLeer, {true, Feldart::Andere, {}, 0}, false, rot},
        {"0 or blank: blanks", cnstFaerbenWenn0orLeer, {false, Feldart::Text, QStringLiteral("  "), 0}, false, rot},
        {"0 or blank: text", cnstFaerbenWenn0orLeer, {false, Feldart::Text, QStringLiteral("Mais"), 0}, true, gelb},
        {"0 or blank: integer 0", cnstFaerbenWenn0orLeer, {false, Feldart::Ganzzahl, {}, 0}, false, rot},
        {"0 or blank: float 0", cnstFaerbenWenn0orLeer, {false, Feldart::Gleitkomma, {}, 0}, true, rot},
        {"0 or blank: float", cnstFaerbenWenn0orLeer, {false, Feldart::Gleitkomma, {}, 0.5L}, false, grund},
        {"0 or blank: other kind unchanged", cnstFaerbenWenn0orLeer, {false, Feldart::Andere, {}, 0}, false, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(tv::FehlerFarbe(f.modus, f.feld, f.ro, grund), f.farbe) << f.name;
}

// The range check with Extended bounds, as the flexible input uses it: the
// message shows the bound's text, the correction gets the bound.
TEST(Eingabeverhalten, RangeCheckWithDecimalBounds)
{
    SkriptDialoge skript;
    QWidget feld;
    long double wert = 0.5L;
    tv::Bereichsregel regel;
    regel.test = Max_MKor_Min_MKor;
    regel.minwert = 1.25L;
    regel.maxwert = 2.5L;
    regel.minText = QStringLiteral("1,25");
    regel.maxText = QStringLiteral("2,50");
    std::vector<long double> korrekturen;
    auto korrigiere = [&](long double grenze) {
        korrekturen.push_back(grenze);
        wert = grenze;
    };
    EXPECT_TRUE(tv::BereichPruefen(&feld, regel, [&] { return wert; }, korrigiere));
    EXPECT_EQ(korrekturen, std::vector<long double>{1.25L});
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Der eingegebene Wert muß größer oder gleich 1,25 sein")});

    // The upper test reads the value again after a lower correction.
    regel.test = Max_Korr_Min_Korr;
    regel.maxwert = 1.0L;
    wert = 0;
    korrekturen.clear();
    tv::BereichPruefen(&feld, regel, [&] { return wert; }, korrigiere);
    EXPECT_EQ(korrekturen, (std::vector<long double>{1.25L, 1.0L}));
}

// --- the one event filter, over every kind of input control -------------------

// The controls that run the keyboard model, each as a window lays it out,
// with what its keys do: Enter, cursor down and up move the focus or stay
// with the control (a combo box turns its value, a memo its lines); an Esc
// on an unchanged value reaches the window, except in the bound edits, whose
// library reset always takes it.
struct Steuerart {
    const char* name;
    std::function<QWidget*(QWidget* eltern, DbDataSet* ds)> machen;
    bool enterWeiter;
    bool pfeileWeiter;
    bool escZumFenster = true;
};

const std::vector<Steuerart>& steuerarten()
{
    static const std::vector<Steuerart> arten = {
        {"string edit", [](QWidget* e, DbDataSet*) { return new TStringEdit(e); }, true, true},
        {"integer edit", [](QWidget* e, DbDataSet*) { return new TIntEdit(e); }, true, true},
        {"flexible edit",
         [](QWidget* e, DbDataSet* ds) {
             auto* w = new TDBFlexEdit(e);
             w->setDatenTyp(dtFloat);
             w->setDataSet(ds);
             w->setDataField(QStringLiteral("Menge"));
             return w;
         },
         true, true, false},
        {"bound string edit",
         [](QWidget* e, DbDataSet* ds) {
             auto* w = new TDBStringEdit(e);
             w->setDataSet(ds);
             w->setDataField(QStringLiteral("Name"));
             return w;
         },
         true, true, false},
        {"check box",
         [](QWidget* e, DbDataSet* ds) {
             auto* w = new THDBCheckBox(QStringLiteral("Flag"), e);
             w->setDataSet(ds);
             w->setDataField(QStringLiteral("Flag"));
             return w;
         },
         true, true},
        {"combo box",
         [](QWidget* e, DbDataSet* ds) {
             auto* w = new THDBComboBox(e);
             w->setItems({"0", "1", "2"});
             w->setDataSet(ds);
             w->setDataField(QStringLiteral("Art"));
             return w;
         },
         true, false},
        {"memo",
         [](QWidget* e, DbDataSet* ds) {
             auto* w = new THDBMemo(e);
             w->setDataSet(ds);
             w->setDataField(QStringLiteral("Notiz"));
             return w;
         },
         false, false},
    };
    return arten;
}

class FilterTest : public DatenSteuerTest {
protected:
    QWidget* steuer = nullptr;
    QLineEdit* nach = nullptr;
    void aufbauen(const Steuerart& art)
    {
        naechsterFall();
        steuer = dazu(art.machen(fenster.get(), &ds));
        nach = zeigen();
    }
    void fensterwechsel()
    {
        QWidget anderes;
        anderes.show();
        anderes.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
        anderes.hide();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }
};

// Every control tells its window one entry and one exit, also when another
// window (a message box, the calculator) took the activation in between. The
// text edit used to tell an entry again whenever the focus came back.
TEST_F(FilterTest, OneEntryAndOneExitAcrossAWindowSwitch)
{
    for (const Steuerart& art : steuerarten()) {
        aufbauen(art);
        QSignalSpy betreten(steuer, SIGNAL(betreten()));
        QSignalSpy verlassen(steuer, SIGNAL(verlassen()));
        fokus(steuer);
        EXPECT_EQ(betreten.count(), 1) << art.name;
        fensterwechsel();
        EXPECT_TRUE(steuer->hasFocus()) << art.name;
        EXPECT_EQ(betreten.count(), 1) << art.name << ": getting the focus back is no entry";
        EXPECT_EQ(verlassen.count(), 0) << art.name << ": losing the activation is no exit";
        fokus(nach);
        EXPECT_EQ(verlassen.count(), 1) << art.name;
        EXPECT_EQ(betreten.count(), 1) << art.name;
    }
}

// Focus moved to another control while the window was inactive: when the
// window comes back, the control left behind tells its exit too, so a window
// handler bound to it (a copy on leaving a pick list) is not lost.
TEST_F(FilterTest, ExitWhileTheWindowWasInactiveIsTold)
{
    for (const Steuerart& art : steuerarten()) {
        naechsterFall();
        steuer = dazu(art.machen(fenster.get(), &ds));
        QWidget* zweites = dazu(art.machen(fenster.get(), &ds));
        nach = zeigen();
        QSignalSpy verlassen(steuer, SIGNAL(verlassen()));
        QSignalSpy betreten(zweites, SIGNAL(betreten()));
        fokus(steuer);
        QWidget anderes;
        anderes.show();
        anderes.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
        zweites->setFocus(Qt::TabFocusReason);
        anderes.hide();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        QCoreApplication::processEvents();
        EXPECT_TRUE(zweites->hasFocus()) << art.name;
        EXPECT_EQ(betreten.count(), 1) << art.name;
        EXPECT_EQ(verlassen.count(), 1) << art.name;
    }
}

// The navigation keys by kind of control, and Esc on an unchanged value.
TEST_F(FilterTest, NavigationKeysByKindAndEscToTheWindow)
{
    for (const Steuerart& art : steuerarten()) {
        aufbauen(art);
        fokus(steuer);
        QTest::keyClick(steuer, Qt::Key_Escape);
        EXPECT_EQ(abgebrochen, art.escZumFenster ? 1 : 0) << art.name;
        EXPECT_TRUE(steuer->hasFocus()) << art.name;

        QTest::keyClick(steuer, Qt::Key_Down);
        EXPECT_EQ(nach->hasFocus(), art.pfeileWeiter) << art.name << ": down";
        fokus(steuer);
        QTest::keyClick(steuer, Qt::Key_Up);
        EXPECT_EQ(vor->hasFocus(), art.pfeileWeiter) << art.name << ": up";
        fokus(steuer);
        QTest::keyClick(steuer, Qt::Key_Return);
        EXPECT_EQ(nach->hasFocus(), art.enterWeiter) << art.name << ": Enter";
        // Ctrl+Enter is no navigation key.
        fokus(steuer);
        QTest::keyClick(steuer, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(steuer->hasFocus()) << art.name << ": Ctrl+Enter";
        // Tab stays Qt's.
        QTest::keyClick(steuer, Qt::Key_Tab);
        EXPECT_TRUE(nach->hasFocus()) << art.name << ": Tab";
    }
}

} // namespace
