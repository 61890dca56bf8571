/*
 * Builds the date picker and keeps its head fields in step with a calendar widget, which holds the
 * one current date. Every change (spin buttons, Heute, the month box, a typed day or year) goes
 * through setDatum. setDatum moves the calendar only to a valid date and then calls felderZeigen,
 * which rewrites day, month and year from the calendar. Clicks in the calendar reach felderZeigen
 * through selectionChanged. OK, Enter or a calendar activation first finish pending typing and
 * then end the modal loop with the date's serial number; cancelling ends it with -1.
 */
#include "foundation/dialogs/DateAuswahlUnit.h"

#include "foundation/core/EigeneTools.h"

#include "foundation/data/Datenmenge.h" // before HTBitBtn.h, whose inline setter needs it
#include "foundation/controls/HTBitBtn.h"
#include "foundation/controls/IntEdit.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TDateAuswahlForm::TDateAuswahlForm(QWidget* besitzer)
    : tv::Dialogfenster(besitzer, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                      | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("DateAuswahlForm"));
    setWindowTitle(QStringLiteral("BitteDatum auswählen"));

    auto* spalten = new QVBoxLayout(this);
    spalten->setSizeConstraint(QLayout::SetFixedSize);

    auto* kopf = new QHBoxLayout;
    spalten->addLayout(kopf);
    // Stacks an up/down arrow pair with no spacing and appends it to the head row right after the
    // field it belongs to, so the order of the feld and spin calls fixes the left-to-right order:
    // day, month, year.
    auto spin = [&](QToolButton*& auf, QToolButton*& ab, const QString& name) {
        auto* paar = new QVBoxLayout;
        paar->setSpacing(0);
        auf = spinKnopf(Qt::UpArrow, name + QStringLiteral("Auf"));
        ab = spinKnopf(Qt::DownArrow, name + QStringLiteral("Ab"));
        paar->addWidget(auf);
        paar->addWidget(ab);
        kopf->addLayout(paar);
    };

    // Day and year fields without tab stop.
    auto feld = [&](const QString& name, int breite) {
        auto* f = new TIntEdit(this);
        f->setObjectName(name);
        f->setFocusPolicy(Qt::ClickFocus);
        f->setFixedWidth(breite);
        kopf->addWidget(f);
        return f;
    };
    // Widths are in pixels: 40 for a day, 50 for a four-digit year.
    intEditTag_ = feld(QStringLiteral("IntEditTag"), 40);
    spin(tagAuf_, tagAb_, QStringLiteral("SpinTag"));

    monatsbox_ = new QComboBox(this);
    monatsbox_->setObjectName(QStringLiteral("Monatsbox"));
    monatsbox_->addItems({QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
                          QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"),
                          QStringLiteral("Juli"), QStringLiteral("August"), QStringLiteral("September"),
                          QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")});
    kopf->addWidget(monatsbox_);
    spin(monatAuf_, monatAb_, QStringLiteral("SpinMonat"));

    intEditJahr_ = feld(QStringLiteral("IntEditJahr"), 50);
    spin(jahrAuf_, jahrAb_, QStringLiteral("SpinJahr"));

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setSelectedDate(QDate::currentDate());
    spalten->addWidget(calendar_);

    auto* knoepfe = new QHBoxLayout;
    spalten->addLayout(knoepfe);
    ok_ = new THTBitBtn(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    ok_->setDefault(true);
    abbrechen_ = new THTBitBtn(QStringLiteral("Abbrechen"), this);
    abbrechen_->setObjectName(QStringLiteral("AbbrechenButton"));
    heute_ = new THTBitBtn(QStringLiteral("Heute"), this);
    heute_->setObjectName(QStringLiteral("HeuteButton"));
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbrechen_);
    knoepfe->addWidget(heute_);
    setzeAbbrechenKnopf(abbrechen_);

    connect(ok_, &THTBitBtn::OnClick, this, &TDateAuswahlForm::accept);
    connect(abbrechen_, &THTBitBtn::OnClick, this, &TDateAuswahlForm::reject);
    connect(heute_, &THTBitBtn::OnClick, this, [this] { setDatum(QDate::currentDate()); });
    // Keeps the head fields right when the user picks a day in the calendar itself rather than
    // through the head.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &TDateAuswahlForm::felderZeigen);
    connect(calendar_, &QCalendarWidget::activated, this, &TDateAuswahlForm::accept);

    // addDays crosses month and year ends, e.g. "up" on 1 March gives the last day of February.
    connect(tagAuf_, &QToolButton::clicked, this, [this] { setDatum(Datum().addDays(-1)); });
    connect(tagAb_, &QToolButton::clicked, this, [this] { setDatum(Datum().addDays(1)); });
    // addMonths and addYears lower the day to the last one of the new month
    // (31 March back gives the end of February, 29 February gives 28).
    connect(monatAuf_, &QToolButton::clicked, this, [this] { setDatum(Datum().addMonths(-1)); });
    connect(monatAb_, &QToolButton::clicked, this, [this] { setDatum(Datum().addMonths(1)); });
    connect(jahrAuf_, &QToolButton::clicked, this, [this] { setDatum(Datum().addYears(-1)); });
    connect(jahrAb_, &QToolButton::clicked, this, [this] { setDatum(Datum().addYears(1)); });

    // Choosing a month or typing a day or year moves the calendar; what
    // cannot be a date shows the calendar's date again.
    connect(monatsbox_, &QComboBox::activated, this, [this](int index) {
        const QDate d = Datum();
        // Keeps the day but caps it at the new month's length: day 31 with "Februar" chosen in
        // 2024 gives 1 February plus min(31, 29) - 1 = 28 days, which is 29 February.
        const QDate erster(d.year(), index + 1, 1);
        setDatum(erster.addDays(std::min(d.day(), erster.daysInMonth()) - 1));
    });
    // Day and year are taken only when the edit emits verlassen, not on each keystroke; accept
    // also ends the typing in both before it reads the date.
    connect(intEditTag_, &TStringEdit::verlassen, this, &TDateAuswahlForm::tagUebernehmen);
    connect(intEditJahr_, &TStringEdit::verlassen, this, &TDateAuswahlForm::jahrUebernehmen);

    // Fills the head fields from the calendar's starting date, today.
    felderZeigen();
}

QToolButton* TDateAuswahlForm::spinKnopf(Qt::ArrowType pfeil, const QString& name)
{
    auto* k = new QToolButton(this);
    k->setObjectName(name);
    k->setArrowType(pfeil);
    k->setFocusPolicy(Qt::NoFocus);
    // With auto-repeat, holding an arrow keeps stepping. NoFocus leaves the keyboard focus where
    // it was.
    k->setAutoRepeat(true);
    return k;
}

QDate TDateAuswahlForm::Datum() const
{
    return calendar_->selectedDate();
}

void TDateAuswahlForm::setDatum(const QDate& datum)
{
    // An invalid date (day 31 typed in April, day 0) leaves the calendar where it was, but
    // felderZeigen still runs, so the fields show the calendar's date again.
    if (datum.isValid())
        calendar_->setSelectedDate(datum);
    felderZeigen();
}

void TDateAuswahlForm::felderZeigen()
{
    const QDate d = Datum();
    intEditJahr_->setAsInteger(d.year());
    monatsbox_->setCurrentIndex(d.month() - 1);
    intEditTag_->setAsInteger(d.day());
}

void TDateAuswahlForm::tagUebernehmen()
{
    const QDate d = Datum();
    // toInt gives 0 for text that is no number, which makes an invalid date, so the typed day is
    // replaced by the calendar's.
    setDatum(QDate(d.year(), d.month(), intEditTag_->text().toInt()));
}

void TDateAuswahlForm::jahrUebernehmen()
{
    const QDate d = Datum();
    const int jahr = intEditJahr_->text().toInt();
    // The day is capped as for the month box: 29 February with 2023 typed gives 1 February 2023
    // plus min(29, 28) - 1 days, which is 28 February. A year QDate cannot hold makes the first
    // day invalid, and the fields are reset.
    const QDate erster(jahr, d.month(), 1);
    if (erster.isValid())
        setDatum(erster.addDays(std::min(d.day(), erster.daysInMonth()) - 1));
    else
        felderZeigen();
}

void TDateAuswahlForm::accept()
{
    // A day or year still being typed counts before the date is taken.
    intEditTag_->EingabeAbschliessen();
    intEditJahr_->EingabeAbschliessen();
    done(DatumZuSerial(Datum()));
}

void TDateAuswahlForm::reject()
{
    done(-1);
}

void TDateAuswahlForm::keyPressEvent(QKeyEvent* e)
{
    // Enter without Ctrl or Alt accepts from any child, the day and year edits included. Accepting
    // the event keeps the base class from handling the key again.
    if (tv::IstEnter(e) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        e->accept();
        accept();
        return;
    }
    tv::Dialogfenster::keyPressEvent(e);
}
