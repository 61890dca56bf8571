#include "shell/Datenbankaufbau.h"

#include "foundation/data/Datenbank.h"
#include "datenbank/AlleFutter.h"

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
    for (const StandardSpalten& t : UpgradeStandardSpalten()) {
        try {
            SpaltenStandardNullSetzen(c, t.tabelle, t.spalten);
        } catch (const DbError&) {
            // A table this database lacks keeps the upgrade going, as each
            // statement did on its own.
        }
    }
    SqlStillAusfuehren(c, QStringLiteral("update Merk set VersionUnterNummer = 2"));
}

void AbfragenErneuern(DbConnection& c)
{
    SqlStillAusfuehren(c, QString::fromUtf8(tv::kAlleFutterEntfernen));
    SqlStillAusfuehren(c, QString::fromUtf8(tv::kAlleFutterErstellen));
}

namespace {

bool istNameZeichen(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('_');
}

// Index after a quoted text or bracketed name starting at i.
qsizetype nachQuote(const QString& s, qsizetype i)
{
    const QChar q = s.at(i);
    const QChar ende = q == QLatin1Char('[') ? QLatin1Char(']') : q;
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s.at(j) == ende) {
            if (ende != QLatin1Char(']') && j + 1 < s.size() && s.at(j + 1) == ende) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

bool istQuote(QChar ch)
{
    return ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('[') || ch == QLatin1Char('`');
}

// Splits "a, b(c, d), 'e,f'" at its top-level commas.
QStringList teileOben(const QString& s)
{
    QStringList teile;
    int tiefe = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size();) {
        const QChar ch = s.at(i);
        if (istQuote(ch)) {
            i = nachQuote(s, i);
            continue;
        }
        if (ch == QLatin1Char('('))
            ++tiefe;
        else if (ch == QLatin1Char(')'))
            --tiefe;
        else if (ch == QLatin1Char(',') && tiefe == 0) {
            teile << s.mid(start, i - start);
            start = i + 1;
        }
        ++i;
    }
    teile << s.mid(start);
    return teile;
}

QString ersterName(const QString& def)
{
    const QString t = def.trimmed();
    if (t.isEmpty())
        return {};
    if (istQuote(t.at(0)))
        return t.mid(1, nachQuote(t, 0) - 2);
    qsizetype j = 0;
    while (j < t.size() && istNameZeichen(t.at(j)))
        ++j;
    return t.left(j);
}

// Removes a DEFAULT clause (keyword and its value) from a column definition.
QString ohneStandard(const QString& def)
{
    for (qsizetype i = 0; i < def.size();) {
        const QChar ch = def.at(i);
        if (istQuote(ch)) {
            i = nachQuote(def, i);
            continue;
        }
        if (istNameZeichen(ch)) {
            qsizetype j = i;
            while (j < def.size() && istNameZeichen(def.at(j)))
                ++j;
            if (def.mid(i, j - i).compare(QLatin1String("default"), Qt::CaseInsensitive) == 0) {
                qsizetype k = j;
                while (k < def.size() && def.at(k).isSpace())
                    ++k;
                if (k < def.size() && (def.at(k) == QLatin1Char('+') || def.at(k) == QLatin1Char('-')))
                    ++k;
                if (k < def.size() && def.at(k) == QLatin1Char('(')) {
                    int tiefe = 0;
                    for (; k < def.size(); ++k) {
                        if (def.at(k) == QLatin1Char('('))
                            ++tiefe;
                        else if (def.at(k) == QLatin1Char(')') && --tiefe == 0) {
                            ++k;
                            break;
                        }
                    }
                } else if (k < def.size() && istQuote(def.at(k))) {
                    k = nachQuote(def, k);
                } else {
                    while (k < def.size() && (istNameZeichen(def.at(k)) || def.at(k) == QLatin1Char('.')))
                        ++k;
                }
                return def.left(i) + def.mid(k);
            }
            i = j;
            continue;
        }
        ++i;
    }
    return def;
}

} // namespace

QString MitStandardNull(const QString& createTable, const QStringList& spalten)
{
    const qsizetype auf = createTable.indexOf(QLatin1Char('('));
    const qsizetype zu = createTable.lastIndexOf(QLatin1Char(')'));
    if (auf < 0 || zu <= auf)
        return createTable;
    QStringList teile = teileOben(createTable.mid(auf + 1, zu - auf - 1));
    for (QString& teil : teile) {
        const QString name = ersterName(teil);
        if (!spalten.contains(name, Qt::CaseInsensitive))
            continue;
        QString neu = ohneStandard(teil);
        // Keep a trailing newline or blanks where they were.
        qsizetype ende = neu.size();
        while (ende > 0 && neu.at(ende - 1).isSpace())
            --ende;
        const QString rest = neu.mid(ende);
        teil = neu.left(ende) + QStringLiteral(" DEFAULT 0") + (rest.contains(QLatin1Char('\n')) ? rest : QString());
    }
    return createTable.left(auf + 1) + teile.join(QLatin1Char(',')) + createTable.mid(zu);
}

void SpaltenStandardNullSetzen(DbConnection& c, const QString& tabelle, const QStringList& spalten)
{
    const QString alt = c.wert(QStringLiteral("select sql from sqlite_master where type = 'table' and name = ?"),
                               {tabelle}).toString();
    if (alt.isEmpty())
        throw DbError(QStringLiteral("no such table: %1").arg(tabelle));
    const QString neu = MitStandardNull(alt, spalten);
    if (neu == alt)
        return;

    // Indexes and triggers of the table are dropped with it and made again.
    QStringList zubehoer;
    {
        tv::DbStatement st(c.handle(), QStringLiteral("select sql from sqlite_master where tbl_name = ? and type in "
                                                      "('index', 'trigger') and sql is not null"));
        st.binde(1, tabelle);
        while (st.schritt())
            zubehoer << st.spalte(0, tv::FeldTyp::String).toString();
    }
    const QString temp = tabelle + QStringLiteral("_umbau");
    const qsizetype auf = neu.indexOf(QLatin1Char('('));
    const QString tempCreate = QStringLiteral("CREATE TABLE \"%1\" ").arg(temp) + neu.mid(auf);

    QVariant zaehler;
    if (c.wert(QStringLiteral("select count(*) from sqlite_master where name = 'sqlite_sequence'")).toInt() > 0)
        zaehler = c.wert(QStringLiteral("select seq from sqlite_sequence where name = ?"), {tabelle});

    // Views naming the table would make the rename fail while the table is gone.
    c.ausfuehren(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        tv::DbTransaktion t(c);
        c.ausfuehren(tempCreate);
        c.ausfuehren(QStringLiteral("INSERT INTO \"%1\" SELECT * FROM \"%2\"").arg(temp, tabelle));
        c.ausfuehren(QStringLiteral("DROP TABLE \"%1\"").arg(tabelle));
        c.ausfuehren(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(temp, tabelle));
        // Row numbers of deleted rows stay used: own entries take their
        // number as business key, which must never come back.
        if (!zaehler.isNull())
            c.ausfuehren(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {zaehler, tabelle});
        for (const QString& sql : zubehoer)
            c.ausfuehren(sql);
        t.bestaetigen();
    } catch (...) {
        c.ausfuehren(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    c.ausfuehren(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

} // namespace Datenbankaufbau
