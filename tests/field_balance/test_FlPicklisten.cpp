// The pick lists of the field-balance window as a user meets them on every
// item page: the wheel turned over a list that does not have the focus,
// several rows added and picked in a row, Escape after a pick and after a
// re-pick, and a list entered and left without a pick. What counts is the
// row in the database: its key, its name and the values copied from the
// entry agree, and nothing the user did not choose is changed.

#include "FlFenster.h"

#include "support/Fenstereingabe.h"
#include "support/Listenwahl.h"

#include "field_balance/Flaechenbilanzseiten.h"

namespace {

struct Liste {
    const char* name; // of the pick list
    int seite;
    int unterseite; // of pgcSonstDung or pgcGrobFutter; -1 none
    const char* gitter;
    const char* panel;
    const char* menge; // a quantity the user types
    const char* hinzu;
};

void PrintTo(const Liste& l, std::ostream* os)
{
    *os << l.name;
}

const Liste kListen[] = {
    {"cbbFruchtart", kSeiteKulturen, -1, "grdKultur", "pnlKultur", "edtSK_HP_Flaeche", "btnKulturHinzu"},
    {"cbbLeguminosenart", kSeiteLeguminosen, -1, "grdLegum", "pnlLegum", "edtLegumMenge", "btnLeguminoseHinzu"},
    {"cbbMinDungArt", kSeiteMinDung, -1, "grdMinDung", "pnlMinDung", "edtMinDungMenge", "btnMinDungHinzu"},
    {"cbbWeideTiere", kSeiteTiere, -1, "grdTiere", "pnlTiere", "edtTiereFestmist", "btnTiereHinzu"},
    {"cbbODTier", kSeiteOrgDung, -1, "grdOrgDungEigen", "pnlOrgDung", "edtODMenge", "btnOrgDungHinzu"},
    {"cbSonstDung", kSeiteSonstDung, 0, "grdSonstDung", "pnlSonstDung", "edtSonstDungMenge", "btnSonstDungHinzu"},
    {"cbAnderDung", kSeiteSonstDung, 1, "grdAnderDung", "pnlAnderDung", "edtAnderDungMenge", "btnAnderDungHinzu"},
    {"cbbGrobFutter", kSeiteGrobfutter, 1, "grdGFutter", "pnlGFutter", "edtGFZu", "btnGrobfutterHinzu"},
};

// A second entry in each list beside the fixture's own.
const char* const kZweiteEintraege =
    "insert into S_Kulturen (BetriebsNr, FA_GRUPPE, FA_NR, KULTUR, HP_NP_Verh, HP_N, HP_P, HP_K, PRODUKT_2, Auswahl,"
    " Herkunft_Nr) values (%1, 999, 900010, '_Testraps', 1.7, 3.3, 0.8, 0.9, 'Stroh', 1, 1);"
    "insert into S_Leguminosen (BetriebsNr, FA_NR, Kultur, N_Bindung_ha, N_Bindung_dt_FM, Auswahl, Herkunft_Nr)"
    " values (%1, 900011, '_Testbohne', 200, 4.5, 1, 1);"
    "insert into S_MinDung (BetriebsNr, Duengemittel, DuengeMittelNr, DuengerGruppe, N, P, K, Auswahl, Herkunft_Nr)"
    " values (%1, '_Zweitdünger', 900012, 'P-Dünger', 0, 20, 0, 1, 1);"
    "insert into S_OrgDung (BetriebsNr, OrgDngNummer, OrgDngGrpNummer, OrgDng, TM, NT, P, K, Abzug, D_Kuerzel,"
    " Biogasverluste, Aufbringverluste, Aufbringverluste2020, Auswahl, Herkunft_Nr)"
    " values (%1, 900013, 1, '_Schweinegülle', 5, 4, 0.8, 2, 20, 'SG', 0, 15, 12, 1, 1),"
    " (%1, 900014, 5, '_Gärrest', 7, 5, 1, 4, 30, 'GR', 0, 0, 0, 1, 1);"
    "insert into S_AndereStoffe (StoffNr, BetriebsNr, Stoff, StoffGruppe, StoffGruppeNr, N, P, K, Herkunft_Nr)"
    " values (900015, %1, '_Gips', 'Bodenhilfsstoffe', 2, 1, 2, 3, 1);"
    "insert into S_Tiere (BetriebsNr, TA_NR, TIERART, N_ANFALL, P_ANFALL, K_ANFALL, VERLUST_STALL_STALLMIST,"
    " VERLUST_STALL_GUELLE, VERLUST_STALL_FELD_STALLMIST, VERLUST_STALL_FELD_GUELLE, VERLUST_STALL_FELD_GUELLE_2020,"
    " VERLUST_WEIDE, KATEGORIE_JAHR, GROBFUTTER_N, GROBFUTTER_P, GROBFUTTER_K, IsGrobfutterfresser, Auswahl)"
    " values (%1, 900016, '_Mastschwein', 12, 2, 5, 70, 80, 60, 70, 70, 0, 'Tierplatz', 0, 0, 0, 0, 1);"
    "insert into S_GrobFutter (BetriebsNr, MICODE, MIBEZ, MI_TM, MI_N, MI_P, MI_K, Auswahl, Herkunft_Nr)"
    " values (%1, 900017, '_Silage', 35, 4, 0.7, 4, 1, 1);";

class FlPickliste : public FlFensterTest, public ::testing::WithParamInterface<Liste> {
protected:
    SkriptDialoge skript;

