#include "shell/MainUnit.h"

#include "foundation/dialogs/Eingabedialoge.h"
#include "foundation//controls/ADOPanel.h"
#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/JahrEdit.h"
#include "foundation/controls/PrintBitBtn.h"
#include "foundation/controls/StringEdit.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "field_balance/FlaechenBilanzUnit.h"
#include "foundation/core/ExportDatei.h"
#include "shell/Dateipflege.h"
#include "shell/Datenbankaufbau.h"
#include "shell/Datenbankpruefung.h"
#include "foundation/controls/Fensterlage.h"
#include "shell/Freischaltung.h"
#include "shell/FreischaltUnit.h"
#include "shell/GrussUnit.h"
#include "shell/HinweisUnit.h"
#include "shell/Jahresregeln.h"
#include "shell/Sitzort.h"
#include "shell/Uebergabe.h"
#include "shell/Vorlagekopie.h"
#include "shell/WarteUnit.h"
#include "material_flow_balance/HoftorBilanzUnit.h"
#include "preselection/VorauswahlUnit.h"
#include "foundation/data/Hauptfensterdaten.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QMetaObject>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <sqlite3.h>
#include <utility>

using tv::DbDataSet;
using tv::DbError;
using tv::FeldTyp;
using tv::knopf;
using tv::panel;
using tv::textfeld;
using tv::zahlfeld;
using tv::zeile;

namespace {

const QString kPasswort = QStringLiteral("Kranichfeders");
// Width of the client area.
constexpr int kBreite = 1008;

} // namespace

TMainForm::TMainForm(const QString& programmVerzeichnis, QWidget* eltern)
    : QWidget(eltern), verzeichnis_(programmVerzeichnis)
{
    if (!verzeichnis_.endsWith(QLatin1Char('/')))
        verzeichnis_ += QLatin1Char('/');
    LaenderPruefung = [] { return LaendereinstellungFehlerhaft(); };
    conDaten.setPWD(kPasswort);
    DatasetsEinrichten();
    FensterAufbauen();
    Fensterlage::Einpassen(this, QSize(kBreite, 600));
}

TMainForm::~TMainForm()
{
    if (!heruntergefahren_)
        Herunterfahren();
}

void TMainForm::DatasetsEinrichten()
{
    for (DbDataSet* ds : std::initializer_list<DbDataSet*>{&dsBetriebe, &dsJahr, &dsOrt, &dsOrtsteil, &dsMerk})
        ds->setConnection(&conDaten);
    dsBetriebe.setCommandText(QStringLiteral("select * from Betriebe where ID > 1"));
    dsJahr.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = :BNR  order by  2"));
    dsOrt.setCommandText(QStringLiteral(
        "select distinct BLCODE, OrtsNr, Trim( ORT ) as Ort from S_Orte where BLCODE = :BLCODE order by Trim( Ort ) collate DEUTSCH"));
    dsOrt.setCommandTextBasis(dsOrt.commandText());
    dsOrtsteil.setCommandText(QStringLiteral("select BLCODE, OrtsNr, OrtsteilNr, Ort, Trim(  ORTSTEIL ) as ORTSTEIL, "
                                             "BKR, PLZ from S_Orte where BLCODE = :BLCODE order by ORTSTEIL collate DEUTSCH"));
    dsOrtsteil.setCommandTextBasis(dsOrtsteil.commandText());
    dsMerk.setCommandText(QStringLiteral("select * from Merk"));
    dsMerk.setCommandTextBasis(dsMerk.commandText());

    Jahresregeln::BerechneteFelder(dsJahr);

    dsBetriebe.beforePost = [this](DbDataSet&) { dsBetriebeBeforePost(); };
    dsBetriebe.afterPost = [this](DbDataSet&) { dsBetriebeAfterPost(); };
    dsBetriebe.onPostError = [this](DbDataSet&) { betriebSpeichern_.transaktion.reset(); };
    dsBetriebe.afterScroll = [this](DbDataSet&) { dsBetriebeAfterScroll(); };
    // Whoever writes the seat's place or part-of-place number (a pick, the
    // box's pre-fill on entry, Esc), the part's name and postcode go with it.
    connect(&dsBetriebe, &DbDataSet::feldGeaendert, this, [this](tv::DbField* f) {
        if (!f)
            return;
        if (f->fieldName().compare(QStringLiteral("SitzOrtsTeilNr"), Qt::CaseInsensitive) == 0)
            OrtsteilFolgen();
        else if (f->fieldName().compare(QStringLiteral("SitzOrtNr"), Qt::CaseInsensitive) == 0)
            OrtsteilPruefen();
    });
    // A year row comes only from the year creation: a row started by entering
    // the year panel over an empty list would have neither farm nor year and
    // could never be saved.
    dsJahr.beforeInsert = [this](DbDataSet&) {
        if (!erzeugtJahr_)
            throw tv::DbAbort();
    };
    dsJahr.afterInsert = [this](DbDataSet&) { dsJahrAfterInsert(); };
    dsJahr.beforePost = [this](DbDataSet&) { dsJahrBeforePost(); };
    dsJahr.afterPost = [this](DbDataSet&) { dsJahrAfterPost(); };
    dsJahr.onPostError = [this](DbDataSet&) { jahrSpeichern_.transaktion.reset(); };
    dsJahr.afterScroll = [this](DbDataSet&) { dsJahrAfterScroll(); };
}

// --- layout ------------------------------------------------------------------------------

