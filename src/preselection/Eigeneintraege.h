#pragma once

// When an own entry may be stored, without a widget: the values each kind
// must hold (its name first), the check of a row against them and against
// the names the farm already uses, the messages that say what is missing,
// and the procedure an own organic fertiliser keeps when its group changes.
// The window asks these before every save of an own entry, however the
// user finishes it.

#include "preselection/Stammlisten.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace tv {
class DbDataSet;
}

namespace Vorauswahl {

// A value an own entry must hold: its field and the caption the form shows.
struct Pflichtangabe {
    QString feld;
    QString titel;
};
// The values of a kind in the order of its form, the name first. Of each
// element/oxide pair only the element: the oxide follows it.
const std::vector<Pflichtangabe>& pflichtangaben(Liste l);

// Whether the check applies to the current row: an own entry of a list
// that has own entries (every other material is one).
bool eigenerEintragZeile(Liste l, const tv::DbDataSet& ds);

// Fills an empty element or oxide from its partner, as leaving the
// partner's input would have (a form closed while the focus was still in
// the input). The dataset is being edited.
void partnerErgaenzen(Liste l, tv::DbDataSet& ds);

struct Befund {
    std::vector<Pflichtangabe> fehlend; // in the order of the form
    // The stored form of the name ("_" in front), and whether another entry
    // of the same kind of the farm has it.
    QString name;
    bool nameVergeben = false;
    bool neu = false; // not stored yet
    bool vollstaendig() const { return fehlend.empty() && !nameVergeben; }
    // Where the user has to go first: the first missing value, else the name.
    QString feld(Liste l) const;
};

// Checks the current row of an own entry of farm `betrieb`. A procedure
// that belongs to another group than the fertiliser's counts as missing.
// Names compare as the program's filters and sorting do: without regard to
// case, in German order, after the name rule ("_" before the trimmed name);
// crops and organic fertilisers are told apart by their farming type, as
// the shipped lists keep the same name once per farming type.
Befund eintragPruefen(Liste l, const tv::DbDataSet& ds, qlonglong betrieb);

// The caption of a list's kind of entry in messages ("Mineraldünger").
QString eintragsart(Liste l);
// For "OK": what is missing, or that the name is taken.
QString hinweisText(Liste l, const Befund& b);
// For leaving an entry by another way: the same, and whether to drop the new
// entry or the changes.
QString frageText(Liste l, const Befund& b);

// --- procedure of an own organic fertiliser after a change of its group ---

struct Verfahren {
    int gruppe = 0;
    int nr = 0;
    QString text; // the animal kind or procedure ("Rinder")
};
// The procedure of `neueGruppe` that takes the place of procedure `alt`: the
// one of the same animal kind (the same text), when the new group has
// exactly one; none when it has none (the procedure is cleared).
std::optional<int> verfahrenNachGruppenwechsel(const std::vector<Verfahren>& tabelle, const QVariant& alt,
                                               int neueGruppe);
// The fields of S_OrgDung that a procedure sets, its number included;
// cleared together when the new group has no procedure of the kind.
QStringList verfahrenFelder();

} // namespace Vorauswahl
