#pragma once

#include "field_balance/Naehrstoffvergleich.h"

#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/Bilanzfenster.h"
#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <optional>

struct Hauptfensterdaten;
class QLabel;
class QTableWidget;
class TDBFlexEdit;
class THDBComboBox;
class THDBLookUpComboBox;
class THPageControl;
class THTBitBtn;
class TPrintBitBtn;
namespace tv {
class ListenSeite;
class TextRaster;
} // namespace tv

// The field-balance window: the items of the main window's current farm and
// year on one page per item group, and the result page. Figures come from the
// item calculation (Postenberechnung) and the result-page model
// (Naehrstoffvergleich); page rules and copy statements from
// Flaechenbilanzseiten. This class binds the controls and calls them.
class TFlaechenBilanzForm : public tv::Bilanzfenster {
    Q_OBJECT
public:
    TFlaechenBilanzForm(Hauptfensterdaten& haupt, QWidget* owner = nullptr);
    ~TFlaechenBilanzForm() override;

    TADODataSetMod dsGabenEntzuege;
    TADODataSetMod dsKultur;
    TADODataSetMod dsLeguminosen;
    TADODataSetMod dsMinDung;
    TADODataSetMod dsOrgDung;
    TADODataSetMod dsSonstDung;
    TADODataSetMod dsAndereStoffe;
    TADODataSetMod dsTiere;
    TADODataSetMod dsGrobFutter;

    THPageControl* pgcSonstDung = nullptr;
    THPageControl* pgcGrobFutter = nullptr;

    // The item grids, one per page or sub-page.
    tv::DatenGitter* grdKultur = nullptr;
    tv::DatenGitter* grdLegum = nullptr;
    tv::DatenGitter* grdMinDung = nullptr;
    tv::DatenGitter* grdTiere = nullptr;
    tv::DatenGitter* grdOrgDungEigen = nullptr;
    tv::DatenGitter* grdSonstDung = nullptr;
    tv::DatenGitter* grdAnderDung = nullptr;
    tv::DatenGitter* grdGFTiere = nullptr;
    tv::DatenGitter* grdGFutter = nullptr;
    tv::DatenGitter* grdVerluste = nullptr;

    // Add buttons (IntWert = the group), delete buttons.
    THTBitBtn* btnKulturHinzu = nullptr;
    THTBitBtn* btnLeguminoseHinzu = nullptr;
    THTBitBtn* btnMinDungHinzu = nullptr;
    THTBitBtn* btnTiereHinzu = nullptr;
    THTBitBtn* btnOrgDungHinzu = nullptr;
    THTBitBtn* btnSonstDungHinzu = nullptr;
    THTBitBtn* btnAnderDungHinzu = nullptr;
    THTBitBtn* btnGrobfutterHinzu = nullptr;
    THTBitBtn* btnVerlusteHinzu = nullptr;
    QList<THTBitBtn*> loeschKnoepfe;
    THTBitBtn* HTBitBtn16 = nullptr; // "Tierart duplizieren"
    THTBitBtn* HTBitBtn1 = nullptr;  // "weiter zu Zu- und Abfuhr"

    // Pick lists.
    THDBLookUpComboBox* cbbFruchtart = nullptr;
    THDBLookUpComboBox* cbbLeguminosenart = nullptr;
    THDBLookUpComboBox* cbbMinDungArt = nullptr;
    THDBLookUpComboBox* cbbWeideTiere = nullptr;
    THDBLookUpComboBox* cbbODTier = nullptr;
    THDBLookUpComboBox* cbSonstDung = nullptr;
    THDBLookUpComboBox* cbAnderDung = nullptr;
    THDBLookUpComboBox* cbbGrobFutter = nullptr;
    THDBComboBox* cbbVerluste = nullptr;
    THDBComboBox* cbLegumAngaben = nullptr;

    TDBFlexEdit* edtGrobfutterFeldFutter = nullptr;
    TDBFlexEdit* edtGrobfutterGuenland = nullptr;

    // Bottom bar.

    // Result page.
    tv::TextRaster* StringGridBilanz = nullptr;
    tv::TextRaster* StringGridMJVergleich = nullptr;
    QLabel* LabelBetriebUndJahr = nullptr;
    QLabel* lblBilanzeitraum = nullptr;
    QLabel* lblMehrjaehrigerVergleich = nullptr;
    QLabel* lblFlaecheFehlt = nullptr; // shown while the selected year has no area
    THTBitBtn* HTBitBtnDatenExport = nullptr;
    THTBitBtn* HTBitBtnDrucken = nullptr;
    TDBFlexEdit* DBFlexEdit104 = nullptr; // Erstellungsdatum
    // The page as last built, hand edits included; empty before.
    const std::optional<Naehrstoffvergleich>& ergebnis() const { return ergebnis_; }

    int GridSchriftgroesse() const { return gridSchriftgroesse_; }

    // Handlers named after component and event.
    void FormShow() override;
    void FormClose() override;
    void pgcGrundChange();
    void pgcSonstDungChange();
    void pgcGrobFutterChange();
    void HTBitBtn1Click();
    void btnGabenHinzuClick(THTBitBtn* knopf) override;
    void btnGabeLoeschenClick();
    void HTBitBtn16Click();
    void cbbGabenArtExit(THDBLookUpComboBox* liste);
    void cbbFruchtartClick();
    void cbbLeguminosenartClick();
    void cbLegumAngabenClick();
    void cbbVerlusteClick();
    void cbbVerlusteExit();
    void edtSK_HP_GMengeExit();
    void edtSK_HP_MENGEExit();
    void edtSK_NP_GMengeExit();
    void edtSK_NP_MengeExit();
    void edtSK_NP_MengeDblClick();
    void edtSK_NP_GMengeDblClick();
    void DBFlexEdit104Exit();
    void ZeigeNaehrstoffvergleich();
    void HTBitBtnDatenExportClick();
    void HTBitBtnDruckenClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // A new row the copy of a pick stored: "Abbruch" drops it again.
    NeueZeilen neueZeilen_;
    void FensterAufbauen();
    QWidget* bauKulturen();
    QWidget* bauLeguminosen();
    QWidget* bauMinDung();
    QWidget* bauTiere();
    QWidget* bauOrgDung();
    QWidget* bauSonstDung();
    QWidget* bauGrobfutter();
    QWidget* bauVerluste();
    QWidget* bauErgebnis();
    // A list page over the items with its add and delete buttons; `gruppe`
    // is the add button's group, `liste` the pick list it focuses.
    void loeschKnopf(tv::ListenSeite* seite, const char* name, const QString& text);
    THDBLookUpComboBox* pickliste(QWidget* eltern, const char* name, TADODataSetMod* liste, const char* schluessel,
                                  const char* anzeige);

    void AlleDatenmengenOeffnen();
    void AlleDatenmengenSchliessen();
    void filterSetzen(const QString& filter);
    void FehlerfarbenAuffrischen();
    void ergebnisAnzeigen();
    void vergleichTextUebernehmen(int zeile, int spalte, const QString& text);
    QVariant feld(const char* name) const;
    void feldSetzen(const char* name, const QVariant& wert);

    QList<THDBLookUpComboBox*> picklisten_;
    std::optional<Naehrstoffvergleich> ergebnis_;
    int gridSchriftgroesse_ = 10;
    double gfZuschlag_ = 0;
};
