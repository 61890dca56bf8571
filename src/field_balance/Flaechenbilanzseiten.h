#pragma once

// The decisions of the field-balance entry pages, without widgets: which item
// group a page (and sub-page) shows and adds, the statements that copy a
// picked master entry into an item row, the loss categories, the legume
// reference and the crop quantity rules. The window only calls these.

#include "preselection/Auswahllisten.h"

#include <QString>
#include <QStringList>

#include <optional>

// Pages of pgcGrund, in this order.
enum FlSeite {
    kSeiteKulturen = 0,
    kSeiteLeguminosen = 1,
    kSeiteMinDung = 2,
    kSeiteTiere = 3,
    kSeiteOrgDung = 4,
    kSeiteSonstDung = 5,  // sub-page 0 other organic fertilisers, 1 other materials
    kSeiteGrobfutter = 6, // sub-page 0 ruminants of group 7, 1 roughage bought and given away
    kSeiteVerluste = 7,
    kSeiteErgebnis = 8,
    kSeitenAnzahl = 9,
};

// The filter of the item dataset on a page; empty on the result page, which
// leaves the filter as it is.
QString FlSeitenFilter(int seite, int unterseite);
// The group a new row gets on a page; 0 where no row is added (the
// ruminant sub-page, the result page).
int FlSeitenGruppe(int seite, int unterseite);

// The statement that copies a master entry's values into the item row :ID of
// its group; :BNr is the farm. Empty for groups without a statement (2, 9).
// The statement touches only that row, and only when its ArtNr names an
// entry of the farm's list.
QString FlStammkopieSql(int gruppe);

// Loss categories 1-7 of group 9 (ArtNr), by position.
const QStringList& FlVerlustKategorien();
// What picking a category writes into the row.
struct FlVerlustVorgabe {
    QString Kultur;
    double N_H = 0; // 60 for vegetable crops, else 0
    QString KATEGORIE_JAHR;
};
std::optional<FlVerlustVorgabe> FlVerlustKategorie(int artNr);
// The notice on leaving the category list, for category 1 only.
QString FlVerlustHinweis(int artNr);
inline const QString kFlVerlustFrage = QStringLiteral(
    "Anwendung unvermeidbarer Verluste ist nur in Abstimmung mit der zuständigen Stelle zulässig. Fortfahren?");

// Reference of a legume's nitrogen fixation (IsLegumPauschal).
inline const QStringList& kFlLegumBezugWerte = Auswahllisten::kLegumBezugWerte;
inline const QStringList& kFlLegumBezugTexte = Auswahllisten::kLegumBezugTexte;
// jeHektar: N_H := P_N (fixation per ha), else N_N (per dt FM).
using FlLegumBezug = Auswahllisten::LegumBezug;
// Empty for no reference.
std::optional<FlLegumBezug> FlLegumBezugVon(std::optional<int> isLegumPauschal);

// Crop quantities: a yield from quantity and area (0 without area), a
// quantity from yield and area.
double FlErtrag(double menge, double flaeche);
double FlMenge(double ertrag, double flaeche);
// The by-product yield derived from the main yield, only for a by-product
// labelled "Nebenprodukt".
std::optional<double> FlNebenproduktErtrag(const QString& produkt2, double hpErtrag, double npHpVerh);
