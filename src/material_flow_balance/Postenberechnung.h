#pragma once

// Per-row figures of the material-flow balance, derived on every fetch and
// never stored: the N and P of a material-flow item (dataset dsGaben), the
// losses and roughage intake of an own-livestock row of the field-balance
// table (dsGabenEntzuege, permitted-value pages) and the N applied and lost
// with an applied organic fertiliser (dsDuenger). Each is a plain function of
// the row's stored columns; the On-CalcFields adapters only read the fields
// into the row struct, call it and write the result back, so grids, panels
// and printed reports show the same figures. The yearly balance and the
// permitted value sum the stored columns in SQL instead.
//
// Empty stored columns count as 0 (the adapters read them with asFloat).

#include "foundation/data/Datenbank.h"

#include <QString>
#include <QVariant>

#include <vector>

#include <functional>

namespace tv {
class DbConnection;
class DbDataSet;
} // namespace tv

namespace Stoffstrom {

// Material groups (StoffGruppeNr, TStoffGruppe).
enum TStoffGruppe {
    sgPflanzlErzeugnisse = 1,
    sgLeguminosen = 2,
    sgMineralduenger = 3,
    sgWirtschaftsduenger = 4,
    sgSonstOrgDuenger = 5,
    sgSonstigeStoffe = 6,
    sgTiere = 7,
    sgFutter = 8,
    sgVerluste = 9,
    sgSaatgut = 10,
    sgGrobfutter = 11,
};

// Runs `sql` with the farm bound to :BNr and the year to :Jahr and hands
// each row to `zeile`, in the query's order, so the row readers below serve
// the permitted value and the reports as they serve the window's datasets.
// Throws tv::DbError.
void JahreszeilenLesen(tv::DbConnection& con, const QString& sql, qint64 betrieb, int jahr,
                       const std::function<void(const tv::DbDataSet&)>& zeile);

// A calculated field a window declares on its dataset: name, type and the
// decimals of its display format (-1: none).
struct BerechnetesFeld {
    const char* name;
    tv::FeldTyp typ;
    int stellen;
};
// Declares the fields on a dataset (before it is opened).
void FelderAnlegen(tv::DbDataSet& ds, const std::vector<BerechnetesFeld>& felder);

// ---------------------------------------------------------------------------
// Material-flow item (SSTRGabenEntzuege)

// The stored columns the figures are computed from.
struct PostenZeile {
    int StoffGruppeNr = 0;
    double HP_Zugang = 0;
    double HP_Abgang = 0;
    double HP_N_Brutto = 0;
    double HP_N_Netto = 0;
    double HP_P = 0;
    double NP_Zugang = 0;
    double NP_Abgang = 0;
    double NP_N_Netto = 0;
    double NP_P = 0;
    double BiogasVerlust = 0;
    QVariant Herkunft_Nr;
    // Not used by the row's figures; the permitted value selects by them.
    bool IstPflanzlich = false;
    bool IsBiogas = false;
};

struct PostenWerte {
    double HP_N_Zufuhr = 0, HP_P_Zufuhr = 0, HP_N_Abfuhr = 0, HP_P_Abfuhr = 0;
    double NP_N_Zufuhr = 0, NP_P_Zufuhr = 0, NP_N_Abfuhr = 0, NP_P_Abfuhr = 0;
    double Ges_N_Zufuhr = 0, Ges_P_Zufuhr = 0, Ges_N_Abfuhr = 0, Ges_P_Abfuhr = 0;
    double HP_P2O5 = 0;
    double GF_Saldo = 0, GF_NAbfuhr = 0, GF_NAnrechnung = 0;
    double N_Brutto_Zufuhr = 0;
    double N_NettoBiogas = 0;
    double F_NAnrechnung = 0;
    double V5P = 0;
    QString Herkunft;
};

// +1, and -1 for the unavoidable losses (group 9), which so enter every sum
// as negative figures. Codes outside 1 to 11 count as +1.
int Vorzeichen(int stoffGruppeNr);
PostenWerte PostenBerechnen(const PostenZeile& z);

const std::vector<BerechnetesFeld>& PostenFelder();
// The stored columns of a dataset's current row over SSTRGabenEntzuege.
PostenZeile PostenZeileLesen(const tv::DbDataSet& ds);
// The OnCalcFields handler of dsGaben.
void dsGabenCalcFields(tv::DbDataSet& ds);

// ---------------------------------------------------------------------------
// Own livestock (GabenEntzuege, GruppenNr 7)

struct TierhaltungZeile {
    double N_Brutto = 0; // N excretion per animal (or stable place) and year
    double FestmistTiere = 0, FestmistTage = 0;
    double GuelleTiere = 0, GuelleTage = 0;
    double WeideTiere = 0, WeideTage = 0;
    double N_VerlusteFestmistStall = 0, N_VerlusteGuelleStall = 0; // stable and storage, %
    double N_VerlusteFestmist = 0, N_VerlusteGuelle = 0;           // total to the field, %
    double N_VerlusteWeide = 0;                                    // pasture, %
    double GF_N = 0; // roughage N per animal and year
    bool IsGrobfutterfresser = false; // not used by the row's figures; the permitted value selects by it
};

struct TierhaltungWerte {
    double N_BruttoFestmist = 0, N_BruttoGuelle = 0, N_BruttoWeide = 0;
    double N_VerlustmengeStalldung = 0, N_VerlustmengeGuelle = 0;
    double N_AusbringVerlusteStalldung = 0, N_AusbringverlusteGuelle = 0;
    double N_AusbringVerlustmengeStalldung = 0, N_AusbringVerlustmengeGuelle = 0;
    double N_Stallverlustmenge = 0, N_Ausbringverlustmenge = 0;
    double N_VerlustMengeWeide = 0;
    int TierDurchschnitt = 0;
    double GF_N_Ges = 0;
    double GFTierVerluste = 0;
};

// gfZuschlag: the roughage surcharge factor of the year record (GFZuschlag).
TierhaltungWerte TierhaltungBerechnen(const TierhaltungZeile& z, double gfZuschlag);

const std::vector<BerechnetesFeld>& TierhaltungFelder();
// The stored columns of a dataset's current row over GabenEntzuege.
TierhaltungZeile TierhaltungZeileLesen(const tv::DbDataSet& ds);
// The OnCalcFields handler of dsGabenEntzuege; the window passes the current
// year record's GFZuschlag.
void dsGabenEntzuegeCalcFields(tv::DbDataSet& ds, double gfZuschlag);

// ---------------------------------------------------------------------------
// Applied organic fertiliser (AusbringeungDMeigene)

// Source of an applied organic fertiliser (Quelle).
enum TDuengerQuelle { dqBetriebseigen = 1, dqAufgenommen = 2 };

struct DuengerZeile {
    double Menge = 0;              // t fresh matter
    double N_Brutto = 0;           // kg N per t
    double N_VerlusteAusbring = 0; // %
    int Quelle = 0; // TDuengerQuelle; 0 while not chosen
};

struct DuengerWerte {
    double N_Aufbringung = 0;
    double Aufbringverlust = 0;
};

DuengerWerte DuengerBerechnen(const DuengerZeile& z);

const std::vector<BerechnetesFeld>& DuengerFelder();
// The stored columns of a dataset's current row over AusbringeungDMeigene.
DuengerZeile DuengerZeileLesen(const tv::DbDataSet& ds);
// The OnCalcFields handler of dsDuenger.
void dsDuengerCalcFields(tv::DbDataSet& ds);

} // namespace Stoffstrom
