#include "shell/Dateipflege.h"

#include "foundation/data/SqliteErweiterungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace Dateipflege {

namespace {

QString pfad(const QString& verzeichnis, const QString& name)
{
    return QDir(verzeichnis).filePath(name);
}

// Waits until the file's contents are on the disk.
bool aufPlatte(const QString& pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Replaces `ziel` by `quelle` in one step (POSIX rename overwrites atomically).
bool ersetzen(const QString& quelle, const QString& ziel)
{
    return std::rename(QFile::encodeName(quelle).constData(), QFile::encodeName(ziel).constData()) == 0;
}

// Moves `quelle` to `ziel` only while no file of that name exists; the test
// and the move are one step, so an existing file is never replaced.
bool verschieben(const QString& quelle, const QString& ziel)
{
    const QByteArray von = QFile::encodeName(quelle);
    const QByteArray nach = QFile::encodeName(ziel);
    if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that kind of rename: a second link fails just the
    // same on an existing name.
    if (::link(von.constData(), nach.constData()) != 0)
        return false;
    ::unlink(von.constData());
    return true;
}

// Replaces `ziel` by a freshly written `quelle`: the contents reach the disk
// before the name does, so a crash leaves either the old or the new file.
bool sicherErsetzen(const QString& quelle, const QString& ziel)
{
    if (!aufPlatte(quelle) || !ersetzen(quelle, ziel))
        return false;
    aufPlatte(QFileInfo(ziel).absolutePath());
    return true;
}

// The copy the backup writes before the rotation.
QString neueSicherung(const QString& verzeichnis)
{
    return pfad(verzeichnis, QStringLiteral("Terravimeter.01.tmp"));
}

QString sicherung(const QString& verzeichnis, int nr)
{
    return pfad(verzeichnis, QStringLiteral("Terravimeter.%1").arg(nr, 2, 10, QLatin1Char('0')));
}

} // namespace

void DatenbankBereitstellen(const QString& verzeichnis)
{
    const QString db = pfad(verzeichnis, kDatenbank);
    const QString upd = pfad(verzeichnis, kAuslieferung);
    if (QFile::exists(db)) {
        if (QFile::exists(upd))
            QFile::remove(upd);
    } else if (QFile::exists(upd)) {
        QFile::rename(upd, db);
    }
}

void ArchivUmbenennen(const QString& verzeichnis)
{
    for (const char* hoch : {"../..", ".."}) {
        const QDir d(QDir(verzeichnis).filePath(QString::fromLatin1(hoch)));
        const QString zip = d.filePath(kArchiv);
        if (QFile::exists(zip))
            verschieben(zip, d.filePath(kArchivAbgelegt));
    }
}

QString Befund(const QString& datenbankDatei)
{
    sqlite3* db = nullptr;
    QString befund;
    if (sqlite3_open_v2(QFile::encodeName(datenbankDatei).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        befund = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // The check compares index order, so it needs the program's collation.
        tv::sqliteErweiterungenRegistrieren(db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check(20)", -1, &st, nullptr) != SQLITE_OK) {
            befund = QString::fromUtf8(sqlite3_errmsg(db));
        } else {
            QStringList zeilen;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                zeilen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (rc != SQLITE_DONE)
                zeilen << QString::fromUtf8(sqlite3_errmsg(db));
            if (zeilen != QStringList{QStringLiteral("ok")})
                befund = zeilen.join(QLatin1Char('\n'));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return befund;
}

QString BeschaedigtText(const QString& verzeichnis, const QString& befund)
{
    return QStringLiteral("Die Datenbank \"%1\" ist beschädigt. Sie wurde deshalb nicht gesichert; die vorhandenen "
                          "Sicherungen bleiben unverändert.\n\n"
                          "Bitte stellen Sie die Datenbank aus einer Sicherung wieder her: Terravimeter.01 ist die "
                          "neueste, Terravimeter.11 die älteste. Kopieren Sie die Sicherung bei beendetem Programm unter "
                          "dem Namen Terravimeter.mdb in das Programmverzeichnis.\n\nBefund der Prüfung: %2")
        .arg(QDir::toNativeSeparators(pfad(verzeichnis, kDatenbank)), befund);
}

bool SicherungenRotieren(const QString& verzeichnis, QString* befund)
{
    const QString db = pfad(verzeichnis, kDatenbank);
    if (!QFile::exists(db))
        return false;
    // A damaged file must not push a good backup out of the chain.
    const QString gefunden = Befund(db);
    if (befund)
        *befund = gefunden;
    if (!gefunden.isEmpty())
        return false;
    const QString neu = neueSicherung(verzeichnis);
    QFile::remove(neu);
    if (!QFile::copy(db, neu)) {
        QFile::remove(neu);
        return false;
    }
    QFile::remove(sicherung(verzeichnis, 11));
    for (int nr = 10; nr >= 1; --nr)
        if (QFile::exists(sicherung(verzeichnis, nr)))
            ersetzen(sicherung(verzeichnis, nr), sicherung(verzeichnis, nr + 1));
    return sicherErsetzen(neu, sicherung(verzeichnis, 1));
}

QString KomprimierDatei(const QString& datenbankDatei)
{
    const QFileInfo info(datenbankDatei);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".$$$"));
}

QStringList ResteEntfernen(const QString& verzeichnis)
{
    QStringList entfernt;
    const QString db = pfad(verzeichnis, kDatenbank);
    if (!QFileInfo(db).isFile())
        return entfernt;
    const QString temp = KomprimierDatei(db);
    for (const QString& datei : {neueSicherung(verzeichnis), temp, temp + QStringLiteral("-journal")}) {
        const QFileInfo info(datei);
        if (info.isFile() && !info.isSymLink() && QFile::remove(datei))
            entfernt << datei;
    }
    return entfernt;
}

QString Komprimieren(const QString& datenbankDatei)
{
    const QString temp = KomprimierDatei(datenbankDatei);
    QFile::remove(temp);
    if (!QFile::exists(datenbankDatei))
        return QStringLiteral("Die Datenbank \"%1\" fehlt.").arg(datenbankDatei);

    sqlite3* db = nullptr;
    QString fehler;
    if (sqlite3_open_v2(QFile::encodeName(datenbankDatei).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fehler = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        tv::sqliteErweiterungenRegistrieren(db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &st, nullptr) == SQLITE_OK) {
            const QByteArray ziel = temp.toUtf8();
            sqlite3_bind_text(st, 1, ziel.constData(), int(ziel.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) != SQLITE_DONE)
                fehler = QString::fromUtf8(sqlite3_errmsg(db));
        } else {
            fehler = QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    if (fehler.isEmpty() && !sicherErsetzen(temp, datenbankDatei))
        fehler = QStringLiteral("Die gepackte Datenbank kann nicht an ihren Platz gebracht werden.");
    if (!fehler.isEmpty())
        QFile::remove(temp);
    return fehler;
}

} // namespace Dateipflege
