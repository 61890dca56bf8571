/*
 * Drives the small dialogs through real widgets and a scripted dialog layer. The consent form
 * writes the machine key and check value into the single `Merk` row only when accepted with the
 * tick set. The info window fills its labels and loads an optional logo from the working directory
 * when shown. The progress window copies template data for a farm while stepping its bar, and
 * passes a database error on after closing. Qt's own dialogs are checked against the German
 * translation.
 */
#include "shell/FreischaltUnit.h"
#include "shell/Freischaltung.h"
#include "shell/HinweisUnit.h"
#include "shell/Uebersetzung.h"
#include "shell/WarteUnit.h"

#include "foundation/data/ADOModDataSet.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/print/BildTestHilfe.h"
#include "support/SkriptDialoge.h"
#include "support/kern/TestDatenbank.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QImage>
#include <QFile>
#include <QDir>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tv;

namespace {

struct FreischaltTest : ::testing::Test {
    // One `Merk` row with only `VersionNummer` set, so FN and FC start as NULL and any write by
    // the form is visible.
    TestDatenbank db{QStringLiteral("CREATE TABLE Merk (BetriebsNr INTEGER, Jahr INTEGER, VersionNummer INTEGER, "
                                    "FN INTEGER, FC INTEGER, ID INTEGER PRIMARY KEY AUTOINCREMENT);"
                                    "INSERT INTO Merk (VersionNummer) VALUES (1);")};
    DbConnection con;
    TADODataSetMod merk;

    // The connection must be open before the dataset gets it and runs its query.
    void SetUp() override
    {
        con.oeffnen(db.pfad(), true);
        merk.setConnection(&con);
        merk.setCommandText(QStringLiteral("select * from Merk"));
        merk.open();
    }
};

} // namespace

