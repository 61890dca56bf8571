/*
 * Edits one farm's nutrient supply and removal rows for one fertilising year, and computes the
 * multi-year nutrient comparison from them. All rows live in the single dataset dsGabenEntzuege,
 * selected by BetriebsNr and Jahr. Every page pairs a grid with an entry panel bound to that same
 * dataset, and page changes narrow it by a filter per group. The add buttons are made with the
 * group numbers 1 to 9, which a new row receives, and leaving a pick list copies master values
 * into the row. FormShow opens all datasets before turning to the first page, and the last page
 * saves pending edits before it computes. The year's roughage surcharge factor GFZuschlag feeds
 * the computed fields and triggers a requery whenever it changes.
 */
#include "field_balance/FlaechenBilanzUnit.h"

#include "field_balance/FlaechenbilanzDruck.h"
#include "field_balance/Flaechenbilanzseiten.h"
#include "field_balance/Postenberechnung.h"
#include "preselection/Auswahllisten.h"

#include "foundation/controls/ADOPanel.h"
#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/DatenEdit.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/Fensterlage.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HDBMemo.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/ListenSeite.h"
#include "foundation/controls/PrintBitBtn.h"
#include "foundation/controls/TextRaster.h"
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/core/ExportDatei.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using tv::DbDataSet;
using tv::GitterSpalte;

namespace {

// Converts UTF-8 literals so that titles with umlauts such as "Anbaufläche" come out right; field
// names, which are plain ASCII, go through fromLatin1 instead.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// Text grid column: the field name is read as Latin-1, the title as UTF-8, and the width is in
// pixels as tv::textSpalte takes it.
GitterSpalte text(const char* feld, const char* titel, int breite)
{
    return tv::textSpalte(QString::fromLatin1(feld), t(titel), breite);
}

// Numeric grid column with `stellen` decimals; the width falls back to 70 when none is given.
GitterSpalte zahlSpalte(const char* feld, const char* titel, int stellen, int breite = 70)
{
    return tv::zahlSpalte(QString::fromLatin1(feld), t(titel), stellen, breite);
}

// The supply or removal of N, P and K as the grids show them.
void npk(std::vector<GitterSpalte>& s, const char* n, const char* p, const char* k, const char* wort)
{
    // For example, npk(sp, "N_Ges_Abfuhr", "P_Ges_Abfuhr", "K_Ges_Abfuhr", "Abfuhr") appends
    // "N-Abfuhr (kg)", "P-Abfuhr (kg)" and "K-Abfuhr (kg)" with 0 decimals and width 80. Each
    // temporary std::string lives until the end of its statement, so c_str() stays valid for the
    // call.
    s.push_back(zahlSpalte(n, (std::string("N-") + wort + " (kg)").c_str(), 0, 80));
    s.push_back(zahlSpalte(p, (std::string("P-") + wort + " (kg)").c_str(), 0, 80));
    s.push_back(zahlSpalte(k, (std::string("K-") + wort + " (kg)").c_str(), 0, 80));
}

using tv::beschriftung;
using tv::feldBeschriftung;

// A required input with one decimal, and a computed value.
TDBFlexEdit* eingabe(QWidget* eltern, const char* name, DbDataSet* ds, const char* feld, int stellen = 1)
{
    // Here `stellen` defaults to 1, but callers may pass 2, as the per-unit N, P and K inputs on
    // the losses page do.
    return tv::zahlfeld(eltern, name, ds, feld, {.stellen = stellen, .pflicht = true});
}

TDBFlexEdit* anzeige(QWidget* eltern, const char* name, DbDataSet* ds, const char* feld, int stellen)
{
    // Unlike eingabe, this has no default for the decimals, so each computed figure states its own
    // precision.
    return tv::zahlfeld(eltern, name, ds, feld, {.stellen = stellen, .nurLesen = true});
}

// One row of read-only N, P and K figures: its label in column `spalte`, the
// three inputs in the columns after it, named `name` + "N", "P", "K" and
// bound to the fields the pattern gives ("%1_H": N_H, P_H, K_H).
struct NpkZeile {
    const char* titel;
    const char* name;
    // The "%1" in the pattern is replaced by N, P or K; for example, "GFUTTER_%1_ZU" binds
    // GFUTTER_N_ZU, GFUTTER_P_ZU and GFUTTER_K_ZU.
    const char* muster;
    int stellen;
};

// Places the label at (zeile, spalte) and the three read-only fields at spalte+1 to spalte+3.
// npkTabelle calls it with column 0, and the losses page calls it with column 5 to sit beside the
// memo.
void npkZeile(QGridLayout* g, int zeile, int spalte, QWidget* p, DbDataSet* ds, const NpkZeile& z)
{
    g->addWidget(beschriftung(p, t(z.titel)), zeile, spalte);
    const char* naehrstoffe[] = {"N", "P", "K"};
    for (int c = 0; c < 3; ++c) {
        // For example, the name "edtMinDungZufuhr" yields "edtMinDungZufuhrN", "…P" and "…K", so
        // every field has its own object name.
        const QByteArray name = QByteArray(z.name) + naehrstoffe[c];
        // Both byte arrays are locals that outlive the anzeige call, so the constData() pointers
        // stay valid while the widget is made.
        const QByteArray feld = QString::fromLatin1(z.muster).arg(QLatin1String(naehrstoffe[c])).toLatin1();
        g->addWidget(anzeige(p, name.constData(), ds, feld.constData(), z.stellen), zeile, spalte + 1 + c);
    }
}

// A table of such rows under the headings "N", "P", "K" (each followed by
// `einheit`).
QGridLayout* npkTabelle(QWidget* p, DbDataSet* ds, std::initializer_list<NpkZeile> zeilen, const char* einheit = "")
{
    // The headings take row 0, columns 1 to 3, and the rows start at 1. The caller places the
    // returned layout into its own grid; an einheit of " (kg)" turns the headings into "N (kg)"
    // and so on.
    auto* g = new QGridLayout;
    const char* naehrstoffe[] = {"N", "P", "K"};
    for (int c = 0; c < 3; ++c)
        g->addWidget(beschriftung(p, t(naehrstoffe[c]) + t(einheit)), 0, c + 1, Qt::AlignCenter);
    int r = 1;
    for (const NpkZeile& z : zeilen)
        npkZeile(g, r++, 0, p, ds, z);
    return g;
}

} // namespace

// --- construction -------------------------------------------------------------

TFlaechenBilanzForm::TFlaechenBilanzForm(Hauptfensterdaten& haupt, QWidget* owner)
    : tv::Bilanzfenster(haupt, owner)
{
    // The two iif columns are 0 for every group other than 4.
    setObjectName(QStringLiteral("FlaechenBilanzForm"));
    // The two query columns are the whole manure quantity supplied and
    // given away of a farm-manure row; empty quantities count as 0.
    const QString sql = QStringLiteral(
        "select *, iif(GruppenNr <> 4, 0, coalesce(Menge_HP, 0) + coalesce(Menge_HP_AbfuhrZukauf, 0)) as MengeODGesamt, "
        "iif(GruppenNr <> 4, 0, coalesce(Menge_HP_Abfuhr, 0) + coalesce(Menge_HP_AbfuhrZukauf, 0)) as MengeODGesamtAbfuhr "
        "from GabenEntzuege where BetriebsNr = :BNr and Jahr = :Jahr");
    // The command text and the base are set to the same select; AlleDatenmengenOeffnen later
    // reopens the dataset from CommandTextBasis().
    dsGabenEntzuege.setCommandText(sql);
    dsGabenEntzuege.setCommandTextBasis(sql);
    // The select adds the computed manure columns, so the table that edits are written to is named
    // explicitly.
    dsGabenEntzuege.setUniqueTable(QStringLiteral("GabenEntzuege"));
    // The calculated fields are created here, before FormShow opens the dataset. onCalcFields then
    // fills them for each row read.
    FlBerechneteFelderAnlegen(dsGabenEntzuege);
    dsGabenEntzuege.onCalcFields = [this](DbDataSet& d) {
        // GFZuschlag is read from the year row at every calculation, so a requery after the factor
        // changes brings the new figures in.
        FlPostenFelderBerechnen(d, haupt_.dsJahr.fieldByName(QStringLiteral("GFZuschlag")).asFloat());
    };
    dsGabenEntzuege.afterInsert = [this](DbDataSet& d) {
        // A new row gets the current farm and year, matching the :BNr and :Jahr parameters, so
        // that it still belongs to the query after a requery.
        d.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(betriebsNr());
        d.fieldByName(QStringLiteral("Jahr")).setAsInteger(duengejahr());
        // On the other-fertiliser page the sub-page index is taken, and on the roughage page it is
        // always 1, its "Zu- und Abfuhr" sub-page. For example, adding on the roughage page asks
        // FlSeitenGruppe(kSeiteGrobfutter, 1) for the group.
        const int unterseite = pgcGrund->currentIndex() == kSeiteSonstDung   ? pgcSonstDung->currentIndex()
                               : pgcGrund->currentIndex() == kSeiteGrobfutter ? 1
                                                                              : 0;
        // A result of 0 leaves GruppenNr untouched; btnGabenHinzuClick also sets the group
        // explicitly right after append().
        if (const int gruppe = FlSeitenGruppe(pgcGrund->currentIndex(), unterseite))
            d.fieldByName(QStringLiteral("GruppenNr")).setAsInteger(gruppe);
        FehlerfarbenAuffrischen();
    };
    dsGabenEntzuege.afterScroll = [this](DbDataSet&) { FehlerfarbenAuffrischen(); };
    dsGabenEntzuege.afterCancel = [this](DbDataSet& d) {
        FehlerfarbenAuffrischen();
        // Rows that neueZeilen_ tracked as new are discarded on cancel. After a post or a delete
        // they are only forgotten, so stored rows stay as they are.
        neueZeilen_.verwerfen(d);
    };
    dsGabenEntzuege.afterPost = [this](DbDataSet& d) { neueZeilen_.vergessen(d); };
    dsGabenEntzuege.afterDelete = [this](DbDataSet& d) { neueZeilen_.vergessen(d); };

    // Must run before EinfuegenNurDurch, since this is where the add buttons in hinzuKnoepfe are
    // created.
    FensterAufbauen();
    // Rows are added only through the add buttons.
    EinfuegenNurDurch(dsGabenEntzuege, hinzuKnoepfe);

    // A new roughage factor changes the figures of the rows of groups 7 and
    // 8, which are computed when a row is read.
    auto faktorPruefen = [this] {
        // The check waits while the year row is being edited, or while either dataset is inactive
        // or the year is empty, because the factor is not final in those states.
        if (!dsGabenEntzuege.active() || haupt_.dsJahr.isEditing() || !haupt_.dsJahr.active()
            || haupt_.dsJahr.isEmpty())
            return;
        const double f = haupt_.dsJahr.fieldByName(QStringLiteral("GFZuschlag")).asFloat();
        // Only an actual change in the factor costs a requery; the first value is stored in
        // gfZuschlag_ by AlleDatenmengenOeffnen.
        if (f == gfZuschlag_)
            return;
        gfZuschlag_ = f;
        // The current row's ID is remembered so that the requery can return to it. When the
        // dataset is empty the QVariant stays null and no locate is tried.
        const QVariant id = dsGabenEntzuege.isEmpty() ? QVariant() : feld("ID");
        MitMeldung([&] {
            // The requery reruns onCalcFields for all rows, which is how the rows of groups 7 and
            // 8 pick up the new factor.
            dsGabenEntzuege.requery();
            if (!id.isNull())
                dsGabenEntzuege.locate(QStringLiteral("ID"), id);
        });
    };
    // Both signals are connected: a state change covers a post of the year row, and a record
    // change covers moving to another year row.
    connect(&haupt_.dsJahr, &DbDataSet::zustandGeaendert, this, faktorPruefen);
    connect(&haupt_.dsJahr, &DbDataSet::datensatzGewechselt, this, faktorPruefen);
}

