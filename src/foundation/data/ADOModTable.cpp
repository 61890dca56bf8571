/*
 * Builds the connection text from the file name and the password, and connects or disconnects the
 * SQLite file. With no password, a name ending in "dbf" yields a text for the file's directory,
 * and any other name yields a text chosen by whether the name ends in ".mdb". A password always
 * selects the password form. setConnected opens the stored file name with the stored exclusive
 * flag.
 */
#include "foundation/data/ADOModTable.h"

#include "foundation/core/EigeneTools.h"

#include <QFileInfo>

void TADOModConnection::setDatenbankName(const QString& name)
{
    datenbankName_ = name;
    if (pwd_.isEmpty()) {
        // The suffix is compared in upper case, so "x.dbf" and "X.DBF" both match.
        if (QFileInfo(name).suffix().toUpper() == QLatin1String("DBF")) {
            // The directory part with its trailing separator.
            const qsizetype schnitt = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
            connectionString_ = ConnStrDBase(schnitt >= 0 ? name.left(schnitt + 1) : QString());
        } else {
            connectionString_ = ConnStrAccess(name);
        }
    } else {
        connectionString_ = ConnStrAccessPasswort(name, pwd_);
    }
}

void TADOModConnection::setPWD(const QString& pwd)
{
    pwd_ = pwd;
    // With no name yet only the password is kept; setDatenbankName builds the text once the name
    // is set.
    if (datenbankName_.isEmpty())
        return;
    connectionString_ = pwd_.isEmpty() ? ConnStrAccess(datenbankName_) : ConnStrAccessPasswort(datenbankName_, pwd_);
}

void TADOModConnection::setConnected(bool c)
{
    // Asking for the present state does nothing, so a second connect does not close and reopen the
    // file.
    if (c == verbunden())
        return;
    if (c)
        oeffnen(datenbankName_, exklusiv_);
    else
        schliessen();
}

// ---------------------------------------------------------------------------
// Connection strings

namespace {

bool istMdb(const QString& name)
{
    // The extension starts at the last "." of the last path component.
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0)
        return false;
    const QString endung = name.mid(punkt);
    if (endung.contains(QLatin1Char('/')) || endung.contains(QLatin1Char('\\')))
        return false;
    // The comparison ignores case, so "X.MDB" counts as well.
    return endung.toLower() == QLatin1String(".mdb");
}

} // namespace

QString ConnStrAccess(const QString& name)
{
    if (istMdb(name))
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + name
               + QStringLiteral("; Persist Security Info=False;");
    // Any name that is not an .mdb file is passed as the catalog of a fixed data source.
    return QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Data Source=MS Access Database;"
                          "Initial Catalog=")
           + name + QLatin1Char(';');
}

QString ConnStrAccessPasswort(const QString& name, const QString& passwort)
{
    if (istMdb(name))
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + name
               + QStringLiteral("; Persist Security Info=False; Jet OLEDB:Database Password=") + passwort;
    return QStringLiteral("Provider=MSDASQL.1;Password=") + passwort
           + QStringLiteral(";Persist Security Info=True;Data Source=MS Access Database;Initial Catalog=") + name
           + QLatin1Char(';');
}

QString ConnStrDBase(const QString& verzeichnis)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + verzeichnis
           + QStringLiteral("; Extended Properties=dBASE IV");
}
