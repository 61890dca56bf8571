#include "shell/MainUnit.h"

#include "foundation/controls/DatenGitter.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/data/Datenbankmeldung.h"
#include "shell/Dateipflege.h"
#include "shell/Freischaltung.h"
#include "shell/Vorlagekopie.h"
#include "support/Fenstereingabe.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"
#include "ShellSkripte.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tv;

namespace {





// What a failed save of a farm or year adds: the typed values stay.
const QString kEingabenBleiben = QStringLiteral("\n\nIhre Eingaben stehen weiter im Formular; speichern Sie sie "
                                                "erneut, sobald der Grund behoben ist.");

// The message of a full disk, as the engine reports a file at its page limit.
QString vollMeldung()
{
    return Datenbankmeldung(SQLITE_FULL, QStringLiteral("database or disk is full"));
}

// A started main window on a copy of the shipped database with consent given.
struct BetriebeTest : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> f;

    void SetUp() override
    {
        const QString db = dir.filePath(Dateipflege::kDatenbank);
        // A second start in the same test works on the file the first left.
        if (!QFile::exists(db)) {
            ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), db));
        }
        QFile(db).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const int32_t k = RechnerKennung();
        TestDatenbank::ausfuehren(db, QStringLiteral("update Merk set FN = %1, FC = %2").arg(k).arg(Freischaltung::Pruefwert(k)));
        SkriptDialoge skript;
        skript.modal(grussOK);
        f = std::make_unique<TMainForm>(dir.path());
        f->Starten();
        ASSERT_TRUE(f->dsBetriebe.active());
    }

    void TearDown() override
    {
        // Pending edits would ask for a first year at the shut-down.
        if (f) {
            DataSetAbbrechen(f->dsJahr);
            DataSetAbbrechen(f->dsBetriebe);
        }
        f.reset();
    }

    int anzahl(const QString& sql) { return f->conDaten.wert(sql).toInt(); }

    // The disk as good as full: the file may not grow by a page, so a write
    // that needs a new page fails as on a full disk (SQLITE_FULL).
    void datentraegerVoll()
    {
        f->conDaten.ausfuehren(QStringLiteral("VACUUM"));
        ASSERT_EQ(anzahl(QStringLiteral("PRAGMA freelist_count")), 0);
        f->conDaten.ausfuehren(QStringLiteral("PRAGMA max_page_count = %1").arg(anzahl(QStringLiteral("PRAGMA page_count"))));
    }
    void wiederPlatz() { f->conDaten.ausfuehren(QStringLiteral("PRAGMA max_page_count = 1000000")); }
    // Every row of `tabelle` for farm `b`, as text, to compare before and after.
    QString zeilenVon(const QString& tabelle, qlonglong b)
    {
        QStringList zeilen;
        DbStatement st(f->conDaten.handle(), QStringLiteral("select * from %1 where BetriebsNr = %2 order by rowid").arg(tabelle).arg(b));
        while (st.schritt()) {
            QStringList werte;
            for (int i = 0; i < st.spaltenAnzahl(); ++i)
                werte << st.spalte(i, FeldTyp::Unbekannt).toString();
            zeilen << werte.join(QLatin1Char('|'));
        }
        return zeilen.join(QLatin1Char('\n'));
    }

    // Creates a farm as the farm panel does and answers the first-year dialogs.
    void betriebAnlegen(SkriptDialoge& skript, const QString& name)
    {
        f->HTBitBtnBetriebAnlegenClick();
        f->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setAsString(name);
        f->dsBetriebe.post();
    }
    qlonglong betrieb() { return f->dsBetriebe.fieldByName(QStringLiteral("ID")).asInteger(); }

    // The window scrolls on the test's small screen: a control about to be
    // clicked is brought into view first, as a user would.
    void inSicht(QWidget* knopf)
    {
        for (QWidget* w = knopf->parentWidget(); w; w = w->parentWidget())
            if (auto* bereich = qobject_cast<QScrollArea*>(w))
                bereich->ensureWidgetVisible(knopf, 0, 0);
        QCoreApplication::processEvents();
        ASSERT_EQ(f->childAt(knopf->mapTo(f.get(), knopf->rect().center())), knopf);
    }
};

} // namespace

TEST_F(BetriebeTest, NewFarmGetsTemplateDataAndFirstYearFromBeginDate)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("0")))        // not a year: asked again
        .modal(jahrEingeben(QStringLiteral("2019")))
        .modal(datumEingeben(QStringLiteral("01.07.17")))   // 2017: outside 2018..2019
        .modal(ohneOK)                                     // closed: asked again
        .modal(datumEingeben(QStringLiteral("01.07.18")));
    betriebAnlegen(skript, QStringLiteral("Hof Morgentau"));
    const qlonglong b = betrieb();
    EXPECT_EQ(skript.hinweise.count(QStringLiteral("Ungültige Datumangabe, Beginn außerhalb des zulässigen Bereichs "
                                                   "(01.01.2018 - 31.12.2019), bitte Eingabe wiederholen.")),
              2);
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("DuengejahrOffset")).asInteger(), -184);
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("Bundesland")).asInteger(), 13);
    ASSERT_EQ(f->dsJahr.recordCount(), 1);
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("BeginDuengejahr")).asDate(), QDate(2018, 7, 1));
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("EndeDuengejahr")).asDate(), QDate(2019, 6, 30));
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("Tierauswahl")).asInteger(), 3);

    for (const Vorlagekopie::Kopie& k : Vorlagekopie::Stammtabellen()) {
        const int vorlage = anzahl(QStringLiteral("select count(*) from %1 where BetriebsNr = 1 and %2 is not null")
                                       .arg(k.tabelle, k.schluessel));
        EXPECT_GT(vorlage, 0) << k.tabelle.toStdString();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1 where BetriebsNr = %2").arg(k.tabelle).arg(b)), vorlage)
            << k.tabelle.toStdString();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1 where BetriebsNr = %2 and Auswahl <> 0").arg(k.tabelle).arg(b)), 0)
            << k.tabelle.toStdString();
    }
    const int arten = anzahl(QStringLiteral("select count(distinct T_NR) from Tiere_GVE where BetriebsNr = 1"));
    EXPECT_GT(arten, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = %1 and Duengejahr = 2019").arg(b)), arten);

    // The next year follows the period; no question is asked.
    f->HTBitBtnJahrAnhaengenClick();
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2020);
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("BeginDuengejahr")).asDate(), QDate(2019, 7, 1));
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("EndeDuengejahr")).asDate(), QDate(2020, 6, 30));
}

TEST_F(BetriebeTest, SavingAgainCopiesNothingTwiceAndKeepsOwnRows)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2021"))).modal(datumEingeben(QStringLiteral("01.01.21")));
    betriebAnlegen(skript, QStringLiteral("Hof A"));
    const qlonglong b = betrieb();
    const int vorher = anzahl(QStringLiteral("select count(*) from S_Kulturen where BetriebsNr = %1").arg(b));
    const int gve = anzahl(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = %1").arg(b));
    // A farm row without a key must not stop later copies.
    f->conDaten.ausfuehren(QStringLiteral("insert into S_MinDung (BetriebsNr, Duengemittel) values (%1, 'ohne Nummer')").arg(b));
    f->conDaten.ausfuehren(QStringLiteral("update Tiere_GVE set Tiere = 42 where BetriebsNr = %1").arg(b));
    f->conDaten.ausfuehren(QStringLiteral("delete from S_MinDung where BetriebsNr = %1 and DuengeMittelNr = "
                                          "(select min(DuengeMittelNr) from S_MinDung where BetriebsNr = 1)").arg(b));

    f->dsBetriebe.edit();
    f->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setAsString(QStringLiteral("Hof A neu"));
    f->dsBetriebe.post(); // has a year: no question
    f->dsJahr.edit();
    f->dsJahr.fieldByName(QStringLiteral("Ackerland")).setAsFloat(50.5);
    f->dsJahr.fieldByName(QStringLiteral("Gruenland")).setAsFloat(20);
    f->dsJahr.fieldByName(QStringLiteral("Brache")).setAsFloat(3);
    f->dsJahr.post();

    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from S_Kulturen where BetriebsNr = %1").arg(b)), vorher);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from S_MinDung where BetriebsNr = %1 and DuengeMittelNr is not null").arg(b)),
              anzahl(QStringLiteral("select count(*) from S_MinDung where BetriebsNr = 1")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = %1").arg(b)), gve);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = %1 and Tiere <> 42").arg(b)), 0);
    EXPECT_DOUBLE_EQ(f->dsJahr.fieldByName(QStringLiteral("Betriebsgroesse")).asFloat(), 70.5);
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

