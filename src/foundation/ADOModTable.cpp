/*
 * Keeps the connection string of a database connection in step with its file name and password,
 * and opens or closes the connection on request. Without a password, a name ending in DBF yields a
 * directory-based string and any other name an Access-form string. A password always gives the
 * password form. Setting the password after the name rebuilds the string from the stored name.
 */
#include "foundation/ADOModTable.h"

#include "foundation/EigeneTools.h"

#include <QFileInfo>

void TADOModConnection::setDatenbankName(const QString& name)
{
    datenbankName_ = name;
    if (pwd_.isEmpty()) {
        if (QFileInfo(name).suffix().toUpper() == QLatin1String("DBF")) {
            // The directory part with its trailing separator.
            const qsizetype schnitt = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
            // For example, C:\daten\x.dbf gives C:\daten\, and a bare name with no separator gives
            // an empty directory.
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
    if (datenbankName_.isEmpty())
        return;
    connectionString_ = pwd_.isEmpty() ? ConnStrAccess(datenbankName_) : ConnStrAccessPasswort(datenbankName_, pwd_);
}

void TADOModConnection::setConnected(bool c)
{
    // Asking for the state already held does nothing, so no second open or close is issued.
    if (c == verbunden())
        return;
    if (c)
        oeffnen(datenbankName_, exklusiv_);
    else
        schliessen();
}
