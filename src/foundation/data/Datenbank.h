#pragma once

// The connection and one-statement command over the SQLite C API. This is the
// platform layer that stands in for the original's ADO connection and command.
//
// Rules for all SQL of the project (the original was written for Jet):
// - booleans are stored as 0/1; `iif` is native in SQLite;
// - Jet domain sums (dsum) become plain SQL: conditional aggregation or
//   subqueries in one SELECT;
// - update-joins become UPDATE ... FROM; the stored query is a view;
// - divisions by days of the year divide by 365.0 so they stay floating point;
// - an empty (NULL) numeric column counts as 0 in every sum: write
//   coalesce(col, 0) inside expressions, since one NULL factor would otherwise
//   drop the whole row's term;
// - values typed by users are bound as parameters, never concatenated;
// - text columns carry no collation: a query that sorts or compares text in
//   German order writes `collate DEUTSCH` (registered on every connection);
// - dates are ISO text 'YYYY-MM-DD' (date-times 'YYYY-MM-DD HH:MM:SS').

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

class DbDataSet;

// A database error; what() is the message as shown to the user (for an
// error of the engine: the German sentence of Datenbankmeldung, then the
// engine's own text).
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit DbError(const QString& text, int code = 0) : std::runtime_error(text.toStdString()), code_(code) {}
    QString text() const { return QString::fromStdString(what()); }
    // SQLite's extended result code; 0 for the data layer's own errors.
    int code() const { return code_; }

private:
    int code_ = 0;
};

// A silent abort: an event handler throws it to stop an operation without a
// message (BeforeInsert, BeforeDelete, BeforePost).
class DbAbort : public std::exception {
public:
    const char* what() const noexcept override { return "abort"; }
};

enum class FeldTyp { Unbekannt, Integer, Float, String, Memo, Boolean, DateTime };

// Maps a declared column type to the field type.
FeldTyp feldTypAusDeklaration(const QString& deklaration, int* groesse = nullptr);

// The text a field value reads as, in fields and grids: numbers in the
// locale without thousands separator and without exponent (15 significant
// digits), "True"/"False", dates as dd.MM.yyyy, null and a non-finite
// number as an empty text.
QString wertText(const QVariant& v);

// A named parameter of a command text (":Name"; names match case-insensitively).
struct DbParameter {
    QString name;
    FeldTyp typ = FeldTyp::Unbekannt;
    QVariant wert;
};

// The parameters of a command text; values survive a change of the text for
// names that stay.
class DbParameterListe {
public:
    // Parses the names out of `sql`, outside quotes and comments.
    void ausText(const QString& sql);
    DbParameter* finde(const QString& name);
    // Throws DbError for a name the text does not have.
    DbParameter& parameter(const QString& name);
    const QList<DbParameter>& alle() const { return liste_; }
    // Binds all named parameters of a prepared statement.
    void binden(sqlite3_stmt* stmt) const;

private:
    QList<DbParameter> liste_;
};

// Statement handle that finalizes itself.
class DbStatement {
public:
    DbStatement() = default;
    DbStatement(sqlite3* db, const QString& sql, QString* rest = nullptr);
    ~DbStatement();
    DbStatement(DbStatement&& o) noexcept;
    DbStatement& operator=(DbStatement&& o) noexcept;
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    sqlite3_stmt* handle() const { return stmt_; }
    void binde(int index, const QVariant& wert);
    // Steps once; true while a row is there. Throws DbError on failure.
    bool schritt();
    // Ready to run again with new values: the rows of the last run are
    // dropped and every parameter is unbound (null).
    void zuruecksetzen();
    QVariant spalte(int index, FeldTyp typ) const;
    int spaltenAnzahl() const;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

void bindeWert(sqlite3_stmt* stmt, int index, const QVariant& wert);

class DbConnection {
public:
    DbConnection();
    virtual ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens an existing database file; never creates one. With `exklusiv`
    // the file stays locked for this connection until it is closed, so a
    // second running program gets a clear error. Throws DbError.
    void oeffnen(const QString& datei, bool exklusiv);
    // Closes every dataset on this connection, then the file.
    void schliessen();
    bool verbunden() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    QString datei() const { return datei_; }
    // Rows inserted, changed or deleted on this connection since it opened.
    std::int64_t aenderungen() const;

    // Executes one statement with positional values; returns the changed rows.
    int ausfuehren(const QString& sql, const QVariantList& werte = {});
    // First column of the first row, or an invalid QVariant.
    QVariant wert(const QString& sql, const QVariantList& werte = {});

    // Transactions nest: the outermost one is a transaction of the file,
    // each one inside it a savepoint that commits into, or rolls back to,
    // the one around it. Datasets that read or wrote rows inside a
    // transaction that is rolled back read their rows again (see
    // DbDataSet), so no row of the discarded work stays on screen.
    void transaktionBeginnen();
    void transaktionBestaetigen();
    void transaktionVerwerfen();
    bool inTransaktion() const;
    int transaktionsTiefe() const { return int(ebenen_.size()); }

    // Datasets register themselves so that closing the connection closes them.
    void anmelden(DbDataSet* ds);
    void abmelden(DbDataSet* ds);
    // A dataset read or wrote rows: inside a transaction it is read again
    // when that transaction is rolled back.
    void datenmengeBeruehrt(DbDataSet* ds);

private:
    sqlite3* db_ = nullptr;
    QString datei_;
    std::vector<DbDataSet*> datenmengen_;
    // One entry per open transaction level: the datasets touched in it.
    std::vector<std::vector<DbDataSet*>> ebenen_;
};

// Runs a block in one transaction (nested in an open one): committed by
// bestaetigen(), rolled back when the guard leaves scope without it (also on
// exceptions).
class DbTransaktion {
public:
    explicit DbTransaktion(DbConnection& c);
    ~DbTransaktion();
    void bestaetigen();

private:
    DbConnection& c_;
    bool offen_ = true;
};

// A one-statement command with named parameters.
class DbCommand {
public:
    explicit DbCommand(DbConnection* c = nullptr) : connection_(c) {}
    virtual ~DbCommand() = default;
    void setConnection(DbConnection* c) { connection_ = c; }
    DbConnection* connection() const { return connection_; }
    void setCommandText(const QString& sql);
    QString commandText() const { return sql_; }
    DbParameterListe& parameters() { return parameter_; }
    // Executes the text, which must be one statement; a non-blank rest after
    // it is an error. Returns the changed rows. Throws DbError.
    int execute();

private:
    DbConnection* connection_;
    QString sql_;
    DbParameterListe parameter_;
};

} // namespace tv
