#include "field_balance/FlaechenbilanzDruck.h"

#include "foundation/data/ADOModTable.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/print/Berichtsdruck.h"

FlBerichtskopf FlBerichtskopfLesen(const Hauptfensterdaten& haupt)
{
    const tv::DbDataSet& b = haupt.dsBetriebe;
    const tv::DbDataSet& j = haupt.dsJahr;
    auto text = [](const tv::DbDataSet& ds, const char* feld) { return ds.fieldByName(QLatin1String(feld)).asString(); };
    auto zahl = [](const tv::DbDataSet& ds, const char* feld) { return ds.fieldByName(QLatin1String(feld)).asFloat(); };
    auto datum = [&](const char* feld) { return j.fieldByName(QLatin1String(feld)).asDate(); };
    FlBerichtskopf k;
    k.Betriebsname = text(b, "Betriebsname");
    k.EU_NUMMER = text(b, "EU_NUMMER");
    k.SitzPLZ = text(b, "SitzPLZ");
    k.SitzOrt = text(b, "SitzOrt");
    k.SitzOrtsTeil = text(b, "SitzOrtsTeil");
    k.SitzStrasse = text(b, "SitzStrasse");
    k.SitzTelefon = text(b, "SitzTelefon");
    k.SitzEmail = text(b, "SitzEmail");
    k.Duengejahr = int(j.fieldByName(QStringLiteral("Duengejahr")).asInteger());
    k.BeginDuengejahr = datum("BeginDuengejahr");
    k.EndeDuengejahr = datum("EndeDuengejahr");
    k.ErstellungsDatum = datum("ErstellungsDatum");
    k.Betriebsgroesse = zahl(j, "Betriebsgroesse");
    k.Ackerland = zahl(j, "Ackerland");
    k.Gruenland = zahl(j, "Gruenland");
    k.Brache = zahl(j, "Brache");
    k.GFFlaecheAckerfutter = zahl(j, "GFFlaecheAckerfutter");
    k.GFFlaecheGruenland = zahl(j, "GFFlaecheGruenland");
    k.OEKO_GRUPPE = int(j.fieldByName(QStringLiteral("OEKO_GRUPPE")).asInteger());
    // Calculated by the main window's year rules on every fetch.
    k.GFZuschlag = zahl(j, "GFZuschlag");
    k.GFZuschlagProzent = zahl(j, "GFZuschlagProzent");
    return k;
}

void FlaechenBilanzDrucken(Hauptfensterdaten& haupt, const FlRastertexte& raster, QWidget* eltern)
{
    FlBerichtskopf kopf = FlBerichtskopfLesen(haupt);
    const int betriebsNr = int(haupt.dsJahr.fieldByName(QStringLiteral("BetriebsNr")).asInteger());
    std::vector<FlBerichtsposten> posten = FlBerichtspostenLesen(haupt.conDaten, betriebsNr, kopf.Duengejahr,
                                                                 kopf.GFZuschlag);
    const Flaechenbilanzbericht bericht(std::move(kopf), std::move(posten), raster);
    tv::BerichtDrucken(bericht, eltern);
}
