#include "material_flow_balance/Bilanzseite.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/core/Jahreswerte.h"
#include "foundation/core/Wertebereiche.h"
#include "foundation/data/Datenbank.h"
#include "foundation/data/Datenmenge.h"
#include "material_flow_balance/Grossvieheinheiten.h"

#include <algorithm>
#include <cmath>

namespace Stoffstrom {

// ---------------------------------------------------------------------------
// Cell attributes

int TextVersatz(ZellAusrichtung a, int spaltenbreite, int textbreite)
{
    // The balance page's grids keep 4 pixels at the left and 8 at the right.
    return ZellTextVersatz(a, spaltenbreite, textbreite, 4, 8);
}

namespace {

// Blank after trimming blanks and control characters at both ends.
bool leer(const QString& text)
{
    return OhneSteuerzeichenRand(text).isEmpty();
}

const QString kOhneFlaeche = OhneFlaecheText();

// Headings centred, label columns left, figures right.
ZellAusrichtung ausrichtung(int zeile, bool beschriftung)
{
    if (zeile <= 1)
        return ZellAusrichtung::Zentriert;
    return beschriftung ? ZellAusrichtung::Links : ZellAusrichtung::Rechts;
}

} // namespace

int GridSchriftgroesse(double pixelsPerInch)
{
    const long double groesse = std::trunc(Dividiere(96, pixelsPerInch) * 10 + 0.01L);
    // A resolution no screen reports still gives a font size a grid can use.
    if (!std::isfinite(groesse))
        return 10;
    return groesse <= 6 ? 6 : int(std::min(groesse, 100.0L));
}

QString BilanzzeitraumText(const QDate& beginn, const QDate& ende)
{
    // Day and month with their points: the first six characters of the date.
    const auto tagMonat = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")).left(6) : QString();
    };
    return QStringLiteral("Bilanzierungszeitraum: ") + tagMonat(beginn) + QLatin1Char('-') + tagMonat(ende);
}

bool BilanzwertWahlGesperrt(double nutzflaeche)
{
    return !(nutzflaeche > 0.0001);
}

// ---------------------------------------------------------------------------
// Fixed texts

