// A program the shell tests start as a child process, for what a test
// process cannot do to itself:
//
//   hilfe_Hauptfenster absturz <verzeichnis> <aktion> <tabelle> [insert|update]
//     starts the main window on the database in <verzeichnis>, does <aktion>
//     and is killed with SIGKILL the moment the first row is inserted (or
//     updated) in <tabelle>. The actions: betrieb creates a farm, jahr
//     appends a year to farm 2; on farm 2 and its first year, kultur adds a
//     crop in the field balance, picks the first one by mouse and leaves the
//     list, futter adds a feed in the material-flow balance and picks the
//     first one, duplizieren changes the animals on solid manure of the
//     first own-livestock row of the field balance to 7 and duplicates it
//     unsaved, uebernahme changes the first applied organic fertiliser's
//     quantity to 7 and takes over the fertilisers of the material flow
//     unsaved, uebergabe transfers the field balance of farm 2's first year
//     into its material flow, deleting the rows there first;
//   hilfe_Hauptfenster fenster <verzeichnis>
//     starts the main window on the screen the platform offers (the offscreen
//     platform with a screen of the test's choice), opens the info window,
//     the preselection and both balance windows, turns every page and
//     sub-page of each, and prints where every window, page, button and grid
//     column ended up (each button scrolled into view first, as a user
//     would);
//   hilfe_Hauptfenster fotos <verzeichnis> <bildverzeichnis>
//     the same on a real display, saving a picture of the whole screen
//     (window manager's frames included) for every window and page.

#include "foundation/controls/Anwendung.h"
#include "field_balance/FlaechenBilanzUnit.h"
#include "foundation/controls/DatenGitter.h"
#include "foundation/controls/Fensterlage.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/TextRaster.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/dialogs/ProgrammDienste.h"
#include "foundation/dialogs/QtDialogdienst.h"
#include "material_flow_balance/HoftorBilanzUnit.h"
#include "material_flow_balance/Stoffstromseiten.h"
#include "shell/MainUnit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <utility>
#include <sqlite3.h>

namespace {

QTextStream aus(stdout);

QString rechteck(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void fensterZeigen(const char* art, QWidget& w)
{
    aus << art << ' ' << w.objectName() << ' ' << rechteck(w.frameGeometry()) << ' ' << rechteck(w.geometry()) << ' '
        << int(w.windowFlags()) << ' ' << rechteck(QRect(QPoint(), w.minimumSize())) << ' '
        << rechteck(QRect(QPoint(), w.maximumSize())) << '\n';
}

QString bildverzeichnis;

void ruhen()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    if (bildverzeichnis.isEmpty())
        return;
    // A window manager places and frames the window meanwhile.
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(30);
        QCoreApplication::processEvents();
    }
}

void foto(const QString& name)
{
    if (bildverzeichnis.isEmpty())
        return;
    QString datei = name;
    datei.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('-'));
    QGuiApplication::primaryScreen()->grabWindow(0).save(bildverzeichnis + QLatin1Char('/') + datei
                                                          + QStringLiteral(".png"));
}

// The name a control is reported by: its object name, else its text.
QString kontrollname(QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    text = text.simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
    return text.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : text;
}

// A control the user works with: buttons, boxes, inputs and read-only
// figures, and the grids. Parts of other controls (the line edit of a pick
// list, a grid's cell editor, a tab bar's arrows, a scroll bar) are not.
bool eingabe(QWidget* w)
{
    for (QWidget* e = w->parentWidget(); e; e = e->parentWidget())
        if (qobject_cast<QComboBox*>(e) || qobject_cast<QAbstractItemView*>(e) || qobject_cast<QTabBar*>(e)
            || qobject_cast<QAbstractSpinBox*>(e))
            return false;
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
           || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
           || qobject_cast<QAbstractItemView*>(w);
}

