#pragma once

#include "support/kern/SkriptMeldungen.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// Scripted dialog service for tests with windows: the questions and file
// dialogs of SkriptMeldungen, and modal windows and printer dialogs too. An
// unscripted one fails the test and is answered cancel.
class SkriptDialoge : public SkriptMeldungen {
public:
    ~SkriptDialoge() override;

    SkriptDialoge& frage(bool antwort, std::optional<QString> erwartet = std::nullopt)
    {
        SkriptMeldungen::frage(antwort, std::move(erwartet));
        return *this;
    }
    SkriptDialoge& datei(const QString& pfad)
    {
        SkriptMeldungen::datei(pfad);
        return *this;
    }
    // Script: the next modal window is handled by `handler` (it may fill in
    // controls and must return the result code).
    SkriptDialoge& modal(std::function<int(QDialog&)> handler);
    // A confirmed printer dialog; with `pdf` the printer writes that PDF file.
    SkriptDialoge& drucker(bool bestaetigt, const QString& pdf = {});

    QStringList modaleFenster; // objectName or window title of each modal window
    int druckerDialoge = 0;

    bool skriptVerbraucht() const override;

    int zeigeModal(QDialog& dialog) override;
    bool druckerEinrichten(QPrinter& drucker, QWidget* eltern) override;

protected:
    std::string rest() const override;

private:
    std::deque<std::function<int(QDialog&)>> modale_;
    std::deque<std::pair<bool, QString>> druckerAntworten_;
};
