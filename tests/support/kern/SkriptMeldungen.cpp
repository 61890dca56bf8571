/*
 * Construction installs this service in place of the current one and destruction restores it, so
 * instances nest. Questions and save dialogs take answers from FIFO queues filled by frage and
 * datei; messages, errors, beeps, clipboard text, addresses and cursor calls are only recorded.
 * Anything the script does not cover goes to ungeskriptet, which fails the test.
 */
#include "support/kern/SkriptMeldungen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

void SkriptMeldungen::ungeskriptet(const std::string& was)
{
    // One counter for all instances, never reset: the limit of 20 spans the whole test run.
    static int anzahl = 0;
    ADD_FAILURE() << "unscripted " << was;
    if (++anzahl >= 20) {
        std::fprintf(stderr, "too many unscripted dialogs; the test stops here\n");
        std::fflush(stderr);
        // _Exit skips destructors and atexit handlers, so no further dialog can open on the way
        // out.
        std::_Exit(1);
    }
}

SkriptMeldungen::SkriptMeldungen()
    : vorher_(tv::setzeDialogdienst(this))
{
}

SkriptMeldungen::~SkriptMeldungen()
{
    // Restored before the check, so the previous service is back even when the check fails.
    tv::setzeDialogdienst(vorher_);
    EXPECT_TRUE(antworten_.empty() && dateien_.empty()) << "scripted answers left over: " << rest();
}

std::string SkriptMeldungen::rest() const
{
    return std::to_string(antworten_.size()) + " questions, " + std::to_string(dateien_.size()) + " files";
}

SkriptMeldungen& SkriptMeldungen::frage(bool antwort, std::optional<QString> erwartet)
{
    antworten_.push_back({antwort, std::move(erwartet)});
    return *this;
}

SkriptMeldungen& SkriptMeldungen::datei(const QString& pfad)
{
    dateien_.push_back(pfad);
    return *this;
}

bool SkriptMeldungen::skriptVerbraucht() const
{
    return antworten_.empty() && dateien_.empty();
}

bool SkriptMeldungen::frageJaNein(const QString& text)
{
    fragen << text;
    if (antworten_.empty()) {
        ungeskriptet("question: " + text.toStdString());
        return false;
    }
    Antwort a = antworten_.front();
    antworten_.pop_front();
    if (a.erwartet) {
        // A mismatch fails the test, yet the scripted answer is still returned.
        EXPECT_EQ(a.erwartet->toStdString(), text.toStdString());
    }
    return a.ja;
}

void SkriptMeldungen::hinweisOK(const QString& text)
{
    hinweise << text;
}

void SkriptMeldungen::fehler(const QString&, const QString& text)
{
    fehlerTexte << text;
}

void SkriptMeldungen::piepton()
{
    ++pieptoene;
}

bool SkriptMeldungen::webseiteOeffnen(const QUrl& adresse)
{
    webseiten << adresse.toString();
    return webseiteGeoeffnet;
}

int SkriptMeldungen::zeigeModal(QDialog&)
{
    ungeskriptet("modal window");
    return 0;
}

QString SkriptMeldungen::dateiSpeichern(QWidget*, const QString&, const QString& verzeichnis,
                                        const QString& vorschlag, const QString&)
{
    // E.g. "/tmp" and "a.csv" record "/tmp/a.csv"; an empty directory records the proposal alone.
    dateiDialoge << (verzeichnis.isEmpty() ? vorschlag : verzeichnis + QLatin1Char('/') + vorschlag);
    if (dateien_.empty()) {
        ungeskriptet("file dialog: " + vorschlag.toStdString());
        return {};
    }
    QString p = dateien_.front();
    dateien_.pop_front();
    return p;
}

bool SkriptMeldungen::druckerEinrichten(QPrinter&, QWidget*)
{
    ungeskriptet("printer dialog");
    return false;
}

void SkriptMeldungen::zwischenablageSetzen(const QString& text)
{
    zwischenablage = text;
}

void SkriptMeldungen::cursorAn(Qt::CursorShape)
{
    ++cursorAnAufrufe;
    cursorAktiv = true;
}

void SkriptMeldungen::cursorAus()
{
    cursorAktiv = false;
}