TEST_F(BetriebeTest, AnsweringMinusOneCreatesNoYearAndInvalidDateCreatesNone)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("-1")));
    betriebAnlegen(skript, QStringLiteral("Hof ohne Jahr"));
    EXPECT_TRUE(f->dsJahr.isEmpty());
    EXPECT_EQ(f->dsBetriebe.state(), DsZustand::Browse);

    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("31.02.19")));
    f->HTBitBtnJahrAnhaengenClick();
    EXPECT_TRUE(f->dsJahr.isEmpty());
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("'31.02.19' ist kein gültiges Datum")});
}

TEST_F(BetriebeTest, FirstYearOfOneFarmLeavesOtherFarmsOffsetAlone)
{
    f->conDaten.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname, DuengejahrOffset) values (50, 'Nachbar', 90)"));
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
    betriebAnlegen(skript, QStringLiteral("Hof B"));
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("DuengejahrOffset")).asInteger(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select DuengejahrOffset from Betriebe where ID = 50")), 90);
}

TEST_F(BetriebeTest, ButtonsNeedAFarmAndAYear)
{
    SkriptDialoge skript;
    f->HTBitBtnJahrAnhaengenClick();
    f->btnFLBilanzClick();
    f->btnDatenNachStoffstromExportClick();
    EXPECT_EQ(skript.hinweise, QStringList(3, QStringLiteral("Bitte erst einen Betrieb anlegen.")));
    skript.hinweise.clear();
    skript.modal(jahrEingeben(QStringLiteral("-1")));
    betriebAnlegen(skript, QStringLiteral("Hof C"));
    f->btnFLBilanzClick();
    f->btnHoftorBilanzClick();
    EXPECT_EQ(skript.hinweise, QStringList(2, QStringLiteral("Bitte erst ein Düngejahr anlegen.")));
}

TEST_F(BetriebeTest, DeletingFarmOrYearRemovesTheirRows)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
    betriebAnlegen(skript, QStringLiteral("Hof D"));
    const qlonglong b = betrieb();
    f->HTBitBtnJahrAnhaengenClick(); // 2020
    for (int jahr : {2019, 2020})
        f->conDaten.ausfuehren(QStringLiteral(
            "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr) values (%1, %2, 1);"
            "").arg(b).arg(jahr));
    f->conDaten.ausfuehren(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr) values (%1, 2020, 8)").arg(b));
    f->conDaten.ausfuehren(QStringLiteral("insert into AusbringeungDMeigene (BetriebsNr, Jahr) values (%1, 2020)").arg(b));

    skript.frage(false, QStringLiteral("Jahr wirklich löschen?")).frage(true);
    f->HTBitBtnJahrLoeschenClick();
    EXPECT_EQ(f->dsJahr.recordCount(), 2);
    f->HTBitBtnJahrLoeschenClick(); // the latest, 2020
    EXPECT_EQ(f->dsJahr.recordCount(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GabenEntzuege where BetriebsNr = %1 and Jahr = 2020").arg(b)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GabenEntzuege where BetriebsNr = %1 and Jahr = 2019").arg(b)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SSTRGabenEntzuege where BetriebsNr = %1").arg(b)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AusbringeungDMeigene where BetriebsNr = %1").arg(b)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = %1 and Duengejahr = 2020").arg(b)), 0);

    skript.frage(true, QStringLiteral("Betrieb mit allen Daten wirklich löschen?"));
    f->HTBitBtnBetriebLoeschenClick();
    for (const char* t : {"DuengeJahr", "GabenEntzuege", "S_Kulturen", "S_OrgDung", "S_GrobFutter", "Tiere_GVE"})
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1 where BetriebsNr = %2").arg(QString::fromLatin1(t)).arg(b)), 0) << t;
    EXPECT_GT(anzahl(QStringLiteral("select count(*) from S_Kulturen where BetriebsNr = 1")), 0);
    EXPECT_TRUE(f->dsBetriebe.isEmpty());
}

TEST_F(BetriebeTest, TransferWithBothAnswers)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2020"))).modal(datumEingeben(QStringLiteral("01.01.20")));
    betriebAnlegen(skript, QStringLiteral("Hof E"));
    const qlonglong b = betrieb();
    f->conDaten.ausfuehren(QStringLiteral(
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Menge_HP, GF_ZU, GF_AB, N_Brutto, "
        "Aufbringverluste, Aufbringverluste2020) values "
        "(%1, 2020, 8, 101, 'Grassilage', 0, 12, 3, 0, 0, 0),"
        "(%1, 2020, 4, 5, 'Rindergülle', 100, 0, 0, 4.2, 30, 15),"
        "(%1, 2020, 7, 1, 'Milchkühe', 10, 0, 0, 0, 0, 0)").arg(b));
    f->conDaten.ausfuehren(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr) values "
                                          "(%1, 2020, 8), (%1, 2020, 10), (%1, 2020, 7)").arg(b));
    auto zeilen = [&](const QString& wo) {
        return anzahl(QStringLiteral("select count(*) from SSTRGabenEntzuege where BetriebsNr = %1 and Duengejahr = 2020 and %2").arg(b).arg(wo));
    };

    skript.frage(false, QStringLiteral("Daten aus Flächenbilanz in Stoffstrombilanz übernehmen?"));
    f->btnDatenNachStoffstromExportClick();
    EXPECT_EQ(zeilen(QStringLiteral("1")), 3);

    const QString schluss = QStringLiteral("Bitte übernommene Datensätze und Mengen prüfen, weitere Hinweise siehe Bedienungsanleitung.");
    for (int lauf = 0; lauf < 2; ++lauf) {
        skript.frage(true).frage(false, QStringLiteral("Bereits in Stoffstrombilanz vorhandene Datensätze löschen?"));
        f->btnDatenNachStoffstromExportClick();
    }
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 11")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 4")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 7")), 1); // the row already there; own livestock never copied

    // Every column of the copy in its place, empty quantities counting as 0.
    f->conDaten.ausfuehren(QStringLiteral(
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Menge_HP, Menge_HP_Abfuhr, "
        "Menge_HP_AbfuhrZukauf, Menge_NP, FlaecheHP, N_Brutto, N_H, N_N, P_H, P_N, Biogasverluste, Aufbringverluste, "
        "Aufbringverluste2020) values "
        "(%1, 2020, 1, 11, 'Weizen', 70, 0, 0, 40, 0, 1.1, 2.2, 3.3, 4.4, 5.5, 0, 0, 0),"
        "(%1, 2020, 9, 12, 'Verluste', 0, 0, 0, 0, 25, 6.6, 7.7, 0, 0, 0, 0, 0, 0),"
        "(%1, 2020, 5, 13, 'Gärrest', 30, 0, 0, 0, 0, 8.8, 9.9, 0, 0, 0, 12, 0, 0),"
        "(%1, 2020, 4, 14, 'Festmist', 100, 20, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)").arg(b));
    skript.frage(true).frage(true);
    f->btnDatenNachStoffstromExportClick();
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 1 and StoffNr = 11 and ArtNr = 11 and StoffName = 'Weizen' and "
                                    "HP_Zugang = 0 and HP_Abgang = 70 and HP_N_Brutto = 1.1 and HP_N_Verluste = 0 and "
                                    "HP_N_Netto = 2.2 and HP_P = 4.4 and NP_Zugang = 40 and NP_Abgang = 40 and "
                                    "NP_N_Netto = 3.3 and NP_P = 5.5")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 9 and HP_Zugang = 0 and HP_Abgang = 25 and HP_N_Netto = 7.7")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 5 and HP_Zugang = 30 and HP_Abgang = 0 and HP_N_Netto = 8.8 and "
                                    "Biogasverlust = 12")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 4 and StoffNr = 14 and HP_Zugang = 100 and HP_Abgang = 20")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 11 and HP_Zugang = 12 and HP_Abgang = 3")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 4 and HP_Zugang = 100")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr in (7, 10)")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("StoffGruppeNr = 8")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AusbringeungDMeigene where BetriebsNr = %1").arg(b)), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select N_VerlusteAusbring from AusbringeungDMeigene where BetriebsNr = %1 and ArtNr = 5").arg(b)), 15);
    EXPECT_EQ(skript.hinweise.count(schluss), 3);
}

