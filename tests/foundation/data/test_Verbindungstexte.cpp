/*
 * Checks the connection strings built for a database file, for a file with a password, and for a
 * dBase directory. The provider is chosen by the file's extension. One form names the file as Data
 * Source, the other as Initial Catalog.
 */
#include "foundation/data/ADOModTable.h"

#include <gtest/gtest.h>

namespace {
// Turns the QString into a std::string, so gtest can print both sides when they differ.
std::string s(const QString& t)
{
    return t.toStdString();
}
} // namespace

// ---------------------------------------------------------------------------
// Connection strings

TEST(Verbindungstext, AccessNachEndung)
{
    // An ".mdb" extension gets the Jet provider in any letter case (DB.MDB, T.Mdb). Any other
    // extension gets the MSDASQL form.
    EXPECT_EQ(s(ConnStrAccess(QStringLiteral("/daten/Terravimeter.mdb"))),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/daten/Terravimeter.mdb; Persist Security Info=False;");
    EXPECT_EQ(s(ConnStrAccess(QStringLiteral("C:\\X\\DB.MDB"))),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\X\\DB.MDB; Persist Security Info=False;");
    EXPECT_EQ(s(ConnStrAccess(QStringLiteral("db.accdb"))),
              "Provider=MSDASQL.1;Persist Security Info=False;Data Source=MS Access Database;"
              "Initial Catalog=db.accdb;");
    // The dot of a directory is no extension.
    EXPECT_EQ(s(ConnStrAccess(QStringLiteral("/a.mdb/datei"))),
              "Provider=MSDASQL.1;Persist Security Info=False;Data Source=MS Access Database;"
              "Initial Catalog=/a.mdb/datei;");
}

TEST(Verbindungstext, AccessMitPasswort)
{
    // With a password, the .mdb form appends it as a provider property. The other form puts
    // `Password=` first and sets Persist Security Info=True.
    EXPECT_EQ(s(ConnStrAccessPasswort(QStringLiteral("T.Mdb"), QStringLiteral("Kranichfeders"))),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=T.Mdb; Persist Security Info=False; "
              "Jet OLEDB:Database Password=Kranichfeders");
    EXPECT_EQ(s(ConnStrAccessPasswort(QStringLiteral("T.dsn"), QStringLiteral("pw"))),
              "Provider=MSDASQL.1;Password=pw;Persist Security Info=True;Data Source=MS Access Database;"
              "Initial Catalog=T.dsn;");
}

TEST(Verbindungstext, DBase)
{
    // The directory goes in unchanged as Data Source, trailing backslash included.
    EXPECT_EQ(s(ConnStrDBase(QStringLiteral("C:\\Tabellen\\"))),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Tabellen\\; Extended Properties=dBASE IV");
}

