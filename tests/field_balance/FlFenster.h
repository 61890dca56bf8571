#pragma once

// The field-balance window as a user meets it: the main window started on a
// copy of the shipped database, a farm created through it with the year
// 2020 (arable land 40.4 ha, grassland 10.2 ha, roughage areas 30 ha field
// forage and 10 ha grassland: factor 1.15 + 0.1 x 10/40 = 1.175), and one own
// entry selected in each master list, with the contents below. The window is
// shown (not modally), so a test clicks and types into it.
//
//   crop "_Testweizen"    HP 1.8 N, 0.35 P, 0.5 K per dt; by-product
//                          "Nebenprodukt" 0.5 N (P, K empty); ratio 0.8
//   legume "_Testerbse"    3.5 kg N per dt FM, 100 kg N per ha
//   mineral "_Testdünger"  20 % N, 8.5 % P, 16.5 % K
//   manure "_Rindergülle"  5 kg N, no application loss (-> 10 %, net 4.5);
//                          1 P, 3 K
//   other "_Kompost"       6 kg N, no application loss (-> 0 %); 1.2 P, 2 K
//   material "_Kalk"       10 N, 4 P, 6 K per t
//   animal "_Milchkuh"     120 N, 17 P, 110 K per place and year; losses:
//                          pasture 25 %, solid manure stall and field 40 %
//                          (stall 20 %), slurry stall and field 25 % before
//                          2020, 30 % from 2020 (stall 15 %); roughage 100 N,
//                          15 P, 120 K; ruminant
//   roughage "_Heu"        5 N, 1 P, 6.4 K per t FM

#include "field_balance/FlaechenBilanzUnit.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "shell/Dateipflege.h"
#include "shell/Freischaltung.h"
#include "shell/MainUnit.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

inline QString FlStammdatenSql(qlonglong b)
{
    return QStringLiteral(
               "update S_Kulturen set Auswahl = 0 where BetriebsNr = %1;"
               "update S_Leguminosen set Auswahl = 0 where BetriebsNr = %1;"
               "update S_MinDung set Auswahl = 0 where BetriebsNr = %1;"
               "update S_OrgDung set Auswahl = 0 where BetriebsNr = %1;"
               "update S_Tiere set Auswahl = 0 where BetriebsNr = %1;"
               "update S_GrobFutter set Auswahl = 0 where BetriebsNr = %1;"
               "insert into S_Kulturen (BetriebsNr, FA_GRUPPE, FA_NR, KULTUR, HP_NP_Verh, HP_TM, NPGP_TM, HP_N, HP_P, "
               " HP_K, NPGP_N, NPGP_P, NPGP_K, PRODUKT_2, Auswahl, Herkunft_Nr)"
               " values (%1, 999, 900001, '_Testweizen', 0.8, 86, 86, 1.8, 0.35, 0.5, 0.5, null, null, 'Nebenprodukt', 1, 1);"
               "insert into S_Leguminosen (BetriebsNr, FA_NR, Kultur, N_Bindung_ha, N_Bindung_dt_FM, Auswahl, Herkunft_Nr)"
               " values (%1, 900002, '_Testerbse', 100, 3.5, 1, 2);"
               "insert into S_MinDung (BetriebsNr, Duengemittel, DuengeMittelNr, DuengerGruppe, N, P, K, Auswahl, Herkunft_Nr)"
               " values (%1, '_Testdünger', 900003, 'N-Dünger', 20, 8.5, 16.5, 1, 3);"
               "insert into S_OrgDung (BetriebsNr, OrgDngNummer, OrgDngGrpNummer, OrgDng, TM, NT, P, K, Abzug, D_Kuerzel,"
               " Biogasverluste, Aufbringverluste, Aufbringverluste2020, Auswahl, Herkunft_Nr)"
               " values (%1, 900004, 1, '_Rindergülle', 8, 5, 1, 3, null, 'RG', 0, 15, 12, 1, 1),"
               " (%1, 900006, 5, '_Kompost', 60, 6, 1.2, 2, null, 'KO', 0, 0, 0, 1, 2);"
               "insert into S_AndereStoffe (StoffNr, BetriebsNr, Stoff, StoffGruppe, StoffGruppeNr, N, P, K, Herkunft_Nr)"
               " values (900007, %1, '_Kalk', 'Bodenhilfsstoffe', 2, 10, 4, 6, 3);"
               "insert into S_Tiere (BetriebsNr, TA_NR, TIERART, N_ANFALL, P_ANFALL, K_ANFALL, VERLUST_STALL_STALLMIST,"
               " VERLUST_STALL_GUELLE, VERLUST_STALL_FELD_STALLMIST, VERLUST_STALL_FELD_GUELLE,"
               " VERLUST_STALL_FELD_GUELLE_2020, VERLUST_WEIDE, KATEGORIE_JAHR, GROBFUTTER_N, GROBFUTTER_P, GROBFUTTER_K,"
               " IsGrobfutterfresser, Auswahl)"
               " values (%1, 900008, '_Milchkuh', 120, 17, 110, 80, 85, 60, 75, 70, 25, 'Tierplatz', 100, 15, 120, 1, 1);"
               "insert into S_GrobFutter (BetriebsNr, MICODE, MIBEZ, MI_TM, MI_N, MI_P, MI_K, Auswahl, Herkunft_Nr)"
               " values (%1, 900009, '_Heu', 86, 5, 1, 6.4, 1, 1);")
        .arg(b);
}

class FlFensterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TMainForm> haupt;
    std::unique_ptr<Hauptfensterdaten> daten;
    std::unique_ptr<TFlaechenBilanzForm> f;
    qlonglong betrieb = 0;

    void SetUp() override
    {
        const QString db = dir.filePath(Dateipflege::kDatenbank);
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), db));
        QFile(db).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const int32_t k = RechnerKennung();
        TestDatenbank::ausfuehren(db, QStringLiteral("update Merk set FN = %1, FC = %2").arg(k).arg(Freischaltung::Pruefwert(k)));
        SkriptDialoge skript;
        skript.modal([](QDialog&) { return int(QDialog::Accepted); }); // greeting
        haupt = std::make_unique<TMainForm>(dir.path());
        haupt->Starten();
        ASSERT_TRUE(haupt->dsBetriebe.active());
        skript.modal([](QDialog& d) {
                  d.findChild<QLineEdit*>(QStringLiteral("Edit"))->setText(QStringLiteral("2020"));
                  d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
                  return d.result();
              })
            .modal([](QDialog& d) {
                auto* e = d.findChild<QLineEdit*>(QStringLiteral("edtDatum"));
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, QStringLiteral("01.07.19"));
                d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                return d.result();
            });
        haupt->HTBitBtnBetriebAnlegenClick();
        haupt->dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setAsString(QStringLiteral("Hof Lindenau"));
        haupt->dsBetriebe.fieldByName(QStringLiteral("EU_NUMMER")).setAsString(QStringLiteral(" DE123 "));
        haupt->dsBetriebe.post();
        betrieb = haupt->dsBetriebe.fieldByName(QStringLiteral("ID")).asInteger();
        ASSERT_EQ(haupt->dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2020);
        tv::DbDataSet& j = haupt->dsJahr;
        j.edit();
        j.fieldByName(QStringLiteral("Ackerland")).setAsFloat(40.4);
        j.fieldByName(QStringLiteral("Gruenland")).setAsFloat(10.2);
        j.fieldByName(QStringLiteral("Brache")).setAsFloat(0);
        j.fieldByName(QStringLiteral("GFFlaecheAckerfutter")).setAsFloat(30);
        j.fieldByName(QStringLiteral("GFFlaecheGruenland")).setAsFloat(10);
        j.post();
        ASSERT_DOUBLE_EQ(j.fieldByName(QStringLiteral("GFZuschlag")).asFloat(), 1.175);
        const QStringList saetze = FlStammdatenSql(betrieb).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& s : saetze)
            haupt->conDaten.ausfuehren(s);
        daten = std::make_unique<Hauptfensterdaten>(Hauptfensterdaten{haupt->conDaten, haupt->dsBetriebe, haupt->dsJahr});
    }

    void TearDown() override
    {
        f.reset();
        if (haupt) {
            DataSetAbbrechen(haupt->dsJahr);
            DataSetAbbrechen(haupt->dsBetriebe);
        }
        haupt.reset();
    }

    void oeffnen()
    {
        f = std::make_unique<TFlaechenBilanzForm>(*daten);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }

    tv::DbDataSet& ds() { return f->dsGabenEntzuege; }
    double wert(const char* feld) { return ds().fieldByName(QString::fromLatin1(feld)).asFloat(); }
    QVariant roh(const char* feld) { return ds().fieldByName(QString::fromLatin1(feld)).value(); }
    QVariant db(const QString& sql) { return haupt->conDaten.wert(sql); }
    int zeilen(int gruppe)
    {
        return db(QStringLiteral("select count(*) from GabenEntzuege where BetriebsNr = %1 and GruppenNr = %2")
                      .arg(betrieb)
                      .arg(gruppe))
            .toInt();
    }

    template <typename T = QWidget>
    T* w(const char* name)
    {
        T* x = f->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(x, nullptr) << name;
        return x;
    }

    void klick(QWidget* knopf)
    {
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Types into an input as a user does: focus, select, type, and the
    // focus moves on only with the next input or click.
    void tippen(const char* name, const QString& text)
    {
        auto* e = w<QLineEdit>(name);
        if (!e)
            return;
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    // Picks row `zeile` of a pick list that has the focus (its list is open).
    void waehlen(QComboBox* box, int zeile = 0)
    {
        ASSERT_TRUE(box);
        if (!box->view()->isVisible())
            box->showPopup();
        QAbstractItemView* liste = box->view();
        ASSERT_TRUE(liste->isVisible());
        const QRect r = liste->visualRect(liste->model()->index(zeile, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        // The offscreen platform leaves the closed list the active window,
        // where a desktop gives the activation back to the window.
        if (QApplication::activeWindow() != f.get()) {
            f->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        }
    }

    void waehlen(QComboBox* box, const QString& text)
    {
        ASSERT_TRUE(box);
        const int zeile = box->findText(text);
        ASSERT_GE(zeile, 0) << text.toStdString();
        waehlen(box, zeile);
    }

    // Turns to a page as the user does, with the tab.
    void seite(int index, QTabWidget* reiter = nullptr)
    {
        QTabBar* leiste = (reiter ? reiter : f->pgcGrund)->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(index).center());
        QCoreApplication::processEvents();
    }
};
