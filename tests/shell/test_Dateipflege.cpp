/*
 * Tests the upkeep of the program folder's database files. It covers moving a shipped database
 * into place, putting archives aside, rotating eleven numbered backups behind an integrity check,
 * compaction, and removing or keeping what killed backups and compactions left. It also checks the
 * texts that tell the user what to restore. Each test builds its own folder in a QTemporaryDir
 * with small helpers that write, read and date files or build a real SQLite database, then calls
 * one Dateipflege or Datenbankpruefung function and compares every file's name and bytes
 * afterwards. Disk-full and read-only cases mount a tmpfs and are skipped where that is not
 * allowed.
 */
#include "shell/Dateipflege.h"
#include "shell/Datenbankpruefung.h"
#include "support/kern/TestDatenbank.h"
#include "Beschaedigen.h"

#include "foundation/data/Datenbank.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <sys/mount.h>

namespace {

// Writes inhalt over the file, truncating it. ASSERT_TRUE in a void helper only returns from the
// helper on failure, so a caller that must stop has to check HasFatalFailure itself, as the tests
// do after the damaging helpers.
void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    // QFile closes on destruction, so the bytes are on disk when the helper returns.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Returns the whole file, or the marker "<fehlt>" when it cannot be opened. A missing file then
// compares unequal to any real contents, and tests can expect the marker for a removed file.
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// A small sound database: only what passes the check is backed up.
void datenbank(const QString& pfad)
{
    // 300 rows of 200-digit zero-padded numbers plus an index over them spread over many pages.
    // That gives page damage and index mismatches something to hit, while the untouched file
    // passes the check (see the empty Befund in FailingCopyKeepsEveryBackup).
    TestDatenbank::ausfuehren(pfad, QStringLiteral("CREATE TABLE t (x TEXT); CREATE INDEX t_x ON t (x);"
                                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                  "WHERE i < 300) INSERT INTO t SELECT printf('%0200d', i) FROM n;"));
}

} // namespace

// The .upd file becomes the .mdb only while no .mdb exists; in both runs the .upd is gone
// afterwards.
TEST(Dateipflege, ShippedDatabaseBecomesDatabaseOnlyWhenNoneExists)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    const QString upd = dir.filePath(QStringLiteral("Terravimeter.upd"));
    schreibe(upd, "neu");
    Dateipflege::DatenbankBereitstellen(dir.path());
    EXPECT_EQ(lies(db), QByteArray("neu"));
    EXPECT_FALSE(QFile::exists(upd));

    // Second run: the existing database wins, keeps its bytes, and the update file is still
    // removed rather than left for a later start.
    schreibe(upd, "update");
    Dateipflege::DatenbankBereitstellen(dir.path());
    EXPECT_EQ(lies(db), QByteArray("neu"));
    EXPECT_FALSE(QFile::exists(upd));

    QFile::remove(db);
    // Calling it again after the database is deleted must not bring the old .upd back, since it
    // was removed in the previous run.
    Dateipflege::DatenbankBereitstellen(dir.path()); // neither: nothing happens
    EXPECT_FALSE(QFile::exists(db));
}

// ArchivUmbenennen gets the program folder a/b and looks one level (a) and two levels (the temp
// root) up. Distinct contents "1" and "2" show that each archive was renamed in its own folder and
// neither replaced the other.
TEST(Dateipflege, ArchiveOneAndTwoLevelsUpIsPutAside)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("a/b"));
    const QString prog = dir.filePath(QStringLiteral("a/b"));
    schreibe(dir.filePath(QStringLiteral("Terravimeter_OH.zip")), "2");
    schreibe(dir.filePath(QStringLiteral("a/Terravimeter_OH.zip")), "1");
    Dateipflege::ArchivUmbenennen(prog);
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter_OH.xxx"))), QByteArray("2"));
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("a/Terravimeter_OH.xxx"))), QByteArray("1"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a/Terravimeter_OH.zip"))));
}

// The earlier archive keeps its name and contents: the move fails and is
// ignored, as the program's other moves are.
TEST(Dateipflege, ArchiveMoveNeverReplacesAnExistingFile)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("a/b"));
    const QString prog = dir.filePath(QStringLiteral("a/b"));
    // Both levels get a new .zip and an older .xxx, so both renames meet a taken target name.
    for (const char* ebene : {"", "a/"}) {
        schreibe(dir.filePath(QString::fromLatin1(ebene) + QStringLiteral("Terravimeter_OH.zip")), "neues Archiv");
        schreibe(dir.filePath(QString::fromLatin1(ebene) + QStringLiteral("Terravimeter_OH.xxx")), "altes Archiv");
    }
    Dateipflege::ArchivUmbenennen(prog);
    for (const char* ebene : {"", "a/"}) {
        SCOPED_TRACE(ebene);
        EXPECT_EQ(lies(dir.filePath(QString::fromLatin1(ebene) + QStringLiteral("Terravimeter_OH.xxx"))), QByteArray("altes Archiv"));
        EXPECT_EQ(lies(dir.filePath(QString::fromLatin1(ebene) + QStringLiteral("Terravimeter_OH.zip"))), QByteArray("neues Archiv"));
    }
}

// Rotation copies the database to .01 and moves each backup n to n+1. For n = 11 the old .11 is
// dropped, so at most eleven backups exist.
TEST(Dateipflege, BackupRotation)
{
    struct Fall {
        const char* name;
        QList<int> vorhanden;
    };
    // "einige" has gaps: 1 and 2 land in .02 and .03, 5 moves to .06, and .04, .05 and .07 to .11
    // must not exist. A moved file leaves no copy behind at its old number.
    const Fall faelle[] = {{"keine", {}}, {"einige", {1, 2, 5}}, {"alle elf", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        // Two-digit backup name, e.g. 5 gives ".05" and 11 gives ".11".
        auto sich = [&](int nr) { return dir.filePath(QStringLiteral("Terravimeter.%1").arg(nr, 2, 10, QLatin1Char('0'))); };
        datenbank(dir.filePath(QStringLiteral("Terravimeter.mdb")));
        for (int nr : f.vorhanden)
            schreibe(sich(nr), QByteArray::number(nr));
        EXPECT_TRUE(Dateipflege::SicherungenRotieren(dir.path()));
        // The new .01 is byte for byte the database, not some other form of it.
        EXPECT_EQ(lies(sich(1)), lies(dir.filePath(QStringLiteral("Terravimeter.mdb"))));
        for (int nr : f.vorhanden)
            if (nr < 11) {
                // Skips 11 because the oldest slot has no successor: its contents are dropped, not
                // moved to ".12".
                EXPECT_EQ(lies(sich(nr + 1)), QByteArray::number(nr)) << nr;
            }
        // A gap only stops its own move.
        for (int nr = 2; nr <= 11; ++nr)
            if (!f.vorhanden.contains(nr - 1)) {
                // For "einige", nr = 4, 5 and 7 to 11 are checked here, because backups 3, 4 and 6
                // to 10 did not exist.
                EXPECT_FALSE(QFile::exists(sich(nr))) << nr;
            }
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Terravimeter.??")}).size(),
                  std::min<qsizetype>(f.vorhanden.size() + 1 - (f.vorhanden.contains(11) ? 1 : 0), 11));
    }
}

