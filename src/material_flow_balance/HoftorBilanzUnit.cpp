/*
 * Builds and drives the material-flow window: twelve pages on pgcGrund, most of them views of the
 * one dataset dsGaben filtered per page, plus the livestock-unit grid, the permitted-value pages
 * and the balance page. The constructor wires each dataset's events: key fields on insert,
 * neueZeilen_ bookkeeping on post, cancel and delete, and error colours. FensterAufbauen then
 * builds the pages and connects the page controls. Turning a page runs pgcGrundChange, which
 * resets the sub-pages and sets the dsGaben filter. On the balance page it stores pending edits
 * and recomputes the Bilanzseite model that both text grids paint.
 */
#include "material_flow_balance/HoftorBilanzUnit.h"

#include "material_flow_balance/Grossvieheinheiten.h"
#include "material_flow_balance/Postenberechnung.h"
#include "material_flow_balance/StoffstromDruck.h"
#include "material_flow_balance/Stoffstromseiten.h"
#include "preselection/Auswahllisten.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/Fensterlage.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HDBMemo.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HRadioGroup.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/ListenSeite.h"
#include "foundation/controls/PrintBitBtn.h"
#include "foundation/controls/TextRaster.h"
#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/core/ExportDatei.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using tv::DbDataSet;
using tv::GitterSpalte;
using namespace Stoffstrom;

namespace {

// Captions are written as UTF-8 literals with umlauts, so every caption passes through fromUtf8.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// A text column of the item grids, 220 pixels wide unless a width is given.
GitterSpalte text(const char* feld, const char* titel, int breite = 220)
{
    return tv::textSpalte(QString::fromLatin1(feld), t(titel), breite);
}

GitterSpalte zahlSpalte(const char* feld, const char* titel, int stellen, int breite = 90)
{
    return tv::zahlSpalte(QString::fromLatin1(feld), t(titel), stellen, breite);
}

// The origin column, 80 pixels wide, appended to most item grids.
GitterSpalte herkunft()
{
    return text("Herkunft", "Herkunft", 80);
}

// Quantities in and out, and the N and P they carry, as the seed, mineral,
// fertiliser, feed and animal grids show them.
void zuAbNP(std::vector<GitterSpalte>& s, const char* zu, const char* ab)
{
    // Quantities show 1 decimal; the N and P amounts show whole kilograms (0 decimals).
    s.push_back(zahlSpalte("HP_Zugang", zu, 1));
    s.push_back(zahlSpalte("HP_Abgang", ab, 1));
    s.push_back(zahlSpalte("HP_N_Zufuhr", "N-Zufuhr (kg)", 0));
    s.push_back(zahlSpalte("HP_P_Zufuhr", "P-Zufuhr (kg)", 0));
    s.push_back(zahlSpalte("HP_N_Abfuhr", "N-Abgabe (kg)", 0));
    s.push_back(zahlSpalte("HP_P_Abfuhr", "P-Abgabe (kg)", 0));
}

using tv::beschriftung;
using tv::feldBeschriftung;

// An editable number field flagged as required, with 1 decimal unless stellen says otherwise; used
// for the inputs the user types.
TDBFlexEdit* eingabe(QWidget* eltern, const char* name, DbDataSet* ds, const char* feld, int stellen = 1)
{
    return tv::zahlfeld(eltern, name, ds, feld, {.stellen = stellen, .pflicht = true});
}

// A read-only number field: the contents and amounts computed from the inputs beside it.
TDBFlexEdit* anzeige(QWidget* eltern, const char* name, DbDataSet* ds, const char* feld, int stellen)
{
    return tv::zahlfeld(eltern, name, ds, feld, {.stellen = stellen, .nurLesen = true});
}

// A page of a page control with the window's colour.
THPageControl* seitenleiste(QWidget* eltern, const char* name)
{
    auto* p = new THPageControl(eltern);
    p->setObjectName(QString::fromLatin1(name));
    return p;
}

// A page that holds a list page (grid and head bar) and, below it, a panel
// of its own.
QWidget* mitPanel(QWidget* oben, QWidget* unten)
{
    // No margins; the list page takes all the stretch (factor 1) while the panel below keeps its
    // own height.
    auto* w = new QWidget;
    PanelFaerben(w);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(oben, 1);
    l->addWidget(unten);
    return w;
}

// The header labels of a quantity grid in a panel: one row of centred
// captions from column 1 on.
void kopfzeile(QGridLayout* g, QWidget* p, int r, const QStringList& titel)
{
    // Caption c goes to grid column c + 1, leaving column 0 for the row labels, e.g. the third
    // caption lands in column 3.
    for (int c = 0; c < titel.size(); ++c) {
        QLabel* l = beschriftung(p, titel.at(c));
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l, r, c + 1);
    }
}

// What a pick list copied last: the row, the key and the row's kind.
QString gewaehlt(THDBLookUpComboBox* box, DbDataSet& ds)
{
    // A closed or empty set gives an empty text, the same that kopiert_.value yields for a box
    // never copied, so no copy is started then.
    if (!ds.active() || ds.isEmpty())
        return {};
    // The text joins row ID, box key and kind with "|"; without a D_Kuerzel field the kind stays
    // empty, e.g. ID 5 and key 12 give "5|12|".
    const tv::DbField* art = ds.findField(QStringLiteral("D_Kuerzel"));
    return ds.fieldByName(QStringLiteral("ID")).asString() + QLatin1Char('|') + box->KeyValue().toString()
           + QLatin1Char('|') + (art ? art->asString() : QString());
}

} // namespace

// HTButton1Click opens this map and, when no browser starts, shows its address in a notice for
// typing by hand.
QUrl THoftorBilanzForm::DepositionsKarte()
{
    // The public map of the federal environment agency's deposition data.
    return QUrl(QStringLiteral("https://gis.uba.de/website/depo1/"));
}

// --- construction -------------------------------------------------------------

THoftorBilanzForm::THoftorBilanzForm(Hauptfensterdaten& haupt, QWidget* owner)
    : tv::Bilanzfenster(haupt, owner)
{
    setObjectName(QStringLiteral("HoftorBilanzForm"));
    setWindowTitle(QStringLiteral("Stoffstrombilanz"));

    // IsFutter is computed in the query as 1 for StoffGruppeNr 8 and 11 and 0 for any other group;
    // :BNr and :DJ are filled when AlleDatenmengenOeffnen opens the set.
    const QString gaben = QStringLiteral(
        "select *, iif( StoffGruppeNr in ( 8, 11 ), 1, 0 ) as IsFutter from SSTRGabenEntzuege "
        "where BetriebsNr = :BNr and Duengejahr = :DJ");
    dsGaben.setCommandText(gaben);
    // The same text is kept as basis, which AlleDatenmengenOeffnen reopens the set from.
    dsGaben.setCommandTextBasis(gaben);
    dsGaben.setUniqueTable(QStringLiteral("SSTRGabenEntzuege"));
    FelderAnlegen(dsGaben, PostenFelder());
    dsGaben.onCalcFields = [](DbDataSet& d) { dsGabenCalcFields(d); };
    // The record filter decides per row from gabenFilterModus_ and the row's group, plant and
    // biogas flags. FormShow and SetzeGabenFilter reset the mode to 0; pgcBilanzWertChange sets it
    // per sub-page.
    dsGaben.onFilterRecord = [this](DbDataSet& d) {
        return GabenFilterAkzeptiert(gabenFilterModus_, int(d.fieldByName(QStringLiteral("StoffGruppeNr")).asInteger()),
                                     d.fieldByName(QStringLiteral("IstPflanzlich")).value().toBool(),
                                     d.fieldByName(QStringLiteral("IsBiogas")).value().toBool());
    };
    // A new row gets the window's farm and year as keys; the colours follow so the required boxes
    // of the empty row are marked at once.
    dsGaben.afterInsert = [this](DbDataSet& d) {
        d.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(betriebsNr());
        d.fieldByName(QStringLiteral("Duengejahr")).setAsInteger(duengejahr());
        FehlerfarbenAuffrischen();
    };
    // On cancel the colours follow the row now current before neueZeilen_ is told to discard what
    // it held for this set.
    dsGaben.afterCancel = [this](DbDataSet& d) {
        FehlerfarbenAuffrischen();
        neueZeilen_.verwerfen(d);
    };
    // After a post or delete neueZeilen_ forgets the set's row, as a page turn does, so the stored
    // state is what remains.
    dsGaben.afterPost = [this](DbDataSet& d) { neueZeilen_.vergessen(d); };
    dsGaben.afterDelete = [this](DbDataSet& d) { neueZeilen_.vergessen(d); };
    // Each new current row re-decides which animal-product quantity is writable, whether the
    // slaughter weight is locked, and the colours.
    dsGaben.afterScroll = [this](DbDataSet&) {
        AktualisiereTierProduktEingabe();
        SchlachtgewichtSperren();
        FehlerfarbenAuffrischen();
    };

    // Livestock rows of the farm and year; the insert handler sets GruppenNr 7, the same value
    // btnTierHinzu carries as IntWert.
    const QString entzuege = QStringLiteral("select * from GabenEntzuege where BetriebsNr = :BNr and Jahr = :Jahr");
    dsGabenEntzuege.setCommandText(entzuege);
    dsGabenEntzuege.setCommandTextBasis(entzuege);
    dsGabenEntzuege.setUniqueTable(QStringLiteral("GabenEntzuege"));
    FelderAnlegen(dsGabenEntzuege, TierhaltungFelder());
    // The calculated fields take gfZuschlag_, read from the year record each time the datasets are
    // opened.
    dsGabenEntzuege.onCalcFields = [this](DbDataSet& d) { dsGabenEntzuegeCalcFields(d, gfZuschlag_); };
    dsGabenEntzuege.afterInsert = [this](DbDataSet& d) {
        d.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(betriebsNr());
        d.fieldByName(QStringLiteral("Jahr")).setAsInteger(duengejahr());
        d.fieldByName(QStringLiteral("GruppenNr")).setAsInteger(7);
    };
    dsGabenEntzuege.afterCancel = [this](DbDataSet& d) { neueZeilen_.verwerfen(d); };
    dsGabenEntzuege.afterPost = [this](DbDataSet& d) { neueZeilen_.vergessen(d); };
    dsGabenEntzuege.afterDelete = [this](DbDataSet& d) { neueZeilen_.vergessen(d); };

    // The grid's text sorts by Bezeichnung with the DEUTSCH collation; the basis lacks the order,
    // but AlleDatenmengenOeffnen opens this set from commandText, so the sorted text is the one
    // used.
    const QString gve = QStringLiteral(
        "select * from Tiere_GVE where BetriebsNr = :BNr and Duengejahr = :Jahr order by Bezeichnung collate DEUTSCH");
    dsTiereGVE.setCommandText(gve);
    dsTiereGVE.setCommandTextBasis(QStringLiteral("select * from Tiere_GVE where BetriebsNr = :BNr and Duengejahr = :Jahr"));
    FelderAnlegen(dsTiereGVE, TiereGveFelder());
    dsTiereGVE.onCalcFields = [](DbDataSet& d) { dsTiereGVECalcFields(d); };
    // Every stored head count re-sums the year's livestock units and re-reads dsJahr, so
    // edtJahrGV, bound to dsJahr.GV, shows the new total.
    dsTiereGVE.afterPost = [this](DbDataSet&) { JahresGveAktualisieren(haupt_.conDaten, haupt_.dsJahr, betriebsNr(), duengejahr()); };

    const QString duenger = QStringLiteral("select * from AusbringeungDMeigene where BetriebsNr = :BNr and Jahr = :Jahr");
    dsDuenger.setCommandText(duenger);
    dsDuenger.setCommandTextBasis(duenger);
    dsDuenger.setUniqueTable(QStringLiteral("AusbringeungDMeigene"));
    FelderAnlegen(dsDuenger, DuengerFelder());
    dsDuenger.onCalcFields = [](DbDataSet& d) { dsDuengerCalcFields(d); };
    dsDuenger.afterInsert = [this](DbDataSet& d) {
        d.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(betriebsNr());
        d.fieldByName(QStringLiteral("Jahr")).setAsInteger(duengejahr());
        FehlerfarbenAuffrischen();
    };
    dsDuenger.afterPost = [this](DbDataSet& d) {
        neueZeilen_.vergessen(d);
        FehlerfarbenAuffrischen();
    };
    dsDuenger.afterCancel = [this](DbDataSet& d) { neueZeilen_.verwerfen(d); };
    dsDuenger.afterDelete = [this](DbDataSet& d) { neueZeilen_.vergessen(d); };
    dsDuenger.afterScroll = [this](DbDataSet&) { FehlerfarbenAuffrischen(); };

    // The pages must exist before the insert and delete rules below, which take the buttons
    // created while building them (hinzuKnoepfe, loeschKnoepfe, btnDuengerHinzu, btnTierHinzu).
    FensterAufbauen();
    // Rows come and go only through the buttons made for it.
    EinfuegenNurDurch(dsGaben, hinzuKnoepfe);
    LoeschenNurDurch(dsGaben, loeschKnoepfe);
    EinfuegenNurDurch(dsDuenger, {btnDuengerHinzu});
    EinfuegenNurDurch(dsGabenEntzuege, {btnTierHinzu});
    // An empty button list: no button of this window may add a row to dsTiereGVE.
    EinfuegenNurDurch(dsTiereGVE, {});
}

THoftorBilanzForm::~THoftorBilanzForm()
{
    schliessenWennOffen();
}

bool THoftorBilanzForm::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the livestock-unit grid goes to the head count.
    if (o == grdTiereGVE && e->type() == QEvent::KeyPress) {
        // Both the main Return key and the keypad Enter count; returning true consumes the key so
        // the grid does not act on it.
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            edtAnzahlTiereGVE->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Any other object or event goes to the base dialog's filter.
    return tv::Dialogfenster::eventFilter(o, e);
}

