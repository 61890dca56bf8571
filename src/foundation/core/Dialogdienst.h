#pragma once

#include <QString>
#include <QUrl>
#include <Qt>

class QDialog;
class QPrinter;
class QWidget;

namespace tv {

// Every modal interaction of the program (questions, notices, own modal
// windows, file and printer dialogs) and the few process-wide side effects a
// user sees (beep, clipboard, cursor) go through this one service. The program
// uses the Qt implementation; tests install a scripted one that supplies the
// answers and records every text, so no test can hang on a modal window.
class Dialogdienst {
public:
    virtual ~Dialogdienst() = default;

    // Confirmation box, caption "Bestätigen", buttons "&Ja"/"&Nein", Yes is
    // the default, Esc answers No. True only for Yes.
    virtual bool frageJaNein(const QString& text) = 0;
    // Information box, caption "Informationen", one button "OK".
    virtual void hinweisOK(const QString& text) = 0;
    // Error box with its own caption (used where a notice is not shown
    // through the information box).
    virtual void fehler(const QString& titel, const QString& text) = 0;
    virtual void piepton() = 0;

    // Shows one of the program's own windows modally; returns its result code.
    virtual int zeigeModal(QDialog& dialog) = 0;

    // Save-file dialog; returns the chosen path, or an empty text on cancel.
    virtual QString dateiSpeichern(QWidget* eltern, const QString& titel, const QString& verzeichnis,
                                   const QString& vorschlag, const QString& filter) = 0;
    // Printer set-up dialog; true when the user confirmed it.
    virtual bool druckerEinrichten(QPrinter& drucker, QWidget* eltern) = 0;

    virtual void zwischenablageSetzen(const QString& text) = 0;
    // Opens a web address in the user's browser; false when no browser could
    // be started (the caller then tells the user the address). A service
    // without a desktop opens nothing.
    virtual bool webseiteOeffnen(const QUrl& adresse);
    // Override cursor (hourglass, SQL wait); cursorAus restores the default.
    virtual void cursorAn(Qt::CursorShape form) = 0;
    virtual void cursorAus() = 0;
};

// The service in force: the one installed last, else the program's default.
Dialogdienst& dialogdienst();
// Installs another service and returns the former one; nullptr restores the
// default.
Dialogdienst* setzeDialogdienst(Dialogdienst* dienst);
// The service used when none is installed. The program sets the Qt service
// here at start; without one, questions are answered No and texts go to the
// log, so code without widgets can run on its own.
void setzeStandardDialogdienst(Dialogdienst* dienst);

} // namespace tv
