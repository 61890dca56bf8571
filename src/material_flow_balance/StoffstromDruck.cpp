/*
 * Prints the material-flow report and the permitted-value report for the main window's current
 * farm and year. Each entry point first refreshes the year's livestock units and reads the report
 * header through aktuellerKopf. It then reads the year's rows inside MitMeldung, builds the report
 * object and hands it to tv::BerichtDrucken. Because the header is read before the rows, the cover
 * and the permitted value use the GV just computed. A failure while reading rows ends the run
 * before anything is printed.
 */
#include "material_flow_balance/StoffstromDruck.h"

#include "foundation/data/ADOModTable.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/print/Berichtsdruck.h"
#include "material_flow_balance/Grossvieheinheiten.h"
#include "material_flow_balance/ZulBilanzwertbericht.h"

#include <optional>

namespace Stoffstrom {

namespace {

// Farm and year of the main window's current year record.
std::pair<qint64, int> betriebUndJahr(const Hauptfensterdaten& haupt)
{
    // Duengejahr is read as an integer and narrowed to int, while the farm number keeps its qint64
    // width.
    return {haupt.dsJahr.fieldByName(QStringLiteral("BetriebsNr")).asInteger(),
            int(haupt.dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger())};
}

// The livestock units run before every material-flow report, so the cover
// and the permitted value read the current GV.
tv::Berichtskopf aktuellerKopf(Hauptfensterdaten& haupt)
{
    const auto [betrieb, jahr] = betriebUndJahr(haupt);
    JahresGveAktualisieren(haupt.conDaten, haupt.dsJahr, betrieb, jahr);
    return BerichtskopfLesen(haupt);
}

} // namespace

void HoftorBilanzDrucken(Hauptfensterdaten& haupt, const SsbRastertexte& raster, QWidget* eltern)
{
    tv::Berichtskopf kopf = aktuellerKopf(haupt);
    const auto [betrieb, jahr] = betriebUndJahr(haupt);
    // A report that cannot read its rows says so and prints nothing.
    std::optional<Stoffstrombericht> bericht;
    if (!MitMeldung([&] {
            // kopf is moved into the report here and is not used after this call.
            bericht.emplace(std::move(kopf), SsbBerichtspostenLesen(haupt.conDaten, betrieb, jahr),
                            GveZeilenLesen(haupt.conDaten, betrieb, jahr), raster);
        }))
        return;
    tv::BerichtDrucken(*bericht, eltern);
}

void HoftorBilanzDrucken(Hauptfensterdaten& haupt, const Bilanzseite& seite, Bilanzwertmodus modus, QWidget* eltern)
{
    // Builds the grid texts from the page's balance and comparison grids plus the chosen mode,
    // then runs the first overload.
    HoftorBilanzDrucken(haupt, SsbRastertexte{seite.bilanz(), seite.vergleich(), modus}, eltern);
}

void ZulaessigerBilanzwertDrucken(Hauptfensterdaten& haupt, QWidget* eltern,
                                  const std::function<void(int unterseite)>& unterseiteZeigen)
{
    tv::Berichtskopf kopf = aktuellerKopf(haupt);
    const auto [betrieb, jahr] = betriebUndJahr(haupt);
    std::optional<ZulBilanzwertbericht> bericht;
    if (!MitMeldung([&] {
            // The animal rows need the header's GFZuschlag, so they are read into a local before
            // kopf is moved into the report.
            std::vector<ZbwTierposten> tiere = ZbwTierpostenLesen(haupt.conDaten, betrieb, jahr, kopf.GFZuschlag);
            bericht.emplace(std::move(kopf), std::move(tiere), SsbBerichtspostenLesen(haupt.conDaten, betrieb, jahr),
                            ZbwDuengerpostenLesen(haupt.conDaten, betrieb, jahr));
        }))
        return;
    // The callback is attached after construction and before printing, so every page laid out by
    // BerichtDrucken can report its sub-page.
    bericht->unterseiteZeigen = unterseiteZeigen;
    tv::BerichtDrucken(*bericht, eltern);
}

} // namespace Stoffstrom
