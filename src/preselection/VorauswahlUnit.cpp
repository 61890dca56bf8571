/*
 * Builds and runs the preselection window: a page control of master-list pages, each a grid with
 * search, add and delete buttons, an optional filter bar or farming-type choice, and a detail
 * area. The detail area holds a read-only view of a shipped row and an editable form for an own
 * entry. The dataset events set up in ListenEinrichten link it all: a new row gets the farm and
 * the defaults in neueWerte_, and each post first runs eintragPruefen, which may drop the row or
 * abort with DbAbort and send the focus to the missing input. After that come the naming rule and,
 * after the post, the business key. Turning a page, changing a filter or farming type, adding a
 * row and closing all first save the row being edited, and a refused save stops that action.
 */
#include "preselection/VorauswahlUnit.h"

#include "preselection/Eigeneintraege.h"
#include "preselection/Umrechnungen.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/Fensterlage.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HRadioGroup.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/ListenSeite.h"
#include "foundation/controls/PrintBitBtn.h"
#include "foundation/controls/StringEdit.h"
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/data/ADOModTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace Vorauswahl;
using tv::DbDataSet;

namespace {

// Reads the literal as UTF-8 so the German captions keep their umlauts.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// Rows whose Auswahl is set are drawn light yellow, except in the first
// column and in the cells of the current row.
class AuswahlFarbe : public QStyledItemDelegate {
public:
    // Holds a reference to the list's dataset, so the dataset must outlive the delegate that
    // paints its grid.
    AuswahlFarbe(DbDataSet& ds, QObject* eltern) : QStyledItemDelegate(eltern), ds_(ds) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The Auswahl field is looked up on every paint, so a closed dataset or a list without
        // that field paints with no colour.
        const tv::DbField* f = ds_.active() ? ds_.findField(QStringLiteral("Auswahl")) : nullptr;
        // A selected or focused cell keeps its own highlight instead of the yellow.
        const bool markiert = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        // The value is read from the grid's row by its index, not from the dataset's current
        // record, so every visible row is coloured by its own Auswahl.
        if (f && index.column() > 0 && !markiert && ds_.wertInZeile(index.row(), f->index()).toBool())
            p->fillRect(option.rect, kNurLesenFarbe);
        QStyledItemDelegate::paint(p, option, index);
    }

private:
    DbDataSet& ds_;
};

// Builds the inputs of one detail page into its rows. The view of a shipped
// entry and the form of an own entry come from the same description: in the
// view every input is read-only, the choices show their stored texts, and
// the inputs carry the suffix "_A" in their names (the form's names are the
// ones the conversions are bound to).
class Formbau {
public:
    // The inputs are parented to the widget the row layout belongs to. The spacing set here
    // applies to both the view and the form.
    Formbau(QGridLayout* zeilen, DbDataSet& ds, bool ansicht)
        : g(zeilen), seite_(zeilen->parentWidget()), ds_(ds), ansicht_(ansicht)
    {
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(3);
    }

    bool ansicht() const { return ansicht_; }
    QWidget* seite() const { return seite_; }
    DbDataSet& ds() const { return ds_; }

    QLabel* text(int r, int c, const QString& s, int spalten = 1)
    {
        auto* l = new QLabel(s, seite_);
        g->addWidget(l, r, c, 1, spalten);
        return l;
    }

    TDBStringEdit* textfeld(int r, int c, const char* name, const char* feld, int spalten = 1, bool nurLesen = false)
    {
        // In the view, or for a read-only field, the field is read-only with no error colour. A
        // form input is coloured while its value is empty.
        TDBStringEdit* e = tv::textfeld(seite_, name_(name).constData(), &ds_, feld,
                                        ansicht_ || nurLesen ? cnstNichtFaeben : cnstFaerbenWennNull,
                                        ansicht_ || nurLesen);
        // The width grows with the span up to four columns: a span of 6 gives 280 pixels and a
        // span of 2 gives 140.
        e->setMinimumWidth(std::min(spalten, 4) * 70);
        g->addWidget(e, r, c, 1, spalten);
        // Read-only inputs are not recorded, so the completeness check never sends the focus to a
        // field the user cannot change.
        if (!nurLesen)
            merken(feld, e);
        return e;
    }

    // A number: `stellen` decimals (-1: whole number); `nullRot` colours 0
    // as well as an empty value; `tab` false takes it out of the Tab order.
    TDBFlexEdit* zahl(int r, int c, const char* name, const char* feld, int stellen, bool nullRot, bool tab = true,
                      bool nurLesen = false)
    {
        // stellen -1 gives an integer input with no decimals. stellen 0 (the dry-matter inputs)
        // gives a float shown with no decimals.
        const bool eingabe = !ansicht_ && !nurLesen;
        tv::Zahlart art{.typ = stellen < 0 ? dtInteger : dtFloat,
                        .stellen = std::max(stellen, 0),
                        .pflicht = eingabe,
                        .faerben = eingabe ? (nullRot ? cnstFaerbenWenn0orLeer : cnstFaerbenWennNull) : cnstNichtFaeben,
                        .nurLesen = !eingabe};
        TDBFlexEdit* e = tv::zahlfeld(seite_, name_(name).constData(), &ds_, feld, art);
        e->setMinimumWidth(60);
        e->setMaximumWidth(90);
        if (eingabe && !tab)
            e->setFocusPolicy(Qt::ClickFocus);
        // Leaving an element or oxide input of a form fills its partner,
        // changed or not.
        if (const Umrechnung* u = ansicht_ ? nullptr : umrechnungFuer(t(name))) {
            DbDataSet* ds = &ds_;
            QObject::connect(e, &TDBFlexEdit::verlassen, e, [ds, u] {
                // Opening the edit first lets the partner field be written even when the user only
                // tabbed through a browsing row.
                MitMeldung([&] {
                    if (!ds->isEditing())
                        ds->edit();
                    umrechnen(*ds, *u);
                });
            });
        }
        g->addWidget(e, r, c);
        // Inputs that take no typing, such as the loss value Abzug, stay out of the field map.
        if (eingabe)
            merken(feld, e);
        return e;
    }

    THDBCheckBox* haken(int r, int c, const char* name, const QString& titel, const char* feld, int spalten = 1)
    {
        THDBCheckBox* h = tv::pruefkasten(seite_, name_(name).constData(), titel, &ds_, feld);
        // In the view the box shows the stored value but cannot be changed.
        h->setEnabled(!ansicht_);
        g->addWidget(h, r, c, 1, spalten);
        return h;
    }

    // A choice of stored codes; the view shows the text column `textFeld`.
    // `faerben` is the error colouring: the value-origin choice also marks 0
    // ("Unbestimmt"), the farming type only an empty value (0 is organic).
    QWidget* wahl(int r, int c, const char* name, const QString& titel, const char* feld, const QStringList& texte,
                  const QStringList& werte, const char* textFeld, int spalten = 1,
                  TFehlerFaeben faerben = cnstFaerbenWennNull)
    {
        // In the view the caption goes in column c and the text field in c+1. Either way the
        // choice takes spalten + 1 columns.
        if (ansicht_) {
            text(r, c, titel);
            return textfeld(r, c + 1, name, textFeld, spalten);
        }
        TDBRadioGroupMod* rg =
            tv::radiofeld(seite_, name, titel, texte, werte, &ds_, feld, int(texte.size()), faerben);
        g->addWidget(rg, r, c, 1, spalten + 1);
        merken(feld, rg);
        return rg;
    }

    QWidget* herkunft(int r, int c, int spalten = 1)
    {
        // Stores 2 for "Analyse" and 3 for "Deklaration". With cnstFaerbenWenn0orLeer, an empty
        // value or 0 shows the error colour.
        return wahl(r, c, "rgDatenherkunft", t("Datenherkunft"), "Herkunft_Nr", {t("Analyse"), t("Deklaration")},
                    {t("2"), t("3")}, "Herkunft", spalten, cnstFaerbenWenn0orLeer);
    }

    // The form's input of a field, for the check that sends the user there.
    void merken(const char* feld, QWidget* w)
    {
        // felder is set only for the form pages built by detailSeiten, so view inputs are never
        // recorded.
        if (felder && !ansicht_)
            (*felder)[QString::fromLatin1(feld)] = w;
    }

    QGridLayout* g;
    QWidget* name = nullptr; // the input the focus goes to after adding
    std::map<QString, QWidget*>* felder = nullptr;

private:
    // The view's inputs get "_A" appended, for example edtVKE_P_HP_K_A. This keeps their names
    // apart from the form's names and from the conversion table.
    QByteArray name_(const char* n) const { return QByteArray(n) + (ansicht_ ? "_A" : ""); }
    QWidget* seite_;
    DbDataSet& ds_;
    bool ansicht_;
};

// Fills the inputs of a list's detail page; returns the first free row.
using Felderbau = std::function<int(Formbau&)>;

// The table header of the nutrient columns of a form.
void kopfzeile(Formbau& f, int r, int c, const QStringList& titel)
{
    // One centred caption per title, from column c rightwards. The titles must follow the order of
    // the inputs in the zahlenZeile under them.
    for (int i = 0; i < titel.size(); ++i)
        f.text(r, c + i, titel.at(i))->setAlignment(Qt::AlignCenter);
}

