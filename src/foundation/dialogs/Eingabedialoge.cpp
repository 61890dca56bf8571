/*
 * Provides the run-time input dialogs: a date dialog with a masked line edit and a year dialog
 * with a year edit, both laid out by EingabedialogAnordnen in units derived from the average
 * character size of the window's font. Each dialog runs modally through the dialog service, and
 * its text is read only after it was accepted. A date is parsed with the same separator the mask
 * used, and a year first passes through the edit's exit rules before it is converted.
 */
#include "foundation/dialogs/Eingabedialoge.h"

#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/JahrEdit.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

// ---------------------------------------------------------------------------
// Dialogs

namespace {

// Qt's mask meta characters that would need a backslash as literal text.
QString maskenLiteral(const QString& zeichen)
{
    // A separator that is one of these characters, such as "#", becomes "\#", so the mask keeps it
    // as text rather than reading it as an input position.
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString ergebnis;
    for (const QChar c : zeichen) {
        if (meta.contains(c))
            ergebnis += QLatin1Char('\\');
        ergebnis += c;
    }
    return ergebnis;
}

} // namespace


QPushButton* EingabedialogAnordnen(QDialog& fenster, const QString& prompt, QWidget& eingabe, int eingabeBreite)
{
    // Measures scale with the font: a × X / 4 horizontally, b × Y / 8
    // vertically.
    const QSize zeichen = DurchschnittsZeichenbreite(fenster.fontMetrics());
    // With an average character 8 wide and 16 high, sx(164) = 328 and sy(14) = 28 pixels.
    const auto sx = [&](int a) { return qRound(a * zeichen.width() / 4.0); };
    const auto sy = [&](int b) { return qRound(b * zeichen.height() / 8.0); };

    auto* hinweis = new QLabel(&fenster);
    hinweis->setObjectName(QStringLiteral("lblPrompt"));
    hinweis->setTextFormat(Qt::PlainText);
    hinweis->setWordWrap(true);
    hinweis->setText(prompt);
    // The label's height follows its wrapped text at the fixed width, so a long prompt pushes the
    // input, the button and the window's bottom down.
    hinweis->setGeometry(sx(8), sy(8), sx(164), hinweis->heightForWidth(sx(164)));

    // bottom() + 1 is the first row below a widget, so the gaps are exactly 5, 15 and 13 pixels
    // whatever the font.
    eingabe.setGeometry(sx(8), hinweis->geometry().bottom() + 1 + 5, sx(eingabeBreite), eingabe.sizeHint().height());

    auto* ok = new QPushButton(QStringLiteral("OK"), &fenster);
    ok->setGeometry(sx(38), eingabe.geometry().bottom() + 1 + 15, sx(50), sy(14));
    QObject::connect(ok, &QPushButton::clicked, &fenster, &QDialog::accept);

    // The window's size is fixed first; it is then centred on the primary screen's available area
    // by its frame.
    fenster.setFixedSize(sx(180), ok->geometry().bottom() + 1 + 13);
    if (QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        QRect r = fenster.frameGeometry();
        r.moveCenter(bildschirm->availableGeometry().center());
        fenster.move(r.topLeft());
    }
    eingabe.setFocus();
    return ok;
}

QDate DatumEingabe(const QString& prompt, bool* ungueltig)
{
    if (ungueltig)
        *ungueltig = false;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("DatumEingabe"));
    dialog.setWindowTitle(QStringLiteral("Datumseingabe"));

    // Day and month with an optional first digit, two-digit year; the
    // locale's date separator stays in the text. (Qt's "0" is an optional
    // digit and "9" a required one.)
    QString trenner = LaendereinstellungAus(QLocale()).datum;
    if (trenner.isEmpty() || trenner.contains(QLatin1Char(';'))) // ";" ends a Qt mask
        trenner = QStringLiteral(".");
    const QString t = maskenLiteral(trenner);
    auto* eingabe = new QLineEdit(&dialog);
    eingabe->setObjectName(QStringLiteral("edtDatum"));
    // For a "." separator this gives "09.09.99;_", where unfilled places show as "_".
    eingabe->setInputMask(QStringLiteral("09") + t + QStringLiteral("09") + t + QStringLiteral("99;_"));
    QPushButton* ok = EingabedialogAnordnen(dialog, prompt, *eingabe, 50);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);

    // A cancelled dialog returns a null date without a message and leaves *ungueltig false.
    if (tv::dialogdienst().zeigeModal(dialog) != QDialog::Accepted)
        return {};
    const QString text = eingabe->text();
    // This is parsed with the same separator the mask put into the text, including the "."
    // fallback.
    const QDate datum = DatumAusText(text, trenner);
    if (!datum.isValid()) {
        HinweisOK(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
        if (ungueltig)
            *ungueltig = true;
    }
    return datum;
}

QSize DurchschnittsZeichenbreite(const QFontMetrics& metrik)
{
    const int breite = metrik.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width is averaged over the 52 letters and truncated: a run 420 pixels wide gives 8.
    return QSize(breite / 52, metrik.height());
}

int JahrEingabe(const QString& prompt)
{
    tv::Dialogfenster fenster(QApplication::activeWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    fenster.setObjectName(QStringLiteral("Jahreseingabe"));
    fenster.setWindowTitle(QStringLiteral("Jahreseingabe"));

    auto* jahr = new TJahrEdit(&fenster);
    jahr->setObjectName(QStringLiteral("Edit"));
    jahr->setMaxLength(20);
    // Empty stays empty, so that confirming nothing gives 0 and not 2000.
    jahr->setLeerErlaubt(Erlaubt);
    // Not the default button: Enter in the year moves here, a second Enter
    // presses it.
    QPushButton* ok = EingabedialogAnordnen(fenster, prompt, *jahr, 164);
    ok->setObjectName(QStringLiteral("OKButton"));

    if (tv::dialogdienst().zeigeModal(fenster) != QDialog::Accepted)
        return 0;
    jahr->EingabeAbschliessen();
    // Checked only after EingabeAbschliessen, because the exit rules may change the text.
    if (jahr->text().trimmed().isEmpty())
        return 0;
    try {
        return jahr->AsInteger();
    } catch (const TIntegerKonvertierungsfehler&) {
        return 0;
    }
}
