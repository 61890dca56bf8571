#pragma once

// A database with the shipped schema and a few rows of SQL, opened through
// the program's own connection, for the tests of the field balance.

#include "foundation/data/Datenbank.h"
#include "support/kern/TestDatenbank.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

inline QString FlSchemaSql()
{
    QFile f(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/sql/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "sql/schema.sql not found";
    return QString::fromUtf8(f.readAll());
}

struct FlTestdatenbank {
    TestDatenbank db;
    tv::DbConnection con;

    // The fixture is written in one transaction without syncs: it is thrown
    // away after the test.
    explicit FlTestdatenbank(const QString& zeilen)
        : db(QStringLiteral("PRAGMA synchronous = OFF; BEGIN;") + FlSchemaSql() + zeilen + QStringLiteral("COMMIT;"))
    {
        con.oeffnen(db.pfad(), false);
    }
};
