/*
 * Keeps a radio group in step with a bound field. A record or field change looks up the item whose
 * value equals the field's text and checks it. A click first asks the binding for edit mode, then
 * writes the chosen item's value. Every shown change recolours the group.
 */
#include "foundation/controls/DBRadioGroupMod.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/controls/Eingabeverhalten.h"

TDBRadioGroupMod::TDBRadioGroupMod(QWidget* eltern)
    : tv::Radiogruppe(eltern)
{
    // The binding calls this on record and field changes, so the checked item follows the field.
    bindung_.beiDatenwechsel = [this] { feldAnzeigen(); };
    connect(this, &tv::Radiogruppe::OnClick, this, [this] {
        emit OnChange();
        Faerben();
    });
}

void TDBRadioGroupMod::setValues(const QStringList& werte)
{
    werte_ = werte;
    feldAnzeigen();
}

QString TDBRadioGroupMod::Wert(int index) const
{
    if (index >= 0 && index < werte_.size() && !werte_.at(index).isEmpty())
        return werte_.at(index);
    // Example: with Values {"A", ""} and items {"Ja", "Nein"}, item 0 stands for "A" and item 1
    // for its caption "Nein"; an index out of range gives an empty string.
    return index >= 0 && index < Items().size() ? Items().at(index) : QString();
}

void TDBRadioGroupMod::feldAnzeigen()
{
    const tv::DbField* f = Field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString text = f->asString();
        // The first matching item wins when two items stand for the same value; no match leaves
        // -1, and no item is checked.
        for (int i = 0; i < Items().size() && index < 0; ++i)
            if (Wert(i) == text)
                index = i;
    }
    if (IndexZeigen(index))
        emit OnChange();
    Faerben();
}

bool TDBRadioGroupMod::WahlErlaubt()
{
    return bindung_.bearbeiten();
}

void TDBRadioGroupMod::Gewaehlt()
{
    // A refused write shows the field's value again, so the check moves back to the stored item.
    if (!bindung_.schreibenText(Wert(ItemIndex())))
        feldAnzeigen();
}

void TDBRadioGroupMod::setFehler_Faerben(TFehlerFaeben modus)
{
    fehlerFaerben_ = modus;
    Faerben();
}

void TDBRadioGroupMod::Faerben()
{
    const tv::DbField* f = Field();
    if (!f)
        return;
    bool rot = false;
    if (fehlerFaerben_ == cnstFaerbenWennNull)
        rot = f->isNull();
    else if (fehlerFaerben_ == cnstFaerbenWenn0orLeer)
        rot = f->isNull() || f->asInteger() <= 0;
    const QWidget* eltern = parentWidget();
    // The ordinary colour is the parent's window colour, so an unflagged group matches its page.
    const QColor ordentlich = eltern ? eltern->palette().color(QPalette::Window) : palette().color(QPalette::Window);
    tv::SetzeFarbe(this, rot ? kFehlerFarbe : ordentlich, QPalette::Window);
}

void TDBRadioGroupMod::Betreten()
{
    tv::SchriftUnterstreichen(this, true);
}

void TDBRadioGroupMod::Verlassen()
{
    tv::SchriftUnterstreichen(this, false);
    Faerben();
}
