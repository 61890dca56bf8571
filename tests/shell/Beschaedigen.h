#pragma once

// Damages a SQLite file the way a failing disk would: pages 2 and 3 (the
// first tables' roots) are overwritten, the header stays intact, so the file
// still opens and only a check or a read of those tables finds the damage.

#include "foundation/data/SqliteErweiterungen.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

// Takes the last row of `index`'s table out of the table but not out of the
// index, the way a crash can leave a file: the index then disagrees with its
// table while every page is in its place, which SQLite's quick check does
// not see. The index leaves the schema meanwhile, so the delete does not
// touch it.
inline void indexUneinsMachen(const QString& pfad, const QString& index)
{
    auto sql = [&](const QString& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &db), SQLITE_OK);
        tv::sqliteErweiterungenRegistrieren(db);
        char* fehler = nullptr;
        const int rc = sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, &fehler);
        EXPECT_EQ(rc, SQLITE_OK) << (fehler ? fehler : "") << " in: " << text.toStdString();
        sqlite3_free(fehler);
        sqlite3_close(db);
    };
    sql(QStringLiteral("create table temp.merk as select type, name, tbl_name, rootpage, sql from main.sqlite_master "
                       "where name = '%1'; "
                       "create table if not exists main.indexmerk (type, name, tbl_name, rootpage, sql); "
                       "delete from main.indexmerk; insert into main.indexmerk select * from temp.merk; "
                       "PRAGMA writable_schema = ON; delete from main.sqlite_master where name = '%1';")
            .arg(index));
    QString tabelle;
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(pfad).constData(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "select tbl_name from indexmerk", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            tabelle = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_FALSE(tabelle.isEmpty()) << "no index " << index.toStdString();
    sql(QStringLiteral("delete from \"%1\" where rowid = (select max(rowid) from \"%1\")").arg(tabelle));
    sql(QStringLiteral("PRAGMA writable_schema = ON; insert into sqlite_master select * from indexmerk; "
                       "PRAGMA writable_schema = OFF;"));
    sql(QStringLiteral("drop table indexmerk"));
}
