#include "material_flow_balance/Jahresbilanz.h"

#include "foundation/data/Datenbank.h"

#include <QStringList>

namespace Stoffstrom {

long double JahresBilanz::ZufuhrN() const
{
    return static_cast<long double>(DuengerZugang_N) + BodenHilfZugang_N + KSubstratZugang_N + PflHilfZugang_N
           + FutterZugang_N + SaatgutZugang_N + TiereZugang_N + LeguminosenZugang_N + AbfallZugang_N - Verluste_N;
}

long double JahresBilanz::ZufuhrP() const
{
    return static_cast<long double>(DuengerZugang_P) + BodenHilfZugang_P + KSubstratZugang_P + PflHilfZugang_P
           + FutterZugang_P + SaatgutZugang_P + TiereZugang_P + AbfallZugang_P - Verluste_P;
}

long double JahresBilanz::AbgabeN() const
{
    return static_cast<long double>(PflanzlErzeugnisse_N) + TierProdAbgang_N + DuengerAbgang_N + BodenHilfAbgang_N
           + KSubstratAbgang_N + PflHilfAbgang_N + FutterAbgang_N + SaatgutAbgang_N + TiereAbgang_N + AbfallAbgang_N;
}

long double JahresBilanz::AbgabeP() const
{
    return static_cast<long double>(PflanzlErzeugnisse_P) + TierProdAbgang_P + DuengerAbgang_P + BodenHilfAbgang_P
           + KSubstratAbgang_P + PflHilfAbgang_P + FutterAbgang_P + SaatgutAbgang_P + TiereAbgang_P + AbfallAbgang_P;
}

namespace {

// One sum of the aggregate: the group condition and what it adds up, in
// terms of the per-group sums of the inner query (G group, U sub-group).
struct SummenDefinition {
    JahresSumme summe;
    const char* bedingung;
    const char* ausdruck;
};

const std::vector<SummenDefinition>& definitionen()
{
    using J = JahresBilanz;
    // Outflow and inflow of N and P of the main product: the standard four.
    // clang-format off
#define TV_VIER(praefix, bedingung) \
    {{#praefix "Abgang_N", &J::praefix##Abgang_N}, bedingung, "HP_N_Ab"}, \
    {{#praefix "Zugang_N", &J::praefix##Zugang_N}, bedingung, "HP_N_Zu"}, \
    {{#praefix "Abgang_P", &J::praefix##Abgang_P}, bedingung, "HP_P_Ab"}, \
    {{#praefix "Zugang_P", &J::praefix##Zugang_P}, bedingung, "HP_P_Zu"}
    // clang-format on
    static const std::vector<SummenDefinition> d = {
        {{"PflanzlErzeugnisse_N", &J::PflanzlErzeugnisse_N}, "G = 1", "HP_N_Ab + NP_N_Ab"},
        {{"PflanzlErzeugnisse_P", &J::PflanzlErzeugnisse_P}, "G = 1", "HP_P_Ab + NP_P_Ab"},
        TV_VIER(Saatgut, "G = 10"),
        TV_VIER(Duenger, "G in ( 3, 4, 5 )"),
        TV_VIER(TierDuenger, "G = 4"),
        TV_VIER(SonstDuenger, "G = 5"),
        TV_VIER(BodenHilf, "G = 6 and U = 3"),
        TV_VIER(KSubstrat, "G = 6 and U = 2"),
        TV_VIER(PflHilf, "G = 6 and U = 1"),
        TV_VIER(Abfall, "G = 6 and U = 4"),
        TV_VIER(Futter, "G in ( 8, 11 )"),
        TV_VIER(Tiere, "G = 7 and U = 1"),
        {{"TierProdAbgang_N", &J::TierProdAbgang_N}, "G = 7 and U = 2", "HP_N_Ab + NP_N_Ab"},
        {{"TierProdAbgang_P", &J::TierProdAbgang_P}, "G = 7 and U = 2", "HP_P_Ab + NP_P_Ab"},
        {{"Verluste_N", &J::Verluste_N}, "G = 9", "HP_N_Ab"},
        {{"Verluste_P", &J::Verluste_P}, "G = 9", "HP_P_Ab"},
        {{"LeguminosenZugang_N", &J::LeguminosenZugang_N}, "G = 2", "HP_N_Zu"},
    };
#undef TV_VIER
    return d;
}

// Columns of the year record before the sums.
constexpr int kJahresSpalten = 4;

} // namespace

const std::vector<JahresSumme>& JahresSummen()
{
    static const std::vector<JahresSumme> s = [] {
        std::vector<JahresSumme> liste;
        for (const SummenDefinition& d : definitionen())
            liste.push_back(d.summe);
        return liste;
    }();
    return s;
}

const QString& JahresBilanzSql()
{
    // The items of the farm and year are summed once per group and
    // sub-group along the index; the named sums pick their groups from that
    // handful of rows. An empty operand counts as 0, so a row with one empty
    // column still adds its other terms.
    static const QString sql = [] {
        QStringList summen;
        for (const SummenDefinition& d : definitionen())
            summen << QStringLiteral("total( case when %1 then %2 end ) as %3")
                          .arg(QLatin1String(d.bedingung), QLatin1String(d.ausdruck), QLatin1String(d.summe.name));
        return QStringLiteral(
                   "with Gruppen as ( select StoffGruppeNr as G, StoffUnterGruppeNr as U, "
                   "total( coalesce( HP_N_Netto, 0 ) * coalesce( HP_Abgang, 0 ) ) as HP_N_Ab, "
                   "total( coalesce( HP_N_Netto, 0 ) * coalesce( HP_Zugang, 0 ) ) as HP_N_Zu, "
                   "total( coalesce( HP_P, 0 ) * coalesce( HP_Abgang, 0 ) ) as HP_P_Ab, "
                   "total( coalesce( HP_P, 0 ) * coalesce( HP_Zugang, 0 ) ) as HP_P_Zu, "
                   "total( coalesce( NP_N_Netto, 0 ) * coalesce( NP_Abgang, 0 ) ) as NP_N_Ab, "
                   "total( coalesce( NP_P, 0 ) * coalesce( NP_Abgang, 0 ) ) as NP_P_Ab "
                   "from SSTRGabenEntzuege where BetriebsNr = ?1 and Duengejahr = ?2 "
                   "group by StoffGruppeNr, StoffUnterGruppeNr ) "
                   "select j.Duengejahr, coalesce( j.Ackerland, 0 ) + coalesce( j.Gruenland, 0 ) as Nutzflaeche, "
                   "j.GV, j.Par_25 as Bilanzwert, s.* "
                   "from DuengeJahr j, ( select %1 from Gruppen ) s "
                   "where j.BetriebsNr = ?1 and j.Duengejahr = ?2")
            .arg(summen.join(QStringLiteral(", ")));
    }();
    return sql;
}

JahresBilanz JahresBilanzLesen(tv::DbConnection& con, qint64 betrieb, int jahr)
{
    return JahresBilanzLeser(con, betrieb).lesen(jahr);
}

JahresBilanzLeser::JahresBilanzLeser(tv::DbConnection& con, qint64 betrieb)
    : con_(con)
    , betrieb_(betrieb)
{
}

JahresBilanz JahresBilanzLeser::lesen(int jahr)
{
    if (!st_.handle())
        st_ = tv::DbStatement(con_.handle(), JahresBilanzSql());
    tv::DbStatement& st = st_;
    st.zuruecksetzen();
    st.binde(1, betrieb_);
    st.binde(2, jahr);
    JahresBilanz b;
    if (!st.schritt())
        return b;
    // The one row is read; the statement lets go of the database until the
    // next year, so no read stays open between the years.
    struct Freigabe {
        tv::DbStatement& st;
        ~Freigabe() { st.zuruecksetzen(); }
    } freigabe{st};
    b.Duengejahr = st.spalte(0, tv::FeldTyp::Integer);
    b.Nutzflaeche = st.spalte(1, tv::FeldTyp::Float);
    b.GV = st.spalte(2, tv::FeldTyp::Float);
    b.Bilanzwert = st.spalte(3, tv::FeldTyp::Float);
    const std::vector<JahresSumme>& summen = JahresSummen();
    for (int i = 0; i < int(summen.size()); ++i)
        b.*(summen[std::size_t(i)].feld) = st.spalte(kJahresSpalten + i, tv::FeldTyp::Float).toDouble();
    return b;
}

} // namespace Stoffstrom
