// The material-flow export files, byte for byte against the files written
// apart from the program (daten/ststr_golden.py), checksum included.
#include "material_flow_balance/Bilanzseite.h"

#include "StoffstromPosten.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Stoffstrom;

namespace {

// Reads a whole file. A file that fails to open is recorded as a test failure and yields an empty
// array, so the caller can still go on.
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

// Writes the page's export under its proposed name and compares it with the
// golden file of that name.
void vergleicheMitGoldenerDatei(const ExportDatei& datei, const QString& name)
{
    // The temporary directory is removed when it goes out of scope, so the written export is read
    // back before the function returns.
    QTemporaryDir dir;
    ExportSchreiben(dir.filePath(name), datei);
    const QByteArray soll =
        lies(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/tests/material_flow_balance/daten/") + name);
    // An empty read stops the test here, so a missing golden file is not reported as a
    // byte-for-byte mismatch.
    ASSERT_FALSE(soll.isEmpty());
    EXPECT_EQ(lies(dir.filePath(name)), soll);
}

} // namespace

TEST(Stoffstromexport, JeBetriebMitFehlendemJahrUndDeposition)
{
    StoffstromDatenbank db;
    JahrMitAllenGruppen(db);
    Bilanzseite seite;
    BilanzseiteBerechnen(seite, db.con, 6, 2020, Bilanzwertmodus::JeBetrieb, 80);
    seite.setzeDeposition(QStringLiteral("12,5"));

    // The farm number is trimmed, and a slash in it becomes an underscore, as the next two checks
    // show.
    const QString name = StoffstromExportDateiname(QStringLiteral(" DE0123 "), 2020);
    EXPECT_EQ(name, QStringLiteral("STSTR_DE0123_J2020.TXT"));
    EXPECT_EQ(StoffstromExportDateiname(QStringLiteral(" DE/0123 "), 2020), QStringLiteral("STSTR_DE_0123_J2020.TXT"));
    vergleicheMitGoldenerDatei(seite.Export(QStringLiteral("Hofgut Müller"), QStringLiteral(" DE0123 "), 2020), name);
}

TEST(Stoffstromexport, JeHektarNurDasGewaehlteJahrOhneEuNummer)
{
    StoffstromDatenbank db;
    db.jahr(8, 2020, 40, 0);
    db.sql(QStringLiteral("update DuengeJahr set GV = 20 where BetriebsNr = 8"));
    Posten(db, 8, 2020, 3, QVariant(), 100, 0, 27, 2);
    Posten(db, 8, 2020, 1, QVariant(), 0, 500, 2, 0.375);
    Bilanzseite seite;
    BilanzseiteBerechnen(seite, db.con, 8, 2020, Bilanzwertmodus::Pauschal175, 40);

    // Without an EU number the name keeps both underscores around the empty part.
    const QString name = StoffstromExportDateiname(QString(), 2020);
    EXPECT_EQ(name, QStringLiteral("STSTR__J2020.TXT"));
    vergleicheMitGoldenerDatei(seite.Export(QStringLiteral("Gut Ährenfeld"), QString(), 2020), name);
}