void TMainForm::FensterAufbauen()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Programm Terravimeter"));
    setFont(FensterSchrift());

    auto* grund = new QVBoxLayout(this);
    grund->setContentsMargins(0, 0, 0, 0);
    grund->setSpacing(0);
    auto* PanelGrund = panel(this, "PanelGrund");
    grund->addWidget(PanelGrund, 1);
    auto* spalten = new QHBoxLayout(PanelGrund);
    // The three columns touch: the middle one needs every pixel of the
    // fixed-width window for its four grid columns.
    spalten->setContentsMargins(0, 0, 0, 0);
    spalten->setSpacing(0);

    // Farms.
    auto* pnlBetriebGrund = panel(PanelGrund, "pnlBetriebGrund");
    pnlBetriebGrund->setFixedWidth(504);
    auto* bl = new QVBoxLayout(pnlBetriebGrund);
    bl->setContentsMargins(2, 2, 2, 2);
    auto* bLeiste = new QHBoxLayout;
    HTBitBtnBetriebAnlegen = knopf(pnlBetriebGrund, "HTBitBtnBetriebAnlegen", QStringLiteral("Betrieb neu anlegen"));
    HTBitBtnBetriebLoeschen = knopf(pnlBetriebGrund, "HTBitBtnBetriebLoeschen", QStringLiteral("Betrieb löschen"));
    SuchEdit1 = new TSuchEdit(pnlBetriebGrund);
    SuchEdit1->setObjectName(QStringLiteral("SuchEdit1"));
    SuchEdit1->setDataset(&dsBetriebe);
    SuchEdit1->setSuchFeld(QStringLiteral("Betriebsname"));
    bLeiste->addWidget(HTBitBtnBetriebAnlegen);
    bLeiste->addWidget(HTBitBtnBetriebLoeschen);
    bLeiste->addStretch(1);
    bLeiste->addWidget(new QLabel(QStringLiteral("Suchen"), pnlBetriebGrund));
    bLeiste->addWidget(SuchEdit1);
    bl->addLayout(bLeiste);
    DBGridBetriebe = new tv::DatenGitter(pnlBetriebGrund);
    DBGridBetriebe->setObjectName(QStringLiteral("DBGridBetriebe"));
    DBGridBetriebe->setDataSet(&dsBetriebe);
    DBGridBetriebe->setSpalten({{QStringLiteral("ID"), QStringLiteral("Betriebs-Nr."), 80, {}},
                                {QStringLiteral("Betriebsname"), QStringLiteral("Name des Unternehmens"), 220, {}},
                                {QStringLiteral("SitzOrt"), QStringLiteral("Ort Betriebs-Sitz"), 150, {}}});
    bl->addWidget(DBGridBetriebe, 1);
    PanelBetrieb = new TADOPanel(pnlBetriebGrund);
    PanelBetrieb->setObjectName(QStringLiteral("PanelBetrieb"));
    PanelBetrieb->setDataSet(&dsBetriebe);
    PanelBetrieb->setFixedHeight(325);
    PanelFaerben(PanelBetrieb);
    auto* pbl = new QVBoxLayout(PanelBetrieb);
    pbl->setContentsMargins(2, 2, 2, 2);
    pbl->addWidget(BetriebPanelAufbauen());
    bl->addWidget(PanelBetrieb);
    spalten->addWidget(pnlBetriebGrund);

    // Years.
    auto* pnlJahrGrund = panel(PanelGrund, "pnlJahrGrund");
    auto* jl = new QVBoxLayout(pnlJahrGrund);
    jl->setContentsMargins(0, 2, 0, 2);
    auto* jLeiste = new QHBoxLayout;
    HTBitBtnJahrAnhaengen = knopf(pnlJahrGrund, "HTBitBtnJahrAnhaengen", QStringLiteral("Jahr anhängen"));
    HTBitBtnJahrLoeschen = knopf(pnlJahrGrund, "HTBitBtnJahrLoeschen", QStringLiteral("Jahr löschen    "));
    jLeiste->addWidget(HTBitBtnJahrAnhaengen);
    jLeiste->addWidget(HTBitBtnJahrLoeschen);
    jLeiste->addStretch(1);
    jl->addLayout(jLeiste);
    DBGridJahre = new tv::DatenGitter(pnlJahrGrund);
    DBGridJahre->setObjectName(QStringLiteral("DBGridJahre"));
    DBGridJahre->setDataSet(&dsJahr);
    DBGridJahre->horizontalHeader()->setStretchLastSection(true);
    // A selected row would set every title in bold, wider than the columns
    // measured for them; the farm grid's titles stay alike.
    DBGridJahre->horizontalHeader()->setHighlightSections(false);
    DBGridBetriebe->horizontalHeader()->setHighlightSections(false);
    JahresspaltenEinpassen();
    jl->addWidget(DBGridJahre, 1);
    PanelJahr = new TADOPanel(pnlJahrGrund);
    PanelJahr->setObjectName(QStringLiteral("PanelJahr"));
    PanelJahr->setDataSet(&dsJahr);
    PanelJahr->setFixedHeight(325);
    PanelFaerben(PanelJahr);
    auto* pjl = new QVBoxLayout(PanelJahr);
    pjl->setContentsMargins(2, 2, 2, 2);
    pjl->addWidget(JahrPanelAufbauen());
    jl->addWidget(PanelJahr);
    spalten->addWidget(pnlJahrGrund, 1);

    // Buttons that open the other windows.
    auto* Panel1 = panel(PanelGrund, "Panel1");
    Panel1->setFixedWidth(169);
    auto* kl = new QVBoxLayout(Panel1);
    kl->setContentsMargins(2, 4, 2, 4);
    btnVA = knopf(Panel1, "btnVA", QStringLiteral("Vorauswahl                         "));
    btnFLBilanz = knopf(Panel1, "btnFLBilanz", QStringLiteral("Flächenbilanz                      "));
    btnDatenNachStoffstromExport =
        knopf(Panel1, "btnDatenNachStoffstromExport", QStringLiteral("Übergabe Stoffstrombilanz"));
    btnHoftorBilanz = knopf(Panel1, "btnHoftorBilanz", QStringLiteral("Stoffstrombilanz                  "));
    HTBitBtn4 = knopf(Panel1, "HTBitBtn4", QStringLiteral("DB komprimieren und schließen"));
    HTBitBtn5 = knopf(Panel1, "HTBitBtn5", QStringLiteral("Info                   "));
    for (THTBitBtn* b : {btnVA, btnFLBilanz, btnDatenNachStoffstromExport, btnHoftorBilanz})
        kl->addWidget(b);
    kl->addStretch(1);
    kl->addWidget(HTBitBtn4);
    kl->addWidget(HTBitBtn5);
    spalten->addWidget(Panel1);

    // Bottom bar.
    auto* pnl6 = panel(this, "pnl6");
    auto* ul = new QHBoxLayout(pnl6);
    auto* pflicht = new QLabel(QStringLiteral("* Pflichtfelder"), pnl6);
    htbtbtnTaschenrechner = knopf(pnl6, "htbtbtnTaschenrechner", QStringLiteral("Taschenrechner"));
    PrintBitBtn1 = new TPrintBitBtn(pnl6);
    PrintBitBtn1->setObjectName(QStringLiteral("PrintBitBtn1"));
    PrintBitBtn1->setText(QStringLiteral("Bildschirmdruck"));
    btnProgrammBeenden = knopf(pnl6, "btnProgrammBeenden", QStringLiteral("beenden"));
    ul->addWidget(pflicht);
    ul->addStretch(1);
    ul->addWidget(htbtbtnTaschenrechner);
    ul->addWidget(PrintBitBtn1);
    ul->addWidget(btnProgrammBeenden);
    grund->addWidget(pnl6);
    // On a screen lower or narrower than the window the columns scroll above
    // the bottom bar, which stays in view.
    Fensterlage::Rollbar(PanelGrund);

    connect(btnVA, &THTBitBtn::OnClick, this, &TMainForm::btnVAClick);
    connect(btnFLBilanz, &THTBitBtn::OnClick, this, &TMainForm::btnFLBilanzClick);
    connect(btnHoftorBilanz, &THTBitBtn::OnClick, this, &TMainForm::btnHoftorBilanzClick);
    connect(btnDatenNachStoffstromExport, &THTBitBtn::OnClick, this, &TMainForm::btnDatenNachStoffstromExportClick);
    connect(HTBitBtn4, &THTBitBtn::OnClick, this, &TMainForm::HTBitBtn4Click);
    connect(HTBitBtn5, &THTBitBtn::OnClick, this, &TMainForm::HTBitBtn5Click);
    connect(htbtbtnTaschenrechner, &THTBitBtn::OnClick, this, [] { TaschenrechnerKopierenProc(); });
    connect(btnProgrammBeenden, &THTBitBtn::OnClick, this, &QWidget::close);
    connect(HTBitBtnBetriebAnlegen, &THTBitBtn::OnClick, this, &TMainForm::HTBitBtnBetriebAnlegenClick);
    connect(HTBitBtnBetriebLoeschen, &THTBitBtn::OnClick, this, &TMainForm::HTBitBtnBetriebLoeschenClick);
    connect(HTBitBtnJahrAnhaengen, &THTBitBtn::OnClick, this, &TMainForm::HTBitBtnJahrAnhaengenClick);
    connect(HTBitBtnJahrLoeschen, &THTBitBtn::OnClick, this, &TMainForm::HTBitBtnJahrLoeschenClick);
}

