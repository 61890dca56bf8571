/*
 * Lays out the printed permitted nitrogen value as a report template of nine pages: a cover sheet,
 * seven table sections and the summary. The two readers load rows from the database and compute
 * each row's figures once. The constructor takes those rows, recomputes the value from exactly
 * them and keeps it for the summary. SeiteAufbauen sends each page number to the cover, the
 * summary or a section from Abschnitt, after first telling the window which sub-page holds that
 * page's data. Each section pairs a row filter, a line printer and a per-row sum for the shared
 * section printer.
 */
#include "material_flow_balance/ZulBilanzwertbericht.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/data/Datenmenge.h"

using tv::Abschnittsdruck;
using tv::Spaltentext;
using tv::Tabellenlayout;
using tv::Zelle;

namespace Stoffstrom {

namespace {

// Forwards to the shared number formats so the cell lists stay short.
QString f1(double x)
{
    return FormatZahl1(x);
}

QString f2(double x)
{
    return FormatZahl2(x);
}

// Column lines and captions go in as given; each caption and unit pairs a text with its horizontal
// position.
Tabellenlayout layout(std::vector<double> linien, std::vector<Spaltentext> kopf, std::vector<Spaltentext> einheiten)
{
    Tabellenlayout l;
    l.spaltenlinien = std::move(linien);
    l.ueberschriften = std::move(kopf);
    l.einheiten = std::move(einheiten);
    return l;
}

// Substrates, digestates and applied fertilisers share frame and columns;
// only the first caption differs.
Tabellenlayout layoutSubstrate(const QString& ersteSpalte)
{
    // Five column lines separate the six captions; the rows place their cells at 200, 217, 234,
    // 252 and 288 inside these columns.
    return layout({168, 202, 219, 236, 254},
                  {{ersteSpalte, 9},
                   {QStringLiteral("zugeführte Menge"), 169},
                   {QStringLiteral("N-Gehalt"), 203.5},
                   {QStringLiteral("N-Zufuhr"), 221},
                   {QStringLiteral("N-Verluste"), 237},
                   {QStringLiteral("anrechenb. Verlust"), 256}},
                  {{QStringLiteral("(t FM)"), 169},
                   {QStringLiteral("(kg/t FM)"), 203.5},
                   {QStringLiteral("(kg N)"), 221},
                   {QStringLiteral("(%)"), 237},
                   {QStringLiteral("(kg N)"), 256}});
}

Tabellenlayout layoutTierVerluste()
{
    // Two-line captions are split across the caption and unit rows, as "Tiere/" over "Stallplätze"
    // and "Haltungs-" over "tage".
    return layout({142, 168, 185, 202, 219, 254},
                  {{QStringLiteral("Tierart"), 9},
                   {QStringLiteral("Haltungsart"), 144},
                   {QStringLiteral("Tiere/"), 169},
                   {QStringLiteral("Haltungs-"), 187},
                   {QStringLiteral("Verlust"), 204},
                   {QStringLiteral("Stall-/Lagerverlust"), 219.6},
                   {QStringLiteral("Verlust Weidehaltung"), 256}},
                  {{QStringLiteral("Stallplätze"), 169},
                   {QStringLiteral("tage"), 187},
                   {QStringLiteral("(%)"), 204},
                   {QStringLiteral("(kg N)"), 221},
                   {QStringLiteral("(kg N)"), 256}});
}

Tabellenlayout layoutGrobfutterTier()
{
    return layout({142, 161, 184, 219, 254},
                  {{QStringLiteral("Tierart"), 9},
                   {QStringLiteral("Bezugs-"), 144},
                   {QStringLiteral("Tiere/"), 162},
                   {QStringLiteral("N-Aufnahme/Einheit"), 185},
                   {QStringLiteral("N-Aufnahme gesamt"), 220},
                   {QStringLiteral("N-Verlust (10%)"), 256}},
                  {{QStringLiteral("einheit"), 144},
                   {QStringLiteral("Stallplätze"), 162},
                   {QStringLiteral("(kg N/a)"), 185},
                   {QStringLiteral("(kg N/a)"), 220},
                   {QStringLiteral("(kg N)"), 256}});
}

Tabellenlayout layoutGrobfutterSaldo()
{
    // The caption row names the balance twice, once in tonnes of fresh matter and once in kg N, as
    // the units row tells apart.
    return layout({134, 151, 168, 202, 219, 254},
                  {{QStringLiteral("Grobfutterart"), 9},
                   {QStringLiteral("Zufuhr"), 137},
                   {QStringLiteral("Abfuhr"), 153},
                   {QStringLiteral("Saldo Abfuhr-Zufuhr"), 170},
                   {QStringLiteral("N-Gehalt"), 203},
                   {QStringLiteral("Saldo Abfuhr-Zufuhr"), 220.6},
                   {QStringLiteral("Verlust (10%)"), 256}},
                  {{QStringLiteral("(t FM)"), 137},
                   {QStringLiteral("(t FM)"), 153},
                   {QStringLiteral("(t FM)"), 170},
                   {QStringLiteral("(kg/t FM)"), 203},
                   {QStringLiteral("(kg N)"), 220},
                   {QStringLiteral("(kg N)"), 256}});
}

Tabellenlayout layoutUebersicht()
{
    // The summary has a single column line and no units row.
    Tabellenlayout l =
        layout({254}, {{QStringLiteral("Beschreibung"), 9}, {QStringLiteral("Wert in kg N/Betrieb "), 256}}, {});
    l.vorschub = 5; // of the captions' 10-point line height
    return l;
}

std::array<double, 3> n(double wert)
{
    // Sections with one summed column put their amount first; the other two sums stay 0.
    return {wert, 0.0, 0.0};
}

// Default sum line: sum 0 placed at 288, the position of the amount cells.
const std::vector<tv::Summenspalte> SummeWert{{0, 288}};

} // namespace

std::vector<ZbwTierposten> ZbwTierpostenLesen(tv::DbConnection& con, qint64 betrieb, int jahr, double gfZuschlag)
{
    std::vector<ZbwTierposten> tiere;
    // All groups are read, not only own livestock, so the sections filter by GruppenNr 7
    // themselves; the roughage surcharge goes into each row's figures, so GFTierVerluste is
    // printed as computed here.
    JahreszeilenLesen(
        con, QStringLiteral("select * from GabenEntzuege where BetriebsNr = :BNr and Jahr = :Jahr order by ID"), betrieb,
        jahr, [&](const tv::DbDataSet& ds) {
            ZbwTierposten t;
            t.ID = ds.fieldByName(QStringLiteral("ID")).asInteger();
            t.GruppenNr = int(ds.fieldByName(QStringLiteral("GruppenNr")).asInteger());
            t.zeile = TierhaltungZeileLesen(ds);
            t.werte = TierhaltungBerechnen(t.zeile, gfZuschlag);
            t.Kultur = ds.fieldByName(QStringLiteral("Kultur")).asString();
            t.KATEGORIE_JAHR = ds.fieldByName(QStringLiteral("KATEGORIE_JAHR")).asString();
            tiere.push_back(std::move(t));
        });
    return tiere;
}

std::vector<ZbwDuengerposten> ZbwDuengerpostenLesen(tv::DbConnection& con, qint64 betrieb, int jahr)
{
    std::vector<ZbwDuengerposten> duenger;
    // Rows of both sources are read together; the two application pages split them by Quelle.
    JahreszeilenLesen(
        con, QStringLiteral("select * from AusbringeungDMeigene where BetriebsNr = :BNr and Jahr = :Jahr order by ID"),
        betrieb, jahr, [&](const tv::DbDataSet& ds) {
            ZbwDuengerposten d;
            d.ID = ds.fieldByName(QStringLiteral("ID")).asInteger();
            d.zeile = DuengerZeileLesen(ds);
            d.werte = DuengerBerechnen(d.zeile);
            d.Kultur = ds.fieldByName(QStringLiteral("Kultur")).asString();
            duenger.push_back(std::move(d));
        });
    return duenger;
}

ZulBilanzwertbericht::ZulBilanzwertbericht(tv::Berichtskopf kopf, std::vector<ZbwTierposten> tiere,
                                           std::vector<SsbBerichtsposten> posten,
                                           std::vector<ZbwDuengerposten> duenger)
    : kopf_(std::move(kopf))
    , tiere_(std::move(tiere))
    , posten_(std::move(posten))
    , duenger_(std::move(duenger))
{
    // The summary computes the value from the rows the sections list, so
    // their sums and its lines agree.
    ZulBilanzwertEingaben e;
    e.Ackerland = kopf_.Ackerland;
    e.Gruenland = kopf_.Gruenland;
    e.GFFlaecheAckerfutter = kopf_.GFFlaecheAckerfutter;
    e.GFFlaecheGruenland = kopf_.GFFlaecheGruenland;
    // Only own livestock enters the value, as in the database reader's GruppenNr 7 query.
    for (const ZbwTierposten& t : tiere_)
        if (t.GruppenNr == 7)
            e.tiere.push_back(t.zeile);
    // All items are passed; the computation itself picks the biogas and roughage ones.
    for (const SsbBerichtsposten& b : posten_)
        e.posten.push_back(b.zeile);
    for (const ZbwDuengerposten& d : duenger_)
        e.duenger.push_back(d.zeile);
    wert_ = ZulBilanzwertBerechnen(e);
}

tv::Seitenkopf ZulBilanzwertbericht::Kopf() const
{
    return {kopf_.Betriebsname + QLatin1Char(' ') + QString::number(kopf_.Duengejahr),
            QStringLiteral("zulässiger Bilanzwert")};
}

// Pages without a sub-page, such as the cover sheet, give -1; both application pages map to
// sub-page 5.
int ZulBilanzwertbericht::Unterseite(int p)
{
    switch (p) {
    case TierVerluste: return 0;
    case Substrate: return 1;
    case Gaerreste: return 2;
    case GrobfutterTier: return 3;
    case GrobfutterSaldo: return 4;
    case AufbringungEigen:
    case AufbringungAufgenommen: return 5;
    case Uebersicht: return 6;
    default: return -1;
    }
}

void ZulBilanzwertbericht::SeiteAufbauen(tv::Berichtslauf& lauf, int p) const
{
    // The window is told before the page is built, and only when a listener is set and the page
    // has a sub-page.
    if (unterseiteZeigen && Unterseite(p) >= 0)
        unterseiteZeigen(Unterseite(p));
    // Every other page is a section; a number outside the enum gets Abschnitt's default, which
    // sets no rows.
    if (p == Deckblatt)
        tv::DeckblattAufbauen(lauf.seite, DeckblattDaten());
    else if (p == Uebersicht)
        UebersichtAufbauen(lauf);
    else
        tv::AbschnittDrucken(lauf, Abschnitt(p));
}

tv::Deckblatt ZulBilanzwertbericht::DeckblattDaten() const
{
    return StoffstromDeckblatt(kopf_, QStringLiteral("Berechnung des zulässigen Bilanzwertes für Stickstoff"),
                               QStringLiteral("zur Erstellung einer"));
}

// Fills title, layout and sum line for page p and registers the rows with a filter, a line printer
// and a per-row sum through tv::AbschnittSaetze.
tv::Abschnitt ZulBilanzwertbericht::Abschnitt(int p) const
{
    tv::Abschnitt a;
    // Set first so each section sums one column unless it overrides this, as the livestock section
    // does.
    a.summenzeile = SummeWert;
    // Every section names its rows itself, as the permitted value counts
    // them; nothing is left from the page drawn before.
    switch (p) {
    case TierVerluste:
        a.titel = QStringLiteral("N-Stall-/Lagerungs-/Weidehaltungsverluste in tierhaltenden Betrieben");
        a.layout = layoutTierVerluste();
        // Two sums here: stable and storage losses as sum 0 at 252 and pasture losses as sum 1 at
        // 288, filled by the first two entries of the third lambda.
        a.summenzeile = {{0, 252}, {1, 288}};
        tv::AbschnittSaetze<ZbwTierposten>(
            a, tiere_, [](const ZbwTierposten& t) { return t.GruppenNr == 7; },
            [](Abschnittsdruck& d, const ZbwTierposten& t) {
                // One entry per form of husbandry; x is the position of its amount cell, 252 for
                // the two stable forms and 270 for pasture.
                struct Haltung {
                    const char* name;
                    double tiere, tage, prozent, menge, x;
                };
                const TierhaltungZeile& z = t.zeile;
                const TierhaltungWerte& w = t.werte;
                const Haltung haltungen[] = {
                    {"Festmisthaltung", z.FestmistTiere, z.FestmistTage, z.N_VerlusteFestmistStall,
                     w.N_VerlustmengeStalldung, 252},
                    {"Güllehaltung", z.GuelleTiere, z.GuelleTage, z.N_VerlusteGuelleStall, w.N_VerlustmengeGuelle, 252},
                    {"Weidehaltung", z.WeideTiere, z.WeideTage, z.N_VerlusteWeide, w.N_VerlustMengeWeide, 270},
                };
                // A form of husbandry without animals or days prints no line;
                // its amounts still count (they are 0).
                for (const Haltung& h : haltungen) {
                    // Also skips negative counts or days, since both must be greater than 0.
                    if (!(h.tiere > 0 && h.tage > 0))
                        continue;
                    tv::ZeileDrucken(d.seite(),
                                     {Zelle::name(t.Kultur, 132), Zelle::links(QString::fromUtf8(h.name), 144),
                                      Zelle::rechts(f1(h.tiere), 183), Zelle::rechts(f1(h.tage), 200),
                                      Zelle::rechts(f1(h.prozent), 217), Zelle::rechts(f1(h.menge), h.x)});
                }
            },
            [](const ZbwTierposten& t) {
                // Solid manure and slurry losses add up to the stable sum; pasture losses go to
                // the second sum.
                return std::array<double, 3>{t.werte.N_VerlustmengeStalldung + t.werte.N_VerlustmengeGuelle,
                                             t.werte.N_VerlustMengeWeide, 0.0};
            });
        break;
    case Substrate:
    case Gaerreste: {
        // One branch serves both biogas pages. The flag picks the filter, the loss percentage (V5P
        // or BiogasVerlust) and the counted amount (F_NAnrechnung or N_NettoBiogas), the same
        // figures Par_19 and Par_20 sum. A plant substrate is listed on both pages.
        const bool substrate = p == Substrate;
        a.titel = substrate ? QStringLiteral("N-Verluste bei der Lagerung von pflanzlichen Gärsubstraten in "
                                             "Biogasbetrieben")
                            : QStringLiteral("N-Verluste bei der Lagerung von Gärrückständen in Biogasbetrieben");
        a.layout = layoutSubstrate(substrate ? QStringLiteral("pflanzliches Substrat") : QStringLiteral("Substrat"));
        tv::AbschnittSaetze<SsbBerichtsposten>(
            a, posten_,
            [substrate](const SsbBerichtsposten& b) {
                return substrate ? IstPflanzlichesGaersubstrat(b.zeile) : IstBiogaseinsatz(b.zeile);
            },
            [substrate](Abschnittsdruck& d, const SsbBerichtsposten& b) {
                const PostenWerte& w = b.werte;
                tv::ZeileDrucken(d.seite(), {Zelle::name(b.StoffName, 178), Zelle::rechts(f1(b.zeile.HP_Zugang), 200),
                                             Zelle::rechts(f1(b.zeile.HP_N_Netto), 217),
                                             Zelle::rechts(f2(w.Ges_N_Zufuhr), 234),
                                             Zelle::rechts(f2(substrate ? w.V5P : b.zeile.BiogasVerlust), 252),
                                             Zelle::rechts(f1(substrate ? w.F_NAnrechnung : w.N_NettoBiogas), 288)});
            },
            [substrate](const SsbBerichtsposten& b) {
                return n(substrate ? b.werte.F_NAnrechnung : b.werte.N_NettoBiogas);
            });
        break;
    }
    case GrobfutterTier:
    case GrobfutterSaldo: {
        // The surcharge of the year record at the time of printing.
        a.titel = QStringLiteral("Stickstoffverluste bei der Lagerung von Grobfutter (Zuschlag für nicht verwertete "
                                 "Futtermengen: ")
                  + f1(kopf_.GFZuschlagProzent) + QStringLiteral("%)");
        // Animal rows are own livestock that eats roughage, the same selection the livestock term
        // of Par_23 uses.
        if (p == GrobfutterTier) {
            a.layout = layoutGrobfutterTier();
            tv::AbschnittSaetze<ZbwTierposten>(
                a, tiere_, [](const ZbwTierposten& t) { return t.GruppenNr == 7 && t.zeile.IsGrobfutterfresser; },
                [](Abschnittsdruck& d, const ZbwTierposten& t) {
                    tv::ZeileDrucken(d.seite(),
                                     {Zelle::name(t.Kultur, 132), Zelle::links(t.KATEGORIE_JAHR, 144),
                                      Zelle::rechts(f1(t.werte.TierDurchschnitt), 183),
                                      Zelle::rechts(f2(t.zeile.GF_N), 217), Zelle::rechts(f2(t.werte.GF_N_Ges), 252),
                                      Zelle::rechts(f2(t.werte.GFTierVerluste), 288)});
                },
                [](const ZbwTierposten& t) { return n(t.werte.GFTierVerluste); });
        } else {
            a.layout = layoutGrobfutterSaldo();
            // Roughage items by group, each counting its GF_NAnrechnung as the item term of Par_23
            // does.
            tv::AbschnittSaetze<SsbBerichtsposten>(
                a, posten_, [](const SsbBerichtsposten& b) { return b.zeile.StoffGruppeNr == sgGrobfutter; },
                [](Abschnittsdruck& d, const SsbBerichtsposten& b) {
                    const PostenZeile& z = b.zeile;
                    const PostenWerte& w = b.werte;
                    tv::ZeileDrucken(d.seite(), {Zelle::name(b.StoffName, 133), Zelle::rechts(f1(z.HP_Zugang), 150),
                                                 Zelle::rechts(f1(z.HP_Abgang), 167), Zelle::rechts(f1(w.GF_Saldo), 201),
                                                 Zelle::rechts(f1(z.HP_N_Netto), 218),
                                                 Zelle::rechts(f1(w.GF_NAbfuhr), 253),
                                                 Zelle::rechts(f1(w.GF_NAnrechnung), 288)});
                },
                [](const SsbBerichtsposten& b) { return n(b.werte.GF_NAnrechnung); });
        }
        break;
    }
    case AufbringungEigen:
    case AufbringungAufgenommen: {
        // The page picks the source; a fertiliser row with any other source appears on neither
        // page and counts in neither part.
        const int quelle = p == AufbringungEigen ? dqBetriebseigen : dqAufgenommen;
        a.titel = quelle == dqBetriebseigen
                      ? QStringLiteral("N-Verluste bei der Aufbringung von betriebseigenen organischen Düngemitteln")
                      : QStringLiteral("N-Verluste bei der Aufbringung von aufgenommenen organischen Düngemitteln");
        // Same frame as the biogas pages; the first column prints the row's Kultur.
        a.layout = layoutSubstrate(QStringLiteral("Düngemittel"));
        tv::AbschnittSaetze<ZbwDuengerposten>(
            a, duenger_, [quelle](const ZbwDuengerposten& x) { return x.zeile.Quelle == quelle; },
            [](Abschnittsdruck& d, const ZbwDuengerposten& x) {
                tv::ZeileDrucken(d.seite(), {Zelle::name(x.Kultur, 178), Zelle::rechts(f1(x.zeile.Menge), 200),
                                             Zelle::rechts(f1(x.zeile.N_Brutto), 217),
                                             Zelle::rechts(f2(x.werte.N_Aufbringung), 234),
                                             Zelle::rechts(f2(x.zeile.N_VerlusteAusbring), 252),
                                             Zelle::rechts(f1(x.werte.Aufbringverlust), 288)});
            },
            [](const ZbwDuengerposten& x) { return n(x.werte.Aufbringverlust); });
        break;
    }
    default:
        break;
    }
    return a;
}

void ZulBilanzwertbericht::UebersichtAufbauen(tv::Berichtslauf& lauf) const
{
    // The summary draws its own caption row instead of going through the section printer.
    tv::Tabellenkopf(lauf, layoutUebersicht(), QStringLiteral("Berechnung des zulässigen Stickstoff-Bilanzwertes des "
                                                              "Betriebes"));
    tv::Seitenaufbau& s = lauf.seite;
    const QStringList& zeilen = ZulBilanzwertZeilen();
    // Line i prints Par_(17 + i), so the nine captions and numbers 17 to 25 stay paired; i = 8 is
    // the bold total Par_25.
    for (int i = 0; i < zeilen.size(); ++i) {
        const int par = 17 + i;
        // The sum in bold.
        s.SetzeSchrift(9, par == 25);
        // The amounts come from wert_, recomputed in the constructor, not from the values stored
        // in the year record.
        tv::ZeileDrucken(s, {Zelle::name(zeilen[i], 240), Zelle::rechts(f1(wert_.wert(par)), 288)});
        s.NaechsteZeile();
    }
    // Counts the summary page in the run's page number.
    ++lauf.SeitenNr;
}

} // namespace Stoffstrom
