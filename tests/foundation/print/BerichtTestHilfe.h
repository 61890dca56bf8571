#pragma once

// Helpers shared by the tests of the printed reports: the printer the pages
// are laid out for, what a recorded page says, and the comparison with the
// committed line lists.

#include "foundation/core/Berichtskopf.h"
#include "foundation/print/DruckTestHilfe.h"
#include "foundation/print/Seitenaufbau.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace drucktest {

// A 600 dpi landscape A4 printer.
inline tv::DruckGeometrie drucker600()
{
    tv::DruckGeometrie g;
    g.einrichten(a4Quer(600), true, 0.15);
    return g;
}

// The texts of a page in the order drawn, joined by "|".
inline QString seitentext(const tv::Berichtsseite& s)
{
    QStringList t;
    for (const tv::Seitentext& x : s.texte)
        t << x.text;
    return t.join(QLatin1Char('|'));
}

// The row lines of a table page: the lines below the unit line at 40 mm.
inline QStringList datenzeilen(const tv::Berichtsseite& s)
{
    QStringList z;
    for (const QString& zeile : tv::Zeilenliste(s))
        if (zeile.section(QLatin1Char(':'), 0, 0).toDouble() > 40.5)
            z << zeile;
    return z;
}

// The bold texts of a table page: its sum line.
inline QString summenzeile(const tv::Berichtsseite& s)
{
    QStringList summe;
    for (const tv::Seitentext& t : s.texte)
        if (t.schrift.fett)
            summe << t.text;
    return summe.join(QLatin1Char('|'));
}

// Compares the pages with the committed line lists; `pfad` gives the file of
// page n (from 1). With TERRA_GOLDEN_SCHREIBEN set it writes them instead.
template <typename Pfad>
void goldenVergleichen(const std::vector<tv::Berichtsseite>& seiten, Pfad pfad)
{
    const bool schreiben = qEnvironmentVariableIsSet("TERRA_GOLDEN_SCHREIBEN");
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString datei = pfad(int(i + 1));
        const QStringList ist = tv::Zeilenliste(seiten[i]);
        QFile f(datei);
        if (schreiben) {
            QDir().mkpath(QFileInfo(f).path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write((ist.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        QStringList soll = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        while (!soll.isEmpty() && soll.last().isEmpty())
            soll.removeLast();
        EXPECT_EQ(ist, soll);
    }
}

// pdftotext may put more blanks between words, and gives the "fl" the font
// draws as one glyph as that ligature.
inline QString pdfText(const QString& s)
{
    return s.simplified().replace(QChar(0xFB02), QStringLiteral("fl"));
}

// The farm of the report fixtures and its year 2023: roughage areas of 15 ha
// field forage and 15 ha grassland give a grassland share of 50 %, a
// surcharge factor of 1.15 + 0.05 = 1.2.
inline tv::Berichtskopf HofSonnenwiese2023()
{
    tv::Berichtskopf k;
    k.Betriebsname = QStringLiteral("Hof Sonnenwiese");
    k.EU_NUMMER = QStringLiteral("DE0131234567");
    k.SitzPLZ = QStringLiteral("24999");
    k.SitzOrt = QStringLiteral("Ostholm");
    k.SitzOrtsTeil = QStringLiteral("Nord");
    k.SitzStrasse = QStringLiteral("Feldweg 3");
    k.SitzTelefon = QStringLiteral("04321 1234");
    k.SitzEmail = QStringLiteral("hof@example.de");
    k.Duengejahr = 2023;
    k.BeginDuengejahr = QDate(2023, 1, 1);
    k.EndeDuengejahr = QDate(2023, 12, 31);
    k.Betriebsgroesse = 100;
    k.Ackerland = 80;
    k.Gruenland = 20;
    k.Brache = 2.5;
    k.GFFlaecheAckerfutter = 15;
    k.GFFlaecheGruenland = 15;
    k.OEKO_GRUPPE = 1;
    k.GFZuschlag = 1.2;
    k.GFZuschlagProzent = 20;
    return k;
}

} // namespace drucktest