QWidget* TMainForm::BetriebPanelAufbauen()
{
    auto* w = new QWidget(PanelBetrieb);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    auto* g = new QGridLayout;
    auto* name = textfeld(w, "edtBetriebsname", &dsBetriebe, "Betriebsname");
    auto* strasse = textfeld(w, "edtSitzStrasse", &dsBetriebe, "SitzStrasse");
    auto* plz = textfeld(w, "edtSitzPLZ", &dsBetriebe, "SitzPLZ", cnstFaerbenWenn0orLeer);
    cbbOrt = new THDBLookUpComboBox(w);
    cbbOrt->setObjectName(QStringLiteral("cbbOrt"));
    cbbOrt->setListDataSet(&dsOrt);
    cbbOrt->setKeyField(QStringLiteral("OrtsNr"));
    cbbOrt->setListField(QStringLiteral("Ort"));
    cbbOrt->setDropDownRows(20);
    cbbOrt->setDataSet(&dsBetriebe);
    cbbOrt->setDataField(QStringLiteral("SitzOrtNr"));
    cbbOrt->setFehler_Faerben(cnstFaerbenWenn0orLeer);
    cbbOrtsteil = new THDBLookUpComboBox(w);
    cbbOrtsteil->setObjectName(QStringLiteral("cbbOrtsteil"));
    cbbOrtsteil->setListDataSet(&dsOrtsteil);
    cbbOrtsteil->setKeyField(QStringLiteral("OrtsteilNr"));
    cbbOrtsteil->setListField(QStringLiteral("ORTSTEIL"));
    cbbOrtsteil->setDropDownRows(20);
    cbbOrtsteil->setDataSet(&dsBetriebe);
    cbbOrtsteil->setDataField(QStringLiteral("SitzOrtsTeilNr"));
    cbbOrtsteil->setFehler_Faerben(cnstFaerbenWenn0orLeer);
    auto* telefon = textfeld(w, "edtSitzTelefon", &dsBetriebe, "SitzTelefon");
    auto* email = textfeld(w, "edtSitzEmail", &dsBetriebe, "SitzEmail");
    auto* eu = textfeld(w, "edtEU_NUMMER", &dsBetriebe, "EU_NUMMER", cnstFaerbenWenn0orLeer);
    zeile(g, 0, QStringLiteral("Name des Unternehmens"), name, false);
    zeile(g, 1, QStringLiteral("Straße/Nr."), strasse, false);
    zeile(g, 2, QStringLiteral("PLZ"), plz, true);
    zeile(g, 3, QStringLiteral("Ort"), cbbOrt, true);
    zeile(g, 4, QStringLiteral("Ortsteil"), cbbOrtsteil, true);
    zeile(g, 5, QStringLiteral("Telefon/Fax"), telefon, false);
    zeile(g, 6, QStringLiteral("E-Mail"), email, false);
    zeile(g, 7, QStringLiteral("EU-Betriebsnummer"), eu, true);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    l->addStretch(1);
    edtBetriebsname = name;

    auto* knoepfe = new QHBoxLayout;
    btnBetriebOK = knopf(w, "btnBetriebOK", QStringLiteral("OK"));
    HTBitBtn6 = knopf(w, "HTBitBtn6", QStringLiteral("Abbruch"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnBetriebOK);
    knoepfe->addWidget(HTBitBtn6);
    l->addLayout(knoepfe);
    // OK moves the focus to the farm grid, so leaving the panel saves the farm.
    btnBetriebOK->setZielActivecontrol(DBGridBetriebe);
    connect(btnBetriebOK, &THTBitBtn::OnClick, this, &TMainForm::btnBetriebOKClick);
    connect(HTBitBtn6, &THTBitBtn::OnClick, this, &TMainForm::HTBitBtn6Click);
    connect(cbbOrt, &THDBLookUpComboBox::betreten, this, &TMainForm::cbbOrtEnter);
    connect(cbbOrt, &THDBLookUpComboBox::OnClick, this, &TMainForm::cbbOrtClick);
    connect(cbbOrtsteil, &THDBLookUpComboBox::betreten, this, &TMainForm::cbbOrtsteilEnter);
    connect(cbbOrtsteil, &THDBLookUpComboBox::OnClick, this, &TMainForm::cbbOrtsteilClick);
    connect(cbbOrtsteil, &THDBLookUpComboBox::verlassen, this, &TMainForm::cbbOrtsteilExit);
    return w;
}

QWidget* TMainForm::JahrPanelAufbauen()
{
    auto* w = new QWidget(PanelJahr);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    auto* g = new QGridLayout;
    // Eleven rows and the radio group share the panel's 325 pixels.
    g->setVerticalSpacing(1);
    auto* jahr = zahlfeld(w, "edtDuengejahr", &dsJahr, "Duengejahr", {.typ = dtJahr, .nurLesen = true});
    auto* beginn = zahlfeld(w, "edtBeginDuengejahr", &dsJahr, "BeginDuengejahr", {.typ = dtDatum, .nurLesen = true});
    auto* ende = zahlfeld(w, "edtEndeDuengejahr", &dsJahr, "EndeDuengejahr", {.typ = dtDatum, .nurLesen = true});
    auto* acker = zahlfeld(w, "edtAckerland", &dsJahr, "Ackerland", {.pflicht = true});
    auto* gruen = zahlfeld(w, "edtGruenland", &dsJahr, "Gruenland", {.pflicht = true});
    auto* brache = zahlfeld(w, "edtBrache", &dsJahr, "Brache", {.pflicht = true});
    auto* groesse = zahlfeld(w, "edtBetriebsgroesse", &dsJahr, "Betriebsgroesse", {.nurLesen = true});
    rgBewirtschaftung = new TDBRadioGroupMod(w);
    rgBewirtschaftung->setObjectName(QStringLiteral("rgBewirtschaftung"));
    rgBewirtschaftung->setTitle(QStringLiteral("Bewirtschaftung"));
    rgBewirtschaftung->setItems({QStringLiteral("konventionell"), QStringLiteral("ökologisch")});
    rgBewirtschaftung->setValues({QStringLiteral("1"), QStringLiteral("0")});
    rgBewirtschaftung->setColumns(2);
    rgBewirtschaftung->setDataSet(&dsJahr);
    rgBewirtschaftung->setDataField(QStringLiteral("OEKO_GRUPPE"));
    rgBewirtschaftung->setMinimumHeight(rgBewirtschaftung->sizeHint().height());
    auto* feldfutter = zahlfeld(w, "edtGFFlaecheAckerfutter", &dsJahr, "GFFlaecheAckerfutter", {.pflicht = true});
    auto* dauergruen = zahlfeld(w, "edtGFFlaecheGruenland", &dsJahr, "GFFlaecheGruenland", {.pflicht = true});
    zeile(g, 0, QStringLiteral("Düngejahr"), jahr, false);
    zeile(g, 1, QStringLiteral("Beginn Düngejahr"), beginn, false);
    zeile(g, 2, QStringLiteral("Ende Düngejahr"), ende, false);
    zeile(g, 3, QStringLiteral("Ackerland (ha)"), acker, true);
    zeile(g, 4, QStringLiteral("Grünland (ha)"), gruen, true);
    zeile(g, 5, QStringLiteral("Brache (ha)"), brache, true);
    zeile(g, 6, QStringLiteral("Betriebsgröße (ha LF)"), groesse, false);
    g->addWidget(rgBewirtschaftung, 7, 0, 1, 3);
    auto* ueberschrift = new QLabel(QStringLiteral("Grobfutterflächen für Wiederkäuer"), w);
    ueberschrift->setFont(FensterSchrift(8, true));
    g->addWidget(ueberschrift, 8, 0, 1, 3);
    zeile(g, 9, QStringLiteral("Feldfutter (ha)"), feldfutter, true);
    zeile(g, 10, QStringLiteral("Grünland/Dauergrünland (ha)"), dauergruen, true);
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    l->addStretch(1);
    edtAckerland = acker;

    auto* knoepfe = new QHBoxLayout;
    DBOKBitBtn21 = new TDBOKBitBtn(w);
    DBOKBitBtn21->setObjectName(QStringLiteral("DBOKBitBtn21"));
    DBOKBitBtn21->setText(QStringLiteral("OK"));
    DBOKBitBtn21->setDataSet(&dsJahr);
    DBOKBitBtn21->setReAktion(raSaveOK);
    DBOKBitBtnJahrAbbruch = new TDBOKBitBtn(w);
    DBOKBitBtnJahrAbbruch->setObjectName(QStringLiteral("DBOKBitBtnJahrAbbruch"));
    DBOKBitBtnJahrAbbruch->setDataSet(&dsJahr);
    DBOKBitBtnJahrAbbruch->setReAktion(raCancel);
    DBOKBitBtnJahrAbbruch->setZielActivecontrol(DBGridJahre);
    knoepfe->addStretch(1);
    knoepfe->addWidget(DBOKBitBtn21);
    knoepfe->addWidget(DBOKBitBtnJahrAbbruch);
    l->addLayout(knoepfe);
    connect(DBOKBitBtn21, &THTBitBtn::OnClick, this, &TMainForm::DBOKBitBtn21Click);
    return w;
}

void TMainForm::JahresspaltenEinpassen()
{
    // Each column as wide as its title needs, so the four fit the narrow
    // middle column of the window side by side, titles whole. Measured with
    // the font the header has on the screen (again when the window is first
    // shown); the header draws its title inside a margin on either side.
    std::vector<tv::GitterSpalte> spalten = {{QStringLiteral("BetriebsNr"), QStringLiteral("Betriebs-Nr."), 0, {}},
                                             {QStringLiteral("Duengejahr"), QStringLiteral("Düngejahr"), 0, {}},
                                             {QStringLiteral("BeginDuengejahr"), QStringLiteral("Beginn Düngejahr"), 0, {}},
                                             {QStringLiteral("EndeDuengejahr"), QStringLiteral("Ende Düngejahr"), 0, {}}};
    const QHeaderView* kopf = DBGridJahre->horizontalHeader();
    const QFontMetrics fm(kopf->font());
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 4;
    for (tv::GitterSpalte& s : spalten) {
        const bool datum = s.feld.endsWith(QLatin1String("Duengejahr")) && s.feld != QLatin1String("Duengejahr");
        s.breite = std::max(fm.horizontalAdvance(s.titel), datum ? fm.horizontalAdvance(QStringLiteral("00.00.0000")) : 0)
                   + rand;
    }
    DBGridJahre->setSpalten(std::move(spalten));
}

// --- start-up and shut-down ---------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (gestartet_)
        return;
    gestartet_ = true;
    JahresspaltenEinpassen();
    // After the window is on screen, as the original's FormShow.
    QMetaObject::invokeMethod(this, &TMainForm::Starten, Qt::QueuedConnection);
}

