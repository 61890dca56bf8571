/*
 * Runs the read-only start-up checks and builds their German messages. FehlendeTabellen looks up
 * each required table in sqlite_master. VerzeichnisBeschreibbar tests the folder by creating a
 * probe file. ProbeResteEntfernen deletes only empty probe files that a killed run left behind.
 */
#include "shell/Datenbankpruefung.h"

#include "foundation/data/Datenbank.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace Datenbankpruefung {

const QStringList& Pflichttabellen()
{
    // These two make a file the program's database, as the schema rebuild
    // sees it; the rebuild supplies any other table an older file lacks.
    static const QStringList tabellen = {QStringLiteral("Merk"), QStringLiteral("Betriebe")};
    return tabellen;
}

QStringList FehlendeTabellen(tv::DbConnection& c)
{
    return FehlendeTabellen(c.handle());
}

QStringList FehlendeTabellen(sqlite3* db)
{
    QStringList fehlend;
    // One prepared statement serves every name. With collate nocase, a table named "merk" counts
    // as Merk.
    tv::DbStatement st(db, QStringLiteral("select 1 from sqlite_master where type = 'table' and name = ? collate nocase"));
    for (const QString& t : Pflichttabellen()) {
        st.binde(1, t);
        if (!st.schritt())
            fehlend << t;
        // The reset lets the same statement run again with the next name bound.
        st.zuruecksetzen();
    }
    return fehlend;
}

QString FremdeDateiText(const QString& datei, const QStringList& fehlendeTabellen)
{
    // One missing name reads "ihr fehlt die Tabelle Merk"; two are joined as "Merk und Betriebe"
    // after the plural wording.
    return QStringLiteral("Die Datei \"%1\" ist keine Datenbank dieses Programms: %2.\n\n"
                          "Das Programm öffnet sie nicht und verändert sie nicht. Bitte legen Sie die Datenbank des "
                          "Programms oder eine ihrer Sicherungen unter diesem Namen ab.")
        .arg(QDir::toNativeSeparators(datei),
             (fehlendeTabellen.size() == 1 ? QStringLiteral("ihr fehlt die Tabelle ")
                                           : QStringLiteral("ihr fehlen die Tabellen "))
                 + fehlendeTabellen.join(QStringLiteral(" und ")));
}

namespace {
const QString kProbe = QStringLiteral(".Schreibprobe_");
} // namespace

bool VerzeichnisBeschreibbar(const QString& verzeichnis)
{
    // QTemporaryFile replaces XXXXXX with a unique suffix and removes the file when probe goes out
    // of scope, so a successful test leaves nothing behind.
    QTemporaryFile probe(QDir(verzeichnis).filePath(kProbe + QStringLiteral("XXXXXX")));
    return probe.open();
}

QStringList ProbeResteEntfernen(const QString& verzeichnis)
{
    // QTemporaryFile fills the six places with letters only; the probe is
    // never written to, so a file with contents is someone else's.
    static const QRegularExpression muster(QRegularExpression::anchoredPattern(kProbe + QStringLiteral("[A-Za-z]{6}")));
    QStringList entfernt;
    const QDir d(verzeichnis);
    // The wildcard only collects candidates; the anchored pattern then requires exactly six
    // letters. Hidden is included because the leading dot hides the name on Unix. Symlinks are
    // skipped so no link target is removed.
    for (const QString& name : d.entryList({kProbe + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QFileInfo info(d.filePath(name));
        if (muster.match(name).hasMatch() && info.isFile() && !info.isSymLink() && info.size() == 0
            && QFile::remove(info.filePath()))
            entfernt << info.filePath();
    }
    return entfernt;
}

QString VerzeichnisNichtBeschreibbarText(const QString& verzeichnis)
{
    return QStringLiteral("In das Programmverzeichnis \"%1\" kann nicht geschrieben werden. Dort legt das Programm "
                          "bei jedem Speichern die Begleitdatei der Datenbank und beim Beenden die Sicherungen an.\n\n"
                          "Die Datenbank wird deshalb nicht geöffnet. Bitte lassen Sie sich Schreibrechte für dieses "
                          "Verzeichnis geben oder legen Sie das Programm in ein Verzeichnis, in dem Sie schreiben "
                          "dürfen.")
        .arg(QDir::toNativeSeparators(QDir(verzeichnis).absolutePath()));
}

} // namespace Datenbankpruefung
