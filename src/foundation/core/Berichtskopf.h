#pragma once

// The current farm and fertiliser year as the printed reports read them from
// the main window's records: texts as stored, dates as dates, numbers with an
// empty value read as 0.

#include <QDate>
#include <QString>

namespace tv {

struct Berichtskopf {
    QString Betriebsname, EU_NUMMER;
    QString SitzPLZ, SitzOrt, SitzOrtsTeil, SitzStrasse, SitzTelefon, SitzEmail;
    int Duengejahr = 0;
    QDate BeginDuengejahr, EndeDuengejahr;
    QDate ErstellungsDatum;     // creation date of the field balance
    QDate ErstellungsDatumSSTR; // creation date of the material-flow balance
    double Betriebsgroesse = 0, Ackerland = 0, Gruenland = 0, Brache = 0;
    double GFFlaecheAckerfutter = 0, GFFlaecheGruenland = 0;
    double GV = 0; // livestock units of the year
    int OEKO_GRUPPE = 0;
    double GFZuschlag = 1.15;      // roughage surcharge factor, for the item figures
    double GFZuschlagProzent = 15; // the same in per cent, for the roughage titles
};

} // namespace tv
