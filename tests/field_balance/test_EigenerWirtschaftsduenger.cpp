// An own farm manure made in the preselection counts in the field balance
// with the losses of the procedure it is stored with, also when its group
// was changed after the procedure had been chosen.

#include "preselection/VorauswahlFenster.h"

#include "field_balance/Flaechenbilanzseiten.h"
#include "field_balance/Postenberechnung.h"

#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include "support/SkriptDialoge.h"

#include <QRadioButton>

#include <gtest/gtest.h>

using Vorauswahl::Liste;

// The manure is saved with the loss of the group it ends up in. An item of 100 t spread must then
// be computed with that loss.
TEST(EigenerWirtschaftsduenger, GroupChangedAfterItsProcedureCountsWithTheNewGroupsLoss)
{
    VorauswahlFenster f;
    SkriptDialoge skript;
    f.zeigen(Liste::OrgDung);
    VorauswahlFenster::klick(f.form->seite(Liste::OrgDung).hinzu[0]);
    // The name field has the focus after the add button. The lookups below search for
    // "_Rindermist", so the saved name carries a leading underscore.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Rindermist"));
    QWidget* form = f.form->seite(Liste::OrgDung).detail->currentWidget();
    auto* gruppe = f.kind<QComboBox>(QStringLiteral("cbbVOS_Gruppe"), form);
    auto* verfahren = f.kind<QComboBox>(QStringLiteral("cbbTaVerf"), form);
    // "Gülle", its procedure "Rinder" (15 %), then the group "Stallmist".
    gruppe->setFocus(Qt::TabFocusReason);
    VorauswahlFenster::waehlen(gruppe, 1);
    // Focusing the procedure box and processing events lets it fill for the chosen group before
    // its text is checked.
    verfahren->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(verfahren->currentText(), QStringLiteral("Rinder"));
    // The 15 % comes from the record still being edited, before the group is changed.
    ASSERT_EQ(f.ds(Liste::OrgDung).fieldByName(QStringLiteral("Abzug")).asFloat(), 15.0);
    // Moves the focus off the procedure box, so the group changes while the procedure stays
    // chosen.
    VorauswahlFenster::klick(f.form->seite(Liste::OrgDung).nameFeld);
    gruppe->setFocus(Qt::TabFocusReason);
    VorauswahlFenster::waehlen(gruppe, 0);
    VorauswahlFenster::eingeben(f.kind<QWidget>(QStringLiteral("edtVOS_TM"), form), QStringLiteral("25"));
    VorauswahlFenster::eingeben(f.kind<QWidget>(QStringLiteral("edtVOS_N"), form), QStringLiteral("4"));
    VorauswahlFenster::eingeben(f.kind<QWidget>(QStringLiteral("edtVOS_P_K"), form), QStringLiteral("1"));
    VorauswahlFenster::eingeben(f.kind<QWidget>(QStringLiteral("edtVOS_K_K"), form), QStringLiteral("5"));
    VorauswahlFenster::radio(f.kind<TDBRadioGroupMod>(QStringLiteral("rgDatenherkunft"), form)->Knopf(0));
    VorauswahlFenster::klick(f.kind<QPushButton>(QStringLiteral("dsODVAFormularOK")));
    // Saving must not show any notes; any that appear are joined into the failure message.
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
    // One string checks four things at once: the group name, its number 2, the procedure that was
    // kept, and the loss recomputed to 10.0.
    ASSERT_EQ(f.wert(QStringLiteral("select OrgDngGrp || '/' || GruppeNr || '/' || TaVerf || '/' || Abzug from "
                                    "S_OrgDung where OrgDng = '_Rindermist'"))
                  .toString(),
              QStringLiteral("Stallmist/2/Rinder/10.0"));

    // 100 t of it spread: 100 t x 4.0 kg N/t = 400 kg gross N, less the 10 %
    // of solid cattle manure: 360 kg net N (with the 15 % of slurry: 340).
    const qlonglong art =
        f.wert(QStringLiteral("select OrgDngNummer from S_OrgDung where OrgDng = '_Rindermist'")).toLongLong();
    // An item of group 4 for farm 2 and year 2024, 100 t of the new manure. Its nutrient and loss
    // fields are left for the master copy to fill.
    f.db.con.ausfuehren(QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Menge_HP) "
                                       "values (2, 2024, 4, ?, 100)"),
                        {art});
    // The highest ID is taken as that of the row just inserted.
    const qlonglong id = f.wert(QStringLiteral("select max(ID) from GabenEntzuege")).toLongLong();
    // Copies the master values of group 4 into this one item, bound by farm and ID.
    // N_VerlusteAusbring of 10 is checked after it.
    SQLAusfuehren(f.db.con, FlStammkopieSql(4), {{QStringLiteral("BNr"), 2}, {QStringLiteral("ID"), id}});
    tv::DbDataSet posten;
    posten.setConnection(&f.db.con);
    posten.setCommandText(QStringLiteral("select * from GabenEntzuege where ID = %1").arg(id));
    posten.open();
    const FlPostenWerte w = FlPostenBerechnen(FlPostenAusDatensatz(posten), 1.15);
    EXPECT_DOUBLE_EQ(posten.fieldByName(QStringLiteral("N_VerlusteAusbring")).asFloat(), 10.0);
    // Guards the dereference: an empty total fails the test here instead of crashing it.
    ASSERT_TRUE(w.N_Ges_Zufuhr.has_value());
    EXPECT_NEAR(*w.N_Ges_Zufuhr, 360.0, 1e-9);
}