// Every control now visible in `fenster`, after scrolling the pages that
// hold it so that it comes into view, as a user would: "knopf" for a push
// button, "eingabe" for every control with the size of the view it scrolls
// in (of a control larger than that, the part that fits can show).
void knoepfeZeigen(QWidget& fenster, const QString& seite)
{
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (!w->isVisible() || !eingabe(w))
            continue;
        QSize sicht = w->size();
        bool innerste = true;
        for (QWidget* e = w->parentWidget(); e && e != &fenster; e = e->parentWidget())
            if (auto* rolle = qobject_cast<QScrollArea*>(e); rolle && rolle->objectName() == QLatin1String("Rollflaeche")) {
                Fensterlage::FokusZeigen(rolle, w);
                if (std::exchange(innerste, false))
                    sicht = rolle->viewport()->size();
            }
        const QString lage = rechteck(QRect(w->mapToGlobal(QPoint()), w->size())) + QLatin1Char(' ')
                             + rechteck(w->visibleRegion().boundingRect());
        const QString name = fenster.objectName() + QLatin1Char('/') + seite + QLatin1Char('/') + kontrollname(w);
        if (qobject_cast<QPushButton*>(w))
            aus << "knopf " << name << ' ' << lage << '\n';
        aus << "eingabe " << name << ' ' << lage << ' ' << sicht.width() << ' ' << sicht.height() << '\n';
        // A result grid shows all its rows: nothing to scroll inside it.
        if (auto* raster = qobject_cast<tv::TextRaster*>(w))
            aus << "raster " << name << ' ' << raster->verticalScrollBar()->maximum() << ' '
                << raster->rowViewportPosition(raster->rowCount() - 1) + raster->rowHeight(raster->rowCount() - 1)
                << ' ' << raster->viewport()->height() << '\n';
    }
}

// Each page of `reiter` in turn, and the page controls inside it.
void seitenZeigen(QWidget& fenster, QTabWidget* reiter, const QString& pfad)
{
    for (int i = 0; i < reiter->count(); ++i) {
        reiter->setCurrentIndex(i);
        ruhen();
        const QString seite = pfad + reiter->objectName() + QLatin1Char(':') + QString::number(i);
        if (auto* rolle = reiter->widget(i)->findChild<QScrollArea*>(QStringLiteral("Rollflaeche"),
                                                                        Qt::FindDirectChildrenOnly))
            aus << "seite " << fenster.objectName() << '/' << seite << ' '
                << int(rolle->verticalScrollBar()->isVisible()) << ' '
                << int(rolle->horizontalScrollBar()->isVisible()) << '\n';
        foto(fenster.objectName() + QLatin1Char('/') + seite);
        knoepfeZeigen(fenster, seite);
        if (auto* innen = qobject_cast<QTabWidget*>(reiter->widget(i)))
            seitenZeigen(fenster, innen, seite + QLatin1Char('.'));
        for (QTabWidget* innen : reiter->widget(i)->findChildren<QTabWidget*>()) {
            QWidget* w = innen->parentWidget();
            while (w && !qobject_cast<QTabWidget*>(w))
                w = w->parentWidget();
            if (w == reiter && innen->isVisible())
                seitenZeigen(fenster, innen, seite + QLatin1Char('.'));
        }
    }
}

// Answers the modal windows as a user would, and shows each for a moment so
// that the platform places it; the windows with pages are toured.
class Antworten : public tv::QtDialogdienst {
public:
    bool rundgang = false;

    int zeigeModal(QDialog& d) override
    {
        // As the program's own dialog service does.
        Fensterlage::VorDemZeigen(&d);
        d.show();
        ruhen();
        fensterZeigen("dialog", d);
        foto(d.objectName());
        int ergebnis = QDialog::Accepted;
        if (rundgang) {
            if (auto* reiter = d.findChild<QTabWidget*>(QStringLiteral("pgcGrund")))
                seitenZeigen(d, reiter, QString());
            else if (auto* va = d.findChild<QTabWidget*>(QStringLiteral("pgcGesamtVA")))
                seitenZeigen(d, va, QString());
            else
                knoepfeZeigen(d, QStringLiteral("-"));
            d.done(QDialog::Accepted);
            return ergebnis;
        }
        if (d.objectName() == QLatin1String("FreischaltForm")) {
            d.findChild<QCheckBox*>(QStringLiteral("cbZustimmung"))->setChecked(true);
            d.findChild<QPushButton*>(QStringLiteral("HTBitBtn41"))->click();
            ergebnis = d.result();
        }
        d.hide();
        return ergebnis;
    }
    bool frageJaNein(const QString& text) override { return ja.contains(text); }
    void hinweisOK(const QString& text) override { std::fprintf(stderr, "Hinweis: %s\n", qPrintable(text)); }
    void fehler(const QString&, const QString& text) override { std::fprintf(stderr, "Fehler: %s\n", qPrintable(text)); }
    // The questions answered with Yes.
    QStringList ja;
};

