// Keyboard order of the field-balance window. The entry panels: from the first input,
// Tab and Enter run through the inputs in the order they stand, then "OK"
// and "Abbruch"; Tab after "Abbruch" goes to the page's grid, and Enter on
// "OK" saves. The focus never reaches the window's bottom bar from a panel.

#include "FlFenster.h"
#include "foundation/controls/TextRaster.h"
#include "support/Fokuskette.h"

#include <utility>
#include <vector>

using namespace tv;

namespace {

struct Panelfall {
    const char* panel;
    int seite;
    int unterseite; // of pgcSonstDung / pgcGrobFutter; -1: none
    const char* hinzu; // add button; none: the panel edits the year record
    bool frage; // the add button asks first
    QStringList kette; // focus from the first input on
    const char* gitter;
};

// Worked out from the panels' layout: the inputs a user types into, row by
// row; read-only figures take no focus by keyboard.
const Panelfall kPanelfaelle[] = {
        {"pnlKultur", 0, -1, "btnKulturHinzu", false,
                Fokuskette::namen({"cbbFruchtart", "edtSK_HP_Flaeche", "edtSK_HP_GMenge", "edtSK_HP_MENGE",
                        "edtSK_NP_Flaeche", "edtSK_NP_GMenge", "edtSK_NP_Menge", "pnlKulturOK",
                        "pnlKulturAbbruch"}),
                "grdKultur"},
        {"pnlLegum", 1, -1, "btnLeguminoseHinzu", false,
                Fokuskette::namen(
                        {"cbbLeguminosenart", "cbLegumAngaben", "edtLegumMenge", "pnlLegumOK", "pnlLegumAbbruch"}),
                "grdLegum"},
        {"pnlMinDung", 2, -1, "btnMinDungHinzu", false,
                Fokuskette::namen({"cbbMinDungArt", "edtMinDungMenge", "pnlMinDungOK", "pnlMinDungAbbruch"}),
                "grdMinDung"},
        {"pnlTiere", 3, -1, "btnTiereHinzu", false,
                Fokuskette::namen({"cbbWeideTiere", "edtTiereFestmist", "edtTageFestmist", "cbFestmistVerkauft",
                        "edtTiereGuelle", "edtTageGuelle", "cbGuelleVerkauft", "edtTiereWeide", "edtTageWeide",
                        "pnlTiereOK", "pnlTiereAbbruch"}),
                "grdTiere"},
        {"pnlOrgDung", 4, -1, "btnOrgDungHinzu", false,
                Fokuskette::namen({"cbbODTier", "edtODMenge", "edtODAbfuhr", "edtODDurchlauf", "pnlOrgDungOK",
                        "pnlOrgDungAbbruch"}),
                "grdOrgDungEigen"},
        {"pnlSonstDung", 5, 0, "btnSonstDungHinzu", false,
                Fokuskette::namen({"cbSonstDung", "edtSonstDungMenge", "pnlSonstDungOK", "pnlSonstDungAbbruch"}),
                "grdSonstDung"},
        {"pnlAnderDung", 5, 1, "btnAnderDungHinzu", false,
                Fokuskette::namen({"cbAnderDung", "edtAnderDungMenge", "pnlAnderDungOK", "pnlAnderDungAbbruch"}),
                "grdAnderDung"},
        {"pnlGrobfutterFlaechen", 6, 0, nullptr, false,
                Fokuskette::namen({"edtGrobfutterFeldFutter", "edtGrobfutterGuenland", "btnGFFlaecheOK",
                        "btnGFFlaecheAbbruch"}),
                "grdGFTiere"},
        {"pnlGFutter", 6, 1, "btnGrobfutterHinzu", false,
                Fokuskette::namen({"cbbGrobFutter", "edtGFZu", "edtGFAb", "pnlGFutterOK", "pnlGFutterAbbruch"}),
                "grdGFutter"},
        {"pnlVerluste", 7, -1, "btnVerlusteHinzu", true,
                Fokuskette::namen({"cbbVerluste", "edtVerlustMenge", "edtVerlustN", "edtVerlustP", "edtVerlustK",
                        "memoVerlustHinweis", "pnlVerlusteOK", "pnlVerlusteAbbruch"}),
                "grdVerluste"},
};

} // namespace

