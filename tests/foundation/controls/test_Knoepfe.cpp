/*
 * Tests the buttons. A dataset button posts or cancels its dataset before its OnClick handler runs
 * and then moves the focus to its target. A failing post stops the click and shows the database
 * message. A dataset button never closes its dialog. IstAusloeser tells whether a button is the
 * trigger, and the print button prints its window only after the printer choice is confirmed. The
 * KnopfTest fixture opens a one-row table in a dataset, binds an OK and a cancel button to it, and
 * shows them in an active window under a plain line edit.
 */
#include "foundation/data/Datenmenge.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/PrintBitBtn.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tv;

namespace {

struct KnopfTest : ::testing::Test {
    // One row named 'alt'; the cancel test checks that this value comes back.
    TestDatenbank db{QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, Name VARCHAR(20));"
                                    "INSERT INTO t VALUES (1, 'alt');")};
    DbConnection con;
    DbDataSet ds;
    QWidget fenster;
    // The window is declared after the dataset, so it and its buttons, which point at the dataset,
    // are destroyed first.
    QLineEdit* feld = new QLineEdit(&fenster);
    TDBOKBitBtn* ok = new TDBOKBitBtn(&fenster);
    TDBOKBitBtn* abbruch = new TDBOKBitBtn(&fenster);

    void SetUp() override
    {
        con.oeffnen(db.pfad(), true);
        ds.setConnection(&con);
        ds.setCommandText(QStringLiteral("SELECT * FROM t"));
        ds.open();
        auto* l = new QVBoxLayout(&fenster);
        l->addWidget(feld);
        l->addWidget(ok);
        l->addWidget(abbruch);
        ok->setDataSet(&ds);
        ok->setReAktion(raSaveOK);
        ok->setText(QStringLiteral("OK"));
        abbruch->setDataSet(&ds);
        abbruch->setReAktion(raCancel);
        fenster.show();
        fenster.activateWindow();
        // ASSERT in SetUp stops the test, so no test clicks in an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }
};

} // namespace

// The handler must already see Browse, so the post ran first. It must also not see the focus on
// the target yet, because the focus moves only after the handler.
TEST_F(KnopfTest, SaveRunsBeforeTheWindowHandlerAndFocusGoesToTargetAfterIt)
{
    ok->setZielActivecontrol(feld);
    DsZustand imHandler = DsZustand::Inactive;
    bool fokusImHandler = true;
    QObject::connect(ok, &THTBitBtn::OnClick, [&] {
        imHandler = ds.state();
        fokusImHandler = feld->hasFocus();
    });
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("neu"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(imHandler, DsZustand::Browse);
    EXPECT_FALSE(fokusImHandler);
    EXPECT_TRUE(feld->hasFocus());
    EXPECT_EQ(con.wert(QStringLiteral("SELECT Name FROM t")).toString(), QStringLiteral("neu"));
}

// On a browsing dataset the save does nothing, but the handler still runs once; with no target
// set, the focus stays on the clicked button.
TEST_F(KnopfTest, SaveOnBrowsingDatasetDoesNothingAndWithoutTargetFocusStays)
{
    int klicks = 0;
    QObject::connect(ok, &THTBitBtn::OnClick, [&] { ++klicks; });
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_TRUE(ok->hasFocus());
}

TEST_F(KnopfTest, CancelButtonCancelsAndIsCaptionedAbbruch)
{
    // raCancel alone gives the button the caption "Abbruch"; no setText was called.
    EXPECT_EQ(abbruch->text(), QStringLiteral("Abbruch"));
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("weg"));
    QTest::mouseClick(abbruch, Qt::LeftButton);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("alt"));
}

TEST_F(KnopfTest, FailingSaveStopsTheClickWithTheMessage)
{
    SkriptDialoge skript;
    // The trigger aborts every update with 'gesperrt', so the post fails; the handler must not
    // run, and the dataset stays in Edit with the change kept.
    con.ausfuehren(QStringLiteral("CREATE TRIGGER nein BEFORE UPDATE ON t BEGIN SELECT raise(ABORT, 'gesperrt'); END"));
    int klicks = 0;
    QObject::connect(ok, &THTBitBtn::OnClick, [&] { ++klicks; });
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(klicks, 0);
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Die Datenbank lässt diese Änderung nicht zu.\n\n"
                                                          "Meldung der Datenbank: gesperrt")});
    EXPECT_EQ(ds.state(), DsZustand::Edit);
}

// Neither Return nor a click closes the dialog, even with raOK, and the button is never the
// dialog's default.
TEST(Knoepfe, DatasetButtonNeverClosesItsDialog)
{
    QDialog dlg;
    auto* knopf = new TDBOKBitBtn(&dlg);
    knopf->setReAktion(raOK);
    (new QVBoxLayout(&dlg))->addWidget(knopf);
    dlg.show();
    knopf->setFocus();
    QTest::keyClick(knopf, Qt::Key_Return);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(knopf->isDefault());
}

TEST(Knoepfe, ButtonIsTheTriggerWhileClickedOrFocused)
{
    QWidget w;
    auto* hinzu = new THTBitBtn(QStringLiteral("Neu"), &w);
    auto* anderer = new THTBitBtn(QStringLiteral("Anders"), &w);
    (new QVBoxLayout(&w))->addWidget(hinzu);
    w.layout()->addWidget(anderer);
    bool imKlick = false;
    QObject::connect(hinzu, &THTBitBtn::OnClick, [&] { imKlick = hinzu->IstAusloeser(); });
    bool imAnderenKlick = true;
    QObject::connect(anderer, &THTBitBtn::OnClick, [&] { imAnderenKlick = hinzu->IstAusloeser(); });
    // A click from code makes the button the trigger inside its own handler, even without focus.
    // Inside the other button's handler, and after the click, it is not the trigger.
    hinzu->click(); // from code: no focus, still the trigger
    anderer->click();
    EXPECT_TRUE(imKlick);
    EXPECT_FALSE(imAnderenKlick);
    EXPECT_FALSE(hinzu->IstAusloeser());
    // The window's focused control stays the trigger while the window is
    // inactive (a question of the click's handler is open).
    w.show();
    hinzu->setFocus();
    EXPECT_TRUE(hinzu->IstAusloeser());
    EXPECT_FALSE(anderer->IstAusloeser());
}

TEST(Knoepfe, ScreenPrintPrintsTheWindowAfterConfirmation)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fenster.pdf"));
    QWidget w;
    w.resize(400, 300);
    auto* druck = new TPrintBitBtn(&w);
    druck->setText(QStringLiteral("Bildschirmdruck"));
    w.show();
    {
        SkriptDialoge skript;
        // The printer choice is cancelled first, and no file may appear; then it is confirmed with
        // a file path, and the PDF must be written with some content.
        skript.drucker(false);
        QTest::mouseClick(druck, Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(pdf));
    }
    SkriptDialoge skript;
    skript.drucker(true, pdf);
    QTest::mouseClick(druck, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 500);
    EXPECT_TRUE(druck->isVisible());
}
