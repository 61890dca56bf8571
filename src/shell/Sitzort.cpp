/*
 * Looks up a part of place in S_Orte by state, place and part number and returns its trimmed name
 * and postcode.
 */
#include "shell/Sitzort.h"

#include "foundation/data/Datenbank.h"

namespace Sitzort {

std::optional<Ortsteil> OrtsteilSuchen(tv::DbConnection& con, int land, const QVariant& ort, const QVariant& teil)
{
    if (ort.isNull() || teil.isNull())
        return std::nullopt;
    tv::DbStatement st(con.handle(), QStringLiteral("select Trim(ORTSTEIL), PLZ from S_Orte "
                                                    "where BLCODE = ? and OrtsNr = ? and OrtsteilNr = ?"));
    st.binde(1, land);
    st.binde(2, ort.toLongLong());
    st.binde(3, teil.toLongLong());
    // No row means this place has no such part; only the first matching row is read.
    if (!st.schritt())
        return std::nullopt;
    return Ortsteil{st.spalte(0, tv::FeldTyp::Unbekannt), st.spalte(1, tv::FeldTyp::Unbekannt)};
}

} // namespace Sitzort
