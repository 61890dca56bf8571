#pragma once

// What the report benchmarks share: a dialog service that declines the
// preview and confirms the printer set-up, the process's peak memory, and a
// farm-year database with the main window's farm and year records over it.

#include "foundation/core/Dialogdienst.h"
#include "foundation/data/ADOModTable.h"
#include "foundation/data/Datenmenge.h"
#include "foundation/data/Hauptfensterdaten.h"
#include "foundation/data/SqliteErweiterungen.h"
#include "foundation/print/Druckausgabe.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <string>

namespace berichtbench {

// No preview; the printer set-up dialog is confirmed.
class OhneVorschau : public tv::Dialogdienst {
public:
    bool frageJaNein(const QString&) override { return false; }
    void hinweisOK(const QString&) override {}
    void fehler(const QString&, const QString&) override {}
    void piepton() override {}
    int zeigeModal(QDialog&) override { return 0; }
    QString dateiSpeichern(QWidget*, const QString&, const QString&, const QString&, const QString&) override { return {}; }
    bool druckerEinrichten(QPrinter&, QWidget*) override { return true; }
    void zwischenablageSetzen(const QString&) override {}
    void cursorAn(Qt::CursorShape) override {}
    void cursorAus() override {}
};

// Peak resident memory of the process in MiB (VmHWM).
inline double spitzeMiB()
{
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("VmHWM:", 0) == 0)
            return std::stod(zeile.substr(6)) / 1024.0;
    return 0.0;
}

// Farm 2 ("Hof Sonnenwiese") and its year 2023 in a database of the shipped
// schema, filled further by `fuellen` in one transaction; the main window's
// records over them, with the roughage surcharge of the year rules.
struct Hof {
    QTemporaryDir dir;
    TADOModConnection con;
    tv::DbDataSet dsBetriebe, dsJahr;
    Hauptfensterdaten haupt{con, dsBetriebe, dsJahr};

    explicit Hof(const std::function<void(sqlite3*)>& fuellen)
    {
        QFile schema(QStringLiteral(TERRA_QUELLVERZEICHNIS "/sql/schema.sql"));
        schema.open(QIODevice::ReadOnly);
        const QString pfad = dir.filePath(QStringLiteral("bench.db"));
        sqlite3* db = nullptr;
        sqlite3_open(pfad.toUtf8().constData(), &db);
        tv::sqliteErweiterungenRegistrieren(db);
        sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "INSERT INTO Betriebe (ID, Betriebsname, EU_NUMMER) VALUES (2, 'Hof Sonnenwiese', 'DE0131234567');"
                     "INSERT INTO DuengeJahr (BetriebsNr, Duengejahr, BeginDuengejahr, EndeDuengejahr, Ackerland, "
                     "Gruenland, Betriebsgroesse, OEKO_GRUPPE) VALUES (2, 2023, '2023-01-01', '2023-12-31', 80, 20, "
                     "100, 1);"
                     "BEGIN;",
                     nullptr, nullptr, nullptr);
        fuellen(db);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);

        con.oeffnen(pfad, false);
        dsBetriebe.setConnection(&con);
        dsBetriebe.setCommandText(QStringLiteral("select * from Betriebe where ID = 2"));
        dsBetriebe.open();
        dsJahr.setConnection(&con);
        dsJahr.setCommandText(QStringLiteral("select * from Duengejahr where BetriebsNr = 2"));
        dsJahr.addCalculatedField(QStringLiteral("GFZuschlag"), tv::FeldTyp::Float);
        dsJahr.addCalculatedField(QStringLiteral("GFZuschlagProzent"), tv::FeldTyp::Float);
        dsJahr.onCalcFields = [](tv::DbDataSet& ds) {
            ds.fieldByName(QStringLiteral("GFZuschlag")).setAsFloat(1.15);
            ds.fieldByName(QStringLiteral("GFZuschlagProzent")).setAsFloat(15);
        };
        dsJahr.open();
    }

    // The program's printer, writing a PDF file in the farm's directory.
    QPrinter& druckerAufPdf()
    {
        QPrinter& p = tv::drucker();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(dir.filePath(QStringLiteral("bericht.pdf")));
        p.setResolution(600);
        p.setPageSize(QPageSize(QPageSize::A4));
        return p;
    }
};

} // namespace berichtbench
