#pragma once

#include "foundation/DatenEdit.h"
#include "foundation/EigeneKonstanten.h"

#include <QColor>
#include <QString>

// The bound input through which the user types almost every value: it knows
// the kind of value it holds (DatenTyp), filters the keys typed accordingly,
// normalises the text on exit, shows float fields with Genauigkeit decimals,
// checks a range on exit, colours missing values (Fehler_Faerben), has a
// read-only look (RO), follows the shared keyboard model and opens the
// pocket calculator ("?" in numeric inputs) or the date picker ("?" in date
// inputs).
//
// Binding: setDataSet(dataset) and setDataField(field name). Entering the
// control puts the dataset into edit mode when the field can be changed.
// The field receives the value when the control is left (before
// verlassen()) and before the dataset saves the record; Esc always shows the
// field's stored value again.
class TDBFlexEdit : public tv::DatenEdit {
    Q_OBJECT
public:
    explicit TDBFlexEdit(QWidget* eltern = nullptr);

    bool RO() const { return ro_; }
    void setRO(bool ro);
    // The ordinary background of float fields under cnstFaerbenWenn0orLeer
    // and the colour restored when RO is switched off.
    QColor GrundFarbe() const { return grundFarbe_; }
    void setGrundFarbe(const QColor& farbe) { grundFarbe_ = farbe; }
    bool IsUnsigned() const { return isUnsigned_; }
    void setIsUnsigned(bool an) { isUnsigned_ = an; }
    long double Minwert() const { return minwert_; }
    void setMinwert(long double wert) { minwert_ = wert; }
    long double MaxWert() const { return maxWert_; }
    void setMaxWert(long double wert) { maxWert_ = wert; }
    MinMaxTest IsGrossKleinTest() const { return test_; }
    void setIsGrossKleinTest(MinMaxTest test) { test_ = test; }
    int Genauigkeit() const { return genauigkeit_; }
    void setGenauigkeit(int stellen);
    QString IsZuGrossString() const { return zuGross_; }
    void setIsZuGrossString(const QString& text) { zuGross_ = text; }
    QString IsZuKleinString() const { return zuKlein_; }
    void setIsZuKleinString(const QString& text) { zuKlein_ = text; }
    TLeerErlaubt LeerErlaubt() const { return leerErlaubt_; }
    void setLeerErlaubt(TLeerErlaubt wert) { leerErlaubt_ = wert; }
    TDatenTyp DatenTyp() const { return datenTyp_; }
    void setDatenTyp(TDatenTyp typ);
    // Setting it True takes width and DatenTyp from the bound field; it
    // reads False again at once.
    bool Schalter() const { return false; }
    void setSchalter(bool an);
    TFehlerFaeben Fehler_Faerben() const { return fehlerFaerben_; }
    void setFehler_Faerben(TFehlerFaeben modus);

    // Recolours by Fehler_Faerben; nothing without a field.
    void Faerben();

    // The text normalised by DatenTyp (see the .cpp); an empty text when it
    // cannot be converted.
    QString NormierterText(const QString& text) const;
    QString NormierterText() const { return NormierterText(text()); }
    // The normalised text read as a number (0 when it is empty).
    long double Zahlwert() const;
    // Set at each entry: the field can be changed, the control is neither
    // RO nor disabled (and the dataset went into edit mode).
    bool Editierbar() const { return editierbar_; }

protected:
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void KeyDown(QKeyEvent* e) override;
    void KeyPress(QKeyEvent* e, QChar taste) override;
    QString AnzeigeText() const override;
    bool TextSchreiben(const QString& text) override;
    void FeldGezeigt() override;

    void MinMaxPruefen();
    void FeldtypUebernehmen();

private:
    bool istZahl() const { return datenTyp_ == dtInteger || datenTyp_ == dtFloat; }
    void rechnerWert();
    void datumWaehlen();
    void ganzzahlFilter(QKeyEvent* e, QChar taste);
    void kommazahlTaste(QKeyEvent* e, QChar taste);

    bool ro_ = false;
    QColor grundFarbe_;
    bool isUnsigned_ = false;
    long double minwert_ = 0;
    long double maxWert_ = 0;
    MinMaxTest test_ = Max_Free_Min_Free;
    int genauigkeit_ = 2;
    QString zuGross_;
    QString zuKlein_;
    TLeerErlaubt leerErlaubt_ = Erlaubt;
    TDatenTyp datenTyp_ = dtString;
    TFehlerFaeben fehlerFaerben_ = cnstNichtFaeben;
    bool editierbar_ = false;
};
