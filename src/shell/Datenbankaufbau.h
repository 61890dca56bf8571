#pragma once

// The schema statements run at every start, the one-time rebuild of a file
// written before the current schema, and the one-time upgrade of a database
// at version 1, sub-version 1. Each step runs on its own and a failing one is
// skipped silently, so the start always goes on.

#include <QString>
#include <QStringList>

#include <vector>

namespace tv {
class DbConnection;
}

namespace Datenbankaufbau {

inline constexpr int kBundesland = 13;

// Executes one statement; any error is ignored without a message.
void SqlStillAusfuehren(tv::DbConnection& c, const QString& sql);

// Steps at every start before the settings row is read: state code of every
// farm, sub-version column of the settings row, then the rebuild from the
// known schema when the file still needs it (NeuaufbauNoetig). No dataset may
// be open on the connection.
void VorDemMerkLesen(tv::DbConnection& c);

bool UpgradeNoetig(qlonglong version, qlonglong unterversion);

// The one-time upgrade: stored query renewed, farm-manure net nitrogen
// corrected, column defaults of 0, sub-version 2.
void EinmaligesUpgrade(tv::DbConnection& c);

// Drops and creates the view AlleFutter when its stored text differs from
// the program's; leaves the file untouched otherwise.
void AbfragenErneuern(tv::DbConnection& c);

// The columns whose default the upgrade sets to 0, table by table, in order.
struct StandardSpalten {
    QString tabelle;
    QStringList spalten;
};
const std::vector<StandardSpalten>& UpgradeStandardSpalten();

// The stand of the schema the program carries (sql/schema.sql); a file keeps
// the stand it was built or rebuilt with as its SQLite user_version.
int SchemaStand();

// True for a database of this program (it has the tables Merk and Betriebe)
// whose stand lies below SchemaStand().
bool NeuaufbauNoetig(tv::DbConnection& c);

// Rebuilds the whole file from the known schema in one transaction: every
// table is created anew from its statement and takes over all rows, their
// row identities and the highest row identity ever given; columns the schema
// does not know stay, appended; tables the schema does not know stay as they
// are. Then the schema's indexes and triggers, the key ranges of the master
// tables, the stored query AlleFutter and the stand. A unique index that the
// rows do not allow is made as a plain index instead, so no row is lost.
// Throws tv::DbError; the file then stays as it was.
void SchemaNeuAufbauen(tv::DbConnection& c);

// The same for one table of the known schema, with its indexes and triggers,
// in a transaction of its own. Throws tv::DbError; the table then stays as
// it was.
void TabelleNeuAufbauen(tv::DbConnection& c, const QString& tabelle);

} // namespace Datenbankaufbau
