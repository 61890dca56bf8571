/*
 * Reads a farm's nutrient items for one year and lays out the field-balance report that prints
 * them. FlBerichtspostenLesen loads the rows in ID order and attaches the figures that
 * FlPostenBerechnen derives with the roughage surcharge; the report object owns those items, the
 * header and the window's grid texts. SeiteAufbauen sends each page number to the cover page, the
 * summary page or a section. Abschnitt gives every section its title, column layout, item filter,
 * line printer and totals, then runs tv::AbschnittSaetze over all items. The summary page prints
 * the grid texts as given and recomputes nothing from the items.
 */
#include "field_balance/Flaechenbilanzbericht.h"

#include "field_balance/Naehrstoffvergleich.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/data/Datenmenge.h"

#include <cmath>
#include <functional>
#include <memory>

using tv::Abschnittsdruck;
using tv::Spaltentext;
using tv::Summenspalte;
using tv::Tabellenlayout;
using tv::Zelle;

namespace {

// Font family of the summary page's tables; the footnote font at the end of that page is set
// without a family.
const QString Tahoma = QStringLiteral("Tahoma");

// Computed figures may be empty; an empty one prints as zero and adds zero to a section total.
double w(const FlPostenWerte::Wert& wert)
{
    return wert.value_or(0.0);
}

// One decimal, used for quantities, areas, loss rates and the nutrient totals.
QString f1(double x)
{
    return FormatZahl1(x);
}

// Two decimals, used for per-unit contents and the cover page's areas.
QString f2(double x)
{
    return FormatZahl2(x);
}

// The share of one printed line of a two-line manure item (own or pass-through
// quantity times a content); the item's own figure covers both lines.
double anteil(double menge, double gehalt)
{
    // Multiplies in long double and rounds once to double. For example, an own quantity of 12.5 t
    // at 4.2 kg/t puts 52.5 kg on that line.
    return double(static_cast<long double>(menge) * gehalt);
}

// --- table layouts: column rules, captions at y 32, units at y 40

// The three nutrient columns at 238, 256 and 274 mm ("N-" + wort, ...) with
// their "(kg)" units, after the layout's own columns.
Tabellenlayout layout(std::vector<double> linien, std::vector<Spaltentext> kopf, std::vector<Spaltentext> einheiten,
                      const QString& wort = {})
{
    // Without a word no nutrient columns are added; the legume layout passes none and lists its
    // single N-Zufuhr column itself.
    if (!wort.isEmpty()) {
        // With "Zufuhr" this appends the captions N-Zufuhr, P-Zufuhr and K-Zufuhr at 238, 256 and
        // 274, each over a "(kg)" unit; the row cells of these columns end at 252, 270 and 288.
        for (const auto& [naehrstoff, x] : {std::pair{"N-", 238.0}, std::pair{"P-", 256.0}, std::pair{"K-", 274.0}}) {
            kopf.push_back({QLatin1String(naehrstoff) + wort, x});
            einheiten.push_back({QStringLiteral("(kg)"), x});
        }
    }
    // spaltenlinien holds the x positions of the vertical rules; captions and units are placed by
    // their own x.
    Tabellenlayout l;
    l.spaltenlinien = std::move(linien);
    l.ueberschriften = std::move(kopf);
    l.einheiten = std::move(einheiten);
    return l;
}

// Rules shared by the manure, other-fertiliser and crop-product layouts. The giveaway layout moves
// the rules at 134, 151 and 168 two millimetres to the left, so its rows pass 147 and 164 where
// these pass 149 and 166.
const std::vector<double> RahmenDuenger{88, 100, 134, 151, 168, 185, 202, 219, 236, 254, 272};

// Mineral fertiliser has no gross-N or loss columns, so its first rule sits at 122 and its
// quantity and contents line up with the columns at 170 to 221.
Tabellenlayout layoutMineralduenger()
{
    std::vector<Spaltentext> k{{QStringLiteral("Mineraldünger"), 9}, {QStringLiteral("Quelle"), 123},
                               {QStringLiteral("Düngerart"), 135},     {QStringLiteral("Menge"), 170},
                               {QStringLiteral("N-Gehalt"), 187},      {QStringLiteral("P-Gehalt"), 204},
                               {QStringLiteral("K-Gehalt"), 221}};
    std::vector<Spaltentext> e{{QStringLiteral("(dt)"), 170},
                               {QStringLiteral("(kg/dt)"), 187},
                               {QStringLiteral("(kg/dt)"), 204},
                               {QStringLiteral("(kg/dt)"), 221}};
    return layout({122, 134, 168, 185, 202, 219, 236, 254, 272}, k, e, QStringLiteral("Zufuhr"));
}

// ersteSpalte is "Düngemittel" for bought manure and other organic fertilisers and "Stoff" for
// other substances; both print through duengerzeile at 149 and 166.
Tabellenlayout layoutDuengerZufuhr(const QString& ersteSpalte)
{
    std::vector<Spaltentext> k{{ersteSpalte, 9},
                               {QStringLiteral("Quelle"), 89.5},
                               {QStringLiteral("Düngerart"), 102},
                               {QStringLiteral("Menge"), 136},
                               {QStringLiteral("N-brutto"), 153},
                               {QStringLiteral("N-Verluste"), 168.8},
                               {QStringLiteral("N-netto"), 187},
                               {QStringLiteral("P-Gehalt"), 204},
                               {QStringLiteral("K-Gehalt"), 221}};
    std::vector<Spaltentext> e{{QStringLiteral("(t)"), 136},    {QStringLiteral("(kg/t)"), 153},
                               {QStringLiteral("(%)"), 170},    {QStringLiteral("(kg/t)"), 187},
                               {QStringLiteral("(kg/t)"), 204}, {QStringLiteral("(kg/t)"), 221}};
    return layout(RahmenDuenger, k, e, QStringLiteral("Zufuhr"));
}

// Same columns as the intake layout, with the quantity, gross-N and loss columns two millimetres
// further left and its own loss caption.
Tabellenlayout layoutDuengerAbgabe()
{
    std::vector<Spaltentext> k{{QStringLiteral("Düngemittel"), 9},
                               {QStringLiteral("Quelle"), 89.5},
                               {QStringLiteral("Düngerart"), 102},
                               {QStringLiteral("Menge"), 134},
                               {QStringLiteral("N-brutto"), 151},
                               {QStringLiteral("korr.N-Verl."), 166.8},
                               {QStringLiteral("N-netto"), 187},
                               {QStringLiteral("P-Gehalt"), 204},
                               {QStringLiteral("K-Gehalt"), 221}};
    std::vector<Spaltentext> e{{QStringLiteral("(t)"), 134},    {QStringLiteral("(kg/t)"), 151},
                               {QStringLiteral("(%)"), 168},    {QStringLiteral("(kg/t)"), 187},
                               {QStringLiteral("(kg/t)"), 204}, {QStringLiteral("(kg/t)"), 221}};
    return layout({88, 100, 132, 149, 166, 185, 202, 219, 236, 254, 272}, k, e, QStringLiteral("Abfuhr"));
}

// Area and yield take the places of gross N and loss; the nutrient columns read Abfuhr.
Tabellenlayout layoutPflanzlErzeugnisse()
{
    std::vector<Spaltentext> k{{QStringLiteral("Fruchtart"), 9}, {QStringLiteral("Quelle"), 89.5},
                               {QStringLiteral("Produkt"), 102}, {QStringLiteral("Fläche"), 136},
                               {QStringLiteral("Ertrag"), 153},  {QStringLiteral("Menge"), 170},
                               {QStringLiteral("N-Gehalt"), 187}, {QStringLiteral("P-Gehalt"), 204},
                               {QStringLiteral("K-Gehalt"), 221}};
    std::vector<Spaltentext> e{{QStringLiteral("(ha)"), 136},    {QStringLiteral("(dt/ha)"), 153},
                               {QStringLiteral("(dt)"), 170},    {QStringLiteral("(kg/dt)"), 187},
                               {QStringLiteral("(kg/dt)"), 204}, {QStringLiteral("(kg/dt)"), 221}};
    return layout(RahmenDuenger, k, e, QStringLiteral("Abfuhr"));
}

// Losses print a quantity and three per-unit amounts; the nutrient columns read Verlust.
Tabellenlayout layoutVerluste()
{
    std::vector<Spaltentext> k{{QStringLiteral("Verlustkategorie"), 9}, {QStringLiteral("Einheit"), 121},
                               {QStringLiteral("Menge"), 161},            {QStringLiteral("N-Menge"), 178},
                               {QStringLiteral("P-Menge"), 198},          {QStringLiteral("K-Menge"), 218}};
    std::vector<Spaltentext> e{{QStringLiteral("(Einheit)"), 161},
                               {QStringLiteral("(kg/Einheit)"), 177},
                               {QStringLiteral("(kg/Einheit)"), 197},
                               {QStringLiteral("(kg/Einheit)"), 217}};
    return layout({119, 159, 176, 196, 216, 236, 254, 272}, k, e, QStringLiteral("Verlust"));
}

// The captions "Tiere/" and "Haltungs-" continue on the unit line as "Stallplätze" and "tage";
// zufuhr picks whether the nutrient columns read Zufuhr or Abfuhr.
Tabellenlayout layoutTierhaltung(bool zufuhr)
{
    std::vector<Spaltentext> k{{QStringLiteral("Tierart"), 9},    {QStringLiteral("Haltungsart"), 144},
                               {QStringLiteral("Tiere/"), 169},   {QStringLiteral("Haltungs-"), 187},
                               {QStringLiteral("N-brutto"), 204}, {QStringLiteral("N-Verluste"), 219.6}};
    std::vector<Spaltentext> e{{QStringLiteral("Stallplätze"), 169},
                               {QStringLiteral("tage"), 187},
                               {QStringLiteral("(kg)"), 204},
                               {QStringLiteral("(%)"), 221}};
    return layout({142, 168, 185, 202, 219, 236, 254, 272}, k, e, zufuhr ? QStringLiteral("Zufuhr") : QStringLiteral("Abfuhr"));
}

// Three intake columns in kg per year come before the nutrient columns, which read Abfuhr.
Tabellenlayout layoutGrobfutterAufnahme()
{
    std::vector<Spaltentext> k{{QStringLiteral("Tierart"), 9},    {QStringLiteral("Bezugs-"), 144},
                               {QStringLiteral("Tiere/"), 162},   {QStringLiteral("Aufnahme"), 185.5},
                               {QStringLiteral("Aufnahme"), 202.5}, {QStringLiteral("Aufnahme"), 219.5}};
    std::vector<Spaltentext> e{{QStringLiteral("einheit"), 144},
                               {QStringLiteral("Stallplätze"), 162},
                               {QStringLiteral("(kg N/a)"), 187},
                               {QStringLiteral("(kg P/a)"), 204},
                               {QStringLiteral("(kg K/a)"), 221}};
    return layout({142, 161, 184, 202, 219, 236, 254, 272}, k, e, QStringLiteral("Abfuhr"));
}

// One layout serves bought and given-away roughage; only the nutrient captions change with zufuhr.
Tabellenlayout layoutGrobfutter(bool zufuhr)
{
    std::vector<Spaltentext> k{{QStringLiteral("Futter"), 9},     {QStringLiteral("Quelle"), 157.5},
                               {QStringLiteral("Menge"), 170},    {QStringLiteral("N-Gehalt"), 187},
                               {QStringLiteral("P-Gehalt"), 204}, {QStringLiteral("K-Gehalt"), 221}};
    std::vector<Spaltentext> e{{QStringLiteral("(t FM)"), 170},
                               {QStringLiteral("(kg/t FM)"), 187},
                               {QStringLiteral("(kg/t FM)"), 204},
                               {QStringLiteral("(kg/t FM)"), 221}};
    return layout({156, 168, 185, 202, 219, 236, 254, 272}, k, e, zufuhr ? QStringLiteral("Zufuhr") : QStringLiteral("Abfuhr"));
}

Tabellenlayout layoutLeguminosen()
{
    // The last rule is at 236, so there are no rules at 254 or 272 and no P or K column beside
    // N-Zufuhr at 238.
    return layout({116, 128, 151, 168, 185, 236},
                  {{QStringLiteral("Fruchtart"), 9},
                   {QStringLiteral("Quelle"), 117.5},
                   {QStringLiteral("Bezugseinheit"), 129.5},
                   {QStringLiteral("Fläche"), 153},
                   {QStringLiteral("Menge"), 170},
                   {QStringLiteral("N-Bindung"), 187},
                   {QStringLiteral("N-Zufuhr"), 238}},
                  {{QStringLiteral("(ha)"), 153},
                   {QStringLiteral("(dt)"), 170},
                   {QStringLiteral("(kg/Bezugseinheit)"), 187},
                   {QStringLiteral("(kg)"), 238}});
}

// --- rows

// N, P and K in the three last columns, one decimal.
void nutzwerte(tv::Tabellenzeile& z, double n, double p, double k)
{
    // The x values are right edges, the same as the SummeNPK total positions, so each total sits
    // under its column.
    z.push_back(Zelle::rechts(f1(n), 252));
    z.push_back(Zelle::rechts(f1(p), 270));
    z.push_back(Zelle::rechts(f1(k), 288));
}

// The contents columns of the manure and fertiliser layouts (2 and 3).
struct Duengerzeile {
    // menge, nBrutto, verlust and nNetto fill the quantity, gross-N, loss and net-N columns; n, p
    // and k are the line's nutrient totals.
    double menge, nBrutto, verlust, nNetto;
    double n, p, k;
};

// P and K contents come from the item itself. Only the quantity and gross-N edges move: 149 and
// 166 under RahmenDuenger, 147 and 164 under the giveaway layout.
tv::Tabellenzeile duengerzeile(const FlBerichtsposten& b, const Duengerzeile& d, double xMenge, double xBrutto)
{
    tv::Tabellenzeile z{Zelle::name(b.Kultur, 79),
                        Zelle::links(QuelleText(b.posten.Herkunft_Nr), 89.5),
                        Zelle::links(b.D_Kuerzel, 102),
                        Zelle::rechts(f1(d.menge), xMenge),
                        Zelle::rechts(f2(d.nBrutto), xBrutto),
                        Zelle::rechts(f1(d.verlust), 183),
                        Zelle::rechts(f2(d.nNetto), 200),
                        Zelle::rechts(f2(b.posten.P_H), 217),
                        Zelle::rechts(f2(b.posten.K_H), 234)};
    nutzwerte(z, d.n, d.p, d.k);
    return z;
}

// One housing kind of a livestock item with its intake and giveaway figures; aufAbgabeseite is
// false only for pasture, and abgegeben marks manure recorded as sold.
struct Haltung {
    const char* name;
    double tiere, tage;
    FlPostenWerte::Wert brutto, verlust;
    FlPostenWerte::Wert zuN, zuP, zuK;
    FlPostenWerte::Wert abN, abP, abK;
    bool abgegeben;
    bool aufAbgabeseite;
};

// Always three kinds in fixed order: solid manure, slurry, pasture. Pasture has no giveaway
// figures and takes its loss rate from the stored item, not from the computed figures.
std::vector<Haltung> haltungen(const FlBerichtsposten& b)
{
    const FlPosten& p = b.posten;
    const FlPostenWerte& x = b.werte;
    // The loss rate printed is the one the line's figures used: the stall
    // loss for manure given away, else the stall-and-field loss.
    return {
        {"Festmisthaltung", p.FestmistTiere, p.FestmistTage, x.N_BruttoFestmist, x.N_VerlustTierFestmist,
         x.N_ZufuhrFestmist, x.P_ZufuhrFestmist, x.K_ZufuhrFestmist, x.N_AbfuhrFestmist, x.P_AbfuhrFestmist,
         x.K_AbfuhrFestmist, p.FestMistVerkauft, true},
        {"Güllehaltung", p.GuelleTiere, p.GuelleTage, x.N_BruttoGuelle, x.N_VerlustTierGuelle, x.N_ZufuhrGuelle,
         x.P_ZufuhrGuelle, x.K_ZufuhrGuelle, x.N_AbfuhrGuelle, x.P_AbfuhrGuelle, x.K_AbfuhrGuelle, p.GuelleVerkauft,
         true},
        {"Weidehaltung", p.WeideTiere, p.WeideTage, x.N_BruttoWeide, p.N_VerlusteWeide, x.N_ZufuhrWeide,
         x.P_ZufuhrWeide, x.K_ZufuhrWeide, {}, {}, {}, false, false},
    };
}

void tierhaltungZeilen(tv::Seitenaufbau& s, const FlBerichtsposten& b, bool zufuhr)
{
    for (const Haltung& h : haltungen(b)) {
        // A kind needs both animals and days. For example, 40 slurry places with 0 days print no
        // slurry line; a negative count is skipped as well.
        if (!(h.tiere > 0 && h.tage > 0))
            continue;
        // The giveaway section shows only solid manure or slurry marked sold; the intake section
        // shows every kind that passed the check above, sold or not.
        if (!zufuhr && !(h.aufAbgabeseite && h.abgegeben))
            continue;
        tv::Tabellenzeile z{Zelle::name(b.Kultur, 132),
                            Zelle::links(QString::fromUtf8(h.name), 144),
                            Zelle::rechts(f1(h.tiere), 183),
                            Zelle::rechts(f1(h.tage), 200),
                            Zelle::rechts(f1(w(h.brutto)), 217),
                            Zelle::rechts(f1(w(h.verlust)), 234)};
        // Intake lines show the kind's intake figures and giveaway lines its giveaway figures;
        // gross N and the loss rate are the same on both.
        if (zufuhr)
            nutzwerte(z, w(h.zuN), w(h.zuP), w(h.zuK));
        else
            nutzwerte(z, w(h.abN), w(h.abP), w(h.abK));
        tv::ZeileDrucken(s, z);
    }
}

using Posten = FlBerichtsposten;
using Filter = std::function<bool(const Posten&)>;

// Empty figures read as zero, in the order N, P, K.
std::array<double, 3> npk(const FlPostenWerte::Wert& n, const FlPostenWerte::Wert& p, const FlPostenWerte::Wert& k)
{
    return {w(n), w(p), w(k)};
}

// Totals entries 0, 1 and 2 (N, P, K) under the right edges that nutzwerte uses.
const std::vector<Summenspalte> SummeNPK{{0, 252}, {1, 270}, {2, 288}};

// Appends the roughage surcharge to a title: the percentage as FormatZahl1 writes it, followed by
// "%)".
QString zuschlagTitel(const char* anfang, double prozent)
{
    return QString::fromUtf8(anfang) + QStringLiteral(" (Zuschlag für nicht verwertete Futtermengen: ")
           + FormatZahl1(prozent) + QStringLiteral("%)");
}

} // namespace

