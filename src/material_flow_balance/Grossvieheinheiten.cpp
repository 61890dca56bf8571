/*
 * Computes the livestock units shown on the page "Tiere GVE": each row gets a calculated
 * Gesamt_GVE, and the year's sum is written into DuengeJahr.GV. JahresGveAktualisieren is the path
 * after a post. It stores the sum first and only then re-reads the main window's year dataset, so
 * the re-read row already holds the new GV.
 */
#include "material_flow_balance/Grossvieheinheiten.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

namespace Stoffstrom {

double GesamtGve(double tiere, double gve)
{
    // The product is formed in long double and narrowed back to double, e.g. 12.5 head x 0.3 GVE
    // gives 3.75.
    return static_cast<double>(static_cast<long double>(tiere) * gve);
}

const std::vector<BerechnetesFeld>& TiereGveFelder()
{
    // One calculated float field with 3 decimals, built on the first call and shared by every
    // later caller.
    static const std::vector<BerechnetesFeld> felder = {{"Gesamt_GVE", tv::FeldTyp::Float, 3}};
    return felder;
}

void dsTiereGVECalcFields(tv::DbDataSet& ds)
{
    ds.fieldByName(QStringLiteral("Gesamt_GVE"))
        .setAsFloat(GesamtGve(ds.fieldByName(QStringLiteral("Tiere")).asFloat(),
                              ds.fieldByName(QStringLiteral("GVE")).asFloat()));
}

bool GveSummeSpeichern(tv::DbConnection& con, qint64 betrieb, int jahr)
{
    // "is not" leaves an unchanged record alone, so showing the balance page
    // again does not write the database.
    return MitMeldung([&] {
        // ?1 and ?2 each serve twice, in the sum's subquery and in picking the year record; over
        // no rows sum() yields NULL.
        con.ausfuehren(QStringLiteral("update DuengeJahr set GV = s.Summe "
                                      "from ( select sum( coalesce( Tiere, 0 ) * coalesce( GVE, 0 ) ) as Summe "
                                      "from Tiere_GVE where BetriebsNr = ?1 and Duengejahr = ?2 ) as s "
                                      "where DuengeJahr.BetriebsNr = ?1 and DuengeJahr.Duengejahr = ?2 "
                                      "and DuengeJahr.GV is not s.Summe"),
                       {betrieb, jahr});
    });
}

void JahresGveAktualisieren(tv::DbConnection& con, tv::DbDataSet& dsJahr, qint64 betrieb, int jahr)
{
    // A failing sum is reported inside GveSummeSpeichern; the re-read below still runs.
    GveSummeSpeichern(con, betrieb, jahr);
    MitMeldung([&] {
        dsJahr.requery();
        // requery leaves the cursor elsewhere, so locate makes the year's row current again.
        dsJahr.locate(QStringLiteral("Duengejahr"), jahr);
    });
}

} // namespace Stoffstrom
