#include "field_balance/Jahresbilanz.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/data/Datenbank.h"

#include <QStringList>

namespace {

using T = long double;

// The columns of the year record in the order of the statement, after the year.
struct Spalte {
    const char* alias;
    double FlJahresWerte::*glied;
    const char* ausdruck;
};

#define TV_W(n) #n, &FlJahresWerte::n

// Terms of the year sums. The inner query `g` has already turned every empty
// value into 0 (an empty flag into false) and the net N of an other organic
// fertiliser copied without loss rate into its gross N less the (empty: 0)
// loss, so these read as the item calculation does. Each term is summed over
// the rows of its group only; total() of no rows is 0.
const Spalte kSpalten[] = {
    {TV_W(HPKultur_N), "total(case when GruppenNr = 1 then Menge_HP * N_H end)"},
    {TV_W(HPKultur_P), "total(case when GruppenNr = 1 then Menge_HP * P_H end)"},
    {TV_W(HPKultur_K), "total(case when GruppenNr = 1 then Menge_HP * K_H end)"},
    {TV_W(NPKultur_N), "total(case when GruppenNr = 1 then Menge_NP * N_N end)"},
    {TV_W(NPKultur_P), "total(case when GruppenNr = 1 then Menge_NP * P_N end)"},
    {TV_W(NPKultur_K), "total(case when GruppenNr = 1 then Menge_NP * K_N end)"},
    {TV_W(Mineral_N), "total(case when GruppenNr = 3 then Menge_HP * N_H end)"},
    {TV_W(Mineral_P), "total(case when GruppenNr = 3 then Menge_HP * P_H end)"},
    {TV_W(Mineral_K), "total(case when GruppenNr = 3 then Menge_HP * K_H end)"},
    // Manure kept on the farm counts with the stall-and-field loss, manure
    // given away with the stall loss only.
    {TV_W(ZufuhrTiere_N),
     "total(case when GruppenNr = 7 then "
     "(((N_Brutto * WeideTiere * WeideTage) / 365.0) * (100 - N_VerlusteWeide) * 0.01)"
     " + (((N_Brutto * FestmistTiere * FestmistTage) / 365.0)"
     " * (100 - iif(FestMistVerkauft, N_VerlusteFestmistStall, N_VerlusteFestmist)) * 0.01)"
     " + (((N_Brutto * GuelleTiere * GuelleTage) / 365.0)"
     " * (100 - iif(GuelleVerkauft, N_VerlusteGuelleStall, N_VerlusteGuelle)) * 0.01) end)"},
    {TV_W(ZufuhrTiere_P),
     "total(case when GruppenNr = 7 then ((P_H * WeideTiere * WeideTage) / 365.0)"
     " + ((P_H * FestmistTiere * FestmistTage) / 365.0) + ((P_H * GuelleTiere * GuelleTage) / 365.0) end)"},
    {TV_W(ZufuhrTiere_K),
     "total(case when GruppenNr = 7 then ((K_H * WeideTiere * WeideTage) / 365.0)"
     " + ((K_H * FestmistTiere * FestmistTage) / 365.0) + ((K_H * GuelleTiere * GuelleTage) / 365.0) end)"},
    // Given away: own manure of group 7 wholly given away, manure of group 4
    // given away, and the pass-through quantity with its gross N.
    {TV_W(AbfuhrTiere_N),
     "total(case when GruppenNr = 7 then"
     " iif(FestMistVerkauft, ((N_Brutto * FestmistTiere * FestmistTage) / 365.0)"
     " * (100 - N_VerlusteFestmistStall) * 0.01, 0)"
     " + iif(GuelleVerkauft, ((N_Brutto * GuelleTiere * GuelleTage) / 365.0)"
     " * (100 - N_VerlusteGuelleStall) * 0.01, 0) end)"
     " + total(case when GruppenNr = 4 then Menge_HP_Abfuhr * N_N end)"
     " + total(case when GruppenNr = 4 then Menge_HP_AbfuhrZukauf * N_Brutto end)"},
    {TV_W(AbfuhrTiere_P),
     "total(case when GruppenNr = 7 then"
     " iif(FestMistVerkauft, (P_H * FestmistTiere * FestmistTage) / 365.0, 0)"
     " + iif(GuelleVerkauft, (P_H * GuelleTiere * GuelleTage) / 365.0, 0) end)"
     " + total(case when GruppenNr = 4 then (Menge_HP_Abfuhr + Menge_HP_AbfuhrZukauf) * P_H end)"},
    {TV_W(AbfuhrTiere_K),
     "total(case when GruppenNr = 7 then"
     " iif(FestMistVerkauft, (K_H * FestmistTiere * FestmistTage) / 365.0, 0)"
     " + iif(GuelleVerkauft, (K_H * GuelleTiere * GuelleTage) / 365.0, 0) end)"
     " + total(case when GruppenNr = 4 then (Menge_HP_Abfuhr + Menge_HP_AbfuhrZukauf) * K_H end)"},
    {TV_W(OrgDung_N),
     "total(case when GruppenNr = 4 then (Menge_HP * N_H) + (Menge_HP_AbfuhrZukauf * N_Brutto) end)"},
    {TV_W(OrgDung_P), "total(case when GruppenNr = 4 then (Menge_HP + Menge_HP_AbfuhrZukauf) * P_H end)"},
    {TV_W(OrgDung_K), "total(case when GruppenNr = 4 then (Menge_HP + Menge_HP_AbfuhrZukauf) * K_H end)"},
    {TV_W(SonstDung_N), "total(case when GruppenNr in (5, 6) then Menge_HP * N_H end)"},
    {TV_W(SonstDung_P), "total(case when GruppenNr in (5, 6) then Menge_HP * P_H end)"},
    {TV_W(SonstDung_K), "total(case when GruppenNr in (5, 6) then Menge_HP * K_H end)"},
    {TV_W(Leguminosen_N), "total(case when GruppenNr = 2 then Menge_HP * N_H end)"},
    {TV_W(TiereGF_N),
     "total(case when GruppenNr = 7 then ?3 * (GF_N * (FestmistTiere * FestmistTage + GuelleTiere * GuelleTage"
     " + WeideTiere * WeideTage)) / 365.0 end)"},
    {TV_W(TiereGF_P),
     "total(case when GruppenNr = 7 then ?3 * (GF_P * (FestmistTiere * FestmistTage + GuelleTiere * GuelleTage"
     " + WeideTiere * WeideTage)) / 365.0 end)"},
    {TV_W(TiereGF_K),
     "total(case when GruppenNr = 7 then ?3 * (GF_K * (FestmistTiere * FestmistTage + GuelleTiere * GuelleTage"
     " + WeideTiere * WeideTage)) / 365.0 end)"},
    {TV_W(GF_ZU_N), "total(case when GruppenNr = 8 then ?3 * N_H * GF_ZU end)"},
    {TV_W(GF_ZU_P), "total(case when GruppenNr = 8 then ?3 * P_H * GF_ZU end)"},
    {TV_W(GF_ZU_K), "total(case when GruppenNr = 8 then ?3 * K_H * GF_ZU end)"},
    {TV_W(GF_AB_N), "total(case when GruppenNr = 8 then ?3 * N_H * GF_AB end)"},
    {TV_W(GF_AB_P), "total(case when GruppenNr = 8 then ?3 * P_H * GF_AB end)"},
    {TV_W(GF_AB_K), "total(case when GruppenNr = 8 then ?3 * K_H * GF_AB end)"},
    // Vegetable crops (category 1) lose N only.
    {TV_W(Verlust_N), "total(case when GruppenNr = 9 then FlaecheHP * N_H * -1 end)"},
    {TV_W(Verlust_P), "total(case when GruppenNr = 9 then FlaecheHP * P_H * iif(ArtNr = 1, 0, -1) end)"},
    {TV_W(Verlust_K), "total(case when GruppenNr = 9 then FlaecheHP * K_H * iif(ArtNr = 1, 0, -1) end)"},
};
#undef TV_W

// The numeric columns the terms read, each 0 when empty.
const char* const kZahlSpalten[] = {
    "ArtNr", "FlaecheHP", "Menge_HP", "Menge_NP", "Menge_HP_Abfuhr", "Menge_HP_AbfuhrZukauf", "N_Brutto",
    "N_N", "P_H", "P_N", "K_H", "K_N", "FestmistTiere", "FestmistTage", "GuelleTiere", "GuelleTage",
    "WeideTiere", "WeideTage", "N_VerlusteWeide", "N_VerlusteFestmist", "N_VerlusteGuelle",
    "N_VerlusteFestmistStall", "N_VerlusteGuelleStall", "GF_N", "GF_P", "GF_K", "GF_ZU", "GF_AB",
};

QString innereAbfrage()
{
    QStringList spalten{QStringLiteral("Jahr"), QStringLiteral("GruppenNr")};
    for (const char* s : kZahlSpalten)
        spalten << QStringLiteral("coalesce(%1, 0) as %1").arg(QLatin1String(s));
    spalten << QStringLiteral("coalesce(FestMistVerkauft, 0) <> 0 as FestMistVerkauft")
            << QStringLiteral("coalesce(GuelleVerkauft, 0) <> 0 as GuelleVerkauft")
            << QStringLiteral("case when N_H is null and GruppenNr = 5"
                              " then (100 - coalesce(N_VerlusteAusbring, 0)) * coalesce(N_Brutto, 0) * 0.01"
                              " else coalesce(N_H, 0) end as N_H");
    return QStringLiteral("select ") + spalten.join(QStringLiteral(", "))
           + QStringLiteral(" from GabenEntzuege where BetriebsNr = ?1 and Jahr between ?2 - 5 and ?2");
}

} // namespace

