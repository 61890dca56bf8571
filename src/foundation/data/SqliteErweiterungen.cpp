/*
 * Backs the DEUTSCH collation with one German, case-insensitive QCollator. Registration hands
 * SQLite that collator as the callback's context, and each comparison turns the two UTF-8 byte
 * runs into QStrings and lets the collator order them.
 */
#include "foundation/data/SqliteErweiterungen.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <sqlite3.h>

namespace tv {

namespace {

int deutschVergleichen(void* kontext, int laenge1, const void* text1, int laenge2, const void* text2)
{
    auto* collator = static_cast<QCollator*>(kontext);
    // SQLite passes byte counts and texts that are not terminated, so the length has to go along
    // with each conversion.
    const QString a = QString::fromUtf8(static_cast<const char*>(text1), laenge1);
    const QString b = QString::fromUtf8(static_cast<const char*>(text2), laenge2);
    const int c = collator->compare(a, b);
    // The collator's magnitude is reduced to -1, 0 or 1, so SQLite only ever sees the sign of the
    // comparison.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QCollator* deutscherCollator()
{
    // One instance for the process; the UI thread is the only caller.
    static QCollator* collator = [] {
        auto* c = new QCollator(QLocale(QLocale::German, QLocale::Germany));
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setNumericMode(false);
        c->setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

} // namespace

int sqliteErweiterungenRegistrieren(sqlite3* db)
{
    // No destroy callback is given, because the collator is a process-wide instance that outlives
    // every connection.
    return sqlite3_create_collation_v2(db, kDeutscheSortierung, SQLITE_UTF8, deutscherCollator(),
                                       &deutschVergleichen, nullptr);
}

} // namespace tv
