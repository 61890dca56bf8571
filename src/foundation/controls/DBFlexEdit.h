#pragma once

#include "foundation/controls/DatenEdit.h"
#include "foundation/core/EigeneKonstanten.h"

#include <QSize>
#include <QString>

#include <optional>

// The bound input through which the user types almost every value: it knows
// the kind of value it holds (DatenTyp), filters the keys typed accordingly,
// normalises the text on exit, shows float fields with Genauigkeit decimals,
// checks a range on exit, colours missing values (Fehler_Faerben), has a
// read-only look (RO, GrundFarbe; see tv::DatenEdit), follows the shared
// keyboard model and opens the pocket calculator ("?" in numeric inputs) or
// the date picker ("?" in date inputs).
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

    // Recolours by Fehler_Faerben: as every bound edit, but GrundFarbe is
    // the ordinary colour of float fields under cnstFaerbenWenn0orLeer only,
    // white elsewhere. Nothing without a field.
    void Faerben() override;

    // The text normalised by DatenTyp (see the .cpp); an empty text when it
    // cannot be converted.
    QString NormierterText(const QString& text) const;
    QString NormierterText() const { return NormierterText(text()); }
    // The normalised text read as a number (0 when it is empty).
    long double Zahlwert() const;
    // A number text as typed, read for the range check: cleaned as the
    // normalisation does but keeping a leading "-" whatever IsUnsigned says
    // and with no Integer limit (an infinity when it is too long to read).
    // Nothing for texts that are not numbers (dtString, dtDatum, dtJahr).
    std::optional<long double> GetippterWert(const QString& text) const;
    // Set at each entry: the field can be changed, the control is neither
    // RO nor disabled (and the dataset went into edit mode).
    bool Editierbar() const { return editierbar_; }

    // A number input squeezed by its layout (a page at its smallest on a
    // small or scaled screen) still shows a figure of six digits before the
    // comma whole: cut at the left, 117,0 would read 17,0.
    QSize minimumSizeHint() const override;

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(QKeyEvent* e) override;
    void KeyPress(QKeyEvent* e, QChar taste) override;
    QString AnzeigeText() const override;
    bool TextSchreiben(const QString& text) override;

    // The range check of the exit; `getippt`, when given, is the value
    // that counts until a bound corrects it (see GetippterWert).
    void MinMaxPruefen(std::optional<long double> getippt = std::nullopt);
    void FeldtypUebernehmen();

private:
    bool istZahl() const { return datenTyp_ == dtInteger || datenTyp_ == dtFloat; }
    void rechnerWert();
    void datumWaehlen();
    void ganzzahlFilter(QKeyEvent* e, QChar taste);
    void kommazahlTaste(QKeyEvent* e, QChar taste);

    bool isUnsigned_ = false;
    long double minwert_ = 0;
    long double maxWert_ = 0;
    MinMaxTest test_ = Max_Free_Min_Free;
    int genauigkeit_ = 2;
    QString zuGross_;
    QString zuKlein_;
    TLeerErlaubt leerErlaubt_ = Erlaubt;
    TDatenTyp datenTyp_ = dtString;
    bool editierbar_ = false;
};
