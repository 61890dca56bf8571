#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPrinter;
class QWidget;
class TVorschauForm;

namespace tv {

// The one printer of the program. Reports set its orientation, the printer
// set-up dialog edits it, the engine prints on it. Without an installed
// printer Qt makes it a PDF printer; tests set PDF output with a file name.
QPrinter& drucker();

// Reports break the page after the row whose end passes this line.
constexpr double SeitenumbruchMm = 199.0;
// Resolution of the screen the preview fonts are measured for.
constexpr int BildschirmDpi = 96;

// Printer device metrics, all in device pixels.
struct Druckermetrik {
    int dpiX = 0;
    int dpiY = 0;
    int seiteBreite = 0; // physical page
    int seiteHoehe = 0;
    int druckBreite = 0; // printable area
    int druckHoehe = 0;
    int versatzX = 0; // unprintable margin left and top
    int versatzY = 0;

    static Druckermetrik von(const QPrinter& drucker);
    bool operator==(const Druckermetrik&) const = default;
};

// How the current text is placed relative to the current X.
enum class Ausrichtung {
    Links = 1,            // starts at X
    LinksGeschnitten = 2, // starts at X, clipped to the column width
    SeiteMittig = 3,      // centred on the page (X is the page middle)
    MittigAufX = 4,       // centred on X
    RechtsBisX = 5,       // ends at X
};

// Where one text goes on the device.
struct TextPlatz {
    QPoint obenLinks;     // top-left of the text, device pixels
    bool geschnitten = false;
    QRect schnitt;        // clip rectangle when geschnitten
};

// The millimetre geometry of the engine: page set-up, conversions, the
// current line and the page-break decision. Plain arithmetic, so reports and
// tests can reason about positions without a paint device.
class DruckGeometrie {
public:
    // Page set-up. On the printer nothing is scaled and texts, lines and
    // pictures are moved by the unprintable margins so that millimetres count
    // from the paper's edge; on the preview every metric is scaled by
    // `vorschauFaktor` when it lies within 0.1 and 10.0.
    void einrichten(const Druckermetrik& drucker, bool aufDrucker, double vorschauFaktor);

    const Druckermetrik& metrik() const { return m_; }
    bool aufDrucker() const { return aufDrucker_; }
    double seitenverhaeltnis() const { return verhaeltnis_; } // height / width
    double pixelProMmX() const { return proMmX_; }
    double pixelProMmY() const { return proMmY_; }
    double schriftSkala() const { return schriftSkala_; }
    // Resolution the font heights are computed for: the printer's, or the
    // screen's on the preview page.
    int schriftDpi() const { return aufDrucker_ ? m_.dpiY : BildschirmDpi; }
    // Size of the white preview page.
    QSize vorschauGroesse() const;

    int mmZuPixelX(double mm) const;
    int mmZuPixelY(double mm) const;
    int stiftPixel(double breiteMm) const { return mmZuPixelX(breiteMm); }
    // Font size in points after the preview scaling.
    int schriftPunkte(int groesse) const;
    // Font height in pixels of a point size (scaled as above).
    int schriftPixel(int groesse) const;

    // Height of the current font in pixels; feeds the automatic line height.
    void setzeSchriftPixel(int pixel) { schriftPixel_ = pixel; }
    int aktuelleSchriftPixel() const { return schriftPixel_; }
    // A line height of 0 or less mm means 1.2 x the current font height.
    int zeilenhoehePixel(double zeilenhoeheMm) const;

    // The position set-ups of the text operations (same names, lower case).
    void textXY(double x, double y, double zeilenhoehe, double breite);
    void textRechtsXY(double x, double y, double zeilenhoehe, double breite);
    void textMittig(double x, double y, double zeilenhoehe);
    void textZentriert(double y, double zeilenhoehe);
    void textLinks(double x);
    void textRechts(double x);
    void naechsteZeile(int anzahl = 1) { y_ += anzahl * zeilenhoehe_; }

    int x() const { return x_; }
    int y() const { return y_; }
    int zeilenhoehe() const { return zeilenhoehe_; }
    int spaltenbreite() const { return spaltenbreite_; }
    Ausrichtung ausrichtung() const { return ausrichtung_; }
    double aktuelleY() const;
    bool seitenumbruchNoetig() const { return aktuelleY() > SeitenumbruchMm; }

    // Where a text of the given size goes with the current position and
    // alignment, already moved by the printer margins.
    TextPlatz textPlatz(int textBreite, int textHoehe) const;
    // A page point in pixels moved by the printer margins (never below 0).
    QPoint geraetepunkt(int x, int y) const;
    QPoint geraetepunktMm(double x, double y) const { return geraetepunkt(mmZuPixelX(x), mmZuPixelY(y)); }

private:
    void position(double x, double y, double zeilenhoehe, double breite);

