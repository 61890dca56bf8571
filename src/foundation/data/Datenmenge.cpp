/*
 * Implements an in-memory dataset over one SQL query. Opening reads every row of the statement
 * into a vector of records, and a view vector of indices into that vector holds the rows the
 * filter accepts, with the cursor as a position in the view. Fields read their value from the
 * current record, or from a special record while calculated-field and filter callbacks run.
 * Editing changes the record in place; post writes the assigned columns back to one base table,
 * found from the column origins and primary key, inside a savepoint, then reads the row again.
 * Notifications are held back while controls are disabled and are sent together when they are
 * enabled again.
 */
#include "foundation/data/Datenmenge.h"

#include "foundation/data/SqlAufbau.h"
#include "foundation/data/SqliteErweiterungen.h"

#include <QLocale>
#include <QScopedValueRollback>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace tv {

namespace {

// Quotes an identifier for SQL by doubling inner double quotes: the name a"b becomes "a""b".
QString zitiert(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Compares a stored value with a searched one by the field's type. Two nulls match, and a null
// never matches a value. Numbers compare as doubles; a search text that is no plain number is read
// in the system locale, so "1,5" finds 1.5 under a German locale. All other types compare as text,
// with case and prefix matching taken from the options.
bool gleicheWerte(const QVariant& a, const QVariant& b, const LocateOptionen& opt, FeldTyp typ)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    switch (typ) {
    case FeldTyp::Integer:
    case FeldTyp::Float:
    case FeldTyp::Boolean: {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1);
        double y = b.toDouble(&ok2);
        if (!ok2 && b.typeId() == QMetaType::QString)
            y = QLocale::system().toDouble(b.toString(), &ok2);
        return ok1 && ok2 && x == y;
    }
    case FeldTyp::DateTime:
        return a.toDateTime() == b.toDateTime();
    default: {
        const QString s = a.toString();
        const QString t = b.toString();
        const Qt::CaseSensitivity cs = opt.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return opt.partialKey ? s.startsWith(t, cs) : s.compare(t, cs) == 0;
    }
    }
}

} // namespace

std::size_t FeldnameHash::operator()(QStringView name) const noexcept
{
    // FNV-1a over the case-folded code points.
    std::uint64_t h = 14695981039346656037ull;
    const char16_t* p = name.utf16();
    const char16_t* ende = p + name.size();
    while (p < ende) {
        char32_t c = *p++;
        // ASCII letters fold by adding 0x20 without a table lookup. Other code points go through
        // Unicode case folding, with surrogate pairs joined first. Names that differ only in case
        // therefore get the same hash.
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                c += 0x20;
        } else {
            if (QChar::isHighSurrogate(c) && p < ende && QChar::isLowSurrogate(*p))
                c = QChar::surrogateToUcs4(char16_t(c), *p++);
            c = QChar::toCaseFolded(c);
        }
        h = (h ^ c) * 1099511628211ull;
    }
    return std::size_t(h);
}

// --- field -----------------------------------------------------------------------

bool DbField::readOnly() const
{
    // A field is read-only for any of four reasons: it was set read-only, it is calculated, it is
    // not from the written instance of the base table, or the whole dataset cannot be changed.
    return eigenesReadOnly_ || art_ == FeldArt::Berechnet || !schreibbar_ || !ds_->aenderbar_;
}

const QVariant& DbField::wert() const
{
    // A reference is returned, so the case with no current record (empty or closed dataset) needs
    // an object that outlives the call: a static null.
    static const QVariant leer;
    const auto* s = ds_->aktuellerSatz();
    return s ? s->werte[std::size_t(index_)] : leer;
}

QVariant DbField::value() const
{
    return wert();
}

bool DbField::isNull() const
{
    return wert().isNull();
}

qlonglong DbField::asInteger() const
{
    const QVariant& v = wert();
    if (v.isNull())
        return 0;
    // A double is rounded, not cut off: 2.5 reads 3 and -2.5 reads -3, because llround rounds
    // halves away from zero.
    if (v.typeId() == QMetaType::Double)
        return static_cast<qlonglong>(std::llround(v.toDouble()));
    return v.toLongLong();
}

double DbField::asFloat() const
{
    const QVariant& v = wert();
    // The common case without a conversion; a null double reads 0 as well.
    if (v.metaType() == QMetaType::fromType<double>())
        return *static_cast<const double*>(v.constData());
    return v.isNull() ? 0.0 : v.toDouble();
}

QString DbField::asString() const
{
    return wertText(wert());
}

bool DbField::asBoolean() const
{
    const QVariant& v = wert();
    return !v.isNull() && v.toBool();
}

QDateTime DbField::asDateTime() const
{
    const QVariant& v = wert();
    if (v.isNull())
        return QDateTime();
    // A pure date reads as midnight of that day in local time.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

QDate DbField::asDate() const
{
    const QVariant& v = wert();
    if (v.isNull())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return v.toDateTime().date();
}

void DbField::setValue(const QVariant& v)
{
    // Every write goes through the dataset, which checks the state and converts the value.
    ds_->feldSchreiben(*this, v);
}

void DbField::setAsString(const QString& text)
{
    // The dataset converts text by the field's type; an empty text of a
    // non-text field stores null.
    if (text.isEmpty() && typ_ != FeldTyp::String && typ_ != FeldTyp::Memo)
        setValue(QVariant());
    else
        setValue(text.isEmpty() ? QVariant() : QVariant(text));
}

// --- dataset -----------------------------------------------------------------------

DbDataSet::DbDataSet(QObject* eltern)
    : QObject(eltern)
{
}

DbDataSet::~DbDataSet()
{
    // The connection keeps a list of its datasets, and a destroyed dataset must leave that list.
    // Closing the connection then does not reach an object that no longer exists.
    if (connection_)
        connection_->abmelden(this);
}

void DbDataSet::setConnection(DbConnection* c)
{
    // Moves the registration from the old connection to the new one. Setting the same connection
    // again does nothing, so the dataset is never registered twice.
    if (connection_ == c)
        return;
    if (connection_)
        connection_->abmelden(this);
    connection_ = c;
    if (connection_)
        connection_->anmelden(this);
}

void DbDataSet::setCommandText(const QString& sql)
{
    sql_ = sql;
    // The parameter list keeps the values of names that also appear in the new text.
    parameter_.ausText(sql);
}

void DbDataSet::addCalculatedField(const QString& name, FeldTyp typ, int groesse)
{
    // A name that is already declared, in any case, only gets its new type and size. Calling again
    // therefore adds no second field.
    for (auto& b : berechnete_)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0) {
            b.typ = typ;
            b.groesse = groesse;
            return;
        }
    berechnete_.push_back({name, typ, groesse});
}

void DbDataSet::ereignis(const Ereignis& e)
{
    // An unset handler is skipped. Exceptions from a handler, DbAbort among them, pass on to the
    // caller.
    if (e)
        e(*this);
}

void DbDataSet::zustandSetzen(DsZustand z)
{
    if (zustand_ == z)
        return;
    zustand_ = z;
    meldeZustand();
}

