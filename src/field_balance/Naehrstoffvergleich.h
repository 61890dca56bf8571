#pragma once

// The result page of the field balance: the result grid of the selected year
// and the multi-year comparison with its moving means, as texts and cell
// attributes. The window only paints them; the export file and the printed
// summary take the same texts.

#include "field_balance/Jahresbilanz.h"
#include "foundation/core/ExportDatei.h"
#include "foundation/core/TextGitter.h"

#include <QDate>
#include <QString>

#include <array>

namespace tv {
class DbConnection;
}
struct FlRastertexte;

// What the page reads of the main window's current farm and year records.
struct FlKopf {
    int betriebsNr = 0;
    int duengejahr = 0;
    double ackerland = 0; // empty = 0
    double gruenland = 0;
    QDate beginn; // BeginDuengejahr
    QDate ende;   // EndeDuengejahr
    double gfZuschlag = 1.15; // the year record's calculated GFZuschlag, full value
};

class Naehrstoffvergleich {
public:
    static constexpr int kBilanzZeilen = 13;
    static constexpr int kBilanzSpalten = 9;
    static constexpr int kVergleichZeilen = 9;
    static constexpr int kVergleichSpalten = 5;
    // Column widths in pixels the page sets when it is built.
    static constexpr std::array<int, kBilanzSpalten> kBilanzBreiten{22, 340, 54, 54, 54, 298, 54, 54, 54};
    static constexpr std::array<int, kVergleichSpalten> kVergleichBreiten{392, 54, 180, 180, 180};
    static constexpr int kZeilenHoehe = 21;

    // The page before any year is written: labels and fixed texts.
    explicit Naehrstoffvergleich(const FlKopf& kopf);
    // The page built from six years: jahre[0] is the selected year - 5,
    // jahre[5] the selected year. The result grid shows the selected year;
    // a failed year writes nothing; the means are computed.
    Naehrstoffvergleich(const FlKopf& kopf, const std::array<FlJahrEintrag, 6>& jahre);

    const TextGitter& StringGridBilanz() const { return bilanz_; }
    const TextGitter& StringGridMJVergleich() const { return vergleich_; }
    QString LabelBetriebUndJahr() const { return labelBetriebUndJahr_; }
    QString lblBilanzeitraum() const { return lblBilanzeitraum_; }
    static QString lblMehrjaehrigerVergleich();
    // The notice beside the figures when the selected year has no area, so
    // line 11 of the result grid reads 0 and the comparison has "-" for the
    // year and its means; empty otherwise.
    QString FlaecheHinweis() const { return flaecheHinweis_; }
    static QString FussnoteKompost(); // "²  Wenn es sich um Komposte ..."
    static QString FussnoteStoffe();  // "³  Bodenhilfsstoffe, ..."
    // The database's message when an aggregate failed; empty when all ran.
    QString fehler() const { return fehler_; }

    ZellStil BilanzStil(int zeile, int spalte) const;
    ZellStil VergleichStil(int zeile, int spalte) const;

    // Hand edits of the comparison grid: years before 2018, P and K of the
    // five years before the selected one, N of the two years before it.
    bool VergleichBearbeitbar(int zeile, int spalte) const;
    // Replaces the text of an editable cell and computes the means again;
    // false (and nothing changed) for any other cell.
    bool VergleichTextSetzen(int zeile, int spalte, const QString& text);
    // Row 8 from the texts of rows 2 to 7. A counting cell that is no number
    // leaves its nutrient's mean empty; a selected year without area ("-")
    // gives the mean "-".
    void MittelBerechnen();

    // The export file of the page as it stands, hand edits included
    // (ExportSchreiben or DatenexportMitDialog write it).
    ExportDatei Export(const QString& betriebsname, const QString& euNummer) const;
    // Both grids' texts as the printed summary takes them, hand edits included.
    FlRastertexte Rastertexte() const;

private:
    void schreibeJahr(const FlJahrEintrag& jahr, int jahreZurueck, const FlKopf& kopf);
    void schreibeBilanz(const FlJahresWerte& w, const FlJahresBilanz& b);

    int duengejahr_ = 0;
    TextGitter bilanz_{kBilanzZeilen, kBilanzSpalten};
    TextGitter vergleich_{kVergleichZeilen, kVergleichSpalten};
    QString labelBetriebUndJahr_;
    QString lblBilanzeitraum_;
    QString flaecheHinweis_;
    QString fehler_;
};

// Runs the six aggregates and builds the page (ZeigeNaehrstoffvergleich).
// A database error does not throw: it is in fehler() for the window to show.
Naehrstoffvergleich NaehrstoffvergleichBerechnen(tv::DbConnection& con, const FlKopf& kopf);

// Proposed name of the export file: "FLBIL_" + EU number trimmed + "_J" +
// year + ".TXT".
QString FlExportDateiname(const QString& euNummer, int duengejahr);

// The key filter of the comparison grid: digits, ",", "-", Backspace, Enter.
bool VergleichTasteZulaessig(QChar zeichen);
// A text a comparison cell may hold: a figure per ha, digits, one ",", a
// leading "-", within its bounds (partial texts such as "-" included).
bool VergleichTextZulaessig(const QString& text);
// x of a cell text from the cell's left edge, in pixels (the text is drawn
// 3 pixels below the cell's top).
int ZellTextX(ZellAusrichtung ausrichtung, int spaltenbreite, int textbreite);
// Font size of both grids from the window's resolution: 10 points at 96 dpi,
// scaled inversely with the resolution, at least 6.
int GridSchriftgroesse(int pixelsPerInch);
