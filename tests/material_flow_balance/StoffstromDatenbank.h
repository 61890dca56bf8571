#pragma once

// A database with the shipped schema, opened through the program's own
// connection, for the tests of the material-flow balance. Rows are added with
// plain SQL so that each test shows its own fixture.

#include "foundation/data/Datenbank.h"
#include "support/kern/TestDatenbank.h"

#include <QFile>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

inline QString SchemaSql()
{
    QFile f(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/sql/schema.sql"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "sql/schema.sql not found";
    // One transaction: the file is written once, not once per statement.
    return QStringLiteral("BEGIN;\n") + QString::fromUtf8(f.readAll()) + QStringLiteral("\nCOMMIT;");
}

struct StoffstromDatenbank {
    TestDatenbank datei{SchemaSql()};
    tv::DbConnection con;

    StoffstromDatenbank()
    {
        con.oeffnen(datei.pfad(), false);
        // Fixtures are rebuilt for every test; no need to wait for the disk.
        con.ausfuehren(QStringLiteral("PRAGMA synchronous = OFF"));
    }

    void sql(const QString& text, const QVariantList& werte = {}) { con.ausfuehren(text, werte); }
    QVariant wert(const QString& text, const QVariantList& werte = {}) { return con.wert(text, werte); }

    // A farm and a fertiliser year with its areas.
    void jahr(int betrieb, int jahr, QVariant ackerland, QVariant gruenland)
    {
        sql(QStringLiteral("insert or ignore into Betriebe (ID, Betriebsname) values (?, 'Hof')"), {betrieb});
        sql(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, Ackerland, Gruenland) values (?, ?, ?, ?)"),
            {betrieb, jahr, ackerland, gruenland});
    }
};