void TMainForm::Starten()
{
    gestartet_ = true;
    if (LaenderPruefung()) {
        startAbgebrochen_ = true;
        close();
        return;
    }
    datenbankVorgefunden_ = QFileInfo(verzeichnis_ + Dateipflege::kDatenbank).isFile();
    // Before anything else: SQLite would play this journal into the shipped
    // file or a restored backup as soon as it lies beside it.
    journalAufbewahrt_ = Dateipflege::JournalOhneDatenbankAufbewahren(verzeichnis_);
    eingerichtet_ = !datenbankVorgefunden_ && QFileInfo(verzeichnis_ + Dateipflege::kAuslieferung).isFile();
    Dateipflege::DatenbankBereitstellen(verzeichnis_);
    conDaten.setExklusiv(true);
    if (conDaten.Connected()) {
        startAbgebrochen_ = true;
        close();
        return;
    }
    {
        TGrussForm gruss(this);
        tv::dialogdienst().zeigeModal(gruss);
    }
    // Full height (the whole window, title bar included), as far as the
    // screen has it; the frame is known by now.
    Fensterlage::Einpassen(this, QSize(kBreite, 768), Fensterlage::Hoehe::MitRahmen);
    Dateipflege::ArchivUmbenennen(verzeichnis_);
    QString fehler;
    try {
        DatenbankOeffnen();
    } catch (const DbError& e) {
        fehler = e.text();
    }
    if (!fehler.isEmpty())
        tv::dialogdienst().fehler(QStringLiteral("Terravimeter"), fehler);
    // Buttons that need the database repeat it: the box cannot be shown again.
    startFehler_ = fehler;
    // Also after an error that came once they were put aside: the start
    // never speaks of them again.
    for (const QString& hinweis : std::exchange(startHinweise_, {}))
        HinweisOK(hinweis);
    if (!fehler.isEmpty())
        return; // the window stays open with its lists closed
    const bool zugestimmt = ZustimmungPruefen();
    // What the start-up itself wrote (the upgrade, the consent) is no change
    // of the user's.
    startAenderungen_ = conDaten.aenderungen();
    if (!zugestimmt) {
        HinweisOK(QStringLiteral("Programm wegen Nichtzustimmung beendet."));
        startAbgebrochen_ = true;
        close();
        return;
    }
    MitMeldung([this] {
        const QVariant betrieb = dsMerk.fieldByName(QStringLiteral("BetriebsNr")).value();
        const QVariant jahr = dsMerk.fieldByName(QStringLiteral("Jahr")).value();
        if (!betrieb.isNull())
            dsBetriebe.locate(QStringLiteral("ID"), betrieb);
        if (!jahr.isNull() && dsJahr.active())
            dsJahr.locate(QStringLiteral("Duengejahr"), jahr);
    });
    TitelSetzen();
}

void TMainForm::DatenbankOeffnen()
{
    if (conDaten.Connected())
        HinweisOK(QStringLiteral("Fehler: Datenbank ist connected"));
    conDaten.setConnected(false);
    // Opening would only say that the file cannot be opened or made; the
    // user needs to know that it is missing and how to get it back, and of
    // any copy newer than the backups before restoring one. The copies stay
    // whole under the names the message gives.
    if (!QFileInfo::exists(verzeichnis_ + Dateipflege::kDatenbank))
        throw DbError(Dateipflege::FehltText(
            verzeichnis_, Dateipflege::Sicherungen(verzeichnis_),
            Dateipflege::KopienPruefen(verzeichnis_, Dateipflege::KopienFinden(verzeichnis_)),
            std::exchange(journalAufbewahrt_, {}), Dateipflege::JournalHeiss(Dateipflege::JournalDatei(verzeichnis_))));
    // Without new files beside it the database cannot save (its journal) and
    // the exit cannot back it up: say so before anything is typed in vain.
    if (!Datenbankpruefung::VerzeichnisBeschreibbar(verzeichnis_))
        throw DbError(Datenbankpruefung::VerzeichnisNichtBeschreibbarText(verzeichnis_));
    conDaten.setDatenbankName(verzeichnis_ + Dateipflege::kDatenbank);
    Verbinden();
    // Another program's file is neither changed by the start-up statements
    // nor counted as opened, so it never pushes a backup out of the chain.
    const QStringList fehlend = Datenbankpruefung::FehlendeTabellen(conDaten);
    if (!fehlend.isEmpty()) {
        conDaten.setConnected(false);
        throw DbError(Datenbankpruefung::FremdeDateiText(conDaten.DatenbankName(), fehlend));
    }
    datenbankGeoeffnet_ = true;
    // Before the start-up statements write to the file: the cleanup compares
    // the leftovers with the database file's last change.
    ResteEntfernen();

    Datenbankaufbau::VorDemMerkLesen(conDaten);
    dsMerk.open();
    if (Datenbankaufbau::UpgradeNoetig(dsMerk.isEmpty() ? 0 : dsMerk.fieldByName(QStringLiteral("VersionNummer")).asInteger(),
                                       dsMerk.isEmpty() ? 0 : dsMerk.fieldByName(QStringLiteral("VersionUnterNummer")).asInteger())) {
        // The upgrade rebuilds tables: no dataset may hold rows of them.
        dsMerk.close();
        Datenbankaufbau::EinmaligesUpgrade(conDaten);
        dsMerk.open();
    }
    Datenbankaufbau::AbfragenErneuern(conDaten);
    try {
        Vorlagekopie::FehlendeZeilenErgaenzen(conDaten);
    } catch (const DbError&) {
        // Housekeeping of the start: the next save of a farm or year copies again.
    }
    dsBetriebe.open();
    dsJahr.open();
    SetzeParameter(dsOrt, QStringLiteral("BLCODE"), FeldTyp::Integer, Datenbankaufbau::kBundesland);
    SetzeParameter(dsOrtsteil, QStringLiteral("BLCODE"), FeldTyp::Integer, Datenbankaufbau::kBundesland);
    dsOrt.open();
    dsOrtsteil.open();
    dsBetriebe.last();
}

