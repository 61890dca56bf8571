// Keyboard order of the preselection's own-entry forms: from the first
// input, Tab and Enter run through the inputs in the order they stand, then
// "OK" and "Abbruch"; Tab after them goes to the list, and Enter on "OK"
// saves. The focus never reaches the window's bottom bar from a form.

#include "VorauswahlFenster.h"

#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/StringEdit.h"
#include "support/Fokuskette.h"
#include "support/SkriptDialoge.h"

#include <gtest/gtest.h>

using namespace Vorauswahl;

namespace {

struct Formfall {
    const char* name;
    Liste liste;
    const char* hinzu;
    QStringList eingaben; // focus from the first input on, before OK and Abbruch
    QStringList danach; // the form's other buttons, after Abbruch
};

// Worked out from the forms' layout, row by row: the oxides other than the
// product's P2O5 are out of the Tab order, read-only values take no focus.
const Formfall kFormfaelle[] = {
        {"crop", Liste::Kulturen, "btnEigeneKulturAnlegen",
                Fokuskette::namen({"edtVKE_Kultur", "edtVKE_TM_HP", "edtVKE_N_HP", "edtVKE_P_HP_K", "edtVKE_K_HP_K",
                        "edtVKE_TM_NP", "edtVKE_N_NP", "edtVKE_P_NP_K", "edtVKE_K_NP_K", "edtVKE_Verh",
                        "rgAnbauverfahren", "rgDatenherkunft", "chkAuswahl"}),
                {}},
        {"legume", Liste::Leguminosen, "btnLeguminosenHinzu",
                Fokuskette::namen({"edtVLE_Kultur", "edtVLE_TM", "edtVLE_Ertrag", "edtVLE_N_ha", "edtVLE_N_dt",
                        "chkAuswahl"}),
                {}},
        {"mineral", Liste::MinDung, "btnMinDungDazu",
                Fokuskette::namen(
                        {"edtVME_Name", "edtVME_N", "edtVME_P", "edtVME_K", "rgDatenherkunft", "chkAuswahl"}),
                {}},
        {"organic", Liste::OrgDung, "btnOrgDungDazu",
                Fokuskette::namen({"cbbVOS_Gruppe", "edtVOS_Name", "cbbTaVerf", "edtVOS_TM", "edtVOS_N",
                        "edtVOS_P_K", "edtVOS_K_K", "chkVOS_Pflanzlich", "rgDatenherkunft", "chkAuswahl"}),
                {}},
        {"other material", Liste::Andere, "btnBodenhilfDazu3",
                Fokuskette::namen({"edtAS_Stoff", "DBFlexEdit35", "DBFlexEdit34", "DBFlexEdit33", "DBFlexEdit36",
                        "rgDatenherkunft"}),
                {}},
        {"feed", Liste::Futtermittel, "btnFutterDazu",
                Fokuskette::namen({"edtVFM_Name", "edtVFM_TM", "edtVFM_N", "DBFlexEdit18", "chkVFM_Pflanzlich",
                        "rgDatenherkunft", "chkAuswahl"}),
                Fokuskette::namen({"HTBitBtn1"})},
        {"roughage", Liste::GrobFutter, "btnGrobfutterDazu",
                Fokuskette::namen({"edtVGF_Name", "edtVGF_TM", "edtVGF_N", "DBFlexEdit45", "DBFlexEdit43",
                        "rgDatenherkunft", "chkAuswahl"}),
                {}},
        {"product", Liste::TierProdukte, "btnProdukteDazu",
                Fokuskette::namen({"edtVTP_Name", "cbbProduktArt", "edtVTP_N", "DBFlexEdit21", "DBFlexEdit67",
                        "rgDatenherkunft", "chkAuswahl"}),
                {}},
};

} // namespace

TEST(VaTastatur, OwnEntryFormsTakeTheirInputsThenOkAndAbbruchByTabAndEnter)
{
    VorauswahlFenster f;
    SkriptDialoge skript;
    QWidget* fenster = f.form.get();
    for (const Formfall& c : kFormfaelle) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(f.zeigen(c.liste));
        const QString datenmenge = stammliste(c.liste).datenmenge;
        if (c.liste == Liste::Leguminosen)
            skript.frage(true,
                    QStringLiteral("Anlegen eigener Leguminosen ist nur in Abstimmung mit der zuständigen "
                                   "Stelle zulässig. Fortfahren?"));
        VorauswahlFenster::klick(f.kind<THTBitBtn>(QString::fromLatin1(c.hinzu)));
        ASSERT_TRUE(f.ds(c.liste).isEditing());
        QWidget* form = f.form->seite(c.liste).detail->currentWidget();
        const Fokuskette::Bereich bereich{f.kind<QWidget>(c.eingaben.first(), form), c.eingaben,
                datenmenge + QStringLiteral("FormularOK"), datenmenge + QStringLiteral("FormularAbbruch"), c.danach,
                f.gitter(c.liste)->objectName()};
        if (c.liste == Liste::OrgDung) {
            // The procedure asks for the group first.
            bereich.erstes->setFocus(Qt::TabFocusReason);
            VorauswahlFenster::waehlen(f.kind<QComboBox>(QStringLiteral("cbbVOS_Gruppe"), form), 0);
        }
        // Enter on OK saves only a whole entry.
        f.vervollstaendigen(c.liste);
        Fokuskette::pruefen(fenster, bereich, [&] { return !f.ds(c.liste).isEditing(); });
    }
    Fokuskette::ohneNebenwirkung(skript);
}

// Tab runs down every list page in reading order: from the grid straight
// to the list's detail page below it (the view's check box, or the form's
// first input), the feed pages (pages of a page control inside a page) as
// every other; Shift+Tab from the grid goes up to the head bar's end.
// The detail page control hides its tabs, and it must not hold the focus in
// the grid.
TEST(VaTastatur, TabLeavesEveryListForItsDetailPage)
{
    VorauswahlFenster f;
    SkriptDialoge skript;
    QWidget* fenster = f.form.get();
    struct Fall {
        const char* name;
        Liste liste;
    };
    const Fall faelle[] = {
        {"crops", Liste::Kulturen},     {"legumes", Liste::Leguminosen},    {"minerals", Liste::MinDung},
        {"organic", Liste::OrgDung},    {"other materials", Liste::Andere}, {"animals", Liste::Tiere},
        {"feeds", Liste::Futtermittel}, {"roughage", Liste::GrobFutter},    {"products", Liste::TierProdukte},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(f.zeigen(c.liste));
        QWidget* gitter = f.gitter(c.liste);
        gitter->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        Fokuskette::taste(fenster, Qt::Key_Tab);
        EXPECT_TRUE(f.form->seite(c.liste).detail->isAncestorOf(fenster->focusWidget()))
            << "Tab from the grid went to " << Fokuskette::fokus(fenster).toStdString();

        gitter->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        Fokuskette::taste(fenster, Qt::Key_Backtab);
        // The search box, or the last button where the list has none.
        const auto& seite = f.form->seite(c.liste);
        QWidget* kopfEnde = seite.suche ? static_cast<QWidget*>(seite.suche) : seite.loeschen;
        ASSERT_NE(kopfEnde, nullptr);
        EXPECT_EQ(fenster->focusWidget(), kopfEnde)
            << "Shift+Tab from the grid went to " << Fokuskette::fokus(fenster).toStdString();
    }
    EXPECT_TRUE(skript.skriptVerbraucht());
}