// On a nearly full disk the deletions of the transfer fit and its copies do
// not: nothing of it may stay, the user is told so once, and the closing
// notice, which asks to check the rows taken over, does not come.
TEST_F(BetriebeTest, TransferThatFailsLeavesTheMaterialFlowAsItWas)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2020"))).modal(datumEingeben(QStringLiteral("01.01.20")));
    betriebAnlegen(skript, QStringLiteral("Hof Voll"));
    const qlonglong b = betrieb();
    // Eleven material-flow items, one of each group, and an applied fertiliser.
    f->conDaten.ausfuehren(QStringLiteral(
        "with recursive g(n) as (select 1 union all select n + 1 from g where n < 11) "
        "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffName, HP_Zugang) "
        "select %1, 2020, n, 'Stoff ' || n, n * 10 from g").arg(b));
    f->conDaten.ausfuehren(QStringLiteral("insert into AusbringeungDMeigene (BetriebsNr, Jahr, GruppenNr, Kultur, Menge) "
                                          "values (%1, 2020, 4, 'Rindergülle', 80)").arg(b));
    // Far more field-balance items to copy than the deletions free pages.
    f->conDaten.ausfuehren(QStringLiteral(
        "with recursive i(n) as (select 1 union all select n + 1 from i where n < 400) "
        "insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Menge_HP, N_Brutto, "
        "Aufbringverluste, Aufbringverluste2020) "
        "select %1, 2020, case when n % 2 = 0 then 1 else 4 end, n, 'Posten Nummer ' || n, n, 1.5, 10, 5 from i").arg(b));
    const QString stoffstromVorher = zeilenVon(QStringLiteral("SSTRGabenEntzuege"), b);
    const QString ausbringungVorher = zeilenVon(QStringLiteral("AusbringeungDMeigene"), b);
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from SSTRGabenEntzuege where BetriebsNr = %1").arg(b)), 11);
    datentraegerVoll();

    skript.frage(true, QStringLiteral("Daten aus Flächenbilanz in Stoffstrombilanz übernehmen?"))
        .frage(true, QStringLiteral("Bereits in Stoffstrombilanz vorhandene Datensätze löschen?"));
    f->btnDatenNachStoffstromExportClick();
    EXPECT_EQ(skript.hinweise,
              QStringList{QStringLiteral("Die Daten wurden nicht in die Stoffstrombilanz übernommen. Es wurde nichts "
                                         "gelöscht und nichts kopiert; die Stoffstrombilanz ist unverändert.\n\n")
                          + vollMeldung()});
    EXPECT_FALSE(f->conDaten.inTransaktion());
    EXPECT_EQ(zeilenVon(QStringLiteral("SSTRGabenEntzuege"), b), stoffstromVorher);
    EXPECT_EQ(zeilenVon(QStringLiteral("AusbringeungDMeigene"), b), ausbringungVorher);

    // With room again the same answers transfer as always.
    wiederPlatz();
    skript.hinweise.clear();
    skript.frage(true).frage(true);
    f->btnDatenNachStoffstromExportClick();
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Bitte übernommene Datensätze und Mengen prüfen, weitere "
                                                          "Hinweise siehe Bedienungsanleitung.")});
    // Group 8 stays; the 400 items arrive; 200 of them are farm manure.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SSTRGabenEntzuege where BetriebsNr = %1").arg(b)), 401);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AusbringeungDMeigene where BetriebsNr = %1").arg(b)), 200);
}

// A new farm typed into the panel and saved on a nearly full disk: one
// message, nothing of the farm stored, and what was typed stays in the panel
// so that it can be saved once there is room.
TEST_F(BetriebeTest, NewFarmThatCannotBeSavedKeepsWhatWasTyped)
{
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    const int betriebeVorher = anzahl(QStringLiteral("select count(*) from Betriebe"));
    const int kulturenVorher = anzahl(QStringLiteral("select count(*) from S_Kulturen"));
    datentraegerVoll();
    SkriptDialoge skript;

    QTest::mouseClick(f->HTBitBtnBetriebAnlegen, Qt::LeftButton);
    auto* name = qobject_cast<QLineEdit*>(f->edtBetriebsname);
    ASSERT_TRUE(name && name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Hof Vollgelaufen"));
    auto* eu = f->findChild<QLineEdit*>(QStringLiteral("edtEU_NUMMER"));
    eu->setFocus();
    QTest::keyClicks(eu, QStringLiteral("DE0123456789"));
    QTest::mouseClick(f->btnBetriebOK, Qt::LeftButton); // leaving the panel saves
    QCoreApplication::processEvents();

    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Der Betrieb wurde nicht gespeichert.\n\n") + vollMeldung()
                                           + kEingabenBleiben});
    EXPECT_TRUE(skript.modaleFenster.isEmpty()) << "asked for a year of a farm that is not there";
    EXPECT_FALSE(f->conDaten.inTransaktion());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Betriebe")), betriebeVorher);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from S_Kulturen")), kulturenVorher);
    EXPECT_EQ(f->dsBetriebe.state(), DsZustand::Insert);
    EXPECT_EQ(name->text(), QStringLiteral("Hof Vollgelaufen"));
    EXPECT_EQ(eu->text(), QStringLiteral("DE0123456789"));

    // Room again: the same input is saved with its master data and first year.
    wiederPlatz();
    skript.hinweise.clear();
    skript.modal(jahrEingeben(QStringLiteral("2021"))).modal(datumEingeben(QStringLiteral("01.01.21")));
    // The offscreen platform leaves no window active once the progress
    // window went; a window manager gives the main window back.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    name->setFocus();
    QTest::mouseClick(f->btnBetriebOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
    const qlonglong b = betrieb();
    EXPECT_EQ(f->conDaten.wert(QStringLiteral("select Betriebsname || ' ' || EU_NUMMER from Betriebe where ID = ?"), {b})
                  .toString(),
              QStringLiteral("Hof Vollgelaufen DE0123456789"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from S_Kulturen where BetriebsNr = %1").arg(b)),
              anzahl(QStringLiteral("select count(*) from S_Kulturen where BetriebsNr = 1 and FA_NR is not null")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DuengeJahr where BetriebsNr = %1 and Duengejahr = 2021").arg(b)), 1);
}

// A year whose livestock-unit rows cannot be written is not stored without
// them: one message, and the new year, or the typed areas of an edited one,
// stay in the year panel to be saved again.
TEST_F(BetriebeTest, YearThatCannotBeSavedWithItsRowsKeepsWhatWasTyped)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2020"))).modal(datumEingeben(QStringLiteral("01.07.19")));
    betriebAnlegen(skript, QStringLiteral("Hof Jahr"));
    const qlonglong b = betrieb();
    const int arten = anzahl(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = %1").arg(b));
    ASSERT_GT(arten, 0);
    f->conDaten.ausfuehren(QStringLiteral("create temp trigger gesperrt before insert on Tiere_GVE "
                                          "begin select raise(abort, 'Tiere gesperrt'); end"));
    const QString meldung = QStringLiteral("Das Düngejahr wurde nicht gespeichert.\n\n")
                            + Datenbankmeldung(SQLITE_CONSTRAINT_TRIGGER, QStringLiteral("Tiere gesperrt")) + kEingabenBleiben;

    f->HTBitBtnJahrAnhaengenClick();
    EXPECT_EQ(skript.hinweise, QStringList{meldung});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DuengeJahr where BetriebsNr = %1").arg(b)), 1);
    EXPECT_EQ(f->dsJahr.state(), DsZustand::Insert);
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2021);
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("BeginDuengejahr")).asDate(), QDate(2020, 7, 1));
    DataSetAbbrechen(f->dsJahr);

    // An edited year that lacks its rows: its typed area stays.
    f->conDaten.ausfuehren(QStringLiteral("delete from Tiere_GVE where BetriebsNr = %1").arg(b));
    skript.hinweise.clear();
    const QString ackerland = QStringLiteral("select Ackerland from DuengeJahr where BetriebsNr = ?");
    const QVariant gespeichert = f->conDaten.wert(ackerland, {b});
    f->dsJahr.edit();
    f->dsJahr.fieldByName(QStringLiteral("Ackerland")).setAsFloat(55.5);
    EXPECT_FALSE(MitMeldung([&] { f->dsJahr.post(); }));
    EXPECT_EQ(skript.hinweise, QStringList{meldung});
    EXPECT_EQ(f->dsJahr.state(), DsZustand::Edit);
    EXPECT_EQ(f->dsJahr.fieldByName(QStringLiteral("Ackerland")).asFloat(), 55.5);
    EXPECT_EQ(f->conDaten.wert(ackerland, {b}), gespeichert);

    f->conDaten.ausfuehren(QStringLiteral("drop trigger gesperrt"));
    f->dsJahr.post();
    EXPECT_EQ(f->conDaten.wert(ackerland, {b}).toDouble(), 55.5);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = %1").arg(b)), arten);
}

