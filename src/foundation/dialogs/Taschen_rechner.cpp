/*
 * Splits the calculator into two parts. TRechenwerk is a key-driven state machine holding the
 * display text, sign, pending operator, accumulator, memory and result. TCalkForm is the window
 * that turns button clicks and key presses into Taste calls and shows Anzeige after each. The
 * machine moves between Eingabe (digits being typed), Ergebnis (a value shown that the next digit
 * replaces) and Fehler (only C and Ende act). An operator key applies the pending operator to the
 * accumulator and the number shown, then becomes the pending operator itself; Einfügen and Ende
 * close the window, and the two free functions run it modally to return or copy the value.
 */
#include "foundation/dialogs/Taschen_rechner.h"

#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneTools.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>
#include <cmath>

// Resets everything, memory and result included, then lets C make '=' the pending operator, so the
// first number typed is taken as it is.
void TRechenwerk::Start()
{
    zustand_ = Zustand::Ergebnis;
    display_ = QStringLiteral("0");
    minus_ = false;
    operator_ = 0;
    akku_ = 0;
    speicher_ = 0;
    ergebnis_ = 0;
    Taste('C');
}

QString TRechenwerk::Anzeige() const
{
    // Two leading characters flag a non-zero memory with "M", so the number's column never shifts.
    QString text = speicher_ != 0 ? QStringLiteral("M ") : QStringLiteral("  ");
    if (minus_)
        text += u'-';
    return text + display_;
}

long double TRechenwerk::Zahl() const
{
    // Any text from_chars cannot read completely, such as "Error", counts as 0.
    const QByteArray text = ((minus_ ? QStringLiteral("-") : QString()) + display_).toLatin1();
    long double wert = 0;
    const auto [ende, fehler] = std::from_chars(text.constData(), text.constData() + text.size(), wert);
    if (fehler != std::errc() || ende != text.constData() + text.size())
        return 0;
    return wert;
}

void TRechenwerk::zahlBeginnen()
{
    // Only the first digit after a result or an error clears the display; later digits append.
    if (zustand_ == Zustand::Eingabe)
        return;
    display_ = QStringLiteral("0");
    minus_ = false;
    zustand_ = Zustand::Eingabe;
}

void TRechenwerk::fehler()
{
    zustand_ = Zustand::Fehler;
    display_ = QStringLiteral("Error");
    minus_ = false;
}

void TRechenwerk::zeige(long double x)
{
    // Not a number (square root of a negative) and overflow are the error
    // state, as is a number too long for the display.
    if (!std::isfinite(x)) {
        fehler();
        return;
    }
    char puffer[64];
    // Fixed notation with ten decimals: 2/3 becomes "0.6666666667", and 1.5 becomes "1.5000000000"
    // before the trailing zeros and a bare point are cut off below. A value too large for the
    // 64-byte buffer fails here and becomes the error state.
    const auto [ende, fehlerCode] = std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::fixed, 10);
    if (fehlerCode != std::errc()) {
        fehler();
        return;
    }
    QString text = QString::fromLatin1(puffer, ende - puffer);
    bool minus = text.startsWith(u'-');
    if (minus)
        text.remove(0, 1);
    // In this fixed form 27 or more characters means an integer part of at least 16 digits (16 +
    // point + 10 = 27).
    if (text.size() >= 27) {
        fehler();
        return;
    }
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A result that rounds to zero, like -0.00000000001, shows as "0" without a sign.
    if (text == QStringLiteral("0"))
        minus = false;
    display_ = text;
    minus_ = minus;
}