// Two ways the copy into .01 can fail; in both, rotation returns false and no backup is shifted or
// dropped.
TEST(Dateipflege, FailingCopyKeepsEveryBackup)
{
    QTemporaryDir dir;
    auto sich = [&](int nr) { return dir.filePath(QStringLiteral("Terravimeter.%1").arg(nr, 2, 10, QLatin1Char('0'))); };
    for (int nr = 1; nr <= 11; ++nr)
        schreibe(sich(nr), QByteArray::number(nr));
    // No database file to copy: the copy fails.
    EXPECT_FALSE(Dateipflege::SicherungenRotieren(dir.path()));
    // Even .11, which a successful rotation would drop, keeps its content "11".
    for (int nr = 1; nr <= 11; ++nr)
        EXPECT_EQ(lies(sich(nr)), QByteArray::number(nr));
    // A directory in the way of the temporary copy makes it fail as well.
    datenbank(dir.filePath(QStringLiteral("Terravimeter.mdb")));
    // Confirms the database itself is sound, so the second failure can only come from the blocked
    // name of the temporary copy.
    EXPECT_EQ(Dateipflege::Befund(dir.filePath(QStringLiteral("Terravimeter.mdb"))), QString());
    // A directory under the temporary copy's name (.01.tmp) cannot be replaced by a file.
    QDir(dir.path()).mkdir(QStringLiteral("Terravimeter.01.tmp"));
    EXPECT_FALSE(Dateipflege::SicherungenRotieren(dir.path()));
    EXPECT_EQ(lies(sich(1)), QByteArray("1"));
    // .01 and .11 unchanged show that neither end of the chain moved.
    EXPECT_EQ(lies(sich(11)), QByteArray("11"));
}

