// Keyboard order of the material-flow window. The entry panels: from the first input,
// Tab and Enter run through the inputs in the order they stand, then "OK"
// and "Abbruch"; Tab after "Abbruch" goes to the page's grid, and Enter on
// "OK" saves. The focus never reaches the window's bottom bar from a panel.

#include "StoffstromFenster.h"

#include "foundation/controls/HRadioGroup.h"
#include "foundation/controls/TextRaster.h"
#include "material_flow_balance/Bilanzseite.h"

#include "support/Fokuskette.h"
#include "support/SkriptDialoge.h"

#include <gtest/gtest.h>

using namespace Stoffstrom;

namespace {

struct Panelfall {
    const char* panel;
    int seite;
    int unterseite; // -1: none
    const char* hinzu; // add button; none: the panel edits the page's rows as they are
    const char* wahl; // the entry picked first, where it decides which inputs are open
    QStringList kette; // focus from the first input on
    const char* gitter;
};

// Worked out from the panels' layout: the inputs a user types into, row by
// row; read-only figures take no focus by keyboard.
const Panelfall kPanelfaelle[] = {
        {"pnlKultur", kSeiteKulturen, -1, "btnKulturHinzu", nullptr,
                Fokuskette::namen({"cbKulturFruchtart", "edtKulturHPAbgang", "edtKulturNPAbgang", "pnlKulturOK",
                        "pnlKulturAbbruch"}),
                "grdKultur"},
        {"pnlSaat", kSeiteSaatgut, -1, "btnSaatHinzu", nullptr,
                Fokuskette::namen({"cbSaatgut", "edtSaatZugang", "edtSaatAbgang", "pnlSaatOK", "pnlSaatAbbruch"}),
                "grdSaat"},
        {"pnlSLegum", kSeiteLeguminosen, -1, "btnLeguminoseHinzu", nullptr,
                Fokuskette::namen(
                        {"cbLeguminosenart", "cbLegumAngaben", "edtLegumMenge", "pnlSLegumOK", "pnlSLegumAbbruch"}),
                "grdLegum"},
        {"pnlMindung", kSeiteMineralduenger, -1, "btnMinDungHinzu", nullptr,
                Fokuskette::namen(
                        {"cbMindung", "edtMindungZugang", "edtMindungAbgang", "pnlMindungOK", "pnlMindungAbbruch"}),
                "grdMindung"},
        {"pnlTierProdukte", kSeiteTiere, 0, "btnTiereProdHinzu", "Kuhmilch 3,4 % RP",
                Fokuskette::namen(
                        {"cbTierErzeugnis", "edtTierProdAbfuhr", "pnlTierProdukteOK", "pnlTierProdukteAbbruch"}),
                "grdTierErzeugnis"},
        {"pnlNutztiere", kSeiteTiere, 1, "btnTiereHinzu", "Schweine",
                Fokuskette::namen({"cbTiere", "edtTiereZu", "edtLebendgewichtZu", "edtTiereHPZugang", "edtTiereAb",
                        "edtLebendgewichtAb", "edtSchlachtgewicht", "edtTiereHPAbgang", "pnlNutztiereOK",
                        "pnlNutztiereAbbruch"}),
                "dbgTiere"},
        {"pnlTierDung", kSeiteWirtschaftsduenger, -1, "btnTierDungHinzu", nullptr,
                Fokuskette::namen({"cbTierDung", "edtTierDungZugang", "edtTierDungAbgang", "edtTierDungBiogas",
                        "pnlTierDungOK", "pnlTierDungAbbruch"}),
                "grdTierdung"},
        {"pnlSonstDung", kSeiteSonstDuenger, 0, "btnSonstDungHinzu", nullptr,
                Fokuskette::namen({"cbSonstDung", "edtSonstDungZugang", "edtSonstDungAbgang", "edtSonstDungBiogas",
                        "pnlSonstDungOK", "pnlSonstDungAbbruch"}),
                "grdSonstDung"},
        {"pnlAnderDung", kSeiteSonstDuenger, 1, "btnAnderDungHinzu", nullptr,
                Fokuskette::namen({"cbAnderDung", "edtAnderDungZugang", "edtAnderDungAbgang", "edtAnderDungBiogas",
                        "pnlAnderDungOK", "pnlAnderDungAbbruch"}),
                "grdAnderDung"},
        {"pnlFutter", kSeiteFutter, 0, "btnFutterHinzu", nullptr,
                Fokuskette::namen({"cbFutter", "edtFutterZugang", "edtFutterAbgang", "edtFutterBiogas",
                        "pnlFutterOK", "pnlFutterAbbruch"}),
                "grdFutter"},
        {"pnlGrobfutter", kSeiteFutter, 1, "btnGrobfutterHinzu", nullptr,
                Fokuskette::namen({"cbGrobfutter", "edtGrobfutterZugang", "edtGrobfutterAbgang", "pnlGrobfutterOK",
                        "pnlGrobfutterAbbruch"}),
                "grdGrobFutter"},
        {"ADOPanel3", kSeiteVerluste, -1, "btnVerlusteHinzu", nullptr,
                Fokuskette::namen({"cbbVerluste", "edtVerlustMenge", "edtVerlustN", "edtVerlustP",
                        "memVerlustHinweis", "ADOPanel3OK", "ADOPanel3Abbruch"}),
                "grdVerluste"},
        {"pnlTiereGVE", kSeiteTiereGve, -1, nullptr, nullptr,
                Fokuskette::namen({"edtAnzahlTiereGVE", "pnlTiereGVEOK", "pnlTiereGVEAbbruch"}), "grdTiereGVE"},
        {"ADOPanel1", kSeiteZulBilanzwert, 0, "btnTierHinzu", nullptr,
                Fokuskette::namen({"cbbWeideTiere", "edtFestmistTiere", "edtFestmistTage", "edtGuelleTiere",
                        "edtGuelleTage", "edtWeideTiere", "edtWeideTage", "ADOPanel1OK", "ADOPanel1Abbruch"}),
                "grdTiere"},
        {"ADOPanel6", kSeiteZulBilanzwert, 5, "btnDuengerHinzu", nullptr,
                Fokuskette::namen(
                        {"cbbDuenger", "edtDuengerMenge", "rgDuengerHerkunft", "ADOPanel6OK", "ADOPanel6Abbruch"}),
                "grdDuenger"},
};

} // namespace

