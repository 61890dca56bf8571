/*
 * Turns an SQLite result code into the German sentence a user reads, and can append the engine's
 * own message after it. DatenbankmeldungSatz first matches the exact extended constraint codes,
 * then falls back to the primary code held in the low byte. Datenbankmeldung puts that sentence
 * first and adds the engine's text only when the text has content.
 */
#include "foundation/data/Datenbankmeldung.h"

#include <sqlite3.h>

namespace tv {

QString DatenbankmeldungSatz(int code)
{
    // Extended codes are checked first because they name the exact constraint. A unique violation,
    // for example, carries the primary SQLITE_CONSTRAINT in its low byte, so without this switch
    // it would only get the general constraint sentence.
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return QStringLiteral("Ein Datensatz mit diesem Schlüssel ist bereits vorhanden.");
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("Ein Feld, das einen Wert braucht, ist leer.");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return QStringLiteral("Der Datensatz verweist auf einen Datensatz, den es nicht gibt, "
                              "oder andere Datensätze verweisen noch auf ihn.");
    case SQLITE_CONSTRAINT_CHECK:
        return QStringLiteral("Ein Wert liegt außerhalb dessen, was die Datenbank erlaubt.");
    case SQLITE_CONSTRAINT_TRIGGER:
        return QStringLiteral("Die Datenbank lässt diese Änderung nicht zu.");
    default:
        break;
    }
    // The low eight bits are the primary result code, so every extended variant of busy, I/O
    // error, cantopen and the other families lands in its family's case here.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Die Datenbank ist gesperrt: ein anderes Programm verwendet sie gerade.");
    case SQLITE_READONLY:
        return QStringLiteral("Die Datenbank ist schreibgeschützt; Änderungen können nicht gespeichert werden.");
    case SQLITE_FULL:
        return QStringLiteral("Der Datenträger ist voll; die Änderungen konnten nicht gespeichert werden.");
    case SQLITE_IOERR:
        return QStringLiteral("Beim Lesen oder Schreiben der Datenbankdatei hat der Datenträger einen Fehler gemeldet.");
    case SQLITE_CORRUPT:
        return QStringLiteral("Die Datenbankdatei ist beschädigt. Bitte stellen Sie eine Sicherung wieder her.");
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datei ist keine Datenbank.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Datenbankdatei oder ihre Begleitdatei (Journal) kann nicht geöffnet oder angelegt "
                              "werden. Bitte prüfen Sie, ob im Verzeichnis der Datenbank geschrieben werden darf.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Der Zugriff auf die Datenbank wurde verweigert.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Die Änderung verletzt eine Regel der Datenbank.");
    case SQLITE_MISMATCH:
        return QStringLiteral("Ein Wert hat nicht den Datentyp, den die Datenbank verlangt.");
    case SQLITE_TOOBIG:
        return QStringLiteral("Ein Wert ist zu groß für die Datenbank.");
    case SQLITE_NOMEM:
        return QStringLiteral("Der Arbeitsspeicher reicht für diesen Datenbankvorgang nicht aus.");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return QStringLiteral("Der Datenbankvorgang wurde abgebrochen.");
    case SQLITE_ERROR:
        return QStringLiteral("Die Datenbank kann die Anweisung nicht ausführen.");
    default:
        // An unmapped code shows its full value, extended bits included, so the exact code is
        // still in the message.
        return QStringLiteral("Die Datenbank meldet einen Fehler (Code %1).").arg(code);
    }
}

QString Datenbankmeldung(int code, const QString& meldungDerDatenbank)
{
    const QString satz = DatenbankmeldungSatz(code);
    // A blank engine message adds nothing: the sentence stands alone, without an empty "Meldung
    // der Datenbank" line.
    if (meldungDerDatenbank.trimmed().isEmpty())
        return satz;
    return satz + QStringLiteral("\n\nMeldung der Datenbank: ") + meldungDerDatenbank;
}

} // namespace tv