    void SetUp() override
    {
        FlFensterTest::SetUp();
        for (const QString& s : QString::fromUtf8(kZweiteEintraege).arg(betrieb).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            haupt->conDaten.ausfuehren(s);
        oeffnen();
        const Liste& l = GetParam();
        seite(l.seite);
        if (l.unterseite >= 0)
            seite(l.unterseite, l.seite == kSeiteSonstDung ? static_cast<QTabWidget*>(f->pgcSonstDung) : f->pgcGrobFutter);
    }

    THDBLookUpComboBox* liste() { return w<THDBLookUpComboBox>(GetParam().name); }
    tv::DatenGitter* gitter() { return w<tv::DatenGitter>(GetParam().gitter); }
    QWidget* knopf(const char* was) { return w((QByteArray(GetParam().panel) + was).constData()); }
    THTBitBtn* hinzu() { return w<THTBitBtn>(GetParam().hinzu); }
    int posten() { return zeilen(int(ds().fieldByName(QStringLiteral("GruppenNr")).asInteger())); }

    QString gespeichert(const QVariant& id)
    {
        return Listenwahl::gespeichert(haupt->conDaten, QStringLiteral("GabenEntzuege"), id);
    }

    // Each stored row of the page carries the name of the entry its key
    // picks, or neither key nor name.
    void zeilenStimmen()
    {
        THDBLookUpComboBox* box = liste();
        const int gruppe = int(ds().fieldByName(QStringLiteral("GruppenNr")).asInteger());
        for (int z = 0; z < ds().recordCount(); ++z) {
            const QVariant id = ds().wertInZeile(z, ds().fieldByName(QStringLiteral("ID")).index());
            if (id.isNull())
                continue;
            const QVariant key = haupt->conDaten.wert(QStringLiteral("select ArtNr from GabenEntzuege where ID = ?"), {id});
            const QString name = haupt->conDaten.wert(QStringLiteral("select Kultur from GabenEntzuege where ID = ?"), {id}).toString();
            if (key.isNull()) {
                EXPECT_TRUE(name.isEmpty()) << "row " << id.toInt() << " has no key but the name " << name.toStdString();
                continue;
            }
            const int index = box->findData(key);
            ASSERT_GE(index, 0) << "key " << key.toInt();
            EXPECT_EQ(name, box->itemText(index)) << "row " << id.toInt() << " of group " << gruppe;
        }
    }

    void hinzuUndWaehlen(int eintrag, const char* menge = nullptr)
    {
        klick(hinzu());
        waehlen(liste(), liste()->itemText(eintrag));
        if (menge)
            tippen(GetParam().menge, QString::fromLatin1(menge));
    }

    // A row of entry 0 with a quantity, saved by OK; its ID.
    QVariant gespeicherteZeile()
    {
        hinzuUndWaehlen(0, "12");
        klick(knopf("OK"));
        EXPECT_FALSE(ds().isEditing());
        return roh("ID");
    }

    void zeileKlicken(int zeile) { Listenwahl::zeileKlicken(gitter(), zeile); }
    void eintretenMitTab()
    {
        Listenwahl::eintretenMitTab(liste());
        ASSERT_TRUE(liste()->view()->isVisible());
    }
    void taste(int k) { Listenwahl::taste(liste(), k, f.get()); }
};

} // namespace

// Rows added one after the other, each with a pick, then other rows
// clicked: every picked row stays; only "Abbruch" drops a new one.
TEST_P(FlPickliste, PickedNewRowsStayWhenTheUserMovesOn)
{
    hinzuUndWaehlen(0);
    hinzuUndWaehlen(1);
    hinzuUndWaehlen(0);
    zeileKlicken(0);
    EXPECT_EQ(ds().recordCount(), 3);
    zeileKlicken(2);
    zeileKlicken(1);
    EXPECT_EQ(posten(), 3);
    zeilenStimmen();

    hinzuUndWaehlen(1);
    klick(hinzu());
    EXPECT_EQ(posten(), 4) << "the add button right after a pick keeps the row picked before";
    klick(knopf("Abbruch"));
    EXPECT_EQ(posten(), 4) << "Abbruch drops only the row it was clicked for";
    EXPECT_EQ(ds().recordCount(), 4);
}

// Escape after a pick in a new row: the row is as it was before the pick.
TEST_P(FlPickliste, EscapeAfterAPickInANewRowTakesItAllBack)
{
    klick(hinzu());
    waehlen(liste(), liste()->itemText(1));
    taste(Qt::Key_Escape);
    EXPECT_TRUE(roh("ArtNr").isNull());
    EXPECT_TRUE(roh("Kultur").toString().isEmpty());
    taste(Qt::Key_Tab);
    klick(knopf("OK"));
    zeilenStimmen();

    // With a row before it, left by a click on that row.
    klick(hinzu());
    waehlen(liste(), liste()->itemText(1));
    taste(Qt::Key_Escape);
    zeileKlicken(0);
    zeilenStimmen();
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('\n')).toStdString();
}

