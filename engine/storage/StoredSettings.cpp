/*
 * Keeps settings in a map in memory and mirrors changes to a database in batches. Open takes the
 * lock file first, then opens the database, and falls back to a store without one when either step
 * rules the file out. Reads look only at the map; setters and deletes change the map at once and,
 * when there is a database, also record the change as pending. Commit hands the pending batch to
 * the database and forgets it only after the write succeeds, so a failed batch stays queued.
 */
#include "engine/storage/StoredSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsDatabase.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int MaxDamagedCopies = 1000;

// Looks at the name itself without following a symlink, so a dangling link still counts as taken.
// A lookup error counts as absent.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Moves a damaged database (and its write-ahead log, which must not be replayed into a fresh file) to the
// next free "<path>.damaged-N". Returns the new path, or "" with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        std::string aside = fmt::format("{}.damaged-{}", path, n);
        // The database and its log share one number, so both names must be free: a leftover
        // "x.damaged-1-wal" alone moves the pair on to 2.
        if (Exists(aside) || Exists(aside + "-wal")) continue;
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec) {
            error = ec.message();
            return "";
        }
        if (Exists(path + "-wal")) {
            fs::rename(path + "-wal", aside + "-wal", ec);
            // The database has already moved, so this is too late to report failure; the log is
            // deleted rather than left beside the new file.
            if (ec) fs::remove(path + "-wal", ec);
        }
        fs::remove(path + "-shm", ec);
        return aside;
    }
    error = fmt::format("{} damaged copies are there already", MaxDamagedCopies);
    return "";
}

// Takes "<path>.lock" for this process: -1 (with `busy` set) when another store holds it, -1 with `busy`
// unset when no lock file can be made (a read-only folder: the database itself will say more).
int TakeLock(const std::string& path, bool& busy) {
    busy = false;
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would hold
    // the lock after this store is gone.
    int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    // errno is read before close, which may overwrite it.
    busy = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
}

// True when another process holds a lock on the file (SQLite locks the database and its shared-memory file
// while a connection has them open). Closing the probe drops this process's own locks on the file, so it
// is used only on files this process has closed.
bool LockedElsewhere(const std::string& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe = {};
    // A write-lock probe conflicts with both read and write locks. F_GETLK takes no lock; it sets
    // l_type to F_UNLCK when nothing conflicts.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

bool SameValue(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        // Bit for bit: -0 differs from 0, and a NaN equals itself.
        float g = std::get<float>(b);
        return std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

}  // namespace

StoredSettings::StoredSettings(std::string file, std::unique_ptr<SettingsDatabase> database, StoredValueMap loaded)
    : path(std::move(file)), db(std::move(database)), values(std::move(loaded)) {}

StoredSettings::~StoredSettings() {
    // The order matters: Commit needs the database, and the database is closed before the lock is
    // released, so the next holder never meets this connection still open.
    Commit();
    db.reset();
    if (lockFd >= 0) ::close(lockFd);  // the lock file stays: removing it would race with a new holder
}

std::unique_ptr<StoredSettings> StoredSettings::Open(const std::string& path) {
    const char* unsaved = "settings will not be saved this run";
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    // A bare file name such as "a.db" has an empty parent, for which there is no folder to create.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("stored settings file {} cannot be created (folder {}: {}); {}", path, folder.string(), ec.message(),
                   unsaved);
        return InMemory();
    }

    bool busy = false;
    int lock = TakeLock(path, busy);
    if (busy) {
        Log::Warning("stored settings {}: another Skipjack is using this data folder; this run starts from the "
                     "default settings and saves nothing",
                     path);
        return InMemory();
    }
    // Settles who owns the lock descriptor: a store with a database keeps it until destruction,
    // otherwise it is closed here. Each return after this point must go through it, or the
    // descriptor leaks. A lock of -1 is passed on and the destructor skips it.
    auto withLock = [lock](std::unique_ptr<StoredSettings> store) {
        if (store->db) store->lockFd = lock;
        else if (lock >= 0) ::close(lock);
        return store;
    };

    SettingsDatabase::OpenResult result = SettingsDatabase::Open(path);
    // A Damaged result carries no connection, as Open has already closed its own, which is what
    // LockedElsewhere requires.
    if (result.outcome == SettingsDatabase::Outcome::Damaged &&
        (LockedElsewhere(path) || LockedElsewhere(path + "-shm"))) {
        Log::Error("stored settings file {} {}, but another program has it open: left as it is; {}", path,
                   result.problem, unsaved);
        return withLock(InMemory());
    }
    if (result.outcome == SettingsDatabase::Outcome::Damaged) {
        std::string error;
        std::string aside = MoveAside(path, error);
        if (aside.empty()) {
            Log::Error("stored settings file {} {} and cannot be moved aside ({}); {}", path, result.problem, error,
                       unsaved);
            return withLock(InMemory());
        }
        Log::Warning("stored settings file {} {}; kept it as {} and starting with default settings", path,
                     result.problem, aside);
        // The path is free now, so this creates an empty database. A second failure of any kind
        // ends in the check below; nothing is moved aside twice.
        result = SettingsDatabase::Open(path);
    }
    if (result.outcome != SettingsDatabase::Outcome::Opened) {
        Log::Error("stored settings file {} {}; {}", path, result.problem, unsaved);
        return withLock(InMemory());
    }
    return withLock(
        std::unique_ptr<StoredSettings>(new StoredSettings(path, std::move(result.db), std::move(result.values))));
}

