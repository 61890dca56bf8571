/*
 * Fills a tv::Berichtskopf from the current rows of the main window's datasets: the farm's name,
 * number and address from dsBetriebe, and the year's dates, areas, livestock figure, farming type
 * and forage surcharge from dsJahr.
 */
#include "foundation/data/Hauptfensterdaten.h"

#include "foundation/data/Datenmenge.h"

tv::Berichtskopf BerichtskopfLesen(const Hauptfensterdaten& haupt)
{
    // Each value comes from the current row of its dataset, so the result reflects whatever farm
    // and year rows the main window is on at the time of the call.
    const tv::DbDataSet& b = haupt.dsBetriebe;
    const tv::DbDataSet& j = haupt.dsJahr;
    auto text = [](const tv::DbDataSet& ds, const char* feld) { return ds.fieldByName(QLatin1String(feld)).asString(); };
    // zahl and datum always read the year record; only text takes its dataset as an argument.
    auto zahl = [&](const char* feld) { return j.fieldByName(QLatin1String(feld)).asFloat(); };
    auto datum = [&](const char* feld) { return j.fieldByName(QLatin1String(feld)).asDate(); };
    tv::Berichtskopf k;
    k.Betriebsname = text(b, "Betriebsname");
    k.EU_NUMMER = text(b, "EU_NUMMER");
    k.SitzPLZ = text(b, "SitzPLZ");
    k.SitzOrt = text(b, "SitzOrt");
    k.SitzOrtsTeil = text(b, "SitzOrtsTeil");
    k.SitzStrasse = text(b, "SitzStrasse");
    k.SitzTelefon = text(b, "SitzTelefon");
    k.SitzEmail = text(b, "SitzEmail");
    // Integer fields are read with asInteger and narrowed to int.
    k.Duengejahr = int(j.fieldByName(QStringLiteral("Duengejahr")).asInteger());
    k.BeginDuengejahr = datum("BeginDuengejahr");
    k.EndeDuengejahr = datum("EndeDuengejahr");
    k.ErstellungsDatum = datum("ErstellungsDatum");
    k.ErstellungsDatumSSTR = datum("ErstellungsDatumSSTR");
    k.Betriebsgroesse = zahl("Betriebsgroesse");
    k.Ackerland = zahl("Ackerland");
    k.Gruenland = zahl("Gruenland");
    k.Brache = zahl("Brache");
    k.GFFlaecheAckerfutter = zahl("GFFlaecheAckerfutter");
    k.GFFlaecheGruenland = zahl("GFFlaecheGruenland");
    k.GV = zahl("GV");
    k.OEKO_GRUPPE = int(j.fieldByName(QStringLiteral("OEKO_GRUPPE")).asInteger());
    // Calculated by the main window's year rules on every fetch.
    k.GFZuschlag = zahl("GFZuschlag");
    k.GFZuschlagProzent = zahl("GFZuschlagProzent");
    return k;
}