Antworten* antworten = nullptr;

const char* zielTabelle = nullptr;
int zielArt = SQLITE_INSERT;

void beimSchreiben(void*, int art, const char*, const char* tabelle, sqlite3_int64)
{
    if (art == zielArt && zielTabelle && std::strcmp(tabelle, zielTabelle) == 0)
        std::raise(SIGKILL);
}

void starten(TMainForm& f)
{
    f.show();
    // The start-up runs queued after the first show.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A balance window shown and active, as the user has it.
void zeigen(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowActive(&w);
}

void klicken(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}

// Picks the first entry of the focused pick list with the mouse.
void ersterEintrag(QComboBox* box, QWidget& fenster)
{
    if (!box->view()->isVisible())
        box->showPopup();
    QAbstractItemView* liste = box->view();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 0)).center());
    QCoreApplication::processEvents();
    zeigen(fenster);
}

int absturz(const QString& verzeichnis, const QString& aktion, const QByteArray& tabelle, const QString& art)
{
    TMainForm f(verzeichnis);
    starten(f);
    if (!f.conDaten.Connected())
        return 3;
    if (aktion != QLatin1String("betrieb"))
        f.dsBetriebe.locate(QStringLiteral("ID"), 2);
    Hauptfensterdaten daten{f.conDaten, f.dsBetriebe, f.dsJahr};
    std::unique_ptr<TFlaechenBilanzForm> fl;
    std::unique_ptr<THoftorBilanzForm> ss;
    if (aktion == QLatin1String("kultur") || aktion == QLatin1String("duplizieren")) {
        fl = std::make_unique<TFlaechenBilanzForm>(daten);
        zeigen(*fl);
    } else if (aktion == QLatin1String("futter") || aktion == QLatin1String("uebernahme")) {
        ss = std::make_unique<THoftorBilanzForm>(daten);
        zeigen(*ss);
    }
    zielTabelle = tabelle.constData();
    zielArt = art == QLatin1String("update") ? SQLITE_UPDATE : SQLITE_INSERT;
    sqlite3_update_hook(f.conDaten.handle(), beimSchreiben, nullptr);
    if (aktion == QLatin1String("betrieb")) {
        f.HTBitBtnBetriebAnlegenClick();
        f.dsBetriebe.fieldByName(QStringLiteral("Betriebsname")).setAsString(QStringLiteral("Hof Absturz"));
        f.dsBetriebe.post();
    } else if (aktion == QLatin1String("jahr")) {
        f.HTBitBtnJahrAnhaengenClick();
    } else if (aktion == QLatin1String("kultur")) {
        klicken(fl->btnKulturHinzu);
        ersterEintrag(fl->cbbFruchtart, *fl);
        // Leaving the list copies the crop's values.
        fl->findChild<QWidget*>(QStringLiteral("edtSK_HP_Flaeche"))->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    } else if (aktion == QLatin1String("futter")) {
        ss->pgcGrund->setCurrentIndex(Stoffstrom::kSeiteFutter);
        QCoreApplication::processEvents();
        klicken(ss->findChild<QWidget*>(QStringLiteral("btnFutterHinzu")));
        ersterEintrag(ss->cbFutter, *ss);
    } else if (aktion == QLatin1String("duplizieren")) {
        fl->pgcGrund->setCurrentIndex(3);
        QCoreApplication::processEvents();
        FeldSetzen(fl->dsGabenEntzuege, QStringLiteral("FestmistTiere"), 7);
        fl->HTBitBtn16Click();
    } else if (aktion == QLatin1String("uebernahme")) {
        FeldSetzen(ss->dsDuenger, QStringLiteral("Menge"), 7);
        antworten->ja = {QStringLiteral("Es sind bereits Düngemittel enthalten, trotzdem fortfahren?")};
        ss->HTBitBtn26Click();
    } else if (aktion == QLatin1String("uebergabe")) {
        antworten->ja = {QStringLiteral("Daten aus Flächenbilanz in Stoffstrombilanz übernehmen?"),
                         QStringLiteral("Bereits in Stoffstrombilanz vorhandene Datensätze löschen?")};
        f.btnDatenNachStoffstromExportClick();
    }
    return 4; // not killed: the chosen write never came
}

