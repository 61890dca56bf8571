// Keyboard order of the field-balance entry panels: from the first input,
// Tab and Enter run through the inputs in the order they stand, then "OK"
// and "Abbruch"; Tab after "Abbruch" goes to the page's grid, and Enter on
// "OK" saves. The focus never reaches the window's bottom bar from a panel.

#include "FlFenster.h"
#include "support/Fokuskette.h"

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
