/*
 * Integer edit on top of TStringEdit: every read and write of the text goes through Bereinigen. It
 * keeps a leading minus (unless unsigned) and the digits, gives 0 when there are no digits, and
 * throws TIntegerKonvertierungsfehler outside the int range. Entry cleans a non-empty text. Exit
 * cleans it and then applies the range rule, unless the text is empty and that is allowed. '?'
 * fetches a calculator value. The percent accessors scale by 100, so AsProcent of 37 is 0.37.
 */
#include "foundation/controls/IntEdit.h"

#include "foundation/controls/Eingabeverhalten.h"

#include <QKeyEvent>

#include <cmath>
#include <limits>

TIntegerKonvertierungsfehler::TIntegerKonvertierungsfehler(const QString& text)
    : std::runtime_error(text.toStdString())
    , text_(text)
{
}

QString TIntegerKonvertierungsfehler::meldung() const
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text_);
}

namespace {
bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A value from outside (calculator, percentage) rounded half to even into
// the Integer range.
int gerundet(long double wert)
{
    // std::rint in the default rounding mode gives 2.5 → 2 and 3.5 → 4. The negated comparison
    // also throws for NaN.
    const long double r = std::rint(wert);
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        throw TIntegerKonvertierungsfehler(QString::number(static_cast<double>(r), 'f', 0));
    return static_cast<int>(r);
}
} // namespace

TIntEdit::TIntEdit(QWidget* eltern)
    : TStringEdit(eltern)
{
    resize(40, sizeHint().height());
}

// A minus counts only at position 0; other characters are dropped. "a-1b2" gives "12", "12-3"
// gives "123", "-" gives "-0", and "" gives "0".
QString GanzzahlZiffern(const QString& s, bool ohneVorzeichen)
{
    QString t;
    bool ziffer = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'-' && i == 0 && !ohneVorzeichen) {
            t += c;
        } else if (istZiffer(c)) {
            t += c;
            ziffer = true;
        }
    }
    if (!ziffer)
        t += u'0';
    return t;
}

QString GanzzahlBereinigen(const QString& s, bool ohneVorzeichen)
{
    const QString t = GanzzahlZiffern(s, ohneVorzeichen);
    bool ok = false;
    // The round trip through a number normalises the text: "007" becomes "7" and "-0" becomes "0".
    // A text too long for qlonglong fails toLongLong, and "3000000000" fails the int bounds; both
    // throw.
    const qlonglong wert = t.toLongLong(&ok);
    if (!ok || wert < std::numeric_limits<int>::min() || wert > std::numeric_limits<int>::max())
        throw TIntegerKonvertierungsfehler(t);
    return QString::number(wert);
}

QString TIntEdit::Bereinigen(const QString& s) const
{
    return GanzzahlBereinigen(s, isUnsigned_);
}

QString TIntEdit::AsString() const
{
    return Bereinigen(text());
}

int TIntEdit::AsInteger() const
{
    // Throws like Bereinigen when the text is out of range.
    return Bereinigen(text()).toInt();
}

long double TIntEdit::AsProcent() const
{
    return AsInteger() * 0.01L;
}

void TIntEdit::setAsString(const QString& wert)
{
    setText(Bereinigen(wert));
}

void TIntEdit::setAsInteger(int wert)
{
    setText(QString::number(wert));
}

void TIntEdit::setAsProcent(long double wert)
{
    // 0.125 becomes 12.5, which rounds to 12.
    setAsInteger(gerundet(wert * 100));
}

bool TIntEdit::Pruefen()
{
    tv::Bereichsregel regel;
    regel.test = test_;
    regel.minwert = minwert_;
    regel.maxwert = maxWert_;
    regel.minText = QString::number(minwert_);
    regel.maxText = QString::number(maxWert_);
    regel.zuKleinString = zuKlein_;
    regel.zuGrossString = zuGross_;
    // The lambdas give the rule the current value and a way to write a limit back as an integer.
    return tv::BereichPruefen(
        this, regel, [this] { return static_cast<long double>(AsInteger()); },
        [this](long double grenze) { setAsInteger(static_cast<int>(grenze)); });
}

bool TIntEdit::TextBereinigen()
{
    try {
        setText(Bereinigen(text()));
        return true;
    } catch (const TIntegerKonvertierungsfehler& fehler) {
        tv::FehlerMelden(fehler.meldung());
        return false;
    }
}

void TIntEdit::DoEnter()
{
    TStringEdit::DoEnter();
    // An empty or blank text is left as it is. A cleaning failure is reported and skips the
    // selection.
    if (!text().trimmed().isEmpty() && !TextBereinigen())
        return;
    if (AutoSelect())
        selectAll();
}

void TIntEdit::DoExit()
{
    // An allowed empty text skips cleaning; otherwise an empty text becomes "0" and is checked
    // against the range.
    if (text().isEmpty() && leerErlaubt_ == Erlaubt) {
        TStringEdit::DoExit();
        return;
    }
    TStringEdit::DoExit();
    if (TextBereinigen())
        Pruefen();
}

void TIntEdit::KeyPress(QKeyEvent* e, QChar taste)
{
    if (taste == u'?') {
        e->accept();
        // A read-only value is not replaced by the calculator.
        if (isReadOnly())
            return;
        const long double wert = TaschenrechnerProc();
        // A result of 0 leaves the text as it is.
        if (wert != 0) {
            try {
                setAsInteger(gerundet(wert));
            } catch (const TIntegerKonvertierungsfehler& fehler) {
                tv::FehlerMelden(fehler.meldung());
            }
        }
    }
    // TStringEdit sees the key only when '?' did not already take it.
    if (!e->isAccepted())
        TStringEdit::KeyPress(e, taste);
    // Keys that either handler accepted pass, as do backspace, digits and Esc.
    if (e->isAccepted() || taste == u'\b' || istZiffer(taste) || taste == u'\x1b')
        return;
    // A minus passes only at the caret's start and only when the text has none yet.
    if (taste == u'-' && !text().contains(u'-') && CaretPosition() == 0)
        return;
    // Every other character is rejected.
    tv::TasteAbweisen(e);
}

void TIntEdit::KeyDown(QKeyEvent* e)
{
    TStringEdit::KeyDown(e);
}