void THoftorBilanzForm::FensterAufbauen()
{
    // The handlers compare pgcGrund->currentIndex() with the kSeite constants, so this tab order
    // must match them.
    pgcGrund->addTab(bauKulturen(), t("pflanzl. Erzeugnisse"));
    pgcGrund->addTab(bauSaatgut(), t("Saatgut"));
    pgcGrund->addTab(bauLeguminosen(), t("Leguminosen"));
    pgcGrund->addTab(bauMineralduenger(), t("Mineraldünger"));
    pgcGrund->addTab(bauTiere(), t("Tiere/Erzeugnisse"));
    pgcGrund->addTab(bauOrgDuenger(sgWirtschaftsduenger), t("tier. Wirtschaftsdünger"));
    pgcGrund->addTab(bauSonstDuenger(), t("sonst. Düngemittel/Stoffe"));
    pgcGrund->addTab(bauFutter(), t("Futterm./Substrate"));
    pgcGrund->addTab(bauVerluste(), t("Verluste"));
    pgcGrund->addTab(bauTiereGve(), t("Tiere GVE"));
    pgcGrund->addTab(bauZulBilanzwert(), t("zul. Bilanzwert"));
    pgcGrund->addTab(bauBilanz(), t("Bilanz"));
    rahmenAufbauen();

    // Every page change runs its handler once, whether the user or the code
    // turned the page.
    connect(pgcGrund, &QTabWidget::currentChanged, this, [this] { pgcGrundChange(); });
    connect(pgcTiere, &QTabWidget::currentChanged, this, [this] { pgcTiereChange(); });
    connect(pgcSonstDung, &QTabWidget::currentChanged, this, [this] { pgcSonstDungChange(); });
    connect(pgcFutter, &QTabWidget::currentChanged, this, [this] { pgcFutterChange(); });
    connect(pgcBilanzWert, &QTabWidget::currentChanged, this, [this] { pgcBilanzWertChange(); });
    // Every box made through the member pickliste (all on dsGaben) copies on click, re-checks on a
    // change without click and reacts when a pick is taken back. The two boxes on other sets get
    // only the take-back path here; their click handling is connected where they are built.
    for (THDBLookUpComboBox* box : picklisten_) {
        connect(box, &THDBLookUpComboBox::OnClick, this, [this, box] { pickKopieren(box); });
        connect(box, &THDBLookUpComboBox::OnIsGeaendert, this, [this, box] { pickGeaendert(box); });
        connect(box, &THDBLookUpComboBox::zurueckgenommen, this, [this, box] { pickZurueckgenommen(box, dsGaben); });
    }
    // Taking back a livestock pick restores it against dsGabenEntzuege, not dsGaben.
    connect(cbbWeideTiere, &THDBLookUpComboBox::zurueckgenommen, this,
            [this] { pickZurueckgenommen(cbbWeideTiere, dsGabenEntzuege); });
    connect(cbbDuenger, &THDBLookUpComboBox::zurueckgenommen, this,
            [this] { pickZurueckgenommen(cbbDuenger, dsDuenger); });
}

void THoftorBilanzForm::loeschKnopf(tv::ListenSeite* seite, const char* name, const QString& text)
{
    // Collects the button for LoeschenNurDurch in the constructor.
    loeschKnoepfe << seite->Loeschen(name, text);
}

THDBLookUpComboBox* THoftorBilanzForm::pickliste(QWidget* eltern, const char* name, TADODataSetMod* liste,
                                                 const QString& schluessel, const QString& anzeige)
{
    // The box writes its key into dsGaben.StoffNr and is listed in picklisten_ for the signals
    // FensterAufbauen connects.
    auto* box = tv::pickliste(eltern, name, liste, schluessel, anzeige, &dsGaben, QStringLiteral("StoffNr"));
    picklisten_ << box;
    return box;
}

// --- item pages -------------------------------------------------------------------

QWidget* THoftorBilanzForm::bauKulturen()
{
    // Plant products only leave the farm: the grid shows main and by-product outputs and the N and
    // P they take away in total.
    tv::ListenSeite* s = postenSeite(dsGaben, "grdKultur", &grdKultur,
                                     {text("StoffName", "Fruchtart"), zahlSpalte("HP_Abgang", "HP Abgabe (dt)", 1),
                                      zahlSpalte("NP_Abgang", "NP Abgabe (dt)", 1),
                                      zahlSpalte("Ges_N_Abfuhr", "N-Abgabe gesamt (kg)", 0, 130),
                                      zahlSpalte("Ges_P_Abfuhr", "P-Abgabe gesamt (kg)", 0, 130), herkunft()});
    hinzuKnopf(s, "btnKulturHinzu", t("Kultur hinzufügen"), sgPflanzlErzeugnisse);
    loeschKnopf(s, "btnKulturWeg", t("Kultur löschen"));
    const tv::Eingabeflaeche f = s->Panel("pnlKultur", tv::ListenSeite::Panelart::Einfach);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGaben;
    cbKulturFruchtart = pickliste(p, "cbKulturFruchtart", &dsKultur, QStringLiteral("FA_NR"), QStringLiteral("KULTUR"));
    g->addWidget(beschriftung(p, t("Fruchtart")), 0, 0);
    g->addWidget(cbKulturFruchtart, 0, 1, 1, 3);
    g->addWidget(tv::stern(p), 0, 4);
    g->addWidget(beschriftung(p, t("Herkunft")), 0, 5);
    g->addWidget(tv::textfeld(p, "edtKulturHerkunft", ds, "Herkunft", cnstNichtFaeben, true), 0, 6);
    kopfzeile(g, p, 1, {t("Abgabe\n(dt)"), t("N-Gehalt\n(kg/dt)"), t("P-Gehalt\n(kg/dt)"), t("N-Abgabe\n(kg)"),
                        t("P-Abgabe\n(kg)")});
    g->addWidget(beschriftung(p, t("Hauptprodukt")), 2, 0);
    g->addWidget(eingabe(p, "edtKulturHPAbgang", ds, "HP_Abgang"), 2, 1);
    // Contents show 2 decimals, the N and P amounts in kilograms none.
    g->addWidget(anzeige(p, "edtKulturHPN", ds, "HP_N_Netto", 2), 2, 2);
    g->addWidget(anzeige(p, "edtKulturHPP", ds, "HP_P", 2), 2, 3);
    g->addWidget(anzeige(p, "edtKulturHPNAbfuhr", ds, "HP_N_Abfuhr", 0), 2, 4);
    g->addWidget(anzeige(p, "edtKulturHPPAbfuhr", ds, "HP_P_Abfuhr", 0), 2, 5);
    auto* np = new QHBoxLayout;
    np->addWidget(beschriftung(p, t("Nebenprodukt")));
    // Room for the longest by-product label: a pick that changes it moves
    // neither the inputs beside it nor the list just opened from its box.
    QLabel* produkt = feldBeschriftung(p, ds, QStringLiteral("PRODUKT_2"));
    produkt->setMinimumWidth(produkt->fontMetrics().horizontalAdvance(QStringLiteral("Nebenprodukt")));
    np->addWidget(produkt);
    g->addLayout(np, 3, 0);
    g->addWidget(eingabe(p, "edtKulturNPAbgang", ds, "NP_Abgang"), 3, 1);
    g->addWidget(anzeige(p, "edtKulturNPN", ds, "NP_N_Netto", 2), 3, 2);
    g->addWidget(anzeige(p, "edtKulturNPP", ds, "NP_P", 2), 3, 3);
    g->addWidget(anzeige(p, "edtKulturNPNAbfuhr", ds, "NP_N_Abfuhr", 0), 3, 4);
    g->addWidget(anzeige(p, "edtKulturNPPAbfuhr", ds, "NP_P_Abfuhr", 0), 3, 5);
    g->addWidget(beschriftung(p, t("gesamt")), 4, 0);
    g->addWidget(anzeige(p, "edtKulturGesN", ds, "Ges_N_Abfuhr", 0), 4, 4);
    g->addWidget(anzeige(p, "edtKulturGesP", ds, "Ges_P_Abfuhr", 0), 4, 5);
    // Column 7 takes the spare width so the inputs keep their natural size.
    g->setColumnStretch(7, 1);
    return s;
}

// The panel of a page whose items come and go by the main product: the pick
// list, quantity in and out, the contents and the N and P in and out.
namespace {
struct ZuAbPanel {
    const char* praefix;  // of the control names
    QString mengenEinheit; // "(dt)", "(t FM)"
    QString gehaltEinheit; // "(kg/dt)", "(kg/t FM)", "(%)"
};

void zuAbZeilen(QWidget* p, QGridLayout* g, int r, DbDataSet* ds, const ZuAbPanel& z, int mengenStellen = 1)
{
    // Control names are the prefix plus a suffix, e.g. "edtSaat" + "Zugang" gives edtSaatZugang.
    auto name = [&](const char* rest) { return QByteArray(z.praefix).append(rest); };
    // Header at row r, inputs one row below: columns 1 to 8 hold quantity in, quantity out, N and
    // P content, N and P in, N and P out.
    kopfzeile(g, p, r,
              {t("Zufuhr\n") + z.mengenEinheit, t("Abgabe\n") + z.mengenEinheit, t("N-Gehalt\n") + z.gehaltEinheit,
               t("P-Gehalt\n") + z.gehaltEinheit, t("N-Zufuhr\n(kg)"), t("P-Zufuhr\n(kg)"), t("N-Abgabe\n(kg)"),
               t("P-Abgabe\n(kg)")});
    g->addWidget(beschriftung(p, t("Menge")), r + 1, 0);
    g->addWidget(eingabe(p, name("Zugang").constData(), ds, "HP_Zugang", mengenStellen), r + 1, 1);
    g->addWidget(eingabe(p, name("Abgang").constData(), ds, "HP_Abgang", mengenStellen), r + 1, 2);
    g->addWidget(anzeige(p, name("N").constData(), ds, "HP_N_Netto", 2), r + 1, 3);
    g->addWidget(anzeige(p, name("P").constData(), ds, "HP_P", 2), r + 1, 4);
    g->addWidget(anzeige(p, name("NZufuhr").constData(), ds, "HP_N_Zufuhr", 0), r + 1, 5);
    g->addWidget(anzeige(p, name("PZufuhr").constData(), ds, "HP_P_Zufuhr", 0), r + 1, 6);
    g->addWidget(anzeige(p, name("NAbfuhr").constData(), ds, "HP_N_Abfuhr", 0), r + 1, 7);
    g->addWidget(anzeige(p, name("PAbfuhr").constData(), ds, "HP_P_Abfuhr", 0), r + 1, 8);
    g->setColumnStretch(9, 1);
}

// Row 0 of each such panel: label, list over columns 1 to 4, required star in 5, origin label and
// field in 6 and 7.
void pickZeile(QWidget* p, QGridLayout* g, const QString& titel, QWidget* liste, DbDataSet* ds, const char* herkunftName)
{
    g->addWidget(beschriftung(p, titel), 0, 0);
    g->addWidget(liste, 0, 1, 1, 4);
    g->addWidget(tv::stern(p), 0, 5);
    g->addWidget(beschriftung(p, t("Herkunft")), 0, 6);
    g->addWidget(tv::textfeld(p, herkunftName, ds, "Herkunft", cnstNichtFaeben, true), 0, 7);
}
} // namespace

QWidget* THoftorBilanzForm::bauSaatgut()
{
    std::vector<GitterSpalte> sp{text("StoffName", "Fruchtart")};
    zuAbNP(sp, "Zufuhr (dt)", "Abgabe (dt)");
    sp.push_back(herkunft());
    tv::ListenSeite* s = postenSeite(dsGaben, "grdSaat", &grdSaat, std::move(sp));
    hinzuKnopf(s, "btnSaatHinzu", t("Frucht hinzufügen"), sgSaatgut);
    loeschKnopf(s, "btnSaatWeg", t("Frucht löschen"));
    const tv::Eingabeflaeche f = s->Panel("pnlSaat", tv::ListenSeite::Panelart::Einfach);
    cbSaatgut = pickliste(f.flaeche, "cbSaatgut", &dsSaatgut, QStringLiteral("FA_NR"), QStringLiteral("Kultur"));
    pickZeile(f.flaeche, f.zeilen, t("Fruchtart"), cbSaatgut, &dsGaben, "edtSaatHerkunft");
    // Row 0 holds the pick row, so the quantity block starts at row 1.
    zuAbZeilen(f.flaeche, f.zeilen, 1, &dsGaben, {"edtSaat", t("(dt)"), t("(kg/dt)")});
    return s;
}

QWidget* THoftorBilanzForm::bauLeguminosen()
{
    tv::ListenSeite* s = postenSeite(dsGaben, "grdLegum", &grdLegum,
                                     {text("StoffName", "Fruchtart"), zahlSpalte("HP_Zugang", "Menge/Fläche", 1),
                                      text("LegumMenge", "Einheit", 80), zahlSpalte("HP_N_Zufuhr", "N-Fixierung (kg)", 0, 110),
                                      herkunft()});
    hinzuKnopf(s, "btnLeguminoseHinzu", t("Leguminose hinzu"), sgLeguminosen);
    loeschKnopf(s, "btnLeguminoseWeg", t("Leguminose lösch."));
    const tv::Eingabeflaeche f = s->Panel("pnlSLegum", tv::ListenSeite::Panelart::Editpanel);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGaben;
    cbLeguminosenart = pickliste(p, "cbLeguminosenart", &dsLeguminosen, QStringLiteral("FA_NR"), QStringLiteral("Kultur"));
    pickZeile(p, g, t("Leguminose"), cbLeguminosenart, ds, "edtLegumHerkunft");

    // The reference is stored in IsLegumPauschal as one of kSsLegumBezugWerte while the box shows
    // the text at the same position in kSsLegumBezugTexte.
    cbLegumAngaben = new THDBComboBox(p);
    cbLegumAngaben->setObjectName(QStringLiteral("cbLegumAngaben"));
    cbLegumAngaben->setItems(kSsLegumBezugWerte);
    cbLegumAngaben->setAnzeigeListe(kSsLegumBezugTexte);
    cbLegumAngaben->setDataSet(ds);
    cbLegumAngaben->setDataField(QStringLiteral("IsLegumPauschal"));
    cbLegumAngaben->setFehler_Faerben(cnstFaerbenWennNull);
    g->addWidget(beschriftung(p, t("N-Fixierung bezogen auf")), 1, 0);
    g->addWidget(cbLegumAngaben, 1, 1, 1, 2);
    g->addWidget(tv::stern(p), 1, 5);

    // The same HP_Zugang field holds either a total quantity or an area; the label beside it shows
    // the unit from LegumMenge.
    g->addWidget(beschriftung(p, t("Gesamtmenge bzw. Anbaufläche")), 2, 0);
    g->addWidget(eingabe(p, "edtLegumMenge", ds, "HP_Zugang"), 2, 1);
    g->addWidget(feldBeschriftung(p, ds, QStringLiteral("LegumMenge")), 2, 2);
    g->addWidget(beschriftung(p, t("N-Fixierung")), 3, 0);
    g->addWidget(anzeige(p, "edtLegumGehalt", ds, "HP_N_Netto", 2), 3, 1);
    g->addWidget(feldBeschriftung(p, ds, QStringLiteral("LegumGehalt")), 3, 2);
    g->addWidget(beschriftung(p, t("N-Fixierung gesamt (kg)")), 4, 0);
    g->addWidget(anzeige(p, "edtLegumN", ds, "HP_N_Zufuhr", 0), 4, 1);
    g->setColumnStretch(8, 1);

    // Clicking the reference, leaving it or leaving the legume list all run cbLegumAngabenClick,
    // which rewrites the N fields and unit texts for the reference now stored.
    connect(cbLegumAngaben, &THDBComboBox::OnClick, this, &THoftorBilanzForm::cbLegumAngabenClick);
    connect(cbLegumAngaben, &THDBComboBox::verlassen, this, &THoftorBilanzForm::cbLegumAngabenClick);
    connect(cbLeguminosenart, &THDBLookUpComboBox::verlassen, this, &THoftorBilanzForm::cbLegumAngabenClick);
    return s;
}

