/*
 * Tests a panel bound to a dataset. Moving the focus into the panel is expected to start an edit,
 * or an insert when the result is empty. Moving it out to a widget of the same window is expected
 * to post, and a failed post is expected to be reported with the database's reason while the row
 * stays in Edit. The fixture builds one active window holding an outer edit and the panel with an
 * inner edit, over a test table of two rows, and leaves the focus outside the panel. Each test
 * sets the dataset's command text and opens it itself. The last test checks a data grid over the
 * same dataset.
 */
#include "foundation/controls/ADOPanel.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/data/Datenmenge.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Members are built in declaration order, so fenster exists before the widgets created as its
// children; innen is made a child of panel, so panel must come first. The window's destructor
// deletes all three.
struct PanelTest : ::testing::Test {
    TestDatenbank db{QStringLiteral("CREATE TABLE Betriebe (ID INTEGER PRIMARY KEY, Name VARCHAR(40) NOT NULL DEFAULT '');"
                                    "INSERT INTO Betriebe VALUES (2, 'Hof Sonnenwiese'), (3, 'Gut Lindenau');")};
    DbConnection con;
    DbDataSet ds;
    QWidget fenster;
    QLineEdit* aussen = new QLineEdit(&fenster);
    TADOPanel* panel = new TADOPanel(&fenster);
    QLineEdit* innen = new QLineEdit(panel);

    void SetUp() override
    {
        con.oeffnen(db.pfad(), true);
        // The dataset only gets its connection here, so setDataSet binds the panel to a closed
        // dataset; each test gives the command text and opens it afterwards.
        ds.setConnection(&con);
        auto* l = new QVBoxLayout(&fenster);
        l->addWidget(aussen);
        l->addWidget(panel);
        (new QVBoxLayout(panel))->addWidget(innen);
        panel->setDataSet(&ds);
        fenster.show();
        fenster.activateWindow();
        // The tests depend on focus moves between widgets of an active window, so the test stops
        // here if the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        // With the focus starting on the outer edit, the first fokus(innen) in every test is an
        // entry into the panel.
        aussen->setFocus();
        QCoreApplication::processEvents();
    }

    // processEvents lets the focus handling run before the test reads the dataset's state.
    void fokus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(PanelTest, EnteringEditsLeavingPosts)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Betriebe ORDER BY ID"));
    ds.open();
    fokus(innen);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Hof Morgentau"));
    fokus(aussen);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_EQ(con.wert(QStringLiteral("SELECT Name FROM Betriebe WHERE ID = 2")).toString(),
              QStringLiteral("Hof Morgentau"));
}

TEST_F(PanelTest, EnteringOverEmptyDatasetInsertsAndEditingDatasetIsLeftAlone)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Betriebe WHERE ID > 100"));
    ds.open();
    fokus(innen);
    EXPECT_EQ(ds.state(), DsZustand::Insert);
    fokus(aussen); // an untouched insert is posted as it stands
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    // Two seeded rows plus the one posted insert give 3.
    EXPECT_EQ(con.wert(QStringLiteral("SELECT count(*) FROM Betriebe")).toInt(), 3);
    ds.close();

    ds.setCommandText(QStringLiteral("SELECT * FROM Betriebe ORDER BY ID"));
    ds.open();
    // The dataset is already in Edit with a changed field before the entry; the entry must neither
    // cancel nor restart the edit, so the typed "x" is still there afterwards.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x"));
    fokus(innen);
    EXPECT_EQ(ds.state(), DsZustand::Edit);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("x"));
}

// The message names the reason, so that the user knows what to mend (a full
// disk, an empty field) before the next try.
TEST_F(PanelTest, FailedSaveIsReportedAndRowStaysInEditMode)
{
    // The scripted dialog service collects the message in hinweise instead of showing it.
    SkriptDialoge skript;
    ds.setCommandText(QStringLiteral("SELECT * FROM Betriebe ORDER BY ID"));
    ds.open();
    fokus(innen);
    // A cleared field is null, which breaks the column's NOT NULL rule and makes the post on exit
    // fail.
    ds.fieldByName(QStringLiteral("Name")).clear(); // NOT NULL
    fokus(aussen);
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Speichern fehlgeschlagen\n\nEin Feld, das einen Wert braucht, "
                                                          "ist leer.\n\nMeldung der Datenbank: NOT NULL constraint "
                                                          "failed: Betriebe.Name")});
    EXPECT_EQ(ds.state(), DsZustand::Edit);
}

TEST_F(PanelTest, FocusToAnotherWindowIsNoExit)
{
    ds.setCommandText(QStringLiteral("SELECT * FROM Betriebe ORDER BY ID"));
    ds.open();
    fokus(innen);
    ds.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("y"));
    // A second top-level window takes the focus. The row keeps its unsaved "y" and stays in Edit,
    // because this is not counted as leaving the panel.
    QWidget anderes;
    auto* e = new QLineEdit(&anderes);
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    e->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(ds.state(), DsZustand::Edit);
}

TEST_F(PanelTest, GridFollowsDatasetAndMovesItOnClick)
{
    ds.setCommandText(QStringLiteral("SELECT ID, Name FROM Betriebe ORDER BY ID"));
    ds.open();
    DatenGitter gitter(&fenster);
    gitter.setDataSet(&ds);
    // Only Name is given as a column, with the title "Betrieb" and a width of 120, so ID from the
    // query is not shown and the model has one column.
    gitter.setSpalten({{QStringLiteral("Name"), QStringLiteral("Betrieb"), 120, {}}});
    gitter.show();
    ASSERT_EQ(gitter.model()->rowCount(), 2);
    ASSERT_EQ(gitter.model()->columnCount(), 1);
    EXPECT_EQ(gitter.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Betrieb"));
    EXPECT_EQ(gitter.model()->index(1, 0).data().toString(), QStringLiteral("Gut Lindenau"));

    // Grid rows count from 0 and recNo counts from 1: the last of two records is row 1, and a
    // click on row 0 makes recNo 1.
    ds.last();
    EXPECT_EQ(gitter.currentIndex().row(), 1);
    const QRect zelle = gitter.visualRect(gitter.model()->index(0, 0));
    QTest::mouseClick(gitter.viewport(), Qt::LeftButton, {}, zelle.center());
    EXPECT_EQ(ds.recNo(), 1);

    // The header signal carries the field name, not the column's title.
    QSignalSpy titel(&gitter, &DatenGitter::titelGeklickt);
    QTest::mouseClick(gitter.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(gitter.horizontalHeader()->sectionPosition(0) + 5, 5));
    ASSERT_EQ(titel.count(), 1);
    EXPECT_EQ(titel.first().first().toString(), QStringLiteral("Name"));

    // A re-sort keeps the column's width, also one the user dragged.
    gitter.setColumnWidth(0, 177);
    // Closing and reopening is how a re-sort reaches the grid.
    ds.close();
    ds.open();
    EXPECT_EQ(gitter.columnWidth(0), 177);
    // Closed while its notices are held back, the grid still paints.
    ds.disableControls();
    ds.close();
    gitter.repaint();
    EXPECT_EQ(gitter.model()->index(0, 0).data(), QVariant());
    ds.enableControls();
    ds.open();

    // An insert shows as a new row; cancelling it removes the row again.
    ds.append();
    EXPECT_EQ(gitter.model()->rowCount(), 3);
    ds.cancel();
    EXPECT_EQ(gitter.model()->rowCount(), 2);
}
