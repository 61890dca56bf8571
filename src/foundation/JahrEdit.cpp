#include "foundation/JahrEdit.h"

#include "foundation/Dialogdienst.h"
#include "foundation/EigeneTools.h"
#include "foundation/Eingabeverhalten.h"

#include <QApplication>
#include <QPushButton>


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
    if (jahr->text().trimmed().isEmpty())
        return 0;
    try {
        return jahr->AsInteger();
    } catch (const TIntegerKonvertierungsfehler&) {
        return 0;
    }
}