void DbDataSet::meldeZustand()
{
    // While controls are disabled (sperre_ above 0) the signal is only noted. enableControls then
    // sends all three signals once.
    if (sperre_ == 0)
        emit zustandGeaendert();
    else
        ausstehendeMeldung_ = true;
}

void DbDataSet::meldeDatensatz()
{
    if (sperre_ == 0)
        emit datensatzGewechselt();
    else
        ausstehendeMeldung_ = true;
}

void DbDataSet::meldeZeilen()
{
    if (sperre_ == 0)
        emit zeilenGeaendert();
    else
        ausstehendeMeldung_ = true;
}

void DbDataSet::pruefeAktiv() const
{
    if (zustand_ == DsZustand::Inactive)
        throw DbError(QStringLiteral("Operation bei geschlossener Datenmenge nicht möglich"));
}

void DbDataSet::pruefeAenderbar() const
{
    pruefeAktiv();
    if (!aenderbar_)
        throw DbError(QStringLiteral("Die Datenmenge kann nicht geändert werden"));
}

// Builds one field per result column from the statement's metadata, then one field per declared
// calculated field after them. datenFelder_ counts only the result columns, so every index from
// datenFelder_ on belongs to a calculated field.
void DbDataSet::ladeFelder(DbStatement& st)
{
    felder_.clear();
    sqlite3_stmt* h = st.handle();
    const int n = st.spaltenAnzahl();
    QStringList namen;
    for (int i = 0; i < n; ++i) {
        auto f = std::make_unique<DbField>();
        f->ds_ = this;
        f->index_ = i;
        QString name = QString::fromUtf8(sqlite3_column_name(h, i));
        // Duplicate names get a suffix, so each field is reachable by name.
        QString eindeutig = name;
        // Two columns named Betrag become Betrag and Betrag_1; a third one becomes Betrag_2.
        for (int k = 1; namen.contains(eindeutig, Qt::CaseInsensitive); ++k)
            eindeutig = name + QStringLiteral("_%1").arg(k);
        namen << eindeutig;
        f->name_ = eindeutig;
        const char* tab = sqlite3_column_table_name(h, i);
        const char* spalte = sqlite3_column_origin_name(h, i);
        // Origin names exist only for columns that come straight from a table column. Expressions
        // leave both names empty, and that later keeps them from being written.
        if (tab && spalte) {
            f->basisTabelle_ = QString::fromUtf8(tab);
            f->basisSpalte_ = QString::fromUtf8(spalte);
        }
        const char* dekl = sqlite3_column_decltype(h, i);
        int groesse = 0;
        f->typ_ = feldTypAusDeklaration(dekl ? QString::fromUtf8(dekl) : QString(), &groesse);
        f->groesse_ = groesse;
        // No declared type, as for an expression, means the type is taken later from the values
        // read in typenAusWerten.
        f->typAusWerten_ = f->typ_ == FeldTyp::Unbekannt;
        felder_.push_back(std::move(f));
    }
    datenFelder_ = n;
    for (const auto& b : berechnete_) {
        auto f = std::make_unique<DbField>();
        f->ds_ = this;
        f->index_ = int(felder_.size());
        f->name_ = b.name;
        f->typ_ = b.typ;
        f->groesse_ = b.groesse;
        f->art_ = FeldArt::Berechnet;
        felder_.push_back(std::move(f));
    }
    feldIndexAufbauen();
}

void DbDataSet::feldIndexAufbauen()
{
    // The first field of a name wins, as a search from the first field would.
    feldIndex_.clear();
    // The lookup cache holds field indices of the old field list, so it is cleared together with
    // the index.
    nachschlag_.fill({});
    for (const auto& f : felder_)
        feldIndex_.emplace(f->name_, f->index_);
}

