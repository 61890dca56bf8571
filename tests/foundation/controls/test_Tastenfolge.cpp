// The keyboard order of an entry area of a list page, the focus frame of a
// grid and the width of its column titles.

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/ListenSeite.h"
#include "foundation/data/ADOModDataSet.h"
#include "support/Fokuskette.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace tv;

namespace {

// A list page whose area's inputs are made after its OK and Abbruch, as the
// windows make them, between a control before the page and a window button
// after it (the bottom bar's "Bildschirmdruck").
class TastenfolgeTest : public ::testing::Test {
protected:
    SkriptDialoge skript;
    TestDatenbank db{QStringLiteral("CREATE TABLE Posten (ID INTEGER PRIMARY KEY, Name VARCHAR(40), Menge REAL);"
                                    "INSERT INTO Posten VALUES (1, 'Stallmist', 20), (2, 'Gülle', 35.5);")};
    DbConnection con;
    TADODataSetMod ds;
    std::unique_ptr<Dialogfenster> fenster;
    ListenSeite* seite = nullptr;
    QPushButton* druck = nullptr;

    void SetUp() override
    {
        con.oeffnen(db.pfad(), true);
        ds.setConnection(&con);
        ds.setCommandText(QStringLiteral("SELECT * FROM Posten ORDER BY ID"));
        ds.open();
        fenster = std::make_unique<Dialogfenster>();
        auto* spalte = new QVBoxLayout(fenster.get());
        spalte->addWidget(knopf(fenster.get(), "btnVorher", QStringLiteral("vorher")));
        seite = new ListenSeite(&ds, {{QStringLiteral("Name"), QStringLiteral("Bezeichnung"), 120, {}}}, fenster.get());
        seite->Gitter()->setObjectName(QStringLiteral("grdPosten"));
        spalte->addWidget(seite);
        druck = knopf(fenster.get(), "PrintBitBtn1", QStringLiteral("Bildschirmdruck"));
        spalte->addWidget(druck);
    }
    void TearDown() override { fenster.reset(); }

    void zeigen()
    {
        fenster->resize(500, 500);
        fenster->show();
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }

    // An input row of the area `f`.
    void eingaben(const Eingabeflaeche& f, const char* name, const char* menge)
    {
        zeile(f.zeilen, 0, QStringLiteral("Bezeichnung"), textfeld(f.flaeche, name, &ds, "Name"), true);
        zeile(f.zeilen, 1, QStringLiteral("Menge"),
                zahlfeld(f.flaeche, menge, &ds, "Menge", {.stellen = 1, .pflicht = true}), true);
    }
};

} // namespace

TEST_F(TastenfolgeTest, EditPanelTakesItsInputsThenOkAndAbbruchAndTabGoesOnToTheGrid)
{
    const Eingabeflaeche f = seite->Panel("pnlPosten");
    eingaben(f, "edtName", "edtMenge");
    zeigen();
    Fokuskette::pruefen(fenster.get(),
            {fenster->findChild<QWidget*>(QStringLiteral("edtName")), Fokuskette::namen({"edtName", "edtMenge"}),
                    QStringLiteral("pnlPostenOK"), QStringLiteral("pnlPostenAbbruch"), {}, QStringLiteral("grdPosten")},
            [this] { return ds.state() == DsZustand::Browse; });
    EXPECT_EQ(skript.druckerDialoge, 0);
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

TEST_F(TastenfolgeTest, FormWithoutGridTargetWrapsToItsFirstInputAndItsOtherButtonsComeLast)
{
    // A form whose buttons hand the focus nowhere, with a button of its own
    // that stands among the inputs.
    const Eingabeflaeche f = seite->Detailseite("tsEigen", true);
    eingaben(f, "edtEigenName", "edtEigenMenge");
    f.zeilen->addWidget(knopf(f.flaeche, "btnWeiterZu", QStringLiteral("weiter zu ...")), 1, 4);
    zeigen();
    ds.edit();
    QWidget* erstes = fenster->findChild<QWidget*>(QStringLiteral("edtEigenName"));
    erstes->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Fokuskette::gehen(fenster.get(), Qt::Key_Tab, QString(), 5).join(QLatin1Char(' ')).toStdString(),
            "edtEigenName edtEigenMenge tsEigenOK tsEigenAbbruch btnWeiterZu edtEigenName");
    // Shift+Tab goes back the same way, whatever stands before the area.
    Fokuskette::taste(fenster.get(), Qt::Key_Backtab);
    EXPECT_EQ(Fokuskette::fokus(fenster.get()).toStdString(), "btnWeiterZu");
    Fokuskette::taste(fenster.get(), Qt::Key_Backtab);
    EXPECT_EQ(Fokuskette::fokus(fenster.get()).toStdString(), "tsEigenAbbruch");
    EXPECT_EQ(skript.druckerDialoge, 0);
}

TEST_F(TastenfolgeTest, GridWithTheFocusShowsAFrame)
{
    const Eingabeflaeche f = seite->Panel("pnlPosten");
    eingaben(f, "edtName", "edtMenge");
    zeigen();
    DatenGitter* g = seite->Gitter();
    const QColor rahmen = g->palette().color(QPalette::Active, QPalette::Highlight);
    // A point on the edge of the list below its rows, where nothing else is
    // drawn in the selection colour.
    const auto randpunkt = [g] {
        const QImage bild = g->viewport()->grab().toImage();
        return bild.pixelColor(0, bild.height() - 1);
    };
    fenster->findChild<QWidget*>(QStringLiteral("edtName"))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_NE(randpunkt(), rahmen) << "no frame while an input has the focus";
    g->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(randpunkt(), rahmen) << "the grid with the focus";
}

TEST_F(TastenfolgeTest, ColumnsAreAtLeastAsWideAsTheirTitlesUnlessTheUserNarrowsThem)
{
    DatenGitter* g = seite->Gitter();
    const QString titel = QStringLiteral("Menge im Jahresdurchschnitt (t)");
    g->setSpalten(
            {{QStringLiteral("Name"), QStringLiteral("Name"), 200, {}}, {QStringLiteral("Menge"), titel, 40, {}}});
    zeigen();
    // The titles are drawn bold while a row is selected.
    QFont fett = g->horizontalHeader()->font();
    fett.setBold(true);
    EXPECT_GT(g->columnWidth(1), QFontMetrics(fett).horizontalAdvance(titel));
    EXPECT_EQ(g->columnWidth(0), 200) << "a set width wider than its title stays";
    // A width the user drags stays, also after the dataset is opened anew.
    g->horizontalHeader()->resizeSection(1, 40);
    const int gezogen = g->columnWidth(1);
    ASSERT_LT(gezogen, QFontMetrics(fett).horizontalAdvance(titel));
    ds.close();
    ds.open();
    EXPECT_EQ(g->columnWidth(1), gezogen);
}
