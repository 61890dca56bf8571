#include "shell/MainUnit.h"

#include "foundation/controls/ADOPanel.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/core/ExportDatei.h"
#include "foundation/controls/HTBitBtn.h"
#include "shell/Dateipflege.h"
#include "shell/Freischaltung.h"
#include "shell/Vorlagekopie.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"
#include "ShellSkripte.h"
#include "Beschaedigen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

using namespace tv;

namespace {

QString ausgeliefert()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd");
}

// A program directory with the shipped database in it.
struct Programmverzeichnis {
    QTemporaryDir dir;
    QString pfad(const QString& name) const { return dir.filePath(name); }
    QString db() const { return pfad(Dateipflege::kDatenbank); }

    explicit Programmverzeichnis(bool mitUpd = true)
    {
        if (mitUpd) {
            EXPECT_TRUE(QFile::copy(ausgeliefert(), pfad(Dateipflege::kAuslieferung)));
        }
    }
    // A database file with the consent of this machine already given.
    void datenbankMitZustimmung()
    {
        EXPECT_TRUE(QFile::copy(ausgeliefert(), db()));
        QFile(db()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const int32_t k = RechnerKennung();
        sql(QStringLiteral("update Merk set FN = %1, FC = %2").arg(k).arg(Freischaltung::Pruefwert(k)));
    }
    void sql(const QString& text) const { TestDatenbank::ausfuehren(db(), text); }
    QVariant wert(const QString& text) const
    {
        DbConnection c;
        c.oeffnen(db(), false);
        return c.wert(text);
    }
};




// Answers the year dialog with `jahr`.


QList<int> spalte(DbDataSet& ds, const QString& feld)
{
    QList<int> werte;
    for (int z = 0; z < ds.recordCount(); ++z)
        werte << ds.wertInZeile(z, ds.fieldByName(feld).index()).toInt();
    return werte;
}

} // namespace

TEST(MainFormStart, RefusedLocaleEndsTheStartBeforeAnythingIsTouched)
{
    Programmverzeichnis p;
    SkriptDialoge skript;
    {
        TMainForm f(p.dir.path());
        f.LaenderPruefung = [] { return LaendereinstellungFehlerhaft(LaendereinstellungAus(QLocale(QLocale::English, QLocale::UnitedStates))); };
        f.Starten();
        EXPECT_TRUE(f.startAbgebrochen());
    }
    ASSERT_EQ(skript.hinweise.size(), 1);
    EXPECT_TRUE(skript.hinweise.first().startsWith(QStringLiteral("Fehlerhafte Ländereinstellung gefunden.")));
    EXPECT_TRUE(skript.modaleFenster.isEmpty());
    EXPECT_TRUE(QFile::exists(p.pfad(Dateipflege::kAuslieferung)));
    EXPECT_FALSE(QFile::exists(p.db()));
    EXPECT_FALSE(QFile::exists(p.pfad(QStringLiteral("Terravimeter.01"))));
}

TEST(MainFormStart, ShippedFileBecomesDatabaseConsentIsAskedOnceAndBackupWritten)
{
    Programmverzeichnis p;
    {
        SkriptDialoge skript;
        skript.modal(grussOK).modal(zustimmen);
        TMainForm f(p.dir.path());
        f.Starten();
        EXPECT_FALSE(f.startAbgebrochen());
        EXPECT_TRUE(f.dsBetriebe.active());
        EXPECT_TRUE(f.dsOrt.active() && !f.dsOrt.isEmpty());
        EXPECT_EQ(skript.modaleFenster, (QStringList{QStringLiteral("GrussForm"), QStringLiteral("FreischaltForm")}));
    }
    EXPECT_FALSE(QFile::exists(p.pfad(Dateipflege::kAuslieferung)));
    EXPECT_TRUE(QFile::exists(p.db()));
    EXPECT_TRUE(QFile::exists(p.pfad(QStringLiteral("Terravimeter.01"))));
    EXPECT_EQ(p.wert(QStringLiteral("select FN from Merk")).toLongLong(), RechnerKennung());

    // The second start asks no consent.
    SkriptDialoge skript;
    skript.modal(grussOK);
    TMainForm f(p.dir.path());
    f.Starten();
    EXPECT_FALSE(f.startAbgebrochen());
}

TEST(MainFormStart, RefusedConsentEndsTheProgramAndStoresNothing)
{
    Programmverzeichnis p;
    SkriptDialoge skript;
    skript.modal(grussOK).modal(ablehnen);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        EXPECT_TRUE(f.startAbgebrochen());
    }
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Programm wegen Nichtzustimmung beendet.")});
    EXPECT_TRUE(p.wert(QStringLiteral("select FN from Merk")).isNull());
}

