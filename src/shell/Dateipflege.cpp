#include "shell/Dateipflege.h"

#include "foundation/data/Datenbank.h"
#include "foundation/data/SqliteErweiterungen.h"
#include "shell/Datenbankpruefung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sqlite3.h>
#include <tuple>
#include <unistd.h>
#include <vector>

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

namespace {

// The check `pruefung` through an open connection: empty when the file is
// sound. `belegt` tells whether another connection held the file so that it
// could not be read at all. By default the full check, not the quick one:
// only it compares every index with its table, and a file whose index lacks
// a row must not become a backup. At the sizes farms have it costs
// milliseconds.
QString befundVon(sqlite3* db, bool* belegt = nullptr, const char* pruefung = "PRAGMA integrity_check(20)")
{
    // The check compares index order, so it needs the program's collation.
    tv::sqliteErweiterungenRegistrieren(db);
    sqlite3_stmt* st = nullptr;
    QString befund;
    int rc = sqlite3_prepare_v2(db, pruefung, -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        befund = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        QStringList zeilen;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            zeilen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE)
            zeilen << QString::fromUtf8(sqlite3_errmsg(db));
        if (zeilen != QStringList{QStringLiteral("ok")})
            befund = zeilen.join(QLatin1Char('\n'));
    }
    sqlite3_finalize(st);
    if (belegt)
        *belegt = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    return befund;
}

// Reads the database file through the connection's own file handle, in
// pieces handed to `nimm` (false stops): this process holds the
// connection's lock, and closing any other handle of the same file would
// give that lock up.
bool durchVerbindungLesen(sqlite3* db, const std::function<bool(const char*, int)>& nimm)
{
    sqlite3_file* quelle = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &quelle) != SQLITE_OK || !quelle
        || !quelle->pMethods)
        return false;
    sqlite3_int64 laenge = 0;
    if (quelle->pMethods->xFileSize(quelle, &laenge) != SQLITE_OK)
        return false;
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    for (sqlite3_int64 stelle = 0; stelle < laenge;) {
        const int n = int(std::min<sqlite3_int64>(puffer.size(), laenge - stelle));
        if (quelle->pMethods->xRead(quelle, puffer.data(), n, stelle) != SQLITE_OK || !nimm(puffer.constData(), n))
            return false;
        stelle += n;
    }
    return true;
}

// Why a file could not be written, in words a user can act on.
QString schreibfehler(int fehler)
{
    switch (fehler) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist nicht genug Platz frei.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Das Programm darf im Programmverzeichnis nicht schreiben.");
    default:
        return QString::fromLocal8Bit(std::strerror(fehler));
    }
}

// Copies the database file through the connection's own file handle.
// Returns why it failed; empty on success.
QString durchVerbindungKopieren(sqlite3* db, const QString& ziel)
{
    // Only a file this call made is written to, and removed when it fails.
    // Plain system calls: the reason of a failed write is the user's to know.
    const QByteArray name = QFile::encodeName(ziel);
    const int aus = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (aus < 0)
        return schreibfehler(errno);
    QString fehler;
    const bool gelesen = durchVerbindungLesen(db, [&](const char* d, int n) {
        for (int geschrieben = 0; geschrieben < n;) {
            const ssize_t w = ::write(aus, d + geschrieben, std::size_t(n - geschrieben));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                fehler = schreibfehler(w < 0 ? errno : ENOSPC);
                return false;
            }
            geschrieben += int(w);
        }
        return true;
    });
    if (!gelesen && fehler.isEmpty())
        fehler = QStringLiteral("Die Datenbank kann nicht gelesen werden.");
    if (::close(aus) != 0 && fehler.isEmpty())
        fehler = schreibfehler(errno);
    if (!fehler.isEmpty())
        ::unlink(name.constData());
    return fehler;
}

// Whether `datei` holds byte for byte the database open on `db`.
bool gleichDerDatenbank(sqlite3* db, const QString& datei)
{
    // A look at the sizes spares reading a large file that cannot be equal.
    QFile andere(datei);
    if (andere.size() != QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).size()
        || !andere.open(QIODevice::ReadOnly))
        return false;
    const bool gleich = durchVerbindungLesen(db, [&](const char* d, int n) {
        return andere.read(n) == QByteArray::fromRawData(d, n);
    });
    return gleich && andere.atEnd();
}

} // namespace

