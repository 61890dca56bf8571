#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace tv {

// The radio group the program's radio groups build on: a captioned frame
// with one radio button per line of Items, in Columns columns; ItemIndex is
// the checked one (-1 none). Entry and exit are the focus moving into the
// group from another control of its window and out of it again.
class Radiogruppe : public QGroupBox {
    Q_OBJECT
public:
    explicit Radiogruppe(QWidget* eltern = nullptr);

    QStringList Items() const { return items_; }
    void setItems(const QStringList& items);
    int ItemIndex() const { return index_; }
    // Fires OnClick when the index changes, as the user's choice does.
    void setItemIndex(int index);
    int Columns() const { return spalten_; }
    void setColumns(int spalten);
    // The button of item `index`, or nullptr.
    QRadioButton* Knopf(int index) const;

signals:
    // Every change of ItemIndex, by the user or by setItemIndex.
    void OnClick();
    void betreten();
    void verlassen();

protected:
    // Asked before a user's choice is taken; false refuses it.
    virtual bool WahlErlaubt() { return true; }
    // After a user's choice was taken, before OnClick.
    virtual void Gewaehlt() {}
    // Entry and exit of the group.
    virtual void Betreten() {}
    virtual void Verlassen() {}
    // Whether Enter on a button moves to the control after the group.
    virtual bool EnterGehtWeiter() const { return false; }

    // Sets the index without OnClick (a value shown from a field); true
    // when it changed.
    bool IndexZeigen(int index);

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Wahlknopf;
    void aufbauen();
    void geklickt(int index);

    QButtonGroup* gruppe_ = nullptr;
    QGridLayout* raster_ = nullptr;
    QList<QRadioButton*> knoepfe_;
    QStringList items_;
    int spalten_ = 1;
    int index_ = -1;
};

} // namespace tv
