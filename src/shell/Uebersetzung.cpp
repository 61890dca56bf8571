/*
 * Loads Qt's German qtbase translation whatever the system locale is, and installs it in the
 * application.
 */
#include "shell/Uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* QtUebersetzungLaden(QObject* eltern)
{
    auto* uebersetzung = new QTranslator(eltern);
    // German whatever the user's language: the program speaks German only.
    if (!uebersetzung->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(uebersetzung)) {
        // A translator that loaded but could not be installed is freed as well, so nullptr means
        // none was installed.
        delete uebersetzung;
        return nullptr;
    }
    return uebersetzung;
}