// Maps each result column to the position of its table in the FROM clause, or to -1 for an
// expression or a column whose table is unknown. An empty result means the mapping cannot be used,
// and the caller falls back to counting table names. This happens when the text was not parsed,
// for a star over a NATURAL or USING join, for an unknown table, or when the count differs from
// the result columns.
std::vector<int> DbDataSet::instanzenDerSpalten(const SqlAufbau& aufbau) const
{
    if (!aufbau.gelesen)
        return {};
    // Column names of each table of the FROM clause, read when needed; none
    // for subqueries and for names that are no table or view of the file.
    std::vector<std::optional<QStringList>> spalten(std::size_t(aufbau.von.size()));
    auto spaltenVon = [&](int t) -> const QStringList* {
        const SqlTabelle& tab = aufbau.von.at(t);
        if (tab.unterabfrage)
            return nullptr;
        auto& liste = spalten[std::size_t(t)];
        if (!liste) {
            liste = QStringList();
            DbStatement info(connection_->handle(),
                             QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden <> 1 ORDER BY cid"));
            info.binde(1, tab.tabelle);
            while (info.schritt())
                liste->append(info.spalte(0, FeldTyp::String).toString());
        }
        // An empty list, meaning no such table or view exists, counts as unknown, just like a
        // subquery.
        return liste->isEmpty() ? nullptr : &*liste;
    };
    auto mitAlias = [&](const QString& alias) {
        for (int t = 0; t < int(aufbau.von.size()); ++t)
            if (aufbau.von.at(t).alias.compare(alias, Qt::CaseInsensitive) == 0)
                return t;
        return -1;
    };

    std::vector<int> instanz;
    for (const SqlAuswahl& a : aufbau.auswahl) {
        switch (a.art) {
        case SqlAuswahl::Stern:
            // NATURAL and USING joins list shared columns once.
            if (aufbau.spaltenGleich)
                return {};
            for (int t = 0; t < int(aufbau.von.size()); ++t) {
                const QStringList* l = spaltenVon(t);
                if (!l)
                    return {};
                // A star repeats each table's position once per column. A first table with three
                // columns and a second with two give 0,0,0,1,1.
                instanz.insert(instanz.end(), std::size_t(l->size()), t);
            }
            break;
        case SqlAuswahl::AliasStern: {
            const int t = mitAlias(a.alias);
            const QStringList* l = t < 0 ? nullptr : spaltenVon(t);
            if (!l)
                return {};
            instanz.insert(instanz.end(), std::size_t(l->size()), t);
            break;
        }
        case SqlAuswahl::Spalte: {
            int t = -1;
            if (!a.alias.isEmpty()) {
                t = mitAlias(a.alias);
            } else {
                // A name without alias that compiled belongs to exactly one
                // table of the clause; when a table with that column is
                // known, it is that one.
                for (int k = 0; k < int(aufbau.von.size()); ++k)
                    if (const QStringList* l = spaltenVon(k); l && l->contains(a.spalte, Qt::CaseInsensitive)) {
                        t = k;
                        break;
                    }
            }
            instanz.push_back(t);
            break;
        }
        case SqlAuswahl::Ausdruck:
            instanz.push_back(-1);
            break;
        }
    }
    // Any mismatch with the number of columns actually returned makes the whole mapping unusable.
    if (int(instanz.size()) != datenFelder_)
        return {};
    return instanz;
}

// Decides whether rows can be written, and where. The base table is eindeutigeTabelle_ when that
// is set, else the table of the first column that has an origin. The table must be named in the
// text, the query must not group, be distinct or be a union, and every primary-key column must be
// a result column from the written instance. Only then is the dataset changeable; its fields from
// that instance become writable, and the NOT NULL ones among them are marked.
void DbDataSet::bestimmeBasistabelle()
{
    basis_.clear();
    schluesselFelder_.clear();
    aenderbar_ = false;
    // Everything starts out as not writable, so any early return leaves the dataset read-only.
    for (auto& f : felder_) {
        f->schreibbar_ = false;
        f->notNull_ = false;
    }

    QString tabelle = eindeutigeTabelle_;
    if (tabelle.isEmpty())
        for (int i = 0; i < datenFelder_; ++i)
            if (!felder_[i]->basisTabelle_.isEmpty()) {
                tabelle = felder_[i]->basisTabelle_;
                break;
            }
    if (tabelle.isEmpty())
        return;

    // SQLite reports base columns through views and subqueries too; only a
    // table named in the text itself, without grouping, may be written.
    const QStringList w = sqlNamen(sql_);
    if (!w.contains(tabelle.toLower()) || w.contains(QStringLiteral("group")) || w.contains(QStringLiteral("distinct"))
        || w.contains(QStringLiteral("union")))
        return;

    // Rows are written to the first instance of the table in the FROM
    // clause. SQLite names only the base table of a column, not the alias,
    // so a second instance (the table joined again for another year, or read
    // through a subquery) would otherwise overwrite the first one's row.
    const SqlAufbau aufbau = sqlAufbau(sql_);
    const std::vector<int> instanz = instanzenDerSpalten(aufbau);
    int geschrieben = -1;
    // The written instance is the first FROM entry that is the table itself and not a subquery.
    // Without a mapping, no instance is chosen.
    for (int t = 0; t < int(aufbau.von.size()) && !instanz.empty(); ++t)
        if (!aufbau.von.at(t).unterabfrage && aufbau.von.at(t).tabelle.compare(tabelle, Qt::CaseInsensitive) == 0) {
            geschrieben = t;
            break;
        }
    // Decides per field whether it belongs to the row that is written. Its origin table must
    // match, and when a mapping exists it must also come from the chosen instance.
    auto ausGeschriebenerInstanz = [&](int i) {
        if (felder_[i]->basisTabelle_.compare(tabelle, Qt::CaseInsensitive) != 0)
            return false;
        if (!instanz.empty())
            return geschrieben >= 0 && instanz[std::size_t(i)] == geschrieben;
        // Columns that cannot be told apart are safe only when the table is
        // named once.
        return w.count(tabelle.toLower()) == 1;
    };

    DbStatement info(connection_->handle(),
                     QStringLiteral("SELECT name, pk, \"notnull\" FROM pragma_table_info(?) ORDER BY pk"));
    info.binde(1, tabelle);
    QStringList schluessel;
    QStringList pflicht;
    while (info.schritt()) {
        const QString name = info.spalte(0, FeldTyp::String).toString();
        // pk is the 1-based position in the primary key and 0 for other columns. Ordering by pk
        // keeps the columns of a composite key in key order.
        if (info.spalte(1, FeldTyp::Integer).toInt() > 0)
            schluessel << name;
        if (info.spalte(2, FeldTyp::Integer).toInt() != 0)
            pflicht << name;
    }
    // A table without a declared primary key is never written.
    if (schluessel.isEmpty())
        return;
    for (const QString& s : schluessel) {
        int gefunden = -1;
        for (int i = 0; i < datenFelder_; ++i)
            if (ausGeschriebenerInstanz(i) && felder_[i]->basisSpalte_.compare(s, Qt::CaseInsensitive) == 0) {
                gefunden = i;
                break;
            }
        if (gefunden < 0)
            return; // without its key a row cannot be written back
        schluesselFelder_.push_back(gefunden);
    }
    basis_ = tabelle;
    aenderbar_ = true;
    for (int i = 0; i < datenFelder_; ++i) {
        felder_[i]->schreibbar_ = ausGeschriebenerInstanz(i);
        felder_[i]->notNull_ = felder_[i]->schreibbar_ && pflicht.contains(felder_[i]->basisSpalte_, Qt::CaseInsensitive);
    }
}

// Values of calculated fields stay invalid here; berechne fills them in. Fields whose type comes
// from the values are read with FeldTyp::Unbekannt, so the stored value decides the type.
DbDataSet::Satz DbDataSet::leseSatz(DbStatement& st) const
{
    Satz s;
    s.werte.resize(felder_.size());
    for (int i = 0; i < datenFelder_; ++i)
        s.werte[i] = st.spalte(i, felder_[i]->typAusWerten_ ? FeldTyp::Unbekannt : felder_[i]->typ_);
    return s;
}

void DbDataSet::berechne(Satz& s)
{
    // There is nothing to do without a handler or without calculated fields.
    if (!onCalcFields || datenFelder_ == int(felder_.size()))
        return;
    for (int i = datenFelder_; i < int(felder_.size()); ++i)
        if (s.werte[std::size_t(i)].isValid())
            s.werte[std::size_t(i)] = QVariant();
    // In CalcFields state, feldSchreiben accepts only calculated fields and writes them straight
    // into this record.
    SonderSatz wahl(*this, s, DsZustand::CalcFields);
    onCalcFields(*this);
}

bool DbDataSet::filterAkzeptiert(Satz& s)
{
    if (!gefiltert_)
        return true;
    // Every field, calculated ones included, is bound by position (?1 for the first field) to
    // match the SELECT built in sichtAufbauen. A row passes only when the expression gives a value
    // that is neither null nor zero; for example, "Betrag > 100" with a null Betrag rejects the
    // row.
    if (filterAnweisung_) {
        sqlite3_stmt* h = filterAnweisung_->handle();
        // The reset before binding clears any result the statement still holds from the previous
        // row.
        sqlite3_reset(h);
        for (int i = 0; i < int(felder_.size()); ++i)
            bindeWert(h, i + 1, s.werte.at(i));
        const bool zeile = filterAnweisung_->schritt();
        const bool ok = zeile && sqlite3_column_type(h, 0) != SQLITE_NULL && sqlite3_column_int64(h, 0) != 0;
        sqlite3_reset(h);
        if (!ok)
            return false;
    }
    // The handler runs after the SQL filter, and only for rows that passed it.
    if (onFilterRecord) {
        SonderSatz wahl(*this, s, DsZustand::Filter);
        return onFilterRecord(*this);
    }
    return true;
}

void DbDataSet::sichtAufbauen()
{
    // Built aside and swapped in at the end: a filter that fails leaves the
    // rows shown as they were.
    std::unique_ptr<DbStatement> anweisung;
    if (gefiltert_ && !filterText_.trimmed().isEmpty() && connection_ && connection_->verbunden()) {
        // The filter is evaluated by SQLite over one row of bound values, so
        // it has SQL's semantics exactly. Text compares case-insensitively in
        // German order, as the program's queries compare it with "collate
        // DEUTSCH", whatever collation (or none) the column is declared with.
        QStringList spalten;
        for (int i = 0; i < int(felder_.size()); ++i) {
            const bool text = felder_[i]->typ_ == FeldTyp::String || felder_[i]->typ_ == FeldTyp::Memo;
            // A text field Name in the second position becomes ?2 with the German collation AS
            // "Name", so the filter sees the bound value under the field's name.
            spalten << QStringLiteral("?%1%2 AS %3")
                           .arg(i + 1)
                           .arg(text ? QStringLiteral(" COLLATE %1").arg(QLatin1String(kDeutscheSortierung)) : QString(),
                                zitiert(felder_[i]->name_));
        }
        // The filter text becomes the single result column over one row built from parameters, for
        // example SELECT (Betrag > 100) FROM (SELECT ?1 AS "Betrag", ...).
        const QString sql = QStringLiteral("SELECT (%1) FROM (SELECT %2)").arg(filterText_, spalten.join(QStringLiteral(", ")));
        // A filter with a syntax error throws here, before anything has been changed.
        anweisung = std::make_unique<DbStatement>(connection_->handle(), sql);
    }
    // The new statement must be in place while filterAkzeptiert runs. On failure the old one is
    // swapped back, and sicht_ is not yet touched.
    std::swap(filterAnweisung_, anweisung);
    std::vector<int> neu;
    neu.reserve(saetze_.size());
    try {
        for (int i = 0; i < int(saetze_.size()); ++i)
            if (filterAkzeptiert(saetze_[std::size_t(i)]))
                neu.push_back(i);
    } catch (...) {
        std::swap(filterAnweisung_, anweisung);
        throw;
    }
    sicht_ = std::move(neu);
}

void DbDataSet::typenAusWerten(const std::vector<Satz>& saetze)
{
    // Numbers of an expression column are Float as soon as one value has a
    // fraction; they are never cut to an integer.
    for (int i = 0; i < datenFelder_; ++i) {
        DbField& f = *felder_[i];
        if (!f.typAusWerten_ || f.typ_ == FeldTyp::Float || f.typ_ == FeldTyp::String)
            continue;
        for (const Satz& s : saetze) {
            const QVariant& v = s.werte.at(i);
            // Values 1, 2, then 2.5 end as Float. A text value makes the field String and stops
            // the scan. Only nulls leave the field Unbekannt.
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::Double) {
                f.typ_ = FeldTyp::Float;
                break;
            }
            f.typ_ = v.typeId() == QMetaType::LongLong ? FeldTyp::Integer : FeldTyp::String;
            if (f.typ_ == FeldTyp::String)
                break;
        }
    }
}

