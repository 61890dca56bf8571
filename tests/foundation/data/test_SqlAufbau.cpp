/*
 * Checks how sqlAufbau reads a query into its column list, its FROM tables with their aliases and
 * two flags, `gelesen` and `spaltenGleich`. It also checks how sqlNamen pulls the names out of a
 * query. The two helpers flatten the parsed lists into short strings, so each table-driven case
 * compares plain text. A case whose query cannot be read still compares lists: for a WITH or an
 * UPDATE statement they are empty, and for an unreadable ON clause they keep what was read before
 * it.
 */
#include "foundation/data/SqlAufbau.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// Column list as text: "*", "a.*", "a.Spalte", "Spalte", "?" for an expression.
QString auswahlText(const SqlAufbau& a)
{
    // Builds one space-separated token per entry of the column list.
    QStringList t;
    for (const SqlAuswahl& s : a.auswahl) {
        // An expression shows as "?", so a case need not spell out its text. Both `Menge * 2 M2`
        // and `'x' y` come out as "?".
        switch (s.art) {
        case SqlAuswahl::Stern:
            t << QStringLiteral("*");
            break;
        case SqlAuswahl::AliasStern:
            t << s.alias + QStringLiteral(".*");
            break;
        case SqlAuswahl::Spalte:
            // An unqualified column gives its bare name. The quoted `"Name"` in one case comes out
            // as Name, so the quotes are already gone from `spalte`.
            t << (s.alias.isEmpty() ? s.spalte : s.alias + QLatin1Char('.') + s.spalte);
            break;
        case SqlAuswahl::Ausdruck:
            t << QStringLiteral("?");
            break;
        }
    }
    return t.join(QLatin1Char(' '));
}

// FROM clause as text: "Tabelle=alias", "()=alias" for a subquery.
QString vonText(const SqlAufbau& a)
{
    // A table without its own alias carries the table name as alias ("Posten=Posten"). A subquery
    // has no table, so it prints as "()".
    QStringList t;
    for (const SqlTabelle& v : a.von)
        t << (v.unterabfrage ? QStringLiteral("()") : v.tabelle) + QLatin1Char('=') + v.alias;
    return t.join(QLatin1Char(' '));
}

} // namespace

TEST(SqlAufbau, ColumnListAndTablesWithTheirAliases)
{
    // Each case gives a query, whether it should be read, the expected column and table strings,
    // and whether the join pairs columns by name.
    struct Fall {
        const char* sql;
        bool gelesen;
        const char* auswahl;
        const char* von;
        bool spaltenGleich;
    };
    // The cases show the expected reading. "main." is dropped, brackets are removed, AS is
    // optional and a trailing `--` comment is ignored. NATURAL and USING set spaltenGleich.
    const Fall faelle[] = {
        {"select * from Posten order by 2", true, "*", "Posten=Posten", false},
        {"SELECT a.ID, a.Menge, v.Menge AS VorjahrMenge FROM Posten a LEFT JOIN Posten AS v "
         "ON v.Jahr = (a.Jahr - 1) AND v.Name = a.Name WHERE a.Jahr = :DJ",
         true, "a.ID a.Menge v.Menge", "Posten=a Posten=v", false},
        {"select p.*, Menge * 2 M2, count(*) as n, 'x' y, \"Name\" from main.Posten p, Gruppen g group by 1", true,
         "p.* ? ? ? Name", "Posten=p Gruppen=g", false},
        {"select v.Menge from Posten a join (select Menge, ID from Posten) v on v.ID = a.ID", true, "v.Menge",
         "Posten=a ()=v", false},
        {"select [a].[Menge] m from [Posten] [a] -- comment, from x\n", true, "a.Menge", "Posten=a", false},
        {"select * from Posten natural join Gruppen", true, "*", "Posten=Posten Gruppen=Gruppen", true},
        {"select * from Posten a join Posten b using (ID)", true, "*", "Posten=a Posten=b", true},
        // A function named like a join word inside ON cannot be read.
        {"select a.ID from Posten a join Gruppen g on left(g.Titel, 1) = 'E'", false, "a.ID", "Posten=a Gruppen=g", false},
        {"with x as (select 1) select * from x", false, "", "", false},
        {"update Posten set Menge = 1", false, "", "", false},
    };
    for (const Fall& f : faelle) {
        // Labels every failure in the loop with the query it came from.
        SCOPED_TRACE(f.sql);
        const SqlAufbau a = sqlAufbau(QString::fromUtf8(f.sql));
        EXPECT_EQ(a.gelesen, f.gelesen);
        EXPECT_EQ(auswahlText(a), QString::fromUtf8(f.auswahl));
        EXPECT_EQ(vonText(a), QString::fromUtf8(f.von));
        EXPECT_EQ(a.spaltenGleich, f.spaltenGleich);
    }
}

TEST(SqlAufbau, NamesOutsideTextsAndComments)
{
    // Names come back lowercased. Quotes and brackets are stripped, and the dot splits "Posten".ID
    // into two names. The literal 'Gruppen' and both comments give no names.
    EXPECT_EQ(sqlNamen(QStringLiteral("SELECT \"Posten\".ID, 'Gruppen' /* Tiere */ FROM [S_Orte] -- Betriebe")),
              (QStringList{QStringLiteral("select"), QStringLiteral("posten"), QStringLiteral("id"),
                           QStringLiteral("from"), QStringLiteral("s_orte")}));
}