// One number input of a row: its name, field and decimals; the oxides are
// out of the Tab order.
struct Zahl {
    const char* name;
    const char* feld;
    int stellen = 2;
    bool tab = true;
};

// A row of number inputs under the header, from column 1 on.
void zahlenZeile(Formbau& f, int r, const QString& titel, std::initializer_list<Zahl> zahlen, bool nullRot)
{
    // The row caption goes in column 0, and the inputs follow from column 1 in the order given.
    // For crops this is TM, N, P, K, P2O5, K2O, matching the header above.
    f.text(r, 0, titel);
    int c = 1;
    for (const Zahl& z : zahlen)
        f.zahl(r, c++, z.name, z.feld, z.stellen, nullRot, z.tab);
}

} // namespace


namespace {

// Farming-type choice of the crop and organic lists.
THRadioGroup* bewirtschaftung(QWidget* eltern, const QString& name)
{
    // The item index equals the Bewirtschaftung value, which oekoNeuLesen passes on as the :OG
    // parameter.
    auto* rg = new THRadioGroup(eltern);
    rg->setObjectName(name);
    rg->setTitle(t("Bewirtschaftung"));
    rg->setItems(bewirtschaftungen());
    rg->setColumns(3);
    return rg;
}

} // namespace

// --- construction ------------------------------------------------------------------------

TVorauswahlForm::TVorauswahlForm(Hauptfensterdaten& haupt, QWidget* owner)
    : tv::Dialogfenster(owner), haupt_(haupt)
{
    // The datasets are set up before the pages, because the pages take their grids and inputs from
    // seiten_[l].ds.
    setObjectName(t("VorauswahlForm"));
    setWindowTitle(t("Vorauswahl"));
    setFont(FensterSchrift());
    ListenEinrichten();
    FensterAufbauen();
}

TVorauswahlForm::~TVorauswahlForm()
{
    // With ohneFrage_ set, the check drops incomplete own entries without asking while the window
    // is destroyed.
    ohneFrage_ = true;
    AlleDatenmengenSchliessen();
}

qlonglong TVorauswahlForm::betrieb() const
{
    // Read from the current row of the main window's farm dataset at each call, so every new row
    // gets the farm shown at that moment.
    return haupt_.dsBetriebe.fieldByName(t("ID")).asInteger();
}

void TVorauswahlForm::ListenEinrichten()
{
    // All ten lists are set up, Weide included, although only sichtbareListen() are opened and
    // closed.
    const std::pair<Liste, TADODataSetMod*> listen[] = {
        {Liste::Kulturen, &dsKulturenVA},       {Liste::Leguminosen, &dsLeguminosen},
        {Liste::MinDung, &dsMDVA},              {Liste::OrgDung, &dsODVA},
        {Liste::Andere, &dsAndere},             {Liste::Tiere, &dsTiereVA},
        {Liste::Futtermittel, &dsFuttermittel}, {Liste::GrobFutter, &dsGrobFutter},
        {Liste::TierProdukte, &dsTierProdukte}, {Liste::Weide, &dsWeideVA},
    };
    for (const auto& [l, ds] : listen) {
        datenmengeEinrichten(l, *ds);
        seiten_[l].liste = l;
        seiten_[l].ds = ds;
        // The values of a new row are its defaults, not the user's input: a
        // new row nobody typed into is dropped, not saved, when it is left.
        ds->onNewRecord = [this](DbDataSet& d) {
            // BetriebsNr is set first, then the defaults. neueWerte_ is filled only while
            // hinzuKlick appends, so any other new row gets just the farm.
            d.fieldByName(t("BetriebsNr")).setValue(betrieb());
            for (const Vorgabe& v : neueWerte_)
                d.fieldByName(v.feld).setValue(v.wert);
        };
        // Repaints the error colours of the combo boxes, which do not follow the new row by
        // themselves.
        ds->afterInsert = [this](DbDataSet&) { comboFarben(); };
        ds->beforePost = [this, l](DbDataSet& d) {
            // eintragPruefen may cancel the row or throw DbAbort to stop the post. After a cancel
            // the row is no longer in edit, so the naming rule is skipped.
            eintragPruefen(l);
            if (d.isEditing()) // not dropped
                vorDemSpeichern(l, d);
        };
        // The business key and the re-read happen only after the row is stored.
        ds->afterPost = [this, l](DbDataSet&) { nachDemSpeichern(l); };
    }
    // A change of the fertiliser group realigns the chosen procedure with the new group.
    connect(&dsODVA, &DbDataSet::feldGeaendert, this, [this](tv::DbField* f) {
        if (f && f->fieldName().compare(t("OrgDngGrpNummer"), Qt::CaseInsensitive) == 0)
            verfahrenNachGruppe();
    });
    // Only these lists have combo boxes in their forms, so only their cancels repaint the colours.
    for (TADODataSetMod* ds : {&dsKulturenVA, &dsODVA, &dsFuttermittel})
        ds->afterCancel = [this](DbDataSet&) { comboFarben(); };
    // These four lists have no filter bar, so the detail page follows the group of the current row
    // instead.
    for (Liste l : {Liste::Leguminosen, Liste::Futtermittel, Liste::GrobFutter, Liste::TierProdukte})
        seiten_[l].ds->afterScroll = [this, l](DbDataSet&) { detailNachZeile(l); };
    // The loss table used by the procedure look-up. setCommandTextBasis keeps the same text as the
    // base for re-sorting.
    dsODEigen.setObjectName(t("dsODEigen"));
    dsODEigen.setCommandText(verlusteSQL());
    dsODEigen.setCommandTextBasis(verlusteSQL());
}

void TVorauswahlForm::FensterAufbauen()
{
    auto* grund = new QVBoxLayout(this);
    grund->setContentsMargins(0, 0, 0, 0);
    grund->setSpacing(0);

    pgcGesamtVA = new THPageControl(this);
    pgcGesamtVA->setObjectName(t("pgcGesamtVA"));
    // The tabs are added in the order of sichtbareListen(); the feed and roughage lists share one
    // tab with their own page control.
    pgcGesamtVA->addTab(bauKulturen(), t("Kulturen"));
    pgcGesamtVA->addTab(bauLeguminosen(), t("N-Bindung Leguminosen"));
    pgcGesamtVA->addTab(bauMinDung(), t("Mineraldünger"));
    pgcGesamtVA->addTab(bauOrgDung(), t("organische Dünger"));
    pgcGesamtVA->addTab(bauAndere(), t("andere Stoffe"));
    pgcGesamtVA->addTab(bauTiere(), t("eigene Tierhaltung"));
    pgcGesamtVA->addTab(bauFutter(), t("Futtermittel/Substrate"));
    pgcGesamtVA->addTab(bauTierProdukte(), t("Tiere/tierische Erzeugnisse"));
    grund->addWidget(pgcGesamtVA, 1);
    // Every page change runs pgcGesamtVAChange, which finishes open entries and resets the
    // filters.
    connect(pgcGesamtVA, &THPageControl::OnChange, this, &TVorauswahlForm::pgcGesamtVAChange);

    QFrame* unten = tv::panel(this, "pnlUnten");
    auto* ul = new QHBoxLayout(unten);
    PrintBitBtn1 = new TPrintBitBtn(unten);
    PrintBitBtn1->setObjectName(t("PrintBitBtn1"));
    PrintBitBtn1->setText(t("Bildschirmdruck"));
    htbtbtnTaschenrechner = tv::knopf(unten, "htbtbtnTaschenrechner", t("Taschenrechner"));
    btnZurueck = tv::knopf(unten, "btnZurueck", t("zurück"));
    btnWeiter = tv::knopf(unten, "btnWeiter", t("weiter"));
    btnBeenden = tv::knopf(unten, "btnBeenden", t("beenden"));
    ul->addWidget(PrintBitBtn1);
    ul->addWidget(htbtbtnTaschenrechner);
    ul->addStretch(1);
    ul->addWidget(btnZurueck);
    ul->addWidget(btnWeiter);
    ul->addSpacing(20);
    ul->addWidget(btnBeenden);
    grund->addWidget(unten);

    connect(htbtbtnTaschenrechner, &THTBitBtn::OnClick, this, [] { TaschenrechnerKopierenProc(); });
    connect(btnZurueck, &THTBitBtn::OnClick, this, &TVorauswahlForm::btnZurueckClick);
    connect(btnWeiter, &THTBitBtn::OnClick, this, &TVorauswahlForm::btnWeiterClick);
    // accept goes through done(), which can keep the window open.
    connect(btnBeenden, &THTBitBtn::OnClick, this, &QDialog::accept);
    for (auto& [l, seite] : seiten_) {
        // A new row comes only from the list's own add buttons (the animal
        // and grazing lists have none, so they take none).
        EinfuegenNurDurch(*seite.ds, QList<THTBitBtn*>(seite.hinzu.begin(), seite.hinzu.end()));
        // l is copied into the capture, since a structured binding cannot be captured directly
        // before C++20.
        for (THTBitBtn* b : seite.hinzu)
            connect(b, &THTBitBtn::OnClick, this, [this, l = l, b] { hinzuKlick(l, b); });
        // Only lists that were given a delete button get a delete handler.
        if (seite.loeschen)
            connect(seite.loeschen, &THTBitBtn::OnClick, this, [this, l = l] { loeschenKlick(l); });
    }
    // The design size. FormShow later fits it to the screen.
    resize(1008, 768);
}

