#pragma once

// The common routines that work on a dataset.

#include <QString>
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

// Herkunft := text of Herkunft_Nr, for the calculated-field handlers.
void SetzeHerkunft(tv::DbDataSet& d);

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