// A first year whose period offset cannot be stored with the farm is not
// created at all: with the old offset it would get the wrong period.
TEST_F(BetriebeTest, FirstYearWhoseOffsetCannotBeStoredIsNotCreated)
{
    f->conDaten.ausfuehren(QStringLiteral("create temp trigger gesperrt before update of DuengejahrOffset on Betriebe "
                                          "begin select raise(abort, 'Versatz gesperrt'); end"));
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.07.18")));
    betriebAnlegen(skript, QStringLiteral("Hof Versatz"));
    const qlonglong b = betrieb();
    EXPECT_EQ(skript.hinweise,
              QStringList{Datenbankmeldung(SQLITE_CONSTRAINT_TRIGGER, QStringLiteral("Versatz gesperrt"))});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Betriebe where ID = %1 and Betriebsname = 'Hof Versatz'").arg(b)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DuengeJahr where BetriebsNr = %1").arg(b)), 0);
    EXPECT_TRUE(f->dsJahr.isEmpty());
}

TEST_F(BetriebeTest, CompactionSavesReplacesTheFileAndEndsTheProgram)
{
    f->conDaten.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (60, 'Hof F')"));
    // Free pages for the compaction to give back.
    f->conDaten.ausfuehren(QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, Kultur) "
                                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                          "select 60, 2000 + i % 20, 1, printf('%0400d', i) from n"));
    f->conDaten.ausfuehren(QStringLiteral("delete from GabenEntzuege where BetriebsNr = 60"));
    const qint64 vorher = QFileInfo(dir.filePath(Dateipflege::kDatenbank)).size();
    f->dsBetriebe.requery();
    f->dsBetriebe.last();
    f->dsBetriebe.edit();
    f->dsBetriebe.fieldByName(QStringLiteral("SitzOrt")).setAsString(QStringLiteral("ungespeichert"));
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("-1"))); // saving a farm without a year asks for one
    f->HTBitBtn4Click();
    EXPECT_TRUE(skript.fehlerTexte.isEmpty());
    EXPECT_FALSE(f->conDaten.Connected());
    const QString db = dir.filePath(Dateipflege::kDatenbank);
    EXPECT_FALSE(QFile::exists(Dateipflege::KomprimierDatei(db)));
    EXPECT_LT(QFileInfo(db).size(), vorher);
    DbConnection c;
    c.oeffnen(db, true);
    EXPECT_EQ(c.wert(QStringLiteral("select SitzOrt from Betriebe where ID = 60")).toString(), QStringLiteral("ungespeichert"));
    EXPECT_EQ(c.wert(QStringLiteral("select BetriebsNr from Merk")).toInt(), 60);
    EXPECT_EQ(c.wert(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    c.schliessen();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Terravimeter.01"))));
}

TEST_F(BetriebeTest, YearListOverNoYearStartsNoRowThatCannotBeSaved)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("-1")));
    betriebAnlegen(skript, QStringLiteral("Hof ohne Jahr"));
    // Entering the year panel or any edit of the empty list starts no row.
    EXPECT_THROW(f->dsJahr.edit(), DbAbort);
    EXPECT_EQ(f->dsJahr.state(), DsZustand::Browse);
    f->show();
    f->DBOKBitBtn21->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->dsJahr.state(), DsZustand::Browse);
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

TEST_F(BetriebeTest, YearThatCannotBeSavedDoesNotCostTheFarmAtExit)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
    betriebAnlegen(skript, QStringLiteral("Hof G"));
    const qlonglong b = betrieb();
    f->dsJahr.edit();
    f->dsJahr.fieldByName(QStringLiteral("Duengejahr")).clear(); // NOT NULL: cannot be saved
    f->dsBetriebe.edit();
    f->dsBetriebe.fieldByName(QStringLiteral("SitzOrt")).setAsString(QStringLiteral("Lindenau"));
    f->close();
    DbConnection c;
    c.oeffnen(dir.filePath(Dateipflege::kDatenbank), true);
    EXPECT_EQ(c.wert(QStringLiteral("select SitzOrt from Betriebe where ID = ?"), {b}).toString(), QStringLiteral("Lindenau"));
    EXPECT_EQ(c.wert(QStringLiteral("select BetriebsNr from Merk")).toLongLong(), b);
    EXPECT_EQ(c.wert(QStringLiteral("select Duengejahr from DuengeJahr where BetriebsNr = ?"), {b}).toInt(), 2019);
}

// Edits that cannot be saved at exit are named to the user with the
// reason, by "beenden" and by the compaction alike; the rest is still saved.
TEST_F(BetriebeTest, SavesThatFailAtExitAreReportedNotDropped)
{
    struct Fall {
        const char* name;
        std::function<void(TMainForm&)> beenden;
    };
    const Fall faelle[] = {{"beenden", [](TMainForm& w) { w.close(); }},
                           {"DB komprimieren und schließen", [](TMainForm& w) { w.HTBitBtn4Click(); }}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (!f)
            SetUp();
        SkriptDialoge skript;
        skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
        betriebAnlegen(skript, QStringLiteral("Hof G"));
        const qlonglong b = betrieb();
        f->conDaten.ausfuehren(QStringLiteral(
            "create temp trigger gesperrt before update of SitzOrt on Betriebe "
            "begin select raise(abort, 'Betrieb gesperrt'); end"));
        f->dsJahr.edit();
        f->dsJahr.fieldByName(QStringLiteral("Duengejahr")).clear(); // NOT NULL: cannot be saved
        f->dsBetriebe.edit();
        f->dsBetriebe.fieldByName(QStringLiteral("SitzOrt")).setAsString(QStringLiteral("Lindenau"));
        fall.beenden(*f);
        f.reset();
        ASSERT_EQ(skript.hinweise.size(), 1);
        EXPECT_EQ(skript.hinweise.first(),
                  QStringLiteral("Beim Beenden wurde nicht gespeichert:\n\n"
                                 "Die Änderungen am Düngejahr 2019 des Betriebs \"Hof G\":\n%1\n\n"
                                 "Die Änderungen am Betrieb \"Hof G\":\n%2")
                      .arg(Datenbankmeldung(SQLITE_CONSTRAINT_NOTNULL,
                                            QStringLiteral("NOT NULL constraint failed: DuengeJahr.Duengejahr")),
                           Datenbankmeldung(SQLITE_CONSTRAINT_TRIGGER, QStringLiteral("Betrieb gesperrt"))));
        DbConnection c;
        c.oeffnen(dir.filePath(Dateipflege::kDatenbank), false);
        // The settings row was still saved, and the backup written.
        EXPECT_EQ(c.wert(QStringLiteral("select BetriebsNr from Merk")).toLongLong(), b);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Terravimeter.01"))));
    }
}

// A new farm still being typed when the program ends, whose template copy
// fails: the exit names it once with the reason, and nothing of it is stored.
TEST_F(BetriebeTest, NewFarmThatFailsAtExitIsNamedOnceWithTheReason)
{
    const int vorher = anzahl(QStringLiteral("select count(*) from Betriebe"));
    f->conDaten.ausfuehren(QStringLiteral("create temp trigger gesperrt before insert on S_Kulturen "
                                          "begin select raise(abort, 'Kulturen gesperrt'); end"));
    SkriptDialoge skript;
    f->HTBitBtnBetriebAnlegenClick();
    f->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setAsString(QStringLiteral("Hof Spaet"));
    f->close();
    f.reset();
    EXPECT_EQ(skript.hinweise,
              QStringList{QStringLiteral("Beim Beenden wurde nicht gespeichert:\n\nDie Änderungen am Betrieb "
                                         "\"Hof Spaet\":\n")
                          + Datenbankmeldung(SQLITE_CONSTRAINT_TRIGGER, QStringLiteral("Kulturen gesperrt"))});
    EXPECT_TRUE(skript.modaleFenster.isEmpty());
    DbConnection c;
    c.oeffnen(dir.filePath(Dateipflege::kDatenbank), false);
    EXPECT_EQ(c.wert(QStringLiteral("select count(*) from Betriebe")).toInt(), vorher);
}

