#pragma once

// Statements of the transfer "Übergabe Stoffstrombilanz": field-balance items
// of one farm and year into the material-flow balance.

#include <QStringList>

namespace Uebergabe {

// The two deletions run when the user answers Yes to replacing the rows.
QStringList LoeschSql(qlonglong betrieb, qlonglong jahr);
// The two copies.
QStringList KopierSql(qlonglong betrieb, qlonglong jahr);

} // namespace Uebergabe
