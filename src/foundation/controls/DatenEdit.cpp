/*
 * Implements the bound single-line edit and two number-text helpers. The FeldBindung drives the
 * display: data changes call FeldAnzeigen unless the edit is writing itself, state changes update
 * the read-only lock, and a save asks DatenUebernehmen first. The geaendert_ flag is set by typing
 * but not by FeldAnzeigen's own setText (laedt_). It decides whether an exit or a save writes the
 * text. TextSchreiben parses dates and refuses unreadable ones, with one message per text.
 */
#include "foundation/controls/DatenEdit.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/EigeneTools.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tv {

QChar Dezimaltrenner()
{
    const QString t = QLocale().decimalPoint();
    // An empty locale separator falls back to a comma.
    return t.isEmpty() ? QChar(u',') : t.at(0);
}

QString FestkommaText(long double wert, int stellen, QChar trenner)
{
    // Decimals are clamped to 0..18; infinities and NaN print as zero.
    stellen = std::clamp(stellen, 0, 18);
    if (!std::isfinite(wert))
        wert = 0;
    // 18 significant digits first, then the decimals: the value as it would
    // be written out, rounded half away from zero on its decimal digits.
    char puffer[64];
    // Scientific form with 17 fraction digits gives 18 significant digits; for example, 1234.5
    // becomes "1.23450000000000000e+03". A failing conversion leaves s empty, and the zero text
    // below is used.
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 17);
    std::string s(puffer, fehler == std::errc() ? ende : puffer);
    if (s.empty())
        s = "0.00000000000000000e+00";
    const bool negativ = s.front() == '-';
    if (negativ)
        s.erase(0, 1);
    const auto e = s.find('e');
    const int exponent = std::stoi(s.substr(e + 1));
    std::string mantisse = s.substr(0, e);
    mantisse.erase(1, 1); // the point after the first digit

    // Example: 1234.5 has exponent 3, so punkt is 4, and the mantissa "123450000000000000" splits
    // into ganz "1234" and bruch "50000000000000".
    const int punkt = exponent + 1; // digits before the decimal point
    std::string ganz;
    std::string bruch;
    // Example: 0.05 has exponent -2 and punkt -1, so bruch gets one leading zero:
    // "0500000000000000000".
    if (punkt <= 0) {
        ganz = "0";
        bruch = std::string(std::size_t(-punkt), '0') + mantisse;
    } else if (punkt >= int(mantisse.size())) {
        ganz = mantisse + std::string(std::size_t(punkt) - mantisse.size(), '0');
    } else {
        ganz = mantisse.substr(0, std::size_t(punkt));
        bruch = mantisse.substr(std::size_t(punkt));
    }
    // Only the first dropped digit decides, on the unsigned digits, so rounding is half away from
    // zero: 1.25 with one decimal has bruch[1] = '5' and gives 1,3.
    const bool aufrunden = int(bruch.size()) > stellen && bruch[std::size_t(stellen)] >= '5';
    bruch.resize(std::size_t(stellen), '0');
    std::string ziffern = ganz + bruch;
    if (aufrunden) {
        int i = int(ziffern.size()) - 1;
        // A carry runs left over nines; when every digit was 9, a leading 1 is added, so "999"
        // becomes "1000".
        while (i >= 0 && ziffern[std::size_t(i)] == '9')
            ziffern[std::size_t(i--)] = '0';
        if (i < 0)
            ziffern.insert(0, "1");
        else
            ++ziffern[std::size_t(i)];
    }
    std::string vorne = ziffern.substr(0, ziffern.size() - std::size_t(stellen));
    const std::string hinten = ziffern.substr(ziffern.size() - std::size_t(stellen));
    // Leading zeros of the integer part go, but one digit always stays: 0.05 with two decimals
    // gives vorne "0" and hinten "05", so it reads 0,05.
    vorne.erase(0, std::min(vorne.find_first_not_of('0'), vorne.size() - 1));
    // A result made only of zeros loses its minus sign: -0.001 with two decimals gives 0,00.
    const bool null = ziffern.find_first_not_of('0') == std::string::npos;

    QString text = QString::fromStdString(vorne);
    if (stellen > 0)
        text += trenner + QString::fromStdString(hinten);
    return negativ && !null ? QLatin1Char('-') + text : text;
}