FlJahresBilanz FlJahresBilanzBerechnen(const FlJahresWerte& w, double ackerland, double gruenland)
{
    FlJahresBilanz b;
    b.SummeZufuhr_N = static_cast<double>(T(w.Mineral_N) + w.ZufuhrTiere_N + w.OrgDung_N + w.GF_ZU_N + w.SonstDung_N
                                          + w.Leguminosen_N + w.Verlust_N);
    b.SummeZufuhr_P =
        static_cast<double>(T(w.Mineral_P) + w.ZufuhrTiere_P + w.OrgDung_P + w.GF_ZU_P + w.SonstDung_P + w.Verlust_P);
    b.SummeZufuhr_K =
        static_cast<double>(T(w.Mineral_K) + w.ZufuhrTiere_K + w.OrgDung_K + w.GF_ZU_K + w.SonstDung_K + w.Verlust_K);
    b.SummeAfuhr_N = static_cast<double>(T(w.HPKultur_N) + w.NPKultur_N + w.AbfuhrTiere_N + w.TiereGF_N + w.GF_AB_N);
    b.SummeAfuhr_P = static_cast<double>(T(w.HPKultur_P) + w.NPKultur_P + w.AbfuhrTiere_P + w.TiereGF_P + w.GF_AB_P);
    b.SummeAfuhr_K = static_cast<double>(T(w.HPKultur_K) + w.NPKultur_K + w.AbfuhrTiere_K + w.TiereGF_K + w.GF_AB_K);
    b.DiffZuAbfuhr_N = static_cast<double>(T(b.SummeZufuhr_N) - b.SummeAfuhr_N);
    b.DiffZuAbfuhr_P = static_cast<double>(T(b.SummeZufuhr_P) - b.SummeAfuhr_P);
    b.DiffZuAbfuhr_K = static_cast<double>(T(b.SummeZufuhr_K) - b.SummeAfuhr_K);
    b.NutzFlaecheOhneBrache = static_cast<double>(T(ackerland) + gruenland);
    b.DiffZuAbfuhrHa_N = static_cast<double>(Dividiere(b.DiffZuAbfuhr_N, b.NutzFlaecheOhneBrache));
    b.DiffZuAbfuhrHa_P = static_cast<double>(Dividiere(b.DiffZuAbfuhr_P, b.NutzFlaecheOhneBrache));
    b.DiffZuAbfuhrHa_K = static_cast<double>(Dividiere(b.DiffZuAbfuhr_K, b.NutzFlaecheOhneBrache));
    return b;
}

