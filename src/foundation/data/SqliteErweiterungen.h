#pragma once

struct sqlite3;

namespace tv {

// Name of the German, case-insensitive collation that queries name where they
// compare or sort text ("collate DEUTSCH"; the file's columns carry none), and
// that dataset filters apply to text fields, so that names behave as a German
// user expects ("Ähre" beside "Ahorn", "abc" equal to "ABC").
inline constexpr const char* kDeutscheSortierung = "DEUTSCH";

// Registers on one connection what the project's SQL needs: the collation
// above. Every connection that reads or writes the database calls it first.
// Returns an SQLite result code.
int sqliteErweiterungenRegistrieren(sqlite3* db);

} // namespace tv