QWidget* THoftorBilanzForm::bauMineralduenger()
{
    std::vector<GitterSpalte> sp{text("StoffName", "Düngemittelname")};
    zuAbNP(sp, "Zufuhr (dt)", "Abgabe (dt)");
    sp.push_back(herkunft());
    tv::ListenSeite* s = postenSeite(dsGaben, "grdMindung", &grdMindung, std::move(sp));
    hinzuKnopf(s, "btnMinDungHinzu", t("Dünger hinzufügen"), sgMineralduenger);
    loeschKnopf(s, "btnMinDungWeg", t("Dünger löschen"));
    const tv::Eingabeflaeche f = s->Panel("pnlMindung", tv::ListenSeite::Panelart::Einfach);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    cbMindung = pickliste(p, "cbMindung", &dsMindung, QStringLiteral("DuengeMittelNr"), QStringLiteral("Duengemittel"));
    pickZeile(p, g, t("Düngemittel"), cbMindung, &dsGaben, "edtMindungHerkunft");
    // Mineral fertiliser contents are in percent; the group and the P2O5 content follow in row 3,
    // below the quantity block.
    zuAbZeilen(p, g, 1, &dsGaben, {"edtMindung", t("(dt)"), t("(%)")});
    g->addWidget(beschriftung(p, t("Düngergruppe")), 3, 0);
    g->addWidget(tv::textfeld(p, "edtMindungGruppe", &dsGaben, "StoffUnterGruppe", cnstNichtFaeben, true), 3, 1, 1, 2);
    g->addWidget(beschriftung(p, t("P2O5-Gehalt (%)")), 3, 3);
    g->addWidget(anzeige(p, "edtMindungP2O5", &dsGaben, "HP_P2O5", 2), 3, 4);
    return s;
}

QWidget* THoftorBilanzForm::bauTiere()
{
    // Made without parent; addTab in FensterAufbauen takes it as page.
    pgcTiere = seitenleiste(nullptr, "pgcTiere");
    pgcTiere->addTab(bauTierProdukte(), t("Tierische Erzeugnisse"));
    pgcTiere->addTab(bauNutztiere(), t("landwirtschaftliche Nutztiere"));
    return pgcTiere;
}

QWidget* THoftorBilanzForm::bauTierProdukte()
{
    tv::ListenSeite* s = postenSeite(dsGaben, "grdTierErzeugnis", &grdTierErzeugnis,
                                     {text("StoffName", "Erzeugnis"), zahlSpalte("HP_Abgang", "Abgabe (t FM)", 1),
                                      zahlSpalte("NP_Abgang", "Abgabe (1000 Eier)", 1, 120),
                                      zahlSpalte("Ges_N_Abfuhr", "N-Abgabe (kg)", 0),
                                      zahlSpalte("Ges_P_Abfuhr", "P-Abgabe (kg)", 0), herkunft()});
    hinzuKnopf(s, "btnTiereProdHinzu", t("Produkt hinzufügen"), sgTiere);
    loeschKnopf(s, "btnTiereWeg", t("Produkt löschen"));
    // HTBitBtn7 confirms the product panel and turns to the animals sub-page (HTBitBtn7Click).
    HTBitBtn7 = s->Knopf("HTBitBtn7", t("weiter zu Tiere"));
    const tv::Eingabeflaeche f = s->Panel("pnlTierProdukte", tv::ListenSeite::Panelart::Einfach);
    // Kept so HTBitBtn7Click can press OK before turning the sub-page.
    btnTierProdukteOK = f.ok;
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGaben;
    cbTierErzeugnis = pickliste(p, "cbTierErzeugnis", &dsTierErzeugnisse, QStringLiteral("P_NR"), QStringLiteral("Produkt"));
    pickZeile(p, g, t("Erzeugnis"), cbTierErzeugnis, ds, "edtTierProdHerkunft");
    kopfzeile(g, p, 1, {t("Abgabe"), t("N-Gehalt"), t("P-Gehalt"), t("N-Abgabe\n(kg)"), t("P-Abgabe\n(kg)")});
    g->addWidget(beschriftung(p, t("Menge (t FM), Gehalte (kg/t FM)")), 2, 0);
    // Both quantity inputs are kept as members: AktualisiereTierProduktEingabe makes exactly one
    // of them writable per product.
    edtTierProdAbfuhr = eingabe(p, "edtTierProdAbfuhr", ds, "HP_Abgang");
    g->addWidget(edtTierProdAbfuhr, 2, 1);
    g->addWidget(anzeige(p, "edtTierProdHPN", ds, "HP_N_Netto", 2), 2, 2);
    g->addWidget(anzeige(p, "edtTierProdHPP", ds, "HP_P", 2), 2, 3);
    g->addWidget(anzeige(p, "edtTierProdHPNAbfuhr", ds, "HP_N_Abfuhr", 0), 2, 4);
    g->addWidget(anzeige(p, "edtTierProdHPPAbfuhr", ds, "HP_P_Abfuhr", 0), 2, 5);
    g->addWidget(beschriftung(p, t("Eier (1000 Stück), Gehalte (kg/1000 Stück)")), 3, 0);
    edtTierProdEier = eingabe(p, "edtTierProdEier", ds, "NP_Abgang");
    g->addWidget(edtTierProdEier, 3, 1);
    g->addWidget(anzeige(p, "edtTierProdNPN", ds, "NP_N_Netto", 2), 3, 2);
    g->addWidget(anzeige(p, "edtTierProdNPP", ds, "NP_P", 2), 3, 3);
    g->addWidget(anzeige(p, "edtTierProdNPNAbfuhr", ds, "NP_N_Abfuhr", 0), 3, 4);
    g->addWidget(anzeige(p, "edtTierProdNPPAbfuhr", ds, "NP_P_Abfuhr", 0), 3, 5);
    g->setColumnStretch(8, 1);
    connect(HTBitBtn7, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTBitBtn7Click);
    // The list offers the products while this box has the focus.
    connect(cbTierErzeugnis, &THDBLookUpComboBox::betreten, this,
            [this] { listenFilter(dsTierErzeugnisse, QStringLiteral("PGruppen_NR = 2")); });
    // Leaving lifts the filter again; the same list serves cbTiere, filtered to group 1 instead.
    connect(cbTierErzeugnis, &THDBLookUpComboBox::verlassen, this, [this] { listenFilter(dsTierErzeugnisse, {}); });
    return s;
}

QWidget* THoftorBilanzForm::bauNutztiere()
{
    std::vector<GitterSpalte> sp{text("StoffName", "Tierart"), zahlSpalte("HP_Zugang", "Zufuhr (t)", 3),
                                 zahlSpalte("HP_Abgang", "Abgabe (t)", 3), zahlSpalte("HP_N_Zufuhr", "N-Zufuhr (kg)", 0),
                                 zahlSpalte("HP_P_Zufuhr", "P-Zufuhr (kg)", 0), zahlSpalte("HP_N_Abfuhr", "N-Abgabe (kg)", 0),
                                 zahlSpalte("HP_P_Abfuhr", "P-Abgabe (kg)", 0), herkunft()};
    tv::ListenSeite* s = postenSeite(dsGaben, "dbgTiere", &dbgTiere, std::move(sp));
    hinzuKnopf(s, "btnTiereHinzu", t("Tier hinzufügen"), sgTiere);
    loeschKnopf(s, "btnTierErzeugnisseTierLoeschen", t("Tier löschen"));
    const tv::Eingabeflaeche f = s->Panel("pnlNutztiere", tv::ListenSeite::Panelart::Einfach);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGaben;
    cbTiere = pickliste(p, "cbTiere", &dsTierErzeugnisse, QStringLiteral("P_NR"), QStringLiteral("Produkt"));
    pickZeile(p, g, t("Tierart"), cbTiere, ds, "edtTiereHerkunft");
    kopfzeile(g, p, 1, {t("Anzahl\nTiere"), t("Lebendgewicht\n(kg/Tier)"), t("Schlachtgewicht\n(kg/Tier)"),
                        t("Menge\n(t)"), t("N-Gehalt\n(kg/t)"), t("P-Gehalt\n(kg/t)"), t("N\n(kg)"), t("P\n(kg)")});
    // Animals in: count and live weight per animal; leaving either computes HP_Zugang in
    // DBFlexEdit84Exit.
    auto* zuAnzahl = eingabe(p, "edtTiereZu", ds, "TiereZu");
    auto* zuGewicht = eingabe(p, "edtLebendgewichtZu", ds, "TiergewichtZu");
    g->addWidget(beschriftung(p, t("Zufuhr")), 2, 0);
    g->addWidget(zuAnzahl, 2, 1);
    g->addWidget(zuGewicht, 2, 2);
    // HP_Zugang stays writable in tonnes with 3 decimals; a typed value is replaced when count or
    // weight is left again.
    g->addWidget(eingabe(p, "edtTiereHPZugang", ds, "HP_Zugang", 3), 2, 4);
    // N and P contents span rows 2 and 3: one content serves both directions.
    g->addWidget(anzeige(p, "edtTiereN", ds, "HP_N_Netto", 2), 2, 5, 2, 1);
    g->addWidget(anzeige(p, "edtTiereP", ds, "HP_P", 2), 2, 6, 2, 1);
    g->addWidget(anzeige(p, "edtTiereNZufuhr", ds, "HP_N_Zufuhr", 0), 2, 7);
    g->addWidget(anzeige(p, "edtTierePZufuhr", ds, "HP_P_Zufuhr", 0), 2, 8);
    auto* abAnzahl = eingabe(p, "edtTiereAb", ds, "TiereAb");
    edtLebendgewichtAb = eingabe(p, "edtLebendgewichtAb", ds, "TiergewichtAb");
    // Neither required nor always writable: SchlachtgewichtSperren locks it per row.
    edtSchlachtgewicht = tv::zahlfeld(p, "edtSchlachtgewicht", ds, "SchlachtgewichtAb", {.stellen = 1});
    g->addWidget(beschriftung(p, t("Abgabe")), 3, 0);
    g->addWidget(abAnzahl, 3, 1);
    g->addWidget(edtLebendgewichtAb, 3, 2);
    g->addWidget(edtSchlachtgewicht, 3, 3);
    g->addWidget(eingabe(p, "edtTiereHPAbgang", ds, "HP_Abgang", 3), 3, 4);
    g->addWidget(anzeige(p, "edtTiereNAbfuhr", ds, "HP_N_Abfuhr", 0), 3, 7);
    g->addWidget(anzeige(p, "edtTierePAbfuhr", ds, "HP_P_Abfuhr", 0), 3, 8);
    // Leaving this read-only field also runs edtSchlachtgewichtExit.
    auto* ausschlachtung = anzeige(p, "edtAusschlachtung", ds, "Ausschlachtung", 1);
    g->addWidget(beschriftung(p, t("Schlachtgewicht in % Lebendgewicht")), 4, 0, 1, 2);
    g->addWidget(ausschlachtung, 4, 2);
    g->setColumnStretch(9, 1);

    for (TDBFlexEdit* e : {zuAnzahl, zuGewicht})
        connect(e, &TDBFlexEdit::verlassen, this, &THoftorBilanzForm::DBFlexEdit84Exit);
    // Leaving the count out recomputes HP_Abgang only; leaving the live weight out also recomputes
    // the slaughter weight from Ausschlachtung.
    connect(abAnzahl, &TDBFlexEdit::verlassen, this, [this] { DBFlexEdit97Exit(false); });
    connect(edtLebendgewichtAb, &TDBFlexEdit::verlassen, this, [this] { DBFlexEdit97Exit(true); });
    // A slaughter weight typed in gives back the live weight in edtSchlachtgewichtExit.
    connect(edtSchlachtgewicht, &TDBFlexEdit::verlassen, this, &THoftorBilanzForm::edtSchlachtgewichtExit);
    connect(ausschlachtung, &TDBFlexEdit::verlassen, this, &THoftorBilanzForm::edtSchlachtgewichtExit);
    connect(cbTiere, &THDBLookUpComboBox::betreten, this,
            [this] { listenFilter(dsTierErzeugnisse, QStringLiteral("PGruppen_NR = 1")); });
    connect(cbTiere, &THDBLookUpComboBox::verlassen, this, [this] { listenFilter(dsTierErzeugnisse, {}); });
    return s;
}

