#include "field_balance/Jahresbilanz.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/core/Jahreswerte.h"
#include "foundation/data/Datenbank.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

using T = long double;

// The statement sums in two steps. First, per year and item group, at most
// nine terms of the group (t1 to t9), so every row feeds nine sums whatever
// its group; then, per year, the columns of the year record from the group
// sums. The innermost query has already turned every empty value into 0 (an
// empty flag into false) and the net N of an other organic fertiliser copied
// without loss rate into its gross N less the (empty: 0) loss, so the terms
// read as the item calculation does.

struct Gruppe {
    int nr;
    std::vector<const char*> terme; // t1, t2, ...
};

// Manure kept on the farm counts with the stall-and-field loss, manure given
// away with the stall loss only, on both sides.
#define TV_TIERE_N                                                                                                   \
    "(((N_Brutto * WeideTiere * WeideTage) / 365.0) * (100 - N_VerlusteWeide) * 0.01)"                              \
    " + (((N_Brutto * FestmistTiere * FestmistTage) / 365.0)"                                                       \
    " * (100 - iif(FestMistVerkauft, N_VerlusteFestmistStall, N_VerlusteFestmist)) * 0.01)"                        \
    " + (((N_Brutto * GuelleTiere * GuelleTage) / 365.0)"                                                           \
    " * (100 - iif(GuelleVerkauft, N_VerlusteGuelleStall, N_VerlusteGuelle)) * 0.01)"
#define TV_TIERE(x)                                                                                                  \
    "((" x " * WeideTiere * WeideTage) / 365.0) + ((" x " * FestmistTiere * FestmistTage) / 365.0)"                 \
    " + ((" x " * GuelleTiere * GuelleTage) / 365.0)"
#define TV_ABGABE(x)                                                                                                 \
    "iif(FestMistVerkauft, (" x " * FestmistTiere * FestmistTage) / 365.0, 0)"                                      \
    " + iif(GuelleVerkauft, (" x " * GuelleTiere * GuelleTage) / 365.0, 0)"
#define TV_GF(x)                                                                                                     \
    "GFZuschlag * (" x " * (FestmistTiere * FestmistTage + GuelleTiere * GuelleTage + WeideTiere * WeideTage)) / 365.0"

const Gruppe kGruppen[] = {
    // crops: main product t1-t3, by-product t4-t6
    {1, {"Menge_HP * N_H", "Menge_HP * P_H", "Menge_HP * K_H", "Menge_NP * N_N", "Menge_NP * P_N", "Menge_NP * K_N"}},
    {2, {"Menge_HP * N_H"}},
    {3, {"Menge_HP * N_H", "Menge_HP * P_H", "Menge_HP * K_H"}},
    // farm manure: taken in t1-t3, given away t4-t7 (own manure's corrected
    // net N, the pass-through quantity's gross N)
    {4,
     {"(Menge_HP * N_H) + (Menge_HP_AbfuhrZukauf * N_Brutto)", "(Menge_HP + Menge_HP_AbfuhrZukauf) * P_H",
      "(Menge_HP + Menge_HP_AbfuhrZukauf) * K_H", "Menge_HP_Abfuhr * N_N", "Menge_HP_AbfuhrZukauf * N_Brutto",
      "(Menge_HP_Abfuhr + Menge_HP_AbfuhrZukauf) * P_H", "(Menge_HP_Abfuhr + Menge_HP_AbfuhrZukauf) * K_H"}},
    {5, {"Menge_HP * N_H", "Menge_HP * P_H", "Menge_HP * K_H"}},
    {6, {"Menge_HP * N_H", "Menge_HP * P_H", "Menge_HP * K_H"}},
    // own livestock: supply t1-t3, given away t4-t6, roughage eaten t7-t9
    {7,
     {TV_TIERE_N, TV_TIERE("P_H"), TV_TIERE("K_H"),
      "iif(FestMistVerkauft, ((N_Brutto * FestmistTiere * FestmistTage) / 365.0)"
      " * (100 - N_VerlusteFestmistStall) * 0.01, 0)"
      " + iif(GuelleVerkauft, ((N_Brutto * GuelleTiere * GuelleTage) / 365.0)"
      " * (100 - N_VerlusteGuelleStall) * 0.01, 0)",
      TV_ABGABE("P_H"), TV_ABGABE("K_H"), TV_GF("GF_N"), TV_GF("GF_P"), TV_GF("GF_K")}},
    // roughage bought t1-t3, given away t4-t6
    {8,
     {"GFZuschlag * N_H * GF_ZU", "GFZuschlag * P_H * GF_ZU", "GFZuschlag * K_H * GF_ZU",
      "GFZuschlag * N_H * GF_AB", "GFZuschlag * P_H * GF_AB", "GFZuschlag * K_H * GF_AB"}},
    // losses; vegetable crops (category 1) lose N only
    {9, {"FlaecheHP * N_H * -1", "FlaecheHP * P_H * iif(ArtNr = 1, 0, -1)", "FlaecheHP * K_H * iif(ArtNr = 1, 0, -1)"}},
};
#undef TV_TIERE_N
#undef TV_TIERE
#undef TV_ABGABE
#undef TV_GF
constexpr int kTerme = 9;

