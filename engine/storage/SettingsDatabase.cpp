#include "engine/storage/SettingsDatabase.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// PRAGMA user_version of the current layout: settings(key TEXT PRIMARY KEY, kind INTEGER, value).
constexpr int SchemaVersion = 1;
// Waiting longer for another process's write lock would stall a frame.
constexpr int BusyTimeoutMs = 100;
// At start a lock held by another process is waited out longer before the file counts as unusable.
constexpr int OpenBusyTimeoutMs = 3000;

enum Kind : int64_t { IntKind = 1, FloatKind = 2, StringKind = 3 };

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement of constant text whose first row's first column is wanted (as text or integer).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(s);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    std::string text;
    int rc = QueryText(db, sql, text);
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

// Steps a prepared statement once and makes it ready for the next use.
int Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

std::optional<StoredValue> ReadValue(sqlite3_stmt* s, int64_t kind) {
    int type = sqlite3_column_type(s, 2);
    switch (kind) {
        case IntKind: {
            if (type != SQLITE_INTEGER) return std::nullopt;
            int64_t v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
            return StoredValue(static_cast<int32_t>(v));
        }
        case FloatKind:
            // SQLite stores a NaN as NULL.
            if (type == SQLITE_NULL) return StoredValue(std::numeric_limits<float>::quiet_NaN());
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            return StoredValue(static_cast<float>(sqlite3_column_double(s, 2)));
        case StringKind: {
            if (type != SQLITE_TEXT) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            auto size = static_cast<size_t>(sqlite3_column_bytes(s, 2));
            if (size > StoredLimits::MaxStringBytes) return std::nullopt;
            return StoredValue(text ? std::string(text, size) : std::string());
        }
        default: return std::nullopt;
    }
}

SettingsDatabase::OpenResult Problem(SettingsDatabase::Outcome outcome, std::string problem) {
    SettingsDatabase::OpenResult r;
    r.outcome = outcome;
    r.problem = std::move(problem);
    return r;
}

SettingsDatabase::OpenResult SqliteProblem(sqlite3* db, int rc) {
    std::string what = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Problem(IsDamage(rc) ? SettingsDatabase::Outcome::Damaged : SettingsDatabase::Outcome::Failed,
                   IsDamage(rc) ? "is not a readable settings database (" + what + ")" : "cannot be used (" + what + ")");
}

}  // namespace

