// The pick lists of the material-flow window as a user meets them on every
// item page: the wheel turned over a list that does not have the focus,
// several rows added and picked in a row, Escape after a pick and after a
// re-pick, and a list entered and left without a pick. What counts is the
// row in the database: its key, its name and the values copied from the
// entry agree, and nothing the user did not choose is changed.

#include "StoffstromFenster.h"

#include "support/Fenstereingabe.h"
#include "support/Listenwahl.h"
#include "support/SkriptDialoge.h"

#include "material_flow_balance/Stoffstromseiten.h"

#include "foundation/controls/HDBComboBox.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Stoffstrom;

namespace {

struct Liste {
    const char* name; // of the pick list
    int seite;
    int unterseite;
    const char* hinzu;
    const char* gitter;
    const char* ok;
    const char* menge; // a quantity the user types
};

void PrintTo(const Liste& l, std::ostream* os)
{
    *os << l.name;
}

const Liste kListen[] = {
    {"cbKulturFruchtart", kSeiteKulturen, -1, "btnKulturHinzu", "grdKultur", "pnlKulturOK", "edtKulturHPAbgang"},
    {"cbSaatgut", kSeiteSaatgut, -1, "btnSaatHinzu", "grdSaat", "pnlSaatOK", "edtSaatZugang"},
    {"cbLeguminosenart", kSeiteLeguminosen, -1, "btnLeguminoseHinzu", "grdLegum", "pnlSLegumOK", "edtLegumMenge"},
    {"cbMindung", kSeiteMineralduenger, -1, "btnMinDungHinzu", "grdMindung", "pnlMindungOK", "edtMindungZugang"},
    {"cbTierErzeugnis", kSeiteTiere, 0, "btnTiereProdHinzu", "grdTierErzeugnis", "pnlTierProdukteOK", "edtTierProdAbfuhr"},
    {"cbTiere", kSeiteTiere, 1, "btnTiereHinzu", "dbgTiere", "pnlNutztiereOK", "edtTiereZu"},
    {"cbTierDung", kSeiteWirtschaftsduenger, -1, "btnTierDungHinzu", "grdTierdung", "pnlTierDungOK", "edtTierDungZugang"},
    {"cbSonstDung", kSeiteSonstDuenger, 0, "btnSonstDungHinzu", "grdSonstDung", "pnlSonstDungOK", "edtSonstDungZugang"},
    {"cbAnderDung", kSeiteSonstDuenger, 1, "btnAnderDungHinzu", "grdAnderDung", "pnlAnderDungOK", "edtAnderDungZugang"},
    {"cbFutter", kSeiteFutter, 0, "btnFutterHinzu", "grdFutter", "pnlFutterOK", "edtFutterZugang"},
    {"cbGrobfutter", kSeiteFutter, 1, "btnGrobfutterHinzu", "grdGrobFutter", "pnlGrobfutterOK", "edtGrobfutterZugang"},
};

class SsPickliste : public ::testing::TestWithParam<Liste> {
protected:
    void SetUp() override
    {
        f = std::make_unique<StoffstromFenster>(2024, false);
        // The other materials hold only the farm's own entries: two of them.
        f->sql(QStringLiteral("insert into S_AndereStoffe (BetriebsNr, StoffNr, Stoff, StoffGruppeNr, StoffGruppe, N, P) "
                              "values (2, 900, '_Kalk', 3, 'Bodenhilfstoffe', 2, 1), "
                              "(2, 901, '_Gips', 3, 'Bodenhilfstoffe', 1, 0.5)"));
        f->fensterOeffnen();
        f->seite(GetParam().seite, GetParam().unterseite);
    }
    void TearDown() override { f.reset(); }

    THDBLookUpComboBox* liste() { return f->kind<THDBLookUpComboBox>(QString::fromLatin1(GetParam().name)); }
    tv::DatenGitter* gitter() { return f->kind<tv::DatenGitter>(QString::fromLatin1(GetParam().gitter)); }
    QVariant feld(const char* name) { return f->form->dsGaben.fieldByName(QString::fromLatin1(name)).value(); }

    QString gespeichert(const QVariant& id)
    {
        return Listenwahl::gespeichert(f->db.con, QStringLiteral("SSTRGabenEntzuege"), id);
    }

