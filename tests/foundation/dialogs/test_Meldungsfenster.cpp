#include "foundation/dialogs/QtDialogdienst.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Where the box and its buttons lie while it is open; then the box is
// closed by its OK (or Ja) button as a user would.
struct Lage {
    bool gesehen = false;
    QRect box;
    QList<QRect> knoepfe;
};

Lage beimZeigen(const std::function<void()>& zeigen)
{
    Lage lage;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        lage.gesehen = true;
        lage.box = box->frameGeometry();
        for (QAbstractButton* k : box->buttons())
            lage.knoepfe << QRect(k->mapToGlobal(QPoint(0, 0)), k->size());
        box->buttons().first()->click();
    });
    uhr.start();
    zeigen();
    return lage;
}

// About as long as the longest start message (a missing database with its
// journal and several copies left by a killed backup or compaction).
QString langerText()
{
    QStringList absaetze;
    for (int i = 1; i <= 14; ++i)
        absaetze << QStringLiteral("Absatz %1: Im Programmverzeichnis liegt eine Datei, die ein abgebrochenes Sichern "
                                   "oder Komprimieren hinterlassen hat. Sie kann neuere Daten enthalten als jede "
                                   "Sicherung.")
                        .arg(i);
    return absaetze.join(QStringLiteral("\n\n"));
}

} // namespace

// A text taller than the screen must not push the box's buttons off it.
TEST(Meldungsfenster, LongTextKeepsBoxAndButtonsOnTheScreen)
{
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    tv::QtDialogdienst dienst;
    const struct {
        const char* name;
        std::function<void()> zeigen;
    } faelle[] = {
        {"hinweisOK", [&] { dienst.hinweisOK(langerText()); }},
        {"fehler", [&] { dienst.fehler(QStringLiteral("Terravimeter"), langerText()); }},
        {"frageJaNein", [&] { dienst.frageJaNein(langerText()); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Lage lage = beimZeigen(fall.zeigen);
        ASSERT_TRUE(lage.gesehen);
        EXPECT_TRUE(frei.contains(lage.box)) << lage.box.height() << " > " << frei.height();
        ASSERT_FALSE(lage.knoepfe.isEmpty());
        for (const QRect& k : lage.knoepfe)
            EXPECT_TRUE(frei.contains(k));
    }
}

// A short text keeps the plain box: nothing scrolls.
TEST(Meldungsfenster, ShortTextIsShownAsItIs)
{
    tv::QtDialogdienst dienst;
    const Lage lage = beimZeigen([&] { dienst.hinweisOK(QStringLiteral("Kurz.")); });
    ASSERT_TRUE(lage.gesehen);
    EXPECT_LT(lage.box.height(), 200);
}
