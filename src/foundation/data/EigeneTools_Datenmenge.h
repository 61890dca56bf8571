#pragma once

// The common routines that work on a dataset.

#include <QString>

#include <functional>

namespace tv {
class DbDataSet;
}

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
