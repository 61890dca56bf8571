#pragma once

// The export file of both balances: a title line, the result grid and the
// multi-year grid cell by cell, each cell followed by a TAB, CR LF line ends,
// Windows-1252, and the checksum trailer of the file's own content. One writer
// for the field balance and the material-flow balance.

#include "foundation/core/EigeneTools.h"
#include "foundation/core/TextGitter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

struct ExportDatei {
    QString titelwort;        // "Flaechenbilanz", "Stoffstrombilanz"
    QString betriebsname;
    int duengejahr = 0;
    QString euNummer;         // as stored, blanks kept
    QString abschnitt;        // section line of the first grid: "Flächenbilanz", "Stoffstrombilanz"
    TextGitter ergebnis;      // the result grid
    TextGitter vergleich;     // the multi-year grid, under "mehrjähriger Vergleich"
};

// Everything before the checksum trailer, as Windows-1252 bytes. A character
// the code page cannot hold becomes "?"; a TAB, CR or LF inside a text
// becomes a blank, so a cell can never break a line or shift a column.
QByteArray ExportInhalt(const ExportDatei& datei);

// Writes the file with its trailer. It is written beside the target under a
// temporary name and renamed into place only when complete and on disk, so a
// failure (no directory, no permission, disk full) leaves the old file, if
// any, and no partial one. An existing file that is read-only is refused and
// stays unchanged. Throws EinAusgabeFehler with a message for the user.
//
// While it writes, the name of its temporary file stands in the record
// kExportProtokoll in `protokollVerzeichnis` (none when empty), so that the
// next start can remove the file of an export that was killed.
void ExportSchreiben(const QString& dateiname, const ExportDatei& datei,
                     const QString& protokollVerzeichnis = ProgrammVerzeichnis());

// The record of the export being written, in the program directory.
inline const QString kExportProtokoll = QStringLiteral("Terravimeter.exportlauf");

// Removes what exports killed while writing left behind: the temporary file
// named in the record in `verzeichnis` (in whatever folder it lies), and every
// temporary export file (".NAME.xxxxxxxx.tmp") in `verzeichnis` itself.
// Nothing else is touched. Returns the removed files.
QStringList ExportResteEntfernen(const QString& verzeichnis);

// Proposed file name: praefix + EU number trimmed + "_J" + year + ".TXT",
// e.g. ExportDateiname("FLBIL_", " DE123 ", 2019) = "FLBIL_DE123_J2019.TXT".
// A character of the EU number that a file name cannot hold (\ / : * ? " < >
// | and control characters) becomes "_".
QString ExportDateiname(const QString& praefix, const QString& euNummer, int duengejahr);

// The "Datenexport" button: asks for the file in the program directory with
// the proposed name, writes it, and shows a failure through the dialog
// service. False when cancelled or failed.
bool DatenexportMitDialog(QWidget* eltern, const ExportDatei& datei, const QString& vorschlag);
