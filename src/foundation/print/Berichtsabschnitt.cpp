/*
 * Holds the report-printing helpers shared by all reports: table frames and headers, rows, sum
 * lines, the section loop with its page break, the two passes and the cover sheet.
 * AbschnittDrucken runs a section: it resets the run's totals and draws the header through
 * Abschnittsdruck::KopfDrucken. For each record it then calls the section's row printer and sum
 * callback and asks Umbruch whether to go on. Druckseiten and Vorschauseite each build their own
 * Seitenaufbau and Berichtslauf, let the Berichtsvorlage lay out pages, then take the finished
 * pages. All drawing goes through the run's one Seitenaufbau, so font, pen and current line left
 * by one helper carry into the next call.
 */
#include "foundation/print/Berichtsabschnitt.h"

#include "foundation/core/EigeneTools.h"
#include "foundation/core/Kontakt.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
// Family passed explicitly to SetzeSchrift; calls that omit it leave the family to Seitenaufbau.
const QString Tahoma = QStringLiteral("Tahoma");
}

QString Versionszeile()
{
    return QStringLiteral("Version 1.3 DB-Version 1");
}

QString LogoDatei()
{
    return QStringLiteral("LOGO_BEHOERDE_OHP.bmp");
}

void Tabellenrahmen(Seitenaufbau& seite, const std::vector<double>& spaltenlinien)
{
    seite.SetzeStift(0.4);
    // Width and height follow the corner, so the box ends at (290, 204); the rules below start at
    // x 6 with the same length 284, and each column rule runs 174 from y 30 down to 204.
    seite.Rechteck(6, 16, 284, 188);
    seite.HLinie(6, 30, 284);
    seite.HLinie(6, 46, 284);
    for (double x : spaltenlinien)
        seite.VLinie(x, 30, 174);
}

namespace {

// The first text with TextXY (it fixes the line height of the line), the
// others left-aligned on the same line.
void textzeile(Seitenaufbau& seite, const std::vector<Spaltentext>& texte, double y)
{
    // Only the first text uses TextXY and so fixes y; the rest go onto that line. An empty list
    // prints nothing and leaves the line where it was.
    bool erster = true;
    for (const Spaltentext& t : texte) {
        if (erster)
            seite.TextXY(t.text, t.x, y, 0, 0);
        else
            seite.TextLinks(t.text, t.x);
        erster = false;
    }
}

} // namespace

void Tabellenkopf(Berichtslauf& lauf, const Tabellenlayout& layout, const QString& titel)
{
    Seitenaufbau& s = lauf.seite;
    Tabellenrahmen(s, layout.spaltenlinien);
    s.SetzeSchrift(12, false, Tahoma);
    // TextXY fixes line y 18, so the centred farm text and the right-aligned report name land on
    // the same line.
    s.TextXY(QStringLiteral("Seite ") + QString::number(lauf.SeitenNr), 9, 18, 0, 0);
    s.TextZentriert(lauf.kopf.mitte, 18, 0);
    s.TextRechts(lauf.kopf.bericht, 288);
    s.SetzeSchrift(10, false, Tahoma);
    s.TextZentriert(titel, 23, 0);
    s.TextLinks(Versionszeile(), 9);
    textzeile(s, layout.ueberschriften, 32);
    // The units line omits the Tahoma argument.
    s.SetzeSchrift(10, false);
    textzeile(s, layout.einheiten, 40);
    // Feeds from the units line down to the first row; the default is 2.
    s.Zeilenvorschub(layout.vorschub);
    if (layout.zeilenschrift)
        s.SetzeSchrift(*layout.zeilenschrift, false);
}

void ZeileDrucken(Seitenaufbau& seite, const Tabellenzeile& zeile)
{
    for (const Zelle& z : zeile) {
        switch (z.art) {
        case Zelle::Art::Name:
            // Placing at AktuelleY keeps the current line while taking the line height from the
            // current font.
            seite.TextXY(z.text, z.x, seite.AktuelleY(), 0, z.breite);
            break;
        case Zelle::Art::Links:
            seite.TextLinks(z.text, z.x);
            break;
        case Zelle::Art::Rechts:
            seite.TextRechts(z.text, z.x);
            break;
        }
    }
    // Advances once per row, so even a row with no cells uses up one line.
    seite.NaechsteZeile();
}

