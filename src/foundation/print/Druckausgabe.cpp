/*
 * Draws report text, lines, frames and pictures, placed in millimetres, on either the shared
 * printer or an in-memory preview page. DruckGeometrie holds the page metrics (scaled by the
 * preview factor for a preview), converts millimetres and point sizes to device pixels and keeps
 * the current text position and alignment. TDruckausgabe owns a QPainter with the current font and
 * pen and routes every drawing call through that geometry. A pass starts with DruckerBeginnen,
 * VorschauBeginnen or GeraetBeginnen, which set the geometry up and reset font and pen, and ends
 * with DruckerBeenden, VorschauZeigen or GeraetBeenden; while no painter is active, drawing calls
 * do nothing. The single QPrinter lives as long as the application and keeps its settings from
 * pass to pass.
 */
#include "foundation/print/Druckausgabe.h"

#include "foundation/core/Dialogdienst.h"
#include "foundation/print/Bilddatei.h"
#include "foundation/print/DruckVorschauUnit.h"
#include "foundation/core/EigeneTools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPolygon>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Halves to even, the rounding of every millimetre conversion.
int runde(double wert)
{
    // Example: 2.5 gives 2, 3.5 gives 4, in the default rounding mode.
    return static_cast<int>(std::lrint(wert));
}

// Points to pixels as the platform's font sizes do: exact halves away from 0.
int mulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits so that large sizes do not overflow before the division.
    // Example: mulDiv(10, 600, 72) = (6000 + 36) / 72 = 83; mulDiv(3, 12, 72) = 72 / 72 = 1, a
    // half rounded up.
    const long long p = static_cast<long long>(a) * b;
    const long long h = c / 2;
    return static_cast<int>(p >= 0 ? (p + h) / c : (p - h) / c);
}

// Blank and control characters at either end do not count as text.
bool istLeer(const QString& text)
{
    // An empty string also counts as blank, so it draws nothing.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0x20; });
}

// A preview page larger than this is not allocated (factor 10 at printer
// resolution would ask for gigabytes); the preview then stays empty.
constexpr qint64 MaxVorschauPixel = 64LL * 1024 * 1024;

} // namespace

