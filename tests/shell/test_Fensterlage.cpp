#include "foundation/core/EigeneTools.h"
#include "foundation/data/Datenbank.h"
#include "shell/Dateipflege.h"
#include "shell/Fensterlage.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

TEST(Fensterlage, CentredOnTheFreeAreaAndCutToIt)
{
    struct Fall {
        const char* name;
        QRect frei;
        QSize wunsch;
        QSize minimum;
        QMargins rahmen;
        QRect innen;
    };
    const QMargins titel(1, 30, 1, 1);
    const Fall faelle[] = {
        {"fits: centred with its frame", QRect(0, 0, 1920, 1080), QSize(1008, 768), QSize(700, 500), titel,
         QRect(455 + 1, 140 + 30, 1008, 768)},
        {"1366 x 768 under a panel: height cut", QRect(0, 27, 1366, 741), QSize(1008, 768), QSize(700, 500), titel,
         QRect(178 + 1, 27 + 30, 1008, 741 - 31)},
        {"1600 x 1000 at 150 %: 1066 x 666 logical", QRect(0, 0, 1066, 666), QSize(1008, 768), QSize(700, 500), titel,
         QRect(28 + 1, 30, 1008, 666 - 31)},
        {"narrower than wished", QRect(0, 0, 800, 600), QSize(1008, 600), QSize(700, 400), QMargins(),
         QRect(0, 0, 800, 600)},
        {"smaller than its minimum: title bar kept on the screen", QRect(10, 20, 600, 400), QSize(1008, 768),
         QSize(700, 500), titel, QRect(10 + 1, 20 + 30, 700, 500)},
        {"second screen to the right", QRect(1920, 0, 1280, 1024), QSize(527, 176), QSize(527, 176), QMargins(),
         QRect(1920 + 376, 424, 527, 176)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Fensterlage::Einpassen(f.frei, f.wunsch, f.minimum, f.rahmen), f.innen);
    }
}

namespace {

// What the helper printed: one list of words per line, by its first word.
QMultiMap<QString, QStringList> zeilen(const QByteArray& ausgabe)
{
    QMultiMap<QString, QStringList> m;
    for (const QByteArray& z : ausgabe.split('\n')) {
        const QStringList w = QString::fromUtf8(z).split(QLatin1Char(' '));
        if (w.size() > 1)
            m.insert(w.first(), w.mid(1));
    }
    return m;
}

QRect rechteck(const QStringList& w, int ab)
{
    return QRect(w.at(ab).toInt(), w.at(ab + 1).toInt(), w.at(ab + 2).toInt(), w.at(ab + 3).toInt());
}

void mittig(const QRect& fenster, const QRect& frei)
{
    EXPECT_TRUE(frei.contains(fenster)) << "window " << fenster.x() << "," << fenster.y() << " " << fenster.width()
                                        << "x" << fenster.height();
    EXPECT_LE(std::abs(fenster.center().x() - frei.center().x()), 2);
    EXPECT_LE(std::abs(fenster.center().y() - frei.center().y()), 2);
}

} // namespace