// A database that fails its check is not copied into the backups, and no
// backup moves: the good copies are what the user restores from.
TEST(Dateipflege, DamagedDatabaseIsNotRotatedIntoTheBackups)
{
    // Four kinds of damage. Each must make rotation return false with a non-empty finding and
    // leave .01 to .03 exactly as they were.
    struct Fall {
        const char* name;
        std::function<void(const QString&)> machen;
    };
    // The .01 to .03 written below hold "1" to "3", so any move among them is visible.
    const Fall faelle[] = {
        {"damaged pages", [](const QString& db) { datenbank(db); seitenZerstoeren(db); }},
        {"no database at all", [](const QString& db) { schreibe(db, QByteArray(8192, 'x')); }},
        {"cut off", [](const QString& db) {
             datenbank(db);
             QFile f(db);
             // Halving the size cuts off the later pages of a sound file.
             f.resize(f.size() / 2);
         }},
        // Every page in its place, so a quick check passes it.
        {"index disagrees with its table", [](const QString& db) {
             datenbank(db);
             // Only a check that compares the index with its table rows can find this case.
             indexUneinsMachen(db, QStringLiteral("t_x"));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        auto sich = [&](int nr) { return dir.filePath(QStringLiteral("Terravimeter.%1").arg(nr, 2, 10, QLatin1Char('0'))); };
        for (int nr = 1; nr <= 3; ++nr)
            schreibe(sich(nr), QByteArray::number(nr));
        f.machen(dir.filePath(QStringLiteral("Terravimeter.mdb")));
        QString befund;
        // The second argument receives the check's finding text.
        EXPECT_FALSE(Dateipflege::SicherungenRotieren(dir.path(), &befund));
        EXPECT_FALSE(befund.isEmpty());
        for (int nr = 1; nr <= 3; ++nr)
            EXPECT_EQ(lies(sich(nr)), QByteArray::number(nr)) << nr;
        // No .04 means .03 was not moved up, so the good backups kept their numbers.
        EXPECT_FALSE(QFile::exists(sich(4)));
        // BeschaedigtText builds the user message from folder and finding; the test only requires
        // that it tells the user to restore a backup.
        EXPECT_TRUE(Dateipflege::BeschaedigtText(dir.path(), befund).contains(QStringLiteral("Sicherung wieder her")));
    }
}

namespace {
// A small file system of its own (tmpfs) of `groesse` (none: no mount), for
// a full or read-only disk; only where the test may mount one (as root).
struct KleinerDatentraeger {
    // Mount point; it must exist before the mount and outlive it, so it is the first member.
    QTemporaryDir dir;
    // Records whether the mount succeeded, so the destructor only unmounts what this object
    // mounted.
    bool da = false;
    explicit KleinerDatentraeger(const char* groesse)
    {
        // A null groesse skips the mount through short-circuit evaluation. Without the right to
        // mount, mount returns nonzero and da stays false, which the test turns into a skip.
        da = groesse && ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, groesse) == 0;
    }
    ~KleinerDatentraeger()
    {
        if (da)
            ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    // MS_REMOUNT | MS_RDONLY turns the mounted tmpfs read-only in place, keeping the files already
    // written for the test.
    void schreibgeschuetzt() { ASSERT_EQ(::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs",
                                                 MS_REMOUNT | MS_RDONLY, nullptr), 0); }
    // Fills what is left of the disk.
    void fuellen()
    {
        // The filler file lives on the small disk itself, inside the program folder the test uses.
        QFile f(dir.filePath(QStringLiteral("Fueller")));
        // Unbuffered makes every write reach the file system at once, so the short write that ends
        // the loop marks a full disk and not a full buffer.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        // With a 1 MiB tmpfs this ends after at most about 256 blocks of 4096 bytes; the last,
        // short write fills any remainder.
        while (f.write(block) == block.size()) {
        }
    }
};
} // namespace

// A backup that cannot be written (a full disk, no right to write, a folder
// under the name of its temporary copy) says why; the database and every
// backup stay as they were, and no half copy is left.
TEST(Dateipflege, BackupThatCannotBeWrittenSaysWhy)
{
    // eigenerDatentraeger chooses the mounted tmpfs as program folder; grund is the exact reason
    // text expected in the fourth out-parameter.
    struct Fall {
        const char* name;
        bool eigenerDatentraeger;
        std::function<void(KleinerDatentraeger&, const QString&)> machen;
        QString grund;
    };
    const Fall faelle[] = {
        {"a folder in the way", false,
         [](KleinerDatentraeger&, const QString& v) { QDir(v).mkdir(QStringLiteral("Terravimeter.01.tmp")); },
         QStringLiteral("Die Datei \"Terravimeter.01.tmp\" liegt im Weg und kann nicht beiseitegelegt werden.")},
        {"no room on the disk", true, [](KleinerDatentraeger& d, const QString&) { d.fuellen(); },
         QStringLiteral("Auf dem Datenträger ist nicht genug Platz frei.")},
        {"a read-only disk", true, [](KleinerDatentraeger& d, const QString&) { d.schreibgeschuetzt(); },
         QStringLiteral("Das Programm darf im Programmverzeichnis nicht schreiben.")},
    };
    // Names of cases that could not mount, reported together after the loop.
    QStringList uebersprungen;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir anderswo;
        // "size=1m" is the tmpfs mount option for 1 MiB; nullptr mounts nothing, for the case that
        // needs no disk of its own.
        KleinerDatentraeger datentraeger(f.eigenerDatentraeger ? "size=1m" : nullptr);
        // Only the cases that need a mount are skipped; the folder case still runs.
        if (f.eigenerDatentraeger && !datentraeger.da) {
            uebersprungen << QString::fromLatin1(f.name);
            continue;
        }
        // v is the program folder: the tmpfs for the disk cases, a plain temporary folder
        // otherwise.
        const QString v = f.eigenerDatentraeger ? datentraeger.dir.path() : anderswo.path();
        const QString db = QDir(v).filePath(QStringLiteral("Terravimeter.mdb"));
        datenbank(db);
        auto sich = [&](int nr) { return QDir(v).filePath(QStringLiteral("Terravimeter.%1").arg(nr, 2, 10, QLatin1Char('0'))); };
        for (int nr = 1; nr <= 3; ++nr)
            schreibe(sich(nr), QByteArray::number(nr));
        // Taken before machen, so any change the failed backup makes to the database shows against
        // the sound original.
        const QByteArray vorher = lies(db);
        f.machen(datentraeger, v);

        QString befund, fehler;
        // Third argument (copies put aside) is not asked for; the fourth receives the reason the
        // backup could not be written.
        EXPECT_FALSE(Dateipflege::SicherungenRotieren(v, &befund, nullptr, &fehler));
        // The database is sound, so the finding stays empty. A write failure is reported apart
        // from damage, and the two are never mixed up.
        EXPECT_EQ(befund, QString());
        EXPECT_EQ(fehler, f.grund);
        EXPECT_EQ(lies(db), vorher);
        for (int nr = 1; nr <= 3; ++nr)
            EXPECT_EQ(lies(sich(nr)), QByteArray::number(nr)) << nr;
        EXPECT_FALSE(QFile::exists(sich(4)));
        // isFile and not exists: in the folder case a directory lies at that name on purpose, and
        // only a file there would be a half copy.
        EXPECT_FALSE(QFileInfo(QDir(v).filePath(QStringLiteral("Terravimeter.01.tmp"))).isFile());
    }
    // Skipping after the loop lets the runnable case be checked first, then marks the test skipped
    // with the names of the cases not run.
    if (!uebersprungen.isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here (not root): " << uebersprungen.join(QStringLiteral(", ")).toStdString();
}

// While another copy of the program holds the database, the exit backup and
// the compaction leave every file as it is; the held file is not reported as
// damaged.
TEST(Dateipflege, BackupAndCompactionLeaveADatabaseHeldByAnotherCopy)
{
    // A second connection stands for another running copy of the program holding the database.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    datenbank(db);
    schreibe(dir.filePath(QStringLiteral("Terravimeter.01")), "1");
    const QByteArray vorher = lies(db);
    tv::DbConnection andere;
    andere.oeffnen(db, true);

    QString befund;
    // Rotation fails but reports no finding: a held database is not taken for a damaged one.
    EXPECT_FALSE(Dateipflege::SicherungenRotieren(dir.path(), &befund));
    EXPECT_EQ(befund, QString());
    // Komprimieren returns an error text (non-empty) instead of replacing a file in use.
    EXPECT_NE(Dateipflege::Komprimieren(db), QString());

    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter.01"))), QByteArray("1"));
    // Exactly these two files, hidden ones included: no .02, no temporary copy, no compaction file
    // and no journal are left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Terravimeter.01"), QStringLiteral("Terravimeter.mdb")}));
    andere.schliessen();
    // Read after closing, so the comparison sees the file as the other connection left it.
    EXPECT_EQ(lies(db), vorher);
}

TEST(Dateipflege, CompactionReplacesTheFileAndKeepsTheData)
{
    // 2000 rows of 500 characters, then all but 10 deleted. That leaves a large file of mostly
    // free pages, which compaction must shrink.
    TestDatenbank db(QStringLiteral("CREATE TABLE t (x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 2000) INSERT INTO t SELECT printf('%0500d', i) FROM n;"
                                    "DELETE FROM t WHERE rowid > 10;"),
                     QStringLiteral("Terravimeter.mdb"));
    const qint64 vorher = QFileInfo(db.pfad()).size();
    EXPECT_EQ(Dateipflege::Komprimieren(db.pfad()), QString());
    EXPECT_LT(QFileInfo(db.pfad()).size(), vorher);
    // KomprimierDatei names the temporary compaction file for this database; it must be gone after
    // success.
    EXPECT_FALSE(QFile::exists(Dateipflege::KomprimierDatei(db.pfad())));
    tv::DbConnection c;
    c.oeffnen(db.pfad(), true);
    // The ten rows kept by the DELETE survive the replacement.
    EXPECT_EQ(c.wert(QStringLiteral("SELECT count(*) FROM t")).toInt(), 10);
}

TEST(Dateipflege, FailedCompactionLeavesTheDatabaseFile)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    // 8192 bytes of 'x' are no database, so compaction must fail before touching the original.
    schreibe(db, QByteArray(8192, 'x')); // no database
    EXPECT_NE(Dateipflege::Komprimieren(db), QString());
    EXPECT_EQ(lies(db), QByteArray(8192, 'x'));
    // The temporary compaction file is not left behind after the failure either.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Terravimeter.$$$"))));
}

namespace {
// Sets the time a file was last written.
void geschrieben(const QString& pfad, const QDateTime& zeit)
{
    // ReadWrite opens without truncating, so the contents stay and only the modification time is
    // set on the open file.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
}
} // namespace

