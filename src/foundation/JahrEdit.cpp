#include "foundation/JahrEdit.h"

#include "foundation/Dialogdienst.h"
#include "foundation/EigeneTools.h"
#include "foundation/Eingabeverhalten.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QLabel>
#include <QPushButton>

#include <cmath>

void TJahrEdit::DoExit()
{
    TIntEdit::DoExit();
    // An empty text that may stay empty is no year 2000.
    if (text().isEmpty() && LeerErlaubt() == Erlaubt)
        return;
    try {
        const int jahr = AsInteger();
        if (jahr == -1 || jahr >= 100)
            return;
        setAsInteger(jahr > 30 ? jahr + 1900 : jahr + 2000);
    } catch (const TIntegerKonvertierungsfehler&) {
        // Reported by the exit of the integer edit; the text stays as typed.
    }
}

int JahrEingabe(const QString& prompt)
{
    tv::Dialogfenster fenster(QApplication::activeWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    fenster.setObjectName(QStringLiteral("Jahreseingabe"));
    fenster.setWindowTitle(QStringLiteral("Jahreseingabe"));

    // Measures in dialog units of the window's font, as the date dialog.
    const QSize einheit = DurchschnittsZeichenbreite(QFontMetrics(fenster.font()));
    auto x = [&](int a) { return static_cast<int>(std::lround(a * einheit.width() / 4.0)); };
    auto y = [&](int b) { return static_cast<int>(std::lround(b * einheit.height() / 8.0)); };

    auto* text = new QLabel(&fenster);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(prompt);
    text->setGeometry(x(8), y(8), x(164), text->heightForWidth(x(164)));

    auto* jahr = new TJahrEdit(&fenster);
    jahr->setObjectName(QStringLiteral("Edit"));
    jahr->setMaxLength(20);
    // Empty stays empty, so that confirming nothing gives 0 and not 2000.
    jahr->setLeerErlaubt(Erlaubt);
    jahr->setGeometry(x(8), text->geometry().bottom() + 1 + 5, x(164), jahr->sizeHint().height());

    // Not the default button: Enter in the year moves here, a second Enter
    // presses it.
    auto* ok = new QPushButton(QStringLiteral("OK"), &fenster);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(x(38), jahr->geometry().bottom() + 1 + 15, x(50), y(14));
    QObject::connect(ok, &QPushButton::clicked, &fenster, &QDialog::accept);

    fenster.setFixedSize(x(180), ok->geometry().bottom() + 1 + 13);
    if (QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        QRect r = fenster.frameGeometry();
        r.moveCenter(bildschirm->availableGeometry().center());
        fenster.move(r.topLeft());
    }
    jahr->setFocus();

    if (tv::dialogdienst().zeigeModal(fenster) != QDialog::Accepted)
        return 0;
    jahr->EingabeAbschliessen();
    if (jahr->text().trimmed().isEmpty())
        return 0;
    try {
        return jahr->AsInteger();
    } catch (const TIntegerKonvertierungsfehler&) {
        return 0;
    }
}
