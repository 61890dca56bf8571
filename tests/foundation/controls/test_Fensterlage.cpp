#include "foundation/controls/Fensterlage.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(Fensterlage, CentredOnTheFreeAreaAndCutToIt)
{
    struct Fall {
        const char* name;
        QRect frei;
        QSize wunsch;
        QSize minimum;
        QMargins rahmen;
        QRect innen;
    };
    const QMargins titel(1, 30, 1, 1);
    const Fall faelle[] = {
        {"fits: centred with its frame", QRect(0, 0, 1920, 1080), QSize(1008, 768), QSize(700, 500), titel,
         QRect(455 + 1, 140 + 30, 1008, 768)},
        {"1366 x 768 under a panel: height cut", QRect(0, 27, 1366, 741), QSize(1008, 768), QSize(700, 500), titel,
         QRect(178 + 1, 27 + 30, 1008, 741 - 31)},
        {"1600 x 1000 at 150 %: 1066 x 666 logical", QRect(0, 0, 1066, 666), QSize(1008, 768), QSize(700, 500), titel,
         QRect(28 + 1, 30, 1008, 666 - 31)},
        {"narrower than wished", QRect(0, 0, 800, 600), QSize(1008, 600), QSize(700, 400), QMargins(),
         QRect(0, 0, 800, 600)},
        {"smaller than its minimum: title bar kept on the screen", QRect(10, 20, 600, 400), QSize(1008, 768),
         QSize(700, 500), titel, QRect(10 + 1, 20 + 30, 700, 500)},
        {"second screen to the right", QRect(1920, 0, 1280, 1024), QSize(527, 176), QSize(527, 176), QMargins(),
         QRect(1920 + 376, 424, 527, 176)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Fensterlage::Einpassen(f.frei, f.wunsch, f.minimum, f.rahmen), f.innen);
    }
}

namespace {

// A page as the windows build theirs: a grid over an edit panel of eight
// inputs with its OK at the bottom.
struct Seite {
    QWidget seite;
    QTableView* gitter;
    QFrame* panel;
    QPushButton* ok;

    Seite()
    {
        seite.setObjectName(QStringLiteral("seite"));
        auto* l = new QVBoxLayout(&seite);
        gitter = new QTableView(&seite);
        gitter->setMinimumHeight(80);
        l->addWidget(gitter, 1);
        panel = new QFrame(&seite);
        auto* pl = new QVBoxLayout(panel);
        for (int i = 0; i < 8; ++i)
            pl->addWidget(new QLineEdit(panel));
        ok = new QPushButton(QStringLiteral("OK"), panel);
        pl->addWidget(ok);
        l->addWidget(panel);
    }
    void zeigen(int hoehe)
    {
        seite.resize(600, hoehe);
        seite.show();
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

} // namespace

// The grid gives up its height first; the panel keeps its own; only below
// the page's smallest size does the page scroll, and then OK can still be
// scrolled into view whole.
TEST(Fensterlage, PageScrollsOnlyWhenItsGridHasNoHeightLeftToGive)
{
    struct Fall {
        const char* name;
        int zuwenig; // pixels below the page's smallest height (negative: room to spare)
        bool rollt;
    };
    const Fall faelle[] = {
        {"room for the grid", -300, false},
        {"grid at its smallest", 0, false},
        {"smaller than the page can be", 120, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Seite s;
        const int panelHoehe = s.panel->sizeHint().height();
        QScrollArea* rolle = Fensterlage::Rollbar(&s.seite);
        ASSERT_NE(rolle, nullptr);
        EXPECT_EQ(Fensterlage::Rollbar(&s.seite), rolle) << "wrapped twice";
        const int kleinste = rolle->widget()->minimumSizeHint().height();
        s.zeigen(kleinste - f.zuwenig);
        EXPECT_EQ(rolle->verticalScrollBar()->isVisible(), f.rollt);
        EXPECT_EQ(s.panel->height(), panelHoehe) << "the panel gave up height";
        if (f.zuwenig <= 0) {
            EXPECT_GE(s.gitter->height(), 80 - f.zuwenig);
        } else {
            EXPECT_EQ(s.gitter->height(), 80);
        }
        rolle->ensureWidgetVisible(s.ok, 0, 0);
        EXPECT_EQ(s.ok->visibleRegion().boundingRect().size(), s.ok->size()) << "OK out of reach";
        EXPECT_TRUE(s.seite.isAncestorOf(s.ok));
    }
}

// Enter in an input, OK handing the focus to the grid, an entry area sending
// Tab round: all of them set the focus by code, past the scroll area's own
// Tab handling. Wherever the focus goes, the page scrolls to it, so a
// keyboard user on a small screen sees where he types.
TEST(Fensterlage, FocusSetByCodeIsScrolledIntoView)
{
    // A page that scrolls both ways: a grid wider than the view, a row of
    // inputs, a column of inputs below it, and OK at the bottom right.
    QWidget seite;
    auto* l = new QVBoxLayout(&seite);
    auto* gitter = new QTableView(&seite);
    gitter->setMinimumSize(900, 120);
    l->addWidget(gitter);
    auto* reihe = new QHBoxLayout;
    QList<QLineEdit*> eingaben;
    for (int i = 0; i < 6; ++i) {
        eingaben << new QLineEdit(&seite);
        eingaben.last()->setMinimumWidth(140);
        reihe->addWidget(eingaben.last());
    }
    l->addLayout(reihe);
    for (int i = 0; i < 8; ++i) {
        eingaben << new QLineEdit(&seite);
        eingaben.last()->setMaximumWidth(200);
        l->addWidget(eingaben.last());
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), &seite);
    knoepfe->addWidget(ok);
    l->addLayout(knoepfe);
    QScrollArea* rolle = Fensterlage::Rollbar(&seite);
    ASSERT_NE(rolle, nullptr);
    seite.resize(400, 250);
    seite.show();
    seite.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&seite));

