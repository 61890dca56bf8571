#include "foundation/controls/ADOPanel.h"
#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/ListenSeite.h"
#include "foundation/controls/StringEdit.h"
#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace tv;

namespace {

// An item page as a balance window lays it out: a grid of the items, an add
// and a delete button and a search box above it, and the edit panel with a
// name and a required quantity below it. Adding appends a row of group 1 and
// puts the focus on the name, as the windows' add handlers do.
class ListenSeiteTest : public ::testing::Test {
protected:
    SkriptDialoge skript;
    TestDatenbank db{QStringLiteral(
        "CREATE TABLE Posten (ID INTEGER PRIMARY KEY, Gruppe INTEGER, Name VARCHAR(40), Menge REAL);"
        "INSERT INTO Posten VALUES (1, 1, 'Stallmist', 20), (2, 1, 'Gülle', 35.5), (3, 2, 'Kompost', 8);")};
    DbConnection con;
    TADODataSetMod ds;
    std::unique_ptr<Dialogfenster> fenster;
    ListenSeite* seite = nullptr;
    THTBitBtn* hinzu = nullptr;
    THTBitBtn* weg = nullptr;
    TSuchEdit* suche = nullptr;
    Eingabeflaeche panel;
    TDBStringEdit* name = nullptr;
    TDBFlexEdit* menge = nullptr;
    QLineEdit* nach = nullptr;

    void SetUp() override
    {
        con.oeffnen(db.pfad(), true);
        ds.setConnection(&con);
        ds.setCommandText(QStringLiteral("SELECT * FROM Posten WHERE Gruppe = 1 order by ID"));
        ds.setCommandTextBasis(ds.commandText());
        ds.open();

        fenster = std::make_unique<Dialogfenster>();
        auto* spalte = new QVBoxLayout(fenster.get());
        seite = new ListenSeite(&ds, {{QStringLiteral("Name"), QStringLiteral("Bezeichnung"), 120, {}},
                                      {QStringLiteral("Menge"), QStringLiteral("Menge (t)"), 80, {}}},
                                fenster.get());
        hinzu = seite->Hinzu("btnPostenHinzu", QStringLiteral("Posten hinzufügen"));
        weg = seite->Loeschen("btnPostenWeg", QStringLiteral("Posten löschen"));
        suche = seite->Suche("edtSuche", QStringLiteral("Name"));
        panel = seite->Panel("pnlPosten");
        name = textfeld(panel.flaeche, "edtName", &ds, "Name", cnstFaerbenWenn0orLeer);
        menge = zahlfeld(panel.flaeche, "edtMenge", &ds, "Menge", {.stellen = 1, .pflicht = true});
        zeile(panel.zeilen, 0, QStringLiteral("Bezeichnung"), name, true);
        zeile(panel.zeilen, 1, QStringLiteral("Menge"), menge, true, QStringLiteral("(t)"));
        EinfuegenNurDurch(ds, seite->HinzuKnoepfe());
        QObject::connect(hinzu, &THTBitBtn::OnClick, [this] {
            MitMeldung([this] {
                ds.append();
                ds.fieldByName(QStringLiteral("Gruppe")).setAsInteger(1);
            });
            name->setFocus(Qt::OtherFocusReason);
        });
        spalte->addWidget(seite);
        nach = new QLineEdit(fenster.get());
        spalte->addWidget(nach);
        fenster->resize(500, 500);
        fenster->show();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        fokus(seite->Gitter());
    }
    void TearDown() override { fenster.reset(); }

    static void fokus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    }
    int zeilen(const QString& wo = QStringLiteral("1 = 1"))
    {
        return con.wert(QStringLiteral("SELECT count(*) FROM Posten WHERE ") + wo).toInt();
    }
};

} // namespace