QWidget* THoftorBilanzForm::bauOrgDuenger(int gruppe)
{
    // Names of the controls, grid, list and texts of one page this function can build;
    // arten[index] picks the one for the group.
    struct Art {
        const char* gitter;
        tv::DatenGitter** ziel;
        const char* titel;
        const char* hinzu;
        const char* hinzuText;
        const char* weg;
        const char* wegText;
        const char* panel;
        const char* liste;
        THDBLookUpComboBox** box;
        TADODataSetMod* listenDs;
        const char* schluessel;
        const char* anzeige;
        const char* praefix;
        const char* pickTitel;
    };
    const Art arten[] = {
        {"grdTierdung", &grdTierdung, "Düngemittelname", "btnTierDungHinzu", "Dünger hinzufügen", "btnTierDungWeg",
         "Dünger löschen", "pnlTierDung", "cbTierDung", &cbTierDung, &dsOrgdung, "OrgDngNummer", "OrgDng", "edtTierDung",
         "Düngemittel"},
        {"grdSonstDung", &grdSonstDung, "Düngemittelname", "btnSonstDungHinzu", "Dünger hinzufügen", "btnSonstDungWeg",
         "Dünger löschen", "pnlSonstDung", "cbSonstDung", &cbSonstDung, &dsSonstdung, "OrgDngNummer", "OrgDng",
         "edtSonstDung", "Düngemittel"},
        {"grdAnderDung", &grdAnderDung, "Stoff", "btnAnderDungHinzu", "Stoff hinzufügen", "btnAnderDungWeg",
         "Stoff löschen", "pnlAnderDung", "cbAnderDung", &cbAnderDung, &dsAndereStoffe, "StoffNr", "Stoff",
         "edtAnderDung", "Stoff"},
        {"grdFutter", &grdFutter, "Futtermittel/Substrat", "btnFutterHinzu", "Futtermittel/Substrat hinzufügen",
         "btnFutterWeg", "Futtermittel/Substrat löschen", "pnlFutter", "cbFutter", &cbFutter, &dsFutter, "FM_NR",
         "Einzelfuttermittel", "edtFutter", "Futtermittel/Substrat"},
    };
    // Any group but the three named falls to the feed entry, index 3; of the callers only sgFutter
    // reaches it.
    const int index = gruppe == sgWirtschaftsduenger ? 0 : gruppe == sgSonstOrgDuenger ? 1 : gruppe == sgSonstigeStoffe ? 2 : 3;
    const Art& a = arten[index];
    // The biogas column shows "ja" for a true IsBiogas and stays blank otherwise.
    std::vector<GitterSpalte> sp{text("StoffName", a.titel),
                                 {QStringLiteral("IsBiogas"), t("für Biogas"), 70,
                                  [](const QVariant& v) { return v.toBool() ? QStringLiteral("ja") : QString(); }}};
    zuAbNP(sp, "Zufuhr (t FM)", "Abgabe (t FM)");
    sp.push_back(herkunft());
    tv::ListenSeite* s = postenSeite(dsGaben, a.gitter, a.ziel, std::move(sp));
    hinzuKnopf(s, a.hinzu, t(a.hinzuText), gruppe);
    loeschKnopf(s, a.weg, t(a.wegText));
    const tv::Eingabeflaeche f = s->Panel(a.panel, tv::ListenSeite::Panelart::Einfach);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    *a.box = pickliste(p, a.liste, a.listenDs, QString::fromLatin1(a.schluessel), QString::fromLatin1(a.anzeige));
    // The origin field is named prefix + "Herkunft", e.g. edtTierDungHerkunft.
    pickZeile(p, g, t(a.pickTitel), *a.box, &dsGaben, (QByteArray(a.praefix) + "Herkunft").constData());
    zuAbZeilen(p, g, 1, &dsGaben, {a.praefix, t("(t FM)"), t("(kg/t FM)")});
    // Row 3, just below the quantity block that zuAbZeilen puts in rows 1 and 2.
    g->addWidget(tv::pruefkasten(p, (QByteArray(a.praefix) + "Biogas").constData(), t("Substrat für Biogasanlage"),
                                 &dsGaben, "IsBiogas"),
                 3, 1, 1, 3);
    if (gruppe == sgSonstigeStoffe) {
        g->addWidget(beschriftung(p, t("Stoffgruppe")), 3, 4);
        g->addWidget(tv::textfeld(p, "edtAnderDungGruppe", &dsGaben, "StoffUnterGruppe", cnstNichtFaeben, true), 3, 5, 1, 3);
    }
    if (gruppe == sgFutter)
        // Feeds and roughages share keys: the row's kind tells them apart.
        cbFutter->setArtFelder(QStringLiteral("Art"), QStringLiteral("D_Kuerzel"));
    return s;
}

QWidget* THoftorBilanzForm::bauSonstDuenger()
{
    pgcSonstDung = seitenleiste(nullptr, "pgcSonstDung");
    QWidget* org = bauOrgDuenger(sgSonstOrgDuenger);
    // bauOrgDuenger returns the tv::ListenSeite built by postenSeite, so the cast matches the
    // object; the button goes into its head bar.
    HTBitBtn5 = static_cast<tv::ListenSeite*>(org)->Knopf("HTBitBtn5", t("weiter zu Stoffe"));
    connect(HTBitBtn5, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTBitBtn5Click);
    pgcSonstDung->addTab(org, t("sonstige organische Düngemittel"));
    pgcSonstDung->addTab(bauOrgDuenger(sgSonstigeStoffe), t("sonstige Stoffe"));
    return pgcSonstDung;
}

QWidget* THoftorBilanzForm::bauFutter()
{
    pgcFutter = seitenleiste(nullptr, "pgcFutter");
    QWidget* futter = bauOrgDuenger(sgFutter);
    // The forward button to roughage, added to the head bar of the feed page.
    HTBitBtn11 = static_cast<tv::ListenSeite*>(futter)->Knopf("HTBitBtn11", t("weiter zu Grobfutter"));
    connect(HTBitBtn11, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTBitBtn11Click);
    pgcFutter->addTab(futter, t("Substrate/Futter Nichtwiederkäuer"));
    pgcFutter->addTab(bauGrobfutter(), t("Grobfutter Wiederkäuer"));
    return pgcFutter;
}

QWidget* THoftorBilanzForm::bauGrobfutter()
{
    std::vector<GitterSpalte> sp{text("StoffName", "Grobfutterart")};
    zuAbNP(sp, "Zufuhr (t FM)", "Abfuhr (t FM)");
    sp.push_back(herkunft());
    tv::ListenSeite* s = postenSeite(dsGaben, "grdGrobFutter", &grdGrobFutter, std::move(sp));
    hinzuKnopf(s, "btnGrobfutterHinzu", t("Grobfutter hinzufügen"), sgGrobfutter);
    loeschKnopf(s, "btnGrobfutterLoeschen", t("Grobfutter löschen"));
    const tv::Eingabeflaeche f = s->Panel("pnlGrobfutter", tv::ListenSeite::Panelart::Einfach);
    // Shares dsFutter with cbFutter; the kind fields tell feeds from roughages that share a key.
    cbGrobfutter = pickliste(f.flaeche, "cbGrobfutter", &dsFutter, QStringLiteral("FM_NR"),
                             QStringLiteral("Einzelfuttermittel"));
    cbGrobfutter->setArtFelder(QStringLiteral("Art"), QStringLiteral("D_Kuerzel"));
    pickZeile(f.flaeche, f.zeilen, t("Grobfutterart"), cbGrobfutter, &dsGaben, "edtGrobfutterHerkunft");
    zuAbZeilen(f.flaeche, f.zeilen, 1, &dsGaben, {"edtGrobfutter", t("(t FM)"), t("(kg/t FM)")});
    // Only roughages while this box has the focus.
    connect(cbGrobfutter, &THDBLookUpComboBox::betreten, this, [this] { listenFilter(dsFutter, QStringLiteral("ArtNr = 2")); });
    connect(cbGrobfutter, &THDBLookUpComboBox::verlassen, this, [this] { listenFilter(dsFutter, {}); });
    return s;
}

QWidget* THoftorBilanzForm::bauVerluste()
{
    tv::ListenSeite* s = postenSeite(dsGaben, "grdVerluste", &grdVerluste,
                                     {text("StoffName", "Verlustkategorie", 320), zahlSpalte("HP_Abgang", "Menge", 1),
                                      text("KATEGORIE_JAHR", "Bezugseinheit", 160),
                                      zahlSpalte("HP_N_Abfuhr", "N-Zufuhr (kg)", 0), zahlSpalte("HP_P_Abfuhr", "P-Zufuhr (kg)", 0),
                                      herkunft()});
    // Adding a loss row first asks kSsVerlustFrage (btnGabenHinzuClick).
    btnVerlusteHinzu = hinzuKnopf(s, "btnVerlusteHinzu", t("Verlust hinzufügen"), sgVerluste);
    loeschKnopf(s, "btnVerlustLoeschen", t("Verlust löschen"));
    const tv::Eingabeflaeche f = s->Panel("ADOPanel3", tv::ListenSeite::Panelart::Editpanel);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGaben;
    cbbVerluste = new THDBComboBox(p);
    cbbVerluste->setObjectName(QStringLiteral("cbbVerluste"));
    QStringList werte;
    // Values "1" to n for n categories, stored in StoffNr, e.g. three categories give "1", "2",
    // "3" beside the texts in the same order.
    for (int i = 1; i <= SsVerlustKategorien().size(); ++i)
        werte << QString::number(i);
    cbbVerluste->setItems(werte);
    cbbVerluste->setAnzeigeListe(SsVerlustKategorien());
    cbbVerluste->setDataSet(ds);
    cbbVerluste->setDataField(QStringLiteral("StoffNr"));
    cbbVerluste->setFehler_Faerben(cnstFaerbenWennNull);
    cbbVerluste->setMinimumWidth(380);
    g->addWidget(beschriftung(p, t("Verlustkategorie")), 0, 0);
    g->addWidget(cbbVerluste, 0, 1, 1, 4);
    g->addWidget(tv::stern(p), 0, 5);
    kopfzeile(g, p, 1, {t("Menge"), t("Bezugseinheit"), t("N je Einheit\n(kg)"), t("P je Einheit\n(kg)"),
                        t("N-Zufuhr\n(kg)"), t("P-Zufuhr\n(kg)")});
    g->addWidget(eingabe(p, "edtVerlustMenge", ds, "HP_Abgang"), 2, 1);
    g->addWidget(feldBeschriftung(p, ds, QStringLiteral("KATEGORIE_JAHR")), 2, 2);
    // N and P per unit stay writable here with 2 decimals, unlike the read-only contents of the
    // other pages.
    g->addWidget(tv::zahlfeld(p, "edtVerlustN", ds, "HP_N_Netto", {.stellen = 2}), 2, 3);
    g->addWidget(tv::zahlfeld(p, "edtVerlustP", ds, "HP_P", {.stellen = 2}), 2, 4);
    g->addWidget(anzeige(p, "edtVerlustNAbfuhr", ds, "HP_N_Abfuhr", 0), 2, 5);
    g->addWidget(anzeige(p, "edtVerlustPAbfuhr", ds, "HP_P_Abfuhr", 0), 2, 6);
    auto* hinweis = new THDBMemo(p);
    hinweis->setObjectName(QStringLiteral("memVerlustHinweis"));
    hinweis->setDataSet(ds);
    hinweis->setDataField(QStringLiteral("Hinweis"));
    hinweis->setMaximumHeight(60);
    g->addWidget(beschriftung(p, t("Hinweis")), 3, 0);
    g->addWidget(hinweis, 3, 1, 1, 6);
    g->setColumnStretch(7, 1);
    // Picking a category copies its name, N and P per unit and unit text into the row
    // (cbbVerlusteClick).
    connect(cbbVerluste, &THDBComboBox::OnClick, this, &THoftorBilanzForm::cbbVerlusteClick);
    return s;
}

QWidget* THoftorBilanzForm::bauTiereGve()
{
    // A plain list page on dsTiereGVE with no add or delete button.
    auto* s = new tv::ListenSeite(&dsTiereGVE,
                                  {text("Bezeichnung", "Tierart", 260),
                                   zahlSpalte("Tiere", "Anzahl Tiere im Jahresdurchschnitt", 1, 200),
                                   zahlSpalte("GVE", "GVE pro Stück", 3), zahlSpalte("Gesamt_GVE", "Gesamt-GVE", 3)});
    grdTiereGVE = s->Gitter();
    grdTiereGVE->setObjectName(QStringLiteral("grdTiereGVE"));
    const tv::Eingabeflaeche f = s->Panel("pnlTiereGVE", tv::ListenSeite::Panelart::Einfach);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    edtAnzahlTiereGVE = eingabe(p, "edtAnzahlTiereGVE", &dsTiereGVE, "Tiere");
    tv::zeile(g, 0, t("Tierbestand im Jahresdurchschnitt"), edtAnzahlTiereGVE, true, t("(Stück)"));
    tv::zeile(g, 1, t("GVE pro Tier"), anzeige(p, "edtGVEproTier", &dsTiereGVE, "GVE", 3), false);
    tv::zeile(g, 2, t("Anzahl gehaltener Großvieheinheiten"), anzeige(p, "edtGesamtGVE", &dsTiereGVE, "Gesamt_GVE", 3), false);
    // The year total comes from dsJahr.GV, which JahresGveAktualisieren refreshes after each post.
    tv::zeile(g, 3, t("Anzahl gehaltener Großvieheinheiten gesamt"), anzeige(p, "edtJahrGV", &haupt_.dsJahr, "GV", 3), false);
    g->setColumnStretch(4, 1);
    // Enter in the grid goes to the head count.
    grdTiereGVE->installEventFilter(this);
    // A click moves the current cell to column 2 of the clicked row, the same column
    // AlleDatenmengenOeffnen selects in row 0.
    connect(grdTiereGVE, &QAbstractItemView::clicked, this, [this] {
        grdTiereGVE->setCurrentIndex(grdTiereGVE->model()->index(grdTiereGVE->currentIndex().row(), 2));
    });
    return s;
}

// --- permitted value -------------------------------------------------------------

QWidget* THoftorBilanzForm::bauZulBilanzwert()
{
    auto* w = new QWidget;
    PanelFaerben(w);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QHBoxLayout;
    kopf->addStretch(1);
    // Prints the permitted-value report (btnZulBilanzwertClick).
    btnZulBilanzwert = tv::knopf(w, "btnZulBilanzwert", QStringLiteral("ausdrucken"));
    kopf->addWidget(btnZulBilanzwert);
    l->addLayout(kopf);
    pgcBilanzWert = seitenleiste(w, "pgcBilanzWert");
    // The sub-pages show filtered views of the same datasets; pgcBilanzWertChange sets the filters
    // per sub-page and computes the value when the result sub-page is reached.
    pgcBilanzWert->addTab(bauTierhaltung(), t("eigene Tierhaltung"));
    pgcBilanzWert->addTab(bauSubstrate(), t("Substrate BGA pflanzlich"));
    pgcBilanzWert->addTab(bauGaerreste(), t("Gärreste BGA"));
    pgcBilanzWert->addTab(bauGrobfutterTiere(), t("Grobfutteraufnahme Wiederkäuer"));
    pgcBilanzWert->addTab(bauGrobfutterSaldo(), t("Grobfutter Zu- und Abfuhr"));
    pgcBilanzWert->addTab(bauDuenger(), t("aufgebrachte organische Düngemittel"));
    pgcBilanzWert->addTab(bauZulErgebnis(), t("zulässiger Bilanzwert"));
    l->addWidget(pgcBilanzWert, 1);
    connect(btnZulBilanzwert, &THTBitBtn::OnClick, this, &THoftorBilanzForm::btnZulBilanzwertClick);
    return w;
}

