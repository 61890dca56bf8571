#include "foundation/dialogs/QtDialogdienst.h"

#include "foundation/controls/Fensterlage.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace tv {

bool QtDialogdienst::frageJaNein(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

void QtDialogdienst::hinweisOK(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void QtDialogdienst::fehler(const QString& titel, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, titel, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

void QtDialogdienst::piepton()
{
    QApplication::beep();
}

int QtDialogdienst::zeigeModal(QDialog& dialog)
{
    Fensterlage::VorDemZeigen(&dialog);
    return dialog.exec();
}

QString QtDialogdienst::dateiSpeichern(QWidget* eltern, const QString& titel, const QString& verzeichnis,
                                       const QString& vorschlag, const QString& filter)
{
    QString start = verzeichnis;
    if (!vorschlag.isEmpty())
        start = verzeichnis.isEmpty() ? vorschlag : verzeichnis + QLatin1Char('/') + vorschlag;
    return QFileDialog::getSaveFileName(eltern, titel, start, filter);
}

bool QtDialogdienst::druckerEinrichten(QPrinter& drucker, QWidget* eltern)
{
    QPrintDialog dialog(&drucker, eltern);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogdienst::zwischenablageSetzen(const QString& text)
{
    if (QClipboard* ablage = QGuiApplication::clipboard())
        ablage->setText(text);
}

bool QtDialogdienst::webseiteOeffnen(const QUrl& adresse)
{
    return QDesktopServices::openUrl(adresse);
}

void QtDialogdienst::cursorAn(Qt::CursorShape form)
{
    // Nested hourglass calls replace the shape instead of stacking it, so
    // one cursorAus always brings the default cursor back.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(form));
    else
        QApplication::setOverrideCursor(QCursor(form));
}

void QtDialogdienst::cursorAus()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace tv