QString FlJahresAggregatSql()
{
    // The items are grouped by year first (a range of the farm/year index),
    // then joined to the farm's fertiliser years, so a year without a year
    // row yields nothing and a year without items yields nulls (0).
    QStringList summen;
    QStringList auswahl{QStringLiteral("j.Duengejahr")};
    for (const Spalte& s : kSpalten) {
        summen << QStringLiteral("%1 as %2").arg(QLatin1String(s.ausdruck), QLatin1String(s.alias));
        auswahl << QStringLiteral("a.%1").arg(QLatin1String(s.alias));
    }
    return QStringLiteral("select ") + auswahl.join(QStringLiteral(", "))
           + QStringLiteral(" from DuengeJahr j left join (select Jahr, ") + summen.join(QStringLiteral(", "))
           + QStringLiteral(" from (") + innereAbfrage()
           + QStringLiteral(") group by Jahr) a on a.Jahr = j.Duengejahr"
                            " where j.BetriebsNr = ?1 and j.Duengejahr between ?2 - 5 and ?2"
                            " order by j.Duengejahr");
}

std::array<FlJahrEintrag, 6> FlJahresAggregateLesen(tv::DbConnection& con, int betriebsNr, int jahr,
                                                    double gfZuschlag)
{
    std::array<FlJahrEintrag, 6> jahre;
    int gelesenBis = jahr - 6; // the last year whose row came through
    try {
        tv::DbStatement st(con.handle(), FlJahresAggregatSql());
        st.binde(1, QVariant(betriebsNr));
        st.binde(2, QVariant(jahr));
        st.binde(3, QVariant(gfZuschlag));
        while (st.schritt()) {
            const int j = st.spalte(0, tv::FeldTyp::Integer).toInt();
            const int index = j - (jahr - 5);
            if (index < 0 || index > 5)
                continue;
            FlJahrEintrag& e = jahre[static_cast<std::size_t>(index)];
            e.stand = FlJahrEintrag::Stand::Vorhanden;
            e.werte.Duengejahr = j;
            for (int i = 0; i < int(std::size(kSpalten)); ++i)
                e.werte.*(kSpalten[i].glied) = st.spalte(i + 1, tv::FeldTyp::Float).toDouble();
            gelesenBis = j;
        }
    } catch (const tv::DbError& fehler) {
        for (int index = gelesenBis - (jahr - 5) + 1; index <= 5; ++index) {
            jahre[static_cast<std::size_t>(index)].stand = FlJahrEintrag::Stand::Fehler;
            jahre[static_cast<std::size_t>(index)].fehler = fehler.text();
        }
    }
    return jahre;
}