QWidget* THoftorBilanzForm::bauTierhaltung()
{
    auto* s = new tv::ListenSeite(&dsGabenEntzuege,
                                  {text("Kultur", "Tiergruppe", 260), zahlSpalte("N_Stallverlustmenge", "N-Stallverlust (kg)", 1, 130),
                                   zahlSpalte("N_VerlustMengeWeide", "N-Weideverlust (kg)", 0, 130)});
    grdTiere = s->Gitter();
    grdTiere->setObjectName(QStringLiteral("grdTiere"));
    // Its IntWert 7 is what btnTierHinzuClick writes into GruppenNr.
    btnTierHinzu = s->Hinzu("btnTierHinzu", t("Tierart hinzufügen"));
    btnTierHinzu->setIntWert(7);
    HTBitBtn15 = s->Knopf("HTBitBtn15", t("Tierart löschen"));
    HTBitBtn12 = s->Knopf("HTBitBtn12", t("Tierart duplizieren"));
    s->Kopf()->addSpacing(20);
    s->Kopf()->addWidget(beschriftung(s, t("aus Flächenbilanz; Achtung, Änderungen wirken sich auf die Flächenbilanz aus!"), true));
    const tv::Eingabeflaeche f = s->Panel("ADOPanel1", tv::ListenSeite::Panelart::Editpanel);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsGabenEntzuege;
    cbbWeideTiere = tv::pickliste(p, "cbbWeideTiere", &dsTiere, QStringLiteral("TA_NR"), QStringLiteral("TIERART"), ds,
                                  QStringLiteral("ArtNr"));
    g->addWidget(beschriftung(p, t("Tierart")), 0, 0);
    g->addWidget(cbbWeideTiere, 0, 1, 1, 3);
    g->addWidget(tv::stern(p), 0, 4);
    g->addWidget(beschriftung(p, t("N-Anfall (kg/Jahr)")), 0, 5);
    g->addWidget(anzeige(p, "edtTierNBrutto", ds, "N_Brutto", 1), 0, 6);
    g->addWidget(beschriftung(p, t("Bezugseinheit")), 0, 7);
    g->addWidget(tv::textfeld(p, "edtTierKategorie", ds, "KATEGORIE_JAHR", cnstNichtFaeben, true), 0, 8);
    kopfzeile(g, p, 1, {t("Tiere bzw.\nStallplätze"), t("Tage"), t("N-Anfall\n(kg)"), t("Verlust\n(%)"), t("N-Verlust\n(kg)")});
    struct Haltung {
        const char* titel;
        const char* tiere;
        const char* tage;
        const char* brutto;
        const char* rate;
        const char* menge;
    };
    // Three husbandry rows, each with animals or places, days, gross N, loss rate and loss amount;
    // the field names, with "edt" in front, double as control names.
    const Haltung haltungen[] = {
        {"Festmist", "FestmistTiere", "FestmistTage", "N_BruttoFestmist", "N_VerlusteFestmistStall", "N_VerlustmengeStalldung"},
        {"Gülle", "GuelleTiere", "GuelleTage", "N_BruttoGuelle", "N_VerlusteGuelleStall", "N_VerlustmengeGuelle"},
        {"Weide", "WeideTiere", "WeideTage", "N_BruttoWeide", "N_VerlusteWeide", "N_VerlustMengeWeide"},
    };
    // Rows 2 to 4 for husbandry; the totals row follows at r = 5.
    int r = 2;
    for (const Haltung& h : haltungen) {
        const QByteArray n = QByteArray("edt") + h.tiere;
        const QByteArray d = QByteArray("edt") + h.tage;
        g->addWidget(beschriftung(p, t(h.titel)), r, 0);
        g->addWidget(tv::zahlfeld(p, n.constData(), ds, h.tiere, {.stellen = 2, .pflicht = true}), r, 1);
        // Days are whole numbers (dtInteger).
        g->addWidget(tv::zahlfeld(p, d.constData(), ds, h.tage, {.typ = dtInteger, .pflicht = true}), r, 2);
        g->addWidget(anzeige(p, (QByteArray("edt") + h.brutto).constData(), ds, h.brutto, 1), r, 3);
        g->addWidget(anzeige(p, (QByteArray("edt") + h.rate).constData(), ds, h.rate, 1), r, 4);
        g->addWidget(anzeige(p, (QByteArray("edt") + h.menge).constData(), ds, h.menge, 1), r, 5);
        ++r;
    }
    g->addWidget(beschriftung(p, t("N-Stallverlust gesamt (kg)")), r, 0, 1, 2);
    g->addWidget(anzeige(p, "edtNStallverlustmenge", ds, "N_Stallverlustmenge", 1), r, 5);
    g->addWidget(beschriftung(p, t("Jahresdurchschnittsbestand zur Kontrolle")), r, 6, 1, 2);
    g->addWidget(anzeige(p, "edtTierDurchschnitt", ds, "TierDurchschnitt", 0), r, 8);
    g->setColumnStretch(9, 1);

    connect(btnTierHinzu, &THTBitBtn::OnClick, this, &THoftorBilanzForm::btnTierHinzuClick);
    // Deletes via tv::ZeileLoeschen without its own question, unlike the fertiliser button.
    connect(HTBitBtn15, &THTBitBtn::OnClick, this, [this] { tv::ZeileLoeschen(dsGabenEntzuege); });
    connect(HTBitBtn12, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTBitBtn12Click);
    // Picking an animal type copies its husbandry values into the row (tierKopieren).
    connect(cbbWeideTiere, &THDBLookUpComboBox::OnClick, this, [this] { tierKopieren(); });
    // A key taken without a click is copied too, unless it is what was copied last for this box or
    // AbbruchFolgt() holds.
    connect(cbbWeideTiere, &THDBLookUpComboBox::OnIsGeaendert, this, [this] {
        if (kopiert_.value(cbbWeideTiere) != gewaehlt(cbbWeideTiere, dsGabenEntzuege) && !AbbruchFolgt())
            tierKopieren();
    });
    return s;
}

QWidget* THoftorBilanzForm::bauSubstrate()
{
    // A second view of dsGaben; it shows the rows the filter of this sub-page lets through.
    auto* s = new tv::ListenSeite(&dsGaben, {text("StoffName", "Substrat", 260), zahlSpalte("HP_Zugang", "Zufuhr (t FM)", 1),
                                             zahlSpalte("F_NAnrechnung", "anrechenbarer Verlust (kg)", 1, 160)});
    DBGrid1 = s->Gitter();
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Made without parent; the layout in mitPanel takes it.
    auto* p = tv::panel(nullptr, "pnlSubstrate");
    auto* g = new QGridLayout(p);
    DbDataSet* ds = &dsGaben;
    // Only read-only fields: this page shows figures entered on the item pages.
    tv::zeile(g, 0, t("Substrat"), tv::textfeld(p, "edtSubstratName", ds, "StoffName", cnstNichtFaeben, true), false);
    tv::zeile(g, 1, t("N-Gehalt"), anzeige(p, "edtSubstratN", ds, "HP_N_Netto", 2), false, t("(kg/t FM)"));
    tv::zeile(g, 2, t("Menge"), anzeige(p, "edtSubstratMenge", ds, "HP_Zugang", 1), false, t("(t FM)"));
    tv::zeile(g, 3, t("N-Zufuhr"), anzeige(p, "edtSubstratNZufuhr", ds, "Ges_N_Zufuhr", 1), false, t("(kg)"));
    tv::zeile(g, 4, t("N-Lagerungsverluste"), anzeige(p, "edtSubstratV5P", ds, "V5P", 0), false, t("(%)"));
    tv::zeile(g, 5, t("anrechenbarer N-Verlust (5%)"), anzeige(p, "edtSubstratVerlust", ds, "F_NAnrechnung", 1), false,
              t("(kg)"));
    g->setColumnStretch(4, 1);
    return mitPanel(s, p);
}

QWidget* THoftorBilanzForm::bauGaerreste()
{
    auto* s = new tv::ListenSeite(&dsGaben, {text("StoffName", "Substrat", 260),
                                             zahlSpalte("HP_Zugang", "zugeführte Menge (t FM)", 1, 150),
                                             zahlSpalte("N_NettoBiogas", "N-Lagerungsverluste (kg)", 1, 150)});
    DBGrid2 = s->Gitter();
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    auto* p = tv::panel(nullptr, "pnlGaerreste");
    auto* g = new QGridLayout(p);
    DbDataSet* ds = &dsGaben;
    tv::zeile(g, 0, t("N-Gehalt brutto"), anzeige(p, "edtGaerrestN", ds, "HP_N_Brutto", 2), false, t("(kg/t FM)"));
    tv::zeile(g, 1, t("zugeführte Menge"), anzeige(p, "edtGaerrestMenge", ds, "HP_Zugang", 1), false, t("(t FM)"));
    tv::zeile(g, 2, t("N-Zufuhr"), anzeige(p, "edtGaerrestNZufuhr", ds, "N_Brutto_Zufuhr", 1), false, t("(kg)"));
    // Rate and amount share the caption and differ by unit, (%) and (kg).
    tv::zeile(g, 3, t("N-Lagerungsverluste"), anzeige(p, "edtGaerrestVerlustRate", ds, "BiogasVerlust", 1), false, t("(%)"));
    tv::zeile(g, 4, t("N-Lagerungsverluste"), anzeige(p, "edtGaerrestVerlust", ds, "N_NettoBiogas", 1), false, t("(kg)"));
    g->setColumnStretch(4, 1);
    return mitPanel(s, p);
}

QWidget* THoftorBilanzForm::bauGrobfutterTiere()
{
    auto* s = new tv::ListenSeite(&dsGabenEntzuege, {text("Kultur", "Tiergruppe", 260),
                                                     zahlSpalte("GF_N_Ges", "N-Aufnahme Grobfutter (kg)", 1, 170),
                                                     zahlSpalte("GFTierVerluste", "anrechenbarer N-Verlust (kg)", 1, 170)});
    grdGFTiere = s->Gitter();
    grdGFTiere->setObjectName(QStringLiteral("grdGFTiere"));
    auto* p = tv::panel(nullptr, "pnlGrobfutterTiere");
    auto* g = new QGridLayout(p);
    DbDataSet* ds = &dsGabenEntzuege;
    tv::zeile(g, 0, t("Bezugseinheit"), tv::textfeld(p, "edtGFKategorie", ds, "KATEGORIE_JAHR", cnstNichtFaeben, true), false);
    tv::zeile(g, 1, t("Tiergruppe"), tv::textfeld(p, "edtGFTiergruppe", ds, "Kultur", cnstNichtFaeben, true), false);
    tv::zeile(g, 2, t("Jahresdurchschnittsbestand"), anzeige(p, "edtGFTierDurchschnitt", ds, "TierDurchschnitt", 0), false);
    tv::zeile(g, 3, t("N-Aufnahme/Jahr und Bezugseinheit"), anzeige(p, "edtGFN", ds, "GF_N", 1), false, t("(kg)"));
    tv::zeile(g, 4, t("N-Aufnahme Grobfutter"), anzeige(p, "edtGFNGes", ds, "GF_N_Ges", 1), false, t("(kg)"));
    tv::zeile(g, 5, t("anrechenbarer N-Verlust gesamt (10%)"), anzeige(p, "edtGFTierVerluste", ds, "GFTierVerluste", 1),
              false, t("(kg)"));
    // The roughage areas come from the year record, not from the livestock row; the block sits in
    // column 5 over all six rows.
    DbDataSet* jahr = &haupt_.dsJahr;
    auto* j = new QGridLayout;
    tv::zeile(j, 0, t("Feldfutter"), anzeige(p, "edtGFFeldfutter", jahr, "GFFlaecheAckerfutter", 2), false, t("(ha)"));
    tv::zeile(j, 1, t("Grünland/Dauergrünland"), anzeige(p, "edtGFGruenland", jahr, "GFFlaecheGruenland", 2), false, t("(ha)"));
    tv::zeile(j, 2, t("Anteil Grünland an Grobfutterfläche"), anzeige(p, "edtGFVerhaeltnis", jahr, "GFVerhaeltnis", 2), false,
              t("(%)"));
    tv::zeile(j, 3, t("Zuschlag für nicht verwertete Futtermengen"), anzeige(p, "edtGFZuschlag", jahr, "GFZuschlagProzent", 1),
              false, t("(%)"));
    g->addLayout(j, 0, 5, 6, 1);
    // Columns 4 and 6 stretch, so the year block stays between the two spare areas.
    g->setColumnStretch(4, 1);
    g->setColumnStretch(6, 1);
    return mitPanel(s, p);
}

QWidget* THoftorBilanzForm::bauGrobfutterSaldo()
{
    auto* s = new tv::ListenSeite(&dsGaben, {text("StoffName", "Grobfutterart", 260),
                                             zahlSpalte("HP_Zugang", "zugeführte Menge (t FM)", 1, 150),
                                             zahlSpalte("HP_Abgang", "abgegebene Menge (t FM)", 1, 150),
                                             zahlSpalte("GF_NAnrechnung", "anrechenbarer N-Verlust (kg)", 1, 170)});
    DBGrid4 = s->Gitter();
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    auto* p = tv::panel(nullptr, "pnlGrobfutterSaldo");
    auto* g = new QGridLayout(p);
    DbDataSet* ds = &dsGaben;
    // Both rows share the caption and differ by unit: tonnes fresh matter and kilograms N.
    tv::zeile(g, 0, t("Saldo Abfuhr - Zufuhr"), anzeige(p, "edtGFSaldo", ds, "GF_Saldo", 1), false, t("(t FM)"));
    tv::zeile(g, 1, t("Saldo Abfuhr - Zufuhr"), anzeige(p, "edtGFNAbfuhr", ds, "GF_NAbfuhr", 1), false, t("(kg N)"));
    tv::zeile(g, 2, t("anrechenbarer N-Verlust (10%)"), anzeige(p, "edtGFNAnrechnung", ds, "GF_NAnrechnung", 1), false,
              t("(kg)"));
    g->setColumnStretch(4, 1);
    return mitPanel(s, p);
}

