#include "foundation/controls/DatenGitter.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"
#include "foundation/controls/DatenEdit.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/controls/Farben.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace tv {

std::function<QString(const QVariant&)> zahlText(int stellen)
{
    // The text the bound input shows for the same field, so a figure reads
    // alike in a grid and in the panel below it.
    return [stellen](const QVariant& v) {
        return v.isNull() ? QString() : FestkommaText(v.toDouble(), stellen, Dezimaltrenner());
    };
}

GitterSpalte textSpalte(const QString& feld, const QString& titel, int breite)
{
    return {feld, titel, breite, {}};
}

GitterSpalte zahlSpalte(const QString& feld, const QString& titel, int stellen, int breite)
{
    int zeichen = 0;
    for (const QString& z : titel.split(QLatin1Char('\n')))
        zeichen = std::max(zeichen, int(z.size()));
    return {feld, titel, std::max(breite, zeichen * 8 + 12), zahlText(stellen)};
}

DatenModell::DatenModell(QObject* eltern)
    : QAbstractTableModel(eltern)
{
}

void DatenModell::setDataSet(DbDataSet* ds)
{
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    beginResetModel();
    ds_ = ds;
    if (ds_) {
        connect(ds_, &DbDataSet::zeilenGeaendert, this, &DatenModell::neuAufbauen);
        connect(ds_, &DbDataSet::zustandGeaendert, this, [this] {
            if (ds_ && !ds_->active())
                neuAufbauen();
        });
        auto zeileNeu = [this] {
            if (!ds_ || ds_->recNo() == 0 || columnCount() == 0)
                return;
            const int z = ds_->recNo() - 1;
            emit dataChanged(index(z, 0), index(z, columnCount() - 1));
        };
        connect(ds_, &DbDataSet::feldGeaendert, this, zeileNeu);
        connect(ds_, &DbDataSet::datensatzGewechselt, this, zeileNeu);
    }
    feldIndizes_.clear();
    endResetModel();
    neuAufbauen();
}

void DatenModell::setSpalten(std::vector<GitterSpalte> spalten)
{
    spalten_ = std::move(spalten);
    neuAufbauen();
}

void DatenModell::neuAufbauen()
{
    beginResetModel();
    feldIndizes_.clear();
    if (ds_ && ds_->active()) {
        if (spalten_.empty()) {
            for (int i = 0; i < ds_->fieldCount(); ++i)
                feldIndizes_.push_back(i);
        } else {
            for (const auto& s : spalten_) {
                DbField* f = ds_->findField(s.feld);
                feldIndizes_.push_back(f ? f->index() : -1);
            }
        }
    }
    endResetModel();
}

int DatenModell::feldIndex(int spalte) const
{
    // The dataset may have been closed while its notices were held back.
    if (!ds_ || !ds_->active() || spalte < 0 || spalte >= int(feldIndizes_.size()))
        return -1;
    const int i = feldIndizes_[std::size_t(spalte)];
    return i < ds_->fieldCount() ? i : -1;
}

QString DatenModell::feldDerSpalte(int spalte) const
{
    if (!spalten_.empty())
        return spalte >= 0 && spalte < int(spalten_.size()) ? spalten_[std::size_t(spalte)].feld : QString();
    const int fi = feldIndex(spalte);
    return ds_ && fi >= 0 ? ds_->field(fi).fieldName() : QString();
}

int DatenModell::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !ds_ || !ds_->active())
        return 0;
    return ds_->recordCount();
}

int DatenModell::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Set columns stay while the dataset is closed, so a re-sort keeps the
    // widths the user gave them.
    return spalten_.empty() ? int(feldIndizes_.size()) : int(spalten_.size());
}

QVariant DatenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !ds_)
        return QVariant();
    const int fi = feldIndex(index.column());
    if (fi < 0)
        return QVariant();
    const QVariant v = ds_->wertInZeile(index.row(), fi);
    if (role == Qt::DisplayRole) {
        if (!spalten_.empty() && spalten_[std::size_t(index.column())].format)
            return spalten_[std::size_t(index.column())].format(v);
        return wertText(v);
    }
    if (role == Qt::TextAlignmentRole) {
        if (fi >= ds_->fieldCount())
            return QVariant();
        const FeldTyp t = ds_->field(fi).dataType();
        if (t == FeldTyp::Integer || t == FeldTyp::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant DatenModell::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    if (!spalten_.empty() && section < int(spalten_.size())) {
        const auto& s = spalten_[std::size_t(section)];
        return s.titel.isEmpty() ? s.feld : s.titel;
    }
    return feldDerSpalte(section);
}

DatenGitter::DatenGitter(QWidget* eltern)
    : QTableView(eltern), modell_(new DatenModell(this))
{
    setModel(modell_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { emit titelGeklickt(modell_->feldDerSpalte(spalte)); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktuell) { auswahlGeaendert(aktuell); });
    connect(modell_, &QAbstractItemModel::modelReset, this, [this] {
        breitenAnwenden();
        zeileFolgen();
    });
    // Keep a width the user drags, so a re-sort or re-open does not undo it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int spalte, int, int neu) {
        if (breitenSetzen_ || spalte < 0)
            return;
        if (spalte >= int(breiten_.size())) {
            breiten_.resize(std::size_t(spalte) + 1, 0);
            gezogen_.resize(breiten_.size(), false);
        }
        breiten_[std::size_t(spalte)] = neu;
        gezogen_[std::size_t(spalte)] = true;
    });
}

