#pragma once

#include "foundation/data/Datenbank.h"

#include <QString>

// The program's connection: it keeps the file name, the password and the
// connection text as the original built them; it opens the file named by
// DatenbankName with SQLite, which has no password (the text is kept for what
// shows it, the password protects nothing).
class TADOModConnection : public tv::DbConnection {
public:
    QString DatenbankName() const { return datenbankName_; }
    void setDatenbankName(const QString& name);
    QString PWD() const { return pwd_; }
    void setPWD(const QString& pwd);
    QString ConnectionString() const { return connectionString_; }
    void setConnectionString(const QString& s) { connectionString_ = s; }

    // Exclusive use, as the main window sets it before connecting.
    void setExklusiv(bool e) { exklusiv_ = e; }
    bool exklusiv() const { return exklusiv_; }

    // Connects to DatenbankName. Throws tv::DbError.
    void setConnected(bool c);
    bool Connected() const { return verbunden(); }

private:
    QString datenbankName_;
    QString pwd_;
    QString connectionString_;
    bool exklusiv_ = false;
};

// Connection strings (used by the connection's setters only).
QString ConnStrAccess(const QString& name);
QString ConnStrAccessPasswort(const QString& name, const QString& passwort);
QString ConnStrDBase(const QString& verzeichnis);