// A farm whose commit fails (with its copy) is not shown as saved: the user
// is told, the list shows what is stored, and no first year is asked for.
TEST_F(BetriebeTest, FarmWhoseCommitFailsIsReportedAndNotShownAsSaved)
{
    const int vorher = anzahl(QStringLiteral("select count(*) from Betriebe"));
    // A row the commit refuses, written with every new farm.
    f->conDaten.ausfuehren(QStringLiteral("PRAGMA foreign_keys = ON"));
    f->conDaten.ausfuehren(QStringLiteral("create table Eltern (id integer primary key)"));
    f->conDaten.ausfuehren(QStringLiteral(
        "create table Kind (x integer references Eltern(id) deferrable initially deferred)"));
    f->conDaten.ausfuehren(QStringLiteral(
        "create temp trigger sperren after insert on Betriebe begin insert into Kind values (42); end"));
    SkriptDialoge skript;
    f->HTBitBtnBetriebAnlegenClick();
    f->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setAsString(QStringLiteral("Hof Z"));
    // The save stops as a failed one does; the farm is being typed again.
    EXPECT_THROW(f->dsBetriebe.post(), DbAbort);
    EXPECT_FALSE(f->conDaten.inTransaktion());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Betriebe")), vorher);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from S_Kulturen where BetriebsNr not in (select ID from Betriebe)")), 0);
    EXPECT_EQ(f->dsBetriebe.state(), DsZustand::Insert);
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString(), QStringLiteral("Hof Z"));
    EXPECT_TRUE(f->dsBetriebe.fieldByName(QStringLiteral("ID")).isNull());
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Der Betrieb wurde nicht gespeichert.\n\n")
                                           + Datenbankmeldung(SQLITE_CONSTRAINT_FOREIGNKEY,
                                                              QStringLiteral("FOREIGN KEY constraint failed"))
                                           + kEingabenBleiben});
    EXPECT_TRUE(skript.modaleFenster.isEmpty()) << "asked for a year of a farm that is not there";
}

TEST_F(BetriebeTest, AppendingAYearToAnUnsavedNewFarmSavesTheFarmFirst)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2022"))).modal(datumEingeben(QStringLiteral("01.01.22")));
    betriebAnlegen(skript, QStringLiteral("Hof Alt"));
    const qlonglong alt = betrieb();

    f->HTBitBtnBetriebAnlegenClick();
    f->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setAsString(QStringLiteral("Hof Neu"));
    // The save asks for the first year; that is the year the button adds.
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.07.18")));
    f->HTBitBtnJahrAnhaengenClick();
    const qlonglong neu = betrieb();
    EXPECT_NE(neu, alt);
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString(), QStringLiteral("Hof Neu"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DuengeJahr where BetriebsNr = %1").arg(neu)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DuengeJahr where BetriebsNr = %1").arg(alt)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DuengeJahr where BetriebsNr = 0")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select DuengejahrOffset from Betriebe where ID = %1").arg(neu)), -184);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Programm Terravimeter - Betrieb: Hof Neu / Jahr: 2019"));
}

TEST_F(BetriebeTest, PartOfPlaceListFollowsThePlace)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("-1")));
    betriebAnlegen(skript, QStringLiteral("Hof H"));
    // Without a place the part-of-place list is empty.
    f->cbbOrtsteilEnter();
    EXPECT_TRUE(f->dsOrtsteil.isEmpty());
    f->cbbOrtsteilExit();

    ASSERT_FALSE(f->dsOrt.isEmpty());
    f->dsOrt.setRecNo(2);
    f->cbbOrtClick();
    const QVariant ort = f->dsOrt.fieldByName(QStringLiteral("OrtsNr")).value();
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("SitzOrtNr")).value(), ort);
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("SitzOrt")).asString(), f->dsOrt.fieldByName(QStringLiteral("Ort")).asString());
    f->dsBetriebe.fieldByName(QStringLiteral("SitzPLZ")).setAsString(QStringLiteral("eigene"));
    f->dsBetriebe.fieldByName(QStringLiteral("SitzOrtsTeil")).setAsString(QStringLiteral("eigener Teil"));

    f->cbbOrtsteilEnter();
    ASSERT_FALSE(f->dsOrtsteil.isEmpty());
    for (int z = 0; z < f->dsOrtsteil.recordCount(); ++z)
        EXPECT_EQ(f->dsOrtsteil.wertInZeile(z, f->dsOrtsteil.fieldByName(QStringLiteral("OrtsNr")).index()), ort);
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("SitzPLZ")).asString(), QStringLiteral("eigene"));
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("SitzOrtsTeil")).asString(), QStringLiteral("eigener Teil"));

    f->cbbOrtsteilClick();
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("SitzOrtsTeil")).asString(), f->dsOrtsteil.fieldByName(QStringLiteral("ORTSTEIL")).asString());
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("SitzPLZ")).asString(), f->dsOrtsteil.fieldByName(QStringLiteral("PLZ")).asString());
    const int gefiltert = f->dsOrtsteil.recordCount();
    f->cbbOrtsteilExit();
    EXPECT_GT(f->dsOrtsteil.recordCount(), gefiltert);
}