// Converts a value assigned to a field to the type a fetch would give it. Text is trimmed first,
// and empty text for a number, boolean or date field becomes null. A failed conversion throws
// DbError quoting the original text.
QVariant DbDataSet::konvertiert(const DbField& f, const QVariant& v) const
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    const bool istText = v.typeId() == QMetaType::QString;
    const QString text = istText ? v.toString().trimmed() : QString();
    bool ok = true;
    switch (f.typ_) {
    case FeldTyp::Integer:
        if (istText) {
            if (text.isEmpty())
                return QVariant();
            // Integer text is read in the system locale, so a fraction such as "1,5" is refused
            // rather than rounded.
            const qlonglong w = QLocale::system().toLongLong(text, &ok);
            if (!ok)
                throw DbError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(v.toString()));
            return QVariant(w);
        }
        if (v.typeId() == QMetaType::Double) {
            const double w = v.toDouble();
            // llround is undefined outside the 64-bit range.
            if (!(std::fabs(w) < 9.2e18))
                throw DbError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(v.toString()));
            return QVariant(qlonglong(std::llround(w)));
        }
        return QVariant(v.toLongLong());
    case FeldTyp::Float:
        if (istText) {
            if (text.isEmpty())
                return QVariant();
            // The system locale is tried first and the C locale second, so "1,5" and "1.5" both
            // read 1.5 under a German locale.
            double w = QLocale::system().toDouble(text, &ok);
            if (!ok)
                w = QLocale::c().toDouble(text, &ok);
            // "nan", "inf" and overflowing texts are no value to store.
            if (!ok || !std::isfinite(w))
                throw DbError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(v.toString()));
            return QVariant(w);
        }
        if (const double w = v.toDouble(); !std::isfinite(w))
            throw DbError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(v.toString()));
        return QVariant(v.toDouble());
    case FeldTyp::Boolean:
        if (istText) {
            const QString l = text.toLower();
            if (l.isEmpty())
                return QVariant();
            // Only true, 1 and ja, in any case, are true; any other non-empty text stores false.
            return QVariant(l == QLatin1String("true") || l == QLatin1String("1") || l == QLatin1String("ja"));
        }
        return QVariant(v.toBool());
    case FeldTyp::DateTime:
        if (istText) {
            if (text.isEmpty())
                return QVariant();
            // German day.month.year is tried first, with one-digit day and month allowed, then ISO
            // year-month-day. The stored value is a date without a time.
            QDate d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
            if (!d.isValid())
                d = QDate::fromString(text, Qt::ISODate);
            if (!d.isValid())
                throw DbError(QStringLiteral("'%1' ist kein gültiges Datum").arg(v.toString()));
            return QVariant(d);
        }
        // A non-text value, such as a QDate or QDateTime, is stored as given.
        return v;
    case FeldTyp::String:
    case FeldTyp::Memo:
        return QVariant(v.toString());
    case FeldTyp::Unbekannt:
        break;
    }
    return v;
}

// Finds a record by its running number, which stays with the record when rows are inserted or
// removed before it. Returns -1 when the record is not in the view.
int DbDataSet::sichtPositionVon(qint64 nr) const
{
    for (int z = 0; z < int(sicht_.size()); ++z)
        if (saetze_[std::size_t(sicht_[std::size_t(z)])].nr == nr)
            return z;
    return -1;
}

// Runs the text and reads all rows into a new vector. Fields are rebuilt when asked for, when the
// text changed since they were built, or when the column count differs. On any failure the field
// changes are undone, and the old rows stay until every row has been read.
void DbDataSet::zeilenLesen(bool felderNeu)
{
    DbStatement st(connection_->handle(), sql_);
    if (!st.handle())
        throw DbError(QStringLiteral("Die Datenmenge hat keinen SQL-Text"));
    parameter_.binden(st.handle());
    // A new text may list other columns, or the same names from another
    // table instance: its fields and its writable table are taken anew.
    felderNeu = felderNeu || sql_ != felderText_ || st.spaltenAnzahl() != datenFelder_;
    auto alteFelder = std::move(felder_);
    const int alteDatenFelder = datenFelder_;
    std::vector<Satz> neu;
    try {
        if (felderNeu)
            ladeFelder(st);
        else
            felder_ = std::move(alteFelder);
        while (st.schritt()) {
            neu.push_back(leseSatz(st));
            // Each record gets a running number that is unique within the dataset; the records of
            // a re-read get new numbers.
            neu.back().nr = naechsteNr_++;
        }
        typenAusWerten(neu);
        if (felderNeu)
            bestimmeBasistabelle();
    } catch (...) {
        if (felderNeu) {
            felder_ = std::move(alteFelder);
            datenFelder_ = alteDatenFelder;
            feldIndexAufbauen();
        }
        throw;
    }
    if (felderNeu) {
        felderText_ = sql_;
        // A new field list starts with no field assigned, one flag per field.
        zugewiesen_.assign(felder_.size(), false);
    }
    saetze_ = std::move(neu);
    for (Satz& s : saetze_)
        berechne(s);
    sichtAufbauen();
    // Reading counts as touching the connection's current transaction, so a rollback of that
    // transaction reads these rows again.
    beruehrt();
}

