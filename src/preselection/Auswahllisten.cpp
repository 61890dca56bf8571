/*
 * Turns each pick list of the two balance windows into its SQL text, key field and display field,
 * and holds the fixed lists of the loss and legume pages. auswahlliste builds every entry through
 * liste and chooses it by a switch on Liste; only the seed list reads the state code.
 * verlustKategorie and legumBezug derive what a picked number proposes, and tierhaltungKopieSql
 * returns an update that a window runs with :BNr and :ID bound.
 */
#include "preselection/Auswahllisten.h"

namespace Auswahllisten {

namespace {

// Wraps the three UTF-8 literals into an Auswahlliste and leaves art empty, so every list but
// SsFutter is located by its key alone.
Auswahlliste liste(const char* sql, const char* schluessel, const char* anzeige)
{
    return {QString::fromUtf8(sql), QString::fromUtf8(schluessel), QString::fromUtf8(anzeige), {}};
}

} // namespace

Auswahlliste auswahlliste(Liste l, int bundesland)
{
    switch (l) {
    case Liste::FlKultur:
        // Unlike SsKultur, rows without an FA_NR are left out here, because FA_NR is the key the
        // item row stores.
        return liste("select * from S_Kulturen where Auswahl = 1 and BetriebsNr = :BNr and FA_NR is not null "
                     "order by Kultur collate DEUTSCH",
                     "FA_NR", "Kultur");
    case Liste::FlLeguminosen:
        return liste("select * from S_Leguminosen where Auswahl = 1 and BetriebsNr = :BNr order by ID", "FA_NR",
                     "Kultur");
    case Liste::FlMinDung:
        return liste("select * from S_MinDung where Auswahl = 1 and BetriebsNr = :BNr order by ID", "DuengeMittelNr",
                     "Duengemittel");
    case Liste::FlOrgDung:
        // Farm manure and other organic fertilisers share S_OrgDung and split at group 5: a row of
        // group 4 lands here, one of group 5 in FlSonstDung.
        return liste("select * from S_OrgDung where Auswahl = 1 and BetriebsNr = :BNr and OrgDngGrpNummer < 5 "
                     "order by OrgDng collate DEUTSCH",
                     "OrgDngNummer", "OrgDng");
    case Liste::FlSonstDung:
        return liste("select * from S_OrgDung where Auswahl = 1 and BetriebsNr = :BNr and OrgDngGrpNummer >= 5 "
                     "order by ID",
                     "OrgDngNummer", "OrgDng");
    case Liste::FlAndereStoffe:
        // Named columns instead of *, and no Auswahl condition: every other material of the farm
        // is offered.
        return liste("select BetriebsNr, N, P, K, StoffNr, Stoff, StoffGruppeNr, StoffGruppe from S_AndereStoffe "
                     "where BetriebsNr = :BNr order by StoffNr",
                     "StoffNr", "Stoff");
    case Liste::FlTiere:
        return liste("select * from S_Tiere where BetriebsNr = :BNr and Auswahl = 1 order by ID", "TA_NR", "TIERART");
    case Liste::FlGrobFutter:
        return liste("select * from S_GrobFutter where Auswahl = 1 and BetriebsNr = :BNr order by ID", "MICODE",
                     "MIBEZ");

    case Liste::SsKultur:
        return liste("select * from S_Kulturen where BetriebsNr = :BNr and Auswahl = 1 order by Kultur collate DEUTSCH",
                     "FA_NR", "KULTUR");
    case Liste::SsSaatgut:
        // The seed crops outside the cereal, legume and own groups are named
        // by their shipped keys, which differ between the editions.
        if (bundesland == kBundeslandOstholm)
            return liste("select * from S_Kulturen where BetriebsNr = :BNr and Auswahl = 1 and "
                         "( FA_GRUPPE in ( 100, 300, 999 ) or FA_NR in ( 55, 56, 57, 58, 59 ) ) "
                         "order by Kultur collate DEUTSCH",
                         "FA_NR", "Kultur");
        // Any state code other than kBundeslandOstholm, the parameter's default, takes this list
        // with the crops 95 and 107.
        return liste("select * from S_Kulturen where BetriebsNr = :BNr and Auswahl = 1 and "
                     "( FA_GRUPPE in ( 100, 300, 999 ) or FA_NR in ( 95, 107 ) ) order by Kultur collate DEUTSCH",
                     "FA_NR", "Kultur");
    case Liste::SsLeguminosen:
        return liste("select * from S_Leguminosen where BetriebsNr = :BNr and Auswahl = 1 "
                     "order by Kultur collate DEUTSCH",
                     "FA_NR", "Kultur");
    case Liste::SsMindung:
        return liste("select * from S_MinDung where BetriebsNr = :BNr and Auswahl = 1 "
                     "order by Duengemittel collate DEUTSCH",
                     "DuengeMittelNr", "Duengemittel");
    case Liste::SsOrgdung:
        return liste("select * from S_OrgDung where BetriebsNr = :BNr and OrgDngGrpNummer < 5 and Auswahl = 1 "
                     "order by OrgDng collate DEUTSCH",
                     "OrgDngNummer", "OrgDng");
    case Liste::SsSonstdung:
        return liste("select * from S_OrgDung where BetriebsNr = :BNr and OrgDngGrpNummer >= 5 and Auswahl = 1 "
                     "order by OrgDng collate DEUTSCH",
                     "OrgDngNummer", "OrgDng");
    case Liste::SsAndereStoffe:
        return liste("select * from S_AndereStoffe where BetriebsNr = :BNr "
                     "order by StoffGruppeNr, Stoff collate DEUTSCH",
                     "StoffNr", "Stoff");
    case Liste::SsAlleOrgDung:
        return liste("select * from S_OrgDung where BetriebsNr = :BNr and Auswahl = 1 "
                     "order by OrgDngGrpNummer, OrgDng collate DEUTSCH",
                     "OrgDngNummer", "OrgDng");
    case Liste::SsTierErzeugnisse:
        return liste("select * from S_TierischeProdukte where BetriebsNr = :BNr and Auswahl = 1 "
                     "order by FM_GRUPPE, Produkt collate DEUTSCH",
                     "P_NR", "Produkt");
    case Liste::SsFutter: {
        Auswahlliste a = liste("select * from AlleFutter where BetriebsNr = :BNr and Auswahl = 1 "
                               "order by ArtNr, FM_GRUPPE, Einzelfuttermittel collate DEUTSCH",
                               "FM_NR", "Einzelfuttermittel");
        // Feeds and roughages of the view can share an FM_NR, so the kind column is returned with
        // the list and a pick is located by both.
        a.art = QStringLiteral("ArtNr");
        return a;
    }
    case Liste::SsTiere:
        return liste("select * from S_Tiere where BetriebsNr = :BNr and Auswahl = 1 order by ID", "TA_NR", "TIERART");
    }
    // Each enumerator returns from its own case; this empty result is reached only by a value
    // outside the enum and carries an empty sql.
    return {};
}

// Copies S_Tiere values into the GabenEntzuege row :ID; the join on ArtNr = TA_NR, GruppenNr = 7
// and the farm limits the update to that row of group 7, so a mismatch updates nothing.
QString tierhaltungKopieSql()
{
    // Loss columns store 100 minus the master value: VERLUST_STALL_STALLMIST 70 gives
    // N_VerlusteFestmistStall 30. A row with Jahr 2019 reads VERLUST_STALL_FELD_GUELLE, one of
    // 2020 or later the _2020 column.
    return QStringLiteral(
        "update GabenEntzuege as g set Kultur = k.TIERART, N_Brutto = k.N_ANFALL, P_H = k.P_ANFALL, "
        "K_H = k.K_ANFALL, N_VerlusteWeide = k.VERLUST_WEIDE, "
        "N_VerlusteFestmist = 100 - k.VERLUST_STALL_FELD_STALLMIST, "
        "N_VerlusteGuelle = 100 - iif(g.Jahr < 2020, k.VERLUST_STALL_FELD_GUELLE, k.VERLUST_STALL_FELD_GUELLE_2020), "
        "N_VerlusteFestmistStall = 100.0 - k.VERLUST_STALL_STALLMIST, "
        "N_VerlusteGuelleStall = 100.0 - k.VERLUST_STALL_GUELLE, KATEGORIE_JAHR = k.KATEGORIE_JAHR, "
        "IsGrobfutterfresser = k.IsGrobfutterfresser, GF_N = k.GROBFUTTER_N, GF_P = k.GROBFUTTER_P, "
        "GF_K = k.GROBFUTTER_K "
        "from S_Tiere as k where g.ArtNr = k.TA_NR and g.GruppenNr = 7 and k.BetriebsNr = :BNr and g.ID = :ID");
}

const QStringList& verlustKategorien()
{
    // Built once on first call; a text's position plus one is the category number that
    // verlustKategorie accepts.
    static const QStringList texte{
        QStringLiteral("Gemüsekulturen"),
        QStringLiteral("Besonderheiten bei bestimmten Betriebstypen"),
        QStringLiteral("Besonderheiten bei der Anwendung bestimmter Düngemittel"),
        QStringLiteral("Besonderheiten beim Anbau bestimmter Kulturen"),
        QStringLiteral("Besonderheiten bei der Haltung bestimmter Tierarten"),
        QStringLiteral("Besonderheiten bei der Nutzung bestimmter Haltungsformen"),
        QStringLiteral("Nicht zu vertretende Ernteausfälle"),
    };
    return texte;
}

std::optional<Verlustkategorie> verlustKategorie(int nr)
{
    // Accepts 1 up to the list size, 7 here; 0, negatives and 8 give no category.
    if (nr < 1 || nr > verlustKategorien().size())
        return std::nullopt;
    // Only category 1 proposes 60 kg N per unit, and only 5 and 6 use animals or stable places as
    // their unit. So nr 5 gives its animal-keeping text, 0 N and that unit, while nr 1 gives the
    // vegetable text, 60 and Fläche (ha).
    return Verlustkategorie{verlustKategorien().at(nr - 1), nr == 1 ? 60.0 : 0.0,
                            nr == 5 || nr == 6 ? QStringLiteral("Anzahl Tiere/Stallplätze") : QStringLiteral("Fläche (ha)")};
}

std::optional<LegumBezug> legumBezug(std::optional<int> isLegumPauschal)
{
    // An empty optional equals neither 0 nor 1, so it falls through to none, as does 2. A value of
    // 0 gives the per dt fresh matter units, 1 the per hectare ones.
    if (isLegumPauschal == 0)
        return LegumBezug{false, QStringLiteral("(dt FM)"), QStringLiteral("(kg/dt FM)")};
    if (isLegumPauschal == 1)
        return LegumBezug{true, QStringLiteral("(ha)"), QStringLiteral("(kg/ha)")};
    return std::nullopt;
}

} // namespace Auswahllisten
