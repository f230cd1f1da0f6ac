#pragma once
// The game's persistent key/value store: 32-bit integers, 32-bit floats and strings by key.
// Reads and writes work on memory at once; Commit() writes every pending change to the database file in one
// transaction (the frame loop calls it at the end of each frame and at exit; the destructor commits too).
// A crash therefore loses at most the writes since the last commit and never damages the file.
// Main thread only.
#include "engine/storage/StoredValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsDatabase;

class StoredSettings {
public:
    /// Opens or creates the database at `path` (and its parent folders). A file that cannot be read as ours
    /// is moved aside as "<path>.damaged-N" with one warning line, and the store starts empty on a fresh
    /// file; a file another process has open is never moved. When no file can be used at all it logs one
    /// line and returns a store kept in memory only.
    /// One store per file at a time: the store holds "<path>.lock" while it lives. When another holds it (a
    /// second game on the same data folder), this one says so in one line and keeps its settings in memory,
    /// starting from the defaults, so the first game's progress is never overwritten.
    static std::unique_ptr<StoredSettings> Open(const std::string& path);
    /// A store that never touches disk (tests, headless runs without a data folder).
    static std::unique_ptr<StoredSettings> InMemory();

    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    /// The stored value, or `defaultValue` when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    /// Stores a value, replacing any value of another type. A key longer than StoredLimits::MaxKeyBytes,
    /// a string longer than StoredLimits::MaxStringBytes, or a new key past StoredLimits::MaxKeys is refused
    /// with a log line and changes nothing.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Every key, in byte order (for debugging and tests).
    std::vector<std::string> Keys() const;

    /// Writes the pending changes in one transaction; does nothing when none are pending. On failure it logs
    /// one line (once until a commit succeeds again) and keeps the changes for the next commit. Never throws.
    void Commit();
    /// True when changes are waiting for the next commit.
    bool HasPendingChanges() const { return clearPending || !pending.empty(); }
    /// Called after each commit that wrote changes to the file.
    std::function<void()> onCommitted;
    /// False for a store kept in memory only.
    bool IsPersistent() const { return db != nullptr; }
    /// The database file ("" for a store in memory).
    const std::string& Path() const { return path; }

private:
    StoredSettings(std::string file, std::unique_ptr<SettingsDatabase> database, StoredValueMap loaded);
    void Set(std::string_view key, StoredValue value);
    const StoredValue* Find(std::string_view key) const;

    std::string path;
    int lockFd = -1;  // "<path>.lock", held while the store lives
    std::unique_ptr<SettingsDatabase> db;
    StoredValueMap values;
    StoredChangeMap pending;
    bool clearPending = false;  // DeleteAll since the last commit: clear the table before writing `pending`
    bool commitFailing = false;  // the last commit failed and was reported
};

}  // namespace engine
