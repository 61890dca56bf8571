#pragma once

// The one link between a data-bound control and a field of a dataset. The
// control says what to do when the field's value or the dataset's state
// changes; the binding resolves the field by name after every open, puts the
// dataset into edit mode on request and writes values.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace tv {

class DbDataSet;
class DbField;
struct Feldinhalt;

class FeldBindung : public QObject {
    Q_OBJECT
public:
    explicit FeldBindung(QObject* eltern = nullptr);

    void setDataSet(DbDataSet* ds);
    DbDataSet* dataSet() const;
    void setFeldName(const QString& name);
    const QString& feldName() const { return feldName_; }

    // The field in the open dataset, or nullptr.
    DbField* feld() const;
    QVariant wert() const;
    // Open dataset, field present and writable.
    bool bearbeitbar() const;
    bool imBearbeitungsmodus() const;
    // Puts a browsing dataset into Edit (Insert when empty). Errors are shown
    // with HinweisOK; returns whether the dataset is editing afterwards.
    bool bearbeiten();
    // Edit mode on entry of a control: when the field can be changed and the
    // control is neither read-only nor disabled, the dataset is put into edit
    // mode. Returns the control's editable flag.
    bool eintrittBearbeiten(bool nurLesen, bool aktiviert);
    // Writes the value (after bearbeiten()); errors are shown and give false.
    bool schreiben(const QVariant& wert);
    // Writes a text converted by the field's type (an empty text stores null
    // in other than text fields); a text the type refuses is shown as an
    // error and gives false.
    bool schreibenText(const QString& text);
    // The field's value as its error colouring sees it (null when there is
    // no field).
    Feldinhalt inhalt() const;
    // True while this binding writes, so the control can skip reloading its
    // own text.
    bool schreibtGerade() const { return schreibt_; }

    // The value to show changed (another record, the field written, the
    // dataset opened or closed).
    std::function<void()> beiDatenwechsel;
    // The dataset's state changed.
    std::function<void()> beiZustandswechsel;
    // The record being edited is about to be saved or left: the control
    // writes what it holds but has not written yet. False when the field
    // refused it (the control has said why): the save stops.
    std::function<bool()> beiUebernahme;

private:
    void verbinden();
    QPointer<DbDataSet> ds_;
    QString feldName_;
    bool schreibt_ = false;
};

} // namespace tv
