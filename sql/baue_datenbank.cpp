// Builds the shipped database from SQL scripts:
//
//     baue_datenbank <target file> <script.sql>...
//
// A fresh file next to the target receives every script in one transaction;
// only a complete, checked database replaces the target (rename), so a failing
// script never leaves a half-built file where the program looks for one.

#include "foundation/data/SqliteErweiterungen.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode, so the bytes, \r included, reach SQLite unchanged. It returns false if the
// file cannot be opened or the read fails; an empty file gives an empty string and true.
bool dateiLesen(const fs::path& pfad, std::string& inhalt)
{
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein)
        return false;
    inhalt.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
    return !ein.bad();
}

// Runs the statements of one script one by one, so that an error names the
// line where its statement starts.
bool skriptAusfuehren(sqlite3* db, const fs::path& pfad, const std::string& text)
{
    // anfang stays at the start of the text for line counting, while rest moves from statement to
    // statement through the tail that prepare hands back.
    const char* anfang = text.c_str();
    const char* rest = anfang;
    while (*rest != '\0') {
        sqlite3_stmt* stmt = nullptr;
        const char* naechstes = nullptr;
        // A stretch holding only blanks or comments prepares as OK with a null statement; the null
        // check below skips it and the loop continues at naechstes.
        const int rc = sqlite3_prepare_v2(db, rest, -1, &stmt, &naechstes);
        // Line of the first non-blank character of the statement.
        const char* start = rest;
        while (start < naechstes && (*start == ' ' || *start == '\n' || *start == '\r' || *start == '\t'))
            ++start;
        const long zeile = 1 + static_cast<long>(std::count(anfang, start, '\n'));
        if (rc != SQLITE_OK) {
            std::cerr << pfad.string() << ":" << zeile << ": " << sqlite3_errmsg(db) << "\n";
            return false;
        }
        if (stmt != nullptr) {
            int schritt;
            while ((schritt = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            sqlite3_finalize(stmt);
            if (schritt != SQLITE_DONE) {
                std::cerr << pfad.string() << ":" << zeile << ": " << sqlite3_errmsg(db) << "\n";
                return false;
            }
            // A script that ends the transaction would break the all-or-nothing build.
            if (sqlite3_get_autocommit(db) != 0) {
                std::cerr << pfad.string() << ":" << zeile << ": the script must not end the transaction\n";
                return false;
            }
        }
        rest = naechstes;
    }
    return true;
}

// sqlite3_free on a null pointer does nothing, so the error path is sound even when SQLite gave no
// message.
bool ausfuehren(sqlite3* db, const char* sql)
{
    char* fehler = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &fehler) != SQLITE_OK) {
        std::cerr << sql << ": " << (fehler ? fehler : "unknown error") << "\n";
        sqlite3_free(fehler);
        return false;
    }
    return true;
}

// A sound file yields a single row reading ok; otherwise each problem row is printed before the
// check fails, and a failed prepare also counts as a failure.
bool integritaetPruefen(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string zeile = text ? text : "";
        if (zeile != "ok") {
            std::cerr << "integrity_check: " << zeile << "\n";
            ok = false;
        }
    }
    sqlite3_finalize(stmt);
    return ok;
}

// The order is create, register extensions, BEGIN, every script, COMMIT, then the integrity check;
// each step runs only if every earlier one succeeded.
bool bauen(const fs::path& neu, const std::vector<fs::path>& skripte)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(neu.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        std::cerr << neu.string() << ": " << (db ? sqlite3_errmsg(db) : "cannot open") << "\n";
        sqlite3_close(db);
        return false;
    }
    bool ok = tv::sqliteErweiterungenRegistrieren(db) == SQLITE_OK && ausfuehren(db, "BEGIN");
    for (const auto& skript : skripte) {
        if (!ok)
            break;
        std::string text;
        if (!dateiLesen(skript, text)) {
            std::cerr << skript.string() << ": cannot read\n";
            ok = false;
            break;
        }
        ok = skriptAusfuehren(db, skript, text);
    }
    ok = ok && ausfuehren(db, "COMMIT") && integritaetPruefen(db);
    // A rollback is attempted only while a transaction is still open; after a successful COMMIT
    // and a failed integrity check there is nothing to roll back, and main deletes the file
    // instead.
    if (!ok && sqlite3_get_autocommit(db) == 0)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A failed close also fails the build, so the rename never moves a file that did not close
    // cleanly.
    if (sqlite3_close(db) != SQLITE_OK) {
        std::cerr << neu.string() << ": cannot close\n";
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // The exit status is 2 for wrong usage, 1 when building or renaming fails, and 0 on success.
    if (argc < 3) {
        std::cerr << "usage: baue_datenbank <target file> <script.sql>...\n";
        return 2;
    }
    const fs::path ziel = argv[1];
    std::vector<fs::path> skripte(argv + 2, argv + argc);

    // For a target data/x.mdb the build goes to data/x.mdb.neu; any leftover from an earlier run
    // is removed first, so the build starts from an empty file.
    fs::path neu = ziel;
    neu += ".neu";
    std::error_code ec;
    fs::remove(neu, ec);
    // Errors go to ec here; a directory that could not be created then shows up as an open failure
    // in bauen.
    if (!ziel.parent_path().empty())
        fs::create_directories(ziel.parent_path(), ec);

    if (!bauen(neu, skripte)) {
        fs::remove(neu, ec);
        std::cerr << ziel.string() << ": not built\n";
        return 1;
    }
    // The rename replaces an existing target only after a complete, checked build; if it fails,
    // the new file is removed and the target stays as it was.
    fs::rename(neu, ziel, ec);
    if (ec) {
        std::cerr << ziel.string() << ": " << ec.message() << "\n";
        fs::remove(neu, ec);
        return 1;
    }
    return 0;
}
