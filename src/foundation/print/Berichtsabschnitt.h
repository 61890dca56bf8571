#pragma once

// The machinery every printed report of the program shares, without widgets:
// the state of one pass (preview or printer), the table page header with its
// ruled frame, table rows, the section loop with its page break below 199 mm
// and its bold "Summe" line, the cover sheet, and the two passes as pages.
// A report describes its pages (a Berichtsvorlage) and its sections (an
// Abschnitt each); Berichtsdruck.h draws them and runs the print flow.

#include "foundation/core/Berichtskopf.h"
#include "foundation/core/TextGitter.h"
#include "foundation/print/Seitenaufbau.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv {

// Printed on every page of every report.
QString Versionszeile(); // "Version 1.3 DB-Version 1"

enum class Ausgabemodus {
    Vorschau, // "A": one preview window per page, a section shows its first page only
    Drucker,  // "D": all pages; empty sections are left out
};

// The first header line of every table page: "Seite n" left, `mitte` centred,
// `bericht` right-aligned at 288 mm.
struct Seitenkopf {
    QString mitte;   // farm name + " " + year
    QString bericht; // name of the report
};

// State of one pass through a report.
struct Berichtslauf {
    Seitenaufbau& seite;
    Ausgabemodus modus;
    Seitenkopf kopf;
    int SeitenNr = 1;
    // Running totals of the section being printed (N, P, K or whatever the
    // section sums), set to 0 when a section starts.
    std::array<double, 3> summe{};

    bool vorschau() const { return modus == Ausgabemodus::Vorschau; }
};

struct Spaltentext {
    QString text;
    double x;
};

// A table page: column rules, captions at y 32 (the first placed at its x
// with TextXY, so its 10-point line height holds), units at y 40 (likewise),
// then `vorschub` line feeds to the first row and the row font.
struct Tabellenlayout {
    std::vector<double> spaltenlinien;
    std::vector<Spaltentext> ueberschriften;
    std::vector<Spaltentext> einheiten;
    int vorschub = 2;
    std::optional<int> zeilenschrift = 9; // regular; nullopt keeps the 10-point font
};

// The ruled frame: box from (6, 16) to (290, 204), full-width rules at y 30
// and 46, a column rule from y 30 to the bottom at each x; pen 0.4 mm.
void Tabellenrahmen(Seitenaufbau& seite, const std::vector<double>& spaltenlinien);
// Frame and page header of a table page with the given title.
void Tabellenkopf(Berichtslauf& lauf, const Tabellenlayout& layout, const QString& titel);

// One cell of a table row.
struct Zelle {
    enum class Art {
        Name,   // the row's first text: TextXY at x and the current line, clipped to `breite` when > 0
        Links,  // TextLinks
        Rechts, // TextRechts, ending at x
    };
    QString text;
    double x;
    Art art;
    double breite = 0.0;

    static Zelle name(const QString& text, double breite, double x = 9.0) { return {text, x, Art::Name, breite}; }
    static Zelle links(const QString& text, double x) { return {text, x, Art::Links}; }
    static Zelle rechts(const QString& text, double x) { return {text, x, Art::Rechts}; }
};
using Tabellenzeile = std::vector<Zelle>;

// Prints the cells left to right on the current line, then NaechsteZeile. A
// row that starts with a Name cell takes the line height of the current font;
// one that starts with a Links cell keeps the line height it finds.
void ZeileDrucken(Seitenaufbau& seite, const Tabellenzeile& zeile);

// A whole number as the sum lines print it: rounded, halves to even, a "-"
// only when the rounded value is negative, no thousands separator.
QString GanzeZahl(double wert);

// A figure of the "Summe" line: the running total `index`, right-aligned
// ending at x, with `dezimalen` decimals (0: GanzeZahl).
struct Summenspalte {
    int index;
    double x;
    int dezimalen = 0;
};
// 9 point bold: "Summe" at x 9 and the totals, on the current line.
void Summenzeile(Berichtslauf& lauf, const std::vector<Summenspalte>& spalten);

class Abschnittsdruck;

// One table section of a report: its records are 0 .. anzahl-1 of whatever
// the report filtered for it.
struct Abschnitt {
    QString titel;
    QString fortsetzungstitel; // header title of continuation pages; empty: titel
    Tabellenlayout layout;
    // Header in place of Tabellenkopf(layout), for pages that need more.
    std::function<void(Berichtslauf&, const QString& titel)> kopf;
    std::size_t anzahl = 0;
    // Prints record i (one line or several, see Abschnittsdruck::Umbruch).
    std::function<void(Abschnittsdruck&, std::size_t i)> zeile;
    // What record i adds to the running totals.
    std::function<std::array<double, 3>(std::size_t i)> summen;
    std::vector<Summenspalte> summenzeile;
};

// What a row printer of a section works with.
class Abschnittsdruck {
public:
    Abschnittsdruck(Berichtslauf& lauf, const Abschnitt& abschnitt);

    Berichtslauf& lauf() { return lauf_; }
    Seitenaufbau& seite() { return lauf_.seite; }

