#pragma once

#include "foundation/data/Datenmenge.h"
#include "foundation/core/EigeneKonstanten.h"

#include <QList>
#include <QPointer>
#include <QPushButton>

namespace tv {
class DbDataSet;
}

// The program's ordinary button: two values for the window's code and an
// optional control that gets the focus after a click. Windows connect their
// click handlers to OnClick (not to clicked()), so that a dataset button's
// save or cancel runs before them and the focus hand-over after them.
class THTBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit THTBitBtn(QWidget* eltern = nullptr);
    explicit THTBitBtn(const QString& text, QWidget* eltern = nullptr);

    int IntWert() const { return intWert_; }
    void setIntWert(int w) { intWert_ = w; }
    long double FloatWert() const { return floatWert_; }
    void setFloatWert(long double w) { floatWert_ = w; }
    QWidget* ZielActivecontrol() const { return ziel_; }
    void setZielActivecontrol(QWidget* w) { ziel_ = w; }

    // True while this button is being clicked or is its window's focused
    // control: the button the window's insert and delete rules ask for.
    // Qt's click() does not move the focus, so the focus alone would not
    // tell.
    bool IstAusloeser() const;

signals:
    void OnClick();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Runs before the click handlers of the window; false stops the click.
    virtual bool vorDemKlick() { return true; }

private:
    void geklickt();
    int intWert_ = 0;
    long double floatWert_ = 0;
    QPointer<QWidget> ziel_;
};

// The rule of every item and master list: a new row of `ds` only while one of
// `knoepfe` (the window's add buttons for it) is the trigger; any other insert
// (grid keys, an edit panel or input entered over an empty list) is cancelled
// silently. Sets the dataset's BeforeInsert; a later call replaces the list.
void EinfuegenNurDurch(tv::DbDataSet& ds, const QList<THTBitBtn*>& knoepfe);
// The same for deletes (BeforeDelete), where a window guards them.
void LoeschenNurDurch(tv::DbDataSet& ds, const QList<THTBitBtn*>& knoepfe);

// Button bound to a dataset that saves or cancels the record being edited.
// It never closes its window.
class TDBOKBitBtn : public THTBitBtn {
    Q_OBJECT
public:
    explicit TDBOKBitBtn(QWidget* eltern = nullptr);

    tv::DbDataSet* DataSet() const { return dataSet_; }
    void setDataSet(tv::DbDataSet* ds) { dataSet_ = ds; }
    TOKBitBTNReAktion ReAktion() const { return reaktion_; }
    void setReAktion(TOKBitBTNReAktion r);

protected:
    bool vorDemKlick() override;

private:
    QPointer<tv::DbDataSet> dataSet_;
    TOKBitBTNReAktion reaktion_ = raOK;
};

// True while the focus goes to a cancel button (`raCancel`): an exit handler
// that would store the pending row (a pick list copying its entry) leaves it
// to the button, which drops it.
bool AbbruchFolgt();

