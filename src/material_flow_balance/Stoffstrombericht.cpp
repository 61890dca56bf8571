/*
 * Lays out the material-flow balance report: a cover, table sections per material group and
 * direction, a livestock-unit key and a summary page. The year's items are read once from
 * SSTRGabenEntzuege in ID order, each with its figures from PostenBerechnen, and the GVE rows from
 * Tiere_GVE; Stoffstrombericht keeps both vectors. SeiteAufbauen maps each page code to the cover,
 * the summary or Abschnitt. Abschnitt fills a tv::Abschnitt with a title, a column layout, a
 * filter on the items, a row printer and the per-item N and P sums, which tv::AbschnittDrucken
 * prints. The summary page instead copies the window's grid texts held in raster_.
 */
#include "material_flow_balance/Stoffstrombericht.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/core/Herkunft.h"
#include "foundation/data/Datenmenge.h"
#include "material_flow_balance/Grossvieheinheiten.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

using tv::Abschnittsdruck;
using tv::Spaltentext;
using tv::Summenspalte;
using tv::Tabellenlayout;
using tv::Tabellenzeile;
using tv::Zelle;

namespace Stoffstrom {

namespace {

// Font name used for the summary page's headings and body text.
const QString Tahoma = QStringLiteral("Tahoma");

QString f1(double x)
{
    return FormatZahl1(x);
}

QString f2(double x)
{
    return FormatZahl2(x);
}

// --- table layouts: column rules, captions at y 32, units at y 40

const std::vector<double> RahmenStandard{156, 168, 202, 219, 236, 254, 272};
// The seed table has no kind column, so its rules start at 190 mm and then share the standard
// frame's rules from 202 mm.
const std::vector<double> RahmenSaatgut{190, 202, 219, 236, 254, 272};
// The animal table has one rule more than the standard frame, making room for count and live
// weight before the shared rules from 202 mm.
const std::vector<double> RahmenTiere{146, 158, 175, 202, 219, 236, 254, 272};

// Zufuhr selects the HP_Zugang side and the Zufuhr figures, Abgabe the HP_Abgang side and the
// Abfuhr figures (see hauptprodukt).
enum class Richtung { Zufuhr, Abgabe };

// The N and P columns at 256 and 274 mm ("N-Zufuhr" or "N-Abgabe", ...) with
// their units, after the layout's own columns.
Tabellenlayout layout(std::vector<double> linien, std::vector<Spaltentext> kopf, std::vector<Spaltentext> einheiten,
                      Richtung r)
{
    // Only the direction word changes: for example, Richtung::Abgabe gives the captions "N-Abgabe"
    // and "P-Abgabe".
    const QString wort = r == Richtung::Zufuhr ? QStringLiteral("Zufuhr") : QStringLiteral("Abgabe");
    kopf.push_back({QStringLiteral("N-") + wort, 256});
    kopf.push_back({QStringLiteral("P-") + wort, 274});
    einheiten.push_back({QStringLiteral("(kg N)"), 256});
    einheiten.push_back({QStringLiteral("(kg P)"), 274});
    Tabellenlayout l;
    l.spaltenlinien = std::move(linien);
    l.ueberschriften = std::move(kopf);
    l.einheiten = std::move(einheiten);
    return l;
}

// Quantity and the N and P contents at 204, 221 and 238 mm, in `einheit` per
// `bezug` ("(dt)", "(kg/dt N)", "(kg/dt P)").
void gehalte(std::vector<Spaltentext>& kopf, std::vector<Spaltentext>& einheiten, const QString& einheit,
             const QString& bezug)
{
    kopf.push_back({QStringLiteral("Menge"), 204});
    kopf.push_back({QStringLiteral("N-Gehalt"), 221});
    kopf.push_back({QStringLiteral("P-Gehalt"), 238});
    // The quantity unit is put first among the units; layoutTiere later rotates it behind its own
    // two units.
    einheiten.insert(einheiten.begin(), {einheit, 204});
    einheiten.push_back({QStringLiteral("(kg/") + bezug + QStringLiteral(" N)"), 221});
    einheiten.push_back({QStringLiteral("(kg/") + bezug + QStringLiteral(" P)"), 238});
}

// Name, "Quelle" at 157.5 and a kind column at 170 in the standard frame.
Tabellenlayout layoutStandard(const QString& ersteSpalte, const QString& art, const QString& einheit,
                              const QString& bezug, Richtung r)
{
    // Name at 9 mm, source and the kind caption `art`; gehalte then appends quantity and contents.
    std::vector<Spaltentext> k{{ersteSpalte, 9}, {QStringLiteral("Quelle"), 157.5}, {art, 170}};
    std::vector<Spaltentext> e;
    gehalte(k, e, einheit, bezug);
    return layout(RahmenStandard, k, e, r);
}

Tabellenlayout layoutPflanzlErzeugnisse()
{
    // Only the Abgabe captions are used, matching the section's Abfuhr figures.
    Tabellenlayout l = layoutStandard(QStringLiteral("Fruchtart"), QStringLiteral("geerntetes Produkt"),
                                      QStringLiteral("(dt)"), QStringLiteral("dt"), Richtung::Abgabe);
    l.zeilenschrift.reset(); // the crop lines keep the 10-point font of the units
    return l;
}

Tabellenlayout layoutMineralduenger(Richtung r)
{
    return layoutStandard(QStringLiteral("Mineraldünger"), QStringLiteral("Düngerart"), QStringLiteral("(dt)"),
                          QStringLiteral("dt"), r);
}

Tabellenlayout layoutDuenger(const QString& ersteSpalte, Richtung r)
{
    return layoutStandard(ersteSpalte, QStringLiteral("Düngerart"), QStringLiteral("(t FM)"), QStringLiteral("t"), r);
}

Tabellenlayout layoutFutter(Richtung r)
{
    Tabellenlayout l = layoutStandard(QStringLiteral("Substrate/Futter"), QStringLiteral("Futterart /"),
                                      QStringLiteral("(t)"), QStringLiteral("t"), r);
    // Inserted at index 1, after the quantity unit, so "Substrat" prints under the caption
    // "Futterart /" at the same 170 mm.
    l.einheiten.insert(l.einheiten.begin() + 1, {QStringLiteral("Substrat"), 170});
    return l;
}

Tabellenlayout layoutSaatgut(Richtung r)
{
    // No kind column: the source caption sits at 191.5 mm inside RahmenSaatgut.
    std::vector<Spaltentext> k{{QStringLiteral("Saatgut"), 9}, {QStringLiteral("Quelle"), 191.5}};
    std::vector<Spaltentext> e;
    gehalte(k, e, QStringLiteral("(dt)"), QStringLiteral("dt"));
    return layout(RahmenSaatgut, k, e, r);
}

Tabellenlayout layoutTiere(Richtung r)
{
    std::vector<Spaltentext> k{{QStringLiteral("Tierart"), 9},
                               {QStringLiteral("Quelle"), 147.5},
                               {QStringLiteral("Stückzahl"), 160},
                               {QStringLiteral("Lebendmasse"), 177}};
    std::vector<Spaltentext> e{{QStringLiteral("(Stück)"), 160}, {QStringLiteral("(kg)"), 177}};
    // After gehalte the units are (t FM), (Stück), (kg), (kg/t N), (kg/t P); the rotate below
    // turns the first three into (Stück), (kg), (t FM).
    gehalte(k, e, QStringLiteral("(t FM)"), QStringLiteral("t"));
    // The quantity unit stands after the animals' units here.
    std::rotate(e.begin(), e.begin() + 1, e.begin() + 3);
    return layout(RahmenTiere, k, e, r);
}

Tabellenlayout layoutTierProdukte()
{
    // There are two quantity columns, t FM at 172 mm and thousands of eggs at 189 mm; a product
    // row fills only the one it uses (see TierProdukte).
    return layout({136, 148, 170, 187, 208, 231, 254, 272},
                  {{QStringLiteral("Produkt"), 9},
                   {QStringLiteral("Quelle"), 136.5},
                   {QStringLiteral("Einheit"), 149},
                   {QStringLiteral("Menge"), 172},
                   {QStringLiteral("Menge"), 189},
                   {QStringLiteral("N-Gehalt"), 209},
                   {QStringLiteral("P-Gehalt"), 232}},
                  {{QStringLiteral("(t FM)"), 172},
                   {QStringLiteral("(1000 Eier)"), 189},
                   {QStringLiteral("(kg N/Einheit)"), 209},
                   {QStringLiteral("(kg P/Einheit)"), 232}},
                  Richtung::Abgabe);
}

Tabellenlayout layoutVerluste()
{
    // Unit and reason columns replace source and kind; the N and P captions take the Zufuhr
    // wording.
    return layout({95, 131, 196, 214, 234, 254, 272},
                  {{QStringLiteral("Verlustkategorie"), 9},
                   {QStringLiteral("Einheit"), 99},
                   {QStringLiteral("Grund"), 135},
                   {QStringLiteral("Menge"), 198},
                   {QStringLiteral("N-Gehalt"), 215},
                   {QStringLiteral("P-Gehalt"), 235}},
                  {{QStringLiteral("(Einheit)"), 198},
                   {QStringLiteral("(kg/Einheit)"), 215},
                   {QStringLiteral("(kg/Einheit)"), 235}},
                  Richtung::Zufuhr);
}

Tabellenlayout layoutLeguminosen()
{
    // Built without layout(): legumes get a single N-Zufuhr column at 238 mm and no P column.
    Tabellenlayout l;
    l.spaltenlinien = {105, 117, 151, 168, 185, 236};
    l.ueberschriften = {{QStringLiteral("Fruchtart"), 9},  {QStringLiteral("Quelle"), 106.5},
                        {QStringLiteral("Bezugseinheit"), 119}, {QStringLiteral("Fläche"), 153},
                        {QStringLiteral("Menge"), 170},      {QStringLiteral("N-Bindung"), 187},
                        {QStringLiteral("N-Zufuhr"), 238}};
    l.einheiten = {{QStringLiteral("(ha)"), 153},
                   {QStringLiteral("(dt)"), 170},
                   {QStringLiteral("(kg/Bezugseinheit)"), 187},
                   {QStringLiteral("(kg N)"), 238}};
    return l;
}

Tabellenlayout layoutGVSchluessel()
{
    Tabellenlayout l;
    // Only three rules, because the name column runs up to 208 mm.
    l.spaltenlinien = {208, 234, 262};
    l.ueberschriften = {{QStringLiteral("Bezeichnung"), 9},
                        {QStringLiteral("Anzahl Tiere"), 210},
                        {QStringLiteral("GVE pro Tier"), 236},
                        {QStringLiteral("Gesamt-GVE"), 264}};
    // No units: an empty text only puts the current line on y 40, with the
    // 10-point line height the rows keep.
    l.einheiten = {{QString(), 9}};
    return l;
}

// --- rows

using Posten = SsbBerichtsposten;

// Quantity, N and P contents and the N and P amounts at 217 to 288 mm.
void mengeUndNaehrstoffe(Tabellenzeile& z, double menge, double nGehalt, double pGehalt, double n, double p)
{
    // Right edges at 217, 234, 252, 270 and 288 mm; SummeNP prints the section totals under the
    // last two.
    z.push_back(Zelle::rechts(f1(menge), 217));
    z.push_back(Zelle::rechts(f2(nGehalt), 234));
    z.push_back(Zelle::rechts(f2(pGehalt), 252));
    z.push_back(Zelle::rechts(f1(n), 270));
    z.push_back(Zelle::rechts(f1(p), 288));
}

// The main product's quantity and N and P of one direction.
struct Hauptprodukt {
    double menge, n, p;
};
Hauptprodukt hauptprodukt(const Posten& b, Richtung r)
{
    // The contents printed beside these figures are HP_N_Netto and HP_P in both directions; only
    // quantity and amounts switch sides.
    return r == Richtung::Zufuhr ? Hauptprodukt{b.zeile.HP_Zugang, b.werte.HP_N_Zufuhr, b.werte.HP_P_Zufuhr}
                                 : Hauptprodukt{b.zeile.HP_Abgang, b.werte.HP_N_Abfuhr, b.werte.HP_P_Abfuhr};
}

Tabellenzeile standardzeile(const Posten& b, Richtung r)
{
    const Hauptprodukt h = hauptprodukt(b, r);
    Tabellenzeile z{Zelle::name(b.StoffName, 144), Zelle::links(QuelleText(b.herkunft()), 158),
                    Zelle::links(b.D_Kuerzel, 170)};
    mengeUndNaehrstoffe(z, h.menge, b.zeile.HP_N_Netto, b.zeile.HP_P, h.n, h.p);
    return z;
}

Tabellenzeile saatgutzeile(const Posten& b, Richtung r)
{
    const Hauptprodukt h = hauptprodukt(b, r);
    Tabellenzeile z{Zelle::name(b.StoffName, 178), Zelle::links(QuelleText(b.herkunft()), 191.5)};
    mengeUndNaehrstoffe(z, h.menge, b.zeile.HP_N_Netto, b.zeile.HP_P, h.n, h.p);
    return z;
}

Tabellenzeile tierzeile(const Posten& b, Richtung r)
{
    const Hauptprodukt h = hauptprodukt(b, r);
    const bool zu = r == Richtung::Zufuhr;
    // Count and live weight follow the direction: TiereZu and TiergewichtZu for purchases, TiereAb
    // and TiergewichtAb for sales.
    Tabellenzeile z{Zelle::name(b.StoffName, 134), Zelle::links(QuelleText(b.herkunft()), 147.5),
                    Zelle::rechts(f1(zu ? b.TiereZu : b.TiereAb), 173),
                    Zelle::rechts(f1(zu ? b.TiergewichtZu : b.TiergewichtAb), 200)};
    mengeUndNaehrstoffe(z, h.menge, b.zeile.HP_N_Netto, b.zeile.HP_P, h.n, h.p);
    return z;
}

// Hen's eggs (StoffNr 19) are counted in thousands as the by-product.
constexpr int StoffNrEier = 19;

// A section sum has three slots; N and P fill slots 0 and 1, and the third stays 0.
std::array<double, 3> np(double n, double p)
{
    return {n, p, 0.0};
}

// Totals row: slot 0 right-aligned at 270 mm and slot 1 at 288 mm, under the N and P amount
// columns.
const std::vector<Summenspalte> SummeNP{{0, 270}, {1, 288}};

} // namespace

// Only 0 selects the first text; every other value, negatives included, gives "konventionell".
QString BewirtschaftungsformText(int oekoGruppe)
{
    return oekoGruppe == 0 ? QStringLiteral("ökollogisch") : QStringLiteral("konventionell");
}

// Extends the shared farm-and-year cover with the material-flow title and the livestock block.
// zeile36 and zeile40 are passed in by each report.
tv::Deckblatt StoffstromDeckblatt(const tv::Berichtskopf& kopf, const QString& zeile36, const QString& zeile40)
{
    tv::Deckblatt b = tv::DeckblattBetriebUndJahr(kopf);
    b.logoX = 220;
    b.logoBreite = 68;
    b.zeile36 = zeile36;
    b.zeile40 = zeile40;
    b.titel44 = QStringLiteral("Stoffstrombilanz");
    b.blocktitel = QStringLiteral("Tierhaltung");
    b.blockLinks = QStringLiteral("Anzahl der im Betrieb gehaltenen Großvieheinheiten (GV):");
    b.blockLinksWert = f2(kopf.GV);
    b.blockRechts = QStringLiteral("Tierbesatzdichte im Betrieb (GV/ha)");
    // Stocking density is GV over arable plus grassland, with the sum taken in long double. For
    // example, 120 GV on 80 ha arable and 40 ha grassland gives 1.00.
    b.blockRechtsWert = FormatZahl2(Dividiere(kopf.GV, static_cast<long double>(kopf.Ackerland) + kopf.Gruenland));
    b.bewirtschaftung = BewirtschaftungsformText(kopf.OEKO_GRUPPE);
    b.erstellungsdatum = tv::Datumstext(kopf.ErstellungsDatumSSTR);
    return b;
}

std::vector<SsbBerichtsposten> SsbBerichtspostenLesen(tv::DbConnection& con, qint64 betrieb, int jahr)
{
    // By ID: the report's order does not follow the sorting of a grid.
    std::vector<SsbBerichtsposten> posten;
    JahreszeilenLesen(
        con, QStringLiteral("select * from SSTRGabenEntzuege where BetriebsNr = :BNr and Duengejahr = :Jahr order by ID"),
        betrieb, jahr, [&](const tv::DbDataSet& ds) {
            auto text = [&](const char* feld) { return ds.fieldByName(QLatin1String(feld)).asString(); };
            auto zahl = [&](const char* feld) { return ds.fieldByName(QLatin1String(feld)).asFloat(); };
            auto ganz = [&](const char* feld) { return int(ds.fieldByName(QLatin1String(feld)).asInteger()); };
            SsbBerichtsposten b;
            b.ID = ds.fieldByName(QStringLiteral("ID")).asInteger();
            b.zeile = PostenZeileLesen(ds);
            // The figures are computed once per item here; the sections only read b.werte.
            b.werte = PostenBerechnen(b.zeile);
            b.StoffUnterGruppeNr = ganz("StoffUnterGruppeNr");
            b.StoffNr = ganz("StoffNr");
            // Kept as an int; the legume rows test it against 0 to choose per-dt or per-ha.
            b.IsLegumPauschal = ganz("IsLegumPauschal");
            b.StoffName = text("StoffName");
            b.D_Kuerzel = text("D_Kuerzel");
            b.PRODUKT_2 = text("PRODUKT_2");
            b.KATEGORIE_JAHR = text("KATEGORIE_JAHR");
            b.Hinweis = text("Hinweis");
            b.TiereZu = zahl("TiereZu");
            b.TiergewichtZu = zahl("TiergewichtZu");
            b.TiereAb = zahl("TiereAb");
            b.TiergewichtAb = zahl("TiergewichtAb");
            posten.push_back(std::move(b));
        });
    return posten;
}

// Sorted by name under the DEUTSCH collation with ID breaking ties, so equal names keep a stable
// order.
std::vector<GveZeile> GveZeilenLesen(tv::DbConnection& con, qint64 betrieb, int jahr)
{
    std::vector<GveZeile> zeilen;
    JahreszeilenLesen(con,
                      QStringLiteral("select * from Tiere_GVE where BetriebsNr = :BNr and Duengejahr = :Jahr "
                                     "order by Bezeichnung collate DEUTSCH, ID"),
                      betrieb, jahr, [&](const tv::DbDataSet& ds) {
                          GveZeile z;
                          z.Bezeichnung = ds.fieldByName(QStringLiteral("Bezeichnung")).asString();
                          z.Tiere = ds.fieldByName(QStringLiteral("Tiere")).asFloat();
                          z.GVE = ds.fieldByName(QStringLiteral("GVE")).asFloat();
                          // Gesamt_GVE is derived from the animal count and GVE per animal by
                          // GesamtGve, not read from the table.
                          z.Gesamt_GVE = GesamtGve(z.Tiere, z.GVE);
                          zeilen.push_back(std::move(z));
                      });
    return zeilen;
}

Stoffstrombericht::Stoffstrombericht(tv::Berichtskopf kopf, std::vector<SsbBerichtsposten> posten,
                                     std::vector<GveZeile> gve, SsbRastertexte raster)
    : kopf_(std::move(kopf))
    , posten_(std::move(posten))
    , gve_(std::move(gve))
    , raster_(std::move(raster))
{
}

// Page header: farm name, a space and the fertilising year, with the report title.
tv::Seitenkopf Stoffstrombericht::Kopf() const
{
    return {kopf_.Betriebsname + QLatin1Char(' ') + QString::number(kopf_.Duengejahr),
            QStringLiteral("Stoffstrombilanz")};
}

// The Deckblatt and Zusammenfassung codes have their own builders; every other page code becomes a
// table section.
void Stoffstrombericht::SeiteAufbauen(tv::Berichtslauf& lauf, int p) const
{
    if (p == Deckblatt)
        tv::DeckblattAufbauen(lauf.seite, DeckblattDaten());
    else if (p == Zusammenfassung)
        ZusammenfassungAufbauen(lauf);
    else
        tv::AbschnittDrucken(lauf, Abschnitt(p));
}

tv::Deckblatt Stoffstrombericht::DeckblattDaten() const
{
    return StoffstromDeckblatt(kopf_, QStringLiteral("Erfassung nach Stoffstrombilanzverordnung"),
                               QStringLiteral("zur Berechnung einer"));
}

tv::Abschnitt Stoffstrombericht::Abschnitt(int p) const
{
    tv::Abschnitt a;
    // The livestock-unit key prints gve_ rather than posten_ and returns before the item filters
    // are set up.
    if (p == GVSchluessel) {
        a.titel = QStringLiteral("Umrechnungsschlüssel zur Ermittlung der Großvieheinheiten (GV)");
        a.fortsetzungstitel = QStringLiteral("Umrechnungsschlüssel zur Ermittlung der Großvieheinheiten ");
        a.layout = layoutGVSchluessel();
        // The totals row holds only slot 0, the summed Gesamt_GVE, at 288 mm.
        a.summenzeile = {{0, 288, 1}};
        // Only animals with a count above 0 are printed and summed; a row with 0 or a negative
        // count is left out.
        tv::AbschnittSaetze<GveZeile>(
            a, gve_, [](const GveZeile& g) { return g.Tiere > 0.0; },
            [](Abschnittsdruck& d, const GveZeile& g) {
                tv::ZeileDrucken(d.seite(), {Zelle::links(g.Bezeichnung, 9), Zelle::rechts(f2(g.Tiere), 232),
                                             Zelle::rechts(FormatZahl3(g.GVE), 260),
                                             Zelle::rechts(FormatZahl3(g.Gesamt_GVE), 288)});
            },
            [](const GveZeile& g) { return std::array<double, 3>{g.Gesamt_GVE, 0, 0}; });
        return a;
    }

    // Every section names its own filter on the year's items; nothing is
    // left from the page drawn before.
    std::function<bool(const Posten&)> filter;
    std::function<void(Abschnittsdruck&, const Posten&)> zeile;
    std::function<std::array<double, 3>(const Posten&)> summen;
    // Default totals under the N and P columns; only the Leguminosen case replaces them.
    a.summenzeile = SummeNP;
    // gruppe keeps every item of a group whatever its quantities; gruppeMit below also needs a
    // positive quantity in the direction.
    auto gruppe = [](int g) { return [g](const Posten& b) { return b.zeile.StoffGruppeNr == g; }; };
    // Items of group g with a quantity in the direction.
    auto gruppeMit = [](int g, Richtung r) {
        return [g, r](const Posten& b) {
            // For example, a mineral fertiliser with HP_Zugang 5 and HP_Abgang 0 shows in the
            // Zufuhr section only.
            return b.zeile.StoffGruppeNr == g && (r == Richtung::Zufuhr ? b.zeile.HP_Zugang : b.zeile.HP_Abgang) > 0.0;
        };
    };
    auto hpSumme = [](Richtung r) {
        return [r](const Posten& b) {
            const Hauptprodukt h = hauptprodukt(b, r);
            return np(h.n, h.p);
        };
    };
    auto standard = [](Richtung r) {
        return [r](Abschnittsdruck& d, const Posten& b) { tv::ZeileDrucken(d.seite(), standardzeile(b, r)); };
    };
    // The fertiliser and other-material groups, each in both directions,
    // with the standard lines.
    struct Gruppenabschnitt {
        int seite;
        int gruppe;
        Richtung richtung;
        const char* titel;
        const char* ersteSpalte; // none: the mineral fertilisers' layout
    };
    // Eight page codes share one shape. The loop copies the matching entry's title, layout and
    // callables, and since the switch has no case for these codes, they reach its default branch
    // with filter already set.
    static constexpr Gruppenabschnitt gruppenabschnitte[] = {
        {MineralduengerZufuhr, sgMineralduenger, Richtung::Zufuhr, "Nährstoffzufuhr aus Mineraldüngern", nullptr},
        {MineralduengerAbgabe, sgMineralduenger, Richtung::Abgabe, "Nährstoffabgabe von Mineraldüngern", nullptr},
        {WirtschaftsduengerZufuhr, sgWirtschaftsduenger, Richtung::Zufuhr,
         "Nährstoffzufuhr aus Wirtschaftsdüngern tierischer Herkunft", "Wirtschaftsdünger"},
        {WirtschaftsduengerAbgabe, sgWirtschaftsduenger, Richtung::Abgabe,
         "Nährstoffabgabe von Wirtschaftsdüngern tierischer Herkunft", "Wirtschaftsdünger"},
        {SonstOrgDuengerZufuhr, sgSonstOrgDuenger, Richtung::Zufuhr,
         "Nährstoffzufuhr aus sonstigen organischen Düngemitteln", "Wirtschaftsdünger"},
        {SonstOrgDuengerAbgabe, sgSonstOrgDuenger, Richtung::Abgabe,
         "Nährstoffabgabe von sonstigen organischen Düngemitteln", "Wirtschaftsdünger"},
        {SonstStoffeZufuhr, sgSonstigeStoffe, Richtung::Zufuhr, "Nährstoffzufuhr aus sonstigen Stoffen", "Stoff"},
        {SonstStoffeAbgabe, sgSonstigeStoffe, Richtung::Abgabe, "Nährstoffabgabe von sonstigen Stoffen", "Stoff"},
    };
    // At most one entry can match p, since each page code appears once; if none matches, filter
    // stays empty.
    for (const Gruppenabschnitt& g : gruppenabschnitte) {
        if (g.seite != p)
            continue;
        a.titel = QString::fromUtf8(g.titel);
        a.layout = g.ersteSpalte ? layoutDuenger(QString::fromUtf8(g.ersteSpalte), g.richtung)
                                 : layoutMineralduenger(g.richtung);
        filter = gruppeMit(g.gruppe, g.richtung);
        zeile = standard(g.richtung);
        summen = hpSumme(g.richtung);
    }

    // A page code that is neither in the table nor a case here reaches default with no filter and
    // gets a section without rows.
    switch (p) {
    case PflanzlErzeugnisse:
        a.titel = QStringLiteral("Nährstoffabgabe durch pflanzliche Erzeugnisse");
        a.layout = layoutPflanzlErzeugnisse();
        filter = gruppe(sgPflanzlErzeugnisse);
        // The total takes Ges_N_Abfuhr and Ges_P_Abfuhr, not the HP figures printed on the main
        // line.
        summen = [](const Posten& b) { return np(b.werte.Ges_N_Abfuhr, b.werte.Ges_P_Abfuhr); };
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            Tabellenzeile haupt{Zelle::name(b.StoffName, 144), Zelle::links(QuelleText(b.herkunft()), 157.5),
                                Zelle::links(QStringLiteral("Hauptprodukt"), 170)};
            mengeUndNaehrstoffe(haupt, b.zeile.HP_Abgang, b.zeile.HP_N_Netto, b.zeile.HP_P, b.werte.HP_N_Abfuhr,
                                b.werte.HP_P_Abfuhr);
            tv::ZeileDrucken(d.seite(), haupt);
            // When Umbruch returns false, the item ends here without its by-product line.
            if (!d.Umbruch(QStringLiteral("Nährstoffabgabe durch planzliche Erzeugnisse")))
                return;
            // As a negated test this also skips a NaN quantity; only NP_Abgang above 0 prints the
            // by-product.
            if (!(b.zeile.NP_Abgang > 0.0))
                return;
            // The by-product line carries no source.
            Tabellenzeile neben{Zelle::name(b.StoffName, 144), Zelle::links(b.PRODUKT_2, 170)};
            mengeUndNaehrstoffe(neben, b.zeile.NP_Abgang, b.zeile.NP_N_Netto, b.zeile.NP_P, b.werte.NP_N_Abfuhr,
                                b.werte.NP_P_Abfuhr);
            tv::ZeileDrucken(d.seite(), neben);
        };
        break;
    case SaatgutZufuhr:
    case SaatgutAbgabe: {
        // Every seed item counts on the input side, also one that only
        // leaves the farm (a line of zeros).
        const Richtung r = p == SaatgutZufuhr ? Richtung::Zufuhr : Richtung::Abgabe;
        a.titel = r == Richtung::Zufuhr ? QStringLiteral("Nährstoffzufuhr aus Saatgut")
                                        : QStringLiteral("Nährstoffabgabe von Saatgut");
        a.layout = layoutSaatgut(r);
        // The two branches are different lambda types, so gruppe's result is wrapped in
        // std::function for the conditional to compile.
        filter = r == Richtung::Zufuhr ? std::function<bool(const Posten&)>(gruppe(sgSaatgut))
                                       : gruppeMit(sgSaatgut, Richtung::Abgabe);
        zeile = [r](Abschnittsdruck& d, const Posten& b) { tv::ZeileDrucken(d.seite(), saatgutzeile(b, r)); };
        summen = hpSumme(r);
        break;
    }
    case Leguminosen:
        a.titel = QStringLiteral("Nährstoffzufuhr durch N-Bindung aus Leguminosen");
        a.layout = layoutLeguminosen();
        // Only an N total, at 252 mm; legume items have no P column.
        a.summenzeile = {{0, 252}};
        filter = gruppe(sgLeguminosen);
        summen = [](const Posten& b) { return np(b.werte.HP_N_Zufuhr, 0); };
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            // The unit follows the legume's reference: per dt of the harvest
            // under "Menge", per ha under "Fläche".
            const bool jeDt = b.IsLegumPauschal == 0;
            tv::ZeileDrucken(d.seite(),
                             {Zelle::name(b.StoffName, 94), Zelle::links(QuelleText(b.herkunft()), 107),
                              Zelle::links(jeDt ? QStringLiteral("kg N/dt") : QStringLiteral("kg N/ha"), 119),
                              Zelle::rechts(f1(b.zeile.HP_Zugang), jeDt ? 183 : 166),
                              Zelle::rechts(f2(b.zeile.HP_N_Netto), 200), Zelle::rechts(f1(b.werte.HP_N_Zufuhr), 252)});
        };
        break;
    case TierZukauf:
    case TierVerkauf: {
        const Richtung r = p == TierZukauf ? Richtung::Zufuhr : Richtung::Abgabe;
        a.titel = r == Richtung::Zufuhr ? QStringLiteral("Nährstoffzufuhr aus Zukauf von Tieren")
                                        : QStringLiteral("Nährstoffabgabe aus Verkauf von Tieren");
        a.layout = layoutTiere(r);
        // Subgroup 1 feeds the animal purchase and sale pages; subgroup 2 of the same group feeds
        // the animal-product page.
        filter = [mit = gruppeMit(sgTiere, r)](const Posten& b) { return mit(b) && b.StoffUnterGruppeNr == 1; };
        zeile = [r](Abschnittsdruck& d, const Posten& b) { tv::ZeileDrucken(d.seite(), tierzeile(b, r)); };
        summen = hpSumme(r);
        break;
    }
    case TierProdukte:
        a.titel = QStringLiteral("Nährstoffabgabe durch tierische Erzeugnisse");
        a.layout = layoutTierProdukte();
        // No quantity test here, so a product item without any quantity still prints a line.
        filter = [](const Posten& b) { return b.zeile.StoffGruppeNr == sgTiere && b.StoffUnterGruppeNr == 2; };
        summen = [](const Posten& b) {
            // Eggs carry their figures in the by-product columns, so their total uses NP_N_Abfuhr
            // and NP_P_Abfuhr; other products use the HP figures.
            return b.StoffNr == StoffNrEier ? np(b.werte.NP_N_Abfuhr, b.werte.NP_P_Abfuhr)
                                            : np(b.werte.HP_N_Abfuhr, b.werte.HP_P_Abfuhr);
        };
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            Tabellenzeile z{Zelle::name(b.StoffName, 125), Zelle::links(QuelleText(b.herkunft()), 138)};
            const PostenZeile& x = b.zeile;
            const PostenWerte& w = b.werte;
            // Eggs print NP_Abgang at 206 mm under the thousand-eggs caption; other products print
            // HP_Abgang at 185 mm under t FM.
            if (b.StoffNr == StoffNrEier)
                z.insert(z.end(), {Zelle::links(QStringLiteral("1000 Stück"), 150), Zelle::rechts(f1(x.NP_Abgang), 206),
                                   Zelle::rechts(f2(x.NP_N_Netto), 229), Zelle::rechts(f2(x.NP_P), 252),
                                   Zelle::rechts(f1(w.NP_N_Abfuhr), 270), Zelle::rechts(f1(w.NP_P_Abfuhr), 288)});
            else
                z.insert(z.end(), {Zelle::links(QStringLiteral("t FM"), 150), Zelle::rechts(f1(x.HP_Abgang), 185),
                                   Zelle::rechts(f2(x.HP_N_Netto), 229), Zelle::rechts(f2(x.HP_P), 252),
                                   Zelle::rechts(f1(w.HP_N_Abfuhr), 270), Zelle::rechts(f1(w.HP_P_Abfuhr), 288)});
            tv::ZeileDrucken(d.seite(), z);
        };
        break;
    case FutterZufuhr:
    case FutterAbgabe: {
        const Richtung r = p == FutterZufuhr ? Richtung::Zufuhr : Richtung::Abgabe;
        if (r == Richtung::Zufuhr) {
            a.titel = QStringLiteral("Nährstoffzufuhr aus Substraten/Futter");
        } else {
            a.titel = QStringLiteral("Nährstoffabgabe aus Substraten/Futter");
            // Only the Abgabe section sets its own continuation title.
            a.fortsetzungstitel = QStringLiteral("Nährstoffabgabe von Substraten/Futter");
        }
        a.layout = layoutFutter(r);
        filter = [r](const Posten& b) {
            // Items are chosen by istFutter() rather than by a StoffGruppeNr comparison, plus a
            // positive quantity in the direction.
            return b.istFutter() && (r == Richtung::Zufuhr ? b.zeile.HP_Zugang : b.zeile.HP_Abgang) > 0.0;
        };
        zeile = standard(r);
        summen = hpSumme(r);
        break;
    }
    case Verluste:
        a.titel = QStringLiteral("unvermeidliche Verluste/erforderliche Zuschläge");
        a.layout = layoutVerluste();
        filter = gruppe(sgVerluste);
        // Losses enter with the sign of the item calculation: negative.
        summen = hpSumme(Richtung::Abgabe);
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            const PostenZeile& x = b.zeile;
            // Category and reason take the place of source and kind; the quantity is HP_Abgang,
            // right-aligned at 212 mm.
            tv::ZeileDrucken(d.seite(), {Zelle::links(b.StoffName, 9), Zelle::links(b.KATEGORIE_JAHR, 97),
                                         Zelle::name(b.Hinweis, 61, 133), Zelle::rechts(f1(x.HP_Abgang), 212),
                                         Zelle::rechts(f2(x.HP_N_Netto), 232), Zelle::rechts(f2(x.HP_P), 252),
                                         Zelle::rechts(f1(b.werte.HP_N_Abfuhr), 270),
                                         Zelle::rechts(f1(b.werte.HP_P_Abfuhr), 288)});
        };
        break;
    default:
        if (!filter)
            return a;
    }

    // Every page that reaches this call has filter, zeile and summen set, either from the group
    // table or from a case above.
    tv::AbschnittSaetze(a, posten_, filter, zeile, summen);
    return a;
}

