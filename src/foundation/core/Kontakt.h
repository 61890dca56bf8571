#pragma once

#include <QString>

// The issuing institution and its contact, as shown on the greeting, the info
// window and the cover sheets of the reports.
struct Kontakt {
    QString institution;
    QString anschrift;
    QString email;
    QString ansprechpartner;
    QString telefon;
};

const Kontakt& KontaktDaten();