    const auto ganzZuSehen = [](const QWidget* w) { return w->visibleRegion().boundingRect() == w->rect(); };
    struct Schritt {
        const char* name;
        QWidget* ziel;
    };
    const Schritt schritte[] = {
        {"OK at the bottom right", ok},
        {"the first input, top left", eingaben.first()},
        {"the last input of the row, to the right", eingaben[5]},
        {"the last input of the column, below", eingaben.last()},
        {"back to the input at the row's start", eingaben[0]},
        {"OK again", ok},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        s.ziel->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), s.ziel);
        EXPECT_TRUE(ganzZuSehen(s.ziel)) << "at " << rolle->horizontalScrollBar()->value() << ", "
                                         << rolle->verticalScrollBar()->value();
    }

    // Of the grid, wider than the view, its first column and its top show.
    gitter->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(gitter->visibleRegion().boundingRect().topLeft(), QPoint(0, 0));
}

// A window is deleted while a list of its scrolling page is dropped down.
// Hiding the window then leaves the focus where it is (Qt keeps it while a
// popup is open), so it leaves only as the controls go: inside the scroll
// area's QWidget destructor, after the scroll area's own part is gone, and
// the application reports each change. Nothing of the dying scroll area may
// still follow the focus.
TEST(Fensterlage, DeletingAWindowWithADroppedDownListLeavesItsDyingScrollAreaAlone)
{
    // A list that says when it goes: the focus changes come from the
    // destructors that run after this one.
    struct Liste : QComboBox {
        bool* weg = nullptr;
        ~Liste() override { *weg = true; }
    };
    bool listeWeg = false;
    int meldungen = 0;
    bool nochVerbunden = false;
    auto* fenster = new QDialog;
    auto* l = new QVBoxLayout(fenster);
    for (int i = 0; i < 8; ++i)
        l->addWidget(new QLineEdit(fenster));
    auto* liste = new Liste;
    liste->weg = &listeWeg;
    liste->addItems({QStringLiteral("Gülle"), QStringLiteral("Stallmist"), QStringLiteral("Jauche")});
    l->addWidget(liste);
    // Taken while the scroll area is whole; the test only ever uses it as a
    // QObject.
    QObject* rolle = nullptr;
    QObject zuhoerer;
    // Connected before the page's own connection, so it hears each change
    // first; it breaks what is still there, so that the run goes on.
    QObject::connect(qApp, &QApplication::focusChanged, &zuhoerer, [&](QWidget*, QWidget*) {
        if (!listeWeg)
            return;
        ++meldungen;
        nochVerbunden = QObject::disconnect(qApp, &QApplication::focusChanged, rolle, nullptr) || nochVerbunden;
    });
    rolle = Fensterlage::Rollbar(fenster);
    ASSERT_NE(rolle, nullptr);
    fenster->resize(300, 120);
    fenster->show();
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    liste->setFocus(Qt::TabFocusReason);
    liste->showPopup();
    QApplication::processEvents();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);

    delete fenster;
    EXPECT_GE(meldungen, 1) << "the focus did not leave with the list";
    EXPECT_FALSE(nochVerbunden) << "the scroll area still followed the focus while it was being destroyed";
}

