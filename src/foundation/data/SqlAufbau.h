#pragma once

// What the data layer needs to know about the text of a query without
// running it: its words, and for a plain SELECT the items of its column list
// and the tables of its FROM clause with their aliases. Enough to tell which
// instance of a table a result column comes from; anything it cannot read
// is reported as unknown, and callers then stay on the safe side.

#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

// Skips a quoted text, a quoted name ("", [], ``) or a comment starting at i;
// returns the index after it, or i when nothing is to be skipped there.
qsizetype sqlUeberspringen(const QString& s, qsizetype i);

struct SqlWort {
    enum Art { Name, Wert, Zeichen };
    Art art = Zeichen;
    QString text;   // names without their quotes; one character for Zeichen
    int tiefe = 0;  // parentheses around it
    bool ist(const char* wort) const { return art == Name && text.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0; }
    bool istZeichen(char c) const { return art == Zeichen && text.size() == 1 && text.at(0) == QLatin1Char(c); }
};

// The words of a statement, without comments; texts in single quotes,
// numbers and parameters become Wert.
QList<SqlWort> sqlWoerter(const QString& sql);

// The names of a statement in lower case (quoted names included).
QStringList sqlNamen(const QString& sql);

struct SqlAuswahl {
    enum Art { Stern, AliasStern, Spalte, Ausdruck };
    Art art = Ausdruck;
    QString alias;  // the table alias written before the column or ".*"
    QString spalte; // for Spalte
};

struct SqlTabelle {
    QString tabelle;          // empty for a subquery
    QString alias;            // the table's name when it has no alias
    bool unterabfrage = false; // a subquery, a parenthesised join or a table function
};

struct SqlAufbau {
    bool gelesen = false;      // a plain SELECT whose column list and FROM clause were read
    bool spaltenGleich = false; // NATURAL or USING joins: "*" merges columns
    QList<SqlAuswahl> auswahl;
    QList<SqlTabelle> von;
};

// Reads the top-level SELECT of `sql`; gelesen is false for anything else
// (a WITH clause, a statement other than SELECT).
SqlAufbau sqlAufbau(const QString& sql);

} // namespace tv