int fenster(const QString& verzeichnis, Antworten& antworten)
{
    TMainForm f(verzeichnis);
    starten(f);
    const QScreen* schirm = f.screen();
    aus << "bildschirm " << rechteck(schirm->availableGeometry()) << ' ' << schirm->devicePixelRatio() << '\n';
    fensterZeigen("haupt", f);
    ruhen();
    foto(QStringLiteral("MainForm"));
    knoepfeZeigen(f, QStringLiteral("-"));
    auto* gitter = f.DBGridJahre;
    aus << "jahresgitter " << int(gitter->horizontalScrollBar()->isVisible()) << ' ' << gitter->viewport()->width()
        << ' ' << gitter->verticalHeader()->width() << '\n';
    // Whether the header cuts a title, found as the header itself does when it
    // paints the section (its label rectangle, then the elided text).
    QHeaderView* kopf = gitter->horizontalHeader();
    for (int s = 0; s < kopf->count(); ++s) {
        QStyleOptionHeader opt;
        opt.initFrom(kopf);
        opt.rect = QRect(0, 0, kopf->sectionSize(s), kopf->height());
        opt.text = gitter->model()->headerData(s, Qt::Horizontal).toString();
        opt.section = s;
        opt.sortIndicator = kopf->isSortIndicatorShown() && kopf->sortIndicatorSection() == s
                                ? QStyleOptionHeader::SortDown
                                : QStyleOptionHeader::None;
        // A highlighted section (a selected row) draws its title in bold.
        QFont schrift = kopf->font();
        if (kopf->highlightSections() && gitter->selectionModel()->columnIntersectsSelection(s, QModelIndex()))
            schrift.setBold(true);
        opt.fontMetrics = QFontMetrics(schrift);
        const QRect feld = kopf->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, kopf);
        const bool ganz = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, feld.width()) == opt.text;
        aus << "spalte " << kopf->sectionSize(s) << ' ' << int(ganz) << ' ' << opt.text << '\n';
    }
    aus.flush();
    antworten.rundgang = true;
    f.HTBitBtn5Click();
    f.btnVAClick();
    f.btnFLBilanzClick();
    f.btnHoftorBilanzClick();
    aus.flush();
    antworten.rundgang = false;
    f.close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    tv::Anwendung app(argc, argv);
    ProgrammDiensteEinrichten();
    Antworten dienst;
    antworten = &dienst;
    tv::setzeDialogdienst(&dienst);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args.at(1) == QLatin1String("absturz"))
        return absturz(args.at(2), args.at(3), args.at(4).toUtf8(), args.value(5));
    if (args.size() >= 3 && args.at(1) == QLatin1String("fenster"))
        return fenster(args.at(2), dienst);
    if (args.size() >= 4 && args.at(1) == QLatin1String("fotos")) {
        bildverzeichnis = args.at(3);
        return fenster(args.at(2), dienst);
    }
    std::fprintf(stderr,
                 "usage: %s absturz <dir> <action> <table> [insert|update] | fenster <dir> | fotos <dir> <picture dir>\n",
                 argv[0]);
    return 2;
}
