#include "foundation/controls/Anwendung.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/core/EigeneTools.h"
#include "support/Fenstereingabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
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
// they were made; the area is left only once. A modal window that opens on
// the way blocks the window: the clicks behind act nowhere, as any click on a
// blocked window, whether the flush before it had taken them or not.
TEST_P(JeArt, ClicksQueuedBehindComeAfterInTheirOrder)
{
    verlassenMit(GetParam().art);
    Fenstereingabe::tippen(knopfA);
    Fenstereingabe::tippen(knopfB);
    Fenstereingabe::tippen(haken, hakenPunkt());
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(verlassen, 1);
    if (GetParam().art == Verlassen::Tastaturpuffer)
        EXPECT_EQ(protokoll, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("an")}));
    else
        EXPECT_EQ(protokoll, QStringList{QStringLiteral("A")});
    EXPECT_FALSE(knopfA->isDown());
    EXPECT_FALSE(knopfB->isDown());
}

// A double click on a button whose first click starts an entry (the focus
// goes into the edited area, as "Betrieb neu anlegen" or an add button does)
// and whose second press leaves that entry again: two clicks, whatever the
// leaving does during the second press, and no button left drawn pressed.
TEST_P(JeArt, DoubleClickWhoseSecondPressLeavesTheEditedAreaActsTwice)
{
    knopfA->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(verlassen, 1);
    QObject::connect(knopfA, &QPushButton::clicked, &fenster, [this] { feld->setFocus(Qt::OtherFocusReason); });
    verlassenMit(GetParam().art);
    Fenstereingabe::doppelklick(knopfA);
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(protokoll, (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
    EXPECT_EQ(verlassen, 2);
    EXPECT_EQ(fenster.focusWidget(), feld) << "the second click starts an entry again";
    EXPECT_FALSE(knopfA->isDown());
    EXPECT_EQ(modalGezeigt, GetParam().art == Verlassen::Tastaturpuffer ? 0 : 1);
    EXPECT_EQ(gehalten(), 0);
}

// A check box double-clicked out of the edited area toggles twice.
TEST_P(JeArt, CheckBoxDoubleClickedOutOfTheEditedAreaTogglesTwice)
{
    haken->setFocus(Qt::MouseFocusReason);
    QObject::connect(haken, &QCheckBox::toggled, &fenster, [this] { feld->setFocus(Qt::OtherFocusReason); });
    verlassenMit(GetParam().art);
    Fenstereingabe::doppelklick(haken, hakenPunkt());
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(protokoll, (QStringList{QStringLiteral("an"), QStringLiteral("aus")}));
    EXPECT_FALSE(haken->isChecked());
    EXPECT_FALSE(haken->isDown());
    EXPECT_EQ(gehalten(), 0);
}

INSTANTIATE_TEST_SUITE_P(Eingabefolge, JeArt,
                         ::testing::Values(Fall{"Tastaturpuffer", Verlassen::Tastaturpuffer},
                                           Fall{"ModalesFenster", Verlassen::ModalesFenster},
                                           Fall{"PufferUndFenster", Verlassen::PufferUndFenster}),
                         [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// A click held behind the one that opens a modal window does not act once
// that window is closed: a second tap on a button that opens a window opens
// it once, not again after it closes.
TEST_F(EingabefolgeTest, SecondTapOnAButtonThatOpensAModalWindowOpensItOnce)
{
    beimVerlassen = [] { TastaturpufferLeeren(); };
    QObject::connect(knopfA, &QPushButton::clicked, &fenster, [this] { modalesFensterZeigen(&fenster, modalGezeigt); });
    Fenstereingabe::tippen(knopfA);
    Fenstereingabe::tippen(knopfA);
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(modalGezeigt, 1);
    EXPECT_EQ(protokoll, QStringList{QStringLiteral("A")});
    EXPECT_EQ(gehalten(), 0);
}

namespace {

// Records the mouse events a control gets, by kind.
class Mausprotokoll : public QLabel {
public:
    using QLabel::QLabel;
    QStringList ereignisse;

protected:
    void mousePressEvent(QMouseEvent*) override { ereignisse << QStringLiteral("druck"); }
    void mouseReleaseEvent(QMouseEvent*) override { ereignisse << QStringLiteral("los"); }
    void mouseDoubleClickEvent(QMouseEvent*) override { ereignisse << QStringLiteral("doppel"); }
};

} // namespace

// A double click held back reaches its control as one made on the spot:
// press, release, double click, release, and not a second press.
TEST_F(EingabefolgeTest, DoubleClickHeldBackArrivesAsItWasMade)
{
    auto* ziel = new Mausprotokoll(QStringLiteral("Ziel"), &fenster);
    ziel->setFocusPolicy(Qt::ClickFocus);
    fenster.layout()->addWidget(ziel);
    QCoreApplication::processEvents();
    const QStringList wieGemacht{QStringLiteral("druck"), QStringLiteral("los"), QStringLiteral("doppel"),
                                 QStringLiteral("los")};

    // Leaving the area flushes the keyboard: everything after the first
    // press waits.
    beimVerlassen = [] { TastaturpufferLeeren(); };
    Fenstereingabe::doppelklick(ziel);
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(verlassen, 1);
    EXPECT_EQ(ziel->ereignisse, wieGemacht);

    // The same with nothing to wait for.
    ziel->ereignisse.clear();
    Fenstereingabe::doppelklick(ziel);
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(ziel->ereignisse, wieGemacht);
}

// A turn of the wheel held back scrolls the page under the mouse as it would
// have on the spot.
TEST_F(EingabefolgeTest, WheelHeldBackScrollsThePageUnderTheMouse)
{
    auto* seite = new QScrollArea(&fenster);
    auto* inhalt = new QLabel(QStringLiteral("Inhalt"));
    inhalt->setFixedSize(200, 2000);
    seite->setWidget(inhalt);
    seite->setFixedHeight(150);
    fenster.layout()->addWidget(seite);
    QCoreApplication::processEvents();
    QScrollBar* leiste = seite->verticalScrollBar();
    ASSERT_EQ(leiste->value(), 0);

    // The press on the page leaves the area; the wheel waits behind it.
    beimVerlassen = [] { TastaturpufferLeeren(); };
    QWidget* sicht = seite->viewport();
    Fenstereingabe::tippen(sicht, QPoint(20, 20));
    Fenstereingabe::rad(sicht, -1, QPoint(20, 20));
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(verlassen, 1);
    const int nachEinem = leiste->value();
    EXPECT_GT(nachEinem, 0);

    Fenstereingabe::rad(sicht, -1, QPoint(20, 20));
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(leiste->value(), 2 * nachEinem) << "one notch, one step, held or not";
}

namespace {

// A control whose press opens a menu with its own loop, as a context menu
// does; once the menu shows, the user taps `daneben`.
class MenueKnopf : public QLabel {
public:
    using QLabel::QLabel;
    QWidget* daneben = nullptr;
    bool vonHandGeschlossen = false;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QMenu menue;
        menue.addAction(QStringLiteral("Eintrag"));
        QTimer::singleShot(0, &menue, [this] { Fenstereingabe::tippen(daneben); });
        // Should the tap outside never reach the menu, it closes itself and
        // says so, and the test fails instead of hanging.
        QTimer::singleShot(5000, &menue, [&] {
            vonHandGeschlossen = true;
            menue.close();
        });
        menue.exec(e->globalPosition().toPoint() + QPoint(5, 5));
    }
};

} // namespace

// A menu running its own loop while the press that opened it is being
// handled gets the tap beside it that closes it: nothing is held while it
// is open.
TEST_F(EingabefolgeTest, MenuOpenedByAPressIsClosedByATapBeside)
{
    auto* knopf = new MenueKnopf(QStringLiteral("Menü"), &fenster);
    knopf->daneben = knopfB;
    fenster.layout()->addWidget(knopf);
    QCoreApplication::processEvents();
    Fenstereingabe::tippen(knopf);
    Fenstereingabe::abarbeiten();
    EXPECT_FALSE(knopf->vonHandGeschlossen);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

namespace {

// A list that refuses a press while an input keeps the focus, as the
// program's grids do.
class Liste : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (FokusFestgehalten(this)) {
            e->ignore();
            return;
        }
        QListWidget::mousePressEvent(e);
    }
};

} // namespace

// A press that a control refused (the edited input kept the focus after a
// message) gets no release made for it either: the list does not report a
// click on the row it was clicked on before.
TEST_F(EingabefolgeTest, PressRefusedWhileTheInputKeepsTheFocusGetsNoRelease)
{
    auto* liste = new Liste(&fenster);
    liste->addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
    fenster.layout()->addWidget(liste);
    QCoreApplication::processEvents();
    int geklickt = 0;
    QObject::connect(liste, &QListWidget::itemClicked, &fenster, [&] { ++geklickt; });
    const QPoint zeile = liste->visualItemRect(liste->item(0)).center();
    Fenstereingabe::tippen(liste->viewport(), zeile);
    Fenstereingabe::abarbeiten();
    ASSERT_EQ(geklickt, 1);

    feld->setFocus(Qt::MouseFocusReason);
    beimVerlassen = [this] {
        modalesFensterZeigen(&fenster, modalGezeigt);
        feld->setFocus(Qt::OtherFocusReason);
    };
    Fenstereingabe::tippen(liste->viewport(), zeile);
    Fenstereingabe::abarbeiten();
    EXPECT_EQ(modalGezeigt, 1);
    EXPECT_EQ(fenster.focusWidget(), feld);
    EXPECT_EQ(geklickt, 1);
}
