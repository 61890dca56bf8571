#include "field_balance/Naehrstoffvergleich.h"

#include "field_balance/Flaechenbilanzbericht.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/core/Jahreswerte.h"
#include "foundation/core/Wertebereiche.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Rows of the comparison grid.
constexpr int kErstesVorjahr = 2; // "Vorjahr 5"
constexpr int kDuengejahrZeile = 7;
constexpr int kMittelZeile = 8;
// Hand edits are allowed for years before this one only.
constexpr int kErstesFestesJahr = 2018;

const QString kOhneFlaeche = OhneFlaecheText();

// A previous year's cell counts in the mean unless it is empty, "0" or "-".
bool zaehlt(const QString& text)
{
    const QString t = OhneSteuerzeichenRand(text);
    return !t.isEmpty() && t != QLatin1String("0") && t != kOhneFlaeche;
}

// A cell text read as a number with "," as decimal mark; empty when it is
// none.
std::optional<long double> zahlAusText(const QString& text)
{
    long double wert = 0;
    return tv::ZahlAusText(OhneSteuerzeichenRand(text), wert) ? std::optional<long double>(wert) : std::nullopt;
}

std::optional<int> jahrAusText(const QString& text)
{
    bool ok = false;
    const int jahr = OhneSteuerzeichenRand(text).toInt(&ok);
    return ok ? std::optional<int>(jahr) : std::nullopt;
}

QString datumAnfang(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")).left(6) : QString();
}

const char* const kZufuhrTexte[] = {
    "Mineraldünger",
    "Wirtschaftsdünger eigener Tierhaltung incl. Weidehaltung",
    "Aufnahme betriebsfremde Wirtschaftsdünger tier. Herkunft",
    "erworbendes Grobfutter für Wiederkäuer",
    "sonstige organische Düngemittel ² und sonstige Stoffe ³",
    "N-Bindung Leguminosen",
    "unvermeidliche Verluste/erforderliche Zuschläge",
    "Summe der Zufuhr",
    "Differenz zwischen Zufuhr und Abfuhr",
    "LF ohne Brache (ha)",
    "Differenz zwischen Zufuhr und Abfuhr (kg/ha)",
};
const char* const kAbfuhrTexte[] = {
    "Ernteprodukte incl. Weidehaltung Nichtwiederkäuer",
    "Abgabe tierischer Wirtschaftsdünger",
    "Grobfutteraufnahme Wiederkäuer incl. Weidehaltg.",
    "abgegebenes Grobfutter von der Grobfutterfläche",
    "", "", "",
    "Summe der Abfuhr",
    "", "", "",
};
const char* const kVergleichTexte[] = {
    "Vorjahr 5", "Vorjahr 4", "Vorjahr 3", "Vorjahr 2", "Vorjahr 1", "Düngejahr",
    "Durchschnittlicher betrieblicher Saldo je Jahr und Hektar",
};

} // namespace

Naehrstoffvergleich::Naehrstoffvergleich(const FlKopf& kopf)
    : duengejahr_(kopf.duengejahr)
{
    flaecheHinweis_ =
        FlaecheFehltHinweis(static_cast<double>(static_cast<long double>(kopf.ackerland) + kopf.gruenland));
    labelBetriebUndJahr_ = QStringLiteral("Betrieblicher Nährstoffvergleich für das Düngejahr %1").arg(kopf.duengejahr);
    lblBilanzeitraum_ = QStringLiteral("Bilanzierungszeitraum: ") + datumAnfang(kopf.beginn) + QLatin1Char('-')
                        + datumAnfang(kopf.ende);

    const QString n = QStringLiteral("N"), p = QStringLiteral("P"), k = QStringLiteral("K");
    const QString inKg = QStringLiteral("in kg");
    bilanz_.setzeText(0, 1, QStringLiteral("Zufuhr auf die Gesamtfläche"));
    bilanz_.setzeText(0, 5, QStringLiteral("Abfuhr von der Gesamtfläche"));
    for (const int s : {2, 6}) {
        bilanz_.setzeText(0, s, n);
        bilanz_.setzeText(0, s + 1, p);
        bilanz_.setzeText(0, s + 2, k);
        for (int i = 0; i < 3; ++i)
            bilanz_.setzeText(1, s + i, inKg);
    }
    for (int z = 2; z < kBilanzZeilen; ++z) {
        bilanz_.setzeText(z, 0, QStringLiteral("%1.").arg(z - 1));
        bilanz_.setzeText(z, 1, QString::fromUtf8(kZufuhrTexte[z - 2]));
        bilanz_.setzeText(z, 5, QString::fromUtf8(kAbfuhrTexte[z - 2]));
    }

    vergleich_.setzeText(0, 0, QStringLiteral("Bezugsjahr"));
    vergleich_.setzeText(0, 2, QStringLiteral("Stickstoff"));
    vergleich_.setzeText(0, 3, QStringLiteral("Phosphor"));
    vergleich_.setzeText(0, 4, QStringLiteral("Kalium"));
    vergleich_.setzeText(1, 2, QStringLiteral("Düngejahr und 2 Vorjahre"));
    vergleich_.setzeText(1, 3, QStringLiteral("Düngejahr und 5 Vorjahre"));
    vergleich_.setzeText(1, 4, QStringLiteral("Düngejahr und 5 Vorjahre"));
    for (int z = kErstesVorjahr; z <= kMittelZeile; ++z)
        vergleich_.setzeText(z, 0, QString::fromUtf8(kVergleichTexte[z - kErstesVorjahr]));
}