tv::ListenSeite* TVorauswahlForm::listenSeite(Liste l, QWidget* eltern)
{
    const Stammliste& s = stammliste(l);
    Listenseite& seite = seiten_[l];
    std::vector<tv::GitterSpalte> spalten;
    for (const Spalte& sp : s.spalten) {
        tv::GitterSpalte g{sp.feld, sp.titel, sp.breite, {}};
        // Boolean columns show "ja" or "nein", and a null value shows an empty cell.
        if (sp.feld == QLatin1String("Auswahl") || sp.feld == QLatin1String("IstPflanzlich"))
            g.format = [](const QVariant& v) { return v.isNull() ? QString() : v.toBool() ? t("ja") : t("nein"); };
        spalten.push_back(std::move(g));
    }
    seite.seite = new tv::ListenSeite(seite.ds, std::move(spalten), eltern);
    seite.seite->setObjectName(t("tab_") + s.datenmenge);
    seite.gitter = seite.seite->Gitter();
    seite.gitter->setObjectName(s.gitter);
    // The list's tag is stored on the grid. The same tag also names the search box.
    seite.gitter->setProperty("Tag", s.tag);
    seite.gitter->horizontalHeader()->setStretchLastSection(true);
    // Only lists with a selection get the yellow row colour.
    if (s.hatAuswahl)
        seite.gitter->setItemDelegate(new AuswahlFarbe(*seite.ds, seite.gitter));
    // Both are filtered: key presses reach the grid itself, and double clicks reach its viewport.
    seite.gitter->installEventFilter(this);
    seite.gitter->viewport()->installEventFilter(this);
    return seite.seite;
}

void TVorauswahlForm::kopfKnoepfe(Liste l, const char* hinzuName, const QString& hinzuText, const char* loeschName,
                                  const QString& loeschText)
{
    Listenseite& s = seiten_[l];
    // One add button per list. The other-materials page builds its four buttons itself.
    s.hinzu = {s.seite->Hinzu(hinzuName, hinzuText)};
    s.loeschen = s.seite->Knopf(loeschName, loeschText);
}

void TVorauswahlForm::suche(Liste l)
{
    const Stammliste& s = stammliste(l);
    // The search box is named after the list's tag, for example edtSuche3 for tag 3, and searches
    // namensFeld.
    seiten_[l].suche = seiten_[l].seite->Suche(QByteArray("edtSuche" + QByteArray::number(s.tag)).constData(),
                                               s.namensFeld);
}

void TVorauswahlForm::filterLeiste(Leiste l, tv::ListenSeite* seite, int zeilen)
{
    auto* g = new QGridLayout;
    g->setSpacing(2);
    const auto& knoepfe = Vorauswahl::filterknoepfe(l);
    // Buttons per row, rounded up. For example, 14 crop buttons over 3 rows give (14 + 2) / 3 = 5,
    // so the rows hold 5, 5 and 4 buttons.
    const int jeZeile = (int(knoepfe.size()) + zeilen - 1) / zeilen;
    std::vector<THTBitBtn*>& leiste = leisten_[l];
    for (int i = 0; i < int(knoepfe.size()); ++i) {
        const Filterknopf& k = knoepfe[std::size_t(i)];
        // The name is built from the bar number and the code. For example, "Ausgewählte" (code -1)
        // on bar 0 becomes btnFilter0_-1.
        const QByteArray name = "btnFilter" + QByteArray::number(int(l)) + "_" + QByteArray::number(k.code);
        THTBitBtn* b = tv::knopf(seite, name.constData(), k.titel);
        b->setIntWert(k.code);
        // As narrow as the caption: the crop bar has fourteen buttons.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(k.titel) + 14);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        leiste.push_back(b);
        // Fills each row from left to right: button i goes to row i / jeZeile, column i % jeZeile.
        g->addWidget(b, i / jeZeile, i % jeZeile);
        connect(b, &THTBitBtn::OnClick, this, [this, l, b] { filterKlick(l, b); });
    }
    seite->Kopf()->addLayout(g);
}

namespace {

// The detail pages of a list below its grid: the view of a shipped entry
// (page 0) and the form of an own entry (page 1), each with the check box
// "Auswahl" beside OK where the list has a selection; a list with only one
// of them has that one page.
void detailSeiten(TVorauswahlForm::Listenseite& s, const Felderbau& felder, bool ansicht, bool formular, int hoehe)
{
    // The selection check box is added only where the list keeps an Auswahl column.
    const bool auswahl = stammliste(s.liste).hatAuswahl;
    const auto seite = [&](bool alsAnsicht) {
        // Pages are named after the dataset plus "Ansicht" or "Formular".
        const QByteArray name = s.ds->objectName().toLatin1() + (alsAnsicht ? "Ansicht" : "Formular");
        tv::Eingabeflaeche e = s.seite->Detailseite(name.constData(), !alsAnsicht);
        // OK and Abbruch return the focus to the grid.
        e.ok->setZielActivecontrol(s.gitter);
        if (e.abbruch)
            e.abbruch->setZielActivecontrol(s.gitter);
        Formbau f(e.zeilen, *s.ds, alsAnsicht);
        // Only the form records its inputs and counts its OK as a wish to save; the view only
        // shows values.
        if (!alsAnsicht) {
            f.felder = &s.felder;
            s.speichern.push_back(e.ok);
        }
        // felder returns the first free row, which takes up the spare height so the inputs stay at
        // the top.
        f.g->setRowStretch(felder(f), 1);
        if (auswahl) {
            THDBCheckBox* k = tv::pruefkasten(e.flaeche, alsAnsicht ? "chkAuswahl_A" : "chkAuswahl", t("Auswahl"),
                                              s.ds, "Auswahl");
            e.knoepfe->insertWidget(0, k);
        }
        // The form's name input is where hinzuKlick puts the focus after adding.
        if (!alsAnsicht)
            s.nameFeld = f.name;
    };
    // The view is built first, so where both exist the view is page 0 and the form page 1, which
    // zeigeDetail relies on.
    if (ansicht)
        seite(true);
    if (formular)
        seite(false);
    s.detail = s.seite->Detailseiten();
    // Never below what the rows need: a squeezed form lays its last input
    // under the check box and the buttons.
    s.detail->setFixedHeight(std::max(hoehe, s.detail->minimumSizeHint().height()));
}

} // namespace

// --- the pages ---------------------------------------------------------------------------

QWidget* TVorauswahlForm::bauKulturen()
{
    Listenseite& s = seiten_[Liste::Kulturen];
    tv::ListenSeite* w = listenSeite(s.liste, pgcGesamtVA);
    // Three rows of filter buttons.
    filterLeiste(Leiste::Kulturen, w, 3);
    rgKulturOekoKonv = bewirtschaftung(w, t("rgKulturOekoKonv"));
    connect(rgKulturOekoKonv, &THRadioGroup::OnClick, this, &TVorauswahlForm::rgKulturOekoKonvClick);
    w->Kopf()->addWidget(rgKulturOekoKonv);
    kopfKnoepfe(s.liste, "btnEigeneKulturAnlegen", t("eigene Kultur anlegen"), "btnEigeneKulturLoeschen",
                t("eigene Kultur löschen"));
    suche(s.liste);

    // Called twice, for the view and the form. The main-product row also colours 0, and the oxide
    // inputs are left out of the Tab order because leaving an element input fills them.
    const Felderbau felder = [](Formbau& f) {
        f.text(0, 0, t("Kultur"));
        f.name = f.textfeld(0, 1, "edtVKE_Kultur", "KULTUR", 6);
        kopfzeile(f, 1, 1, {t("TM (%)"), t("N"), t("P"), t("K"), t("P2O5"), t("K2O")});
        f.text(1, 7, t("(kg/dt FM)"));
        zahlenZeile(f, 2, t("Hauptprodukt"),
                    {{"edtVKE_TM_HP", "HP_TM", 0}, {"edtVKE_N_HP", "HP_N"}, {"edtVKE_P_HP_K", "HP_P"},
                     {"edtVKE_K_HP_K", "HP_K"}, {"DBFlexEdit56", "HP_P2O5", 2, false},
                     {"DBFlexEdit58", "HP_K2O", 2, false}},
                    true);
        zahlenZeile(f, 3, t("Nebenprodukt"),
                    {{"edtVKE_TM_NP", "NPGP_TM", 0}, {"edtVKE_N_NP", "NPGP_N"}, {"edtVKE_P_NP_K", "NPGP_P"},
                     {"edtVKE_K_NP_K", "NPGP_K"}, {"DBFlexEdit57", "NPGP_P2O5", 2, false},
                     {"DBFlexEdit59", "NPGP_K2O", 2, false}},
                    false);
        f.text(4, 0, t("NP-HP-Verhältnis"));
        f.zahl(4, 1, "edtVKE_Verh", "HP_NP_Verh", 2, false);
        // Stores 1 for "konventionell" and 0 for "ökologisch". The view shows the text column
        // OEKO_NAME instead.
        f.wahl(5, 0, "rgAnbauverfahren", t("Anbauverfahren"), "OEKO_GRUPPE", {t("konventionell"), t("ökologisch")},
               {t("1"), t("0")}, "OEKO_NAME", 3);
        f.herkunft(5, 4, 3);
        // Six rows are used (0 to 5), so row 6 takes the stretch.
        return 6;
    };
    detailSeiten(s, felder, true, true, 210);
    return w;
}