QString BewirtschaftungsformText(int oekoGruppe)
{
    // Only 0 reads as organic; any other value, negative ones included, prints konventionell.
    return oekoGruppe == 0 ? QStringLiteral("ökologisch") : QStringLiteral("konventionell");
}

// Returns one entry per row of the farm and year, in ID order; no matching rows give an empty
// vector.
std::vector<FlBerichtsposten> FlBerichtspostenLesen(tv::DbConnection& con, int betriebsNr, int jahr,
                                                    double gfZuschlag)
{
    tv::DbDataSet ds;
    ds.setConnection(&con);
    ds.setCommandText(QStringLiteral("select * from GabenEntzuege where BetriebsNr = :BNr and Jahr = :Jahr order by ID"));
    ds.parameters().parameter(QStringLiteral("BNr")).wert = betriebsNr;
    ds.parameters().parameter(QStringLiteral("Jahr")).wert = jahr;
    ds.open();
    std::vector<FlBerichtsposten> posten;
    // recordCount only sizes the reservation; the loop below decides how many items there are.
    posten.reserve(std::size_t(ds.recordCount()));
    // Both helpers read the data set's current row, so they are valid only inside the loop.
    auto text = [&](const char* feld) { return ds.fieldByName(QLatin1String(feld)).asString(); };
    auto zahl = [&](const char* feld) { return ds.fieldByName(QLatin1String(feld)).asFloat(); };
    for (ds.first(); !ds.eof(); ds.next()) {
        FlBerichtsposten b;
        // The stored fields come first because FlPostenBerechnen derives the figures from them and
        // from the surcharge.
        b.posten = FlPostenAusDatensatz(ds);
        b.werte = FlPostenBerechnen(b.posten, gfZuschlag);
        // Text and numeric fields kept beside the item for printing.
        b.Kultur = text("Kultur");
        b.D_Kuerzel = text("D_Kuerzel");
        b.PRODUKT_2 = text("PRODUKT_2");
        b.KATEGORIE_JAHR = text("KATEGORIE_JAHR");
        b.FlaecheNP = zahl("FlaecheNP");
        b.HP_Ertrag = zahl("HP_Ertrag");
        b.NP_Ertrag = zahl("NP_Ertrag");
        // A value of 0 makes a legume line per dt; any other value makes it per ha.
        b.IsLegumPauschal = int(ds.fieldByName(QStringLiteral("IsLegumPauschal")).asInteger());
        b.IsGrobfutterfresser = ds.fieldByName(QStringLiteral("IsGrobfutterfresser")).asBoolean();
        posten.push_back(std::move(b));
    }
    ds.close();
    return posten;
}