// What a backup or compaction killed while running leaves is removed at the
// next start; any other file of the folder stays. Without the database file
// nothing goes, and neither does a copy older than the database file's last
// change: it was there before this database (left while the database was
// missing, before the shipped file took its place) and may hold the only data
// left.
TEST(Dateipflege, LeftoversOfAKilledBackupOrCompactionAreRemovedAndNothingElse)
{
    // Leftover names of a killed backup (.01.tmp) and a killed compaction ($$$ and its journal).
    // Only these may go.
    const QStringList reste{QStringLiteral("Terravimeter.01.tmp"), QStringLiteral("Terravimeter.$$$"),
                            QStringLiteral("Terravimeter.$$$-journal")};
    // Look-alikes that must stay: the database's own journal, a real backup, another backup
    // number, extra suffixes, another base name and the shipped update file.
    const QStringList bleiben{QStringLiteral("Terravimeter.mdb-journal"), QStringLiteral("Terravimeter.01"),
                              QStringLiteral("Terravimeter.02.tmp"),      QStringLiteral("Terravimeter.$$$.txt"),
                              QStringLiteral("Terravimeter.tmp"),         QStringLiteral("Kopie.$$$"),
                              QStringLiteral("Terravimeter.upd")};
    struct Fall {
        const char* was;
        bool mitDatenbank;
        int sekundenNachDatenbank; // when the leftovers were last written
        bool entfernt;
    };
    // sekundenNachDatenbank dates every file relative to the database's change time. With +5 the
    // leftovers are newer and go; with -5 they predate this database and stay.
    for (const Fall f : {Fall{"written after the database's last change", true, 5, true},
                         Fall{"database missing", false, 5, false},
                         Fall{"written before the database's last change", true, -5, false}}) {
        SCOPED_TRACE(f.was);
        QTemporaryDir dir;
        const QString db = dir.filePath(Dateipflege::kDatenbank);
        if (f.mitDatenbank)
            schreibe(db, "db");
        const QDateTime datenbankGeaendert =
            f.mitDatenbank ? QFileInfo(db).metadataChangeTime() : QDateTime::currentDateTime();
        for (const QString& n : reste + bleiben) {
            schreibe(dir.filePath(n), n.toUtf8());
            // The look-alikes get the same date, so only their names keep them.
            geschrieben(dir.filePath(n), datenbankGeaendert.addSecs(f.sekundenNachDatenbank));
        }

        // Returns the full paths it removed; the comparison below also fixes their order as in
        // reste.
        const QStringList entfernt = Dateipflege::ResteEntfernen(dir.path());

        QStringList erwartet;
        if (f.entfernt)
            for (const QString& n : reste)
                erwartet << dir.filePath(n);
        EXPECT_EQ(entfernt, erwartet);
        for (const QString& n : reste)
            EXPECT_EQ(lies(dir.filePath(n)), f.entfernt ? QByteArray("<fehlt>") : n.toUtf8()) << n.toStdString();
        for (const QString& n : bleiben)
            EXPECT_EQ(lies(dir.filePath(n)), n.toUtf8());
        if (f.mitDatenbank) {
            EXPECT_EQ(lies(db), QByteArray("db"));
        }
    }
}

// The write-access probe of a killed start goes; a file that only looks like
// one (other letters, another length, contents) stays.
TEST(Dateipflege, LeftoverWriteProbeIsRemovedAndNothingElse)
{
    // The probe name is taken from a real QTemporaryFile with the same template, so the match is
    // tested against what QTemporaryFile actually produces.
    QTemporaryDir dir;
    // What QTemporaryFile makes of the probe's name, taken from the real probe.
    QString probe;
    {
        QTemporaryFile t(dir.filePath(QStringLiteral(".Schreibprobe_XXXXXX")));
        ASSERT_TRUE(t.open());
        // Kept after t goes out of scope, as a start killed before removing its probe would leave
        // it.
        t.setAutoRemove(false);
        probe = t.fileName();
    }
    ASSERT_TRUE(QFileInfo::exists(probe));
    // Six mixed-case letters after the prefix and empty contents, like a real probe, so it counts
    // as one too.
    const QString auchProbe = dir.filePath(QStringLiteral(".Schreibprobe_aBcDeF"));
    schreibe(auchProbe, QByteArray());
    // Each differs from a probe in one respect: three or seven characters, digits among the six,
    // no leading dot, or an extra suffix.
    const QStringList bleiben{QStringLiteral(".Schreibprobe_abc"), QStringLiteral(".Schreibprobe_abcdefg"),
                              QStringLiteral(".Schreibprobe_abc12f"), QStringLiteral("Schreibprobe_abcdef"),
                              QStringLiteral(".Schreibprobe_abcdef.txt")};
    for (const QString& n : bleiben)
        schreibe(dir.filePath(n), QByteArray());
    // Name of probe form, but contents that a probe does not have.
    const QString mitInhalt = dir.filePath(QStringLiteral(".Schreibprobe_Inhalt"));
    schreibe(mitInhalt, "Notiz");

    // Both lists sorted, because the test does not require a removal order here.
    QStringList entfernt = Datenbankpruefung::ProbeResteEntfernen(dir.path());
    entfernt.sort();
    QStringList erwartet{probe, auchProbe};
    erwartet.sort();
    EXPECT_EQ(entfernt, erwartet);
    EXPECT_FALSE(QFileInfo::exists(probe));
    EXPECT_FALSE(QFileInfo::exists(auchProbe));
    for (const QString& n : bleiben)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(n))) << n.toStdString();
    EXPECT_EQ(lies(mitInhalt), QByteArray("Notiz"));
}

// Without the database file the copies are moved to names of their own, the
// journal beside its file, past names already taken; folders stay.
TEST(Dateipflege, LeftoversWithoutDatabaseArePutAsideUnderNewNames)
{
    // With no .mdb the leftovers are renamed instead of removed. .gerettet is already taken, so
    // the next free name is .gerettet2.
    QTemporaryDir dir;
    schreibe(dir.filePath(QStringLiteral("Terravimeter.$$$")), "kopie");
    schreibe(dir.filePath(QStringLiteral("Terravimeter.$$$-journal")), "journal");
    schreibe(dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet")), "frueher gerettet");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Terravimeter.01.tmp")));

    // Returns the new paths, the copy first and its journal after it.
    const QStringList neu = Dateipflege::ResteAufbewahren(dir.path());

    EXPECT_EQ(neu, (QStringList{dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet2")),
                                dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet2-journal"))}));
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet2"))), QByteArray("kopie"));
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet2-journal"))), QByteArray("journal"));
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet"))), QByteArray("frueher gerettet"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Terravimeter.$$$"))));
    // A directory under a leftover name is neither moved nor removed.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Terravimeter.01.tmp"))).isDir());
}

// A copy of the temporary name still there when the backup or compaction
// runs was kept at the start as possible data of the user's: it is put aside,
// and the backup or compaction is made all the same.
TEST(Dateipflege, BackupAndCompactionPutAKeptCopyAside)
{
    // Both temporary names are already taken when backup and compaction start.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    datenbank(db);
    schreibe(dir.filePath(QStringLiteral("Terravimeter.01.tmp")), "alte Kopie");
    schreibe(dir.filePath(QStringLiteral("Terravimeter.$$$")), "alte gepackte Kopie");

    // The third argument of SicherungenRotieren and the second of Komprimieren receive the paths
    // they put aside.
    QStringList beiSicherung, beimKomprimieren;
    EXPECT_TRUE(Dateipflege::SicherungenRotieren(dir.path(), nullptr, &beiSicherung));
    // The backup is still made after the old copy was moved away from its name.
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter.01"))), lies(db));
    EXPECT_EQ(Dateipflege::Komprimieren(db, &beimKomprimieren), QString());
    // Each names what it put aside, so that the user can be told.
    EXPECT_EQ(beiSicherung, QStringList{dir.filePath(QStringLiteral("Terravimeter.01.tmp.gerettet"))});
    EXPECT_EQ(beimKomprimieren, QStringList{dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet"))});

    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter.01.tmp.gerettet"))), QByteArray("alte Kopie"));
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet"))), QByteArray("alte gepackte Kopie"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Terravimeter.01.tmp"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Terravimeter.$$$"))));
    // The compacted database still passes the check.
    EXPECT_EQ(Dateipflege::Befund(db), QString());

    // With nothing in the way, nothing is named.
    beiSicherung.clear();
    beimKomprimieren.clear();
    EXPECT_TRUE(Dateipflege::SicherungenRotieren(dir.path(), nullptr, &beiSicherung));
    EXPECT_EQ(Dateipflege::Komprimieren(db, &beimKomprimieren), QString());
    EXPECT_EQ(beiSicherung, QStringList());
    EXPECT_EQ(beimKomprimieren, QStringList());
}

// A folder of that name is no leftover.
TEST(Dateipflege, LeftoverNameThatIsAFolderStays)
{
    QTemporaryDir dir;
    // With the database present, leftovers older than it would only stay by age; this one must
    // stay because it is a directory.
    schreibe(dir.filePath(Dateipflege::kDatenbank), "db");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Terravimeter.$$$")));
    schreibe(dir.filePath(QStringLiteral("Terravimeter.$$$/darin")), "x");
    // A directory under the compaction's temporary name is not a leftover, so nothing is named as
    // removed.
    EXPECT_TRUE(Dateipflege::ResteEntfernen(dir.path()).isEmpty());
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("Terravimeter.$$$/darin"))), QByteArray("x"));
}

