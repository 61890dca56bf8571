/*
 * Builds the test database by running SQL text on the file through raw SQLite, registering the
 * project's extensions first so the SQL can use them.
 */
#include "support/kern/TestDatenbank.h"

#include "foundation/data/SqliteErweiterungen.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

TestDatenbank::TestDatenbank(const QString& sql, const QString& dateiname)
{
    pfad_ = dir_.filePath(dateiname);
    ausfuehren(pfad_, sql);
}

void TestDatenbank::ausfuehren(const QString& datei, const QString& sql)
{
    sqlite3* db = nullptr;
    const QByteArray p = datei.toUtf8();
    // A failure is only reported: the constructor keeps pfad_ and the test continues.
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot create test database " << p.constData();
        sqlite3_close(db);
        return;
    }
    tv::sqliteErweiterungenRegistrieren(db);
    char* fehler = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &fehler) != SQLITE_OK) {
        ADD_FAILURE() << "test database SQL failed: " << (fehler ? fehler : "?");
        // The error message is allocated by SQLite and freed here.
        sqlite3_free(fehler);
    }
    sqlite3_close(db);
}
