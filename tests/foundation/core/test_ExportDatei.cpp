// The export writer of both balances: the bytes of the file, its trailer, and
// what a failed write leaves behind.

#include "foundation/core/EigeneTools.h"
#include "foundation/core/ExportDatei.h"
#include "support/kern/SkriptMeldungen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A material-flow-like file with a farm name that holds a tab, a line end
// and characters outside Windows-1252, and a cell with a tab.
ExportDatei beispiel()
{
    ExportDatei d;
    d.titelwort = QStringLiteral("Stoffstrombilanz");
    d.betriebsname = QStringLiteral("Hof\tAm\r\nBach Łódź €");
    d.duengejahr = 2019;
    d.euNummer = QStringLiteral(" DE123 ");
    d.abschnitt = QStringLiteral("Stoffstrombilanz");
    d.ergebnis = TextGitter(2, 3);
    d.ergebnis.setzeText(0, 0, QStringLiteral("a"));
    d.ergebnis.setzeText(1, 0, QStringLiteral("ä"));
    d.ergebnis.setzeText(1, 1, QStringLiteral("x\ty"));
    d.vergleich = TextGitter(1, 2);
    return d;
}

// "Ł" and "ź" have no byte: "?"; "ó" F3, "€" 80, "ä" E4, "ü" FC. Every cell
// ends in TAB, every row in CR LF, empty cells included.
const QByteArray kBeispielInhalt("Stoffstrombilanz\tHof Am  Bach ?\xF3" "d? \x80\tD\xFCngebilanzjahr\t2019\tEU-Nummer\t"
                                 " DE123 \r\n"
                                 "Stoffstrombilanz\r\n"
                                 "a\t\t\t\r\n"
                                 "\xE4\tx y\t\t\r\n"
                                 "\r\n"
                                 "mehrj\xE4hriger Vergleich\r\n"
                                 "\t\t\r\n");
// The checksum of those bytes, computed apart from the program with the
// routine in tests/field_balance/daten/flbil_golden.py: 15869773.
const QByteArray kBeispielAnhang("  15869773");

TEST(ExportDatei, InhaltByteFuerByte)
{
    EXPECT_EQ(ExportInhalt(beispiel()), kBeispielInhalt);
}

TEST(ExportDatei, LeeresGitterGibtEinenTabJeSpalte)
{
    ExportDatei d;
    d.ergebnis = TextGitter(1, 9);
    d.vergleich = TextGitter(0, 5);
    const QByteArray inhalt = ExportInhalt(d);
    EXPECT_TRUE(inhalt.contains("\r\n\t\t\t\t\t\t\t\t\t\r\n\r\n")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.endsWith("mehrj\xE4hriger Vergleich\r\n"));
}

TEST(ExportDatei, DateiMitPruefsummeOhneZeilenende)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("STSTR_DE123_J2019.TXT"));
    ExportSchreiben(pfad, beispiel());
    EXPECT_EQ(lies(pfad), kBeispielInhalt + kBeispielAnhang);
    // Nothing else is left in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("STSTR_DE123_J2019.TXT")});
}

TEST(ExportDatei, ErsetztVorhandeneDatei)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("x.TXT"));
    schreibe(pfad, QByteArray(5000, 'x'));
    ExportSchreiben(pfad, beispiel());
    EXPECT_EQ(lies(pfad), kBeispielInhalt + kBeispielAnhang);
}

TEST(ExportDatei, VerzeichnisFehlt)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("gibtsnicht/x.TXT"));
    try {
        ExportSchreiben(pfad, beispiel());
        FAIL() << "no error";
    } catch (const EinAusgabeFehler& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("gibtsnicht/x.TXT"))) << e.what();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// The rename into place fails (the name is a directory): the directory stays
// as it was and the temporary file is gone.
TEST(ExportDatei, UmbenennenScheitert)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("x.TXT"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("x.TXT")));
    schreibe(pfad + QStringLiteral("/darin"), "alt");
    EXPECT_THROW(ExportSchreiben(pfad, beispiel()), EinAusgabeFehler);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("x.TXT")});
    EXPECT_EQ(lies(pfad + QStringLiteral("/darin")), QByteArray("alt"));
}