Naehrstoffvergleich::Naehrstoffvergleich(const FlKopf& kopf, const std::array<FlJahrEintrag, 6>& jahre)
    : Naehrstoffvergleich(kopf)
{
    for (int i = 0; i < 6; ++i)
        schreibeJahr(jahre[static_cast<std::size_t>(i)], 5 - i, kopf);
    MittelBerechnen();
}

void Naehrstoffvergleich::schreibeJahr(const FlJahrEintrag& jahr, int jahreZurueck, const FlKopf& kopf)
{
    if (jahr.stand == FlJahrEintrag::Stand::Fehler) {
        // Nothing of a failed year, so no figure of another year stands in
        // for it; the first message is the one shown.
        if (fehler_.isEmpty())
            fehler_ = jahr.fehler;
        return;
    }
    const int zeile = kDuengejahrZeile - jahreZurueck;
    const bool mitN = jahreZurueck < 3;
    if (jahr.stand == FlJahrEintrag::Stand::OhneJahr) {
        // No fertiliser year: "0", and every figure of the result grid 0.
        if (mitN)
            vergleich_.setzeText(zeile, 2, QStringLiteral("0"));
        vergleich_.setzeText(zeile, 3, QStringLiteral("0"));
        vergleich_.setzeText(zeile, 4, QStringLiteral("0"));
        if (jahreZurueck == 0)
            schreibeBilanz(FlJahresWerte{}, FlJahresBilanz{});
    } else {
        // Every year per hectare of its own area, as on its own result page;
        // the selected year's is the window's record.
        const FlJahresBilanz b = jahreZurueck == 0
                                     ? FlJahresBilanzBerechnen(jahr.werte, kopf.ackerland, kopf.gruenland)
                                     : FlJahresBilanzBerechnen(jahr.werte, jahr.ackerland, jahr.gruenland);
        // Without an area, "-": a year that does not count (and cuts off the
        // years before it), where a 0 per ha would flatter the mean. The
        // result grid keeps its figures beside the page's notice.
        const bool ohneFlaeche = FlaecheFehlt(b.NutzFlaecheOhneBrache);
        const auto jeHa = [ohneFlaeche](double wert) { return ohneFlaeche ? kOhneFlaeche : FormatZahl1(wert); };
        if (mitN)
            vergleich_.setzeText(zeile, 2, jeHa(b.DiffZuAbfuhrHa_N));
        vergleich_.setzeText(zeile, 3, jeHa(b.DiffZuAbfuhrHa_P));
        vergleich_.setzeText(zeile, 4, jeHa(b.DiffZuAbfuhrHa_K));
        if (jahreZurueck == 0)
            schreibeBilanz(jahr.werte, b);
    }
    vergleich_.setzeText(zeile, 1, QString::number(kopf.duengejahr - jahreZurueck));
}

