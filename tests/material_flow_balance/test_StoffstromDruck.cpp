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
#include "material_flow_balance/ZulBilanzwertbericht.h"
#include "support/Hauptfensterattrappe.h"
#include "support/VorschauProtokoll.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;
using namespace Stoffstrom;

namespace {

// Shorthand for the preview result codes that the scripted preview windows return: cancel ends the
// preview, next shows the following page.
constexpr int Abbrechen = TDruckausgabe::VorschauAbbrechen;
constexpr int Naechster = TDruckausgabe::VorschauNaechster;

// The exact question texts the scripted dialogs expect; each skript_.frage call answers the
// question with that text yes or no.
const QString FrageVorschau = QStringLiteral("Druckvorschau anzeigen?");
const QString FrageDrucken = QStringLiteral("Jetzt ausdrucken?");

// Every test gets its own temporary directory, PDF path and test database built from the schema
// plus the report fixture. It also gets a connection and the main window's farm and year records
// opened on 2023, so one test's writes cannot reach another.
class Druckablauf : public ::testing::Test {
protected:
    // The order matters. The printer is pointed at the PDF before anything can print, and the
    // connection is opened before HauptfensterOeffnen fills the two main-window datasets for year
    // 2023. A failed ASSERT here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        pdf_ = dir_.filePath(QStringLiteral("stoffstrombilanz.pdf"));
        drucktest::druckerAufPdf(pdf_);
        con_.oeffnen(db_.pfad(), false);
        ASSERT_TRUE(HauptfensterOeffnen(con_, dsBetriebe_, dsJahr_, 2023));
    }

    // The preview windows of the material-flow report, or with
    // `zulBilanzwert` those of the permitted-value report.
    void vorschau(const std::vector<int>& ergebnisse, bool zulBilanzwert = false)
    {
        // Only the first call in a test draws the preview pictures, from a report read from the
        // database for farm 2 and year 2023. Later calls, such as each pass of the preview-order
        // loops, reuse them and only script new result codes.
        if (!protokoll_.bilderDa()) {
            if (zulBilanzwert)
                protokoll_.bilderZeichnen(ZulBilanzwertbericht(SsbKopf2023(), ZbwTierpostenLesen(con_, 2, 2023, 1.2),
                                                               SsbBerichtspostenLesen(con_, 2, 2023),
                                                               ZbwDuengerpostenLesen(con_, 2, 2023)));
            else
                protokoll_.bilderZeichnen(Stoffstrombericht(SsbKopf2023(), SsbBerichtspostenLesen(con_, 2, 2023),
                                                            GveZeilenLesen(con_, 2, 2023), SsbRaster()));
        }
        // Each result code answers one preview window in turn, so the list's length is the number
        // of pages the preview shows.
        protokoll_.skripten(skript_, ergebnisse);
    }

    // The text of each PDF page, in document order; index 0 is the unnumbered cover.
    QStringList pdfSeiten() const { return drucktest::pdfSeiten(pdf_); }

    QTemporaryDir dir_;
    QString pdf_;
    // The schema SQL and the fixture SQL are run as one script into a fresh database file.
    TestDatenbank db_{SchemaSql() + SsbBerichtFixtureSql()};
    TADOModConnection con_;
    DbDataSet dsBetriebe_;
    DbDataSet dsJahr_;
    // haupt_ is built from con_ and the two datasets; members are constructed in declaration
    // order, so these three already exist when it is made.
    Hauptfensterdaten haupt_{con_, dsBetriebe_, dsJahr_};
    SkriptDialoge skript_;
    VorschauProtokoll protokoll_;
    // A reference to the protocol's list of preview page numbers in the order shown. Loops clear
    // it before each run so the runs do not add up.
    std::vector<int>& gezeigt_ = protokoll_.gezeigt;
};

// Every page text goes through this before the contains checks, which compare against plain
// single-spaced strings.
constexpr auto einfach = drucktest::pdfText;

} // namespace