// The columns of the year record in the order of the statement, after the
// year, as sums of group terms ("g.t": term t of group g).
struct Spalte {
    const char* alias;
    double FlJahresWerte::*glied;
    std::vector<std::pair<std::vector<int>, int>> summanden; // groups, term
};

#define TV_W(n) #n, &FlJahresWerte::n
const Spalte kSpalten[] = {
    {TV_W(HPKultur_N), {{{1}, 1}}},
    {TV_W(HPKultur_P), {{{1}, 2}}},
    {TV_W(HPKultur_K), {{{1}, 3}}},
    {TV_W(NPKultur_N), {{{1}, 4}}},
    {TV_W(NPKultur_P), {{{1}, 5}}},
    {TV_W(NPKultur_K), {{{1}, 6}}},
    {TV_W(Mineral_N), {{{3}, 1}}},
    {TV_W(Mineral_P), {{{3}, 2}}},
    {TV_W(Mineral_K), {{{3}, 3}}},
    {TV_W(ZufuhrTiere_N), {{{7}, 1}}},
    {TV_W(ZufuhrTiere_P), {{{7}, 2}}},
    {TV_W(ZufuhrTiere_K), {{{7}, 3}}},
    {TV_W(AbfuhrTiere_N), {{{7}, 4}, {{4}, 4}, {{4}, 5}}},
    {TV_W(AbfuhrTiere_P), {{{7}, 5}, {{4}, 6}}},
    {TV_W(AbfuhrTiere_K), {{{7}, 6}, {{4}, 7}}},
    {TV_W(OrgDung_N), {{{4}, 1}}},
    {TV_W(OrgDung_P), {{{4}, 2}}},
    {TV_W(OrgDung_K), {{{4}, 3}}},
    {TV_W(SonstDung_N), {{{5, 6}, 1}}},
    {TV_W(SonstDung_P), {{{5, 6}, 2}}},
    {TV_W(SonstDung_K), {{{5, 6}, 3}}},
    {TV_W(Leguminosen_N), {{{2}, 1}}},
    {TV_W(TiereGF_N), {{{7}, 7}}},
    {TV_W(TiereGF_P), {{{7}, 8}}},
    {TV_W(TiereGF_K), {{{7}, 9}}},
    {TV_W(GF_ZU_N), {{{8}, 1}}},
    {TV_W(GF_ZU_P), {{{8}, 2}}},
    {TV_W(GF_ZU_K), {{{8}, 3}}},
    {TV_W(GF_AB_N), {{{8}, 4}}},
    {TV_W(GF_AB_P), {{{8}, 5}}},
    {TV_W(GF_AB_K), {{{8}, 6}}},
    {TV_W(Verlust_N), {{{9}, 1}}},
    {TV_W(Verlust_P), {{{9}, 2}}},
    {TV_W(Verlust_K), {{{9}, 3}}},
};
#undef TV_W

// The numeric columns the terms read, each 0 when empty.
const char* const kZahlSpalten[] = {
    "ArtNr", "FlaecheHP", "Menge_HP", "Menge_NP", "Menge_HP_Abfuhr", "Menge_HP_AbfuhrZukauf", "N_Brutto",
    "N_N", "P_H", "P_N", "K_H", "K_N", "FestmistTiere", "FestmistTage", "GuelleTiere", "GuelleTage",
    "WeideTiere", "WeideTage", "N_VerlusteWeide", "N_VerlusteFestmist", "N_VerlusteGuelle",
    "N_VerlusteFestmistStall", "N_VerlusteGuelleStall", "GF_N", "GF_P", "GF_K", "GF_ZU", "GF_AB",
};

