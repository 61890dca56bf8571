#include "foundation/core/ExportDatei.h"

#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// A TAB or line end inside a text would shift the columns or rows of every
// program that reads the file.
QString einzeilig(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

void gitterAnhaengen(QString& text, const TextGitter& gitter)
{
    for (int z = 0; z < gitter.zeilen(); ++z) {
        for (int s = 0; s < gitter.spalten(); ++s)
            text += einzeilig(gitter.text(z, s)) + QLatin1Char('\t');
        text += QLatin1String("\r\n");
    }
}

[[noreturn]] void fehler(const QString& ziel, const QString& grund)
{
    throw EinAusgabeFehler(
        QStringLiteral("Die Exportdatei \"%1\" konnte nicht geschrieben werden: %2").arg(QDir::toNativeSeparators(ziel), grund)
            .toStdString());
}

#ifdef Q_OS_UNIX
// Data and name on disk before the caller hears of success.
bool aufPlatte(const QString& pfad, int flags)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), flags);
    if (fd < 0)
        return false;
    const bool gut = ::fsync(fd) == 0;
    return ::close(fd) == 0 && gut;
}
#endif

// ".NAME.xxxxxxxx.tmp": the temporary file of an export of NAME.
const QRegularExpression& tempMuster()
{
    static const QRegularExpression muster(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.tmp$"));
    return muster;
}

QString tempName(const QString& ziel)
{
    return QStringLiteral(".%1.%2.tmp").arg(ziel).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

QString protokollPfad(const QString& verzeichnis)
{
    return QDir(verzeichnis).filePath(kExportProtokoll);
}

// Removes the temporary file unless it was renamed into place, and the
// record that names it: the export has ended either way.
struct TemporaereDatei {
    QString pfad;
    QString protokoll;
    bool behalten = false;
    // The record is written before the file is made, so a kill at any later
    // point leaves the name for the next start.
    void vormerken(const QString& p)
    {
        pfad = p;
        if (protokoll.isEmpty())
            return;
        QFile f(protokoll);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QFileInfo(p).absoluteFilePath().toUtf8());
    }
    ~TemporaereDatei()
    {
        if (!pfad.isEmpty() && !behalten)
            QFile::remove(pfad);
        if (!protokoll.isEmpty())
            QFile::remove(protokoll);
    }
};

// A file whose write permission is withdrawn for everyone must stay as it
// is. The permission bits decide, not only access(): the rename into place
// needs no write permission on the file, and root may write any file.
bool schreibgeschuetzt(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists() || info.isDir())
        return false;
    // WriteUser is left out: for root it follows access() and is always set.
    constexpr QFile::Permissions schreiben = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & schreiben);
}

[[noreturn]] void schreibgeschuetztFehler(const QString& ziel)
{
    throw EinAusgabeFehler(QStringLiteral("Die Datei \"%1\" ist schreibgeschützt und wurde nicht überschrieben. "
                                          "Bitte wählen Sie einen anderen Namen oder heben Sie den Schreibschutz auf.")
                               .arg(QDir::toNativeSeparators(ziel))
                               .toStdString());
}

} // namespace

QByteArray ExportInhalt(const ExportDatei& d)
{
    QString text;
    const QLatin1Char tab('\t');
    text += einzeilig(d.titelwort) + tab + einzeilig(d.betriebsname) + tab + QStringLiteral("Düngebilanzjahr") + tab
            + QString::number(d.duengejahr) + tab + QStringLiteral("EU-Nummer") + tab + einzeilig(d.euNummer)
            + QLatin1String("\r\n");
    text += einzeilig(d.abschnitt) + QLatin1String("\r\n");
    gitterAnhaengen(text, d.ergebnis);
    text += QLatin1String("\r\n");
    text += QStringLiteral("mehrjähriger Vergleich\r\n");
    gitterAnhaengen(text, d.vergleich);
    return NachCp1252(text);
}

