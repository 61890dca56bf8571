/*
 * Splits SQLite-style SQL text into tokens and reads the outline of a simple SELECT from them.
 * sqlWoerter turns the text into names, values and single characters, each tagged with its
 * parenthesis depth, and uses sqlUeberspringen to step over quoted text and comments; sqlNamen
 * lowercases the names. sqlAufbau walks the depth-0 tokens: it splits the select list at commas
 * into SqlAuswahl entries, reads each FROM table reference with its alias, and flags NATURAL and
 * USING joins. On a shape it does not follow, it returns what it has read so far, and gelesen
 * stays false.
 */
#include "foundation/data/SqlAufbau.h"

namespace tv {

namespace {

bool istNameZeichen(QChar c)
{
    // $ counts as a name character both inside a name and after a parameter sign.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Words that end a table reference of the FROM clause or the clause itself,
// and so are never an alias.
bool istVerbindungswort(const SqlWort& w)
{
    for (const char* s : {"natural", "left", "right", "full", "outer", "inner", "cross", "join"})
        if (w.ist(s))
            return true;
    return false;
}

bool istKlauselende(const SqlWort& w)
{
    for (const char* s : {"where", "group", "having", "order", "limit", "window", "union", "except", "intersect"})
        if (w.ist(s))
            return true;
    return w.istZeichen(';');
}

bool istSchluesselwort(const SqlWort& w)
{
    // None of these words is taken as a table name or alias, so in "from a where ..." the word
    // where never becomes the alias of a.
    return istVerbindungswort(w) || istKlauselende(w) || w.ist("on") || w.ist("using") || w.ist("indexed")
           || w.ist("not") || w.ist("as");
}

SqlAuswahl auswahlLesen(const QList<SqlWort>& t)
{
    SqlAuswahl a;
    const qsizetype m = t.size();
    if (m == 1 && t[0].istZeichen('*')) {
        a.art = SqlAuswahl::Stern;
        return a;
    }
    // alias.* or schema.alias.*: three tokens, or five with a leading name and dot; the name
    // before the last dot is taken as the alias.
    if ((m == 3 || (m == 5 && t[0].art == SqlWort::Name && t[1].istZeichen('.'))) && t[m - 1].istZeichen('*')
        && t[m - 2].istZeichen('.') && t[m - 3].art == SqlWort::Name) {
        a.art = SqlAuswahl::AliasStern;
        a.alias = t[m - 3].text;
        return a;
    }
    // An entry that does not begin with a name, such as an expression starting with a value or a
    // parenthesis, is returned default-constructed.
    if (m == 0 || t[0].art != SqlWort::Name)
        return a;
    // [schema.][alias.]column, then nothing, an alias, or AS and an alias.
    QStringList namen{t[0].text};
    qsizetype j = 1;
    // At most three dotted parts are collected, e.g. s.t.c gives the names s, t and c.
    while (j + 1 < m && namen.size() < 3 && t[j].istZeichen('.') && t[j + 1].art == SqlWort::Name) {
        namen << t[j + 1].text;
        j += 2;
    }
    const qsizetype rest = m - j;
    // After the dotted name, only nothing, a single non-character token (a bare alias), or AS
    // followed by one such token may follow; t.x + 1 has more, so it is not a plain column.
    const bool ohneRest = rest == 0 || (rest == 1 && t[j].art != SqlWort::Zeichen)
                          || (rest == 2 && t[j].ist("as") && t[j + 1].art != SqlWort::Zeichen);
    if (!ohneRest)
        return a;
    a.art = SqlAuswahl::Spalte;
    // The last part is the column and the part before it is the table alias, so s.t.c gives column
    // c and alias t.
    a.spalte = namen.back();
    if (namen.size() >= 2)
        a.alias = namen.at(namen.size() - 2);
    return a;
}

// Index after the parenthesis that closes the one at i.
qsizetype nachKlammer(const QList<SqlWort>& w, qsizetype i)
{
    // A '(' and its ')' carry the same depth, so the first ')' at that depth closes it; an
    // unclosed parenthesis runs to the end.
    const int tiefe = w[i].tiefe;
    for (++i; i < w.size(); ++i)
        if (w[i].istZeichen(')') && w[i].tiefe == tiefe)
            return i + 1;
    return w.size();
}

} // namespace

qsizetype sqlUeberspringen(const QString& s, qsizetype i)
{
    const QChar c = s.at(i);
    // Quoted text runs to the matching closing character; a doubled quote continues the text,
    // except inside square brackets.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
        const QChar ende = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        qsizetype j = i + 1;
        while (j < s.size()) {
            if (s.at(j) == ende) {
                if (ende != QLatin1Char(']') && j + 1 < s.size() && s.at(j + 1) == ende) {
                    j += 2; // doubled quote inside the text
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // An unterminated quote takes the rest of the text.
        return s.size();
    }
    if (c == QLatin1Char('-') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('-')) {
        const qsizetype nl = s.indexOf(QLatin1Char('\n'), i);
        // A line comment ends just after its newline, or at the end of the text.
        return nl < 0 ? s.size() : nl + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('*')) {
        const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
        return e < 0 ? s.size() : e + 2;
    }
    // Returning i unchanged means that nothing was skipped, which is how sqlWoerter tells a token
    // start from a quote or comment.
    return i;
}

QList<SqlWort> sqlWoerter(const QString& sql)
{
    QList<SqlWort> woerter;
    int tiefe = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto dazu = [&](SqlWort::Art art, const QString& text) {
        SqlWort w;
        w.art = art;
        w.text = text;
        // Each token records the depth in force when it is added.
        w.tiefe = tiefe;
        woerter << w;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype weiter = sqlUeberspringen(sql, i);
        if (weiter != i) {
            if (c == QLatin1Char('\'')) {
                // A string literal becomes a Wert with its quotes cut off and doubled quotes
                // undone, e.g. 'it''s' gives it's.
                dazu(SqlWort::Wert, sql.mid(i + 1, weiter - i - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
            } else if (c != QLatin1Char('-') && c != QLatin1Char('/')) {
                const QChar ende = c == QLatin1Char('[') ? QLatin1Char(']') : c;
                QString name = sql.mid(i + 1, weiter - i - 2);
                if (ende != QLatin1Char(']'))
                    name.replace(QString(2, ende), QString(ende));
                dazu(SqlWort::Name, name);
            }
            i = weiter;
            continue;
        }
        qsizetype j = i + 1;
        if (c.isLetter() || c == QLatin1Char('_')) {
            while (j < n && istNameZeichen(sql.at(j)))
                ++j;
            dazu(SqlWort::Name, sql.mid(i, j - i));
        } else if (c.isDigit() || (c == QLatin1Char('.') && j < n && sql.at(j).isDigit())) {
            // A number runs over letters, digits, dots and a sign directly after e or E, so 1.5e-3
            // is one token.
            while (j < n
                   && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('.')
                       || ((sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-'))
                           && (sql.at(j - 1) == QLatin1Char('e') || sql.at(j - 1) == QLatin1Char('E')))))
                ++j;
            dazu(SqlWort::Wert, sql.mid(i, j - i));
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$') || c == QLatin1Char('?'))
                   && j < n && istNameZeichen(sql.at(j))) {
            while (j < n && istNameZeichen(sql.at(j)))
                ++j;
            dazu(SqlWort::Wert, sql.mid(i, j - i));
        } else if (c == QLatin1Char('(')) {
            dazu(SqlWort::Zeichen, QString(c));
            ++tiefe;
        } else if (c == QLatin1Char(')')) {
            // The depth is lowered before the ')' is recorded, so the ')' gets the same depth as
            // its '('.
            --tiefe;
            dazu(SqlWort::Zeichen, QString(c));
        } else {
            dazu(SqlWort::Zeichen, QString(c));
        }
        i = j;
    }
    return woerter;
}

QStringList sqlNamen(const QString& sql)
{
    QStringList namen;
    for (const SqlWort& w : sqlWoerter(sql))
        if (w.art == SqlWort::Name)
            namen << w.text.toLower();
    return namen;
}

SqlAufbau sqlAufbau(const QString& sql)
{
    SqlAufbau a;
    const QList<SqlWort> w = sqlWoerter(sql);
    const qsizetype n = w.size();
    // Only text that begins with SELECT is read; anything else gives an empty result.
    if (n == 0 || !w[0].ist("select"))
        return a;
    qsizetype i = 1;
    if (i < n && (w[i].ist("distinct") || w[i].ist("all")))
        ++i;

    QList<SqlWort> teil;
    for (; i < n; ++i) {
        // Only FROM and commas at depth 0 count, so a comma inside count(a, b) or inside a
        // subquery stays within its entry.
        if (w[i].tiefe == 0 && w[i].ist("from"))
            break;
        if (w[i].tiefe == 0 && w[i].istZeichen(',')) {
            a.auswahl << auswahlLesen(teil);
            teil.clear();
            continue;
        }
        teil << w[i];
    }
    // Without a FROM, the entries read so far are returned without the last one, and gelesen stays
    // false.
    if (i >= n)
        return a;
    a.auswahl << auswahlLesen(teil);
    ++i;

    while (i < n) {
        SqlTabelle t;
        // A parenthesized subquery is skipped whole and marked, with no table name.
        if (w[i].istZeichen('(')) {
            i = nachKlammer(w, i);
            t.unterabfrage = true;
        } else if (w[i].art == SqlWort::Name && !istSchluesselwort(w[i])) {
            t.tabelle = w[i].text;
            ++i;
            if (i + 1 < n && w[i].istZeichen('.') && w[i + 1].art == SqlWort::Name) {
                t.tabelle = w[i + 1].text; // schema.table
                i += 2;
            }
            if (i < n && w[i].istZeichen('(')) {
                i = nachKlammer(w, i); // a table-valued function
                t.unterabfrage = true;
            }
        } else {
            return a;
        }
        if (i < n && w[i].ist("as"))
            ++i;
        if (i < n && w[i].art == SqlWort::Name && !istSchluesselwort(w[i]))
            t.alias = w[i++].text;
        // Without an alias the table name serves as one, so "from t" gives the alias t.
        if (t.alias.isEmpty())
            t.alias = t.tabelle;
        a.von << t;

        // The join constraint, up to the next table reference or the end.
        bool ende = true;
        while (i < n) {
            const SqlWort& x = w[i];
            if (x.tiefe == 0 && x.istZeichen(',')) {
                ++i;
                ende = false;
                break;
            }
            if (x.tiefe == 0 && istVerbindungswort(x)) {
                // A run such as "left outer join" is consumed up to join; natural anywhere in it
                // marks the join as matching columns by name.
                for (; i < n && !w[i].ist("join"); ++i) {
                    if (!istVerbindungswort(w[i]))
                        return a; // e.g. left(...) as a function inside ON
                    if (w[i].ist("natural"))
                        a.spaltenGleich = true;
                }
                if (i >= n)
                    return a;
                ++i;
                ende = false;
                break;
            }
            // A clause end stops the FROM walk with ende still true.
            if (x.tiefe == 0 && istKlauselende(x))
                break;
            // USING joins on columns of the same name, so it sets the same flag as NATURAL.
            if (x.tiefe == 0 && x.ist("using"))
                a.spaltenGleich = true;
            ++i;
        }
        if (ende)
            break;
    }
    // gelesen is set only when the walk ends normally and has found at least one table reference.
    a.gelesen = !a.von.isEmpty();
    return a;
}

} // namespace tv
