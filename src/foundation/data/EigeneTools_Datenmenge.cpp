/*
 * Wraps dataset operations so that data errors become messages and boolean results, and builds
 * multi-step saves on top of them. ZusammenSpeichern opens a transaction, posts the pending edit,
 * runs a follow-up step and commits only when every step succeeded. StammwerteKopieren and
 * ZeileDuplizieren run their statements as that follow-up step, then re-read the rows and
 * reposition. NeueZeilen keeps, per dataset address, the key of a row that a copy stored while it
 * was new; the window's dataset events must call its methods to keep that list current.
 * ZeilenStand snapshots field values by index, and FeldPlan caches field indexes by name, each
 * checked against the dataset it was made for.
 */
#include "foundation/data/EigeneTools_Datenmenge.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/core/Herkunft.h"
#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/Datenmenge.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

// DbAbort is swallowed without a message, and both caught cases return false; any other exception
// type passes through to the caller.
bool MitMeldung(const std::function<void()>& aktion)
{
    try {
        aktion();
        return true;
    } catch (const tv::DbAbort&) {
    } catch (const tv::DbError& e) {
        HinweisOK(e.text());
    }
    return false;
}

void DataSetEditieren(tv::DbDataSet& d)
{
    // A pending insert is posted before edit(), so the new row is stored and then put into edit
    // mode; a dataset already in Edit is left alone.
    if (d.state() == tv::DsZustand::Insert)
        d.post();
    if (d.state() != tv::DsZustand::Edit)
        d.edit();
}

void DataSetSpeichern(tv::DbDataSet& d)
{
    if (d.isEditing())
        d.post();
}

void DataSetAbbrechen(tv::DbDataSet& d)
{
    if (d.isEditing())
        d.cancel();
}

void FeldSetzen(tv::DbDataSet& d, const QString& feld, const QVariant& wert)
{
    // A closed or empty dataset has no current row to write, so the call does nothing.
    if (!d.active() || d.isEmpty())
        return;
    if (!d.isEditing())
        d.edit();
    d.fieldByName(feld).setValue(wert);
}

void SetzeHerkunft(tv::DbDataSet& d)
{
    d.fieldByName(QStringLiteral("Herkunft")).setAsString(HerkunftText(d.fieldByName(QStringLiteral("Herkunft_Nr")).value()));
}