// BeforeOpen runs before the rows are read. The cursor then starts on the first row with bof set,
// or at -1 with both bof and eof set when there are no rows. AfterScroll fires only when a record
// exists.
void DbDataSet::open()
{
    if (active())
        return;
    if (!connection_ || !connection_->verbunden())
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank"));
    ereignis(beforeOpen);
    vorDemOeffnen();
    zeilenLesen(true);
    pos_ = sicht_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = sicht_.empty();
    geaendert_ = false;
    neuerSatz_ = false;
    zustandSetzen(DsZustand::Browse);
    meldeZeilen();
    meldeDatensatz();
    ereignis(afterOpen);
    if (!sicht_.empty())
        ereignis(afterScroll);
}

void DbDataSet::close()
{
    if (!active())
        return;
    ereignis(beforeClose);
    // Drops rows, fields and the filter statement; the field list is built anew on the next open.
    saetze_.clear();
    sicht_.clear();
    felder_.clear();
    feldIndex_.clear();
    nachschlag_.fill({});
    datenFelder_ = 0;
    felderText_.clear();
    filterAnweisung_.reset();
    pos_ = -1;
    bof_ = eof_ = true;
    geaendert_ = false;
    neuerSatz_ = false;
    aenderbar_ = false;
    zustandSetzen(DsZustand::Inactive);
    meldeZeilen();
    meldeDatensatz();
    ereignis(afterClose);
}

void DbDataSet::requery()
{
    pruefeAktiv();
    // A pending edit is saved first, or cancelled if it is unchanged, before the rows are read
    // again.
    checkBrowseMode();
    neuLesen({});
}

// Reads again with the same fields and returns to the row with the given key values. When that row
// is gone, or no key is given, the cursor goes to the first row.
void DbDataSet::neuLesen(const QVector<QVariant>& schluessel)
{
    zeilenLesen(false);
    pos_ = sicht_.empty() ? -1 : 0;
    if (!schluessel.isEmpty())
        for (int z = 0; z < int(sicht_.size()); ++z)
            if (schluesselWerte(saetze_[std::size_t(sicht_[std::size_t(z)])]) == schluessel) {
                pos_ = z;
                break;
            }
    bof_ = pos_ <= 0;
    eof_ = sicht_.empty();
    meldeZeilen();
    meldeDatensatz();
    if (!sicht_.empty())
        ereignis(afterScroll);
}

void DbDataSet::beruehrt()
{
    if (connection_)
        connection_->datenmengeBeruehrt(this);
}

void DbDataSet::transaktionVerworfen()
{
    // What the rolled-back work read or wrote is gone from the file; the
    // rows are read again, on the same record where it still exists. A
    // pending edit belonged to that work and is dropped. Rows that cannot be
    // read again are not kept either: the dataset closes.
    if (!active())
        return;
    try {
        // cancel comes first, so a new record is removed and an edit is undone before the rows are
        // replaced.
        cancel();
        const Satz* s = aktuellerSatz();
        // The key is taken from the current row; without key fields the cursor goes to the first
        // row.
        neuLesen(s && !schluesselFelder_.empty() ? schluesselWerte(*s) : QVector<QVariant>());
    } catch (...) {
        try {
            // An error from closing is dropped, so no exception leaves this method.
            close();
        } catch (...) {
        }
    }
}

// While calc and filter callbacks run, the special record is current. Otherwise the view position
// selects the record, or null when there is none. The const method hands out a mutable record
// because fields write through it.
DbDataSet::Satz* DbDataSet::aktuellerSatz() const
{
    if (sonderSatz_)
        return sonderSatz_;
    if (pos_ < 0 || pos_ >= int(sicht_.size()))
        return nullptr;
    return const_cast<Satz*>(&saetze_[std::size_t(sicht_[std::size_t(pos_)])]);
}

// Reads by view row, as grids do. A row or field out of range gives an invalid value.
QVariant DbDataSet::wertInZeile(int zeile, int feldIndex) const
{
    if (zeile < 0 || zeile >= int(sicht_.size()) || feldIndex < 0 || feldIndex >= int(felder_.size()))
        return QVariant();
    return saetze_[std::size_t(sicht_[std::size_t(zeile)])].werte.at(feldIndex);
}

// A cache slot keyed by the address of the caller's string data catches repeated lookups with the
// same QString, such as one name used in a loop. A miss trims outer spaces and searches the hashed
// index.
DbField* DbDataSet::findField(const QString& name) const
{
    // Addresses of strings lie a few bytes apart: spread them over the slots.
    const std::uint64_t adresse = reinterpret_cast<std::uintptr_t>(name.constData());
    // Multiplying by the constant and keeping the top eight bits gives a slot from 0 to 255.
    Nachschlag& merk = nachschlag_[std::size_t((adresse * 0x9E3779B97F4A7C15ull) >> 56)];
    if (merk.zeichen == name.constData() && merk.feld >= 0) {
        DbField* f = felder_[std::size_t(merk.feld)].get();
        // A hit is confirmed by comparing characters, because another string may later use the
        // same address. A name that differs from the field's in case or spaces never matches here
        // and always takes the index path.
        if (f->name_.size() == name.size()
            && std::memcmp(f->name_.constData(), name.constData(), std::size_t(name.size()) * sizeof(QChar)) == 0)
            return f;
    }
    QStringView n(name);
    if (!n.isEmpty() && (n.front().isSpace() || n.back().isSpace()))
        n = n.trimmed();
    const auto it = feldIndex_.find(n);
    if (it == feldIndex_.end())
        return nullptr;
    // The result is cached under the untrimmed name's address, so the next call with the same
    // string takes the fast path.
    merk = {name.constData(), it->second};
    return felder_[std::size_t(it->second)].get();
}

DbField& DbDataSet::fieldByName(const QString& name) const
{
    if (DbField* f = findField(name))
        return *f;
    throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(name));
}

