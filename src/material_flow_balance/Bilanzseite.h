#pragma once

// The page "Bilanz" of the material-flow window as texts and cell
// attributes (the deposition cell: ZellFarbe::Fehlt while blank,
// ZellFarbe::Eingabe once it holds a text): the yearly balance grid (StringGridBilanz, 20 rows of 7
// columns) and the three-year comparison (StringGridMJBilanz, 6 rows of 12
// columns). The window only paints what this model holds; the export file
// and the printed summary copy the same texts, the typed nitrogen deposition
// included. Rows and columns count from 0; cells are addressed (row, column).

#include "foundation/core/ExportDatei.h"
#include "foundation/core/TextGitter.h"
#include "material_flow_balance/Jahresbilanz.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace tv {
class DbConnection;
class DbDataSet;
} // namespace tv

namespace Stoffstrom {

// Horizontal offset of a text of `textbreite` pixels from the left edge of
// a cell `spaltenbreite` pixels wide: the shared ZellTextVersatz with this
// page's margins (left 4; right so that 8 pixels stay free, but at least 4).
int TextVersatz(ZellAusrichtung a, int spaltenbreite, int textbreite);

// The permitted value the comparison uses (rgBilanzwert, item index).
enum class Bilanzwertmodus {
    JeBetrieb = 0,   // "Bilanzwert je Betrieb": per farm, Par_25
    Pauschal175 = 1, // "Bilanzwert von 175 kg N/ha": per hectare, 175
};

// Font size of both grids for the screen's pixels per inch: 96 dpi gives
// 10, larger screens smaller sizes, never below 6.
int GridSchriftgroesse(double pixelsPerInch);

// "Bilanzierungszeitraum: " with day and month of begin and end, e.g.
// "Bilanzierungszeitraum: 01.07.-30.06."; a missing date adds nothing.
QString BilanzzeitraumText(const QDate& beginn, const QDate& ende);
// The choice of the permitted value is disabled when the selected year's
// area is not greater than 0.0001 ha (and stays so while the window is open).
bool BilanzwertWahlGesperrt(double nutzflaeche);

class Bilanzseite {
public:
    static constexpr int kBilanzZeilen = 20;
    static constexpr int kBilanzSpalten = 7;
    static constexpr int kBilanzZeilenhoehe = 21;
    static constexpr int kBilanzTextOben = 3; // pixels from the cell's top to its text
    static constexpr std::array<int, kBilanzSpalten> kBilanzBreiten = {30, 320, 75, 75, 334, 75, 75};
    static constexpr int kDepositionZeile = 19;
    static constexpr int kDepositionSpalte = 2;

    static constexpr int kVergleichZeilen = 6;
    static constexpr int kVergleichSpalten = 12;
    static constexpr int kVergleichZeilenhoehe = 23;
    static constexpr int kVergleichTextOben = 2;
    static constexpr std::array<int, kVergleichSpalten> kVergleichBreiten = {25, 124, 84, 45, 65, 80,
                                                                             80, 80,  150, 80, 80, 80};

    Bilanzseite();

    const TextGitter& bilanz() const { return bilanz_; }
    const TextGitter& vergleich() const { return vergleich_; }

    // Once per computation, before the years: the fixed texts of both grids
    // and the unit row of the comparison for the mode.
    void vorbereiten(Bilanzwertmodus modus);
    // One year's aggregate: index 0 is the selected year, 1 and 2 the years
    // before it. Writes comparison row 4 - index and, for the selected year,
    // the figures of the balance grid, whose per-hectare lines divide by
    // `nutzflaecheAusgewaehlt`, the selected year's area.
    void schreibeJahr(const JahresBilanz& b, int index, double nutzflaecheAusgewaehlt);
    // Row 5 of the comparison, the farm mean, from the texts of rows 2 to 4:
    // over three years when the oldest has an area cell, over two when the
    // middle one has, else a copy of the selected year. Per hectare a year
    // whose figures read "-" (on record without an area) ends the run: the
    // years before it are left out, and a selected year without area leaves
    // only the copy of its row. A column whose texts are not all numbers gets
    // an empty mean.
    void berechneBetriebsdurchschnitt();
    // The selected year's area (arable land + grassland, empty as 0); without
    // one the page shows a notice beside its figures (empty otherwise). The
    // balance grid keeps its figures; per hectare the comparison reads "-".
    void flaecheSetzen(double nutzflaecheAusgewaehlt) { nutzflaeche_ = nutzflaecheAusgewaehlt; }
    QString flaecheHinweis() const;

    // The nitrogen deposition typed into its cell; control characters are
    // dropped, since a TAB or line end would break the export's lines. A
    // text that DepositionZulaessig refuses leaves the cell as it was
    // (false).
    bool setzeDeposition(const QString& text);
    // What the deposition cell may hold: kg/ha, digits and one ",", no
    // sign, within the bounds of a content; blanks around it and partial
    // texts ("", "12,") included.
    static bool DepositionZulaessig(const QString& text);
    const QString& deposition() const { return bilanz_.text(kDepositionZeile, kDepositionSpalte); }

    // The export file of the page as it stands, the typed deposition
    // included (ExportSchreiben or DatenexportMitDialog write it): title word
    // and section line "Stoffstrombilanz", the EU number as stored.
    ExportDatei Export(const QString& betriebsname, const QString& euNummer, int duengejahr) const;

    ZellStil bilanzStil(int zeile, int spalte) const;
    static ZellStil vergleichStil(int zeile, int spalte);
    // Only the deposition cell takes the cursor and typing.
    static bool bilanzZelleWaehlbar(int zeile, int spalte);

private:
    void schreibeBilanz(const JahresBilanz& b, double nutzflaeche);
    void schreibeVergleichszeile(const JahresBilanz& b, int zeile);

    TextGitter bilanz_;
    TextGitter vergleich_;
    Bilanzwertmodus modus_ = Bilanzwertmodus::JeBetrieb;
    double nutzflaeche_ = 0;
};

// The page for the farm's selected year `jahr`: prepared for the mode, the
// aggregates of jahr - 2, jahr - 1 and jahr written in this order, then the
// farm mean. A failing aggregate (a tv::DbError) writes nothing of its year;
// the other years are still written, and then the first failure's message
// is shown in an information box.
void BilanzseiteBerechnen(Bilanzseite& seite, tv::DbConnection& con, qint64 betrieb, int jahr,
                          Bilanzwertmodus modus, double nutzflaecheAusgewaehlt);
// The same with the aggregates from `lesen` (a year in, its aggregate out).
using JahresLeser = std::function<JahresBilanz(int jahr)>;
void BilanzseiteBerechnen(Bilanzseite& seite, const JahresLeser& lesen, int jahr, Bilanzwertmodus modus,
                          double nutzflaecheAusgewaehlt);

// Proposed name of the export file: "STSTR_" + EU number trimmed + "_J" +
// year + ".TXT".
QString StoffstromExportDateiname(const QString& euNummer, int duengejahr);

// What the page is shown for on entering it (pgcGrundChange, balance page):
// the year's livestock units summed and the main window's year dataset
// re-read on its year, then the page computed for that record's farm, year
// and area (Ackerland + Gruenland, empty as 0).
void BilanzseiteAktualisieren(Bilanzseite& seite, tv::DbConnection& con, tv::DbDataSet& dsJahr,
                              Bilanzwertmodus modus);

} // namespace Stoffstrom
