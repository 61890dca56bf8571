/*
 * Every click runs through geklickt. The file-wide klickend marks the button being clicked,
 * vorDemKlick may stop the click, then OnClick runs and the focus moves to ZielActivecontrol.
 * IstAusloeser reads klickend, and the guards built by nurDurch ask it of each listed button
 * before the dataset inserts or deletes. A guard cancels with tv::DbAbort when none of them is the
 * trigger. TDBOKBitBtn's vorDemKlick saves or cancels its dataset before the window's handlers
 * run.
 */
#include "foundation/controls/HTBitBtn.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/controls/Eingabeverhalten.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {
// The button whose click is running, or null. geklickt saves and restores the previous value, so a
// click made inside another click's handler leaves the outer button marked again afterwards.
THTBitBtn* klickend = nullptr;
}

THTBitBtn::THTBitBtn(QWidget* eltern)
    : QPushButton(eltern)
{
    // Kept from becoming a dialog's default when focused; Enter is handled in keyPressEvent
    // instead.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, &THTBitBtn::geklickt);
}

THTBitBtn::THTBitBtn(const QString& text, QWidget* eltern)
    : THTBitBtn(eltern)
{
    setText(text);
}

bool THTBitBtn::IstAusloeser() const
{
    // The window's focused control, also while a question of the click's
    // handler has deactivated the window.
    return klickend == this || window()->focusWidget() == this;
}

namespace {
tv::DbDataSet::Ereignis nurDurch(const QList<THTBitBtn*>& knoepfe)
{
    // Held as QPointer, so a button freed after the rule was set is skipped rather than used.
    QList<QPointer<THTBitBtn>> liste(knoepfe.begin(), knoepfe.end());
    return [liste](tv::DbDataSet&) {
        for (const QPointer<THTBitBtn>& k : liste)
            if (k && k->IstAusloeser())
                return;
        // None of the listed buttons is the trigger, so the insert or delete is cancelled.
        throw tv::DbAbort();
    };
}
} // namespace

void EinfuegenNurDurch(tv::DbDataSet& ds, const QList<THTBitBtn*>& knoepfe)
{
    ds.beforeInsert = nurDurch(knoepfe);
}

void LoeschenNurDurch(tv::DbDataSet& ds, const QList<THTBitBtn*>& knoepfe)
{
    ds.beforeDelete = nurDurch(knoepfe);
}

void THTBitBtn::geklickt()
{
    THTBitBtn* vorher = klickend;
    klickend = this;
    // Tells whether OnClick's handler destroyed this button.
    QPointer<THTBitBtn> selbst(this);
    if (vorDemKlick()) {
        emit OnClick();
        // The handler may have closed and freed the window.
        if (selbst && ziel_ && window()->isWindow() && ziel_->window() == window())
            ziel_->setFocus(Qt::OtherFocusReason);
    }
    klickend = vorher;
}

void THTBitBtn::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    EingabeGeaendert = false;
    HinweisProc(toolTip());
}

void THTBitBtn::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    HinweisProc(QString());
}

// A press ignored here never reaches QPushButton, so no click follows.
void THTBitBtn::mousePressEvent(QMouseEvent* e)
{
    // An input that refused to be left keeps the focus, and the press is lost.
    if (tv::FokusFestgehalten(this)) {
        e->ignore();
        return;
    }
    QPushButton::mousePressEvent(e);
}

void THTBitBtn::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the focused button, as on the original platform.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // click() emits clicked, so Enter takes the same geklickt path as the mouse.
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

TDBOKBitBtn::TDBOKBitBtn(QWidget* eltern)
    : THTBitBtn(eltern)
{
}

void TDBOKBitBtn::setReAktion(TOKBitBTNReAktion r)
{
    if (r == raCancel) {
        setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
        setText(QStringLiteral("Abbruch"));
    } else {
        setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    }
    // Never the default button, so it cannot close its window.
    setDefault(false);
    setAutoDefault(false);
    reaktion_ = r;
}

bool TDBOKBitBtn::vorDemKlick()
{
    // Without a dataset the click goes on unchanged.
    if (!dataSet_)
        return true;
    // The save or cancel runs inside MitMeldung; its result is what decides whether OnClick
    // follows.
    return MitMeldung([this] {
        if (reaktion_ == raSaveOK)
            DataSetSpeichern(*dataSet_);
        else if (reaktion_ == raCancel)
            DataSetAbbrechen(*dataSet_);
    });
}

bool AbbruchFolgt()
{
    // Null for any other widget type or when no widget has the focus.
    auto* knopf = qobject_cast<TDBOKBitBtn*>(QApplication::focusWidget());
    return knopf && knopf->ReAktion() == raCancel;
}