namespace tv {

namespace {
// Created on the first call to drucker() and deleted by the post routine.
QPrinter* einDrucker = nullptr;
void druckerFreigeben()
{
    delete einDrucker;
    einDrucker = nullptr;
}
} // namespace

QPrinter& drucker()
{
    if (!einDrucker) {
        einDrucker = new QPrinter(QPrinter::HighResolution);
        // Freed with the application, while the print plugins still exist.
        qAddPostRoutine(druckerFreigeben);
    }
    return *einDrucker;
}

Druckermetrik Druckermetrik::von(const QPrinter& drucker)
{
    // paperRect is the whole sheet and pageRect the printable area, both in device pixels; the
    // offset between them is what geraetepunkt takes off, because printer drawing starts at the
    // printable area's corner.
    const QRectF papier = drucker.paperRect(QPrinter::DevicePixel);
    const QRectF druckbereich = drucker.pageRect(QPrinter::DevicePixel);
    Druckermetrik m;
    m.dpiX = drucker.logicalDpiX();
    m.dpiY = drucker.logicalDpiY();
    m.seiteBreite = qRound(papier.width());
    m.seiteHoehe = qRound(papier.height());
    m.druckBreite = qRound(druckbereich.width());
    m.druckHoehe = qRound(druckbereich.height());
    m.versatzX = qRound(druckbereich.left() - papier.left());
    m.versatzY = qRound(druckbereich.top() - papier.top());
    return m;
}

void DruckGeometrie::einrichten(const Druckermetrik& drucker, bool aufDrucker, double vorschauFaktor)
{
    m_ = drucker;
    aufDrucker_ = aufDrucker;
    // Height / width of the paper; 0 for a width of 0, which BerechneSeitenLayout treats as no
    // layout.
    verhaeltnis_ = drucker.seiteBreite != 0 ? double(drucker.seiteHoehe) / drucker.seiteBreite : 0.0;
    // A factor outside 0.1 to 10, and every printer pass, keeps the printer's own resolution.
    // Example: factor 0.15 turns 600 dpi into 90 and a page 7016 pixels wide into 1052.
    if (!aufDrucker && vorschauFaktor >= 0.1 && vorschauFaktor <= 10.0) {
        for (int* wert : {&m_.dpiX, &m_.dpiY, &m_.seiteBreite, &m_.seiteHoehe, &m_.druckBreite, &m_.druckHoehe,
                          &m_.versatzX, &m_.versatzY})
            *wert = runde(*wert * vorschauFaktor);
    }
    // Example: 600 dpi gives 23.62 pixels per millimetre.
    proMmX_ = m_.dpiX / 25.4;
    proMmY_ = m_.dpiY / 25.4;
    // The preview page is drawn with screen-sized fonts; this scale makes a
    // point on the preview as tall, relative to the page, as on paper.
    schriftSkala_ = aufDrucker ? 1.0 : double(m_.dpiY) / BildschirmDpi;
}

QSize DruckGeometrie::vorschauGroesse() const
{
    const int hoehe = m_.seiteHoehe;
    // Works out to seiteBreite; with a height of 0 the size is 0 x 0, and VorschauBeginnen
    // allocates no page.
    const int breite = m_.seiteHoehe != 0 ? runde(double(hoehe) * m_.seiteBreite / m_.seiteHoehe) : 0;
    return {breite, hoehe};
}

int DruckGeometrie::mmZuPixelX(double mm) const
{
    return runde(mm * proMmX_);
}

int DruckGeometrie::mmZuPixelY(double mm) const
{
    return runde(mm * proMmY_);
}

int DruckGeometrie::schriftPunkte(int groesse) const
{
    return runde(groesse * schriftSkala_);
}

int DruckGeometrie::schriftPixel(int groesse) const
{
    // Points to pixels at schriftDpi(), then made positive. Example: 10 points at a scale of 1
    // with schriftDpi() at 600 gives 83 pixels.
    return std::abs(mulDiv(schriftPunkte(groesse), schriftDpi(), 72));
}

int DruckGeometrie::zeilenhoehePixel(double zeilenhoeheMm) const
{
    // A height of 0 or less means 1.2 times the current font's pixel height. Example: 83 gives
    // 100.
    if (zeilenhoeheMm <= 0.0)
        return runde(std::abs(schriftPixel_) * 1.2);
    return mmZuPixelY(zeilenhoeheMm);
}

void DruckGeometrie::position(double x, double y, double zeilenhoehe, double breite)
{
    x_ = mmZuPixelX(x);
    y_ = mmZuPixelY(y);
    zeilenhoehe_ = zeilenhoehePixel(zeilenhoehe);
    // A column width only for breite > 0; 0 means the text is not clipped.
    spaltenbreite_ = breite > 0.0 ? mmZuPixelX(breite) : 0;
}

void DruckGeometrie::textXY(double x, double y, double zeilenhoehe, double breite)
{
    position(x, y, zeilenhoehe, breite);
    ausrichtung_ = breite > 0.0 ? Ausrichtung::LinksGeschnitten : Ausrichtung::Links;
}

void DruckGeometrie::textRechtsXY(double x, double y, double zeilenhoehe, double breite)
{
    // The width is stored, but right alignment never clips.
    position(x, y, zeilenhoehe, breite);
    ausrichtung_ = Ausrichtung::RechtsBisX;
}

void DruckGeometrie::textMittig(double x, double y, double zeilenhoehe)
{
    position(x, y, zeilenhoehe, 0.0);
    ausrichtung_ = Ausrichtung::MittigAufX;
}

void DruckGeometrie::textZentriert(double y, double zeilenhoehe)
{
    y_ = mmZuPixelY(y);
    zeilenhoehe_ = zeilenhoehePixel(zeilenhoehe);
    spaltenbreite_ = 0;
    ausrichtung_ = Ausrichtung::SeiteMittig;
    // The middle of the paper, not of the printable area; geraetepunkt takes off the offset later.
    x_ = m_.seiteBreite / 2;
}

void DruckGeometrie::textLinks(double x)
{
    ausrichtung_ = Ausrichtung::Links;
    // y_ and the line height stay as they are, so the text goes on the current line.
    x_ = mmZuPixelX(x);
}

void DruckGeometrie::textRechts(double x)
{
    ausrichtung_ = Ausrichtung::RechtsBisX;
    x_ = mmZuPixelX(x);
}

double DruckGeometrie::aktuelleY() const
{
    // Back from pixels to millimetres; 0 before any metrics are set.
    return proMmY_ != 0.0 ? y_ / proMmY_ : 0.0;
}

QPoint DruckGeometrie::geraetepunkt(int x, int y) const
{
    if (!aufDrucker_)
        return {x, y};
    // Points in the unprintable margin end up on the edge. Example: offset 100: x 50 gives 0, x
    // 300 gives 200.
    return {std::max(0, x - m_.versatzX), std::max(0, y - m_.versatzY)};
}

TextPlatz DruckGeometrie::textPlatz(int textBreite, int textHoehe) const
{
    TextPlatz platz;
    int links = x_;
    switch (ausrichtung_) {
    case Ausrichtung::Links:
        break;
    case Ausrichtung::LinksGeschnitten:
        // The clip is set only when the text is wider than its column; it spans the column's width
        // and the text's height.
        if (textBreite > spaltenbreite_) {
            platz.geschnitten = true;
            const QPoint a = geraetepunkt(x_, y_);
            const QPoint b = geraetepunkt(x_ + spaltenbreite_, y_ + textHoehe);
            platz.schnitt = QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
        }
        break;
    case Ausrichtung::SeiteMittig:
    case Ausrichtung::MittigAufX:
        // Half the text width to the left of x_, but not past 0. Example: x_ 500, text 300 wide:
        // left edge at 350.
        links = std::max(0, x_ - textBreite / 2);
        break;
    case Ausrichtung::RechtsBisX:
        links = std::max(0, x_ - textBreite);
        break;
    }
    platz.obenLinks = geraetepunkt(links, y_);
    return platz;
}

QString Schriftfamilie(const QString& name)
{
    // Only Tahoma is replaced; any other name is passed through.
    if (name.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) != 0)
        return name;
    // The static lambda runs once; its result holds for the rest of the program.
    static const QString familie = [] {
        const QString tahoma = QStringLiteral("Tahoma");
        auto bekannt = [&] { return QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive); };
        if (bekannt())
            return tahoma;
        // Debian ships the face with wine, where fontconfig does not look.
        for (const char* datei : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            if (QFileInfo::exists(QLatin1String(datei)))
                QFontDatabase::addApplicationFont(QLatin1String(datei));
        }
        return bekannt() ? tahoma : QStringLiteral("DejaVu Sans");
    }();
    return familie;
}

