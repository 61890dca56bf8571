#pragma once

// The one place where errors of the database engine become the text a user
// reads: a German sentence for the kind of error, then the engine's own text
// for the record (and for whoever is asked for help).

#include <QString>

namespace tv {

// `code` is SQLite's extended result code; `meldungDerDatenbank` the
// engine's message (sqlite3_errmsg).
QString Datenbankmeldung(int code, const QString& meldungDerDatenbank);

// The German sentence alone, without the engine's text.
QString DatenbankmeldungSatz(int code);

} // namespace tv
