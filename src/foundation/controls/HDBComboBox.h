#pragma once

#include "foundation/controls/DatenKombi.h"

#include <QStringList>

// Bound pick list whose Items are the values stored in the field (codes such
// as "0", "1") and whose AnzeigeListe holds the label shown for each by
// position ("dt FM Haupternteprodukt", "ha Anbaufläche"); items beyond the
// labels show their code. A pick writes the code into the field at once;
// Esc after a pick brings back the row as it was at entry, the item of entry
// with it (and takes the key).
//
// Binding: setDataSet(dataset) and setDataField(field name); setItems and
// setAnzeigeListe (both copied). OnClick() follows each pick by the user,
// after the field was written.
class THDBComboBox : public tv::DatenKombi {
    Q_OBJECT
public:
    explicit THDBComboBox(QWidget* eltern = nullptr);

    QStringList Items() const { return werte_; }
    void setItems(const QStringList& werte);
    QStringList AnzeigeListe() const { return anzeige_; }
    void setAnzeigeListe(const QStringList& zeilen);
    int DropDownCount() const { return maxVisibleItems(); }
    void setDropDownCount(int zeilen) { setMaxVisibleItems(zeilen); }

    // Recolours by Fehler_Faerben; nothing without a field.
    void Faerben() { FarbeNachFeld(); }

signals:
    void OnClick();

protected:
    void DoEnter() override;
    void DoExit() override;
    void FeldAnzeigen() override;
    void Gewaehlt(int index) override;
    void EscNehmen() override;
    bool WertGeaendert() const override;

private:
    void listeAufbauen();
    void aenderungVerfolgen();

    QStringList werte_;
    QStringList anzeige_;
    QString eintrittsText_;
    int eintrittsIndex_ = -1;
};