// The backups the message for a missing database names: ".01" to ".11" as
// files, the newest first; nothing that only looks like one.
TEST(Dateipflege, BackupsFoundAreListedNewestFirst)
{
    // Only regular files named exactly .01 to .11 count. .12 is out of range, .1 has one digit,
    // .01.tmp and .03.gerettet carry a suffix, the lowercase name differs, and .06 is a directory.
    QTemporaryDir dir;
    for (const char* n : {"Terravimeter.11", "Terravimeter.05", "Terravimeter.01", "Terravimeter.02", "Terravimeter.12",
                          "Terravimeter.1", "Terravimeter.01.tmp", "Terravimeter.03.gerettet", "terravimeter.04"})
        schreibe(dir.filePath(QString::fromLatin1(n)), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Terravimeter.06")));
    // Sorted by number ascending, which is newest first because .01 is the newest backup.
    EXPECT_EQ(Dateipflege::Sicherungen(dir.path()),
              (QStringList{QStringLiteral("Terravimeter.01"), QStringLiteral("Terravimeter.02"),
                           QStringLiteral("Terravimeter.05"), QStringLiteral("Terravimeter.11")}));
    // A folder that does not exist yields an empty list instead of an error.
    EXPECT_EQ(Dateipflege::Sicherungen(dir.filePath(QStringLiteral("fehlt"))), QStringList());
}

TEST(Dateipflege, MissingDatabaseTextNamesThePathHowToRestoreAndTheBackups)
{
    using Dateipflege::Kopie;
    // Fixed opening: the database path quoted, then how to restore and the rule that .01 is
    // newest.
    const QString anfang = QStringLiteral(
        "Die Datenbank \"/opt/Terravimeter/Terravimeter.mdb\" wurde im Programmverzeichnis nicht gefunden.\n\n"
        "Bitte stellen Sie die Datenbank aus einer Sicherung wieder her: Terravimeter.01 ist die neueste, "
        "Terravimeter.11 die älteste. Kopieren Sie die Sicherung bei beendetem Programm unter dem Namen "
        "Terravimeter.mdb in das Programmverzeichnis.\n\n");
    const QString keineSicherung = QStringLiteral(
        "Im Programmverzeichnis liegt keine Sicherung. Haben Sie die Datenbank oder eine Sicherung an anderer Stelle "
        "abgelegt, kopieren Sie sie ebenso unter dem Namen Terravimeter.mdb in das Programmverzeichnis.");
    // Any non-empty finding marks a copy damaged; the text itself is not shown to the user.
    const QString kaputt = QStringLiteral("database disk image is malformed");
    // journal is the path where the database's journal was set aside (empty: none). journalDa says
    // that journal still lies beside the missing database.
    struct Fall {
        const char* name;
        QStringList sicherungen;
        QList<Kopie> kopien;
        QString schluss;
        QString journal = {};
        bool journalDa = false;
    };
    // Grammar of the backup sentence: none, one ("liegt die Sicherung"), two joined by "und", more
    // comma-separated with "und" before the last. Copies add a paragraph with one line per
    // non-journal copy; a journal entry is not listed but adds the warning never to copy it along.
    const Fall faelle[] = {
        {"no backup", {}, {}, keineSicherung},
        {"one backup", {QStringLiteral("Terravimeter.03")}, {},
         QStringLiteral("Im Programmverzeichnis liegt die Sicherung Terravimeter.03.")},
        {"two backups", {QStringLiteral("Terravimeter.01"), QStringLiteral("Terravimeter.02")}, {},
         QStringLiteral("Im Programmverzeichnis liegen die Sicherungen Terravimeter.01 und Terravimeter.02.")},
        {"backups with gaps",
         {QStringLiteral("Terravimeter.01"), QStringLiteral("Terravimeter.02"), QStringLiteral("Terravimeter.05"),
          QStringLiteral("Terravimeter.11")},
         {},
         QStringLiteral("Im Programmverzeichnis liegen die Sicherungen Terravimeter.01, Terravimeter.02, "
                        "Terravimeter.05 und Terravimeter.11.")},
        // A killed backup and a killed compaction, no backup: the copies may
        // be the newest data there is.
        {"no backup, the whole copies of a killed backup and compaction",
         {},
         {{QStringLiteral("Terravimeter.01.tmp")}, {QStringLiteral("Terravimeter.$$$")}},
         keineSicherung
             + QStringLiteral(
                 "\n\nIm Programmverzeichnis liegen Dateien, die ein abgebrochenes Sichern oder Komprimieren "
                 "hinterlassen hat. Sie können neuere Daten enthalten als jede Sicherung. Das Programm hat sie "
                 "geprüft, ohne sie zu verändern:\n\n"
                 "Terravimeter.01.tmp (unversehrt)\n"
                 "Terravimeter.$$$ (unversehrt)\n\n"
                 "So übernehmen Sie die Daten einer unversehrten dieser Dateien: Beenden Sie das Programm und kopieren "
                 "Sie die Datei unter dem Namen Terravimeter.mdb in das Programmverzeichnis. Zeigt das Programm danach "
                 "nicht die erwarteten Daten, nehmen Sie stattdessen eine andere unversehrte dieser Dateien oder eine "
                 "Sicherung.")},
        {"one backup, one copy kept earlier",
         {QStringLiteral("Terravimeter.03")},
         {{QStringLiteral("Terravimeter.01.tmp.gerettet")}},
         QStringLiteral(
             "Im Programmverzeichnis liegt die Sicherung Terravimeter.03.\n\n"
             "Im Programmverzeichnis liegt eine Datei, die ein abgebrochenes Sichern oder Komprimieren hinterlassen "
             "hat. Sie kann neuere Daten enthalten als jede Sicherung. Das Programm hat sie geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.01.tmp.gerettet (unversehrt)\n\n"
             "So übernehmen Sie ihre Daten: Beenden Sie das Programm und kopieren Sie die Datei unter dem Namen "
             "Terravimeter.mdb in das Programmverzeichnis. Zeigt das Programm danach nicht die erwarteten Daten, "
             "stellen Sie stattdessen eine Sicherung wieder her.")},
        // The journal is never to go with the copy: it would empty it.
        {"two backups, a half-written compaction's copy with its journal, a whole one kept earlier",
         {QStringLiteral("Terravimeter.01"), QStringLiteral("Terravimeter.02")},
         {{QStringLiteral("Terravimeter.$$$"), kaputt},
          {QStringLiteral("Terravimeter.$$$-journal"), {}, true},
          {QStringLiteral("Terravimeter.$$$.gerettet2")}},
         QStringLiteral(
             "Im Programmverzeichnis liegen die Sicherungen Terravimeter.01 und Terravimeter.02.\n\n"
             "Im Programmverzeichnis liegen Dateien, die ein abgebrochenes Sichern oder Komprimieren hinterlassen "
             "hat. Sie können neuere Daten enthalten als jede Sicherung. Das Programm hat sie geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.$$$ (beschädigt, nicht verwendbar)\n"
             "Terravimeter.$$$.gerettet2 (unversehrt)\n\n"
             "So übernehmen Sie die Daten der unversehrten Datei: Beenden Sie das Programm und kopieren Sie die Datei "
             "unter dem Namen Terravimeter.mdb in das Programmverzeichnis. Kopieren Sie nie eine Datei mit der Endung "
             "\"-journal\" mit: Die Begleitdatei eines abgebrochenen Komprimierens enthält keine Daten und würde die "
             "übernommene Datei beim Öffnen leeren. Zeigt das Programm danach nicht die erwarteten Daten, stellen Sie "
             "stattdessen eine Sicherung wieder her.")},
        {"one backup, a half-written backup's copy",
         {QStringLiteral("Terravimeter.01")},
         {{QStringLiteral("Terravimeter.01.tmp"), kaputt}},
         QStringLiteral(
             "Im Programmverzeichnis liegt die Sicherung Terravimeter.01.\n\n"
             "Im Programmverzeichnis liegt eine Datei, die ein abgebrochenes Sichern oder Komprimieren hinterlassen "
             "hat. Sie kann neuere Daten enthalten als jede Sicherung. Das Programm hat sie geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.01.tmp (beschädigt, nicht verwendbar)\n\n"
             "Sie ist beschädigt und lässt sich nicht übernehmen; stellen Sie stattdessen eine Sicherung wieder "
             "her.")},
        {"the database's journal, set aside",
         {QStringLiteral("Terravimeter.01")},
         {},
         QStringLiteral(
             "Im Programmverzeichnis liegt die Sicherung Terravimeter.01.\n\n"
             "Im Programmverzeichnis lag die Begleitdatei Terravimeter.mdb-journal eines abgebrochenen Speicherns, "
             "aber keine Datenbank Terravimeter.mdb. Das Programm hat sie unter dem Namen "
             "Terravimeter.mdb-journal.gerettet aufbewahrt: Neben einer anderen Datenbank, etwa einer "
             "wiederhergestellten Sicherung, würde sie beim Öffnen eingespielt und die Datenbank beschädigen. Legen "
             "Sie sie deshalb nie wieder unter dem Namen Terravimeter.mdb-journal neben eine Datenbank."),
         QStringLiteral("/opt/Terravimeter/Terravimeter.mdb-journal.gerettet")},
        {"the database's journal, still there",
         {QStringLiteral("Terravimeter.01")},
         {},
         QStringLiteral(
             "Im Programmverzeichnis liegt die Sicherung Terravimeter.01.\n\n"
             "Im Programmverzeichnis liegt die Begleitdatei Terravimeter.mdb-journal eines abgebrochenen Speicherns. "
             "Legen Sie sie an anderer Stelle ab, bevor Sie eine Sicherung wiederherstellen: Neben der "
             "wiederhergestellten Sicherung würde sie beim Öffnen eingespielt und die Sicherung beschädigen."),
         {},
         true},
    };
    // Both spellings of the folder must produce the same single path, with no doubled slash.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The folder as the program gets it, with or without the closing slash.
        for (const char* verzeichnis : {"/opt/Terravimeter/", "/opt/Terravimeter"})
            EXPECT_EQ(Dateipflege::FehltText(QString::fromLatin1(verzeichnis), f.sicherungen, f.kopien, f.journal,
                                             f.journalDa),
                      anfang + f.schluss);
    }
}

