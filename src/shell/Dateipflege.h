#pragma once

// File housekeeping of the program directory: the shipped database at start,
// the distribution archive, the backup rotation at exit and the compaction.

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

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

// A copy the user is told of: what a killed backup or compaction left, or
// such a copy kept under a ".gerettet" name. Its state comes from a check
// that plays no journal beside it (KopienPruefen).
struct Kopie {
    QString name;    // file name only
    QString befund{}; // empty: the copy is whole and holds the program's tables
    bool journal = false; // a compaction's journal, never data of its own
    bool frueher = false; // kept at an earlier start
};

// The file names of `dateien` (paths or names in `verzeichnis`) with the
// state of each: a database copy is opened read-only as an unchangeable file,
// so SQLite plays no journal into it, and gets the whole check. Nothing is
// changed. Names in `frueher` are marked as kept earlier.
QList<Kopie> KopienPruefen(const QString& verzeichnis, const QStringList& dateien, const QStringList& frueher = {});

// The check of KopienPruefen for one file: empty when whole.
QString KopieBefund(const QString& datei);

// How many farms of the user's the database file `datei` holds, read as it
// lies (no journal played, nothing written); -1 when it cannot be read.
int Betriebe(const QString& datei);

// What the user is told when the start finds neither the database nor the
// shipped file: where the database was looked for, how a backup is restored
// and which of the backups (`sicherungen`, as Sicherungen gives them) are
// there; the database's journal, set aside (`journal`: its kept name) or
// still lying there (`journalDa`), which must never lie beside a restored
// copy; then each copy of `kopien` by name with its state, that it may hold
// newer data than any backup and how a whole one is taken over. No journal
// is ever to be copied along.
QString FehltText(const QString& verzeichnis, const QStringList& sicherungen, const QList<Kopie>& kopien,
                  const QString& journal = QString(), bool journalDa = false);

// The copies in `verzeichnis` that may hold the newest data while the
// database file is missing, file names only: what a killed backup or
// compaction left ("Terravimeter.01.tmp", "Terravimeter.$$$" and its
// journal), then the copies kept earlier under ".gerettet" names, each file
// before its journal. Nothing is moved or changed.
QStringList KopienFinden(const QString& verzeichnis);

// What the user is told about copies that ResteAufbewahren,
// SicherungenRotieren or Komprimieren put aside in `verzeichnis` (with the
// start's also those kept at earlier starts): the folder and each file by
// name with its state, that it may hold data and how a whole one is taken
// over. Empty when no database copy is among them (a journal alone).
QString AufbewahrtText(const QString& verzeichnis, const QList<Kopie>& aufbewahrt);

// What the start tells when the shipped file became the database while
// backups (`sicherungen`, not empty) lie in the folder: that the database was
// not found and an empty one set up, which backups are there and how one is
// restored.
QString EingerichtetText(const QString& verzeichnis, const QStringList& sicherungen);

// The database's journal: "Terravimeter.mdb-journal".
QString JournalDatei(const QString& verzeichnis);

// True when `journal` is a journal SQLite would play back into the file of
// its name: its header is written whole.
bool JournalHeiss(const QString& journal);

// Before anything else at start, while the database file is missing: a
// journal SQLite would play into whatever file next takes the database's name
// (the shipped file, a restored backup) is moved to a kept name, as
// ResteAufbewahren does. Returns the new name, or empty.
QString JournalOhneDatenbankAufbewahren(const QString& verzeichnis);

// What the user is told of a journal that lay without its database and was
// put aside under `aufbewahrt`.
QString JournalAufbewahrtText(const QString& verzeichnis, const QString& aufbewahrt);

// Before the database is opened with a journal beside it that SQLite will
// play back: copies both files ("Terravimeter.mdb.vorher" and
// "Terravimeter.mdb-journal.vorher"), so that a playback that damages the file
// can be taken back. Returns whether there was such a journal and both copies
// were made.
bool EinspielenVorbereiten(const QString& verzeichnis);

// After the opening through `db` played the journal back: the whole check of
// the played file. Empty when it is whole; then, and when the copy from
// before the playback is damaged itself (nothing better to go back to), the
// copies are removed. Otherwise the finding; the copies stay for
// EinspielenZuruecknehmen.
QString EingespieltPruefen(sqlite3* db, const QString& verzeichnis);

// With the database closed: the database file as it was before the playback,
// the journal kept under a name of its own (returned), no journal beside the
// database.
QString EinspielenZuruecknehmen(const QString& verzeichnis);

// Whether the copy from before the playback is whole, so that taking the
// playback back gives a sound file.
bool VorherUnversehrt(const QString& verzeichnis);

// Removes the copies of EinspielenVorbereiten.
void EinspielKopienEntfernen(const QString& verzeichnis);

// What the user is told when a journal's playback damaged the database and
// was taken back: `befund` the check's finding, `journal` the kept name.
QString EinspielenZurueckText(const QString& verzeichnis, const QString& befund, const QString& journal);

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
// after the database file's last change (see the definition for why), or
// when the copy is byte for byte the database that `db` (the caller's open
// connection) has open: then its data were taken over. Without the database
// file nothing goes. The caller must hold the database exclusively, so no
// other running copy of the program can be writing these files. Returns the
// removed files.
QStringList ResteEntfernen(const QString& verzeichnis, sqlite3* db = nullptr);

// For a start that found no database file: moves such leftovers to a name the
// program never writes or removes, the name with ".gerettet" appended (then
// ".gerettet2" and so on while that is taken), the journal beside its file.
// They may hold the only data left, and under their own names the next
// backup or compaction would replace them. Returns the new names.
QStringList ResteAufbewahren(const QString& verzeichnis);

} // namespace Dateipflege