TEST_F(Druckablauf, LivestockUnitsAreSummedBeforeTheReportReadsTheYear)
{
    // The fixture's stored GV (99) is stale; the sum of its head counts is 72.
    EXPECT_DOUBLE_EQ(dsJahr_.fieldByName(QStringLiteral("GV")).asFloat(), 99);
    // Declining both the preview and the printer dialog leaves the summing of livestock units as
    // the only effect to check.
    skript_.frage(false, FrageVorschau);
    skript_.drucker(false);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    // The stored GV is compared in the database itself, not only in the dataset.
    EXPECT_DOUBLE_EQ(con_.wert(QStringLiteral("select GV from DuengeJahr where BetriebsNr = 2 and Duengejahr = 2023"))
                         .toDouble(),
                     72);
    // The main window's year record is read anew and stays on the year.
    EXPECT_EQ(dsJahr_.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2023);
    EXPECT_DOUBLE_EQ(dsJahr_.fieldByName(QStringLiteral("GV")).asFloat(), 72);

    // The report header read after printing carries the new sum of 72, not the stale 99, and
    // matches the fixture's expected header field by field.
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
    // Each named flow pairs the result codes for a 21-page report with the page sequence those
    // buttons must produce.
    for (const Vorschauablauf& f : Vorschauablaeufe(21)) {
        SCOPED_TRACE(f.name);
        gezeigt_.clear();
        skript_.frage(true, FrageVorschau);
        vorschau(f.ergebnisse);
        // Declining the print question means no printer dialog opens and no PDF is written, which
        // the checks below and after the loop rely on.
        skript_.frage(false, FrageDrucken);
        HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
        EXPECT_EQ(gezeigt_, f.seiten);
        EXPECT_EQ(skript_.druckerDialoge, 0);
        // Every scripted answer was used, so the flow asked no fewer questions than scripted.
        EXPECT_TRUE(skript_.skriptVerbraucht());
    }
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

TEST_F(Druckablauf, PreviewThenPrintGivesTheWholeReport)
{
    skript_.frage(true, FrageVorschau);
    // Next on page 1 shows page 2, and cancel on page 2 ends the preview, giving the shown pages 1
    // and 2.
    vorschau({Naechster, Abbrechen});
    skript_.frage(true, FrageDrucken);
    skript_.drucker(true, pdf_);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    EXPECT_EQ(gezeigt_, (std::vector<int>{1, 2}));
    EXPECT_EQ(skript_.fragen, (QStringList{FrageVorschau, FrageDrucken}));
    EXPECT_EQ(skript_.druckerDialoge, 1);
    // Without pdftotext the test stops here, after the dialog checks have already run.
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    // The cover plus 20 numbered pages.
    ASSERT_EQ(seiten.size(), 21);
    const QString deckblatt = einfach(seiten[0]);
    for (const char* t : {"Erfassung nach Stoffstrombilanzverordnung", "zur Berechnung einer", "Stoffstrombilanz",
                          "DE0131234567", "72,00", "0,72", "konventionell", "01.03.2024"})
        EXPECT_TRUE(deckblatt.contains(QString::fromUtf8(t))) << t;
    // One expected section page: its position in the document, its title and its sum line as
    // pdfText renders it.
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
        // Document page nr sits at index nr - 1, and its header shows nr - 1 because the cover is
        // not counted. For example, nr 2 reads seiten[1] and looks for "Seite 1 ". The trailing
        // space keeps "Seite 1" from matching inside "Seite 16".
        const QString seite = einfach(seiten[s.nr - 1]);
        EXPECT_TRUE(seite.contains(QStringLiteral("Seite %1 ").arg(s.nr - 1)));
        EXPECT_TRUE(seite.contains(QString::fromUtf8(s.titel)));
        EXPECT_TRUE(seite.contains(QString::fromUtf8(s.summe))) << seite.toStdString();
    }
    // Index 20 is the last page, the summary, numbered 20.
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
    // Without a preview no preview window opens and only the first question is asked; the print
    // goes straight to the printer dialog.
    skript_.frage(false, FrageVorschau);
    skript_.drucker(true, pdf_);
    HoftorBilanzDrucken(haupt_, SsbRaster(), nullptr);
    EXPECT_EQ(skript_.fragen, QStringList{FrageVorschau});
    EXPECT_TRUE(skript_.modaleFenster.isEmpty());
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    // 21 pages less the three sections emptied by the delete.
    ASSERT_EQ(seiten.size(), 18);
    const QString alles = einfach(seiten.join(QString()));
    EXPECT_FALSE(alles.contains(QStringLiteral("unvermeidliche Verluste")));
    EXPECT_FALSE(alles.contains(QStringLiteral("Verkauf von Tieren")));
    // The last page is numbered 17, so the page numbers close up over the left-out sections.
    EXPECT_TRUE(einfach(seiten[17]).contains(QStringLiteral("Seite 17")));
}

