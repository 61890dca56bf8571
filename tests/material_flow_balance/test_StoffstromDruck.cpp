// The print flow of the material-flow balance as the balance page's print
// button runs it: livestock units summed first, farm and year from the main
// window's records, items from the database, questions, preview pages with
// their result codes, printer set-up, PDF.

#include "SsbBerichtTestdaten.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/print/Berichtsdruck.h"
#include "material_flow_balance/StoffstromDruck.h"
#include "support/VorschauProtokoll.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using namespace Stoffstrom;

namespace {

constexpr int Abbrechen = TDruckausgabe::VorschauAbbrechen;
constexpr int Naechster = TDruckausgabe::VorschauNaechster;

const QString FrageVorschau = QStringLiteral("Druckvorschau anzeigen?");
const QString FrageDrucken = QStringLiteral("Jetzt ausdrucken?");

class Druckablauf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        pdf_ = dir_.filePath(QStringLiteral("stoffstrombilanz.pdf"));
        drucktest::druckerAufPdf(pdf_);
        con_.oeffnen(db_.pfad(), false);
        dsBetriebe_.setConnection(&con_);
        dsBetriebe_.setCommandText(QStringLiteral("select * from Betriebe where ID = 2"));
        dsBetriebe_.open();
        dsJahr_.setConnection(&con_);
        dsJahr_.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = :BNR  order by  2"));
        dsJahr_.parameters().parameter(QStringLiteral("BNR")).wert = 2;
        // What the main window's year rules give for 15 ha field forage and
        // 15 ha grassland: a grassland share of 50 %, 1.15 + 0.05.
        dsJahr_.addCalculatedField(QStringLiteral("GFZuschlag"), FeldTyp::Float);
        dsJahr_.addCalculatedField(QStringLiteral("GFZuschlagProzent"), FeldTyp::Float);
        dsJahr_.onCalcFields = [](DbDataSet& ds) {
            ds.fieldByName(QStringLiteral("GFZuschlag")).setAsFloat(1.2);
            ds.fieldByName(QStringLiteral("GFZuschlagProzent")).setAsFloat(20);
        };
        dsJahr_.open();
        ASSERT_TRUE(dsJahr_.locate(QStringLiteral("Duengejahr"), 2023));
    }

    void vorschau(const std::vector<int>& ergebnisse)
    {
        if (!protokoll_.bilderDa())
            protokoll_.bilderZeichnen(Stoffstrombericht(SsbKopf2023(), SsbBerichtspostenLesen(con_, 2, 2023),
                                                        GveZeilenLesen(con_, 2, 2023), SsbRaster()));
        protokoll_.skripten(skript_, ergebnisse);
    }

    QStringList pdfSeiten() const { return drucktest::pdfSeiten(pdf_); }

    QTemporaryDir dir_;
    QString pdf_;
    TestDatenbank db_{SchemaSql() + SsbBerichtFixtureSql()};
    TADOModConnection con_;
    DbDataSet dsBetriebe_;
    DbDataSet dsJahr_;
    Hauptfensterdaten haupt_{con_, dsBetriebe_, dsJahr_};
    SkriptDialoge skript_;
    VorschauProtokoll protokoll_;
    std::vector<int>& gezeigt_ = protokoll_.gezeigt;
};

constexpr auto einfach = drucktest::pdfText;

} // namespace

