// The field-balance export file of the sample farm, byte for byte against
// the file written apart from the program (daten/flbil_golden.py), hand edit
// of the comparison grid included.

#include "field_balance/Naehrstoffvergleich.h"

#include "FlBeispielbetrieb.h"
#include "FlTestdatenbank.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

TEST(Flaechenexport, BeispielbetriebByteFuerByte)
{
    FlTestdatenbank t{FlBeispielbetriebSql()};
    Naehrstoffvergleich v = NaehrstoffvergleichBerechnen(t.con, FlBeispielKopf());
    ASSERT_TRUE(v.VergleichTextSetzen(2, 3, QStringLiteral("12,5")));

    const QString name = FlExportDateiname(QStringLiteral(" DE123 "), 2020);
    EXPECT_EQ(name, QStringLiteral("FLBIL_DE123_J2020.TXT"));
    EXPECT_EQ(FlExportDateiname(QStringLiteral(" DE/123 "), 2020), QStringLiteral("FLBIL_DE_123_J2020.TXT"));
    QTemporaryDir dir;
    ExportSchreiben(dir.filePath(name), v.Export(QStringLiteral("Hofgut Müller"), QStringLiteral(" DE123 ")));
    const QByteArray soll =
        lies(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/tests/field_balance/daten/") + name);
    ASSERT_FALSE(soll.isEmpty());
    EXPECT_EQ(lies(dir.filePath(name)), soll);
}

} // namespace
