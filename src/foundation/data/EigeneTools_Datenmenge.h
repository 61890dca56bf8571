#pragma once

// The common routines that work on a dataset.

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QStringList>

#include <functional>
#include <vector>

namespace tv {
class DbDataSet;
class DbField;
} // namespace tv

// Runs a dataset operation as the application's default error handler
// would: a silent abort stops it quietly, any other data error is shown with
// HinweisOK. True when it ran through.
bool MitMeldung(const std::function<void()>& aktion);

// Dataset states.
void DataSetEditieren(tv::DbDataSet& d);
void DataSetSpeichern(tv::DbDataSet& d);
void DataSetAbbrechen(tv::DbDataSet& d);

// Writes a field of the current row, putting the row into edit mode first;
// nothing on a closed or empty dataset. Throws tv::DbError.
void FeldSetzen(tv::DbDataSet& d, const QString& feld, const QVariant& wert);

// Herkunft := text of Herkunft_Nr, for the calculated-field handlers.
void SetzeHerkunft(tv::DbDataSet& d);

// Saves a pending edit of `ds` and then runs `danach` as one commit: both are
// stored, or neither is, also when the program dies in between. `danach`
// shows its own error and returns false to undo the save; a failing save is
// shown and `danach` does not run. A save that is undone takes the rows of
// `ds` back to what the file holds. True when it was committed.
bool ZusammenSpeichern(tv::DbDataSet& ds, const std::function<bool()>& danach);

// The copy of a picked master entry into the current row, shared by the item
// pages of both balances: posts a pending edit and runs `sql` for the row
// with its key bound as :<schluessel> and the other `parameter` bound by
// name, the two in one commit (ZusammenSpeichern: a failing post is shown
// and nothing more happens; a failing statement is shown and undoes the
// post too); then re-reads the rows, stands on the row again and puts it
// into edit mode. False when nothing was committed.
bool StammwerteKopieren(tv::DbDataSet& ds, const QString& sql, QVariantMap parameter = {},
                        const QString& schluessel = QStringLiteral("ID"));

// The rows that an add button began and StammwerteKopieren stored for the
// copy of a picked entry: until such a row is saved again, "Abbruch" has to
// delete it, or a cancelled new item would stay behind. A window keeps one
// and reports its datasets' events to it.
class NeueZeilen {
public:
    // StammwerteKopieren; the row is remembered when it was new (being
    // inserted, or remembered already).
    bool kopieren(tv::DbDataSet& ds, const QString& sql, QVariantMap parameter = {},
                  const QString& schluessel = QStringLiteral("ID"));
    // After a post or delete of `ds`, and when the window leaves the row by
    // other means (a page turned): the row is an ordinary one from now on.
    void vergessen(const tv::DbDataSet& ds);
    // After a cancel of `ds`: deletes the current row when it is the one
    // remembered, past the dataset's delete guard (the user asked for it by
    // "Abbruch", not by a delete button). A failing delete is shown. The
    // cancel of an unchanged edit that a move or a new row makes only leaves
    // the row: it stays, an ordinary one from then on.
    void verwerfen(tv::DbDataSet& ds);
    // Saves a pending edit of the current row and puts it into edit mode
    // again; a new row stays new. False when the save failed (shown).
    bool speichern(tv::DbDataSet& ds);

private:
    bool istNeu(const tv::DbDataSet& ds) const;
    struct Zeile {
        QString schluessel;
        QVariant id;
    };
    std::vector<std::pair<const tv::DbDataSet*, Zeile>> zeilen_;
};

// The values of the current row of a dataset at one moment, to put back
// later: what a pick list restores when Escape takes back a pick. Only the
// fields a user may write are put back; the key stays as it is now, a column
// declared NOT NULL keeps the default that storing a new row gave it, and a
// row that is no longer the one remembered (another key) is left alone.
class ZeilenStand {
public:
    void merken(const tv::DbDataSet& ds);
    void vergessen() { werte_.clear(); }
    // Writes back every field that differs, putting the row into edit mode
    // first. True when it wrote anything. Throws tv::DbError.
    bool zuruecksetzen(tv::DbDataSet& ds) const;

private:
    const tv::DbDataSet* ds_ = nullptr;
    std::vector<QVariant> werte_;
};

// A copy of the current row of `tabelle` under a new key: posts a pending
// edit and inserts the row with every column of the table but the key named,
// the two in one commit (ZusammenSpeichern), then re-reads the rows and
// stands on the last. Nothing on an empty list.
void ZeileDuplizieren(tv::DbDataSet& ds, const QString& tabelle, const QString& schluessel = QStringLiteral("ID"));
// The fields a calculation handler reads and writes, looked up by name once
// per field layout instead of for every row: the handler runs for every
// fetched row, and a dataset builds its fields anew when it opens, which
// shows in the names at the remembered places.
class FeldPlan {
public:
    explicit FeldPlan(QStringList namen);
    // Makes the plan fit `ds`; throws tv::DbError for a name it lacks.
    void fuer(const tv::DbDataSet& ds);
    // The field of the i-th name in the dataset the plan was made for.
    tv::DbField& feld(const tv::DbDataSet& ds, int i) const;

private:
    QStringList namen_;
    const tv::DbDataSet* ds_ = nullptr;
    std::vector<int> index_;
    QStringList gefunden_; // the names as the dataset spells them
};
