#include "foundation/dialogs/QtDialogdienst.h"

#include "foundation/controls/Fensterlage.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace tv {

namespace {

// A message box grows with its text and would push its buttons off a small
// or scaled screen: a text too tall for the screen goes into a scroll area
// as high as the screen leaves room for, so the box and its buttons stay on
// it. Every box of the service goes through here.
void einpassen(QMessageBox& box)
{
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QWidget* eltern = box.parentWidget();
    QScreen* schirm = eltern ? eltern->screen() : QGuiApplication::primaryScreen();
    if (!text || !box.layout() || !schirm)
        return;
    const QRect frei = schirm->availableGeometry();
    // Room for the title bar, the buttons and the margins around them.
    const int zeile = box.fontMetrics().height();
    const int rest = box.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 6 * zeile;
    // Narrow enough that the box never reaches the width QMessageBox allows.
    const int breite = qMin(frei.width() / 2, 600);
    text->setWordWrap(true);
    const int hoehe = text->heightForWidth(breite);
    if (hoehe + rest <= frei.height())
        return;
    auto* rolle = new QScrollArea(&box);
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delete box.layout()->replaceWidget(text, rolle);
    rolle->setWidget(text);
    rolle->setFixedSize(breite + rolle->verticalScrollBar()->sizeHint().width(),
                        qMax(4 * zeile, frei.height() - rest));
}

} // namespace

bool QtDialogdienst::frageJaNein(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    einpassen(box);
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
    einpassen(box);
    box.exec();
}

void QtDialogdienst::fehler(const QString& titel, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, titel, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    einpassen(box);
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
