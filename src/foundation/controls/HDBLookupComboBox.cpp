/*
 * A pick list whose items come from a list dataset: each item shows listenFeld_ and keeps
 * schluesselFeld_ as its data, plus an optional kind. The bound field holds the key. FeldAnzeigen
 * selects the item matching the key (and the row's kind when artDaten_ is set) and moves the
 * list's cursor to it. A pick writes the kind, then the key, and then Click emits OnClick and
 * fills the chain of following boxes (naechstes_) with their first entries. DoEnter records the
 * key and text of entry, so Esc can restore them and DoExit can report a change through
 * OnIsGeaendert.
 */
#include "foundation/controls/HDBLookupComboBox.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <QList>

namespace {
// Keys of the list and of the data field compared as numbers when both are
// numbers (an integer column against an expression column), else as text.
bool gleicherSchluessel(const QVariant& a, const QVariant& b)
{
    // A null key never matches, so a null field selects no item.
    if (a.isNull() || b.isNull())
        return false;
    bool zahlA = false;
    bool zahlB = false;
    const double da = a.toDouble(&zahlA);
    const double db = b.toDouble(&zahlB);
    // Example: a list key of integer 3 against a field text "3.0": both convert, 3 == 3, so they
    // match. "A" against "a" is compared as text and does not match.
    if (zahlA && zahlB)
        return da == db;
    return a.toString() == b.toString();
}
// The kind uses the role after Qt::UserRole, because addItem stores the key's data under
// Qt::UserRole.
constexpr int kArtRolle = Qt::UserRole + 1;
} // namespace

THDBLookUpComboBox::THDBLookUpComboBox(QWidget* eltern)
    : tv::DatenKombi(eltern)
{
    setMaxVisibleItems(7);
}

tv::DbDataSet* THDBLookUpComboBox::ListDataSet() const
{
    return liste_;
}

void THDBLookUpComboBox::setListDataSet(tv::DbDataSet* ds)
{
    // Drops every connection from the old list to this box, so only the current list triggers
    // rebuilds.
    if (liste_)
        disconnect(liste_, nullptr, this, nullptr);
    liste_ = ds;
    if (ds) {
        // The list is rebuilt on row changes and on changes to the key or the text field; changes
        // to other fields are ignored.
        connect(ds, &tv::DbDataSet::zeilenGeaendert, this, [this] { listeAufbauen(); });
        connect(ds, &tv::DbDataSet::feldGeaendert, this, [this](tv::DbField* f) {
            if (f
                && (f->fieldName().compare(schluesselFeld_, Qt::CaseInsensitive) == 0
                    || f->fieldName().compare(listenFeld_, Qt::CaseInsensitive) == 0))
                listeAufbauen();
        });
    }
    // Each setter rebuilds the list. Before both field names are set, the list stays empty.
    listeAufbauen();
}

void THDBLookUpComboBox::setKeyField(const QString& name)
{
    schluesselFeld_ = name;
    listeAufbauen();
}

void THDBLookUpComboBox::setListField(const QString& name)
{
    listenFeld_ = name;
    listeAufbauen();
}

void THDBLookUpComboBox::setArtFelder(const QString& listenArt, const QString& datenArt)
{
    artListe_ = listenArt;
    artDaten_ = datenArt;
    listeAufbauen();
}

QVariant THDBLookUpComboBox::KeyValue() const
{
    return bindung().wert();
}

QString THDBLookUpComboBox::feldText() const
{
    const tv::DbField* f = Field();
    return f ? f->asString() : QString();
}

QVariant THDBLookUpComboBox::listenSchluessel() const
{
    if (!liste_ || !liste_->active())
        return {};
    const tv::DbField* k = liste_->findField(schluesselFeld_);
    return k ? k->value() : QVariant();
}

void THDBLookUpComboBox::listeAufbauen()
{
    laedt_ = true;
    clear();
    if (liste_ && liste_->active()) {
        const tv::DbField* k = liste_->findField(schluesselFeld_);
        const tv::DbField* t = liste_->findField(listenFeld_);
        const tv::DbField* a = artListe_.isEmpty() ? nullptr : liste_->findField(artListe_);
        // Without both the key field and the text field, the list stays empty.
        if (k && t)
            for (int z = 0; z < liste_->recordCount(); ++z) {
                // Values are read by row number without moving the list's cursor. Item z is row z,
                // which listeFolgen relies on.
                addItem(liste_->wertInZeile(z, t->index()).toString(), liste_->wertInZeile(z, k->index()));
                if (a)
                    setItemData(z, liste_->wertInZeile(z, a->index()), kArtRolle);
            }
    }
    laedt_ = false;
    FeldAnzeigen();
}

