#pragma once

#include "material_flow_balance/Bilanzseite.h"
#include "material_flow_balance/ZulBilanzwert.h"

#include "foundation/controls/Bilanzfenster.h"
#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <QHash>
#include <QList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

struct Hauptfensterdaten;
class QLabel;
class TDBFlexEdit;
class THDBComboBox;
class THDBLookUpComboBox;
class THPageControl;
class THRadioGroup;
class THTBitBtn;
class TDBRadioGroupMod;
namespace tv {
class DatenGitter;
class ListenSeite;
class TextRaster;
struct GitterSpalte;
} // namespace tv

// The material-flow window: the materials entering and leaving the main
// window's current farm in its current year, one page per material group,
// the livestock units, the pages of the permitted nitrogen balance value and
// the balance page. Figures come from the item calculation
// (Postenberechnung), the livestock-unit sum (Grossvieheinheiten), the
// permitted value (ZulBilanzwert) and the balance page's model (Bilanzseite);
// page rules and copy statements from Stoffstromseiten. This class binds the
// controls and calls them.
class THoftorBilanzForm : public tv::Bilanzfenster {
    Q_OBJECT
public:
    THoftorBilanzForm(Hauptfensterdaten& haupt, QWidget* owner = nullptr);
    ~THoftorBilanzForm() override;

    // The deposition map that "hier" opens through the dialog service.
    static QUrl DepositionsKarte();

    TADODataSetMod dsGaben;
    TADODataSetMod dsGabenEntzuege;
    TADODataSetMod dsKultur;
    TADODataSetMod dsSaatgut;
    TADODataSetMod dsMindung;
    TADODataSetMod dsOrgdung;
    TADODataSetMod dsSonstdung;
    TADODataSetMod dsAndereStoffe;
    TADODataSetMod dsAlleOrgDung;
    TADODataSetMod dsTierErzeugnisse;
    TADODataSetMod dsFutter;
    TADODataSetMod dsTiereGVE;
    TADODataSetMod dsLeguminosen;
    TADODataSetMod dsTiere;
    TADODataSetMod dsDuenger;

    THPageControl* pgcTiere = nullptr;
    THPageControl* pgcSonstDung = nullptr;
    THPageControl* pgcFutter = nullptr;
    THPageControl* pgcBilanzWert = nullptr;

    // Item grids.
    tv::DatenGitter* grdKultur = nullptr;
    tv::DatenGitter* grdSaat = nullptr;
    tv::DatenGitter* grdLegum = nullptr;
    tv::DatenGitter* grdMindung = nullptr;
    tv::DatenGitter* grdTierErzeugnis = nullptr;
    tv::DatenGitter* dbgTiere = nullptr;
    tv::DatenGitter* grdTierdung = nullptr;
    tv::DatenGitter* grdSonstDung = nullptr;
    tv::DatenGitter* grdAnderDung = nullptr;
    tv::DatenGitter* grdFutter = nullptr;
    tv::DatenGitter* grdGrobFutter = nullptr;
    tv::DatenGitter* grdVerluste = nullptr;
    tv::DatenGitter* grdTiereGVE = nullptr;
    // Permitted-value sub-pages.
    tv::DatenGitter* grdTiere = nullptr;
    tv::DatenGitter* DBGrid1 = nullptr;
    tv::DatenGitter* DBGrid2 = nullptr;
    tv::DatenGitter* grdGFTiere = nullptr;
    tv::DatenGitter* DBGrid4 = nullptr;
    tv::DatenGitter* grdDuenger = nullptr;

    // Delete buttons of the items.
    QList<THTBitBtn*> loeschKnoepfe;
    THTBitBtn* btnVerlusteHinzu = nullptr;
    THTBitBtn* HTBitBtn7 = nullptr;  // "weiter zu Tiere"
    THTBitBtn* HTBitBtn5 = nullptr;  // "weiter zu Stoffe"
    THTBitBtn* HTBitBtn11 = nullptr; // "weiter zu Grobfutter"
    THTBitBtn* btnTierProdukteOK = nullptr;
    // Own livestock and applied fertilisers.
    THTBitBtn* btnTierHinzu = nullptr;
    THTBitBtn* HTBitBtn15 = nullptr; // "Tierart löschen"
    THTBitBtn* HTBitBtn12 = nullptr; // "Tierart duplizieren"
    THTBitBtn* btnDuengerHinzu = nullptr;
    THTBitBtn* HTBitBtn20 = nullptr; // "Dünger löschen"
    THTBitBtn* HTBitBtn26 = nullptr; // "Dünger übernehmen"
    THTBitBtn* HTBitBtn34 = nullptr; // "Übergabe an Bilanz"
    THTBitBtn* btnZulBilanzwert = nullptr;

    // Pick lists.
    THDBLookUpComboBox* cbKulturFruchtart = nullptr;
    THDBLookUpComboBox* cbSaatgut = nullptr;
    THDBLookUpComboBox* cbLeguminosenart = nullptr;
    THDBLookUpComboBox* cbMindung = nullptr;
    THDBLookUpComboBox* cbTierErzeugnis = nullptr;
    THDBLookUpComboBox* cbTiere = nullptr;
    THDBLookUpComboBox* cbTierDung = nullptr;
    THDBLookUpComboBox* cbSonstDung = nullptr;
    THDBLookUpComboBox* cbAnderDung = nullptr;
    THDBLookUpComboBox* cbFutter = nullptr;
    THDBLookUpComboBox* cbGrobfutter = nullptr;
    THDBLookUpComboBox* cbbWeideTiere = nullptr;
    THDBLookUpComboBox* cbbDuenger = nullptr;
    THDBComboBox* cbbVerluste = nullptr;
    THDBComboBox* cbLegumAngaben = nullptr;
    TDBRadioGroupMod* rgDuengerHerkunft = nullptr;

