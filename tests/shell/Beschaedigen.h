#pragma once

// Damages a SQLite file the way a failing disk would: pages 2 and 3 (the
// first tables' roots) are overwritten, the header stays intact, so the file
// still opens and only a check or a read of those tables finds the damage.

#include "foundation/data/SqliteErweiterungen.h"
#include "shell/Dateipflege.h"

#include <QFile>
#include <QTemporaryDir>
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

// What a kill leaves behind, made in this process: SQLite writes its journal
// and the file through to the system as it goes, so a copy of both taken at
// a moment is what the disk holds after a kill at that moment. A small page
// cache makes SQLite write pages of the file (and the journal's header
// before them) amid the transaction, as it does in a long one.

namespace beschaedigen_detail {
inline void ersetzen(const QString& quelle, const QString& ziel)
{
    QFile::remove(ziel);
    ASSERT_TRUE(QFile::copy(quelle, ziel)) << ziel.toStdString();
    QFile(ziel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace beschaedigen_detail

// The program killed amid `sql` (a long delete, say) on database `db`: writes
// `ziel` and its journal `ziel`-journal as the kill leaves them. `db` itself
// is left as it was.
inline void heissesJournal(const QString& db, const QString& sql, const QString& ziel)
{
    QTemporaryDir arbeit;
    const QString kopie = arbeit.filePath(QStringLiteral("arbeit.mdb"));
    beschaedigen_detail::ersetzen(db, kopie);
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open_v2(kopie.toUtf8().constData(), &c, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    tv::sqliteErweiterungenRegistrieren(c);
    ASSERT_EQ(sqlite3_exec(c, "PRAGMA cache_size=5; BEGIN;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(c, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(c);
    ASSERT_TRUE(Dateipflege::JournalHeiss(kopie + QStringLiteral("-journal"))) << "the transaction wrote nothing to its file yet";
    beschaedigen_detail::ersetzen(kopie, ziel);
    beschaedigen_detail::ersetzen(kopie + QStringLiteral("-journal"), ziel + QStringLiteral("-journal"));
    sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(c);
}

// The compaction of `db` killed: writes the copy `ziel` and its journal as
// the kill leaves them, amid the copy (`bisZumEnde` false: the copy as far as
// it got) or after its last page was written, before its journal was removed.
inline void komprimierenAbgebrochen(const QString& db, const QString& ziel, bool bisZumEnde)
{
    QTemporaryDir arbeit;
    const QString aus = arbeit.filePath(QStringLiteral("Terravimeter.$$$"));
    const QString ausJournal = aus + QStringLiteral("-journal");
    const QString halb = arbeit.filePath(QStringLiteral("halb"));
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.toUtf8().constData(), &c, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    tv::sqliteErweiterungenRegistrieren(c);
    sqlite3_exec(c, "PRAGMA cache_size=5", nullptr, nullptr, nullptr);
    struct Lauf {
        QString aus, ausJournal, halb;
        bool gesehen = false;
    } lauf{aus, ausJournal, halb};
    // The first moment the copy's journal could be played back.
    sqlite3_progress_handler(
        c, 10,
        [](void* p) {
            auto* l = static_cast<Lauf*>(p);
            if (!l->gesehen && Dateipflege::JournalHeiss(l->ausJournal)) {
                l->gesehen = QFile::copy(l->aus, l->halb) && QFile::copy(l->ausJournal, l->halb + QStringLiteral("-journal"));
            }
            return 0;
        },
        &lauf);
    const QByteArray befehl = "VACUUM INTO '" + aus.toUtf8() + "'";
    ASSERT_EQ(sqlite3_exec(c, befehl.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(c);
    sqlite3_close_v2(c);
    ASSERT_TRUE(lauf.gesehen) << "the compaction wrote no journal header";
    beschaedigen_detail::ersetzen(bisZumEnde ? aus : halb, ziel);
    beschaedigen_detail::ersetzen(halb + QStringLiteral("-journal"), ziel + QStringLiteral("-journal"));
}

// A backup killed halfway: the first half of `db` under `ziel`.
inline void halbKopieren(const QString& db, const QString& ziel)
{
    beschaedigen_detail::ersetzen(db, ziel);
    QFile f(ziel);
    ASSERT_TRUE(f.resize(f.size() / 2));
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