QWidget* TVorauswahlForm::bauLeguminosen()
{
    Listenseite& s = seiten_[Liste::Leguminosen];
    tv::ListenSeite* w = listenSeite(s.liste, pgcGesamtVA);
    kopfKnoepfe(s.liste, "btnLeguminosenHinzu", t("eigene Leguminose anlegen"), "HTBitBtn3",
                t("eigene Leguminose löschen"));
    suche(s.liste);

    const Felderbau felder = [](Formbau& f) {
        f.text(0, 0, t("Leguminosenart"));
        f.name = f.textfeld(0, 1, "edtVLE_Kultur", "Kultur", 3);
        f.text(1, 0, t("TM (%)"));
        // stellen -1: whole numbers only.
        f.zahl(1, 1, "edtVLE_TM", "TM", -1, false);
        f.text(2, 0, t("mittlerer Ertrag (dt/ha FM)"));
        f.zahl(2, 1, "edtVLE_Ertrag", "Mittl_Ertrag", -1, false);
        f.text(3, 0, t("N-Bindung (kg/ha)"));
        f.zahl(3, 1, "edtVLE_N_ha", "N_Bindung_ha", -1, false);
        f.text(4, 0, t("N-Bindung (kg/dt FM)"));
        f.zahl(4, 1, "edtVLE_N_dt", "N_Bindung_dt_FM", 2, false);
        return 5;
    };
    detailSeiten(s, felder, true, true, 180);
    return w;
}

QWidget* TVorauswahlForm::bauMinDung()
{
    Listenseite& s = seiten_[Liste::MinDung];
    tv::ListenSeite* w = listenSeite(s.liste, pgcGesamtVA);
    // Two rows of filter buttons.
    filterLeiste(Leiste::MinDung, w, 2);
    kopfKnoepfe(s.liste, "btnMinDungDazu", t("eigenen anlegen"), "btnMinDungHinweg", t("eigenen löschen"));
    suche(s.liste);

    const Felderbau felder = [](Formbau& f) {
        f.text(0, 0, t("Düngemittel"));
        f.name = f.textfeld(0, 1, "edtVME_Name", "Duengemittel", 5);
        kopfzeile(f, 1, 1, {t("N"), t("P"), t("P2O5"), t("K"), t("K2O")});
        f.text(1, 6, t("(kg/dt)"));
        // Column order N, P, P2O5, K, K2O; each oxide follows its element so the pair stays
        // together.
        zahlenZeile(f, 2, t("Gehalte"),
                    {{"edtVME_N", "N"}, {"edtVME_P", "P"}, {"edtVME_P2O5", "P2O5", 2, false}, {"edtVME_K", "K"},
                     {"edtVME_K2O", "K2O", 2, false}},
                    false);
        f.herkunft(3, 0, 3);
        return 4;
    };
    detailSeiten(s, felder, true, true, 180);
    return w;
}

QWidget* TVorauswahlForm::bauOrgDung()
{
    Listenseite& s = seiten_[Liste::OrgDung];
    tv::ListenSeite* w = listenSeite(s.liste, pgcGesamtVA);
    filterLeiste(Leiste::OrgDung, w, 2);
    rgDungOekoKonv = bewirtschaftung(w, t("rgDungOekoKonv"));
    connect(rgDungOekoKonv, &THRadioGroup::OnClick, this, &TVorauswahlForm::rgDungOekoKonvClick);
    w->Kopf()->addWidget(rgDungOekoKonv);
    kopfKnoepfe(s.liste, "btnOrgDungDazu", t("eigenen anlegen"), "btnOrgDungHinweg", t("eigenen löschen"));
    suche(s.liste);

    // Captures this because the form stores its combo boxes in the window's members. Those are
    // created only on the form run, so each is set once.
    const Felderbau felder = [this](Formbau& f) {
        f.text(0, 0, t("Dünger-Gruppe"));
        f.text(2, 0, t("Tierart/Verfahren"));
        // Group, name and procedure are made in the order their rows stand,
        // which is the order the keys take.
        if (f.ansicht()) {
            f.textfeld(0, 1, "edtVOS_Gruppe", "OrgDngGrp", 4);
        } else {
            // The group stores its number in OrgDngGrpNummer. The click handler copies the shown
            // text into OrgDngGrp.
            cbbVOS_Gruppe = tv::wahlfeld(f.seite(), "cbbVOS_Gruppe", orgDungGruppenWerte(), orgDungGruppenTexte(),
                                         &f.ds(), "OrgDngGrpNummer", cnstFaerbenWennNull);
            f.g->addWidget(cbbVOS_Gruppe, 0, 1, 1, 4);
            f.merken("OrgDngGrpNummer", cbbVOS_Gruppe);
            connect(cbbVOS_Gruppe, &THDBComboBox::OnClick, this, &TVorauswahlForm::cbbVOS_GruppeClick);
        }
        f.text(1, 0, t("Düngemittel"));
        f.name = f.textfeld(1, 1, "edtVOS_Name", "OrgDng", 6);
        if (f.ansicht()) {
            f.textfeld(2, 1, "edtVOS_TaVerf", "TaVerf", 4);
        } else {
            cbbTaVerf = new THDBLookUpComboBox(f.seite());
            cbbTaVerf->setObjectName(t("cbbTaVerf"));
            // Lists the procedures of the loss table by TaVerf and stores the chosen TaVerfNr in
            // the row.
            cbbTaVerf->setListDataSet(&dsODEigen);
            cbbTaVerf->setKeyField(t("TaVerfNr"));
            cbbTaVerf->setListField(t("TaVerf"));
            cbbTaVerf->setDataSet(&f.ds());
            cbbTaVerf->setDataField(t("TaVerfNr"));
            cbbTaVerf->setFehler_Faerben(cnstFaerbenWennNull);
            f.g->addWidget(cbbTaVerf, 2, 1, 1, 4);
            f.merken("TaVerfNr", cbbTaVerf);
            // Entering narrows the list to the group, a click copies the chosen procedure's
            // values, and leaving removes the narrowing again.
            connect(cbbTaVerf, &THDBLookUpComboBox::betreten, this, &TVorauswahlForm::cbbTaVerfEnter);
            connect(cbbTaVerf, &THDBLookUpComboBox::OnClick, this, &TVorauswahlForm::cbbTaVerfClick);
            connect(cbbTaVerf, &THDBLookUpComboBox::verlassen, this, &TVorauswahlForm::cbbTaVerfExit);
        }
        kopfzeile(f, 3, 1, {t("Trockenmasse (%)"), t("N"), t("P"), t("P2O5"), t("K"), t("K2O")});
        f.text(3, 7, t("(kg/t bzw. m³ FM)"));
        zahlenZeile(f, 4, t("Gehalte"),
                    {{"edtVOS_TM", "TM", 0}, {"edtVOS_N", "NT"}, {"edtVOS_P_K", "P"},
                     {"edtVOS_P2O5_K", "P2O5", 2, false}, {"edtVOS_K_K", "K"}, {"edtVOS_K2O", "K2O", 2, false}},
                    false);
        f.text(5, 0, t("Aufbringverluste (%)"));
        // Read-only and out of the Tab order: the loss value is copied from the chosen procedure.
        f.zahl(5, 1, "edtVOS_Abzug", "Abzug", 2, false, false, true);
        f.text(5, 2, t("Düngerart-Kürzel"), 2);
        // Read-only as well, filled by the procedure look-up or by shipped data.
        f.textfeld(5, 4, "edtVOS_Kuerzel", "D_Kuerzel", 3, true);
        f.haken(6, 0, "chkVOS_Pflanzlich", t("Düngerzusammensetzung rein pflanzlich"), "IstPflanzlich", 3);
        f.herkunft(6, 4, 3);
        return 7;
    };
    detailSeiten(s, felder, true, true, 250);
    return w;
}