TEST_F(FlFensterTest, EntryPanelsTakeTheirInputsThenOkAndAbbruchByTabAndEnter)
{
    oeffnen();
    SkriptDialoge skript;
    for (const Panelfall& c : kPanelfaelle) {
        SCOPED_TRACE(c.panel);
        seite(c.seite);
        if (c.unterseite >= 0)
            seite(c.unterseite, c.seite == 5 ? f->pgcSonstDung : f->pgcGrobFutter);
        DbDataSet& daten = c.hinzu ? ds() : haupt->dsJahr;
        const Fokuskette::Bereich bereich =
                Fokuskette::ausKette(w(c.kette.first().toLatin1().constData()), c.kette, QString::fromLatin1(c.gitter));
        if (c.hinzu) {
            if (c.frage)
                skript.frage(true,
                        QStringLiteral("Anwendung unvermeidbarer Verluste ist nur in Abstimmung mit der "
                                       "zuständigen Stelle zulässig. Fortfahren?"));
            klick(w(c.hinzu));
            ASSERT_EQ(ds().state(), DsZustand::Insert);
            // The add button hands the focus to the first input.
            ASSERT_EQ(Fokuskette::fokus(f.get()).toStdString(), c.kette.first().toStdString());
        }
        Fokuskette::pruefen(f.get(), bereich, [&] { return daten.state() == DsZustand::Browse; });
    }
    Fokuskette::ohneNebenwirkung(skript);
}

namespace {

// Worked out from the pages' layout: Tab goes from a grid to the first
// input of its entry panel below it (the roughage-area grid is the last
// control of its page, so Tab goes on round to the page tabs), Shift+Tab to
// the button before it; the result grids hand the focus on to each other.
const Fokuskette::Gitterfall kGitter[] = {
        {"grdKultur", 0, -1, "cbbFruchtart", "btnKulturLoeschen"},
        {"grdLegum", 1, -1, "cbbLeguminosenart", "btnLeguminoseLoeschen"},
        {"grdMinDung", 2, -1, "cbbMinDungArt", "btnMinDungLoeschen"},
        {"grdTiere", 3, -1, "cbbWeideTiere", "HTBitBtn16"},
        {"grdOrgDungEigen", 4, -1, "cbbODTier", "btnOrgDungLoeschen"},
        {"grdSonstDung", 5, 0, "cbSonstDung", "btnSonstDungLoeschen"},
        {"grdAnderDung", 5, 1, "cbAnderDung", "btnAnderDungLoeschen"},
        {"grdGFTiere", 6, 0, "pgcGrund", "HTBitBtn1"},
        {"grdGFutter", 6, 1, "cbbGrobFutter", "btnGrobfutterLoeschen"},
        {"grdVerluste", 7, -1, "cbbVerluste", "btnVerlusteLoeschen"},
        {"StringGridBilanz", 8, -1, "StringGridMJVergleich", "HTBitBtnDrucken"},
        {"StringGridMJVergleich", 8, -1, "pgcGrund", "StringGridBilanz"},
};

} // namespace

// No grid keeps the keyboard: Tab and Shift+Tab, pressed again and again,
// always reach the control after or before it.
TEST_F(FlFensterTest, TabAndShiftTabLeaveEveryGrid)
{
    oeffnen();
    SkriptDialoge skript;
    for (const Fokuskette::Gitterfall& c : kGitter) {
        SCOPED_TRACE(c.gitter);
        seite(c.seite);
        if (c.unterseite >= 0)
            seite(c.unterseite, c.seite == 5 ? f->pgcSonstDung : f->pgcGrobFutter);
        Fokuskette::gitterVerlassen(f.get(), c);
    }
    Fokuskette::ohneNebenwirkung(skript);
}