void ExportSchreiben(const QString& dateiname, const ExportDatei& datei, const QString& protokollVerzeichnis)
{
    const QFileInfo info(dateiname);
    const QString ziel = info.absoluteFilePath();
    if (schreibgeschuetzt(ziel))
        schreibgeschuetztFehler(ziel);
    const QByteArray inhalt = ExportInhalt(datei);

    // The temporary file lies in the target directory, so the rename stays on
    // one file system and replaces the target in one step.
    TemporaereDatei temp;
    if (!protokollVerzeichnis.isEmpty())
        temp.protokoll = protokollPfad(protokollVerzeichnis);
    QFile f;
    for (int versuch = 0; versuch < 100; ++versuch) {
        f.setFileName(info.absolutePath() + QLatin1Char('/') + tempName(info.fileName()));
        temp.vormerken(f.fileName());
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        const bool vergeben = QFile::exists(f.fileName());
        temp.pfad.clear(); // not ours: never removed
        if (!vergeben)
            break; // a real failure, not a name taken by chance
    }
    if (!f.isOpen())
        fehler(ziel, f.errorString());
    temp.pfad = f.fileName();

    // A short write is no error yet; the next one tells why (disk full).
    for (qint64 geschrieben = 0; geschrieben < inhalt.size();) {
        const qint64 n = f.write(inhalt.constData() + geschrieben, inhalt.size() - geschrieben);
        if (n <= 0)
            fehler(ziel, f.errorString());
        geschrieben += n;
    }
    f.close();
    if (f.error() != QFileDevice::NoError)
        fehler(ziel, f.errorString());

    try {
        PruefsummeAnhaengen(temp.pfad);
    } catch (const EinAusgabeFehler& e) {
        fehler(ziel, QString::fromStdString(e.what()));
    }

#ifdef Q_OS_UNIX
    if (!aufPlatte(temp.pfad, O_RDONLY))
        fehler(ziel, QString::fromLocal8Bit(std::strerror(errno)));
#endif

    // Asked again just before the rename: the file may have been made
    // read-only while this one was written.
    if (schreibgeschuetzt(ziel))
        schreibgeschuetztFehler(ziel);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temp.pfad).toStdString()),
                            std::filesystem::path(QFile::encodeName(ziel).toStdString()), ec);
    if (ec)
        fehler(ziel, QString::fromLocal8Bit(ec.message().c_str()));
    temp.behalten = true;

#ifdef Q_OS_UNIX
    // The new name itself on disk; a failure here no longer undoes the file.
    aufPlatte(info.absolutePath(), O_RDONLY | O_DIRECTORY);
#endif
}

QStringList ExportResteEntfernen(const QString& verzeichnis)
{
    QStringList entfernt;
    auto entfernen = [&](const QString& pfad) {
        const QFileInfo info(pfad);
        if (info.isFile() && !info.isSymLink() && tempMuster().match(info.fileName()).hasMatch() && QFile::remove(pfad))
            entfernt << info.absoluteFilePath();
    };
    // The export that did not end, in whatever folder the user chose.
    const QString protokoll = protokollPfad(verzeichnis);
    QFile f(protokoll);
    if (f.open(QIODevice::ReadOnly)) {
        const QString pfad = QString::fromUtf8(f.read(64 * 1024)).trimmed();
        f.close();
        if (QFileInfo(pfad).isAbsolute())
            entfernen(pfad);
        QFile::remove(protokoll);
    }
    // Exports into this folder whose record was lost or that were written
    // before the record existed.
    const QDir ordner(verzeichnis);
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System))
        entfernen(ordner.filePath(name));
    return entfernt;
}

QString ExportDateiname(const QString& praefix, const QString& euNummer, int duengejahr)
{
    // The EU number is typed freely; a "/" would make the proposal a path
    // into a directory that does not exist, and Windows refuses the others.
    QString eu = OhneSteuerzeichenRand(euNummer);
    for (QChar& c : eu)
        if (QStringView(u"\\/:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = u'_';
    return praefix + eu + QStringLiteral("_J%1.TXT").arg(duengejahr);
}

bool DatenexportMitDialog(QWidget* eltern, const ExportDatei& datei, const QString& vorschlag)
{
    const QString pfad = tv::dialogdienst().dateiSpeichern(eltern, QStringLiteral("Speichern unter"),
                                                           QDir::cleanPath(ProgrammVerzeichnis()), vorschlag,
                                                           QStringLiteral("Textdateien (*.TXT *.txt)"));
    if (pfad.isEmpty())
        return false;
    try {
        ExportSchreiben(pfad, datei);
    } catch (const EinAusgabeFehler& e) {
        HinweisOK(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}
