#include "foundation/controls/Radiogruppe.h"

#include "foundation/controls/Eingabeverhalten.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

namespace tv {

// A button that asks its group before the user's click checks it.
class Radiogruppe::Wahlknopf : public QRadioButton {
public:
    Wahlknopf(const QString& text, Radiogruppe* gruppe)
        : QRadioButton(text, gruppe)
        , gruppe_(gruppe)
    {
    }

protected:
    void nextCheckState() override
    {
        if (gruppe_->WahlErlaubt())
            QRadioButton::nextCheckState();
    }

private:
    Radiogruppe* gruppe_;
};

Radiogruppe::Radiogruppe(QWidget* eltern)
    : QGroupBox(eltern)
    , gruppe_(new QButtonGroup(this))
    , raster_(new QGridLayout(this))
{
    connect(gruppe_, &QButtonGroup::idClicked, this, &Radiogruppe::geklickt);
    new FokusBereich(
        this,
        [this] {
            Betreten();
            emit betreten();
        },
        [this] {
            Verlassen();
            emit verlassen();
        });
}

void Radiogruppe::setItems(const QStringList& items)
{
    items_ = items;
    aufbauen();
}

void Radiogruppe::setColumns(int spalten)
{
    spalten_ = std::max(spalten, 1);
    aufbauen();
}

QRadioButton* Radiogruppe::Knopf(int index) const
{
    return index >= 0 && index < knoepfe_.size() ? knoepfe_.at(index) : nullptr;
}

void Radiogruppe::aufbauen()
{
    qDeleteAll(knoepfe_);
    knoepfe_.clear();
    // Items fill the columns from top to bottom, one column after another.
    const int zeilen = (int(items_.size()) + spalten_ - 1) / spalten_;
    QWidget* vorher = this;
    for (int i = 0; i < items_.size(); ++i) {
        auto* k = new Wahlknopf(items_.at(i), this);
        k->installEventFilter(this);
        gruppe_->addButton(k, i);
        raster_->addWidget(k, zeilen ? i % zeilen : 0, zeilen ? i / zeilen : 0);
        // The buttons follow the group in the tab order, whenever made.
        setTabOrder(vorher, k);
        vorher = k;
        knoepfe_ << k;
    }
    if (index_ >= items_.size())
        index_ = -1;
    if (QRadioButton* k = Knopf(index_))
        k->setChecked(true);
}

bool Radiogruppe::IndexZeigen(int index)
{
    if (index < -1 || index >= knoepfe_.size())
        index = -1;
    if (index == index_)
        return false;
    index_ = index;
    if (index < 0) {
        // An exclusive group cannot uncheck its last button itself.
        gruppe_->setExclusive(false);
        for (QRadioButton* k : knoepfe_)
            k->setChecked(false);
        gruppe_->setExclusive(true);
    } else {
        knoepfe_.at(index)->setChecked(true);
    }
    return true;
}

void Radiogruppe::setItemIndex(int index)
{
    if (IndexZeigen(index))
        emit OnClick();
}

void Radiogruppe::geklickt(int index)
{
    // A refused click leaves the button unchecked; a click on the checked
    // one changes nothing.
    if (!knoepfe_.at(index)->isChecked() || index == index_)
        return;
    index_ = index;
    Gewaehlt();
    emit OnClick();
}

bool Radiogruppe::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && EnterGehtWeiter() && !knoepfe_.isEmpty()) {
        auto* taste = static_cast<QKeyEvent*>(e);
        if (IstEnter(taste) && !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // From the last button, so the group's other buttons are passed.
            NaechstesSteuerelement(knoepfe_.last());
            return true;
        }
    }
    return QGroupBox::eventFilter(o, e);
}

} // namespace tv