TEST(MainFormStart, ExistingDatabaseStaysAndShippedFileIsDeleted)
{
    Programmverzeichnis p;
    p.datenbankMitZustimmung();
    p.sql(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (7, 'Hof Eichengrund')"));
    SkriptDialoge skript;
    skript.modal(grussOK);
    TMainForm f(p.dir.path());
    f.Starten();
    EXPECT_FALSE(QFile::exists(p.pfad(Dateipflege::kAuslieferung)));
    EXPECT_EQ(f.dsBetriebe.recordCount(), 1);
    EXPECT_EQ(f.dsBetriebe.fieldByName(QStringLiteral("Bundesland")).asInteger(), 13);
}

TEST(MainFormStart, UpgradesAVersionOneOneDatabase)
{
    Programmverzeichnis p(false);
    QFile fixture(qEnvironmentVariable("TERRA_SOURCE_DIR") + QStringLiteral("/tests/shell/daten/datenbank_v1_1.sql"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    p.sql(QString::fromUtf8(fixture.readAll()));
    SkriptDialoge skript;
    skript.modal(grussOK).modal(zustimmen);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        EXPECT_FALSE(f.startAbgebrochen());
    }
    EXPECT_EQ(p.wert(QStringLiteral("select VersionUnterNummer from Merk")).toInt(), 2);
    EXPECT_NEAR(p.wert(QStringLiteral("select N_N from GabenEntzuege where ID = 4")).toDouble(), 7.0, 1e-9);
    EXPECT_EQ(p.wert(QStringLiteral("select dflt_value from pragma_table_info('DuengeJahr') where name = 'Brache'")).toString(),
              QStringLiteral("0"));
}

TEST(MainFormStart, LastFarmAndYearComeBackAndTitleFollows)
{
    Programmverzeichnis p;
    p.datenbankMitZustimmung();
    p.sql(QStringLiteral(
        "insert into Betriebe (ID, Betriebsname) values (2, 'Hof Sonnenwiese'), (3, 'Gut Lindenau');"
        "insert into DuengeJahr (BetriebsNr, Duengejahr) values (2, 2018), (2, 2019), (2, 2020), (3, 2021);"
        "update Merk set BetriebsNr = 2, Jahr = 2019;"));
    {
        SkriptDialoge skript;
        skript.modal(grussOK);
        TMainForm f(p.dir.path());
        f.Starten();
        EXPECT_EQ(f.dsBetriebe.fieldByName(QStringLiteral("ID")).asInteger(), 2);
        EXPECT_EQ(spalte(f.dsJahr, QStringLiteral("Duengejahr")), (QList<int>{2018, 2019, 2020}));
        EXPECT_EQ(f.dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger(), 2019);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Programm Terravimeter - Betrieb: Hof Sonnenwiese / Jahr: 2019"));
        f.dsBetriebe.last(); // the year list follows and stands on the latest year
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Programm Terravimeter - Betrieb: Gut Lindenau / Jahr: 2021"));
    }
    // The exit stored farm 3 and its year.
    EXPECT_EQ(p.wert(QStringLiteral("select BetriebsNr from Merk")).toInt(), 3);
    EXPECT_EQ(p.wert(QStringLiteral("select Jahr from Merk")).toInt(), 2021);

    // A settings row naming a deleted farm leaves the list on its last farm.
    p.sql(QStringLiteral("update Merk set BetriebsNr = 99"));
    SkriptDialoge skript;
    skript.modal(grussOK);
    TMainForm f(p.dir.path());
    f.Starten();
    EXPECT_EQ(f.dsBetriebe.fieldByName(QStringLiteral("ID")).asInteger(), 3);
}

namespace {

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What killed runs left in a program directory and in the folder of a killed
// export, beside files of the same kind that are not leftovers.
struct Reste {
    const Programmverzeichnis& p;
    QTemporaryDir exportordner;
    QStringList reste;
    QStringList bleiben;

    explicit Reste(const Programmverzeichnis& pv) : p(pv)
    {
        reste = QStringList{p.pfad(QStringLiteral("Terravimeter.01.tmp")), p.pfad(QStringLiteral("Terravimeter.$$$")),
                            p.pfad(QStringLiteral("Terravimeter.$$$-journal")),
                            p.pfad(QStringLiteral(".STSTR_DE1_J2019.TXT.0123abcd.tmp")),
                            exportordner.filePath(QStringLiteral(".FLBIL_DE1_J2019.TXT.89abcdef.tmp"))};
        bleiben = QStringList{p.pfad(QStringLiteral("Terravimeter.01")), p.pfad(QStringLiteral("notiz.tmp")),
                              exportordner.filePath(QStringLiteral("FLBIL_DE1_J2019.TXT")),
                              exportordner.filePath(QStringLiteral(".andere.TXT.01234567.tmp"))};
        // A killed backup or compaction wrote its copy after the database's
        // last change.
        const QDateTime nachDerDatenbank = QFileInfo(p.db()).metadataChangeTime().addSecs(2);
        for (const QString& d : reste + bleiben) {
            QFile f(d);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << d.toStdString();
            f.write("x");
            EXPECT_TRUE(f.flush()); // a later flush would stamp the file anew
            EXPECT_TRUE(f.setFileTime(nachDerDatenbank, QFileDevice::FileModificationTime));
        }
        // The write probe of a killed start is empty.
        const QString probe = p.pfad(QStringLiteral(".Schreibprobe_KqWzTb"));
        QFile f(probe);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        reste << probe;
        // The record of the killed export names its file in the export folder.
        QFile protokoll(p.pfad(kExportProtokoll));
        EXPECT_TRUE(protokoll.open(QIODevice::WriteOnly));
        protokoll.write(exportordner.filePath(QStringLiteral(".FLBIL_DE1_J2019.TXT.89abcdef.tmp")).toUtf8());
        reste << protokoll.fileName();
    }
    // Whether the leftovers are there; the other files always are.
    void pruefen(bool restDa) const
    {
        for (const QString& d : reste)
            EXPECT_EQ(QFile::exists(d), restDa) << d.toStdString();
        for (const QString& d : bleiben)
            EXPECT_TRUE(QFile::exists(d)) << d.toStdString();
    }
};

} // namespace

// The start removes what a killed backup, compaction, export and write probe
// left behind, in the program directory and in the folder of the killed
// export, and nothing else.
TEST(MainFormStart, LeftoversOfKilledRunsAreRemovedAtStart)
{
    Programmverzeichnis p(false);
    p.datenbankMitZustimmung();
    const Reste reste(p);

    SkriptDialoge skript;
    skript.modal(grussOK);
    TMainForm f(p.dir.path());
    f.Starten();
    EXPECT_FALSE(f.startAbgebrochen());
    reste.pruefen(false);
    EXPECT_TRUE(f.dsBetriebe.active());
}

// A second copy of the program, refused because the first one holds the
// database, removes nothing: the temporary files may be those the first one
// is writing. The next start that gets the database removes them.
TEST(MainFormStart, CopyRefusedTheDatabaseRemovesNoTemporaryFile)
{
    Programmverzeichnis p(false);
    p.datenbankMitZustimmung();
    const Reste reste(p);
    {
        DbConnection erste;
        erste.oeffnen(p.db(), true);
        SkriptDialoge skript;
        skript.modal(grussOK);
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_EQ(skript.fehlerTexte.size(), 1);
        EXPECT_TRUE(skript.fehlerTexte.first().contains(QStringLiteral("wird bereits von einem anderen Programm verwendet")))
            << skript.fehlerTexte.first().toStdString();
        EXPECT_FALSE(f.dsBetriebe.active());
        reste.pruefen(true);
    }
    SkriptDialoge skript;
    skript.modal(grussOK);
    TMainForm f(p.dir.path());
    f.Starten();
    EXPECT_TRUE(f.dsBetriebe.active());
    reste.pruefen(false);
}

// A compaction or backup copy found while the database was missing may be the
// user's only data: at that start, where the shipped file becomes the
// database, it is put aside under a name the program never writes or
// removes, and it is there unchanged after every later start and exit. That
// start names each copy it put aside in one notice, before the consent is
// asked; the later starts, which leave the copies alone, say nothing of them.
TEST(MainFormStart, CopyFoundWhileTheDatabaseWasMissingIsKeptAtEveryLaterStart)
{
    Programmverzeichnis p;
    const QStringList kopien{QStringLiteral("Terravimeter.$$$"), QStringLiteral("Terravimeter.$$$-journal"),
                             QStringLiteral("Terravimeter.01.tmp")};
    const QStringList aufbewahrt{QStringLiteral("Terravimeter.$$$.gerettet"),
                                 QStringLiteral("Terravimeter.$$$.gerettet-journal"),
                                 QStringLiteral("Terravimeter.01.tmp.gerettet")};
    for (const QString& k : kopien) {
        QFile f(p.pfad(k));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Daten des Anwenders " + k.toUtf8());
    }
    // In the order they are put aside: the backup's copy, then the
    // compaction's with its journal.
    // They hold no database, so each is named as damaged.
    const QString gemeldet = Dateipflege::AufbewahrtText(
        p.dir.path(), {{QStringLiteral("Terravimeter.01.tmp.gerettet"), QStringLiteral("keine Datenbank")},
                       {QStringLiteral("Terravimeter.$$$.gerettet"), QStringLiteral("keine Datenbank")},
                       {QStringLiteral("Terravimeter.$$$.gerettet-journal"), {}, true}});
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        SkriptDialoge skript;
        skript.modal(grussOK);
        if (start == 1)
            skript.modal([&](QDialog& d) {
                EXPECT_EQ(skript.hinweise, QStringList{gemeldet});
                return zustimmen(d);
            });
        {
            TMainForm f(p.dir.path());
            f.Starten();
            EXPECT_FALSE(f.startAbgebrochen());
            EXPECT_TRUE(f.dsBetriebe.active());
        }
        EXPECT_EQ(skript.hinweise, start == 1 ? QStringList{gemeldet} : QStringList());
        EXPECT_TRUE(skript.fehlerTexte.isEmpty());
        for (int i = 0; i < kopien.size(); ++i)
            EXPECT_EQ(inhalt(p.pfad(aufbewahrt[i])), "Daten des Anwenders " + kopien[i].toUtf8()) << aufbewahrt[i].toStdString();
        // The run made its own backup beside them.
        EXPECT_TRUE(QFile::exists(p.pfad(QStringLiteral("Terravimeter.01"))));
    }
    EXPECT_FALSE(QFile::exists(p.pfad(Dateipflege::kAuslieferung)));
}

// Neither the database nor the shipped file: the one error box names the file
// that was not found, how to restore one of the backups that are there, and
// a killed backup's copy. The start opens nothing and makes nothing: no empty
// database, no backup, and the copy stays as it is under its own name (it is
// left alone while no database is held), so no notice of kept copies comes
// with it.
TEST(MainFormStart, MissingDatabaseIsNamedWithTheBackupsToRestoreFrom)
{
    Programmverzeichnis p(false);
    for (const char* n : {"Terravimeter.01", "Terravimeter.02", "Terravimeter.04", "Terravimeter.01.tmp"}) {
        QFile f(p.pfad(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n);
    }
    const QStringList vorher = QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        SkriptDialoge skript;
        skript.modal(grussOK);
        {
            TMainForm f(p.dir.path());
            f.Starten();
            EXPECT_FALSE(f.startAbgebrochen());
            EXPECT_FALSE(f.conDaten.Connected());
            EXPECT_FALSE(f.dsBetriebe.active());
        }
        EXPECT_EQ(skript.fehlerTexte,
                  QStringList{Dateipflege::FehltText(
                      p.dir.path(),
                      {QStringLiteral("Terravimeter.01"), QStringLiteral("Terravimeter.02"),
                       QStringLiteral("Terravimeter.04")},
                      {{QStringLiteral("Terravimeter.01.tmp"), QStringLiteral("keine Datenbank")}})});
        EXPECT_TRUE(skript.fehlerTexte.value(0).startsWith(
            QStringLiteral("Die Datenbank \"%1\" wurde im Programmverzeichnis nicht gefunden.")
                .arg(QDir::toNativeSeparators(p.db()))))
            << skript.fehlerTexte.value(0).toStdString();
        EXPECT_TRUE(skript.hinweise.isEmpty());
        EXPECT_EQ(skript.modaleFenster, QStringList{QStringLiteral("GrussForm")});
        EXPECT_EQ(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden), vorher);
        for (const QString& n : vorher)
            EXPECT_EQ(inhalt(p.pfad(n)), n.toUtf8());
    }
}

