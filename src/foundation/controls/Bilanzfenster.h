#pragma once

// The frame both balance windows share: the main window's connection and
// current farm and year records, the page control over the client area with
// the bar below it ("Bildschirmdruck", "Taschenrechner", "zurück", "weiter",
// "beenden"), the life cycle (FormShow when the window is first shown,
// FormClose when it closes, each once) and the opening of a dataset with the
// farm and year bound.

#include "foundation/controls/Eingabeverhalten.h"

#include "foundation/controls/DatenGitter.h"

#include <QList>
#include <QString>

#include <vector>

struct Hauptfensterdaten;
class TADODataSetMod;
class THPageControl;
class THTBitBtn;
class TPrintBitBtn;

namespace tv {

class DbDataSet;
class ListenSeite;

class Bilanzfenster : public Dialogfenster {
    Q_OBJECT
public:
    explicit Bilanzfenster(Hauptfensterdaten& haupt, QWidget* owner = nullptr);

    THPageControl* pgcGrund = nullptr;
    THTBitBtn* btnWeiter = nullptr;
    THTBitBtn* btnZurueck = nullptr;
    THTBitBtn* btnBeenden = nullptr;
    THTBitBtn* htbtbtnTaschenrechner = nullptr;
    TPrintBitBtn* PrintBitBtn1 = nullptr;

    // Add buttons of the item pages (IntWert = the item group); the insert
    // guard of the item dataset admits new rows only through them.
    QList<THTBitBtn*> hinzuKnoepfe;

    // Opens the window's datasets and shows its first page; closes them.
    virtual void FormShow() = 0;
    virtual void FormClose() = 0;
    // An add button of an item page was clicked.
    virtual void btnGabenHinzuClick(THTBitBtn* knopf) = 0;
    // The next and the previous page of pgcGrund; its change handler runs.
    void btnWeiterClick();
    void btnZurueckClick();

protected:
    // pgcGrund (made here) over the client area and the bar below it; the
    // window adds its pages to pgcGrund before or after.
    void rahmenAufbauen();
    void showEvent(QShowEvent* e) override;
    void done(int ergebnis) override;
    // For the window's destructor: FormClose when still open.
    void schliessenWennOffen();
    bool geoeffnet() const { return geoeffnet_; }

    int betriebsNr() const;
    int duengejahr() const;
    // Opens `ds` with `sql` on the main window's connection, the farm bound
    // as :BNr and, when `jahrParameter` names one, the year; a title click
    // sorts it without the list's own order. A failure is shown and the
    // window stays usable with the other datasets.
    void DatenmengeOeffnen(TADODataSetMod& ds, const QString& sql, const QString& jahrParameter = {});
    // An item page over `posten`, its grid named `gitterName` and kept in
    // *gitter.
    ListenSeite* postenSeite(DbDataSet& posten, const char* gitterName, DatenGitter** gitter,
                             std::vector<GitterSpalte> spalten, QWidget* eltern = nullptr);
    // An add button of `seite` for the item group `gruppe`.
    THTBitBtn* hinzuKnopf(ListenSeite* seite, const char* name, const QString& text, int gruppe);

    Hauptfensterdaten& haupt_;

private:
    bool geoeffnet_ = false;
};

} // namespace tv
