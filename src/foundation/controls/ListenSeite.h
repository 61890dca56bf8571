#pragma once

// The page the item pages of both balance windows and the master-list pages
// of the preselection share: a head bar (buttons from the left, the search
// box at the right end), the grid over the page's dataset, and below it the
// edit area with "OK" and "Abbruch": one edit panel, or a page control with
// hidden tabs whose pages (a view, an own-entry form) the window turns
// itself. The page builds only that frame and hands out its pieces; the
// window lays out its inputs in the rows of the edit area and binds its own
// handlers.
//
// The rules every such page follows are set up with it: a click on a column
// title sorts a TADODataSetMod by that column (SortField; calculated columns
// do not sort). The insert rule needs all add buttons of a dataset, which may
// stand on several pages: the window passes them to EinfuegenNurDurch
// (HTBitBtn.h), e.g. from HinzuKnoepfe().

#include "foundation/controls/DatenGitter.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class TDBOKBitBtn;
class THPageControl;
class THTBitBtn;
class TSuchEdit;

namespace tv {

class DbDataSet;

// An area of inputs with its OK/Abbruch: an edit panel or a detail page.
struct Eingabeflaeche {
    QWidget* flaeche = nullptr;
    // The inputs: zeile(zeilen, r, ...) of Formular.h, or any cells.
    QGridLayout* zeilen = nullptr;
    // The bar below the rows; OK and Abbruch stand at its right end, the
    // window may put buttons of its own to their left.
    QHBoxLayout* knoepfe = nullptr;
    TDBOKBitBtn* ok = nullptr;      // raSaveOK
    TDBOKBitBtn* abbruch = nullptr; // raCancel; none on a view page
};

class ListenSeite : public QWidget {
    Q_OBJECT
public:
    ListenSeite(DbDataSet* ds, std::vector<GitterSpalte> spalten, QWidget* eltern = nullptr);

    DbDataSet* DataSet() const { return ds_; }
    DatenGitter* Gitter() const { return gitter_; }
    // The left part of the head bar, for the window's own controls (a choice
    // of the farming type, ...).
    QHBoxLayout* Kopf() const { return links_; }

    // An add button at the end of the head bar's left part.
    THTBitBtn* Hinzu(const char* name, const QString& text);
    // The add buttons of this page, in the order they were made.
    const QList<THTBitBtn*>& HinzuKnoepfe() const { return hinzu_; }
    // A delete button: asks "Datensatz wirklich löschen?" and deletes the
    // current row (ZeileLoeschen). A window whose delete tests the row
    // first makes a Knopf and calls ZeileLoeschen itself.
    THTBitBtn* Loeschen(const char* name, const QString& text);
    // Any other button of the head bar (duplicate, group filters).
    THTBitBtn* Knopf(const char* name, const QString& text);
    // The search box "Suche" over `feld` of the dataset, at the right end.
    TSuchEdit* Suche(const char* name, const QString& feld);

    // The edit area, one of the two kinds per page:
    //
    // An edit panel below the grid: a TADOPanel (edit mode while the focus is
    // in it, posted when it leaves) or a plain panel; OK and Abbruch hand the
    // focus back to the grid.
    enum class Panelart { Editpanel, Einfach };
    Eingabeflaeche Panel(const char* name, Panelart art = Panelart::Editpanel);
    // A page of the detail page control below the grid (made with the first
    // page, its tabs hidden): a view with OK, or a form with OK and Abbruch.
    Eingabeflaeche Detailseite(const char* name, bool mitAbbruch);
    THPageControl* Detailseiten() const { return details_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    Eingabeflaeche flaecheAufbauen(QWidget* flaeche, QWidget* ziel, bool mitAbbruch);
    // Tab in reading order: the head bar, then the grid, then the edit area.
    void tabfolgeOrdnen();

    DbDataSet* ds_;
    QVBoxLayout* spalte_;
    QHBoxLayout* links_;
    QHBoxLayout* rechts_;
    DatenGitter* gitter_;
    THPageControl* details_ = nullptr;
    QList<THTBitBtn*> hinzu_;
};

// The delete of the item and list pages: when `ds` is not empty and the
// answer to `frage` is Yes, the current row is deleted; a refused delete
// (its guard) passes silently, a failing one is shown.
void ZeileLoeschen(DbDataSet& ds, const QString& frage = QStringLiteral("Datensatz wirklich löschen?"));

} // namespace tv
