/*
 * A check box bound to one field through FeldBindung, with an Eingabeverhalten that handles Enter,
 * the cursor keys and the hint hooks and underlines the caption while the box has the focus. The
 * field drives the display through feldAnzeigen; a user toggle goes through nextCheckState, which
 * writes the field.
 */
#include "foundation/controls/HDBCheckBox.h"

#include "foundation/data/Datenmenge.h"

THDBCheckBox::THDBCheckBox(QWidget* eltern)
    : QCheckBox(eltern)
    , verhalten_(
          this,
          [this] {
              verhalten_.hinweisEintritt();
              tv::SchriftUnterstreichen(this, true);
          },
          [this] {
              verhalten_.hinweisAustritt();
              tv::SchriftUnterstreichen(this, false);
          },
          // Esc stays the check box's (it cancels a press held with Space).
          {.enter = true, .pfeile = true, .escZumFenster = false})
{
    // The binding calls this whenever the data under the field changes, so the box follows row
    // moves and outside edits.
    bindung_.beiDatenwechsel = [this] { feldAnzeigen(); };
    connect(&verhalten_, &tv::Eingabeverhalten::eingetreten, this, &THDBCheckBox::betreten);
    connect(&verhalten_, &tv::Eingabeverhalten::ausgetreten, this, &THDBCheckBox::verlassen);
}

THDBCheckBox::THDBCheckBox(const QString& text, QWidget* eltern)
    : THDBCheckBox(eltern)
{
    setText(text);
}

THDBCheckBox::~THDBCheckBox() = default;

void THDBCheckBox::feldAnzeigen()
{
    const tv::DbField* f = Field();
    // A missing field, or a null value, shows unchecked.
    setChecked(f && !f->isNull() && f->value().toBool());
}

void THDBCheckBox::nextCheckState()
{
    // The library's toggle: only when the dataset can go into edit mode.
    if (!bindung_.bearbeiten())
        return;
    QCheckBox::nextCheckState();
    // When the write fails, the state already toggled is reset from the field.
    if (!bindung_.schreiben(QVariant(isChecked())))
        feldAnzeigen();
}