namespace {
QStringList sortiert(QStringList namen)
{
    namen.sort();
    return namen;
}
} // namespace

// The state a killed backup or compaction leaves when the database is gone
// too: the error box names each copy that may hold newer data than the
// backups, those of the killed runs and those kept earlier, and how to take
// one over. The start and the exit leave every copy whole under its name and
// write nothing; a button that needs the database says that none is open.
TEST(MainFormStart, MissingDatabaseNamesTheCopiesThatMayHoldNewerData)
{
    struct Fall {
        const char* name;
        QStringList dateien;
        QString schluss; // the error box after its first two paragraphs
    };
    const Fall faelle[] = {
        {"a killed backup and a killed compaction, no backup",
         {QStringLiteral("Terravimeter.01.tmp"), QStringLiteral("Terravimeter.$$$")},
         QStringLiteral(
             "Im Programmverzeichnis liegt keine Sicherung. Haben Sie die Datenbank oder eine Sicherung an anderer "
             "Stelle abgelegt, kopieren Sie sie ebenso unter dem Namen Terravimeter.mdb in das Programmverzeichnis.\n\n"
             "Im Programmverzeichnis liegen Dateien, die ein abgebrochenes Sichern oder Komprimieren hinterlassen hat. "
             "Sie können neuere Daten enthalten als jede Sicherung. Das Programm hat sie geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.01.tmp (beschädigt, nicht verwendbar)\n"
             "Terravimeter.$$$ (beschädigt, nicht verwendbar)\n\n"
             "Sie sind beschädigt und lassen sich nicht übernehmen; stellen Sie stattdessen eine Sicherung wieder "
             "her.")},
        {"a compaction's copy kept earlier with its journal, beside a backup",
         {QStringLiteral("Terravimeter.02"), QStringLiteral("Terravimeter.$$$.gerettet-journal"),
          QStringLiteral("Terravimeter.$$$.gerettet")},
         QStringLiteral(
             "Im Programmverzeichnis liegt die Sicherung Terravimeter.02.\n\n"
             "Im Programmverzeichnis liegt eine Datei, die ein abgebrochenes Sichern oder Komprimieren hinterlassen "
             "hat. Sie kann neuere Daten enthalten als jede Sicherung. Das Programm hat sie geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.$$$.gerettet (beschädigt, nicht verwendbar)\n\n"
             "Sie ist beschädigt und lässt sich nicht übernehmen; stellen Sie stattdessen eine Sicherung wieder her.")},
        {"a backup's copy kept earlier",
         {QStringLiteral("Terravimeter.01.tmp.gerettet")},
         QStringLiteral(
             "Im Programmverzeichnis liegt keine Sicherung. Haben Sie die Datenbank oder eine Sicherung an anderer "
             "Stelle abgelegt, kopieren Sie sie ebenso unter dem Namen Terravimeter.mdb in das Programmverzeichnis.\n\n"
             "Im Programmverzeichnis liegt eine Datei, die ein abgebrochenes Sichern oder Komprimieren hinterlassen "
             "hat. Sie kann neuere Daten enthalten als jede Sicherung. Das Programm hat sie geprüft, ohne sie zu "
             "verändern:\n\n"
             "Terravimeter.01.tmp.gerettet (beschädigt, nicht verwendbar)\n\n"
             "Sie ist beschädigt und lässt sich nicht übernehmen; stellen Sie stattdessen eine Sicherung wieder her.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Programmverzeichnis p(false);
        for (const QString& n : fall.dateien) {
            QFile f(p.pfad(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("Daten des Anwenders " + n.toUtf8());
        }
        const QString db = QDir::toNativeSeparators(p.db());
        const QString anfang =
            QStringLiteral("Die Datenbank \"%1\" wurde im Programmverzeichnis nicht gefunden.\n\n"
                           "Bitte stellen Sie die Datenbank aus einer Sicherung wieder her: Terravimeter.01 ist die "
                           "neueste, Terravimeter.11 die älteste. Kopieren Sie die Sicherung bei beendetem Programm "
                           "unter dem Namen Terravimeter.mdb in das Programmverzeichnis.\n\n")
                .arg(db);
        SkriptDialoge skript;
        skript.modal(grussOK);
        {
            TMainForm f(p.dir.path());
            f.Starten();
            EXPECT_FALSE(f.startAbgebrochen());
            EXPECT_EQ(skript.fehlerTexte, QStringList{anfang + fall.schluss});
            EXPECT_TRUE(skript.hinweise.isEmpty());
            // Before anything else could be touched: the copies are left as
            // they are.
            EXPECT_EQ(sortiert(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden)), sortiert(fall.dateien));
            f.HTBitBtnBetriebAnlegen->click();
            // The start's box cannot be shown again: its reason is repeated.
            EXPECT_EQ(skript.hinweise,
                      QStringList{QStringLiteral("Es ist keine Datenbank geöffnet. Beim Programmstart wurde gemeldet:\n\n"
                                                 "Die Datenbank \"%1\" wurde im Programmverzeichnis nicht gefunden.\n\n"
                                                 "Bitte beenden Sie das Programm, beheben Sie den Grund und starten Sie "
                                                 "das Programm neu. Beim nächsten Start zeigt das Programm die ganze "
                                                 "Meldung wieder.")
                                      .arg(db)});
        }
        EXPECT_EQ(skript.fehlerTexte.size(), 1);
        EXPECT_EQ(skript.hinweise.size(), 1);
        EXPECT_EQ(skript.modaleFenster, QStringList{QStringLiteral("GrussForm")});
        // The exit made no backup and moved nothing.
        EXPECT_EQ(sortiert(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden)), sortiert(fall.dateien));
        for (const QString& n : fall.dateien)
            EXPECT_EQ(inhalt(p.pfad(n)), "Daten des Anwenders " + n.toUtf8()) << n.toStdString();
    }
}

TEST(MainFormStart, DatabaseThatCannotBeOpenedKeepsTheWindowAndTheBackups)
{
    Programmverzeichnis p(false);
    QFile kaputt(p.db());
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write(QByteArray(4096, 'x'));
    kaputt.close();
    QFile alt(p.pfad(QStringLiteral("Terravimeter.01")));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("letzte gute Sicherung");
    alt.close();
    {
        SkriptDialoge skript;
        skript.modal(grussOK);
        TMainForm f(p.dir.path());
        f.Starten();
        EXPECT_FALSE(f.startAbgebrochen());
        EXPECT_EQ(skript.fehlerTexte.size(), 1);
        EXPECT_FALSE(f.dsBetriebe.active());
    }
    // This run never opened the database: the damaged file must not push the
    // last good backup along.
    QFile pruef(p.pfad(QStringLiteral("Terravimeter.01")));
    ASSERT_TRUE(pruef.open(QIODevice::ReadOnly));
    EXPECT_EQ(pruef.readAll(), QByteArray("letzte gute Sicherung"));
    EXPECT_FALSE(QFile::exists(p.pfad(QStringLiteral("Terravimeter.02"))));
}

namespace {

// Five backups with known contents; true while all of them are unchanged and
// no sixth appeared.
struct Sicherungen {
    const Programmverzeichnis& p;
    explicit Sicherungen(const Programmverzeichnis& pv) : p(pv)
    {
        for (int nr = 1; nr <= 5; ++nr) {
            QFile f(name(nr));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("gute Sicherung " + QByteArray::number(nr));
        }
    }
    QString name(int nr) const { return p.pfad(QStringLiteral("Terravimeter.%1").arg(nr, 2, 10, QLatin1Char('0'))); }
    bool unveraendert() const
    {
        for (int nr = 1; nr <= 5; ++nr) {
            QFile f(name(nr));
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != "gute Sicherung " + QByteArray::number(nr))
                return false;
        }
        return !QFile::exists(name(6));
    }
};

} // namespace

// Another program's SQLite file is refused with a message naming it; it is
// not changed and, never counted as opened, pushes no backup out at any of
// eleven starts.
TEST(MainFormStart, ForeignDatabaseIsRefusedUnchangedAndKeepsEveryBackup)
{
    Programmverzeichnis p(false);
    p.sql(QStringLiteral("create table Kunden (ID integer primary key, Name text); insert into Kunden values (1, 'Meier');"
                         "create table Betriebe (ID integer primary key);"));
    const QByteArray vorher = inhalt(p.db());
    Sicherungen sicherungen(p);
    for (int start = 1; start <= 11; ++start) {
        SCOPED_TRACE(start);
        SkriptDialoge skript;
        skript.modal(grussOK);
        {
            TMainForm f(p.dir.path());
            f.Starten();
            EXPECT_FALSE(f.dsBetriebe.active());
            EXPECT_FALSE(f.conDaten.Connected());
            ASSERT_EQ(skript.fehlerTexte.size(), 1);
            const QString text = skript.fehlerTexte.first();
            EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei \"%1\" ist keine Datenbank dieses Programms: ihr fehlt "
                                                       "die Tabelle Merk.")
                                            .arg(QDir::toNativeSeparators(p.db()))))
                << text.toStdString();
        }
        EXPECT_TRUE(skript.hinweise.isEmpty());
    }
    EXPECT_EQ(inhalt(p.db()), vorher);
    EXPECT_TRUE(sicherungen.unveraendert());
}

