// Not a test: opens the material-flow window on a farm-year with items in
// every group and takes a screenshot of the whole screen for every page and
// sub-page with ImageMagick's "import", for a person to look at the window
// on a real X server: DISPLAY=:18 QT_QPA_PLATFORM=xcb hilfe_Fensterbilder DIR

#include "foundation/controls/Anwendung.h"
#include "../material_flow_balance/StoffstromFenster.h"


#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

int main(int argc, char** argv)
{
    // The application object comes first, because widgets cannot be built without it.
    tv::Anwendung app(argc, argv);
    // The first argument names the folder for the pictures; without one, they go to the current
    // directory.
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // The window stays closed so the rows below are in the database before it opens.
    StoffstromFenster f(2024, false);
    // A single multi-row insert gives an item in groups 1, 10, 3, 7/2, 7/1, 4, 5, 8, 11 and 9, so
    // most pages show a row.
    const char* posten =
        "insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffUnterGruppeNr, StoffNr, StoffName, "
        "HP_Zugang, HP_Abgang, HP_N_Brutto, HP_N_Netto, HP_P, NP_Abgang, NP_N_Netto, NP_P, PRODUKT_2, IsBiogas, "
        "IstPflanzlich, BiogasVerlust, Herkunft_Nr, KATEGORIE_JAHR, D_Kuerzel) values "
        "(2, 2024, 1, null, 1, 'Weizen, Korn (12 % RP)', 0, 100, 1.81, 1.81, 0.35, 50, 0.5, 0.13, 'Stroh', 0, 0, 0, 1, null, null), "
        "(2, 2024, 10, null, 55, 'Kartoffel, Knolle', 200, 50, 0.35, 0.35, 0.06, 0, 0, 0, null, 0, 0, 0, 1, null, null), "
        "(2, 2024, 3, null, 1, 'Kalkammonsalpeter 27 % N', 10, 2, 27, 27, 0, 0, 0, 0, null, 0, 0, 0, 3, null, null), "
        "(2, 2024, 7, 2, 2, 'Kuhmilch 3,4 % RP', 0, 100, 5.3, 5.3, 1, 0, 0, 0, null, 0, 0, 0, 1, null, null), "
        "(2, 2024, 7, 1, 7, 'Schweine', 7.5, 1.2, 25.6, 25.6, 5.1, 0, 0, 0, null, 0, 0, 0, 1, null, null), "
        "(2, 2024, 4, null, 1, 'Rindergülle', 500, 100, 3.9, 3.9, 0.69824, 0, 0, 0, null, 1, 0, 5, 1, null, null), "
        "(2, 2024, 5, null, 12, 'Kompost', 100, 0, 6.5, 6.5, 1.2, 0, 0, 0, null, 0, 1, 0, 1, null, null), "
        "(2, 2024, 8, 1, 1, 'Altbrot', 10, 0, 15.6, 15.6, 0.845, 0, 0, 0, null, 1, 1, 5, 1, null, 'Einzelfuttermittel'), "
        "(2, 2024, 11, 1, 101, 'Getreide, Ganzpflanze', 30, 50, 5.6, 5.6, 1, 0, 0, 0, null, 0, 1, 5, 1, null, 'Grobfutter'), "
        "(2, 2024, 9, null, 1, 'Gemüsekulturen', 0, 2, 60, 60, 0, 0, 0, 0, null, 0, 0, 0, 1, 'Fläche (ha)', null)";
    // fromUtf8 keeps the umlauts in the item names.
    f.sql(QString::fromUtf8(posten));
    // The legume item fills other columns (the Legum fields) than the rows above, so it has its
    // own insert.
    f.sql(QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, "
                         "HP_Zugang, HP_N_Netto, NP_N_Netto, NP_P, IsLegumPauschal, LegumMenge, LegumGehalt, Herkunft_Nr) "
                         "values (2, 2024, 2, 1, 'Ackerbohne, Korn (30 % RP)', 30, 5, 5, 175, 0, '(dt FM)', '(kg/dt FM)', 1)"));
    f.sql(QString::fromUtf8("insert into AusbringeungDMeigene (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Menge, "
                            "N_Brutto, N_VerlusteAusbring, Quelle) values (2, 2024, 4, 1, 'Rindergülle', 500, 3.9, 10, 1)"));
    // Ten animals of kind 1 give the livestock page a count to show.
    f.sql(QStringLiteral("update Tiere_GVE set Tiere = 10 where BetriebsNr = 2 and T_NR = 1"));
    // Animal kind 2 of S_Tiere is copied with 40 animals in slurry for 182 days and 40 at pasture
    // for 183 days, together 365 days.
    f.sql(QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, N_Brutto, GuelleTiere, "
                         "GuelleTage, WeideTiere, WeideTage, N_VerlusteGuelleStall, N_VerlusteWeide, "
                         "IsGrobfutterfresser, GF_N, KATEGORIE_JAHR) select 2, 2024, 7, TA_NR, TIERART, N_ANFALL, "
                         "40, 182, 40, 183, 100 - VERLUST_STALL_GUELLE, VERLUST_WEIDE, 1, GROBFUTTER_N, KATEGORIE_JAHR "
                         "from S_Tiere where BetriebsNr = 2 and TA_NR = 2"));
    // The window opens only after all rows are written, so it shows them from the start.
    f.fensterOeffnen();
    // The window gets a fixed size at the screen's top-left corner, so a shot of the whole screen
    // shows all of it.
    f.form->resize(1400, 900);
    f.form->move(0, 0);
    f.form->raise();

    // n numbers the files in order, so the third shot is "03_Leguminosen.png" and the files sort
    // in page order.
    int n = 0;
    auto bild = [&](const QString& name) {
        // The 400 ms wait lets the new page repaint before import grabs the screen.
        QTest::qWait(400);
        const QString datei = QStringLiteral("%1/%2_%3.png").arg(ziel).arg(++n, 2, 10, QLatin1Char('0')).arg(name);
        // execute blocks until import has written the file; "-window root" captures the whole
        // screen.
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), datei});
    };
    struct Seite {
        int seite;
        int unterseite;
        const char* name;
    };
    // seite is the tab index in pgcGrund; unterseite is -1 for pages without sub-tabs.
    const Seite seiten[] = {
        {0, -1, "Kulturen"},     {1, -1, "Saatgut"},        {2, -1, "Leguminosen"},  {3, -1, "Mineralduenger"},
        {4, 0, "TierProdukte"},  {4, 1, "Nutztiere"},       {5, -1, "Tierdung"},      {6, 0, "SonstDung"},
        {6, 1, "AndereStoffe"},  {7, 0, "Futter"},          {7, 1, "Grobfutter"},     {8, -1, "Verluste"},
        {9, -1, "TiereGVE"},     {10, 0, "Tierhaltung"},    {10, 1, "Substrate"},     {10, 2, "Gaerreste"},
        {10, 3, "GFTiere"},      {10, 4, "GFSaldo"},        {10, 5, "Duenger"},       {10, 6, "ZulBilanzwert"},
        {11, -1, "Bilanz"},
    };
    for (const Seite& s : seiten) {
        // Pages are set directly through setCurrentIndex, not by clicks on the tabs.
        f.form->pgcGrund->setCurrentIndex(s.seite);
        // Only pages 4, 6, 7 and 10 have sub-tabs; for any other page unter is null and the
        // sub-page is ignored.
        QTabWidget* unter = s.seite == 4 ? f.form->pgcTiere : s.seite == 6 ? f.form->pgcSonstDung
                            : s.seite == 7                ? f.form->pgcFutter
                            : s.seite == 10               ? f.form->pgcBilanzWert
                                                          : nullptr;
        if (unter && s.unterseite >= 0)
            unter->setCurrentIndex(s.unterseite);
        bild(QString::fromLatin1(s.name));
    }
    // The StoffstromFenster destructor closes the window before the database goes away.
    return 0;
}
