#pragma once

// The form builders every window lays out its panels with: a panel in the
// window colour, the ordinary button, the red star of a required value, one
// captioned row of a panel, the bound text, number, check box and radio
// inputs, and the OK/Abbruch pair of an edit panel. Each call creates, names
// and binds one control and returns it, so the window sets what is its own
// (hints, bounds, handlers) afterwards.

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/core/Wertebereiche.h"

#include <QString>
#include <QStringList>

#include <optional>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;
class TDBFlexEdit;
class TDBOKBitBtn;
class TDBRadioGroupMod;
class TDBStringEdit;
class THDBCheckBox;
class THDBComboBox;
class THDBLookUpComboBox;
class THTBitBtn;

namespace tv {

class DbDataSet;

// A frame painted in the panel colour.
QFrame* panel(QWidget* eltern, const char* name);
// The program's ordinary button.
THTBitBtn* knopf(QWidget* eltern, const char* name, const QString& text);
// The red "*" beside a required value.
QLabel* stern(QWidget* eltern);
// A caption; bold for headings.
QLabel* beschriftung(QWidget* eltern, const QString& text, bool fett = false);
// The bold heading of a result page ("... für das Düngejahr ..."), three
// points above the window font.
QLabel* seitenTitel(QWidget* eltern, const char* name);
// A result page's notice about its figures: bold, on the colour of a missing
// value, hidden while it has no text (set it with hinweisSetzen).
QLabel* seitenHinweis(QWidget* eltern, const char* name);
void hinweisSetzen(QLabel* hinweis, const QString& text);
// A label that shows a text field of the current row of `ds` (a unit, the
// by-product's name), following the row and every change of the field.
QLabel* feldBeschriftung(QWidget* eltern, DbDataSet* ds, const QString& feld);

// One row of a panel's grid: the caption (the input's buddy) in column 0,
// the input in column 1, the star of a required value in column 2 and, when
// given, the unit ("(ha)", "(kg/dt FM)") in column 3.
void zeile(QGridLayout* g, int r, const QString& titel, QWidget* eingabe, bool pflicht,
           const QString& einheit = QString());

// A bound text input.
TDBStringEdit* textfeld(QWidget* eltern, const char* name, DbDataSet* ds, const char* feld,
                        TFehlerFaeben faerben = cnstNichtFaeben, bool nurLesen = false);

// What a bound number input is; written with designated initializers, e.g.
// {.stellen = 1, .pflicht = true} for a required value with one decimal.
struct Zahlart {
    TDatenTyp typ = dtFloat;
    // Decimals of a float input (Genauigkeit); the other types keep what
    // their type sets.
    int stellen = 2;
    // May not be left empty (LeerErlaubt NichtErlaubt).
    bool pflicht = false;
    // Error colouring; unset: coloured while null when `pflicht`, else none.
    std::optional<TFehlerFaeben> faerben = std::nullopt;
    // Read-only look (RO): computed and shown values.
    bool nurLesen = false;
    // The kind of figure, whose bounds the input checks on exit; unset: the
    // kind of the bound column (WertartFuerFeld), none for a column the
    // table does not know. Read-only inputs and dates are not bounded.
    std::optional<Wertart> wertart = std::nullopt;
};
TDBFlexEdit* zahlfeld(QWidget* eltern, const char* name, DbDataSet* ds, const char* feld, const Zahlart& art = {});

// A bound pick list of master entries: `liste` offers `anzeige`, the chosen
// entry's `schluessel` is stored in `feld` of `ds`; coloured while empty,
// twenty entries at a time.
THDBLookUpComboBox* pickliste(QWidget* eltern, const char* name, DbDataSet* liste, const QString& schluessel,
                              const QString& anzeige, DbDataSet* ds, const QString& feld);

// A bound check box.
THDBCheckBox* pruefkasten(QWidget* eltern, const char* name, const QString& text, DbDataSet* ds, const char* feld);

// A bound radio group: `texte` shown, `werte` stored, in `spalten` columns,
// tall enough for its buttons.
TDBRadioGroupMod* radiofeld(QWidget* eltern, const char* name, const QString& titel, const QStringList& texte,
                            const QStringList& werte, DbDataSet* ds, const char* feld, int spalten = 1,
                            TFehlerFaeben faerben = cnstNichtFaeben);

// A bound choice list of stored codes: `texte` shown, `werte` stored.
THDBComboBox* wahlfeld(QWidget* eltern, const char* name, const QStringList& werte, const QStringList& texte,
                       DbDataSet* ds, const char* feld, TFehlerFaeben faerben = cnstNichtFaeben);

// "OK" (post) and "Abbruch" (cancel) of an edit panel on `ds`, at the right
// end of `leiste`; both hand the focus to `ziel` when it is set. Without
// `abbruchName` only the OK button is made (a view that only posts). The
// keys take the area `eltern` in this order: its inputs as the window made
// them, OK, Abbruch, its other buttons; Tab past the end and Shift+Tab
// before the start go to the pair's `ziel` (else round the area).
struct OkAbbruch {
    TDBOKBitBtn* ok = nullptr;
    TDBOKBitBtn* abbruch = nullptr;
};
OkAbbruch okAbbruch(QWidget* eltern, QHBoxLayout* leiste, DbDataSet* ds, QWidget* ziel, const char* okName,
                    const char* abbruchName = nullptr);

} // namespace tv
