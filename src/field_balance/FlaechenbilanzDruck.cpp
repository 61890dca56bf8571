/*
 * Builds and prints the field-balance report of the main window's current record. It reads the
 * header, takes the farm number from the year record and that farm's items for the header's year
 * and roughage surcharge, then passes the report to tv::BerichtDrucken.
 */
#include "field_balance/FlaechenbilanzDruck.h"

#include "foundation/data/ADOModTable.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/print/Berichtsdruck.h"

FlBerichtskopf FlBerichtskopfLesen(const Hauptfensterdaten& haupt)
{
    return BerichtskopfLesen(haupt);
}

void FlaechenBilanzDrucken(Hauptfensterdaten& haupt, const FlRastertexte& raster, QWidget* eltern)
{
    FlBerichtskopf kopf = FlBerichtskopfLesen(haupt);
    const int betriebsNr = int(haupt.dsJahr.fieldByName(QStringLiteral("BetriebsNr")).asInteger());
    // This reads kopf's year and surcharge before the next statement moves kopf into the report.
    std::vector<FlBerichtsposten> posten = FlBerichtspostenLesen(haupt.conDaten, betriebsNr, kopf.Duengejahr,
                                                                 kopf.GFZuschlag);
    const Flaechenbilanzbericht bericht(std::move(kopf), std::move(posten), raster);
    tv::BerichtDrucken(bericht, eltern);
}