QString GanzeZahl(double wert)
{
    // NaN and infinities print as "0".
    if (!std::isfinite(wert))
        return QStringLiteral("0");
    // nearbyint rounds halves to even; the integer has no negative zero.
    const double gerundet = std::clamp(std::nearbyint(wert), -9.0e18, 9.0e18);
    return QString::number(static_cast<long long>(gerundet));
}

void Summenzeile(Berichtslauf& lauf, const std::vector<Summenspalte>& spalten)
{
    Seitenaufbau& s = lauf.seite;
    s.SetzeSchrift(9, true);
    s.TextLinks(QStringLiteral("Summe"), 9);
    for (const Summenspalte& sp : spalten) {
        // at() throws std::out_of_range for an index outside 0..2.
        const double wert = lauf.summe.at(std::size_t(sp.index));
        // With 0 decimals, 12.5 prints "12"; otherwise FormatZahl formats with the given decimals.
        s.TextRechts(sp.dezimalen == 0 ? GanzeZahl(wert) : FormatZahl(sp.dezimalen, wert), sp.x);
    }
}

Abschnittsdruck::Abschnittsdruck(Berichtslauf& lauf, const Abschnitt& abschnitt)
    : lauf_(lauf)
    , abschnitt_(abschnitt)
{
}

void Abschnittsdruck::KopfDrucken(const QString& titel)
{
    // A custom header replaces Tabellenkopf completely; the layout's frame is then not drawn here.
    if (abschnitt_.kopf)
        abschnitt_.kopf(lauf_, titel);
    else
        Tabellenkopf(lauf_, abschnitt_.layout, titel);
}

bool Abschnittsdruck::Umbruch(const QString& titel)
{
    // Once the preview has cut the section, every later call returns false.
    if (beendet_)
        return false;
    // No break needed: the row printer goes on on the same page.
    if (!lauf_.seite.SeitenumbruchNoetig())
        return true;
    if (lauf_.vorschau()) {
        // The preview shows a section's first page only.
        beendet_ = true;
        return false;
    }
    // The new page comes first, then the number, then the header, so SeitenNr 3 becomes "Seite 4"
    // on the new page.
    lauf_.seite.NeueSeite();
    ++lauf_.SeitenNr;
    KopfDrucken(!titel.isEmpty()                           ? titel
                : !abschnitt_.fortsetzungstitel.isEmpty() ? abschnitt_.fortsetzungstitel
                                                          : abschnitt_.titel);
    return true;
}

void AbschnittDrucken(Berichtslauf& lauf, const Abschnitt& abschnitt)
{
    lauf.summe = {};
    // An empty section on paper returns before its header: no page, no sum line, SeitenNr
    // unchanged. Its totals were still reset.
    if (abschnitt.anzahl == 0 && !lauf.vorschau())
        return;
    Abschnittsdruck druck(lauf, abschnitt);
    druck.KopfDrucken(abschnitt.titel);
    for (std::size_t i = 0; i < abschnitt.anzahl; ++i) {
        // Both callbacks are optional; a missing one is skipped for every record.
        if (abschnitt.zeile)
            abschnitt.zeile(druck, i);
        if (abschnitt.summen) {
            const std::array<double, 3> s = abschnitt.summen(i);
            for (std::size_t k = 0; k < s.size(); ++k)
                lauf.summe[k] += s[k];
        }
        // False only in the preview after a break, and returning here also skips the sum line and
        // the SeitenNr step.
        if (!druck.Umbruch())
            return;
    }
    Summenzeile(lauf, abschnitt.summenzeile);
    // Counted in both modes; only paper also starts the next page.
    ++lauf.SeitenNr;
    if (!lauf.vorschau())
        lauf.seite.NeueSeite();
}

std::vector<Berichtsseite> Druckseiten(const Berichtsvorlage& bericht, const DruckGeometrie& geometrie)
{
    Seitenaufbau seite(geometrie);
    // Numbering starts at the report's ErsteSeitenNr and runs on across all pages of this pass.
    Berichtslauf lauf{seite, Ausgabemodus::Drucker, bericht.Kopf(), bericht.ErsteSeitenNr()};
    for (int p = 1; p <= bericht.Seitenzahl(); ++p) {
        bericht.SeiteAufbauen(lauf, p);
        if (p == 1)
            seite.NeueSeite(); // after the cover; the sections start their own pages
    }
    return seite.NimmSeiten();
}

