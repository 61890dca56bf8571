/*
 * Builds the frame shared by the balance dialogs: a page control over the window and a bottom bar
 * whose back and next buttons step through its pages. A flag pairs FormShow and FormClose, so the
 * first show opens the datasets and the first close shuts them, each once per opening. Datasets
 * open on the main window's connection with the farm number, and optionally the year, taken from
 * the current year record. Item pages get a grid that is named and handed back, and their add
 * buttons carry an item group and route clicks to btnGabenHinzuClick.
 */
#include "foundation/controls/Bilanzfenster.h"

#include "foundation/controls/Farben.h"
#include "foundation/controls/Fensterlage.h"
#include "foundation/controls/Formular.h"
#include "foundation/controls/HPageControl.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/ListenSeite.h"
#include "foundation/controls/PrintBitBtn.h"
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/ADOModDataSet.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/data/Hauptfensterdaten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tv {

Bilanzfenster::Bilanzfenster(Hauptfensterdaten& haupt, QWidget* owner) : Dialogfenster(owner), haupt_(haupt)
{
    // Made in the constructor rather than in rahmenAufbauen, so a subclass can add pages before
    // the frame is laid out as well as after.
    pgcGrund = new THPageControl(this);
    pgcGrund->setObjectName(QStringLiteral("pgcGrund"));
}

void Bilanzfenster::rahmenAufbauen()
{
    auto* grund = new QVBoxLayout(this);
    grund->setContentsMargins(0, 0, 0, 0);
    grund->setSpacing(0);
    PanelFaerben(this);
    grund->addWidget(pgcGrund, 1);

    auto* unten = panel(this, "pnlUnten");
    auto* ul = new QHBoxLayout(unten);
    PrintBitBtn1 = new TPrintBitBtn(unten);
    PrintBitBtn1->setObjectName(QStringLiteral("PrintBitBtn1"));
    PrintBitBtn1->setText(QStringLiteral("Bildschirmdruck"));
    htbtbtnTaschenrechner = knopf(unten, "htbtbtnTaschenrechner", QStringLiteral("Taschenrechner"));
    btnZurueck = knopf(unten, "btnZurueck", QStringLiteral("zurück"));
    btnWeiter = knopf(unten, "btnWeiter", QStringLiteral("weiter"));
    btnBeenden = knopf(unten, "btnBeenden", QStringLiteral("beenden"));
    ul->addWidget(new QLabel(QStringLiteral("* Pflichtfelder"), unten));
    ul->addStretch(1);
    ul->addWidget(PrintBitBtn1);
    ul->addWidget(htbtbtnTaschenrechner);
    ul->addSpacing(20);
    ul->addWidget(btnZurueck);
    ul->addWidget(btnWeiter);
    ul->addSpacing(20);
    ul->addWidget(btnBeenden);
    grund->addWidget(unten);

    connect(btnWeiter, &THTBitBtn::OnClick, this, &Bilanzfenster::btnWeiterClick);
    connect(btnZurueck, &THTBitBtn::OnClick, this, &Bilanzfenster::btnZurueckClick);
    // "beenden" closes with the modal result 1.
    connect(btnBeenden, &THTBitBtn::OnClick, this, &QDialog::accept);
    // The calculator's result is not taken over anywhere.
    connect(htbtbtnTaschenrechner, &THTBitBtn::OnClick, this, [] { TaschenrechnerKopierenProc(); });
}

void Bilanzfenster::btnWeiterClick()
{
    // No wrap-around: with 3 pages, a click on index 2 does nothing, and zurück on index 0
    // likewise.
    if (pgcGrund->currentIndex() < pgcGrund->count() - 1)
        pgcGrund->setCurrentIndex(pgcGrund->currentIndex() + 1);
}

void Bilanzfenster::btnZurueckClick()
{
    if (pgcGrund->currentIndex() > 0)
        pgcGrund->setCurrentIndex(pgcGrund->currentIndex() - 1);
}

void Bilanzfenster::showEvent(QShowEvent* e)
{
    Dialogfenster::showEvent(e);
    // Show events recur on every re-show; the flag keeps FormShow to the first show until
    // schliessenWennOffen clears it again.
    if (geoeffnet_)
        return;
    geoeffnet_ = true;
    // Pages taller than the window can be (a small or scaled screen) scroll.
    Fensterlage::SeitenRollbar(pgcGrund);
    FormShow();
}

void Bilanzfenster::done(int ergebnis)
{
    // Clears the flag before FormClose, so a later call from the destructor finds it off and does
    // not close twice.
    schliessenWennOffen();
    Dialogfenster::done(ergebnis);
}

void Bilanzfenster::schliessenWennOffen()
{
    if (!geoeffnet_)
        return;
    geoeffnet_ = false;
    FormClose();
}

int Bilanzfenster::betriebsNr() const
{
    return int(haupt_.dsJahr.fieldByName(QStringLiteral("BetriebsNr")).asInteger());
}

int Bilanzfenster::duengejahr() const
{
    return int(haupt_.dsJahr.fieldByName(QStringLiteral("Duengejahr")).asInteger());
}

void Bilanzfenster::DatenmengeOeffnen(TADODataSetMod& ds, const QString& sql, const QString& jahrParameter)
{
    try {
        // Closing first means that if any later step throws, the dataset is left closed rather
        // than open on the old command.
        ds.close();
        ds.setConnection(&haupt_.conDaten);
        ds.setCommandText(sql);
        // A title click appends its own order, so the base keeps the list's
        // condition (the seed list's crops) without its order.
        const qsizetype ordnung = sql.lastIndexOf(QStringLiteral(" order by "), -1, Qt::CaseInsensitive);
        // For "select … where A order by B" the base is "select … where A"; -1 (no order) or a
        // match at index 0 keeps the whole text.
        ds.setCommandTextBasis(ordnung > 0 ? sql.left(ordnung) : sql);
        // The farm is always bound as :BNr; the year is bound only under the parameter name the
        // caller passes.
        SetzeParameter(ds, QStringLiteral("BNr"), FeldTyp::Integer, betriebsNr());
        if (!jahrParameter.isEmpty())
            SetzeParameter(ds, jahrParameter, FeldTyp::Integer, duengejahr());
        ds.open();
    } catch (const DbError& e) {
        // The error text and the failing command are shown, and no exception leaves this method.
        HinweisOK(e.text() + QStringLiteral("\nBefehl: \n") + ds.commandText());
    }
}

ListenSeite* Bilanzfenster::postenSeite(DbDataSet& posten, const char* gitterName, DatenGitter** gitter,
                                        std::vector<GitterSpalte> spalten, QWidget* eltern)
{
    auto* s = new ListenSeite(&posten, std::move(spalten), eltern);
    s->Gitter()->setObjectName(QString::fromLatin1(gitterName));
    *gitter = s->Gitter();
    return s;
}

THTBitBtn* Bilanzfenster::hinzuKnopf(ListenSeite* seite, const char* name, const QString& text, int gruppe)
{
    THTBitBtn* b = seite->Hinzu(name, text);
    // The item group travels on the button itself; the header's insert guard and
    // btnGabenHinzuClick read it from there.
    b->setIntWert(gruppe);
    hinzuKnoepfe << b;
    // Capturing b lets the single handler tell which page's add button was clicked.
    connect(b, &THTBitBtn::OnClick, this, [this, b] { btnGabenHinzuClick(b); });
    return b;
}

} // namespace tv
