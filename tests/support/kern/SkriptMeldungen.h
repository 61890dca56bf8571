#pragma once

#include "foundation/core/Dialogdienst.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <string>

// Scripted dialog service for tests without widgets. Installs itself for its
// lifetime. Questions and file dialogs must be answered by the script; an
// unscripted one, and every modal window or printer dialog, fails the test
// and is answered "no"/cancel, so a test never waits for a person. Every text
// shown is recorded.
class SkriptMeldungen : public tv::Dialogdienst {
public:
    SkriptMeldungen();
    ~SkriptMeldungen() override;

    // Script: the next question is answered with `antwort`; with `erwartet`
    // the question's text must match it.
    SkriptMeldungen& frage(bool antwort, std::optional<QString> erwartet = std::nullopt);
    SkriptMeldungen& datei(const QString& pfad);

    // What was shown.
    QStringList fragen;
    QStringList hinweise;
    QStringList fehlerTexte;
    QStringList dateiDialoge; // proposed start path of each save dialog
    QString zwischenablage;
    int pieptoene = 0;
    QStringList webseiten;            // every address asked to open
    bool webseiteGeoeffnet = true;    // the answer: a browser was started
    int cursorAnAufrufe = 0;
    bool cursorAktiv = false;

    // Checked by the destructor too: every scripted answer must be used.
    virtual bool skriptVerbraucht() const;

    bool frageJaNein(const QString& text) override;
    void hinweisOK(const QString& text) override;
    void fehler(const QString& titel, const QString& text) override;
    void piepton() override;
    int zeigeModal(QDialog& dialog) override;
    QString dateiSpeichern(QWidget* eltern, const QString& titel, const QString& verzeichnis,
                           const QString& vorschlag, const QString& filter) override;
    bool druckerEinrichten(QPrinter& drucker, QWidget* eltern) override;
    void zwischenablageSetzen(const QString& text) override;
    // Never starts a browser: records the address and answers as scripted.
    bool webseiteOeffnen(const QUrl& adresse) override;
    void cursorAn(Qt::CursorShape form) override;
    void cursorAus() override;

protected:
    // Fails the test; a program that keeps asking after an unscripted answer
    // is stopped early instead of running into the test's timeout.
    static void ungeskriptet(const std::string& was);
    // What is left over, for the destructor's message.
    virtual std::string rest() const;

private:
    struct Antwort {
        bool ja;
        std::optional<QString> erwartet;
    };
    std::deque<Antwort> antworten_;
    std::deque<QString> dateien_;
    tv::Dialogdienst* vorher_;
};
