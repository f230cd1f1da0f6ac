#pragma once
// The stored settings file over SQLite: opening and checking it, loading its rows, and writing changes in
// one transaction with prepared statements. Used by StoredSettings only; keeps sqlite3.h out of headers.
#include "engine/storage/StoredValue.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsDatabase {
public:
    enum class Outcome {
        Opened,   // ready; `values` holds every valid row
        Damaged,  // the file is not a database of ours (not SQLite, corrupt, another schema): move it aside
        Failed,   // the file could not be used for another reason (cannot create, locked, read-only, I/O)
    };
    struct OpenResult {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<SettingsDatabase> db;  // set when Opened
        StoredValueMap values;
        std::string problem;  // why it was not opened, in words that fit after "the file ..."
    };

    /// Opens or creates the file (its folder must exist), in WAL mode with synchronous=NORMAL. Rows that are
    /// not valid settings (bad kind, value of the wrong type, sizes past StoredLimits) are skipped with one
    /// warning line.
    static OpenResult Open(const std::string& path);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    /// In one transaction: empties the table first when `clearAll`, then writes or deletes each change.
    /// On failure nothing is written, `error` says why, and it returns false.
    bool Write(bool clearAll, const StoredChangeMap& changes, std::string& error);

private:
    explicit SettingsDatabase(sqlite3* db) : handle(db) {}
    int Prepare();
    int Load(StoredValueMap& values, size_t& skipped);

    sqlite3* handle = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
};

}  // namespace engine