    // Each stored row of the page carries the name of the entry its key
    // picks, or neither key nor name.
    void zeilenStimmen()
    {
        THDBLookUpComboBox* box = liste();
        const QString bedingung = f->form->dsGaben.filter();
        for (int z = 0; z < f->form->dsGaben.recordCount(); ++z) {
            const QVariant id = f->form->dsGaben.wertInZeile(z, f->form->dsGaben.fieldByName(QStringLiteral("ID")).index());
            if (id.isNull())
                continue;
            const QVariant key = f->wert(QStringLiteral("select StoffNr from SSTRGabenEntzuege where ID = ?"), {id});
            const QString name = f->wert(QStringLiteral("select StoffName from SSTRGabenEntzuege where ID = ?"), {id}).toString();
            const QVariant n_ = f->wert(QStringLiteral("select HP_N_Brutto from SSTRGabenEntzuege where ID = ?"), {id});
            if (key.isNull()) {
                EXPECT_TRUE(name.isEmpty()) << "row " << id.toInt() << " has no key but the name " << name.toStdString();
                EXPECT_TRUE(n_.isNull() || n_.toDouble() == 0) << "row " << id.toInt() << " has no key but N " << n_.toDouble();
                continue;
            }
            const int index = box->findData(key);
            ASSERT_GE(index, 0) << "key " << key.toInt();
            EXPECT_EQ(name, box->itemText(index)) << "row " << id.toInt() << " (" << bedingung.toStdString() << ")";
        }
    }

    // Adds a row, picks entry `eintrag` with a click and, with `menge`,
    // types a quantity.
    void hinzuUndWaehlen(int eintrag, const char* menge = nullptr)
    {
        f->klick(GetParam().hinzu);
        f->waehlen(liste(), liste()->itemText(eintrag));
        if (menge)
            f->eingeben(GetParam().menge, QString::fromLatin1(menge));
    }

    // A row of entry 0 with a quantity, saved by OK; its ID.
    QVariant gespeicherteZeile()
    {
        hinzuUndWaehlen(0, "12");
        f->klick(GetParam().ok);
        EXPECT_FALSE(f->form->dsGaben.isEditing());
        return feld("ID");
    }

    void zeileKlicken(int zeile) { Listenwahl::zeileKlicken(gitter(), zeile); }
    void eintretenMitTab()
    {
        Listenwahl::eintretenMitTab(liste());
        ASSERT_TRUE(liste()->view()->isVisible());
    }
    void taste(int k) { Listenwahl::taste(liste(), k, f->form.get()); }

    std::unique_ptr<StoffstromFenster> f;
    SkriptDialoge skript;
};

} // namespace

// Rows added one after the other, each with a pick, then another row
// clicked: every picked row stays; only "Abbruch" drops a new one.
TEST_P(SsPickliste, PickedNewRowsStayWhenTheUserMovesOn)
{
    hinzuUndWaehlen(0);
    hinzuUndWaehlen(1);
    hinzuUndWaehlen(0);
    zeileKlicken(0);
    EXPECT_EQ(f->form->dsGaben.recordCount(), 3);
    zeileKlicken(2);
    zeileKlicken(1);
    const QString filter = f->form->dsGaben.filter();
    EXPECT_EQ(f->posten(filter), 3);
    zeilenStimmen();

    // The add button right after a pick keeps the row picked before.
    hinzuUndWaehlen(1);
    f->klick(GetParam().hinzu);
    EXPECT_EQ(f->posten(filter), 4);
    QByteArray abbruch(GetParam().ok);
    abbruch.replace("OK", "Abbruch");
    f->klick(abbruch.constData());
    EXPECT_EQ(f->posten(filter), 4) << "Abbruch drops only the row it was clicked for";
    EXPECT_EQ(f->form->dsGaben.recordCount(), 4);
}

// Escape after a pick in a new row: the row is as it was before the pick,
// with no name or values of the entry left behind.
TEST_P(SsPickliste, EscapeAfterAPickInANewRowTakesItAllBack)
{
    f->klick(GetParam().hinzu);
    f->waehlen(liste(), liste()->itemText(1));
    ASSERT_FALSE(feld("StoffName").toString().isEmpty());
    taste(Qt::Key_Escape);
    EXPECT_TRUE(feld("StoffNr").isNull());
    EXPECT_TRUE(feld("StoffName").toString().isEmpty());
    EXPECT_TRUE(feld("HP_N_Brutto").isNull() || feld("HP_N_Brutto").toDouble() == 0);
    taste(Qt::Key_Tab);
    f->klick(GetParam().ok);
    zeilenStimmen();
    const QString filter = f->form->dsGaben.filter();
    EXPECT_EQ(f->posten(filter + QStringLiteral(" and StoffNr is null and StoffName is null")), 1);

    // With a row before it, left by a click on that row.
    f->klick(GetParam().hinzu);
    f->waehlen(liste(), liste()->itemText(1));
    taste(Qt::Key_Escape);
    zeileKlicken(0);
    zeilenStimmen();
    EXPECT_EQ(f->posten(filter + QStringLiteral(" and StoffNr is null and StoffName is null")), 2);

    // Taken back and then dropped by "Abbruch": the row is gone.
    f->klick(GetParam().hinzu);
    f->waehlen(liste(), liste()->itemText(1));
    taste(Qt::Key_Escape);
    QByteArray abbruch(GetParam().ok);
    abbruch.replace("OK", "Abbruch");
    f->klick(abbruch.constData());
    EXPECT_EQ(f->posten(filter), 2);
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('\n')).toStdString();
}