// Takes its inputs by value and moves them in, so the report owns everything it prints and does
// not depend on the caller's copies.
Flaechenbilanzbericht::Flaechenbilanzbericht(FlBerichtskopf kopf, std::vector<FlBerichtsposten> posten,
                                             FlRastertexte raster)
    : kopf_(std::move(kopf))
    , posten_(std::move(posten))
    , raster_(std::move(raster))
{
}

tv::Seitenkopf Flaechenbilanzbericht::Kopf() const
{
    // Page header: the farm name and the fertiliser year, then the report name.
    return {kopf_.Betriebsname + QLatin1Char(' ') + QString::number(kopf_.Duengejahr), QStringLiteral("Flächenbilanz")};
}

void Flaechenbilanzbericht::SeiteAufbauen(tv::Berichtslauf& lauf, int p) const
{
    // Deckblatt and Zusammenfassung are fixed page numbers; every other number is treated as a
    // section, and Abschnitt returns an empty section for a number it does not know.
    if (p == Deckblatt)
        tv::DeckblattAufbauen(lauf.seite, DeckblattDaten());
    else if (p == Zusammenfassung)
        ZusammenfassungAufbauen(lauf);
    else
        tv::AbschnittDrucken(lauf, Abschnitt(p));
}

tv::Deckblatt Flaechenbilanzbericht::DeckblattDaten() const
{
    // Starts from the shared farm-and-year cover and adds the field-balance texts, the logo at x
    // 230 with a width of 58, and the two roughage areas with two decimals.
    tv::Deckblatt b = tv::DeckblattBetriebUndJahr(kopf_);
    b.logoX = 230;
    b.logoBreite = 58;
    b.zeile36 = QStringLiteral("Erfassung nach Düngeverordnung");
    b.zeile40 = QStringLiteral("zur Berechnung des Nährstoffvergleichs auf Basis einer");
    b.titel44 = QStringLiteral("Flächenbilanz");
    b.blocktitel = QStringLiteral("davon Grobfutterfläche für Wiederkäuer");
    b.blockLinks = QStringLiteral("Feldfutter (ha)");
    b.blockLinksWert = f2(kopf_.GFFlaecheAckerfutter);
    b.blockRechts = QStringLiteral("Grünland/Dauergrünland (ha)");
    b.blockRechtsWert = f2(kopf_.GFFlaecheGruenland);
    b.bewirtschaftung = BewirtschaftungsformText(kopf_.OEKO_GRUPPE);
    b.erstellungsdatum = tv::Datumstext(kopf_.ErstellungsDatum);
    return b;
}