    // The page-break test: when the current line has passed 199 mm, in the
    // preview the section ends here (false: print nothing more); on the
    // printer a new page with SeitenNr + 1 and the header again, with
    // `titel` or, when empty, the section's continuation title.
    bool Umbruch(const QString& titel = {});
    bool beendet() const { return beendet_; }

    void KopfDrucken(const QString& titel);

private:
    Berichtslauf& lauf_;
    const Abschnitt& abschnitt_;
    bool beendet_ = false;
};

// The records of a section: those of `alle` that pass the section's own
// filter, in their order, each printed by `zeile` and adding `summen` to the
// running totals. The section refers to the rows of `alle`, which must
// outlive it.
template <typename Satz>
void AbschnittSaetze(Abschnitt& a, const std::vector<Satz>& alle, const std::function<bool(const Satz&)>& filter,
                     std::function<void(Abschnittsdruck&, const Satz&)> zeile,
                     std::function<std::array<double, 3>(const Satz&)> summen)
{
    auto saetze = std::make_shared<std::vector<const Satz*>>();
    for (const Satz& s : alle)
        if (filter(s))
            saetze->push_back(&s);
    a.anzahl = saetze->size();
    a.zeile = [saetze, zeile = std::move(zeile)](Abschnittsdruck& d, std::size_t i) { zeile(d, *saetze->at(i)); };
    a.summen = [saetze, summen = std::move(summen)](std::size_t i) { return summen(*saetze->at(i)); };
}

// The section loop: totals to 0; an empty section prints nothing on paper
// (in the preview its header and a sum line of zeros); the header, each
// record followed by the page-break test, the sum line; then SeitenNr + 1
// and, on paper, a new page.
void AbschnittDrucken(Berichtslauf& lauf, const Abschnitt& abschnitt);

// A report: `Seitenzahl` pages in the preview, the cover sheet first and the
// summary last; the printer pass starts a new page after the cover, each
// section starts its own pages, and the summary ends the document.
class Berichtsvorlage {
public:
    virtual ~Berichtsvorlage() = default;
    virtual int Seitenzahl() const = 0;
    // SeitenNr at the start of each pass.
    virtual int ErsteSeitenNr() const = 0;
    virtual Seitenkopf Kopf() const = 0;
    // Lays out page p (1 .. Seitenzahl) from the current page of the run.
    virtual void SeiteAufbauen(Berichtslauf& lauf, int p) const = 0;
};

// The printer pass as pages (geometry of the printer).
std::vector<Berichtsseite> Druckseiten(const Berichtsvorlage& bericht, const DruckGeometrie& geometrie);
// Page p of the preview pass (geometry of a preview page), SeitenNr = p.
Berichtsseite Vorschauseite(const Berichtsvorlage& bericht, const DruckGeometrie& geometrie, int p);

// The cover sheet shared by the reports: institution block with logo, the
// report's heading, year, farm, areas, one further block of two figures, the
// farming type, creation date and signature line.
struct Deckblatt {
    double logoX = 230.0;
    double logoBreite = 58.0;
    QString zeile36;      // 10 pt bold, centred at y 36
    QString zeile40;      // 10 pt bold, centred at y 40
    QString titel44;      // 14 pt bold, centred at y 44
    QString duengejahr;
    QString beginn, ende; // dates as printed
    QString betriebsname, euNummer;
    QString plz, ort, ortsteil, strasse, telefon, email;
    QString betriebsgroesse, ackerland, gruenland, brache; // two decimals
    QString blocktitel;   // three lines below the areas
    QString blockLinks, blockLinksWert;   // caption at x 12, value centred at y 152 on x 28
    QString blockRechts, blockRechtsWert; // caption at x 112, value centred on x 122
    QString bewirtschaftung;
    QString erstellungsdatum;
};
void DeckblattAufbauen(Seitenaufbau& seite, const Deckblatt& blatt);
// The farm and year part of a cover sheet: year, dates ("dd.MM.yyyy", empty
// when missing), name, EU number, seat and the four areas with two decimals.
Deckblatt DeckblattBetriebUndJahr(const Berichtskopf& kopf);
// A date as the reports print it; nothing for a missing date.
QString Datumstext(const QDate& datum);

// The head of a summary page: the version line in 12 point at (8, 15); in
// 12 point bold "Seite n" at (8, 21), the farm and year centred and the
// report's name right-aligned at 288 mm on that line, and `titel` at (8, 27).
// Leaves the pen at 0.3 mm for the tables below.
void Zusammenfassungskopf(Berichtslauf& lauf, const QString& titel);
// A cell of a window's grid as a summary page prints it: without blanks and
// control characters at either end; nothing for a missing cell.
QString Rastertext(const std::vector<QStringList>& raster, int zeile, int spalte);
QString Rastertext(const TextGitter& raster, int zeile, int spalte);

// The logo of the issuing institution, relative to the working directory.
QString LogoDatei(); // "LOGO_BEHOERDE_OHP.bmp"

} // namespace tv