namespace {
QString bezeichner(const QString& name)
{
    // Quotes an identifier by wrapping it in double quotes and doubling any inner quote, e.g. a"b
    // becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
} // namespace

bool ZusammenSpeichern(tv::DbDataSet& ds, const std::function<bool()>& danach)
{
    // With no open dataset or no connection there is nothing to store in, so this returns false
    // without a message.
    if (!ds.active() || !ds.connection())
        return false;
    // Nested in a transaction a caller holds, this is a savepoint that
    // commits with it.
    std::optional<tv::DbTransaktion> t;
    // The transaction is held in an optional so that its construction can fail inside MitMeldung;
    // returning before bestaetigen leaves it uncommitted.
    if (!MitMeldung([&] { t.emplace(*ds.connection()); }))
        return false;
    // A failed post touched no row, so the rollback leaves its edit pending.
    if (!MitMeldung([&] { DataSetSpeichern(ds); }) || !danach())
        return false;
    // The commit is tried only after both steps succeeded; a failing commit is shown and reported
    // as false.
    return MitMeldung([&] { t->bestaetigen(); });
}

bool StammwerteKopieren(tv::DbDataSet& ds, const QString& sql, QVariantMap parameter, const QString& schluessel)
{
    // id is captured outside the lambda so that the row can be found again after the commit
    // attempt; it stays null on an empty dataset, a null key, or a failed post, because danach
    // then never runs.
    QVariant id;
    const bool gespeichert = ZusammenSpeichern(ds, [&] {
        if (ds.isEmpty())
            return false;
        id = ds.fieldByName(schluessel).value();
        if (id.isNull())
            return false;
        parameter.insert(schluessel, id);
        return SQLAusfuehren(*ds.connection(), sql, parameter);
    });
    if (id.isNull())
        return false;
    // The rows are re-read even when the statement failed and the save was undone; locate returns
    // to the same key, and edit mode is reopened only when that row is still there.
    MitMeldung([&] {
        ds.requery();
        if (ds.locate(schluessel, id))
            ds.edit();
    });
    return gespeichert;
}

bool NeueZeilen::istNeu(const tv::DbDataSet& ds) const
{
    // A row counts as new only while the dataset is open and non-empty and its current key still
    // equals the remembered one; moving to another row makes this false without dropping the
    // entry.
    for (const auto& [d, z] : zeilen_)
        if (d == &ds)
            return ds.active() && !ds.isEmpty() && !z.id.isNull() && ds.fieldByName(z.schluessel).value() == z.id;
    return false;
}

bool NeueZeilen::kopieren(tv::DbDataSet& ds, const QString& sql, QVariantMap parameter, const QString& schluessel)
{
    // neu is decided before the copy, because posting the insert moves the state away from Insert.
    const bool neu = ds.state() == tv::DsZustand::Insert || istNeu(ds);
    const bool kopiert = StammwerteKopieren(ds, sql, std::move(parameter), schluessel);
    // The copy saved the row; it stays new until it is saved again.
    vergessen(ds);
    // Requiring isEditing means that a row the copy could not locate again is not remembered.
    if (neu && kopiert && ds.isEditing())
        zeilen_.push_back({&ds, {schluessel, ds.fieldByName(schluessel).value()}});
    return kopiert;
}

void NeueZeilen::vergessen(const tv::DbDataSet& ds)
{
    // Entries are matched by dataset address, so every entry for ds is removed.
    std::erase_if(zeilen_, [&](const auto& z) { return z.first == &ds; });
}

void NeueZeilen::verwerfen(tv::DbDataSet& ds)
{
    // The cancel that a move makes of an unchanged edit only leaves the row:
    // it stays, an ordinary one from then on.
    if (ds.verlaesstUnveraendert()) {
        vergessen(ds);
        return;
    }
    if (!istNeu(ds))
        return;
    // The entry is removed before the delete, so it is gone whether the delete succeeds or fails.
    vergessen(ds);
    // The delete guard is taken off for this single delete and put back afterwards, also when the
    // delete fails with a data error, since MitMeldung catches those.
    const auto waechter = std::exchange(ds.beforeDelete, {});
    MitMeldung([&] { ds.deleteRecord(); });
    ds.beforeDelete = waechter;
}

bool NeueZeilen::speichern(tv::DbDataSet& ds)
{
    // Having nothing pending counts as success.
    if (!ds.active() || ds.isEmpty() || !ds.isEditing())
        return true;
    const bool neu = istNeu(ds);
    const auto zeile = std::find_if(zeilen_.begin(), zeilen_.end(), [&](const auto& z) { return z.first == &ds; });
    // The entry is copied before the post because vergessen is called after a post; zeile is
    // dereferenced only when istNeu found an entry for ds, so it is never end() there.
    const std::optional<Zeile> gemerkt = neu ? std::optional<Zeile>(zeile->second) : std::nullopt;
    const bool ok = MitMeldung([&] {
        ds.post();
        ds.edit();
    });
    // The remembered entry is pushed back after the post, so the row still counts as new.
    if (gemerkt)
        zeilen_.push_back({&ds, *gemerkt});
    return ok;
}

void ZeilenStand::merken(const tv::DbDataSet& ds)
{
    werte_.clear();
    ds_ = &ds;
    // A closed or empty dataset leaves an empty snapshot but still records ds, so zuruecksetzen
    // later returns false for it.
    if (!ds.active() || ds.isEmpty())
        return;
    for (int i = 0; i < ds.fieldCount(); ++i)
        werte_.push_back(ds.field(i).value());
}

bool ZeilenStand::zuruecksetzen(tv::DbDataSet& ds) const
{
    // The snapshot applies only to the same dataset with the same number of fields.
    if (ds_ != &ds || !ds.active() || ds.isEmpty() || int(werte_.size()) != ds.fieldCount())
        return false;
    // A key remembered empty belonged to a row not yet stored, which a copy
    // may have stored since.
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (ds.istSchluesselFeld(i) && !werte_[std::size_t(i)].isNull() && ds.field(i).value() != werte_[std::size_t(i)])
            return false;
    bool geschrieben = false;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        tv::DbField& f = ds.field(i);
        const QVariant& alt = werte_[std::size_t(i)];
        // A row not yet stored when remembered has no value in a column
        // that storing it filled with its default.
        if (ds.istSchluesselFeld(i) || f.readOnly() || f.value() == alt || (alt.isNull() && f.notNull()))
            continue;
        // edit() is called at most once, just before the first write, so a row with nothing to
        // restore is not put into edit mode.
        if (!ds.isEditing())
            ds.edit();
        f.setValue(alt);
        geschrieben = true;
    }
    return geschrieben;
}

