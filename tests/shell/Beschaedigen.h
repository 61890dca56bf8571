#pragma once

// Damages a SQLite file the way a failing disk would: pages 2 and 3 (the
// first tables' roots) are overwritten, the header stays intact, so the file
// still opens and only a check or a read of those tables finds the damage.

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

inline void seitenZerstoeren(const QString& pfad)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray kopf = f.read(100);
    ASSERT_EQ(kopf.left(15), QByteArray("SQLite format 3"));
    int seite = qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(kopf.constData()) + 16);
    if (seite == 1)
        seite = 65536;
    ASSERT_GE(f.size(), qint64(seite) * 4);
    ASSERT_TRUE(f.seek(seite));
    f.write(QByteArray(2 * seite, char(0xA5)));
}