int THDBLookUpComboBox::passenderEintrag() const
{
    const QVariant schluessel = KeyValue();
    if (schluessel.isNull())
        return -1;
    // The kind comes from the bound row. An empty kind accepts any item with a matching key; the
    // first match wins.
    const tv::DbField* artFeld = artDaten_.isEmpty() || !DataSet() ? nullptr : DataSet()->findField(artDaten_);
    const QString art = artFeld ? artFeld->asString() : QString();
    for (int i = 0; i < count(); ++i)
        if (gleicherSchluessel(itemData(i), schluessel)
            && (art.isEmpty() || itemData(i, kArtRolle).toString() == art))
            return i;
    return -1;
}

// The kind of entry `index` into the row, before its key; false when the
// row cannot take it.
bool THDBLookUpComboBox::artSchreiben(int index)
{
    // Without kind fields, or for no item, nothing is written and the pick goes on.
    if (artDaten_.isEmpty() || !DataSet() || index < 0)
        return true;
    tv::DbField* f = DataSet()->findField(artDaten_);
    if (!f)
        return true;
    const QVariant art = itemData(index, kArtRolle);
    // A row that already has the item's kind is not put into edit mode.
    if (f->asString() == art.toString())
        return true;
    return MitMeldung([&] {
        // The row is put into edit mode only when it is not already editing; the result is what
        // MitMeldung returns.
        if (!DataSet()->isEditing())
            DataSet()->edit();
        f->setValue(art);
    });
}

void THDBLookUpComboBox::FeldAnzeigen()
{
    const int index = passenderEintrag();
    laedt_ = true;
    setCurrentIndex(index);
    laedt_ = false;
    // The list's cursor is moved first, then the change flag and the colour are brought up to
    // date.
    listeFolgen();
    aenderungVerfolgen();
    FarbeNachFeld();
}

void THDBLookUpComboBox::listeFolgen()
{
    const QVariant schluessel = KeyValue();
    if (!liste_ || !liste_->active() || schluessel.isNull())
        return;
    if (!artListe_.isEmpty()) {
        // Keys repeat: the entry shown is the row, one entry per row.
        const int index = currentIndex();
        if (index >= 0 && index < liste_->recordCount())
            MitMeldung([&] { liste_->setRecNo(index + 1); });
        return;
    }
    // No locate when the list's cursor already stands on the key.
    if (gleicherSchluessel(listenSchluessel(), schluessel))
        return;
    MitMeldung([&] { liste_->locate(schluesselFeld_, schluessel); });
}

void THDBLookUpComboBox::aenderungVerfolgen()
{
    // It counts as a change only while a key is set; a field emptied since entry is not reported
    // here.
    verhalten().aenderung(!KeyValue().isNull() && feldText() != wertTextBeimEintritt_);
}

void THDBLookUpComboBox::IsGeaendert()
{
    emit OnIsGeaendert(this);
}

QVariant THDBLookUpComboBox::ersterSchluessel() const
{
    if (!liste_ || !liste_->active() || liste_->isEmpty())
        return {};
    // This moves the list's cursor to its first row.
    liste_->first();
    return listenSchluessel();
}

void THDBLookUpComboBox::aufErstenEintrag()
{
    MitMeldung([this] {
        const QVariant schluessel = ersterSchluessel();
        // The first key is written only to an editable field whose kind could be set from item 0;
        // IsGeaendert is emitted in any case.
        if (bindung().bearbeitbar() && artSchreiben(0))
            bindung().schreiben(schluessel);
    });
    IsGeaendert();
}

