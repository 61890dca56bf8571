#pragma once

#include "foundation/core/EigeneKonstanten.h"
#include "foundation/controls/StringEdit.h"

#include <QString>

#include <stdexcept>

// A digit string outside the 32-bit signed range, the text of a conversion
// that cannot give an Integer.
class TIntegerKonvertierungsfehler : public std::runtime_error {
public:
    explicit TIntegerKonvertierungsfehler(const QString& text);
    QString text() const { return text_; }
    // "'<text>' ist kein gültiger Integerwert"
    QString meldung() const;

private:
    QString text_;
};

// The integer clean-up of the integer inputs: an empty text gives "0"; a "-"
// stays only as the first character and when `ohneVorzeichen` is off; digits
// stay; everything else goes; no digit left gives 0. Throws
// TIntegerKonvertierungsfehler outside the 32-bit signed range.
QString GanzzahlBereinigen(const QString& s, bool ohneVorzeichen);
// The same clean-up without the range check, for a value of any length.
QString GanzzahlZiffern(const QString& s, bool ohneVorzeichen);

// Integer edit: refuses characters other than digits and a leading minus,
// cleans its text on entry and exit, checks a range on exit and takes a
// value from the pocket calculator on "?".
class TIntEdit : public TStringEdit {
    Q_OBJECT
public:
    explicit TIntEdit(QWidget* eltern = nullptr);

    bool IsUnsigned() const { return isUnsigned_; }
    void setIsUnsigned(bool an) { isUnsigned_ = an; }
    int Minwert() const { return minwert_; }
    void setMinwert(int wert) { minwert_ = wert; }
    int MaxWert() const { return maxWert_; }
    void setMaxWert(int wert) { maxWert_ = wert; }
    MinMaxTest IsGrossKleinTest() const { return test_; }
    void setIsGrossKleinTest(MinMaxTest test) { test_ = test; }
    QString IsZuGrossString() const { return zuGross_; }
    void setIsZuGrossString(const QString& text) { zuGross_ = text; }
    QString IsZuKleinString() const { return zuKlein_; }
    void setIsZuKleinString(const QString& text) { zuKlein_ = text; }
    TLeerErlaubt LeerErlaubt() const { return leerErlaubt_; }
    void setLeerErlaubt(TLeerErlaubt wert) { leerErlaubt_ = wert; }

    // GanzzahlBereinigen with this control's IsUnsigned.
    virtual QString Bereinigen(const QString& s) const;

    // Read through Bereinigen (so they throw like it); AsProcent is
    // AsInteger × 0.01 and is written as the value × 100 rounded half to even.
    virtual QString AsString() const;
    virtual int AsInteger() const;
    virtual long double AsProcent() const;
    virtual void setAsString(const QString& wert);
    virtual void setAsInteger(int wert);
    virtual void setAsProcent(long double wert);

    // The range check of the exit; false when the value was refused (rules
    // Grenz and Frag), true otherwise.
    virtual bool Pruefen();

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyPress(QKeyEvent* e, QChar taste) override;
    void KeyDown(QKeyEvent* e) override;

    // `Bereinigen` of the text into the text; false (after the error
    // message) when the text lies outside the Integer range and stays as
    // typed.
    bool TextBereinigen();

private:
    bool isUnsigned_ = false;
    int minwert_ = 0;
    int maxWert_ = 0;
    MinMaxTest test_ = Max_Free_Min_Free;
    QString zuGross_;
    QString zuKlein_;
    TLeerErlaubt leerErlaubt_ = NichtErlaubt;
};