// The copies the message for a missing database names: what a killed backup
// or compaction left, then those kept earlier under the names the program
// gives them, each backup's and each compaction's in the order they were put
// aside, a journal after its file; nothing that only looks like one, and
// nothing is moved.
TEST(Dateipflege, CopiesThatMayHoldNewerDataAreListedAndLeftAlone)
{
    // Copies that may hold newer data: the two temporary names and their numbered .gerettet forms,
    // with any journal beside them.
    QTemporaryDir dir;
    const QStringList kopien{QStringLiteral("Terravimeter.$$$.gerettet2"), QStringLiteral("Terravimeter.$$$-journal"),
                             QStringLiteral("Terravimeter.01.tmp.gerettet10"), QStringLiteral("Terravimeter.$$$"),
                             QStringLiteral("Terravimeter.$$$.gerettet-journal"),
                             QStringLiteral("Terravimeter.01.tmp.gerettet2"), QStringLiteral("Terravimeter.01.tmp"),
                             QStringLiteral("Terravimeter.$$$.gerettet"), QStringLiteral("Terravimeter.01.tmp.gerettet")};
    // Look-alikes that are not listed: a backup, another backup number, extra suffixes,
    // .gerettet0, lowercase, the database's journal, .gerettetX, a journal of the backup's copy
    // and the update file.
    const QStringList andere{QStringLiteral("Terravimeter.01"), QStringLiteral("Terravimeter.02.tmp"),
                             QStringLiteral("Terravimeter.01.tmp.gerettet.bak"), QStringLiteral("Terravimeter.$$$.gerettet0"),
                             QStringLiteral("terravimeter.$$$.gerettet"), QStringLiteral("Terravimeter.mdb-journal"),
                             QStringLiteral("Terravimeter.$$$.gerettetX"), QStringLiteral("Terravimeter.01.tmp-journal"),
                             QStringLiteral("Terravimeter.upd")};
    for (const QString& n : kopien + andere)
        schreibe(dir.filePath(n), n.toUtf8());
    // A directory and a symbolic link under valid kept names must not be listed either.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Terravimeter.$$$.gerettet3")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Terravimeter.01")),
                            dir.filePath(QStringLiteral("Terravimeter.01.tmp.gerettet3"))));
    // Listing with hidden and system entries, to show afterwards that nothing was made, moved or
    // removed.
    const QStringList vorher = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    // Order: the raw leftovers first, each journal after its copy, then the backup's kept copies
    // by number and then the compaction's. Numeric order puts gerettet10 after gerettet2, which a
    // name sort would not.
    EXPECT_EQ(Dateipflege::KopienFinden(dir.path()),
              (QStringList{QStringLiteral("Terravimeter.01.tmp"), QStringLiteral("Terravimeter.$$$"),
                           QStringLiteral("Terravimeter.$$$-journal"), QStringLiteral("Terravimeter.01.tmp.gerettet"),
                           QStringLiteral("Terravimeter.01.tmp.gerettet2"),
                           QStringLiteral("Terravimeter.01.tmp.gerettet10"), QStringLiteral("Terravimeter.$$$.gerettet"),
                           QStringLiteral("Terravimeter.$$$.gerettet-journal"),
                           QStringLiteral("Terravimeter.$$$.gerettet2")}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), vorher);
    for (const QString& n : kopien + andere)
        EXPECT_EQ(lies(dir.filePath(n)), n.toUtf8()) << n.toStdString();

    // The folder given with its closing slash, as the main window has it.
    EXPECT_EQ(Dateipflege::KopienFinden(dir.path() + QLatin1Char('/')).size(), 9);
    QTemporaryDir leer;
    EXPECT_EQ(Dateipflege::KopienFinden(leer.path()), QStringList());
    // An empty folder and a missing folder both give an empty list.
    EXPECT_EQ(Dateipflege::KopienFinden(leer.filePath(QStringLiteral("fehlt"))), QStringList());
}

