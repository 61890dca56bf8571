#pragma once

// The text of a database file of version 1, sub-version 1, as an older build
// of the program wrote it (tests/shell/daten/datenbank_v1_1.sql, generated
// by sql/werkzeuge/seeds_erzeugen.py).

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray DatenbankV1_1Text()
{
    QFile f(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/tests/shell/daten/datenbank_v1_1.sql"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString DatenbankV1_1()
{
    return QString::fromUtf8(DatenbankV1_1Text());
}