// Closes the window if it is still open, so the save-and-close path of FormClose runs before the
// datasets are destroyed.
TFlaechenBilanzForm::~TFlaechenBilanzForm()
{
    schliessenWennOffen();
}

void TFlaechenBilanzForm::FensterAufbauen()
{
    // The tab order fixes the page indices that kSeiteKulturen, kSeiteSonstDung, kSeiteGrobfutter
    // and kSeiteErgebnis compare against, and that FlSeitenFilter and FlSeitenGruppe receive.
    pgcGrund->addTab(bauKulturen(), t("pflanzliche Erzeugnisse"));
    pgcGrund->addTab(bauLeguminosen(), t("Leguminosen"));
    pgcGrund->addTab(bauMinDung(), t("Mineraldünger"));
    pgcGrund->addTab(bauTiere(), t("eigene Tierhaltung"));
    pgcGrund->addTab(bauOrgDung(), t("tierische Wirtschaftsdünger"));
    pgcGrund->addTab(bauSonstDung(), t("sonstige Düngemittel/Stoffe"));
    pgcGrund->addTab(bauGrobfutter(), t("Grobfutter"));
    pgcGrund->addTab(bauVerluste(), t("Verluste"));
    pgcGrund->addTab(bauErgebnis(), t("mehrjähriger Nährstoffvergleich"));
    // Each page has been added to pgcGrund before rahmenAufbauen runs.
    rahmenAufbauen();
    // Leaving a pick list copies the entry's values (the legume list has no
    // statement).
    for (THDBLookUpComboBox* box : picklisten_)
        if (box != cbbLeguminosenart)
            connect(box, &THDBLookUpComboBox::verlassen, this, [this, box] { cbbGabenArtExit(box); });

    // Every page change runs its handler once, whether the user or the code
    // turned the page.
    connect(pgcGrund, &QTabWidget::currentChanged, this, [this] { pgcGrundChange(); });
    // The sub-page controls exist only after bauSonstDung and bauGrobfutter have run above, so
    // these connects must come after the addTab calls.
    connect(pgcSonstDung, &QTabWidget::currentChanged, this, [this] { pgcSonstDungChange(); });
    connect(pgcGrobFutter, &QTabWidget::currentChanged, this, [this] { pgcGrobFutterChange(); });
}

void TFlaechenBilanzForm::loeschKnopf(tv::ListenSeite* seite, const char* name, const QString& text)
{
    // The delete button is kept in loeschKnoepfe, and every delete button shares the single
    // handler btnGabeLoeschenClick, which deletes the current row of the shared dataset.
    THTBitBtn* b = seite->Knopf(name, text);
    loeschKnoepfe << b;
    connect(b, &THTBitBtn::OnClick, this, &TFlaechenBilanzForm::btnGabeLoeschenClick);
}

THDBLookUpComboBox* TFlaechenBilanzForm::pickliste(QWidget* eltern, const char* name, TADODataSetMod* liste,
                                                   const char* schluessel, const char* anzeige)
{
    // Each pick list writes its key into ArtNr of dsGabenEntzuege, while `liste` supplies the key
    // and display fields. Registering it in picklisten_ is what lets FensterAufbauen attach the
    // copy-on-exit handler.
    auto* box = tv::pickliste(eltern, name, liste, QString::fromLatin1(schluessel), QString::fromLatin1(anzeige),
                              &dsGabenEntzuege, QStringLiteral("ArtNr"));
    picklisten_ << box;
    return box;
}

// --- pages ------------------------------------------------------------------------

QWidget* TFlaechenBilanzForm::bauKulturen()
{
    // Columns of the crop grid: crop, area, harvest, yield, the name of the by-product and its
    // quantity; the three removal columns and the origin follow.
    std::vector<GitterSpalte> sp{text("Kultur", "Fruchtart", 220), zahlSpalte("FlaecheHP", "Anbaufläche (ha)", 1, 90),
                                 zahlSpalte("Menge_HP", "Erntemenge (dt)", 1, 90), zahlSpalte("HP_Ertrag", "Ertrag (dt/ha)", 1, 80),
                                 text("PRODUKT_2", "Nebenprodukt", 90), zahlSpalte("Menge_NP", "Menge NP (dt)", 1, 90)};
    npk(sp, "N_Ges_Abfuhr", "P_Ges_Abfuhr", "K_Ges_Abfuhr", "Abfuhr");
    sp.push_back(text("Herkunft", "Herkunft", 80));
    // postenSeite stores the new grid through &grdKultur, so the member is set from here on.
    tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdKultur", &grdKultur, std::move(sp));
    // Group 1: crops.
    btnKulturHinzu = hinzuKnopf(s, "btnKulturHinzu", t("Frucht hinzufügen"), 1);
    loeschKnopf(s, "btnKulturLoeschen", t("Frucht löschen"));

    // Panel returns the entry area `flaeche` together with its grid `zeilen`, into which
    // everything below is placed.
    const tv::Eingabeflaeche f = s->Panel("pnlKultur");
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGabenEntzuege;
    cbbFruchtart = pickliste(p, "cbbFruchtart", &dsKultur, "FA_NR", "Kultur");
    g->addWidget(beschriftung(p, t("Fruchtart")), 0, 0);
    g->addWidget(cbbFruchtart, 0, 1, 1, 3);
    g->addWidget(tv::stern(p), 0, 4);
    g->addWidget(beschriftung(p, t("Herkunft")), 0, 5);
    g->addWidget(tv::textfeld(p, "edtKulturHerkunft", ds, "Herkunft", cnstNichtFaeben, true), 0, 6);

    // Column headings go in row 1, columns 1 to 6, over the main-product, by-product and total
    // rows below them.
    const char* titel[] = {"Anbaufläche\n(ha)\nohne Grobfutter", "Erntemenge\n(dt)", "Ertrag\n(dt/ha)", "N-Gehalt\n(kg/dt FM)",
                           "P-Gehalt\n(kg/dt FM)", "K-Gehalt\n(kg/dt FM)"};
    for (int c = 0; c < 6; ++c) {
        QLabel* l = beschriftung(p, t(titel[c]));
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l, 1, c + 1);
    }
    g->addWidget(beschriftung(p, t("Hauptprodukt")), 2, 0);
    // Area, harvest and yield of the main product are required inputs with one decimal, while its
    // contents per dt are computed.
    g->addWidget(eingabe(p, "edtSK_HP_Flaeche", ds, "FlaecheHP"), 2, 1);
    g->addWidget(eingabe(p, "edtSK_HP_GMenge", ds, "Menge_HP"), 2, 2);
    g->addWidget(eingabe(p, "edtSK_HP_MENGE", ds, "HP_Ertrag"), 2, 3);
    g->addWidget(anzeige(p, "edtSK_HP_N", ds, "N_H", 2), 2, 4);
    g->addWidget(anzeige(p, "edtSK_HP_P", ds, "P_H", 2), 2, 5);
    g->addWidget(anzeige(p, "edtSK_HP_K", ds, "K_H", 2), 2, 6);

    // The label shows the row's PRODUKT_2 value, that is, the name of the by-product.
    g->addWidget(feldBeschriftung(p, ds, QStringLiteral("PRODUKT_2")), 3, 0);
    g->addWidget(eingabe(p, "edtSK_NP_Flaeche", ds, "FlaecheNP"), 3, 1);
    g->addWidget(eingabe(p, "edtSK_NP_GMenge", ds, "Menge_NP"), 3, 2);
    g->addWidget(eingabe(p, "edtSK_NP_Menge", ds, "NP_Ertrag"), 3, 3);
    g->addWidget(anzeige(p, "edtSK_NP_N", ds, "N_N", 2), 3, 4);
    g->addWidget(anzeige(p, "edtSK_NP_P", ds, "P_N", 2), 3, 5);
    g->addWidget(anzeige(p, "edtSK_NP_K", ds, "K_N", 2), 3, 6);

    g->addWidget(beschriftung(p, t("Gesamtmenge")), 4, 0);
    // The totals row fills only the N, P and K columns 4 to 6, with no decimals.
    g->addWidget(anzeige(p, "edtKulturN", ds, "N_Ges_Abfuhr", 0), 4, 4);
    g->addWidget(anzeige(p, "edtKulturP", ds, "P_Ges_Abfuhr", 0), 4, 5);
    g->addWidget(anzeige(p, "edtKulturK", ds, "K_Ges_Abfuhr", 0), 4, 6);
    // The stretch on column 7 keeps the fields packed to the left.
    g->setColumnStretch(7, 1);

    connect(cbbFruchtart, &THDBLookUpComboBox::OnClick, this, &TFlaechenBilanzForm::cbbFruchtartClick);
    // The edit is found by object name inside the page, so each name below must match one given to
    // eingabe above.
    auto beiAustritt = [this, s](const char* name, void (TFlaechenBilanzForm::*h)()) {
        connect(s->findChild<TDBFlexEdit*>(QString::fromLatin1(name)), &TDBFlexEdit::verlassen, this, h);
    };
    // Leaving the area or the harvest recomputes the yield, and leaving the yield recomputes the
    // harvest, so the value typed last decides the third one.
    beiAustritt("edtSK_HP_Flaeche", &TFlaechenBilanzForm::edtSK_HP_GMengeExit);
    beiAustritt("edtSK_HP_GMenge", &TFlaechenBilanzForm::edtSK_HP_GMengeExit);
    beiAustritt("edtSK_HP_MENGE", &TFlaechenBilanzForm::edtSK_HP_MENGEExit);
    beiAustritt("edtSK_NP_Flaeche", &TFlaechenBilanzForm::edtSK_NP_GMengeExit);
    beiAustritt("edtSK_NP_GMenge", &TFlaechenBilanzForm::edtSK_NP_GMengeExit);
    beiAustritt("edtSK_NP_Menge", &TFlaechenBilanzForm::edtSK_NP_MengeExit);
    // The two by-product fields get the double-click handling in eventFilter, which fills in a
    // by-product yield from the crop.
    s->findChild<TDBFlexEdit*>(QStringLiteral("edtSK_NP_Menge"))->installEventFilter(this);
    s->findChild<TDBFlexEdit*>(QStringLiteral("edtSK_NP_GMenge"))->installEventFilter(this);
    return s;
}

