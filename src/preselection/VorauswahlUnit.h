#pragma once

#include "preselection/Stammlisten.h"

#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/data/ADOModDataSet.h"

#include <QString>

#include <map>
#include <vector>

struct Hauptfensterdaten;
class THDBCheckBox;
class THDBComboBox;
class THDBLookUpComboBox;
class THPageControl;
class THRadioGroup;
class THTBitBtn;
class TPrintBitBtn;
class TSuchEdit;
namespace tv {
class DatenGitter;
class ListenSeite;
}

// The preselection window: per farm, the master lists whose entries the
// balances offer, the farm's own entries and the element/oxide conversions.
// Decisions and figures are in Stammlisten and Umrechnungen; this class
// binds the controls to the lists and calls them.
class TVorauswahlForm : public tv::Dialogfenster {
    Q_OBJECT
public:
    TVorauswahlForm(Hauptfensterdaten& haupt, QWidget* owner = nullptr);
    ~TVorauswahlForm() override;

    // One list page (or sub-page): its list, grid, detail pages and buttons.
    struct Listenseite {
        Vorauswahl::Liste liste;
        TADODataSetMod* ds = nullptr;
        tv::ListenSeite* seite = nullptr;
        tv::DatenGitter* gitter = nullptr;
        // Page 0 shows a shipped entry, page 1 is the form of an own entry;
        // a list with only one of them (other materials, animals) has that
        // one page.
        THPageControl* detail = nullptr;
        TSuchEdit* suche = nullptr;
        std::vector<THTBitBtn*> hinzu;
        THTBitBtn* loeschen = nullptr;
        QWidget* nameFeld = nullptr; // input the focus goes to after adding
        // The form's inputs by their field, where a check sends the user.
        std::map<QString, QWidget*> felder;
        // The buttons that save the form on purpose ("OK", and the feed
        // form's "weiter zu Grobfuttermittel").
        std::vector<THTBitBtn*> speichern;
    };
    Listenseite& seite(Vorauswahl::Liste l) { return seiten_.at(l); }
    TADODataSetMod& liste(Vorauswahl::Liste l) { return *seiten_.at(l).ds; }

    TADODataSetMod dsKulturenVA;
    TADODataSetMod dsLeguminosen;
    TADODataSetMod dsMDVA;
    TADODataSetMod dsODVA;
    TADODataSetMod dsAndere;
    TADODataSetMod dsTiereVA;
    TADODataSetMod dsFuttermittel;
    TADODataSetMod dsGrobFutter;
    TADODataSetMod dsTierProdukte;
    TADODataSetMod dsODEigen;
    TADODataSetMod dsWeideVA; // declared, never opened

    THPageControl* pgcGesamtVA = nullptr;
    THPageControl* pgcFutter = nullptr;
    THRadioGroup* rgKulturOekoKonv = nullptr;
    THRadioGroup* rgDungOekoKonv = nullptr;
    THDBComboBox* cbbTierauswahl = nullptr;
    QWidget* pnlTierauswahl = nullptr; // the animal-list choice "Gruppierung"
    THDBComboBox* cbbVOS_Gruppe = nullptr;
    THDBLookUpComboBox* cbbTaVerf = nullptr;
    THDBComboBox* cbbProduktArt = nullptr;
    THTBitBtn* btnWeiter = nullptr;
    THTBitBtn* btnZurueck = nullptr;
    THTBitBtn* btnBeenden = nullptr;
    THTBitBtn* htbtbtnTaschenrechner = nullptr;
    TPrintBitBtn* PrintBitBtn1 = nullptr;

    // The buttons of a filter bar, in order; IntWert is the group code.
    const std::vector<THTBitBtn*>& filterknoepfe(Vorauswahl::Leiste l) const { return leisten_.at(l); }

    // Handlers named after component and event.
    void FormShow();
    void FormClose();
    void filterKlick(Vorauswahl::Leiste l, THTBitBtn* knopf);
    void rgKulturOekoKonvClick();
    void rgDungOekoKonvClick();
    void DBGrdAuswahlGabenDblClick(Vorauswahl::Liste l);
    // Enter and typed characters on a grid; true when the key was taken.
    bool DBGrdAuswahlGabenKeyPress(Vorauswahl::Liste l, const QString& text, int taste);
    void pgcGesamtVAChange();
    void btnWeiterClick();
    void btnZurueckClick();
    void hinzuKlick(Vorauswahl::Liste l, THTBitBtn* knopf);
    void loeschenKlick(Vorauswahl::Liste l);
    void cbbVOS_GruppeClick();
    void cbbTaVerfEnter();
    void cbbTaVerfClick();
    void cbbTaVerfExit();
    void HTBitBtn1Click();
    // Finishes the own entries being edited in every list, as turning a page
    // or closing the window does; false when the user went back to one.
    bool offeneEintraegeAbschliessen();
    void HTBitBtn4Click();
    void TierAbfrageSetzen();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int ergebnis) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FensterAufbauen();
    void ListenEinrichten();
    QWidget* bauKulturen();
    QWidget* bauLeguminosen();
    QWidget* bauMinDung();
    QWidget* bauOrgDung();
    QWidget* bauAndere();
    QWidget* bauTiere();
    QWidget* bauFutter();
    QWidget* bauTierProdukte();
    // A list page over the list's dataset with its grid columns; the pages
    // fill its head bar and detail pages.
    tv::ListenSeite* listenSeite(Vorauswahl::Liste l, QWidget* eltern);
    void kopfKnoepfe(Vorauswahl::Liste l, const char* hinzuName, const QString& hinzuText, const char* loeschName,
                     const QString& loeschText);
    void suche(Vorauswahl::Liste l);
    void filterLeiste(Vorauswahl::Leiste l, tv::ListenSeite* seite, int zeilen);

    void AlleDatenmengenOeffnen();
    void AlleDatenmengenSchliessen();
    void ReiterVerbergen();
    void zeigeDetail(Vorauswahl::Liste l, bool formular);
    void detailNachZeile(Vorauswahl::Liste l);
    // False when the list's entry being edited could not be finished.
    bool filterSetzen(Vorauswahl::Leiste l, int code);
    void comboFarben();
    void nachDemSpeichern(Vorauswahl::Liste l);
    void verfahrenUebernehmen();
    // BeforePost of an own entry: stores it only whole and under a name of
    // its own (Eigeneintraege); otherwise drops it or sends the user to what
    // is missing.
    void eintragPruefen(Vorauswahl::Liste l);
    bool speichernGewollt(Vorauswahl::Liste l) const;
    // Shows the form of a list with `feld`'s input and puts the focus there.
    void zumFeld(Vorauswahl::Liste l, const QString& feld);
    // The procedure of an own organic fertiliser follows a change of its group.
    void verfahrenNachGruppe();
    qlonglong betrieb() const;

    Hauptfensterdaten& haupt_;
    std::map<Vorauswahl::Liste, Listenseite> seiten_;
    std::map<Vorauswahl::Leiste, std::vector<THTBitBtn*>> leisten_;
    bool geoeffnet_ = false;
    // Values of the row an add button is about to append (its OnNewRecord).
    std::vector<Vorauswahl::Vorgabe> neueWerte_;
    // A selection inverted on a browsing row: no form is being finished.
    bool nurAuswahl_ = false;
    // The window goes away without a chance to ask: an incomplete entry is
    // dropped.
    bool ohneFrage_ = false;
    // The page is turned back to an entry the user returns to.
    bool zurueckBlaettern_ = false;
};
