#pragma once

// The dataset that stands in for the original's ADO dataset: a command text
// with named parameters, a client-side copy of the rows, the states Inactive,
// Browse, Edit and Insert, events, calculated fields, a filter, and
// notifications for data-bound controls and grids.

#include "foundation/data/Datenbank.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tv {

class DbDataSet;
struct SqlAufbau;

enum class DsZustand { Inactive, Browse, Edit, Insert, CalcFields, Filter };

enum class FeldArt { Daten, Berechnet };

class DbField {
public:
    const QString& fieldName() const { return name_; }
    FeldTyp dataType() const { return typ_; }
    FeldArt fieldKind() const { return art_; }
    bool isCalculated() const { return art_ == FeldArt::Berechnet; }
    int size() const { return groesse_; }
    int index() const { return index_; }
    DbDataSet& dataSet() const { return *ds_; }
    // Base table and column this field comes from; empty for expressions.
    const QString& basisTabelle() const { return basisTabelle_; }
    const QString& basisSpalte() const { return basisSpalte_; }
    // True when a user may change it: calculated fields, expressions, view
    // columns, columns of other tables than the dataset's base table and of
    // a second instance of that table (joined again, or through a subquery)
    // cannot.
    bool readOnly() const;
    void setReadOnly(bool ro) { eigenesReadOnly_ = ro; }
    // The base column of a writable field is declared NOT NULL: a row
    // stored without a value for it took the column's default.
    bool notNull() const { return notNull_; }

    QVariant value() const;
    bool isNull() const;
    // Null reads as 0, false, an empty text or a null date, as in the original.
    qlonglong asInteger() const;
    double asFloat() const;
    QString asString() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QDate asDate() const;

    // Writes need the dataset in Edit or Insert (calculated fields: in the
    // calculation handler). Throws DbError otherwise.
    void setValue(const QVariant& v);
    void setAsInteger(qlonglong v) { setValue(QVariant(v)); }
    void setAsFloat(double v) { setValue(QVariant(v)); }
    // Text is converted to the field's type; an empty text stores null.
    void setAsString(const QString& v);
    void setAsBoolean(bool v) { setValue(QVariant(v)); }
    void setAsDate(const QDate& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }
    void clear() { setValue(QVariant()); }

    // Called after the field's value changed in the current record.
    std::function<void(DbField&)> onChange;

private:
    friend class DbDataSet;
    // The value in the current record, without a copy.
    const QVariant& wert() const;
    DbDataSet* ds_ = nullptr;
    QString name_;
    FeldTyp typ_ = FeldTyp::Unbekannt;
    FeldArt art_ = FeldArt::Daten;
    int groesse_ = 0;
    int index_ = 0;
    QString basisTabelle_;
    QString basisSpalte_;
    bool schreibbar_ = false;
    bool notNull_ = false;
    bool eigenesReadOnly_ = false;
    // A column of an expression has no declared type: its values are read as
    // SQLite stores them, and its type follows them.
    bool typAusWerten_ = false;
};

// Hash and equality of field names as the lookup by name sees them: case
// does not count (Qt's case folding, code point by code point).
struct FeldnameHash {
    using is_transparent = void;
    std::size_t operator()(QStringView name) const noexcept;
};
struct FeldnameGleich {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept
    {
        // Mostly the name is written as the field is: no folding needed.
        return a.size() == b.size()
               && (std::memcmp(a.utf16(), b.utf16(), std::size_t(a.size()) * sizeof(char16_t)) == 0
                   || a.compare(b, Qt::CaseInsensitive) == 0);
    }
};

struct LocateOptionen {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class DbDataSet : public QObject {
    Q_OBJECT
public:
    using Ereignis = std::function<void(DbDataSet&)>;

    explicit DbDataSet(QObject* eltern = nullptr);
    ~DbDataSet() override;

    void setConnection(DbConnection* c);
    DbConnection* connection() const { return connection_; }

    // Changing the text closes nothing; parameter values of names that stay are kept.
    virtual void setCommandText(const QString& sql);
    QString commandText() const { return sql_; }
    DbParameterListe& parameters() { return parameter_; }

    // Calculated fields; define them before Open.
    void addCalculatedField(const QString& name, FeldTyp typ, int groesse = 0);

    // Which table Post writes to; empty = the table of the first column that
    // comes from a table. Rows go to the first instance of it in the FROM
    // clause, and its key is taken from that instance's columns.
    void setUniqueTable(const QString& tabelle) { eindeutigeTabelle_ = tabelle; }