// Escape after a re-pick by keys (Tab into the list, Down, Enter) brings
// the row back whole: key, name, copied values and the quantities.
TEST_P(SsPickliste, EscapeAfterARepickRestoresTheWholeRow)
{
    const QVariant id = gespeicherteZeile();
    const QString vorher = gespeichert(id);
    zeileKlicken(0);
    const QVariant schluessel = feld("StoffNr");
    eintretenMitTab();
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_NE(feld("StoffNr"), schluessel) << "the next entry was picked";
    taste(Qt::Key_Escape);
    EXPECT_EQ(feld("StoffNr"), schluessel);
    EXPECT_EQ(feld("StoffName").toString(), liste()->itemText(0));
    taste(Qt::Key_Tab);
    zeileKlicken(0);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString());
    f->klick(GetParam().ok);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString());
}

// A list entered and left without a pick, by keys and by the mouse, leaves
// the row's values alone, also when they are not the entry's values now.
TEST_P(SsPickliste, PassingThroughTheListCopiesNothing)
{
    const QVariant id = gespeicherteZeile();
    f->sql(QStringLiteral("update SSTRGabenEntzuege set HP_N_Brutto = 99, HP_N_Netto = 99, HP_P = 9, NP_N_Netto = 99, NP_P = 9 "
                          "where ID = ?"), {id});
    MitMeldung([&] { f->form->dsGaben.requery(); });
    const QString vorher = gespeichert(id);

    zeileKlicken(0);
    eintretenMitTab();
    taste(Qt::Key_Escape);
    taste(Qt::Key_Tab);
    zeileKlicken(0);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString()) << "by keys";

    f->klick(liste());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    taste(Qt::Key_Escape);
    taste(Qt::Key_Tab);
    zeileKlicken(0);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString()) << "by the mouse";
}

// The wheel over a list that does not have the focus picks nothing; it
// stays with the focus where it was.
TEST_P(SsPickliste, WheelOverAListWithoutFocusChangesNothing)
{
    const QVariant id = gespeicherteZeile();
    const QString vorher = gespeichert(id);
    zeileKlicken(0);
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_EQ(fokus, gitter());
    for (int schritte : {-1, -1, 1, -2}) {
        Fenstereingabe::rad(liste(), schritte);
        Fenstereingabe::abarbeiten();
    }
    EXPECT_EQ(QApplication::focusWidget(), fokus);
    EXPECT_EQ(feld("StoffNr"), f->wert(QStringLiteral("select StoffNr from SSTRGabenEntzuege where ID = ?"), {id}));
    zeileKlicken(0);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString());
}

INSTANTIATE_TEST_SUITE_P(JeListe, SsPickliste, ::testing::ValuesIn(kListen),
                         [](const auto& info) { return std::string(info.param.name); });

