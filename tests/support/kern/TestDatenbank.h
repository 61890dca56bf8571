#pragma once

#include <QString>
#include <QTemporaryDir>

// A database file in a temporary directory, created from SQL text with the
// project's SQLite extensions registered, for tests that open it through the
// program's own connection.
class TestDatenbank {
public:
    explicit TestDatenbank(const QString& sql, const QString& dateiname = QStringLiteral("test.db"));
    QString pfad() const { return pfad_; }
    QString verzeichnis() const { return dir_.path(); }

    // Runs SQL on the file through a separate, short-lived connection.
    static void ausfuehren(const QString& datei, const QString& sql);

private:
    QTemporaryDir dir_;
    QString pfad_;
};