QWidget* TFlaechenBilanzForm::bauLeguminosen()
{
    // The Menge and N_H columns are read in the units that the LegumMenge and LegumGehalt columns
    // name.
    std::vector<GitterSpalte> sp{text("Kultur", "Leguminose", 260), zahlSpalte("Menge_HP", "Menge", 1, 80),
                                 text("LegumMenge", "Einheit", 70), zahlSpalte("N_H", "N-Bindung", 2, 80),
                                 text("LegumGehalt", "Einheit", 80), zahlSpalte("N_Ges_Zufuhr", "N-Zufuhr (kg)", 0, 90),
                                 text("Herkunft", "Herkunft", 80)};
    tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdLegum", &grdLegum, std::move(sp));
    // Group 2: legumes.
    btnLeguminoseHinzu = hinzuKnopf(s, "btnLeguminoseHinzu", t("Leguminose hinzu"), 2);
    loeschKnopf(s, "btnLeguminoseLoeschen", t("Leguminose lösch."));

    const tv::Eingabeflaeche f = s->Panel("pnlLegum");
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGabenEntzuege;
    // This list has its own exit handler below, which is why FensterAufbauen leaves it out of the
    // generic copy.
    cbbLeguminosenart = pickliste(p, "cbbLeguminosenart", &dsLeguminosen, "FA_NR", "Kultur");
    tv::zeile(g, 0, t("Leguminose"), cbbLeguminosenart, true);
    // Offers the values kFlLegumBezugWerte with the texts kFlLegumBezugTexte and stores the choice
    // in IsLegumPauschal.
    cbLegumAngaben = tv::wahlfeld(p, "cbLegumAngaben", kFlLegumBezugWerte, kFlLegumBezugTexte, ds, "IsLegumPauschal",
                                  cnstFaerbenWennNull);
    tv::zeile(g, 1, t("N-Bindung bezogen auf"), cbLegumAngaben, true);
    tv::zeile(g, 2, t("Menge"), eingabe(p, "edtLegumMenge", ds, "Menge_HP"), true);
    // The unit labels show LegumMenge and LegumGehalt, which cbLegumAngabenClick fills in from the
    // chosen basis.
    g->addWidget(feldBeschriftung(p, ds, QStringLiteral("LegumMenge")), 2, 3);
    tv::zeile(g, 3, t("N-Bindung"), anzeige(p, "edtLegumN", ds, "N_H", 2), false);
    g->addWidget(feldBeschriftung(p, ds, QStringLiteral("LegumGehalt")), 3, 3);
    tv::zeile(g, 4, t("N-Zufuhr"), anzeige(p, "edtLegumZufuhr", ds, "N_Ges_Zufuhr", 0), false, t("(kg)"));
    tv::zeile(g, 5, t("Herkunft"), tv::textfeld(p, "edtLegumHerkunft", ds, "Herkunft", cnstNichtFaeben, true), false);
    g->setColumnStretch(4, 1);

    connect(cbbLeguminosenart, &THDBLookUpComboBox::OnClick, this, &TFlaechenBilanzForm::cbbLeguminosenartClick);
    // The master values are taken over first, and cbLegumAngabenClick then runs on every exit, so
    // N_H always matches the current basis.
    connect(cbbLeguminosenart, &THDBLookUpComboBox::verlassen, this, [this] {
        // A legume the list showed on entry without a pick is taken over
        // like a picked one.
        if (!dsGabenEntzuege.isEmpty() && cbbLeguminosenart->NeuGewaehlt() && !cbbLeguminosenart->KeyValue().isNull()
            && !AbbruchFolgt())
            cbbLeguminosenartClick();
        cbLegumAngabenClick();
    });
    // A click and an exit both recompute N_H, so the value is refreshed even when the basis was
    // changed only by keyboard.
    connect(cbLegumAngaben, &THDBComboBox::OnClick, this, &TFlaechenBilanzForm::cbLegumAngabenClick);
    connect(cbLegumAngaben, &THDBComboBox::verlassen, this, &TFlaechenBilanzForm::cbLegumAngabenClick);
    return s;
}

QWidget* TFlaechenBilanzForm::bauMinDung()
{
    // N, P and K are shown here as percentages, while the supply columns are in kg.
    std::vector<GitterSpalte> sp{text("Kultur", "Düngemittel", 240), text("D_Kuerzel", "Düngergruppe", 110),
                                 zahlSpalte("Menge_HP", "Menge (dt)", 1, 80), zahlSpalte("N_H", "N (%)", 2, 60),
                                 zahlSpalte("P_H", "P (%)", 2, 60), zahlSpalte("K_H", "K (%)", 2, 60)};
    npk(sp, "N_Ges_Zufuhr", "P_Ges_Zufuhr", "K_Ges_Zufuhr", "Zufuhr");
    sp.push_back(text("Herkunft", "Herkunft", 80));
    tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdMinDung", &grdMinDung, std::move(sp));
    // Group 3: mineral fertilisers.
    btnMinDungHinzu = hinzuKnopf(s, "btnMinDungHinzu", t("Dünger hinzufügen"), 3);
    loeschKnopf(s, "btnMinDungLoeschen", t("Dünger löschen"));

    const tv::Eingabeflaeche f = s->Panel("pnlMinDung");
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGabenEntzuege;
    cbbMinDungArt = pickliste(p, "cbbMinDungArt", &dsMinDung, "DuengeMittelNr", "Duengemittel");
    tv::zeile(g, 0, t("Düngemittel"), cbbMinDungArt, true);
    tv::zeile(g, 1, t("Düngergruppe"), tv::textfeld(p, "edtMinDungGruppe", ds, "D_Kuerzel", cnstNichtFaeben, true), false);
    tv::zeile(g, 2, t("Menge"), eingabe(p, "edtMinDungMenge", ds, "Menge_HP"), true, t("(dt)"));
    // The content and supply table sits at column 5, spanning rows 0 to 2, beside the inputs.
    g->addLayout(npkTabelle(p, ds,
                            {{"Gehalt (%)", "edtMinDung", "%1_H", 2},
                             {"Zufuhr (kg)", "edtMinDungZufuhr", "%1_Ges_Zufuhr", 0}}),
                 0, 5, 3, 1);
    tv::zeile(g, 3, t("Herkunft"), tv::textfeld(p, "edtMinDungHerkunft", ds, "Herkunft", cnstNichtFaeben, true), false);
    // Column 4 serves as a 30-pixel gap between the inputs and the table.
    g->setColumnMinimumWidth(4, 30);
    g->setColumnStretch(6, 1);
    return s;
}

QWidget* TFlaechenBilanzForm::bauTiere()
{
    // The average stock column is shown for checking against the per-form entries.
    std::vector<GitterSpalte> sp{text("Kultur", "Tierart", 280), text("KATEGORIE_JAHR", "Bezugseinheit", 100),
                                 zahlSpalte("TierDurchschnitt", "Ø Bestand", 0, 70)};
    // Livestock rows carry both supply and removal, so both column sets are added.
    npk(sp, "N_Ges_Zufuhr", "P_Ges_Zufuhr", "K_Ges_Zufuhr", "Zufuhr");
    npk(sp, "N_Ges_Abfuhr", "P_Ges_Abfuhr", "K_Ges_Abfuhr", "Abfuhr");
    tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdTiere", &grdTiere, std::move(sp));
    // Group 7: own livestock.
    btnTiereHinzu = hinzuKnopf(s, "btnTiereHinzu", t("Tierart hinzufügen"), 7);
    loeschKnopf(s, "btnTiereLoeschen", t("Tierart löschen"));
    // Copies the current row through ZeileDuplizieren into the GabenEntzuege table.
    HTBitBtn16 = s->Knopf("HTBitBtn16", t("Tierart duplizieren"));
    connect(HTBitBtn16, &THTBitBtn::OnClick, this, &TFlaechenBilanzForm::HTBitBtn16Click);

    const tv::Eingabeflaeche f = s->Panel("pnlTiere");
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGabenEntzuege;
    cbbWeideTiere = pickliste(p, "cbbWeideTiere", &dsTiere, "TA_NR", "TIERART");
    g->addWidget(beschriftung(p, t("Tierart")), 0, 0);
    g->addWidget(cbbWeideTiere, 0, 1, 1, 5);
    g->addWidget(tv::stern(p), 0, 6);
    g->addWidget(beschriftung(p, t("Bezugseinheit")), 0, 7, 1, 2);
    g->addWidget(tv::textfeld(p, "edtTierKategorie", ds, "KATEGORIE_JAHR", cnstNichtFaeben, true), 0, 9, 1, 3);

    // Eleven headings in row 1, columns 1 to 11, lined up with the per-form rows and the sum row
    // below.
    const char* kopf[] = {"Anzahl Tiere\n(Stück)\nbzw. Stallplätze", "Tage (24 h)\n(d)", "abgegeben\nnur  bei vollständiger Abgabe",
                          "N-Anfall\nbrutto", "N-Lager- und/ggf.\nAufbringverluste\n(%)", "N-Zufuhr\n(kg netto)",
                          "P-Zufuhr\n(kg netto)", "K-Zufuhr\n(kg netto)", "N-Abfuhr\n(kg netto)", "P-Abfuhr\n(kg netto)",
                          "K-Abfuhr\n(kg netto)"};
    for (int c = 0; c < 11; ++c) {
        QLabel* l = beschriftung(p, t(kopf[c]));
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l, 1, c + 1);
    }
    // One row per husbandry form. verkauft names the "given away" flag, and it is null for
    // grazing, so that row has no checkbox and no removal fields.
    struct Form {
        const char* titel;
        const char* art; // Festmist, Guelle, Weide
        const char* verkauft;
        const char* verlust;
    };
    const Form formen[] = {{"Festmisthaltung", "Festmist", "FestMistVerkauft", "N_VerlustTierFestmist"},
                           {"Güllehaltung", "Guelle", "GuelleVerkauft", "N_VerlustTierGuelle"},
                           {"Weidehaltung", "Weide", nullptr, "N_VerlusteWeide"}};
    int r = 2;
    for (const Form& fo : formen) {
        const std::string a = fo.art;
        // For example, with art "Guelle", name("Tiere") gives "edtTiereGuelle", and the field
        // bound is "GuelleTiere".
        auto name = [&](const char* praefix) { return "edt" + std::string(praefix) + a; };
        g->addWidget(beschriftung(p, t(fo.titel)), r, 0);
        g->addWidget(eingabe(p, name("Tiere").c_str(), ds, (a + "Tiere").c_str()), r, 1);
        // Days are entered as whole numbers and are required.
        g->addWidget(tv::zahlfeld(p, name("Tage").c_str(), ds, (a + "Tage").c_str(), {.typ = dtInteger, .pflicht = true}),
                     r, 2);
        if (fo.verkauft)
            g->addWidget(tv::pruefkasten(p, ("cb" + a + "Verkauft").c_str(), t("abgegeben"), ds, fo.verkauft), r, 3);
        g->addWidget(anzeige(p, name("NBrutto").c_str(), ds, ("N_Brutto" + a).c_str(), 0), r, 4);
        g->addWidget(anzeige(p, name("Verlust").c_str(), ds, fo.verlust, 1), r, 5);
        const char* naehr[] = {"N", "P", "K"};
        for (int n = 0; n < 3; ++n) {
            // For example, the field "N_ZufuhrFestmist" is shown in the edit
            // "edtN_ZufuhrFestmist", in column 6 for N, 7 for P and 8 for K.
            const std::string zu = std::string(naehr[n]) + "_Zufuhr" + a;
            g->addWidget(anzeige(p, ("edt" + zu).c_str(), ds, zu.c_str(), 0), r, 6 + n);
            if (fo.verkauft) {
                const std::string ab = std::string(naehr[n]) + "_Abfuhr" + a;
                g->addWidget(anzeige(p, ("edt" + ab).c_str(), ds, ab.c_str(), 0), r, 9 + n);
            }
        }
        ++r;
    }
    // After the three forms, r is 5; the sum row shows the row totals under the supply and removal
    // columns.
    g->addWidget(beschriftung(p, t("Summe"), true), r, 0);
    g->addWidget(anzeige(p, "edtTierZufuhrN", ds, "N_Ges_Zufuhr", 0), r, 6);
    g->addWidget(anzeige(p, "edtTierZufuhrP", ds, "P_Ges_Zufuhr", 0), r, 7);
    g->addWidget(anzeige(p, "edtTierZufuhrK", ds, "K_Ges_Zufuhr", 0), r, 8);
    g->addWidget(anzeige(p, "edtTierAbfuhrN", ds, "N_Ges_Abfuhr", 0), r, 9);
    g->addWidget(anzeige(p, "edtTierAbfuhrP", ds, "P_Ges_Abfuhr", 0), r, 10);
    g->addWidget(anzeige(p, "edtTierAbfuhrK", ds, "K_Ges_Abfuhr", 0), r, 11);
    ++r;
    // In the row after the sums, the yearly average stock and the gross amounts per unit and year
    // (N_Brutto, P_H, K_H) are shown.
    g->addWidget(beschriftung(p, t("Jahresdurchschnittsbestand zur Kontrolle")), r, 0, 1, 2);
    g->addWidget(anzeige(p, "edtTierDurchschnitt", ds, "TierDurchschnitt", 0), r, 2);
    g->addWidget(beschriftung(p, t("Nährstoffanfall (kg/Bezugseinheit und Jahr)")), r, 3, 1, 3);
    g->addWidget(anzeige(p, "edtTierAnfallN", ds, "N_Brutto", 2), r, 6);
    g->addWidget(anzeige(p, "edtTierAnfallP", ds, "P_H", 2), r, 7);
    g->addWidget(anzeige(p, "edtTierAnfallK", ds, "K_H", 2), r, 8);
    g->setColumnStretch(12, 1);
    return s;
}