    Druckermetrik m_;
    bool aufDrucker_ = true;
    double verhaeltnis_ = 0.0;
    double proMmX_ = 0.0;
    double proMmY_ = 0.0;
    double schriftSkala_ = 1.0;
    int schriftPixel_ = 0;
    int x_ = 0;
    int y_ = 0;
    int zeilenhoehe_ = 0;
    int spaltenbreite_ = 0;
    Ausrichtung ausrichtung_ = Ausrichtung::Links;
};

// Font family for a face name: "Tahoma" is registered from the wine font
// files on first use when the system does not know it, and falls back to
// "DejaVu Sans" without them.
QString Schriftfamilie(const QString& name);

// Screen print of a window: printer set-up dialog, then the window's image on
// one landscape page with `auszublenden` (the print button) hidden while the
// image is taken. False when cancelled or when the printer failed.
bool Bildschirmdruck(QWidget& fenster, QWidget* auszublenden);

} // namespace tv

// Page output in millimetres from the paper's top-left edge, to the printer
// or to a preview page. Reports own the page loop:
//   preview: per page VorschauBeginnen, drawing, VorschauZeigen;
//   printer: DruckerBeginnen, pages separated by NeueSeite, DruckerBeenden.
// Positions, line height and alignment persist across calls until changed.
class TDruckausgabe {
public:
    explicit TDruckausgabe(QWidget* eigentuemer = nullptr);
    ~TDruckausgabe();
    TDruckausgabe(const TDruckausgabe&) = delete;
    TDruckausgabe& operator=(const TDruckausgabe&) = delete;

    // Result codes of VorschauZeigen.
    static constexpr int VorschauOK = 1;
    static constexpr int VorschauGeschlossen = 2; // closed by the window's close button
    static constexpr int VorschauAbbrechen = 3;
    static constexpr int VorschauVoriger = 33;
    static constexpr int VorschauNaechster = 34;

    void SetzeVorschauFaktor(double faktor) { vorschauFaktor_ = faktor; }
    double VorschauFaktor() const { return vorschauFaktor_; }

    // Page set-up on the printer and begin of the print document. False (after
    // a notice) when the printer cannot be opened.
    bool DruckerBeginnen();
    void NeueSeite();
    // Ends the print document; the pages go to the printer.
    void DruckerBeenden();

    // A new white preview page in a new preview window.
    void VorschauBeginnen();
    // Shows the preview window modally, frees it and returns its result:
    // VorschauOK, VorschauAbbrechen, VorschauVoriger, VorschauNaechster, or
    // VorschauGeschlossen; 0 without a preview page.
    int VorschauZeigen();
    // The preview page drawn so far (null outside a preview).
    const QImage& Vorschauseite() const { return seite_; }

    // Draws on any paint device as on a printer with the given metrics (no
    // scaling, margins subtracted); the printer path uses it, tests draw into
    // images of known resolution through it. Ends with GeraetBeenden.
    bool GeraetBeginnen(QPaintDevice& geraet, const tv::Druckermetrik& metrik);
    void GeraetBeenden();

    void SetzeSchrift(int groesse, bool fett, bool kursiv, bool unterstrichen, const QString& name,
                      const QColor& farbe = Qt::black);
    void SetzeStift(const QColor& farbe, Qt::PenStyle stil, double breite);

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
    // True when the current line has passed the reports' page-break line.
    bool SeitenumbruchNoetig() const { return geo_.seitenumbruchNoetig(); }

    void BildZeichnen(const QString& datei, double x, double y, double breite);
    void Rechteck(double x, double y, double breite, double hoehe);
    void HLinie(double x, double y, double laenge);
    void VLinie(double x, double y, double laenge);

    // Draws an image (a window's picture) at the top-left of the printable
    // area, at its size on screen (bildDpi) and shrunk to fit when larger.
    void FensterbildZeichnen(const QImage& bild, double bildDpi);

    const tv::DruckGeometrie& Geometrie() const { return geo_; }
    const QFont& Schrift() const { return schrift_; }

private:
    void seiteEinrichten(const tv::Druckermetrik& metrik, bool aufDrucker);
    bool malerBeginnen(QPaintDevice& geraet);
    void malerBeenden();
    void grundzustand();
    void druckeText(const QString& text);
    void linie(double x1, double y1, double x2, double y2);

    QWidget* eigentuemer_;
    double vorschauFaktor_ = 0.15;
    tv::DruckGeometrie geo_;
    QPainter maler_;
    bool druckerAktiv_ = false;
    QFont schrift_;
    QColor schriftFarbe_ = Qt::black;
    QPen stift_;
    QPointer<TVorschauForm> vorschau_; // also gone when its parent window goes
    QImage seite_;
};
