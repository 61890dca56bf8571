#pragma once

// Rules of farms and fertiliser years that hold wherever a year is saved,
// and the calculated roughage-surcharge fields.

#include <QDate>
#include <QString>

namespace tv {
class DbDataSet;
}

namespace Jahresregeln {

// Balance period of year `jahr` for a farm whose period starts `offset` days
// after 1 January.
QDate PeriodeBeginn(int jahr, int offset);
QDate PeriodeEnde(int jahr, int offset);
// Days from 1 January of `jahr` to `beginn`.
int OffsetAusBeginn(const QDate& beginn, int jahr);
// A begin date must lie in the calendar year before `jahr` or in `jahr`.
bool BeginnZulaessig(const QDate& beginn, int jahr);
QString BeginnAusserhalbText(int jahr);

// Fills the calculated fields GFVerhaeltnis, GFZuschlag and GFZuschlagProzent
// of a year record (by Zuschlag of foundation/core/Jahreswerte, which the
// balances use for earlier years' records).
void JahrBerechnen(tv::DbDataSet& jahr);
// Gives a year dataset, before it is opened, those three fields, filled by
// JahrBerechnen for every row.
void BerechneteFelder(tv::DbDataSet& jahr);

} // namespace Jahresregeln
