#pragma once

// The texts of a result grid of either balance, cell by cell: what the window
// paints, the export file writes and the printed summary repeats.

#include <QString>
#include <QStringList>

#include <vector>

class TextGitter {
public:
    TextGitter(int zeilen = 0, int spalten = 0);

    int zeilen() const { return zeilen_; }
    int spalten() const { return spalten_; }
    // An empty text outside the grid.
    const QString& text(int zeile, int spalte) const;
    // The texts of one row, columns in order; empty outside the grid.
    QStringList zeile(int zeile) const;
    // Ignored outside the grid.
    void setzeText(int zeile, int spalte, const QString& text);
    bool operator==(const TextGitter&) const = default;

private:
    int zeilen_;
    int spalten_;
    std::vector<QString> texte_;
};

// How a cell of a result grid is painted; the window maps the colours to the
// panel green, the sum green, the light red of missing values and the light
// blue (red 202, green 228, blue 249) of a cell that holds what the user
// typed.
enum class ZellFarbe { Grund, Summe, Fehlt, Eingabe };
enum class ZellAusrichtung { Links, Rechts, Zentriert };

struct ZellStil {
    ZellFarbe farbe = ZellFarbe::Grund;
    bool fett = false;
    ZellAusrichtung ausrichtung = ZellAusrichtung::Links;
    bool operator==(const ZellStil&) const = default;
};

// Horizontal offset of a cell text `textbreite` pixels wide from the left
// edge of its column, `spaltenbreite` pixels wide, as both balances' result
// grids draw it: centred (an odd text width one pixel further left), left at
// `rand`, right so that `rechtsFrei` pixels stay free, but at least `rand`.
// Each grid passes its own margins.
int ZellTextVersatz(ZellAusrichtung a, int spaltenbreite, int textbreite, int rand, int rechtsFrei);