QWidget* TVorauswahlForm::bauAndere()
{
    Listenseite& s = seiten_[Liste::Andere];
    tv::ListenSeite* w = listenSeite(s.liste, pgcGesamtVA);
    for (const Stoffgruppe& g : stoffgruppen()) {
        // The buttons are named btnBodenhilfDazu plus the group number. IntWert carries the
        // number, which hinzuKlick uses to pick the group text.
        const QByteArray name = "btnBodenhilfDazu" + QByteArray::number(g.nr);
        THTBitBtn* b = w->Hinzu(name.constData(), g.knopf);
        b->setIntWert(g.nr);
        s.hinzu.push_back(b);
    }
    // This page has no search box.
    s.loeschen = w->Knopf("HTBitBtn14", t("Stoff löschen"));

    // Every other material is the farm's own: only the form.
    const Felderbau felder = [](Formbau& f) {
        f.text(0, 0, t("Stoff-Gruppe"));
        f.textfeld(0, 1, "edtAS_Gruppe", "StoffGruppe", 4, true);
        f.text(1, 0, t("Stoffbezeichnung"));
        f.name = f.textfeld(1, 1, "edtAS_Stoff", "Stoff", 6);
        kopfzeile(f, 2, 1, {t("N"), t("P"), t("P2O5"), t("K"), t("K2O"), t("TM (%)")});
        f.text(2, 7, t("(kg/t bzw. m³ FM)"));
        zahlenZeile(f, 3, t("Gehalte"),
                    {{"DBFlexEdit35", "N"}, {"DBFlexEdit34", "P"}, {"DBFlexEdit27", "P2O5", 2, false},
                     {"DBFlexEdit33", "K"}, {"DBFlexEdit32", "K2O", 2, false}, {"DBFlexEdit36", "TM", 0}},
                    false);
        f.herkunft(4, 0, 3);
        return 5;
    };
    detailSeiten(s, felder, false, true, 170);
    return w;
}

QWidget* TVorauswahlForm::bauTiere()
{
    Listenseite& s = seiten_[Liste::Tiere];
    tv::ListenSeite* w = listenSeite(s.liste, pgcGesamtVA);
    filterLeiste(Leiste::Tiere, w, 1);
    suche(s.liste);
    // The animal-list choice, shown for farms of state code 12 only.
    pnlTierauswahl = new QWidget(w);
    pnlTierauswahl->setObjectName(t("pnlTierauswahl"));
    auto* th = new QHBoxLayout(pnlTierauswahl);
    th->setContentsMargins(0, 0, 0, 0);
    th->addWidget(new QLabel(t("Gruppierung"), pnlTierauswahl));
    // The choice is stored on the year dataset, not on the animal list, so it applies to the whole
    // year.
    cbbTierauswahl = tv::wahlfeld(pnlTierauswahl, "cbbTierauswahl", {t("1"), t("2"), t("3"), t("4")},
                                  {t("nach Anlage TB Förderung"), t("nach Fütterung"), t("neue DüV"), t("alle")},
                                  &haupt_.dsJahr, "Tierauswahl");
    th->addWidget(cbbTierauswahl);
    w->Kopf()->addWidget(pnlTierauswahl);
    connect(cbbTierauswahl, &THDBComboBox::OnClick, this, [this] {
        // The year is saved before the animal query is rebuilt from the new value.
        MitMeldung([this] { DataSetSpeichern(haupt_.dsJahr); });
        TierAbfrageSetzen();
    });

    // Animal categories have no own entries: only the view.
    const Felderbau felder = [](Formbau& f) {
        f.text(0, 0, t("Tierart"));
        f.textfeld(0, 1, "edtVT_Tierart", "TIERART", 4);
        kopfzeile(f, 1, 1, {t("(kg N/a)"), t("(kg P/a)"), t("(kg K/a)")});
        zahlenZeile(f, 2, t("Nährstoffanfall"),
                    {{"edtVT_N", "N_ANFALL"}, {"edtVT_P", "P_ANFALL"}, {"edtVT_K", "K_ANFALL"}},
                    false);
        zahlenZeile(f, 3, t("Nährstoffaufnahme Wiederkäuer"),
                    {{"edtVT_GF_N", "GROBFUTTER_N"}, {"edtVT_GF_P", "GROBFUTTER_P"}, {"edtVT_GF_K", "GROBFUTTER_K"}},
                    false);
        f.text(4, 0, t("Bezugseinheit"));
        f.textfeld(4, 1, "edtVT_Bezug", "KATEGORIE_JAHR", 2);
        return 5;
    };
    // View only, with no add or delete buttons.
    detailSeiten(s, felder, true, false, 170);
    return w;
}

QWidget* TVorauswahlForm::bauFutter()
{
    auto* w = new QWidget(pgcGesamtVA);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    pgcFutter = new THPageControl(w);
    pgcFutter->setObjectName(t("pgcFutter"));
    v->addWidget(pgcFutter);
    // The other sub-page is another page too: its entry is finished first.
    connect(pgcFutter, &THPageControl::OnChange, this, [this] {
        if (!zurueckBlaettern_)
            offeneEintraegeAbschliessen();
    });

    {
        Listenseite& s = seiten_[Liste::Futtermittel];
        tv::ListenSeite* seite = listenSeite(s.liste, pgcFutter);
        kopfKnoepfe(s.liste, "btnFutterDazu", t("Futtermittel/Substrat anlegen"), "HTBitBtn12",
                    t("Futtermittel/Substrat löschen"));
        suche(s.liste);
        // Captures this for the buttons that turn to the roughage sub-page.
        const Felderbau felder = [this](Formbau& f) {
            f.text(0, 0, t("Einzelfuttermittel/Substrat"));
            f.name = f.textfeld(0, 1, "edtVFM_Name", "Einzelfuttermittel", 5);
            kopfzeile(f, 1, 1, {t("TM (%)"), t("N"), t("P"), t("P2O5")});
            f.text(1, 5, t("(kg/t FM)"));
            zahlenZeile(f, 2, t("Gehalte"),
                        {{"edtVFM_TM", "TM_Gehalt", 0}, {"edtVFM_N", "N_kgt_tFM"}, {"DBFlexEdit18", "P_kgt_tFM"},
                         {"DBFlexEdit62", "P2O5_kgt_tFM", 2, false}},
                        true);
            f.haken(3, 0, "chkVFM_Pflanzlich", t("Futterzusammensetzung/Substrat rein pflanzlich"),
                    "IstPflanzlich", 3);
            f.herkunft(4, 0, 3);
            // From a form the button saves first, from the view it only turns
            // the page.
            const bool ansicht = f.ansicht();
            // The view and the form get different buttons, because only the form's button saves
            // first.
            THTBitBtn* weiter = tv::knopf(f.seite(), ansicht ? "HTBitBtn4" : "HTBitBtn1", t("weiter zu Grobfuttermittel"));
            f.g->addWidget(weiter, 4, 4, 1, 2);
            connect(weiter, &THTBitBtn::OnClick, this,
                    ansicht ? &TVorauswahlForm::HTBitBtn4Click : &TVorauswahlForm::HTBitBtn1Click);
            // Counted as a save trigger, so an incomplete entry brings a hint instead of a
            // question.
            if (!ansicht)
                seiten_[Liste::Futtermittel].speichern.push_back(weiter);
            return 5;
        };
        detailSeiten(s, felder, true, true, 200);
        pgcFutter->addTab(seite, t("Einzelfuttermittel/Substrate (für Stoffstrombilanz)"));
    }
    {
        Listenseite& s = seiten_[Liste::GrobFutter];
        tv::ListenSeite* seite = listenSeite(s.liste, pgcFutter);
        kopfKnoepfe(s.liste, "btnGrobfutterDazu", t("Grobfuttermittel anlegen"), "HTBitBtn8",
                    t("Grobfuttermittel löschen"));
        suche(s.liste);
        const Felderbau felder = [](Formbau& f) {
            f.text(0, 0, t("Grobfuttermittel"));
            f.name = f.textfeld(0, 1, "edtVGF_Name", "MIBEZ", 6);
            kopfzeile(f, 1, 1, {t("TM (%)"), t("N"), t("P"), t("K"), t("P2O5"), t("K2O")});
            f.text(1, 7, t("(kg/t FM)"));
            zahlenZeile(f, 2, t("Gehalte"),
                        {{"edtVGF_TM", "MI_TM", 0}, {"edtVGF_N", "MI_N"}, {"DBFlexEdit45", "MI_P"},
                         {"DBFlexEdit43", "MI_K"}, {"DBFlexEdit60", "MI_P2O5", 2, false},
                         {"DBFlexEdit61", "MI_K2O", 2, false}},
                        true);
            f.herkunft(3, 0, 3);
            return 4;
        };
        detailSeiten(s, felder, true, true, 180);
        pgcFutter->addTab(seite, t("Grobfuttermittel"));
    }
    return w;
}