void TRechenwerk::operatorSchritt(int taste)
{
    // Only a freshly typed number is computed; operator keys pressed in a row just replace the
    // pending operator with the last one.
    if (zustand_ == Zustand::Eingabe) {
        zustand_ = Zustand::Ergebnis;
        long double x = Zahl();
        // With '+' pending, 200 + 5 % adds 5 percent of 200: x = 200 * 5 / 100 = 10, giving 210.
        // With '*' pending, 200 * 5 % gives 200 * 0.05 = 10.
        if (taste == '%') {
            if (operator_ == '+' || operator_ == '-')
                x = akku_ * x / 100;
            else if (operator_ == '*' || operator_ == '/')
                x = x / 100;
        }
        switch (operator_) {
        case '+':
            zeige(akku_ + x);
            break;
        case '-':
            zeige(akku_ - x);
            break;
        case '*':
            zeige(akku_ * x);
            break;
        case '/':
            if (x == 0)
                fehler();
            else
                zeige(akku_ / x);
            break;
        default:
            zeige(x);
            break;
        }
    }
    // The accumulator takes the value now shown, so a chain is worked left to right: 2 + 3 * 4
    // gives 5 at '*' and 20 at '='.
    operator_ = taste;
    akku_ = Zahl();
}

TRechenwerk::Folge TRechenwerk::Taste(int taste)
{
    if (taste >= 'a' && taste <= 'z')
        taste -= 'a' - 'A';
    // Only "C" leaves the error state; "Ende" closes the window in any state.
    if (zustand_ == Zustand::Fehler && taste != 'C' && taste != TasteEnde)
        return Folge::Weiter;
    // A state set after showing a result must not end the error state the
    // result may have caused.
    auto ergebnisZeigen = [this] {
        if (zustand_ != Zustand::Fehler)
            zustand_ = Zustand::Ergebnis;
    };

    switch (taste) {
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
        zahlBeginnen();
        // A lone 0 is replaced rather than extended, and the display holds at most 255 characters.
        if (display_ == QStringLiteral("0"))
            display_ = QChar(taste);
        else if (display_.size() < 255)
            display_ += QChar(taste);
        break;
    case ',':
    case '.':
        zahlBeginnen();
        // Comma and point both enter the one decimal point; a second one is ignored.
        if (!display_.contains(u'.') && display_.size() < 255)
            display_ += u'.';
        break;
    case '_':
        // Only flips the sign flag, in any state, without starting a new number.
        minus_ = !minus_;
        break;
    case '+': case '-': case '*': case '/': case '%': case '=': case '\r':
        operatorSchritt(taste);
        break;
    // Clears the display and the pending operator but leaves the memory alone; '=' as the pending
    // operator makes the next number stand alone.
    case 'C':
        zustand_ = Zustand::Ergebnis;
        display_ = QStringLiteral("0");
        minus_ = false;
        operator_ = '=';
        break;
    case '\b':
        zahlBeginnen();
        // Backspace on a single character leaves "0", never an empty display; after a result it
        // starts a new number instead.
        if (display_.size() == 1)
            display_ = QStringLiteral("0");
        else
            display_.chop(1);
        break;
    case 'P':
        zahlBeginnen();
        // Pi is entered as text with ten decimals and becomes the accumulator; in the Ergebnis
        // state the next digit replaces it.
        display_ = QStringLiteral("3.1415926536");
        minus_ = false;
        akku_ = Zahl();
        zustand_ = Zustand::Ergebnis;
        break;
    case TasteRND:
        // std::rint rounds in the current mode, which by default is to nearest with ties to even:
        // 2.5 gives 2 and 3.5 gives 4.
        zeige(std::rint(Zahl()));
        akku_ = Zahl();
        ergebnisZeigen();
        break;
    case TasteRD2:
        // Rounds to two decimals by scaling: 1.236 becomes 123.6, then 124, then 1.24.
        zeige(std::rint(Zahl() * 100) / 100);
        akku_ = Zahl();
        ergebnisZeigen();
        break;
    case TasteWurzel:
        // On the number shown, also when it is a result (not a new 0).
        zeige(std::sqrt(Zahl()));
        akku_ = Zahl();
        break;
    // Unlike RND, RD2 and 1/X, square and root leave the state as it was, so after a typed number
    // further digits append to the shown result.
    case TasteQuadrat: {
        const long double x = Zahl();
        zeige(x * x);
        akku_ = Zahl();
        break;
    }
    case TasteKehrwert: {
        const long double x = Zahl();
        if (x == 0) {
            fehler();
            break;
        }
        zeige(1 / x);
        akku_ = Zahl();
        ergebnisZeigen();
        break;
    }
    case TasteMC:
        speicher_ = 0;
        akku_ = Zahl();
        zustand_ = Zustand::Ergebnis;
        break;
    case TasteMR:
        // The memory is shown as a number being typed, so the next operator key computes with it.
        zahlBeginnen();
        zeige(speicher_);
        break;
    case TasteXM:
        // X-M stores the shown value in memory and keeps it as the accumulator.
        speicher_ = Zahl();
        akku_ = speicher_;
        zustand_ = Zustand::Ergebnis;
        break;
    case TasteMPlus:
        speicher_ += Zahl();
        akku_ = Zahl();
        zustand_ = Zustand::Ergebnis;
        break;
    case TasteMMinus:
        speicher_ -= Zahl();
        akku_ = Zahl();
        zustand_ = Zustand::Ergebnis;
        break;
    case TasteEinfuegen:
        // The shown number becomes the result the caller reads, and the window closes.
        ergebnis_ = Zahl();
        return Folge::Uebernehmen;
    case TasteEnde:
        return Folge::Schliessen;
    default:
        break;
    }
    return Folge::Weiter;
}