    // --- state
    void open();
    void close();
    bool active() const { return zustand_ != DsZustand::Inactive; }
    void setActive(bool a) { a ? open() : close(); }
    // Re-runs the query with the current parameters; the first row becomes
    // current. After a new command text the fields are taken anew.
    void requery();
    DsZustand state() const { return zustand_; }
    bool isEditing() const { return zustand_ == DsZustand::Edit || zustand_ == DsZustand::Insert; }
    bool canModify() const { return active() && aenderbar_; }
    bool modified() const { return geaendert_; }

    // --- editing
    void edit();   // on an empty dataset: insert
    void insert(); // new row at the current position
    void append(); // new row at the end
    void post();
    void cancel();
    void deleteRecord();
    // Posts a changed edit or insert, cancels an unchanged one.
    void checkBrowseMode();
    // True during the cancel that checkBrowseMode makes of an unchanged
    // edit: the record is only being left, nobody asked to take anything
    // back.
    bool verlaesstUnveraendert() const { return verlaesstUnveraendert_; }
    // Has the bound controls write what is typed but not yet in its field.
    // A control that refuses its text has told the user why; the record
    // stays in Edit or Insert and DbAbort stops the caller (post, and
    // through checkBrowseMode every move). Both run it once per save.
    void eingabenUebernehmen();

    // --- navigation
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int n);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return sicht_.empty(); }
    int recordCount() const { return int(sicht_.size()); }
    // 1-based; 0 when there is no current row.
    int recNo() const { return pos_ < 0 ? 0 : pos_ + 1; }
    void setRecNo(int n);
    bool locate(const QString& feld, const QVariant& wert, LocateOptionen opt = {});
    // The value of `ergebnisFeld` in the first row whose `feld` equals `wert`,
    // without moving.
    QVariant lookup(const QString& feld, const QVariant& wert, const QString& ergebnisFeld) const;

    // --- fields
    int fieldCount() const { return int(felder_.size()); }
    DbField& field(int i) const { return *felder_.at(std::size_t(i)); }
    DbField* findField(const QString& name) const;
    // Throws DbError when there is no such field.
    DbField& fieldByName(const QString& name) const;
    // Value of a field in row `zeile` (0-based, of the visible rows), for grids.
    QVariant wertInZeile(int zeile, int feldIndex) const;
    // Whether the field is one of the key columns Post and Delete use.
    bool istSchluesselFeld(int feldIndex) const;

    // --- filter
    // An SQL expression over the dataset's field names, tested row by row.
    // Text fields compare case-insensitively in German order (collation
    // DEUTSCH), as the data-access library's filter did, also where the
    // column is declared without a collation.
    void setFilter(const QString& ausdruck);
    QString filter() const { return filterText_; }
    void setFiltered(bool f);
    bool filtered() const { return gefiltert_; }

    // --- bound controls
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return sperre_ > 0; }

    // --- events
    // BeforePost may stop the save (DbAbort) or drop the record (cancel()):
    // then nothing is written and post, or the move that saved, goes on as
    // after a cancel.
    Ereignis beforeOpen, afterOpen, beforeClose, afterClose;
    Ereignis beforeInsert, afterInsert, beforeEdit, afterEdit;
    Ereignis beforePost, afterPost, beforeCancel, afterCancel;
    Ereignis beforeDelete, afterDelete, beforeScroll, afterScroll;
    Ereignis onCalcFields, onNewRecord;
    // The write of a post failed after beforePost ran (the row stays in edit
    // mode and the error goes on to the caller): a handler undoes what its
    // beforePost began, e.g. a transaction meant to take in afterPost's work.
    Ereignis onPostError;
    std::function<bool(DbDataSet&)> onFilterRecord;

signals:
    // The state changed (Inactive, Browse, Edit, Insert).
    void zustandGeaendert();
    // Another record became current, or the current one was re-read.
    void datensatzGewechselt();
    // One field of the current record changed.
    void feldGeaendert(tv::DbField* feld);
    // Rows were added, removed or reloaded.
    void zeilenGeaendert();
    // A record being edited is about to be saved or checked for changes
    // (post, checkBrowseMode and so every move): bound controls write what is
    // typed but not yet in its field. A control whose text the field refuses
    // sets *abgelehnt, which stops the save.
    void datenUebernehmen(bool* abgelehnt);

protected:
    // Hook for subclasses run before a query is opened.
    virtual void vorDemOeffnen() {}

