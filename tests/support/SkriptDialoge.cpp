/*
 * Adds two FIFO queues to the base service, modal-window handlers and printer answers, each used
 * front first by its override; an empty queue fails the test and answers cancel.
 */
#include "support/SkriptDialoge.h"

#include <QPrinter>
#include <gtest/gtest.h>

SkriptDialoge::~SkriptDialoge()
{
    // Checked here before the base destructor checks questions and files and reinstalls the
    // previous service.
    EXPECT_TRUE(modale_.empty() && druckerAntworten_.empty()) << "scripted answers left over: " << rest();
}

std::string SkriptDialoge::rest() const
{
    return SkriptMeldungen::rest() + ", " + std::to_string(modale_.size()) + " windows, "
           + std::to_string(druckerAntworten_.size()) + " printer dialogs";
}

SkriptDialoge& SkriptDialoge::modal(std::function<int(QDialog&)> handler)
{
    modale_.push_back(std::move(handler));
    return *this;
}

SkriptDialoge& SkriptDialoge::drucker(bool bestaetigt, const QString& pdf)
{
    druckerAntworten_.push_back({bestaetigt, pdf});
    return *this;
}

bool SkriptDialoge::skriptVerbraucht() const
{
    return SkriptMeldungen::skriptVerbraucht() && modale_.empty() && druckerAntworten_.empty();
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
    // The handler's code also becomes the dialog's result, so dialog.result() matches the returned
    // value.
    dialog.setResult(ergebnis);
    return ergebnis;
}

bool SkriptDialoge::druckerEinrichten(QPrinter& drucker, QWidget*)
{
    // Counted before the queue check, so unscripted printer dialogs are counted too.
    ++druckerDialoge;
    if (druckerAntworten_.empty()) {
        ungeskriptet("printer dialog");
        return false;
    }
    const auto [bestaetigt, pdf] = druckerAntworten_.front();
    druckerAntworten_.pop_front();
    // An empty path leaves the printer's output as it was.
    if (!pdf.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
    }
    return bestaetigt;
}