TEST_F(Druckablauf, FarmYearWithoutItemsPrintsCoverAndSummaryAndPreviewsEveryPage)
{
    // This removes every item and zeroes every head count, so each section is empty and the
    // livestock units sum to 0.
    TestDatenbank::ausfuehren(db_.pfad(), QStringLiteral("delete from SSTRGabenEntzuege; update Tiere_GVE set Tiere = 0"));
    // The preview: all 21 pages, every section page with its header and a
    // "Summe" of zeros.
    const Stoffstrombericht leer(SsbKopf2023(), {}, GveZeilenLesen(con_, 2, 2023), SsbRaster());
    // Each section page from the first to the livestock-unit key is rendered directly with the 600
    // dpi printer, even though it is empty. Its sum line has one zero column for legumes, one zero
    // with a decimal for the key, and two zero columns for every other section.
    for (int p = Stoffstrombericht::PflanzlErzeugnisse; p <= Stoffstrombericht::GVSchluessel; ++p) {
        SCOPED_TRACE(p);
        const Berichtsseite v = Vorschauseite(leer, drucker600(), p);
        EXPECT_TRUE(seitentext(v).startsWith(QStringLiteral("Seite %1|").arg(p)));
        EXPECT_EQ(summenzeile(v), p == Stoffstrombericht::Leguminosen   ? QStringLiteral("Summe|0")
                                  : p == Stoffstrombericht::GVSchluessel ? QStringLiteral("Summe|0,0")
                                                                         : QStringLiteral("Summe|0|0"));
    }
    // Page 21, the summary, is also rendered in the preview.
    EXPECT_TRUE(seitentext(Vorschauseite(leer, drucker600(), 21)).contains(QStringLiteral("Seite 21|")));

    // Printed without a preview, the empty year gives only the cover and the summary.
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
    // Cancel on page 1 shows only page 1, yet the print question is still asked afterwards.
    EXPECT_EQ(gezeigt_, std::vector<int>{1});
    EXPECT_EQ(skript_.fragen, (QStringList{FrageVorschau, FrageDrucken}));
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

// With the printer dialog declined there is one dialog, no notice and no PDF.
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
    // This builds one string from the row count and the HP totals of the items, the row count and
    // head-count total of the key table, and the DuengeJahr row count. SQLite's total() gives 0.0
    // on an empty table. An unchanged string means no rows were added or removed and these columns
    // kept their sums; the GV column is not part of it.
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

// --- the permitted-value report

TEST_F(Druckablauf, PermittedValuePreviewOrderFollowsTheButtons)
{
    // The permitted-value report has 9 pages.
    std::vector<Vorschauablauf> ablaeufe = Vorschauablaeufe(9);
    // Every page looks the same whatever page was shown before it: forward
    // to the summary, back to the first section, forward again.
    Vorschauablauf hinUndHer{"forward, back to page 2, forward past the end", {}, {}};
    for (int p = 1; p <= 9; ++p)
        hinUndHer.seiten.push_back(p);
    for (int p = 8; p >= 2; --p)
        hinUndHer.seiten.push_back(p);
    for (int p = 3; p <= 9; ++p)
        hinUndHer.seiten.push_back(p);
    hinUndHer.ergebnisse.assign(8, Naechster);
    hinUndHer.ergebnisse.insert(hinUndHer.ergebnisse.end(), 7, TDruckausgabe::VorschauVoriger);
    hinUndHer.ergebnisse.insert(hinUndHer.ergebnisse.end(), 8, Naechster);
    ablaeufe.push_back(hinUndHer);
    for (const Vorschauablauf& f : ablaeufe) {
        SCOPED_TRACE(f.name);
        gezeigt_.clear();
        skript_.frage(true, FrageVorschau);
        // true selects the permitted-value report's pictures for the preview.
        vorschau(f.ergebnisse, true);
        skript_.frage(false, FrageDrucken);
        ZulaessigerBilanzwertDrucken(haupt_, nullptr);
        EXPECT_EQ(gezeigt_, f.seiten);
        EXPECT_EQ(skript_.druckerDialoge, 0);
        EXPECT_TRUE(skript_.skriptVerbraucht());
    }
    EXPECT_FALSE(QFileInfo::exists(pdf_));
}

TEST_F(Druckablauf, PermittedValuePreviewThenPrintGivesTheWholeReport)
{
    // Collects the sub-page index the window is switched to, once for each callback call.
    std::vector<int> unterseiten;
    skript_.frage(true, FrageVorschau);
    vorschau({Naechster, Naechster, Abbrechen}, true);
    skript_.frage(true, FrageDrucken);
    skript_.drucker(true, pdf_);
    // The third argument receives each sub-page switch; the expected sequence is checked below.
    ZulaessigerBilanzwertDrucken(haupt_, nullptr, [&](int u) { unterseiten.push_back(u); });
    EXPECT_EQ(gezeigt_, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(skript_.fragen, (QStringList{FrageVorschau, FrageDrucken}));
    // The window follows the pages shown, then every page of the printout,
    // and ends on the page of the value.
    EXPECT_EQ(unterseiten, (std::vector<int>{0, 1, 0, 1, 2, 3, 4, 5, 5, 6}));
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    // The cover, seven section pages and the summary.
    ASSERT_EQ(seiten.size(), 9);
    const QString deckblatt = einfach(seiten[0]);
    for (const char* t : {"Berechnung des zulässigen Bilanzwertes für Stickstoff", "zur Erstellung einer",
                          "Stoffstrombilanz", "72,00", "0,72"})
        EXPECT_TRUE(deckblatt.contains(QString::fromUtf8(t))) << t;
    struct Seite {
        int nr;
        const char* titel;
        const char* summe;
    };
    const Seite erwartet[] = {
        {2, "N-Stall-/Lagerungs-/Weidehaltungsverluste in tierhaltenden Betrieben", "Summe 1050 250"},
        {4, "N-Verluste bei der Lagerung von Gärrückständen in Biogasbetrieben", "Summe 222"},
        {5, "Stickstoffverluste bei der Lagerung von Grobfutter (Zuschlag für nicht verwertete Futtermengen: 20,0%)",
         "Summe 576"},
        {7, "N-Verluste bei der Aufbringung von betriebseigenen organischen Düngemitteln", "Summe 312"},
    };
    for (const Seite& s : erwartet) {
        SCOPED_TRACE(s.nr);
        const QString seite = einfach(seiten[s.nr - 1]);
        // As in the material-flow report, document page nr is at index nr - 1 and its header shows
        // nr - 1.
        EXPECT_TRUE(seite.contains(QStringLiteral("Seite %1 ").arg(s.nr - 1)));
        EXPECT_TRUE(seite.contains(QStringLiteral("zulässiger Bilanzwert")));
        EXPECT_TRUE(seite.contains(QString::fromUtf8(s.titel)));
        EXPECT_TRUE(seite.contains(QString::fromUtf8(s.summe))) << seite.toStdString();
    }
    const QString uebersicht = einfach(seiten[8]);
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("Seite 8 ")));
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("Berechnung des zulässigen Stickstoff-Bilanzwertes des Betriebes")));
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("9. Bilanzwert je Betrieb Summe der Werte aus den Zeilen 1 bis 8 "
                                                   "7820,9")))
        << uebersicht.toStdString();
}

