#include "foundation/controls/TextRaster.h"

#include "foundation/controls/Farben.h"
#include "foundation/controls/Eingabeverhalten.h"
#include "foundation/print/Druckausgabe.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QValidator>

namespace tv {

QColor ZellHintergrund(ZellFarbe f)
{
    switch (f) {
    case ZellFarbe::Summe:
        return kSummenFarbe;
    case ZellFarbe::Fehlt:
        return kFehlerFarbe;
    case ZellFarbe::Eingabe:
        return kEingabeFarbe;
    case ZellFarbe::Grund:
        break;
    }
    return kPanelFarbe;
}

namespace {
// Holds a cell editor to the texts its grid allows.
class Zellpruefer : public QValidator {
public:
    Zellpruefer(std::function<bool(const QString&)> erlaubt, QObject* eltern)
        : QValidator(eltern), erlaubt_(std::move(erlaubt))
    {
    }
    State validate(QString& text, int&) const override { return erlaubt_(text) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString&)> erlaubt_;
};
} // namespace

class TextRaster::Maler : public QStyledItemDelegate {
public:
    Maler(TextRaster* raster, Stil stil, Versatz versatz, int textOben)
        : QStyledItemDelegate(raster), raster_(raster), stil_(std::move(stil)), versatz_(std::move(versatz)),
          textOben_(textOben)
    {
    }

