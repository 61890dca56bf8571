#pragma once

// The printed material-flow balance as plain data: a cover sheet, nineteen
// table sections (one per material group and direction, and the key of the
// livestock units) and a summary page that repeats the balance page's two
// grids. Widget-free; StoffstromDruck.h runs it through the print flow.

#include "foundation/core/Berichtskopf.h"
#include "foundation/print/Berichtsabschnitt.h"
#include "material_flow_balance/Bilanzseite.h"
#include "material_flow_balance/Postenberechnung.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tv {
class DbConnection;
class DbDataSet;
} // namespace tv

namespace Stoffstrom {

// One material-flow item: the columns the calculation reads, its figures, and
// the columns only the reports print or select by.
struct SsbBerichtsposten {
    qint64 ID = 0;
    PostenZeile zeile;
    PostenWerte werte;
    int StoffUnterGruppeNr = 0;
    int StoffNr = 0;
    int IsLegumPauschal = 0; // TLegumBezug: 0 per dt of the main harvest product, 1 per ha
    QString StoffName, D_Kuerzel, PRODUKT_2, KATEGORIE_JAHR, Hinweis;
    double TiereZu = 0, TiergewichtZu = 0, TiereAb = 0, TiergewichtAb = 0;

    int herkunft() const { return zeile.Herkunft_Nr.toInt(); }
    // Feeds of non-ruminants and roughage of ruminants (IsFutter of dsGaben).
    bool istFutter() const { return zeile.StoffGruppeNr == sgFutter || zeile.StoffGruppeNr == sgGrobfutter; }
};

// The year's material-flow items of a farm in the order they were entered
// (ID), each with its figures from the item calculation. Throws tv::DbError.
std::vector<SsbBerichtsposten> SsbBerichtspostenLesen(tv::DbConnection& con, qint64 betrieb, int jahr);

// One row of the livestock units of the year.
struct GveZeile {
    QString Bezeichnung;
    double Tiere = 0;
    double GVE = 0;
    double Gesamt_GVE = 0;
};
// The farm's rows of the year, in the order of the livestock-unit page
// (Bezeichnung) and, among equal names, as entered. Throws tv::DbError.
std::vector<GveZeile> GveZeilenLesen(tv::DbConnection& con, qint64 betrieb, int jahr);

// "ökollogisch" for 0, "konventionell" for every other value, as the
// material-flow cover sheets print them.
QString BewirtschaftungsformText(int oekoGruppe);

// The cover sheet both material-flow reports share, with their heading
// "Stoffstrombilanz"; the lines at y 36 and 40 are the report's own.
tv::Deckblatt StoffstromDeckblatt(const tv::Berichtskopf& kopf, const QString& zeile36, const QString& zeile40);

// The texts of the balance grid (rows 2 to 19, columns 0 to 6 are printed)
// and of the three-year grid (rows 2 to 5, columns 2 to 11), as the balance
// page shows them, the typed deposition included, and the permitted value
// the comparison uses.
struct SsbRastertexte {
    TextGitter bilanz;    // StringGridBilanz
    TextGitter vergleich; // StringGridMJBilanz
    Bilanzwertmodus modus = Bilanzwertmodus::JeBetrieb;
};

class Stoffstrombericht : public tv::Berichtsvorlage {
public:
    enum Seite {
        Deckblatt = 1,
        PflanzlErzeugnisse,
        SaatgutZufuhr,
        SaatgutAbgabe,
        Leguminosen,
        MineralduengerZufuhr,
        MineralduengerAbgabe,
        WirtschaftsduengerZufuhr,
        WirtschaftsduengerAbgabe,
        SonstOrgDuengerZufuhr,
        SonstOrgDuengerAbgabe,
        SonstStoffeZufuhr,
        SonstStoffeAbgabe,
        TierZukauf,
        TierVerkauf,
        TierProdukte,
        FutterZufuhr,
        FutterAbgabe,
        Verluste,
        GVSchluessel,
        Zusammenfassung,
    };

    Stoffstrombericht(tv::Berichtskopf kopf, std::vector<SsbBerichtsposten> posten, std::vector<GveZeile> gve,
                      SsbRastertexte raster);

    int Seitenzahl() const override { return Zusammenfassung; }
    int ErsteSeitenNr() const override { return 1; }
    tv::Seitenkopf Kopf() const override;
    void SeiteAufbauen(tv::Berichtslauf& lauf, int p) const override;

    // The section of page p (PflanzlErzeugnisse .. GVSchluessel) with its records.
    tv::Abschnitt Abschnitt(int p) const;
    tv::Deckblatt DeckblattDaten() const;
    void ZusammenfassungAufbauen(tv::Berichtslauf& lauf) const;

private:
    tv::Berichtskopf kopf_;
    std::vector<SsbBerichtsposten> posten_;
    std::vector<GveZeile> gve_;
    SsbRastertexte raster_;
};

} // namespace Stoffstrom
