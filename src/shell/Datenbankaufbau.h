#pragma once

// The schema statements run at every start and the one-time upgrade of a
// database at version 1, sub-version 1. Each statement runs on its own and a
// failing one is skipped silently, so the start always goes on.

#include <QString>
#include <QStringList>

namespace tv {
class DbConnection;
}

namespace Datenbankaufbau {

inline constexpr int kBundesland = 13;

// Executes one statement; any error is ignored without a message.
void SqlStillAusfuehren(tv::DbConnection& c, const QString& sql);

// Steps at every start before the settings row is read: state code of every
// farm, sub-version column of the settings row.
void VorDemMerkLesen(tv::DbConnection& c);

bool UpgradeNoetig(qlonglong version, qlonglong unterversion);

// The one-time upgrade: stored query renewed, farm-manure net nitrogen
// corrected, column defaults of 0, sub-version 2.
void EinmaligesUpgrade(tv::DbConnection& c);

// Drops and creates the view AlleFutter.
void AbfragenErneuern(tv::DbConnection& c);

// The columns whose default the upgrade sets to 0, table by table, in order.
struct StandardSpalten {
    QString tabelle;
    QStringList spalten;
};
const std::vector<StandardSpalten>& UpgradeStandardSpalten();

// Rebuilds `tabelle` with DEFAULT 0 on the named columns, keeping its rows,
// indexes and triggers, in one transaction: on failure the table stays as it
// was. Throws tv::DbError.
void SpaltenStandardNullSetzen(tv::DbConnection& c, const QString& tabelle, const QStringList& spalten);

// The CREATE TABLE text with DEFAULT 0 on the named columns (an existing
// default of those columns replaced). Exposed for tests.
QString MitStandardNull(const QString& createTable, const QStringList& spalten);

} // namespace Datenbankaufbau
