#pragma once

#include <QString>

// Enumerations that the input controls publish, the input-changed flag and
// the hooks through which controls reach the calculator, the date picker and
// the message formatting without depending on those units. The program sets
// the calculator and date-picker hooks once at start (ProgrammDiensteEinrichten);
// until then they do nothing.

enum RueckSchreibenBeiExit { Rueckschreiben = 0, NichtRueckschreiben = 1 };

enum TLeerErlaubt { NichtErlaubt = 0, Erlaubt = 1 };

// Ordinal = index(upper rule) + 5 * index(lower rule), rules in the order
// Free, Korr, MKor, Grenz, Frag.
enum MinMaxTest {
    Max_Free_Min_Free, Max_Korr_Min_Free, Max_MKor_Min_Free, Max_Grenz_Min_Free, Max_Frag_Min_Free,
    Max_Free_Min_Korr, Max_Korr_Min_Korr, Max_MKor_Min_Korr, Max_Grenz_Min_Korr, Max_Frag_Min_Korr,
    Max_Free_Min_MKor, Max_Korr_Min_MKor, Max_MKor_Min_MKor, Max_Grenz_Min_MKor, Max_Frag_Min_MKor,
    Max_Free_Min_Grenz, Max_Korr_Min_Grenz, Max_MKor_Min_Grenz, Max_Grenz_Min_Grenz, Max_Frag_Min_Grenz,
    Max_Free_Min_Frag, Max_Korr_Min_Frag, Max_MKor_Min_Frag, Max_Grenz_Min_Frag, Max_Frag_Min_Frag,
};

// How one bound of a range check is handled.
enum class Grenzregel { Free = 0, Korr = 1, MKor = 2, Grenz = 3, Frag = 4 };
inline Grenzregel MaxRegel(MinMaxTest t) { return static_cast<Grenzregel>(static_cast<int>(t) % 5); }
inline Grenzregel MinRegel(MinMaxTest t) { return static_cast<Grenzregel>(static_cast<int>(t) / 5); }

enum TDatenTyp { dtString, dtInteger, dtFloat, dtJahr, dtDatum };

enum TFehlerFaeben { cnstNichtFaeben, cnstFaerbenWennNull, cnstFaerbenWenn0orLeer };

enum TOKBitBTNReAktion { raOK = 0, raSaveOK = 1, raCancel = 2 };

enum TTabsSichtbar { Sichtbar, NichtSichtbar };

using THinweisProc = void (*)(const QString& text);
using TTaschenrechnerProc = long double (*)();
using TTaschenrechnerKopierenProc = void (*)();
using TFormatMeldungProc = QString (*)(const QString& format, const QString& text);
using TMeldungsTextProc = QString (*)(const QString& standardText, const QString& eigenerText);
// Shows the date picker over `besitzer`; the chosen date's serial day number,
// or -1 when cancelled.
using TDatumAuswahlProc = int (*)(class QWidget* besitzer);

extern bool EingabeGeaendert;
extern THinweisProc HinweisProc;
extern TTaschenrechnerProc TaschenrechnerProc;
extern TTaschenrechnerKopierenProc TaschenrechnerKopierenProc;
extern TFormatMeldungProc FormatMeldungProc;
extern TMeldungsTextProc MeldungsTextProc;
extern TDatumAuswahlProc DatumAuswahlProc;

void KeinHinweis(const QString& text);
// The platform's Format with `text` as the one string argument (%s).
QString FormatMeldung(const QString& format, const QString& text);
// The custom text when it is not blank, else the default text.
QString MeldungsText(const QString& standardText, const QString& eigenerText);