void TMainForm::Verbinden()
{
    // SQLite plays a journal left beside the file back as it opens it: right
    // after a kill in a transaction, but a journal of another file (the
    // database replaced by a backup after such a kill) damages it. The copies
    // taken before let the start take such a playback back.
    if (!Dateipflege::EinspielenVorbereiten(verzeichnis_)) {
        conDaten.setConnected(true);
        return;
    }
    QString befund;
    try {
        conDaten.setConnected(true);
        befund = Dateipflege::EingespieltPruefen(conDaten.handle(), verzeichnis_);
    } catch (const DbError& e) {
        // Held by another copy of the program, or not writable: nothing was
        // played back.
        const int art = e.code() & 0xff;
        if (art != SQLITE_CORRUPT && art != SQLITE_NOTADB) {
            Dateipflege::EinspielKopienEntfernen(verzeichnis_);
            throw;
        }
        befund = e.text();
    }
    if (befund.isEmpty())
        return;
    if (!Dateipflege::VorherUnversehrt(verzeichnis_)) {
        // Damaged before the playback as well: there is nothing better to go
        // back to, and the file is treated as any damaged one.
        Dateipflege::EinspielKopienEntfernen(verzeichnis_);
        if (!conDaten.Connected())
            conDaten.setConnected(true);
        return;
    }
    conDaten.setConnected(false);
    const QString journal = Dateipflege::EinspielenZuruecknehmen(verzeichnis_);
    startHinweise_ << Dateipflege::EinspielenZurueckText(verzeichnis_, befund, journal);
    conDaten.setConnected(true);
}

void TMainForm::ResteEntfernen()
{
    // Only now: the exclusive lock keeps out any other copy of the program,
    // so none of these files can belong to a run still writing it (a copy
    // that is refused the database never gets here and removes nothing).
    if (datenbankVorgefunden_) {
        Dateipflege::ResteEntfernen(verzeichnis_, conDaten.handle());
    } else {
        const QStringList neu = Dateipflege::ResteAufbewahren(verzeichnis_);
        // What this start set aside and what earlier ones kept: whoever
        // starts anew from the shipped file needs to know of each.
        QStringList neueNamen, frueher;
        for (const QString& n : neu)
            neueNamen << QFileInfo(n).fileName();
        const QStringList alle = Dateipflege::KopienFinden(verzeichnis_);
        for (const QString& n : alle)
            if (!neueNamen.contains(n))
                frueher << n;
        if (const QStringList sicherungen = Dateipflege::Sicherungen(verzeichnis_); eingerichtet_ && !sicherungen.isEmpty())
            startHinweise_ << Dateipflege::EingerichtetText(verzeichnis_, sicherungen);
        if (!journalAufbewahrt_.isEmpty())
            startHinweise_ << Dateipflege::JournalAufbewahrtText(verzeichnis_, std::exchange(journalAufbewahrt_, {}));
        if (const QString text = Dateipflege::AufbewahrtText(verzeichnis_, Dateipflege::KopienPruefen(verzeichnis_, alle, frueher));
            !text.isEmpty())
            startHinweise_ << text;
    }
    ExportResteEntfernen(verzeichnis_);
    Datenbankpruefung::ProbeResteEntfernen(verzeichnis_);
}

bool TMainForm::ZustimmungPruefen()
{
    auto gueltig = [this] {
        if (!dsMerk.active() || dsMerk.isEmpty())
            return false;
        return Freischaltung::Gueltig(dsMerk.fieldByName(QStringLiteral("FN")).value(),
                                      dsMerk.fieldByName(QStringLiteral("FC")).value(), RechnerKennung());
    };
    if (gueltig())
        return true;
    TFreischaltForm form(dsMerk, this);
    tv::dialogdienst().zeigeModal(form);
    return gueltig();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    Herunterfahren();
    QWidget::closeEvent(e);
}

namespace {
QString grund(const std::exception_ptr& fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const DbError& e) {
        return e.text();
    } catch (...) {
        return QString();
    }
}
} // namespace

QStringList TMainForm::EinstellungenSpeichern()
{
    const QScopedValueRollback zumEnde(speichernZumEnde_, true);
    QStringList nichtGespeichert;
    auto vermerken = [&](const QString& was) {
        const QString warum = grund(std::current_exception());
        nichtGespeichert << (warum.isEmpty() ? was : was + QStringLiteral(":\n") + warum);
    };
    const QString betrieb = dsBetriebe.active() && !dsBetriebe.isEmpty()
                                ? dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString()
                                : QString();
    // A year row that cannot be saved must not cost the farm's edits or the
    // settings row: each save stands on its own.
    for (DbDataSet* ds : {&dsJahr, &dsBetriebe}) {
        try {
            DataSetSpeichern(*ds);
        } catch (...) {
            if (ds == &dsJahr) {
                // The edit may have emptied the year itself: then the stored one names it.
                const bool neu = dsJahr.state() == tv::DsZustand::Insert;
                QString jahr = dsJahr.fieldByName(QStringLiteral("Duengejahr")).asString();
                DataSetAbbrechen(dsJahr);
                if (jahr.isEmpty() && !neu && !dsJahr.isEmpty())
                    jahr = dsJahr.fieldByName(QStringLiteral("Duengejahr")).asString();
                vermerken(QStringLiteral("Die Änderungen am Düngejahr %1 des Betriebs \"%2\"").arg(jahr, betrieb));
            } else {
                vermerken(QStringLiteral("Die Änderungen am Betrieb \"%1\"").arg(betrieb));
                DataSetAbbrechen(dsBetriebe);
            }
        }
    }
    // Whatever was saved since the start, the pending edits just saved
    // included, is the user's; the settings row below is not.
    nutzerGeaendert_ = nutzerGeaendert_ || conDaten.aenderungen() != startAenderungen_;
    try {
        dsMerk.open();
        DataSetEditieren(dsMerk);
        dsMerk.fieldByName(QStringLiteral("BetriebsNr")).setValue(dsBetriebe.isEmpty() ? QVariant() : dsBetriebe.fieldByName(QStringLiteral("ID")).value());
        dsMerk.fieldByName(QStringLiteral("Jahr")).setValue(dsJahr.isEmpty() ? QVariant() : dsJahr.fieldByName(QStringLiteral("Duengejahr")).value());
        DataSetSpeichern(dsMerk);
    } catch (...) {
        vermerken(QStringLiteral("Der zuletzt gewählte Betrieb und das Düngejahr für den nächsten Start"));
        if (dsMerk.active())
            DataSetAbbrechen(dsMerk);
    }
    return nichtGespeichert;
}