bool Bildschirmdruck(QWidget& fenster, QWidget* auszublenden)
{
    QPrinter& p = drucker();
    // A declined dialog returns false before anything is hidden.
    if (!dialogdienst().druckerEinrichten(p, &fenster))
        return false;
    // Remembered so that only a widget that was shown is shown again.
    const bool warSichtbar = auszublenden && !auszublenden->isHidden();
    if (auszublenden)
        auszublenden->hide();
    // Set after the dialog, so landscape applies whatever the dialog chose.
    p.setPageOrientation(QPageLayout::Landscape);
    // Taken after hiding, so the hidden widget is missing from the image.
    const QImage bild = fenster.grab().toImage();
    bool ok = false;
    {
        // The scope ends the engine before the hidden widget is shown again.
        TDruckausgabe druck(&fenster);
        if (druck.DruckerBeginnen()) {
            druck.FensterbildZeichnen(bild, fenster.logicalDpiX());
            druck.DruckerBeenden();
            // Counts as printed only when the printer reports no error after the job has ended.
            ok = p.printerState() != QPrinter::Error;
        }
    }
    if (warSichtbar)
        auszublenden->show();
    return ok;
}

} // namespace tv

TDruckausgabe::TDruckausgabe(QWidget* eigentuemer)
    : eigentuemer_(eigentuemer)
{
    // No metrics are set yet; grundzustand still gets a font of at least 1 pixel.
    grundzustand();
}

