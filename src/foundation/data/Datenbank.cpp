/*
 * Wraps SQLite for the program's datasets. It maps declared column types to field types, writes
 * values as text for display, and keeps a command's named parameters in a list that is bound to
 * statements. DbStatement owns one prepared statement. DbConnection opens and checks a file, runs
 * statements and nests transactions as numbered savepoints. Each savepoint level records the
 * datasets changed under it, so a rollback can tell them to read again. DbCommand runs exactly one
 * statement and rejects text left after it.
 */
#include "foundation/data/Datenbank.h"

#include "foundation/data/Datenbankmeldung.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/SqlAufbau.h"
#include "foundation/data/SqliteErweiterungen.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace tv {

namespace {

int fehlercode(sqlite3* db)
{
    // With no handle, as when opening failed before one existed, the error reads as "cannot open".
    return db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
}

QString fehlertext(sqlite3* db)
{
    // The engine's own text is passed to Datenbankmeldung with the extended code. With no handle
    // that text is empty.
    return Datenbankmeldung(fehlercode(db), db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString());
}

DbError fehler(sqlite3* db)
{
    return DbError(fehlertext(db), fehlercode(db));
}

bool istNameZeichen(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

FeldTyp feldTypAusDeklaration(const QString& deklaration, int* groesse)
{
    // The first test that matches wins. Examples: "DATETIME" is DateTime, "BIGINT" Integer,
    // "TEXT(255)" Memo with size 255, "VARCHAR(50)" String with size 50, "DECIMAL(10,2)" Float
    // with size 10. A blank declaration is Unbekannt with size 0.
    const QString d = deklaration.trimmed().toUpper();
    // Size 0 stands when the declaration has no "(digits".
    if (groesse) {
        *groesse = 0;
        static const QRegularExpression re(QStringLiteral("\\((\\d+)"));
        const auto m = re.match(d);
        if (m.hasMatch())
            *groesse = m.captured(1).toInt();
    }
    if (d.isEmpty())
        return FeldTyp::Unbekannt;
    if (d.startsWith(QLatin1String("BOOL")) || d == QLatin1String("BIT") || d.startsWith(QLatin1String("YESNO")))
        return FeldTyp::Boolean;
    if (d.startsWith(QLatin1String("DATE")) || d.startsWith(QLatin1String("TIME")))
        return FeldTyp::DateTime;
    if (d.contains(QLatin1String("INT")) || d == QLatin1String("LONG") || d == QLatin1String("COUNTER")
        || d == QLatin1String("BYTE"))
        return FeldTyp::Integer;
    if (d.startsWith(QLatin1String("TEXT")) || d.startsWith(QLatin1String("MEMO")) || d.contains(QLatin1String("CLOB")))
        return FeldTyp::Memo;
    if (d.contains(QLatin1String("CHAR")) || d.startsWith(QLatin1String("STRING")))
        return FeldTyp::String;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB"))
        || d.contains(QLatin1String("NUM")) || d.contains(QLatin1String("DEC")) || d.contains(QLatin1String("CURR"))
        || d.contains(QLatin1String("SINGLE")))
        return FeldTyp::Float;
    return FeldTyp::Unbekannt;
}

namespace {

// A double as a field shows it: 15 significant digits in the locale without
// thousands separator, always written out in full. The exponent form that
// the shortest notation takes from 10^15 up and below 10^-4 ("1E+29") is no
// figure a user can read or type back; nothing shows for a value that is
// no number.
QString zahlText(double d)
{
    // NaN and infinity give an empty text.
    if (!std::isfinite(d))
        return QString();
    QLocale l = QLocale::system();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Up to 15 significant digits. 1234.5 gives "1234,5" in a locale with a decimal comma.
    const QString kurz = l.toString(d, 'g', 15);
    if (!kurz.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return kurz;
    // "d.dddddddddddddde+XX" in the C locale: the 15 digits and the exponent.
    const QString wissenschaftlich = QString::number(std::fabs(d), 'e', 14);
    const qsizetype e = wissenschaftlich.indexOf(QLatin1Char('e'));
    QString ziffern = wissenschaftlich.left(e).remove(QLatin1Char('.'));
    const int exponent = wissenschaftlich.mid(e + 1).toInt();
    // Trailing zeros go, but one digit always stays: "100000000000000" becomes "1".
    while (ziffern.size() > 1 && ziffern.endsWith(QLatin1Char('0')))
        ziffern.chop(1);
    QString text;
    // For 1e29 the digits are "1" with exponent 29, so 29 zeros follow the "1". For 1.5e-5 the
    // digits are "15" with exponent -5, which gives "0," then four zeros and "15", that is
    // 0,000015.
    if (exponent >= ziffern.size() - 1)
        text = ziffern + QString(exponent - (ziffern.size() - 1), QLatin1Char('0'));
    else if (exponent >= 0)
        text = ziffern.left(exponent + 1) + l.decimalPoint() + ziffern.mid(exponent + 1);
    else
        text = QStringLiteral("0") + l.decimalPoint() + QString(-exponent - 1, QLatin1Char('0')) + ziffern;
    return d < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

QString wertText(const QVariant& v)
{
    // A null value of any type shows as an empty text.
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
        return zahlText(v.toDouble());
    case QMetaType::Bool:
        // Booleans are written as fixed English words, whatever the locale.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default:
        return v.toString();
    }
}

// --- parameters -------------------------------------------------------------

void DbParameterListe::ausText(const QString& sql)
{
    // Rebuilds the list from the text. Stretches that sqlUeberspringen passes over (it returns a
    // later position) are skipped, so a colon inside them is no parameter.
    QList<DbParameter> neu;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype weiter = sqlUeberspringen(sql, i);
        if (weiter != i) {
            i = weiter;
            continue;
        }
        // A parameter is ":" followed by a letter, digit or "_". A colon right after another colon
        // is not taken, so "a::b" yields no parameter.
        if (sql.at(i) == QLatin1Char(':') && i + 1 < sql.size() && istNameZeichen(sql.at(i + 1))
            && !(i > 0 && sql.at(i - 1) == QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < sql.size() && istNameZeichen(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            // A name that appears again in any case is kept once, in its first spelling and in the
            // order of first use.
            const bool schonDa = std::any_of(neu.begin(), neu.end(), [&](const DbParameter& p) {
                return p.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (!schonDa) {
                DbParameter p;
                p.name = name;
                // Type and value of a name that stays in the text carry over from the old list.
                // Names the text no longer has are dropped.
                if (const DbParameter* alt = finde(name)) {
                    p.typ = alt->typ;
                    p.wert = alt->wert;
                }
                neu.append(p);
            }
            i = j;
            continue;
        }
        ++i;
    }
    liste_ = neu;
}

DbParameter* DbParameterListe::finde(const QString& name)
{
    // Blanks around the name are ignored, the case too; the first match is returned.
    const QString n = name.trimmed();
    for (DbParameter& p : liste_)
        if (p.name.compare(n, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

DbParameter& DbParameterListe::parameter(const QString& name)
{
    if (DbParameter* p = finde(name))
        return *p;
    // Unlike finde, a missing name throws, so callers get a reference that is never null.
    throw DbError(QStringLiteral("Parameter '%1' nicht gefunden").arg(name.trimmed()));
}

void DbParameterListe::binden(sqlite3_stmt* stmt) const
{
    // SQLite counts parameters from 1.
    const int anzahl = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= anzahl; ++i) {
        const char* roh = sqlite3_bind_parameter_name(stmt, i);
        // Nameless "?" parameters have no name and stay unbound, which SQLite reads as NULL. So
        // does a named one the list does not hold.
        if (!roh)
            continue;
        // SQLite's name keeps its prefix character: ":ID" becomes "ID".
        const QString name = QString::fromUtf8(roh + 1);
        for (const DbParameter& p : liste_) {
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
                bindeWert(stmt, i, p.wert);
                break;
            }
        }
    }
}

// --- statement ---------------------------------------------------------------

void bindeWert(sqlite3_stmt* stmt, int index, const QVariant& wert)
{
    // Both an invalid and a null variant are written as SQL NULL.
    if (!wert.isValid() || wert.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (wert.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, wert.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, wert.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(wert.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, wert.toDouble());
        break;
    case QMetaType::QDate: {
        // Dates are stored as ISO text "yyyy-MM-dd".
        const QByteArray t = wert.toDate().toString(Qt::ISODate).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because `t` goes at the end of this block.
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = wert.toDateTime();
        // A date-time at midnight is stored as a date only, so it matches a value bound as a
        // QDate.
        const QString s = dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                   : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QByteArray t = s.toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // Any other type is bound as the UTF-8 form of its toString text.
        const QByteArray t = wert.toString().toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

DbStatement::DbStatement(sqlite3* db, const QString& sql, QString* rest)
    : db_(db)
{
    if (!db)
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank"));
    const QByteArray text = sql.toUtf8();
    const char* ende = nullptr;
    // Only the first statement is prepared, and `ende` points past it. For blank or comment-only
    // text SQLite gives no statement, and stmt_ stays null without an error.
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, &ende);
    if (rc != SQLITE_OK) {
        DbError e = fehler(db);
        // The error is taken before finalizing, so it still carries the prepare's code and text.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw e;
    }
    // `rest` receives the text after the first statement, which execute checks.
    if (rest)
        *rest = ende ? QString::fromUtf8(ende) : QString();
}

DbStatement::~DbStatement()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
}

DbStatement::DbStatement(DbStatement&& o) noexcept
    : db_(o.db_), stmt_(o.stmt_)
{
    // The source loses its handle, so only one object finalizes the statement.
    o.stmt_ = nullptr;
}

DbStatement& DbStatement::operator=(DbStatement&& o) noexcept
{
    // Moving onto itself must not finalize the handle it keeps.
    if (this != &o) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        db_ = o.db_;
        stmt_ = o.stmt_;
        o.stmt_ = nullptr;
    }
    return *this;
}

void DbStatement::binde(int index, const QVariant& wert)
{
    bindeWert(stmt_, index, wert);
}

bool DbStatement::schritt()
{
    // A statement without a handle yields no rows, so a blank text runs as done.
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any result other than a row or done throws, with the connection's message and extended code.
    throw fehler(db_);
}

void DbStatement::zuruecksetzen()
{
    if (!stmt_)
        return;
    // The result of reset repeats the last step's error, which that step
    // has already thrown.
    sqlite3_reset(stmt_);
    // Bindings are cleared too, so the next run starts with every parameter NULL.
    sqlite3_clear_bindings(stmt_);
}

int DbStatement::spaltenAnzahl() const
{
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QVariant DbStatement::spalte(int i, FeldTyp typ) const
{
    const int art = sqlite3_column_type(stmt_, i);
    // A stored NULL gives an invalid variant, whatever type was asked for.
    if (art == SQLITE_NULL)
        return QVariant();
    switch (typ) {
    case FeldTyp::Integer:
        if (art == SQLITE_FLOAT)
            return QVariant(static_cast<qlonglong>(sqlite3_column_double(stmt_, i)));
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case FeldTyp::Float:
        return QVariant(sqlite3_column_double(stmt_, i));
    case FeldTyp::Boolean:
        return QVariant(sqlite3_column_int64(stmt_, i) != 0);
    case FeldTyp::DateTime: {
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)));
        // Up to 10 characters is a date alone. Longer text keeps its first 19 characters with "T"
        // read as a blank, so "yyyy-MM-ddTHH:mm:ss.zzz" loses its fraction.
        if (t.size() <= 10)
            return QVariant(QDate::fromString(t, Qt::ISODate));
        QDateTime dt = QDateTime::fromString(t.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return QVariant(dt);
    }
    case FeldTyp::String:
    case FeldTyp::Memo:
        // The byte count is passed, so text with embedded zero bytes is kept whole.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
    case FeldTyp::Unbekannt:
        break;
    }
    // Unbekannt takes the value's own storage type.
    switch (art) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
    }
}

// --- connection ----------------------------------------------------------------

DbConnection::DbConnection() = default;

DbConnection::~DbConnection()
{
    // Closing first closes every registered dataset while the handle still works.
    schliessen();
    // Datasets that outlive the connection must not call back into it.
    for (DbDataSet* ds : datenmengen_)
        ds->verbindungGeschlossen();
}

void DbConnection::oeffnen(const QString& datei, bool exklusiv)
{
    // Any file opened before is closed first, together with its datasets.
    schliessen();
    sqlite3* db = nullptr;
    const QByteArray pfad = datei.toUtf8();
    // Read-write without create: a missing file is an error, not a new empty
    // database. Only the user-interface thread uses the connection, so it
    // goes without SQLite's per-call locking, which every value read paid.
    int rc = sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Even a failed open may leave a handle; it is closed here before the throw. db_ stays null
    // until every check below has passed.
    auto scheitern = [&](const QString& meldung, int code) {
        sqlite3_close_v2(db);
        throw DbError(meldung, code);
    };
    if (rc != SQLITE_OK)
        scheitern(QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden. ").arg(datei) + fehlertext(db),
                  fehlercode(db));
    // A file that SQLite could open only for reading is refused.
    if (sqlite3_db_readonly(db, "main") == 1)
        scheitern(QStringLiteral("Die Datenbank \"%1\" ist schreibgeschützt; Änderungen können nicht gespeichert werden.")
                      .arg(datei),
                  SQLITE_READONLY);
    // From here the result codes carry the detail; `rc & 0xff` reduces one to its primary code for
    // the tests below.
    sqlite3_extended_result_codes(db, 1);
    sqliteErweiterungenRegistrieren(db);
    char* fehlerText = nullptr;
    // Reading the schema proves that the file is a database at all.
    rc = sqlite3_exec(db, "PRAGMA foreign_keys=OFF; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, &fehlerText);
    const QString engine = fehlerText ? QString::fromUtf8(fehlerText) : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_free(fehlerText);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        scheitern(QStringLiteral("Die Datenbank \"%1\" wird bereits von einem anderen Programm verwendet.").arg(datei), rc);
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
        scheitern(QStringLiteral("Die Datei \"%1\" ist keine gültige Datenbank. ").arg(datei) + Datenbankmeldung(rc, engine),
                  rc);
    if (rc != SQLITE_OK)
        scheitern(QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden. ").arg(datei) + Datenbankmeldung(rc, engine),
                  rc);
    {
        // SQLite takes an empty file for an empty database; ours always has tables.
        sqlite3_stmt* st = nullptr;
        int tabellen = 0;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            tabellen = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (tabellen == 0)
            scheitern(QStringLiteral("Die Datei \"%1\" ist keine gültige Datenbank: sie enthält keine Tabellen.").arg(datei),
                      SQLITE_NOTADB);
    }
    // In exclusive locking mode a lock taken is kept; the empty exclusive transaction takes the
    // write lock at once, so a second program fails here rather than at its first change.
    if (exklusiv) {
        // Take the write lock now and keep it until the connection closes.
        rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            scheitern(QStringLiteral("Die Datenbank \"%1\" wird bereits von einem anderen Programm verwendet.").arg(datei),
                      rc);
    }
    // Handle and name are stored only after all checks, so a failed open leaves the connection
    // closed.
    db_ = db;
    datei_ = datei;
}

void DbConnection::schliessen()
{
    if (!db_)
        return;
    // Copy: closing a dataset may unregister it.
    const auto offen = datenmengen_;
    for (DbDataSet* ds : offen)
        ds->close();
    // An open transaction is rolled back before closing, and the savepoint levels go with it.
    if (sqlite3_get_autocommit(db_) == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    ebenen_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::int64_t DbConnection::aenderungen() const
{
    // Rows changed since the file was opened; 0 while closed.
    return db_ ? sqlite3_total_changes64(db_) : 0;
}

// Only the first statement of `sql` is prepared, and any text after it is not run. `werte` bind
// positionally from 1. The result is the row count of that statement.
int DbConnection::ausfuehren(const QString& sql, const QVariantList& werte)
{
    DbStatement st(db_, sql);
    for (int i = 0; i < werte.size(); ++i)
        st.binde(i + 1, werte.at(i));
    while (st.schritt()) {
    }
    return sqlite3_changes(db_);
}

// Returns the first column of the first row in its storage type, or null when there is no row.
// Without a connection the statement constructor throws.
QVariant DbConnection::wert(const QString& sql, const QVariantList& werte)
{
    DbStatement st(db_, sql);
    for (int i = 0; i < werte.size(); ++i)
        st.binde(i + 1, werte.at(i));
    if (!st.schritt())
        return QVariant();
    return st.spalte(0, FeldTyp::Unbekannt);
}

namespace {
QString sicherungspunkt(std::size_t ebene)
{
    // Names follow the depth: the third nested level is "tv_transaktion_3".
    return QStringLiteral("tv_transaktion_%1").arg(ebene);
}
} // namespace

void DbConnection::transaktionBeginnen()
{
    // A savepoint outside a transaction starts one; inside one (also one
    // begun by a plain BEGIN) it nests.
    ausfuehren(QStringLiteral("SAVEPOINT ") + sicherungspunkt(ebenen_.size() + 1));
    // The level is pushed only after the savepoint exists, so a failed begin leaves no level
    // behind.
    ebenen_.emplace_back();
}

void DbConnection::transaktionBestaetigen()
{
    if (ebenen_.empty())
        throw DbError(QStringLiteral("Keine Transaktion offen"));
    // A failing commit leaves the level open for the rollback that follows.
    ausfuehren(QStringLiteral("RELEASE ") + sicherungspunkt(ebenen_.size()));
    // After a release the changed datasets join the enclosing level; at the outermost level the
    // list is dropped, as its work is committed.
    std::vector<DbDataSet*> beruehrt = std::move(ebenen_.back());
    ebenen_.pop_back();
    // The level around it may still be rolled back.
    if (!ebenen_.empty())
        for (DbDataSet* ds : beruehrt)
            datenmengeBeruehrt(ds);
}

void DbConnection::transaktionVerwerfen()
{
    // With no level open there is nothing to undo, so a guard's destructor may call this freely.
    if (ebenen_.empty())
        return;
    const QByteArray punkt = sicherungspunkt(ebenen_.size()).toUtf8();
    // The level is removed before the SQL runs, so the bookkeeping matches even when the rollback
    // fails.
    std::vector<DbDataSet*> beruehrt = std::move(ebenen_.back());
    ebenen_.pop_back();
    if (db_) {
        // Errors are ignored: SQLite may have rolled back on its own already.
        const QByteArray sql = "ROLLBACK TO " + punkt + "; RELEASE " + punkt + ";";
        sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr);
    }
    for (DbDataSet* ds : beruehrt)
        // A dataset may have gone while an earlier one was read again.
        if (std::find(datenmengen_.begin(), datenmengen_.end(), ds) != datenmengen_.end())
            ds->transaktionVerworfen();
}

bool DbConnection::inTransaktion() const
{
    // SQLite's own state is asked, so a transaction begun by a plain BEGIN counts as well.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void DbConnection::anmelden(DbDataSet* ds)
{
    // A dataset is registered once however often it calls.
    if (std::find(datenmengen_.begin(), datenmengen_.end(), ds) == datenmengen_.end())
        datenmengen_.push_back(ds);
}

void DbConnection::abmelden(DbDataSet* ds)
{
    // It also leaves every savepoint level, so a later rollback never calls a dataset that is
    // gone.
    datenmengen_.erase(std::remove(datenmengen_.begin(), datenmengen_.end(), ds), datenmengen_.end());
    for (auto& ebene : ebenen_)
        ebene.erase(std::remove(ebene.begin(), ebene.end(), ds), ebene.end());
}

void DbConnection::datenmengeBeruehrt(DbDataSet* ds)
{
    // Outside any level a change is already final, so nothing is recorded.
    if (ebenen_.empty())
        return;
    auto& ebene = ebenen_.back();
    if (std::find(ebene.begin(), ebene.end(), ds) == ebene.end())
        ebene.push_back(ds);
}

DbTransaktion::DbTransaktion(DbConnection& c)
    : c_(c)
{
    // The destructor discards the level unless bestaetigen completes. A failing commit throws
    // before `offen_` is cleared, so the guard still rolls back.
    c_.transaktionBeginnen();
}

DbTransaktion::~DbTransaktion()
{
    if (offen_)
        c_.transaktionVerwerfen();
}

void DbTransaktion::bestaetigen()
{
    c_.transaktionBestaetigen();
    offen_ = false;
}

// --- command -------------------------------------------------------------------

void DbCommand::setCommandText(const QString& sql)
{
    // The parameter list follows the new text and keeps the values of names that stay.
    sql_ = sql;
    parameter_.ausText(sql);
}

int DbCommand::execute()
{
    if (!connection_ || !connection_->verbunden())
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank"));
    QString rest;
    // Statement text after the first statement comes back in `rest`.
    DbStatement st(connection_->handle(), sql_, &rest);
    // SQLite would silently skip what follows the first statement.
    QString restOhneKommentar = rest;
    // Only skipped stretches starting with "-" or "/" are cut out, so comments go and any other
    // skipped text stays in. Example: for "update T set a=1; -- done" only a blank is left and the
    // command runs; for "delete from A; delete from B" it throws before anything runs.
    for (qsizetype i = 0; i < restOhneKommentar.size();) {
        const qsizetype w = sqlUeberspringen(restOhneKommentar, i);
        const bool kommentar = w != i && (restOhneKommentar.at(i) == QLatin1Char('-')
                                          || restOhneKommentar.at(i) == QLatin1Char('/'));
        if (kommentar) {
            restOhneKommentar.remove(i, w - i);
            continue;
        }
        ++i;
    }
    if (!restOhneKommentar.trimmed().isEmpty()
        && restOhneKommentar.trimmed() != QLatin1String(";"))
        throw DbError(QStringLiteral("Nach dem Ende der SQL-Anweisung wurden Zeichen gefunden: %1")
                          .arg(rest.trimmed().left(60)));
    // Text that was only comments or a semicolon prepares to no statement and changes 0 rows.
    if (!st.handle())
        return 0; // a comment or a lone semicolon
    // Values are bound at run time, so values set after setCommandText apply.
    parameter_.binden(st.handle());
    while (st.schritt()) {
    }
    // The count of rows changed by this statement alone.
    return sqlite3_changes(connection_->handle());
}

} // namespace tv