void TMainForm::NichtGespeichertMelden(const QStringList& nichtGespeichert)
{
    if (nichtGespeichert.isEmpty())
        return;
    HinweisOK(QStringLiteral("Beim Beenden wurde nicht gespeichert:\n\n") +
              nichtGespeichert.join(QStringLiteral("\n\n")));
}

void TMainForm::AufbewahrtMelden(const QStringList& aufbewahrt)
{
    if (const QString text = Dateipflege::AufbewahrtText(verzeichnis_, Dateipflege::KopienPruefen(verzeichnis_, aufbewahrt));
        !text.isEmpty())
        HinweisOK(text);
}

void TMainForm::Herunterfahren()
{
    if (heruntergefahren_)
        return;
    heruntergefahren_ = true;
    // A failed save ends nothing: the settings row and the backups still
    // follow, and the user learns what was lost.
    if (conDaten.Connected())
        NichtGespeichertMelden(EinstellungenSpeichern());
    // Closing the connection closes every dataset on it; it happens also
    // when saving failed, so the backup copies a closed file.
    conDaten.setConnected(false);
    // The shipped file set up in place of a missing database, and left as it
    // was, holds nothing of the user's: it must not push the user's backups
    // down the chain, where the empty file would be taken for the newest.
    // Only the start that set it up knows it; at a later one it is a file
    // without a farm while the newest backup holds farms.
    const QStringList sicherungen = Dateipflege::Sicherungen(verzeichnis_);
    const bool leerEingerichtet =
        !nutzerGeaendert_ && !sicherungen.isEmpty()
        && (eingerichtet_
            || (Dateipflege::Betriebe(verzeichnis_ + Dateipflege::kDatenbank) == 0
                && Dateipflege::Betriebe(QDir(verzeichnis_).filePath(sicherungen.first())) > 0));
    if (datenbankGeoeffnet_ && !leerEingerichtet) {
        QString befund;
        QStringList aufbewahrt;
        QString fehler;
        Dateipflege::SicherungenRotieren(verzeichnis_, &befund, &aufbewahrt, &fehler);
        if (!befund.isEmpty())
            HinweisOK(Dateipflege::BeschaedigtText(verzeichnis_, befund));
        if (!fehler.isEmpty())
            HinweisOK(Dateipflege::NichtGesichertText(verzeichnis_, fehler));
        AufbewahrtMelden(aufbewahrt);
    }
}

// --- farms and years -----------------------------------------------------------------------

bool TMainForm::DatenbankOffen()
{
    if (conDaten.Connected() && dsBetriebe.active())
        return true;
    // The reason is the start box's first paragraph; the whole box, with
    // its advice on backups and copies, would not fit the screen once more
    // below a sentence of its own.
    const QString grund = startFehler_.section(QStringLiteral("\n\n"), 0, 0);
    QString text = QStringLiteral("Es ist keine Datenbank geöffnet. Beim Programmstart wurde gemeldet:\n\n%1\n\nBitte "
                                  "beenden Sie das Programm, beheben Sie den Grund und starten Sie das Programm neu.")
                       .arg(grund);
    if (grund != startFehler_)
        text += QStringLiteral(" Beim nächsten Start zeigt das Programm die ganze Meldung wieder.");
    HinweisOK(text);
    return false;
}

bool TMainForm::BetriebVorhanden()
{
    if (!DatenbankOffen())
        return false;
    if (dsBetriebe.active() && !dsBetriebe.isEmpty())
        return true;
    HinweisOK(QStringLiteral("Bitte erst einen Betrieb anlegen."));
    return false;
}

bool TMainForm::JahrVorhanden()
{
    if (dsJahr.active() && !dsJahr.isEmpty())
        return true;
    HinweisOK(QStringLiteral("Bitte erst ein Düngejahr anlegen."));
    return false;
}

void TMainForm::TitelSetzen()
{
    if (!dsBetriebe.active() || dsBetriebe.isEmpty()) {
        setWindowTitle(QStringLiteral("Programm Terravimeter"));
        return;
    }
    const QString jahr = dsJahr.active() && !dsJahr.isEmpty()
                             ? dsJahr.fieldByName(QStringLiteral("Duengejahr")).asString()
                             : QString();
    setWindowTitle(QStringLiteral("Programm Terravimeter - Betrieb: ") +
                   dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString() + QStringLiteral(" / Jahr: ") +
                   jahr);
}

void TMainForm::HTBitBtnBetriebAnlegenClick()
{
    if (!DatenbankOffen())
        return;
    MitMeldung([this] {
        dsBetriebe.append();
        if (edtBetriebsname)
            edtBetriebsname->setFocus(Qt::OtherFocusReason);
    });
}

void TMainForm::HTBitBtnBetriebLoeschenClick()
{
    if (!DatenbankOffen() || dsBetriebe.isEmpty())
        return;
    if (!FrageJaNein(QStringLiteral("Betrieb mit allen Daten wirklich löschen?")))
        return;
    // The database removes the farm's rows of every table in the same statement.
    MitMeldung([this] { dsBetriebe.deleteRecord(); });
}

void TMainForm::btnBetriebOKClick()
{
    // Saving happens as the focus leaves the panel; without a database the
    // user learns why nothing is saved.
    DatenbankOffen();
}

void TMainForm::HTBitBtn6Click()
{
    DataSetAbbrechen(dsBetriebe);
    DBGridBetriebe->setFocus(Qt::OtherFocusReason);
}

namespace {
// Rolls back what is still open when the block is left, also by an error.
struct Verwerfen {
    std::optional<tv::DbTransaktion>& t;
    ~Verwerfen() { t.reset(); }
};
} // namespace

void TMainForm::SpeichernBeginnen(Speichervorgang& v, const DbDataSet& ds)
{
    // Inside a caller's transaction the pair is a savepoint of that one.
    v.transaktion.reset();
    v.transaktion.emplace(conDaten);
    v.neu = ds.state() == tv::DsZustand::Insert;
    v.schluessel = ds.fieldByName(v.schluesselFeld).value();
    v.eingaben.clear();
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (const tv::DbField& f = ds.field(i); !f.isCalculated() && !f.readOnly())
            v.eingaben.emplace_back(f.fieldName(), f.value());
}

bool TMainForm::SpeichernAbschliessen(Speichervorgang& v, DbDataSet& ds, const QString& was,
                                      const std::function<void()>& danach)
{
    if (!v.transaktion)
        return true;
    try {
        danach();
        v.transaktion->bestaetigen();
        v.transaktion.reset();
        return true;
    } catch (const DbError& e) {
        // The rollback reads the rows of `ds` again, on the same record
        // where it is still stored.
        v.transaktion.reset();
        if (speichernZumEnde_)
            throw;
        const bool zurueck = MitMeldung([&] {
            if (v.neu) {
                ds.append();
            } else {
                if (ds.isEmpty() || (ds.fieldByName(v.schluesselFeld).value() != v.schluessel
                                     && !ds.locate(v.schluesselFeld, v.schluessel)))
                    return;
                ds.edit();
            }
            // Twice: a field's change handler may set another field (the part
            // of place sets the postcode) that was typed after it.
            for (int lauf = 0; lauf < 2; ++lauf)
                for (const auto& [name, wert] : v.eingaben) {
                    tv::DbField& f = ds.fieldByName(name);
                    if (!(v.neu && wert.isNull()) && (f.value() != wert || f.isNull() != wert.isNull()))
                        f.setValue(wert);
                }
        });
        HinweisOK(was + QStringLiteral(" wurde nicht gespeichert.\n\n") + e.text()
                  + (zurueck && ds.isEditing()
                         ? QStringLiteral("\n\nIhre Eingaben stehen weiter im Formular; speichern Sie sie erneut, "
                                          "sobald der Grund behoben ist.")
                         : QString()));
        return false;
    }
}

