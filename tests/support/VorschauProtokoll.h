#pragma once

// Scripted answers to the preview windows of a report run, and which page
// each window showed: the report's preview pages are drawn beforehand by an
// engine of their own, and a window is told by its picture.

#include "foundation/print/Berichtsdruck.h"
#include "foundation/print/DruckVorschauUnit.h"
#include "foundation/print/Druckausgabe.h"
#include "support/SkriptDialoge.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

#include <vector>

class VorschauProtokoll {
public:
    // The preview pages of `bericht` as the flow will draw them.
    void bilderZeichnen(const tv::Berichtsvorlage& bericht)
    {
        tv::drucker().setPageOrientation(QPageLayout::Landscape);
        TDruckausgabe druck;
        druck.SetzeVorschauFaktor(0.15);
        bilder_.clear();
        for (int p = 1; p <= bericht.Seitenzahl(); ++p) {
            druck.VorschauBeginnen();
            tv::SeiteZeichnen(druck, tv::Vorschauseite(bericht, druck.Geometrie(), p));
            bilder_.push_back(druck.Vorschauseite().copy());
        }
    }
    bool bilderDa() const { return !bilder_.empty(); }

    // The next preview windows answer with `ergebnisse`, one each; the page
    // each showed goes to `gezeigt` (0: none of the pages drawn beforehand).
    void skripten(SkriptDialoge& skript, const std::vector<int>& ergebnisse)
    {
        for (int r : ergebnisse) {
            skript.modal([this, r](QDialog& d) {
                auto* form = dynamic_cast<TVorschauForm*>(&d);
                EXPECT_NE(form, nullptr);
                int seite = 0;
                for (std::size_t i = 0; form && i < bilder_.size(); ++i)
                    if (form->Seite() == bilder_[i])
                        seite = int(i) + 1;
                gezeigt.push_back(seite);
                return r;
            });
        }
    }

    std::vector<int> gezeigt;

private:
    std::vector<QImage> bilder_;
};

// The button sequences every report's preview is tested with, for a report
// of n pages: the results the windows answer with and the pages they show.
struct Vorschauablauf {
    const char* name;
    std::vector<int> ergebnisse;
    std::vector<int> seiten;
};
inline std::vector<Vorschauablauf> Vorschauablaeufe(int n)
{
    constexpr int OK = TDruckausgabe::VorschauOK;
    constexpr int Abbrechen = TDruckausgabe::VorschauAbbrechen;
    constexpr int Voriger = TDruckausgabe::VorschauVoriger;
    constexpr int Naechster = TDruckausgabe::VorschauNaechster;
    std::vector<int> alle;
    for (int p = 1; p <= n; ++p)
        alle.push_back(p);
    std::vector<int> zurueckAmEnde = alle;
    zurueckAmEnde.insert(zurueckAmEnde.end(), {n - 1, n});
    std::vector<int> zurueckAmEndeErgebnisse(std::size_t(n - 1), OK);
    zurueckAmEndeErgebnisse.insert(zurueckAmEndeErgebnisse.end(), {Voriger, Naechster, OK});
    return {
        {"through all pages", std::vector<int>(std::size_t(n), Naechster), alle},
        {"back on the cover stays on the cover, cancel on page 3",
         {Voriger, Naechster, Naechster, Voriger, Naechster, Abbrechen},
         {1, 1, 2, 3, 2, 3}},
        {"back from the summary, forward past it", zurueckAmEndeErgebnisse, zurueckAmEnde},
    };
}
