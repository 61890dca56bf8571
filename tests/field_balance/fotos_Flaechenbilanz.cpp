// Not a test: screenshots of every page of the field-balance window with one
// item of every group entered, for a look at the layout on a real display.
// Built beside the tests, never run by CTest. Run it on an X server:
//
//   DISPLAY=:1 QT_QPA_PLATFORM=xcb build/bin/field_balance_fotos_Flaechenbilanz
//
// It writes seite<n>.png (and seite<n>_1.png for the second sub-page) into
// the folder named by TV_BILDER, else into the current directory, with
// ImageMagick's "import".

#include "FlEingabe.h"

#include <QDir>

#include <cstdlib>

TEST_F(FlEingabeTest, Bildschirmfotos)
{
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("offscreen"))
        << "needs a display: DISPLAY set and QT_QPA_PLATFORM=xcb";
    const QString ziel = qEnvironmentVariable("TV_BILDER", QDir::currentPath());
    oeffnen();
    f->showMaximized();
    eingeben();
    verlusteEingeben();
    auto foto = [&](const QString& name) {
        QTest::qWait(300);
        const QString befehl = QStringLiteral("import -window root '%1/%2.png'").arg(ziel, name);
        EXPECT_EQ(std::system(befehl.toLocal8Bit().constData()), 0) << befehl.toStdString();
    };
    for (int s = 0; s < kSeitenAnzahl; ++s) {
        seite(s);
        foto(QStringLiteral("seite%1").arg(s));
        if (s == kSeiteSonstDung || s == kSeiteGrobfutter) {
            seite(1, s == kSeiteSonstDung ? f->pgcSonstDung : f->pgcGrobFutter);
            foto(QStringLiteral("seite%1_1").arg(s));
        }
    }
}