    // Animal page.
    TDBFlexEdit* edtTierProdAbfuhr = nullptr;
    TDBFlexEdit* edtTierProdEier = nullptr;
    TDBFlexEdit* edtSchlachtgewicht = nullptr;
    TDBFlexEdit* edtLebendgewichtAb = nullptr;
    TDBFlexEdit* edtAnzahlTiereGVE = nullptr;

    // Permitted value: the nine values as shown.
    QList<QLabel*> lblZulBilanzwert;
    // Balance page.
    tv::TextRaster* StringGridBilanz = nullptr;
    tv::TextRaster* StringGridMJBilanz = nullptr;
    THRadioGroup* rgBilanzwert = nullptr;
    QLabel* LabelBetriebUndJahr = nullptr;
    QLabel* lblBilanzeitraum = nullptr;
    QLabel* lblFlaecheFehlt = nullptr; // shown while the selected year has no area
    THTBitBtn* HTBitBtnDatenExport = nullptr;
    THTBitBtn* HTBitBtnBilanzDrucken = nullptr;
    THTBitBtn* HTButton1 = nullptr; // "hier": the deposition map

    const Stoffstrom::Bilanzseite& bilanzseite() const { return bilanz_; }
    const std::optional<Stoffstrom::ZulBilanzwert>& zulBilanzwert() const { return zulBilanzwert_; }
    int GabenFilterModus() const { return gabenFilterModus_; }
    int GridSchriftgroesse() const { return gridSchriftgroesse_; }

    // Handlers named after component and event.
    void FormShow() override;
    void FormClose() override;
    void SetzeGabenFilter();
    void pgcGrundChange();
    void pgcTiereChange();
    void pgcSonstDungChange();
    void pgcFutterChange();
    void pgcBilanzWertChange();
    void HTBitBtn7Click();
    void HTBitBtn5Click();
    void HTBitBtn11Click();
    void btnGabenHinzuClick(THTBitBtn* knopf) override;
    void cbLegumAngabenClick();
    void cbbVerlusteClick();
    void AktualisiereTierProduktEingabe();
    void SchlachtgewichtSperren();
    void DBFlexEdit84Exit();
    void DBFlexEdit97Exit(bool lebendgewicht);
    void edtSchlachtgewichtExit();
    void btnTierHinzuClick();
    void HTBitBtn12Click();
    void btnDuengerHinzuClick();
    void HTBitBtn26Click();
    void HTBitBtn34Click();
    void btnZulBilanzwertClick();
    void rgBilanzwertClick();
    void HTButton1Click();
    void HTBitBtnDatenExportClick();
    void HTBitBtnBilanzDruckenClick();
    void DBFlexEdit104Exit();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FensterAufbauen();
    QWidget* bauKulturen();
    QWidget* bauSaatgut();
    QWidget* bauLeguminosen();
    QWidget* bauMineralduenger();
    QWidget* bauTiere();
    QWidget* bauTierProdukte();
    QWidget* bauNutztiere();
    QWidget* bauOrgDuenger(int gruppe);
    QWidget* bauSonstDuenger();
    QWidget* bauFutter();
    QWidget* bauGrobfutter();
    QWidget* bauVerluste();
    QWidget* bauTiereGve();
    QWidget* bauZulBilanzwert();
    QWidget* bauTierhaltung();
    QWidget* bauSubstrate();
    QWidget* bauGaerreste();
    QWidget* bauGrobfutterTiere();
    QWidget* bauGrobfutterSaldo();
    QWidget* bauDuenger();
    QWidget* bauZulErgebnis();
    QWidget* bauBilanz();

    void loeschKnopf(tv::ListenSeite* seite, const char* name, const QString& text);
    THDBLookUpComboBox* pickliste(QWidget* eltern, const char* name, TADODataSetMod* liste, const QString& schluessel,
                                  const QString& anzeige);
    void pickKopieren(THDBLookUpComboBox* box);
    void pickGeaendert(THDBLookUpComboBox* box);
    void pickZurueckgenommen(THDBLookUpComboBox* box, tv::DbDataSet& ds);
    void tierKopieren();
    void duengerKopieren();
    void listenFilter(TADODataSetMod& liste, const QString& filter);

    void AlleDatenmengenOeffnen();
    void AlleDatenmengenSchliessen();
    void gabenFilterText(const QString& filter);
    void FehlerfarbenAuffrischen();
    void ZulBilanzwertErmitteln();
    void BilanzAnzeigen();
    void rasterFuellen();
    QVariant feld(const char* name) const;
    void feldSetzen(const char* name, const QVariant& wert);

    Stoffstrom::Bilanzseite bilanz_;
    std::optional<Stoffstrom::ZulBilanzwert> zulBilanzwert_;
    QList<THDBLookUpComboBox*> picklisten_;
    // Key and kind each pick list last copied, so that leaving it copies
    // only when it changed since.
    QHash<THDBLookUpComboBox*, QString> kopiert_;
    // New rows stored by the copy of a picked entry: "Abbruch" drops them.
    NeueZeilen neueZeilen_;
    int gabenFilterModus_ = 0;
    int gridSchriftgroesse_ = 10;
    double gfZuschlag_ = 0;
    bool wahlGesperrt_ = false;
};