#ifdef Q_OS_UNIX
// A full disk, as the file-size limit of the process makes it: the write
// fails, the old file stays whole, no partial file remains.
TEST(ExportDatei, PlatteVoll)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("x.TXT"));
    schreibe(pfad, "die alte Exportdatei");

    struct Grenze {
        rlimit alt{};
        void (*signal)(int) = nullptr;
        Grenze()
        {
            getrlimit(RLIMIT_FSIZE, &alt);
            signal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit neu = alt;
            neu.rlim_cur = 100; // the file needs 263 bytes
            setrlimit(RLIMIT_FSIZE, &neu);
        }
        ~Grenze()
        {
            setrlimit(RLIMIT_FSIZE, &alt);
            std::signal(SIGXFSZ, signal);
        }
    };
    QString meldung;
    {
        Grenze grenze;
        try {
            ExportSchreiben(pfad, beispiel());
        } catch (const EinAusgabeFehler& e) {
            meldung = QString::fromStdString(e.what());
        }
    }
    // The system's reason, not a placeholder.
    EXPECT_TRUE(meldung.contains(QStringLiteral("x.TXT"))) << meldung.toStdString();
    EXPECT_FALSE(meldung.endsWith(QStringLiteral("Unknown error"))) << meldung.toStdString();
    EXPECT_EQ(lies(pfad), QByteArray("die alte Exportdatei"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("x.TXT")});
}

