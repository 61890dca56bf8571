#pragma once

// The farm seat's part of place belongs to its place: its name and postcode
// are those of the place list's row, and a part of another place is no part
// of this one.

#include <QString>
#include <QVariant>

#include <optional>

namespace tv {
class DbConnection;
}

namespace Sitzort {

struct Ortsteil {
    QVariant name; // trimmed, as the part-of-place list shows it
    QVariant plz;
};

// Part `teil` of place `ort` in the place list of state `land`; nullopt when
// either number is empty or the place has no such part.
std::optional<Ortsteil> OrtsteilSuchen(tv::DbConnection& con, int land, const QVariant& ort, const QVariant& teil);

} // namespace Sitzort