TDruckausgabe::~TDruckausgabe()
{
    // A job still open here was left by an error: do not print half of it
    // where the printer can drop it.
    if (druckerAktiv_)
        tv::drucker().abort();
    malerBeenden();
    // Deleting a null pointer does nothing, so this is fine when no window is open.
    delete vorschau_.data();
}

void TDruckausgabe::grundzustand()
{
    // Every new page surface starts with this font and pen.
    schrift_ = QFont(tv::Schriftfamilie(QStringLiteral("Tahoma")));
    schrift_.setStyleStrategy(QFont::PreferDefault);
    schriftFarbe_ = Qt::black;
    // QFont ignores a pixel size below 1, so at least 1 is set.
    const int pixel = std::max(1, geo_.schriftPixel(8));
    schrift_.setPixelSize(pixel);
    geo_.setzeSchriftPixel(pixel);
    stift_ = QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void TDruckausgabe::seiteEinrichten(const tv::Druckermetrik& metrik, bool aufDrucker)
{
    geo_.einrichten(metrik, aufDrucker, vorschauFaktor_);
    // The font is reset after einrichten so that its pixel size follows the new resolution.
    grundzustand();
}

bool TDruckausgabe::malerBeginnen(QPaintDevice& geraet)
{
    // A painter still active would make begin fail.
    malerBeenden();
    if (!maler_.begin(&geraet))
        return false;
    maler_.setRenderHint(QPainter::TextAntialiasing, true);
    maler_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    maler_.setBrush(Qt::NoBrush);
    // begin resets the painter's state, so the current font and pen are set again.
    maler_.setFont(schrift_);
    maler_.setPen(stift_);
    return true;
}

void TDruckausgabe::malerBeenden()
{
    if (maler_.isActive())
        maler_.end();
}

bool TDruckausgabe::DruckerBeginnen()
{
    QPrinter& p = tv::drucker();
    delete vorschau_.data();
    malerBeenden();
    // The preview page is released; drawing now goes to the printer.
    seite_ = QImage();
    // Measured after the set-up dialog, with the paper and orientation it left.
    seiteEinrichten(tv::Druckermetrik::von(p), true);
    if (!malerBeginnen(p)) {
        HinweisOK(QStringLiteral("Der Drucker konnte nicht geöffnet werden."));
        return false;
    }
    // Set only once the painter is active; NeueSeite, DruckerBeenden and the destructor's abort
    // depend on it.
    druckerAktiv_ = true;
    return true;
}

void TDruckausgabe::NeueSeite()
{
    // Outside a printer job there is nothing to turn; each preview page has a window of its own.
    if (druckerAktiv_)
        tv::drucker().newPage();
}

void TDruckausgabe::DruckerBeenden()
{
    if (!druckerAktiv_)
        return;
    // Cleared first, so the destructor does not abort a job that has ended.
    druckerAktiv_ = false;
    malerBeenden();
    // Ending the painter finishes the job; only then is the printer's state checked.
    if (tv::drucker().printerState() == QPrinter::Error)
        HinweisOK(QStringLiteral("Der Druck ist fehlgeschlagen."));
}

void TDruckausgabe::VorschauBeginnen()
{
    malerBeenden();
    delete vorschau_.data();
    // A new window for every page.
    vorschau_ = new TVorschauForm(eigentuemer_);
    seiteEinrichten(tv::Druckermetrik::von(tv::drucker()), false);
    seite_ = QImage();
    const QSize groesse = geo_.vorschauGroesse();
    // At most 64 Mi pixels, 256 MiB at 4 bytes each. Example: factor 10 on 7016x4961 asks for
    // about 3.5 billion pixels and is refused.
    if (groesse.width() > 0 && groesse.height() > 0
        && qint64(groesse.width()) * groesse.height() <= MaxVorschauPixel) {
        seite_ = QImage(groesse, QImage::Format_RGB32);
    }
    if (seite_.isNull())
        return; // drawing calls then go nowhere
    // Example: 90 dpi / 0.0254 gives 3543 dots per metre.
    seite_.setDotsPerMeterX(runde(geo_.metrik().dpiX / 0.0254));
    seite_.setDotsPerMeterY(runde(geo_.metrik().dpiY / 0.0254));
    seite_.fill(Qt::white);
    // If the painter cannot begin, later drawing calls do nothing.
    malerBeginnen(seite_);
}

int TDruckausgabe::VorschauZeigen()
{
    // 0 without VorschauBeginnen; BerichtsseitenAusgeben treats it as going on.
    if (!vorschau_)
        return 0;
    // The painter is ended first, so the page is complete when it is handed over.
    malerBeenden();
    vorschau_->SetzeSeite(seite_, geo_.seitenverhaeltnis());
    const int ergebnis = tv::dialogdienst().zeigeModal(*vorschau_);
    // The window is deleted once it has returned; only its result is kept.
    delete vorschau_.data();
    return ergebnis;
}

bool TDruckausgabe::GeraetBeginnen(QPaintDevice& geraet, const tv::Druckermetrik& metrik)
{
    malerBeenden();
    // true: device offsets apply and fonts are not scaled; the caller's metrics must match the
    // device.
    seiteEinrichten(metrik, true);
    return malerBeginnen(geraet);
}

void TDruckausgabe::GeraetBeenden()
{
    malerBeenden();
}

void TDruckausgabe::SetzeSchrift(int groesse, bool fett, bool kursiv, bool unterstrichen, const QString& name,
                                 const QColor& farbe)
{
    // An empty name keeps the current family.
    if (!name.isEmpty())
        schrift_.setFamily(tv::Schriftfamilie(name));
    const int pixel = geo_.schriftPixel(groesse);
    schrift_.setPixelSize(std::max(1, pixel));
    schrift_.setBold(fett);
    schrift_.setItalic(kursiv);
    schrift_.setUnderline(unterstrichen);
    schrift_.setStrikeOut(false);
    schriftFarbe_ = farbe;
    // The geometry gets the unclamped value, which sets the default line height.
    geo_.setzeSchriftPixel(pixel);
    // Without an active painter, the font is applied at the next malerBeginnen.
    if (maler_.isActive())
        maler_.setFont(schrift_);
}

void TDruckausgabe::SetzeStift(const QColor& farbe, Qt::PenStyle stil, double breite)
{
    stift_ = QPen(farbe, geo_.stiftPixel(breite), stil, Qt::RoundCap, Qt::RoundJoin);
    if (maler_.isActive())
        maler_.setPen(stift_);
}

void TDruckausgabe::druckeText(const QString& text)
{
    // Blank text is skipped, but the caller has already moved the position.
    if (istLeer(text) || !maler_.isActive())
        return;
    const QFontMetrics fm = maler_.fontMetrics();
    const tv::TextPlatz platz = geo_.textPlatz(fm.horizontalAdvance(text), fm.height());
    // save/restore keeps the text colour and clip off the pen used for lines.
    maler_.save();
    maler_.setPen(schriftFarbe_);
    if (platz.geschnitten)
        maler_.setClipRect(platz.schnitt);
    // The position is the top of the text; Qt draws on the baseline.
    maler_.drawText(platz.obenLinks + QPoint(0, fm.ascent()), text);
    maler_.restore();
}

void TDruckausgabe::TextXY(const QString& text, double x, double y, double zeilenhoehe, double breite)
{
    geo_.textXY(x, y, zeilenhoehe, breite);
    druckeText(text);
}

void TDruckausgabe::TextRechtsXY(const QString& text, double x, double y, double zeilenhoehe, double breite)
{
    geo_.textRechtsXY(x, y, zeilenhoehe, breite);
    druckeText(text);
}

void TDruckausgabe::TextMittig(const QString& text, double x, double y, double zeilenhoehe)
{
    geo_.textMittig(x, y, zeilenhoehe);
    druckeText(text);
}

void TDruckausgabe::TextZentriert(const QString& text, double y, double zeilenhoehe)
{
    geo_.textZentriert(y, zeilenhoehe);
    druckeText(text);
}

void TDruckausgabe::TextLinks(const QString& text, double x)
{
    geo_.textLinks(x);
    druckeText(text);
}

void TDruckausgabe::TextRechts(const QString& text, double x)
{
    geo_.textRechts(x);
    druckeText(text);
}

void TDruckausgabe::NaechsteZeileText(const QString& text)
{
    geo_.naechsteZeile();
    druckeText(text);
}

void TDruckausgabe::NaechsteZeile()
{
    geo_.naechsteZeile();
}

void TDruckausgabe::Zeilenvorschub(int anzahl)
{
    geo_.naechsteZeile(anzahl);
}

void TDruckausgabe::BildZeichnen(const QString& datei, double x, double y, double breite)
{
    if (!maler_.isActive())
        return;
    // A file that cannot be read whole is no picture: nothing is drawn.
    const QImage bild = tv::BildLesen(datei);
    if (bild.isNull())
        return;
    // Keeps the picture's proportions. Example: 40 mm wide, 200x100 pixels, gives 20 mm.
    const double hoehe = breite * bild.height() / bild.width();
    const int px = geo_.mmZuPixelX(x);
    const int py = geo_.mmZuPixelY(y);
    const QPoint a = geo_.geraetepunkt(px, py);
    // Both corners go through geraetepunkt, so the size is their difference.
    const QPoint b = geo_.geraetepunkt(px + geo_.mmZuPixelX(breite), py + geo_.mmZuPixelY(hoehe));
    maler_.drawImage(QRect(a, QSize(b.x() - a.x(), b.y() - a.y())), bild);
}

void TDruckausgabe::linie(double x1, double y1, double x2, double y2)
{
    if (maler_.isActive())
        maler_.drawLine(geo_.geraetepunktMm(x1, y1), geo_.geraetepunktMm(x2, y2));
}

void TDruckausgabe::Rechteck(double x, double y, double breite, double hoehe)
{
    if (!maler_.isActive())
        return;
    // Five points close the outline; with no brush set, nothing is filled.
    const QPolygon umriss{geo_.geraetepunktMm(x, y), geo_.geraetepunktMm(x + breite, y),
                          geo_.geraetepunktMm(x + breite, y + hoehe), geo_.geraetepunktMm(x, y + hoehe),
                          geo_.geraetepunktMm(x, y)};
    maler_.drawPolyline(umriss);
}

void TDruckausgabe::HLinie(double x, double y, double laenge)
{
    // A negative length draws to the left of x.
    linie(x, y, x + laenge, y);
}

void TDruckausgabe::VLinie(double x, double y, double laenge)
{
    linie(x, y, x, y + laenge);
}

void TDruckausgabe::FensterbildZeichnen(const QImage& bild, double bildDpi)
{
    if (!maler_.isActive() || bild.isNull() || bildDpi <= 0.0)
        return;
    const tv::Druckermetrik& m = geo_.metrik();
    // As large as on screen, but never cut off at the paper's edge.
    double breite = bild.width() * m.dpiX / bildDpi;
    double hoehe = bild.height() * m.dpiY / bildDpi;
    // A factor of at most 1 fits both sides into the printable area and never enlarges. Example:
    // 6250 against a printable width of 6000 gives 0.96.
    const double passt = std::min({1.0, breite > 0 ? m.druckBreite / breite : 1.0,
                                   hoehe > 0 ? m.druckHoehe / hoehe : 1.0});
    breite *= passt;
    hoehe *= passt;
    // Drawn at the device origin, the printable area's corner on a printer, without geraetepunkt.
    maler_.drawImage(QRect(0, 0, runde(breite), runde(hoehe)), bild);
}
