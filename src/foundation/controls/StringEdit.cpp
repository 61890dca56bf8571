#include "foundation/controls/StringEdit.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/data/EigeneTools_Datenmenge.h"

#include <QKeyEvent>

#include <exception>

TStringEdit::TStringEdit(QWidget* eltern)
    : QLineEdit(eltern)
    , verhalten_(this, [this] { DoEnter(); }, [this] { DoExit(); },
                 {.enter = true,
                  .pfeile = true,
                  .unten = [this](QKeyEvent* e) { KeyDown(e); },
                  .gedrueckt = [this](QKeyEvent* e, QChar taste) { KeyPress(e, taste); }})
{
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    connect(&verhalten_, &tv::Eingabeverhalten::eingetreten, this, &TStringEdit::betreten);
    connect(&verhalten_, &tv::Eingabeverhalten::ausgetreten, this, &TStringEdit::verlassen);
}

TStringEdit::~TStringEdit() = default;

void TStringEdit::setRO(bool ro)
{
    ro_ = ro;
    if (ro == isReadOnly())
        return;
    setReadOnly(ro);
    if (ro)
        gespeicherteFarbe_ = tv::Farbe(this);
    verhalten_.nurLesenAussehen(ro, gespeicherteFarbe_);
}

void TStringEdit::EingabeAbschliessen()
{
    verhalten_.verlassenErzwingen();
}

void TStringEdit::DoEnter()
{
    verhalten_.hinweisEintritt();
    verhalten_.setzeEintrittsText(text());
    EingabeGeaendert = false;
    if (autoSelect_)
        selectAll();
}

void TStringEdit::DoExit()
{
    verhalten_.hinweisAustritt();
    verhalten_.setzeEintrittsText(QString());
    EingabeGeaendert = false;
}

void TStringEdit::Change()
{
    verhalten_.aenderung(text() != verhalten_.eintrittsText());
}

void TStringEdit::KeyDown(QKeyEvent*)
{
}

void TStringEdit::KeyPress(QKeyEvent* e, QChar taste)
{
    if (taste == u'\x1b' && EingabeGeaendert) {
        setText(verhalten_.eintrittsText());
        setModified(false);
        EingabeGeaendert = false;
        e->accept();
    }
}

int TStringEdit::CaretPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

TSuchEdit::TSuchEdit(QWidget* eltern)
    : TStringEdit(eltern)
{
    setText(QString());
    resize(180, sizeHint().height());
}

QSize TSuchEdit::minimumSizeHint() const
{
    // The library's smallest size holds one of the widest characters; seven
    // more of an average one make a name recognisable as it is typed.
    QSize groesse = TStringEdit::minimumSizeHint();
    groesse.rwidth() += 7 * fontMetrics().horizontalAdvance(QLatin1Char('x'));
    return groesse;
}

tv::DbDataSet* TSuchEdit::Dataset() const
{
    return dataset_;
}

void TSuchEdit::setDataset(tv::DbDataSet* dataset)
{
    dataset_ = dataset;
}

namespace {
// The first row whose field contains the value, ignoring case; the data
// layer's locate has no wildcard for it.
bool enthaltendSuchen(tv::DbDataSet& ds, const QString& feld, const QString& wert)
{
    const int spalte = ds.fieldByName(feld).index();
    for (int zeile = 0; zeile < ds.recordCount(); ++zeile) {
        if (ds.wertInZeile(zeile, spalte).toString().contains(wert, Qt::CaseInsensitive)) {
            ds.setRecNo(zeile + 1);
            return true;
        }
    }
    return false;
}
} // namespace

void TSuchEdit::Change()
{
    TStringEdit::Change();
    // A closed dataset has nothing to find; no error on every keystroke.
    if (!dataset_ || !dataset_->active())
        return;
    try {
        DataSetSpeichern(*dataset_);
        if (text().isEmpty() || text() == QStringLiteral("*"))
            return;
        const QString wert = OhneSteuerzeichenRand(text());
        if (dataset_->locate(suchFeld_, wert) || dataset_->locate(suchFeld_, wert, {true, false})
            || dataset_->locate(suchFeld_, wert, {true, true}) || enthaltendSuchen(*dataset_, suchFeld_, wert))
            return;
        Piepton();
    } catch (const tv::DbAbort&) {
        // Stopped on purpose (a handler, or an input that refused its text
        // and has said why): no message of its own.
    } catch (const std::exception& fehler) {
        // A failing save or search must not escape Qt's signal delivery.
        tv::FehlerMelden(QString::fromStdString(fehler.what()));
    }
}

void TSuchEdit::DoExit()
{
    TStringEdit::DoExit();
    setText(QString());
}