void ZeileDuplizieren(tv::DbDataSet& ds, const QString& tabelle, const QString& schluessel)
{
    // versucht marks that the insert was issued; when it was not, nothing changed and the rows are
    // not re-read.
    bool versucht = false;
    ZusammenSpeichern(ds, [&] {
        if (ds.isEmpty())
            return false;
        const QVariant id = ds.fieldByName(schluessel).value();
        QStringList spalten;
        MitMeldung([&] {
            tv::DbStatement st(ds.connection()->handle(), QStringLiteral("select name from pragma_table_info(?)"));
            st.binde(1, tabelle);
            while (st.schritt()) {
                const QString name = st.spalte(0, tv::FeldTyp::String).toString();
                // The key is left out, compared without regard to case, so the copy takes no key
                // value from the source row.
                if (name.compare(schluessel, Qt::CaseInsensitive) != 0)
                    spalten << bezeichner(name);
            }
        });
        // With no columns found, returning false undoes the post as well.
        if (spalten.isEmpty())
            return false;
        versucht = true;
        // Every column named, so the copy never depends on the table's column
        // order and the key is always new.
        const QString liste = spalten.join(QStringLiteral(", "));
        // For table T, columns A and B and key ID this becomes: insert into "T" ("A", "B") select
        // "A", "B" from "T" where "ID" = :ID.
        return SQLAusfuehren(*ds.connection(),
                             QStringLiteral("insert into %1 (%2) select %2 from %1 where %3 = :ID")
                                 .arg(bezeichner(tabelle), liste, bezeichner(schluessel)),
                             {{QStringLiteral("ID"), id}});
    });
    if (!versucht)
        return;
    // The rows are re-read even when the insert failed and was undone, and the cursor then moves
    // to the last row.
    MitMeldung([&] {
        ds.requery();
        ds.last();
    });
}

FeldPlan::FeldPlan(QStringList namen) : namen_(std::move(namen)) {}

void FeldPlan::fuer(const tv::DbDataSet& ds)
{
    // The check compares field names at the remembered indexes, so a rebuilt layout that has the
    // same names in the same places still passes.
    bool passt = ds_ == &ds && int(index_.size()) == namen_.size();
    for (std::size_t i = 0; passt && i < index_.size(); ++i)
        passt = index_[i] < ds.fieldCount() && ds.field(index_[i]).fieldName() == gefunden_[qsizetype(i)];
    if (passt)
        return;
    // ds_ is cleared first, so that if fieldByName throws for a missing name, the half-built plan
    // never passes the next check.
    ds_ = nullptr;
    index_.clear();
    gefunden_.clear();
    for (const QString& name : namen_) {
        const tv::DbField& f = ds.fieldByName(name);
        index_.push_back(f.index());
        gefunden_ << f.fieldName();
    }
    ds_ = &ds;
}

tv::DbField& FeldPlan::feld(const tv::DbDataSet& ds, int i) const
{
    // There is no bounds check: i must be below the number of names, and fuer must have run for
    // ds.
    return ds.field(index_[std::size_t(i)]);
}