TEST(SsTastatur, EntryPanelsTakeTheirInputsThenOkAndAbbruchByTabAndEnter)
{
    StoffstromFenster f;
    SkriptDialoge skript;
    QWidget* fenster = f.form.get();
    for (const Panelfall& c : kPanelfaelle) {
        SCOPED_TRACE(c.panel);
        f.seite(c.seite, c.unterseite);
        auto* panel = f.kind<QWidget>(QString::fromLatin1(c.panel));
        ASSERT_TRUE(panel && panel->isVisible());
        const QString erstes = c.kette.first();
        const Fokuskette::Bereich bereich =
                Fokuskette::ausKette(f.kind<QWidget>(erstes), c.kette, QString::fromLatin1(c.gitter));
        if (c.hinzu) {
            if (QString::fromLatin1(c.hinzu) == QLatin1String("btnVerlusteHinzu"))
                skript.frage(true, kSsVerlustFrage);
            StoffstromFenster::klick(f.kind<QWidget>(QString::fromLatin1(c.hinzu)));
            // The add button hands the focus to the first input.
            ASSERT_EQ(Fokuskette::fokus(fenster).toStdString(), erstes.toStdString());
            if (c.wahl)
                // Eggs or tonnes, a slaughter share or none: the entry opens
                // the one or the other input.
                f.waehlen(f.kind<QComboBox>(erstes), QString::fromUtf8(c.wahl));
        }
        tv::DbDataSet* daten = f.kind<TDBOKBitBtn>(bereich.ok)->DataSet();
        ASSERT_NE(daten, nullptr);
        Fokuskette::pruefen(fenster, bereich, [daten] { return !daten->isEditing(); });
    }
    Fokuskette::ohneNebenwirkung(skript);
}

namespace {

// Worked out from the pages' layout: Tab goes from an item grid to the first
// input of its entry panel below it (the grids of the permitted-value
// sub-pages without a panel are the last controls of their page, so Tab goes
// on round to the page tabs), Shift+Tab to the button before it; on the
// balance page the choice of the permitted value lies between the two grids.
const Fokuskette::Gitterfall kGitter[] = {
        {"grdKultur", kSeiteKulturen, -1, "cbKulturFruchtart", "btnKulturWeg"},
        {"grdSaat", kSeiteSaatgut, -1, "cbSaatgut", "btnSaatWeg"},
        {"grdLegum", kSeiteLeguminosen, -1, "cbLeguminosenart", "btnLeguminoseWeg"},
        {"grdMindung", kSeiteMineralduenger, -1, "cbMindung", "btnMinDungWeg"},
        {"grdTierErzeugnis", kSeiteTiere, 0, "cbTierErzeugnis", "HTBitBtn7"},
        {"dbgTiere", kSeiteTiere, 1, "cbTiere", "btnTierErzeugnisseTierLoeschen"},
        {"grdTierdung", kSeiteWirtschaftsduenger, -1, "cbTierDung", "btnTierDungWeg"},
        {"grdSonstDung", kSeiteSonstDuenger, 0, "cbSonstDung", "HTBitBtn5"},
        {"grdAnderDung", kSeiteSonstDuenger, 1, "cbAnderDung", "btnAnderDungWeg"},
        {"grdFutter", kSeiteFutter, 0, "cbFutter", "HTBitBtn11"},
        {"grdGrobFutter", kSeiteFutter, 1, "cbGrobfutter", "btnGrobfutterLoeschen"},
        {"grdVerluste", kSeiteVerluste, -1, "cbbVerluste", "btnVerlustLoeschen"},
        {"grdTiereGVE", kSeiteTiereGve, -1, "edtAnzahlTiereGVE", "Rollflaeche"},
        {"grdTiere", kSeiteZulBilanzwert, 0, "cbbWeideTiere", "HTBitBtn12"},
        {"DBGrid1", kSeiteZulBilanzwert, 1, "pgcGrund", "ScrollRightButton"},
        {"DBGrid2", kSeiteZulBilanzwert, 2, "pgcGrund", "ScrollRightButton"},
        {"grdGFTiere", kSeiteZulBilanzwert, 3, "pgcGrund", "ScrollRightButton"},
        {"DBGrid4", kSeiteZulBilanzwert, 4, "pgcGrund", "ScrollRightButton"},
        {"grdDuenger", kSeiteZulBilanzwert, 5, "cbbDuenger", "HTBitBtn26"},
        {"StringGridBilanz", kSeiteBilanz, -1, "rgBilanzwert", "HTButton1"},
        {"StringGridMJBilanz", kSeiteBilanz, -1, "pgcGrund", "rgBilanzwert"},
};

} // namespace

