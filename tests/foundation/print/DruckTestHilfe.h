#pragma once

// Helpers shared by the print-engine tests.

#include "foundation/print/Druckausgabe.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>

namespace drucktest {

// A4 landscape printer of the given resolution with the given margins.
inline tv::Druckermetrik a4Quer(int dpi, int versatzX = 0, int versatzY = 0)
{
    tv::Druckermetrik m;
    m.dpiX = m.dpiY = dpi;
    m.seiteBreite = qRound(297.0 / 25.4 * dpi);
    m.seiteHoehe = qRound(210.0 / 25.4 * dpi);
    m.versatzX = versatzX;
    m.versatzY = versatzY;
    m.druckBreite = m.seiteBreite - 2 * versatzX;
    m.druckHoehe = m.seiteHoehe - 2 * versatzY;
    return m;
}

inline bool dunkel(QRgb p)
{
    return qGray(p) < 128;
}

// Bounding box of the dark pixels inside `bereich` (whole image if empty).
inline QRect dunkleFlaeche(const QImage& bild, QRect bereich = {})
{
    if (bereich.isNull())
        bereich = bild.rect();
    bereich &= bild.rect();
    QRect r;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (dunkel(bild.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

// The program's printer, set to write the given PDF file.
inline QPrinter& druckerAufPdf(const QString& datei, int dpi = 600)
{
    QPrinter& p = tv::drucker();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(datei);
    p.setResolution(dpi);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Landscape);
    return p;
}

inline bool pdftotextDa()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of each page of a PDF file, as pdftotext lays it out.
inline QStringList pdfSeiten(const QString& datei)
{
    QProcess prozess;
    prozess.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    if (!prozess.waitForFinished(30000) || prozess.exitCode() != 0)
        return {};
    QStringList seiten = QString::fromUtf8(prozess.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast(); // every page ends in a form feed
    return seiten;
}

} // namespace drucktest