    QFont schrift(bool fett) const
    {
        QFont f(Schriftfamilie(QStringLiteral("Tahoma")));
        f.setPointSize(raster_->schriftgroesse());
        f.setBold(fett);
        return f;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ZellStil s = stil_(index.row(), index.column());
        p->save();
        p->fillRect(option.rect, ZellHintergrund(s.farbe));
        const QFont f = schrift(s.fett);
        p->setFont(f);
        p->setPen(Qt::black);
        const QString text = index.data().toString();
        const QFontMetrics fm(f);
        const int x = option.rect.left() + versatz_(s.ausrichtung, option.rect.width(), fm.horizontalAdvance(text));
        p->setClipRect(option.rect);
        p->drawText(QPoint(x, option.rect.top() + textOben_ + fm.ascent()), text);
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(Qt::black, 1, Qt::DotLine));
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* e = new QLineEdit(eltern);
        e->setObjectName(QStringLiteral("Zelleditor"));
        e->setFont(schrift(false));
        e->installEventFilter(const_cast<Maler*>(this));
        const int zeile = index.row();
        const int spalte = index.column();
        if (raster_->textErlaubt_)
            e->setValidator(new Zellpruefer(
                [r = raster_, zeile, spalte](const QString& t) { return r->textErlaubt_(zeile, spalte, t); }, e));
        QObject::connect(e, &QLineEdit::textEdited, raster_,
                         [r = raster_, zeile, spalte](const QString& t) { emit r->getippt(zeile, spalte, t); });
        return e;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override
    {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        modell->setData(index, text);
        emit raster_->getippt(index.row(), index.column(), text);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* editor = qobject_cast<QLineEdit*>(o);
        if (e->type() == QEvent::KeyPress && editor) {
            auto* taste = static_cast<QKeyEvent*>(e);
            const bool weiter = taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab;
            // Ctrl+Tab goes past the grid to the page control around it.
            if (weiter && (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            if (weiter) {
                // The edit ends and the grid moves on as from the cell
                // itself: to the next cell, or out of the grid after the
                // last (Qt's own next item wraps around to the first).
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                const bool vor = taste->key() == Qt::Key_Tab && !(taste->modifiers() & Qt::ShiftModifier);
                raster_->focusNextPrevChild(vor);
                return true;
            }
            // Only what the grid allows is typed; other characters are dropped.
            if (raster_->zeichenErlaubt_ && !taste->text().isEmpty()
                && !raster_->zeichenErlaubt_(taste->text().at(0)))
                return true;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    TextRaster* raster_;
    Stil stil_;
    Versatz versatz_;
    int textOben_;
};

TextRaster::TextRaster(int zeilen, int spalten, int zeilenhoehe, int textOben, Stil stil, Versatz versatz,
                       QWidget* eltern)
    : QTableWidget(zeilen, spalten, eltern)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(zeilenhoehe);
    setShowGrid(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every row always shows: the grid keeps the height of its rows and,
    // when the window is narrower than its columns, of its horizontal scroll
    // bar as well; the page around it scrolls instead.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &TextRaster::hoeheAnpassen);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &TextRaster::hoeheAnpassen);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid unless its window lets Tab walk the cells.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    SetzeFarbe(this, kPanelFarbe, QPalette::Base);
    setItemDelegate(new Maler(this, std::move(stil), std::move(versatz), textOben));
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            setItem(r, c, new QTableWidgetItem);
    hoeheAnpassen();
}

void TextRaster::hoeheAnpassen()
{
    // The bar shows exactly when there is something to scroll (as needed).
    const QScrollBar* leiste = horizontalScrollBar();
    const int leisteHoehe = leiste->maximum() > leiste->minimum() ? leiste->sizeHint().height() : 0;
    setFixedHeight(verticalHeader()->length() + 2 * frameWidth() + 2 + leisteHoehe);
}

void TextRaster::setSchriftgroesse(int punkte)
{
    schriftgroesse_ = punkte;
    viewport()->update();
}

void TextRaster::setBreiten(std::span<const int> breiten)
{
    for (std::size_t c = 0; c < breiten.size() && int(c) < columnCount(); ++c)
        setColumnWidth(int(c), breiten[c]);
}

void TextRaster::fuellen(const TextGitter& texte, const std::function<Qt::ItemFlags(int, int)>& flaggen)
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* i = item(r, c);
            // A cell being typed into keeps its editor's text.
            if (!(state() == QAbstractItemView::EditingState && currentRow() == r && currentColumn() == c))
                i->setText(texte.text(r, c));
            // A cell that cannot be selected takes no cursor: Qt passes over
            // cells that are not enabled with keys and clicks alike. The
            // painting does not ask.
            const Qt::ItemFlags f = flaggen(r, c);
            i->setFlags(f & Qt::ItemIsSelectable ? f : f & ~Qt::ItemFlags(Qt::ItemIsEnabled));
        }
    viewport()->update();
}

QModelIndex TextRaster::tabZelle(const QModelIndex& von, bool vor) const
{
    const int n = rowCount() * columnCount();
    int i = von.isValid() ? von.row() * columnCount() + von.column() : (vor ? -1 : n);
    for (i += vor ? 1 : -1; i >= 0 && i < n; i += vor ? 1 : -1) {
        const QModelIndex z = model()->index(i / columnCount(), i % columnCount());
        if (!isRowHidden(z.row()) && !isColumnHidden(z.column()) && (z.flags() & Qt::ItemIsEnabled))
            return z;
    }
    return {};
}

bool TextRaster::focusNextPrevChild(bool vor)
{
    if (tabKeyNavigation() && isEnabled()) {
        const QModelIndex z = tabZelle(currentIndex(), vor);
        if (z.isValid()) {
            setCurrentIndex(z);
            return true;
        }
    }
    // Past the last cell, or Tab does not walk the cells: on to the next
    // control (Qt's item view would wrap around to the first cell).
    return QWidget::focusNextPrevChild(vor);
}

void TextRaster::focusInEvent(QFocusEvent* e)
{
    // Entered by the keyboard, the cursor goes to a cell it may rest on (Qt
    // would try the first cell only): where Tab walks the cells, a Tab
    // enters at the first, a Shift+Tab at the last, as a Tab goes on from
    // there; elsewhere the first unless a cell is current already.
    const bool tab = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    if (e->reason() != Qt::MouseFocusReason && ((tab && tabKeyNavigation()) || !currentIndex().isValid())) {
        const QModelIndex z = tabZelle({}, !(tabKeyNavigation() && e->reason() == Qt::BacktabFocusReason));
        if (z.isValid()) {
            if (z != currentIndex())
                setCurrentIndex(z);
            else if ((z.flags() & Qt::ItemIsEditable) && (editTriggers() & CurrentChanged))
                edit(z);
        }
    }
    QTableWidget::focusInEvent(e);
    viewport()->update();
}

void TextRaster::focusOutEvent(QFocusEvent* e)
{
    QTableWidget::focusOutEvent(e);
    viewport()->update();
}

void TextRaster::paintEvent(QPaintEvent* e)
{
    QTableWidget::paintEvent(e);
    FokusRahmenZeichnen(*this);
}

void TextRaster::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // Scrolling moves the painted pixels, the frame with them.
    if (hasFocus())
        viewport()->update();
}

void TextRaster::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+Tab turns the page of the page control around the grid.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

} // namespace tv
