#include "foundation/controls/HDBCheckBox.h"

#include "foundation/data/Datenmenge.h"

#include <QFocusEvent>
#include <QKeyEvent>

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
          })
{
    bindung_.beiDatenwechsel = [this] { feldAnzeigen(); };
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
    setChecked(f && !f->isNull() && f->value().toBool());
}

void THDBCheckBox::nextCheckState()
{
    // The library's toggle: only when the dataset can go into edit mode.
    if (!bindung_.bearbeiten())
        return;
    QCheckBox::nextCheckState();
    if (!bindung_.schreiben(QVariant(isChecked())))
        feldAnzeigen();
}

void THDBCheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    if (verhalten_.fokusEin(e))
        emit betreten();
}

void THDBCheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (verhalten_.fokusAus(e))
        emit verlassen();
}

void THDBCheckBox::keyPressEvent(QKeyEvent* e)
{
    if (!verhalten_.navigiere(e))
        QCheckBox::keyPressEvent(e);
}
