// Number inputs made by the form builder take their bounds from the kind of
// figure: each kind against a negative value, a value beyond its bound,
// texts that are no finite number, letters and the bounds themselves.

#include "DatenSteuerHilfe.h"

#include "foundation/controls/DBFlexEdit.h"
#include "foundation/controls/Formular.h"
#include "foundation/core/EigeneKonstanten.h"
#include "foundation/core/Wertebereiche.h"

#include <string>

using namespace tv;

namespace {

// A kind as the inputs show it: its type and decimals, and its bounds
// written as the input writes them.
struct Art {
    const char* name;
    Wertart art;
    TDatenTyp typ;
    int stellen;
    const char* null;   // the lower bound
    const char* grenze; // the upper bound
    const char* darueber; // just above the upper bound, as typed
};

const Art kArten[] = {
    {"Menge", Wertart::Menge, dtFloat, 1, "0,0", "1000000000,0", "1000000000,1"},
    {"Flaeche", Wertart::Flaeche, dtFloat, 1, "0,0", "1000000000,0", "1000000001"},
    {"Anzahl", Wertart::Anzahl, dtFloat, 2, "0,00", "1000000000,00", "1000000000,01"},
    {"Ertrag", Wertart::Ertrag, dtFloat, 1, "0,0", "1000000000,0", "1000000000,1"},
    {"Gehalt", Wertart::Gehalt, dtFloat, 2, "0,00", "10000,00", "10000,01"},
    {"Stueckgewicht", Wertart::Stueckgewicht, dtFloat, 1, "0,0", "10000,0", "10000,1"},
    {"Verhaeltnis", Wertart::Verhaeltnis, dtFloat, 2, "0,00", "100,00", "100,01"},
    {"Prozent", Wertart::Prozent, dtFloat, 0, "0", "100", "101"},
    {"Tage", Wertart::Tage, dtInteger, 0, "0", "366", "367"},
};

QString zuKlein(const char* grenze)
{
    return QStringLiteral("Der eingegebene Wert muß größer oder gleich %1 sein").arg(QString::fromLatin1(grenze));
}
QString zuGross(const char* grenze)
{
    return QStringLiteral("Der eingegebene Wert muß kleiner oder gleich %1 sein").arg(QString::fromLatin1(grenze));
}

enum class Weg { Tasten, Eingefuegt };

// One case, for every kind: how the text gets into the input, what the input
// then shows and which message came. `erwartet` and `meldung` name the
// kind's bound texts: "null", "grenze", or a literal text.
struct Fall {
    const char* name;
    Weg weg;
    const char* text;     // "darueber" and "grenze": the kind's own texts
    const char* erwartet; // "null", "grenze", "vorher" (unchanged), or a text
    int meldung;          // 0 none, -1 the lower bound's, +1 the upper bound's
    int pieptoene;
};

const Fall kFaelle[] = {
    // The minus key is refused while typing; the digits go in.
    {"minus typed", Weg::Tasten, "-5", "5", 0, 1},
    // A negative value that arrives otherwise (pasted, the calculator) is
    // corrected to 0 with the message, never turned into its magnitude.
    {"negative pasted", Weg::Eingefuegt, "-400", "null", -1, 0},
    {"just above the bound", Weg::Tasten, "darueber", "grenze", +1, 0},
    {"29 digits", Weg::Tasten, "11111111111111111111111111111", "grenze", +1, 0},
    {"29 digits pasted negative", Weg::Eingefuegt, "-11111111111111111111111111111", "null", -1, 0},
    // What could not have been typed is refused as a whole, not cleaned
    // into another number.
    {"nan pasted", Weg::Eingefuegt, "nan", "vorher", 0, 0},
    {"inf pasted", Weg::Eingefuegt, "-inf", "vorher", 0, 0},
    {"exponent pasted", Weg::Eingefuegt, "1E+29", "vorher", 0, 0},
    {"unit pasted", Weg::Eingefuegt, "12 kg", "vorher", 0, 0},
    {"letters typed", Weg::Tasten, "abc", "vorher", 0, 3},
    {"upper bound itself", Weg::Tasten, "grenze", "grenze", 0, 0},
    {"lower bound itself", Weg::Tasten, "0", "null", 0, 0},
};

class WertebereichTest : public DatenSteuerTest {};

} // namespace