tv::Abschnitt Flaechenbilanzbericht::Abschnitt(int p) const
{
    tv::Abschnitt a;
    // Every section names its own filter on the year's items; nothing is
    // left from the page drawn before.
    auto gruppe = [](int g) { return [g](const Posten& b) { return b.posten.GruppenNr == g; }; };
    // Each case sets filter, zeile and summen. summenzeile starts as N, P and K, and only the
    // legume case narrows it.
    Filter filter;
    std::function<void(Abschnittsdruck&, const Posten&)> zeile;
    std::function<std::array<double, 3>(const Posten&)> summen;
    a.summenzeile = SummeNPK;
    // Section totals of one item come from the whole-item removal or intake figures, not from the
    // per-line shares.
    auto abfuhr = [](const Posten& b) { return npk(b.werte.N_Ges_Abfuhr, b.werte.P_Ges_Abfuhr, b.werte.K_Ges_Abfuhr); };
    auto zufuhr = [](const Posten& b) { return npk(b.werte.N_Ges_Zufuhr, b.werte.P_Ges_Zufuhr, b.werte.K_Ges_Zufuhr); };
    // Shared by other organic fertilisers and other substances: one line per item, with the loss
    // from the spreading loss, net N from the item's content, and totals from the computed intake.
    auto sonstDuenger = [](Abschnittsdruck& d, const Posten& b) {
        const FlPosten& p = b.posten;
        tv::ZeileDrucken(d.seite(), duengerzeile(b,
                                                 {p.Menge_HP, p.N_Brutto, p.N_VerlusteAusbring, p.N_H,
                                                  w(b.werte.N_Ges_Zufuhr), w(b.werte.P_Ges_Zufuhr),
                                                  w(b.werte.K_Ges_Zufuhr)},
                                                 149, 166));
    };

    switch (p) {
    // Group 1: each item prints its main product, then its by-product if it has one.
    case PflanzlErzeugnisse:
        a.titel = QStringLiteral("Nährstoffabfuhr durch pflanzliche Erzeugnisse");
        a.layout = layoutPflanzlErzeugnisse();
        filter = gruppe(1);
        summen = abfuhr;
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            const FlPosten& p = b.posten;
            const FlPostenWerte& x = b.werte;
            const QString quelle = QuelleText(p.Herkunft_Nr);
            tv::Tabellenzeile haupt{Zelle::name(b.Kultur, 79),          Zelle::links(quelle, 89.5),
                                    Zelle::links(QStringLiteral("Hauptprodukt"), 102),
                                    Zelle::rechts(f1(p.FlaecheHP), 149), Zelle::rechts(f1(b.HP_Ertrag), 166),
                                    Zelle::rechts(f1(p.Menge_HP), 183),  Zelle::rechts(f2(p.N_H), 200),
                                    Zelle::rechts(f2(p.P_H), 217),       Zelle::rechts(f2(p.K_H), 234)};
            // The main line shows the main product's removal; the section total adds the whole
            // item's removal instead.
            nutzwerte(haupt, w(x.N_H_Abfuhr), w(x.P_H_Abfuhr), w(x.K_H_Abfuhr));
            tv::ZeileDrucken(d.seite(), haupt);
            // Umbruch gets the section title; when it returns false, the by-product line is left
            // out.
            if (!d.Umbruch(QStringLiteral("Nährstoffabfuhr durch Pflanzliche Erzeugnisse")))
                return;
            // A zero or negative by-product quantity leaves the main-product line on its own.
            if (!(p.Menge_NP > 0))
                return;
            tv::Tabellenzeile neben{Zelle::name(b.Kultur, 79),          Zelle::links(quelle, 89.5),
                                    Zelle::links(b.PRODUKT_2, 102),      Zelle::rechts(f1(b.FlaecheNP), 149),
                                    Zelle::rechts(f1(b.NP_Ertrag), 166), Zelle::rechts(f1(p.Menge_NP), 183),
                                    Zelle::rechts(f2(p.N_N), 200),       Zelle::rechts(f2(p.P_N), 217),
                                    Zelle::rechts(f2(p.K_N), 234)};
            nutzwerte(neben, w(x.N_N_Abfuhr), w(x.P_N_Abfuhr), w(x.K_N_Abfuhr));
            tv::ZeileDrucken(d.seite(), neben);
        };
        break;
    case Leguminosen:
        a.titel = QStringLiteral("Nährstoffzufuhr durch N-Bindung aus Leguminosen");
        a.layout = layoutLeguminosen();
        // Only N is totalled, at the N-Zufuhr column.
        a.summenzeile = {{0, 252}};
        filter = gruppe(2);
        summen = [](const Posten& b) { return std::array<double, 3>{w(b.werte.N_Ges_Zufuhr), 0, 0}; };
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            // IsLegumPauschal 0 means per dt: the amount goes under Menge and the area column
            // stays blank. Otherwise the line is per ha with the amount under Fläche, so a value
            // of 1 with Menge_HP 12.5 prints 12.5 under Fläche and kg N/ha.
            const bool jeDt = b.IsLegumPauschal == 0;
            const QString menge = f1(b.posten.Menge_HP);
            // The N-Zufuhr cell is rounded to whole kg by nearbyint (ties to even in the default
            // mode, so 186.5 gives 186) and printed with one decimal; the section total adds the
            // unrounded value.
            tv::ZeileDrucken(d.seite(),
                             {Zelle::links(b.Kultur, 9), Zelle::links(QuelleText(b.posten.Herkunft_Nr), 117.5),
                              Zelle::links(jeDt ? QStringLiteral("kg N/dt") : QStringLiteral("kg N/ha"), 129.5),
                              Zelle::rechts(jeDt ? QString() : menge, 166), Zelle::rechts(jeDt ? menge : QString(), 183),
                              Zelle::rechts(f2(b.posten.N_H), 200),
                              Zelle::rechts(f1(std::nearbyint(w(b.werte.N_Ges_Zufuhr))), 252)});
        };
        break;
    case Mineralduenger:
        a.titel = QStringLiteral("Nährstoffzufuhr aus Mineraldüngern");
        a.layout = layoutMineralduenger();
        // Group 3: quantity and contents per dt, with totals taken straight from the computed
        // intake.
        filter = gruppe(3);
        summen = zufuhr;
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            const FlPosten& p = b.posten;
            tv::Tabellenzeile z{Zelle::name(b.Kultur, 113),       Zelle::links(QuelleText(p.Herkunft_Nr), 123),
                                Zelle::links(b.D_Kuerzel, 135),    Zelle::rechts(f1(p.Menge_HP), 183),
                                Zelle::rechts(f2(p.N_H), 200),     Zelle::rechts(f2(p.P_H), 217),
                                Zelle::rechts(f2(p.K_H), 234)};
            nutzwerte(z, w(b.werte.N_Ges_Zufuhr), w(b.werte.P_Ges_Zufuhr), w(b.werte.K_Ges_Zufuhr));
            tv::ZeileDrucken(d.seite(), z);
        };
        break;
    case WirtschaftsduengerZufuhr:
        a.titel = QStringLiteral("Nährstoffzufuhr aus betriebsfremden Wirtschaftsdüngern tierischer Herkunft");
        a.layout = layoutDuengerZufuhr(QStringLiteral("Düngemittel"));
        // MengeODGesamt > 0 of a group 4 row.
        filter = [](const Posten& b) {
            // An item with 0 t of its own and 5 t passed through still qualifies and prints only
            // the pass-through line; the pass-through quantity also appears in the giveaway
            // section.
            return b.posten.GruppenNr == 4 && b.posten.Menge_HP + b.posten.Menge_HP_AbfuhrZukauf > 0.0;
        };
        summen = zufuhr;
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            const FlPosten& p = b.posten;
            // Own quantity: spreading loss and net N content. For example, 10 t at N_H 4.0 gives
            // 40 kg N on this line.
            if (p.Menge_HP > 0) {
                tv::ZeileDrucken(d.seite(), duengerzeile(b,
                                                         {p.Menge_HP, p.N_Brutto, p.N_VerlusteAusbring, p.N_H,
                                                          anteil(p.Menge_HP, p.N_H), anteil(p.Menge_HP, p.P_H),
                                                          anteil(p.Menge_HP, p.K_H)},
                                                         149, 166));
                // If Umbruch returns false, the pass-through line is not printed for this item.
                if (!d.Umbruch())
                    return;
            }
            // Passed-through manure has no loss, its net equals its gross, and its N totals use
            // the gross content. For example, 5 t at N_Brutto 6.0 gives 30 kg N.
            if (p.Menge_HP_AbfuhrZukauf > 0) {
                const double m = p.Menge_HP_AbfuhrZukauf;
                tv::ZeileDrucken(d.seite(), duengerzeile(b,
                                                         {m, p.N_Brutto, 0, p.N_Brutto, anteil(m, p.N_Brutto),
                                                          anteil(m, p.P_H), anteil(m, p.K_H)},
                                                         149, 166));
                // The result is not needed here, since the item has no more lines.
                d.Umbruch();
            }
        };
        break;
    case WirtschaftsduengerAbgabe:
        a.titel = QStringLiteral("Teil 1 Nährstoffabgabe aus Wirtschaftsdüngern tierischer Herkunft (Abfuhr aus "
                                 "eigener Tierhaltung/sonstige Abfuhr)");
        a.layout = layoutDuengerAbgabe();
        // MengeODGesamtAbfuhr > 0 of a group 4 row.
        filter = [](const Posten& b) {
            return b.posten.GruppenNr == 4 && b.posten.Menge_HP_Abfuhr + b.posten.Menge_HP_AbfuhrZukauf > 0.0;
        };
        summen = abfuhr;
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            const FlPosten& p = b.posten;
            // Own giveaway: the loss column shows N_VerlustInvers and the N totals use N_N instead
            // of N_H; the pass-through line below matches the intake section's.
            if (p.Menge_HP_Abfuhr > 0) {
                const double m = p.Menge_HP_Abfuhr;
                tv::ZeileDrucken(d.seite(), duengerzeile(b,
                                                         {m, p.N_Brutto, w(b.werte.N_VerlustInvers), p.N_N,
                                                          anteil(m, p.N_N), anteil(m, p.P_H), anteil(m, p.K_H)},
                                                         147, 164));
                if (!d.Umbruch())
                    return;
            }
            if (p.Menge_HP_AbfuhrZukauf > 0) {
                const double m = p.Menge_HP_AbfuhrZukauf;
                tv::ZeileDrucken(d.seite(), duengerzeile(b,
                                                         {m, p.N_Brutto, 0, p.N_Brutto, anteil(m, p.N_Brutto),
                                                          anteil(m, p.P_H), anteil(m, p.K_H)},
                                                         147, 164));
                d.Umbruch();
            }
        };
        break;
    case TierhaltungAbgabe:
        a.titel = QStringLiteral("Teil 2 Nährstoffabgabe aus  eigener Tierhaltung");
        // Same group 7 items as the intake section, but printing only solid manure or slurry
        // marked sold.
        a.layout = layoutTierhaltung(false);
        filter = gruppe(7);
        summen = abfuhr;
        zeile = [](Abschnittsdruck& d, const Posten& b) { tierhaltungZeilen(d.seite(), b, false); };
        break;
    case SonstOrgDuenger:
        a.titel = QStringLiteral("Nährstoffzufuhr aus sonstigen organischen Düngemitteln");
        a.layout = layoutDuengerZufuhr(QStringLiteral("Düngemittel"));
        filter = gruppe(5);
        summen = zufuhr;
        zeile = sonstDuenger;
        break;
    case SonstStoffe:
        a.titel = QStringLiteral("Nährstoffzufuhr aus sonstigen Stoffen");
        // Same line printer as group 5, with "Stoff" as the first caption.
        a.layout = layoutDuengerZufuhr(QStringLiteral("Stoff"));
        filter = gruppe(6);
        summen = zufuhr;
        zeile = sonstDuenger;
        break;
    case TierhaltungZufuhr:
        a.titel = QStringLiteral("Nährstoffzufuhr aus eigener Tierhaltung");
        a.layout = layoutTierhaltung(true);
        filter = gruppe(7);
        summen = zufuhr;
        zeile = [](Abschnittsdruck& d, const Posten& b) { tierhaltungZeilen(d.seite(), b, true); };
        break;
    case GrobfutterAufnahme:
        // The title and the continuation title carry the same surcharge percentage from the
        // header.
        a.titel = zuschlagTitel("Nährstoffaufnahme von Wiederkäuern aus Grobfutter", kopf_.GFZuschlagProzent);
        a.fortsetzungstitel = zuschlagTitel("Nährstoffaufnahme durch Grobfutterfresser", kopf_.GFZuschlagProzent);
        a.layout = layoutGrobfutterAufnahme();
        // Group 7 items print here only when flagged as roughage eaters; other livestock items
        // print nothing in this section.
        filter = [](const Posten& b) { return b.posten.GruppenNr == 7 && b.IsGrobfutterfresser; };
        summen = [](const Posten& b) { return npk(b.werte.GF_N_Ges, b.werte.GF_P_Ges, b.werte.GF_K_Ges); };
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            const FlPosten& p = b.posten;
            // KATEGORIE_JAHR fills the Bezugseinheit column and the animal average fills the
            // Tiere/Stallplätze column.
            tv::Tabellenzeile z{Zelle::name(b.Kultur, 132),       Zelle::links(b.KATEGORIE_JAHR, 144),
                                Zelle::rechts(f1(b.werte.TierDurchschnitt), 183),
                                Zelle::rechts(f2(p.GF_N), 200),    Zelle::rechts(f2(p.GF_P), 217),
                                Zelle::rechts(f2(p.GF_K), 234)};
            nutzwerte(z, w(b.werte.GF_N_Ges), w(b.werte.GF_P_Ges), w(b.werte.GF_K_Ges));
            tv::ZeileDrucken(d.seite(), z);
        };
        break;
    case GrobfutterZufuhr:
    case GrobfutterAbfuhr: {
        // One code path serves bought and given-away roughage; zu picks the quantity, the captions
        // and the figures.
        const bool zu = p == GrobfutterZufuhr;
        a.titel = zuschlagTitel(zu ? "Nährstoffzufuhr aus erworbenem Grobfutter"
                                   : "Nährstoffabfuhr aus abgegebenem Grobfutter",
                                kopf_.GFZuschlagProzent);
        a.layout = layoutGrobfutter(zu);
        filter = [zu](const Posten& b) {
            // Group 8 items with a positive quantity on the chosen side; an item with both
            // quantities prints in both sections.
            return b.posten.GruppenNr == 8 && (zu ? b.posten.GF_ZU : b.posten.GF_AB) > 0;
        };
        summen = [zu](const Posten& b) {
            const FlPostenWerte& x = b.werte;
            return zu ? npk(x.GFUTTER_N_ZU, x.GFUTTER_P_ZU, x.GFUTTER_K_ZU)
                      : npk(x.GFUTTER_N_AB, x.GFUTTER_P_AB, x.GFUTTER_K_AB);
        };
        // The line captures a copy of summen, so its nutrient columns are the very figures the
        // section total adds.
        zeile = [summen, zu](Abschnittsdruck& d, const Posten& b) {
            const FlPosten& p = b.posten;
            tv::Tabellenzeile z{Zelle::name(b.Kultur, 141), Zelle::links(QuelleText(p.Herkunft_Nr), 157.5),
                                Zelle::rechts(f1(zu ? p.GF_ZU : p.GF_AB), 183), Zelle::rechts(f2(p.N_H), 200),
                                Zelle::rechts(f2(p.P_H), 217), Zelle::rechts(f2(p.K_H), 234)};
            const std::array<double, 3> nutz = summen(b);
            nutzwerte(z, nutz[0], nutz[1], nutz[2]);
            tv::ZeileDrucken(d.seite(), z);
        };
        break;
    }
    case Verluste:
        a.titel = QStringLiteral("unvermeidliche Verluste/erforderliche Zuschläge");
        a.fortsetzungstitel = a.titel + QLatin1Char(' ');
        a.layout = layoutVerluste();
        // Group 9: Kultur names the loss category and KATEGORIE_JAHR its unit.
        filter = gruppe(9);
        summen = zufuhr;
        zeile = [](Abschnittsdruck& d, const Posten& b) {
            const FlPosten& p = b.posten;
            // Contents of losses carry one decimal.
            tv::Tabellenzeile z{Zelle::links(b.Kultur, 9),      Zelle::links(b.KATEGORIE_JAHR, 121),
                                Zelle::rechts(f1(p.FlaecheHP), 172), Zelle::rechts(f1(p.N_H), 194),
                                Zelle::rechts(f1(p.P_H), 214),   Zelle::rechts(f1(p.K_H), 234)};
            // Totals come from the computed intake figures, like the other intake sections.
            nutzwerte(z, w(b.werte.N_Ges_Zufuhr), w(b.werte.P_Ges_Zufuhr), w(b.werte.K_Ges_Zufuhr));
            tv::ZeileDrucken(d.seite(), z);
        };
        break;
    default:
        // An unknown section number returns a section with only the N, P, K totals layout set and
        // no items run through it.
        return a;
    }

    // Runs the chosen filter, line printer and totals over all items of the year; every known case
    // reaches here.
    tv::AbschnittSaetze(a, posten_, filter, zeile, summen);
    return a;
}

