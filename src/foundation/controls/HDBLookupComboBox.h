#pragma once

#include "foundation/controls/DatenKombi.h"

#include <QPointer>
#include <QString>
#include <QVariant>

namespace tv {
class DbDataSet;
}

// Bound lookup box: the list comes from a list dataset (KeyField, the value
// stored; ListField, the text shown; one entry per row in the dataset's
// order), the choice is stored in the bound key field of the data dataset.
// The list dataset's current row always stands on the bound key (after a
// pick, a record change or a write of the field), so window code reads the
// other columns of the chosen row from the list dataset.
//
// Entering: betreten() fires first (a window may filter the list here);
// then the row count is lowered to the rows there are, the dataset goes into
// edit mode, an empty field (or a list not standing on a row) gets the key of
// the list's first row, and the list drops down. A pick writes the key at
// once, moves the list dataset there and runs Click(): OnClick() for the
// window, OnIsGeaendert() when the key changed since last remembered, and
// the reset of the chain of Naechstes boxes to their first entries. Leaving:
// verlassen(), then OnIsGeaendert() when the key differs from the one at
// entry (or at the last pick). Esc after a pick brings back the whole row as
// it was at entry (see DatenKombi), key and all.
//
// Binding: setDataSet(data dataset), setDataField(key field name);
// setListDataSet(list dataset), setKeyField(key column), setListField(shown
// column), setDropDownRows(rows).
//
// A list whose rows come from several tables (feeds and roughages) repeats
// keys; setArtFelder(list column, data column) names the kind that tells
// them apart. An entry then matches the row by key and kind (by key alone
// while the row's kind is empty), a pick writes the entry's kind before its
// key, and the list dataset stands on the entry picked, never on another
// entry with the same key.
class THDBLookUpComboBox : public tv::DatenKombi {
    Q_OBJECT
public:
    explicit THDBLookUpComboBox(QWidget* eltern = nullptr);

    tv::DbDataSet* ListDataSet() const;
    void setListDataSet(tv::DbDataSet* ds);
    QString KeyField() const { return schluesselFeld_; }
    void setKeyField(const QString& name);
    QString ListField() const { return listenFeld_; }
    void setListField(const QString& name);
    void setArtFelder(const QString& listenArt, const QString& datenArt);
    int DropDownRows() const { return maxVisibleItems(); }
    void setDropDownRows(int zeilen) { setMaxVisibleItems(zeilen); }

    THDBLookUpComboBox* Naechstes() const { return naechstes_; }
    void setNaechstes(THDBLookUpComboBox* box) { naechstes_ = box; }

    // The key value of the field (null when empty).
    QVariant KeyValue() const;

    // What a pick runs after writing the key (see above); window code may
    // call it as the original's click.
    void Click();

signals:
    void OnClick();
    void OnIsGeaendert(THDBLookUpComboBox* sender);

protected:
    // Fires OnIsGeaendert.
    virtual void IsGeaendert();

    void DoEnter() override;
    void DoExit() override;
    void FeldAnzeigen() override;
    void Gewaehlt(int index) override;
    void EscNehmen() override;
    bool WertGeaendert() const override;
    // betreten() and verlassen() come from inside the entry and exit.
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void listeAufbauen();
    void listeFolgen();
    void aenderungVerfolgen();
    void aufErstenEintrag();
    QVariant ersterSchluessel() const;
    QVariant listenSchluessel() const;
    QString feldText() const;
    // The entry that matches the bound row; -1 for none.
    int passenderEintrag() const;
    bool artSchreiben(int index);

    QPointer<tv::DbDataSet> liste_;
    QString schluesselFeld_;
    QString listenFeld_;
    QString artListe_;
    QString artDaten_;
    QPointer<THDBLookUpComboBox> naechstes_;
    QString schluesselText_;        // the field's text remembered at entry / last click
    QString wertTextBeimEintritt_;  // the key value's text at entry
    QVariant schluesselBeimEintritt_;
    bool imKlick_ = false;
};
