#pragma once

#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/ADOModTable.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class TADOPanel;
class THTBitBtn;
class TDBOKBitBtn;
class TPrintBitBtn;
class TSuchEdit;
class THDBLookUpComboBox;
class TDBRadioGroupMod;
namespace tv {
class DatenGitter;
}

// The main window: owns the connection and the farm, year, place and settings
// datasets, runs the start-up when first shown and the shut-down with the
// backup rotation when it closes, and opens every other window.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    // `programmVerzeichnis` holds the database and its backups (ends in "/").
    explicit TMainForm(const QString& programmVerzeichnis, QWidget* eltern = nullptr);
    ~TMainForm() override;

    // The start-up sequence; run once when the window is first shown.
    void Starten();
    // False once a start-up step ended the program (locale, consent).
    bool startAbgebrochen() const { return startAbgebrochen_; }
    // The locale check of the start-up; replaceable for tests.
    std::function<bool()> LaenderPruefung;

    TADOModConnection conDaten;
    tv::DbDataSet dsBetriebe;
    tv::DbDataSet dsJahr;
    TADODataSetMod dsOrt;
    TADODataSetMod dsOrtsteil;
    TADODataSetMod dsMerk;

    // Handlers named after component and event.
    void btnVAClick();
    void btnFLBilanzClick();
    void btnHoftorBilanzClick();
    void btnDatenNachStoffstromExportClick();
    void HTBitBtn4Click();
    void HTBitBtn5Click();
    void HTBitBtnBetriebAnlegenClick();
    void HTBitBtnBetriebLoeschenClick();
    void HTBitBtnJahrAnhaengenClick();
    void HTBitBtnJahrLoeschenClick();
    void DBOKBitBtn21Click();
    void btnBetriebOKClick();
    void HTBitBtn6Click();
    void cbbOrtEnter();
    void cbbOrtClick();
    void cbbOrtsteilEnter();
    void cbbOrtsteilClick();
    void cbbOrtsteilExit();

    // Widgets tests and the other windows reach.
    tv::DatenGitter* DBGridBetriebe;
    tv::DatenGitter* DBGridJahre;
    TADOPanel* PanelBetrieb;
    TADOPanel* PanelJahr;
    TSuchEdit* SuchEdit1;
    THTBitBtn* HTBitBtnBetriebAnlegen;
    THTBitBtn* HTBitBtnBetriebLoeschen;
    THTBitBtn* HTBitBtnJahrAnhaengen;
    THTBitBtn* HTBitBtnJahrLoeschen;
    THTBitBtn* btnVA;
    THTBitBtn* btnFLBilanz;
    THTBitBtn* btnDatenNachStoffstromExport;
    THTBitBtn* btnHoftorBilanz;
    THTBitBtn* HTBitBtn4;
    THTBitBtn* HTBitBtn5;
    THTBitBtn* htbtbtnTaschenrechner;
    TPrintBitBtn* PrintBitBtn1;
    THTBitBtn* btnProgrammBeenden;
    THTBitBtn* btnBetriebOK;
    THTBitBtn* HTBitBtn6;
    TDBOKBitBtn* DBOKBitBtn21;
    TDBOKBitBtn* DBOKBitBtnJahrAbbruch;
    THDBLookUpComboBox* cbbOrt;
    THDBLookUpComboBox* cbbOrtsteil;
    TDBRadioGroupMod* rgBewirtschaftung;
    // The first input of each panel; the year creation moves the focus there.
    QWidget* edtBetriebsname = nullptr;
    QWidget* edtAckerland = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FensterAufbauen();
    QWidget* BetriebPanelAufbauen();
    QWidget* JahrPanelAufbauen();
    void DatasetsEinrichten();
    void JahresspaltenEinpassen();

    void DatenbankOeffnen();
    // Connects to the database file; a journal beside it whose playback
    // damages the file is taken back and put aside.
    void Verbinden();
    // Removes what a killed run of the program left behind; only while the
    // database is held exclusively.
    void ResteEntfernen();
    bool ZustimmungPruefen();
    void Herunterfahren();
    // Saves pending edits and the settings row, each on its own; returns
    // what could not be saved, with the reason, as paragraphs for the user.
    QStringList EinstellungenSpeichern();
    void NichtGespeichertMelden(const QStringList& nichtGespeichert);
    // Tells the user which copies were put aside under new names: they may
    // hold the only data left, and nobody looks for them unasked.
    void AufbewahrtMelden(const QStringList& aufbewahrt);
    void JahrErzeugen();
    void TitelSetzen();
    // True while the database is open; otherwise tells the user so, naming
    // the file. Every button that works on the database asks this first.
    bool DatenbankOffen();
    bool BetriebVorhanden();
    bool JahrVorhanden();
    void BetriebBearbeiten();
    // Name and postcode of the seat's part of place follow its number.
    void OrtsteilFolgen();
    // Clears a part of place that the seat's place does not have.
    void OrtsteilPruefen();

    void dsBetriebeBeforePost();
    void dsBetriebeAfterPost();
    void dsBetriebeAfterScroll();
    void dsJahrAfterInsert();
    void dsJahrBeforePost();
    void dsJahrAfterPost();
    void dsJahrAfterScroll();

    // A farm and its template copy, a year and its livestock-unit rows, are
    // saved together: begun before the row is written, committed after the
    // copy, so a crash in between leaves neither. What was typed is kept
    // until then: a save that fails gives it back to the form.
    struct Speichervorgang {
        QString schluesselFeld; // finds an edited record again
        std::optional<tv::DbTransaktion> transaktion{};
        bool neu = false;
        QVariant schluessel{};
        std::vector<std::pair<QString, QVariant>> eingaben{};
    };
    // Begins the transaction and notes what `ds` is about to save.
    void SpeichernBeginnen(Speichervorgang& v, const tv::DbDataSet& ds);
    // Runs `danach` (the rows that go with the record) and commits it with
    // the record. When either fails, nothing of the save stays, the user is
    // told once, and `ds` holds the record again in insert or edit mode with
    // what was typed, so the user can save again; returns false then.
    bool SpeichernAbschliessen(Speichervorgang& v, tv::DbDataSet& ds, const QString& was,
                               const std::function<void()>& danach);
    Speichervorgang betriebSpeichern_{QStringLiteral("ID")};
    Speichervorgang jahrSpeichern_{QStringLiteral("Duengejahr")};

    QString verzeichnis_;
    bool gestartet_ = false;
    bool startAbgebrochen_ = false;
    // Backups rotate only after a run that opened the database.
    bool datenbankGeoeffnet_ = false;
    // Whether the database file was there before the shipped file could take
    // its place: only then are leftovers of a killed backup or compaction
    // the program's own.
    bool datenbankVorgefunden_ = false;
    // What the start tells once the opening has ended: copies and a
    // journal put aside, the shipped file set up, a playback taken back.
    QStringList startHinweise_;
    // The database's journal that lay without it, under its kept name.
    QString journalAufbewahrt_;
    // Whether this start made the shipped file the database.
    bool eingerichtet_ = false;
    // Why the start opened no database, as it was told.
    QString startFehler_;
    // Rows changed on the connection when the start had ended, and whether
    // the user changed any since.
    std::int64_t startAenderungen_ = 0;
    bool nutzerGeaendert_ = false;
    bool heruntergefahren_ = false;
    bool erzeugtJahr_ = false;
    // While the exit saves: a save that fails is named in the exit's one
    // message, and nothing is given back to a form that is about to go.
    bool speichernZumEnde_ = false;
};