TEST_F(Druckablauf, LivestockUnitsAreSummedBeforeTheReportReadsTheYear)
{
    // The fixture's stored GV (99) is stale; the sum of its head counts is 72.
    EXPECT_DOUBLE_EQ(dsJahr_.fieldByName(QStringLiteral("GV")).asFloat(), 99);
    skript_.frage(false, FrageVorschau);
    skript_.drucker(false);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    EXPECT_DOUBLE_EQ(con_.wert(QStringLiteral("select GV from DuengeJahr where BetriebsNr = 2 and Duengejahr = 2023"))
                         .toDouble(),
                     72);
    // The main window's year record is read anew and stays on the year.
    EXPECT_EQ(dsJahr_.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2023);
    EXPECT_DOUBLE_EQ(dsJahr_.fieldByName(QStringLiteral("GV")).asFloat(), 72);

    const Berichtskopf k = BerichtskopfLesen(haupt_);
    const Berichtskopf soll = SsbKopf2023();
    EXPECT_EQ(k.Betriebsname, soll.Betriebsname);
    EXPECT_EQ(k.EU_NUMMER, soll.EU_NUMMER);
    EXPECT_EQ(k.SitzOrtsTeil, soll.SitzOrtsTeil);
    EXPECT_EQ(k.ErstellungsDatumSSTR, soll.ErstellungsDatumSSTR);
    EXPECT_EQ(k.BeginDuengejahr, soll.BeginDuengejahr);
    EXPECT_DOUBLE_EQ(k.Brache, soll.Brache);
    EXPECT_DOUBLE_EQ(k.GV, soll.GV);
    EXPECT_EQ(k.OEKO_GRUPPE, 1);
}

