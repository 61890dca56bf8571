/*
 * Builds the bound controls and panel pieces that windows lay out their forms with: each builder
 * creates one widget under the given parent, names it, binds it to a dataset column where it has
 * one, and returns it. okAbbruch puts the OK/Abbruch pair into a button bar and attaches an
 * Eingabereihe to the area. The Eingabereihe is owned by the area and filters its events: each
 * time the area is shown it sets the tab chain again, and it catches Tab and Shift+Tab at the
 * area's two ends. feldBeschriftung keeps a label in step with one field through the dataset's
 * change signals.
 */
#include "foundation/controls/Formular.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/DBRadioGroupMod.h"
#include "foundation/controls/DBStringEdit.h"
#include "foundation/controls/Farben.h"
#include "foundation/controls/HDBCheckBox.h"
#include "foundation/controls/HDBComboBox.h"
#include "foundation/controls/HDBLookupComboBox.h"
#include "foundation/controls/HTBitBtn.h"
#include "foundation/data/Datenmenge.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>

namespace tv {

QFrame* panel(QWidget* eltern, const char* name)
{
    auto* p = new QFrame(eltern);
    p->setObjectName(QString::fromLatin1(name));
    PanelFaerben(p);
    return p;
}

THTBitBtn* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* b = new THTBitBtn(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* stern(QWidget* eltern)
{
    auto* l = new QLabel(QStringLiteral("*"), eltern);
    // The label's own palette is copied and changed, so only this star turns red and the parent's
    // text colour is left alone.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

void zeile(QGridLayout* g, int r, const QString& titel, QWidget* eingabe, bool pflicht, const QString& einheit)
{
    // The caption and the optional star and unit are created under the input's parent, so
    // `eingabe` must not be null.
    QWidget* eltern = eingabe->parentWidget();
    auto* l = new QLabel(titel, eltern);
    // With a buddy set, the caption's mnemonic moves the focus to the input.
    l->setBuddy(eingabe);
    g->addWidget(l, r, 0);
    g->addWidget(eingabe, r, 1);
    // Columns 2 and 3 are filled only when needed; rows without a star or a unit leave those cells
    // empty, so every row of a grid keeps its input in column 1.
    if (pflicht)
        g->addWidget(stern(eltern), r, 2);
    if (!einheit.isEmpty())
        g->addWidget(new QLabel(einheit, eltern), r, 3);
}

TDBStringEdit* textfeld(QWidget* eltern, const char* name, DbDataSet* ds, const char* feld, TFehlerFaeben faerben,
                        bool nurLesen)
{
    auto* e = new TDBStringEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setDataSet(ds);
    e->setDataField(QString::fromLatin1(feld));
    // Passed on unconditionally, so the default cnstNichtFaeben is also written to the control.
    e->setFehler_Faerben(faerben);
    if (nurLesen)
        e->setRO(true);
    return e;
}

TDBFlexEdit* zahlfeld(QWidget* eltern, const char* name, DbDataSet* ds, const char* feld, const Zahlart& art)
{
    auto* e = new TDBFlexEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    // The type first: unbound, it also sets the width and, but for floats,
    // the decimals.
    e->setDatenTyp(art.typ);
    // Only floats get the caller's decimals; the other types keep what setDatenTyp has already
    // set.
    if (art.typ == dtFloat)
        e->setGenauigkeit(art.stellen);
    e->setDataSet(ds);
    e->setDataField(QString::fromLatin1(feld));
    if (art.pflicht)
        e->setLeerErlaubt(NichtErlaubt);
    // Explicit colouring wins; unset, a required input colours while null and an optional one gets
    // none. Example: {.pflicht = true} gives cnstFaerbenWennNull; {} gives cnstNichtFaeben, and
    // then setFehler_Faerben is not called at all.
    const TFehlerFaeben faerben = art.faerben.value_or(art.pflicht ? cnstFaerbenWennNull : cnstNichtFaeben);
    if (faerben != cnstNichtFaeben)
        e->setFehler_Faerben(faerben);
    // Called in both cases, so a plain input is explicitly set to not read-only.
    e->setRO(art.nurLesen);
    // Bounds are applied only to editable float and integer inputs; read-only ones and other
    // types, such as dates, keep none.
    if (!art.nurLesen && (art.typ == dtFloat || art.typ == dtInteger)) {
        // The kind of figure is taken in this order: the one given in `art`, else the one
        // WertartFuerFeld finds for the column name, else Frei, which sets no bounds at all.
        const Wertart wertart =
            art.wertart.value_or(WertartFuerFeld(QString::fromLatin1(feld)).value_or(Wertart::Frei));
        if (wertart != Wertart::Frei) {
            const Wertebereich b = BereichFuer(wertart);
            e->setMinwert(b.minwert);
            e->setMaxWert(b.maxwert);
            e->setIsUnsigned(b.ohneVorzeichen);
            e->setIsGrossKleinTest(b.test);
        }
    }
    return e;
}

THDBCheckBox* pruefkasten(QWidget* eltern, const char* name, const QString& text, DbDataSet* ds, const char* feld)
{
    auto* k = new THDBCheckBox(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setDataSet(ds);
    k->setDataField(QString::fromLatin1(feld));
    return k;
}

TDBRadioGroupMod* radiofeld(QWidget* eltern, const char* name, const QString& titel, const QStringList& texte,
                            const QStringList& werte, DbDataSet* ds, const char* feld, int spalten,
                            TFehlerFaeben faerben)
{
    auto* rg = new TDBRadioGroupMod(eltern);
    rg->setObjectName(QString::fromLatin1(name));
    rg->setTitle(titel);
    rg->setItems(texte);
    rg->setValues(werte);
    rg->setColumns(spalten);
    rg->setDataSet(ds);
    rg->setDataField(QString::fromLatin1(feld));
    if (faerben != cnstNichtFaeben)
        rg->setFehler_Faerben(faerben);
    // A grid row of tight spacing would cut the buttons off.
    rg->setMinimumHeight(rg->sizeHint().height());
    return rg;
}

THDBComboBox* wahlfeld(QWidget* eltern, const char* name, const QStringList& werte, const QStringList& texte,
                       DbDataSet* ds, const char* feld, TFehlerFaeben faerben)
{
    auto* box = new THDBComboBox(eltern);
    box->setObjectName(QString::fromLatin1(name));
    // Each of the two setters rebuilds the list; between these two calls the items show their
    // codes.
    box->setItems(werte);
    box->setAnzeigeListe(texte);
    box->setDataSet(ds);
    box->setDataField(QString::fromLatin1(feld));
    if (faerben != cnstNichtFaeben)
        box->setFehler_Faerben(faerben);
    return box;
}

namespace {

// The keyboard order of an edit area: its inputs in the order the window
// laid them out, then OK, then Abbruch, then any other button of the area
// (a "weiter zu ..." that saves and turns the page), so that Enter from the
// last input reaches OK and a second Enter saves. The buttons are made
// before the window adds its inputs, so the order is set each time the area
// is shown. Tab on the area's last button, and Shift+Tab on its first input,
// go to the control OK and Abbruch hand the focus to (the page's grid), or
// else round to the area's other end: the focus never wanders from an area
// into controls of other pages or into the window's bottom bar.
class Eingabereihe : public QObject {
public:
    // The filter object is a child of the area, so it is deleted with the area; it watches the
    // area itself for Show.
    Eingabereihe(QWidget* flaeche, THTBitBtn* ok, THTBitBtn* abbruch)
        : QObject(flaeche), flaeche_(flaeche), ok_(ok), abbruch_(abbruch)
    {
        flaeche->installEventFilter(this);
    }

private:
    // A control counts for Tab only when it is in the same window, takes Tab focus, is visible
    // within the window, is enabled and has no focus proxy (a proxy would receive the focus
    // instead).
    static bool nimmtTab(const QWidget* w, const QWidget* fenster)
    {
        return w && w->window() == fenster && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
               && w->isVisibleTo(fenster) && w->isEnabled() && !w->focusProxy();
    }

    // The area's controls in the order the keys take them: the inputs in
    // focus-chain order, then OK, Abbruch and the other buttons.
    struct Reihe {
        QList<QWidget*> eingaben;
        QList<QWidget*> schluss;
    };
    Reihe reihenfolge() const
    {
        Reihe r;
        QList<QWidget*> knoepfe;
        // Walks the window's focus chain from the area round to the area again. Controls outside
        // the area and ones without focus are skipped. OK and Abbruch are skipped here too, so
        // they can be placed in a fixed order after the inputs.
        for (QWidget* w = flaeche_->nextInFocusChain(); w && w != flaeche_; w = w->nextInFocusChain()) {
            if (!flaeche_->isAncestorOf(w) || w == ok_ || w == abbruch_ || w->focusPolicy() == Qt::NoFocus)
                continue;
            (qobject_cast<QPushButton*>(w) ? knoepfe : r.eingaben) << w;
        }
        // ok_ and abbruch_ are QPointers, so a button not made or already deleted is null and is
        // left out.
        if (ok_)
            r.schluss << ok_;
        if (abbruch_)
            r.schluss << abbruch_;
        r.schluss += knoepfe;
        return r;
    }

    void ordnen()
    {
        const Reihe r = reihenfolge();
        // The chain starts at the last input. Example: inputs A, B, then OK, Abbruch and a button
        // W: the chain becomes B → OK → Abbruch → W. With no inputs, it starts at OK.
        QWidget* vorher = r.eingaben.isEmpty() ? nullptr : r.eingaben.last();
        for (QWidget* k : r.schluss) {
            if (vorher)
                QWidget::setTabOrder(vorher, k);
            vorher = k;
        }
        // Every member gets this filter, so Tab reaches eventFilter before the control acts on it.
        // Inputs the window adds after one showing are covered at the next Show.
        for (QWidget* w : r.eingaben + r.schluss)
            w->installEventFilter(this);
    }

    // The area's controls that Tab reaches now, in order.
    QList<QWidget*> reihe() const
    {
        // Filtered at the moment of the key press, so a hidden or disabled control is never taken
        // as one of the area's ends.
        const Reihe r = reihenfolge();
        QList<QWidget*> liste;
        for (QWidget* w : r.eingaben + r.schluss)
            if (nimmtTab(w, flaeche_->window()))
                liste << w;
        return liste;
    }

    // Where the focus goes past the area's end (vorwaerts) or its start;
    // `liste` is what reihe() gives now, never empty.
    QWidget* daneben(bool vorwaerts, const QList<QWidget*>& liste) const
    {
        // okAbbruch gives both buttons the same target; Abbruch is asked first and OK only when
        // there is no Abbruch. When the target cannot take Tab, the focus wraps round: forward to
        // the first control, backward to the last.
        THTBitBtn* paar = abbruch_ ? abbruch_.data() : ok_.data();
        if (paar && nimmtTab(paar->ZielActivecontrol(), flaeche_->window()))
            return paar->ZielActivecontrol();
        return vorwaerts ? liste.first() : liste.last();
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The area's own events are never consumed; only Show triggers ordnen.
        if (o == flaeche_) {
            if (e->type() == QEvent::Show)
                ordnen();
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Combinations with Ctrl or Alt, such as Ctrl+Tab, keep their default handling.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // Shift+Tab usually arrives as Key_Backtab; a Tab with Shift held is treated as backward
        // too.
        const bool zurueck
            = k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
        if (k->key() != Qt::Key_Tab && !zurueck)
            return false;
        const QList<QWidget*> liste = reihe();
        // Only the area's ends are caught: Shift+Tab on the first control, Tab on the last. Inside
        // the area the ordinary chain set by ordnen applies.
        if (liste.isEmpty() || o != (zurueck ? liste.first() : liste.last()))
            return false;
        QWidget* w = daneben(!zurueck, liste);
        w->setFocus(zurueck ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // Consuming the key stops Qt from moving the focus a second time.
        return true;
    }

    QWidget* flaeche_;
    QPointer<THTBitBtn> ok_;
    QPointer<THTBitBtn> abbruch_;
};

} // namespace

OkAbbruch okAbbruch(QWidget* eltern, QHBoxLayout* leiste, DbDataSet* ds, QWidget* ziel, const char* okName,
                    const char* abbruchName)
{
    // Both buttons are TDBOKBitBtn on the same dataset and focus target; they differ only in their
    // reaction.
    auto machen = [&](const char* name, TOKBitBTNReAktion reaktion) {
        auto* b = new TDBOKBitBtn(eltern);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("OK"));
        b->setDataSet(ds);
        b->setReAktion(reaktion); // raCancel makes it "Abbruch"
        b->setZielActivecontrol(ziel);
        leiste->addWidget(b);
        return b;
    };
    OkAbbruch paar;
    // The stretch goes in before the buttons, so they sit at the bar's right end in the order OK,
    // Abbruch.
    leiste->addStretch(1);
    paar.ok = machen(okName, raSaveOK);
    if (abbruchName)
        paar.abbruch = machen(abbruchName, raCancel);
    // No handle is kept: the filter lives as a child of `eltern`. The tab order is first set when
    // the area is shown.
    new Eingabereihe(eltern, paar.ok, paar.abbruch);
    return paar;
}

QLabel* beschriftung(QWidget* eltern, const QString& text, bool fett)
{
    auto* l = new QLabel(text, eltern);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLabel* seitenTitel(QWidget* eltern, const char* name)
{
    QLabel* l = beschriftung(eltern, QString(), true);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    // The heading is three points above the label's font; the text itself is set later by the
    // window.
    f.setPointSize(f.pointSize() + 3);
    l->setFont(f);
    return l;
}

QLabel* seitenHinweis(QWidget* eltern, const char* name)
{
    QLabel* l = beschriftung(eltern, QString(), true);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    l->setMargin(4);
    // Needed for the Window colour to be painted behind the text; black text stays readable on
    // that colour.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kFehlerFarbe);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setVisible(false);
    return l;
}

void hinweisSetzen(QLabel* hinweis, const QString& text)
{
    hinweis->setText(text);
    // An empty text hides the notice, so the layout closes its gap.
    hinweis->setVisible(!text.isEmpty());
}

QLabel* feldBeschriftung(QWidget* eltern, DbDataSet* ds, const QString& feld)
{
    auto* l = new QLabel(eltern);
    // ds and feld are captured by value. Nothing is shown while the dataset is inactive, has no
    // such field or has no rows.
    auto anzeigen = [l, ds, feld] {
        const DbField* f = ds->active() ? ds->findField(feld) : nullptr;
        l->setText(f && !ds->isEmpty() ? f->asString() : QString());
    };
    // Using `l` as the context ends these connections when the label is destroyed.
    QObject::connect(ds, &DbDataSet::datensatzGewechselt, l, anzeigen);
    QObject::connect(ds, &DbDataSet::zeilenGeaendert, l, anzeigen);
    QObject::connect(ds, &DbDataSet::zustandGeaendert, l, anzeigen);
    // Changes of other fields are ignored; the name is compared without regard to case.
    QObject::connect(ds, &DbDataSet::feldGeaendert, l, [anzeigen, feld](DbField* f) {
        if (f && f->fieldName().compare(feld, Qt::CaseInsensitive) == 0)
            anzeigen();
    });
    return l;
}

THDBLookUpComboBox* pickliste(QWidget* eltern, const char* name, DbDataSet* liste, const QString& schluessel,
                              const QString& anzeige, DbDataSet* ds, const QString& feld)
{
    auto* box = new THDBLookUpComboBox(eltern);
    box->setObjectName(QString::fromLatin1(name));
    box->setListDataSet(liste);
    box->setKeyField(schluessel);
    box->setListField(anzeige);
    box->setDropDownRows(20);
    box->setDataSet(ds);
    box->setDataField(feld);
    // The pick list is coloured while its field is null; at least 320 pixels wide, twenty rows per
    // drop-down.
    box->setFehler_Faerben(cnstFaerbenWennNull);
    box->setMinimumWidth(320);
    return box;
}

} // namespace tv
