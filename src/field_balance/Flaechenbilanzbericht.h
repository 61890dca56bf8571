#pragma once

// The printed field balance as plain data: a cover sheet, thirteen item
// sections and a summary page that repeats the window's two result grids.
// Widget-free; FlaechenbilanzDruck.h runs it through the print flow.

#include "field_balance/Postenberechnung.h"
#include "foundation/core/Berichtskopf.h"
#include "foundation/core/Herkunft.h"
#include "foundation/print/Berichtsabschnitt.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace tv {
class DbConnection;
}

// The current farm and fertiliser year as the report prints them.
using FlBerichtskopf = tv::Berichtskopf;

// One item row: the columns the calculation reads, its figures, and the
// columns only the report prints.
struct FlBerichtsposten {
    FlPosten posten;
    FlPostenWerte werte;
    QString Kultur, D_Kuerzel, PRODUKT_2, KATEGORIE_JAHR;
    double FlaecheNP = 0, HP_Ertrag = 0, NP_Ertrag = 0;
    int IsLegumPauschal = 0;
    bool IsGrobfutterfresser = false;
};

// The texts of the result grid (rows 2 to 12, columns 0 to 8 are printed) and
// of the comparison grid (rows 2 to 8, columns 0 to 4), as the window shows
// them, hand edits included. Missing cells print nothing.
struct FlRastertexte {
    std::vector<QStringList> bilanz;
    std::vector<QStringList> vergleich;
};

// The year's items of a farm, in the order they were entered (ID), each with
// its figures from the item calculation.
std::vector<FlBerichtsposten> FlBerichtspostenLesen(tv::DbConnection& con, int betriebsNr, int jahr,
                                                    double gfZuschlag);

// "ökologisch" for 0, "konventionell" for every other value.
QString BewirtschaftungsformText(int oekoGruppe);

class Flaechenbilanzbericht : public tv::Berichtsvorlage {
public:
    // The pages of the report.
    enum Seite {
        Deckblatt = 1,
        PflanzlErzeugnisse,
        Leguminosen,
        Mineralduenger,
        WirtschaftsduengerZufuhr,
        WirtschaftsduengerAbgabe,
        TierhaltungAbgabe,
        SonstOrgDuenger,
        SonstStoffe,
        TierhaltungZufuhr,
        GrobfutterAufnahme,
        GrobfutterZufuhr,
        GrobfutterAbfuhr,
        Verluste,
        Zusammenfassung,
    };

    Flaechenbilanzbericht(FlBerichtskopf kopf, std::vector<FlBerichtsposten> posten, FlRastertexte raster);

    int Seitenzahl() const override { return Zusammenfassung; }
    int ErsteSeitenNr() const override { return 2; }
    tv::Seitenkopf Kopf() const override;
    void SeiteAufbauen(tv::Berichtslauf& lauf, int p) const override;

    // The section of page p (PflanzlErzeugnisse .. Verluste) with its records.
    tv::Abschnitt Abschnitt(int p) const;
    tv::Deckblatt DeckblattDaten() const;
    void ZusammenfassungAufbauen(tv::Berichtslauf& lauf) const;

private:
    FlBerichtskopf kopf_;
    std::vector<FlBerichtsposten> posten_;
    FlRastertexte raster_;
};