// The database damaged while the program ran: the exit checks it, keeps the
// good backups and tells the user to restore from one.
TEST(MainFormStart, DamagedDatabaseAtExitKeepsTheBackupsAndSaysToRestore)
{
    Programmverzeichnis p(false);
    p.datenbankMitZustimmung();
    Sicherungen sicherungen(p);
    SkriptDialoge skript;
    skript.modal(grussOK);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
        seitenZerstoeren(p.db());
    }
    EXPECT_TRUE(sicherungen.unveraendert());
    ASSERT_FALSE(skript.hinweise.isEmpty());
    EXPECT_TRUE(skript.hinweise.last().startsWith(
        QStringLiteral("Die Datenbank \"%1\" ist beschädigt. Sie wurde deshalb nicht gesichert")
            .arg(QDir::toNativeSeparators(p.db()))))
        << skript.hinweise.last().toStdString();
    EXPECT_TRUE(skript.hinweise.last().contains(QStringLiteral("Bitte stellen Sie die Datenbank aus einer Sicherung wieder her")));

    // A sound run afterwards backs up as always.
    QFile::remove(p.db());
    p.datenbankMitZustimmung();
    SkriptDialoge weiter;
    weiter.modal(grussOK);
    {
        TMainForm f(p.dir.path());
        f.Starten();
    }
    EXPECT_TRUE(weiter.hinweise.isEmpty());
    EXPECT_EQ(inhalt(sicherungen.name(1)), inhalt(p.db()));
    EXPECT_EQ(inhalt(sicherungen.name(2)), QByteArray("gute Sicherung 1"));
}

namespace {
// The program directory as a user sees it who may read but not write there.
// Root may write anywhere, so under root the test runs as "nobody" meanwhile.
struct OhneSchreibrecht {
    QString verzeichnis;
    bool alsNobody = false;
    OhneSchreibrecht(const QString& v, const QString& db) : verzeichnis(v)
    {
        ::chmod(QFile::encodeName(db).constData(), 0666);
        ::chmod(QFile::encodeName(verzeichnis).constData(), 0555);
        if (::geteuid() == 0)
            alsNobody = ::seteuid(65534) == 0;
    }
    ~OhneSchreibrecht()
    {
        if (alsNobody) {
            EXPECT_EQ(::seteuid(0), 0);
        }
        ::chmod(QFile::encodeName(verzeichnis).constData(), 0700);
    }
};
} // namespace

TEST(MainFormStart, FolderWithoutWriteAccessIsReportedAtStart)
{
    Programmverzeichnis p(false);
    p.datenbankMitZustimmung();
    Sicherungen sicherungen(p);
    SkriptDialoge skript;
    skript.modal(grussOK);
    {
        OhneSchreibrecht schutz(p.dir.path(), p.db());
        QFile probe(p.pfad(QStringLiteral("probe")));
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder is still writable";
        TMainForm f(p.dir.path());
        f.Starten();
        EXPECT_FALSE(f.dsBetriebe.active());
        ASSERT_EQ(skript.fehlerTexte.size(), 1);
        EXPECT_TRUE(skript.fehlerTexte.first().startsWith(
            QStringLiteral("In das Programmverzeichnis \"%1\" kann nicht geschrieben werden.")
                .arg(QDir::toNativeSeparators(p.dir.path()))))
            << skript.fehlerTexte.first().toStdString();
        f.close();
    }
    EXPECT_TRUE(sicherungen.unveraendert());
}