std::unique_ptr<StoredSettings> StoredSettings::InMemory() {
    return std::unique_ptr<StoredSettings>(new StoredSettings("", nullptr, {}));
}

// The pointer leads into the map, so it must not be kept across a change to the store; the getters
// copy from it at once.
const StoredValue* StoredSettings::Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Types are not converted: a key holding the float 2.0 gives defaultValue here, just like a
// missing key.
int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
    const StoredValue* v = Find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    const StoredValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const StoredValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

void StoredSettings::SetInt(std::string_view key, int32_t value) { Set(key, StoredValue(value)); }

void StoredSettings::SetFloat(std::string_view key, float value) { Set(key, StoredValue(value)); }

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    if (value.size() > StoredLimits::MaxStringBytes) {
        Log::Warning("stored settings: refused the value of '{}' ({} bytes; at most {})", Log::Escape(key, 80),
                     value.size(), StoredLimits::MaxStringBytes);
        return;
    }
    Set(key, StoredValue(std::string(value)));
}

void StoredSettings::Set(std::string_view key, StoredValue value) {
    if (key.size() > StoredLimits::MaxKeyBytes) {
        Log::Warning("stored settings: refused the key '{}' ({} bytes; at most {})", Log::Escape(key, 80), key.size(),
                     StoredLimits::MaxKeyBytes);
        return;
    }
    auto it = values.find(key);
    if (it == values.end()) {
        // Only new keys count against the limit, so a full store can still update the ones it has.
        if (values.size() >= StoredLimits::MaxKeys) {
            Log::Warning("stored settings: refused the key '{}' (already {} keys)", Log::Escape(key, 80),
                         StoredLimits::MaxKeys);
            return;
        }
        it = values.emplace(std::string(key), std::move(value)).first;
    } else if (SameValue(it->second, value)) {
        return;  // an unchanged value costs no write
    } else {
        it->second = std::move(value);
    }
    // Copied from the map because `value` may have been moved from. Pending keeps one entry per
    // key, so setting a key three times before a commit writes only the last value. Without a
    // database nothing would ever drain it.
    if (db) pending.insert_or_assign(it->first, it->second);
}

bool StoredSettings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void StoredSettings::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    // An empty optional means delete the row, and it replaces any value still waiting for this
    // key. It is recorded before the erase because it->first dies with the entry.
    if (db) pending.insert_or_assign(it->first, std::nullopt);
    values.erase(it);
}

// Earlier pending changes are dropped because clearing the table covers them. Setting a, then
// DeleteAll, then setting b leaves the clear flag and b alone, and Write applies them in that
// order.
void StoredSettings::DeleteAll() {
    values.clear();
    pending.clear();
    clearPending = db != nullptr;
}

std::vector<std::string> StoredSettings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

void StoredSettings::Commit() {
    if (!HasPendingChanges() || !db) return;
    try {
        std::string error;
        if (db->Write(clearPending, pending, error)) {
            // Reached only after a successful write; on failure both stay set, and later changes
            // merge into the same batch for the next try.
            pending.clear();
            clearPending = false;
            if (commitFailing) Log::Info("stored settings {}: saved again", path);
            commitFailing = false;
            // Called after the pending state is reset, so settings changed inside the callback
            // wait for the next commit instead of being cleared with this one.
            if (onCommitted) onCommitted();
            return;
        }
        // The flag limits a run of failed writes to one error line, and the next success logs that
        // saving works again.
        if (!commitFailing) Log::Error("stored settings {}: cannot save ({}); will retry every frame", path, error);
        commitFailing = true;
    } catch (const std::exception& e) {
        Log::Error("stored settings {}: cannot save ({})", path, e.what());
    }
}

}  // namespace engine