// The program's windows on real screens of a laptop, a scaled desktop and a
// common monitor: each where it belongs, each button on the screen, the year
// grid's columns whole.
TEST(Fensterlage, WindowsOnScreensOfDifferentSizeAndScale)
{
    struct Fall {
        const char* name;
        int breite, hoehe;
        const char* skalierung;
    };
    const Fall faelle[] = {
        {"1366 x 768", 1366, 768, "1"},
        {"1600 x 1000 at 150 %", 1600, 1000, "1.5"},
        {"1920 x 1080", 1920, 1080, "1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravimeter.upd"),
                                dir.filePath(Dateipflege::kDatenbank)));
        QFile(dir.filePath(Dateipflege::kDatenbank)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            // Rows in the grids bring their row indicator, which takes width too.
            DbConnection c;
            c.oeffnen(dir.filePath(Dateipflege::kDatenbank), false);
            c.ausfuehren(QStringLiteral("insert into Betriebe (ID, Betriebsname) values (2, 'Hof Auenblick')"));
            c.ausfuehren(QStringLiteral("insert into DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr) "
                                        "values (2, 2019, '2018-07-01', '2019-06-30'), (2, 2020, '2019-07-01', '2020-06-30')"));
        }
        const QString konfig = dir.filePath(QStringLiteral("bildschirm.json"));
        {
            QFile k(konfig);
            ASSERT_TRUE(k.open(QIODevice::WriteOnly));
            k.write(QStringLiteral(R"({"screens": [{"name": "Schirm", "x": 0, "y": 0, "width": %1, "height": %2,
                                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                        .arg(f.breite)
                        .arg(f.hoehe)
                        .toUtf8());
        }
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + konfig);
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(f.skalierung));
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind.start(QCoreApplication::applicationDirPath() + QStringLiteral("/shell_hilfe_Hauptfenster"),
                   {QStringLiteral("fenster"), dir.path()});
        ASSERT_TRUE(kind.waitForFinished(30000));
        ASSERT_EQ(kind.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(kind.exitCode(), 0);
        const auto m = zeilen(kind.readAllStandardOutput());

        ASSERT_TRUE(m.contains(QStringLiteral("bildschirm")));
        const QRect frei = rechteck(m.value(QStringLiteral("bildschirm")), 0);
        EXPECT_EQ(frei.width(), qRound(f.breite / QString::fromLatin1(f.skalierung).toDouble()));

        const QStringList haupt = m.value(QStringLiteral("haupt"));
        ASSERT_FALSE(haupt.isEmpty());
        {
            SCOPED_TRACE("main window");
            mittig(rechteck(haupt, 1), frei);
        }
        const QRect innen = rechteck(haupt, 5);
        EXPECT_EQ(innen.width(), 1008);

        const auto knoepfe = m.values(QStringLiteral("knopf"));
        EXPECT_GE(knoepfe.size(), 15);
        for (const QStringList& k : knoepfe) {
            SCOPED_TRACE(k.first().toStdString());
            const QRect global = rechteck(k, 1);
            const QRect sichtbar = rechteck(k, 5);
            EXPECT_TRUE(frei.contains(global));
            EXPECT_EQ(sichtbar.size(), global.size()) << "partly hidden";
        }

        const QStringList jahre = m.value(QStringLiteral("jahresgitter"));
        EXPECT_EQ(jahre.value(0), QStringLiteral("0")) << "horizontal scroll bar";
        EXPECT_GT(jahre.value(2).toInt(), 0) << "no row indicator: the grid shows no year";
        const auto spalten = m.values(QStringLiteral("spalte"));
        ASSERT_EQ(spalten.size(), 4);
        for (const QStringList& s : spalten) {
            SCOPED_TRACE(s.mid(2).join(QLatin1Char(' ')).toStdString());
            EXPECT_EQ(s.at(1), QStringLiteral("1")) << "header text cut";
        }

        QMap<QString, QStringList> dialoge;
        for (const QStringList& d : m.values(QStringLiteral("dialog")))
            dialoge.insert(d.first(), d);
        ASSERT_TRUE(dialoge.contains(QStringLiteral("GrussForm")));
        ASSERT_TRUE(dialoge.contains(QStringLiteral("FreischaltForm")));
        ASSERT_TRUE(dialoge.contains(QStringLiteral("HinweisForm")));
        for (const char* name : {"FreischaltForm", "HinweisForm"}) {
            SCOPED_TRACE(name);
            mittig(rechteck(dialoge.value(QString::fromLatin1(name)), 1), frei);
        }
        const QStringList gruss = dialoge.value(QStringLiteral("GrussForm"));
        const auto flags = Qt::WindowFlags(gruss.at(9).toInt());
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
        EXPECT_EQ(rechteck(gruss, 10).size(), rechteck(gruss, 14).size()) << "greeting can be resized";
        EXPECT_TRUE(frei.contains(rechteck(gruss, 1)));
    }
}