// An exit that cannot write its backup (the folder became read-only while
// the program ran) says that none was written and why; the database and the
// older backups stay whole.
TEST(MainFormStart, ExitThatWritesNoBackupSaysSoAndWhy)
{
    Programmverzeichnis p(false);
    p.datenbankMitZustimmung();
    Sicherungen sicherungen(p);
    SkriptDialoge skript;
    skript.modal(grussOK);
    QByteArray vorher;
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
        vorher = inhalt(p.db());
        OhneSchreibrecht schutz(p.dir.path(), p.db());
        f.close();
    }
    EXPECT_TRUE(sicherungen.unveraendert());
    EXPECT_EQ(inhalt(p.db()), vorher);
    EXPECT_FALSE(QFile::exists(p.pfad(QStringLiteral("Terravimeter.01.tmp"))));
    ASSERT_FALSE(skript.hinweise.isEmpty());
    EXPECT_EQ(skript.hinweise.last(),
              QStringLiteral("Beim Beenden wurde keine Sicherung der Datenbank geschrieben. Das Programm darf im "
                             "Programmverzeichnis nicht schreiben.\n\n"
                             "Die Datenbank \"%1\" und die vorhandenen Sicherungen sind unverändert, aber Ihre "
                             "letzten Änderungen stehen in keiner Sicherung. Bitte schaffen Sie Platz im "
                             "Programmverzeichnis oder lassen Sie sich dort Schreibrechte geben; beim nächsten Beenden "
                             "des Programms wird die Sicherung geschrieben.")
                  .arg(QDir::toNativeSeparators(p.db())));
}

// A copy under the backup's or the compaction's temporary name that the start
// left alone, because it is older than the database file (restored from a
// backup after a start without one, say), is put aside by the compaction and
// by the exit's backup; each tells the user which file it kept, as the start
// does.
TEST(MainFormStart, CopyPutAsideByTheCompactionOrTheExitIsNamed)
{
    Programmverzeichnis p(false);
    p.datenbankMitZustimmung();
    const QDateTime vorDerDatenbank = QFileInfo(p.db()).metadataChangeTime().addSecs(-60);
    for (const char* n : {"Terravimeter.01.tmp", "Terravimeter.$$$", "Terravimeter.$$$-journal"}) {
        QFile f(p.pfad(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n);
        ASSERT_TRUE(f.flush()); // a later flush would stamp the file anew
        ASSERT_TRUE(f.setFileTime(vorDerDatenbank, QFileDevice::FileModificationTime));
    }
    SkriptDialoge skript;
    skript.modal(grussOK);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
        EXPECT_TRUE(skript.hinweise.isEmpty());
        f.HTBitBtn4Click(); // compacts and closes, which backs up
        EXPECT_TRUE(skript.fehlerTexte.isEmpty());
    }
    EXPECT_EQ(skript.hinweise,
              (QStringList{Dateipflege::AufbewahrtText(p.dir.path(),
                                                       {{QStringLiteral("Terravimeter.$$$.gerettet"), QStringLiteral("keine Datenbank")},
                                                        {QStringLiteral("Terravimeter.$$$.gerettet-journal"), {}, true}}),
                           Dateipflege::AufbewahrtText(p.dir.path(), {{QStringLiteral("Terravimeter.01.tmp.gerettet"),
                                                                       QStringLiteral("keine Datenbank")}})}));
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.$$$.gerettet"))), QByteArray("Terravimeter.$$$"));
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.01.tmp.gerettet"))), QByteArray("Terravimeter.01.tmp"));
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.01"))), inhalt(p.db()));
}

namespace {

// Adds farms with their template copy and the year 2020 to the database
// `db`, the first one with the ID `ab`.
void betriebeAnlegen(const QString& db, int ab, const QStringList& namen)
{
    DbConnection c;
    c.oeffnen(db, false);
    for (int i = 0; i < namen.size(); ++i) {
        const int id = ab + i;
        c.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (?, ?)"), {id, namen[i]});
        Vorlagekopie::StammdatenKopieren(c, id);
        c.ausfuehren(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr) "
                                    "values (?, 2020, '2020-01-01', '2020-12-31')"),
                     {id});
        c.ausfuehren(Vorlagekopie::TiereGveSql(id, 2020));
    }
}

// The rows of every table and the farms by name, and what the whole check
// finds: what a user sees of a file, in one text.
QString stand(const QString& db)
{
    DbConnection c;
    c.oeffnen(db, false);
    QStringList teile{c.wert(QStringLiteral("pragma integrity_check")).toString()};
    DbStatement tabellen(c.handle(), QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    QStringList namen;
    while (tabellen.schritt())
        namen << tabellen.spalte(0, FeldTyp::String).toString();
    for (const QString& t : namen)
        teile << QStringLiteral("%1 %2").arg(t).arg(c.wert(QStringLiteral("select count(*) from \"%1\"").arg(t)).toInt());
    teile << c.wert(QStringLiteral("select group_concat(Betriebsname, ', ') from (select Betriebsname from Betriebe "
                                   "order by ID)"))
                 .toString();
    return teile.join(QStringLiteral("; "));
}

// A program directory's database with farm "Hof Bestand" (ID 2), consent
// given, in a folder of its own.
struct Quelle {
    Programmverzeichnis p{false};
    Quelle()
    {
        p.datenbankMitZustimmung();
        betriebeAnlegen(p.db(), 2, {QStringLiteral("Hof Bestand")});
    }
    QString db() const { return p.db(); }
};

QString keineSicherungText()
{
    return QStringLiteral("Im Programmverzeichnis liegt keine Sicherung. Haben Sie die Datenbank oder eine Sicherung an "
                          "anderer Stelle abgelegt, kopieren Sie sie ebenso unter dem Namen Terravimeter.mdb in das "
                          "Programmverzeichnis.");
}

QString fehltAnfang(const Programmverzeichnis& p)
{
    return QStringLiteral("Die Datenbank \"%1\" wurde im Programmverzeichnis nicht gefunden.\n\n"
                          "Bitte stellen Sie die Datenbank aus einer Sicherung wieder her: Terravimeter.01 ist die "
                          "neueste, Terravimeter.11 die älteste. Kopieren Sie die Sicherung bei beendetem Programm "
                          "unter dem Namen Terravimeter.mdb in das Programmverzeichnis.\n\n")
        .arg(QDir::toNativeSeparators(p.db()));
}

std::map<QString, QByteArray> alleDateien(const QString& verzeichnis)
{
    std::map<QString, QByteArray> d;
    for (const QString& n : QDir(verzeichnis).entryList(QDir::Files | QDir::Hidden | QDir::System))
        d[n] = inhalt(QDir(verzeichnis).filePath(n));
    return d;
}

} // namespace