// Name and postcode of the seat's part of place go with its number however
// the box writes it (filled in on entry, picked, Esc), and a part of another
// place is not kept. Shipped places: Birkenhagen (3) with its first part
// Birkenhagen (7, 17312); Ostholm (1) with Nordfeld (3, 17302) first in German
// order and Ostholm-Hafen (2, 17301); Heidekrug (9) belongs to Birkenhagen.
TEST_F(BetriebeTest, PartOfPlaceFollowsItsNumberAndItsPlace)
{
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));

    auto aktivieren = [&] {
        // The offscreen platform leaves a closed list the active window.
        if (QApplication::activeWindow() != f.get()) {
            f->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        }
    };
    auto eintreten = [&](QComboBox* box) {
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        box->hidePopup();
        QCoreApplication::processEvents();
        aktivieren();
    };
    auto waehlen = [&](QComboBox* box, const QString& text) {
        eintreten(box);
        const int zeile = box->findText(text);
        ASSERT_GE(zeile, 0) << text.toStdString();
        box->showPopup();
        QAbstractItemView* liste = box->view();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(zeile, 0)).center());
        QCoreApplication::processEvents();
        aktivieren();
        // As on a desktop, the focus is back in the box when its list closes.
        if (!QApplication::focusWidget())
            box->setFocus(Qt::PopupFocusReason);
        QCoreApplication::processEvents();
    };
    auto feld = [&](const char* name) { return f->dsBetriebe.fieldByName(QString::fromLatin1(name)).value(); };
    auto imPanel = [&] { return QVariantList{feld("SitzOrtsTeilNr"), feld("SitzOrtsTeil"), feld("SitzPLZ")}; };
    auto speichern = [&] {
        f->DBGridBetriebe->setFocus(Qt::TabFocusReason); // leaving the panel saves
        QCoreApplication::processEvents();
        aktivieren();
        EXPECT_EQ(f->dsBetriebe.state(), DsZustand::Browse);
    };
    auto gespeichert = [&] {
        std::vector<std::string> werte;
        for (const char* spalte : {"SitzOrtsTeilNr", "SitzOrtsTeil", "SitzPLZ"}) {
            const QVariant v = f->conDaten.wert(
                QStringLiteral("select %1 from Betriebe where ID = ?").arg(QString::fromLatin1(spalte)), {betrieb()});
            werte.push_back((v.isNull() ? QStringLiteral("(leer)") : v.toString()).toStdString());
        }
        return werte;
    };
    auto* ort = qobject_cast<QComboBox*>(f->cbbOrt);
    auto* teil = qobject_cast<QComboBox*>(f->cbbOrtsteil);
    ASSERT_TRUE(ort && teil);

    // A new farm: the part filled in on entry brings its name and postcode.
    QTest::mouseClick(f->HTBitBtnBetriebAnlegen, Qt::LeftButton);
    QTest::keyClicks(f->edtBetriebsname, QStringLiteral("Hof am Moor"));
    waehlen(ort, QStringLiteral("Birkenhagen"));
    eintreten(teil);
    EXPECT_EQ(teil->currentText(), QStringLiteral("Birkenhagen"));
    EXPECT_EQ(imPanel(), (QVariantList{7, QStringLiteral("Birkenhagen"), QStringLiteral("17312")}));
    speichern();
    EXPECT_EQ(gespeichert(), (std::vector<std::string>{"7", "Birkenhagen", "17312"}));

    // Moved to another place: the old part goes at once, and tabbing through
    // the part box fills in the new place's first part.
    waehlen(ort, QStringLiteral("Ostholm"));
    EXPECT_EQ(imPanel(), (QVariantList{QVariant(), QVariant(), QVariant()}));
    EXPECT_EQ(teil->currentText(), QString());
    eintreten(teil);
    speichern();
    EXPECT_EQ(gespeichert(), (std::vector<std::string>{"3", "Nordfeld", "17302"}));

    // A pick; Esc brings back the part of the entry with its postcode.
    waehlen(teil, QStringLiteral("Ostholm-Hafen"));
    speichern();
    EXPECT_EQ(gespeichert(), (std::vector<std::string>{"2", "Ostholm-Hafen", "17301"}));
    waehlen(teil, QStringLiteral("Nordfeld"));
    EXPECT_EQ(imPanel(), (QVariantList{3, QStringLiteral("Nordfeld"), QStringLiteral("17302")}));
    QTest::keyClick(teil, Qt::Key_Escape);
    EXPECT_EQ(imPanel(), (QVariantList{2, QStringLiteral("Ostholm-Hafen"), QStringLiteral("17301")}));
    speichern();

    // Moved without entering the part box: saved without a part, which the
    // panel shows as missing.
    waehlen(ort, QStringLiteral("Kranichwerder"));
    speichern();
    EXPECT_EQ(gespeichert(), (std::vector<std::string>{"(leer)", "(leer)", "(leer)"}));

    // A part of another place stored by an older file: entering the box
    // replaces it with a part of the farm's own place.
    f->conDaten.ausfuehren(QStringLiteral("update Betriebe set SitzOrtNr = 1, SitzOrt = 'Ostholm', SitzOrtsTeilNr = 9, "
                                          "SitzOrtsTeil = 'Heidekrug', SitzPLZ = '17312' where ID = ?"),
                           {betrieb()});
    const qlonglong b = betrieb();
    f->dsBetriebe.requery();
    ASSERT_TRUE(f->dsBetriebe.locate(QStringLiteral("ID"), b));
    eintreten(teil);
    speichern();
    EXPECT_EQ(gespeichert(), (std::vector<std::string>{"3", "Nordfeld", "17302"}));
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

// The title names the farm as saved: a rename shows once it is saved, a
// cancelled one never.
TEST_F(BetriebeTest, TitleFollowsARenamedFarm)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
    betriebAnlegen(skript, QStringLiteral("Hof Alt"));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Programm Terravimeter - Betrieb: Hof Alt / Jahr: 2019"));

    auto umbenennen = [&](const QString& name) {
        f->edtBetriebsname->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        qobject_cast<QLineEdit*>(f->edtBetriebsname)->selectAll();
        QTest::keyClicks(f->edtBetriebsname, name);
    };
    umbenennen(QStringLiteral("Hof Neu"));
    QTest::mouseClick(f->btnBetriebOK, Qt::LeftButton); // leaving the panel saves
    QCoreApplication::processEvents();
    EXPECT_EQ(f->dsBetriebe.state(), DsZustand::Browse);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Programm Terravimeter - Betrieb: Hof Neu / Jahr: 2019"));

    umbenennen(QStringLiteral("Hof Verworfen"));
    f->HTBitBtn6Click(); // "Abbruch"
    QCoreApplication::processEvents();
    EXPECT_EQ(f->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString(), QStringLiteral("Hof Neu"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Programm Terravimeter - Betrieb: Hof Neu / Jahr: 2019"));
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

TEST_F(BetriebeTest, LivestockUnitsOfAKindHeldInSeveralTemplateYearsComeOnce)
{
    f->conDaten.ausfuehren(QStringLiteral("insert into Tiere_GVE (BetriebsNr, Duengejahr, T_NR, Bezeichnung, GVE) "
                                          "select 1, 2015, T_NR, Bezeichnung, GVE from Tiere_GVE where BetriebsNr = 1"));
    const int arten = anzahl(QStringLiteral("select count(distinct T_NR) from Tiere_GVE where BetriebsNr = 1"));
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
    betriebAnlegen(skript, QStringLiteral("Hof I"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = %1").arg(betrieb())), arten);
}

TEST_F(BetriebeTest, UserCreatesFarmAndFillsTheYearThroughThePanels)
{
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));

    QTest::mouseClick(f->HTBitBtnBetriebAnlegen, Qt::LeftButton);
    auto* name = qobject_cast<QLineEdit*>(f->edtBetriebsname);
    ASSERT_TRUE(name && name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("Hof Auenblick"));
    auto* eu = f->findChild<QLineEdit*>(QStringLiteral("edtEU_NUMMER"));
    eu->setFocus();
    QTest::keyClicks(eu, QStringLiteral("DE0123456789"));
    QTest::mouseClick(f->btnBetriebOK, Qt::LeftButton); // leaving the panel saves
    QCoreApplication::processEvents();
    EXPECT_EQ(f->dsBetriebe.state(), DsZustand::Browse);
    const qlonglong b = betrieb();
    EXPECT_EQ(f->conDaten.wert(QStringLiteral("select Betriebsname from Betriebe where ID = ?"), {b}).toString(),
              QStringLiteral("Hof Auenblick"));
    ASSERT_EQ(f->dsJahr.recordCount(), 1);
    // The year creation put the focus on the arable land.
    ASSERT_EQ(f->focusWidget(), f->edtAckerland);

    auto tippen = [&](const char* feld, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(feld));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    };
    tippen("edtAckerland", QStringLiteral("50,5"));
    tippen("edtGruenland", QStringLiteral("20"));
    tippen("edtBrache", QStringLiteral("3"));
    tippen("edtGFFlaecheAckerfutter", QStringLiteral("30"));
    tippen("edtGFFlaecheGruenland", QStringLiteral("10"));
    QTest::mouseClick(f->DBOKBitBtn21, Qt::LeftButton);
    EXPECT_EQ(f->dsJahr.state(), DsZustand::Browse);
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(f->conDaten.wert(QStringLiteral("select Betriebsgroesse from DuengeJahr where BetriebsNr = ?"), {b}).toDouble(), 70.5);
    EXPECT_DOUBLE_EQ(f->dsJahr.fieldByName(QStringLiteral("GFZuschlagProzent")).asFloat(), 17.5);
    EXPECT_EQ(f->focusWidget(), f->DBGridJahre);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Programm Terravimeter - Betrieb: Hof Auenblick / Jahr: 2019"));

    // An emptied area is reported after the save attempt.
    tippen("edtBrache", QString());
    QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("edtBrache")), Qt::Key_Backspace);
    f->dsJahr.fieldByName(QStringLiteral("Brache")).clear();
    QTest::mouseClick(f->DBOKBitBtn21, Qt::LeftButton);
    EXPECT_TRUE(skript.hinweise.contains(QStringLiteral("Bitte geben Sie für Ackerland, Grünland und Brache einen gültigen Wert ein.")));
}

TEST_F(BetriebeTest, PreselectionOpensForTheCurrentFarmAndItsMarksReachTheFarmOnly)
{
    SkriptDialoge skript;
    // Without a farm the button asks for one first.
    f->btnVA->click();
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Bitte erst einen Betrieb anlegen.")});
    skript.modal(jahrEingeben(QStringLiteral("2024"))).modal(datumEingeben(QStringLiteral("01.01.24")));
    betriebAnlegen(skript, QStringLiteral("Hof Lindenau"));
    const qlonglong b = betrieb();
    skript.modal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("VorauswahlForm"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Vorauswahl"));
        d.show();
        // Double click on the first crop, then "beenden".
        auto* gitter = d.findChild<tv::DatenGitter*>(QStringLiteral("DBGrdAuswahlFrucht"));
        const QRect r = gitter->visualRect(gitter->model()->index(0, 1));
        QTest::mouseDClick(gitter->viewport(), Qt::LeftButton, {}, r.center());
        d.findChild<QPushButton*>(QStringLiteral("btnBeenden"))->click();
        return d.result();
    });
    f->btnVA->click();
    EXPECT_TRUE(skript.skriptVerbraucht());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from S_Kulturen where Auswahl = 1 and BetriebsNr = %1").arg(b)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from S_Kulturen where Auswahl = 1 and BetriebsNr <> %1").arg(b)), 0);
    EXPECT_EQ(skript.hinweise.size(), 1);
}

