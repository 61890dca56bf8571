#pragma once

// The field-balance window with one item of every group entered through its
// page as a user does it (the master entries are those of FlFenster.h), for
// the window tests and the screenshot tool.

#include "FlFenster.h"
#include "field_balance/Flaechenbilanzseiten.h"

class FlEingabeTest : public FlFensterTest {
protected:
    SkriptDialoge skript;

    // A crop row of "_Testweizen", 80 dt from 10 ha, saved by OK.
    void weizenEingeben()
    {
        klick(f->btnKulturHinzu);
        waehlen(f->cbbFruchtart, QStringLiteral("_Testweizen"));
        tippen("edtSK_HP_Flaeche", QStringLiteral("10"));
        tippen("edtSK_HP_GMenge", QStringLiteral("80"));
        klick(w("pnlKulturOK"));
    }

    // The focus into the crop list (it opens) and nothing picked.
    void fruchtlisteOhneWahl()
    {
        f->cbbFruchtart->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        f->cbbFruchtart->hidePopup();
    }

    // Every group but the losses entered through its page.
    void eingeben()
    {
        klick(f->btnKulturHinzu);
        waehlen(f->cbbFruchtart, QStringLiteral("_Testweizen"));
        tippen("edtSK_HP_Flaeche", QStringLiteral("10"));
        tippen("edtSK_HP_GMenge", QStringLiteral("80"));
        tippen("edtSK_NP_Flaeche", QStringLiteral("10"));
        QTest::mouseDClick(w("edtSK_NP_GMenge"), Qt::LeftButton);
        klick(w("pnlKulturOK"));

        klick(f->btnWeiter);
        klick(f->btnLeguminoseHinzu);
        waehlen(f->cbbLeguminosenart);
        tippen("edtLegumMenge", QStringLiteral("10"));
        klick(w("pnlLegumOK"));

        klick(f->btnWeiter);
        klick(f->btnMinDungHinzu);
        waehlen(f->cbbMinDungArt);
        tippen("edtMinDungMenge", QStringLiteral("5"));
        klick(w("pnlMinDungOK"));

        klick(f->btnWeiter);
        klick(f->btnTiereHinzu);
        waehlen(f->cbbWeideTiere);
        tippen("edtTiereFestmist", QStringLiteral("10"));
        tippen("edtTageFestmist", QStringLiteral("365"));
        tippen("edtTiereGuelle", QStringLiteral("40"));
        tippen("edtTageGuelle", QStringLiteral("219"));
        klick(w("cbGuelleVerkauft"));
        tippen("edtTiereWeide", QStringLiteral("40"));
        tippen("edtTageWeide", QStringLiteral("146"));
        klick(w("pnlTiereOK"));

        klick(f->btnWeiter);
        klick(f->btnOrgDungHinzu);
        waehlen(f->cbbODTier);
        tippen("edtODMenge", QStringLiteral("100"));
        tippen("edtODAbfuhr", QStringLiteral("30"));
        tippen("edtODDurchlauf", QStringLiteral("20"));
        klick(w("pnlOrgDungOK"));

        klick(f->btnWeiter);
        klick(f->btnSonstDungHinzu);
        waehlen(f->cbSonstDung);
        tippen("edtSonstDungMenge", QStringLiteral("10"));
        klick(w("pnlSonstDungOK"));
        seite(1, f->pgcSonstDung);
        klick(f->btnAnderDungHinzu);
        waehlen(f->cbAnderDung);
        tippen("edtAnderDungMenge", QStringLiteral("3"));
        klick(w("pnlAnderDungOK"));

        klick(f->btnWeiter);
        klick(f->HTBitBtn1);
        klick(f->btnGrobfutterHinzu);
        waehlen(f->cbbGrobFutter);
        tippen("edtGFZu", QStringLiteral("10"));
        tippen("edtGFAb", QStringLiteral("3"));
        klick(w("pnlGFutterOK"));
    }

    // Loss rows: category 1 (2 ha, its 60 kg N, a typed P that does not
    // count) and category 3 (1 unit x 30 N, 5 P, 8 K).
    void verlusteEingeben()
    {
        seite(kSeiteVerluste);
        skript.frage(true, kFlVerlustFrage);
        klick(f->btnVerlusteHinzu);
        waehlen(f->cbbVerluste, 0);
        tippen("edtVerlustMenge", QStringLiteral("2"));

        tippen("edtVerlustP", QStringLiteral("5"));
        klick(w("pnlVerlusteOK"));
        skript.frage(true, kFlVerlustFrage);
        klick(f->btnVerlusteHinzu);
        waehlen(f->cbbVerluste, 2);
        tippen("edtVerlustMenge", QStringLiteral("1"));
        tippen("edtVerlustN", QStringLiteral("30"));
        tippen("edtVerlustP", QStringLiteral("5"));
        tippen("edtVerlustK", QStringLiteral("8"));
        auto* memo = w("memoVerlustHinweis");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("Ernteausfall"));
        klick(w("pnlVerlusteOK"));
    }

    // Stands the item list on the row of `gruppe`, as the page of the group
    // shows it.
    void aufGruppe(int gruppe)
    {
        ds().setFilter(QStringLiteral("GruppenNr = %1").arg(gruppe));
        ds().setFiltered(true);
        ASSERT_EQ(ds().recordCount(), 1) << gruppe;
    }
};