namespace {
// The characters a field of the type takes, as the library's fields check
// typed characters.
bool nimmtZeichen(const DbField& f, QChar c)
{
    const bool ziffer = c >= u'0' && c <= u'9';
    switch (f.dataType()) {
    case FeldTyp::Integer:
        return ziffer || c == u'+' || c == u'-';
    case FeldTyp::Float:
        return ziffer || c == u'+' || c == u'-' || c == u',' || c == u'.' || c == Dezimaltrenner() || c == u'E'
               || c == u'e';
    default:
        return true;
    }
}
} // namespace

// The input behaviour routes entry, exit and key events to the virtual hooks DoEnter, DoExit,
// KeyDown and KeyPress.
DatenEdit::DatenEdit(QWidget* eltern)
    : QLineEdit(eltern)
    , verhalten_(this, [this] { DoEnter(); }, [this] { DoExit(); },
                 {.unten = [this](QKeyEvent* e) { KeyDown(e); },
                  .gedrueckt = [this](QKeyEvent* e, QChar taste) { KeyPress(e, taste); }})
    , grundFarbe_(FarbeNormal())
{
    connect(&verhalten_, &Eingabeverhalten::eingetreten, this, &DatenEdit::betreten);
    connect(&verhalten_, &Eingabeverhalten::ausgetreten, this, &DatenEdit::verlassen);
    SetzeFarbe(this, grundFarbe_);
    bindung_.beiDatenwechsel = [this] {
        // While the binding writes this edit's own text, the notice is skipped, so the text and
        // caret are not reset during the write.
        if (!bindung_.schreibtGerade())
            FeldAnzeigen();
    };
    bindung_.beiZustandswechsel = [this] { sperreAktualisieren(); };
    bindung_.beiUebernahme = [this] { return DatenUebernehmen(); };
    connect(this, &QLineEdit::textChanged, this, [this] {
        // laedt_ is set only around FeldAnzeigen's setText, so a reload does not count as a user
        // change; Change still runs for it.
        if (!laedt_)
            geaendert_ = true;
        Change();
    });
    sperreAktualisieren();
}

DatenEdit::~DatenEdit() = default;

DbDataSet* DatenEdit::DataSet() const
{
    return bindung_.dataSet();
}

void DatenEdit::setDataSet(DbDataSet* ds)
{
    bindung_.setDataSet(ds);
}

QString DatenEdit::DataField() const
{
    return bindung_.feldName();
}

void DatenEdit::setDataField(const QString& name)
{
    bindung_.setFeldName(name);
}

DbField* DatenEdit::Field() const
{
    return bindung_.feld();
}

void DatenEdit::EingabeAbschliessen()
{
    verhalten_.verlassenErzwingen();
}

void DatenEdit::setRO(bool ro)
{
    ro_ = ro;
    // ro_ is always stored, but the lock and look change only when RO actually flips.
    if (ro == nurLesen_)
        return;
    nurLesen_ = ro;
    sperreAktualisieren();
    if (ro) {
        const QColor jetzt = Farbe(this);
        if (jetzt != kFehlerFarbe)
            grundFarbe_ = jetzt;
    }
    verhalten_.nurLesenAussehen(ro, grundFarbe_);
}

void DatenEdit::setFehler_Faerben(TFehlerFaeben modus)
{
    fehlerFaerben_ = modus;
    Faerben();
}

void DatenEdit::Faerben()
{
    if (!Field())
        return;
    // An empty result leaves the current colour as it is.
    if (const auto farbe = FehlerFarbe(fehlerFaerben_, bindung_.inhalt(), ro_, grundFarbe_))
        SetzeFarbe(this, *farbe);
}

void DatenEdit::sperreAktualisieren()
{
    QLineEdit::setReadOnly(nurLesen_ || !bindung_.bearbeitbar());
}

void DatenEdit::FeldAnzeigen()
{
    // A text column takes no more than its declared length. (Setting the
    // length sets the text anew, losing caret and selection: only on change.)
    const DbField* f = Field();
    // Non-text fields and text fields without a declared size get 32767, the QLineEdit default.
    const int laenge = f && f->dataType() == FeldTyp::String && f->size() > 0 ? f->size() : 32767;
    if (maxLength() != laenge)
        setMaxLength(laenge);
    const QString neu = AnzeigeText();
    laedt_ = true;
    if (text() != neu)
        setText(neu);
    laedt_ = false;
    // Showing the field clears the change flag and the remembered refused date, so the next
    // refusal shows its message again.
    geaendert_ = false;
    abgelehntesDatum_.reset();
    sperreAktualisieren();
    FeldGezeigt();
}

