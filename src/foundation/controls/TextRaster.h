#pragma once

// A result grid of either balance window on screen: a table without headers
// whose every cell is painted from the model's texts and cell styles (the
// background of its ZellFarbe, Tahoma at the window's grid size, bold where
// the style says, the text a fixed number of pixels below
// the model's horizontal offset). The window fills it from a TextGitter and
// says which cells may be typed into; what is typed is handed back cell by
// cell as it is typed.
//
// The keyboard: the cell cursor rests only on cells that can be selected
// (keys and clicks pass over the others). Tab and Shift+Tab leave the grid
// for the next or previous control; a grid whose window lets Tab walk its
// cells (tabKeyNavigation) leaves after its last cell or before its first,
// and a Tab from outside enters it at its first cell, a Shift+Tab at its
// last. Ctrl+Tab is left to the page control around it. A grid with the
// focus shows it by a frame, as the item grids do (a grid of figures only
// has no cursor to show it by).

#include "foundation/core/TextGitter.h"

#include <QColor>
#include <QTableWidget>

#include <functional>
#include <span>

namespace tv {

// The background of a cell style: panel green, sum green, the light red of
// a missing value, the light blue of a typed value.
QColor ZellHintergrund(ZellFarbe f);

class TextRaster : public QTableWidget {
    Q_OBJECT
public:
    using Stil = std::function<ZellStil(int zeile, int spalte)>;
    // Offset of a text from the cell's left edge (alignment, column width,
    // text width), as the balance's model computes it.
    using Versatz = std::function<int(ZellAusrichtung, int spaltenbreite, int textbreite)>;

    TextRaster(int zeilen, int spalten, int zeilenhoehe, int textOben, Stil stil, Versatz versatz,
               QWidget* eltern = nullptr);

    // Font size of the cells (the window's GridSchriftgroesse).
    void setSchriftgroesse(int punkte);
    int schriftgroesse() const { return schriftgroesse_; }
    void setBreiten(std::span<const int> breiten);
    // Texts from the model with the item flags of each cell (Qt::ItemIsEditable:
    // the cell takes typing).
    void fuellen(const TextGitter& texte, const std::function<Qt::ItemFlags(int, int)>& flaggen);
    // Characters a cell's editor takes; others are dropped. Unset: any.
    void setZeichenErlaubt(std::function<bool(QChar)> erlaubt) { zeichenErlaubt_ = std::move(erlaubt); }
    // Texts a cell's editor may hold (row, column, text): a key or a paste
    // that would give another text is refused. Unset: any.
    void setTextErlaubt(std::function<bool(int, int, const QString&)> erlaubt) { textErlaubt_ = std::move(erlaubt); }

signals:
    // The text of an editable cell, at every key and when the edit ends.
    void getippt(int zeile, int spalte, const QString& text);

protected:
    bool focusNextPrevChild(bool vor) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void hoeheAnpassen();
    // The cell Tab (vor) or Shift+Tab goes to from `von` in reading order,
    // from outside the cells (`von` invalid) the first or the last; none
    // past the grid's ends.
    QModelIndex tabZelle(const QModelIndex& von, bool vor) const;
    class Maler;
    int schriftgroesse_ = 10;
    std::function<bool(QChar)> zeichenErlaubt_;
    std::function<bool(int, int, const QString&)> textErlaubt_;
};

} // namespace tv
