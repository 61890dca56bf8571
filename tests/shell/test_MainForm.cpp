#include "shell/MainUnit.h"

#include "foundation/controls/ADOPanel.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/core/ExportDatei.h"
#include "foundation/controls/HTBitBtn.h"
#include "shell/Dateipflege.h"
#include "shell/Freischaltung.h"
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
    const QString gemeldet = Dateipflege::AufbewahrtText(
        p.dir.path(), {p.pfad(QStringLiteral("Terravimeter.01.tmp.gerettet")), p.pfad(QStringLiteral("Terravimeter.$$$.gerettet")),
         p.pfad(QStringLiteral("Terravimeter.$$$.gerettet-journal"))});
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
                      {QStringLiteral("Terravimeter.01.tmp")})});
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
             "Sie können neuere Daten enthalten als jede Sicherung:\n\n"
             "Terravimeter.01.tmp\n"
             "Terravimeter.$$$\n\n"
             "So übernehmen Sie die Daten einer dieser Dateien: Beenden Sie das Programm und kopieren Sie die Datei "
             "unter dem Namen Terravimeter.mdb in das Programmverzeichnis. Zeigt das Programm danach nicht die "
             "erwarteten Daten, nehmen Sie stattdessen eine andere dieser Dateien oder eine Sicherung.")},
        {"a compaction's copy kept earlier with its journal, beside a backup",
         {QStringLiteral("Terravimeter.02"), QStringLiteral("Terravimeter.$$$.gerettet-journal"),
          QStringLiteral("Terravimeter.$$$.gerettet")},
         QStringLiteral(
             "Im Programmverzeichnis liegt die Sicherung Terravimeter.02.\n\n"
             "Im Programmverzeichnis liegen Dateien, die ein abgebrochenes Sichern oder Komprimieren hinterlassen hat. "
             "Sie können neuere Daten enthalten als jede Sicherung:\n\n"
             "Terravimeter.$$$.gerettet\n"
             "Terravimeter.$$$.gerettet-journal\n\n"
             "So übernehmen Sie die Daten einer dieser Dateien: Beenden Sie das Programm und kopieren Sie die Datei "
             "unter dem Namen Terravimeter.mdb in das Programmverzeichnis. Die Datei gleichen Namens mit der Endung "
             "\"-journal\" kopieren Sie unter dem Namen Terravimeter.mdb-journal dazu. Zeigt das Programm danach "
             "nicht die erwarteten Daten, nehmen Sie stattdessen eine andere dieser Dateien oder eine Sicherung.")},
        {"a backup's copy kept earlier",
         {QStringLiteral("Terravimeter.01.tmp.gerettet")},
         QStringLiteral(
             "Im Programmverzeichnis liegt keine Sicherung. Haben Sie die Datenbank oder eine Sicherung an anderer "
             "Stelle abgelegt, kopieren Sie sie ebenso unter dem Namen Terravimeter.mdb in das Programmverzeichnis.\n\n"
             "Im Programmverzeichnis liegt eine Datei, die ein abgebrochenes Sichern oder Komprimieren hinterlassen "
             "hat. Sie kann neuere Daten enthalten als jede Sicherung:\n\n"
             "Terravimeter.01.tmp.gerettet\n\n"
             "So übernehmen Sie ihre Daten: Beenden Sie das Programm und kopieren Sie die Datei unter dem Namen "
             "Terravimeter.mdb in das Programmverzeichnis. Zeigt das Programm danach nicht die erwarteten Daten, "
             "stellen Sie stattdessen eine Sicherung wieder her.")},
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
            EXPECT_EQ(skript.hinweise,
                      QStringList{QStringLiteral("Es ist keine Datenbank geöffnet. Die Datenbank \"%1\" konnte beim "
                                                 "Programmstart nicht geöffnet werden; der Grund wurde beim Start "
                                                 "gemeldet. Bitte beenden Sie das Programm, beheben Sie den Grund und "
                                                 "starten Sie das Programm neu.")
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
              (QStringList{Dateipflege::AufbewahrtText(p.dir.path(), {p.pfad(QStringLiteral("Terravimeter.$$$.gerettet")),
                                                        p.pfad(QStringLiteral("Terravimeter.$$$.gerettet-journal"))}),
                           Dateipflege::AufbewahrtText(p.dir.path(), {p.pfad(QStringLiteral("Terravimeter.01.tmp.gerettet"))})}));
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.$$$.gerettet"))), QByteArray("Terravimeter.$$$"));
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.01.tmp.gerettet"))), QByteArray("Terravimeter.01.tmp"));
    EXPECT_EQ(inhalt(p.pfad(QStringLiteral("Terravimeter.01"))), inhalt(p.db()));
}