QWidget* TFlaechenBilanzForm::bauOrgDung()
{
    // MengeODGesamt and MengeODGesamtAbfuhr are the computed columns from the constructor's
    // select, so they are 0 for rows outside group 4.
    std::vector<GitterSpalte> sp{text("Kultur", "Wirtschaftsdünger", 240), text("D_Kuerzel", "Kürzel", 70),
                                 zahlSpalte("MengeODGesamt", "Zufuhr gesamt (t/m³)", 1, 110),
                                 zahlSpalte("MengeODGesamtAbfuhr", "Abfuhr gesamt (t/m³)", 1, 110)};
    npk(sp, "N_Ges_Zufuhr", "P_Ges_Zufuhr", "K_Ges_Zufuhr", "Zufuhr");
    npk(sp, "N_Ges_Abfuhr", "P_Ges_Abfuhr", "K_Ges_Abfuhr", "Abfuhr");
    sp.push_back(text("Herkunft", "Herkunft", 80));
    tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdOrgDungEigen", &grdOrgDungEigen, std::move(sp));
    // Group 4: farm manures.
    btnOrgDungHinzu = hinzuKnopf(s, "btnOrgDungHinzu", t("Dünger hinzufügen"), 4);
    loeschKnopf(s, "btnOrgDungLoeschen", t("Dünger löschen"));
    s->Kopf()->addSpacing(20);
    s->Kopf()->addWidget(beschriftung(s, t("Bei Zufuhr nur betriebsfremde Wirtschaftsdünger angeben."), true));

    const tv::Eingabeflaeche f = s->Panel("pnlOrgDung");
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGabenEntzuege;
    cbbODTier = pickliste(p, "cbbODTier", &dsOrgDung, "OrgDngNummer", "OrgDng");
    tv::zeile(g, 0, t("Wirtschaftsdünger"), cbbODTier, true);
    tv::zeile(g, 1, t("Zufuhr auf die Fläche"), eingabe(p, "edtODMenge", ds, "Menge_HP"), true, t("(t/m³)"));
    // Removal from own livestock, which the note below restricts to manure not marked "abgegeben"
    // on the livestock page.
    tv::zeile(g, 2, t("anteilige Abfuhr aus eigener Tierhaltung"), eingabe(p, "edtODAbfuhr", ds, "Menge_HP_Abfuhr"), true,
              t("(t/m³)"));
    g->addWidget(beschriftung(p, t("nur wenn der Wirtschaftsdünger auf der Seite „eigene Tierhaltung“\n"
                                   "nicht als „abgegeben“ markiert ist")),
                 3, 0, 1, 4);
    // The pass-through quantity enters both computed columns of the select, as supply and as
    // removal.
    tv::zeile(g, 4, t("Durchlaufposten"), eingabe(p, "edtODDurchlauf", ds, "Menge_HP_AbfuhrZukauf"), true, t("(t/m³)"));
    g->addWidget(beschriftung(p, t("(nur wenn Zufuhr = Abfuhr ist)")), 5, 0, 1, 4);
    tv::zeile(g, 6, t("Herkunft"), tv::textfeld(p, "edtODHerkunft", ds, "Herkunft", cnstNichtFaeben, true), false);

    // The seven content and loss figures form their own grid, placed in column 5 over rows 0 to 6.
    auto* werte = new QGridLayout;
    struct Wert {
        const char* titel;
        const char* name;
        const char* feld;
        int stellen;
        const char* einheit;
    };
    const Wert liste[] = {{"N-Gehalt brutto", "edtODNBrutto", "N_Brutto", 2, "(kg/t)"},
                          {"N-Aufbringverluste", "edtODVerlust", "N_VerlusteAusbring", 1, "(%)"},
                          {"N-Gehalt netto", "edtODNNetto", "N_H", 2, "(kg/t)"},
                          {"Korrektur N-Aufbringverluste\nbei Abgabe *", "edtODVerlustInvers", "N_VerlustInvers", 1, "(%)"},
                          {"N-Gehalt korrigiert", "edtODNKorrigiert", "N_N", 2, "(kg/t)"},
                          {"P-Gehalt", "edtODP", "P_H", 2, "(kg/t)"},
                          {"K-Gehalt", "edtODK", "K_H", 2, "(kg/t)"}};
    int r = 0;
    for (const Wert& w : liste) {
        TDBFlexEdit* e = anzeige(p, w.name, ds, w.feld, w.stellen);
        e->setMinimumWidth(70); // a content of 100 kg/t in full
        tv::zeile(werte, r++, t(w.titel), e, false, t(w.einheit));
    }
    // The content and loss figures take column 5, spanning rows 0 to 6, and the supply/removal
    // table takes column 6, spanning rows 0 to 3.
    g->addLayout(werte, 0, 5, 7, 1);
    g->addLayout(npkTabelle(p, ds,
                            {{"Zufuhr", "edtODZufuhr", "%1_Ges_Zufuhr", 0},
                             {"Abfuhr", "edtODAbfuhr", "%1_Ges_Abfuhr", 0}},
                            " (kg)"),
                 0, 6, 4, 1);
    // The footnote spans all seven columns under the entry fields and explains the asterisk on the
    // corrected-loss row.
    g->addWidget(beschriftung(p, t("* bilanzielle Korrektur der auf der Seite „eigene Tierhaltung“ angerechneten "
                                   "Aufbringverluste")),
                 7, 0, 1, 7);
    g->setColumnMinimumWidth(4, 20);
    g->setColumnStretch(7, 1);
    return s;
}

