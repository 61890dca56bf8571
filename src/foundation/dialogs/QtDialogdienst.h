/*
 * Declares the Qt-based dialog service. It overrides each Dialogdienst operation with message
 * boxes, file and print dialogs, the clipboard, the desktop's URL opener and the application's
 * override cursor.
 */
#pragma once

#include "foundation/core/Dialogdienst.h"

namespace tv {

// The implementation the program runs with.
class QtDialogdienst : public Dialogdienst {
public:
    bool frageJaNein(const QString& text) override;
    void hinweisOK(const QString& text) override;
    void fehler(const QString& titel, const QString& text) override;
    void piepton() override;
    // Lets Fensterlage prepare the window before exec and returns exec's result.
    int zeigeModal(QDialog& dialog) override;
    QString dateiSpeichern(QWidget* eltern, const QString& titel, const QString& verzeichnis,
                           const QString& vorschlag, const QString& filter) override;
    bool druckerEinrichten(QPrinter& drucker, QWidget* eltern) override;
    void zwischenablageSetzen(const QString& text) override;
    bool webseiteOeffnen(const QUrl& adresse) override;
    void cursorAn(Qt::CursorShape form) override;
    void cursorAus() override;
};

} // namespace tv
