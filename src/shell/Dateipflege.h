#pragma once

// File housekeeping of the program directory: the shipped database at start,
// the distribution archive, the backup rotation at exit and the compaction.

#include <QString>
#include <QStringList>

namespace Dateipflege {

inline const QString kDatenbank = QStringLiteral("Terravimeter.mdb");
inline const QString kAuslieferung = QStringLiteral("Terravimeter.upd");
inline const QString kArchiv = QStringLiteral("Terravimeter_OH.zip");
inline const QString kArchivAbgelegt = QStringLiteral("Terravimeter_OH.xxx");

// With a database present the shipped file is deleted; otherwise the shipped
// file becomes the database. Failures are ignored.
void DatenbankBereitstellen(const QString& verzeichnis);

// Moves the distribution archive found two and one directories above
// `verzeichnis` to the extension ".xxx". Failures are ignored.
void ArchivUmbenennen(const QString& verzeichnis);

// Rotates "Terravimeter.01" to ".11" and copies the database to ".01". The
// copy is written to a temporary file first; the older backups move only
// after it succeeded, so a failed copy never costs the newest backup. A
// database that fails its check (Befund) is not copied and the backups stay
// as they are; `befund` then receives the finding. The database file is held
// from the check until the copy is in place, so no other copy of the program
// opens it meanwhile; while another copy holds it, nothing is done and no
// finding is given. A "Terravimeter.01.tmp" already there is put aside as
// ResteAufbewahren does; `aufbewahrt` then receives its new name. When a
// sound file could not be copied (no room, no right to write, a file in the
// way), `fehler` receives why, in words for the user; the database and the
// backups stay as they were. Returns whether a fresh ".01" was written.
bool SicherungenRotieren(const QString& verzeichnis, QString* befund = nullptr, QStringList* aufbewahrt = nullptr,
                         QString* fehler = nullptr);

// SQLite's integrity check of a closed database file through a connection of
// its own (every index compared with its table): empty when the file is
// sound, otherwise what the check found.
QString Befund(const QString& datenbankDatei);

// What the user is told when the database failed its check at exit.
QString BeschaedigtText(const QString& verzeichnis, const QString& befund);

// What the user is told when the exit wrote no backup, `grund` saying why.
QString NichtGesichertText(const QString& verzeichnis, const QString& grund);

// The backups "Terravimeter.01" to ".11" in `verzeichnis`, file names only,
// the newest first.
QStringList Sicherungen(const QString& verzeichnis);

// What the user is told when the start finds neither the database nor the
// shipped file: where the database was looked for, how a backup is restored
// and which of the backups (`sicherungen`, as Sicherungen gives them) are
// there; then each copy of `kopien` (as KopienFinden gives them) by name,
// that it may hold newer data than any backup and how its data are taken over.
QString FehltText(const QString& verzeichnis, const QStringList& sicherungen, const QStringList& kopien);

// The copies in `verzeichnis` that may hold the newest data while the
// database file is missing, file names only: what a killed backup or
// compaction left ("Terravimeter.01.tmp", "Terravimeter.$$$" and its
// journal), then the copies kept earlier under ".gerettet" names, each file
// before its journal. Nothing is moved or changed.
QStringList KopienFinden(const QString& verzeichnis);

// What the user is told about copies that ResteAufbewahren,
// SicherungenRotieren or Komprimieren put aside in `verzeichnis`
// (`aufbewahrt`, as they give them, not empty): the folder and each file by
// name, that it may hold data and how to take the data over.
QString AufbewahrtText(const QString& verzeichnis, const QStringList& aufbewahrt);

// Compacts the database file into "<name>.$$$" beside it and puts the
// compacted copy in its place by an atomic rename, holding the database file
// until then. A "<name>.$$$" already there is put aside as ResteAufbewahren
// does; `aufbewahrt` then receives the new names. On any failure the
// database file stays as it was and the error text is returned; an empty
// text means success.
QString Komprimieren(const QString& datenbankDatei, QStringList* aufbewahrt = nullptr);

// "<name>.$$$" for "<name>.mdb".
QString KomprimierDatei(const QString& datenbankDatei);

// Removes from `verzeichnis` what a backup or a compaction killed while
// running left behind: "Terravimeter.01.tmp", "Terravimeter.$$$" and its
// journal "Terravimeter.$$$-journal", each only when it was last written
// after the database file's last change (see the definition for why).
// Without the database file nothing goes. The caller must hold the database
// exclusively, so no other running copy of the program can be writing these
// files. Returns the removed files.
QStringList ResteEntfernen(const QString& verzeichnis);

// For a start that found no database file: moves such leftovers to a name the
// program never writes or removes, the name with ".gerettet" appended (then
// ".gerettet2" and so on while that is taken), the journal beside its file.
// They may hold the only data left, and under their own names the next
// backup or compaction would replace them. Returns the new names.
QStringList ResteAufbewahren(const QString& verzeichnis);

} // namespace Dateipflege