QWidget* TFlaechenBilanzForm::bauSonstDung()
{
    // pgcSonstDung is created only here; pgcGrundChange, pgcSonstDungChange and afterInsert all
    // rely on it, so it must exist before FensterAufbauen connects the signals.
    pgcSonstDung = new THPageControl;
    pgcSonstDung->setObjectName(QStringLiteral("pgcSonstDung"));
    DbDataSet* ds = &dsGabenEntzuege;

    {
        std::vector<GitterSpalte> sp{text("Kultur", "Düngemittel", 260), text("D_Kuerzel", "Kürzel", 70),
                                     zahlSpalte("Menge_HP", "Menge (t)", 2, 80), zahlSpalte("N_H", "N (kg/t)", 2, 70),
                                     zahlSpalte("P_H", "P (kg/t)", 2, 70), zahlSpalte("K_H", "K (kg/t)", 2, 70)};
        npk(sp, "N_Ges_Zufuhr", "P_Ges_Zufuhr", "K_Ges_Zufuhr", "Zufuhr");
        sp.push_back(text("Herkunft", "Herkunft", 80));
        tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdSonstDung", &grdSonstDung, std::move(sp));
        // Group 5: other organic fertilisers.
        btnSonstDungHinzu = hinzuKnopf(s, "btnSonstDungHinzu", t("Dünger hinzufügen"), 5);
        loeschKnopf(s, "btnSonstDungLoeschen", t("Dünger löschen"));
        const tv::Eingabeflaeche f = s->Panel("pnlSonstDung");
        QWidget* p = f.flaeche;
        QGridLayout* g = f.zeilen;
        cbSonstDung = pickliste(p, "cbSonstDung", &dsSonstDung, "OrgDngNummer", "OrgDng");
        tv::zeile(g, 0, t("Düngemittel"), cbSonstDung, true);
        // The quantity may stay empty here.
        tv::zeile(g, 1, t("Menge"), tv::zahlfeld(p, "edtSonstDungMenge", ds, "Menge_HP", {.stellen = 2}), false, t("(t)"));
        tv::zeile(g, 2, t("N-Gehalt brutto"), anzeige(p, "edtSonstDungNBrutto", ds, "N_Brutto", 2), false, t("(kg/t)"));
        tv::zeile(g, 3, t("N-Aufbringverluste"), anzeige(p, "edtSonstDungVerlust", ds, "N_VerlusteAusbring", 1), false,
                  t("(%)"));
        tv::zeile(g, 4, t("Herkunft"), tv::textfeld(p, "edtSonstDungHerkunft", ds, "Herkunft", cnstNichtFaeben, true),
                  false);
        g->addLayout(npkTabelle(p, ds,
                                {{"Gehalt netto (kg/t)", "edtSonstDung", "%1_H", 2},
                                 {"Zufuhr (kg)", "edtSonstDungZufuhr", "%1_Ges_Zufuhr", 0}}),
                     0, 5, 4, 1);
        g->setColumnMinimumWidth(4, 30);
        g->setColumnStretch(6, 1);
        // Sub-page index 0; pgcSonstDungChange hands this index to FlSeitenFilter, and afterInsert
        // hands it to FlSeitenGruppe.
        pgcSonstDung->addTab(s, t("sonstige organische Düngemittel"));
    }
    {
        std::vector<GitterSpalte> sp{text("Kultur", "Stoff", 260), text("D_Kuerzel", "Stoffgruppe", 120),
                                     zahlSpalte("Menge_HP", "Menge (t)", 1, 80), zahlSpalte("N_H", "N (kg/t)", 2, 70),
                                     zahlSpalte("P_H", "P (kg/t)", 2, 70), zahlSpalte("K_H", "K (kg/t)", 2, 70)};
        npk(sp, "N_Ges_Zufuhr", "P_Ges_Zufuhr", "K_Ges_Zufuhr", "Zufuhr");
        sp.push_back(text("Herkunft", "Herkunft", 80));
        tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdAnderDung", &grdAnderDung, std::move(sp));
        // Group 6: other substances.
        btnAnderDungHinzu = hinzuKnopf(s, "btnAnderDungHinzu", t("Stoff hinzufügen"), 6);
        loeschKnopf(s, "btnAnderDungLoeschen", t("Stoff löschen"));
        const tv::Eingabeflaeche f = s->Panel("pnlAnderDung");
        QWidget* p = f.flaeche;
        QGridLayout* g = f.zeilen;
        cbAnderDung = pickliste(p, "cbAnderDung", &dsAndereStoffe, "StoffNr", "Stoff");
        tv::zeile(g, 0, t("Stoff"), cbAnderDung, true);
        tv::zeile(g, 1, t("Stoffgruppe"), tv::textfeld(p, "edtAnderDungGruppe", ds, "D_Kuerzel", cnstNichtFaeben, true),
                  false);
        tv::zeile(g, 2, t("Menge"), eingabe(p, "edtAnderDungMenge", ds, "Menge_HP"), true, t("(t)"));
        tv::zeile(g, 3, t("Herkunft"), tv::textfeld(p, "edtAnderDungHerkunft", ds, "Herkunft", cnstNichtFaeben, true),
                  false);
        g->addLayout(npkTabelle(p, ds,
                                {{"Gehalt (kg/t)", "edtAnderDung", "%1_H", 2},
                                 {"Zufuhr (kg)", "edtAnderDungZufuhr", "%1_Ges_Zufuhr", 0}}),
                     0, 5, 4, 1);
        g->setColumnMinimumWidth(4, 30);
        g->setColumnStretch(6, 1);
        // Sub-page index 1 of the other-fertiliser page.
        pgcSonstDung->addTab(s, t("sonstige Stoffe"));
    }
    return pgcSonstDung;
}

QWidget* TFlaechenBilanzForm::bauGrobfutter()
{
    pgcGrobFutter = new THPageControl;
    pgcGrobFutter->setObjectName(QStringLiteral("pgcGrobFutter"));
    DbDataSet* ds = &dsGabenEntzuege;
    // The roughage areas and the percentages shown beside them belong to the year row, not to the
    // balance rows.
    DbDataSet* jahr = &haupt_.dsJahr;

    {
        auto* seite = new QWidget;
        PanelFaerben(seite);
        auto* l = new QVBoxLayout(seite);
        l->setContentsMargins(2, 2, 2, 2);
        // The year's roughage areas, from which the surcharge factor comes.
        auto* flaechen = new TADOPanel(seite);
        flaechen->setObjectName(QStringLiteral("pnlGrobfutterFlaechen"));
        // The panel is bound to the year dataset, so its OK and Cancel buttons act on the year
        // row.
        flaechen->setDataSet(jahr);
        flaechen->setFrameShape(QFrame::StyledPanel);
        PanelFaerben(flaechen);
        auto* fl = new QHBoxLayout(flaechen);
        auto* g = new QGridLayout;
        // Both areas are required; AlleDatenmengenOeffnen recolours these two fields after it
        // opens the datasets.
        edtGrobfutterFeldFutter = tv::zahlfeld(flaechen, "edtGrobfutterFeldFutter", jahr, "GFFlaecheAckerfutter",
                                               {.stellen = 1, .pflicht = true});
        edtGrobfutterGuenland = tv::zahlfeld(flaechen, "edtGrobfutterGuenland", jahr, "GFFlaecheGruenland",
                                             {.stellen = 1, .pflicht = true});
        g->addWidget(beschriftung(flaechen, t("Grobfutterflächen"), true), 0, 0, 1, 4);
        tv::zeile(g, 1, t("Feldfutter"), edtGrobfutterFeldFutter, true, t("(ha)"));
        tv::zeile(g, 2, t("Grünland/Dauergrünland"), edtGrobfutterGuenland, true, t("(ha)"));
        auto* g2 = new QGridLayout;
        // The share and the surcharge are read-only figures of the year row, derived from the two
        // areas.
        tv::zeile(g2, 1, t("Anteil Grünland an Grobfutterfläche"),
                  anzeige(flaechen, "edtGFVerhaeltnis", jahr, "GFVerhaeltnis", 2), false, t("(%)"));
        tv::zeile(g2, 2, t("Zuschlag für nicht verwertete Futtermengen"),
                  anzeige(flaechen, "edtGFZuschlagProzent", jahr, "GFZuschlagProzent", 1), false, t("(%)"));
        fl->addLayout(g);
        fl->addSpacing(30);
        fl->addLayout(g2);
        fl->addStretch(1);
        auto* knoepfe = new QVBoxLayout;
        auto* leiste = new QHBoxLayout;
        knoepfe->addStretch(1);
        knoepfe->addLayout(leiste);
        fl->addLayout(knoepfe);
        l->addWidget(flaechen);

        // This sub-page has a grid but no add or delete button; it lists the ruminant rows
        // together with their intake.
        std::vector<GitterSpalte> sp{text("Kultur", "Tierart (Wiederkäuer)", 280), zahlSpalte("TierDurchschnitt", "Ø Bestand", 0, 70),
                                     zahlSpalte("GF_N", "N-Aufnahme\n(kg/BE u. Jahr)", 2, 100),
                                     zahlSpalte("GF_P", "P-Aufnahme\n(kg/BE u. Jahr)", 2, 100),
                                     zahlSpalte("GF_K", "K-Aufnahme\n(kg/BE u. Jahr)", 2, 100)};
        npk(sp, "GF_N_Ges", "GF_P_Ges", "GF_K_Ges", "Aufnahme");
        tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdGFTiere", &grdGFTiere, std::move(sp));
        // Must come after postenSeite, which is what sets grdGFTiere; the OK and Cancel buttons go
        // into the strip at the right of the area panel.
        tv::okAbbruch(flaechen, leiste, jahr, grdGFTiere, "btnGFFlaecheOK", "btnGFFlaecheAbbruch");
        s->Kopf()->addWidget(beschriftung(s, t("Nährstoffaufnahme Grobfutter (kg/Bezugseinheit und Jahr)"), true));
        s->Kopf()->addSpacing(20);
        // The button switches to sub-page 1, where roughage is added and removed.
        HTBitBtn1 = s->Knopf("HTBitBtn1", t("weiter zu Zu- und Abfuhr"));
        connect(HTBitBtn1, &THTBitBtn::OnClick, this, &TFlaechenBilanzForm::HTBitBtn1Click);
        l->addWidget(s, 1);
        pgcGrobFutter->addTab(seite, t("Grobfutterflächen/Grobfutteraufnahme (Wiederkäuer)"));
    }
    {
        std::vector<GitterSpalte> sp{text("Kultur", "Grobfutter", 240), zahlSpalte("GF_ZU", "zugeführt (t FM)", 0, 90),
                                     zahlSpalte("GF_AB", "abgegeben (t FM)", 0, 90)};
        npk(sp, "GFUTTER_N_ZU", "GFUTTER_P_ZU", "GFUTTER_K_ZU", "Zufuhr");
        npk(sp, "GFUTTER_N_AB", "GFUTTER_P_AB", "GFUTTER_K_AB", "Abfuhr");
        sp.push_back(text("Herkunft", "Herkunft", 80));
        tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdGFutter", &grdGFutter, std::move(sp));
        // Group 8: roughage supply and removal.
        btnGrobfutterHinzu = hinzuKnopf(s, "btnGrobfutterHinzu", t("Grobfutter hinzufügen"), 8);
        loeschKnopf(s, "btnGrobfutterLoeschen", t("Grobfutter löschen"));
        const tv::Eingabeflaeche f = s->Panel("pnlGFutter");
        QWidget* p = f.flaeche;
        QGridLayout* g = f.zeilen;
        cbbGrobFutter = pickliste(p, "cbbGrobFutter", &dsGrobFutter, "MICODE", "MIBEZ");
        tv::zeile(g, 0, t("Grobfutter"), cbbGrobFutter, true);
        tv::zeile(g, 1, t("zugeführte Menge"), eingabe(p, "edtGFZu", ds, "GF_ZU"), true, t("(t FM)"));
        tv::zeile(g, 2, t("abgegebene Menge"), eingabe(p, "edtGFAb", ds, "GF_AB"), true, t("(t FM)"));
        tv::zeile(g, 3, t("Herkunft"), tv::textfeld(p, "edtGFHerkunft", ds, "Herkunft", cnstNichtFaeben, true), false);
        // Three rows: content per t FM, then supply and removal bound through the GFUTTER_%1_ZU
        // and GFUTTER_%1_AB patterns.
        g->addLayout(npkTabelle(p, ds,
                                {{"Gehalt (kg/t FM)", "edtGF", "%1_H", 2},
                                 {"Zufuhr (kg)", "edtGFZufuhr", "GFUTTER_%1_ZU", 0},
                                 {"Abfuhr (kg)", "edtGFAbfuhr", "GFUTTER_%1_AB", 0}}),
                     0, 5, 4, 1);
        g->setColumnMinimumWidth(4, 30);
        g->setColumnStretch(6, 1);
        pgcGrobFutter->addTab(s, t("Grobfutter Zu- und Abfuhr"));
    }
    return pgcGrobFutter;
}