SettingsDatabase::OpenResult SettingsDatabase::Open(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SettingsDatabase> db(new SettingsDatabase(raw));  // closes the handle on every early return
    if (rc != SQLITE_OK) return SqliteProblem(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, OpenBusyTimeoutMs);
    // The file comes from outside: no schema tricks that run code or write behind our back.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Closing the last connection normally checkpoints the write-ahead log into the main file and deletes it;
    // until the file is known to be ours, closing must leave both as they are so they can be kept aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(raw, "main") == 1) return Problem(Outcome::Failed, "cannot be written (read-only)");

    // The first read of the file: garbage fails here as "not a database".
    int64_t version = 0;
    int64_t objects = 0;
    if ((rc = QueryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK) return SqliteProblem(raw, rc);
    if ((rc = QueryInt(raw, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return SqliteProblem(raw, rc);
    bool fresh = version == 0 && objects == 0;
    if (!fresh && version != SchemaVersion)
        return Problem(Outcome::Damaged, fmt::format("holds data of another kind (schema version {})", version));

    // Nothing is written before the file is known to be ours, so a damaged one is kept aside unchanged.
    OpenResult result;
    if (!fresh) {
        int64_t tables = 0;
        rc = QueryInt(raw, "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='settings'", tables);
        if (rc != SQLITE_OK) return SqliteProblem(raw, rc);
        if (tables != 1) return Problem(Outcome::Damaged, "has no settings table");
        std::string check;
        if ((rc = QueryText(raw, "PRAGMA quick_check", check)) != SQLITE_OK) return SqliteProblem(raw, rc);
        if (check != "ok") return Problem(Outcome::Damaged, "is damaged (" + Log::Escape(check, 120) + ")");
        if ((rc = db->Prepare()) != SQLITE_OK) {
            if (rc == SQLITE_ERROR) return Problem(Outcome::Damaged, "has a settings table of another layout");
            return SqliteProblem(raw, rc);
        }
        size_t skipped = 0;
        if ((rc = db->Load(result.values, skipped)) != SQLITE_DONE) return SqliteProblem(raw, rc);
        if (skipped > 0)
            Log::Warning("stored settings {}: skipped {} entries that are not valid settings", path, skipped);
    }

    std::string mode;
    if ((rc = QueryText(raw, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return SqliteProblem(raw, rc);
    if (mode != "wal") Log::Warning("stored settings {}: journal mode stays '{}' (WAL not available)", path, mode);
    if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return SqliteProblem(raw, rc);

    if (fresh) {
        // The look at the empty file and the creation are one write transaction: another process that made
        // the table in between is seen here, instead of failing with "table settings already exists".
        if ((rc = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return SqliteProblem(raw, rc);
        rc = QueryInt(raw, "PRAGMA user_version", version);
        if (rc == SQLITE_OK) rc = QueryInt(raw, "SELECT count(*) FROM sqlite_schema", objects);
        if (rc == SQLITE_OK && version == 0 && objects == 0) {
            rc = sqlite3_exec(raw,
                              "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                              "PRAGMA user_version=1;",
                              nullptr, nullptr, nullptr);
            static_assert(SchemaVersion == 1, "update the user_version written above");
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            OpenResult problem = SqliteProblem(raw, rc);
            if (!sqlite3_get_autocommit(raw)) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            return problem;
        }
        if (version != 0 && version != SchemaVersion)
            return Problem(Outcome::Damaged, fmt::format("holds data of another kind (schema version {})", version));
        if ((rc = db->Prepare()) != SQLITE_OK) {
            if (rc == SQLITE_ERROR) return Problem(Outcome::Damaged, "has a settings table of another layout");
            return SqliteProblem(raw, rc);
        }
        if (objects != 0) {
            size_t skipped = 0;
            if ((rc = db->Load(result.values, skipped)) != SQLITE_DONE) return SqliteProblem(raw, rc);
        }
    }
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.outcome = Outcome::Opened;
    result.db = std::move(db);
    return result;
}

SettingsDatabase::~SettingsDatabase() {
    for (sqlite3_stmt* s : {begin, commit, rollback, upsert, remove, removeAll}) sqlite3_finalize(s);
    sqlite3_close(handle);
}

int SettingsDatabase::Prepare() {
    struct Entry {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Entry entries[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove, "DELETE FROM settings WHERE key = ?1"},
        {&removeAll, "DELETE FROM settings"},
    };
    for (const Entry& e : entries) {
        int rc = sqlite3_prepare_v3(handle, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

int SettingsDatabase::Load(StoredValueMap& values, size_t& skipped) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(handle, "SELECT key, kind, value FROM settings", -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Types are checked before any read, since reading a column converts it.
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER ||
            values.size() >= StoredLimits::MaxKeys) {
            ++skipped;
            continue;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        auto keySize = static_cast<size_t>(sqlite3_column_bytes(s, 0));
        std::optional<StoredValue> value = ReadValue(s, sqlite3_column_int64(s, 1));
        if (!keyText || keySize > StoredLimits::MaxKeyBytes || !value) {
            ++skipped;
            continue;
        }
        values.emplace(std::string(keyText, keySize), std::move(*value));
    }
    sqlite3_finalize(s);
    return rc;
}

bool SettingsDatabase::Write(bool clearAll, const StoredChangeMap& changes, std::string& error) {
    int rc = Run(begin);
    if (rc == SQLITE_DONE && clearAll) rc = Run(removeAll);
    for (auto it = changes.begin(); rc == SQLITE_DONE && it != changes.end(); ++it) {
        const std::string& key = it->first;
        const std::optional<StoredValue>& value = it->second;
        sqlite3_stmt* s = value ? upsert : remove;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int64(s, 2, static_cast<int64_t>(value->index()) + 1);
            if (const auto* i = std::get_if<int32_t>(&*value)) sqlite3_bind_int64(s, 3, *i);
            else if (const auto* f = std::get_if<float>(&*value)) sqlite3_bind_double(s, 3, *f);
            else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        rc = Run(s);
    }
    if (rc == SQLITE_DONE) rc = Run(commit);
    if (rc == SQLITE_DONE) return true;
    error = sqlite3_errmsg(handle);
    if (!sqlite3_get_autocommit(handle)) Run(rollback);
    return false;
}

}  // namespace engine