void TMainForm::dsBetriebeBeforePost()
{
    dsBetriebe.fieldByName(QStringLiteral("Bundesland")).setAsInteger(Datenbankaufbau::kBundesland);
    SpeichernBeginnen(betriebSpeichern_, dsBetriebe);
}

void TMainForm::dsBetriebeAfterPost()
{
    {
        // An error that leaves here undoes the farm with its copy.
        Verwerfen verwerfen{betriebSpeichern_.transaktion};
        const qlonglong id = dsBetriebe.fieldByName(QStringLiteral("ID")).asInteger();
        if (!SpeichernAbschliessen(betriebSpeichern_, dsBetriebe, QStringLiteral("Der Betrieb"), [&] {
                TWarteForm warte(conDaten, id, this);
                warte.ausfuehren();
            }))
            // The farm is being typed again: whatever saved it (a move in
            // the list, a button) stops here, as after a failed save.
            throw tv::DbAbort();
    }
    TitelSetzen(); // a new name
    TastaturpufferLeeren();
    if (dsJahr.active() && dsJahr.isEmpty())
        JahrErzeugen();
}

void TMainForm::dsBetriebeAfterScroll()
{
    if (!dsJahr.active())
        return;
    SetzeParameter(dsJahr, QStringLiteral("BNr"), FeldTyp::Integer,
                   dsBetriebe.isEmpty() ? QVariant() : dsBetriebe.fieldByName(QStringLiteral("ID")).value());
    dsJahr.requery();
    dsJahr.last(); // its scroll event sets the title
}

void TMainForm::HTBitBtnJahrAnhaengenClick()
{
    // Without a farm there is nothing to attach the year to.
    if (!BetriebVorhanden())
        return;
    MitMeldung([this] {
        // A new farm is saved first, so the year gets its number; that save
        // may already have created the first year.
        const bool ohneJahr = dsJahr.isEmpty();
        if (dsBetriebe.isEditing()) {
            DataSetSpeichern(dsBetriebe);
            if (ohneJahr && !dsJahr.isEmpty())
                return;
        }
        if (dsBetriebe.isEmpty() || dsBetriebe.fieldByName(QStringLiteral("ID")).isNull()) {
            HinweisOK(QStringLiteral("Bitte erst einen Betrieb anlegen."));
            return;
        }
        JahrErzeugen();
    });
}

void TMainForm::JahrErzeugen()
{
    if (erzeugtJahr_)
        return;
    const QScopedValueRollback laeuft(erzeugtJahr_, true);

    DataSetSpeichern(dsJahr);
    const qlonglong betrieb = dsBetriebe.fieldByName(QStringLiteral("ID")).asInteger();
    int jahr = 0;
    if (dsJahr.isEmpty()) {
        TastaturpufferLeeren();
        for (;;) {
            jahr = JahrEingabe(QStringLiteral("Mit welchem Düngejahr wollen Sie beginnen? ") + QStringLiteral("\r\n") +
                               QStringLiteral("(-1 für Abbruch)"));
            if (jahr == -1)
                return;
            if (jahr != 0)
                break;
        }
        QDate beginn;
        for (;;) {
            bool ungueltig = false;
            beginn = DatumEingabe(
                QStringLiteral("Wann soll der Bilanzierungszeitraum für das Düngejahr %1 beginnen?").arg(jahr),
                &ungueltig);
            if (ungueltig)
                return; // the message was shown; no year
            if (Jahresregeln::BeginnZulaessig(beginn, jahr))
                break;
            HinweisOK(Jahresregeln::BeginnAusserhalbText(jahr));
        }
        const int offset = Jahresregeln::OffsetAusBeginn(beginn, jahr);
        // Without the offset the year would get the wrong period.
        if (!SQLAusfuehren(conDaten,
                           QStringLiteral("update Betriebe set DuengejahrOffset = %1 where ID = %2").arg(offset).arg(betrieb)))
            return;
        dsBetriebe.requery();
        if (!dsBetriebe.locate(QStringLiteral("ID"), betrieb))
            return;
    } else {
        dsJahr.last();
        jahr = int(dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger()) + 1;
    }
    const int offset = int(dsBetriebe.fieldByName(QStringLiteral("DuengejahrOffset")).asInteger());
    dsJahr.append();
    dsJahr.fieldByName(QStringLiteral("BetriebsNr")).setAsInteger(betrieb);
    dsJahr.fieldByName(QStringLiteral("Duengejahr")).setAsInteger(jahr);
    dsJahr.fieldByName(QStringLiteral("BeginDuengejahr")).setAsDate(Jahresregeln::PeriodeBeginn(jahr, offset));
    dsJahr.fieldByName(QStringLiteral("EndeDuengejahr")).setAsDate(Jahresregeln::PeriodeEnde(jahr, offset));
    dsJahr.post();
    TitelSetzen();
    if (edtAckerland)
        edtAckerland->setFocus(Qt::OtherFocusReason);
}

void TMainForm::HTBitBtnJahrLoeschenClick()
{
    if (!DatenbankOffen() || !dsJahr.active() || dsJahr.isEmpty())
        return;
    if (!FrageJaNein(QStringLiteral("Jahr wirklich löschen?")))
        return;
    // The database removes the year's items, applied fertilisers and
    // livestock units in the same statement.
    MitMeldung([this] { dsJahr.deleteRecord(); });
}

void TMainForm::DBOKBitBtn21Click()
{
    if (!DatenbankOffen())
        return;
    if (dsJahr.active() && !dsJahr.isEmpty()
        && (dsJahr.fieldByName(QStringLiteral("Ackerland")).isNull() || dsJahr.fieldByName(QStringLiteral("Gruenland")).isNull()
            || dsJahr.fieldByName(QStringLiteral("Brache")).isNull()))
        HinweisOK(QStringLiteral("Bitte geben Sie für Ackerland, Grünland und Brache einen gültigen Wert ein."));
    DBGridJahre->setFocus(Qt::OtherFocusReason);
}

void TMainForm::dsJahrAfterInsert()
{
    dsJahr.fieldByName(QStringLiteral("Tierauswahl")).setAsInteger(3);
}

void TMainForm::dsJahrBeforePost()
{
    dsJahr.fieldByName(QStringLiteral("Betriebsgroesse"))
        .setAsFloat(dsJahr.fieldByName(QStringLiteral("Ackerland")).asFloat() +
                    dsJahr.fieldByName(QStringLiteral("Gruenland")).asFloat());
    SpeichernBeginnen(jahrSpeichern_, dsJahr);
}

void TMainForm::dsJahrAfterPost()
{
    Verwerfen verwerfen{jahrSpeichern_.transaktion};
    const QString sql = Vorlagekopie::TiereGveSql(dsJahr.fieldByName(QStringLiteral("BetriebsNr")).asInteger(),
                                                  dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger());
    if (!SpeichernAbschliessen(jahrSpeichern_, dsJahr, QStringLiteral("Das Düngejahr"), [&] { conDaten.ausfuehren(sql); }))
        throw tv::DbAbort();
}

void TMainForm::dsJahrAfterScroll()
{
    TitelSetzen();
}

// --- places ----------------------------------------------------------------------------------

void TMainForm::BetriebBearbeiten()
{
    // Not DataSetEditieren: it saves a new farm first, and picking its place
    // is part of typing it in, not the end of it (the save runs the template
    // copy and asks for the first year).
    if (!dsBetriebe.isEditing())
        dsBetriebe.edit();
}