// Tab alone reaches every control of the result page, in the order they
// stand, and comes back round to the page tabs.
TEST_F(FlFensterTest, TabAloneWalksTheResultPage)
{
    oeffnen();
    SkriptDialoge skript;
    seite(8);
    EXPECT_EQ(Fokuskette::seitenRunde(f.get(), f->pgcGrund).join(QStringLiteral(" > ")).toStdString(),
              "Rollflaeche > DBFlexEdit104 > HTBitBtnDatenExport > HTBitBtnDrucken > StringGridBilanz > "
              "StringGridMJVergleich");
    Fokuskette::ohneNebenwirkung(skript);
}

// The comparison grid's Tab walks the cells a hand edit is allowed in (the
// year 2020: P and K of 2015 to 2017, row by row) and leaves after the last;
// Shift+Tab walks back and leaves before the first. What was typed stays,
// also in the cell the grid is left from.
TEST_F(FlFensterTest, ComparisonGridTabWalksItsEditableCellsAndLeavesAtTheEnds)
{
    oeffnen();
    SkriptDialoge skript;
    seite(8);
    tv::TextRaster* g = f->StringGridMJVergleich;
    const std::vector<std::pair<int, int>> zellen{{2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}};
    const auto zelle = [g] { return std::pair<int, int>{g->currentRow(), g->currentColumn()}; };
    const auto imGitter = [&] { return f->focusWidget() == g || g->isAncestorOf(f->focusWidget()); };

    f->StringGridBilanz->setFocus(Qt::OtherFocusReason);
    std::vector<std::pair<int, int>> weg;
    for (int i = 0; i < 20; ++i) {
        Fokuskette::taste(f.get(), Qt::Key_Tab);
        if (!imGitter())
            break;
        weg.push_back(zelle());
        // The editor is open on the cell, as the grid shows it always.
        EXPECT_EQ(f->focusWidget()->objectName().toStdString(), "Zelleditor");
    }
    EXPECT_EQ(weg, zellen);
    EXPECT_EQ(Fokuskette::ort(f.get()).toStdString(), "pgcGrund");

    weg.clear();
    for (int i = 0; i < 20; ++i) {
        Fokuskette::taste(f.get(), Qt::Key_Backtab);
        if (!imGitter() && !weg.empty())
            break;
        if (imGitter())
            weg.push_back(zelle());
    }
    const std::vector<std::pair<int, int>> zurueck(zellen.rbegin(), zellen.rend());
    EXPECT_EQ(weg, zurueck);
    EXPECT_EQ(Fokuskette::ort(f.get()).toStdString(), "StringGridBilanz");

    // Typed, then left by Tab from the last cell and by Shift+Tab from the
    // first: both figures stay in the grid.
    Fokuskette::taste(f.get(), Qt::Key_Tab);
    ASSERT_EQ(zelle(), zellen.front());
    QTest::keyClicks(f->focusWidget(), QStringLiteral("12,5"));
    Fokuskette::taste(f.get(), Qt::Key_Backtab);
    EXPECT_EQ(g->item(2, 3)->text().toStdString(), "12,5");
    f->pgcGrund->tabBar()->setFocus(Qt::OtherFocusReason);
    Fokuskette::taste(f.get(), Qt::Key_Backtab);
    ASSERT_EQ(zelle(), zellen.back());
    QTest::keyClicks(f->focusWidget(), QStringLiteral("7"));
    Fokuskette::taste(f.get(), Qt::Key_Tab);
    EXPECT_EQ(g->item(4, 4)->text().toStdString(), "7");
    EXPECT_FALSE(imGitter());
    Fokuskette::ohneNebenwirkung(skript);
}

// Ctrl+Tab in a result grid turns the page, also from a cell being edited.
TEST_F(FlFensterTest, CtrlTabInAResultGridTurnsThePage)
{
    oeffnen();
    SkriptDialoge skript;
    for (tv::TextRaster* g : {f->StringGridBilanz, f->StringGridMJVergleich}) {
        SCOPED_TRACE(g->objectName().toStdString());
        seite(8);
        g->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (g == f->StringGridMJVergleich) {
            ASSERT_EQ(f->focusWidget()->objectName().toStdString(), "Zelleditor");
        }
        QTest::keyClick(f->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(f->pgcGrund->currentIndex(), 0);
    }
    Fokuskette::ohneNebenwirkung(skript);
}