// Escape after a re-pick by keys (Tab into the list, Down, Enter) brings
// the row back whole: key, name, copied values and the quantities (the
// crop's pick clears areas and harvests).
TEST_P(FlPickliste, EscapeAfterARepickRestoresTheWholeRow)
{
    const QVariant id = gespeicherteZeile();
    const QString vorher = gespeichert(id);
    zeileKlicken(0);
    const QVariant schluessel = roh("ArtNr");
    eintretenMitTab();
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_NE(roh("ArtNr"), schluessel) << "the next entry was picked";
    taste(Qt::Key_Escape);
    EXPECT_EQ(roh("ArtNr"), schluessel);
    taste(Qt::Key_Tab);
    zeileKlicken(0);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString());
}

// A list entered and left without a pick, by keys and by the mouse, copies
// nothing into the row, also when the entry's values changed since.
TEST_P(FlPickliste, PassingThroughTheListCopiesNothing)
{
    const QVariant id = gespeicherteZeile();
    haupt->conDaten.ausfuehren(
        QStringLiteral("update GabenEntzuege set N_Brutto = 99, N_H = 99, P_H = 9, K_H = 9, N_N = 99, P_N = 99 where ID = ?"),
        {id});
    MitMeldung([&] {
        ds().requery();
        ds().locate(QStringLiteral("ID"), id);
    });
    const QString vorher = gespeichert(id);

    zeileKlicken(0);
    eintretenMitTab();
    taste(Qt::Key_Escape);
    taste(Qt::Key_Tab);
    zeileKlicken(0);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString()) << "by keys";

    klick(liste());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    taste(Qt::Key_Escape);
    taste(Qt::Key_Tab);
    zeileKlicken(0);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString()) << "by the mouse";
}

// The wheel over a list that does not have the focus picks nothing and
// leaves the focus where it was.
TEST_P(FlPickliste, WheelOverAListWithoutFocusChangesNothing)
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
    zeileKlicken(0);
    EXPECT_EQ(gespeichert(id).toStdString(), vorher.toStdString());
}

INSTANTIATE_TEST_SUITE_P(JeListe, FlPickliste, ::testing::ValuesIn(kListen),
                         [](const auto& info) { return std::string(info.param.name); });

// The loss categories: Escape after a re-pick by keys brings the saved row
// back whole (name, proposed N, unit), after a pick in a new row it leaves
// nothing of the category behind.
TEST_F(FlFensterTest, EscapeTakesBackALossCategoryPick)
{
    SkriptDialoge skript;
    skript.frage(true, kFlVerlustFrage).frage(true, kFlVerlustFrage);
    oeffnen();
    seite(kSeiteVerluste);
    QComboBox* box = f->cbbVerluste;
    auto taste = [&](int k) { Listenwahl::taste(box, k, f.get()); };
    klick(f->btnVerlusteHinzu);
    waehlen(box, 0);
    tippen("edtVerlustMenge", QStringLiteral("3"));
    klick(w("pnlVerlusteOK"));
    const QVariant id = roh("ID");
    const auto zeile = [&] {
        return db(QStringLiteral("select Kultur || '|' || N_H || '|' || KATEGORIE_JAHR || '|' || FlaecheHP "
                                 "from GabenEntzuege where ID = %1")
                      .arg(id.toInt()))
            .toString();
    };
    const QString vorher = zeile();
    ASSERT_EQ(vorher, QStringLiteral("Gemüsekulturen|60.0|Fläche (ha)|3.0"));
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    taste(Qt::Key_Down);
    ASSERT_EQ(roh("N_H").toDouble(), 0.0) << "the next category was picked";
    taste(Qt::Key_Escape);
    EXPECT_EQ(roh("Kultur").toString(), QStringLiteral("Gemüsekulturen"));
    EXPECT_EQ(roh("N_H").toDouble(), 60.0);
    taste(Qt::Key_Tab);
    klick(w("pnlVerlusteOK"));
    EXPECT_EQ(zeile(), vorher);

    klick(f->btnVerlusteHinzu);
    waehlen(box, 4);
    ASSERT_EQ(roh("KATEGORIE_JAHR").toString(), QStringLiteral("Anzahl Tiere/Stallplätze"));
    taste(Qt::Key_Escape);
    EXPECT_TRUE(roh("ArtNr").isNull());
    EXPECT_TRUE(roh("Kultur").isNull());
    EXPECT_TRUE(roh("KATEGORIE_JAHR").isNull());
}