// Draws from the two grid texts in raster_, not from posten_, so the summary shows the figures as
// the window's grids hold them.
void Stoffstrombericht::ZusammenfassungAufbauen(tv::Berichtslauf& lauf) const
{
    tv::Seitenaufbau& s = lauf.seite;
    tv::Zusammenfassungskopf(lauf, QStringLiteral("Stoffstrombilanz für das Düngejahr ")
                                       + QString::number(kopf_.Duengejahr));

    // Balance table: two heading rows and eighteen rows of 6 mm.
    s.Rechteck(6, 34, 284, 120);
    s.HLinie(6, 40, 284);
    // Eighteen rules at 46.01, 52.01 up to 148.01 mm, one above each body row.
    for (int k = 0; k <= 17; ++k)
        s.HLinie(6, 46.01 + 6 * k, 284);
    for (double x : {13, 126, 141, 156, 260, 275})
        s.VLinie(x, 34, 120);
    s.SetzeSchrift(10, true, Tahoma);
    const std::pair<const char*, double> kopf[] = {{"Zufuhr", 62},  {"N", 133.5}, {"P", 148.5},
                                                   {"Abfuhr", 200.5}, {"N", 267.5}, {"P", 282.5}};
    for (const auto& [text, x] : kopf)
        s.TextMittig(QString::fromUtf8(text), x, 35.01, 0);
    s.SetzeSchrift(10, false, Tahoma);
    for (double x : {133.5, 148.5, 267.5, 282.5})
        s.TextMittig(QStringLiteral("in kg"), x, 41.01, 0);
    // Grid rows 2 to 19 fill the eighteen body rows, and rows 0 and 1 of raster_.bilanz are not
    // printed. For example, i 0 reads row 2 at y 46.5.
    for (int i = 0; i <= 17; ++i) {
        const int r = i + 2;
        s.TextRechtsXY(tv::Rastertext(raster_.bilanz, r, 0), 12, 46.5 + 6 * i, 0, 0);
        s.TextLinks(tv::Rastertext(raster_.bilanz, r, 1), 14);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 2), 140);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 3), 155);
        s.TextLinks(tv::Rastertext(raster_.bilanz, r, 4), 157);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 5), 274);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 6), 289);
    }

    // Three-year table: heading rows, three years and the farm mean.
    s.Rechteck(6, 162, 284, 36);
    for (double x : {13.0, 46.0, 67.0, 79.0, 98.0, 121.0, 144.0, 167.0, 221.01, 244.01, 267.01})
        s.VLinie(x, 162, 36);
    for (double y : {168.0, 174.0, 180.0, 186.0, 192.01})
        s.HLinie(6, y, 284);
    s.SetzeSchrift(10, true, Tahoma);
    s.TextXY(QStringLiteral("Mehrjähriger betrieblicher Nährstoffvergleich, gleitender Mittelwert für Stickstoff und "
                            "Phosphor"),
             8, 156, 0, 0);
    const std::pair<const char*, double> vkopf[] = {
        {"Bezugsjahr", 56.5}, {"LF", 73},       {"GV", 88},
        {"Zufuhr", 109},      {"Abgabe", 132},  {"Differenz", 155},
        {"zulässiger Bilanzwert", 192}, {"Zufuhr", 236}, {"Abgabe", 257}, {"Differenz", 278}};
    for (const auto& [text, x] : vkopf)
        s.TextMittig(QString::fromUtf8(text), x, 163, 0);
    s.SetzeSchrift(10, false, Tahoma);
    // Pauschal175 states the figures per ha and any other mode per farm, as in "kg N/Betrieb".
    const QString bezug =
        raster_.modus == Bilanzwertmodus::Pauschal175 ? QStringLiteral("ha") : QStringLiteral("Betrieb");
    const QString gv = QStringLiteral("GV/") + bezug;
    const QString n = QStringLiteral("kg N/") + bezug;
    const QString p = QStringLiteral("kg P/") + bezug;
    const std::tuple<QString, double, double> einheiten[] = {
        {QStringLiteral("ha"), 73, 169}, {gv, 88, 169},  {n, 109, 169},      {n, 132, 169},      {n, 155, 169.01},
        {n, 192, 169},                   {p, 233.01, 169}, {p, 256.01, 169}, {p, 278, 169}};
    for (const auto& [text, x, y] : einheiten)
        s.TextMittig(text, x, y, 0);

    // The three years print in rows at y 175, 181 and 187.
    const std::pair<const char*, const char*> zeilen[] = {{"1.", "Vorjahr 2"}, {"2.", "Vorjahr 1"}, {"3.", "Bezugsjahr"}};
    for (int i = 0; i < 3; ++i) {
        s.TextRechtsXY(QString::fromUtf8(zeilen[i].first), 12, 175 + 6 * i, 0, 0);
        s.TextLinks(QString::fromUtf8(zeilen[i].second), 14);
    }
    // The area column of the mean row ends 1 mm further right.
    const double rechts[] = {77, 96, 119, 142, 165, 200, 242, 265, 288};
    // Grid rows 2 to 4 hold the three years. Column 2 is centred at 56 mm, and columns 3 to 11 are
    // right-aligned at rechts[c - 3].
    for (int i = 0; i < 3; ++i) {
        const int r = i + 2;
        s.TextMittig(tv::Rastertext(raster_.vergleich, r, 2), 56, 175 + 6 * i, 0);
        for (int c = 3; c <= 11; ++c)
            s.TextRechts(tv::Rastertext(raster_.vergleich, r, c), rechts[c - 3]);
    }
    s.TextXY(QStringLiteral("Betriebsdurchschnitt"), 14, 192.5, 0, 0);
    s.SetzeSchrift(10, true);
    // Row 5 of the comparison grid is the farm mean, printed bold.
    for (int c = 3; c <= 11; ++c)
        s.TextRechts(tv::Rastertext(raster_.vergleich, 5, c), c == 3 ? 78 : rechts[c - 3]);
}

} // namespace Stoffstrom
