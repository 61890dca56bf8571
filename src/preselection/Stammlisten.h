#pragma once

// What the preselection window shows and writes, without a widget: the
// master lists with their queries, grid columns and own-entry rules, the
// group filter bars, the farming-type choice, the detail page a row shows,
// the naming rule and the business keys of own entries, the loss values an
// own organic fertiliser takes over, and the selection write.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class TADODataSetMod;

namespace tv {
class DbConnection;
class DbDataSet;
}

namespace Vorauswahl {

// Group code of a farm's own entries (EigenerEintrag).
inline constexpr int kEigenerEintrag = 999;

// The master lists of the window (dsWeideVA is declared and never opened).
enum class Liste {
    Kulturen,     // dsKulturenVA
    Leguminosen,  // dsLeguminosen
    MinDung,      // dsMDVA
    OrgDung,      // dsODVA
    Andere,       // dsAndere
    Tiere,        // dsTiereVA
    Futtermittel, // dsFuttermittel
    GrobFutter,   // dsGrobFutter
    TierProdukte, // dsTierProdukte
    Weide,        // dsWeideVA
};

struct Spalte {
    QString feld;
    QString titel; // empty: the field name
    int breite = 0; // pixels
};

struct Stammliste {
    Liste liste;
    QString datenmenge; // dsKulturenVA, ...
    QString tabelle;
    // The query with its order clause; the farm parameter is `parameter`,
    // the crop and organic lists also take :OG (the farming-type choice).
    QString sql;
    QString parameter;
    bool oeko = false;
    QString gitter; // grid name; its tag is `tag`
    int tag = 0;
    // Searched by the search box and by a character typed on the grid.
    QString namensFeld;
    std::vector<Spalte> spalten;
    bool hatAuswahl = true;
    // Own entries: group column (999 = own; empty where every or no row is
    // own), the name the naming rule prefixes with "_" (empty: names kept),
    // the business key and the statement that sets it to the row identity.
    QString gruppenSpalte;
    QString namensSpalte;
    QString schluessel;
    QString schluesselSQL;
};

const Stammliste& stammliste(Liste l);
// The nine lists the window shows, in page order.
const std::vector<Liste>& sichtbareListen();

// Sets up a list's dataset: its query and the base text for re-sorting, its
// calculated fields with their handler, and the naming rule before each post.
void datenmengeEinrichten(Liste l, TADODataSetMod& ds);
// Opens (or re-opens) a list for a farm; the crop and organic lists also take
// the farming-type choice `og`. A list without a farm parameter is opened
// without one.
void datenmengeOeffnen(TADODataSetMod& ds, tv::DbConnection& con, qlonglong betrieb, int og = 0);

// The loss table of organic fertilisers, read by the procedure look-up of
// own organic fertilisers (dsODEigen; no parameter).
QString verlusteSQL();

// --- group filter bars -------------------------------------------------------

enum class Leiste { Kulturen, MinDung, OrgDung, Tiere };

// Code of the button "Ausgewählte"; 0 is "Alle".
inline constexpr int kAusgewaehlte = -1;

struct Filterknopf {
    QString titel;
    int code;
};

const std::vector<Filterknopf>& filterknoepfe(Leiste l);
Liste listeDerLeiste(Leiste l);
// Filter text of a button: "Auswahl = 1" for "Ausgewählte", empty for "Alle",
// else the bar's column test with the code.
QString filterText(Leiste l, int code);
// Whether the detail panel shows the own-entry form after a button of the
// bar (crops, organic and mineral fertilisers: only after "Eigene").
bool formularNachFilter(Leiste l, int code);

// --- farming type ("Bewirtschaftung") -----------------------------------------

// Index of the choice = the value of :OG, which hides rows of that marking.
enum Bewirtschaftung { bwKonventionell = 0, bwOekologisch = 1, bwAlle = 2 };
QStringList bewirtschaftungen();
// The choice a window opens with, from the year's OEKO_GRUPPE (null when the
// farm has no year): "konventionell" for 1, else "ökologisch".
int bewirtschaftungAusJahr(const QVariant& jahrOekoGruppe);
// Marking of a new own crop or organic fertiliser: the year's, 0 without one.
int oekoGruppeNeu(const QVariant& jahrOekoGruppe);
// "konventionell" for 1, "ökologisch" for anything else.
QString oekoName(const QVariant& oekoGruppe);

// --- rows ----------------------------------------------------------------------

bool istEigenerEintrag(const QVariant& gruppe);
// Whether a row of a list without a filter bar shows the own-entry form:
// legumes of group 999, feeds, roughage and products from 999 on.
bool formularFuerZeile(Liste l, const QVariant& gruppe);

// The name an own entry is stored with: "_" + the name trimmed, unless it is
// empty or begins with "_" already.
QString eigenerName(const QString& name);

// BeforePost: the naming rule for own entries and, on crops, the
// farming-type text. Nothing for the lists without own names.
void vorDemSpeichern(Liste l, tv::DbDataSet& ds);

// Inverts Auswahl of the current row and posts it.
void auswahlUmkehren(tv::DbDataSet& ds);

// AfterPost: an own entry takes its row identity as business key. Crops,
// mineral and organic fertilisers are re-read (in their filter and order) and
// the posted row becomes current again, or the last row when it had no
// identity; legumes write the key through the dataset; feeds, roughage and
// products only run their statement.
void schluesselSetzen(Liste l, tv::DbDataSet& ds);

// Values of a new own entry (after BetriebsNr, which every new row gets).
struct Vorgabe {
    QString feld;
    QVariant wert;
};
std::vector<Vorgabe> neueZeile(Liste l, const QVariant& jahrOekoGruppe);

// Other materials: the four groups with their add buttons.
struct Stoffgruppe {
    int nr;
    QString text;  // StoffGruppe
    QString knopf; // caption of the add button
};
const std::vector<Stoffgruppe>& stoffgruppen();

// --- procedure of an own organic fertiliser ------------------------------------

struct Zuordnung {
    QString von;  // column of the loss table
    QString nach; // column of S_OrgDung
};
// What choosing a procedure copies from the loss table's current row.
const std::vector<Zuordnung>& verfahrenUebernahme();
QString verfahrenFilter(const QVariant& gruppe);

// Group combo box of the form: stored values and shown texts.
QStringList orgDungGruppenWerte();
QStringList orgDungGruppenTexte();

// --- animal list --------------------------------------------------------------

// The animal list's query: for farms of state code 12 by the year's
// Tierauswahl (1-4), for every other farm the list of the fertiliser ordinance.
QString tierSQL(int bundesland, const QVariant& tierauswahl);
inline constexpr int kBundeslandLindmark = 12;

} // namespace Vorauswahl