// Focus that goes into a popup, a message box or another window of the
// program and comes back is no exit from a panel: the new farm is not saved
// (no template copy, no question for a first year) and the year stays in
// edit mode. Each bound control is left that way through real windows.
TEST_F(BetriebeTest, PopupsMessageBoxesAndOtherWindowsAreNoPanelExit)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
    betriebAnlegen(skript, QStringLiteral("Hof mit Jahr"));
    ASSERT_EQ(f->dsJahr.recordCount(), 1);

    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTest::mouseClick(f->HTBitBtnBetriebAnlegen, Qt::LeftButton);
    ASSERT_EQ(f->dsBetriebe.state(), DsZustand::Insert);
    QTest::keyClicks(f->edtBetriebsname, QStringLiteral("Hof Auenblick"));

    auto anderesFenster = [&](QWidget* fenster) {
        fenster->show();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster));
        fenster->close();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QTest::qWait(20); // late activation events of the closed window
    };
    struct Fall {
        const char* panel;
        DbDataSet* ds;
        DsZustand zustand;
    };
    for (const Fall& fall : {Fall{"PanelBetrieb", &f->dsBetriebe, DsZustand::Insert},
                             Fall{"PanelJahr", &f->dsJahr, DsZustand::Edit}}) {
        auto* panel = f->findChild<QWidget*>(QString::fromLatin1(fall.panel));
        ASSERT_TRUE(panel);
        const qsizetype modaleVorher = skript.modaleFenster.size();
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            const bool eingabe = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
            if (!eingabe || !w->isVisible() || w->focusPolicy() == Qt::NoFocus || qobject_cast<QLineEdit*>(w->parentWidget()))
                continue;
            if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
                continue;
            if (qobject_cast<QComboBox*>(w->parentWidget()))
                continue; // the edit inside a combo box
            SCOPED_TRACE(w->objectName().toStdString());
            // Reached by the keyboard: Enter from the control before it.
            QWidget* vorher = w->previousInFocusChain();
            while (vorher && (!vorher->isVisible() || !(vorher->focusPolicy() & Qt::TabFocus)))
                vorher = vorher->previousInFocusChain();
            if (vorher && panel->isAncestorOf(vorher) && qobject_cast<QLineEdit*>(vorher)) {
                vorher->setFocus(Qt::TabFocusReason);
                QTest::keyClick(vorher, Qt::Key_Return);
            }
            auto* kombi = qobject_cast<QComboBox*>(w);
            // A lookup box opens its list when entered.
            auto listeOffen = [kombi] { return kombi && kombi->view()->isVisible(); };
            if (!w->hasFocus() && !listeOffen())
                w->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_TRUE(w->hasFocus() || listeOffen());
            EXPECT_EQ(fall.ds->state(), fall.zustand);

            // The control's own popup (a combo box's list) or a context menu.
            if (kombi) {
                kombi->showPopup();
                QCoreApplication::processEvents();
                EXPECT_TRUE(kombi->view()->isVisible());
                kombi->hidePopup();
            } else {
                std::unique_ptr<QMenu> menue(qobject_cast<QLineEdit*>(w)->createStandardContextMenu());
                menue->popup(w->mapToGlobal(QPoint(4, 4)));
                QCoreApplication::processEvents();
                EXPECT_TRUE(QApplication::activePopupWidget() == menue.get());
                menue->close();
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(fall.ds->state(), fall.zustand);

            // A message box and another window of the program.
            QMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"), QStringLiteral("Hinweis"),
                            QMessageBox::Ok, f.get());
            anderesFenster(&box);
            QWidget fenster(f.get(), Qt::Window);
            fenster.resize(200, 100);
            anderesFenster(&fenster);
            EXPECT_EQ(fall.ds->state(), fall.zustand);
            EXPECT_EQ(skript.modaleFenster.size(), modaleVorher) << skript.modaleFenster.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(skript.fragen.isEmpty());
        }
        if (fall.ds == &f->dsBetriebe) {
            // Still unsaved, then saved by a real exit: the grid.
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Betriebe where Betriebsname = 'Hof Auenblick'")), 0);
            skript.modal(jahrEingeben(QStringLiteral("-1")));
            f->DBGridBetriebe->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(f->dsBetriebe.state(), DsZustand::Browse);
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Betriebe where Betriebsname = 'Hof Auenblick'")), 1);
            // The year panel works on the first farm's year again.
            f->dsBetriebe.first();
            f->activateWindow(); // the progress window of the copy took the activation
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
            f->edtAckerland->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            ASSERT_EQ(f->dsJahr.state(), DsZustand::Edit);
        }
    }
}

// The material-flow button opens the material-flow window modally for the
// current farm and year; its title names both.
TEST_F(BetriebeTest, MaterialFlowButtonOpensItsWindow)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.07.18")));
    betriebAnlegen(skript, QStringLiteral("Hof E"));
    ASSERT_FALSE(f->dsJahr.isEmpty());
    QString titel;
    skript.modal([&](QDialog& d) {
        // Shown, the window opens its datasets for the farm and year.
        d.show();
        QCoreApplication::processEvents();
        titel = d.windowTitle();
        d.accept();
        return int(QDialog::Accepted);
    });
    f->btnHoftorBilanzClick();
    EXPECT_EQ(skript.modaleFenster.last(), QStringLiteral("HoftorBilanzForm"));
    EXPECT_EQ(titel, QStringLiteral("Stoffstrombilanz  Betrieb: Hof E    Jahr: 2019"));
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
}

