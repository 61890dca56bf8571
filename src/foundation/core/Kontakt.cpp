/*
 * The contact texts live in one constant built on the first call; each caller gets a reference to
 * that same object.
 */
#include "foundation/core/Kontakt.h"

const Kontakt& KontaktDaten()
{
    static const Kontakt k{
        QStringLiteral("Landesamt für Landwirtschaft und ländliche Räume Ostholm"),
        QStringLiteral("Am Kornspeicher 4, 24999 Ostholm · Telefon 04321 555-0 · Fax 04321 555-199"),
        QStringLiteral("naehrstoffe@lallr.ostholm.example"),
        QStringLiteral("Fachbereich Düngung und Nährstoffmanagement"),
        QStringLiteral("04321 555-210"),
    };
    return k;
}
