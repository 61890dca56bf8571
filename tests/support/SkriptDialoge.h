#pragma once

#include "foundation/Dialogdienst.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

// Scripted dialog service for tests. Installs itself for its lifetime.
// Questions, modal windows, file and printer dialogs must be answered by the
// script; an unscripted one fails the test and is answered "no"/cancel, so a
// test never waits for a person. Every text shown is recorded.
class SkriptDialoge : public tv::Dialogdienst {
public:
    SkriptDialoge();
    ~SkriptDialoge() override;

    // Script: the next question is answered with `antwort`; with `erwartet`
    // the question's text must match it.
    SkriptDialoge& frage(bool antwort, std::optional<QString> erwartet = std::nullopt);
    // Script: the next modal window is handled by `handler` (it may fill in
    // controls and must return the result code).
    SkriptDialoge& modal(std::function<int(QDialog&)> handler);
    SkriptDialoge& datei(const QString& pfad);
    // A confirmed printer dialog; with `pdf` the printer writes that PDF file.
    SkriptDialoge& drucker(bool bestaetigt, const QString& pdf = {});

    // What was shown.
    QStringList fragen;
    QStringList hinweise;
    QStringList fehlerTexte;
    QStringList modaleFenster; // objectName or window title of each modal window
    QStringList dateiDialoge;  // proposed start path of each save dialog
    QString zwischenablage;
    int pieptoene = 0;
    int druckerDialoge = 0;
    int cursorAnAufrufe = 0;
    bool cursorAktiv = false;

    // Checked by the destructor too: every scripted answer must be used.
    bool skriptVerbraucht() const;

    bool frageJaNein(const QString& text) override;
    void hinweisOK(const QString& text) override;
    void fehler(const QString& titel, const QString& text) override;
    void piepton() override;
    int zeigeModal(QDialog& dialog) override;
    QString dateiSpeichern(QWidget* eltern, const QString& titel, const QString& verzeichnis,
                           const QString& vorschlag, const QString& filter) override;
    bool druckerEinrichten(QPrinter& drucker, QWidget* eltern) override;
    void zwischenablageSetzen(const QString& text) override;
    void cursorAn(Qt::CursorShape form) override;
    void cursorAus() override;

private:
    struct Antwort {
        bool ja;
        std::optional<QString> erwartet;
    };
    std::deque<Antwort> antworten_;
    std::deque<std::function<int(QDialog&)>> modale_;
    std::deque<QString> dateien_;
    std::deque<std::pair<bool, QString>> druckerAntworten_;
    tv::Dialogdienst* vorher_;
};