// The three deletes empty the tables the loss sections are read from. The summary then shows only
// the permitted surplus of 5000,0, both in its own line and as the total.
TEST_F(Druckablauf, PermittedValueOfAFarmYearWithoutLossesPrintsCoverAndSummary)
{
    // Only the permitted surplus of 50 kg N on 100 ha is left.
    TestDatenbank::ausfuehren(db_.pfad(), QStringLiteral("delete from SSTRGabenEntzuege; delete from GabenEntzuege; "
                                                         "delete from AusbringeungDMeigene"));
    skript_.frage(false, FrageVorschau);
    skript_.drucker(true, pdf_);
    ZulaessigerBilanzwertDrucken(haupt_, nullptr);
    EXPECT_TRUE(skript_.modaleFenster.isEmpty());
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    ASSERT_EQ(seiten.size(), 2);
    const QString uebersicht = einfach(seiten[1]);
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("Seite 1 ")));
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("Düngeverordnung 5000,0")));
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("Zeilen 1 bis 8 5000,0")));
}

TEST_F(Druckablauf, PermittedValueReportStoresNoValueAndDeclinedPrinterPrintsNothing)
{
    // Declined preview and printer dialog: nothing prints and no notice appears.
    skript_.frage(false, FrageVorschau);
    skript_.drucker(false);
    ZulaessigerBilanzwertDrucken(haupt_, nullptr);
    EXPECT_EQ(skript_.druckerDialoge, 1);
    EXPECT_TRUE(skript_.hinweise.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf_));
    // Only "Übergabe an Bilanz" stores the value; the livestock units are summed.
    EXPECT_EQ(con_.wert(QStringLiteral("select count(*) from DuengeJahr where Par_25 is not null")).toInt(), 0);
    // The dataset holds the summed livestock units of 72 even though nothing was printed and no
    // value was stored.
    EXPECT_DOUBLE_EQ(dsJahr_.fieldByName(QStringLiteral("GV")).asFloat(), 72);
}