void Naehrstoffvergleich::schreibeBilanz(const FlJahresWerte& w, const FlJahresBilanz& b)
{
    const auto zufuhr = [this](int z, double n, double p, double k) {
        bilanz_.setzeText(z, 2, GanzzahlText(n));
        bilanz_.setzeText(z, 3, GanzzahlText(p));
        bilanz_.setzeText(z, 4, GanzzahlText(k));
    };
    const auto abfuhr = [this](int z, double n, double p, double k) {
        bilanz_.setzeText(z, 6, GanzzahlText(n));
        bilanz_.setzeText(z, 7, GanzzahlText(p));
        bilanz_.setzeText(z, 8, GanzzahlText(k));
    };
    zufuhr(2, w.Mineral_N, w.Mineral_P, w.Mineral_K);
    abfuhr(2, w.HPKultur_N + w.NPKultur_N, w.HPKultur_P + w.NPKultur_P, w.HPKultur_K + w.NPKultur_K);
    zufuhr(3, w.ZufuhrTiere_N, w.ZufuhrTiere_P, w.ZufuhrTiere_K);
    abfuhr(3, w.AbfuhrTiere_N, w.AbfuhrTiere_P, w.AbfuhrTiere_K);
    zufuhr(4, w.OrgDung_N, w.OrgDung_P, w.OrgDung_K);
    abfuhr(4, w.TiereGF_N, w.TiereGF_P, w.TiereGF_K);
    zufuhr(5, w.GF_ZU_N, w.GF_ZU_P, w.GF_ZU_K);
    abfuhr(5, w.GF_AB_N, w.GF_AB_P, w.GF_AB_K);
    zufuhr(6, w.SonstDung_N, w.SonstDung_P, w.SonstDung_K);
    zufuhr(7, w.Leguminosen_N, 0, 0);
    zufuhr(8, w.Verlust_N, w.Verlust_P, w.Verlust_K);
    zufuhr(9, b.SummeZufuhr_N, b.SummeZufuhr_P, b.SummeZufuhr_K);
    abfuhr(9, b.SummeAfuhr_N, b.SummeAfuhr_P, b.SummeAfuhr_K);
    zufuhr(10, b.DiffZuAbfuhr_N, b.DiffZuAbfuhr_P, b.DiffZuAbfuhr_K);
    // The area as a whole number, as forms printed from it show it.
    bilanz_.setzeText(11, 3, GanzzahlText(b.NutzFlaecheOhneBrache));
    bilanz_.setzeText(12, 2, FormatZahl1(b.DiffZuAbfuhrHa_N));
    bilanz_.setzeText(12, 3, GanzzahlText(b.DiffZuAbfuhrHa_P));
    bilanz_.setzeText(12, 4, GanzzahlText(b.DiffZuAbfuhrHa_K));
}

QString Naehrstoffvergleich::lblMehrjaehrigerVergleich()
{
    return QStringLiteral(
        "Mehrjähriger betrieblicher Nährstoffvergleich, gleitender Mittelwert für Stickstoff, Phosphor und Kalium");
}

QString Naehrstoffvergleich::FussnoteKompost()
{
    return QStringLiteral("²  Wenn es sich um Komposte handelt, kann die zugeführte Menge an Gesamtstickstoff auf "
                          "drei Jahre aufgeteilt werden.");
}

QString Naehrstoffvergleich::FussnoteStoffe()
{
    return QStringLiteral(
        "³  Bodenhilfsstoffe, Kultursubstrate, Pflanzenhilfsmittel, Abfälle zur Beseitigung (§ 28 Absatz 2 oder 3 KrWG)");
}

void Naehrstoffvergleich::MittelBerechnen()
{
    // N over the selected year and up to two before it, P and K up to five;
    // a year that does not count cuts off every year before it. Computed in
    // the order N, P, K, each on its own.
    for (const int spalte : {2, 3, 4}) {
        // A selected year without area has no figure per hectare, so there
        // is no mean either.
        if (OhneSteuerzeichenRand(vergleich_.text(kDuengejahrZeile, spalte)) == kOhneFlaeche) {
            vergleich_.setzeText(kMittelZeile, spalte, kOhneFlaeche);
            continue;
        }
        const int frueheste = spalte == 2 ? kDuengejahrZeile - 2 : kErstesVorjahr;
        int von = kDuengejahrZeile;
        while (von > frueheste && zaehlt(vergleich_.text(von - 1, spalte)))
            --von;
        long double summe = 0;
        bool lesbar = true;
        for (int z = von; z <= kDuengejahrZeile && lesbar; ++z) {
            const std::optional<long double> wert = zahlAusText(vergleich_.text(z, spalte));
            lesbar = wert.has_value();
            summe += wert.value_or(0);
        }
        // A text that is no number leaves the mean empty: no old mean stays.
        vergleich_.setzeText(kMittelZeile, spalte,
                             lesbar ? FormatZahl1(summe / (kDuengejahrZeile - von + 1)) : QString());
    }
}

bool Naehrstoffvergleich::VergleichBearbeitbar(int zeile, int spalte) const
{
    const bool zelle = (spalte == 2 && (zeile == 5 || zeile == 6))
                       || ((spalte == 3 || spalte == 4) && zeile >= kErstesVorjahr && zeile <= 6);
    if (!zelle)
        return false;
    const std::optional<int> jahr = jahrAusText(vergleich_.text(zeile, 1));
    return jahr && *jahr < kErstesFestesJahr;
}