QWidget* TVorauswahlForm::bauTierProdukte()
{
    Listenseite& s = seiten_[Liste::TierProdukte];
    tv::ListenSeite* w = listenSeite(s.liste, pgcGesamtVA);
    auto* hinweis = new QLabel(t("Nur für Stoffstrombilanz erforderlich."), w);
    hinweis->setObjectName(t("lblNurStoffstrom"));
    QFont fett = hinweis->font();
    fett.setBold(true);
    hinweis->setFont(fett);
    w->Kopf()->addWidget(hinweis);
    kopfKnoepfe(s.liste, "btnProdukteDazu", t("Tier/tierisches Erzeugniss anlegen"), "HTBitBtn2",
                t("Tier/tierisches Erzeugniss löschen"));
    suche(s.liste);

    const Felderbau felder = [this](Formbau& f) {
        f.text(0, 0, t("Tier/tierisches Erzeugniss"));
        f.name = f.textfeld(0, 1, "edtVTP_Name", "Produkt", 3);
        f.text(1, 0, t("Erzeugnisart"));
        if (f.ansicht()) {
            f.textfeld(1, 1, "edtVTP_Art", "Produktart", 2);
        } else {
            cbbProduktArt = tv::wahlfeld(f.seite(), "cbbProduktArt", {t("1"), t("2")},
                                         {t("Tiere"), t("tierische Produkte")}, &f.ds(), "PGruppen_NR",
                                         cnstFaerbenWennNull);
            f.g->addWidget(cbbProduktArt, 1, 1, 1, 2);
            f.merken("PGruppen_NR", cbbProduktArt);
        }
        // Each row holds the caption, the input name and the field name.
        const char* felder[][3] = {{"N", "edtVTP_N", "N_kg_t"},
                                   {"P", "DBFlexEdit21", "P_kg_t"},
                                   {"P2O5", "DBFlexEdit67", "P2O5_kg_t"}};
        QList<QLabel*> einheiten;
        for (int i = 0; i < 3; ++i) {
            f.text(2 + i, 0, t(felder[i][0]));
            f.zahl(2 + i, 1, felder[i][1], felder[i][2], 2, true);
            // Empty unit labels, filled by folgen below.
            einheiten << f.text(2 + i, 2, QString());
        }
        // The unit follows the kind as it is being chosen, not only on fetch.
        DbDataSet* ds = &f.ds();
        // The labels are captured by value. folgen runs for the view and the form alike, since
        // each build connects its own labels.
        const auto folgen = [ds, einheiten] {
            const tv::DbField* g = ds->active() ? ds->findField(t("PGruppen_NR")) : nullptr;
            // An empty or closed list clears the units. PGruppen_NR 1 shows "kg/t Lebendgewicht",
            // and anything else "kg/t".
            const QString text = g && !ds->isEmpty() ? einheit(g->value()) : QString();
            for (QLabel* l : einheiten)
                l->setText(text);
        };
        // The page is the context object, so both connections end when the page is destroyed.
        connect(ds, &DbDataSet::datensatzGewechselt, f.seite(), folgen);
        connect(ds, &DbDataSet::feldGeaendert, f.seite(), folgen);
        f.herkunft(5, 0, 2);
        return 6;
    };
    detailSeiten(s, felder, true, true, 200);
    return w;
}

// --- opening and closing --------------------------------------------------------------

void TVorauswahlForm::showEvent(QShowEvent* e)
{
    tv::Dialogfenster::showEvent(e);
    // Only the first show opens the lists; later shows keep them as they are.
    if (!geoeffnet_) {
        geoeffnet_ = true;
        FormShow();
    }
}

void TVorauswahlForm::FormShow()
{
    // Pages taller than the window can be (a small or scaled screen) scroll;
    // 768 is the whole window's height.
    Fensterlage::SeitenRollbar(pgcGesamtVA);
    Fensterlage::Einpassen(this, QSize(1008, 768), Fensterlage::Hoehe::MitRahmen);
    const int land = int(haupt_.dsBetriebe.fieldByName(t("Bundesland")).asInteger());
    // The grouping choice is shown only for farms of state code 12, the only case where
    // TierAbfrageSetzen changes the query.
    pnlTierauswahl->setVisible(land == kBundeslandLindmark);
    AlleDatenmengenOeffnen();
    ReiterVerbergen();
    // Without an active year or a year row, the value is null and bewirtschaftungAusJahr decides
    // alone.
    const QVariant oeko = haupt_.dsJahr.active() && !haupt_.dsJahr.isEmpty()
                              ? haupt_.dsJahr.fieldByName(t("OEKO_GRUPPE")).value()
                              : QVariant();
    const int wahl = bewirtschaftungAusJahr(oeko);
    // The same value that AlleDatenmengenOeffnen passed as :OG, so each choice matches its list.
    rgKulturOekoKonv->setItemIndex(wahl);
    rgDungOekoKonv->setItemIndex(wahl);
}

void TVorauswahlForm::AlleDatenmengenOeffnen()
{
    const qlonglong betrieb = haupt_.dsBetriebe.fieldByName(t("ID")).asInteger();
    const QVariant oeko = haupt_.dsJahr.active() && !haupt_.dsJahr.isEmpty()
                              ? haupt_.dsJahr.fieldByName(t("OEKO_GRUPPE")).value()
                              : QVariant();
    // Both farming-type lists open with the choice the window is about to show.
    const int og = bewirtschaftungAusJahr(oeko);
    for (Liste l : sichtbareListen()) {
        TADODataSetMod* ds = seiten_.at(l).ds;
        // One list that cannot be opened leaves the others usable.
        MitMeldung([&] { datenmengeOeffnen(*ds, haupt_.conDaten, betrieb, og); });
    }
    // The loss table has no farm parameter, so it opens without one.
    MitMeldung([&] { datenmengeOeffnen(dsODEigen, haupt_.conDaten, betrieb); });
    pgcGesamtVA->setCurrentIndex(0);
    pgcFutter->setCurrentIndex(0);
    // Runs after opening, so the animal list gets the farm's query in place of the one it opened
    // with.
    TierAbfrageSetzen();
}

void TVorauswahlForm::ReiterVerbergen()
{
    for (auto& [l, seite] : seiten_)
        if (seite.detail) {
            // The detail tabs are hidden. Only code such as zeigeDetail switches between the view
            // and the form.
            seite.detail->setTabsSichtbar(NichtSichtbar);
            seite.detail->setCurrentIndex(0);
        }
}

void TVorauswahlForm::TierAbfrageSetzen()
{
    // Other states keep the query the list was set up with.
    if (haupt_.dsBetriebe.fieldByName(t("Bundesland")).asInteger() != kBundeslandLindmark)
        return;
    const QVariant wahl = haupt_.dsJahr.active() && !haupt_.dsJahr.isEmpty()
                              ? haupt_.dsJahr.fieldByName(t("Tierauswahl")).value()
                              : QVariant();
    // The farm parameter keeps its value across the new text.
    MitMeldung([&] { SetzeSQL(dsTiereVA, tierSQL(kBundeslandLindmark, wahl)); });
}

void TVorauswahlForm::done(int ergebnis)
{
    // An entry the user goes back to keeps the window open.
    if (!offeneEintraegeAbschliessen())
        return;
    // Each open list is saved and closed once the open entries were finished.
    FormClose();
    tv::Dialogfenster::done(ergebnis);
}

void TVorauswahlForm::FormClose()
{
    AlleDatenmengenSchliessen();
}

void TVorauswahlForm::AlleDatenmengenSchliessen()
{
    std::vector<TADODataSetMod*> alle;
    for (Liste l : sichtbareListen())
        alle.push_back(seiten_.at(l).ds);
    alle.push_back(&dsODEigen);
    for (TADODataSetMod* ds : alle) {
        // Lists that never opened are skipped.
        if (!ds->active())
            continue;
        // A save that fails is reported, and the list is closed anyway.
        MitMeldung([ds] { DataSetSpeichern(*ds); });
        ds->close();
    }
}

// --- filters and farming type -----------------------------------------------------------

void TVorauswahlForm::filterKlick(Leiste l, THTBitBtn* knopf)
{
    filterSetzen(l, knopf->IntWert());
}

bool TVorauswahlForm::filterSetzen(Leiste l, int code)
{
    TADODataSetMod& ds = *seiten_.at(listeDerLeiste(l)).ds;
    // An entry the user goes back to keeps the list as it is.
    if (!MitMeldung([&] { DataSetSpeichern(ds); }))
        return false;
    MitMeldung([&] {
        ds.setFilter(filterText(l, code));
        ds.setFiltered(true);
    });
    for (THTBitBtn* b : leisten_.at(l)) {
        QPalette p = b->palette();
        // The active button is drawn in red and the others in black.
        p.setColor(QPalette::ButtonText, b->IntWert() == code ? Qt::red : Qt::black);
        b->setPalette(p);
    }
    // The animal bar has no form to choose.
    if (l != Leiste::Tiere)
        zeigeDetail(listeDerLeiste(l), formularNachFilter(l, code));
    return true;
}

namespace {
void oekoNeuLesen(TADODataSetMod& ds, THRadioGroup* wahl)
{
    if (!ds.active())
        return;
    // An entry the user goes back to keeps the list, and the choice, as they
    // were.
    if (!MitMeldung([&] { DataSetSpeichern(ds); })) {
        // Restores the choice from the :OG value the list was read with.
        if (const tv::DbParameter* og = ds.parameters().finde(QStringLiteral("OG"))) {
            // Blocks signals so that setting the index does not fire OnClick and start this path
            // again.
            const QSignalBlocker still(wahl); // no second click
            wahl->setItemIndex(og->wert.toInt());
        }
        return;
    }
    MitMeldung([&] {
        // The item index becomes :OG. For example, 2 (bwAlle) hides rows of that marking, as the
        // header describes.
        SetzeParameter(ds, QStringLiteral("OG"), tv::FeldTyp::Integer, wahl->ItemIndex());
        ds.requery();
    });
}
} // namespace

