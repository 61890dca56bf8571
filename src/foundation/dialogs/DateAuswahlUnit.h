/*
 * Declares the date picker. Its accessors hand out the child widgets so callers can reach them
 * directly, and Datum and setDatum read and move the calendar that holds the chosen date.
 */
#pragma once

#include "foundation/controls/Eingabeverhalten.h"

#include <QDate>

class QCalendarWidget;
class QComboBox;
class QToolButton;
class THTBitBtn;
class TIntEdit;


// The date picker "BitteDatum auswählen". Its modal result is the chosen
// date's serial day number, or -1 when cancelled.
class TDateAuswahlForm : public tv::Dialogfenster {
    Q_OBJECT
public:
    // `besitzer` is the calling edit.
    explicit TDateAuswahlForm(QWidget* besitzer = nullptr);

    // The calendar is the source of the date; selecting in it directly also updates the head
    // fields through its selectionChanged signal.
    QCalendarWidget* Calendar() const { return calendar_; }
    QComboBox* Monatsbox() const { return monatsbox_; }
    TIntEdit* IntEditTag() const { return intEditTag_; }
    TIntEdit* IntEditJahr() const { return intEditJahr_; }
    THTBitBtn* OKButton() const { return ok_; }
    THTBitBtn* AbbrechenButton() const { return abbrechen_; }
    THTBitBtn* HeuteButton() const { return heute_; }
    // Spin buttons: "up" goes back, "down" forward.
    QToolButton* TagAuf() const { return tagAuf_; }
    QToolButton* TagAb() const { return tagAb_; }
    QToolButton* MonatAuf() const { return monatAuf_; }
    QToolButton* MonatAb() const { return monatAb_; }
    QToolButton* JahrAuf() const { return jahrAuf_; }
    QToolButton* JahrAb() const { return jahrAb_; }

    // Datum reads the calendar's selection. setDatum ignores an invalid date but always refreshes
    // the head fields.
    QDate Datum() const;
    void setDatum(const QDate& datum);

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void felderZeigen();
    void tagUebernehmen();
    void jahrUebernehmen();
    QToolButton* spinKnopf(Qt::ArrowType pfeil, const QString& name);

    // The constructor creates each child widget with the dialog as Qt parent, which then owns it;
    // the pointers are null only before that.
    QCalendarWidget* calendar_ = nullptr;
    QComboBox* monatsbox_ = nullptr;
    TIntEdit* intEditTag_ = nullptr;
    TIntEdit* intEditJahr_ = nullptr;
    THTBitBtn* ok_ = nullptr;
    THTBitBtn* abbrechen_ = nullptr;
    THTBitBtn* heute_ = nullptr;
    QToolButton* tagAuf_ = nullptr;
    QToolButton* tagAb_ = nullptr;
    QToolButton* monatAuf_ = nullptr;
    QToolButton* monatAb_ = nullptr;
    QToolButton* jahrAuf_ = nullptr;
    QToolButton* jahrAb_ = nullptr;
};