// A killed backup left half its copy, a killed compaction its whole copy and
// the journal it had not yet removed, and the database is gone: the start
// names each copy whole or damaged, as it lies, and never says to copy a
// journal along. Done as it says, the whole copy opens with the farm, and
// the copy taken over is not offered again, at start or exit.
TEST(MainFormStart, MissingDatabaseNamesEachCopyWholeOrDamagedAndTheWholeOneIsTakenOver)
{
    Quelle quelle;
    Programmverzeichnis p(false);
    halbKopieren(quelle.db(), p.pfad(QStringLiteral("Terravimeter.01.tmp")));
    komprimierenAbgebrochen(quelle.db(), p.pfad(QStringLiteral("Terravimeter.$$$")), true);
    if (testing::Test::HasFatalFailure())
        return;
    const auto vorher = alleDateien(p.dir.path());
    {
        SkriptDialoge skript;
        skript.modal(grussOK);
        {
            TMainForm f(p.dir.path());
            f.Starten();
            ASSERT_FALSE(f.dsBetriebe.active());
        }
        EXPECT_EQ(skript.fehlerTexte,
                  QStringList{fehltAnfang(p) + keineSicherungText()
                              + QStringLiteral(
                                  "\n\nIm Programmverzeichnis liegen Dateien, die ein abgebrochenes Sichern oder "
                                  "Komprimieren hinterlassen hat. Sie können neuere Daten enthalten als jede Sicherung. "
                                  "Das Programm hat sie geprüft, ohne sie zu verändern:\n\n"
                                  "Terravimeter.01.tmp (beschädigt, nicht verwendbar)\n"
                                  "Terravimeter.$$$ (unversehrt)\n\n"
                                  "So übernehmen Sie die Daten der unversehrten Datei: Beenden Sie das Programm und "
                                  "kopieren Sie die Datei unter dem Namen Terravimeter.mdb in das Programmverzeichnis. "
                                  "Kopieren Sie nie eine Datei mit der Endung \"-journal\" mit: Die Begleitdatei eines "
                                  "abgebrochenen Komprimierens enthält keine Daten und würde die übernommene Datei beim "
                                  "Öffnen leeren. Zeigt das Programm danach nicht die erwarteten Daten, stellen Sie "
                                  "stattdessen eine Sicherung wieder her.")});
        EXPECT_TRUE(skript.hinweise.isEmpty());
        EXPECT_TRUE(alleDateien(p.dir.path()) == vorher);
    }

    // As the box says: the whole file alone.
    ASSERT_TRUE(QFile::copy(p.pfad(QStringLiteral("Terravimeter.$$$")), p.db()));
    SkriptDialoge skript;
    skript.modal(grussOK);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
        EXPECT_EQ(f.dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString(), QStringLiteral("Hof Bestand"));
        EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(skript.fehlerTexte.isEmpty());
    // The copy taken over and its journal went; the damaged half copy is kept
    // aside by the exit's backup, which says it is damaged.
    EXPECT_FALSE(QFile::exists(p.pfad(QStringLiteral("Terravimeter.$$$"))));
    EXPECT_FALSE(QFile::exists(p.pfad(QStringLiteral("Terravimeter.$$$-journal"))));
    EXPECT_EQ(skript.hinweise,
              QStringList{QStringLiteral(
                              "Im Programmverzeichnis \"%1\" lag eine Datei, die ein abgebrochenes Sichern oder "
                              "Komprimieren hinterlassen hat. Sie kann Daten enthalten, die sonst nirgends mehr "
                              "gespeichert sind. Das Programm hat sie deshalb nicht gelöscht, sondern unter diesem Namen "
                              "aufbewahrt und geprüft, ohne sie zu verändern:\n\n"
                              "Terravimeter.01.tmp.gerettet (beschädigt, nicht verwendbar)\n\n"
                              "Sie ist beschädigt und lässt sich nicht übernehmen.\n\n"
                              "Das Programm verändert und löscht die aufbewahrte Datei nicht; wird sie nicht mehr "
                              "gebraucht, können Sie sie löschen.")
                              .arg(QDir::toNativeSeparators(p.dir.path()))});
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.01.tmp.gerettet"))),
              vorher.at(QStringLiteral("Terravimeter.01.tmp")));
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.01"))), inhalt(p.db()));
    EXPECT_TRUE(stand(p.db()).startsWith(QStringLiteral("ok; "))) << stand(p.db()).toStdString();
}

// The program was killed amid a long delete, and the user moved the database
// away: the journal left without it is set aside before the shipped file
// takes the database's name, so the shipped file opens as it was shipped. The
// start names the user's backups and how to restore one, and the kept
// journal; the exit, with nothing changed, leaves the backups as they are.
TEST(MainFormStart, JournalWithoutDatabaseIsSetAsideBeforeTheShippedFileBecomesTheDatabase)
{
    Quelle quelle;
    Programmverzeichnis p;
    const QString weg = p.pfad(QStringLiteral("abgelegt.mdb"));
    heissesJournal(quelle.db(), QStringLiteral("delete from Betriebe where ID = 2"), weg);
    if (testing::Test::HasFatalFailure())
        return;
    QFile::remove(weg);
    ASSERT_TRUE(QFile::rename(weg + QStringLiteral("-journal"), p.db() + QStringLiteral("-journal")));
    const QByteArray journal = inhalt(p.db() + QStringLiteral("-journal"));
    Sicherungen sicherungen(p);
    QString ausgeliefertStand;
    {
        QTemporaryDir d;
        ASSERT_TRUE(QFile::copy(ausgeliefert(), d.filePath(QStringLiteral("a.mdb"))));
        ausgeliefertStand = stand(d.filePath(QStringLiteral("a.mdb")));
    }

    SkriptDialoge skript;
    skript.modal(grussOK).modal(zustimmen);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
        EXPECT_TRUE(f.dsBetriebe.isEmpty());
    }
    const QString ordner = QDir::toNativeSeparators(p.dir.path());
    EXPECT_EQ(skript.hinweise,
              (QStringList{
                  QStringLiteral(
                      "Die Datenbank \"%1\" wurde im Programmverzeichnis nicht gefunden. Das Programm hat deshalb die "
                      "mitgelieferte leere Datenbank unter diesem Namen eingerichtet.\n\n"
                      "Im Programmverzeichnis liegen die Sicherungen Terravimeter.01, Terravimeter.02, Terravimeter.03, "
                      "Terravimeter.04 und Terravimeter.05. Sollen Ihre bisherigen Daten weiter gelten, stellen Sie die "
                      "Datenbank aus einer Sicherung wieder her: Terravimeter.01 ist die neueste, Terravimeter.11 die "
                      "älteste. Beenden Sie das Programm und kopieren Sie die Sicherung unter dem Namen Terravimeter.mdb "
                      "in das Programmverzeichnis.\n\n"
                      "Ändern Sie vorher nichts, legt das Programm beim Beenden keine Sicherung der leeren Datenbank an; "
                      "die vorhandenen Sicherungen bleiben, wie sie sind.")
                      .arg(QDir::toNativeSeparators(p.db())),
                  QStringLiteral(
                      "Im Programmverzeichnis \"%1\" lag die Begleitdatei Terravimeter.mdb-journal eines abgebrochenen "
                      "Speicherns, aber keine Datenbank Terravimeter.mdb. Das Programm hat sie unter dem Namen "
                      "Terravimeter.mdb-journal.gerettet aufbewahrt: Neben einer anderen Datenbank, etwa einer "
                      "wiederhergestellten Sicherung, würde sie beim Öffnen eingespielt und die Datenbank beschädigen. "
                      "Legen Sie sie deshalb nie wieder unter dem Namen Terravimeter.mdb-journal neben eine Datenbank."
                      "\n\nDas Programm verändert und löscht die aufbewahrte Datei nicht; wird sie nicht mehr gebraucht, "
                      "können Sie sie löschen.")
                      .arg(ordner)}));
    EXPECT_TRUE(skript.fehlerTexte.isEmpty());
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.mdb-journal.gerettet"))), journal);
    EXPECT_FALSE(QFile::exists(p.db() + QStringLiteral("-journal")));
    // The shipped file as shipped, but for the consent and the start-up's own rows.
    EXPECT_EQ(stand(p.db()), ausgeliefertStand);
    EXPECT_TRUE(sicherungen.unveraendert());
}