QString DatenEdit::AnzeigeText() const
{
    const DbField* f = Field();
    if (!f || f->isNull())
        return QString();
    if (f->dataType() == FeldTyp::DateTime) {
        const QDateTime zeit = f->asDateTime();
        // Only a value at exactly 00:00 shows as day.month.year; any other time uses the field's
        // own text.
        if (zeit.time() == QTime(0, 0))
            return zeit.date().toString(QStringLiteral("dd.MM.yyyy"));
    }
    return f->asString();
}

bool DatenEdit::TextSchreiben(const QString& text)
{
    const DbField* f = Field();
    if (f && f->dataType() == FeldTyp::DateTime && !text.isEmpty()) {
        // Two-digit years as the date dialog reads them; the form the
        // database file writes is taken too.
        QDate datum = DatumAusText(text.trimmed());
        if (!datum.isValid())
            datum = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (datum.isValid())
            return bindung_.schreiben(QVariant(datum));
        // An unreadable date is never written; the field keeps its old value.
        return DatumAblehnen(text);
    }
    return bindung_.schreibenText(text);
}

bool DatenEdit::DatumAblehnen(const QString& text)
{
    // Every attempt to leave (a click elsewhere, a page change, a save)
    // checks the text again, and the focus comes straight back: one message
    // is enough, the others only beep. Showing the field's value again (Esc,
    // another record, a value taken) starts afresh.
    if (abgelehntesDatum_ == text) {
        Piepton();
        return false;
    }
    abgelehntesDatum_ = text;
    HinweisOK(KeinDatumText(text));
    return false;
}

void DatenEdit::Change()
{
    // The behaviour learns whether the text now differs from the text at entry.
    verhalten_.aenderung(text() != verhalten_.eintrittsText());
    Faerben();
}

bool DatenEdit::DatenUebernehmen()
{
    if (!geaendert_ || !Field())
        return true;
    // A text equal to what the field shows writes nothing but still clears the flag. A refused
    // write keeps geaendert_, so the next exit or save checks again.
    if (text() != AnzeigeText() && !TextSchreiben(text()))
        return false;
    geaendert_ = false;
    return true;
}

bool DatenEdit::eingabeErlaubt()
{
    return !nurLesen_ && bindung_.bearbeiten();
}

void DatenEdit::BibliothekKeyDown(QKeyEvent* e)
{
    // Keys that alter the text without a printable character: Delete, cut, paste and Shift+Insert.
    const bool aendert = e->key() == Qt::Key_Delete || e->matches(QKeySequence::Paste)
                         || e->matches(QKeySequence::Cut)
                         || (e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier));
    if (aendert && !eingabeErlaubt())
        e->accept();
}

void DatenEdit::BibliothekKeyPress(QKeyEvent* e, QChar taste)
{
    if (taste == u'\x1b') {
        FeldAnzeigen();
        selectAll();
        e->accept();
        return;
    }
    // Carriage return is neither filtered nor accepted here.
    if (taste == u'\r')
        return;
    const DbField* f = Field();
    // Only printable characters are filtered by type: a letter in an Integer field is refused,
    // while Backspace and control keys go on.
    if (taste.isPrint() && f && !nimmtZeichen(*f, taste)) {
        TasteAbweisen(e);
        return;
    }
    // eingabeErlaubt asks the binding for edit mode; when that fails or RO is on, the key is
    // accepted here so nothing is typed.
    if ((taste.isPrint() || taste == u'\b') && !eingabeErlaubt())
        e->accept();
}

bool DatenEdit::BibliothekExit()
{
    if (DatenUebernehmen()) {
        // Leaving shows the value as the field holds it (a date typed with
        // a two-digit year comes back with four).
        if (Field())
            FeldAnzeigen();
        return true;
    }
    // On refusal the text is selected and the focus pulled back, so the user can correct it at
    // once.
    selectAll();
    setFocus(Qt::OtherFocusReason);
    return false;
}

void DatenEdit::DoEnter()
{
    if (autoSelect_)
        selectAll();
}

void DatenEdit::DoExit()
{
    BibliothekExit();
}

void DatenEdit::KeyDown(QKeyEvent* e)
{
    BibliothekKeyDown(e);
}

void DatenEdit::KeyPress(QKeyEvent* e, QChar taste)
{
    BibliothekKeyPress(e, taste);
}

int DatenEdit::CaretPosition() const
{
    // With a selection, the caret counts from its start, because a typed key replaces the
    // selection there.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

} // namespace tv