// The pick lists of the permitted-value pages (own livestock, applied
// fertilisers) and the loss categories: Escape after a re-pick by keys
// brings the saved row back whole, and after a pick in a new row leaves no
// name or value of the entry behind.
TEST(SsPicklisteWeitere, EscapeTakesThePickBackOnThePermittedValuePagesAndForLosses)
{
    struct Fall {
        int seite;
        int unterseite;
        const char* hinzu;
        const char* liste;
        const char* ok;
        const char* tabelle;
        const char* name; // the name copied from the entry
        tv::DbDataSet* (*ds)(THoftorBilanzForm&);
    };
    const Fall faelle[] = {
        {kSeiteZulBilanzwert, kBwTierhaltung, "btnTierHinzu", "cbbWeideTiere", "ADOPanel1OK", "GabenEntzuege", "Kultur",
         [](THoftorBilanzForm& w) -> tv::DbDataSet* { return &w.dsGabenEntzuege; }},
        {kSeiteZulBilanzwert, kBwDuenger, "btnDuengerHinzu", "cbbDuenger", "ADOPanel6OK", "AusbringeungDMeigene", "Kultur",
         [](THoftorBilanzForm& w) -> tv::DbDataSet* { return &w.dsDuenger; }},
        {kSeiteVerluste, -1, "btnVerlusteHinzu", "cbbVerluste", "ADOPanel3OK", "SSTRGabenEntzuege", "StoffName",
         [](THoftorBilanzForm& w) -> tv::DbDataSet* { return &w.dsGaben; }},
    };
    for (const Fall& c : faelle) {
        StoffstromFenster f;
        SkriptDialoge skript;
        if (c.seite == kSeiteVerluste)
            skript.frage(true, kSsVerlustFrage).frage(true, kSsVerlustFrage);
        f.seite(c.seite, c.unterseite);
        auto* box = f.kind<QComboBox>(QString::fromLatin1(c.liste));
        tv::DbDataSet& ds = *c.ds(*f.form);

        // A saved row, then a re-pick by keys and Escape.
        f.klick(c.hinzu);
        f.waehlen(box, box->itemText(0));
        f.klick(c.ok);
        const QVariant id = ds.fieldByName(QStringLiteral("ID")).value();
        ASSERT_FALSE(id.isNull()) << c.liste;
        const QString vorher = Listenwahl::gespeichert(f.db.con, QString::fromLatin1(c.tabelle), id);
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!box->view()->isVisible())
            box->showPopup();
        Listenwahl::taste(box, Qt::Key_Down, f.form.get());
        Listenwahl::taste(box, Qt::Key_Return, f.form.get());
        ASSERT_EQ(box->currentIndex(), 1) << c.liste << ": the next entry was picked";
        Listenwahl::taste(box, Qt::Key_Escape, f.form.get());
        EXPECT_EQ(box->currentIndex(), 0) << c.liste;
        EXPECT_EQ(ds.fieldByName(QString::fromLatin1(c.name)).asString(), box->itemText(0)) << c.liste;
        Listenwahl::taste(box, Qt::Key_Tab, f.form.get());
        f.klick(c.ok);
        EXPECT_EQ(Listenwahl::gespeichert(f.db.con, QString::fromLatin1(c.tabelle), id).toStdString(), vorher.toStdString()) << c.liste;

        // A new row: a pick and Escape leave no name behind.
        f.klick(c.hinzu);
        f.waehlen(box, box->itemText(1));
        ASSERT_FALSE(ds.fieldByName(QString::fromLatin1(c.name)).asString().isEmpty()) << c.liste;
        Listenwahl::taste(box, Qt::Key_Escape, f.form.get());
        EXPECT_TRUE(ds.fieldByName(QString::fromLatin1(c.name)).asString().isEmpty()) << c.liste;
        Listenwahl::taste(box, Qt::Key_Tab, f.form.get());
        f.klick(c.ok);
        const QVariant neu = ds.fieldByName(QStringLiteral("ID")).value();
        if (!neu.isNull() && neu != id) {
            EXPECT_TRUE(f.wert(QStringLiteral("select %1 from %2 where rowid = ?")
                                   .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.tabelle)),
                               {neu})
                            .toString()
                            .isEmpty())
                << c.liste;
        }
        EXPECT_TRUE(skript.hinweise.isEmpty()) << c.liste << ": " << skript.hinweise.join(QLatin1Char('\n')).toStdString();
    }
}

// The crop list and the inputs beside it stay where they are whatever
// by-product label a pick brings (none, "Stroh", "Blatt"), so that the list
// of the next pick opens under its box.
TEST(SsPicklisteWeitere, APickMovesNeitherTheCropListNorTheInputs)
{
    StoffstromFenster f;
    f.seite(kSeiteKulturen);
    auto* box = f.kind<QComboBox>(QStringLiteral("cbKulturFruchtart"));
    QWidget* abgabe = f.kind<QWidget>(QStringLiteral("edtKulturNPAbgang"));
    f.klick("btnKulturHinzu");
    QApplication::processEvents();
    const QPoint boxOrt = box->mapTo(f.form.get(), QPoint(0, 0));
    const QPoint abgabeOrt = abgabe->mapTo(f.form.get(), QPoint(0, 0));
    for (const char* kultur : {"Raps, Korn (23 % RP)", "Zuckerrübe, Rübe", "Getreide, Ganzpflanze"}) {
        f.waehlen(box, QString::fromUtf8(kultur));
        QApplication::processEvents();
        ASSERT_EQ(box->currentText(), QString::fromUtf8(kultur));
        EXPECT_EQ(box->mapTo(f.form.get(), QPoint(0, 0)), boxOrt) << kultur;
        EXPECT_EQ(abgabe->mapTo(f.form.get(), QPoint(0, 0)), abgabeOrt) << kultur;
    }
}
