#pragma once

// Statements that give a farm the template farm's master rows it lacks, and a
// farm year the template's livestock-unit rows it lacks. They only add rows,
// so they can run any number of times.

#include <QString>

#include <vector>

namespace tv {
class DbConnection;
}

namespace Vorlagekopie {

inline constexpr int kVorlageBetrieb = 1;

struct Kopie {
    QString tabelle;
    QString schluessel;
    // Columns in order; "Auswahl" is written as 0 unless `auswahlStandard`.
    std::vector<QString> spalten;
    bool auswahlStandard = false;
};

// The eight master tables in the order they are copied.
const std::vector<Kopie>& Stammtabellen();

// The insert statement of one master table for farm `betrieb`.
QString StammdatenSql(const Kopie& k, qlonglong betrieb);

// The livestock-unit statement for farm `betrieb` and year `jahr`.
QString TiereGveSql(qlonglong betrieb, qlonglong jahr);

} // namespace Vorlagekopie