QWidget* TFlaechenBilanzForm::bauVerluste()
{
    // On this page FlaecheHP holds the quantity in the unit named by KATEGORIE_JAHR, and N_H, P_H
    // and K_H hold the amounts per unit.
    std::vector<GitterSpalte> sp{text("Kultur", "Kategorie", 300), text("KATEGORIE_JAHR", "Bezugseinheit", 150),
                                 zahlSpalte("FlaecheHP", "Menge", 1, 70), zahlSpalte("N_H", "kg N/BE", 2, 70),
                                 zahlSpalte("P_H", "kg P/BE", 2, 70), zahlSpalte("K_H", "kg K/BE", 2, 70)};
    npk(sp, "N_Ges_Zufuhr", "P_Ges_Zufuhr", "K_Ges_Zufuhr", "Zufuhr");
    auto* seite = new QWidget;
    PanelFaerben(seite);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(2, 2, 2, 2);
    // The heading stands above the list, outside the grid page.
    l->addWidget(beschriftung(seite, t("unvermeidbare Verluste/erforderliche Zuschläge gemäß § 8 Absatz 5 (DüV)"), true));
    tv::ListenSeite* s = postenSeite(dsGabenEntzuege, "grdVerluste", &grdVerluste, std::move(sp));
    l->addWidget(s, 1);
    // Group 9: losses and surcharges; adding one asks for confirmation first in
    // btnGabenHinzuClick.
    btnVerlusteHinzu = hinzuKnopf(s, "btnVerlusteHinzu", t("Verlust hinzufügen"), 9);
    loeschKnopf(s, "btnVerlusteLoeschen", t("Verlust löschen"));

    const tv::Eingabeflaeche f = s->Panel("pnlVerluste");
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGabenEntzuege;
    QStringList werte;
    // The stored values are "1" to "n" in the order of FlVerlustKategorien(), so ArtNr holds the
    // 1-based position that cbbVerlusteClick looks up.
    for (int i = 1; i <= FlVerlustKategorien().size(); ++i)
        werte << QString::number(i);
    cbbVerluste = tv::wahlfeld(p, "cbbVerluste", werte, FlVerlustKategorien(), ds, "ArtNr", cnstFaerbenWennNull);
    tv::zeile(g, 0, t("Kategorie"), cbbVerluste, true);
    tv::zeile(g, 1, t("Bezugseinheit"), tv::textfeld(p, "edtVerlustEinheit", ds, "KATEGORIE_JAHR", cnstNichtFaeben, true),
              false);
    tv::zeile(g, 2, t("Menge"), eingabe(p, "edtVerlustMenge", ds, "FlaecheHP"), true);
    // Unlike on the other pages, N, P and K per unit are entered here, with two decimals.
    tv::zeile(g, 3, t("kg N/Bezugseinheit"), eingabe(p, "edtVerlustN", ds, "N_H", 2), true);
    tv::zeile(g, 4, t("kg P/Bezugseinheit"), eingabe(p, "edtVerlustP", ds, "P_H", 2), true);
    tv::zeile(g, 5, t("kg K/Bezugseinheit"), eingabe(p, "edtVerlustK", ds, "K_H", 2), true);
    // The memo holds the justification in the Hinweis field, spanning rows 1 to 3 of columns 5 to
    // 8.
    auto* memo = new THDBMemo(p);
    memo->setObjectName(QStringLiteral("memoVerlustHinweis"));
    memo->setDataSet(ds);
    memo->setDataField(QStringLiteral("Hinweis"));
    memo->setMaximumHeight(80);
    g->addWidget(beschriftung(p, t("Begründung")), 0, 5);
    g->addWidget(memo, 1, 5, 3, 4);
    // The supply row is placed at row 4, column 5, under the memo, with no heading row of its own.
    npkZeile(g, 4, 5, p, ds, {"Zufuhr (kg)", "edtVerlustZufuhr", "%1_Ges_Zufuhr", 0});
    g->setColumnMinimumWidth(4, 30);
    g->setColumnStretch(9, 1);

    // A click takes over the category's defaults, while leaving the box shows the category's note,
    // if it has one.
    connect(cbbVerluste, &THDBComboBox::OnClick, this, &TFlaechenBilanzForm::cbbVerlusteClick);
    connect(cbbVerluste, &THDBComboBox::verlassen, this, &TFlaechenBilanzForm::cbbVerlusteExit);
    return seite;
}

QWidget* TFlaechenBilanzForm::bauErgebnis()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("tsErgebnis"));
    PanelFaerben(seite);
    auto* l = new QVBoxLayout(seite);
    auto* oben = tv::panel(seite, "pnlErgebnisOben");
    auto* ol = new QGridLayout(oben);
    LabelBetriebUndJahr = tv::seitenTitel(oben, "LabelBetriebUndJahr");
    lblBilanzeitraum = beschriftung(oben, QString());
    lblBilanzeitraum->setObjectName(QStringLiteral("lblBilanzeitraum"));
    // Made in reading order, which is the Tab order: the date stands above the buttons.
    DBFlexEdit104 = tv::zahlfeld(oben, "DBFlexEdit104", &haupt_.dsJahr, "ErstellungsDatum", {.typ = dtDatum});
    HTBitBtnDatenExport = tv::knopf(oben, "HTBitBtnDatenExport", QStringLiteral("Datenexport"));
    HTBitBtnDrucken = tv::knopf(oben, "HTBitBtnDrucken", QStringLiteral("ausdrucken"));
    lblFlaecheFehlt = tv::seitenHinweis(oben, "lblFlaecheFehlt");
    ol->addWidget(LabelBetriebUndJahr, 0, 0);
    ol->addWidget(lblBilanzeitraum, 1, 0);
    ol->addWidget(lblFlaecheFehlt, 0, 1, 2, 1, Qt::AlignCenter);
    ol->setColumnStretch(1, 1);
    ol->addWidget(beschriftung(oben, QStringLiteral("Erstellungsdatum:")), 0, 2);
    ol->addWidget(DBFlexEdit104, 0, 3);
    ol->addWidget(HTBitBtnDatenExport, 1, 2);
    ol->addWidget(HTBitBtnDrucken, 1, 3);
    l->addWidget(oben);

    // Until the first computation ergebnis_ is empty, and the cells get a default ZellStil.
    StringGridBilanz = new tv::TextRaster(
        Naehrstoffvergleich::kBilanzZeilen, Naehrstoffvergleich::kBilanzSpalten, Naehrstoffvergleich::kZeilenHoehe, 3,
        [this](int r, int c) { return ergebnis_ ? ergebnis_->BilanzStil(r, c) : ZellStil{}; }, &ZellTextX, seite);
    StringGridBilanz->setObjectName(QStringLiteral("StringGridBilanz"));
    // The balance grid is read-only, but a contiguous block can be selected from it.
    StringGridBilanz->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGridBilanz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridBilanz->setBreiten(Naehrstoffvergleich::kBilanzBreiten);
    l->addWidget(StringGridBilanz);
    // Two footnotes under the balance grid, with texts supplied by Naehrstoffvergleich.
    auto* fn1 = beschriftung(seite, Naehrstoffvergleich::FussnoteKompost());
    fn1->setObjectName(QStringLiteral("lblFussnote2"));
    auto* fn2 = beschriftung(seite, Naehrstoffvergleich::FussnoteStoffe());
    fn2->setObjectName(QStringLiteral("lblFussnote3"));
    l->addWidget(fn1);
    l->addWidget(fn2);
    l->addSpacing(8);
    lblMehrjaehrigerVergleich = beschriftung(seite, Naehrstoffvergleich::lblMehrjaehrigerVergleich(), true);
    lblMehrjaehrigerVergleich->setObjectName(QStringLiteral("lblMehrjaehrigerVergleich"));
    l->addWidget(lblMehrjaehrigerVergleich);
    // The comparison grid asks ergebnis_ for its cell styles in the same way; which of its cells
    // can be edited is set in ergebnisAnzeigen.
    StringGridMJVergleich = new tv::TextRaster(
        Naehrstoffvergleich::kVergleichZeilen, Naehrstoffvergleich::kVergleichSpalten, Naehrstoffvergleich::kZeilenHoehe,
        3, [this](int r, int c) { return ergebnis_ ? ergebnis_->VergleichStil(r, c) : ZellStil{}; }, &ZellTextX, seite);
    StringGridMJVergleich->setObjectName(QStringLiteral("StringGridMJVergleich"));
    // Tab moves between the cells of the grid rather than leaving it.
    StringGridMJVergleich->setTabKeyNavigation(true);
    // Only what a figure can hold is typed.
    StringGridMJVergleich->setZeichenErlaubt(&VergleichTasteZulaessig);
    // Besides single keys, the whole text of a cell is checked with VergleichTextZulaessig,
    // independent of row and column.
    StringGridMJVergleich->setTextErlaubt([](int, int, const QString& text) { return VergleichTextZulaessig(text); });
    // Each typed text goes into the result model through vergleichTextUebernehmen.
    connect(StringGridMJVergleich, &tv::TextRaster::getippt, this,
            [this](int r, int c, const QString& s) { vergleichTextUebernehmen(r, c, s); });
    StringGridMJVergleich->setBreiten(Naehrstoffvergleich::kVergleichBreiten);
    l->addWidget(StringGridMJVergleich);
    l->addStretch(1);

    connect(HTBitBtnDatenExport, &THTBitBtn::OnClick, this, &TFlaechenBilanzForm::HTBitBtnDatenExportClick);
    connect(HTBitBtnDrucken, &THTBitBtn::OnClick, this, &TFlaechenBilanzForm::HTBitBtnDruckenClick);
    connect(DBFlexEdit104, &TDBFlexEdit::verlassen, this, &TFlaechenBilanzForm::DBFlexEdit104Exit);
    return seite;
}

// --- life cycle ---------------------------------------------------------------

void TFlaechenBilanzForm::FormShow()
{
    // The title is built from the farm name in dsBetriebe and the fertilising year.
    setWindowTitle(t("Flächenbilanz Betrieb: ") + haupt_.dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString()
                   + t(" / Jahr: ") + QString::number(duengejahr()));
    Fensterlage::Einpassen(this, QSize(1280, 768), Fensterlage::Hoehe::MitRahmen);
    // The grid font size follows the screen's logical DPI and applies to both result grids.
    gridSchriftgroesse_ = ::GridSchriftgroesse(logicalDpiX());
    StringGridBilanz->setSchriftgroesse(gridSchriftgroesse_);
    StringGridMJVergleich->setSchriftgroesse(gridSchriftgroesse_);
    // Must precede the page change, because filterSetzen does nothing while dsGabenEntzuege is
    // inactive.
    AlleDatenmengenOeffnen();
    // QTabWidget emits currentChanged only on an actual change, so when the first page is already
    // current, the handler is called directly; either way it runs once.
    if (pgcGrund->currentIndex() != kSeiteKulturen)
        pgcGrund->setCurrentIndex(kSeiteKulturen); // runs pgcGrundChange
    else
        pgcGrundChange();
}

