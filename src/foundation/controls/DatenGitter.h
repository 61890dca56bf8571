#pragma once

// Grid over a dataset: a table model that reads the dataset's rows without
// moving it, and a read-only view that selects whole rows, follows the
// dataset's current row and reports clicks on column titles. Each column is
// at least as wide as its title, and a grid that has the focus shows it by a
// frame.

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <vector>

namespace tv {

class DbDataSet;

struct GitterSpalte {
    QString feld;
    QString titel; // empty: the field name
    int breite = 0; // pixels; 0: default
    // Display text of a value; empty: the default for the field's type.
    std::function<QString(const QVariant&)> format;
};

// Display text of a number with `stellen` decimals, as a bound input shows
// the same field; an empty value stays empty.
std::function<QString(const QVariant&)> zahlText(int stellen);
// A column of a text field.
GitterSpalte textSpalte(const QString& feld, const QString& titel, int breite);
// A column of a number field, wide enough for its title's longest line in
// the grid's bold title font.
GitterSpalte zahlSpalte(const QString& feld, const QString& titel, int stellen, int breite = 70);

class DatenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatenModell(QObject* eltern = nullptr);
    void setDataSet(DbDataSet* ds);
    DbDataSet* dataSet() const { return ds_; }
    // No columns: every field of the dataset.
    void setSpalten(std::vector<GitterSpalte> spalten);
    const std::vector<GitterSpalte>& spalten() const { return spalten_; }
    QString feldDerSpalte(int spalte) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;


private:
    int feldIndex(int spalte) const;
    void neuAufbauen();
    QPointer<DbDataSet> ds_;
    std::vector<GitterSpalte> spalten_;
    std::vector<int> feldIndizes_;
};

class DatenGitter : public QTableView {
    Q_OBJECT
public:
    explicit DatenGitter(QWidget* eltern = nullptr);
    void setDataSet(DbDataSet* ds);
    DbDataSet* dataSet() const { return modell_->dataSet(); }
    DatenModell* modell() const { return modell_; }
    void setSpalten(std::vector<GitterSpalte> spalten);

signals:
    // The title of a column was clicked; the window decides about sorting.
    void titelGeklickt(const QString& feldname);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* e) override;

private:
    void zeileFolgen();
    void auswahlGeaendert(const QModelIndex& aktuell);
    void breitenAnwenden();
    int titelBreite(int spalte) const;
    DatenModell* modell_;
    bool synchronisiere_ = false;
    bool breitenSetzen_ = false;
    // Per column: the width to give it (0: the default) and whether the
    // user has dragged it, so that it is kept as dragged.
    std::vector<int> breiten_;
    std::vector<bool> gezogen_;
};

} // namespace tv