// What the dialog service does before every modal window: the window opens
// centred and inside the screen. (That a window opening maximised stays so
// is up to the platform; the print preview was looked at under a real
// window manager.)
TEST(Fensterlage, WindowThatOpensMaximisedIsNeverFittedAgainByTheFrameWatcher)
{
    // The page preview: a size to return to, then maximised before it is shown.
    QWidget fenster;
    auto* l = new QVBoxLayout(&fenster);
    l->addWidget(new QPushButton(QStringLiteral("Nächster"), &fenster));
    fenster.resize(1024, 768);
    fenster.setWindowState(Qt::WindowMaximized);
    Fensterlage::VorDemZeigen(&fenster);
    EXPECT_TRUE(fenster.windowState() & Qt::WindowMaximized);
    // Its restore size fits the screen too.
    EXPECT_TRUE(fenster.screen()->availableGeometry().contains(fenster.geometry()));
    // Nothing stays behind that would resize it once the window manager has
    // framed it (and reported the frame of a maximised window).
    EXPECT_EQ(fenster.findChild<QObject*>(QStringLiteral("Fensterlage"), Qt::FindDirectChildrenOnly), nullptr);
}

TEST(Fensterlage, ModalWindowsOpenCentredAndInsideTheScreen)
{
    struct Fall {
        const char* name;
        QSize eigeneGroesse; // empty: none, the layout's
    };
    const Fall faelle[] = {
        {"size of its layout", QSize()},
        {"larger than the screen", QSize(5000, 4000)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        l->addWidget(new QPushButton(QStringLiteral("OK"), &fenster));
        if (f.eigeneGroesse.isValid())
            fenster.resize(f.eigeneGroesse);
        Fensterlage::VorDemZeigen(&fenster);
        const QRect frei = fenster.screen()->availableGeometry();
        EXPECT_TRUE(frei.contains(fenster.geometry()));
        if (!f.eigeneGroesse.isValid()) {
            EXPECT_EQ(fenster.size(), fenster.sizeHint());
        }
        // Centred with the title bar the frame is guessed to have above it.
        EXPECT_LE(std::abs(fenster.geometry().center().x() - frei.center().x()), 2);
    }
}

// A control nearly as wide as the view (a result grid on a narrow screen)
// fits whole: the few pixels of margin round it give way to the control
// itself, and the page moves to the pixel.
TEST(Fensterlage, ControlNearlyAsWideAsTheViewIsScrolledWholeIntoView)
{
    QWidget seite;
    auto* l = new QVBoxLayout(&seite);
    auto* links = new QLineEdit(&seite);
    l->addWidget(links);
    auto* reihe = new QHBoxLayout;
    reihe->addSpacing(500);
    auto* breit = new QLineEdit(&seite);
    reihe->addWidget(breit);
    reihe->addStretch(1);
    l->addLayout(reihe);
    QScrollArea* rolle = Fensterlage::Rollbar(&seite);
    ASSERT_NE(rolle, nullptr);
    seite.resize(400, 200);
    seite.show();
    seite.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&seite));
    const int sicht = rolle->viewport()->width();

    struct Fall {
        const char* name;
        int breite;
    };
    const Fall faelle[] = {{"as wide as the view", sicht},
                           {"one pixel narrower", sicht - 1},
                           {"two pixels narrower", sicht - 2},
                           {"with room for less than its margins", sicht - 5}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        breit->setFixedWidth(f.breite);
        links->setFocus(Qt::TabFocusReason);
        // The page's new width reaches the scroll bar in a second round.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_EQ(rolle->viewport()->width(), sicht);
        ASSERT_GE(rolle->horizontalScrollBar()->maximum(), 500 + f.breite - sicht) << "page not laid out yet";
        breit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QRect sichtbar = breit->visibleRegion().boundingRect();
        EXPECT_EQ(sichtbar, breit->rect()) << sichtbar.width() << " of " << breit->width() << " pixels show at "
                                           << rolle->horizontalScrollBar()->value();
    }
}
