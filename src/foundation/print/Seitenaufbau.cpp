/*
 * Records report pages as data. Each text call first lets the copied DruckGeometrie set position,
 * line height and alignment as the engine would, then stores the text on the last page with its
 * millimetre x, the geometry's current y, alignment, clip width and font. Lines, boxes and
 * pictures are stored with the pen width set last. NeueSeite appends a page and leaves geometry,
 * font and pen untouched. Zeilenliste turns one page's texts into sorted lines for comparison.
 */
#include "foundation/print/Seitenaufbau.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tv {

namespace {

// Blank and control characters at either end do not count as text; the engine
// draws nothing for such a text, so nothing is recorded either.
bool istLeer(const QString& text)
{
    // Every character must be at or below the space code, so an empty text also counts as blank.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0x20; });
}

QString mm(double wert)
{
    // A tenth of a millimetre tells the lines of a page apart and hides the
    // rounding to device pixels.
    QString s = QString::number(wert, 'f', 1);
    // Strips trailing zeros and then a bare point, e.g. "48.50" gives "48.5" and "10.0" gives
    // "10."; the point check stops the chop before "10" loses its zero.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s;
}

QString platz(const Seitentext& t)
{
    switch (t.ausrichtung) {
    case Ausrichtung::Links:
        return QStringLiteral("L") + mm(t.x);
    case Ausrichtung::LinksGeschnitten:
        return QStringLiteral("G") + mm(t.x) + QLatin1Char('/') + mm(t.breite);
    case Ausrichtung::SeiteMittig:
        return QStringLiteral("Z");
    case Ausrichtung::MittigAufX:
        return QStringLiteral("M") + mm(t.x);
    case Ausrichtung::RechtsBisX:
        return QStringLiteral("R") + mm(t.x);
    }
    return {};
}

} // namespace

QStringList Zeilenliste(const Berichtsseite& seite)
{
    // Texts closer than a hundredth of a millimetre stand on one line.
    std::map<long, std::vector<const Seitentext*>> zeilen;
    // The key is y in hundredths, rounded, so 48.504 and 48.496 both land on 4850; the ordered map
    // then yields lines top to bottom.
    for (const Seitentext& t : seite.texte)
        zeilen[std::lround(t.y * 100.0)].push_back(&t);
    QStringList ergebnis;
    for (auto& [y, texte] : zeilen) {
        // A stable sort keeps the recording order of texts with the same x.
        std::stable_sort(texte.begin(), texte.end(),
                         [](const Seitentext* a, const Seitentext* b) { return a->x < b->x; });
        QString zeile = mm(y / 100.0) + QLatin1Char(':');
        for (const Seitentext* t : texte) {
            // A 9 point bold text placed left at 12 mm reads L12@9b="…".
            zeile += QLatin1Char(' ') + platz(*t) + QLatin1Char('@') + QString::number(t->schrift.groesse)
                     + (t->schrift.fett ? QStringLiteral("b") : QString()) + QStringLiteral("=\"") + t->text
                     + QLatin1Char('"');
        }
        ergebnis << zeile;
    }
    return ergebnis;
}

Seitenaufbau::Seitenaufbau(const DruckGeometrie& geometrie)
    : geo_(geometrie)
{
    schrift_ = {8, false, QStringLiteral("Tahoma")};
    // The font height feeds the automatic line height, so it must match the starting font before
    // any text is placed.
    geo_.setzeSchriftPixel(geo_.schriftPixel(schrift_.groesse));
    // One empty page exists from the start, so seite() always has a last page.
    seiten_.emplace_back();
}

void Seitenaufbau::SetzeSchrift(int groesse, bool fett, const QString& name)
{
    schrift_.groesse = groesse;
    schrift_.fett = fett;
    // An empty name keeps the previous face.
    if (!name.isEmpty())
        schrift_.name = name;
    geo_.setzeSchriftPixel(geo_.schriftPixel(groesse));
}

void Seitenaufbau::SetzeStift(double breite)
{
    stift_ = breite;
}

void Seitenaufbau::text(const QString& text, double x)
{
    // Stored before the blank check, so a later NaechsteZeileText continues at this x even when
    // nothing was recorded.
    xMm_ = x;
    if (istLeer(text))
        return;
    Seitentext t;
    t.text = text;
    t.x = x;
    t.y = geo_.aktuelleY();
    t.ausrichtung = geo_.ausrichtung();
    // Converts the geometry's column width in pixels back to mm; 0 when the geometry has no scale.
    t.breite = geo_.pixelProMmX() != 0.0 ? geo_.spaltenbreite() / geo_.pixelProMmX() : 0.0;
    t.schrift = schrift_;
    seite().texte.push_back(std::move(t));
}

void Seitenaufbau::TextXY(const QString& t, double x, double y, double zeilenhoehe, double breite)
{
    geo_.textXY(x, y, zeilenhoehe, breite);
    text(t, x);
}

void Seitenaufbau::TextRechtsXY(const QString& t, double x, double y, double zeilenhoehe, double breite)
{
    geo_.textRechtsXY(x, y, zeilenhoehe, breite);
    text(t, x);
}

void Seitenaufbau::TextMittig(const QString& t, double x, double y, double zeilenhoehe)
{
    geo_.textMittig(x, y, zeilenhoehe);
    text(t, x);
}

void Seitenaufbau::TextZentriert(const QString& t, double y, double zeilenhoehe)
{
    geo_.textZentriert(y, zeilenhoehe);
    // The centred text's x is the page middle the geometry computed, converted back to mm.
    text(t, geo_.pixelProMmX() != 0.0 ? geo_.x() / geo_.pixelProMmX() : 0.0);
}

void Seitenaufbau::TextLinks(const QString& t, double x)
{
    geo_.textLinks(x);
    text(t, x);
}

void Seitenaufbau::TextRechts(const QString& t, double x)
{
    geo_.textRechts(x);
    text(t, x);
}

void Seitenaufbau::NaechsteZeileText(const QString& t)
{
    geo_.naechsteZeile();
    // Moves down one line height and reuses the x given last.
    text(t, xMm_);
}

void Seitenaufbau::NaechsteZeile()
{
    geo_.naechsteZeile();
}

void Seitenaufbau::Zeilenvorschub(int anzahl)
{
    geo_.naechsteZeile(anzahl);
}

void Seitenaufbau::BildZeichnen(const QString& datei, double x, double y, double breite)
{
    seite().bilder.push_back({datei, x, y, breite});
}

void Seitenaufbau::Rechteck(double x, double y, double breite, double hoehe)
{
    seite().rechtecke.push_back({x, y, breite, hoehe, stift_});
}

void Seitenaufbau::HLinie(double x, double y, double laenge)
{
    seite().linien.push_back({x, y, x + laenge, y, stift_});
}

void Seitenaufbau::VLinie(double x, double y, double laenge)
{
    seite().linien.push_back({x, y, x, y + laenge, stift_});
}

void Seitenaufbau::NeueSeite()
{
    seiten_.emplace_back();
}

} // namespace tv