// Places the display in row 0, the 6 × 5 keys in rows 1–6, '=' across row 7, and Einfügen and Ende
// in row 8. Einfügen stays hidden until a caller shows it.
TCalkForm::TCalkForm(QWidget* eltern)
    : tv::Dialogfenster(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                    | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("CalkForm"));
    setWindowTitle(QStringLiteral("Taschenrechner"));

    auto* raster = new QGridLayout(this);
    raster->setSizeConstraint(QLayout::SetFixedSize);

    zahlEdit_ = new QLineEdit(this);
    zahlEdit_->setObjectName(QStringLiteral("ZahlEdit"));
    zahlEdit_->setReadOnly(true);
    zahlEdit_->setFocusPolicy(Qt::NoFocus);
    zahlEdit_->setAlignment(Qt::AlignRight);
    raster->addWidget(zahlEdit_, 0, 0, 1, 5);

    struct Knopf {
        const char* text;
        int taste;
    };
    // Five buttons a row, below the display.
    static const Knopf raster5[][5] = {
        {{"MC", TRechenwerk::TasteMC}, {"MR", TRechenwerk::TasteMR}, {"X-M", TRechenwerk::TasteXM},
         {"M +", TRechenwerk::TasteMPlus}, {"M -", TRechenwerk::TasteMMinus}},
        {{"C", 'C'}, {"←", '\b'}, {"Pi", 'P'}, {"RND", TRechenwerk::TasteRND}, {"RD2", TRechenwerk::TasteRD2}},
        {{"7", '7'}, {"8", '8'}, {"9", '9'}, {"/", '/'}, {"sqrt", TRechenwerk::TasteWurzel}},
        {{"4", '4'}, {"5", '5'}, {"6", '6'}, {"*", '*'}, {"X²", TRechenwerk::TasteQuadrat}},
        {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"-", '-'}, {"1/X", TRechenwerk::TasteKehrwert}},
        {{"0", '0'}, {",", ','}, {"+/-", '_'}, {"+", '+'}, {"%", '%'}},
    };
    for (int zeile = 0; zeile < 6; ++zeile)
        for (int spalte = 0; spalte < 5; ++spalte)
            knopf(QString::fromUtf8(raster5[zeile][spalte].text), raster5[zeile][spalte].taste, zeile + 1, spalte);

    buttonEqual_ = knopf(QStringLiteral("="), '=', 7, 0, 5);
    buttonEqual_->setObjectName(QStringLiteral("ButtonEqual"));
    buttonEqual_->setDefault(true);

    bitBtn1_ = knopf(QStringLiteral("Einfügen"), TRechenwerk::TasteEinfuegen, 8, 0, 3);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setVisible(false);
    knopf(QStringLiteral("Ende    "), TRechenwerk::TasteEnde, 8, 3, 2)->setObjectName(QStringLiteral("ButtonEnde"));

    zahlEdit_->setText(werk_.Anzeige());
    buttonEqual_->setFocus();
}

