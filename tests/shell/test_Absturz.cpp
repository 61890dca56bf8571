#include "foundation/core/EigeneTools.h"
#include "foundation/data/Datenbank.h"
#include "shell/Dateipflege.h"
#include "shell/Freischaltung.h"
#include "shell/MainUnit.h"
#include "shell/Vorlagekopie.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"
#include "ShellSkripte.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// A program directory with the shipped database, consent given, and farm 2
// with its template copy and the year 2020 with its livestock units.
struct Verzeichnis {
    QTemporaryDir dir;
    QString db() const { return dir.filePath(Dateipflege::kDatenbank); }

    Verzeichnis()
    {
        EXPECT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), db()));
        QFile(db()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const int32_t k = RechnerKennung();
        DbConnection c;
        c.oeffnen(db(), false);
        c.ausfuehren(QStringLiteral("update Merk set FN = %1, FC = %2").arg(k).arg(Freischaltung::Pruefwert(k)));
        c.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (2, 'Hof Bestand')"));
        Vorlagekopie::StammdatenKopieren(c, 2);
        c.ausfuehren(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr) "
                                    "values (2, 2020, '2020-01-01', '2020-12-31')"));
        c.ausfuehren(Vorlagekopie::TiereGveSql(2, 2020));
    }

    // Farms without a row in one of the master tables, years without
    // livestock-unit rows: what a half-done save leaves behind.
    QStringList unvollstaendig() const
    {
        DbConnection c;
        c.oeffnen(db(), false);
        QStringList befund;
        for (const Vorlagekopie::Kopie& k : Vorlagekopie::Stammtabellen()) {
            const int ohne = c.wert(QStringLiteral("select count(*) from Betriebe as b where b.ID > 1 and not exists "
                                                   "(select 1 from %1 where BetriebsNr = b.ID)")
                                        .arg(k.tabelle))
                                 .toInt();
            if (ohne > 0)
                befund << QStringLiteral("%1 farm(s) without %2").arg(ohne).arg(k.tabelle);
        }
        const int jahre = c.wert(QStringLiteral("select count(*) from DuengeJahr as j where not exists (select 1 "
                                                "from Tiere_GVE where BetriebsNr = j.BetriebsNr and Duengejahr = "
                                                "j.Duengejahr)"))
                              .toInt();
        if (jahre > 0)
            befund << QStringLiteral("%1 year(s) without livestock units").arg(jahre);
        if (c.wert(QStringLiteral("pragma quick_check")).toString() != QLatin1String("ok"))
            befund << QStringLiteral("damaged");
        return befund;
    }
};

// Runs the helper program on the directory with `args` after "absturz
// <verzeichnis>"; true when it was killed (at the chosen write), not ended
// some other way.
void abstuerzen(const Verzeichnis& v, const QStringList& args)
{
    QProcess kind;
    kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kind.start(QCoreApplication::applicationDirPath() + QStringLiteral("/shell_hilfe_Hauptfenster"),
               QStringList{QStringLiteral("absturz"), v.dir.path()} + args);
    ASSERT_TRUE(kind.waitForFinished(30000));
    ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit) << "exit code " << kind.exitCode();
}

} // namespace

