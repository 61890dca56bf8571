// Keyboard order of the material-flow entry panels: from the first input,
// Tab and Enter run through the inputs in the order they stand, then "OK"
// and "Abbruch"; Tab after "Abbruch" goes to the page's grid, and Enter on
// "OK" saves. The focus never reaches the window's bottom bar from a panel.

#include "StoffstromFenster.h"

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