void TMainForm::OrtsteilFolgen()
{
    MitMeldung([this] {
        tv::DbField& nr = dsBetriebe.fieldByName(QStringLiteral("SitzOrtsTeilNr"));
        const auto teil = Sitzort::OrtsteilSuchen(conDaten, Datenbankaufbau::kBundesland,
                                                  dsBetriebe.fieldByName(QStringLiteral("SitzOrtNr")).value(), nr.value());
        if (!teil && !nr.isNull()) {
            nr.setValue(QVariant()); // comes back here for name and postcode
            return;
        }
        const auto setzen = [this](const char* feld, const QVariant& wert) {
            tv::DbField& f = dsBetriebe.fieldByName(QString::fromLatin1(feld));
            if (f.value() != wert || f.isNull() != wert.isNull())
                f.setValue(wert);
        };
        setzen("SitzOrtsTeil", teil ? teil->name : QVariant());
        setzen("SitzPLZ", teil ? teil->plz : QVariant());
    });
}

void TMainForm::OrtsteilPruefen()
{
    MitMeldung([this] {
        if (!dsBetriebe.active() || dsBetriebe.isEmpty())
            return;
        tv::DbField& nr = dsBetriebe.fieldByName(QStringLiteral("SitzOrtsTeilNr"));
        if (nr.isNull()
            || Sitzort::OrtsteilSuchen(conDaten, Datenbankaufbau::kBundesland,
                                       dsBetriebe.fieldByName(QStringLiteral("SitzOrtNr")).value(), nr.value()))
            return;
        BetriebBearbeiten();
        nr.setValue(QVariant());
    });
}

void TMainForm::cbbOrtEnter()
{
    cbbOrtClick();
}

void TMainForm::cbbOrtClick()
{
    MitMeldung([this] {
        if (!dsOrt.active() || dsOrt.isEmpty() || !dsBetriebe.active())
            return;
        BetriebBearbeiten();
        dsBetriebe.fieldByName(QStringLiteral("SitzOrt")).setValue(dsOrt.fieldByName(QStringLiteral("Ort")).value());
        dsBetriebe.fieldByName(QStringLiteral("SitzOrtNr")).setValue(dsOrt.fieldByName(QStringLiteral("OrtsNr")).value());
    });
}

void TMainForm::cbbOrtsteilEnter()
{
    MitMeldung([this] {
        if (!dsOrtsteil.active() || !dsBetriebe.active())
            return;
        // A part kept from another place is dropped first, so the box fills in
        // the first part of this place. With no place set the list is empty.
        OrtsteilPruefen();
        const QVariant ort = dsBetriebe.isEmpty() ? QVariant() : dsBetriebe.fieldByName(QStringLiteral("SitzOrtNr")).value();
        dsOrtsteil.setFilter(QStringLiteral("OrtsNr = ") + (ort.isNull() ? QStringLiteral("NULL") : QString::number(ort.toLongLong())));
        dsOrtsteil.setFiltered(true);
    });
}

void TMainForm::cbbOrtsteilClick()
{
    MitMeldung([this] {
        if (!dsOrtsteil.active() || dsOrtsteil.isEmpty() || !dsBetriebe.active())
            return;
        BetriebBearbeiten();
        dsBetriebe.fieldByName(QStringLiteral("SitzOrtsTeilNr")).setValue(dsOrtsteil.fieldByName(QStringLiteral("OrtsteilNr")).value());
        dsBetriebe.fieldByName(QStringLiteral("SitzOrtsTeil")).setValue(dsOrtsteil.fieldByName(QStringLiteral("ORTSTEIL")).value());
        dsBetriebe.fieldByName(QStringLiteral("SitzPLZ")).setValue(dsOrtsteil.fieldByName(QStringLiteral("PLZ")).value());
    });
}

void TMainForm::cbbOrtsteilExit()
{
    MitMeldung([this] {
        if (dsOrtsteil.active())
            dsOrtsteil.setFiltered(false);
    });
}

// --- other windows -----------------------------------------------------------------------------

void TMainForm::btnVAClick()
{
    if (!BetriebVorhanden())
        return;
    Hauptfensterdaten daten{conDaten, dsBetriebe, dsJahr};
    TVorauswahlForm VorauswahlForm(daten, this);
    tv::dialogdienst().zeigeModal(VorauswahlForm);
}

void TMainForm::btnFLBilanzClick()
{
    if (!BetriebVorhanden() || !JahrVorhanden())
        return;
    Hauptfensterdaten haupt{conDaten, dsBetriebe, dsJahr};
    TFlaechenBilanzForm form(haupt, this);
    tv::dialogdienst().zeigeModal(form);
}

void TMainForm::btnHoftorBilanzClick()
{
    if (!BetriebVorhanden() || !JahrVorhanden())
        return;
    Hauptfensterdaten haupt{conDaten, dsBetriebe, dsJahr};
    THoftorBilanzForm form(haupt, this);
    tv::dialogdienst().zeigeModal(form);
}

void TMainForm::btnDatenNachStoffstromExportClick()
{
    if (!BetriebVorhanden() || !JahrVorhanden())
        return;
    if (!FrageJaNein(QStringLiteral("Daten aus Flächenbilanz in Stoffstrombilanz übernehmen?")))
        return;
    const qlonglong f = dsBetriebe.fieldByName(QStringLiteral("ID")).asInteger();
    const qlonglong j = dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger();
    const bool loeschen = FrageJaNein(QStringLiteral("Bereits in Stoffstrombilanz vorhandene Datensätze löschen?"));
    // One whole: a statement that fails (a full disk) must not leave the
    // year's material flow without its old rows and without the new ones,
    // and a crash between them neither. So the first failure undoes all and
    // ends the transfer, against the rule that a failing one-shot statement
    // is shown and the next ones still run.
    try {
        SQLGanzAusfuehren(conDaten, (loeschen ? Uebergabe::LoeschSql(f, j) : QStringList()) + Uebergabe::KopierSql(f, j));
    } catch (const DbError& e) {
        HinweisOK(QStringLiteral("Die Daten wurden nicht in die Stoffstrombilanz übernommen. Es wurde nichts gelöscht "
                                 "und nichts kopiert; die Stoffstrombilanz ist unverändert.\n\n")
                  + e.text());
        return;
    }
    HinweisOK(QStringLiteral("Bitte übernommene Datensätze und Mengen prüfen, weitere Hinweise siehe Bedienungsanleitung."));
}

void TMainForm::HTBitBtn5Click()
{
    THinweisForm info(this);
    tv::dialogdienst().zeigeModal(info);
}

void TMainForm::HTBitBtn4Click()
{
    // Without the program's database there is nothing of its own to compact:
    // a file refused at start stays as it is, and the copies of a missing
    // one are not put aside.
    if (!DatenbankOffen())
        return;
    // Pending edits and the settings row are saved before the file is
    // replaced; the shut-down then finds the connection closed.
    if (conDaten.Connected())
        NichtGespeichertMelden(EinstellungenSpeichern());
    conDaten.setConnected(false);
    const QString datei = verzeichnis_ + Dateipflege::kDatenbank;
    tv::dialogdienst().cursorAn(Qt::BusyCursor);
    QStringList aufbewahrt;
    const QString fehler = Dateipflege::Komprimieren(datei, &aufbewahrt);
    tv::dialogdienst().cursorAus();
    if (!fehler.isEmpty())
        tv::dialogdienst().fehler(QStringLiteral("Terravimeter"),
                                  QStringLiteral("FEHLRER!%1Die Datenbank wurde nicht gepackt!").arg(QStringLiteral("\r\n")));
    AufbewahrtMelden(aufbewahrt);
    close();
}
