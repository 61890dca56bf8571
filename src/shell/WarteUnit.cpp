/*
 * Shows a frameless, fixed-size progress window while the template master data is copied for one
 * farm, then hides it again. ausfuehren shows the window, lets it paint, and runs
 * VorlageDatenKopieren, whose scope guards reset the hourglass and hide the window even when the
 * copy throws. The bar starts at 10 of 90, and each callback from the copy adds 10.
 */
#include "shell/WarteUnit.h"

#include "foundation/data/ADOModDataSet.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/Fensterlage.h"
#include "shell/Vorlagekopie.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

TWarteForm::TWarteForm(tv::DbConnection& con, qlonglong betrieb, QWidget* eltern)
    : QDialog(eltern), con_(con), betrieb_(betrieb)
{
    setObjectName(QStringLiteral("WarteForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Nothing to do in it: it must not take the keyboard from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(404, 105);
    PanelFaerben(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(QStringLiteral("Bitte warten - Datenstrukturierung"), this);
    QFont f = FensterSchrift(10, true);
    f.setPixelSize(19);
    text->setFont(f);
    text->setAlignment(Qt::AlignCenter);
    l->addWidget(text, 1);
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setFixedHeight(25);
    pBar->setTextVisible(false);
    l->addWidget(pBar);
    Fensterlage::Zentrieren(this);
}

void TWarteForm::ausfuehren()
{
    show();
    // Lets the window paint before the copy blocks the event loop, without handling any clicks or
    // keys in the meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The guard is set after show, so hide also runs when the copy throws.
    const auto verbergen = qScopeGuard([this] { hide(); });
    VorlageDatenKopieren();
}

void TWarteForm::VorlageDatenKopieren()
{
    SanduhrAn();
    const auto zurueck = qScopeGuard([] { SanduhrAus(); });
    // After eight steps of 10 from the starting 10, the bar reaches 90, the full range.
    pBar->setRange(0, 90);
    pBar->setValue(10);
    // The event loop does not run during the copy, so the bar is painted at once.
    pBar->repaint();
    repaint();
    // A failure goes on to the farm's save, which undoes the farm with it
    // and tells the user once.
    Vorlagekopie::StammdatenKopieren(con_, betrieb_, [this] {
        pBar->setValue(pBar->value() + 10);
        pBar->repaint();
    });
    // This line is reached only when the copy returns without throwing.
    setResult(QDialog::Accepted);
}
