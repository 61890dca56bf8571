#include "support/SkriptDialoge.h"

#include <QPrinter>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {
// A program that keeps asking after an unscripted answer (a dialog loop that
// repeats its question) would run until the test's timeout: stop it early.
void ungeskriptet(const std::string& was)
{
    static int anzahl = 0;
    ADD_FAILURE() << "unscripted " << was;
    if (++anzahl >= 20) {
        std::fprintf(stderr, "too many unscripted dialogs; the test stops here\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
}
} // namespace

SkriptDialoge::SkriptDialoge()
    : vorher_(tv::setzeDialogdienst(this))
{
}

SkriptDialoge::~SkriptDialoge()
{
    tv::setzeDialogdienst(vorher_);
    EXPECT_TRUE(skriptVerbraucht()) << "scripted answers left over: " << antworten_.size() << " questions, "
                                    << modale_.size() << " windows, " << dateien_.size() << " files, "
                                    << druckerAntworten_.size() << " printer dialogs";
}

SkriptDialoge& SkriptDialoge::frage(bool antwort, std::optional<QString> erwartet)
{
    antworten_.push_back({antwort, std::move(erwartet)});
    return *this;
}

SkriptDialoge& SkriptDialoge::modal(std::function<int(QDialog&)> handler)
{
    modale_.push_back(std::move(handler));
    return *this;
}

SkriptDialoge& SkriptDialoge::datei(const QString& pfad)
{
    dateien_.push_back(pfad);
    return *this;
}

SkriptDialoge& SkriptDialoge::drucker(bool bestaetigt, const QString& pdf)
{
    druckerAntworten_.push_back({bestaetigt, pdf});
    return *this;
}

bool SkriptDialoge::skriptVerbraucht() const
{
    return antworten_.empty() && modale_.empty() && dateien_.empty() && druckerAntworten_.empty();
}

bool SkriptDialoge::frageJaNein(const QString& text)
{
    fragen << text;
    if (antworten_.empty()) {
        ungeskriptet("question: " + text.toStdString());
        return false;
    }
    Antwort a = antworten_.front();
    antworten_.pop_front();
    if (a.erwartet) {
        EXPECT_EQ(a.erwartet->toStdString(), text.toStdString());
    }
    return a.ja;
}

void SkriptDialoge::hinweisOK(const QString& text)
{
    hinweise << text;
}

void SkriptDialoge::fehler(const QString& titel, const QString& text)
{
    fehlerTexte << text;
}

void SkriptDialoge::piepton()
{
    ++pieptoene;
}

int SkriptDialoge::zeigeModal(QDialog& dialog)
{
    const QString name = dialog.objectName().isEmpty() ? dialog.windowTitle() : dialog.objectName();
    modaleFenster << name;
    if (modale_.empty()) {
        ungeskriptet("modal window: " + name.toStdString());
        return QDialog::Rejected;
    }
    auto handler = std::move(modale_.front());
    modale_.pop_front();
    const int ergebnis = handler(dialog);
    dialog.setResult(ergebnis);
    return ergebnis;
}

QString SkriptDialoge::dateiSpeichern(QWidget*, const QString&, const QString& verzeichnis, const QString& vorschlag,
                                      const QString&)
{
    dateiDialoge << (verzeichnis.isEmpty() ? vorschlag : verzeichnis + QLatin1Char('/') + vorschlag);
    if (dateien_.empty()) {
        ungeskriptet("file dialog: " + vorschlag.toStdString());
        return {};
    }
    QString p = dateien_.front();
    dateien_.pop_front();
    return p;
}

bool SkriptDialoge::druckerEinrichten(QPrinter& drucker, QWidget*)
{
    ++druckerDialoge;
    if (druckerAntworten_.empty()) {
        ungeskriptet("printer dialog");
        return false;
    }
    const auto [bestaetigt, pdf] = druckerAntworten_.front();
    druckerAntworten_.pop_front();
    if (!pdf.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
    }
    return bestaetigt;
}

void SkriptDialoge::zwischenablageSetzen(const QString& text)
{
    zwischenablage = text;
}

void SkriptDialoge::cursorAn(Qt::CursorShape)
{
    ++cursorAnAufrufe;
    cursorAktiv = true;
}

void SkriptDialoge::cursorAus()
{
    cursorAktiv = false;
}