QPushButton* TCalkForm::knopf(const QString& text, int taste, int zeile, int spalte, int breite)
{
    auto* k = new QPushButton(text, this);
    // Only '=' is the default button; without this a key button would become the default whenever
    // it had focus.
    k->setAutoDefault(false);
    connect(k, &QPushButton::clicked, this, [this, taste] { Taste(taste); });
    // layout() is the grid created at the start of the constructor, so knopf may only be called
    // after it.
    static_cast<QGridLayout*>(layout())->addWidget(k, zeile, spalte, 1, breite);
    return k;
}

void TCalkForm::Taste(int taste)
{
    const TRechenwerk::Folge folge = werk_.Taste(taste);
    zahlEdit_->setText(werk_.Anzeige());
    // Einfügen and Ende both close with result 1; uebernommen_ tells them apart.
    if (folge != TRechenwerk::Folge::Weiter) {
        uebernommen_ = folge == TRechenwerk::Folge::Uebernehmen;
        done(1);
        return;
    }
    // Focus goes back to '=', which as the default button takes Enter.
    buttonEqual_->setFocus();
}

void TCalkForm::reject()
{
    // Closed without a button: nothing taken.
    done(3);
}

void TCalkForm::showEvent(QShowEvent* e)
{
    tv::Dialogfenster::showEvent(e);
    // A spontaneous show, one caused by the window system, keeps the state; only a show the
    // program asks for restarts the calculator, memory and result included.
    if (e->spontaneous())
        return;
    werk_.Start();
    uebernommen_ = false;
    zahlEdit_->setText(werk_.Anzeige());
    buttonEqual_->setFocus();
}

void TCalkForm::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return;
    switch (e->key()) {
    case Qt::Key_Escape:
        // After a result, the first Escape's backspace starts a new number and shows 0, and a
        // second Escape closes the window.
        if (werk_.Display() == QStringLiteral("0"))
            done(3);
        else
            Taste('\b');
        return;
    case Qt::Key_F1:
        HinweisOK(QStringLiteral("Momentan keine Hilfe vorhanden"));
        return;
    case Qt::Key_Insert:
        Taste(TRechenwerk::TasteEinfuegen);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Taste('\r');
        return;
    case Qt::Key_Backspace:
        Taste('\b');
        return;
    default:
        break;
    }
    const QChar zeichen = tv::Tastenzeichen(e);
    if (zeichen.isNull())
        return;
    // Upper case makes 'c' and 'p' work; only digits and the listed characters pass, and other
    // letters are ignored.
    const int taste = zeichen.toUpper().unicode();
    if ((taste >= '0' && taste <= '9') || QStringLiteral(",.+-*/%=CP_").contains(QChar(taste)))
        Taste(taste);
}

long double TaschenrechnerWert()
{
    // Only Einfügen sets the machine's result; Start clears it to 0 each time the window is shown.
    TCalkForm rechner;
    rechner.BitBtn1()->setVisible(true);
    tv::dialogdienst().zeigeModal(rechner);
    return rechner.Ergebnis();
}

void TaschenrechnerKopieren()
{
    TCalkForm rechner;
    // The same button, relabelled, copies instead of inserting; FormatZahl4 turns the result into
    // the copied text.
    rechner.BitBtn1()->setText(QStringLiteral("Kopieren"));
    rechner.BitBtn1()->setVisible(true);
    tv::dialogdienst().zeigeModal(rechner);
    // Only a value the user chose to copy replaces the clipboard.
    if (rechner.Uebernommen())
        tv::dialogdienst().zwischenablageSetzen(FormatZahl4(rechner.Ergebnis()));
}