// AufbewahrtText describes copies already moved aside at this start. The folder appears quoted and
// without a closing slash; the wording follows the count, whether a journal is among them, the
// earlier flag and whether any copy is whole.
TEST(Dateipflege, KeptCopiesTextNamesEachFileItsStateAndHowToTakeItsDataOver)
{
    using Dateipflege::Kopie;
    const QString kaputt = QStringLiteral("database disk image is malformed");
    struct Fall {
        const char* name;
        QList<Kopie> aufbewahrt;
        QString text;
    };
    const Fall faelle[] = {
        {"the backup's copy",
         {{QStringLiteral("Terravimeter.01.tmp.gerettet")}},
         QStringLiteral(
             "Im Programmverzeichnis \"/opt/Terravimeter\" lag eine Datei, die ein abgebrochenes Sichern oder "
             "Komprimieren hinterlassen hat. Sie kann Daten enthalten, die sonst nirgends mehr gespeichert sind. Das "
             "Programm hat sie deshalb nicht gelöscht, sondern unter diesem Namen aufbewahrt und geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.01.tmp.gerettet (unversehrt)\n\n"
             "So übernehmen Sie ihre Daten: Beenden Sie das Programm, legen Sie die jetzige Datenbank Terravimeter.mdb "
             "an anderer Stelle ab und kopieren Sie die aufbewahrte Datei unter dem Namen Terravimeter.mdb in das "
             "Programmverzeichnis. Zeigt das Programm danach nicht die erwarteten Daten, legen Sie die abgelegte "
             "Datenbank wieder zurück.\n\n"
             "Das Programm verändert und löscht die aufbewahrte Datei nicht; wird sie nicht mehr gebraucht, können Sie "
             "sie löschen.")},
        {"the compaction's copy with its journal, past a name taken",
         {{QStringLiteral("Terravimeter.$$$.gerettet2")}, {QStringLiteral("Terravimeter.$$$.gerettet2-journal"), {}, true}},
         QStringLiteral(
             "Im Programmverzeichnis \"/opt/Terravimeter\" lag eine Datei, die ein abgebrochenes Sichern oder "
             "Komprimieren hinterlassen hat. Sie kann Daten enthalten, die sonst nirgends mehr gespeichert sind. Das "
             "Programm hat sie deshalb nicht gelöscht, sondern unter diesem Namen aufbewahrt und geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.$$$.gerettet2 (unversehrt)\n\n"
             "So übernehmen Sie ihre Daten: Beenden Sie das Programm, legen Sie die jetzige Datenbank Terravimeter.mdb "
             "an anderer Stelle ab und kopieren Sie die aufbewahrte Datei unter dem Namen Terravimeter.mdb in das "
             "Programmverzeichnis. Kopieren Sie nie eine Datei mit der Endung \"-journal\" mit: Die Begleitdatei "
             "eines abgebrochenen Komprimierens enthält keine Daten und würde die übernommene Datei beim Öffnen "
             "leeren. Zeigt das Programm danach nicht die erwarteten Daten, legen Sie die abgelegte Datenbank wieder "
             "zurück.\n\n"
             "Das Programm verändert und löscht die aufbewahrten Dateien nicht; werden sie nicht mehr gebraucht, "
             "können Sie sie löschen.")},
        {"both copies, one of them kept at an earlier start",
         {{QStringLiteral("Terravimeter.01.tmp.gerettet")}, {QStringLiteral("Terravimeter.$$$.gerettet"), {}, false, true}},
         QStringLiteral(
             "Im Programmverzeichnis \"/opt/Terravimeter\" lagen Dateien, die ein abgebrochenes Sichern oder "
             "Komprimieren hinterlassen hat. Sie können Daten enthalten, die sonst nirgends mehr gespeichert sind. Das "
             "Programm hat sie deshalb nicht gelöscht, sondern unter diesen Namen aufbewahrt und geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.01.tmp.gerettet (unversehrt)\n"
             "Terravimeter.$$$.gerettet (unversehrt, bei einem früheren Start aufbewahrt)\n\n"
             "So übernehmen Sie die Daten einer unversehrten aufbewahrten Datei: Beenden Sie das Programm, legen Sie "
             "die jetzige Datenbank Terravimeter.mdb an anderer Stelle ab und kopieren Sie die aufbewahrte Datei unter "
             "dem Namen Terravimeter.mdb in das Programmverzeichnis. Zeigt das Programm danach nicht die erwarteten "
             "Daten, legen Sie die abgelegte Datenbank wieder zurück.\n\n"
             "Das Programm verändert und löscht die aufbewahrten Dateien nicht; werden sie nicht mehr gebraucht, "
             "können Sie sie löschen.")},
        {"a half-written backup's copy",
         {{QStringLiteral("Terravimeter.01.tmp.gerettet"), kaputt}},
         QStringLiteral(
             "Im Programmverzeichnis \"/opt/Terravimeter\" lag eine Datei, die ein abgebrochenes Sichern oder "
             "Komprimieren hinterlassen hat. Sie kann Daten enthalten, die sonst nirgends mehr gespeichert sind. Das "
             "Programm hat sie deshalb nicht gelöscht, sondern unter diesem Namen aufbewahrt und geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.01.tmp.gerettet (beschädigt, nicht verwendbar)\n\n"
             "Sie ist beschädigt und lässt sich nicht übernehmen.\n\n"
             "Das Programm verändert und löscht die aufbewahrte Datei nicht; wird sie nicht mehr gebraucht, können Sie "
             "sie löschen.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The folder as the program gets it, with or without the closing slash.
        for (const char* verzeichnis : {"/opt/Terravimeter/", "/opt/Terravimeter"})
            EXPECT_EQ(Dateipflege::AufbewahrtText(QString::fromLatin1(verzeichnis), f.aufbewahrt), f.text);
    }
}

namespace {
QString ausgeliefert()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd");
}

QStringList dateienIn(const QString& verzeichnis)
{
    // Files only, hidden and system included, sorted by name, so two listings compare reliably.
    return QDir(verzeichnis).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

// What killed backups and compactions leave is checked as it lies: a
// compaction's journal is played into no copy, and no file is changed, made
// or removed. A half-written copy is damaged, one written to its end is whole
// although its journal lies beside it.
TEST(Dateipflege, LeftoverCopiesAreCheckedAsTheyLieWithoutPlayingAnyJournal)
{
    // The three helpers leave copies as killed backups and compactions would; the expectations
    // below say which of them end whole.
    QTemporaryDir dir;
    const QString upd = ausgeliefert();
    halbKopieren(upd, dir.filePath(QStringLiteral("Terravimeter.01.tmp")));
    komprimierenAbgebrochen(upd, dir.filePath(QStringLiteral("Terravimeter.$$$")), true);
    komprimierenAbgebrochen(upd, dir.filePath(QStringLiteral("Terravimeter.$$$.gerettet")), false);
    // The helpers assert internally, and a fatal failure there only returns from the helper, so
    // the test has to stop here itself.
    if (testing::Test::HasFatalFailure())
        return;
    // The compaction's journal is one SQLite would play back on opening its copy, so a check that
    // played it would change the copy.
    ASSERT_TRUE(Dateipflege::JournalHeiss(dir.filePath(QStringLiteral("Terravimeter.$$$-journal"))));
    // Every file's bytes before the check, to prove the check writes nothing.
    std::map<QString, QByteArray> vorher;
    for (const QString& n : dateienIn(dir.path()))
        vorher[n] = lies(dir.filePath(n));

    // The third argument names copies kept at an earlier start, which sets their frueher flag.
    const QList<Dateipflege::Kopie> kopien =
        Dateipflege::KopienPruefen(dir.path(), Dateipflege::KopienFinden(dir.path()), {QStringLiteral("Terravimeter.$$$.gerettet")});

    struct Erwartet {
        const char* name;
        bool ganz;
        bool journal;
        bool frueher;
    };
    // Journals come out whole and flagged as journals. The compaction copy with the journal beside
    // it is whole, the half copy and the .gerettet copy are damaged, and only the named one is
    // earlier.
    const Erwartet erwartet[] = {{"Terravimeter.01.tmp", false, false, false},
                                 {"Terravimeter.$$$", true, false, false},
                                 {"Terravimeter.$$$-journal", true, true, false},
                                 {"Terravimeter.$$$.gerettet", false, false, true},
                                 {"Terravimeter.$$$.gerettet-journal", true, true, false}};
    ASSERT_EQ(kopien.size(), std::size(erwartet));
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        SCOPED_TRACE(erwartet[i].name);
        EXPECT_EQ(kopien[i].name, QString::fromLatin1(erwartet[i].name));
        EXPECT_EQ(kopien[i].befund.isEmpty(), erwartet[i].ganz) << kopien[i].befund.toStdString();
        EXPECT_EQ(kopien[i].journal, erwartet[i].journal);
        EXPECT_EQ(kopien[i].frueher, erwartet[i].frueher);
    }
    std::map<QString, QByteArray> nachher;
    for (const QString& n : dateienIn(dir.path()))
        nachher[n] = lies(dir.filePath(n));
    // Same names and same bytes: no journal was played, and nothing was made or removed.
    EXPECT_TRUE(nachher == vorher);

    // Why no journal may go with the copy: taken over alone, the whole copy
    // holds the shipped data; with its journal beside it, SQLite empties it.
    QTemporaryDir uebernahme;
    const QString db = uebernahme.filePath(Dateipflege::kDatenbank);
    // The whole copy alone, as a user taking it over would copy it.
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("Terravimeter.$$$")), db));
    {
        tv::DbConnection c;
        c.oeffnen(db, false);
        // Alone it opens and holds the shipped data, e.g. a non-empty S_Kulturen.
        EXPECT_GT(c.wert(QStringLiteral("select count(*) from S_Kulturen")).toInt(), 0);
    }
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("Terravimeter.$$$-journal")), db + QStringLiteral("-journal")));
    // With the compaction journal beside it, opening plays the journal back and fails.
    EXPECT_THROW(tv::DbConnection().oeffnen(db, false), tv::DbError);
    // The played journal leaves a file of 0 bytes; this is the loss the "-journal" warning in the
    // texts guards against.
    EXPECT_EQ(QFileInfo(db).size(), 0);
}