// The shipped file set up beside the user's backups: an exit after a run that
// changed nothing, the consent refused included, leaves every backup as it
// is; once the user saved something, the exit backs up as always.
TEST(MainFormStart, ShippedFileSetUpBesideBackupsPushesThemDownOnlyOnceChanged)
{
    enum class Lauf { Nichts, Abgelehnt, Betrieb };
    for (const Lauf lauf : {Lauf::Nichts, Lauf::Abgelehnt, Lauf::Betrieb}) {
        SCOPED_TRACE(int(lauf));
        Programmverzeichnis p;
        Sicherungen sicherungen(p);
        SkriptDialoge skript;
        skript.modal(grussOK).modal(lauf == Lauf::Abgelehnt ? ablehnen : zustimmen);
        if (lauf == Lauf::Betrieb)
            skript.modal(jahrEingeben(QStringLiteral("2024"))).modal(datumEingeben(QStringLiteral("01.01.24")));
        {
            TMainForm f(p.dir.path());
            f.Starten();
            if (lauf == Lauf::Betrieb) {
                ASSERT_TRUE(f.dsBetriebe.active());
                f.HTBitBtnBetriebAnlegen->click();
                f.dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setValue(QStringLiteral("Hof Neu"));
                f.dsBetriebe.post();
            }
        }
        ASSERT_FALSE(skript.hinweise.isEmpty());
        EXPECT_TRUE(skript.hinweise.first().startsWith(QStringLiteral("Die Datenbank \"%1\" wurde im Programmverzeichnis "
                                                                      "nicht gefunden. Das Programm hat deshalb")
                                                           .arg(QDir::toNativeSeparators(p.db()))));
        if (lauf == Lauf::Betrieb) {
            EXPECT_EQ(inhalt(sicherungen.name(1)), inhalt(p.db()));
            EXPECT_EQ(inhalt(sicherungen.name(2)), QByteArray("gute Sicherung 1"));
            EXPECT_EQ(inhalt(sicherungen.name(6)), QByteArray("gute Sicherung 5"));
        } else {
            EXPECT_TRUE(sicherungen.unveraendert());
        }
    }
}

// The shipped file left as it was is no data of the user's at the next start
// either, which no longer knows that the file was set up: while the newest
// backup holds farms, its exit pushes no backup down. A farm entered then is
// backed up as always.
TEST(MainFormStart, ShippedFileLeftUnchangedPushesNoBackupDownAtALaterStart)
{
    Quelle quelle;
    for (const bool betrieb : {false, true}) {
        SCOPED_TRACE(betrieb);
        Programmverzeichnis p;
        Sicherungen sicherungen(p);
        ASSERT_TRUE(QFile::remove(sicherungen.name(1)));
        ASSERT_TRUE(QFile::copy(quelle.db(), sicherungen.name(1)));
        const QByteArray neueste = inhalt(sicherungen.name(1));
        {
            SkriptDialoge skript;
            skript.modal(grussOK).modal(zustimmen);
            TMainForm f(p.dir.path());
            f.Starten();
        }
        ASSERT_EQ(inhalt(sicherungen.name(1)), neueste);
        SkriptDialoge skript;
        skript.modal(grussOK);
        if (betrieb)
            skript.modal(jahrEingeben(QStringLiteral("2024"))).modal(datumEingeben(QStringLiteral("01.01.24")));
        {
            TMainForm f(p.dir.path());
            f.Starten();
            ASSERT_TRUE(f.dsBetriebe.active());
            if (betrieb) {
                f.HTBitBtnBetriebAnlegen->click();
                f.dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setValue(QStringLiteral("Hof Neu"));
                f.dsBetriebe.post();
            }
        }
        EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
        if (betrieb) {
            EXPECT_EQ(inhalt(sicherungen.name(1)), inhalt(p.db()));
            EXPECT_EQ(inhalt(sicherungen.name(2)), neueste);
        } else {
            EXPECT_EQ(inhalt(sicherungen.name(1)), neueste);
            EXPECT_EQ(inhalt(sicherungen.name(2)), QByteArray("gute Sicherung 2"));
            EXPECT_FALSE(QFile::exists(sicherungen.name(6)));
        }
    }
}

// The program killed amid a long delete leaves a journal that belongs to its
// database: the next start plays it back, as it must, and the database is as
// it was before the delete, every table whole, with nothing said and no copy
// left behind.
TEST(MainFormStart, DatabaseKilledInATransactionIsPlayedBackAtStart)
{
    Quelle quelle;
    betriebeAnlegen(quelle.db(), 3, {QStringLiteral("Hof Zwei")});
    const QString vorher = stand(quelle.db());
    Programmverzeichnis p(false);
    heissesJournal(quelle.db(), QStringLiteral("delete from Betriebe where ID = 3"), p.db());
    if (testing::Test::HasFatalFailure())
        return;
    SkriptDialoge skript;
    skript.modal(grussOK);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
        EXPECT_EQ(f.dsBetriebe.recordCount(), 2);
    }
    EXPECT_TRUE(skript.hinweise.isEmpty()) << skript.hinweise.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(skript.fehlerTexte.isEmpty());
    EXPECT_EQ(stand(p.db()), vorher);
    EXPECT_EQ(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Terravimeter.01"), Dateipflege::kDatenbank}));
}

