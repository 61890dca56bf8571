#pragma once

// Checks the start-up makes before it works on the database file: that the
// folder takes the files the database needs beside it, and that the file is
// this program's database at all. Neither changes anything.

#include <QString>
#include <QStringList>

struct sqlite3;

namespace tv {
class DbConnection;
}

namespace Datenbankpruefung {

// The tables that make a file the program's database.
const QStringList& Pflichttabellen();

// Those of the required tables the connected file lacks, in their order.
// Throws tv::DbError when the file cannot be read (no database at all).
QStringList FehlendeTabellen(tv::DbConnection& c);
// The same through a connection of the caller's own (a copy opened read-only).
QStringList FehlendeTabellen(sqlite3* db);

// The message for a file that is not the program's database.
QString FremdeDateiText(const QString& datei, const QStringList& fehlendeTabellen);

// True when a new file can be made in `verzeichnis` (the database's journal
// at every save, the backups at exit); a probe file is made and removed.
bool VerzeichnisBeschreibbar(const QString& verzeichnis);

QString VerzeichnisNichtBeschreibbarText(const QString& verzeichnis);

// Removes probe files of VerzeichnisBeschreibbar that a killed run left in
// `verzeichnis`: empty files named ".Schreibprobe_" and six letters, nothing
// else. Returns the removed files.
QStringList ProbeResteEntfernen(const QString& verzeichnis);

} // namespace Datenbankpruefung