QString Befund(const QString& datenbankDatei)
{
    sqlite3* db = nullptr;
    QString befund;
    if (sqlite3_open_v2(QFile::encodeName(datenbankDatei).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        befund = QString::fromUtf8(sqlite3_errmsg(db));
    else
        befund = befundVon(db);
    sqlite3_close_v2(db);
    return befund;
}

namespace {

// How a backup is restored; the same words wherever the user is sent to one.
const QString kWiederherstellen =
    QStringLiteral("Bitte stellen Sie die Datenbank aus einer Sicherung wieder her: Terravimeter.01 ist die "
                   "neueste, Terravimeter.11 die älteste. Kopieren Sie die Sicherung bei beendetem Programm unter "
                   "dem Namen Terravimeter.mdb in das Programmverzeichnis.");

// "a", "a und b", "a, b und c".
QString aufzaehlen(const QStringList& namen)
{
    if (namen.size() < 2)
        return namen.join(QString());
    return namen.mid(0, namen.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + namen.last();
}

// "Im Programmverzeichnis liegt die Sicherung ..." and the like.
QString sicherungenSatz(const QStringList& sicherungen)
{
    if (sicherungen.isEmpty())
        return QStringLiteral("Im Programmverzeichnis liegt keine Sicherung. Haben Sie die Datenbank oder eine "
                              "Sicherung an anderer Stelle abgelegt, kopieren Sie sie ebenso unter dem Namen "
                              "Terravimeter.mdb in das Programmverzeichnis.");
    if (sicherungen.size() == 1)
        return QStringLiteral("Im Programmverzeichnis liegt die Sicherung %1.").arg(sicherungen.first());
    return QStringLiteral("Im Programmverzeichnis liegen die Sicherungen %1.").arg(aufzaehlen(sicherungen));
}

// The copies' lines, each with its state, and how many of them are whole.
QString kopienZeilen(const QList<Kopie>& kopien, int* ganze)
{
    QStringList zeilen;
    *ganze = 0;
    for (const Kopie& k : kopien) {
        if (k.journal)
            continue;
        if (k.befund.isEmpty())
            ++*ganze;
        QString zustand = k.befund.isEmpty() ? QStringLiteral("unversehrt") : QStringLiteral("beschädigt, nicht verwendbar");
        if (k.frueher)
            zustand += QStringLiteral(", bei einem früheren Start aufbewahrt");
        zeilen << QStringLiteral("%1 (%2)").arg(k.name, zustand);
    }
    return zeilen.join(QLatin1Char('\n'));
}

// The compaction's journal records its copy as empty: played back, it empties
// the copy taken over. The same words wherever a copy is taken over.
QString journalWarnung(const QList<Kopie>& kopien)
{
    if (std::none_of(kopien.begin(), kopien.end(), [](const Kopie& k) { return k.journal; }))
        return QString();
    return QStringLiteral(" Kopieren Sie nie eine Datei mit der Endung \"-journal\" mit: Die Begleitdatei eines "
                          "abgebrochenen Komprimierens enthält keine Daten und würde die übernommene Datei beim Öffnen "
                          "leeren.");
}

qsizetype anzahlDaten(const QList<Kopie>& kopien)
{
    return std::count_if(kopien.begin(), kopien.end(), [](const Kopie& k) { return !k.journal; });
}

// Why a journal without its database is never to lie beside another one.
const QString kJournalNieDaneben =
    QStringLiteral("Neben einer anderen Datenbank, etwa einer wiederhergestellten Sicherung, würde sie beim Öffnen "
                   "eingespielt und die Datenbank beschädigen.");

QString journalAbsatz(const QString& ort, const QString& aufbewahrt)
{
    return QStringLiteral("%1 lag die Begleitdatei Terravimeter.mdb-journal eines abgebrochenen Speicherns, aber keine "
                          "Datenbank Terravimeter.mdb. Das Programm hat sie unter dem Namen %2 aufbewahrt: %3 Legen Sie "
                          "sie deshalb nie wieder unter dem Namen Terravimeter.mdb-journal neben eine Datenbank.")
        .arg(ort, QFileInfo(aufbewahrt).fileName(), kJournalNieDaneben);
}

} // namespace

QString BeschaedigtText(const QString& verzeichnis, const QString& befund)
{
    return QStringLiteral("Die Datenbank \"%1\" ist beschädigt. Sie wurde deshalb nicht gesichert; die vorhandenen "
                          "Sicherungen bleiben unverändert.\n\n%2\n\nBefund der Prüfung: %3")
        .arg(QDir::toNativeSeparators(pfad(verzeichnis, kDatenbank)), kWiederherstellen, befund);
}

QString NichtGesichertText(const QString& verzeichnis, const QString& grund)
{
    return QStringLiteral("Beim Beenden wurde keine Sicherung der Datenbank geschrieben. %1\n\n"
                          "Die Datenbank \"%2\" und die vorhandenen Sicherungen sind unverändert, aber Ihre "
                          "letzten Änderungen stehen in keiner Sicherung. Bitte schaffen Sie Platz im "
                          "Programmverzeichnis oder lassen Sie sich dort Schreibrechte geben; beim nächsten Beenden "
                          "des Programms wird die Sicherung geschrieben.")
        .arg(grund, QDir::toNativeSeparators(pfad(verzeichnis, kDatenbank)));
}

QStringList Sicherungen(const QString& verzeichnis)
{
    QStringList gefunden;
    for (int nr = 1; nr <= 11; ++nr)
        if (const QFileInfo f(sicherung(verzeichnis, nr)); f.isFile())
            gefunden << f.fileName();
    return gefunden;
}

namespace {
// As an unchangeable file SQLite neither looks for a journal beside it nor
// writes to it: the file is read as it lies.
int unveraenderlichOeffnen(const QString& datei, sqlite3** db)
{
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(datei).absoluteFilePath(), "/")
                           + "?mode=ro&immutable=1";
    return sqlite3_open_v2(uri.constData(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}
} // namespace

int Betriebe(const QString& datei)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    int anzahl = -1;
    // Farm 1 is the template every new farm copies, never the user's.
    if (unveraenderlichOeffnen(datei, &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, "select count(*) from Betriebe where ID > 1", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        anzahl = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return anzahl;
}

QString KopieBefund(const QString& datei)
{
    sqlite3* db = nullptr;
    QString befund;
    if (unveraenderlichOeffnen(datei, &db) != SQLITE_OK) {
        befund = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        befund = befundVon(db, nullptr, "PRAGMA integrity_check(1)");
        // An empty file passes the check; a copy that was cut off before
        // its tables were written holds nothing to take over.
        if (befund.isEmpty()) {
            try {
                const QStringList fehlend = Datenbankpruefung::FehlendeTabellen(db);
                if (!fehlend.isEmpty())
                    befund = QStringLiteral("Die Tabelle %1 fehlt.").arg(fehlend.first());
            } catch (const tv::DbError& e) {
                befund = e.text();
            }
        }
    }
    sqlite3_close_v2(db);
    return befund;
}

QList<Kopie> KopienPruefen(const QString& verzeichnis, const QStringList& dateien, const QStringList& frueher)
{
    QList<Kopie> kopien;
    for (const QString& d : dateien) {
        Kopie k;
        k.name = QFileInfo(d).fileName();
        k.journal = k.name.endsWith(QLatin1String("-journal"));
        k.frueher = frueher.contains(k.name);
        if (!k.journal)
            k.befund = KopieBefund(pfad(verzeichnis, k.name));
        kopien << k;
    }
    return kopien;
}

QString FehltText(const QString& verzeichnis, const QStringList& sicherungen, const QList<Kopie>& kopien,
                  const QString& journal, bool journalDa)
{
    QString text = QStringLiteral("Die Datenbank \"%1\" wurde im Programmverzeichnis nicht gefunden.\n\n%2\n\n%3")
                       .arg(QDir::toNativeSeparators(pfad(verzeichnis, kDatenbank)), kWiederherstellen,
                            sicherungenSatz(sicherungen));
    // Beside a restored backup the journal would be played into it.
    if (!journal.isEmpty())
        text += QStringLiteral("\n\n") + journalAbsatz(QStringLiteral("Im Programmverzeichnis"), journal);
    else if (journalDa)
        text += QStringLiteral("\n\nIm Programmverzeichnis liegt die Begleitdatei Terravimeter.mdb-journal eines "
                               "abgebrochenen Speicherns. Legen Sie sie an anderer Stelle ab, bevor Sie eine Sicherung "
                               "wiederherstellen: Neben der wiederhergestellten Sicherung würde sie beim Öffnen "
                               "eingespielt und die Sicherung beschädigen.");
    const qsizetype daten = anzahlDaten(kopien);
    if (daten == 0)
        return text;
    // A killed backup or compaction copied the database after its last
    // change: whoever restores a backup without knowing of the copy would
    // work on older data.
    const bool eine = daten == 1;
    text += eine ? QStringLiteral("\n\nIm Programmverzeichnis liegt eine Datei, die ein abgebrochenes Sichern oder "
                                  "Komprimieren hinterlassen hat. Sie kann neuere Daten enthalten als jede Sicherung. Das "
                                  "Programm hat sie geprüft, ohne sie zu verändern:")
                 : QStringLiteral("\n\nIm Programmverzeichnis liegen Dateien, die ein abgebrochenes Sichern oder "
                                  "Komprimieren hinterlassen hat. Sie können neuere Daten enthalten als jede Sicherung. "
                                  "Das Programm hat sie geprüft, ohne sie zu verändern:");
    int ganze = 0;
    text += QStringLiteral("\n\n") + kopienZeilen(kopien, &ganze) + QStringLiteral("\n\n");
    if (ganze == 0)
        return text + (eine ? QStringLiteral("Sie ist beschädigt und lässt sich nicht übernehmen; stellen Sie "
                                             "stattdessen eine Sicherung wieder her.")
                            : QStringLiteral("Sie sind beschädigt und lassen sich nicht übernehmen; stellen Sie "
                                             "stattdessen eine Sicherung wieder her."));
    text += eine         ? QStringLiteral("So übernehmen Sie ihre Daten: ")
            : ganze == 1 ? QStringLiteral("So übernehmen Sie die Daten der unversehrten Datei: ")
                         : QStringLiteral("So übernehmen Sie die Daten einer unversehrten dieser Dateien: ");
    text += QStringLiteral("Beenden Sie das Programm und kopieren Sie die Datei unter dem Namen Terravimeter.mdb in das "
                           "Programmverzeichnis.");
    text += journalWarnung(kopien);
    text += ganze == 1 ? QStringLiteral(" Zeigt das Programm danach nicht die erwarteten Daten, stellen Sie stattdessen "
                                        "eine Sicherung wieder her.")
                       : QStringLiteral(" Zeigt das Programm danach nicht die erwarteten Daten, nehmen Sie stattdessen "
                                        "eine andere unversehrte dieser Dateien oder eine Sicherung.");
    return text;
}

QString AufbewahrtText(const QString& verzeichnis, const QList<Kopie>& aufbewahrt)
{
    // A compaction's journal alone holds no data to tell of.
    if (anzahlDaten(aufbewahrt) == 0)
        return QString();
    // The folder once and the files by name: full paths, each wrapped over
    // several lines, would not fit the box on a small screen.
    const bool eine = anzahlDaten(aufbewahrt) == 1;
    QString text = (eine ? QStringLiteral("Im Programmverzeichnis \"%1\" lag eine Datei, die ein abgebrochenes "
                                          "Sichern oder Komprimieren hinterlassen hat. Sie kann Daten enthalten, die "
                                          "sonst nirgends mehr gespeichert sind. Das Programm hat sie deshalb nicht "
                                          "gelöscht, sondern unter diesem Namen aufbewahrt und geprüft, ohne sie zu "
                                          "verändern:")
                         : QStringLiteral("Im Programmverzeichnis \"%1\" lagen Dateien, die ein abgebrochenes Sichern "
                                          "oder Komprimieren hinterlassen hat. Sie können Daten enthalten, die sonst "
                                          "nirgends mehr gespeichert sind. Das Programm hat sie deshalb nicht "
                                          "gelöscht, sondern unter diesen Namen aufbewahrt und geprüft, ohne sie zu "
                                          "verändern:"))
                       .arg(QDir::toNativeSeparators(QDir(verzeichnis).absolutePath()));
    int ganze = 0;
    text += QStringLiteral("\n\n") + kopienZeilen(aufbewahrt, &ganze) + QStringLiteral("\n\n");
    if (ganze == 0) {
        text += eine ? QStringLiteral("Sie ist beschädigt und lässt sich nicht übernehmen.\n\n")
                     : QStringLiteral("Sie sind beschädigt und lassen sich nicht übernehmen.\n\n");
    } else {
        text += eine         ? QStringLiteral("So übernehmen Sie ihre Daten: ")
                : ganze == 1 ? QStringLiteral("So übernehmen Sie die Daten der unversehrten Datei: ")
                             : QStringLiteral("So übernehmen Sie die Daten einer unversehrten aufbewahrten Datei: ");
        text += QStringLiteral("Beenden Sie das Programm, legen Sie die jetzige Datenbank Terravimeter.mdb an anderer "
                               "Stelle ab und kopieren Sie die aufbewahrte Datei unter dem Namen Terravimeter.mdb in das "
                               "Programmverzeichnis.");
        text += journalWarnung(aufbewahrt);
        text += QStringLiteral(" Zeigt das Programm danach nicht die erwarteten Daten, legen Sie die abgelegte Datenbank "
                               "wieder zurück.\n\n");
    }
    text += aufbewahrt.size() == 1
                ? QStringLiteral("Das Programm verändert und löscht die aufbewahrte Datei nicht; wird sie nicht mehr "
                                 "gebraucht, können Sie sie löschen.")
                : QStringLiteral("Das Programm verändert und löscht die aufbewahrten Dateien nicht; werden sie nicht "
                                 "mehr gebraucht, können Sie sie löschen.");
    return text;
}

QString EingerichtetText(const QString& verzeichnis, const QStringList& sicherungen)
{
    return QStringLiteral("Die Datenbank \"%1\" wurde im Programmverzeichnis nicht gefunden. Das Programm hat deshalb "
                          "die mitgelieferte leere Datenbank unter diesem Namen eingerichtet.\n\n%2 Sollen Ihre "
                          "bisherigen Daten weiter gelten, stellen Sie die Datenbank aus einer Sicherung wieder her: "
                          "Terravimeter.01 ist die neueste, Terravimeter.11 die älteste. Beenden Sie das Programm und "
                          "kopieren Sie die Sicherung unter dem Namen Terravimeter.mdb in das Programmverzeichnis.\n\n"
                          "Ändern Sie vorher nichts, legt das Programm beim Beenden keine Sicherung der leeren "
                          "Datenbank an; die vorhandenen Sicherungen bleiben, wie sie sind.")
        .arg(QDir::toNativeSeparators(pfad(verzeichnis, kDatenbank)), sicherungenSatz(sicherungen));
}

QString JournalAufbewahrtText(const QString& verzeichnis, const QString& aufbewahrt)
{
    return journalAbsatz(QStringLiteral("Im Programmverzeichnis \"%1\"")
                             .arg(QDir::toNativeSeparators(QDir(verzeichnis).absolutePath())),
                         aufbewahrt)
           + QStringLiteral("\n\nDas Programm verändert und löscht die aufbewahrte Datei nicht; wird sie nicht mehr "
                            "gebraucht, können Sie sie löschen.");
}

QString EinspielenZurueckText(const QString& verzeichnis, const QString& befund, const QString& journal)
{
    return QStringLiteral("Neben der Datenbank \"%1\" lag die Begleitdatei Terravimeter.mdb-journal eines abgebrochenen "
                          "Speicherns. Beim Öffnen wurde sie eingespielt, wie nach einem Abbruch nötig, doch danach war "
                          "die Datenbank beschädigt: Die Begleitdatei gehört nicht zu dieser Datenbank, etwa weil eine "
                          "Sicherung an ihre Stelle kopiert wurde.\n\n"
                          "Das Programm hat das Einspielen deshalb zurückgenommen: Die Datenbank ist so, wie sie vor dem "
                          "Öffnen war. Die Begleitdatei hat es unter dem Namen %2 aufbewahrt. Legen Sie sie nie wieder "
                          "unter dem Namen Terravimeter.mdb-journal neben eine Datenbank. Bitte prüfen Sie, ob das "
                          "Programm die erwarteten Daten zeigt; wenn nicht, stellen Sie eine Sicherung wieder her.\n\n"
                          "Befund der Prüfung nach dem Einspielen: %3")
        .arg(QDir::toNativeSeparators(pfad(verzeichnis, kDatenbank)), QFileInfo(journal).fileName(), befund);
}

namespace {

bool dateiDa(const QString& p)
{
    const QFileInfo info(p);
    return info.isFile() && !info.isSymLink();
}

// Moves `rest` and its `journal` (empty: none) to the first free name of
// "<basis>.gerettet", "<basis>.gerettet2", ... (`basis` empty: `rest`); the
// journal goes beside its file under the name of that file's journal. Adds
// the new names to `neu`; true when `rest` is no longer in the way.
bool aufbewahren(const QString& rest, const QString& journal, QStringList& neu, const QString& basis = QString())
{
    const QString endung = QStringLiteral("-journal");
    const bool mitRest = dateiDa(rest);
    const bool mitJournal = !journal.isEmpty() && dateiDa(journal);
    if (!mitRest && !mitJournal)
        return !QFileInfo(rest).exists() && !QFileInfo(rest).isSymLink();
    for (int nr = 1; nr <= 99; ++nr) {
        const QString ziel =
            (basis.isEmpty() ? rest : basis) + QStringLiteral(".gerettet") + (nr > 1 ? QString::number(nr) : QString());
        if (QFileInfo(ziel).exists() || QFileInfo(ziel).isSymLink() || QFileInfo(ziel + endung).exists()
            || QFileInfo(ziel + endung).isSymLink())
            continue;
        const bool verschoben = mitRest && verschieben(rest, ziel);
        if (verschoben)
            neu << ziel;
        if ((verschoben || !mitRest) && mitJournal && verschieben(journal, ziel + endung))
            neu << ziel + endung;
        return verschoben || !mitRest;
    }
    return false;
}

} // namespace

bool SicherungenRotieren(const QString& verzeichnis, QString* befund, QStringList* aufbewahrt, QString* fehler)
{
    const QString db = pfad(verzeichnis, kDatenbank);
    if (!QFile::exists(db))
        return false;
    // The check takes the file's shared lock and, in exclusive locking mode,
    // keeps it until the connection closes: no other copy of the program can
    // open the database (it needs the file exclusively) and change it or take
    // the temporary copy for a leftover while it is being written.
    sqlite3* c = nullptr;
    QString gefunden;
    if (sqlite3_open_v2(QFile::encodeName(db).constData(), &c, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        gefunden = QString::fromUtf8(sqlite3_errmsg(c));
    } else {
        sqlite3_exec(c, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        bool belegt = false;
        gefunden = befundVon(c, &belegt);
        // Another copy of the program holds the file: nothing is damaged, and
        // that copy backs it up when it ends.
        if (belegt) {
            sqlite3_close_v2(c);
            return false;
        }
    }
    if (befund)
        *befund = gefunden;
    bool geschrieben = false;
    // A damaged file must not push a good backup out of the chain.
    if (gefunden.isEmpty()) {
        const QString neu = neueSicherung(verzeichnis);
        // The start removed this program's own leftover; one still there was
        // kept as possible data of the user's and goes aside, not away.
        QStringList beiseite;
        const bool frei = aufbewahren(neu, QString(), beiseite);
        if (aufbewahrt)
            *aufbewahrt << beiseite;
        // Why no backup was written; the user is told, since the newest
        // changes are then in no backup.
        QString grund;
        if (!frei)
            grund = QStringLiteral("Die Datei \"%1\" liegt im Weg und kann nicht beiseitegelegt werden.")
                        .arg(QFileInfo(neu).fileName());
        else
            grund = durchVerbindungKopieren(c, neu);
        // On the disk before any backup moves: a disk that runs full only
        // now must not leave the chain moved up without a new ".01".
        if (grund.isEmpty() && !aufPlatte(neu)) {
            grund = schreibfehler(errno);
            QFile::remove(neu);
        }
        if (grund.isEmpty()) {
            QFile::remove(sicherung(verzeichnis, 11));
            for (int nr = 10; nr >= 1; --nr)
                if (QFile::exists(sicherung(verzeichnis, nr)))
                    ersetzen(sicherung(verzeichnis, nr), sicherung(verzeichnis, nr + 1));
            geschrieben = sicherErsetzen(neu, sicherung(verzeichnis, 1));
            if (!geschrieben)
                grund = schreibfehler(errno);
        }
        if (fehler)
            *fehler = grund;
    }
    sqlite3_close_v2(c);
    return geschrieben;
}

QString KomprimierDatei(const QString& datenbankDatei)
{
    const QFileInfo info(datenbankDatei);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".$$$"));
}

QStringList ResteEntfernen(const QString& verzeichnis, sqlite3* db)
{
    QStringList entfernt;
    const QFileInfo dbInfo(pfad(verzeichnis, kDatenbank));
    if (!dbInfo.isFile())
        return entfernt;
    // A killed backup or compaction copies the database after its last write,
    // and nothing changes the file between that run and this cleanup, so its
    // leftover is younger than the database file's last change. A copy that is
    // older was there before this database file: it may have been left while
    // the database was missing, before the shipped file took its place, and
    // then hold the only data left, so it stays. The status-change time is
    // the measure because renames and writes set it and no copy tool sets it
    // back; a tie counts as older.
    // A copy equal to the database was taken over by the user (copied to
    // its name, as the start advised): its data are in the database, and
    // offering it again would invite throwing away the work done since. With
    // the compaction's copy goes its journal, which never holds data.
    const QDateTime dbGeaendert = dbInfo.metadataChangeTime();
    const QString temp = KomprimierDatei(dbInfo.filePath());
    const QString journal = temp + QStringLiteral("-journal");
    bool tempUebernommen = false;
    for (const QString& datei : {neueSicherung(verzeichnis), temp, journal}) {
        const QFileInfo info(datei);
        if (!info.isFile() || info.isSymLink())
            continue;
        const bool juenger = info.lastModified() > dbGeaendert;
        const bool uebernommen = !juenger && datei != journal && db && gleichDerDatenbank(db, datei);
        if (datei == temp)
            tempUebernommen = uebernommen;
        if ((juenger || uebernommen || (datei == journal && tempUebernommen)) && QFile::remove(datei))
            entfernt << datei;
    }
    return entfernt;
}

QStringList KopienFinden(const QString& verzeichnis)
{
    QStringList gefunden;
    const QString temp = KomprimierDatei(pfad(verzeichnis, kDatenbank));
    for (const QString& rest : {neueSicherung(verzeichnis), temp, temp + QStringLiteral("-journal")})
        if (dateiDa(rest))
            gefunden << QFileInfo(rest).fileName();
    // The names aufbewahren gives, and none other: "gerettet" alone is the
    // first, a number from 2 on each further one.
    static const QRegularExpression muster(
        QStringLiteral("^Terravimeter\\.(01\\.tmp|\\$\\$\\$)\\.gerettet([1-9][0-9]*)?(-journal)?$"));
    struct Gerettet {
        bool kompaktiert;
        int nr;
        bool journal;
        QString name;
    };
    std::vector<Gerettet> aufbewahrt;
    for (const QString& name : QDir(verzeichnis).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = muster.match(name);
        if (m.hasMatch() && dateiDa(pfad(verzeichnis, name)))
            aufbewahrt.push_back({m.captured(1) != QLatin1String("01.tmp"),
                                  m.captured(2).isEmpty() ? 1 : m.captured(2).toInt(), !m.captured(3).isEmpty(), name});
    }
    // The backup's copies before the compaction's, as they were put aside,
    // each file before its journal.
    std::sort(aufbewahrt.begin(), aufbewahrt.end(), [](const Gerettet& a, const Gerettet& b) {
        return std::tie(a.kompaktiert, a.nr, a.journal) < std::tie(b.kompaktiert, b.nr, b.journal);
    });
    for (const Gerettet& k : aufbewahrt)
        gefunden << k.name;
    return gefunden;
}

QStringList ResteAufbewahren(const QString& verzeichnis)
{
    QStringList neu;
    const QString temp = KomprimierDatei(pfad(verzeichnis, kDatenbank));
    aufbewahren(neueSicherung(verzeichnis), QString(), neu);
    // Only the compaction's copy has a journal of the program's.
    aufbewahren(temp, temp + QStringLiteral("-journal"), neu);
    return neu;
}

QString Komprimieren(const QString& datenbankDatei, QStringList* aufbewahrt)
{
    const QString temp = KomprimierDatei(datenbankDatei);
    // A copy still there was kept at the start as possible data of the
    // user's (the start removes this program's own): it goes aside.
    QStringList beiseite;
    const bool frei = aufbewahren(temp, temp + QStringLiteral("-journal"), beiseite);
    if (aufbewahrt)
        *aufbewahrt << beiseite;
    if (!frei)
        return QStringLiteral("Die Datei \"%1\" ist im Weg.").arg(temp);
    if (!QFile::exists(datenbankDatei))
        return QStringLiteral("Die Datenbank \"%1\" fehlt.").arg(datenbankDatei);

    sqlite3* db = nullptr;
    QString fehler;
    if (sqlite3_open_v2(QFile::encodeName(datenbankDatei).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fehler = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // The lock taken by the copy is kept until the copy has replaced the
        // file: no other copy of the program gets the database meanwhile, so
        // none changes the old file after it was copied or removes the copy
        // as a leftover.
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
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
    if (fehler.isEmpty() && !sicherErsetzen(temp, datenbankDatei))
        fehler = QStringLiteral("Die gepackte Datenbank kann nicht an ihren Platz gebracht werden.");
    if (!fehler.isEmpty())
        QFile::remove(temp);
    sqlite3_close_v2(db);
    return fehler;
}

QString JournalDatei(const QString& verzeichnis)
{
    return pfad(verzeichnis, kDatenbank + QStringLiteral("-journal"));
}

bool JournalHeiss(const QString& journal)
{
    // SQLite writes the header's magic number only once the journal holds
    // what the file needs to be rolled back; without it, it plays nothing.
    static const QByteArray magie = QByteArray::fromHex("d9d505f920a163d7");
    if (!dateiDa(journal))
        return false;
    QFile f(journal);
    return f.open(QIODevice::ReadOnly) && f.read(magie.size()) == magie;
}

QString JournalOhneDatenbankAufbewahren(const QString& verzeichnis)
{
    const QString journal = JournalDatei(verzeichnis);
    if (QFileInfo::exists(pfad(verzeichnis, kDatenbank)) || !JournalHeiss(journal))
        return QString();
    QStringList neu;
    aufbewahren(journal, QString(), neu);
    return neu.value(0);
}

namespace {
QString vorher(const QString& verzeichnis)
{
    return pfad(verzeichnis, kDatenbank + QStringLiteral(".vorher"));
}
QString journalVorher(const QString& verzeichnis)
{
    return JournalDatei(verzeichnis) + QStringLiteral(".vorher");
}
// A copy that is complete on the disk, or none.
bool kopieren(const QString& quelle, const QString& ziel)
{
    QFile::remove(ziel);
    if (QFile::copy(quelle, ziel) && aufPlatte(ziel))
        return true;
    QFile::remove(ziel);
    return false;
}
} // namespace

bool EinspielenVorbereiten(const QString& verzeichnis)
{
    const QString db = pfad(verzeichnis, kDatenbank);
    if (!dateiDa(db) || !JournalHeiss(JournalDatei(verzeichnis)))
        return false;
    if (kopieren(db, vorher(verzeichnis)) && kopieren(JournalDatei(verzeichnis), journalVorher(verzeichnis)))
        return true;
    EinspielKopienEntfernen(verzeichnis);
    return false;
}

bool VorherUnversehrt(const QString& verzeichnis)
{
    return KopieBefund(vorher(verzeichnis)).isEmpty();
}

QString EingespieltPruefen(sqlite3* db, const QString& verzeichnis)
{
    // A few findings tell the user enough; more would not fit the box.
    const QString befund = befundVon(db, nullptr, "PRAGMA integrity_check(5)");
    if (befund.isEmpty())
        EinspielKopienEntfernen(verzeichnis);
    return befund;
}

QString EinspielenZuruecknehmen(const QString& verzeichnis)
{
    // The journal first: the database must never lie beside it again.
    QStringList neu;
    aufbewahren(journalVorher(verzeichnis), QString(), neu, JournalDatei(verzeichnis));
    QFile::remove(JournalDatei(verzeichnis));
    sicherErsetzen(vorher(verzeichnis), pfad(verzeichnis, kDatenbank));
    return neu.value(0);
}

void EinspielKopienEntfernen(const QString& verzeichnis)
{
    QFile::remove(vorher(verzeichnis));
    QFile::remove(journalVorher(verzeichnis));
}

} // namespace Dateipflege