QWidget* THoftorBilanzForm::bauDuenger()
{
    auto* s = new tv::ListenSeite(&dsDuenger, {text("Kultur", "Düngemittel", 260),
                                               zahlSpalte("Menge", "aufgebrachte Menge (t FM)", 1, 160),
                                               zahlSpalte("Aufbringverlust", "N-Verluste (kg)", 1, 110)});
    grdDuenger = s->Gitter();
    grdDuenger->setObjectName(QStringLiteral("grdDuenger"));
    btnDuengerHinzu = s->Hinzu("btnDuengerHinzu", t("Dünger hinzufügen"));
    HTBitBtn20 = s->Knopf("HTBitBtn20", t("Dünger löschen"));
    // HTBitBtn26 takes the farm's organic fertilisers over into the list (HTBitBtn26Click).
    HTBitBtn26 = s->Knopf("HTBitBtn26", t("Dünger übernehmen"));
    const tv::Eingabeflaeche f = s->Panel("ADOPanel6", tv::ListenSeite::Panelart::Editpanel);
    QWidget* p = f.flaeche;
    QGridLayout* g = f.zeilen;
    DbDataSet* ds = &dsDuenger;
    cbbDuenger = tv::pickliste(p, "cbbDuenger", &dsAlleOrgDung, QStringLiteral("OrgDngNummer"), QStringLiteral("OrgDng"),
                               ds, QStringLiteral("ArtNr"));
    g->addWidget(beschriftung(p, t("Düngemittel")), 0, 0);
    g->addWidget(cbbDuenger, 0, 1, 1, 3);
    g->addWidget(tv::stern(p), 0, 4);
    g->addWidget(beschriftung(p, t("aufgebrachte Menge")), 1, 0);
    g->addWidget(eingabe(p, "edtDuengerMenge", ds, "Menge"), 1, 1);
    g->addWidget(beschriftung(p, t("(t FM)")), 1, 2);
    g->addWidget(tv::stern(p), 1, 4);
    g->addWidget(beschriftung(p, t("N-Gehalt")), 2, 0);
    g->addWidget(anzeige(p, "edtDuengerN", ds, "N_Brutto", 1), 2, 1);
    g->addWidget(beschriftung(p, t("(kg/t FM)")), 2, 2);
    g->addWidget(beschriftung(p, t("N-Aufbringung")), 2, 5);
    g->addWidget(anzeige(p, "edtDuengerNAufbringung", ds, "N_Aufbringung", 1), 2, 6);
    g->addWidget(beschriftung(p, t("(kg)")), 2, 7);
    g->addWidget(beschriftung(p, t("N-Verluste bei Ausbringung")), 3, 0);
    g->addWidget(anzeige(p, "edtDuengerVerlustRate", ds, "N_VerlusteAusbring", 1), 3, 1);
    g->addWidget(beschriftung(p, t("(%)")), 3, 2);
    g->addWidget(beschriftung(p, t("N-Verluste")), 3, 5);
    g->addWidget(anzeige(p, "edtDuengerVerlust", ds, "Aufbringverlust", 1), 3, 6);
    g->addWidget(beschriftung(p, t("(kg)")), 3, 7);
    // The origin is stored in Quelle as "1" for the farm's own and "2" for one taken in, with 1 as
    // the third argument.
    rgDuengerHerkunft = tv::radiofeld(p, "rgDuengerHerkunft", t("Düngerherkunft"),
                                      {t("betriebseigenes org. Düngemittel"), t("aufgenommenes org. Düngemittel")},
                                      {QStringLiteral("1"), QStringLiteral("2")}, ds, "Quelle", 1, cnstFaerbenWennNull);
    g->addWidget(rgDuengerHerkunft, 0, 8, 4, 1);
    g->setColumnStretch(9, 1);

    connect(btnDuengerHinzu, &THTBitBtn::OnClick, this, &THoftorBilanzForm::btnDuengerHinzuClick);
    connect(HTBitBtn20, &THTBitBtn::OnClick, this,
            [this] { tv::ZeileLoeschen(dsDuenger, QStringLiteral("Dünger wirklich löschen?")); });
    connect(HTBitBtn26, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTBitBtn26Click);
    connect(cbbDuenger, &THDBLookUpComboBox::OnClick, this, [this] { duengerKopieren(); });
    // As for livestock: a key taken without a click is copied unless it matches the last copy or
    // AbbruchFolgt() holds.
    connect(cbbDuenger, &THDBLookUpComboBox::OnIsGeaendert, this, [this] {
        if (kopiert_.value(cbbDuenger) != gewaehlt(cbbDuenger, dsDuenger) && !AbbruchFolgt())
            duengerKopieren();
    });
    return s;
}

QWidget* THoftorBilanzForm::bauZulErgebnis()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("tsZulBilanzwert"));
    PanelFaerben(w);
    auto* g = new QGridLayout(w);
    g->addWidget(beschriftung(w, t("Wert in kg N je Betrieb"), true), 0, 1, Qt::AlignRight);
    // One caption and one value label per entry of ZulBilanzwertZeilen; the last entry is the sum,
    // shown in bold.
    for (int i = 0; i < ZulBilanzwertZeilen().size(); ++i) {
        const bool summe = i == ZulBilanzwertZeilen().size() - 1;
        g->addWidget(beschriftung(w, ZulBilanzwertZeilen().at(i), summe), i + 1, 0);
        auto* wert = new QLabel(w);
        // Label i is named lblPar_(17 + i), and ZulBilanzwertErmitteln fills it from wert(17 + i),
        // e.g. the first from wert(17).
        wert->setObjectName(QStringLiteral("lblPar_%1").arg(17 + i));
        wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        wert->setMinimumWidth(110);
        wert->setFrameShape(QFrame::Panel);
        wert->setFrameShadow(QFrame::Sunken);
        tv::SetzeFarbe(wert, kNurLesenFarbe, QPalette::Window);
        wert->setAutoFillBackground(true);
        if (summe) {
            QFont f = wert->font();
            f.setBold(true);
            wert->setFont(f);
        }
        lblZulBilanzwert << wert;
        g->addWidget(wert, i + 1, 1);
    }
    // Button and date two rows below the last value row, e.g. with 5 value rows (rows 1 to 5) at
    // rows 7 and 8.
    const int r = ZulBilanzwertZeilen().size() + 2;
    HTBitBtn34 = tv::knopf(w, "HTBitBtn34", t("Übergabe an Bilanz"));
    g->addWidget(HTBitBtn34, r, 1);
    // A second editor of dsJahr.ErstellungsDatumSSTR besides the one on the balance page; leaving
    // either stores the year record.
    auto* datum = tv::zahlfeld(w, "DBFlexEdit105", &haupt_.dsJahr, "ErstellungsDatumSSTR", {.typ = dtDatum});
    g->addWidget(beschriftung(w, QStringLiteral("Erstellungsdatum:")), r + 1, 0, Qt::AlignRight);
    g->addWidget(datum, r + 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(r + 2, 1);
    connect(HTBitBtn34, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTBitBtn34Click);
    connect(datum, &TDBFlexEdit::verlassen, this, &THoftorBilanzForm::DBFlexEdit104Exit);
    return w;
}

// --- balance page ------------------------------------------------------------------

QWidget* THoftorBilanzForm::bauBilanz()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("tsBilanz"));
    PanelFaerben(seite);
    auto* l = new QVBoxLayout(seite);
    auto* oben = tv::panel(seite, "pnlBilanzOben");
    auto* ol = new QGridLayout(oben);
    LabelBetriebUndJahr = tv::seitenTitel(oben, "LabelBetriebUndJahr");
    HTBitBtnDatenExport = tv::knopf(oben, "HTBitBtnDatenExport", QStringLiteral("Datenexport"));
    HTBitBtnBilanzDrucken = tv::knopf(oben, "HTBitBtnBilanzDrucken", QStringLiteral("ausdrucken"));
    auto* datum = tv::zahlfeld(oben, "DBFlexEdit104", &haupt_.dsJahr, "ErstellungsDatumSSTR", {.typ = dtDatum});
    auto* hinweis = new QHBoxLayout;
    hinweis->addWidget(beschriftung(oben, t("für Stickstoffdeposition über den Luftpfad")));
    HTButton1 = tv::knopf(oben, "HTButton1", QStringLiteral("hier"));
    hinweis->addWidget(HTButton1);
    hinweis->addWidget(beschriftung(oben, t("anklicken, ggf. Ortssuche verwenden.")));
    hinweis->addStretch(1);
    // Shows Bilanzseite::flaecheHinweis, empty while the year has an area.
    lblFlaecheFehlt = tv::seitenHinweis(oben, "lblFlaecheFehlt");
    ol->addWidget(LabelBetriebUndJahr, 0, 0);
    ol->addLayout(hinweis, 1, 0);
    ol->addWidget(lblFlaecheFehlt, 0, 1, 2, 1, Qt::AlignCenter);
    ol->setColumnStretch(1, 1);
    ol->addWidget(beschriftung(oben, QStringLiteral("Erstellungsdatum:")), 0, 2);
    ol->addWidget(datum, 0, 3);
    ol->addWidget(HTBitBtnDatenExport, 1, 2);
    ol->addWidget(HTBitBtnBilanzDrucken, 1, 3);
    l->addWidget(oben);

    // The grid takes its size, row height and text offset from the Bilanzseite constants, 20 rows
    // of 7 columns, and paints each cell with bilanz_'s style.
    StringGridBilanz = new tv::TextRaster(
        Bilanzseite::kBilanzZeilen, Bilanzseite::kBilanzSpalten, Bilanzseite::kBilanzZeilenhoehe,
        Bilanzseite::kBilanzTextOben, [this](int r, int c) { return bilanz_.bilanzStil(r, c); }, &TextVersatz, seite);
    StringGridBilanz->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridBilanz->setObjectName(QStringLiteral("StringGridBilanz"));
    StringGridBilanz->setBreiten(Bilanzseite::kBilanzBreiten);
    l->addWidget(StringGridBilanz);

    auto* unten = tv::panel(seite, "pnlVergleich");
    auto* ul = new QGridLayout(unten);
    ul->addWidget(beschriftung(unten, t("dreijähriger Vergleich"), true), 0, 0);
    ul->addWidget(beschriftung(unten, t("verwendeter zulässiger Bilanzwert:")), 0, 1, Qt::AlignRight);
    rgBilanzwert = new THRadioGroup(unten);
    rgBilanzwert->setObjectName(QStringLiteral("rgBilanzwert"));
    // Item index 0 and 1 are cast to Bilanzwertmodus JeBetrieb and Pauschal175 by the handlers
    // that read ItemIndex().
    rgBilanzwert->setItems({t("Bilanzwert je Betrieb"), t("Bilanzwert von 175 kg N/ha")});
    rgBilanzwert->setColumns(2);
    rgBilanzwert->setItemIndex(0);
    ul->addWidget(rgBilanzwert, 0, 2);
    ul->setColumnStretch(3, 1);
    lblBilanzeitraum = beschriftung(unten, QString());
    lblBilanzeitraum->setObjectName(QStringLiteral("lblBilanzeitraum"));
    ul->addWidget(lblBilanzeitraum, 1, 0, 1, 3);
    l->addWidget(unten);

    StringGridMJBilanz = new tv::TextRaster(
        Bilanzseite::kVergleichZeilen, Bilanzseite::kVergleichSpalten, Bilanzseite::kVergleichZeilenhoehe,
        Bilanzseite::kVergleichTextOben, [](int r, int c) { return Bilanzseite::vergleichStil(r, c); }, &TextVersatz, seite);
    StringGridMJBilanz->setObjectName(QStringLiteral("StringGridMJBilanz"));
    StringGridMJBilanz->setBreiten(Bilanzseite::kVergleichBreiten);
    // The comparison takes no typing at all.
    StringGridMJBilanz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(StringGridMJBilanz);
    l->addStretch(1);

    // The deposition cell takes only what a deposition can be.
    StringGridBilanz->setTextErlaubt([](int r, int c, const QString& text) {
        // Only the deposition cell is checked; any text passes in the others.
        return !Bilanzseite::bilanzZelleWaehlbar(r, c) || Bilanzseite::DepositionZulaessig(text);
    });
    connect(StringGridBilanz, &tv::TextRaster::getippt, this, [this](int r, int c, const QString& text) {
        if (!Bilanzseite::bilanzZelleWaehlbar(r, c))
            return;
        // The model takes the text without control characters; the repaint shows it and the cell
        // colour, which turns from Fehlt to Eingabe once the cell holds a text.
        bilanz_.setzeDeposition(text);
        StringGridBilanz->viewport()->update();
    });
    connect(rgBilanzwert, &THRadioGroup::OnClick, this, &THoftorBilanzForm::rgBilanzwertClick);
    connect(HTBitBtnDatenExport, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTBitBtnDatenExportClick);
    connect(HTBitBtnBilanzDrucken, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTBitBtnBilanzDruckenClick);
    connect(HTButton1, &THTBitBtn::OnClick, this, &THoftorBilanzForm::HTButton1Click);
    connect(datum, &TDBFlexEdit::verlassen, this, &THoftorBilanzForm::DBFlexEdit104Exit);
    return seite;
}

// --- life cycle ---------------------------------------------------------------

void THoftorBilanzForm::FormShow()
{
    const QString name = haupt_.dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString();
    // Title and page label carry the farm name from dsBetriebe and the window's year.
    setWindowTitle(t("Stoffstrombilanz  Betrieb: ") + name + t("    Jahr: ") + QString::number(duengejahr()));
    LabelBetriebUndJahr->setText(t("Stoffstrombilanz  Betrieb: ") + name + t("    Jahr: ") + QString::number(duengejahr()));
    // Fits the window to the screen with 1280 x 768 as the wanted size.
    Fensterlage::Einpassen(this, QSize(1280, 768), Fensterlage::Hoehe::MitRahmen);
    // Both grids share a font size from the vertical logical dpi, e.g. 96 dpi gives 10.
    gridSchriftgroesse_ = Stoffstrom::GridSchriftgroesse(logicalDpiY());
    StringGridBilanz->setSchriftgroesse(gridSchriftgroesse_);
    StringGridMJBilanz->setSchriftgroesse(gridSchriftgroesse_);
    // The datasets open before the first page is shown, since pgcGrundChange filters dsGaben and
    // may compute the balance.
    AlleDatenmengenOeffnen();
    // The record filter starts in mode 0 before any page sets its own.
    gabenFilterModus_ = 0;
    // setCurrentIndex emits only on a real change, so when the plant page is already current its
    // handler is called directly; either way it runs once.
    if (pgcGrund->currentIndex() != kSeiteKulturen)
        pgcGrund->setCurrentIndex(kSeiteKulturen); // runs pgcGrundChange
    else
        pgcGrundChange();
}

