#include "foundation/controls/Anwendung.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/core/EigeneTools.h"
#include "support/Fenstereingabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace tv;

namespace {

// What leaving the edited area does while the click that left it is being
// handled: a save with its keyboard flush, a modal window, or both in turn
// (a new farm: the flush, then the question for its first year).
enum class Verlassen { Tastaturpuffer, ModalesFenster, PufferUndFenster };

// A real modal window, closed by a tap on its own button, as a user closes
// it. Should the tap not arrive, it closes itself, so the test fails instead
// of hanging.
void modalesFensterZeigen(QWidget* eltern, int& gezeigt)
{
    QDialog d(eltern);
    auto* ok = new QPushButton(QStringLiteral("OK"), &d);
    (new QVBoxLayout(&d))->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QTimer::singleShot(0, &d, [ok] { Fenstereingabe::tippen(ok); });
    QTimer::singleShot(5000, &d, &QDialog::reject);
    ++gezeigt;
    EXPECT_EQ(d.exec(), QDialog::Accepted);
}

// A window with an edited area (an input that a focus area watches, as the
// edit panels do) and the controls a click may go to.
struct EingabefolgeTest : ::testing::Test {
    QWidget fenster;
    QWidget* bereich = new QWidget(&fenster);
    QLineEdit* feld = new QLineEdit(bereich);
    THTBitBtn* knopfA = new THTBitBtn(QStringLiteral("A"), &fenster);
    THTBitBtn* knopfB = new THTBitBtn(QStringLiteral("B"), &fenster);
    QCheckBox* haken = new QCheckBox(QStringLiteral("Haken"), &fenster);
    QStringList protokoll;
    std::function<void()> beimVerlassen;
    int verlassen = 0;
    int modalGezeigt = 0;

    void SetUp() override
    {
        (new QVBoxLayout(bereich))->addWidget(feld);
        auto* l = new QVBoxLayout(&fenster);
        l->addWidget(bereich);
        l->addWidget(knopfA);
        l->addWidget(knopfB);
        l->addWidget(haken);
        new FokusBereich(bereich, [] {}, [this] {
            ++verlassen;
            if (beimVerlassen)
                beimVerlassen();
        });
        QObject::connect(knopfA, &QPushButton::clicked, &fenster, [this] { protokoll << QStringLiteral("A"); });
        QObject::connect(knopfB, &QPushButton::clicked, &fenster, [this] { protokoll << QStringLiteral("B"); });
        QObject::connect(haken, &QCheckBox::toggled, &fenster,
                         [this](bool an) { protokoll << (an ? QStringLiteral("an") : QStringLiteral("aus")); });
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        feld->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(feld, Qt::Key_X);
        ASSERT_TRUE(feld->hasFocus());
    }

    void verlassenMit(Verlassen art)
    {
        beimVerlassen = [this, art] {
            if (art != Verlassen::ModalesFenster)
                TastaturpufferLeeren();
            if (art != Verlassen::Tastaturpuffer)
                modalesFensterZeigen(&fenster, modalGezeigt);
        };
    }

    // On the box itself, not beside its text.
    QPoint hakenPunkt() const { return QPoint(6, haken->height() / 2); }

    int gehalten() const { return static_cast<Anwendung*>(qApp)->zurueckgehalten(); }
};

struct Fall {
    const char* name;
    Verlassen art;
};

class JeArt : public EingabefolgeTest, public ::testing::WithParamInterface<Fall> {};

} // namespace

// A tap whose press leaves the edited area acts once, on its first try,
// and leaves no button drawn pressed, whatever the leaving does.
TEST_P(JeArt, TapThatLeavesTheEditedAreaActsOnce)
{
    verlassenMit(GetParam().art);
    Fenstereingabe::tippen(knopfA);
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(verlassen, 1);
    EXPECT_EQ(protokoll, QStringList{QStringLiteral("A")});
    EXPECT_FALSE(knopfA->isDown());
    EXPECT_EQ(modalGezeigt, GetParam().art == Verlassen::Tastaturpuffer ? 0 : 1);
    EXPECT_EQ(gehalten(), 0);
}

// A check box acts on the release: it toggles once, not twice and not never.
TEST_P(JeArt, CheckBoxTappedOutOfTheEditedAreaTogglesOnce)
{
    verlassenMit(GetParam().art);
    Fenstereingabe::tippen(haken, hakenPunkt());
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(protokoll, QStringList{QStringLiteral("an")});
    EXPECT_TRUE(haken->isChecked());
    EXPECT_FALSE(haken->isDown());
}

// Clicks that wait behind the one being handled come after it, in the order
// they were made; the area is left only once. Those a modal window finds
// still waiting are clicks on a blocked window and act nowhere, as any click
// there while it shows; those the flush before it had taken act after it.
TEST_P(JeArt, ClicksQueuedBehindComeAfterInTheirOrder)
{
    verlassenMit(GetParam().art);
    Fenstereingabe::tippen(knopfA);
    Fenstereingabe::tippen(knopfB);
    Fenstereingabe::tippen(haken, hakenPunkt());
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(verlassen, 1);
    if (GetParam().art != Verlassen::ModalesFenster)
        EXPECT_EQ(protokoll, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("an")}));
    else
        EXPECT_EQ(protokoll, QStringList{QStringLiteral("A")});
    EXPECT_FALSE(knopfA->isDown());
    EXPECT_FALSE(knopfB->isDown());
}

INSTANTIATE_TEST_SUITE_P(Eingabefolge, JeArt,
                         ::testing::Values(Fall{"Tastaturpuffer", Verlassen::Tastaturpuffer},
                                           Fall{"ModalesFenster", Verlassen::ModalesFenster},
                                           Fall{"PufferUndFenster", Verlassen::PufferUndFenster}),
                         [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });
