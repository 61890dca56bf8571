#include "foundation/controls/DBFlexEdit.h"

#include "foundation/data/Datenmenge.h"
#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/controls/IntEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The float clean-up: the first "," or "." is the separator, later ones go;
// "-" only in front and only when `ohneVorzeichen` is off; digits; nothing
// else. Missing digits around the separator become 0.
QString kommazahlBereinigt(const QString& text, bool ohneVorzeichen)
{
    const QChar trenner = tv::Dezimaltrenner();
    QString t;
    bool mitTrenner = false;
    bool ziffernVor = false;
    bool ziffernNach = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u',' || c == u'.' || c == trenner) {
            if (!mitTrenner) {
                if (!ziffernVor)
                    t += u'0';
                t += trenner;
                mitTrenner = true;
            }
        } else if (c == u'-') {
            if (i == 0 && !ohneVorzeichen)
                t += c;
        } else if (istZiffer(c)) {
            t += c;
            (mitTrenner ? ziffernNach : ziffernVor) = true;
        }
    }
    if (!mitTrenner) {
        if (!ziffernVor)
            t += u'0';
        t += trenner;
    }
    if (!ziffernNach)
        t += u'0';
    return t;
}

// Holds a number input to texts that could have been typed into it: a
// paste or a drop of "1E+29", "nan" or "12 kg" is refused as a whole
// instead of being cleaned into another number (129, 0, 12).
class Zahltextpruefer : public QValidator {
public:
    explicit Zahltextpruefer(TDBFlexEdit* edit)
        : QValidator(edit), edit_(edit)
    {
    }
    State validate(QString& text, int&) const override
    {
        const TDatenTyp typ = edit_->DatenTyp();
        if (typ != dtInteger && typ != dtFloat && typ != dtJahr)
            return Acceptable;
        const QChar trenner = tv::Dezimaltrenner();
        bool mitTrenner = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (istZiffer(c) || (c == u'-' && i == 0))
                continue;
            if (typ == dtFloat && !mitTrenner && (c == u',' || c == u'.' || c == trenner)) {
                mitTrenner = true;
                continue;
            }
            return Invalid;
        }
        return Acceptable;
    }

private:
    TDBFlexEdit* edit_;
};
} // namespace

TDBFlexEdit::TDBFlexEdit(QWidget* eltern)
    : tv::DatenEdit(eltern)
{
    setValidator(new Zahltextpruefer(this));
    setAutoSelect(true);
    verhalten().tastatur().enter = true;
    verhalten().tastatur().pfeile = true;
}

void TDBFlexEdit::setGenauigkeit(int stellen)
{
    genauigkeit_ = stellen;
    if (!verhalten().fokussiert())
        FeldAnzeigen();
}

void TDBFlexEdit::setDatenTyp(TDatenTyp typ)
{
    datenTyp_ = typ;
    if (DataSet() || !DataField().isEmpty())
        return;
    switch (typ) {
    case dtString:
        resize(121, height());
        break;
    case dtInteger:
    case dtJahr:
        resize(50, height());
        genauigkeit_ = 0;
        break;
    case dtFloat:
        resize(50, height());
        break;
    case dtDatum:
        resize(70, height());
        genauigkeit_ = 0;
        break;
    }
}

QSize TDBFlexEdit::minimumSizeHint() const
{
    QSize groesse = tv::DatenEdit::minimumSizeHint();
    if (datenTyp_ != dtFloat && datenTyp_ != dtInteger)
        return groesse;
    QString muster(6, QLatin1Char('0'));
    if (datenTyp_ == dtFloat && genauigkeit_ > 0)
        muster += QLatin1Char(',') + QString(genauigkeit_, QLatin1Char('0'));
    // The library's smallest size has room for one character of the font's
    // widest, without the two pixels the edit keeps free on either side of
    // its text; the figure needs the rest.
    const QFontMetrics fm = fontMetrics();
    groesse.rwidth() += std::max(0, fm.horizontalAdvance(muster) - fm.maxWidth()) + 2 * 2;
    return groesse;
}

void TDBFlexEdit::setSchalter(bool an)
{
    if (an)
        FeldtypUebernehmen();
}

void TDBFlexEdit::FeldtypUebernehmen()
{
    const tv::DbField* f = Field();
    if (!f)
        return;
    switch (f->dataType()) {
    case tv::FeldTyp::String:
    case tv::FeldTyp::Memo:
    case tv::FeldTyp::Boolean:
        resize(121, height());
        datenTyp_ = dtString;
        break;
    case tv::FeldTyp::Integer:
        resize(50, height());
        datenTyp_ = dtInteger;
        break;
    case tv::FeldTyp::Float:
        // Float fields are always shown with Genauigkeit decimals.
        resize(60, height());
        datenTyp_ = dtFloat;
        break;
    case tv::FeldTyp::DateTime:
        resize(70, height());
        datenTyp_ = dtDatum;
        break;
    default:
        setDataField(QString());
        HinweisOK(QStringLiteral("Unerlaubter Datentyp"));
        break;
    }
}

void TDBFlexEdit::Faerben()
{
    if (!Field())
        return;
    const tv::Feldinhalt inhalt = bindung().inhalt();
    const QColor grund = Fehler_Faerben() == cnstFaerbenWenn0orLeer && inhalt.art == tv::Feldart::Gleitkomma
                             ? GrundFarbe()
                             : tv::FarbeNormal();
    if (const auto farbe = tv::FehlerFarbe(Fehler_Faerben(), inhalt, RO(), grund))
        tv::SetzeFarbe(this, *farbe);
}

QString TDBFlexEdit::NormierterText(const QString& text) const
{
    try {
        switch (datenTyp_) {
        case dtString:
        case dtDatum:
            return text;
        case dtInteger:
            return GanzzahlBereinigen(text, isUnsigned_);
        case dtJahr: {
            int jahr = GanzzahlBereinigen(text, isUnsigned_).toInt();
            if (jahr <= 50)
                jahr += 2000;
            else if (jahr <= 100)
                jahr += 1900;
            return QString::number(jahr);
        }
        case dtFloat: {
            const QString t = kommazahlBereinigt(text, isUnsigned_);
            long double wert = 0;
            if (!tv::ZahlAusText(t, wert))
                return QString();
            return tv::FestkommaText(wert, genauigkeit_, tv::Dezimaltrenner());
        }
        }
    } catch (const std::exception&) {
        // A conversion error gives an empty text, without a message.
    }
    return QString();
}

std::optional<long double> TDBFlexEdit::GetippterWert(const QString& text) const
{
    QString t;
    if (datenTyp_ == dtFloat)
        t = kommazahlBereinigt(text, false);
    else if (datenTyp_ == dtInteger)
        t = GanzzahlZiffern(text, false);
    else
        return std::nullopt;
    long double wert = 0;
    if (tv::ZahlAusText(t, wert))
        return wert;
    // The cleaned text is well-formed, so only its size can fail it.
    return t.startsWith(u'-') ? -HUGE_VALL : HUGE_VALL;
}

long double TDBFlexEdit::Zahlwert() const
{
    long double wert = 0;
    if (!tv::ZahlAusText(NormierterText(), wert))
        return 0;
    return wert;
}

QString TDBFlexEdit::AnzeigeText() const
{
    const tv::DbField* f = Field();
    if (f && !f->isNull() && f->dataType() == tv::FeldTyp::Float)
        return tv::FestkommaText(f->asFloat(), genauigkeit_, tv::Dezimaltrenner());
    return tv::DatenEdit::AnzeigeText();
}

bool TDBFlexEdit::TextSchreiben(const QString& text)
{
    tv::DbField* f = Field();
    const bool zahlFeld = f && (f->dataType() == tv::FeldTyp::Integer || f->dataType() == tv::FeldTyp::Float);
    if (!zahlFeld || datenTyp_ == dtString || datenTyp_ == dtDatum)
        return tv::DatenEdit::TextSchreiben(text);
    // Numbers go in as the normalised text reads, whatever state of typing
    // the text is in.
    const QString normiert = NormierterText(text);
    long double wert = 0;
    if (text.trimmed().isEmpty() || !tv::ZahlAusText(normiert, wert))
        return bindung().schreiben(QVariant());
    QVariant neu;
    if (f->dataType() == tv::FeldTyp::Integer) {
        const long double gerundet = std::rint(wert);
        if (!(std::fabs(gerundet) < 9.2e18L)) {
            tv::FehlerMelden(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(normiert));
            return false;
        }
        neu = QVariant(static_cast<qlonglong>(gerundet));
    } else {
        neu = QVariant(static_cast<double>(wert));
    }
    if (!f->isNull() && f->value() == neu)
        return true;
    return bindung().schreiben(neu);
}

void TDBFlexEdit::DoEnter()
{
    verhalten().setzeEintrittsText(QString());
    EingabeGeaendert = false;
    verhalten().setzeEintrittsText(text());
    // The flag still holds the previous entry's value here.
    if (editierbar_ && !text().trimmed().isEmpty())
        setText(NormierterText());
    editierbar_ = bindung().eintrittBearbeiten(NurLesen(), isEnabled());
    if (editierbar_ && istZahl()) {
        // A zero is blanked for typing; an untouched blank brings it back.
        const tv::DbField* f = Field();
        if (f && !f->isNull() && f->asFloat() == 0) {
            verhalten().setzeEintrittsText(text());
            setText(QString());
        }
    }
    if (AutoSelect())
        selectAll();
}

void TDBFlexEdit::DoExit()
{
    if (istZahl() && text().isEmpty() && !verhalten().eintrittsText().isEmpty())
        setText(verhalten().eintrittsText());
    bool zurueck = false;
    if (text().isEmpty() && leerErlaubt_ == Erlaubt) {
        zurueck = !BibliothekExit();
    } else {
        // The range check sees the value as typed: the clean-up would turn
        // -5 into 5 under IsUnsigned and a too long integer into nothing.
        const std::optional<long double> getippt = GetippterWert(text());
        if (bindung().imBearbeitungsmodus() && editierbar_)
            setText(NormierterText());
        zurueck = !BibliothekExit();
        // A field that cannot be changed is not checked: no correction
        // could help, and Grenz would hold the focus in it for ever.
        if (!zurueck && editierbar_ && (istZahl() || datenTyp_ == dtJahr)) {
            MinMaxPruefen(getippt);
            zurueck = verhalten().fokussiert();
            if (!zurueck)
                BibliothekExit(); // a corrected value
        }
    }
    if (!zurueck) {
        verhalten().setzeEintrittsText(QString());
        EingabeGeaendert = false;
    }
    Faerben();
}

void TDBFlexEdit::MinMaxPruefen(std::optional<long double> getippt)
{
    const QChar trenner = tv::Dezimaltrenner();
    tv::Bereichsregel regel;
    regel.test = test_;
    regel.minwert = minwert_;
    regel.maxwert = maxWert_;
    regel.minText = tv::FestkommaText(minwert_, genauigkeit_, trenner);
    regel.maxText = tv::FestkommaText(maxWert_, genauigkeit_, trenner);
    regel.zuKleinString = zuKlein_;
    regel.zuGrossString = zuGross_;
    // Until a correction, the typed value counts (when the caller has it).
    tv::BereichPruefen(
        this, regel, [this, &getippt] { return getippt ? *getippt : Zahlwert(); },
        [this, trenner, &getippt](long double grenze) {
            getippt.reset();
            if (!editierbar_)
                return;
            if (datenTyp_ == dtFloat) {
                setText(tv::FestkommaText(grenze, genauigkeit_, trenner));
                return;
            }
            // An integer input takes the bound as a whole number inside the
            // range: written with decimals, its next clean-up would read
            // "5,00" as 500.
            const long double ganz = grenze == minwert_ ? std::ceil(grenze) : std::floor(grenze);
            setText(tv::FestkommaText(ganz, 0, trenner));
        });
}

void TDBFlexEdit::KeyDown(QKeyEvent* e)
{
    BibliothekKeyDown(e);
    if (e->isAccepted())
        return;
    if (datenTyp_ != dtFloat || e->key() != Qt::Key_Delete
        || (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    if (hasSelectedText()) {
        // Delete on a selection empties the whole text.
        setText(QString());
        e->accept();
        return;
    }
    const qsizetype trenner = text().indexOf(tv::Dezimaltrenner());
    if (trenner >= 0 && cursorPosition() == trenner) {
        // Delete before the separator drops it with all decimals.
        if (editierbar_)
            setText(text().left(trenner));
        setCursorPosition(int(text().size()));
        e->accept();
    }
}

void TDBFlexEdit::KeyPress(QKeyEvent* e, QChar taste)
{
    if (taste == u'?' && istZahl()) {
        e->accept();
        rechnerWert();
    } else if (taste == u'?' && datenTyp_ == dtDatum) {
        e->accept();
        // A field that cannot be changed gets no date.
        if (editierbar_)
            datumWaehlen();
    } else {
        QChar t = taste;
        if (datenTyp_ == dtFloat && (t == u'.' || t == u','))
            t = tv::Dezimaltrenner();
        BibliothekKeyPress(e, t);
        if (!e->isAccepted()) {
            if (datenTyp_ == dtInteger)
                ganzzahlFilter(e, t);
            else if (datenTyp_ == dtFloat)
                kommazahlTaste(e, t);
        }
    }
    if (Fehler_Faerben() != cnstNichtFaeben)
        Faerben();
}

void TDBFlexEdit::rechnerWert()
{
    const long double wert = TaschenrechnerProc();
    if (wert == 0 || !editierbar_)
        return;
    if (datenTyp_ == dtFloat)
        setText(tv::FestkommaText(wert, genauigkeit_, tv::Dezimaltrenner()));
    else
        setText(tv::FestkommaText(std::rint(wert), 0, tv::Dezimaltrenner())); // halves to even
}

void TDBFlexEdit::datumWaehlen()
{
    const int ergebnis = DatumAuswahlProc(this);
    if (ergebnis == -1)
        return;
    if (bindung().schreiben(QVariant(SerialZuDatum(ergebnis))))
        FeldAnzeigen();
}

void TDBFlexEdit::ganzzahlFilter(QKeyEvent* e, QChar taste)
{
    if (taste == u'\b' || taste == u'\x1b' || istZiffer(taste))
        return;
    if (taste == u'-' && !text().contains(u'-') && CaretPosition() == 0 && !isUnsigned_)
        return;
    tv::TasteAbweisen(e);
}

void TDBFlexEdit::kommazahlTaste(QKeyEvent* e, QChar taste)
{
    const QChar trenner = tv::Dezimaltrenner();
    const qsizetype stelle = text().indexOf(trenner);
    if (taste == trenner) {
        if (stelle >= 0) {
            tv::TasteAbweisen(e);
            return;
        }
        const int caret = CaretPosition();
        if (caret == 0) {
            if (editierbar_)
                setText(QStringLiteral("0") + trenner + text());
            setCursorPosition(2);
        } else if (caret == 1 && text().startsWith(u'-')) {
            if (editierbar_)
                setText(QStringLiteral("-0") + trenner + text().mid(1));
            setCursorPosition(3);
        } else {
            insert(QString(trenner));
        }
        e->accept();
        return;
    }
    if (istZiffer(taste)) {
        // One decimal more than Genauigkeit may be typed (it rounds on
        // exit); beyond that a digit at the end is refused and one inside
        // pushes out the last.
        const qsizetype dezimalen = stelle < 0 ? 0 : text().size() - stelle - 1;
        if (stelle < 0 || hasSelectedText() || cursorPosition() <= stelle || dezimalen < genauigkeit_ + 1)
            return;
        if (cursorPosition() == text().size()) {
            tv::TasteAbweisen(e);
            return;
        }
        const int caret = cursorPosition();
        if (editierbar_) {
            setText(text().left(text().size() - 1));
            setCursorPosition(caret);
        }
        insert(QString(taste));
        e->accept();
        return;
    }
    if (taste == u'-') {
        ganzzahlFilter(e, taste);
        return;
    }
    if (taste == u'\b') {
        if (stelle >= 0 && !hasSelectedText() && cursorPosition() == stelle + 1) {
            if (editierbar_)
                setText(text().left(stelle));
            setCursorPosition(int(text().size()));
            e->accept();
        }
        return;
    }
    if (taste == u'\x1b')
        return;
    tv::TasteAbweisen(e);
}