private:
    friend class DbField;
    // Rows hold exactly their values: a list that grows would round every
    // row up to the next power of two.
    using Werte = std::vector<QVariant>;
    struct Satz {
        Werte werte;
        qint64 nr = 0; // identity of the row while it is in the cache
    };

    void ereignis(const Ereignis& e);
    void zustandSetzen(DsZustand z);
    void zeilenLesen(bool felderNeu);
    void neuLesen(const QVector<QVariant>& schluessel);
    void beruehrt();
    void transaktionVerworfen();
    void ladeFelder(DbStatement& st);
    void feldIndexAufbauen();
    void bestimmeBasistabelle();
    std::vector<int> instanzenDerSpalten(const SqlAufbau& aufbau) const;
    Satz leseSatz(DbStatement& st) const;
    void berechne(Satz& s);
    void sichtAufbauen();
    void typenAusWerten(const std::vector<Satz>& saetze);
    QVariant konvertiert(const DbField& f, const QVariant& v) const;
    int sichtPositionVon(qint64 nr) const;
    bool filterAkzeptiert(Satz& s);
    Satz* aktuellerSatz() const;
    void feldSchreiben(DbField& f, const QVariant& v);
    void pruefeAenderbar() const;
    void pruefeAktiv() const;
    void beginneEinfuegen(bool anhaengen);
    void liesZeileNeu(Satz& s, const QVector<QVariant>& schluessel);
    void speichern();
    void schreibeSatz();
    void aktuelleZeileEntfernen();
    QVector<QVariant> schluesselWerte(const Satz& s) const;
    void meldeDatensatz();
    void meldeZeilen();
    void meldeZustand();

    DbConnection* connection_ = nullptr;
    QString sql_;
    QString felderText_; // the text the fields were taken from
    DbParameterListe parameter_;
    QString eindeutigeTabelle_;

    struct Berechnet {
        QString name;
        FeldTyp typ;
        int groesse;
    };
    std::vector<Berechnet> berechnete_;
    std::vector<std::unique_ptr<DbField>> felder_;
    int datenFelder_ = 0;
    // Field index by name: calculation handlers look fields up by name for
    // every row, many times over.
    std::unordered_map<QString, int, FeldnameHash, FeldnameGleich> feldIndex_;
    // In front of it, the last answers by the address of the name's
    // characters: handlers pass the same string every time. An answer
    // counts only when the name equals the field's name exactly.
    struct Nachschlag {
        const QChar* zeichen = nullptr;
        int feld = -1;
    };
    mutable std::array<Nachschlag, 256> nachschlag_{};

    // Base table of Post and Delete, with the indexes of its key fields.
    QString basis_;
    std::vector<int> schluesselFelder_;
    bool aenderbar_ = false;

    std::vector<Satz> saetze_;
    std::vector<int> sicht_; // indexes into saetze_ of the rows shown
    int pos_ = -1;           // index into sicht_
    bool bof_ = true;
    bool eof_ = true;

    DsZustand zustand_ = DsZustand::Inactive;
    bool geaendert_ = false;
    std::vector<bool> zugewiesen_;
    Werte vorher_; // the record before Edit, for Cancel
    bool neuerSatz_ = false;   // the current row exists only in Insert
    bool verlaesstUnveraendert_ = false;

    Satz* sonderSatz_ = nullptr; // record being calculated or filtered
    DsZustand sonderZustand_ = DsZustand::Browse;
    // Makes a record the current one for a calculation or filter handler,
    // and restores the former one also when the handler throws.
    struct SonderSatz {
        DbDataSet& ds;
        Satz* altSatz;
        DsZustand altZustand;
        SonderSatz(DbDataSet& d, Satz& s, DsZustand z) : ds(d), altSatz(d.sonderSatz_), altZustand(d.sonderZustand_)
        {
            ds.sonderSatz_ = &s;
            ds.sonderZustand_ = z;
        }
        ~SonderSatz()
        {
            ds.sonderSatz_ = altSatz;
            ds.sonderZustand_ = altZustand;
        }
    };

    QString filterText_;
    bool gefiltert_ = false;
    std::unique_ptr<DbStatement> filterAnweisung_;

    int sperre_ = 0;
    bool ausstehendeMeldung_ = false;
    qint64 naechsteNr_ = 1;

    friend class DbConnection;
    void verbindungGeschlossen() { connection_ = nullptr; }
};

} // namespace tv