// An export killed while it writes (a child process that the file-size limit
// ends midway) leaves its temporary file in the export folder; the next
// start removes it through the record in the program directory, and nothing
// else of either folder.
TEST(ExportDatei, ResteEinesAbgebrochenenExportsVerschwinden)
{
    QTemporaryDir programm;
    QTemporaryDir ziel;
    const QString pfad = ziel.filePath(QStringLiteral("x.TXT"));
    schreibe(pfad, "die alte Exportdatei");
    schreibe(ziel.filePath(QStringLiteral("Notizen.txt")), "eigene Datei");
    schreibe(ziel.filePath(QStringLiteral(".Notizen.txt.12345678.tmp")), "fremd, aber wie ein Rest benannt");

    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        rlimit grenze{};
        getrlimit(RLIMIT_FSIZE, &grenze);
        grenze.rlim_cur = 100; // less than the file, more than the record
        setrlimit(RLIMIT_FSIZE, &grenze);
        std::signal(SIGXFSZ, SIG_DFL); // ends the process at the write
        try {
            ExportSchreiben(pfad, beispiel(), programm.path());
        } catch (const EinAusgabeFehler& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the export was not killed: " << status;

    QStringList rest = QDir(ziel.path()).entryList(QStringList{QStringLiteral(".x.TXT.*.tmp")},
                                                   QDir::Files | QDir::Hidden);
    ASSERT_EQ(rest.size(), 1) << "the killed export left no temporary file";
    ASSERT_TRUE(QFile::exists(programm.filePath(kExportProtokoll)));

    EXPECT_EQ(ExportResteEntfernen(programm.path()), QStringList{ziel.filePath(rest[0])});
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".Notizen.txt.12345678.tmp"), QStringLiteral("Notizen.txt"),
                           QStringLiteral("x.TXT")}));
    EXPECT_EQ(lies(pfad), QByteArray("die alte Exportdatei"));
    EXPECT_TRUE(QDir(programm.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}
#endif

// A finished export leaves no record behind.
TEST(ExportDatei, FertigerExportHinterlaesstKeinProtokoll)
{
    QTemporaryDir programm;
    QTemporaryDir ziel;
    ExportSchreiben(ziel.filePath(QStringLiteral("x.TXT")), beispiel(), programm.path());
    EXPECT_TRUE(QDir(programm.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(ExportResteEntfernen(programm.path()).isEmpty());
}

// In the program directory itself, temporary export files go even without a
// record; names that only look alike stay.
TEST(ExportDatei, TemporaereExportdateienImProgrammverzeichnis)
{
    QTemporaryDir programm;
    const QStringList reste{QStringLiteral(".FLBIL_DE1_J2019.TXT.0123abcd.tmp"), QStringLiteral(".x.ffffffff.tmp")};
    const QStringList bleiben{QStringLiteral("FLBIL_DE1_J2019.TXT.0123abcd.tmp"), // not hidden
                              QStringLiteral(".x.0123ABCD.tmp"),                  // not the program's digits
                              QStringLiteral(".x.0123abc.tmp"),  QStringLiteral(".x.0123abcd.tmp.bak"),
                              QStringLiteral("..0123abcd.tmp"),  QStringLiteral("Terravimeter.mdb")};
    for (const QString& n : reste + bleiben)
        schreibe(programm.filePath(n), "x");
    ASSERT_TRUE(QDir(programm.path()).mkdir(QStringLiteral(".ordner.0123abcd.tmp")));
    // A record naming a file that is not a temporary export file: kept.
    schreibe(programm.filePath(kExportProtokoll), programm.filePath(QStringLiteral("Terravimeter.mdb")).toUtf8());

    QStringList entfernt = ExportResteEntfernen(programm.path());
    entfernt.sort();
    QStringList erwartet;
    for (const QString& n : reste)
        erwartet << programm.filePath(n);
    erwartet.sort();
    EXPECT_EQ(entfernt, erwartet);
    QStringList da = QDir(programm.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList soll = bleiben + QStringList{QStringLiteral(".ordner.0123abcd.tmp")};
    da.sort();
    soll.sort();
    EXPECT_EQ(da, soll);
}

// An existing file whose write permission is withdrawn is refused with a
// message naming it and stays as it was; the check reads the permission
// bits, so it holds for root too, which may write any file.
TEST(ExportDatei, SchreibgeschuetzteDateiBleibt)
{
    struct Fall {
        const char* was;
        QFile::Permissions rechte;
        bool ersetzt;
    };
    const Fall faelle[] = {
        {"read-only for everyone", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, false},
        {"read-only for the owner alone", QFile::ReadOwner, false},
        {"writable by the owner", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("STSTR_DE123_J2019.TXT"));
        schreibe(pfad, "die alte Exportdatei");
        ASSERT_TRUE(QFile::setPermissions(pfad, f.rechte));
        QString meldung;
        try {
            ExportSchreiben(pfad, beispiel());
        } catch (const EinAusgabeFehler& e) {
            meldung = QString::fromStdString(e.what());
        }
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
        if (f.ersetzt) {
            EXPECT_TRUE(meldung.isEmpty()) << meldung.toStdString();
            EXPECT_EQ(lies(pfad), kBeispielInhalt + kBeispielAnhang);
        } else {
            EXPECT_EQ(meldung, QStringLiteral("Die Datei \"%1\" ist schreibgeschützt und wurde nicht überschrieben. "
                                              "Bitte wählen Sie einen anderen Namen oder heben Sie den Schreibschutz auf.")
                                   .arg(QDir::toNativeSeparators(pfad)));
            EXPECT_EQ(lies(pfad), QByteArray("die alte Exportdatei"));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("STSTR_DE123_J2019.TXT")});
    }
}

TEST(ExportDatei, Dateiname)
{
    EXPECT_EQ(ExportDateiname(QStringLiteral("FLBIL_"), QStringLiteral(" DE123 "), 2019),
              QStringLiteral("FLBIL_DE123_J2019.TXT"));
    EXPECT_EQ(ExportDateiname(QStringLiteral("FLBIL_"), QString(), 2019), QStringLiteral("FLBIL__J2019.TXT"));
    EXPECT_EQ(ExportDateiname(QStringLiteral("STSTR_"), QStringLiteral("\tDE9\r\n"), 2021),
              QStringLiteral("STSTR_DE9_J2021.TXT"));
}

// The EU number is typed freely: what a file name cannot hold becomes "_",
// after the blanks and control characters at its ends are trimmed away.
TEST(ExportDatei, DateinameOhneUnerlaubteZeichen)
{
    struct Fall {
        const char* name;
        QString eu;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"slash", QStringLiteral("DE12/345"), QStringLiteral("FLBIL_DE12_345_J2019.TXT")},
        {"backslash", QStringLiteral("DE12\\345"), QStringLiteral("FLBIL_DE12_345_J2019.TXT")},
        {"colon", QStringLiteral("DE:12"), QStringLiteral("FLBIL_DE_12_J2019.TXT")},
        {"asterisk", QStringLiteral("DE*12"), QStringLiteral("FLBIL_DE_12_J2019.TXT")},
        {"question mark", QStringLiteral("DE?12"), QStringLiteral("FLBIL_DE_12_J2019.TXT")},
        {"double quote", QStringLiteral("DE\"12\""), QStringLiteral("FLBIL_DE_12__J2019.TXT")},
        {"less and greater", QStringLiteral("<DE12>"), QStringLiteral("FLBIL__DE12__J2019.TXT")},
        {"bar", QStringLiteral("DE|12"), QStringLiteral("FLBIL_DE_12_J2019.TXT")},
        {"tab inside", QStringLiteral("DE\t12"), QStringLiteral("FLBIL_DE_12_J2019.TXT")},
        {"line end inside", QStringLiteral("DE\r\n12"), QStringLiteral("FLBIL_DE__12_J2019.TXT")},
        {"escape and delete inside", QStringLiteral("DE\x1b" "1\x7f" "2"), QStringLiteral("FLBIL_DE_1_2_J2019.TXT")},
        {"every one at once", QStringLiteral("\\/:*?\"<>|"), QStringLiteral("FLBIL_") + QString(9, u'_') + QStringLiteral("_J2019.TXT")},
        {"blanks at the ends trimmed, inside kept", QStringLiteral("  DE 12  "), QStringLiteral("FLBIL_DE 12_J2019.TXT")},
        {"trimmed before replacing", QStringLiteral(" \t/DE12/\r\n "), QStringLiteral("FLBIL__DE12__J2019.TXT")},
        {"dot, dash and umlaut stay", QStringLiteral("DE-12.3ü"), QStringLiteral("FLBIL_DE-12.3ü_J2019.TXT")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ExportDateiname(QStringLiteral("FLBIL_"), f.eu, 2019).toStdString(), f.erwartet.toStdString());
    }
}

TEST(DatenexportMitDialog, AbbruchSchreibtNichts)
{
    SkriptMeldungen skript;
    skript.datei(QString());
    EXPECT_FALSE(DatenexportMitDialog(nullptr, beispiel(), QStringLiteral("STSTR_DE123_J2019.TXT")));
    ASSERT_EQ(skript.dateiDialoge.size(), 1);
    // Offered in the program directory under the proposed name.
    EXPECT_EQ(skript.dateiDialoge[0],
              QDir::cleanPath(ProgrammVerzeichnis()) + QStringLiteral("/STSTR_DE123_J2019.TXT"));
    EXPECT_TRUE(skript.hinweise.isEmpty());
}

TEST(DatenexportMitDialog, SchreibtGewaehlteDatei)
{
    QTemporaryDir dir;
    SkriptMeldungen skript;
    skript.datei(dir.filePath(QStringLiteral("anders.txt")));
    EXPECT_TRUE(DatenexportMitDialog(nullptr, beispiel(), QStringLiteral("STSTR_DE123_J2019.TXT")));
    EXPECT_EQ(lies(dir.filePath(QStringLiteral("anders.txt"))), kBeispielInhalt + kBeispielAnhang);
}

TEST(DatenexportMitDialog, SchreibgeschuetzteDateiWirdGemeldet)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("alt.TXT"));
    schreibe(pfad, "alt");
    ASSERT_TRUE(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::ReadGroup));
    SkriptMeldungen skript;
    skript.datei(pfad);
    EXPECT_FALSE(DatenexportMitDialog(nullptr, beispiel(), QStringLiteral("alt.TXT")));
    ASSERT_EQ(skript.hinweise.size(), 1);
    EXPECT_TRUE(skript.hinweise[0].startsWith(QStringLiteral("Die Datei \"%1\" ist schreibgeschützt")
                                                  .arg(QDir::toNativeSeparators(pfad))))
        << skript.hinweise[0].toStdString();
    EXPECT_EQ(lies(pfad), QByteArray("alt"));
}

TEST(DatenexportMitDialog, FehlerWirdGemeldet)
{
    QTemporaryDir dir;
    SkriptMeldungen skript;
    skript.datei(dir.filePath(QStringLiteral("fehlt/x.TXT")));
    EXPECT_FALSE(DatenexportMitDialog(nullptr, beispiel(), QStringLiteral("x.TXT")));
    ASSERT_EQ(skript.hinweise.size(), 1);
    EXPECT_TRUE(skript.hinweise[0].startsWith(QStringLiteral("Die Exportdatei"))) << skript.hinweise[0].toStdString();
}

} // namespace
