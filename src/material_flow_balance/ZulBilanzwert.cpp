/*
 * Computes the permitted nitrogen balance value of a farm and year and moves it into the year
 * record. ZulBilanzwertEingabenLesen reads the year's areas and three row sets.
 * ZulBilanzwertBerechnen runs each row through the item calculations and sums the eight parts plus
 * their total, and ZulBilanzwertErmitteln chains the two. ZulBilanzwertUebergeben then writes the
 * nine results, or empties them, in one edit of the year dataset. The printed report shares the
 * two biogas predicates and the line captions, so both select and label rows alike.
 */
#include "material_flow_balance/ZulBilanzwert.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

namespace Stoffstrom {

// A row is a biogas input only when it is flagged for biogas and belongs to the farm manure, other
// organic fertiliser or feed group; a flagged row of any other group is not counted.
bool IstBiogaseinsatz(const PostenZeile& p)
{
    const int g = p.StoffGruppeNr;
    return p.IsBiogas && (g == sgWirtschaftsduenger || g == sgSonstOrgDuenger || g == sgFutter);
}

// A subset of the biogas inputs, so a plant row adds to both Par_19 and Par_20.
bool IstPflanzlichesGaersubstrat(const PostenZeile& p)
{
    return IstBiogaseinsatz(p) && p.IstPflanzlich;
}

// Numbers outside 17 to 25 give 0; the transfer and the report summary only ask for 17 to 25.
double ZulBilanzwert::wert(int parNr) const
{
    switch (parNr) {
    case 17: return Par_17;
    case 18: return Par_18;
    case 19: return Par_19;
    case 20: return Par_20;
    case 21: return Par_21;
    case 22: return Par_22;
    case 23: return Par_23;
    case 24: return Par_24;
    case 25: return Par_25;
    default: return 0;
    }
}

ZulBilanzwert ZulBilanzwertBerechnen(const ZulBilanzwertEingaben& e)
{
    // Each part sums the figures the rows show on their sub-pages, except the
    // ruminants' roughage loss: it uses the unrounded average stock where the
    // sub-page shows the rounded one.
    long double stall = 0, weide = 0, grobfutterTiere = 0;
    for (const TierhaltungZeile& t : e.tiere) {
        // The surcharge argument is 0 because only the stable and pasture amounts are taken from
        // this result; the roughage loss is worked out below with its own surcharge.
        const TierhaltungWerte w = TierhaltungBerechnen(t, 0);
        stall += w.N_Stallverlustmenge;
        weide += w.N_VerlustMengeWeide;
        if (t.IsGrobfutterfresser) {
            // Animal days over 365 give the unrounded average stock, and 10 % of its yearly
            // roughage N is lost: 20 animals on solid manure for 365 days with GF_N 50 give 7300 /
            // 365 * 50 * 0.1 = 100 kg N.
            const long double tiertage = static_cast<long double>(t.FestmistTiere) * t.FestmistTage
                                         + static_cast<long double>(t.GuelleTiere) * t.GuelleTage
                                         + static_cast<long double>(t.WeideTiere) * t.WeideTage;
            grobfutterTiere += static_cast<double>(tiertage / 365.0L * t.GF_N * 0.1L);
        }
    }

    long double substrate = 0, gaerreste = 0, grobfutterSaldo = 0;
    // The three tests are independent, so one item can feed several parts.
    for (const PostenZeile& p : e.posten) {
        const PostenWerte w = PostenBerechnen(p);
        if (IstBiogaseinsatz(p))
            gaerreste += w.N_NettoBiogas;
        if (IstPflanzlichesGaersubstrat(p))
            substrate += w.F_NAnrechnung;
        if (p.StoffGruppeNr == sgGrobfutter)
            grobfutterSaldo += w.GF_NAnrechnung;
    }

    long double eigene = 0, aufgenommene = 0;
    // Rows of any other source count in neither part, and the loss is computed only for rows that
    // count.
    for (const DuengerZeile& d : e.duenger) {
        if (d.Quelle == dqBetriebseigen)
            eigene += DuengerBerechnen(d).Aufbringverlust;
        else if (d.Quelle == dqAufgenommen)
            aufgenommene += DuengerBerechnen(d).Aufbringverlust;
    }

    // Roughage surcharge for feed not taken up, from the grassland share of
    // the roughage area (as the year record's GFZuschlag).
    const long double zuschlag =
        1.15L + Dividiere(e.GFFlaecheGruenland, static_cast<long double>(e.GFFlaecheAckerfutter) + e.GFFlaecheGruenland)
                    * 0.1L;

    ZulBilanzwert z;
    // Example: 40 ha arable land and 20 ha grassland allow 60 * 50 = 3000 kg N.
    z.Par_17 = static_cast<double>((static_cast<long double>(e.Ackerland) + e.Gruenland) * 50);
    z.Par_18 = static_cast<double>(stall);
    z.Par_19 = static_cast<double>(substrate);
    z.Par_20 = static_cast<double>(gaerreste);
    z.Par_21 = static_cast<double>(eigene);
    z.Par_22 = static_cast<double>(aufgenommene);
    // The surcharge multiplies only the livestock term: 100 kg N from animals with 30 ha grassland
    // and 10 ha field forage gives 100 * (1.15 + 0.75 * 0.1) = 122.5, then the items'
    // GF_NAnrechnung is added unchanged.
    z.Par_23 = static_cast<double>(static_cast<double>(grobfutterTiere) * zuschlag + static_cast<double>(grobfutterSaldo));
    z.Par_24 = static_cast<double>(weide);
    // The total adds the parts after they are stored as double, so it matches the sum of the lines
    // as shown.
    z.Par_25 = static_cast<double>(static_cast<long double>(z.Par_17) + z.Par_18 + z.Par_19 + z.Par_20 + z.Par_21
                                   + z.Par_22 + z.Par_23 + z.Par_24);
    return z;
}

const QStringList& ZulBilanzwertZeilen()
{
    // Built once on first use; the order must stay that of Par_17 to Par_25, as the report pairs
    // line i with number 17 + i.
    static const QStringList zeilen = {
        QStringLiteral("1. zulässiger Stickstoffüberschuss je Hektar nach Düngeverordnung"),
        QStringLiteral("2. Stickstoffverluste im Stall und bei der Lagerung von Wirtschaftsdüngern in tierhaltenden "
                       "Betrieben"),
        QStringLiteral("3. Stickstoffverluste bei der Lagerung von Gärsubstraten pflanzllicher Herkunft in "
                       "Biogasbetrieben"),
        QStringLiteral("4. Stickstoffverluste bei der Lagerung von Gärrückständen in Biogasbetrieben"),
        QStringLiteral("5. Stickstoffverluste bei der Aufbringung von betriebseigenen organischen Düngemitteln"),
        QStringLiteral("6. Stickstoffverluste bei der Aufbringung von aufgenommenen organischen Düngemitteln"),
        QStringLiteral("7. Stickstoffverluste bei der Lagerung von Grobfutter"),
        QStringLiteral("8. Stickstoffverluste bei der Weidehaltung"),
        QStringLiteral("9. Bilanzwert je Betrieb Summe der Werte aus den Zeilen 1 bis 8"),
    };
    return zeilen;
}


std::optional<ZulBilanzwertEingaben> ZulBilanzwertEingabenLesen(tv::DbConnection& con, qint64 betrieb, int jahr)
{
    // Stays empty unless the year query delivers a row, which tells a missing year record apart
    // from a year with no rows.
    std::optional<ZulBilanzwertEingaben> e;
    JahreszeilenLesen(con,
                      QStringLiteral("select Ackerland, Gruenland, GFFlaecheAckerfutter, GFFlaecheGruenland "
                                     "from DuengeJahr where BetriebsNr = :BNr and Duengejahr = :Jahr"),
                      betrieb, jahr, [&](const tv::DbDataSet& ds) {
                          // Empty areas read as 0.
                          const auto zahl = [&ds](const char* feld) { return ds.fieldByName(QLatin1String(feld)).asFloat(); };
                          e.emplace();
                          e->Ackerland = zahl("Ackerland");
                          e->Gruenland = zahl("Gruenland");
                          e->GFFlaecheAckerfutter = zahl("GFFlaecheAckerfutter");
                          e->GFFlaecheGruenland = zahl("GFFlaecheGruenland");
                      });
    // Without a year record, none of the row queries runs.
    if (!e)
        return e;

    // The rows as the window's datasets read them, by the same row readers.
    JahreszeilenLesen(con,
                      QStringLiteral("select * from GabenEntzuege where BetriebsNr = :BNr and Jahr = :Jahr "
                                     "and GruppenNr = 7 order by ID"),
                      betrieb, jahr, [&](const tv::DbDataSet& ds) { e->tiere.push_back(TierhaltungZeileLesen(ds)); });
    JahreszeilenLesen(con,
                      QStringLiteral("select * from SSTRGabenEntzuege where BetriebsNr = :BNr and Duengejahr = :Jahr "
                                     "and StoffGruppeNr in ( 4, 5, 8, 11 ) order by ID"),
                      betrieb, jahr, [&](const tv::DbDataSet& ds) { e->posten.push_back(PostenZeileLesen(ds)); });
    JahreszeilenLesen(con,
                      QStringLiteral("select * from AusbringeungDMeigene where BetriebsNr = :BNr and Jahr = :Jahr "
                                     "order by ID"),
                      betrieb, jahr, [&](const tv::DbDataSet& ds) { e->duenger.push_back(DuengerZeileLesen(ds)); });
    return e;
}

std::optional<ZulBilanzwert> ZulBilanzwertErmitteln(tv::DbConnection& con, qint64 betrieb, int jahr)
{
    const std::optional<ZulBilanzwertEingaben> e = ZulBilanzwertEingabenLesen(con, betrieb, jahr);
    if (!e)
        return std::nullopt;
    return ZulBilanzwertBerechnen(*e);
}

void ZulBilanzwertUebergeben(tv::DbDataSet& dsJahr, const std::optional<ZulBilanzwert>& wert)
{
    // The edit, the nine fields and the post form one step, so a failure at any field skips the
    // post and leads to the cancel below.
    const bool gespeichert = MitMeldung([&] {
        DataSetEditieren(dsJahr);
        // The loop covers exactly the nine numbers wert() knows, naming the columns Par_17 to
        // Par_25.
        for (int nr = 17; nr <= 25; ++nr) {
            tv::DbField& f = dsJahr.fieldByName(QStringLiteral("Par_%1").arg(nr));
            if (wert)
                f.setAsFloat(wert->wert(nr));
            else
                f.clear();
        }
        dsJahr.post();
    });
    if (!gespeichert)
        DataSetAbbrechen(dsJahr);
}

} // namespace Stoffstrom