void TFlaechenBilanzForm::FormClose()
{
    // Saves pending edits and closes every dataset; see AlleDatenmengenSchliessen.
    AlleDatenmengenSchliessen();
}

void TFlaechenBilanzForm::AlleDatenmengenOeffnen()
{
    using Auswahllisten::Liste;
    // The stored factor starts at the year's value, so the first year signal after opening does
    // not trigger a needless requery.
    gfZuschlag_ = haupt_.dsJahr.fieldByName(QStringLiteral("GFZuschlag")).asFloat();
    DatenmengeOeffnen(dsGabenEntzuege, dsGabenEntzuege.CommandTextBasis(), QStringLiteral("Jahr"));
    // The eight pick-list datasets, each paired with the list whose SQL fills it.
    const std::pair<TADODataSetMod*, Liste> listen[] = {
        {&dsKultur, Liste::FlKultur},       {&dsLeguminosen, Liste::FlLeguminosen},
        {&dsMinDung, Liste::FlMinDung},     {&dsOrgDung, Liste::FlOrgDung},
        {&dsSonstDung, Liste::FlSonstDung}, {&dsAndereStoffe, Liste::FlAndereStoffe},
        {&dsTiere, Liste::FlTiere},         {&dsGrobFutter, Liste::FlGrobFutter}};
    // Each list opens with the SQL that Auswahllisten holds for it.
    for (const auto& [ds, liste] : listen)
        DatenmengeOeffnen(*ds, Auswahllisten::auswahlliste(liste).sql);
    // The two area fields are recoloured now that the year values are loaded.
    edtGrobfutterFeldFutter->Faerben();
    edtGrobfutterGuenland->Faerben();
}

void TFlaechenBilanzForm::AlleDatenmengenSchliessen()
{
    // An edit that cannot be saved is named with its reason rather than
    // dropped without a word; the window closes all the same.
    try {
        MitMeldung([this] { DataSetSpeichern(dsGabenEntzuege); });
    } catch (...) {
    }
    // Each dataset is closed in its own try, so that one failing close does not leave the others
    // open.
    for (TADODataSetMod* ds : {&dsGabenEntzuege, &dsKultur, &dsLeguminosen, &dsMinDung, &dsOrgDung, &dsSonstDung,
                               &dsAndereStoffe, &dsTiere, &dsGrobFutter}) {
        try {
            ds->close();
        } catch (...) {
        }
    }
}

// --- pages and filters ---------------------------------------------------------

void TFlaechenBilanzForm::filterSetzen(const QString& filter)
{
    // A page turned keeps the row it saved.
    neueZeilen_.vergessen(dsGabenEntzuege);
    // An empty filter leaves the previous filter in force, although the new-row tracking has
    // already been cleared above.
    if (!dsGabenEntzuege.active() || filter.isEmpty())
        return;
    MitMeldung([&] {
        // The filter is set first and only then enabled, inside MitMeldung, so a failure is
        // reported instead of passed on.
        dsGabenEntzuege.setFilter(filter);
        dsGabenEntzuege.setFiltered(true);
    });
    // After the filter the current row may differ, so the colours of the two choice boxes are
    // refreshed.
    FehlerfarbenAuffrischen();
}

void TFlaechenBilanzForm::pgcGrundChange()
{
    // Read before the sub-pages are reset, since it decides between computing the result and
    // setting a filter.
    const int seite = pgcGrund->currentIndex();
    {
        // The sub-pages start on their first page; their own handlers stay
        // out of it, the filter follows below.
        const QSignalBlocker s(pgcSonstDung);
        const QSignalBlocker g(pgcGrobFutter);
        // Under the blockers these changes emit nothing, so pgcSonstDungChange and
        // pgcGrobFutterChange do not set a filter of their own.
        pgcSonstDung->setCurrentIndex(0);
        pgcGrobFutter->setCurrentIndex(0);
    }
    // The result page sets no filter; it saves and computes instead.
    if (seite == kSeiteErgebnis) {
        ZeigeNaehrstoffvergleich();
        return;
    }
    // Sub-page 0 matches the reset above; for example, the roughage page starts on its ruminant
    // grid.
    filterSetzen(FlSeitenFilter(seite, 0));
}

void TFlaechenBilanzForm::pgcSonstDungChange()
{
    // The filter changes only while the other-fertiliser page is the current main page.
    if (pgcGrund->currentIndex() == kSeiteSonstDung)
        filterSetzen(FlSeitenFilter(kSeiteSonstDung, pgcSonstDung->currentIndex()));
}

void TFlaechenBilanzForm::pgcGrobFutterChange()
{
    if (pgcGrund->currentIndex() == kSeiteGrobfutter)
        filterSetzen(FlSeitenFilter(kSeiteGrobfutter, pgcGrobFutter->currentIndex()));
}

void TFlaechenBilanzForm::HTBitBtn1Click()
{
    if (pgcGrobFutter->currentIndex() != 1)
        pgcGrobFutter->setCurrentIndex(1); // runs pgcGrobFutterChange
    // The focus goes to the supply and removal grid whether or not the page had to change.
    grdGFutter->setFocus();
}

// --- rows ---------------------------------------------------------------------------

void TFlaechenBilanzForm::btnGabenHinzuClick(THTBitBtn* knopf)
{
    // The group number comes from the clicked add button.
    const int gruppe = knopf->IntWert();
    // The guard also keeps `liste[gruppe]` below within its 10 entries; entry 0 is never used.
    if (gruppe < 1 || gruppe > 9)
        return;
    // A loss row is added only after a yes to kFlVerlustFrage.
    if (gruppe == 9 && !FrageJaNein(kFlVerlustFrage))
        return;
    // MitMeldung reports whether the block ran without an error. append() also fires afterInsert,
    // which fills in the farm, the year and the page group.
    const bool neu = MitMeldung([&] {
        dsGabenEntzuege.append();
        feldSetzen("GruppenNr", gruppe);
        // A new legume row starts with IsLegumPauschal = 1, so the basis box is not empty.
        if (gruppe == 2)
            feldSetzen("IsLegumPauschal", 1);
        // Loss rows start with Herkunft_Nr 1.
        if (gruppe == 9)
            feldSetzen("Herkunft_Nr", 1);
    });
    if (!neu)
        return;
    // Indexed by group number, for example 4 → cbbODTier, so the focus lands on the new row's pick
    // list.
    QWidget* liste[] = {nullptr,        cbbFruchtart, cbbLeguminosenart, cbbMinDungArt, cbbODTier,
                        cbSonstDung,    cbAnderDung,  cbbWeideTiere,     cbbGrobFutter, cbbVerluste};
    liste[gruppe]->setFocus(Qt::OtherFocusReason);
}

void TFlaechenBilanzForm::btnGabeLoeschenClick()
{
    // The one handler for all delete buttons; the row removed is the current row of the filtered
    // shared dataset.
    tv::ZeileLoeschen(dsGabenEntzuege);
}

void TFlaechenBilanzForm::HTBitBtn16Click()
{
    // Duplicates the current livestock row into the GabenEntzuege table.
    ZeileDuplizieren(dsGabenEntzuege, QStringLiteral("GabenEntzuege"));
}

// --- entry handlers ---------------------------------------------------------------

QVariant TFlaechenBilanzForm::feld(const char* name) const
{
    // Returns the raw value, so an empty field comes back as a null QVariant, which zahlwert and
    // the null checks rely on.
    return dsGabenEntzuege.fieldByName(QString::fromLatin1(name)).value();
}

void TFlaechenBilanzForm::feldSetzen(const char* name, const QVariant& wert)
{
    // Every write to the shared dataset goes through FeldSetzen.
    FeldSetzen(dsGabenEntzuege, QString::fromLatin1(name), wert);
}

void TFlaechenBilanzForm::cbbGabenArtExit(THDBLookUpComboBox* liste)
{
    // A new row left for "Abbruch" is dropped by it, not stored by a copy.
    if (!dsGabenEntzuege.active() || dsGabenEntzuege.isEmpty() || AbbruchFolgt())
        return;
    // Only a pick (or the first entry an empty row took) copies: passing
    // through a list leaves the row as it is, areas and contents taken from
    // the master entry back then included.
    if (!liste->NeuGewaehlt())
        return;
    // The row's GruppenNr chooses the master-copy SQL; an empty string means the group has nothing
    // to copy.
    const QString sql = FlStammkopieSql(int(dsGabenEntzuege.fieldByName(QStringLiteral("GruppenNr")).asInteger()));
    if (sql.isEmpty())
        return;
    // The copy is done through neueZeilen_, with the farm number as a parameter.
    neueZeilen_.kopieren(dsGabenEntzuege, sql, {{Auswahllisten::BetriebParameter, betriebsNr()}});
}

void TFlaechenBilanzForm::cbbFruchtartClick()
{
    MitMeldung([&] {
        // Copies the crop name and its main-to-by-product ratio, then sets yields and quantities
        // to 0, so that figures of a previously chosen crop do not carry over.
        feldSetzen("Kultur", dsKultur.fieldByName(QStringLiteral("Kultur")).value());
        feldSetzen("NP_HP_Verh", dsKultur.fieldByName(QStringLiteral("HP_NP_Verh")).value());
        for (const char* f : {"HP_Ertrag", "NP_Ertrag", "Menge_HP", "Menge_NP"})
            feldSetzen(f, 0.0);
    });
}

void TFlaechenBilanzForm::cbbLeguminosenartClick()
{
    MitMeldung([&] {
        feldSetzen("Kultur", dsLeguminosen.fieldByName(QStringLiteral("Kultur")).value());
        // The brutto, loss and content fields of a previous entry are cleared, because legume rows
        // take their N only from the binding.
        for (const char* f : {"N_Brutto", "N_VerlusteAusbring", "N_H", "P_H"})
            feldSetzen(f, 0.0);
        // N_N receives the binding per dt FM and P_N the binding per ha; cbLegumAngabenClick
        // copies one of the two into N_H.
        feldSetzen("N_N", dsLeguminosen.fieldByName(QStringLiteral("N_Bindung_dt_FM")).value());
        feldSetzen("P_N", dsLeguminosen.fieldByName(QStringLiteral("N_Bindung_ha")).value());
        feldSetzen("Herkunft_Nr", dsLeguminosen.fieldByName(QStringLiteral("Herkunft_Nr")).value());
        // An existing basis choice is kept, and only an empty one is set to 0.
        if (feld("IsLegumPauschal").isNull())
            feldSetzen("IsLegumPauschal", 0);
    });
}