void DbDataSet::feldSchreiben(DbField& f, const QVariant& v)
{
    // In CalcFields state only calculated fields may be written, straight into the record, without
    // conversion or change marks. Otherwise the dataset must be editing and the field must be
    // writable.
    if (sonderSatz_ && sonderZustand_ == DsZustand::CalcFields) {
        if (!f.isCalculated())
            throw DbError(QStringLiteral("Feld '%1' kann nicht geändert werden").arg(f.name_));
        sonderSatz_->werte[f.index_] = v;
        return;
    }
    if (!isEditing())
        throw DbError(QStringLiteral("Datenmenge nicht im Bearbeitungs- oder Einfügemodus"));
    if (f.isCalculated() || !f.schreibbar_)
        throw DbError(QStringLiteral("Feld '%1' kann nicht geändert werden").arg(f.name_));
    Satz* s = aktuellerSatz();
    if (!s)
        return;
    // The value takes the field's type as a fetch would give it; text typed
    // by a user is converted by the locale, and what cannot be converted is
    // refused instead of stored as 0.
    const QVariant neu = konvertiert(f, v);
    s->werte[f.index_] = neu;
    geaendert_ = true;
    // Marks the field as assigned, so post writes this column. Unassigned columns are left out of
    // INSERT and UPDATE.
    zugewiesen_[std::size_t(f.index_)] = true;
    // Calculated fields follow the new value at once.
    berechne(*s);
    // The field's own OnChange runs before the signal; while controls are disabled, the signal
    // waits.
    if (f.onChange)
        f.onChange(f);
    if (sperre_ == 0)
        emit feldGeaendert(&f);
    else
        ausstehendeMeldung_ = true;
}

// Lets connected editors push their pending input into fields before a record is saved. An editor
// that refuses its input sets the flag, and the operation stops silently with DbAbort.
void DbDataSet::eingabenUebernehmen()
{
    if (!isEditing())
        return;
    bool abgelehnt = false;
    emit datenUebernehmen(&abgelehnt);
    if (abgelehnt)
        throw DbAbort();
}

// Leaves edit or insert state: a changed record is saved and an unchanged one cancelled.
// verlaesstUnveraendert_ is true only during that cancel and is restored afterwards, even when an
// exception is thrown.
void DbDataSet::checkBrowseMode()
{
    eingabenUebernehmen();
    if (!isEditing())
        return;
    if (geaendert_) {
        speichern();
        return;
    }
    const QScopedValueRollback verlassen(verlaesstUnveraendert_, true);
    cancel();
}

bool DbDataSet::istSchluesselFeld(int feldIndex) const
{
    return std::find(schluesselFelder_.begin(), schluesselFelder_.end(), feldIndex) != schluesselFelder_.end();
}

void DbDataSet::edit()
{
    pruefeAktiv();
    if (isEditing())
        return;
    // On an empty view, edit starts an insert instead.
    if (sicht_.empty()) {
        insert();
        return;
    }
    pruefeAenderbar();
    ereignis(beforeEdit);
    // vorher_ keeps a copy of the record's values. cancel restores that copy, and post uses its
    // key values in the WHERE clause, so an edited key still finds the old row.
    vorher_ = aktuellerSatz()->werte;
    zugewiesen_.assign(felder_.size(), false);
    geaendert_ = false;
    neuerSatz_ = false;
    zustandSetzen(DsZustand::Edit);
    meldeDatensatz();
    ereignis(afterEdit);
}

void DbDataSet::insert()
{
    beginneEinfuegen(false);
}

void DbDataSet::append()
{
    beginneEinfuegen(true);
}