void THDBLookUpComboBox::DoEnter()
{
    // DoExit and Click compare against this text to decide whether to emit OnIsGeaendert.
    schluesselText_ = feldText();
    emit betreten();
    schluesselBeimEintritt_ = KeyValue();
    // A null key at entry leaves the entry text empty, so any value picked later counts as a
    // change.
    wertTextBeimEintritt_ = schluesselBeimEintritt_.isNull() ? QString() : feldText();
    verhalten().hinweisEintritt();
    ZeilenBegrenzen(liste_ && liste_->active() ? liste_->recordCount() : 0);
    // Only a field that can be changed is pre-filled or offered the list.
    if (!EintrittBearbeiten())
        return;
    // Pre-fills when the list's key or the field is empty. Example: a new row with an empty field
    // takes the list's first key as soon as it is entered.
    const bool beideGesetzt = !listenSchluessel().toString().isEmpty() && !feldText().isEmpty();
    if (!beideGesetzt && liste_ && liste_->active() && !liste_->isEmpty()) {
        MitMeldung([this] {
            const QVariant erster = ersterSchluessel();
            if (artSchreiben(0))
                bindung().schreiben(erster);
        });
    }
    // A click opens the list itself.
    if (verhalten().eintrittsGrund() != Qt::MouseFocusReason)
        showPopup();
}

void THDBLookUpComboBox::DoExit()
{
    hidePopup();
    emit verlassen();
    verhalten().hinweisAustritt();
    wertTextBeimEintritt_.clear();
    ZeilenZurueck();
    // Reported only when the text differs from the one last recorded, which Click and EscNehmen
    // keep up to date.
    if (feldText() != schluesselText_)
        IsGeaendert();
}

void THDBLookUpComboBox::Gewaehlt(int index)
{
    if (index < 0 || !AenderungErlaubt()) {
        FeldAnzeigen();
        return;
    }
    const QVariant schluessel = itemData(index);
    if (!artSchreiben(index)) {
        FeldAnzeigen();
        return;
    }
    // Picking the key already stored writes nothing but still clicks; a failed write redisplays
    // the field and does not click.
    if (gleicherSchluessel(schluessel, KeyValue()))
        FeldAnzeigen();
    else if (!bindung().schreiben(schluessel)) {
        FeldAnzeigen();
        return;
    }
    Click();
}

void THDBLookUpComboBox::Click()
{
    // A chain that leads back here clicks no further.
    if (imKlick_)
        return;
    imKlick_ = true;
    // OnClick handlers may delete this box; everything after the signal stops if they do.
    QPointer<THDBLookUpComboBox> selbst(this);
    emit OnClick();
    if (!selbst)
        return;
    if (feldText() != schluesselText_)
        IsGeaendert();
    // Recorded so that DoExit does not report the same change again.
    schluesselText_ = feldText();
    if (naechstes_ && naechstes_ != this) {
        QList<THDBLookUpComboBox*> kette{this};
        // Each following box is set to its first entry, each at most once per walk; the walk stops
        // at a box already visited. Only the direct next box is clicked, and its Click carries the
        // cascade further.
        for (THDBLookUpComboBox* n = naechstes_; n && !kette.contains(n); n = n->naechstes_) {
            kette << n;
            n->aufErstenEintrag();
        }
        if (naechstes_)
            naechstes_->Click();
    }
    // The guard is reset only while the box still exists.
    if (selbst)
        imKlick_ = false;
}

void THDBLookUpComboBox::EscNehmen()
{
    // Esc writes the key of entry back only when it changed; a failed write redisplays the field.
    if (WertGeaendert() && !bindung().schreiben(schluesselBeimEintritt_))
        FeldAnzeigen();
    // The key is the one of entry again: leaving tells no change.
    schluesselText_ = feldText();
}

bool THDBLookUpComboBox::WertGeaendert() const
{
    const QVariant schluessel = KeyValue();
    // Null cases: entry null and now 5 is a change; both null is not.
    if (schluessel.isNull() || schluesselBeimEintritt_.isNull())
        return schluessel.isNull() != schluesselBeimEintritt_.isNull();
    return !gleicherSchluessel(schluessel, schluesselBeimEintritt_);
}

void THDBLookUpComboBox::keyReleaseEvent(QKeyEvent* e)
{
    tv::DatenKombi::keyReleaseEvent(e);
    // Called after the base handling of the key, so a key that changed the selection is reflected
    // at once.
    aenderungVerfolgen();
}