void DatenGitter::setDataSet(DbDataSet* ds)
{
    if (DbDataSet* alt = modell_->dataSet())
        disconnect(alt, nullptr, this, nullptr);
    modell_->setDataSet(ds);
    if (ds)
        connect(ds, &DbDataSet::datensatzGewechselt, this, &DatenGitter::zeileFolgen);
    zeileFolgen();
}

void DatenGitter::setSpalten(std::vector<GitterSpalte> spalten)
{
    breiten_.clear();
    for (const auto& s : spalten)
        breiten_.push_back(s.breite);
    gezogen_.assign(breiten_.size(), false);
    modell_->setSpalten(std::move(spalten));
    breitenAnwenden();
}

int DatenGitter::titelBreite(int spalte) const
{
    // A title is never cut: the header's own measure of it (margins, sort
    // mark) is the least width. The header measures in bold, the face it
    // gives the titles while a row is selected; a header that does not
    // highlight keeps its ordinary face, and the measure with it.
    const QHeaderView* kopf = horizontalHeader();
    const int breite = kopf->sectionSizeHint(spalte);
    if (kopf->highlightSections() || breite <= 0)
        return breite;
    const QString titel = modell_->headerData(spalte, Qt::Horizontal, Qt::DisplayRole).toString();
    QFont fett = kopf->font();
    fett.setBold(true);
    return breite - (QFontMetrics(fett).size(0, titel).width() - QFontMetrics(kopf->font()).size(0, titel).width());
}

void DatenGitter::breitenAnwenden()
{
    breitenSetzen_ = true;
    QHeaderView* kopf = horizontalHeader();
    for (int i = 0; i < modell_->columnCount(); ++i) {
        const std::size_t s = std::size_t(i);
        const int gesetzt = s < breiten_.size() ? breiten_[s] : 0;
        if (s < gezogen_.size() && gezogen_[s]) {
            setColumnWidth(i, gesetzt);
            continue;
        }
        const int breite = std::max(gesetzt > 0 ? gesetzt : kopf->defaultSectionSize(), titelBreite(i));
        if (breite != columnWidth(i))
            setColumnWidth(i, breite);
    }
    breitenSetzen_ = false;
}

bool DatenGitter::event(QEvent* e)
{
    const bool ergebnis = QTableView::event(e);
    // The titles' measure follows the font and style the window gives.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish)
        breitenAnwenden();
    return ergebnis;
}

void DatenGitter::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    // The grid with the focus shows it, so a keyboard user sees that the
    // cursor keys and Enter act on the list.
    FokusRahmenZeichnen(*this);
}

void DatenGitter::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    viewport()->update();
}

void DatenGitter::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    viewport()->update();
}

void DatenGitter::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the painted pixels, the frame with them.
    if (hasFocus())
        viewport()->update();
}

void DatenGitter::zeileFolgen()
{
    DbDataSet* ds = modell_->dataSet();
    if (!ds || !ds->active() || ds->recNo() == 0 || synchronisiere_)
        return;
    synchronisiere_ = true;
    const QModelIndex idx = modell_->index(ds->recNo() - 1, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(idx);
    synchronisiere_ = false;
}

void DatenGitter::mousePressEvent(QMouseEvent* e)
{
    // An input that refused to be left keeps the focus: no record change.
    if (FokusFestgehalten(this)) {
        e->ignore();
        return;
    }
    QTableView::mousePressEvent(e);
}

void DatenGitter::auswahlGeaendert(const QModelIndex& aktuell)
{
    DbDataSet* ds = modell_->dataSet();
    if (synchronisiere_ || !ds || !ds->active() || !aktuell.isValid())
        return;
    synchronisiere_ = true;
    MitMeldung([&] { ds->setRecNo(aktuell.row() + 1); });
    synchronisiere_ = false;
    // The dataset may have refused the move (a failing save): show where it is.
    zeileFolgen();
}

} // namespace tv