Berichtsseite Vorschauseite(const Berichtsvorlage& bericht, const DruckGeometrie& geometrie, int p)
{
    Seitenaufbau seite(geometrie);
    // SeitenNr is p, so the header shows the preview page's own number.
    Berichtslauf lauf{seite, Ausgabemodus::Vorschau, bericht.Kopf(), p};
    bericht.SeiteAufbauen(lauf, p);
    // Only the first page built is returned; in this mode Umbruch ends a section rather than
    // starting another page.
    return std::move(seite.NimmSeiten().front());
}

void Zusammenfassungskopf(Berichtslauf& lauf, const QString& titel)
{
    Seitenaufbau& s = lauf.seite;
    s.SetzeStift(0.3);
    s.SetzeSchrift(12, false);
    s.TextXY(Versionszeile(), 8, 15, 0, 0);
    s.SetzeSchrift(12, true);
    // Bold from here on; "Seite", the centred text and the right-aligned name share line y 21.
    s.TextXY(QStringLiteral("Seite ") + QString::number(lauf.SeitenNr), 8, 21, 0, 0);
    s.TextZentriert(lauf.kopf.mitte, 21, 0);
    s.TextRechts(lauf.kopf.bericht, 288);
    s.TextXY(titel, 8, 27, 0, 0);
}

QString Rastertext(const std::vector<QStringList>& raster, int zeile, int spalte)
{
    // A negative or too large row or column gives an empty string; spalte is compared against the
    // QStringList's int size.
    if (zeile < 0 || std::size_t(zeile) >= raster.size() || spalte < 0 || spalte >= raster[std::size_t(zeile)].size())
        return {};
    return OhneSteuerzeichenRand(raster[std::size_t(zeile)].at(spalte));
}

QString Rastertext(const TextGitter& raster, int zeile, int spalte)
{
    // Range handling is left to TextGitter::text.
    return OhneSteuerzeichenRand(raster.text(zeile, spalte));
}