void TVorauswahlForm::rgKulturOekoKonvClick()
{
    oekoNeuLesen(dsKulturenVA, rgKulturOekoKonv);
}

void TVorauswahlForm::rgDungOekoKonvClick()
{
    oekoNeuLesen(dsODVA, rgDungOekoKonv);
}

// --- grids ------------------------------------------------------------------------------

namespace {
// Inverts the selection of the current row. On a browsing row that is all
// the save holds; on a row being edited it finishes the form as well.
void auswahlWechseln(DbDataSet& ds, bool& nurAuswahl)
{
    // nurAuswahl_ is true only when the row was browsing, so eintragPruefen skips the own-entry
    // check for a plain toggle. The rollback restores the flag even when the post throws.
    const QScopedValueRollback nur(nurAuswahl, !ds.isEditing());
    auswahlUmkehren(ds);
}
} // namespace

void TVorauswahlForm::DBGrdAuswahlGabenDblClick(Liste l)
{
    if (!stammliste(l).hatAuswahl)
        return;
    MitMeldung([&] { auswahlWechseln(*seiten_.at(l).ds, nurAuswahl_); });
}

bool TVorauswahlForm::DBGrdAuswahlGabenKeyPress(Liste l, const QString& text, int taste)
{
    const Stammliste& s = stammliste(l);
    TADODataSetMod& ds = *seiten_.at(l).ds;
    // Enter toggles the row and moves on to the next row. It is consumed even on lists without a
    // selection, so the grid does not act on it.
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        if (s.hatAuswahl && ds.active())
            MitMeldung([&] {
                auswahlWechseln(ds, nurAuswahl_);
                ds.next();
            });
        return true;
    }
    // Only a single printable, non-space character searches; other keys go on to the grid.
    if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace())
        return false;
    // The first row, in the list's order, whose name begins with the character.
    if (ds.active())
        MitMeldung([&] { ds.locate(s.namensFeld, text, {true, true}); });
    return true;
}

bool TVorauswahlForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonDblClick) {
        for (auto& [l, seite] : seiten_) {
            if (!seite.gitter)
                continue;
            if (e->type() == QEvent::KeyPress && o == seite.gitter) {
                auto* k = static_cast<QKeyEvent*>(e);
                // Shortcuts with Ctrl or Alt are left to the grid and the window.
                if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                    return false;
                return DBGrdAuswahlGabenKeyPress(l, k->text(), k->key());
            }
            if (e->type() == QEvent::MouseButtonDblClick && o == seite.gitter->viewport()) {
                DBGrdAuswahlGabenDblClick(l);
                // Consumed, so the grid does not start its own action on a double click.
                return true;
            }
        }
    }
    return tv::Dialogfenster::eventFilter(o, e);
}

// --- pages ------------------------------------------------------------------------------

void TVorauswahlForm::zeigeDetail(Liste l, bool formular)
{
    if (THPageControl* p = seiten_.at(l).detail)
        p->setCurrentIndex(formular ? 1 : 0);
}

void TVorauswahlForm::detailNachZeile(Liste l)
{
    TADODataSetMod& ds = *seiten_.at(l).ds;
    // An empty or closed list gives a null group, which formularFuerZeile gets as it is.
    const QVariant gruppe = ds.active() && !ds.isEmpty()
                                ? ds.fieldByName(stammliste(l).gruppenSpalte).value()
                                : QVariant();
    zeigeDetail(l, formularFuerZeile(l, gruppe));
}

void TVorauswahlForm::pgcGesamtVAChange()
{
    // Turning the page finishes the entries being edited; one the user goes
    // back to turns the page back to it (which is no turn of its own).
    if (zurueckBlaettern_)
        return;
    if (!offeneEintraegeAbschliessen())
        return;
    // Each filter bar goes back to "Alle" (code 0), which also shows the matching detail page for
    // that filter.
    filterSetzen(Leiste::Kulturen, 0);
    filterSetzen(Leiste::MinDung, 0);
    filterSetzen(Leiste::OrgDung, 0);
    for (Liste l : {Liste::TierProdukte, Liste::Futtermittel, Liste::GrobFutter})
        zeigeDetail(l, false);
    // The feed sub-page always starts on the single feeds.
    pgcFutter->setCurrentIndex(0);
}

void TVorauswahlForm::btnWeiterClick()
{
    if (pgcGesamtVA->currentIndex() < pgcGesamtVA->count() - 1)
        pgcGesamtVA->setCurrentIndex(pgcGesamtVA->currentIndex() + 1);
    // Also runs the page-change steps directly, so on the first or last page, where the index
    // stays, open entries are still finished.
    pgcGesamtVAChange();
}

void TVorauswahlForm::btnZurueckClick()
{
    if (pgcGesamtVA->currentIndex() > 0)
        pgcGesamtVA->setCurrentIndex(pgcGesamtVA->currentIndex() - 1);
    pgcGesamtVAChange();
}

void TVorauswahlForm::HTBitBtn1Click()
{
    // A save that is refused keeps the single feeds page in front.
    if (!MitMeldung([this] { DataSetSpeichern(dsFuttermittel); }))
        return;
    pgcFutter->setCurrentIndex(1);
}

void TVorauswahlForm::HTBitBtn4Click()
{
    pgcFutter->setCurrentIndex(1);
}

// --- own entries -------------------------------------------------------------------------

void TVorauswahlForm::comboFarben()
{
    // The combo boxes are null until the organic and product forms are built.
    if (cbbVOS_Gruppe)
        cbbVOS_Gruppe->Faerben();
    if (cbbProduktArt)
        cbbProduktArt->Faerben();
}

void TVorauswahlForm::hinzuKlick(Liste l, THTBitBtn* knopf)
{
    Listenseite& s = seiten_.at(l);
    TADODataSetMod& ds = *s.ds;
    // The entry being edited is finished first (a second click on the button
    // drops the empty one it began); one the user goes back to stops here.
    if (!MitMeldung([&] { DataSetSpeichern(ds); }))
        return;
    switch (l) {
    case Liste::Kulturen:
        // Switches to the own entries first, so the new row is shown among them. A refused save on
        // the filter stops the add.
        if (!filterSetzen(Leiste::Kulturen, kEigenerEintrag))
            return;
        break;
    case Liste::MinDung:
        if (!filterSetzen(Leiste::MinDung, kEigenerEintrag))
            return;
        break;
    case Liste::OrgDung:
        if (!filterSetzen(Leiste::OrgDung, kEigenerEintrag))
            return;
        break;
    case Liste::Leguminosen:
        // Own legumes need a confirmation, and "no" stops the add.
        if (!FrageJaNein(t("Anlegen eigener Leguminosen ist nur in Abstimmung mit der zuständigen Stelle zulässig. "
                           "Fortfahren?")))
            return;
        break;
    default:
        break;
    }
    const QVariant oeko = haupt_.dsJahr.active() && !haupt_.dsJahr.isEmpty()
                              ? haupt_.dsJahr.fieldByName(t("OEKO_GRUPPE")).value()
                              : QVariant();
    // The defaults depend on the year's farming-type marking, which is null when no year row
    // exists.
    neueWerte_ = neueZeile(l, oeko);
    // Other materials also take the group number and text of the button that was pressed.
    if (l == Liste::Andere)
        for (const Stoffgruppe& g : stoffgruppen())
            if (g.nr == knopf->IntWert()) {
                neueWerte_.push_back({t("StoffGruppeNr"), g.nr});
                neueWerte_.push_back({t("StoffGruppe"), g.text});
            }
    const bool angelegt = MitMeldung([&] { ds.append(); });
    // Cleared right after the append, so a later new row does not inherit these values.
    neueWerte_.clear();
    // Stops when the append failed or left no row in edit.
    if (!angelegt || !ds.isEditing())
        return;
    comboFarben();
    zeigeDetail(l, true);
    if (s.nameFeld)
        s.nameFeld->setFocus(Qt::OtherFocusReason);
}

void TVorauswahlForm::loeschenKlick(Liste l)
{
    TADODataSetMod& ds = *seiten_.at(l).ds;
    if (!ds.active() || ds.isEmpty())
        return;
    const Stammliste& s = stammliste(l);
    // Shipped entries are never deleted, and nothing is asked for them.
    if (!s.gruppenSpalte.isEmpty() && !istEigenerEintrag(ds.fieldByName(s.gruppenSpalte).value()))
        return;
    tv::ZeileLoeschen(ds);
}

void TVorauswahlForm::nachDemSpeichern(Liste l)
{
    TADODataSetMod& ds = *seiten_.at(l).ds;
    // May re-read the list and move the current row, which is why the detail page is chosen again
    // after it.
    schluesselSetzen(l, ds);
    switch (l) {
    case Liste::OrgDung:
        comboFarben();
        break;
    case Liste::Futtermittel:
        detailNachZeile(l);
        comboFarben();
        break;
    case Liste::GrobFutter:
        detailNachZeile(l);
        break;
    default:
        break;
    }
}

// --- procedure of an own organic fertiliser ------------------------------------------------

