#pragma once

// Statements that give a farm the template farm's master rows it lacks, and a
// farm year the template's livestock-unit rows it lacks. They only add rows,
// so they can run any number of times.

#include <QString>

#include <functional>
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

// Runs the eight statements for farm `betrieb` as one whole, calling
// `nachJeder` after each: the first that fails (a full disk) ends the copy,
// nothing of it stays and its tv::DbError goes on to the caller, so a farm
// never keeps half a copy and the user gets one message, not eight. One
// commit at the end: the copy waits for the disk once, not eight times.
void StammdatenKopieren(tv::DbConnection& c, qlonglong betrieb, const std::function<void()>& nachJeder = {});

// The livestock-unit statement for farm `betrieb` and year `jahr`.
QString TiereGveSql(qlonglong betrieb, qlonglong jahr);

// What the start-up completed: farms that had no row in a master table the
// template has rows in, and farm years without any livestock-unit row while
// the template has some. Files written before a farm and its copy (a year
// and its rows) were saved together can hold such farms and years.
struct Ergaenzt {
    std::vector<qlonglong> betriebe;
    std::vector<std::pair<qlonglong, qlonglong>> jahre; // farm, year
};

// Runs the copies above for those farms and years, each farm or year in one
// transaction of its own; one that fails is rolled back silently (its next
// save runs the copy again and shows what fails).
Ergaenzt FehlendeZeilenErgaenzen(tv::DbConnection& c);

} // namespace Vorlagekopie
