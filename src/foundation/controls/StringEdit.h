#pragma once

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/Eingabeverhalten.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QString>

namespace tv {
class DbDataSet;
}

// Single-line text edit with the program's keyboard model: Enter and cursor
// down go to the next control, cursor up to the previous one, Esc brings back
// the text the control had at entry (only when it was changed).
class TStringEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TStringEdit(QWidget* eltern = nullptr);
    ~TStringEdit() override;

    bool RO() const { return ro_; }
    void setRO(bool ro);
    // Kept for the windows that set them; no behaviour.
    int ExcelSpalte() const { return excelSpalte_; }
    void setExcelSpalte(int wert) { excelSpalte_ = wert; }
    int ExcelBlatt() const { return excelBlatt_; }
    void setExcelBlatt(int wert) { excelBlatt_ = wert; }
    RueckSchreibenBeiExit IsRueckschreibenbeiExit() const { return rueckschreiben_; }
    void setIsRueckschreibenbeiExit(RueckSchreibenBeiExit wert) { rueckschreiben_ = wert; }
    // Select the whole text on entry (on by default).
    bool AutoSelect() const { return autoSelect_; }
    void setAutoSelect(bool an) { autoSelect_ = an; }

    // Runs the exit rules now when the control is still entered, for a
    // window that reads the value while the focus is still here.
    void EingabeAbschliessen();

signals:
    // After the control's own entry / exit handling: a real entry, and an
    // exit after which the control is left.
    void betreten();
    void verlassen();

protected:
    // Entry and exit of the control (real focus moves between controls of
    // the window, see tv::Eingabeverhalten).
    virtual void DoEnter();
    virtual void DoExit();
    // After every change of the text, by the user or by code.
    virtual void Change();
    // Key-down handling: keys that type nothing (cursor keys, Delete, ...).
    // Accepting the event swallows the key. Enter and the cursor keys up and
    // down are the keyboard model's and come to neither handler.
    virtual void KeyDown(QKeyEvent* e);
    // Key-press handling: `taste` is the character (Enter '\r', Esc '\x1b',
    // Backspace '\b' or a printable one). Accepting the event swallows it;
    // a key not swallowed goes to the line edit.
    virtual void KeyPress(QKeyEvent* e, QChar taste);

    // Where the caret stands for the key filters: the start of the selection
    // when text is selected.
    int CaretPosition() const;

    tv::Eingabeverhalten& verhalten() { return verhalten_; }

private:
    tv::Eingabeverhalten verhalten_;
    bool ro_ = false;
    int excelSpalte_ = 0;
    int excelBlatt_ = 0;
    RueckSchreibenBeiExit rueckschreiben_ = NichtRueckschreiben;
    bool autoSelect_ = true;
    QColor gespeicherteFarbe_ = tv::FarbeNormal();
};

// Search box: every change of its text moves the dataset to the first record
// whose field SuchFeld matches: equal, equal ignoring case, beginning with
// the text ignoring case, containing it ignoring case. No match beeps. The
// text is emptied when the box is left.
class TSuchEdit : public TStringEdit {
    Q_OBJECT
public:
    explicit TSuchEdit(QWidget* eltern = nullptr);

    tv::DbDataSet* Dataset() const;
    void setDataset(tv::DbDataSet* dataset);
    QString SuchFeld() const { return suchFeld_; }
    void setSuchFeld(const QString& feld) { suchFeld_ = feld; }
    // Room for a few characters: a head bar that has no more room makes its
    // page scroll rather than squeeze the box to a sliver.
    QSize minimumSizeHint() const override;

protected:
    void Change() override;
    void DoExit() override;

private:
    QPointer<tv::DbDataSet> dataset_;
    QString suchFeld_;
};