QString Datumstext(const QDate& datum)
{
    // Invalid and null dates both give an empty string.
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

Deckblatt DeckblattBetriebUndJahr(const Berichtskopf& k)
{
    Deckblatt b;
    b.duengejahr = QString::number(k.Duengejahr);
    b.beginn = Datumstext(k.BeginDuengejahr);
    b.ende = Datumstext(k.EndeDuengejahr);
    b.betriebsname = k.Betriebsname;
    b.euNummer = k.EU_NUMMER;
    b.plz = k.SitzPLZ;
    b.ort = k.SitzOrt;
    b.ortsteil = k.SitzOrtsTeil;
    b.strasse = k.SitzStrasse;
    b.telefon = k.SitzTelefon;
    b.email = k.SitzEmail;
    b.betriebsgroesse = FormatZahl2(k.Betriebsgroesse);
    b.ackerland = FormatZahl2(k.Ackerland);
    b.gruenland = FormatZahl2(k.Gruenland);
    b.brache = FormatZahl2(k.Brache);
    return b;
}

void DeckblattAufbauen(Seitenaufbau& s, const Deckblatt& b)
{
    const Kontakt& kontakt = KontaktDaten();
    s.SetzeSchrift(10, true, Tahoma);
    // Logo at logoX with width logoBreite; the institution name sits at x 12 on the same y 14.
    s.BildZeichnen(LogoDatei(), b.logoX, 14, b.logoBreite);
    s.TextXY(kontakt.institution, 12, 14, 0, 0);
    // The two small lines keep the line height of the 10-point name.
    s.SetzeSchrift(8, false, Tahoma);
    s.Zeilenvorschub(2);
    s.NaechsteZeileText(kontakt.anschrift);
    s.NaechsteZeileText(kontakt.email);

    s.SetzeSchrift(10, true, Tahoma);
    // These three lines have fixed y and do not depend on the line flow above.
    s.TextZentriert(b.zeile36, 36, 0);
    s.TextZentriert(b.zeile40, 40, 0);
    s.SetzeSchrift(14, true, Tahoma);
    s.TextZentriert(b.titel44, 44, 0);

    // From here on the lines follow the 10-point bold line height of
    // "Düngejahr"; the fixed y of the areas (130, 152) relies on it.
    s.SetzeSchrift(10, true);
    s.TextXY(QStringLiteral("Düngejahr"), 12, 55, 0, 0);
    // The year ends at x 82 on the "Düngejahr" line, as do the two dates below.
    s.TextRechts(b.duengejahr, 82);
    s.SetzeSchrift(8, true);
    s.Zeilenvorschub(2);
    s.TextLinks(QStringLiteral("von (Tag, Monat, Jahr)"), 12);
    s.TextRechts(b.beginn, 82);
    s.NaechsteZeile();
    s.TextLinks(QStringLiteral("bis (Tag, Monat, Jahr)"), 12);
    s.TextRechts(b.ende, 82);

    s.Zeilenvorschub(2);
    s.TextLinks(QStringLiteral("Name, Vorname bzw. Unternehmensbezeichnung (bei GbR Namen aller Gesellschafter)"), 12);
    s.NaechsteZeileText(b.betriebsname);
    s.NaechsteZeile();
    s.NaechsteZeileText(QStringLiteral("EU-Betriebsnummer:"));
    // The EU number goes on the label's line at x 48.
    s.TextLinks(b.euNummer, 48);

    s.Zeilenvorschub(2);
    s.TextLinks(QStringLiteral("Sitz des Unternehmens"), 12);
    s.NaechsteZeile();
    s.TextLinks(QStringLiteral("PLZ/Ort:"), 12);
    s.TextLinks(b.plz, 48);
    s.TextLinks(b.ort, 60);
    // Each pair takes a new line: label at x 12, value at x 60.
    const std::pair<QString, QString> sitz[] = {{QStringLiteral("Ortsteil:"), b.ortsteil},
                                                {QStringLiteral("Straße/Nr.:"), b.strasse},
                                                {QStringLiteral("Telefon/Fax:"), b.telefon},
                                                {QStringLiteral("E-Mail:"), b.email}};
    for (const auto& [beschriftung, wert] : sitz) {
        s.NaechsteZeile();
        s.TextLinks(beschriftung, 12);
        s.TextLinks(wert, 60);
    }

    s.Zeilenvorschub(2);
    s.TextLinks(QStringLiteral("Betriebsgröße (ha LF)"), 12);
    s.TextLinks(QStringLiteral("Ackerland (ha)"), 62);
    s.TextLinks(QStringLiteral("Grünland (ha)"), 112);
    s.TextLinks(QStringLiteral("Brache (ha)"), 162);
    s.NaechsteZeile();
    // Values are centred on their x at the fixed y 130, below the captions at 12, 62, 112 and 162.
    s.TextMittig(b.betriebsgroesse, 28, 130, 0);
    s.TextMittig(b.ackerland, 72, 130, 0);
    s.TextMittig(b.gruenland, 122, 130, 0);
    s.TextMittig(b.brache, 170, 130, 0);

    s.Zeilenvorschub(3);
    s.TextLinks(b.blocktitel, 12);
    s.Zeilenvorschub(2);
    s.TextLinks(b.blockLinks, 12);
    s.TextLinks(b.blockRechts, 112);
    s.TextMittig(b.blockLinksWert, 28, 152, 0);
    s.TextMittig(b.blockRechtsWert, 122, 152, 0);

    s.Zeilenvorschub(2);
    s.TextLinks(QStringLiteral("Bewirtschaftungsform:"), 12);
    s.TextLinks(b.bewirtschaftung, 60);

    // The closing block sits at absolute y 184, whatever the flow above ended at.
    s.TextXY(QStringLiteral("Datum der Erstellung:"), 12, 184, 0, 0);
    s.TextLinks(b.erstellungsdatum, 60);
    s.TextXY(QStringLiteral("Datum, Unterschrift"), 160, 184, 0, 0);
    s.SetzeStift(0.3);
    // Signature rule from x 192 at y 188, 86 long, so it ends at 278.
    s.HLinie(192, 188, 86);
    s.SetzeSchrift(8, false, Tahoma);
    // The version line closes the sheet in 8 point at y 190.
    s.TextXY(Versionszeile(), 12, 190, 0, 0);
}

} // namespace tv
