#include "foundation/controls/DatenKombi.h"

#include "foundation/data/Datenmenge.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace tv {

DatenKombi::DatenKombi(QWidget* eltern)
    : QComboBox(eltern)
    , verhalten_(this, [this] { eintritt(); }, [this] { austritt(); },
                 {.enter = true, .unten = [this](QKeyEvent* e) { tasteUnten(e); }})
{
    // Not Qt's wheel focus: a wheel turned over the box while scrolling the
    // page neither takes the focus nor picks.
    setFocusPolicy(Qt::StrongFocus);
    SetzeFarbe(this, FarbeNormal(), kRolle);
    bindung_.beiDatenwechsel = [this] { FeldAnzeigen(); };
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (laedt_)
            return;
        gewaehlt_ = true;
        Gewaehlt(index);
    });
    view()->installEventFilter(this);
}

DatenKombi::~DatenKombi() = default;

void DatenKombi::setRO(bool ro)
{
    if (ro == ro_)
        return;
    ro_ = ro;
    verhalten_.nurLesenAussehen(ro, FarbeNormal(), kRolle);
    // The field's error colour shows at once, not only after its next change.
    FarbeNachFeld();
}

void DatenKombi::setFehler_Faerben(TFehlerFaeben modus)
{
    fehlerFaerben_ = modus;
    FarbeNachFeld();
}

void DatenKombi::FarbeNachFeld()
{
    if (!bindung_.feld())
        return;
    if (const auto farbe = FehlerFarbe(fehlerFaerben_, bindung_.inhalt(), ro_, FarbeNormal()))
        SetzeFarbe(this, *farbe, kRolle);
}

bool DatenKombi::AenderungErlaubt()
{
    return !ro_ && bindung_.bearbeiten();
}

bool DatenKombi::EintrittBearbeiten()
{
    return bindung_.eintrittBearbeiten(ro_, isEnabled());
}

void DatenKombi::ZeilenBegrenzen(int zeilen)
{
    zeilenVorher_ = maxVisibleItems();
    if (zeilen < zeilenVorher_)
        setMaxVisibleItems(std::max(zeilen, 1));
}

void DatenKombi::ZeilenZurueck()
{
    if (zeilenVorher_ >= 0)
        setMaxVisibleItems(zeilenVorher_);
    zeilenVorher_ = -1;
}

void DatenKombi::showPopup()
{
    // A list to choose from only where a choice can be written.
    if (!AenderungErlaubt())
        return;
    QComboBox::showPopup();
}

void DatenKombi::eintritt()
{
    gewaehlt_ = false;
    if (DbDataSet* ds = bindung_.dataSet())
        zeileBeimEintritt_.merken(*ds);
    DoEnter();
}

void DatenKombi::austritt()
{
    DoExit();
    gewaehlt_ = false;
    zeileBeimEintritt_.vergessen();
}

bool DatenKombi::NeuGewaehlt() const
{
    return gewaehlt_ || WertGeaendert();
}

bool DatenKombi::zuruecknehmen()
{
    if (!EingabeGeaendert && !gewaehlt_)
        return false;
    if (DbDataSet* ds = bindung_.dataSet())
        MitMeldung([&] { zeileBeimEintritt_.zuruecksetzen(*ds); });
    EscNehmen();
    EingabeGeaendert = false;
    gewaehlt_ = false;
    emit zurueckgenommen();
    return true;
}

void DatenKombi::tasteUnten(QKeyEvent* e)
{
    // An Esc not taken goes on to the window.
    if (IstEsc(e)) {
        if (zuruecknehmen())
            e->accept();
        return;
    }
    const bool nurWeiter = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Shift
                           || e->key() == Qt::Key_Control || e->key() == Qt::Key_Alt;
    if (!nurWeiter && !AenderungErlaubt())
        e->accept();
}

void DatenKombi::mousePressEvent(QMouseEvent* e)
{
    // The click has given the focus already; the list opens only where a
    // choice can be written.
    if (!AenderungErlaubt()) {
        e->accept();
        return;
    }
    QComboBox::mousePressEvent(e);
}

void DatenKombi::wheelEvent(QWheelEvent* e)
{
    // The wheel turns only the control that has the focus, so scrolling a
    // window over a combo box changes no data.
    if (!hasFocus() || !AenderungErlaubt()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

bool DatenKombi::eventFilter(QObject* o, QEvent* e)
{
    if (o == view() && e->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab) {
            hidePopup();
            // The key goes on to the box as if its list had never been open:
            // the window's tab order and its entry areas decide where to.
            QKeyEvent weiter(QEvent::KeyPress, taste->key(), taste->modifiers(), taste->text());
            QCoreApplication::sendEvent(this, &weiter);
            return true;
        }
    }
    return QComboBox::eventFilter(o, e);
}

} // namespace tv
