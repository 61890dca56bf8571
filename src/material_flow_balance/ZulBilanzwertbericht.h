#pragma once

// The printed permitted nitrogen balance value as plain data: a cover sheet,
// seven table sections (one for each calculated loss of the value) and a
// summary page with its nine lines. Widget-free; StoffstromDruck.h runs it
// through the print flow.

#include "material_flow_balance/Stoffstrombericht.h"
#include "material_flow_balance/ZulBilanzwert.h"

#include <functional>

namespace Stoffstrom {

// A row of the field balance's items (GabenEntzuege) as the livestock
// sections read it: own livestock (group 7) with its losses and roughage
// intake from the item calculation.
struct ZbwTierposten {
    qint64 ID = 0;
    int GruppenNr = 0;
    TierhaltungZeile zeile;
    TierhaltungWerte werte;
    QString Kultur, KATEGORIE_JAHR;
};
// The year's field-balance items of a farm by ID; `gfZuschlag` is the year
// record's roughage surcharge factor. Throws tv::DbError.
std::vector<ZbwTierposten> ZbwTierpostenLesen(tv::DbConnection& con, qint64 betrieb, int jahr, double gfZuschlag);

// An applied organic fertiliser with the N applied and lost.
struct ZbwDuengerposten {
    qint64 ID = 0;
    DuengerZeile zeile;
    DuengerWerte werte;
    QString Kultur;
};
// The year's applied organic fertilisers of a farm by ID. Throws tv::DbError.
std::vector<ZbwDuengerposten> ZbwDuengerpostenLesen(tv::DbConnection& con, qint64 betrieb, int jahr);

class ZulBilanzwertbericht : public tv::Berichtsvorlage {
public:
    enum Seite {
        Deckblatt = 1,
        TierVerluste,
        Substrate,
        Gaerreste,
        GrobfutterTier,
        GrobfutterSaldo,
        AufbringungEigen,
        AufbringungAufgenommen,
        Uebersicht,
    };

    ZulBilanzwertbericht(tv::Berichtskopf kopf, std::vector<ZbwTierposten> tiere, std::vector<SsbBerichtsposten> posten,
                         std::vector<ZbwDuengerposten> duenger);

    // Called with the sub-page of the permitted-value pages (0 to 6) that
    // holds the data of each page as it is laid out, so the window can follow
    // the report and ends on the value's own page.
    std::function<void(int unterseite)> unterseiteZeigen;

    int Seitenzahl() const override { return Uebersicht; }
    int ErsteSeitenNr() const override { return 1; }
    tv::Seitenkopf Kopf() const override;
    void SeiteAufbauen(tv::Berichtslauf& lauf, int p) const override;

    // The section of page p (TierVerluste .. AufbringungAufgenommen).
    tv::Abschnitt Abschnitt(int p) const;
    tv::Deckblatt DeckblattDaten() const;
    void UebersichtAufbauen(tv::Berichtslauf& lauf) const;
    // The sub-page of the permitted-value pages that holds the data of page p.
    static int Unterseite(int p);
    // The value computed anew from the rows the sections list, as the
    // summary prints it.
    const ZulBilanzwert& Wert() const { return wert_; }

private:
    tv::Berichtskopf kopf_;
    std::vector<ZbwTierposten> tiere_;
    std::vector<SsbBerichtsposten> posten_;
    std::vector<ZbwDuengerposten> duenger_;
    ZulBilanzwert wert_;
};

} // namespace Stoffstrom