// No grid keeps the keyboard: Tab and Shift+Tab, pressed again and again,
// always reach the control after or before it.
TEST(SsTastatur, TabAndShiftTabLeaveEveryGrid)
{
    StoffstromFenster f;
    SkriptDialoge skript;
    for (const Fokuskette::Gitterfall& c : kGitter) {
        SCOPED_TRACE(c.gitter);
        f.seite(c.seite, c.unterseite);
        Fokuskette::gitterVerlassen(f.form.get(), c);
    }
    Fokuskette::ohneNebenwirkung(skript);
}

// Tab alone reaches every control of the balance page, the choice of the
// permitted value between the grids included, and comes back round to the
// page tabs; the keys choose the per-hectare mode there.
TEST(SsTastatur, TabAloneWalksTheBalancePageAndTheKeysChooseThePermittedValue)
{
    StoffstromFenster f;
    SkriptDialoge skript;
    QWidget* fenster = f.form.get();
    f.seite(kSeiteBilanz);
    EXPECT_EQ(Fokuskette::seitenRunde(fenster, f.form->pgcGrund).join(QStringLiteral(" > ")).toStdString(),
              "Rollflaeche > HTBitBtnDatenExport > HTBitBtnBilanzDrucken > DBFlexEdit104 > HTButton1 > "
              "StringGridBilanz > rgBilanzwert > StringGridMJBilanz");

    f.form->StringGridBilanz->setFocus(Qt::OtherFocusReason);
    Fokuskette::taste(fenster, Qt::Key_Tab);
    ASSERT_EQ(Fokuskette::ort(fenster).toStdString(), "rgBilanzwert");
    ASSERT_EQ(f.form->rgBilanzwert->ItemIndex(), 0);
    Fokuskette::taste(fenster, Qt::Key_Right);
    EXPECT_EQ(f.form->rgBilanzwert->ItemIndex(), 1);
    // Per hectare, the permitted value is the flat 175 kg N/ha.
    EXPECT_EQ(f.form->StringGridMJBilanz->item(4, 8)->text().toStdString(), "175,0");
    Fokuskette::ohneNebenwirkung(skript);
}

// The balance grid's cursor rests on the deposition cell only: Tab enters
// the grid there with its editor open, and neither keys nor a click on a
// label or figure move it elsewhere.
TEST(SsTastatur, BalanceGridCursorRestsOnTheDepositionCellOnly)
{
    StoffstromFenster f;
    SkriptDialoge skript;
    QWidget* fenster = f.form.get();
    f.seite(kSeiteBilanz);
    tv::TextRaster* g = f.form->StringGridBilanz;
    const auto zelle = [g] { return std::pair<int, int>{g->currentRow(), g->currentColumn()}; };
    const std::pair<int, int> deposition{Bilanzseite::kDepositionZeile, Bilanzseite::kDepositionSpalte};

    f.kind<QWidget>(QStringLiteral("HTButton1"))->setFocus(Qt::OtherFocusReason);
    Fokuskette::taste(fenster, Qt::Key_Tab);
    ASSERT_EQ(zelle(), deposition);
    EXPECT_EQ(fenster->focusWidget()->objectName().toStdString(), "Zelleditor");
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                      Qt::Key_PageUp, Qt::Key_PageDown}) {
        SCOPED_TRACE(k);
        Fokuskette::taste(fenster, k);
        EXPECT_EQ(zelle(), deposition);
    }
    for (const auto& [r, c] : {std::pair{2, 1}, std::pair{14, 2}, std::pair{19, 1}, std::pair{2, 5}}) {
        SCOPED_TRACE(r * 100 + c);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, c)).center());
        QApplication::processEvents();
        EXPECT_EQ(zelle(), deposition);
    }
    Fokuskette::ohneNebenwirkung(skript);
}