// The program killed while it saves a new farm or year: the farm never stands
// without its master data, the year never without its livestock units. Each
// kill comes at the first row the copy writes into the named table.
TEST(Absturz, KilledDuringTheCopyLeavesNoFarmOrYearHalfSaved)
{
    struct Fall {
        const char* name;
        const char* aktion;
        const char* tabelle;
        const char* zaehlen; // the row the kill must have cost
    };
    const Fall faelle[] = {
        {"new farm, at its first crop", "betrieb", "S_Kulturen", "select count(*) from Betriebe where Betriebsname = 'Hof Absturz'"},
        {"new farm, amid the copy", "betrieb", "S_Futtermittel", "select count(*) from Betriebe where Betriebsname = 'Hof Absturz'"},
        {"new farm, at its last table", "betrieb", "S_GrobFutter", "select count(*) from Betriebe where Betriebsname = 'Hof Absturz'"},
        {"appended year, at its livestock units", "jahr", "Tiere_GVE", "select count(*) from DuengeJahr where Duengejahr = 2021"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Verzeichnis v;
        ASSERT_EQ(v.unvollstaendig().join(QStringLiteral("; ")).toStdString(), "");
        abstuerzen(v, {QString::fromLatin1(f.aktion), QString::fromLatin1(f.tabelle)});
        if (testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(v.unvollstaendig().join(QStringLiteral("; ")).toStdString(), "");
        DbConnection c;
        c.oeffnen(v.db(), false);
        EXPECT_EQ(c.wert(QString::fromLatin1(f.zaehlen)).toInt(), 0);
    }
}

// The program killed at the first write of a master-value copy, of a
// duplicate, of a take-over or of the transfer between the balances: what
// went before it in the same step (the picked row's save, a pending edit,
// the deletion of the rows the transfer replaces) is gone with it, so the
// next start finds no row with a name and without its values, no edit kept
// whose follow-up is missing, and no balance emptied for a copy that never
// came.
TEST(Absturz, KilledDuringAPickOrCopyLeavesNoRowHalfDone)
{
    struct Fall {
        const char* name;
        QStringList vorher; // the farm's data before the step
        QStringList args;
        const char* befund; // what the file shows after the kill
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"a crop picked in the field balance, at its copy",
         {QStringLiteral("update S_Kulturen set Auswahl = 1 where BetriebsNr = 2")},
         {QStringLiteral("kultur"), QStringLiteral("GabenEntzuege"), QStringLiteral("update")},
         "select count(*) from GabenEntzuege where BetriebsNr = 2 and GruppenNr = 1",
         "0"},
        {"a feed picked in the material-flow balance, at its copy",
         {QStringLiteral("update S_Futtermittel set Auswahl = 1 where BetriebsNr = 2")},
         {QStringLiteral("futter"), QStringLiteral("SSTRGabenEntzuege"), QStringLiteral("update")},
         "select count(*) from SSTRGabenEntzuege where BetriebsNr = 2",
         "0"},
        {"an edited animal kind duplicated, at the duplicate",
         {QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, N_Brutto, "
                         "FestmistTiere, FestmistTage) values (2, 2020, 7, 1, 'Milchkühe', 100, 3, 365)")},
         {QStringLiteral("duplizieren"), QStringLiteral("GabenEntzuege")},
         "select count(*) || ' rows, ' || sum(FestmistTiere) || ' animals' from GabenEntzuege where BetriebsNr = 2",
         "1 rows, 3.0 animals"},
        {"an edited applied fertiliser, at the take-over",
         {QStringLiteral("insert into AusbringeungDMeigene (BetriebsNr, Jahr, ArtNr, Kultur, Menge, N_Brutto) "
                         "values (2, 2020, 1, 'Gülle', 5, 4)"),
          QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, "
                         "HP_Zugang, HP_N_Brutto, IsBiogas, Aufbringverluste, Aufbringverluste2020) "
                         "values (2, 2020, 4, 1, 'Rindergülle', 100, 5, 0, 10, 12)")},
         {QStringLiteral("uebernahme"), QStringLiteral("AusbringeungDMeigene")},
         "select count(*) || ' rows, ' || sum(Menge) || ' t' from AusbringeungDMeigene where BetriebsNr = 2",
         "1 rows, 5.0 t"},
        {"the field balance transferred over the material flow's rows, at the first copied row",
         {QStringLiteral("insert into GabenEntzuege (BetriebsNr, Jahr, GruppenNr, ArtNr, Kultur, Menge_HP) "
                         "values (2, 2020, 1, 1, 'Winterweizen', 800)"),
          QStringLiteral("insert into SSTRGabenEntzuege (BetriebsNr, Duengejahr, StoffGruppeNr, StoffNr, StoffName, "
                         "HP_Abgang) values (2, 2020, 1, 2, 'Wintergerste', 500)")},
         {QStringLiteral("uebergabe"), QStringLiteral("SSTRGabenEntzuege")},
         "select count(*) || ' rows, ' || group_concat(StoffName) from SSTRGabenEntzuege where BetriebsNr = 2",
         "1 rows, Wintergerste"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Verzeichnis v;
        {
            DbConnection c;
            c.oeffnen(v.db(), false);
            for (const QString& sql : f.vorher)
                c.ausfuehren(sql);
        }
        abstuerzen(v, f.args);
        if (testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(v.unvollstaendig().join(QStringLiteral("; ")).toStdString(), "");
        DbConnection c;
        c.oeffnen(v.db(), false);
        EXPECT_EQ(c.wert(QString::fromLatin1(f.befund)).toString().toStdString(), f.erwartet);
    }
}

// A file in which a farm lacks its master data and years lack their
// livestock units (as the former save order left them after a crash) is
// completed at the next start; farms and years that have their rows are left
// as they are, also when the template gained rows meanwhile.
TEST(Absturz, StartCompletesFarmsAndYearsThatLackTheirRows)
{
    Verzeichnis v;
    {
        DbConnection c;
        c.oeffnen(v.db(), false);
        c.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (3, 'Hof ohne Stammdaten')"));
        c.ausfuehren(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr) values (3, 2019), (2, 2021)"));
        // Farm 4 lost only its roughages.
        c.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (4, 'Hof ohne Grobfutter')"));
        Vorlagekopie::StammdatenKopieren(c, 4);
        c.ausfuehren(QStringLiteral("delete from S_GrobFutter where BetriebsNr = 4"));
        // A template row added later reaches farm 2 only at its next save.
        c.ausfuehren(QStringLiteral("insert into S_MinDung (BetriebsNr, DuengeMittelNr, Duengemittel) values (1, 99999, 'Neu')"));
    }
    EXPECT_NE(v.unvollstaendig().join(QStringLiteral("; ")).toStdString(), "");
    {
        SkriptDialoge skript;
        skript.modal(grussOK);
        TMainForm f(v.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
        EXPECT_TRUE(skript.hinweise.isEmpty());
    }
    EXPECT_EQ(v.unvollstaendig().join(QStringLiteral("; ")).toStdString(), "");
    DbConnection c;
    c.oeffnen(v.db(), false);
    for (const Vorlagekopie::Kopie& k : Vorlagekopie::Stammtabellen())
        EXPECT_EQ(c.wert(QStringLiteral("select count(*) from %1 where BetriebsNr = 3").arg(k.tabelle)).toInt(),
                  c.wert(QStringLiteral("select count(*) from %1 where BetriebsNr = 1 and %2 is not null")
                             .arg(k.tabelle, k.schluessel))
                      .toInt())
            << k.tabelle.toStdString();
    EXPECT_EQ(c.wert(QStringLiteral("select count(*) from S_MinDung where DuengeMittelNr = 99999")).toInt(), 3)
        << "the template, and farms 3 and 4 with their copy; farm 2 keeps its rows as they were";
    EXPECT_EQ(c.wert(QStringLiteral("select count(*) from S_MinDung where DuengeMittelNr = 99999 and BetriebsNr = 2")).toInt(), 0);
    EXPECT_EQ(c.wert(QStringLiteral("select count(*) from Tiere_GVE where BetriebsNr = 2 and Duengejahr = 2021")).toInt(),
              c.wert(QStringLiteral("select count(distinct T_NR) from Tiere_GVE where BetriebsNr = 1")).toInt());
}
