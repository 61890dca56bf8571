#include "foundation/controls/ListenSeite.h"

#include "foundation/controls/ADOPanel.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/StringEdit.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <QByteArray>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tv {

ListenSeite::ListenSeite(DbDataSet* ds, std::vector<GitterSpalte> spalten, QWidget* eltern)
    : QWidget(eltern), ds_(ds)
{
    PanelFaerben(this);
    spalte_ = new QVBoxLayout(this);
    spalte_->setContentsMargins(2, 2, 2, 2);

    auto* kopf = new QHBoxLayout;
    links_ = new QHBoxLayout;
    rechts_ = new QHBoxLayout;
    kopf->addLayout(links_);
    kopf->addStretch(1);
    kopf->addLayout(rechts_);
    spalte_->addLayout(kopf);

    gitter_ = new DatenGitter(this);
    gitter_->setDataSet(ds);
    gitter_->setSpalten(std::move(spalten));
    spalte_->addWidget(gitter_, 1);
    connect(gitter_, &DatenGitter::titelGeklickt, this, [this](const QString& feld) {
        auto* mod = qobject_cast<TADODataSetMod*>(ds_);
        DbField* f = mod && mod->active() ? mod->findField(feld) : nullptr;
        if (f)
            MitMeldung([&] { mod->setSortField(f); });
    });
}

THTBitBtn* ListenSeite::Hinzu(const char* name, const QString& text)
{
    THTBitBtn* b = Knopf(name, text);
    hinzu_ << b;
    return b;
}

THTBitBtn* ListenSeite::Loeschen(const char* name, const QString& text)
{
    THTBitBtn* b = Knopf(name, text);
    connect(b, &THTBitBtn::OnClick, this, [this] {
        if (ds_)
            ZeileLoeschen(*ds_);
    });
    return b;
}

THTBitBtn* ListenSeite::Knopf(const char* name, const QString& text)
{
    THTBitBtn* b = knopf(this, name, text);
    links_->addWidget(b);
    return b;
}

TSuchEdit* ListenSeite::Suche(const char* name, const QString& feld)
{
    auto* suche = new TSuchEdit(this);
    suche->setObjectName(QString::fromLatin1(name));
    suche->setDataset(ds_);
    suche->setSuchFeld(feld);
    auto* titel = new QLabel(QStringLiteral("Suche"), this);
    titel->setBuddy(suche);
    rechts_->addWidget(titel);
    rechts_->addWidget(suche);
    return suche;
}

Eingabeflaeche ListenSeite::Panel(const char* name, Panelart art)
{
    QFrame* p = nullptr;
    if (art == Panelart::Editpanel) {
        auto* edit = new TADOPanel(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDataSet(ds_);
        PanelFaerben(edit);
        p = edit;
    } else {
        p = panel(this, name);
    }
    p->setFrameShape(QFrame::StyledPanel);
    spalte_->addWidget(p);
    return flaecheAufbauen(p, gitter_, true);
}

Eingabeflaeche ListenSeite::Detailseite(const char* name, bool mitAbbruch)
{
    if (!details_) {
        details_ = new THPageControl(this);
        spalte_->addWidget(details_);
    }
    auto* seite = new QWidget;
    seite->setObjectName(QString::fromLatin1(name));
    PanelFaerben(seite);
    details_->addTab(seite, QString::fromLatin1(name));
    details_->setTabsSichtbar(NichtSichtbar);
    return flaecheAufbauen(seite, nullptr, mitAbbruch);
}

void ListenSeite::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    tabfolgeOrdnen();
}

namespace {
// The widgets a layout holds, its nested layouts' included.
void widgetsIn(QLayout* l, QList<QWidget*>& liste)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (QWidget* w = item->widget())
            liste << w;
        else if (QLayout* innen = item->layout())
            widgetsIn(innen, liste);
    }
}
} // namespace

void ListenSeite::tabfolgeOrdnen()
{
    // The grid is made first and the window fills the head bar afterwards,
    // so Tab, which follows the order the controls were made in, would go
    // from the grid back up to the head bar before it reached the edit area
    // (a page in a scroll area of its own escapes this only because the
    // scroll area takes the widgets over in the order they stand). The grid
    // is moved behind the head bar's last control: Tab runs down the page.
    QList<QWidget*> kopf;
    widgetsIn(links_, kopf);
    widgetsIn(rechts_, kopf);
    const auto imKopf = [&](const QWidget* w) {
        for (const QWidget* k : kopf)
            if (k == w || k->isAncestorOf(w))
                return true;
        return false;
    };
    // The head bar's controls that Tab reaches after the grid, up to the end
    // of the window's order.
    QWidget* letzter = nullptr;
    for (QWidget* w = gitter_->nextInFocusChain(); w && w != gitter_ && !w->isWindow(); w = w->nextInFocusChain())
        if (imKopf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            letzter = w;
    if (letzter)
        QWidget::setTabOrder(letzter, gitter_);
}

Eingabeflaeche ListenSeite::flaecheAufbauen(QWidget* flaeche, QWidget* ziel, bool mitAbbruch)
{
    Eingabeflaeche f;
    f.flaeche = flaeche;
    auto* l = new QVBoxLayout(flaeche);
    l->setContentsMargins(2, 2, 2, 2);
    f.zeilen = new QGridLayout;
    l->addLayout(f.zeilen);
    l->addStretch(1);
    f.knoepfe = new QHBoxLayout;
    l->addLayout(f.knoepfe);
    const QByteArray name = flaeche->objectName().toLatin1();
    const QByteArray ok = name + "OK";
    const QByteArray abbruch = name + "Abbruch";
    const OkAbbruch paar = okAbbruch(flaeche, f.knoepfe, ds_, ziel, ok.constData(),
                                     mitAbbruch ? abbruch.constData() : nullptr);
    f.ok = paar.ok;
    f.abbruch = paar.abbruch;
    return f;
}

void ZeileLoeschen(DbDataSet& ds, const QString& frage)
{
    if (!ds.active() || ds.isEmpty() || !FrageJaNein(frage))
        return;
    MitMeldung([&] { ds.deleteRecord(); });
}

} // namespace tv
