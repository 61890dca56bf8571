#pragma once

#include "foundation/controls/Eingabeverhalten.h"

#include <QString>

class QLineEdit;
class QPushButton;

// The pocket calculator's arithmetic without the window: every key goes
// through Taste, the window shows Anzeige after each one.
class TRechenwerk {
public:
    // Key codes: the characters '0'..'9', ',' (also '.'), '_' (sign), '+',
    // '-', '*', '/', '%', '=', '\r' (Enter), 'C', '\b' (Backspace), 'P'
    // (Pi), and for the buttons without a character these codes:
    enum : int {
        TasteRND = 0x100,
        TasteRD2,
        TasteWurzel,
        TasteQuadrat,
        TasteKehrwert,
        TasteMC,
        TasteMR,
        TasteXM,
        TasteMPlus,
        TasteMMinus,
        TasteEinfuegen,
        TasteEnde,
    };
    enum class Folge { Weiter, Uebernehmen, Schliessen };

    TRechenwerk() { Start(); }
    // State when the window is shown: everything 0, then "C".
    void Start();
    Folge Taste(int taste);

    // "M " when the memory is not 0, else two blanks; the sign when it is
    // "-"; the display text.
    QString Anzeige() const;
    // The number shown: sign and display text read as a number (0 when the
    // text is no number).
    long double Zahl() const;

    QString Display() const { return display_; }
    bool Fehler() const { return zustand_ == Zustand::Fehler; }
    long double Akkumulator() const { return akku_; }
    long double Speicher() const { return speicher_; }
    long double Ergebnis() const { return ergebnis_; }

private:
    enum class Zustand { Ergebnis = 0, Eingabe = 1, Fehler = 2 };
    void zahlBeginnen();
    void zeige(long double x);
    void fehler();
    void operatorSchritt(int taste);

    QString display_;
    bool minus_ = false;
    Zustand zustand_ = Zustand::Ergebnis;
    int operator_ = 0; // pending operator key, 0 = none
    long double akku_ = 0;
    long double speicher_ = 0;
    long double ergebnis_ = 0;
};

// The window "Taschenrechner". BitBtn1 ("Einfügen") is hidden until the
// caller shows it or captions it "Kopieren"; after the window closes the
// caller reads Ergebnis.
class TCalkForm : public tv::Dialogfenster {
    Q_OBJECT
public:
    explicit TCalkForm(QWidget* eltern = nullptr);

    QPushButton* BitBtn1() const { return bitBtn1_; }
    QPushButton* ButtonEqual() const { return buttonEqual_; }
    QLineEdit* ZahlEdit() const { return zahlEdit_; }
    // The value taken with "Einfügen"/"Kopieren" (or Insert); 0 until then.
    long double Ergebnis() const { return werk_.Ergebnis(); }
    // True when the window was closed by "Einfügen"/"Kopieren" (or Insert).
    bool Uebernommen() const { return uebernommen_; }
    const TRechenwerk& Rechenwerk() const { return werk_; }

    void Taste(int taste);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPushButton* knopf(const QString& text, int taste, int zeile, int spalte, int breite = 1);

    TRechenwerk werk_;
    QLineEdit* zahlEdit_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* buttonEqual_ = nullptr;
    bool uebernommen_ = false;
};

// The two hook targets through which every window reaches the calculator.
// TaschenrechnerWert returns the value taken ("Einfügen"), 0 for none;
// TaschenrechnerKopieren puts the value with four decimals on the clipboard
// when the user chose "Kopieren".
long double TaschenrechnerWert();
void TaschenrechnerKopieren();
