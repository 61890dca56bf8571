#include "shell/Datenbankaufbau.h"

#include "foundation/data/Datenbank.h"
#include "datenbank/AlleFutter.h"
#include "datenbank/Schema.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <vector>

namespace Datenbankaufbau {

using tv::DbConnection;
using tv::DbError;

void SqlStillAusfuehren(DbConnection& c, const QString& sql)
{
    try {
        tv::DbCommand befehl(&c);
        befehl.setCommandText(sql);
        befehl.execute();
    } catch (const DbError&) {
        // Schema statements that do not apply to this database are skipped.
    }
}

void VorDemMerkLesen(DbConnection& c)
{
    SqlStillAusfuehren(c, QStringLiteral("update Betriebe set Bundesland = %1").arg(kBundesland));
    SqlStillAusfuehren(c, QStringLiteral("alter table Merk add column VersionUnterNummer SMALLINT default 0"));
    SqlStillAusfuehren(c, QStringLiteral("update Merk set VersionUnterNummer = 0 where VersionUnterNummer is null"));
    try {
        if (NeuaufbauNoetig(c))
            SchemaNeuAufbauen(c);
    } catch (const DbError&) {
        // The file stays as it was and is rebuilt at a later start.
    }
}

bool UpgradeNoetig(qlonglong version, qlonglong unterversion)
{
    return version == 1 && unterversion == 1;
}

const std::vector<StandardSpalten>& UpgradeStandardSpalten()
{
    static const std::vector<StandardSpalten> liste = {
        {QStringLiteral("DuengeJahr"),
         {QStringLiteral("Ackerland"), QStringLiteral("Gruenland"), QStringLiteral("Brache"),
          QStringLiteral("GFFlaecheAckerfutter"), QStringLiteral("GFFlaecheGruenland")}},
        {QStringLiteral("SSTRGabenEntzuege"), {QStringLiteral("SchlachtgewichtAb"), QStringLiteral("Ausschlachtung")}},
        {QStringLiteral("S_AndereStoffe"), {QStringLiteral("Herkunft_Nr")}},
        {QStringLiteral("S_Futtermittel"),
         {QStringLiteral("N_kgt_tFM"), QStringLiteral("P_kgt_tFM"), QStringLiteral("Herkunft_Nr"),
          QStringLiteral("P2O5_kgt_tTM"), QStringLiteral("P2O5_kgt_tFM")}},
        {QStringLiteral("S_GrobFutter"),
         {QStringLiteral("MI_P2O5"), QStringLiteral("MI_K2O"), QStringLiteral("Herkunft_Nr")}},
        {QStringLiteral("S_Kulturen"),
         {QStringLiteral("HP_N"), QStringLiteral("Herkunft_Nr"), QStringLiteral("HP_P2O5"), QStringLiteral("NPGP_P2O5"),
          QStringLiteral("HP_K2O"), QStringLiteral("NPGP_K2O")}},
        {QStringLiteral("S_Leguminosen"),
         {QStringLiteral("TM"), QStringLiteral("Mittl_Ertrag"), QStringLiteral("N_Bindung_ha"),
          QStringLiteral("N_Bindung_dt_FM"), QStringLiteral("Herkunft_Nr")}},
        {QStringLiteral("S_MinDung"), {QStringLiteral("Herkunft_Nr")}},
        {QStringLiteral("S_OrgDung"),
         {QStringLiteral("Herkunft_Nr"), QStringLiteral("Aufbringverluste"), QStringLiteral("Aufbringverluste2020"),
          QStringLiteral("Biogasverluste")}},
        {QStringLiteral("S_TierischeProdukte"),
         {QStringLiteral("Herkunft_Nr"), QStringLiteral("P2O5_kg_t"), QStringLiteral("Ausschlachtung")}},
    };
    return liste;
}

void EinmaligesUpgrade(DbConnection& c)
{
    AbfragenErneuern(c);
    // Net nitrogen of farm-manure items from the organic fertiliser of the
    // item's own farm.
    SqlStillAusfuehren(c, QStringLiteral(
        "update GabenEntzuege as g set N_N = iif(k.Abzug is null or k.Abzug = 100 or k.Abzug = 0, k.NT * 0.9, "
        "(k.NT * (0.01 * (100 - k.Abzug)))) from S_OrgDung as k "
        "where g.ArtNr = k.OrgDngNummer and g.BetriebsNr = k.BetriebsNr and g.GruppenNr = 4"));
    // The defaults come from the known schema, which declares them: its table
    // statement replaces the stored one, whatever comments or quoting that
    // stored text carries.
    for (const StandardSpalten& t : UpgradeStandardSpalten()) {
        QStringList fehlend = t.spalten;
        {
            tv::DbStatement st(c.handle(), QStringLiteral("select name, dflt_value from pragma_table_info(?)"));
            st.binde(1, t.tabelle);
            bool vorhanden = false;
            while (st.schritt()) {
                vorhanden = true;
                const QString name = st.spalte(0, tv::FeldTyp::String).toString();
                if (st.spalte(1, tv::FeldTyp::String).toString().trimmed() == QLatin1String("0"))
                    fehlend.removeIf([&](const QString& s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
            }
            if (!vorhanden)
                continue;   // a table this database lacks is skipped
        }
        if (fehlend.isEmpty())
            continue;
        try {
            TabelleNeuAufbauen(c, t.tabelle);
        } catch (const DbError&) {
            // The upgrade goes on, as each statement did on its own.
        }
    }
    SqlStillAusfuehren(c, QStringLiteral("update Merk set VersionUnterNummer = 2"));
}

void AbfragenErneuern(DbConnection& c)
{
    // Writing the view costs a commit, on a file not yet on the disk close to
    // a second: it is written only when its stored text is not the program's.
    const QString soll = QString::fromUtf8(tv::kAlleFutterErstellen);
    try {
        if (c.wert(QStringLiteral("select sql from sqlite_master where name = 'AlleFutter' collate nocase")).toString() == soll)
            return;
        // Dropped and created together, so no start leaves the file without it.
        tv::DbTransaktion t(c);
        c.ausfuehren(QString::fromUtf8(tv::kAlleFutterEntfernen));
        c.ausfuehren(soll);
        t.bestaetigen();
    } catch (const DbError&) {
        // A start-up statement: its failure is ignored.
    }
}

namespace {

// One statement of the known schema.
struct Anweisung {
    enum class Art { Tabelle, Index, Trigger, Sonstige };
    Art art = Art::Sonstige;
    QString name;      // of the table, index or trigger
    QString tabelle;   // the table an index or trigger belongs to
    QString sql;       // without leading comments and closing semicolon
    bool eindeutig = false;
};

// Text from the first token on: leading blanks and comments removed.
QString ohneKopfkommentar(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size()) {
        if (s.at(i).isSpace()) {
            ++i;
        } else if (s.mid(i, 2) == QLatin1String("--")) {
            const qsizetype ende = s.indexOf(QLatin1Char('\n'), i);
            i = ende < 0 ? s.size() : ende + 1;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype ende = s.indexOf(QLatin1String("*/"), i + 2);
            i = ende < 0 ? s.size() : ende + 2;
        } else {
            break;
        }
    }
    return s.mid(i);
}

Anweisung einordnen(const QString& text)
{
    Anweisung a;
    a.sql = ohneKopfkommentar(text).trimmed();
    if (a.sql.endsWith(QLatin1Char(';')))
        a.sql.chop(1);
    const auto optionen = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
    static const QRegularExpression tabelle(QStringLiteral(R"(^CREATE\s+TABLE\s+["`\[]?(\w+))"), optionen);
    static const QRegularExpression index(QStringLiteral(R"(^CREATE\s+(UNIQUE\s+)?INDEX\s+(\w+)\s+ON\s+["`\[]?(\w+))"),
                                          optionen);
    static const QRegularExpression trigger(QStringLiteral(R"(^CREATE\s+TRIGGER\s+(\w+)\s.*?\bON\s+["`\[]?(\w+))"),
                                            optionen);
    if (const auto m = tabelle.match(a.sql); m.hasMatch()) {
        a.art = Anweisung::Art::Tabelle;
        a.name = a.tabelle = m.captured(1);
    } else if (const auto m = index.match(a.sql); m.hasMatch()) {
        a.art = Anweisung::Art::Index;
        a.eindeutig = !m.captured(1).isEmpty();
        a.name = m.captured(2);
        a.tabelle = m.captured(3);
    } else if (const auto m = trigger.match(a.sql); m.hasMatch()) {
        a.art = Anweisung::Art::Trigger;
        a.name = m.captured(1);
        a.tabelle = m.captured(2);
    }
    return a;
}

// The statements of the known schema in their order; a trigger's inner
// semicolons do not end it.
const std::vector<Anweisung>& Schema()
{
    static const std::vector<Anweisung> liste = [] {
        std::vector<Anweisung> r;
        QString stueck;
        for (const QString& zeile : QString::fromUtf8(tv::kSchema).split(QLatin1Char('\n'))) {
            stueck += zeile + QLatin1Char('\n');
            if (sqlite3_complete(stueck.toUtf8().constData()) != 0) {
                r.push_back(einordnen(stueck));
                stueck.clear();
            }
        }
        return r;
    }();
    return liste;
}

QString zitiert(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString umbauName(const QString& tabelle)
{
    return tabelle + QStringLiteral("_umbau");
}

bool tabelleVorhanden(DbConnection& c, const QString& name)
{
    return c.wert(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? collate nocase"),
                  {name})
               .toInt()
           > 0;
}

struct Spalte {
    QString name;
    QString typ;
    int pk = 0;
};

std::vector<Spalte> spaltenVon(DbConnection& c, const QString& tabelle)
{
    std::vector<Spalte> r;
    tv::DbStatement st(c.handle(), QStringLiteral("select name, type, pk from pragma_table_info(?)"));
    st.binde(1, tabelle);
    while (st.schritt())
        r.push_back({st.spalte(0, tv::FeldTyp::String).toString(), st.spalte(1, tv::FeldTyp::String).toString(),
                     st.spalte(2, tv::FeldTyp::Integer).toInt()});
    return r;
}

// Moves the rows of the renamed old table into the new one of the same name.
void zeilenUebernehmen(DbConnection& c, const QString& tabelle)
{
    const QString alt = umbauName(tabelle);
    const std::vector<Spalte> alteSpalten = spaltenVon(c, alt);
    std::vector<Spalte> neueSpalten = spaltenVon(c, tabelle);
    auto hatSpalte = [&](const QString& name) {
        for (const Spalte& s : neueSpalten)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QStringList liste;
    for (const Spalte& s : alteSpalten) {
        // A column the schema does not know keeps its values at the end.
        if (!hatSpalte(s.name))
            c.ausfuehren(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(zitiert(tabelle), zitiert(s.name), s.typ));
        liste << zitiert(s.name);
    }
    // The row identity goes along: as its INTEGER PRIMARY KEY column, or as
    // the hidden rowid of a table without one.
    int schluessel = 0;
    bool ganzzahlSchluessel = false;
    for (const Spalte& s : neueSpalten)
        if (s.pk > 0) {
            ++schluessel;
            ganzzahlSchluessel = s.typ.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    if (!(schluessel == 1 && ganzzahlSchluessel))
        liste.prepend(QStringLiteral("rowid"));
    const QString spalten = liste.join(QStringLiteral(", "));
    c.ausfuehren(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(zitiert(tabelle), spalten, zitiert(alt)));

    // Row identities once given are never given again: own entries take
    // theirs as business key.
    const QVariant bisher = c.wert(QStringLiteral("select seq from sqlite_sequence where name = ?"), {alt});
    if (bisher.isNull())
        return;
    if (c.wert(QStringLiteral("select count(*) from sqlite_sequence where name = ?"), {tabelle}).toInt() > 0)
        c.ausfuehren(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {bisher, tabelle});
    else if (c.wert(QStringLiteral("select sql like '%AUTOINCREMENT%' from sqlite_master where type = 'table' and name = ?"),
                    {tabelle})
                 .toInt()
             != 0)
        c.ausfuehren(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {tabelle, bisher});
}

void indexAnlegen(DbConnection& c, const Anweisung& a)
{
    try {
        c.ausfuehren(a.sql);
    } catch (const DbError&) {
        if (!a.eindeutig)
            throw;
        // Rows that repeat a key stay; the index then only speeds up.
        static const QRegularExpression eindeutig(QStringLiteral(R"(^CREATE\s+UNIQUE\s+INDEX)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        c.ausfuehren(QString(a.sql).replace(eindeutig, QStringLiteral("CREATE INDEX")));
    }
}

// Rebuilds the named tables of the known schema; `ganz` adds the tables the
// file lacks and the schema's other statements (key ranges, stand) and
// renews the stored query.
void umbauen(DbConnection& c, const QStringList& tabellen, bool ganz)
{
    auto gemeint = [&](const QString& name) { return tabellen.contains(name, Qt::CaseInsensitive); };
    // Renaming must leave the statements of views and triggers as they are.
    c.ausfuehren(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        tv::DbTransaktion t(c);
        if (ganz)
            c.ausfuehren(QString::fromUtf8(tv::kAlleFutterEntfernen));
        QStringList alte;
        for (const QString& tabelle : tabellen)
            if (tabelleVorhanden(c, tabelle)) {
                c.ausfuehren(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(zitiert(tabelle), zitiert(umbauName(tabelle))));
                alte << tabelle;
            }
        for (const Anweisung& a : Schema())
            if ((a.art == Anweisung::Art::Tabelle && gemeint(a.tabelle)) || (ganz && a.art == Anweisung::Art::Sonstige))
                c.ausfuehren(a.sql);
        for (const QString& tabelle : alte)
            zeilenUebernehmen(c, tabelle);
        // The old tables take their indexes and triggers with them.
        for (const QString& tabelle : alte)
            c.ausfuehren(QStringLiteral("DROP TABLE %1").arg(zitiert(umbauName(tabelle))));
        for (const Anweisung& a : Schema()) {
            if (a.art == Anweisung::Art::Index && gemeint(a.tabelle))
                indexAnlegen(c, a);
            else if (a.art == Anweisung::Art::Trigger && gemeint(a.tabelle))
                c.ausfuehren(a.sql);
        }
        if (ganz)
            c.ausfuehren(QString::fromUtf8(tv::kAlleFutterErstellen));
        t.bestaetigen();
    } catch (...) {
        c.ausfuehren(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    c.ausfuehren(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

} // namespace

int SchemaStand()
{
    static const int stand = [] {
        for (const Anweisung& a : Schema()) {
            static const QRegularExpression re(QStringLiteral(R"(^PRAGMA\s+user_version\s*=\s*(\d+)\s*$)"),
                                               QRegularExpression::CaseInsensitiveOption);
            if (const auto m = re.match(a.sql); m.hasMatch())
                return m.captured(1).toInt();
        }
        return 0;
    }();
    return stand;
}

bool NeuaufbauNoetig(DbConnection& c)
{
    return tabelleVorhanden(c, QStringLiteral("Merk")) && tabelleVorhanden(c, QStringLiteral("Betriebe"))
           && c.wert(QStringLiteral("PRAGMA user_version")).toInt() < SchemaStand();
}

void SchemaNeuAufbauen(DbConnection& c)
{
    QStringList tabellen;
    for (const Anweisung& a : Schema())
        if (a.art == Anweisung::Art::Tabelle)
            tabellen << a.tabelle;
    umbauen(c, tabellen, true);
}

void TabelleNeuAufbauen(DbConnection& c, const QString& tabelle)
{
    for (const Anweisung& a : Schema())
        if (a.art == Anweisung::Art::Tabelle && a.tabelle.compare(tabelle, Qt::CaseInsensitive) == 0) {
            umbauen(c, {a.tabelle}, false);
            return;
        }
    throw DbError(QStringLiteral("no such table in the schema: %1").arg(tabelle));
}

} // namespace Datenbankaufbau
