#include "shell/Sitzort.h"

#include "foundation/data/Datenbank.h"

namespace Sitzort {

std::optional<Ortsteil> OrtsteilSuchen(tv::DbConnection& con, int land, const QVariant& ort, const QVariant& teil)
{
    if (ort.isNull() || teil.isNull())
        return std::nullopt;
    const QString bedingung = QStringLiteral(" from S_Orte where BLCODE = ? and OrtsNr = ? and OrtsteilNr = ?");
    const QVariantList werte{land, ort.toLongLong(), teil.toLongLong()};
    if (con.wert(QStringLiteral("select count(*)") + bedingung, werte).toLongLong() == 0)
        return std::nullopt;
    return Ortsteil{con.wert(QStringLiteral("select Trim(ORTSTEIL)") + bedingung, werte),
                    con.wert(QStringLiteral("select PLZ") + bedingung, werte)};
}

} // namespace Sitzort