void Flaechenbilanzbericht::ZusammenfassungAufbauen(tv::Berichtslauf& lauf) const
{
    // Prints the window's grid texts rather than figures from the items, so the page shows the
    // texts exactly as passed in.
    tv::Seitenaufbau& s = lauf.seite;
    tv::Zusammenfassungskopf(lauf, QStringLiteral("Betrieblicher Nährstoffvergleich für das Düngejahr ")
                                       + QString::number(kopf_.Duengejahr));

    // Result table: twelve rows 7 mm high.
    s.Rechteck(6, 34, 284, 91);
    // Below the 7 mm caption row and the "in kg" row, eleven rows hold grid rows 2 to 12; the
    // frame ends at 125, which is 34 plus 13 rows of 7.
    for (int i = 0; i < 12; ++i)
        s.HLinie(6, 41 + 7 * i, 284);
    // Columns: a narrow one from 6 to 13, intake text to 111, intake N, P and K 15 mm each to 156,
    // removal text to 245, then removal N, P and K to 290.
    for (double x : {13, 111, 126, 141, 156, 245, 260, 275})
        s.VLinie(x, 34, 91);
    s.SetzeSchrift(10, true, Tahoma);
    // Captions are centred on their columns; for example, 62 is the middle of 13 and 111.
    const std::pair<const char*, double> kopf[] = {{"Zufuhr auf die Gesamtfläche", 62}, {"N", 118.5}, {"P", 133.5},
                                                   {"K", 148.5}, {"Abfuhr von der Gesamtfläche", 200.5},
                                                   {"N", 252.5}, {"P", 267.5}, {"K", 282.5}};
    for (const auto& [text, x] : kopf)
        s.TextMittig(QString::fromUtf8(text), x, 35.5, 0);
    s.SetzeSchrift(10, false, Tahoma);
    for (double x : {118.5, 133.5, 148.5, 252.5, 267.5, 282.5})
        s.TextMittig(QStringLiteral("in kg"), x, 42.5, 0);
    // Grid rows 0 and 1 are not read, because the page draws its own caption rows.
    for (int i = 0; i <= 10; ++i) {
        const int r = i + 2;
        const double y = 49.5 + 7 * i;
        // The first cell sets the row's y; the other cells give only an x and stay on that line.
        s.TextRechtsXY(tv::Rastertext(raster_.bilanz, r, 0), 12, y, 0, 0);
        // Grid column 0 goes in the narrow first column, right-aligned at 12; columns 1 to 4 fill
        // the intake side and 5 to 8 the removal side.
        s.TextLinks(tv::Rastertext(raster_.bilanz, r, 1), 14);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 2), 125);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 3), 140);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 4), 155);
        s.TextLinks(tv::Rastertext(raster_.bilanz, r, 5), 157);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 6), 259);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 7), 274);
        s.TextRechts(tv::Rastertext(raster_.bilanz, r, 8), 289);
    }

    // Comparison table: heading rows, six years and the mean.
    s.Rechteck(6, 135, 284, 63);
    for (double x : {111, 125, 180, 235})
        s.VLinie(x, 135, 63);
    for (int i = 0; i < 8; ++i)
        s.HLinie(6, 142 + 7 * i, 284);
    s.SetzeSchrift(10, true, Tahoma);
    s.TextXY(Naehrstoffvergleich::lblMehrjaehrigerVergleich(), 8, 128, 0, 0);
    const std::pair<const char*, double> vkopf[] = {
        {"Bezugsjahr", 58.5}, {"Stickstoff", 152.5}, {"Phosphor", 207.5}, {"Kalium", 262.5}};
    for (const auto& [text, x] : vkopf)
        s.TextMittig(QString::fromUtf8(text), x, 136.5, 0);
    s.SetzeSchrift(10, false, Tahoma);
    s.TextMittig(QStringLiteral("Düngejahr und 2 Vorjahre"), 152.5, 143.5, 0);
    s.TextMittig(QStringLiteral("Düngejahr und 5 Vorjahre"), 207.5, 143.5, 0);
    s.TextMittig(QStringLiteral("Düngejahr und 5 Vorjahre"), 262.5, 143.5, 0);
    // Grid rows 2 to 7 are the six years; column 1 prints in the narrow column from 111 to 125.
    for (int i = 0; i <= 5; ++i) {
        const int r = i + 2;
        s.TextXY(tv::Rastertext(raster_.vergleich, r, 0), 8, 150.5 + 7 * i, 0, 0);
        s.TextRechts(tv::Rastertext(raster_.vergleich, r, 1), 124);
        s.TextRechts(tv::Rastertext(raster_.vergleich, r, 2), 155);
        s.TextRechts(tv::Rastertext(raster_.vergleich, r, 3), 210);
        s.TextRechts(tv::Rastertext(raster_.vergleich, r, 4), 265);
    }
    // Row 8 is the mean: its label is in normal type, its three values are bold, and its column 1
    // is not printed.
    s.TextXY(tv::Rastertext(raster_.vergleich, 8, 0), 8, 192.5, 0, 0);
    s.SetzeSchrift(10, true, Tahoma);
    s.TextRechts(tv::Rastertext(raster_.vergleich, 8, 2), 155);
    s.TextRechts(tv::Rastertext(raster_.vergleich, 8, 3), 210);
    s.TextRechts(tv::Rastertext(raster_.vergleich, 8, 4), 265);

    // Footnotes in 6 pt bold start at 199, just under the comparison table's bottom at 198, with
    // the second on the next line.
    s.SetzeSchrift(6, true);
    // The footnotes of the result page, word for word.
    s.TextXY(Naehrstoffvergleich::FussnoteKompost(), 8, 199, 0, 0);
    s.NaechsteZeileText(Naehrstoffvergleich::FussnoteStoffe());
}