// A copy the user took over (copied to the database's name) is byte for byte
// the database at the next start: it goes, the compaction's with its journal,
// however old it is. A copy that differs stays while it is older.
TEST(Dateipflege, LeftoverEqualToTheDatabaseWasTakenOverAndGoes)
{
    // entfernt lists the file names expected to be removed; gleich says the database is a byte
    // copy of the leftover.
    struct Fall {
        const char* name;
        const char* kopie;
        bool gleich;
        QStringList entfernt;
    };
    const Fall faelle[] = {
        {"the backup's copy taken over", "Terravimeter.01.tmp", true, {QStringLiteral("Terravimeter.01.tmp")}},
        {"the compaction's copy taken over", "Terravimeter.$$$", true,
         {QStringLiteral("Terravimeter.$$$"), QStringLiteral("Terravimeter.$$$-journal")}},
        {"another backup copy", "Terravimeter.01.tmp", false, {}},
        {"another compaction copy", "Terravimeter.$$$", false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        const QString kopie = dir.filePath(QString::fromLatin1(f.kopie));
        const QString db = dir.filePath(Dateipflege::kDatenbank);
        // Each case starts from a killed compaction's copy with its journal, under the case's
        // leftover name.
        komprimierenAbgebrochen(ausgeliefert(), kopie, true);
        if (testing::Test::HasFatalFailure())
            return;
        // A backup's copy has no journal, so the one the helper made is removed for the .01.tmp
        // cases.
        if (!QString::fromLatin1(f.kopie).endsWith(QLatin1String("$$$")))
            QFile::remove(kopie + QStringLiteral("-journal"));
        for (const QString& n : dateienIn(dir.path()))
            geschrieben(dir.filePath(n), QDateTime::currentDateTime().addSecs(-60));
        // Copied as the user does, after the copy was left.
        ASSERT_TRUE(QFile::copy(f.gleich ? kopie : ausgeliefert(), db));
        const QStringList vorher = dateienIn(dir.path());
        tv::DbConnection c;
        // The open connection holds the database as the running program would.
        c.oeffnen(db, true);

        QStringList entfernt;
        // Given the connection's handle, ResteEntfernen compares through the open database; the
        // file names it returns are compared here.
        for (const QString& e : Dateipflege::ResteEntfernen(dir.path(), c.handle()))
            entfernt << QFileInfo(e).fileName();

        EXPECT_EQ(entfernt, f.entfernt);
        QStringList bleiben = vorher;
        for (const QString& e : f.entfernt)
            bleiben.removeAll(e);
        // Everything not expected to go is still there, the database included.
        EXPECT_EQ(dateienIn(dir.path()), bleiben);
        // The connection's lock outlived the comparison.
        EXPECT_THROW(tv::DbConnection().oeffnen(db, true), tv::DbError);
    }
}
