/*
 * Stores a grid's cell texts in one row-major vector and turns every out-of-range access into a
 * no-op or an empty result; a free function places a cell text horizontally.
 */
#include "foundation/core/TextGitter.h"

#include <algorithm>

// Negative sizes count as 0; the cell count is multiplied in size_t.
TextGitter::TextGitter(int zeilen, int spalten)
    : zeilen_(std::max(zeilen, 0)), spalten_(std::max(spalten, 0)),
      texte_(static_cast<std::size_t>(zeilen_) * static_cast<std::size_t>(spalten_))
{
}

const QString& TextGitter::text(int zeile, int spalte) const
{
    // Static, so the returned reference stays valid after the call.
    static const QString leer;
    if (zeile < 0 || zeile >= zeilen_ || spalte < 0 || spalte >= spalten_)
        return leer;
    return texte_[static_cast<std::size_t>(zeile) * spalten_ + spalte];
}

void TextGitter::setzeText(int zeile, int spalte, const QString& text)
{
    if (zeile < 0 || zeile >= zeilen_ || spalte < 0 || spalte >= spalten_)
        return;
    texte_[static_cast<std::size_t>(zeile) * spalten_ + spalte] = text;
}

QStringList TextGitter::zeile(int zeile) const
{
    QStringList texte;
    if (zeile < 0 || zeile >= zeilen_)
        return texte;
    for (int s = 0; s < spalten_; ++s)
        texte << text(zeile, s);
    return texte;
}

int ZellTextVersatz(ZellAusrichtung a, int spaltenbreite, int textbreite, int rand, int rechtsFrei)
{
    switch (a) {
    case ZellAusrichtung::Zentriert:
        // Integer division truncating toward zero, as the grids have always
        // placed their headings.
        return (spaltenbreite - textbreite) / 2 - textbreite % 2;
    case ZellAusrichtung::Links:
        return rand;
    case ZellAusrichtung::Rechts:
        break;
    }
    // Right alignment: column 100, text 40, rechtsFrei 5 gives 55; a text too wide for that is
    // clamped to rand.
    return std::max(rand, spaltenbreite - (textbreite + rechtsFrei));
}