QString posten()
{
    QStringList spalten{QStringLiteral("Jahr"), QStringLiteral("GruppenNr")};
    for (const char* s : kZahlSpalten)
        spalten << QStringLiteral("coalesce(%1, 0) as %1").arg(QLatin1String(s));
    spalten << QStringLiteral("coalesce(FestMistVerkauft, 0) <> 0 as FestMistVerkauft")
            << QStringLiteral("coalesce(GuelleVerkauft, 0) <> 0 as GuelleVerkauft")
            << QStringLiteral("case when N_H is null and GruppenNr = 5"
                              " then (100 - coalesce(N_VerlusteAusbring, 0)) * coalesce(N_Brutto, 0) * 0.01"
                              " else coalesce(N_H, 0) end as N_H")
            // Every year's roughage with its own year's factor: ?3 for the
            // selected year - 5 up to ?8 for the selected year.
            << QStringLiteral("case Jahr - (?2 - 5) when 0 then ?3 when 1 then ?4 when 2 then ?5 when 3 then ?6"
                              " when 4 then ?7 when 5 then ?8 end as GFZuschlag");
    return QStringLiteral("select ") + spalten.join(QStringLiteral(", "))
           + QStringLiteral(" from GabenEntzuege where BetriebsNr = ?1 and Jahr between ?2 - 5 and ?2");
}

// Per year and group: t1 = total(case GruppenNr when 1 then ... when 2 then ... end), ...
QString gruppensummen()
{
    QStringList spalten{QStringLiteral("Jahr"), QStringLiteral("GruppenNr")};
    for (int t = 1; t <= kTerme; ++t) {
        QString fall;
        for (const Gruppe& g : kGruppen)
            if (int(g.terme.size()) >= t)
                fall += QStringLiteral(" when %1 then %2").arg(g.nr).arg(QLatin1String(g.terme[t - 1]));
        spalten << QStringLiteral("total(case GruppenNr%1 end) as t%2").arg(fall).arg(t);
    }
    return QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from (") + posten()
           + QStringLiteral(") group by Jahr, GruppenNr");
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

namespace {

// The year records of ?2 - 5 to ?2 of farm ?1: year, arable land, grassland
// and the two roughage areas, empty as 0.
QString flaechenSql()
{
    return QStringLiteral("select Duengejahr, coalesce(Ackerland, 0), coalesce(Gruenland, 0),"
                          " coalesce(GFFlaecheAckerfutter, 0), coalesce(GFFlaecheGruenland, 0)"
                          " from DuengeJahr where BetriebsNr = ?1 and Duengejahr between ?2 - 5 and ?2");
}

} // namespace

QString FlJahresAggregatSql()
{
    // The items of the six years are one range of the farm/year/group index,
    // grouped in its order; the year sums are joined to the farm's fertiliser
    // years, so a year without a year row yields nothing and a year without
    // items yields nulls (0).
    QStringList summen;
    QStringList auswahl{QStringLiteral("j.Duengejahr")};
    for (const Spalte& s : kSpalten) {
        QStringList teile;
        for (const auto& [gruppen, term] : s.summanden) {
            QStringList nr;
            for (const int g : gruppen)
                nr << QString::number(g);
            teile << QStringLiteral("total(case when GruppenNr in (%1) then t%2 end)").arg(nr.join(QStringLiteral(", "))).arg(term);
        }
        summen << teile.join(QStringLiteral(" + ")) + QStringLiteral(" as ") + QLatin1String(s.alias);
        auswahl << QStringLiteral("a.%1").arg(QLatin1String(s.alias));
    }
    return QStringLiteral("select ") + auswahl.join(QStringLiteral(", "))
           + QStringLiteral(" from DuengeJahr j left join (select Jahr, ") + summen.join(QStringLiteral(", "))
           + QStringLiteral(" from (") + gruppensummen()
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
        // Each year's own record: its area for the per-hectare figures, its
        // roughage areas for its surcharge factor. The selected year's factor
        // is the window's, which the item pages compute with.
        std::array<double, 6> faktoren;
        faktoren.fill(gfZuschlag);
        {
            tv::DbStatement st(con.handle(), flaechenSql());
            st.binde(1, QVariant(betriebsNr));
            st.binde(2, QVariant(jahr));
            while (st.schritt()) {
                const int index = st.spalte(0, tv::FeldTyp::Integer).toInt() - (jahr - 5);
                if (index < 0 || index > 5)
                    continue;
                const auto zahl = [&st](int spalte) { return st.spalte(spalte, tv::FeldTyp::Float).toDouble(); };
                FlJahrEintrag& e = jahre[static_cast<std::size_t>(index)];
                e.ackerland = zahl(1);
                e.gruenland = zahl(2);
                if (index < 5)
                    faktoren[static_cast<std::size_t>(index)] = Zuschlag(zahl(3), zahl(4)).zuschlag;
            }
        }
        tv::DbStatement st(con.handle(), FlJahresAggregatSql());
        st.binde(1, QVariant(betriebsNr));
        st.binde(2, QVariant(jahr));
        for (int i = 0; i < 6; ++i)
            st.binde(3 + i, QVariant(faktoren[static_cast<std::size_t>(i)]));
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
