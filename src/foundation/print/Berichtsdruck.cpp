/*
 * Replays recorded report pages as drawing calls on a TDruckausgabe and drives the two passes
 * every report goes through. SeiteZeichnen draws a page's rectangles, lines, pictures and texts in
 * that order, so later kinds lie over earlier ones. BerichtsseitenAusgeben either lays out every
 * page against the printer's metrics after its set-up dialog, or shows one preview window per page
 * and moves through the pages by the window's result code. BerichtDrucken creates one engine for
 * both passes and sets landscape on the shared printer before either pass measures a page.
 */
#include "foundation/print/Berichtsdruck.h"

#include "foundation/core/Dialogdienst.h"
#include "foundation/core/EigeneTools.h"
#include "foundation/print/Druckausgabe.h"

#include <QPageLayout>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace tv {

void SeiteZeichnen(TDruckausgabe& druck, const Berichtsseite& seite)
{
    for (const Seitenrechteck& r : seite.rechtecke) {
        druck.SetzeStift(Qt::black, Qt::SolidLine, r.stift);
        druck.Rechteck(r.x, r.y, r.breite, r.hoehe);
    }
    for (const Seitenlinie& l : seite.linien) {
        druck.SetzeStift(Qt::black, Qt::SolidLine, l.stift);
        // Equal y values make a horizontal line of length x2 - x1; anything else is drawn
        // vertically from x1, so x2 is not used there. Example: (10, 20)-(50, 20) gives HLinie(10,
        // 20, 40).
        if (l.y1 == l.y2)
            druck.HLinie(l.x1, l.y1, l.x2 - l.x1);
        else
            druck.VLinie(l.x1, l.y1, l.y2 - l.y1);
    }
    for (const Seitenbild& b : seite.bilder)
        druck.BildZeichnen(b.datei, b.x, b.y, b.breite);
    // Holds the last font set, so a run of texts in the same font calls SetzeSchrift once. Being
    // empty at the start, it makes the first text always set its font.
    std::optional<Seitenschrift> schrift;
    for (const Seitentext& t : seite.texte) {
        if (schrift != t.schrift) {
            druck.SetzeSchrift(t.schrift.groesse, t.schrift.fett, false, false, t.schrift.name);
            schrift = t.schrift;
        }
        switch (t.ausrichtung) {
        case Ausrichtung::Links:
            druck.TextXY(t.text, t.x, t.y, 0, 0);
            break;
        case Ausrichtung::LinksGeschnitten:
            // With a width of 0, TextXY falls back to unclipped left alignment.
            druck.TextXY(t.text, t.x, t.y, 0, t.breite);
            break;
        case Ausrichtung::SeiteMittig:
            // x is not used: the text is centred on the paper's width.
            druck.TextZentriert(t.text, t.y, 0);
            break;
        case Ausrichtung::MittigAufX:
            druck.TextMittig(t.text, t.x, t.y, 0);
            break;
        case Ausrichtung::RechtsBisX:
            druck.TextRechtsXY(t.text, t.x, t.y, 0, 0);
            break;
        }
    }
}

void BerichtsseitenAusgeben(TDruckausgabe& druck, const Berichtsvorlage& bericht, Ausgabemodus modus,
                            QWidget* eltern)
{
    if (modus == Ausgabemodus::Drucker) {
        if (!dialogdienst().druckerEinrichten(drucker(), eltern))
            return;
        // A printer that cannot be opened is reported by DruckerBeginnen itself.
        if (!druck.DruckerBeginnen())
            return;
        // Laid out with the metrics of the printer the dialog left.
        const std::vector<Berichtsseite> seiten = Druckseiten(bericht, druck.Geometrie());
        // NeueSeite comes before every page but the first, so no blank sheet comes before or
        // after.
        for (std::size_t i = 0; i < seiten.size(); ++i) {
            if (i > 0)
                druck.NeueSeite();
            SeiteZeichnen(druck, seiten[i]);
        }
        druck.DruckerBeenden();
        return;
    }
    int p = 1;
    // Going on from the last page ends the loop.
    while (p <= bericht.Seitenzahl()) {
        druck.VorschauBeginnen();
        SeiteZeichnen(druck, Vorschauseite(bericht, druck.Geometrie(), p));
        const int ergebnis = druck.VorschauZeigen();
        // A window closed without its buttons gives VorschauGeschlossen and, like OK, Nächster or
        // 0, goes on to the next page.
        if (ergebnis == TDruckausgabe::VorschauAbbrechen)
            break;
        if (ergebnis == TDruckausgabe::VorschauVoriger)
            p = std::max(1, p - 1);
        else
            ++p;
    }
}

void BerichtDrucken(const Berichtsvorlage& bericht, QWidget* eltern)
{
    // One engine serves both passes; each pass sets its geometry up again.
    TDruckausgabe druck(eltern);
    // Before any page is measured, so the preview pages are landscape too.
    drucker().setPageOrientation(QPageLayout::Landscape);
    if (FrageJaNein(QStringLiteral("Druckvorschau anzeigen?"))) {
        // Set before the preview pass because the geometry reads the factor when each preview page
        // is set up. Example: 600 dpi on the printer becomes 90 dpi on the preview.
        druck.SetzeVorschauFaktor(0.15);
        BerichtsseitenAusgeben(druck, bericht, Ausgabemodus::Vorschau, eltern);
        if (FrageJaNein(QStringLiteral("Jetzt ausdrucken?")))
            BerichtsseitenAusgeben(druck, bericht, Ausgabemodus::Drucker, eltern);
    } else {
        BerichtsseitenAusgeben(druck, bericht, Ausgabemodus::Drucker, eltern);
    }
}

} // namespace tv