void THoftorBilanzForm::FormClose()
{
    AlleDatenmengenSchliessen();
}

void THoftorBilanzForm::AlleDatenmengenOeffnen()
{
    using Auswahllisten::Liste;
    // Read once per opening; the livestock calculated fields use this surcharge until the sets are
    // opened again.
    gfZuschlag_ = haupt_.dsJahr.fieldByName(QStringLiteral("GFZuschlag")).asFloat();
    // The farm's state picks the variant of the pick lists that is loaded.
    const int land = int(haupt_.dsBetriebe.fieldByName(QStringLiteral("Bundesland")).asInteger());
    DatenmengeOeffnen(dsGaben, dsGaben.CommandTextBasis(), QStringLiteral("DJ"));
    DatenmengeOeffnen(dsGabenEntzuege, dsGabenEntzuege.CommandTextBasis(), QStringLiteral("Jahr"));
    // Pick lists that depend on the state; the legume and animal lists below are opened without
    // it.
    const std::pair<TADODataSetMod*, Liste> listen[] = {
        {&dsKultur, Liste::SsKultur},           {&dsSaatgut, Liste::SsSaatgut},
        {&dsMindung, Liste::SsMindung},         {&dsOrgdung, Liste::SsOrgdung},
        {&dsSonstdung, Liste::SsSonstdung},     {&dsAndereStoffe, Liste::SsAndereStoffe},
        {&dsAlleOrgDung, Liste::SsAlleOrgDung}, {&dsTierErzeugnisse, Liste::SsTierErzeugnisse},
        {&dsFutter, Liste::SsFutter}};
    for (const auto& [ds, liste] : listen)
        DatenmengeOeffnen(*ds, Auswahllisten::auswahlliste(liste, land).sql);
    // dsTiereGVE opens from commandText, with its sort order, the other editable sets from their
    // basis text.
    DatenmengeOeffnen(dsTiereGVE, dsTiereGVE.commandText(), QStringLiteral("Jahr"));
    DatenmengeOeffnen(dsLeguminosen, Auswahllisten::auswahlliste(Liste::SsLeguminosen).sql);
    DatenmengeOeffnen(dsTiere, Auswahllisten::auswahlliste(Liste::SsTiere).sql);
    DatenmengeOeffnen(dsDuenger, dsDuenger.CommandTextBasis(), QStringLiteral("Jahr"));
    // With rows present the grid starts on row 0, column 2, where a click also puts it.
    if (dsTiereGVE.active() && grdTiereGVE->model()->rowCount() > 0)
        grdTiereGVE->setCurrentIndex(grdTiereGVE->model()->index(0, 2));
    FehlerfarbenAuffrischen();
}

void THoftorBilanzForm::AlleDatenmengenSchliessen()
{
    // Pending edits of the four editable sets are stored first. A database error is shown and the
    // loop goes on, any other exception is dropped, so each set gets its try.
    for (TADODataSetMod* ds : {&dsGaben, &dsGabenEntzuege, &dsTiereGVE, &dsDuenger}) {
        try {
            DataSetSpeichern(*ds);
        } catch (const tv::DbError& e) {
            HinweisOK(e.text());
        } catch (...) {
        }
    }
    // Then every set closes on its own; a failing close does not stop the rest.
    for (TADODataSetMod* ds : {&dsGaben, &dsGabenEntzuege, &dsTiereGVE, &dsDuenger, &dsKultur, &dsSaatgut, &dsMindung,
                               &dsOrgdung, &dsSonstdung, &dsAndereStoffe, &dsAlleOrgDung, &dsTierErzeugnisse, &dsFutter,
                               &dsLeguminosen, &dsTiere}) {
        try {
            ds->close();
        } catch (...) {
        }
    }
}

// --- pages and filters ---------------------------------------------------------

void THoftorBilanzForm::gabenFilterText(const QString& filter)
{
    // A page turned keeps the row it saved.
    neueZeilen_.vergessen(dsGaben);
    // A closed set takes no filter; the bookkeeping above is cleared anyway.
    if (!dsGaben.active())
        return;
    // A failing filter is reported by MitMeldung; the colours are refreshed either way.
    MitMeldung([&] {
        dsGaben.setFilter(filter);
        dsGaben.setFiltered(true);
    });
    FehlerfarbenAuffrischen();
}

void THoftorBilanzForm::SetzeGabenFilter()
{
    gabenFilterModus_ = 0;
    const int seite = pgcGrund->currentIndex();
    // The sub-page counts only on the three pages with sub-tabs; elsewhere it is 0.
    const int unterseite = seite == kSeiteTiere        ? pgcTiere->currentIndex()
                           : seite == kSeiteSonstDuenger ? pgcSonstDung->currentIndex()
                           : seite == kSeiteFutter       ? pgcFutter->currentIndex()
                                                         : 0;
    // The permitted-value page sets its own filters and record filter mode per sub-page.
    if (seite == kSeiteZulBilanzwert) {
        pgcBilanzWertChange();
        return;
    }
    // An empty filter text leaves dsGaben's current filter as it is.
    const QString filter = SsSeitenFilter(seite, unterseite);
    if (!filter.isEmpty())
        gabenFilterText(filter);
}

void THoftorBilanzForm::pgcGrundChange()
{
    {
        // The sub-pages start on their first page; their handlers' filters
        // are replaced by the page's own below.
        const QSignalBlocker a(pgcSonstDung);
        const QSignalBlocker b(pgcTiere);
        const QSignalBlocker c(pgcBilanzWert);
        const QSignalBlocker d(pgcFutter);
        pgcSonstDung->setCurrentIndex(0);
        pgcTiere->setCurrentIndex(0);
        pgcBilanzWert->setCurrentIndex(0);
        pgcFutter->setCurrentIndex(0);
    }
    // The balance is computed each time its page is entered, and again when rgBilanzwertClick
    // calls this handler.
    if (pgcGrund->currentIndex() == kSeiteBilanz)
        BilanzAnzeigen();
    SetzeGabenFilter();
    AktualisiereTierProduktEingabe();
}

void THoftorBilanzForm::pgcTiereChange()
{
    // Acts only while the animal page is current; pgcGrundChange blocks this signal while it
    // resets the sub-page.
    if (pgcGrund->currentIndex() == kSeiteTiere)
        gabenFilterText(SsSeitenFilter(kSeiteTiere, pgcTiere->currentIndex()));
    AktualisiereTierProduktEingabe();
}

void THoftorBilanzForm::pgcSonstDungChange()
{
    if (pgcGrund->currentIndex() == kSeiteSonstDuenger)
        gabenFilterText(SsSeitenFilter(kSeiteSonstDuenger, pgcSonstDung->currentIndex()));
}

void THoftorBilanzForm::pgcFutterChange()
{
    if (pgcGrund->currentIndex() == kSeiteFutter)
        gabenFilterText(SsSeitenFilter(kSeiteFutter, pgcFutter->currentIndex()));
}

void THoftorBilanzForm::pgcBilanzWertChange()
{
    // A page turned keeps the animal row it saved.
    neueZeilen_.vergessen(dsGabenEntzuege);
    // The bookkeeping is cleared on every call; the filters change only on the permitted-value
    // page.
    if (pgcGrund->currentIndex() != kSeiteZulBilanzwert)
        return;
    // Each sub-page gives an optional dsGaben filter, an optional livestock filter and the record
    // filter mode.
    const SsBilanzwertFilter f = SsBilanzwertSeitenFilter(pgcBilanzWert->currentIndex());
    gabenFilterModus_ = f.gabenModus;
    MitMeldung([&] {
        if (f.gabenFilter) {
            // The pending edit is stored first, since the new filter may take its row out of view.
            DataSetSpeichern(dsGaben);
            dsGaben.setFilter(*f.gabenFilter);
            // A new record filter mode needs the rows filtered anew.
            dsGaben.setFiltered(false);
            dsGaben.setFiltered(true);
        }
        if (f.tierFilter && dsGabenEntzuege.active()) {
            dsGabenEntzuege.setFilter(*f.tierFilter);
            dsGabenEntzuege.setFiltered(true);
        }
    });
    // The value is recomputed each time its sub-page is reached, from the rows just stored.
    if (pgcBilanzWert->currentIndex() == kBwErgebnis)
        ZulBilanzwertErmitteln();
}

void THoftorBilanzForm::HTBitBtn7Click()
{
    // Presses the product panel's OK, when there is one, before the sub-page turns.
    if (btnTierProdukteOK)
        btnTierProdukteOK->click();
    pgcTiere->setCurrentIndex(1); // runs pgcTiereChange
    dbgTiere->setFocus();
}

void THoftorBilanzForm::HTBitBtn5Click()
{
    pgcSonstDung->setCurrentIndex(1);
    // The focus goes to the grid of the sub-page just turned to.
    grdAnderDung->setFocus();
}

void THoftorBilanzForm::HTBitBtn11Click()
{
    pgcFutter->setCurrentIndex(1);
    grdGrobFutter->setFocus();
}

// --- rows ---------------------------------------------------------------------------

void THoftorBilanzForm::btnGabenHinzuClick(THTBitBtn* knopf)
{
    const int seite = pgcGrund->currentIndex();
    const int unterseite = seite == kSeiteTiere        ? pgcTiere->currentIndex()
                           : seite == kSeiteSonstDuenger ? pgcSonstDung->currentIndex()
                           : seite == kSeiteFutter       ? pgcFutter->currentIndex()
                                                         : 0;
    // The page decides the group; a button of another group or a page without group adds nothing,
    // e.g. the seed button only adds while the seed page is current.
    const SsNeuerPosten neu = SsSeitenPosten(seite, unterseite);
    if (neu.gruppe == 0 || neu.gruppe != knopf->IntWert())
        return;
    // Loss rows need a yes to kSsVerlustFrage first.
    if (neu.gruppe == sgVerluste && !FrageJaNein(kSsVerlustFrage))
        return;
    // Append and key fields in one guarded step; a loss row also gets Herkunft_Nr 1.
    const bool angelegt = MitMeldung([&] {
        dsGaben.append();
        feldSetzen("StoffGruppeNr", neu.gruppe);
        if (neu.unterGruppe)
            feldSetzen("StoffUnterGruppeNr", *neu.unterGruppe);
        if (neu.gruppe == sgVerluste)
            feldSetzen("Herkunft_Nr", 1);
    });
    // No focus move when the append failed or the set is no longer editing.
    if (!angelegt || !dsGaben.isEditing())
        return;
    QWidget* liste = nullptr;
    switch (neu.gruppe) {
    case sgPflanzlErzeugnisse: liste = cbKulturFruchtart; break;
    case sgSaatgut: liste = cbSaatgut; break;
    case sgLeguminosen: liste = cbLeguminosenart; break;
    case sgMineralduenger: liste = cbMindung; break;
    // sgTiere serves both sub-pages: sub-page 0 takes products, any other the animals list.
    case sgTiere: liste = unterseite == 0 ? static_cast<QWidget*>(cbTierErzeugnis) : cbTiere; break;
    case sgWirtschaftsduenger: liste = cbTierDung; break;
    case sgSonstOrgDuenger: liste = cbSonstDung; break;
    case sgSonstigeStoffe: liste = cbAnderDung; break;
    case sgFutter: liste = cbFutter; break;
    case sgGrobfutter: liste = cbGrobfutter; break;
    case sgVerluste: liste = cbbVerluste; break;
    default: break;
    }
    // The focus goes to the page's list so the first thing chosen is the item.
    if (liste)
        liste->setFocus(Qt::OtherFocusReason);
}

QVariant THoftorBilanzForm::feld(const char* name) const
{
    // Reads from the current dsGaben row.
    return dsGaben.fieldByName(QString::fromLatin1(name)).value();
}

void THoftorBilanzForm::feldSetzen(const char* name, const QVariant& wert)
{
    FeldSetzen(dsGaben, QString::fromLatin1(name), wert);
}

void THoftorBilanzForm::listenFilter(TADODataSetMod& liste, const QString& filter)
{
    // An empty filter switches filtering off, so the full list shows again.
    if (!liste.active())
        return;
    MitMeldung([&] {
        liste.setFilter(filter);
        liste.setFiltered(!filter.isEmpty());
    });
}


void THoftorBilanzForm::pickKopieren(THDBLookUpComboBox* box)
{
    // Nothing to copy without a row or without a key in the box.
    if (!dsGaben.active() || dsGaben.isEmpty() || box->KeyValue().isNull())
        return;
    // The copy statement depends on the row's group; a group without one copies nothing.
    const QString sql = SsStammkopieSql(int(dsGaben.fieldByName(QStringLiteral("StoffGruppeNr")).asInteger()));
    if (sql.isEmpty())
        return;
    // The master values are copied into the current row, with the farm number bound as parameter.
    neueZeilen_.kopieren(dsGaben, sql, {{Auswahllisten::BetriebParameter, betriebsNr()}});
    // Remembers the pick just copied, so pickGeaendert does not copy the same pick again.
    kopiert_.insert(box, gewaehlt(box, dsGaben));
    // Legume rows then get their N fields set for the reference stored.
    if (box == cbLeguminosenart)
        cbLegumAngabenClick();
    // The copied item decides the writable quantity input and the slaughter-weight lock.
    AktualisiereTierProduktEingabe();
    SchlachtgewichtSperren();
}

void THoftorBilanzForm::pickGeaendert(THDBLookUpComboBox* box)
{
    // A key that the box took without a click (the first entry on entering
    // an empty row, a key typed) is copied as a click copies it, so that no
    // row keeps a key without the entry's values.
    if (kopiert_.value(box) != gewaehlt(box, dsGaben) && !AbbruchFolgt())
        pickKopieren(box);
}

void THoftorBilanzForm::pickZurueckgenommen(THDBLookUpComboBox* box, DbDataSet& ds)
{
    // A pick stores the row with the entry's values: the row Esc brought
    // back is stored in their place, so that nothing of the pick is left
    // for "Abbruch" to bring back. A new row stays new.
    if (ds.state() == tv::DsZustand::Edit)
        neueZeilen_.speichern(ds);
    // The restored key counts as copied, so pickGeaendert does not copy it again.
    kopiert_.insert(box, gewaehlt(box, ds));
    AktualisiereTierProduktEingabe();
    SchlachtgewichtSperren();
}

