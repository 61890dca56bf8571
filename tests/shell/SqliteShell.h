#pragma once

// Runs the plain `sqlite3` command-line shell (Debian package sqlite3) on a
// database file: the tool a user has at hand to look at or repair a file. It
// knows no collation of the program's.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

struct SqliteShellErgebnis {
    int code = -1;
    QString ausgabe;
    QString fehler;
    bool ok() const { return code == 0 && fehler.trimmed().isEmpty(); }
};

// `skript` goes to the shell's standard input; it stops at the first error.
inline SqliteShellErgebnis SqliteShell(const QString& datei, const QString& skript)
{
    SqliteShellErgebnis r;
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (programm.isEmpty()) {
        r.fehler = QStringLiteral("sqlite3 not found: install the Debian package sqlite3");
        return r;
    }
    QProcess p;
    p.start(programm, {QStringLiteral("-bail"), QStringLiteral("-batch"), datei});
    if (!p.waitForStarted(30000)) {
        r.fehler = QStringLiteral("sqlite3 does not start");
        return r;
    }
    p.write(skript.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.fehler = QStringLiteral("sqlite3 did not finish");
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    r.fehler = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// What a user does with a file in a plain tool: check it, read the stored
// query, sort, compare, group and count text columns, compact it.
inline const char* kSqliteShellPruefung = R"sql(
PRAGMA integrity_check;
select count(*) from (select * from AlleFutter);
select Betriebsname from Betriebe order by Betriebsname;
select count(*) from Betriebe where Betriebsname = 'Vorlagebetrieb';
select distinct OrgDng from S_OrgDung order by 1;
select KULTUR, count(*) from S_Kulturen group by KULTUR order by KULTUR;
select ORT from S_Orte order by ORT, ORTSTEIL limit 3;
VACUUM;
PRAGMA integrity_check;
)sql";
