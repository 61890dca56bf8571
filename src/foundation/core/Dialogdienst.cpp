/*
 * Picks the dialog service in force at each call. The service set with setzeDialogdienst wins,
 * then the one from setzeStandardDialogdienst, and without either a windowless fallback logs every
 * text and refuses every request. Both choices are plain global pointers with no locking.
 */
#include "foundation/core/Dialogdienst.h"

#include <QtGlobal>

namespace tv {

namespace {

// Stands in until the program installs its Qt service: no window can be
// shown, so every question is answered No and every text is logged.
class OhneFenster : public Dialogdienst {
public:
    bool frageJaNein(const QString& text) override
    {
        qWarning("Frage ohne Fenster (Nein): %s", qUtf8Printable(text));
        return false;
    }
    void hinweisOK(const QString& text) override { qWarning("Hinweis: %s", qUtf8Printable(text)); }
    void fehler(const QString& titel, const QString& text) override
    {
        qWarning("%s: %s", qUtf8Printable(titel), qUtf8Printable(text));
    }
    void piepton() override {}
    int zeigeModal(QDialog&) override { return 0; }
    QString dateiSpeichern(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    bool druckerEinrichten(QPrinter&, QWidget*) override { return false; }
    void zwischenablageSetzen(const QString&) override {}
    void cursorAn(Qt::CursorShape) override {}
    void cursorAus() override {}
};

Dialogdienst* standardDienst = nullptr;
Dialogdienst* aktuellerDienst = nullptr;

} // namespace

// This is the behaviour for services that do not override it: the address is only logged, and
// false tells the caller to show it to the user instead.
bool Dialogdienst::webseiteOeffnen(const QUrl& adresse)
{
    qWarning("Webseite nicht geöffnet: %s", qUtf8Printable(adresse.toString()));
    return false;
}

Dialogdienst& dialogdienst()
{
    // The fallback is a function-local static, built on the first call, so it exists before any
    // service is set.
    static OhneFenster ohneFenster;
    if (aktuellerDienst)
        return *aktuellerDienst;
    return standardDienst ? *standardDienst : ohneFenster;
}

Dialogdienst* setzeDialogdienst(Dialogdienst* dienst)
{
    // Returning the former service lets a caller, such as a test, put it back afterwards.
    Dialogdienst* alt = aktuellerDienst;
    aktuellerDienst = dienst;
    return alt;
}

void setzeStandardDialogdienst(Dialogdienst* dienst)
{
    standardDienst = dienst;
}

} // namespace tv
