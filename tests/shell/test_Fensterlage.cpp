#include "foundation/core/EigeneTools.h"
#include "foundation/data/Datenbank.h"
#include "shell/Dateipflege.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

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

// The program's windows on real screens: a laptop, a common monitor, each
// at 100, 125 and 150 % scaling, and a scaled desktop. Every window opens
// centred and inside the screen's free area; every button and every other
// control of every page of the main window, the preselection and both
// balance windows can be reached (scrolled into view where its page scrolls,
// sideways too) and lies whole on the screen; the result grids never scroll
// inside themselves;
// where the screen has room the windows keep their own sizes, without a
// scroll bar on any page.
struct Bildschirm {
    const char* name;
    int breite, hoehe;
    const char* skalierung;
};

void PrintTo(const Bildschirm& b, std::ostream* os)
{
    *os << b.name;
}

class Fensterlage : public ::testing::TestWithParam<Bildschirm> {};

TEST_P(Fensterlage, WindowsAndTheirButtonsOnTheScreen)
{
    const Bildschirm& f = GetParam();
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
    ASSERT_TRUE(kind.waitForFinished(50000));
    ASSERT_EQ(kind.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(kind.exitCode(), 0);
    const auto m = zeilen(kind.readAllStandardOutput());

    ASSERT_TRUE(m.contains(QStringLiteral("bildschirm")));
    const QRect frei = rechteck(m.value(QStringLiteral("bildschirm")), 0);
    EXPECT_EQ(frei.width(), qRound(f.breite / QString::fromLatin1(f.skalierung).toDouble()));
    EXPECT_EQ(frei.height(), qRound(f.hoehe / QString::fromLatin1(f.skalierung).toDouble()));

    const QStringList haupt = m.value(QStringLiteral("haupt"));
    ASSERT_FALSE(haupt.isEmpty());
    const QRect hauptRahmen = rechteck(haupt, 1);
    const QRect hauptInnen = rechteck(haupt, 5);
    const int rahmenBreite = hauptRahmen.width() - hauptInnen.width();
    {
        SCOPED_TRACE("main window");
        mittig(hauptRahmen, frei);
    }
    // Room for the windows' own sizes: 1008 and 1280 pixels wide inside, the
    // whole window 768 high.
    const bool platzFuerHaupt = frei.width() >= 1008 + rahmenBreite && frei.height() >= 768;
    const bool platzFuerBilanz = frei.width() >= 1280 + rahmenBreite && frei.height() >= 768;
    if (platzFuerHaupt) {
        EXPECT_EQ(hauptInnen.width(), 1008);
        EXPECT_EQ(hauptRahmen.height(), 768);
    }

    const auto knoepfe = m.values(QStringLiteral("knopf"));
    EXPECT_GE(knoepfe.size(), 15);
    QSet<QString> fensterMitKnoepfen;
    for (const QStringList& k : knoepfe) {
        SCOPED_TRACE(k.first().toStdString());
        fensterMitKnoepfen.insert(k.first().section(QLatin1Char('/'), 0, 0));
        const QRect global = rechteck(k, 1);
        const QRect sichtbar = rechteck(k, 5);
        EXPECT_TRUE(frei.contains(global)) << "off the screen";
        EXPECT_EQ(sichtbar.size(), global.size()) << "partly hidden";
    }
    for (const char* fenster : {"VorauswahlForm", "FlaechenBilanzForm", "HoftorBilanzForm"})
        EXPECT_TRUE(fensterMitKnoepfen.contains(QString::fromLatin1(fenster))) << fenster;

    // Every control, inputs and read-only figures alike, can be scrolled
    // whole into view; of one larger than its page's view, as much as the
    // view holds.
    const auto eingaben = m.values(QStringLiteral("eingabe"));
    EXPECT_GT(eingaben.size(), knoepfe.size());
    for (const QStringList& e : eingaben) {
        SCOPED_TRACE(e.first().toStdString());
        const QRect global = rechteck(e, 1);
        const QRect sichtbar = rechteck(e, 5);
        const QSize sicht(e.at(9).toInt(), e.at(10).toInt());
        EXPECT_TRUE(frei.contains(sichtbar.translated(global.topLeft()))) << "off the screen";
        EXPECT_EQ(sichtbar.size(), global.size().boundedTo(sicht))
            << "partly hidden: " << sichtbar.width() << "x" << sichtbar.height() << " of " << global.width() << "x"
            << global.height() << " in a view of " << sicht.width() << "x" << sicht.height();
    }
    // The result grids show every row, the last one above their own scroll
    // bar: nothing to scroll inside them.
    QSet<QString> raster;
    for (const QStringList& r : m.values(QStringLiteral("raster"))) {
        SCOPED_TRACE(r.first().toStdString());
        raster.insert(r.first().section(QLatin1Char('/'), -1));
        EXPECT_EQ(r.at(1), QStringLiteral("0")) << "scrolls vertically";
        EXPECT_LE(r.at(2).toInt(), r.at(3).toInt()) << "last row below the view";
    }
    EXPECT_EQ(raster, QSet<QString>({QStringLiteral("StringGridBilanz"), QStringLiteral("StringGridMJVergleich"),
                                     QStringLiteral("StringGridMJBilanz")}));

    const QStringList jahre = m.value(QStringLiteral("jahresgitter"));
    if (platzFuerHaupt) {
        EXPECT_EQ(jahre.value(0), QStringLiteral("0")) << "horizontal scroll bar";
    }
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
    for (const char* name : {"GrussForm", "FreischaltForm", "HinweisForm", "VorauswahlForm", "FlaechenBilanzForm",
                             "HoftorBilanzForm"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dialoge.contains(QString::fromLatin1(name)));
        mittig(rechteck(dialoge.value(QString::fromLatin1(name)), 1), frei);
    }
    const QStringList gruss = dialoge.value(QStringLiteral("GrussForm"));
    const auto flags = Qt::WindowFlags(gruss.at(9).toInt());
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    // Some window managers (openbox) draw all three buttons on any frame
    // they draw, whatever the hints: the greeting asks for none.
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_EQ(rechteck(gruss, 10).size(), rechteck(gruss, 14).size()) << "greeting can be resized";

    if (platzFuerHaupt) {
        SCOPED_TRACE("sizes of their own");
        EXPECT_EQ(rechteck(dialoge.value(QStringLiteral("HinweisForm")), 5).size(), QSize(1008, 730));
        const QStringList va = dialoge.value(QStringLiteral("VorauswahlForm"));
        EXPECT_EQ(rechteck(va, 5).width(), 1008);
        EXPECT_EQ(rechteck(va, 1).height(), 768);
    }
    if (platzFuerBilanz) {
        SCOPED_TRACE("sizes of their own");
        for (const char* name : {"FlaechenBilanzForm", "HoftorBilanzForm"}) {
            const QStringList b = dialoge.value(QString::fromLatin1(name));
            EXPECT_EQ(rechteck(b, 5).width(), 1280) << name;
            EXPECT_EQ(rechteck(b, 1).height(), 768) << name;
        }
    }
    // At their own sizes the pages fit: only a smaller window scrolls. The
    // material-flow balance page is the one exception: its two grids show
    // all their rows (20 of 21 and 6 of 23 pixels) below the page's head,
    // more than a window 768 pixels high has room for.
    const auto seiten = m.values(QStringLiteral("seite"));
    EXPECT_GE(seiten.size(), 8 + 11 + 15);
    for (const QStringList& s : seiten) {
        const QString fenster = s.first().section(QLatin1Char('/'), 0, 0);
        const bool eigeneGroesse = fenster.endsWith(QLatin1String("BilanzForm")) ? platzFuerBilanz : platzFuerHaupt;
        if (eigeneGroesse && s.first() != QLatin1String("HoftorBilanzForm/pgcGrund:11")) {
            EXPECT_EQ(s.mid(1), QStringList({QStringLiteral("0"), QStringLiteral("0")})) << qPrintable(s.first());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bildschirme, Fensterlage,
    ::testing::Values(Bildschirm{"1366x768", 1366, 768, "1"}, Bildschirm{"1366x768_125", 1366, 768, "1.25"},
                      Bildschirm{"1366x768_150", 1366, 768, "1.5"},
                      // The same laptop with a task bar 40 pixels high: what
                      // the windows get is the free area above it.
                      Bildschirm{"1366x768_150_Taskleiste", 1366, 728, "1.5"},
                      Bildschirm{"1600x1000_150", 1600, 1000, "1.5"},
                      Bildschirm{"1920x1080", 1920, 1080, "1"}, Bildschirm{"1920x1080_125", 1920, 1080, "1.25"},
                      Bildschirm{"1920x1080_150", 1920, 1080, "1.5"}),
    [](const ::testing::TestParamInfo<Bildschirm>& i) { return std::string(i.param.name); });