void TVorauswahlForm::cbbVOS_GruppeClick()
{
    MitMeldung([this] {
        if (!dsODVA.isEditing())
            dsODVA.edit();
        // Keeps the group text next to its number, from the combo box's shown text.
        dsODVA.fieldByName(t("OrgDngGrp")).setAsString(cbbVOS_Gruppe->currentText());
    });
}

void TVorauswahlForm::cbbTaVerfEnter()
{
    const QVariant gruppe = dsODVA.active() ? dsODVA.fieldByName(t("OrgDngGrpNummer")).value() : QVariant();
    if (gruppe.isNull()) {
        // An empty list leaves the look-up nothing to fill in.
        MitMeldung([this] {
            // "0 = 1" matches no row, so the look-up offers nothing.
            dsODEigen.setFilter(t("0 = 1"));
            dsODEigen.setFiltered(true);
        });
        HinweisOK(t("Bitte erst Org-Dünger-Gruppe auswählen"));
        // The focus moves after the enter event has finished. The QPointer skips the call if the
        // combo box is gone by then.
        QTimer::singleShot(0, cbbVOS_Gruppe, [g = QPointer<THDBComboBox>(cbbVOS_Gruppe)] {
            if (g)
                g->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    MitMeldung([&] {
        dsODEigen.setFilter(verfahrenFilter(gruppe));
        dsODEigen.setFiltered(true);
        if (!dsODVA.isEditing())
            dsODVA.edit();
        // The procedure already chosen stays when it belongs to the group;
        // otherwise the group's first procedure is taken, its number included,
        // so the look-up never shows one procedure over another one's values.
        tv::DbField& verfahren = dsODVA.fieldByName(t("TaVerfNr"));
        // A procedure is kept only if it is found in the group-filtered table. Otherwise the first
        // one is taken; an empty group leaves the number unchanged.
        if (verfahren.isNull() || !dsODEigen.locate(t("TaVerfNr"), verfahren.value())) {
            dsODEigen.first();
            if (!dsODEigen.isEmpty())
                verfahren.setValue(dsODEigen.fieldByName(t("TaVerfNr")).value());
        }
        verfahrenUebernehmen();
    });
}

void TVorauswahlForm::cbbTaVerfClick()
{
    MitMeldung([this] {
        const QVariant nr = dsODVA.fieldByName(t("TaVerfNr")).value();
        if (!nr.isNull() && dsODEigen.locate(t("TaVerfNr"), nr))
            verfahrenUebernehmen();
    });
}

void TVorauswahlForm::cbbTaVerfExit()
{
    MitMeldung([this] {
        // Leaving removes the narrowing, so other look-ups of the loss table see all of its rows.
        dsODEigen.setFilter(QString());
        dsODEigen.setFiltered(false);
    });
}

void TVorauswahlForm::verfahrenUebernehmen()
{
    // With no current loss row, nothing is copied and the entry stays as it is.
    if (dsODEigen.isEmpty())
        return;
    if (!dsODVA.isEditing())
        dsODVA.edit();
    for (const Zuordnung& z : verfahrenUebernahme())
        dsODVA.fieldByName(z.nach).setValue(dsODEigen.fieldByName(z.von).value());
}

// --- finishing own entries -----------------------------------------------------------------

namespace {
// Turns a page control to the page that holds `w`.
void seiteMit(QTabWidget* seiten, QWidget* w)
{
    for (int i = 0; i < seiten->count(); ++i)
        if (seiten->widget(i) == w || seiten->widget(i)->isAncestorOf(w))
            seiten->setCurrentIndex(i);
}
} // namespace

bool TVorauswahlForm::offeneEintraegeAbschliessen()
{
    for (Liste l : sichtbareListen()) {
        TADODataSetMod& ds = *seiten_.at(l).ds;
        // Stops at the first save that is refused, so lists after it are left in edit.
        if (ds.active() && ds.isEditing() && !MitMeldung([&] { DataSetSpeichern(ds); }))
            return false;
    }
    return true;
}

bool TVorauswahlForm::speichernGewollt(Liste l) const
{
    for (THTBitBtn* b : seiten_.at(l).speichern)
        if (b && b->IstAusloeser())
            return true;
    return false;
}

void TVorauswahlForm::eintragPruefen(Liste l)
{
    TADODataSetMod& ds = *seiten_.at(l).ds;
    // Skipped for a plain selection toggle and for rows that are not own entries.
    if (nurAuswahl_ || !eigenerEintragZeile(l, ds))
        return;
    // Partner values are filled in before the check, so an oxide derived from its element does not
    // count as missing.
    partnerErgaenzen(l, ds);
    const Befund b = Vorauswahl::eintragPruefen(l, ds, betrieb());
    if (b.vollstaendig())
        return;
    const bool gewollt = speichernGewollt(l);
    // A new entry nobody has typed into goes as "Abbruch" would drop it: a
    // second click on the add button, a page turned at once.
    if ((b.neu && !ds.modified() && !gewollt) || ohneFrage_) {
        ds.cancel();
        return;
    }
    // After a save button only a hint is shown, since the user wants to save. Otherwise a "yes" to
    // the question drops the entry.
    if (gewollt) {
        HinweisOK(hinweisText(l, b));
    } else if (FrageJaNein(frageText(l, b))) {
        ds.cancel();
        return;
    }
    zumFeld(l, b.feld(l));
    // Stops the post and, through it, the action that tried to leave the row.
    throw tv::DbAbort();
}

void TVorauswahlForm::zumFeld(Liste l, const QString& feld)
{
    Listenseite& s = seiten_.at(l);
    // The flag keeps the page-change handlers from saving again while turning back.
    zurueckBlaettern_ = true;
    seiteMit(pgcGesamtVA, s.seite);
    seiteMit(pgcFutter, s.seite);
    zurueckBlaettern_ = false;
    if (s.detail)
        zeigeDetail(l, true);
    // A row clicked in the grid is selected by the press after the move was
    // refused: the grid shows the entry the user stays on again.
    QTimer::singleShot(0, s.gitter, [g = QPointer<tv::DatenGitter>(s.gitter), ds = s.ds] {
        // recNo counts from 1 and grid rows from 0, so record 3 selects row 2.
        if (g && ds->active() && ds->recNo() > 0)
            g->selectRow(ds->recNo() - 1);
    });
    QPointer<QWidget> ziel;
    for (const auto& [name, w] : s.felder)
        if (name.compare(feld, Qt::CaseInsensitive) == 0)
            ziel = w;
    if (!ziel)
        return;
    // A radio group takes the focus on its first button.
    if (!(ziel->focusPolicy() & Qt::TabFocus))
        if (auto* knopf = ziel->findChild<QAbstractButton*>())
            ziel = knopf;
    // After the event that asked to leave: a grid or a tab that was clicked
    // would take the focus back.
    ziel->setFocus(Qt::OtherFocusReason);
    // Set again after the current event, when a clicked grid or tab would otherwise take the focus
    // back.
    QTimer::singleShot(0, ziel, [ziel] {
        if (ziel && ziel->isVisible())
            ziel->setFocus(Qt::OtherFocusReason);
    });
}

void TVorauswahlForm::verfahrenNachGruppe()
{
    if (!dsODVA.isEditing())
        return;
    const tv::DbField& nr = dsODVA.fieldByName(t("TaVerfNr"));
    const tv::DbField& gruppe = dsODVA.fieldByName(t("OrgDngGrpNummer"));
    const tv::DbField& verlustGruppe = dsODVA.fieldByName(t("GruppeNr"));
    // Nothing to do when no procedure is chosen, or when the procedure's loss group already equals
    // the new group.
    if (nr.isNull() || (!verlustGruppe.isNull() && verlustGruppe.asInteger() == gruppe.asInteger()))
        return;
    MitMeldung([&] {
        std::vector<Verfahren> tabelle;
        // Reads the whole loss table fresh on each group change.
        tv::DbStatement st(haupt_.conDaten.handle(),
                           t("select GruppeNr, TaVerfNr, trim(TaVerf) from S_OD_AusbringVerluste"));
        while (st.schritt())
            tabelle.push_back({st.spalte(0, tv::FeldTyp::Integer).toInt(), st.spalte(1, tv::FeldTyp::Integer).toInt(),
                               st.spalte(2, tv::FeldTyp::String).toString()});
        const std::optional<int> neu =
            gruppe.isNull() ? std::nullopt : verfahrenNachGruppenwechsel(tabelle, nr.value(), int(gruppe.asInteger()));
        if (!neu) {
            for (const QString& f : verfahrenFelder())
                dsODVA.fieldByName(f).clear();
            return;
        }
        // The loss table may be narrowed to the group of the look-up.
        const bool gefiltert = dsODEigen.filtered();
        // The filter is lifted so the new procedure can be found even outside the group the
        // look-up was narrowed to.
        dsODEigen.setFiltered(false);
        dsODVA.fieldByName(t("TaVerfNr")).setAsInteger(*neu);
        if (dsODEigen.locate(t("TaVerfNr"), *neu))
            verfahrenUebernehmen();
        if (gefiltert) {
            // Restored with the current group, not with the one the filter had before.
            dsODEigen.setFilter(verfahrenFilter(gruppe.value()));
            dsODEigen.setFiltered(true);
        }
    });
}