namespace {

const char* const kZufuhrTexte[] = {
    "Düngemittel insgesamt, einschl. Mineraldünger",
    "davon Wirtschaftsdünger tierischer Herkunft",
    "davon sonstige organische Düngemittel",
    "Bodenhilfsstoffe",
    "Kultursubstrate",
    "Pflanzenhilfsmittel",
    "Futtermittel",
    "Saatgut einschl. Pflanzgut und Vermehrungsmaterial",
    "Landwirtschaftliche Nutztiere",
    "Stickstoffzufuhr durch Leguminosen",
    "Sonstige Stoffe",
    "unvermeidliche Verluste/erforderliche Zuschläge",
    "Summe Nährstoffzufuhr (kg/Betrieb) Zeilen 1 und 4-12",
    "Summe Nährstoffzufuhr (kg/Hektar)",
    "",
    "Differenz zw. Nährstoffzufuhr u. -abgabe in kg/Betrieb",
    "Differenz zw. Nährstoffzufuhr und -abgabe in kg/ha",
    "Stickstoffdeposition über den Luftpfad in kg/ha",
};

const char* const kAbgabeTexte[] = {
    "Pflanzliche Erzeugnisse",
    "Tierische Erzeugnisse",
    "Düngemittel insgesamt, einschließlich Mineraldünger",
    "davon Wirtschaftsdünger tierischer Herkunft",
    "davon sonstige organische Düngemittel",
    "Bodenhilfsstoffe",
    "Kultursubstrate",
    "Pflanzenhilfsmittel",
    "Futtermittel",
    "Saatgut einschließlich Pflanzgut u. Vermehrungsmaterial",
    "Landwirtschaftliche Nutztiere",
    "Sonstige Stoffe",
    "Summe Nährstoffabgabe (kg/Betrieb) Zeilen 1-3/6-12",
    "Summe Nährstoffabgabe (kg/Hektar)",
};

QString t(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

Bilanzseite::Bilanzseite()
    : bilanz_(kBilanzZeilen, kBilanzSpalten)
    , vergleich_(kVergleichZeilen, kVergleichSpalten)
{
}

void Bilanzseite::vorbereiten(Bilanzwertmodus modus)
{
    modus_ = modus;

    TextGitter& b = bilanz_;
    for (int zeile = 2; zeile <= 15; ++zeile)
        b.setzeText(zeile, 0, QStringLiteral("%1.").arg(zeile - 1));
    for (int zeile = 17; zeile <= 19; ++zeile)
        b.setzeText(zeile, 0, QStringLiteral("%1.").arg(zeile - 2));
    b.setzeText(0, 1, QStringLiteral("Zufuhr"));
    b.setzeText(0, 2, QStringLiteral("N"));
    b.setzeText(0, 3, QStringLiteral("P"));
    b.setzeText(0, 4, QStringLiteral("Abgabe"));
    b.setzeText(0, 5, QStringLiteral("N"));
    b.setzeText(0, 6, QStringLiteral("P"));
    for (const int spalte : {2, 3, 5, 6})
        b.setzeText(1, spalte, QStringLiteral("in kg"));
    for (int i = 0; i < int(std::size(kZufuhrTexte)); ++i)
        b.setzeText(2 + i, 1, t(kZufuhrTexte[i]));
    for (int i = 0; i < int(std::size(kAbgabeTexte)); ++i)
        b.setzeText(2 + i, 4, t(kAbgabeTexte[i]));

    TextGitter& v = vergleich_;
    for (int zeile = 2; zeile <= 5; ++zeile)
        v.setzeText(zeile, 0, QStringLiteral("%1.").arg(zeile - 1));
    v.setzeText(2, 1, QStringLiteral("1. Bezugsjahr"));
    v.setzeText(3, 1, QStringLiteral("2. Bezugsjahr"));
    v.setzeText(4, 1, QStringLiteral("3. Bezugsjahr"));
    v.setzeText(5, 1, QStringLiteral("Betriebsdurchschnitt"));
    const QStringList koepfe = {QStringLiteral("Bezugsjahr"), QStringLiteral("LF"),
                                QStringLiteral("GV"),         QStringLiteral("Zufuhr"),
                                QStringLiteral("Abgabe"),     QStringLiteral("Differenz"),
                                t("Zulässiger Bilanzwert"),   QStringLiteral("Zufuhr"),
                                QStringLiteral("Abgabe"),     QStringLiteral("Differenz")};
    for (int i = 0; i < koepfe.size(); ++i)
        v.setzeText(0, 2 + i, koepfe[i]);
    v.setzeText(1, 3, QStringLiteral("ha"));
    // The units follow the mode, not the year: written here, so a mode
    // switch shows its units even when no year can be read.
    const bool jeHa = modus == Bilanzwertmodus::Pauschal175;
    v.setzeText(1, 4, jeHa ? QStringLiteral("GV/ha") : QStringLiteral("GV/Betrieb"));
    for (int spalte = 5; spalte <= 8; ++spalte)
        v.setzeText(1, spalte, jeHa ? QStringLiteral("kg N/ha") : QStringLiteral("kg N/Betrieb"));
    for (int spalte = 9; spalte <= 11; ++spalte)
        v.setzeText(1, spalte, jeHa ? QStringLiteral("kg P/ha") : QStringLiteral("kg P/Betrieb"));
}

// ---------------------------------------------------------------------------
// One year

void Bilanzseite::schreibeJahr(const JahresBilanz& b, int index, double nutzflaecheAusgewaehlt)
{
    // Only the selected year's figures stay in the balance grid; writing the
    // earlier years there first would leave a former year's figures under
    // the selected year whenever its own aggregate fails.
    if (index == 0)
        schreibeBilanz(b, nutzflaecheAusgewaehlt);
    schreibeVergleichszeile(b, 4 - index);
}

void Bilanzseite::schreibeBilanz(const JahresBilanz& b, double nutzflaeche)
{
    // N and P of a line side by side, in kg as whole numbers; per hectare
    // N with one decimal.
    TextGitter& g = bilanz_;
    const auto schreibe = [&g](int spalteN, int zeile, long double n, long double p, bool jeHa) {
        g.setzeText(zeile, spalteN, jeHa ? FormatZahl1(n) : GanzzahlText(n));
        g.setzeText(zeile, spalteN + 1, GanzzahlText(p));
    };
    const auto zufuhr = [&](int zeile, long double n, long double p) { schreibe(2, zeile, n, p, false); };
    const auto abgabe = [&](int zeile, long double n, long double p) { schreibe(5, zeile, n, p, false); };
    const auto zufuhrJeHa = [&](int zeile, long double n, long double p) { schreibe(2, zeile, n, p, true); };
    const auto abgabeJeHa = [&](int zeile, long double n, long double p) { schreibe(5, zeile, n, p, true); };

    zufuhr(2, b.DuengerZugang_N, b.DuengerZugang_P);
    zufuhr(3, b.TierDuengerZugang_N, b.TierDuengerZugang_P);
    zufuhr(4, b.SonstDuengerZugang_N, b.SonstDuengerZugang_P);
    zufuhr(5, b.BodenHilfZugang_N, b.BodenHilfZugang_P);
    zufuhr(6, b.KSubstratZugang_N, b.KSubstratZugang_P);
    zufuhr(7, b.PflHilfZugang_N, b.PflHilfZugang_P);
    zufuhr(8, b.FutterZugang_N, b.FutterZugang_P);
    zufuhr(9, b.SaatgutZugang_N, b.SaatgutZugang_P);
    zufuhr(10, b.TiereZugang_N, b.TiereZugang_P);
    zufuhr(11, b.LeguminosenZugang_N, 0);
    zufuhr(12, b.AbfallZugang_N, b.AbfallZugang_P);
    zufuhr(13, -static_cast<long double>(b.Verluste_N), -static_cast<long double>(b.Verluste_P));

    const long double zuN = b.ZufuhrN(), zuP = b.ZufuhrP(), abN = b.AbgabeN(), abP = b.AbgabeP();
    zufuhr(14, zuN, zuP);
    zufuhrJeHa(15, Dividiere(zuN, nutzflaeche), Dividiere(zuP, nutzflaeche));
    zufuhr(17, b.DifferenzN(), b.DifferenzP());
    zufuhrJeHa(18, Dividiere(zuN, nutzflaeche) - Dividiere(abN, nutzflaeche),
               Dividiere(zuP, nutzflaeche) - Dividiere(abP, nutzflaeche));

    abgabe(2, b.PflanzlErzeugnisse_N, b.PflanzlErzeugnisse_P);
    abgabe(3, b.TierProdAbgang_N, b.TierProdAbgang_P);
    abgabe(4, b.DuengerAbgang_N, b.DuengerAbgang_P);
    abgabe(5, b.TierDuengerAbgang_N, b.TierDuengerAbgang_P);
    abgabe(6, b.SonstDuengerAbgang_N, b.SonstDuengerAbgang_P);
    abgabe(7, b.BodenHilfAbgang_N, b.BodenHilfAbgang_P);
    abgabe(8, b.KSubstratAbgang_N, b.KSubstratAbgang_P);
    abgabe(9, b.PflHilfAbgang_N, b.PflHilfAbgang_P);
    abgabe(10, b.FutterAbgang_N, b.FutterAbgang_P);
    abgabe(11, b.SaatgutAbgang_N, b.SaatgutAbgang_P);
    abgabe(12, b.TiereAbgang_N, b.TiereAbgang_P);
    abgabe(13, b.AbfallAbgang_N, b.AbfallAbgang_P);
    abgabe(14, abN, abP);
    abgabeJeHa(15, Dividiere(abN, nutzflaeche), Dividiere(abP, nutzflaeche));
}

void Bilanzseite::schreibeVergleichszeile(const JahresBilanz& b, int zeile)
{
    TextGitter& v = vergleich_;
    v.setzeText(zeile, 2, tv::wertText(b.Duengejahr));
    v.setzeText(zeile, 3, tv::wertText(b.Nutzflaeche));
    if (modus_ == Bilanzwertmodus::JeBetrieb) {
        // The whole numbers of the balance grid's sum and difference lines.
        v.setzeText(zeile, 4, tv::wertText(b.GV));
        v.setzeText(zeile, 5, GanzzahlText(b.ZufuhrN()));
        v.setzeText(zeile, 6, GanzzahlText(b.AbgabeN()));
        v.setzeText(zeile, 7, GanzzahlText(b.DifferenzN()));
        v.setzeText(zeile, 8, FormatZahl1(b.Bilanzwert.toDouble()));
        v.setzeText(zeile, 9, GanzzahlText(b.ZufuhrP()));
        v.setzeText(zeile, 10, GanzzahlText(b.AbgabeP()));
        v.setzeText(zeile, 11, GanzzahlText(b.DifferenzP()));
    } else {
        // Per hectare of the reference year's own area. A year on record
        // without one has no figure per hectare: "-", and the farm mean
        // leaves it out. A year without a record keeps its 0.
        const double lf = b.Nutzflaeche.toDouble();
        const bool ohneFlaeche = b.vorhanden() && FlaecheFehlt(lf);
        const auto jeHa = [ohneFlaeche, lf](long double wert) {
            return ohneFlaeche ? kOhneFlaeche : FormatZahl1(Dividiere(wert, lf));
        };
        v.setzeText(zeile, 4, jeHa(b.GV.toDouble()));
        v.setzeText(zeile, 5, jeHa(b.ZufuhrN()));
        v.setzeText(zeile, 6, jeHa(b.AbgabeN()));
        v.setzeText(zeile, 7, jeHa(b.DifferenzN()));
        v.setzeText(zeile, 8, FormatZahl1(175.0L));
        v.setzeText(zeile, 9, jeHa(b.ZufuhrP()));
        v.setzeText(zeile, 10, jeHa(b.AbgabeP()));
        v.setzeText(zeile, 11, jeHa(b.DifferenzP()));
    }
}

QString Bilanzseite::flaecheHinweis() const
{
    return FlaecheFehltHinweis(nutzflaeche_);
}

void Bilanzseite::berechneBetriebsdurchschnitt()
{
    TextGitter& v = vergleich_;
    // Per hectare the mean covers the selected year and the unbroken run of
    // years with an area directly before it; a selected year without one
    // leaves only itself, so the mean repeats its "-".
    const auto ohneFlaeche = [&v](int zeile) { return OhneSteuerzeichenRand(v.text(zeile, 7)) == kOhneFlaeche; };
    int erste = 2;
    if (modus_ == Bilanzwertmodus::Pauschal175) {
        if (ohneFlaeche(4) || ohneFlaeche(3))
            erste = 4;
        else if (ohneFlaeche(2))
            erste = 3;
    }
    // Of what is left, years without a record are left out at the oldest
    // end; one between two years with data counts.
    while (erste < 4 && leer(v.text(erste, 3)))
        ++erste;
    if (erste == 4) {
        for (int spalte = 3; spalte <= 11; ++spalte)
            v.setzeText(5, spalte, v.text(4, spalte));
        return;
    }
    const int jahre = 5 - erste;
    for (int spalte = 3; spalte <= 11; ++spalte) {
        long double summe = 0;
        bool zahlen = true;
        for (int zeile = erste; zeile <= 4 && zahlen; ++zeile) {
            long double wert = 0;
            zahlen = tv::ZahlAusText(v.text(zeile, spalte), wert);
            summe += wert;
        }
        // A column that cannot be averaged shows no mean rather than the one
        // of a former computation, perhaps in the other mode's unit.
        v.setzeText(5, spalte, zahlen ? FormatZahl1(summe / jahre) : QString());
    }
}

// ---------------------------------------------------------------------------
// Deposition and cell attributes

bool Bilanzseite::DepositionZulaessig(const QString& text)
{
    // kg N per ha from the air: never negative.
    return ZellZahlZulaessig(OhneSteuerzeichenRand(text), Wertart::Gehalt);
}

bool Bilanzseite::setzeDeposition(const QString& text)
{
    QString sauber;
    sauber.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            sauber.append(c);
    if (!DepositionZulaessig(sauber))
        return false;
    bilanz_.setzeText(kDepositionZeile, kDepositionSpalte, sauber);
    return true;
}

ZellStil Bilanzseite::bilanzStil(int zeile, int spalte) const
{
    ZellStil s;
    const bool summenZeile = (zeile == 14 || zeile == 15) && (spalte == 2 || spalte == 5 || spalte == 6);
    const bool ergebnisZeile = zeile >= 17 && zeile <= 19 && spalte == 2;
    if (summenZeile || ergebnisZeile)
        s.farbe = ZellFarbe::Summe;
    if (zeile == kDepositionZeile && spalte == kDepositionSpalte)
        s.farbe = leer(deposition()) ? ZellFarbe::Fehlt : ZellFarbe::Eingabe;
    s.fett = zeile == 0 || summenZeile || ergebnisZeile;
    s.ausrichtung = ausrichtung(zeile, spalte == 1 || spalte == 4);
    return s;
}

ZellStil Bilanzseite::vergleichStil(int zeile, int spalte)
{
    ZellStil s;
    if (zeile == 5 && (spalte == 7 || spalte == 8))
        s.farbe = ZellFarbe::Summe;
    s.fett = zeile == 0 || (zeile == 5 && spalte >= 3);
    s.ausrichtung = ausrichtung(zeile, spalte == 1);
    return s;
}

ExportDatei Bilanzseite::Export(const QString& betriebsname, const QString& euNummer, int duengejahr) const
{
    ExportDatei d;
    d.titelwort = QStringLiteral("Stoffstrombilanz");
    d.betriebsname = betriebsname;
    d.duengejahr = duengejahr;
    d.euNummer = euNummer;
    d.abschnitt = QStringLiteral("Stoffstrombilanz");
    d.ergebnis = bilanz_;
    d.vergleich = vergleich_;
    return d;
}

QString StoffstromExportDateiname(const QString& euNummer, int duengejahr)
{
    return ExportDateiname(QStringLiteral("STSTR_"), euNummer, duengejahr);
}

bool Bilanzseite::bilanzZelleWaehlbar(int zeile, int spalte)
{
    return zeile == kDepositionZeile && spalte == kDepositionSpalte;
}

// ---------------------------------------------------------------------------

void BilanzseiteBerechnen(Bilanzseite& seite, const JahresLeser& lesen, int jahr, Bilanzwertmodus modus,
                          double nutzflaecheAusgewaehlt)
{
    seite.vorbereiten(modus);
    seite.flaecheSetzen(nutzflaecheAusgewaehlt);
    QString fehler;
    for (int index = 2; index >= 0; --index) {
        try {
            seite.schreibeJahr(lesen(jahr - index), index, nutzflaecheAusgewaehlt);
        } catch (const tv::DbError& e) {
            // Nothing of this year; a fault of the database usually fails
            // every year alike, so the first message is the one shown.
            if (fehler.isEmpty())
                fehler = e.text();
        }
    }
    seite.berechneBetriebsdurchschnitt();
    if (!fehler.isEmpty())
        HinweisOK(fehler);
}

void BilanzseiteBerechnen(Bilanzseite& seite, tv::DbConnection& con, qint64 betrieb, int jahr,
                          Bilanzwertmodus modus, double nutzflaecheAusgewaehlt)
{
    // One statement for the three years.
    JahresBilanzLeser leser(con, betrieb);
    BilanzseiteBerechnen(
        seite, [&](int j) { return leser.lesen(j); }, jahr, modus, nutzflaecheAusgewaehlt);
}

void BilanzseiteAktualisieren(Bilanzseite& seite, tv::DbConnection& con, tv::DbDataSet& dsJahr,
                              Bilanzwertmodus modus)
{
    const auto wert = [&dsJahr](const char* feld) -> tv::DbField& { return dsJahr.fieldByName(QLatin1String(feld)); };
    const qint64 betrieb = wert("BetriebsNr").asInteger();
    const int jahr = int(wert("Duengejahr").asInteger());
    JahresGveAktualisieren(con, dsJahr, betrieb, jahr);
    const double nutzflaeche =
        static_cast<double>(static_cast<long double>(wert("Ackerland").asFloat()) + wert("Gruenland").asFloat());
    BilanzseiteBerechnen(seite, con, betrieb, jahr, modus, nutzflaeche);
}

} // namespace Stoffstrom