bool Naehrstoffvergleich::VergleichTextSetzen(int zeile, int spalte, const QString& text)
{
    if (!VergleichBearbeitbar(zeile, spalte))
        return false;
    vergleich_.setzeText(zeile, spalte, text);
    MittelBerechnen();
    return true;
}

ZellStil Naehrstoffvergleich::BilanzStil(int zeile, int spalte) const
{
    ZellStil stil;
    const bool zufuhrZahl = spalte >= 2 && spalte <= 4;
    const bool abfuhrZahl = spalte >= 6 && spalte <= 8;
    if ((zeile == 9 && (zufuhrZahl || abfuhrZahl)) || ((zeile == 10 || zeile == 12) && zufuhrZahl)
        || (zeile == 11 && spalte == 3))
        stil.farbe = ZellFarbe::Summe;
    stil.fett = zeile == 0 || (zeile == 9 && (spalte == 1 || spalte == 5)) || (zeile >= 10 && spalte == 1);
    if (zeile <= 1)
        stil.ausrichtung = ZellAusrichtung::Zentriert;
    else
        stil.ausrichtung = (spalte == 1 || spalte == 5) ? ZellAusrichtung::Links : ZellAusrichtung::Rechts;
    return stil;
}

ZellStil Naehrstoffvergleich::VergleichStil(int zeile, int spalte) const
{
    ZellStil stil;
    const QString text = OhneSteuerzeichenRand(vergleich_.text(zeile, spalte));
    if (zeile == kMittelZeile && spalte >= 2)
        // A mean that could not be computed, or that a year without area
        // does not have, is as missing as a year.
        stil.farbe = text.isEmpty() || text == kOhneFlaeche ? ZellFarbe::Fehlt : ZellFarbe::Summe;
    // A year that does not count in the means is flagged: no record ("0"),
    // no area or a typed "-", no figure.
    const bool jahrZelle = (spalte == 2 && zeile >= 5 && zeile <= kDuengejahrZeile)
                           || (spalte >= 3 && zeile >= kErstesVorjahr && zeile <= kDuengejahrZeile);
    if (jahrZelle && !zaehlt(text))
        stil.farbe = ZellFarbe::Fehlt;
    stil.fett = zeile == 0 || zeile == kMittelZeile;
    if (zeile <= 1)
        stil.ausrichtung = ZellAusrichtung::Zentriert;
    else if (spalte == 0)
        stil.ausrichtung = ZellAusrichtung::Links;
    else if (spalte == 1)
        stil.ausrichtung = ZellAusrichtung::Rechts;
    else
        stil.ausrichtung = ZellAusrichtung::Zentriert;
    return stil;
}

ExportDatei Naehrstoffvergleich::Export(const QString& betriebsname, const QString& euNummer) const
{
    return {QStringLiteral("Flaechenbilanz"), betriebsname, duengejahr_, euNummer, QStringLiteral("Flächenbilanz"),
            bilanz_, vergleich_};
}

FlRastertexte Naehrstoffvergleich::Rastertexte() const
{
    FlRastertexte r;
    for (int z = 0; z < bilanz_.zeilen(); ++z)
        r.bilanz.push_back(bilanz_.zeile(z));
    for (int z = 0; z < vergleich_.zeilen(); ++z)
        r.vergleich.push_back(vergleich_.zeile(z));
    return r;
}

QString FlExportDateiname(const QString& euNummer, int duengejahr)
{
    return ExportDateiname(QStringLiteral("FLBIL_"), euNummer, duengejahr);
}

Naehrstoffvergleich NaehrstoffvergleichBerechnen(tv::DbConnection& con, const FlKopf& kopf)
{
    return Naehrstoffvergleich(kopf, FlJahresAggregateLesen(con, kopf.betriebsNr, kopf.duengejahr, kopf.gfZuschlag));
}

bool VergleichTasteZulaessig(QChar zeichen)
{
    const char16_t c = zeichen.unicode();
    return (c >= u'0' && c <= u'9') || c == u',' || c == u'-' || c == 8 || c == 13;
}

bool VergleichTextZulaessig(const QString& text)
{
    // A difference per ha may be negative.
    return ZellZahlZulaessig(text, Wertart::Saldo);
}

int ZellTextX(ZellAusrichtung ausrichtung, int spaltenbreite, int textbreite)
{
    // Left margin 3, right margin 6 (but never left of the left one).
    return ZellTextVersatz(ausrichtung, spaltenbreite, textbreite, 3, 6);
}

int GridSchriftgroesse(int pixelsPerInch)
{
    const long double groesse = Dividiere(96, pixelsPerInch) * 10 + 0.01L;
    return std::max(static_cast<int>(std::trunc(groesse)), 6);
}