TEST_F(Druckablauf, PreviewOrderFollowsTheButtons)
{
    for (const Vorschauablauf& f : Vorschauablaeufe(21)) {
        SCOPED_TRACE(f.name);
        gezeigt_.clear();
        skript_.frage(true, FrageVorschau);
        vorschau(f.ergebnisse);
        skript_.frage(false, FrageDrucken);
        HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
        EXPECT_EQ(gezeigt_, f.seiten);
        EXPECT_EQ(skript_.druckerDialoge, 0);
        EXPECT_TRUE(skript_.skriptVerbraucht());
    }
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

TEST_F(Druckablauf, PreviewThenPrintGivesTheWholeReport)
{
    skript_.frage(true, FrageVorschau);
    vorschau({Naechster, Abbrechen});
    skript_.frage(true, FrageDrucken);
    skript_.drucker(true, pdf_);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    EXPECT_EQ(gezeigt_, (std::vector<int>{1, 2}));
    EXPECT_EQ(skript_.fragen, (QStringList{FrageVorschau, FrageDrucken}));
    EXPECT_EQ(skript_.druckerDialoge, 1);
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    ASSERT_EQ(seiten.size(), 21);
    const QString deckblatt = einfach(seiten[0]);
    for (const char* t : {"Erfassung nach Stoffstrombilanzverordnung", "zur Berechnung einer", "Stoffstrombilanz",
                          "DE0131234567", "72,00", "0,72", "konventionell", "01.03.2024"})
        EXPECT_TRUE(deckblatt.contains(QString::fromUtf8(t))) << t;
    struct Seite {
        int nr; // in the document; its page header says nr - 1
        const char* titel;
        const char* summe;
    };
    const Seite erwartet[] = {
        {2, "Nährstoffabgabe durch pflanzliche Erzeugnisse", "Summe 2595 520"},
        {5, "Nährstoffzufuhr durch N-Bindung aus Leguminosen", "Summe 323"},
        {16, "Nährstoffabgabe durch tierische Erzeugnisse", "Summe 4384 816"},
        {19, "unvermeidliche Verluste/erforderliche Zuschläge", "Summe -145 -4"},
        {20, "Umrechnungsschlüssel zur Ermittlung der Großvieheinheiten (GV)", "Summe 72,0"},
    };
    for (const Seite& s : erwartet) {
        SCOPED_TRACE(s.nr);
        const QString seite = einfach(seiten[s.nr - 1]);
        EXPECT_TRUE(seite.contains(QStringLiteral("Seite %1 ").arg(s.nr - 1)));
        EXPECT_TRUE(seite.contains(QString::fromUtf8(s.titel)));
        EXPECT_TRUE(seite.contains(QString::fromUtf8(s.summe))) << seite.toStdString();
    }
    const QString zusammenfassung = einfach(seiten[20]);
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Seite 20")));
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Stoffstrombilanz für das Düngejahr 2023")));
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Betriebsdurchschnitt")));
}

TEST_F(Druckablauf, NoPreviewPrintsAtOnceAndEmptySectionsAreLeftOut)
{
    // Without losses and without animals bought or sold three sections take no page.
    TestDatenbank::ausfuehren(db_.pfad(), QStringLiteral("delete from SSTRGabenEntzuege where StoffGruppeNr = 9 "
                                                         "or ( StoffGruppeNr = 7 and StoffUnterGruppeNr = 1 )"));
    skript_.frage(false, FrageVorschau);
    skript_.drucker(true, pdf_);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    EXPECT_EQ(skript_.fragen, QStringList{FrageVorschau});
    EXPECT_TRUE(skript_.modaleFenster.isEmpty());
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    ASSERT_EQ(seiten.size(), 18);
    const QString alles = einfach(seiten.join(QString()));
    EXPECT_FALSE(alles.contains(QStringLiteral("unvermeidliche Verluste")));
    EXPECT_FALSE(alles.contains(QStringLiteral("Verkauf von Tieren")));
    EXPECT_TRUE(einfach(seiten[17]).contains(QStringLiteral("Seite 17")));
}

TEST_F(Druckablauf, FarmYearWithoutItemsPrintsCoverAndSummaryAndPreviewsEveryPage)
{
    TestDatenbank::ausfuehren(db_.pfad(), QStringLiteral("delete from SSTRGabenEntzuege; update Tiere_GVE set Tiere = 0"));
    // The preview: all 21 pages, every section page with its header and a
    // "Summe" of zeros.
    const Stoffstrombericht leer(SsbKopf2023(), {}, GveZeilenLesen(con_, 2, 2023), SsbRaster());
    for (int p = Stoffstrombericht::PflanzlErzeugnisse; p <= Stoffstrombericht::GVSchluessel; ++p) {
        SCOPED_TRACE(p);
        const Berichtsseite v = Vorschauseite(leer, drucker600(), p);
        EXPECT_TRUE(seitentext(v).startsWith(QStringLiteral("Seite %1|").arg(p)));
        EXPECT_EQ(summenzeile(v), p == Stoffstrombericht::Leguminosen   ? QStringLiteral("Summe|0")
                                  : p == Stoffstrombericht::GVSchluessel ? QStringLiteral("Summe|0,0")
                                                                         : QStringLiteral("Summe|0|0"));
    }
    EXPECT_TRUE(seitentext(Vorschauseite(leer, drucker600(), 21)).contains(QStringLiteral("Seite 21|")));

    skript_.frage(false, FrageVorschau);
    skript_.drucker(true, pdf_);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(einfach(seiten[0]).contains(QStringLiteral("Erfassung nach Stoffstrombilanzverordnung")));
    // No section printed: the summary keeps the number the cover left.
    EXPECT_TRUE(einfach(seiten[1]).contains(QStringLiteral("Seite 1 ")));
}

TEST_F(Druckablauf, CancelInThePreviewStillAsksToPrint)
{
    skript_.frage(true, FrageVorschau);
    vorschau({Abbrechen});
    skript_.frage(false, FrageDrucken);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    EXPECT_EQ(gezeigt_, std::vector<int>{1});
    EXPECT_EQ(skript_.fragen, (QStringList{FrageVorschau, FrageDrucken}));
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

TEST_F(Druckablauf, DecliningThePrinterDialogPrintsNothingAndSaysNothing)
{
    skript_.frage(false, FrageVorschau);
    skript_.drucker(false);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    EXPECT_EQ(skript_.druckerDialoge, 1);
    EXPECT_TRUE(skript_.hinweise.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

TEST_F(Druckablauf, TheReportWritesNothingButTheLivestockUnits)
{
    auto stand = [&] {
        return con_.wert(QStringLiteral("select ( select count(*) || '/' || total(HP_Zugang) || '/' || total(HP_Abgang) "
                                        "from SSTRGabenEntzuege ) || '/' || ( select count(*) || '/' || total(Tiere) "
                                        "from Tiere_GVE ) || '/' || ( select count(*) from DuengeJahr )"));
    };
    const QVariant vorher = stand();
    skript_.frage(false, FrageVorschau);
    skript_.drucker(true, pdf_);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    EXPECT_EQ(stand(), vorher);
}