TEST_F(ListenSeiteTest, AddButtonStartsTheRowAndOkSavesIt)
{
    QTest::mouseClick(hinzu, Qt::LeftButton);
    ASSERT_EQ(ds.state(), DsZustand::Insert);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Jauche"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(menge->hasFocus());
    QTest::keyClicks(menge, QStringLiteral("12,25"));
    QTest::mouseClick(panel.ok, Qt::LeftButton);

    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_TRUE(seite->Gitter()->hasFocus()) << "OK hands the focus back to the grid";
    EXPECT_EQ(zeilen(QStringLiteral("Name = 'Jauche' AND Gruppe = 1 AND Menge = 12.3")), 1)
        << "one decimal, as the panel shows it";
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

TEST_F(ListenSeiteTest, AbbruchDropsTheNewRow)
{
    QTest::mouseClick(hinzu, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Jauche"));
    QTest::mouseClick(panel.abbruch, Qt::LeftButton);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_TRUE(seite->Gitter()->hasFocus());
    EXPECT_EQ(zeilen(), 3);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(panel.abbruch->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(panel.ok->text(), QStringLiteral("OK"));
}

// Only the add button starts a row. The grid's own keys start none, a row
// that something else starts while the grid has the focus is cancelled, and
// so is the row an input or the edit panel would start over an empty list;
// none of them says a word.
TEST_F(ListenSeiteTest, AnyOtherInsertIsCancelledSilently)
{
    auto* gitter = seite->Gitter();
    gitter->setFocus();
    QTest::keyClick(gitter, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(gitter, Qt::Key_Down);
    QTest::keyClick(gitter, Qt::Key_Insert);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_FALSE(MitMeldung([&] { ds.append(); })) << "an insert started from elsewhere";
    EXPECT_EQ(ds.state(), DsZustand::Browse);

    SetzeSQL(ds, QStringLiteral("SELECT * FROM Posten WHERE Gruppe = 9"));
    ASSERT_TRUE(ds.isEmpty());
    fokus(name);
    QTest::keyClicks(name, QStringLiteral("Torf"));
    fokus(menge);
    fokus(nach);
    EXPECT_EQ(ds.state(), DsZustand::Browse);
    EXPECT_EQ(zeilen(), 3);
    EXPECT_TRUE(skript.hinweise.isEmpty());

    // The add button still starts one there.
    QTest::mouseClick(hinzu, Qt::LeftButton);
    EXPECT_EQ(ds.state(), DsZustand::Insert);
}

TEST_F(ListenSeiteTest, DeleteAsksOnlyWhenThereIsARow)
{
    skript.frage(false, QStringLiteral("Datensatz wirklich löschen?"));
    QTest::mouseClick(weg, Qt::LeftButton);
    EXPECT_EQ(zeilen(), 3);
    skript.frage(true, QStringLiteral("Datensatz wirklich löschen?"));
    QTest::mouseClick(weg, Qt::LeftButton);
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(zeilen(QStringLiteral("Name = 'Stallmist'")), 0);

    SetzeSQL(ds, QStringLiteral("SELECT * FROM Posten WHERE Gruppe = 9"));
    QTest::mouseClick(weg, Qt::LeftButton); // no question scripted: none may come
    EXPECT_EQ(zeilen(), 2);
}

// Where a window guards deletes too, only its delete buttons delete: a
// delete from anywhere else is cancelled without a word.
TEST_F(ListenSeiteTest, GuardedDeleteOnlyByTheDeleteButtons)
{
    LoeschenNurDurch(ds, {weg});
    EXPECT_FALSE(MitMeldung([&] { ds.deleteRecord(); }));
    EXPECT_EQ(zeilen(), 3);
    skript.frage(true, QStringLiteral("Datensatz wirklich löschen?"));
    weg->click(); // from code, as a shortcut would: still the button's delete
    EXPECT_EQ(zeilen(), 2);
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

TEST_F(ListenSeiteTest, TitleSortsAndSearchFindsByTheNameField)
{
    auto* kopf = seite->Gitter()->horizontalHeader();
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                      QPoint(kopf->sectionViewportPosition(0) + 5, kopf->height() / 2));
    EXPECT_EQ(ds.SortFieldName(), QStringLiteral("Name"));
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Gülle"));

    fokus(suche);
    QTest::keyClicks(suche, QStringLiteral("st"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Stallmist"));
}

// A master-list page: a view that only posts and an own-entry form, on a
// page control whose tabs the window turns.
TEST(ListenSeiteDetails, ViewAndFormOnHiddenTabs)
{
    DbDataSet ds;
    ListenSeite seite(&ds, {});
    const Eingabeflaeche ansicht = seite.Detailseite("tsAnsicht", false);
    const Eingabeflaeche form = seite.Detailseite("tsEigen", true);
    ASSERT_NE(seite.Detailseiten(), nullptr);
    EXPECT_EQ(seite.Detailseiten()->count(), 2);
    EXPECT_EQ(seite.Detailseiten()->TabsSichtbar(), NichtSichtbar);
    EXPECT_FALSE(seite.Detailseiten()->tabBar()->isVisibleTo(&seite));
    EXPECT_EQ(ansicht.abbruch, nullptr);
    EXPECT_EQ(ansicht.ok->objectName(), QStringLiteral("tsAnsichtOK"));
    EXPECT_EQ(ansicht.ok->ReAktion(), raSaveOK);
    EXPECT_EQ(form.abbruch->objectName(), QStringLiteral("tsEigenAbbruch"));
    EXPECT_EQ(form.abbruch->ReAktion(), raCancel);
    EXPECT_EQ(form.ok->ZielActivecontrol(), nullptr) << "the pages leave the focus where it is";
}
