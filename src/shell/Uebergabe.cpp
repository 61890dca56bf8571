/*
 * Builds the SQL that moves one farm year's field-balance items from GabenEntzuege into
 * SSTRGabenEntzuege and AusbringeungDMeigene. The farm and year numbers are written straight into
 * the statement text. Each function returns the statement for SSTRGabenEntzuege first.
 */
#include "shell/Uebergabe.h"

namespace Uebergabe {

// The deleted groups cover every group the copy writes (8 arrives as 11), plus 7 and 10. The
// second table loses all rows of the farm and year, though the copy refills only groups 4 and 5.
QStringList LoeschSql(qlonglong betrieb, qlonglong jahr)
{
    return {QStringLiteral("Delete from SSTRGabenEntzuege where StoffGruppeNr in ( 1, 2, 3, 4, 5, 6, 7, 9, 10, 11 ) "
                           "and BetriebsNr = %1 and Duengejahr = %2")
                .arg(betrieb)
                .arg(jahr),
            QStringLiteral("Delete from AusbringeungDMeigene where BetriebsNr = %1 and Jahr = %2").arg(betrieb).arg(jahr)};
}

// Example: a group 4 row with Menge_HP 3, Menge_HP_Abfuhr empty and Menge_HP_AbfuhrZukauf 2 gives
// HP_Zugang 5 and HP_Abgang 2. HP_N_Netto takes N_H for groups 1, 2, 8 and 9 and N_Brutto
// otherwise, and HP_N_Verluste is always 0. The second copy takes Aufbringverluste before 2020 and
// Aufbringverluste2020 from then on.
QStringList KopierSql(qlonglong betrieb, qlonglong jahr)
{
    // Columns are matched by position; group 8 (roughage) becomes 11. An
    // empty quantity counts as 0 in the two sums instead of emptying them.
    return {QStringLiteral(
                "insert into SSTRGabenEntzuege ( BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, "
                "IsLegumPauschal, D_Kuerzel, StoffUnterGruppeNr, Herkunft_Nr, HP_Zugang, HP_Abgang, HP_N_Brutto, "
                "HP_N_Verluste, HP_N_Netto, HP_P, NP_Zugang, NP_Abgang, NP_N_Netto, NP_P, PRODUKT_1, PRODUKT_2, "
                "LegumMenge, LegumGehalt, ArtNr, KATEGORIE_JAHR, Biogasverlust ) "
                "select BetriebsNr, Jahr, iif( GruppenNr <> 8, GruppenNr, 11 ) as Gruppen_Nr, ArtNR, Kultur, "
                "IsLegumPauschal, D_Kuerzel, StoffUnterGruppeNr, Herkunft_Nr, "
                "iif( gruppenNr = 4, coalesce( Menge_HP, 0 ) + coalesce( Menge_HP_AbfuhrZukauf, 0 ), iif( gruppenNr in ( 2, 3, 5, 6 ), Menge_HP, "
                "iif( gruppenNr = 8, GF_ZU, 0 ) ) ), "
                "iif( gruppenNr = 1, Menge_HP, iif( gruppenNr = 4, coalesce( Menge_HP_Abfuhr, 0 ) + coalesce( Menge_HP_AbfuhrZukauf, 0 ), "
                "iif( gruppenNr = 8, GF_AB, iif( gruppenNr = 9, FlaecheHP, 0 ) ) ) ), "
                "N_Brutto, 0 as N_VerlusdeteAusbring, iif( gruppenNr in ( 1, 2, 8, 9 ), N_H, N_Brutto ), P_H, "
                "Menge_NP, Menge_NP, N_N, P_N, PRODUKT_1, PRODUKT_2, LegumMenge, LegumGehalt, ArtNr, "
                "KATEGORIE_JAHR, Biogasverluste from GabenEntzuege "
                "where gruppenNr in ( 1, 2, 3, 4, 5, 6, 8, 9 ) and BetriebsNr = %1 and Jahr = %2")
                .arg(betrieb)
                .arg(jahr),
            QStringLiteral(
                "insert into AusbringeungDMeigene ( BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Menge, N_Brutto, "
                "N_VerlusteAusbring, Aufbringverluste, Aufbringverluste2020 ) "
                "select BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Menge_HP, N_Brutto, "
                "iif( Jahr < 2020, Aufbringverluste, Aufbringverluste2020 ) as N_VerlusteAusbring, "
                "Aufbringverluste, Aufbringverluste2020 from GabenEntzuege "
                "where GruppenNr in ( 4, 5 ) and BetriebsNr = %1 and Jahr = %2")
                .arg(betrieb)
                .arg(jahr)};
}

} // namespace Uebergabe