void TFlaechenBilanzForm::cbLegumAngabenClick()
{
    if (!dsGabenEntzuege.active() || dsGabenEntzuege.isEmpty())
        return;
    const QVariant bezug = feld("IsLegumPauschal");
    // A null field becomes nullopt; when FlLegumBezugVon finds no basis, nothing changes.
    const std::optional<FlLegumBezug> b = FlLegumBezugVon(bezug.isNull() ? std::nullopt : std::optional<int>(bezug.toInt()));
    if (!b)
        return;
    MitMeldung([&] {
        // For example, with a per-hectare basis, N_H takes P_N (binding per ha); otherwise it
        // takes N_N (per dt FM). The unit labels follow from LegumMenge and LegumGehalt.
        feldSetzen("N_H", feld(b->jeHektar ? "P_N" : "N_N"));
        feldSetzen("LegumMenge", b->LegumMenge);
        feldSetzen("LegumGehalt", b->LegumGehalt);
    });
}

void TFlaechenBilanzForm::cbbVerlusteClick()
{
    // An empty ArtNr converts to 0; when FlVerlustKategorie gives nothing for it, the row is left
    // unchanged.
    const std::optional<FlVerlustVorgabe> v = FlVerlustKategorie(int(feld("ArtNr").toInt()));
    if (!v)
        return;
    MitMeldung([&] {
        feldSetzen("Kultur", v->Kultur);
        feldSetzen("N_H", v->N_H);
        // Categories carry only an N default, so P and K per unit are set to 0.
        feldSetzen("P_H", 0.0);
        feldSetzen("K_H", 0.0);
        feldSetzen("KATEGORIE_JAHR", v->KATEGORIE_JAHR);
    });
}

void TFlaechenBilanzForm::cbbVerlusteExit()
{
    if (!dsGabenEntzuege.active() || dsGabenEntzuege.isEmpty())
        return;
    // An empty note shows no message.
    const QString hinweis = FlVerlustHinweis(int(feld("ArtNr").toInt()));
    if (!hinweis.isEmpty())
        HinweisOK(hinweis);
}

namespace {
double zahlwert(const QVariant& v)
{
    // Empty inputs count as 0 in the yield and quantity formulas.
    return v.isNull() ? 0.0 : v.toDouble();
}
} // namespace

// The main-product yield is recomputed from harvest and area through FlErtrag whenever either
// field is left.
void TFlaechenBilanzForm::edtSK_HP_GMengeExit()
{
    if (dsGabenEntzuege.active() && !dsGabenEntzuege.isEmpty())
        MitMeldung([&] { feldSetzen("HP_Ertrag", FlErtrag(zahlwert(feld("Menge_HP")), zahlwert(feld("FlaecheHP")))); });
}

// The reverse direction: the harvest is recomputed from yield and area through FlMenge.
void TFlaechenBilanzForm::edtSK_HP_MENGEExit()
{
    if (dsGabenEntzuege.active() && !dsGabenEntzuege.isEmpty())
        MitMeldung([&] { feldSetzen("Menge_HP", FlMenge(zahlwert(feld("HP_Ertrag")), zahlwert(feld("FlaecheHP")))); });
}

// The same yield formula as above, applied to the by-product's quantity and area.
void TFlaechenBilanzForm::edtSK_NP_GMengeExit()
{
    if (dsGabenEntzuege.active() && !dsGabenEntzuege.isEmpty())
        MitMeldung([&] { feldSetzen("NP_Ertrag", FlErtrag(zahlwert(feld("Menge_NP")), zahlwert(feld("FlaecheNP")))); });
}

// The by-product quantity is recomputed from its yield and area.
void TFlaechenBilanzForm::edtSK_NP_MengeExit()
{
    if (dsGabenEntzuege.active() && !dsGabenEntzuege.isEmpty())
        MitMeldung([&] { feldSetzen("Menge_NP", FlMenge(zahlwert(feld("NP_Ertrag")), zahlwert(feld("FlaecheNP")))); });
}

// The by-product yield is derived from its name, the main-product yield and the stored ratio; no
// value from FlNebenproduktErtrag leaves the field as it is.
void TFlaechenBilanzForm::edtSK_NP_MengeDblClick()
{
    if (!dsGabenEntzuege.active() || dsGabenEntzuege.isEmpty())
        return;
    const std::optional<double> ertrag = FlNebenproduktErtrag(
        feld("PRODUKT_2").toString(), zahlwert(feld("HP_Ertrag")), zahlwert(feld("NP_HP_Verh")));
    if (ertrag)
        MitMeldung([&] { feldSetzen("NP_Ertrag", *ertrag); });
}

void TFlaechenBilanzForm::edtSK_NP_GMengeDblClick()
{
    // First the yield is filled in, then the quantity is derived from it, so a double-click on the
    // quantity field sets both values.
    edtSK_NP_MengeDblClick();
    edtSK_NP_MengeExit();
}

bool TFlaechenBilanzForm::eventFilter(QObject* o, QEvent* e)
{
    // Only double-clicks are looked at, matched by object name. The event is always passed on to
    // the base class, so the edit still receives it.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o->objectName() == QLatin1String("edtSK_NP_Menge"))
            edtSK_NP_MengeDblClick();
        else if (o->objectName() == QLatin1String("edtSK_NP_GMenge"))
            edtSK_NP_GMengeDblClick();
    }
    return tv::Dialogfenster::eventFilter(o, e);
}

void TFlaechenBilanzForm::FehlerfarbenAuffrischen()
{
    // Both boxes are checked for null before they are recoloured.
    if (cbbVerluste)
        cbbVerluste->Faerben();
    if (cbLegumAngaben)
        cbLegumAngaben->Faerben();
}

void TFlaechenBilanzForm::DBFlexEdit104Exit()
{
    // The creation date is saved as soon as its field is left.
    MitMeldung([&] { DataSetSpeichern(haupt_.dsJahr); });
}

// --- result page ---------------------------------------------------------------

void TFlaechenBilanzForm::ZeigeNaehrstoffvergleich()
{
    // What was typed last belongs to the balance.
    MitMeldung([&] { DataSetSpeichern(dsGabenEntzuege); });
    // Both datasets are saved before computing, because the computation reads through
    // haupt_.conDaten rather than from the datasets in memory.
    MitMeldung([&] { DataSetSpeichern(haupt_.dsJahr); });
    const DbDataSet& j = haupt_.dsJahr;
    // The header for the computation takes the farm, the year, the arable and grassland areas, the
    // period and the roughage factor from the year row.
    FlKopf kopf;
    kopf.betriebsNr = betriebsNr();
    kopf.duengejahr = duengejahr();
    kopf.ackerland = j.fieldByName(QStringLiteral("Ackerland")).asFloat();
    kopf.gruenland = j.fieldByName(QStringLiteral("Gruenland")).asFloat();
    kopf.beginn = j.fieldByName(QStringLiteral("BeginDuengejahr")).asDate();
    kopf.ende = j.fieldByName(QStringLiteral("EndeDuengejahr")).asDate();
    kopf.gfZuschlag = j.fieldByName(QStringLiteral("GFZuschlag")).asFloat();
    SanduhrAn();
    // Each visit to the result page replaces ergebnis_ with a fresh computation, discarding hand
    // edits made earlier in the comparison grid.
    ergebnis_ = NaehrstoffvergleichBerechnen(haupt_.conDaten, kopf);
    SanduhrAus();
    ergebnisAnzeigen();
    // Error messages are shown only after the grids have been filled.
    if (!ergebnis_->fehler().isEmpty())
        HinweisOK(ergebnis_->fehler());
}

void TFlaechenBilanzForm::ergebnisAnzeigen()
{
    // Before the first computation there is nothing to show.
    if (!ergebnis_)
        return;
    const Naehrstoffvergleich& e = *ergebnis_;
    LabelBetriebUndJahr->setText(e.LabelBetriebUndJahr());
    lblBilanzeitraum->setText(e.lblBilanzeitraum());
    tv::hinweisSetzen(lblFlaecheFehlt, e.FlaecheHinweis());
    lblMehrjaehrigerVergleich->setText(Naehrstoffvergleich::lblMehrjaehrigerVergleich());
    StringGridBilanz->setBreiten(Naehrstoffvergleich::kBilanzBreiten);
    StringGridMJVergleich->setBreiten(Naehrstoffvergleich::kVergleichBreiten);
    // Cells of the balance grid can be selected but never edited.
    StringGridBilanz->fuellen(e.StringGridBilanz(), [](int, int) { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; });
    // Only the cells a hand edit is allowed in can be selected; the editor
    // opens on them.
    StringGridMJVergleich->fuellen(e.StringGridMJVergleich(), [&e](int r, int c) {
        return e.VergleichBearbeitbar(r, c) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                            : Qt::ItemFlags(Qt::ItemIsEnabled);
    });
    // Clearing the current item keeps the editor from opening on a cell right after the grid is
    // filled.
    StringGridMJVergleich->setCurrentItem(nullptr);
    StringGridBilanz->viewport()->update();
    StringGridMJVergleich->viewport()->update();
}

void TFlaechenBilanzForm::vergleichTextUebernehmen(int zeile, int spalte, const QString& text)
{
    // Text that the model rejects changes nothing on screen.
    if (!ergebnis_ || !ergebnis_->VergleichTextSetzen(zeile, spalte, text))
        return;
    // The means (and with them the colours) follow every key.
    const TextGitter& g = ergebnis_->StringGridMJVergleich();
    // Only the last row, which holds the means, is rewritten from the model; the edited cell
    // already shows what was typed.
    for (int c = 0; c < g.spalten(); ++c)
        StringGridMJVergleich->item(Naehrstoffvergleich::kVergleichZeilen - 1, c)->setText(g.text(Naehrstoffvergleich::kVergleichZeilen - 1, c));
    StringGridMJVergleich->viewport()->update();
}

void TFlaechenBilanzForm::HTBitBtnDatenExportClick()
{
    // Exporting needs a computed result, so the result page must have been visited first.
    if (!ergebnis_)
        return;
    const QString name = haupt_.dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString();
    const QString eu = haupt_.dsBetriebe.fieldByName(QStringLiteral("EU_NUMMER")).asString();
    // The file name is built from the EU number and the year, and the dialog lets the user choose
    // where to save.
    DatenexportMitDialog(this, ergebnis_->Export(name, eu), FlExportDateiname(eu, duengejahr()));
}

void TFlaechenBilanzForm::HTBitBtnDruckenClick()
{
    // Printing uses the cell texts of the current result, hand edits in the comparison included.
    if (ergebnis_)
        FlaechenBilanzDrucken(haupt_, ergebnis_->Rastertexte(), this);
}