TEST_F(Druckablauf, SummaryRepeatsTheBalancePageAsComputedAndTyped)
{
    // The balance page as the window computes it on entering, with a typed
    // deposition. Fertilisers in: KAS 1350 + slurry 450 + compost 228 = 2028
    // kg N; TSP 200 + slurry 80 + compost 45 = 325 kg P.
    Bilanzseite seite;
    // Filled the same way the window fills the balance page on entering, in the flat 175 kg N/ha
    // mode.
    BilanzseiteAktualisieren(seite, con_, dsJahr_, Bilanzwertmodus::Pauschal175);
    seite.setzeDeposition(QStringLiteral("7,5"));
    // Row 2, column 2 holds the nitrogen total of fertilisers in, 2028, before printing.
    ASSERT_EQ(seite.bilanz().text(2, 2), QStringLiteral("2028"));
    skript_.frage(false, FrageVorschau);
    skript_.drucker(true, pdf_);
    // This overload prints the summary from the given page and mode rather than from a grid.
    HoftorBilanzDrucken(haupt_, seite, Bilanzwertmodus::Pauschal175, nullptr);
    if (!drucktest::pdftotextDa())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList seiten = pdfSeiten();
    ASSERT_EQ(seiten.size(), 21);
    // Index 20 is the summary page of the 21-page report; it repeats the computed 2028 and 325 and
    // the typed 7,5.
    const QString s = einfach(seiten[20]);
    EXPECT_TRUE(s.contains(QStringLiteral("1. Düngemittel insgesamt, einschl. Mineraldünger 2028 325")))
        << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("17. Stickstoffdeposition über den Luftpfad in kg/ha 7,5")));
    EXPECT_TRUE(s.contains(QStringLiteral("GV/ha")));
    EXPECT_TRUE(s.contains(QStringLiteral("3. Bezugsjahr 2023")));
}

// Each case builds its own fresh database and renames one table so that reading its rows fails.
// The print must then show a notice, ask no question and open no printer dialog.
TEST_F(Druckablauf, ARowTableThatCannotBeReadIsReportedAndNothingPrinted)
{
    struct Fall {
        const char* name;
        const char* tabelle;
        bool zulBilanzwert;
    };
    // The last flag chooses which print runs: the permitted-value report or the material-flow
    // report.
    const Fall faelle[] = {
        {"material-flow items", "SSTRGabenEntzuege", false},
        {"livestock units of the key", "Tiere_GVE", false},
        {"applied fertilisers", "AusbringeungDMeigene", true},
        {"own livestock", "GabenEntzuege", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TestDatenbank db(SchemaSql() + SsbBerichtFixtureSql());
        TestDatenbank::ausfuehren(db.pfad(), QStringLiteral("alter table %1 rename to Weg").arg(QLatin1String(f.tabelle)));
        TADOModConnection con;
        con.oeffnen(db.pfad(), false);
        DbDataSet dsBetriebe, dsJahr;
        ASSERT_TRUE(HauptfensterOeffnen(con, dsBetriebe, dsJahr, 2023));
        Hauptfensterdaten haupt{con, dsBetriebe, dsJahr};
        // Only the notices are cleared between cases. The question list and the dialog count keep
        // adding up, which still holds because no case may add to either.
        skript_.hinweise.clear();
        if (f.zulBilanzwert)
            ZulaessigerBilanzwertDrucken(haupt, nullptr);
        else
            HoftorBilanzDrucken(haupt, SsbRaster(), nullptr);
        EXPECT_FALSE(skript_.hinweise.isEmpty());
        EXPECT_TRUE(skript_.fragen.isEmpty()) << "no question after the failure";
        EXPECT_EQ(skript_.druckerDialoge, 0);
    }
}