void THoftorBilanzForm::cbLegumAngabenClick()
{
    if (!dsGaben.active() || dsGaben.isEmpty())
        return;
    // An empty or unknown reference changes nothing.
    const std::optional<SsLegumBezug> b = SsLegumBezugVon(feld("IsLegumPauschal"));
    if (!b)
        return;
    MitMeldung([&] {
        // With b->jeHektar the fixation comes from NP_P, else from NP_N_Netto; both HP_N_Brutto
        // and HP_N_Netto take it.
        const QVariant n = feld(b->jeHektar ? "NP_P" : "NP_N_Netto");
        // Each field is written only when it differs, so a row already right gets no writes.
        if (feld("HP_N_Brutto") != n)
            feldSetzen("HP_N_Brutto", n);
        if (feld("HP_N_Netto") != n)
            feldSetzen("HP_N_Netto", n);
        if (feld("LegumMenge").toString() != b->LegumMenge)
            feldSetzen("LegumMenge", b->LegumMenge);
        if (feld("LegumGehalt").toString() != b->LegumGehalt)
            feldSetzen("LegumGehalt", b->LegumGehalt);
    });
}

void THoftorBilanzForm::cbbVerlusteClick()
{
    const QVariant nr = feld("StoffNr");
    // A null StoffNr or a number without a category changes nothing.
    const std::optional<SsVerlustVorgabe> v = nr.isNull() ? std::nullopt : SsVerlustKategorie(nr.toInt());
    if (!v)
        return;
    MitMeldung([&] {
        feldSetzen("StoffName", v->StoffName);
        feldSetzen("HP_N_Netto", v->HP_N_Netto);
        feldSetzen("HP_P", v->HP_P);
        feldSetzen("KATEGORIE_JAHR", v->KATEGORIE_JAHR);
    });
}

void THoftorBilanzForm::AktualisiereTierProduktEingabe()
{
    // Runs only on the animal page with a row; edtTierProdEier is null until its page is built.
    if (!edtTierProdEier || pgcGrund->currentIndex() != kSeiteTiere || !dsGaben.active() || dsGaben.isEmpty())
        return;
    const TierProduktEingabe e = TierProduktEingabeFuer(feld("StoffNr"));
    // Exactly one quantity input is writable: eggs for an egg product, tonnes for any other.
    edtTierProdEier->setRO(!e.eier);
    edtTierProdAbfuhr->setRO(e.eier);
    // Fields are cleared only on a row being edited; the read-only switch above applies in any
    // state.
    if (!dsGaben.isEditing())
        return;
    MitMeldung([&] {
        for (const QString& f : e.leeren)
            if (dsGaben.fieldByName(f).asFloat() != 0.0 || dsGaben.fieldByName(f).isNull())
                dsGaben.fieldByName(f).setAsFloat(0.0);
    });
}

void THoftorBilanzForm::SchlachtgewichtSperren()
{
    if (!edtSchlachtgewicht || !dsGaben.active() || dsGaben.isEmpty())
        return;
    // The lock follows the row's Ausschlachtung.
    edtSchlachtgewicht->setRO(Stoffstrom::SchlachtgewichtSperren(feld("Ausschlachtung")));
}

void THoftorBilanzForm::DBFlexEdit84Exit()
{
    if (!dsGaben.active() || dsGaben.isEmpty())
        return;
    MitMeldung([&] {
        // HP_Zugang from count and weight per animal via TierMenge.
        feldSetzen("HP_Zugang", TierMenge(dsGaben.fieldByName(QStringLiteral("TiereZu")).asFloat(),
                                          dsGaben.fieldByName(QStringLiteral("TiergewichtZu")).asFloat()));
    });
}

void THoftorBilanzForm::DBFlexEdit97Exit(bool lebendgewicht)
{
    if (!dsGaben.active() || dsGaben.isEmpty())
        return;
    MitMeldung([&] {
        const double gewicht = dsGaben.fieldByName(QStringLiteral("TiergewichtAb")).asFloat();
        feldSetzen("HP_Abgang", TierMenge(dsGaben.fieldByName(QStringLiteral("TiereAb")).asFloat(), gewicht));
        // The slaughter weight follows only when the live weight was the field left.
        if (lebendgewicht)
            feldSetzen("SchlachtgewichtAb", Schlachtgewicht(gewicht, feld("Ausschlachtung")));
    });
}

void THoftorBilanzForm::edtSchlachtgewichtExit()
{
    if (!dsGaben.active() || dsGaben.isEmpty())
        return;
    // When LebendgewichtAusSchlachtgewicht gives no value, the live weight stays as it is.
    if (const std::optional<double> lg = LebendgewichtAusSchlachtgewicht(feld("SchlachtgewichtAb"), feld("Ausschlachtung")))
        MitMeldung([&] { feldSetzen("TiergewichtAb", *lg); });
}

// --- own livestock and applied fertilisers ----------------------------------------

void THoftorBilanzForm::btnTierHinzuClick()
{
    // A failing append returns; GruppenNr comes from the button's IntWert.
    if (!MitMeldung([&] {
            dsGabenEntzuege.append();
            dsGabenEntzuege.fieldByName(QStringLiteral("GruppenNr")).setAsInteger(btnTierHinzu->IntWert());
        }))
        return;
    // The focus goes to the animal list only while the new row is being edited.
    if (dsGabenEntzuege.isEditing())
        cbbWeideTiere->setFocus(Qt::OtherFocusReason);
}

void THoftorBilanzForm::tierKopieren()
{
    if (!dsGabenEntzuege.active() || dsGabenEntzuege.isEmpty() || cbbWeideTiere->KeyValue().isNull())
        return;
    // One statement for every animal type, bound to the farm number.
    neueZeilen_.kopieren(dsGabenEntzuege, Auswahllisten::tierhaltungKopieSql(),
                         {{Auswahllisten::BetriebParameter, betriebsNr()}});
    kopiert_.insert(cbbWeideTiere, gewaehlt(cbbWeideTiere, dsGabenEntzuege));
}

void THoftorBilanzForm::HTBitBtn12Click()
{
    // Duplicates the current livestock row within table GabenEntzuege.
    ZeileDuplizieren(dsGabenEntzuege, QStringLiteral("GabenEntzuege"));
}

void THoftorBilanzForm::btnDuengerHinzuClick()
{
    // The focus moves only when the append succeeded and the row is being edited.
    if (MitMeldung([&] { dsDuenger.append(); }) && dsDuenger.isEditing())
        cbbDuenger->setFocus(Qt::OtherFocusReason);
}

void THoftorBilanzForm::duengerKopieren()
{
    if (!dsDuenger.active() || dsDuenger.isEmpty() || cbbDuenger->KeyValue().isNull())
        return;
    neueZeilen_.kopieren(dsDuenger, SsDuengerKopieSql(), {{Auswahllisten::BetriebParameter, betriebsNr()}});
    kopiert_.insert(cbbDuenger, gewaehlt(cbbDuenger, dsDuenger));
}

void THoftorBilanzForm::HTBitBtn26Click()
{
    if (!dsDuenger.active())
        return;
    // An empty list goes ahead without asking; a filled one only after a yes.
    if (!dsDuenger.isEmpty()
        && !FrageJaNein(QStringLiteral("Es sind bereits Düngemittel enthalten, trotzdem fortfahren?")))
        return;
    // A pending edit and the rows taken over are stored together.
    bool versucht = false;
    ZusammenSpeichern(dsDuenger, [&] {
        versucht = true;
        return SQLAusfuehren(haupt_.conDaten, SsDuengerUebernahmeSql(),
                             {{Auswahllisten::BetriebParameter, betriebsNr()}, {QStringLiteral("Jahr"), duengejahr()}});
    });
    if (!versucht)
        return;
    // Re-read so the rows the statement inserted show.
    MitMeldung([&] { dsDuenger.requery(); });
    FehlerfarbenAuffrischen();
}

void THoftorBilanzForm::FehlerfarbenAuffrischen()
{
    // Each box exists only once its page is built; until then it is skipped.
    if (cbbVerluste)
        cbbVerluste->Faerben();
    if (cbLegumAngaben)
        cbLegumAngaben->Faerben();
    if (rgDuengerHerkunft)
        rgDuengerHerkunft->Faerben();
}

// --- permitted value ---------------------------------------------------------------

void THoftorBilanzForm::ZulBilanzwertErmitteln()
{
    // Reset first, so a failure leaves the labels empty rather than showing a value from before.
    zulBilanzwert_.reset();
    MitMeldung([&] {
        // All three sets are stored so the computation reads the rows as they are shown.
        DataSetSpeichern(dsGaben);
        DataSetSpeichern(dsGabenEntzuege);
        DataSetSpeichern(dsDuenger);
        zulBilanzwert_ = Stoffstrom::ZulBilanzwertErmitteln(haupt_.conDaten, betriebsNr(), duengejahr());
    });
    // Each label shows its value with one decimal, or nothing without a value.
    for (int i = 0; i < lblZulBilanzwert.size(); ++i)
        lblZulBilanzwert.at(i)->setText(zulBilanzwert_ ? FormatZahl1(zulBilanzwert_->wert(17 + i)) : QString());
}

void THoftorBilanzForm::HTBitBtn34Click()
{
    // Hands over the last value computed, which may be empty after a failure.
    ZulBilanzwertUebergeben(haupt_.dsJahr, zulBilanzwert_);
}

void THoftorBilanzForm::btnZulBilanzwertClick()
{
    // The report reads the stored rows; the livestock-unit sum is its own
    // first step.
    if (!MitMeldung([&] {
            DataSetSpeichern(dsGaben);
            DataSetSpeichern(dsGabenEntzuege);
            DataSetSpeichern(dsDuenger);
        }))
        return;
    // The window follows the report through the sub-pages and ends on the
    // value's own, computed anew there.
    ZulaessigerBilanzwertDrucken(haupt_, this, [this](int unterseite) {
        if (pgcBilanzWert->currentIndex() != unterseite)
            pgcBilanzWert->setCurrentIndex(unterseite); // runs pgcBilanzWertChange
        else
            pgcBilanzWertChange();
    });
}

void THoftorBilanzForm::DBFlexEdit104Exit()
{
    // Stores the year record, e.g. a changed creation date.
    MitMeldung([&] { DataSetSpeichern(haupt_.dsJahr); });
}

// --- balance page ------------------------------------------------------------------

void THoftorBilanzForm::BilanzAnzeigen()
{
    // dsGaben and dsTiereGVE are stored so the aggregates read from the database include pending
    // edits.
    MitMeldung([&] {
        DataSetSpeichern(dsGaben);
        DataSetSpeichern(dsTiereGVE);
    });
    // A radio group without selection (-1) counts as mode 0, per farm.
    const auto modus = static_cast<Bilanzwertmodus>(std::max(0, rgBilanzwert->ItemIndex()));
    // Sums the livestock units, re-reads dsJahr and computes the texts of both grids.
    BilanzseiteAktualisieren(bilanz_, haupt_.conDaten, haupt_.dsJahr, modus);
    const DbDataSet& j = haupt_.dsJahr;
    lblBilanzeitraum->setText(BilanzzeitraumText(j.fieldByName(QStringLiteral("BeginDuengejahr")).value().toDate(),
                                                 j.fieldByName(QStringLiteral("EndeDuengejahr")).value().toDate()));
    // The area is arable land plus grassland; 0.0001 ha or less locks the mode choice, e.g. 0 + 0
    // locks it, 0.5 + 0 does not.
    if (!wahlGesperrt_
        && BilanzwertWahlGesperrt(j.fieldByName(QStringLiteral("Ackerland")).asFloat()
                                  + j.fieldByName(QStringLiteral("Gruenland")).asFloat())) {
        // Stays so while the window is open.
        wahlGesperrt_ = true;
        rgBilanzwert->setEnabled(false);
    }
    // The notice beside the figures shows only while the year has no area.
    tv::hinweisSetzen(lblFlaecheFehlt, bilanz_.flaecheHinweis());
    rasterFuellen();
}

void THoftorBilanzForm::rasterFuellen()
{
    StringGridBilanz->setBreiten(Bilanzseite::kBilanzBreiten);
    StringGridMJBilanz->setBreiten(Bilanzseite::kVergleichBreiten);
    // Only the deposition cell takes the cursor and typing.
    StringGridBilanz->fuellen(bilanz_.bilanz(), [](int r, int c) {
        return Bilanzseite::bilanzZelleWaehlbar(r, c) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                                      : Qt::ItemFlags(Qt::ItemIsEnabled);
    });
    // Comparison cells are enabled but never selectable or editable.
    StringGridMJBilanz->fuellen(bilanz_.vergleich(), [](int, int) { return Qt::ItemFlags(Qt::ItemIsEnabled); });
}

void THoftorBilanzForm::rgBilanzwertClick()
{
    // Only an open window on the balance page recomputes; elsewhere the mode is read when the page
    // is next entered.
    if (geoeffnet() && pgcGrund->currentIndex() == kSeiteBilanz)
        pgcGrundChange();
}

void THoftorBilanzForm::HTButton1Click()
{
    const QUrl karte = DepositionsKarte();
    // The address is shown when no browser could be opened.
    if (!tv::dialogdienst().webseiteOeffnen(karte))
        HinweisOK(QStringLiteral("Es konnte kein Webbrowser geöffnet werden. Bitte öffnen Sie die Karte der "
                                 "Stickstoffdeposition von Hand unter der Adresse:\n%1")
                      .arg(karte.toString()));
}

void THoftorBilanzForm::HTBitBtnDatenExportClick()
{
    const DbDataSet& b = haupt_.dsBetriebe;
    // The EU number goes into the file as stored and into the proposed file name.
    const QString eu = b.fieldByName(QStringLiteral("EU_NUMMER")).asString();
    DatenexportMitDialog(this, bilanz_.Export(b.fieldByName(QStringLiteral("Betriebsname")).asString(), eu, duengejahr()),
                         StoffstromExportDateiname(eu, duengejahr()));
}

void THoftorBilanzForm::HTBitBtnBilanzDruckenClick()
{
    // The report sums the livestock units itself and prints the page's texts
    // as they stand, the typed deposition included.
    HoftorBilanzDrucken(haupt_, bilanz_, static_cast<Bilanzwertmodus>(std::max(0, rgBilanzwert->ItemIndex())), this);
}
