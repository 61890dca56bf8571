#pragma once

// Report pages as plain data. A report lays its pages out on a Seitenaufbau,
// which takes the print engine's calls (same names, same line-height rules,
// same pixel rounding) but only records what they would draw: texts with their
// millimetre positions and fonts, rules, boxes and pictures. The pages can then
// be checked without a paint device and drawn by the engine (Berichtsdruck.h).

#include "foundation/print/Druckausgabe.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tv {

struct Seitenschrift {
    int groesse = 8; // points
    bool fett = false;
    QString name;    // face
    bool operator==(const Seitenschrift&) const = default;
};

struct Seitentext {
    QString text;
    double x = 0.0; // mm; the page middle for Ausrichtung::SeiteMittig
    double y = 0.0; // mm, top of the text
    Ausrichtung ausrichtung = Ausrichtung::Links;
    double breite = 0.0; // clipping width in mm for Ausrichtung::LinksGeschnitten
    Seitenschrift schrift;
};

// Lines and boxes carry the pen width in mm they are drawn with.
struct Seitenlinie {
    double x1, y1, x2, y2;
    double stift;
};

struct Seitenrechteck {
    double x, y, breite, hoehe;
    double stift;
};

struct Seitenbild {
    QString datei;
    double x, y, breite;
};

struct Berichtsseite {
    std::vector<Seitentext> texte;
    std::vector<Seitenlinie> linien;
    std::vector<Seitenrechteck> rechtecke;
    std::vector<Seitenbild> bilder;
};

// The texts of a page as lines, top to bottom, each text left to right as
// `<place><x>[/<clip width>]@<size>[b]="<text>"` after the line's y in mm,
// e.g. `48.5: G9/79@9="Weizen" R149@9="10,0"` (mm to one decimal). Places: L left, G left and
// clipped, R right-aligned, M centred on x, Z centred on the page. For
// comparing pages with expected line lists.
QStringList Zeilenliste(const Berichtsseite& seite);

// The recording canvas. The geometry comes set up for the target (printer or
// preview metrics); the canvas starts as a fresh engine page does: 8 point
// "Tahoma", regular, thin pen. NeueSeite starts a further page and keeps font,
// pen and position, as the printer does.
class Seitenaufbau {
public:
    explicit Seitenaufbau(const DruckGeometrie& geometrie);

    void SetzeSchrift(int groesse, bool fett, const QString& name = {});
    void SetzeStift(double breite);

    void TextXY(const QString& text, double x, double y, double zeilenhoehe, double breite);
    void TextRechtsXY(const QString& text, double x, double y, double zeilenhoehe, double breite);
    void TextMittig(const QString& text, double x, double y, double zeilenhoehe);
    void TextZentriert(const QString& text, double y, double zeilenhoehe);
    void TextLinks(const QString& text, double x);
    void TextRechts(const QString& text, double x);
    void NaechsteZeileText(const QString& text);
    void NaechsteZeile();
    void Zeilenvorschub(int anzahl);
    double AktuelleY() const { return geo_.aktuelleY(); }
    bool SeitenumbruchNoetig() const { return geo_.seitenumbruchNoetig(); }

    void BildZeichnen(const QString& datei, double x, double y, double breite);
    void Rechteck(double x, double y, double breite, double hoehe);
    void HLinie(double x, double y, double laenge);
    void VLinie(double x, double y, double laenge);

    void NeueSeite();

    const Seitenschrift& Schrift() const { return schrift_; }
    const DruckGeometrie& Geometrie() const { return geo_; }
    const std::vector<Berichtsseite>& Seiten() const { return seiten_; }
    std::vector<Berichtsseite> NimmSeiten() { return std::move(seiten_); }

private:
    void text(const QString& text, double x);
    Berichtsseite& seite() { return seiten_.back(); }

    DruckGeometrie geo_;
    Seitenschrift schrift_;
    double stift_ = 0.0;
    double xMm_ = 0.0; // the current X as given, so a text is recorded where it was asked for
    std::vector<Berichtsseite> seiten_;
};

} // namespace tv