TEST_F(WertebereichTest, JedeWertartGegenJedenFall)
{
    for (const Art& a : kArten) {
        for (const Fall& f : kFaelle) {
            SCOPED_TRACE(std::string(a.name) + ": " + f.name);
            naechsterFall();
            // Row 1 holds 12 (integer) and 3.456 (float).
            const char* spalte = a.typ == dtFloat ? "Menge" : "Anzahl";
            TDBFlexEdit* e = dazu(zahlfeld(fenster.get(), "e", &ds, spalte,
                                           {.typ = a.typ, .stellen = a.stellen, .pflicht = true, .wertart = a.art}));
            QLineEdit* nach = zeigen();
            fokus(e);
            const QString vorher = e->text();
            const double feldVorher = feld(QString::fromLatin1(spalte)).asFloat();
            const QString text = QString::fromLatin1(f.text == std::string("darueber") ? a.darueber
                                                     : f.text == std::string("grenze") ? a.grenze
                                                                                       : f.text);
            if (f.weg == Weg::Tasten) {
                tippen(e, QStringLiteral("^") + text);
            } else {
                e->selectAll();
                e->insert(text);
            }
            fokus(nach);
            const std::string erwartet = f.erwartet;
            const QString anzeige = erwartet == "null"     ? QString::fromLatin1(a.null)
                                    : erwartet == "grenze" ? QString::fromLatin1(a.grenze)
                                    : erwartet == "vorher" ? vorher
                                                           : QString::fromLatin1(f.erwartet);
            if (erwartet == "5")
                EXPECT_EQ(e->text(), FestkommaText(5, a.typ == dtFloat ? a.stellen : 0, u','));
            else
                EXPECT_EQ(e->text(), anzeige);
            const QStringList meldung = f.meldung < 0   ? QStringList{zuKlein(a.null)}
                                        : f.meldung > 0 ? QStringList{zuGross(a.grenze)}
                                                        : QStringList{};
            EXPECT_EQ(skript.hinweise, meldung);
            EXPECT_EQ(skript.pieptoene, f.pieptoene);
            // The field holds what is shown, a finite value inside the bounds.
            const double wert = feld(QString::fromLatin1(spalte)).asFloat();
            EXPECT_TRUE(std::isfinite(wert));
            const Wertebereich b = BereichFuer(a.art);
            EXPECT_GE(wert, double(b.minwert));
            EXPECT_LE(wert, double(b.maxwert));
            long double gezeigt = 0;
            ASSERT_TRUE(ZahlAusText(e->text(), gezeigt));
            // A text left as it was is not written back (3.456 stays).
            EXPECT_EQ(wert, erwartet == "vorher" ? feldVorher : double(gezeigt));
        }
    }
}

// Without a kind given, the form builder takes it from the bound column;
// read-only inputs and unknown columns stay unbounded.
TEST_F(WertebereichTest, WertartAusDerSpalteNurFuerEingaben)
{
    TDBFlexEdit* menge = dazu(zahlfeld(fenster.get(), "menge", &ds, "Menge", {.stellen = 1}));
    EXPECT_EQ(menge->IsGrossKleinTest(), Max_MKor_Min_MKor);
    EXPECT_EQ(menge->MaxWert(), 1e9L);
    EXPECT_TRUE(menge->IsUnsigned());
    TDBFlexEdit* gezeigt = dazu(zahlfeld(fenster.get(), "gezeigt", &ds, "Menge", {.nurLesen = true}));
    EXPECT_EQ(gezeigt->IsGrossKleinTest(), Max_Free_Min_Free);
    TDBFlexEdit* anzahl = dazu(zahlfeld(fenster.get(), "anzahl", &ds, "Anzahl", {.typ = dtInteger}));
    EXPECT_EQ(anzahl->IsGrossKleinTest(), Max_Free_Min_Free) << "a column the table does not know";
    TDBFlexEdit* datum = dazu(zahlfeld(fenster.get(), "datum", &ds, "Datum", {.typ = dtDatum, .wertart = Wertart::Tage}));
    EXPECT_EQ(datum->IsGrossKleinTest(), Max_Free_Min_Free) << "dates are not bounded";
}

// The calculator's negative result in a quantity: message and 0, not its
// magnitude.
TEST_F(WertebereichTest, NegativesRechnerergebnisWirdNichtZumBetrag)
{
    TDBFlexEdit* e = dazu(zahlfeld(fenster.get(), "e", &ds, "Menge", {.stellen = 1, .pflicht = true}));
    QLineEdit* nach = zeigen();
    const TTaschenrechnerProc vorher = TaschenrechnerProc;
    TaschenrechnerProc = [] { return -3.0L; };
    fokus(e);
    tippen(e, QStringLiteral("?"));
    TaschenrechnerProc = vorher;
    EXPECT_EQ(e->text(), QStringLiteral("-3,0"));
    fokus(nach);
    EXPECT_EQ(e->text(), QStringLiteral("0,0"));
    EXPECT_EQ(skript.hinweise, QStringList{zuKlein("0,0")});
    EXPECT_EQ(feld(QStringLiteral("Menge")).asFloat(), 0.0);
}
