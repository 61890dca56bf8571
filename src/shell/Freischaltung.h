#pragma once

// The disclaimer consent record of the settings row: FN is the machine number
// at the time of consent, FC the checksum of its decimal text.

#include <QVariant>

#include <cstdint>

namespace Freischaltung {

int32_t Pruefwert(int32_t kennung);
// True when the record belongs to this machine and its check value fits.
bool Gueltig(const QVariant& fn, const QVariant& fc, int32_t kennung);

} // namespace Freischaltung
