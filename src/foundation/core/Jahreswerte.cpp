/*
 * Derives year figures: the roughage surcharge from the two forage areas, and the missing-area
 * check with its texts.
 */
#include "foundation/core/Jahreswerte.h"

#include "foundation/core/EigeneTools.h"

Grobfutterzuschlag Zuschlag(double ackerfutter, double gruenland)
{
    const long double anteil = Dividiere(gruenland, static_cast<long double>(ackerfutter) + gruenland);
    // For 30 ha field forage and 10 ha grassland: share 0.25, factor 1.175, ratio 25 per cent,
    // surcharge 17.5 per cent.
    const long double faktor = 1.15L + 0.1L * anteil;
    // The per-cent figure comes from the factor rounded to double, so it matches the factor as
    // stored.
    const double gespeichert = static_cast<double>(faktor);
    return {static_cast<double>(100 * anteil), gespeichert,
            static_cast<double>((static_cast<long double>(gespeichert) - 1) * 100)};
}

bool FlaecheFehlt(double nutzflaeche)
{
    // Exactly the case in which Dividiere answers 0.
    return nutzflaeche == 0;
}

QString FlaecheFehltHinweis(double nutzflaeche)
{
    return FlaecheFehlt(nutzflaeche)
               ? QStringLiteral("Für dieses Düngejahr ist keine Fläche eingetragen; die Werte je Hektar fehlen.")
               : QString();
}

QString OhneFlaecheText()
{
    return QStringLiteral("-");
}