namespace {

// Every file of a folder with its contents.
std::map<QString, QByteArray> dateien(const QString& verzeichnis)
{
    std::map<QString, QByteArray> alle;
    for (const QString& n : QDir(verzeichnis).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(QDir(verzeichnis).filePath(n));
        alle[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nicht lesbar>");
    }
    return alle;
}

} // namespace

// Without an open database, whatever kept it from opening at start, every
// button that works on it says so, naming the file, and does nothing else: no
// question, no window, no file written, moved or changed, at the exit
// neither. The cancel buttons, with nothing to drop, say nothing.
TEST(BetriebeOhneDatenbank, EveryButtonThatNeedsTheDatabaseSaysThatNoneIsOpen)
{
    struct Zustand {
        const char* name;
        // Prepares the database file in the folder; may hold it open.
        std::function<void(const QString& db, std::optional<DbConnection>& halter)> herrichten;
        // What the start's box says of the file in its first paragraph, and
        // whether the box said more.
        const char* grund;
        const char* mehr;
    };
    const Zustand zustaende[] = {
        {"neither database nor shipped file", [](const QString&, std::optional<DbConnection>&) {},
         "Die Datenbank \"%1\" wurde im Programmverzeichnis nicht gefunden.",
         " Beim nächsten Start zeigt das Programm die ganze Meldung wieder."},
        {"another program's file",
         [](const QString& db, std::optional<DbConnection>&) {
             TestDatenbank::ausfuehren(db, QStringLiteral("create table Kunden (ID integer primary key, Name text);"
                                                          "insert into Kunden values (1, 'Meier');"));
         },
         "Die Datei \"%1\" ist keine Datenbank dieses Programms: ihr fehlen die Tabellen Merk und Betriebe.",
         " Beim nächsten Start zeigt das Programm die ganze Meldung wieder."},
        {"the database held by another copy of the program",
         [](const QString& db, std::optional<DbConnection>& halter) {
             ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), db));
             QFile(db).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             halter.emplace();
             halter->oeffnen(db, true);
         },
         "Die Datenbank \"%1\" wird bereits von einem anderen Programm verwendet.", ""},
    };
    for (const Zustand& zustand : zustaende) {
        SCOPED_TRACE(zustand.name);
        QTemporaryDir dir;
        const QString db = dir.filePath(Dateipflege::kDatenbank);
        // A backup and a killed compaction's copy, which a compaction run
        // meanwhile would put aside.
        for (const char* n : {"Terravimeter.01", "Terravimeter.$$$"}) {
            QFile f(dir.filePath(QString::fromLatin1(n)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(n);
        }
        std::optional<DbConnection> halter;
        zustand.herrichten(db, halter);
        const auto vorher = dateien(dir.path());

        SkriptDialoge skript;
        skript.modal(grussOK);
        {
            TMainForm f(dir.path());
            f.Starten();
            ASSERT_FALSE(f.dsBetriebe.active());
            ASSERT_EQ(skript.fehlerTexte.size(), 1);
            // The start's box cannot be shown again: each button repeats its
            // reason (not found, refused, held).
            const QString keineDatenbank =
                QStringLiteral("Es ist keine Datenbank geöffnet. Beim Programmstart wurde gemeldet:\n\n%1\n\nBitte "
                               "beenden Sie das Programm, beheben Sie den Grund und starten Sie das Programm neu.")
                    .arg(QString::fromUtf8(zustand.grund).arg(QDir::toNativeSeparators(db)))
                + QString::fromUtf8(zustand.mehr);
            EXPECT_TRUE(skript.fehlerTexte.first().startsWith(QString::fromUtf8(zustand.grund).arg(QDir::toNativeSeparators(db))))
                << skript.fehlerTexte.first().toStdString();
            const std::pair<const char*, QPushButton*> brauchen[] = {
                {"Betrieb neu anlegen", f.HTBitBtnBetriebAnlegen},
                {"Betrieb löschen", f.HTBitBtnBetriebLoeschen},
                {"Jahr anhängen", f.HTBitBtnJahrAnhaengen},
                {"Jahr löschen", f.HTBitBtnJahrLoeschen},
                {"Vorauswahl", f.btnVA},
                {"Flächenbilanz", f.btnFLBilanz},
                {"Übergabe Stoffstrombilanz", f.btnDatenNachStoffstromExport},
                {"Stoffstrombilanz", f.btnHoftorBilanz},
                {"DB komprimieren und schließen", f.HTBitBtn4},
                {"OK of the farm panel", f.btnBetriebOK},
                {"OK of the year panel", f.DBOKBitBtn21},
            };
            for (const auto& [name, knopf] : brauchen) {
                SCOPED_TRACE(name);
                skript.hinweise.clear();
                knopf->click();
                EXPECT_EQ(skript.hinweise, QStringList{keineDatenbank});
            }
            skript.hinweise.clear();
            f.HTBitBtn6->click();
            f.DBOKBitBtnJahrAbbruch->click();
            EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dateien(dir.path()), vorher);
        }
        EXPECT_EQ(skript.fehlerTexte.size(), 1);
        EXPECT_TRUE(skript.fragen.isEmpty());
        EXPECT_EQ(skript.modaleFenster, QStringList{QStringLiteral("GrussForm")});
        EXPECT_EQ(dateien(dir.path()), vorher);
    }
}

namespace {

// A button of the main window and what its click opens: the name of the
// modal window, or nothing for the button that closes the program.
struct KnopfFall {
    const char* name;
    THTBitBtn* TMainForm::*knopf;
    const char* fenster;
};

class KlickAusDemBetrieb : public BetriebeTest, public ::testing::WithParamInterface<KnopfFall> {};

} // namespace

// A name is being typed; the click on a button arrives as a touchpad taps,
// press and release together. The press leaves the farm panel, whose save
// flushes the keyboard while the release waits: the click still acts once,
// the farm is saved once, and no button stays down.
TEST_P(KlickAusDemBetrieb, TapOnAButtonWhileTheFarmIsEditedActsOnce)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
    betriebAnlegen(skript, QStringLiteral("Hof Tal"));
    ASSERT_FALSE(f->dsJahr.isEmpty());
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    int gespeichert = 0;
    const auto nachDemSpeichern = f->dsBetriebe.afterPost;
    f->dsBetriebe.afterPost = [&](DbDataSet& ds) {
        ++gespeichert;
        nachDemSpeichern(ds);
    };
    const qlonglong b = betrieb();

    auto* name = qobject_cast<QLineEdit*>(f->edtBetriebsname);
    ASSERT_TRUE(name);
    name->setFocus(Qt::MouseFocusReason);
    name->end(false);
    QTest::keyClick(name, Qt::Key_E);
    ASSERT_EQ(f->dsBetriebe.state(), DsZustand::Edit);

    const KnopfFall& fall = GetParam();
    QStringList geoeffnet;
    if (*fall.fenster)
        skript.modal([&](QDialog& d) {
            geoeffnet << d.objectName();
            return int(QDialog::Accepted);
        });
    THTBitBtn* knopf = f.get()->*fall.knopf;
    ASSERT_NO_FATAL_FAILURE(inSicht(knopf));
    Fenstereingabe::tippen(knopf);
    Fenstereingabe::abarbeiten();

    if (*fall.fenster)
        EXPECT_EQ(geoeffnet, QStringList{QString::fromLatin1(fall.fenster)});
    else
        EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(knopf->isDown());
    EXPECT_EQ(gespeichert, 1);
    f.reset(); // the file as the program leaves it
    DbConnection datei;
    datei.oeffnen(dir.filePath(Dateipflege::kDatenbank), true);
    EXPECT_EQ(datei.wert(QStringLiteral("select Betriebsname from Betriebe where ID = ?"), {b}).toString(),
              QStringLiteral("Hof Tale"));
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(skript.skriptVerbraucht());
}

INSTANTIATE_TEST_SUITE_P(
    Hauptfenster, KlickAusDemBetrieb,
    ::testing::Values(KnopfFall{"Flaechenbilanz", &TMainForm::btnFLBilanz, "FlaechenBilanzForm"},
                      KnopfFall{"Stoffstrombilanz", &TMainForm::btnHoftorBilanz, "HoftorBilanzForm"},
                      KnopfFall{"Vorauswahl", &TMainForm::btnVA, "VorauswahlForm"},
                      KnopfFall{"Info", &TMainForm::HTBitBtn5, "HinweisForm"},
                      KnopfFall{"beenden", &TMainForm::btnProgrammBeenden, ""}),
    [](const ::testing::TestParamInfo<KnopfFall>& info) { return std::string(info.param.name); });

// A double click (or a double tap) on "Betrieb neu anlegen" with a farm
// current: the first click starts a new farm, the second press leaves it, so
// it is saved and the question for its first year comes up as a real modal
// window while that press is being handled. Answered with "-1", the second
// click still acts: a new farm is being entered again, and the button is
// not left drawn pressed.
TEST_F(BetriebeTest, DoubleClickOnNewFarmWhoseSecondPressAsksForTheFirstYearActsTwice)
{
    SkriptDialoge skript;
    skript.modal(jahrEingeben(QStringLiteral("2019"))).modal(datumEingeben(QStringLiteral("01.01.19")));
    betriebAnlegen(skript, QStringLiteral("Hof Tal"));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    const int vorher = anzahl(QStringLiteral("select count(*) from Betriebe"));

    int gefragt = 0;
    skript.modal([&](QDialog& d) {
        ++gefragt;
        EXPECT_EQ(d.objectName(), QStringLiteral("Jahreseingabe"));
        // Typed and confirmed by a tap once the window shows; should that
        // not happen, it closes itself and the test fails instead of hanging.
        QTimer::singleShot(0, &d, [&d] {
            d.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(QStringLiteral("-1"));
            Fenstereingabe::tippen(d.findChild<QPushButton*>(QStringLiteral("OKButton")));
        });
        QTimer::singleShot(5000, &d, &QDialog::reject);
        return d.exec();
    });
    THTBitBtn* knopf = f->HTBitBtnBetriebAnlegen;
    ASSERT_NO_FATAL_FAILURE(inSicht(knopf));
    Fenstereingabe::doppelklick(knopf);
    Fenstereingabe::abarbeiten();

    EXPECT_EQ(gefragt, 1);
    EXPECT_FALSE(knopf->isDown());
    EXPECT_EQ(f->dsBetriebe.state(), DsZustand::Insert) << "the second click starts a new farm";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Betriebe")), vorher + 1) << "the first one is saved";
    EXPECT_TRUE(skript.skriptVerbraucht());
}