// The program killed amid a long delete, and the user restored a backup in
// place of the database, leaving the journal: played back into the backup,
// the journal damages it. The start takes the playback back, so the database
// is the backup as it was; it keeps the journal under a name of its own and
// tells the user why.
TEST(MainFormStart, ForeignJournalBesideARestoredBackupIsTakenBack)
{
    Quelle quelle;
    const QString sicherungsStand = stand(quelle.db());
    QTemporaryDir sicherung;
    const QString backup = sicherung.filePath(QStringLiteral("Terravimeter.01"));
    ASSERT_TRUE(QFile::copy(quelle.db(), backup));
    // Worked on since the backup, then killed amid a long delete.
    betriebeAnlegen(quelle.db(), 3, {QStringLiteral("Hof Drei"), QStringLiteral("Hof Vier")});
    QTemporaryDir abgelegt;
    const QString weg = abgelegt.filePath(Dateipflege::kDatenbank);
    heissesJournal(quelle.db(), QStringLiteral("delete from Betriebe where ID = 3"), weg);
    if (testing::Test::HasFatalFailure())
        return;
    Programmverzeichnis p(false);
    ASSERT_TRUE(QFile::copy(backup, p.db()));
    ASSERT_TRUE(QFile::copy(weg + QStringLiteral("-journal"), p.db() + QStringLiteral("-journal")));
    const QByteArray journal = inhalt(p.db() + QStringLiteral("-journal"));
    {
        // What a plain open makes of the pair: a damaged file.
        QTemporaryDir probe;
        ASSERT_TRUE(QFile::copy(p.db(), probe.filePath(QStringLiteral("x.mdb"))));
        ASSERT_TRUE(QFile::copy(p.db() + QStringLiteral("-journal"), probe.filePath(QStringLiteral("x.mdb-journal"))));
        ASSERT_FALSE(stand(probe.filePath(QStringLiteral("x.mdb"))).startsWith(QStringLiteral("ok;")));
    }

    SkriptDialoge skript;
    skript.modal(grussOK);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
        EXPECT_EQ(f.dsBetriebe.recordCount(), 1);
        EXPECT_EQ(f.dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).asString(), QStringLiteral("Hof Bestand"));
    }
    EXPECT_TRUE(skript.fehlerTexte.isEmpty());
    ASSERT_EQ(skript.hinweise.size(), 1);
    const QString anfang = QStringLiteral(
        "Neben der Datenbank \"%1\" lag die Begleitdatei Terravimeter.mdb-journal eines abgebrochenen Speicherns. Beim "
        "Öffnen wurde sie eingespielt, wie nach einem Abbruch nötig, doch danach war die Datenbank beschädigt: Die "
        "Begleitdatei gehört nicht zu dieser Datenbank, etwa weil eine Sicherung an ihre Stelle kopiert wurde.\n\n"
        "Das Programm hat das Einspielen deshalb zurückgenommen: Die Datenbank ist so, wie sie vor dem Öffnen war. Die "
        "Begleitdatei hat es unter dem Namen Terravimeter.mdb-journal.gerettet aufbewahrt. Legen Sie sie nie wieder "
        "unter dem Namen Terravimeter.mdb-journal neben eine Datenbank. Bitte prüfen Sie, ob das Programm die "
        "erwarteten Daten zeigt; wenn nicht, stellen Sie eine Sicherung wieder her.\n\n"
        "Befund der Prüfung nach dem Einspielen: ")
                               .arg(QDir::toNativeSeparators(p.db()));
    EXPECT_TRUE(skript.hinweise.first().startsWith(anfang)) << skript.hinweise.first().toStdString();
    EXPECT_GT(skript.hinweise.first().size(), anfang.size());
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.mdb-journal.gerettet"))), journal);
    // The backup as it was; the exit backed it up.
    EXPECT_EQ(stand(p.db()), sicherungsStand);
    EXPECT_EQ(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Terravimeter.01"), Dateipflege::kDatenbank,
                           QStringLiteral("Terravimeter.mdb-journal.gerettet")}));
}

// The same journal with the database missing: the start sets it aside and
// says so in its box. Restored as the box says, the backup opens as it was.
TEST(MainFormStart, MissingDatabaseSetsItsJournalAsideSoThatARestoredBackupStaysWhole)
{
    Quelle quelle;
    const QString sicherungsStand = stand(quelle.db());
    Programmverzeichnis p(false);
    ASSERT_TRUE(QFile::copy(quelle.db(), p.pfad(QStringLiteral("Terravimeter.01"))));
    betriebeAnlegen(quelle.db(), 3, {QStringLiteral("Hof Drei"), QStringLiteral("Hof Vier")});
    const QString weg = p.pfad(QStringLiteral("abgelegt.mdb"));
    heissesJournal(quelle.db(), QStringLiteral("delete from Betriebe where ID = 3"), weg);
    if (testing::Test::HasFatalFailure())
        return;
    QFile::remove(weg);
    ASSERT_TRUE(QFile::rename(weg + QStringLiteral("-journal"), p.db() + QStringLiteral("-journal")));
    {
        SkriptDialoge skript;
        skript.modal(grussOK);
        {
            TMainForm f(p.dir.path());
            f.Starten();
        }
        EXPECT_EQ(skript.fehlerTexte,
                  QStringList{fehltAnfang(p)
                              + QStringLiteral(
                                  "Im Programmverzeichnis liegt die Sicherung Terravimeter.01.\n\n"
                                  "Im Programmverzeichnis lag die Begleitdatei Terravimeter.mdb-journal eines "
                                  "abgebrochenen Speicherns, aber keine Datenbank Terravimeter.mdb. Das Programm hat sie "
                                  "unter dem Namen Terravimeter.mdb-journal.gerettet aufbewahrt: Neben einer anderen "
                                  "Datenbank, etwa einer wiederhergestellten Sicherung, würde sie beim Öffnen "
                                  "eingespielt und die Datenbank beschädigen. Legen Sie sie deshalb nie wieder unter dem "
                                  "Namen Terravimeter.mdb-journal neben eine Datenbank.")});
        EXPECT_TRUE(skript.hinweise.isEmpty());
    }
    ASSERT_TRUE(QFile::copy(p.pfad(QStringLiteral("Terravimeter.01")), p.db()));
    SkriptDialoge skript;
    skript.modal(grussOK);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
    }
    EXPECT_TRUE(skript.hinweise.isEmpty());
    EXPECT_TRUE(skript.fehlerTexte.isEmpty());
    EXPECT_EQ(stand(p.db()), sicherungsStand);
}

// The start that sets the shipped file up names every kept copy: those it
// puts aside now and those kept at an earlier start, each whole or damaged.
TEST(MainFormStart, ShippedFileStartNamesEveryKeptCopyOldAndNew)
{
    Quelle quelle;
    Programmverzeichnis p;
    halbKopieren(quelle.db(), p.pfad(QStringLiteral("Terravimeter.01.tmp.gerettet")));
    komprimierenAbgebrochen(quelle.db(), p.pfad(QStringLiteral("Terravimeter.$$$")), true);
    if (testing::Test::HasFatalFailure())
        return;
    const QByteArray kopie = inhalt(p.pfad(QStringLiteral("Terravimeter.$$$")));
    SkriptDialoge skript;
    skript.modal(grussOK).modal(zustimmen);
    {
        TMainForm f(p.dir.path());
        f.Starten();
        ASSERT_TRUE(f.dsBetriebe.active());
    }
    EXPECT_EQ(skript.hinweise,
              QStringList{QStringLiteral(
                              "Im Programmverzeichnis \"%1\" lagen Dateien, die ein abgebrochenes Sichern oder "
                              "Komprimieren hinterlassen hat. Sie können Daten enthalten, die sonst nirgends mehr "
                              "gespeichert sind. Das Programm hat sie deshalb nicht gelöscht, sondern unter diesen Namen "
                              "aufbewahrt und geprüft, ohne sie zu verändern:\n\n"
                              "Terravimeter.01.tmp.gerettet (beschädigt, nicht verwendbar, bei einem früheren Start "
                              "aufbewahrt)\n"
                              "Terravimeter.$$$.gerettet (unversehrt)\n\n"
                              "So übernehmen Sie die Daten der unversehrten Datei: Beenden Sie das Programm, legen Sie "
                              "die jetzige Datenbank Terravimeter.mdb an anderer Stelle ab und kopieren Sie die "
                              "aufbewahrte Datei unter dem Namen Terravimeter.mdb in das Programmverzeichnis. Kopieren Sie "
                              "nie eine Datei mit der Endung \"-journal\" mit: Die Begleitdatei eines abgebrochenen "
                              "Komprimierens enthält keine Daten und würde die übernommene Datei beim Öffnen leeren. Zeigt "
                              "das Programm danach nicht die erwarteten Daten, legen Sie die abgelegte Datenbank wieder "
                              "zurück.\n\n"
                              "Das Programm verändert und löscht die aufbewahrten Dateien nicht; werden sie nicht mehr "
                              "gebraucht, können Sie sie löschen.")
                              .arg(QDir::toNativeSeparators(p.dir.path()))});
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.$$$.gerettet"))), kopie);
    EXPECT_TRUE(QFile::exists(p.pfad(QStringLiteral("Terravimeter.$$$.gerettet-journal"))));
}