TEST_F(FreischaltTest, ConsentNeedsTheTickAndStoresTheRecord)
{
    SkriptDialoge skript;
    TFreischaltForm f(merk);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Disclaimer"));
    f.show();
    // Without the tick, the form shows a single notice, stays open and stores nothing.
    QTest::mouseClick(f.HTBitBtn41, Qt::LeftButton);
    EXPECT_EQ(skript.hinweise, QStringList{QStringLiteral("Bitte erst ankreuzen, dass Sie akzeptieren.")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(con.wert(QStringLiteral("select FN from Merk")).isNull());

    f.cbZustimmung->setChecked(true);
    QTest::mouseClick(f.HTBitBtn41, Qt::LeftButton);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    const int32_t k = RechnerKennung();
    EXPECT_EQ(con.wert(QStringLiteral("select FN from Merk")).toLongLong(), k);
    EXPECT_TRUE(Freischaltung::Gueltig(con.wert(QStringLiteral("select FN from Merk")),
                                       con.wert(QStringLiteral("select FC from Merk")), k));
}

TEST_F(FreischaltTest, DecliningClosesWithAbortAndStoresNothing)
{
    TFreischaltForm f(merk);
    f.show();
    f.cbZustimmung->setChecked(true);
    // Declining returns `mrAbort` even with the tick set, and FN stays NULL.
    QTest::mouseClick(f.HTBitBtn42, Qt::LeftButton);
    EXPECT_EQ(f.result(), TFreischaltForm::mrAbort);
    EXPECT_TRUE(con.wert(QStringLiteral("select FN from Merk")).isNull());
}

TEST(KleineFenster, InfoWindowFillsItsLabelsWhenShown)
{
    THinweisForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("HinweisForm"));
    EXPECT_EQ(f.lblInfoStand->text(), QStringLiteral("Stand: Februar 2019"));
    EXPECT_EQ(f.lblInfoVersion->text(), QStringLiteral("Terravimeter Version 1.3 Datenbankversion 1"));
    EXPECT_EQ(f.LabelArbeitsverzeichnis->text(), ProgrammVerzeichnis());
    EXPECT_FALSE(f.LabelAnsprechpartner_Email->text().isEmpty());
}

TEST(KleineFenster, ProgressWindowFillsItsBarInEightSteps)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Terravimeter.mdb"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"), datei));
    // The copied file gets owner read and write rights so the connection can open it writable.
    QFile(datei).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DbConnection con;
    con.oeffnen(datei, true);
    con.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (5, 'Hof')"));
    SkriptDialoge skript;
    TWarteForm f(con, 5);
    QList<int> stufen;
    // `valueChanged` fires only on a real change, so each entry in `stufen` is a distinct bar
    // position.
    QObject::connect(f.pBar, &QProgressBar::valueChanged, [&](int v) { stufen << v; });
    f.ausfuehren();
    EXPECT_EQ(stufen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_TRUE(skript.hinweise.isEmpty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(skript.cursorAktiv);
    // Rows in `S_Kulturen` for farm 5 show that the template copy reached the database.
    EXPECT_GT(con.wert(QStringLiteral("select count(*) from S_Kulturen where BetriebsNr = 5")).toInt(), 0);
}

// A copy that fails (here: a file without the master tables) ends at the
// first failing statement and goes on to the farm's save, which undoes it
// and tells the user once; the window shows no box of its own and goes.
TEST(KleineFenster, ProgressWindowHandsAFailedCopyOnAndGoes)
{
    TestDatenbank db(QStringLiteral("CREATE TABLE x (a INTEGER);"));
    DbConnection con;
    con.oeffnen(db.pfad(), true);
    SkriptDialoge skript;
    TWarteForm f(con, 5);
    QList<int> stufen;
    QObject::connect(f.pBar, &QProgressBar::valueChanged, [&](int v) { stufen << v; });
    EXPECT_THROW(f.ausfuehren(), DbError);
    // Only the first step was reached before the missing table raised `DbError`. No transaction is
    // left open afterwards.
    EXPECT_EQ(stufen, (QList<int>{10}));
    EXPECT_TRUE(skript.hinweise.isEmpty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(skript.cursorAktiv);
    EXPECT_FALSE(con.inTransaktion());
}

// Qt's own dialogs speak German: the print, page set-up and file dialogs and
// the standard buttons take their texts from Qt's German translation.
TEST(KleineFenster, QtsOwnDialogsSpeakGerman)
{
    // A null result means no German Qt catalogue was found. The assertion then stops the test
    // before anything is installed.
    QTranslator* uebersetzung = QtUebersetzungLaden(qApp);
    ASSERT_NE(uebersetzung, nullptr) << "Qt's German translations (qt6-translations-l10n) are not installed";
    struct Fall {
        const char* kontext;
        const char* englisch;
        const char* deutsch;
    };
    const Fall faelle[] = {
        {"QPrintDialog", "Print", "Drucken"},
        {"QPageSetupWidget", "Paper", "Papier"},
        {"QFileDialog", "&Save", "S&peichern"},
        {"QPlatformTheme", "Cancel", "Abbrechen"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(QCoreApplication::translate(f.kontext, f.englisch), QString::fromUtf8(f.deutsch)) << f.englisch;
    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    // Removing and deleting the translator keeps later tests on the untranslated texts.
    QCoreApplication::removeTranslator(uebersetzung);
    delete uebersetzung;
}

// The info window shows the logo file of the report cover sheets when it is
// in the working directory, smaller when it is large, and nothing otherwise.
TEST(KleineFenster, InfoWindowShowsTheLogoFileWhenPresent)
{
    QTemporaryDir dir;
    const QString vorher = QDir::currentPath();
    // The form looks for the logo in the current directory, so each case runs inside the temporary
    // folder. The old path is restored at the end.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Fall {
        const char* name;
        QSize bild; // empty: no file
        bool gezeigt;
        QSize gross;
    };
    // Large logos are scaled into a 320 × 110 box with the aspect kept. 640 × 110 is limited by
    // width: half gives 320 × 55. 100 × 220 is limited by height: half gives 50 × 110. 200 × 80
    // already fits and stays as it is.
    const Fall faelle[] = {
        {"no file", QSize(), false, QSize(0, 0)},
        {"small, as it is", QSize(200, 80), true, QSize(200, 80)},
        {"wide, to the width", QSize(640, 110), true, QSize(320, 55)},
        {"high, to the height", QSize(100, 220), true, QSize(50, 110)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts without a file, so the first case and any leftover from the previous
        // case cannot leak in.
        QFile::remove(QStringLiteral("LOGO_BEHOERDE_OHP.bmp"));
        if (!f.bild.isEmpty()) {
            QImage logo(f.bild, QImage::Format_RGB32);
            logo.fill(Qt::darkGreen);
            ASSERT_TRUE(logo.save(QStringLiteral("LOGO_BEHOERDE_OHP.bmp")));
        }
        THinweisForm w;
        w.show();
        auto* bild = w.findChild<QLabel*>(QStringLiteral("ImageLogo"));
        ASSERT_NE(bild, nullptr);
        EXPECT_EQ(bild->isVisible(), f.gezeigt);
        EXPECT_EQ(bild->pixmap().size(), f.gross);
    }
    // A file that is no picture is no logo.
    QFile kaputt(QStringLiteral("LOGO_BEHOERDE_OHP.bmp"));
    // A file with text instead of image data must leave the label hidden.
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();
    THinweisForm w;
    w.show();
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("ImageLogo"))->isVisible());
    QDir::setCurrent(vorher);
}

// A logo file that cannot be read whole is no logo: its place stays empty, no
// black box and no scraps of an earlier picture.
TEST(KleineFenster, InfoWindowShowsTheLogoOnlyWhenItsFileIsWhole)
{
    QTemporaryDir dir;
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QImage logo(116, 40, QImage::Format_RGB32);
    logo.fill(qRgb(0, 100, 0));
    // Each case writes the 116 × 40 picture in the form `f.logo` names. Only `Logo::Ganz` is
    // expected to be shown.
    for (const bildtest::Logofall& f : bildtest::Logofaelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(bildtest::logoSchreiben(QStringLiteral("LOGO_BEHOERDE_OHP.bmp"), f.logo, logo));
        THinweisForm w;
        w.show();
        auto* bild = w.findChild<QLabel*>(QStringLiteral("ImageLogo"));
        ASSERT_NE(bild, nullptr);
        const bool ganz = f.logo == bildtest::Logo::Ganz;
        EXPECT_EQ(bild->isVisible(), ganz);
        if (ganz) {
            const QImage gezeigt = bild->pixmap().toImage();
            // 116 × 40 fits the box, so it is shown unscaled. The two opposite corner pixels prove
            // the whole picture arrived, not a partial or stale one.
            ASSERT_EQ(gezeigt.size(), QSize(116, 40));
            EXPECT_EQ(gezeigt.pixel(0, 0), qRgb(0, 100, 0));
            EXPECT_EQ(gezeigt.pixel(115, 39), qRgb(0, 100, 0));
        } else {
            EXPECT_TRUE(bild->pixmap().isNull());
        }
    }
    QDir::setCurrent(vorher);
}