// Adds an empty record before the current view row for insert, or at the end for append or when
// there is no current row. The record goes into saetze_ just before the record that row shows, and
// every view index at or after it moves up by one. With view [0,2,3] at position 1, the new record
// becomes record 2 and the view becomes [0,2,3,4].
void DbDataSet::beginneEinfuegen(bool anhaengen)
{
    pruefeAktiv();
    checkBrowseMode();
    pruefeAenderbar();
    ereignis(beforeInsert);
    ereignis(beforeScroll);
    Satz s;
    s.werte.resize(felder_.size());
    s.nr = naechsteNr_++;
    const int sichtPos = anhaengen || pos_ < 0 ? int(sicht_.size()) : pos_;
    const int satzPos = sichtPos < int(sicht_.size()) ? sicht_[std::size_t(sichtPos)] : int(saetze_.size());
    saetze_.insert(saetze_.begin() + satzPos, std::move(s));
    for (int& i : sicht_)
        if (i >= satzPos)
            ++i;
    sicht_.insert(sicht_.begin() + sichtPos, satzPos);
    pos_ = sichtPos;
    bof_ = eof_ = false;
    vorher_.clear();
    zugewiesen_.assign(felder_.size(), false);
    neuerSatz_ = true;
    zustandSetzen(DsZustand::Insert);
    // If OnNewRecord fails, cancel removes the new record again before the exception goes on.
    try {
        ereignis(onNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    berechne(*aktuellerSatz());
    // Defaults set for a new record do not count as a change by the user.
    geaendert_ = false;
    meldeZeilen();
    meldeDatensatz();
    ereignis(afterInsert);
    ereignis(afterScroll);
}

QVector<QVariant> DbDataSet::schluesselWerte(const Satz& s) const
{
    QVector<QVariant> w;
    for (int i : schluesselFelder_)
        w << s.werte.at(i);
    return w;
}

void DbDataSet::liesZeileNeu(Satz& s, const QVector<QVariant>& schluessel)
{
    // Re-run the dataset's own text for this one row, so expression and
    // joined columns are current too.
    QStringList bedingung;
    // Key conditions use IS, so a null key value still matches. Their parameters are numbered from
    // 20001 on, far above those of the text's own parameters, so both sets bind into one
    // statement; two key fields give q."A" IS ?20001 AND q."B" IS ?20002.
    for (int k = 0; k < int(schluesselFelder_.size()); ++k)
        bedingung << QStringLiteral("q.%1 IS ?%2").arg(zitiert(felder_[schluesselFelder_[k]]->name_)).arg(k + 1 + 20000);
    {
        const QString sql = QStringLiteral("SELECT * FROM (%1) AS q WHERE %2 LIMIT 1")
                                .arg(sql_, bedingung.join(QStringLiteral(" AND ")));
        try {
            DbStatement st(connection_->handle(), sql);
            parameter_.binden(st.handle());
            for (int k = 0; k < schluessel.size(); ++k)
                st.binde(k + 1 + 20000, schluessel.at(k));
            // The nested result must have the same number of columns. Otherwise, or when no row
            // matches, the base-table path below runs.
            if (st.spaltenAnzahl() == datenFelder_ && st.schritt()) {
                for (int i = 0; i < datenFelder_; ++i)
                    s.werte[i] = st.spalte(i, felder_[i]->typAusWerten_ ? FeldTyp::Unbekannt : felder_[i]->typ_);
                typenAusWerten({s});
                berechne(s);
                return;
            }
        } catch (const DbError&) {
            // Falls through to the base table below.
        }
    }
    // The row no longer matches the text (or the text cannot be nested):
    // read the base table's columns by key.
    QStringList spalten, wo;
    std::vector<int> index;
    // Only writable columns are refreshed here; expression and joined columns keep their previous
    // values.
    for (int i = 0; i < datenFelder_; ++i)
        if (felder_[i]->schreibbar_) {
            spalten << zitiert(felder_[i]->basisSpalte_);
            index.push_back(i);
        }
    for (int k = 0; k < int(schluesselFelder_.size()); ++k)
        wo << QStringLiteral("%1 IS ?").arg(zitiert(felder_[schluesselFelder_[k]]->basisSpalte_));
    DbStatement st(connection_->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                              .arg(spalten.join(QStringLiteral(", ")), zitiert(basis_),
                                                   wo.join(QStringLiteral(" AND "))));
    for (int k = 0; k < schluessel.size(); ++k)
        st.binde(k + 1, schluessel.at(k));
    // When the row is gone from the base table too, the record keeps the values it had.
    if (st.schritt())
        for (int j = 0; j < int(index.size()); ++j)
            s.werte[index[j]] = st.spalte(j, felder_[index[j]]->typ_);
    berechne(s);
}

void DbDataSet::post()
{
    eingabenUebernehmen();
    speichern();
}

void DbDataSet::speichern()
{
    if (!isEditing())
        return;
    ereignis(beforePost);
    // A BeforePost handler may drop the record instead (Cancel): nothing is
    // written, and the caller goes on as after a cancel.
    if (!isEditing())
        return;
    // Writing and re-reading succeed together or not at all: a failed
    // re-read must not leave an inserted row that the next try inserts again.
    connection_->ausfuehren(QStringLiteral("SAVEPOINT dbdataset_post"));
    try {
        schreibeSatz();
    } catch (...) {
        if (connection_ && connection_->verbunden()) {
            // Everything since the savepoint is undone and the savepoint dropped, so the
            // surrounding transaction is as it was before the post. The result of this call is
            // ignored; the original exception is what goes on.
            sqlite3_exec(connection_->handle(), "ROLLBACK TO dbdataset_post; RELEASE dbdataset_post", nullptr, nullptr, nullptr);
        }
        // OnPostError runs after the rollback, while the record is still in edit or insert state.
        ereignis(onPostError);
        throw;
    }
    connection_->ausfuehren(QStringLiteral("RELEASE dbdataset_post"));
    beruehrt();
    geaendert_ = false;
    neuerSatz_ = false;
    vorher_.clear();
    zugewiesen_.assign(felder_.size(), false);
    zustandSetzen(DsZustand::Browse);
    meldeDatensatz();
    ereignis(afterPost);
}

// Writes the current record to the base table and works out the key to read it back by. After an
// INSERT the key columns are read by the new rowid, so keys filled by defaults are known. After an
// UPDATE the current key values are used.
void DbDataSet::schreibeSatz()
{
    Satz* s = aktuellerSatz();
    sqlite3* db = connection_->handle();
    QVector<QVariant> schluessel;
    if (zustand_ == DsZustand::Insert) {
        QStringList spalten, platz;
        QVariantList werte;
        for (int i = 0; i < datenFelder_; ++i)
            if (zugewiesen_[std::size_t(i)] && felder_[i]->schreibbar_) {
                spalten << zitiert(felder_[i]->basisSpalte_);
                platz << QStringLiteral("?");
                werte << s->werte.at(i);
            }
        // Only assigned columns are written, so the column defaults apply.
        const QString sql = spalten.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(zitiert(basis_))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(zitiert(basis_), spalten.join(QStringLiteral(", ")),
                                           platz.join(QStringLiteral(", ")));
        connection_->ausfuehren(sql, werte);
        const sqlite3_int64 rowid = sqlite3_last_insert_rowid(db);
        QStringList schluesselSpalten;
        for (int i : schluesselFelder_)
            schluesselSpalten << zitiert(felder_[i]->basisSpalte_);
        DbStatement st(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                               .arg(schluesselSpalten.join(QStringLiteral(", ")), zitiert(basis_)));
        st.binde(1, QVariant(qlonglong(rowid)));
        if (st.schritt())
            for (int k = 0; k < int(schluesselFelder_.size()); ++k)
                schluessel << st.spalte(k, felder_[schluesselFelder_[k]]->typ_);
    } else {
        QStringList setzen;
        QVariantList werte;
        for (int i = 0; i < datenFelder_; ++i)
            if (zugewiesen_[std::size_t(i)] && felder_[i]->schreibbar_) {
                setzen << QStringLiteral("%1 = ?").arg(zitiert(felder_[i]->basisSpalte_));
                werte << s->werte.at(i);
            }
        QStringList wo;
        for (int i : schluesselFelder_) {
            wo << QStringLiteral("%1 IS ?").arg(zitiert(felder_[i]->basisSpalte_));
            // The WHERE values come from vorher_, the values before editing. Changing key 5 to 6
            // binds 6 to SET "Nr" = ? and 5 to WHERE "Nr" IS ?.
            werte << vorher_.at(i);
        }
        // With no field assigned, no UPDATE runs, and the missing-row check is skipped as well.
        if (!setzen.isEmpty()) {
            const int n = connection_->ausfuehren(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                      .arg(zitiert(basis_), setzen.join(QStringLiteral(", ")),
                                                           wo.join(QStringLiteral(" AND "))),
                                                  werte);
            if (n == 0)
                throw DbError(QStringLiteral("Der Datensatz wurde nicht gefunden; er wurde inzwischen gelöscht."));
        }
        schluessel = schluesselWerte(*s);
    }
    liesZeileNeu(*s, schluessel);
}

void DbDataSet::aktuelleZeileEntfernen()
{
    // The next row becomes current, or the previous one at the end.
    const int satzPos = sicht_[std::size_t(pos_)];
    saetze_.erase(saetze_.begin() + satzPos);
    sicht_.erase(sicht_.begin() + pos_);
    for (int& i : sicht_)
        if (i > satzPos)
            --i;
    if (pos_ >= int(sicht_.size()))
        pos_ = int(sicht_.size()) - 1;
}

void DbDataSet::cancel()
{
    if (!isEditing())
        return;
    ereignis(beforeCancel);
    // Cancelling an insert makes another row current.
    const bool scrollt = zustand_ == DsZustand::Insert;
    if (scrollt)
        ereignis(beforeScroll);
    // A new record is removed; an edited record gets its values back from vorher_.
    if (zustand_ == DsZustand::Insert && neuerSatz_) {
        aktuelleZeileEntfernen();
        bof_ = pos_ <= 0;
        eof_ = sicht_.empty();
        meldeZeilen();
    } else if (Satz* s = aktuellerSatz(); s && !vorher_.empty()) {
        s->werte = vorher_;
    }
    vorher_.clear();
    geaendert_ = false;
    neuerSatz_ = false;
    zugewiesen_.assign(felder_.size(), false);
    zustandSetzen(DsZustand::Browse);
    meldeDatensatz();
    ereignis(afterCancel);
    if (scrollt)
        ereignis(afterScroll);
}

void DbDataSet::deleteRecord()
{
    pruefeAktiv();
    if (zustand_ == DsZustand::Insert) {
        cancel();
        return;
    }
    if (sicht_.empty())
        throw DbError(QStringLiteral("Die Datenmenge ist leer"));
    pruefeAenderbar();
    // A delete stopped by BeforeDelete leaves a pending edit as it was; a
    // delete that goes ahead takes the edited row with it.
    ereignis(beforeDelete);
    ereignis(beforeScroll);
    Satz* s = aktuellerSatz();
    QStringList wo;
    QVariantList werte;
    for (int i : schluesselFelder_) {
        wo << QStringLiteral("%1 IS ?").arg(zitiert(felder_[i]->basisSpalte_));
        // While editing, the key from before the edit identifies the row in the file.
        werte << (zustand_ == DsZustand::Edit && !vorher_.empty() ? vorher_.at(i) : s->werte.at(i));
    }
    connection_->ausfuehren(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(zitiert(basis_), wo.join(QStringLiteral(" AND "))), werte);
    beruehrt();
    if (zustand_ == DsZustand::Edit) {
        vorher_.clear();
        geaendert_ = false;
        zugewiesen_.assign(felder_.size(), false);
        zustandSetzen(DsZustand::Browse);
    }
    aktuelleZeileEntfernen();
    // bof and eof are set only for an empty view; otherwise both are false.
    bof_ = eof_ = sicht_.empty();
    meldeZeilen();
    meldeDatensatz();
    ereignis(afterDelete);
    ereignis(afterScroll);
}

void DbDataSet::first()
{
    pruefeAktiv();
    checkBrowseMode();
    ereignis(beforeScroll);
    pos_ = sicht_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = sicht_.empty();
    meldeDatensatz();
    ereignis(afterScroll);
}

void DbDataSet::last()
{
    pruefeAktiv();
    checkBrowseMode();
    ereignis(beforeScroll);
    pos_ = int(sicht_.size()) - 1;
    eof_ = true;
    bof_ = sicht_.empty();
    meldeDatensatz();
    ereignis(afterScroll);
}

// Moves by n rows within the view, clamped at both ends, and returns how many rows it actually
// moved. Moving past the end sets eof, and moving before the start sets bof. At eof a forward move
// does nothing, as does a backward move at bof. With 5 rows at position 3, moveBy(4) goes to 4,
// sets eof and returns 1.
int DbDataSet::moveBy(int n)
{
    pruefeAktiv();
    checkBrowseMode();
    if (n == 0 || (n > 0 && eof_) || (n < 0 && bof_))
        return 0;
    ereignis(beforeScroll);
    const int alt = pos_;
    int ziel = pos_ + n;
    bof_ = eof_ = false;
    if (ziel >= int(sicht_.size())) {
        ziel = int(sicht_.size()) - 1;
        eof_ = true;
    }
    if (ziel < 0) {
        ziel = sicht_.empty() ? -1 : 0;
        bof_ = true;
    }
    if (sicht_.empty())
        bof_ = eof_ = true;
    pos_ = ziel;
    if (pos_ != alt)
        meldeDatensatz();
    // AfterScroll fires even when the position did not change, but the signal is sent only on a
    // change.
    ereignis(afterScroll);
    return pos_ - alt;
}

void DbDataSet::next()
{
    moveBy(1);
}

void DbDataSet::prior()
{
    moveBy(-1);
}

void DbDataSet::setRecNo(int n)
{
    pruefeAktiv();
    // n is 1-based. Numbers out of range, and the current row, are ignored.
    if (n < 1 || n > int(sicht_.size()) || n - 1 == pos_)
        return;
    // Saving or cancelling the pending row may add, remove or re-read rows:
    // go to the row that was asked for, not to whatever now has its number.
    const qint64 ziel = saetze_[std::size_t(sicht_[std::size_t(n - 1)])].nr;
    QVector<QVariant> schluessel;
    if (!schluesselFelder_.empty())
        schluessel = schluesselWerte(saetze_[std::size_t(sicht_[std::size_t(n - 1)])]);
    checkBrowseMode();
    int z = sichtPositionVon(ziel);
    // When the record was read again under a new number, its key finds it. Failing both, the same
    // row number, clamped to the view, is used.
    if (z < 0 && !schluessel.isEmpty()) {
        for (int k = 0; k < int(sicht_.size()) && z < 0; ++k)
            if (schluesselWerte(saetze_[std::size_t(sicht_[std::size_t(k)])]) == schluessel)
                z = k;
    }
    if (z < 0)
        z = std::min(n, int(sicht_.size())) - 1;
    if (z < 0 || z == pos_)
        return;
    ereignis(beforeScroll);
    pos_ = z;
    bof_ = pos_ == 0;
    eof_ = false;
    meldeDatensatz();
    ereignis(afterScroll);
}

bool DbDataSet::locate(const QString& feld, const QVariant& wert, LocateOptionen opt)
{
    pruefeAktiv();
    checkBrowseMode();
    const DbField& f = fieldByName(feld);
    // The search starts at the top of the view, not at the current row. When nothing matches, the
    // cursor stays where it is.
    for (int z = 0; z < int(sicht_.size()); ++z) {
        if (gleicheWerte(saetze_[std::size_t(sicht_[std::size_t(z)])].werte.at(f.index_), wert, opt, f.typ_)) {
            ereignis(beforeScroll);
            pos_ = z;
            bof_ = eof_ = false;
            meldeDatensatz();
            ereignis(afterScroll);
            return true;
        }
    }
    return false;
}

// Finds the first match with exact comparison and returns another field's value without moving the
// cursor. Returns null when nothing matches.
QVariant DbDataSet::lookup(const QString& feld, const QVariant& wert, const QString& ergebnisFeld) const
{
    pruefeAktiv();
    const DbField& f = fieldByName(feld);
    const DbField& e = fieldByName(ergebnisFeld);
    for (int i : sicht_)
        if (gleicheWerte(saetze_[std::size_t(i)].werte.at(f.index_), wert, {}, f.typ_))
            return saetze_[std::size_t(i)].werte.at(e.index_);
    return QVariant();
}

void DbDataSet::setFilter(const QString& ausdruck)
{
    if (filterText_ == ausdruck)
        return;
    const QString alt = filterText_;
    filterText_ = ausdruck;
    // The new text takes effect at once when filtering is on. If it cannot be built, the old text
    // is restored and the error passes on. On success the cursor goes to the first row.
    if (active() && gefiltert_) {
        checkBrowseMode();
        try {
            sichtAufbauen();
        } catch (...) {
            filterText_ = alt;
            throw;
        }
        first();
        meldeZeilen();
    }
}

void DbDataSet::setFiltered(bool f)
{
    if (gefiltert_ == f)
        return;
    gefiltert_ = f;
    if (active()) {
        checkBrowseMode();
        try {
            sichtAufbauen();
        } catch (...) {
            // The flag goes back to its old value when the view cannot be built.
            gefiltert_ = !f;
            throw;
        }
        first();
        meldeZeilen();
    }
}

void DbDataSet::disableControls()
{
    // Calls nest: only the last matching enableControls sends the held signals.
    ++sperre_;
}

void DbDataSet::enableControls()
{
    // An enable without a matching disable is ignored.
    if (sperre_ == 0)
        return;
    if (--sperre_ == 0 && ausstehendeMeldung_) {
        // All three signals are sent, whichever of them were held back.
        ausstehendeMeldung_ = false;
        emit zustandGeaendert();
        emit zeilenGeaendert();
        emit datensatzGewechselt();
    }
}

} // namespace tv
