/*
 * Checks a key-value settings store kept in an SQLite file, with memory as its fallback. Many
 * tests write through one store, close it and open the same path again, so that the values read
 * back came from the file. Closing comes first because a second store on a file still in use keeps
 * its values in memory. Other tests prepare the file with raw bytes or SQL, or kill a forked child
 * in the middle of its work, and then check both what loads and what was logged.
 */
#include "engine/storage/StoredSettings.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, so files moved aside or left behind by one test cannot
// change the numbering or contents another one expects.
class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place; the result is
        // copied to folder afterwards.
        char pattern[] = "/tmp/skipjack-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/settings.db";
    }
    void TearDown() override {
        // With an error code remove_all reports failure without throwing, so a failed clean-up
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    static void WriteFile(const std::string& file, const std::string& bytes) {
        // Truncates first, so a shorter text leaves no tail of the previous file behind.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs constant SQL on the file outside the store (to build files the store did not write).
    static void RawExec(const std::string& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The message belongs to the caller, and freeing a null one after success does nothing.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    std::string folder;
    std::string path;
};

enum class Type { Int, Float, String };

// The values here must match those in ExpectReadsByType, and each must differ from the defaults
// used there (-7, -7.5 and "none"), or a wrong read could pass.
void Store(StoredSettings& s, const std::string& key, Type type) {
    switch (type) {
        case Type::Int: s.SetInt(key, 42); break;
        case Type::Float: s.SetFloat(key, 2.5f); break;
        case Type::String: s.SetString(key, "text"); break;
    }
}

// Every read type against every stored type (and a missing key): the value only when the types match.
void ExpectReadsByType(const StoredSettings& s) {
    const std::pair<std::string, std::optional<Type>> cases[] = {
        {"missing", std::nullopt}, {"int", Type::Int}, {"float", Type::Float}, {"string", Type::String}};
    for (const auto& [key, stored] : cases) {
        SCOPED_TRACE(key);
        // An empty optional equals no Type, so the missing key falls to the default in all three
        // reads. For the key "float", GetInt must give -7, not 2 converted from 2.5.
        EXPECT_EQ(s.GetInt(key, -7), stored == Type::Int ? 42 : -7);
        EXPECT_EQ(s.GetFloat(key, -7.5f), stored == Type::Float ? 2.5f : -7.5f);
        EXPECT_EQ(s.GetString(key, "none"), stored == Type::String ? "text" : "none");
        EXPECT_EQ(s.HasKey(key), stored.has_value());
    }
    // Without a default argument the reads fall back to zero and the empty string.
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetString("missing"), "");
}

TEST_F(StoredSettingsTest, ReadsGiveTheDefaultForMissingKeysAndOtherTypes) {
    auto memory = StoredSettings::InMemory();
    auto file = StoredSettings::Open(path);
    ASSERT_TRUE(file->IsPersistent());
    EXPECT_FALSE(memory->IsPersistent());
    for (StoredSettings* s : {memory.get(), file.get()}) {
        for (Type t : {Type::Int, Type::Float, Type::String})
            Store(*s, t == Type::Int ? "int" : t == Type::Float ? "float" : "string", t);
        ExpectReadsByType(*s);
    }
    // Closes the file before it is opened again; otherwise the second store would start empty in
    // memory and the reads would fail.
    file.reset();
    ExpectReadsByType(*StoredSettings::Open(path));
}

TEST_F(StoredSettingsTest, SettingAnotherTypeReplacesTheValue) {
    {
        auto s = StoredSettings::Open(path);
        s->SetInt("a", 1);
        s->SetFloat("b", 1.5f);
        // Puts the first types in the file, so the sets below have to replace stored rows of
        // another type, not just values still in memory.
        s->Commit();
        s->SetString("a", "now text");
        s->SetInt("b", 3);
        EXPECT_EQ(s->GetInt("a", -1), -1);
        EXPECT_EQ(s->GetString("a"), "now text");
        EXPECT_EQ(s->GetFloat("b", -1), -1);
    }
    // Nothing committed the last two sets explicitly. The end of the block destroyed the store,
    // and that must save them as well.
    auto s = StoredSettings::Open(path);
    EXPECT_EQ(s->GetString("a"), "now text");
    EXPECT_EQ(s->GetInt("b"), 3);
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(StoredSettingsTest, ValuesRoundTripExactlyThroughTheFile) {
    const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // Edge values of the type. 16777217 is 2^24 + 1, which a float cannot hold, so the array
    // itself already contains the rounded value that has to come back.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(), 16777217.0f};
    // The explicit length of 10 keeps the text after the embedded nul; built from the bare
    // literal, the string would end at "nul". The last entry sits exactly on the size limit.
    const std::string strings[] = {"", std::string("nul\0inside", 10), "\xc3\xa9t\xc3\xa9 \xf0\x9f\x90\x9f",
                                   std::string(StoredLimits::MaxStringBytes, 'x')};
    {
        auto s = StoredSettings::Open(path);
        for (size_t i = 0; i < std::size(ints); ++i) s->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) s->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i) s->SetString("s" + std::to_string(i), strings[i]);
        s->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s->SetInt(std::string("key\0nul", 7), 5);
        s->SetInt("", 6);
    }
    auto s = StoredSettings::Open(path);
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s->GetInt("i" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float back = s->GetFloat("f" + std::to_string(i), 99);
        // Compares bits, because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << i << ": " << back;
    }
    for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(s->GetString("s" + std::to_string(i), "?"), strings[i]);
    // NaN is unequal even to itself, so it gets its own check outside the float table.
    EXPECT_TRUE(std::isnan(s->GetFloat("nan")));
    EXPECT_EQ(s->GetInt(std::string("key\0nul", 7)), 5);
    // The key with a nul inside must not have been cut down to "key" on its way to the file.
    EXPECT_EQ(s->GetInt("key"), 0);
    EXPECT_EQ(s->GetInt("", 0), 6);
}

TEST_F(StoredSettingsTest, DeleteKeyAndDeleteAllReachTheFile) {
    {
        auto s = StoredSettings::Open(path);
        for (const char* k : {"a", "b", "c"}) s->SetInt(k, 1);
        // The three keys must be in the file first, so that deleting "b" has to remove a stored
        // row.
        s->Commit();
        s->DeleteKey("b");
        // Deleting an unknown key has to be harmless.
        s->DeleteKey("never there");
        EXPECT_FALSE(s->HasKey("b"));
        EXPECT_EQ(s->GetInt("b", -1), -1);
    }
    {
        auto s = StoredSettings::Open(path);
        EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "c"}));
        // Cleared and refilled within one frame: only what came after the clear survives.
        s->SetInt("d", 4);
        // Has to drop the stored "a" and "c" as well as "d", which is still pending. The new "a"
        // afterwards must read 2, not the old 1.
        s->DeleteAll();
        EXPECT_TRUE(s->Keys().empty());
        s->SetInt("a", 2);
        s->SetString("e", "after");
    }
    auto s = StoredSettings::Open(path);
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "e"}));
    EXPECT_EQ(s->GetInt("a"), 2);
}

TEST_F(StoredSettingsTest, CommitWritesOnlyWhatChanged) {
    auto s = StoredSettings::Open(path);
    EXPECT_FALSE(s->HasPendingChanges());
    s->SetInt("a", 1);
    s->SetFloat("z", -0.0f);
    EXPECT_TRUE(s->HasPendingChanges());
    s->Commit();
    EXPECT_FALSE(s->HasPendingChanges());
    // Setting the values already held must not mark the store as changed, which is what the check
    // after these two lines shows.
    s->SetInt("a", 1);
    s->SetFloat("z", -0.0f);
    EXPECT_FALSE(s->HasPendingChanges());
    s->SetFloat("z", 0.0f);  // a different bit pattern is a change
    EXPECT_TRUE(s->HasPendingChanges());
}

// A child process that opens the store, runs `body`, and is then killed without any clean-up.
template <class Body>
pid_t ForkStore(const std::string& path, int notifyFd, Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        // Opened after the fork, because an SQLite connection must not be carried from a parent
        // into its child.
        auto s = StoredSettings::Open(path);
        body(*s, notifyFd);
        // SIGKILL cannot be caught, so the store's destructor does not run and the file stays as
        // the last commit left it.
        raise(SIGKILL);
        // Reached only if the signal could not be raised; it ends the child before it can return
        // into the parent's test code.
        _exit(1);
    }
    return pid;
}

// Reaps the child and checks that the signal ended it. A child that exited by itself, for example
// after a failed write, would prove nothing about kills. The ASSERT lines leave this helper only,
// not the calling test.
void ExpectKilled(pid_t pid) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(StoredSettingsTest, ValuesCommittedBeforeAKillSurvive) {
    pid_t pid = ForkStore(path, -1, [](StoredSettings& s, int) {
        s.SetInt("coins", 120);
        s.SetString("character", "fox");
        s.Commit();
        // Still pending when the kill comes. The parent makes no claim about this key, only about
        // the two committed ones.
        s.SetInt("uncommitted", 1);
    });
    ExpectKilled(pid);
    // Has to exist before the store opens, so that a warning about the killed run's file would be
    // caught.
    LogCapture log;
    auto s = StoredSettings::Open(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(s->GetInt("coins"), 120);
    EXPECT_EQ(s->GetString("character"), "fox");
}

// Each transaction writes the same number to three keys and a text whose length follows from that
// number. Whatever moment the kill hits, the values read back must agree; a mix of two numbers
// would mean half a transaction was kept.
TEST_F(StoredSettingsTest, AKillDuringCommitsLeavesWholeTransactions) {
    int previous = 0;
    for (int round = 0; round < 4; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = ForkStore(path, fds[1], [](StoredSettings& s, int fd) {
            // Continues from the stored number, so "a" keeps growing over the rounds. The loop has
            // no end of its own: the parent's kill stops it.
            for (int i = s.GetInt("a") + 1;; ++i) {
                for (const char* k : {"a", "b", "c"}) s.SetInt(k, i);
                s.SetString("s", std::string(static_cast<size_t>(i % 3000), 'q'));
                s.Commit();
                // Signals the first commit once; setting fd to -1 then turns the later writes off,
                // so the pipe cannot fill up and block the loop.
                if (fd >= 0 && write(fd, "x", 1) == 1) fd = -1;
            }
        });
        // With the parent's copy of the write end closed, the read below returns 0 instead of
        // hanging if the child dies early.
        close(fds[1]);
        char byte = 0;
        ASSERT_EQ(read(fds[0], &byte, 1), 1);  // at least one commit is done
        close(fds[0]);
        // Waits 0, 7, 14 and 21 ms in the four rounds, so the kills land at different points of
        // the commit loop.
        usleep(static_cast<useconds_t>(round * 7000));
        kill(pid, SIGKILL);
        ExpectKilled(pid);

        LogCapture log;
        auto s = StoredSettings::Open(path);
        // The streamed front() is evaluated only when the check fails, and then the list has at
        // least one line.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        int a = s->GetInt("a");
        // Strictly greater, because the byte from the pipe proved at least one new commit in this
        // round.
        EXPECT_GT(a, previous);
        EXPECT_EQ(s->GetInt("b"), a);
        EXPECT_EQ(s->GetInt("c"), a);
        EXPECT_EQ(s->GetString("s"), std::string(static_cast<size_t>(a % 3000), 'q'));
        previous = a;
    }
}

TEST_F(StoredSettingsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas below captures anything.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) {
             std::string bytes;
             for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
             WriteFile(p, bytes);
         }},
        {"another program's database",
         [](const std::string& p) { RawExec(p, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
        {"a later schema version",
         [](const std::string& p) {
             RawExec(p, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, value); PRAGMA user_version=9");
         }},
        {"our schema with its columns missing",
         [](const std::string& p) { RawExec(p, "CREATE TABLE settings(key TEXT); PRAGMA user_version=1"); }},
        {"a corrupted table page",
         [](const std::string& p) {
             {
                 // The inner block closes the store, so the rows are in the main file before its
                 // bytes are read and damaged.
                 auto s = StoredSettings::Open(p);
                 for (int i = 0; i < 50; ++i) s->SetString("key" + std::to_string(i), std::string(40, 'v'));
             }
             std::string bytes = ReadFile(p);
             // Guards the memset, which overwrites bytes 4096 to 8191 and leaves the file's header
             // intact. The damage must therefore be noticed beyond the header.
             ASSERT_GE(bytes.size(), 8192u);
             std::memset(bytes.data() + 4096, 0xAB, 4096);
             WriteFile(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder, so the copy is named .damaged-1 every time.
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(path);
        // Read before opening, since Open moves the file away and puts a fresh one in its place.
        const std::string original = ReadFile(path);

        LogCapture log;
        auto s = StoredSettings::Open(path);
        ASSERT_TRUE(s->IsPersistent());
        const std::string aside = path + ".damaged-1";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("warning: "), std::string::npos) << log.Lines()[0];
        // The space after the path matters: the name of the copy begins with the same path, so
        // without it that name alone would satisfy the check.
        EXPECT_NE(log.Lines()[0].find(path + " "), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(aside), std::string::npos) << log.Lines()[0];
        // Compared inside EXPECT_TRUE so that a failure prints the message and not thousands of
        // raw bytes.
        EXPECT_TRUE(ReadFile(aside) == original) << "the damaged copy differs from the file";
        EXPECT_TRUE(s->Keys().empty());
        EXPECT_EQ(s->GetInt("key0", -1), -1);

        // The fresh file works and stays quiet on the next run.
        s->SetInt("fresh", 1);
        s.reset();
        log.Clear();
        EXPECT_EQ(StoredSettings::Open(path)->GetInt("fresh"), 1);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(StoredSettingsTest, ASecondStoreOnTheSameFileKeepsItsSettingsInMemory) {
    auto first = StoredSettings::Open(path);
    first->SetInt("level", 4);
    // Puts level 4 in the file, so the second store's default of 1 shows that it did not read the
    // file.
    first->Commit();
    LogCapture log;
    auto second = StoredSettings::Open(path);
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("another Skipjack is using this data folder"), 1u);
    EXPECT_EQ(second->GetInt("level", 1), 1) << "it starts from the defaults";
    second->SetInt("level", 9);
    // Closing the memory-only store must not write its 9 over the first store's 4.
    second.reset();
    first.reset();
    EXPECT_EQ(StoredSettings::Open(path)->GetInt("level"), 4) << "the first store's progress stands";
    EXPECT_EQ(log.Lines().size(), 1u) << "once the first store is closed the file is free again";
}

TEST_F(StoredSettingsTest, AFileAnotherProcessHasOpenIsNeverMovedAside) {
    WriteFile(path, std::string(4096, 'z'));  // not a database: it would be moved aside if nobody had it open
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    // The lock needs a process of its own, because fcntl locks do not conflict within one process.
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(path.c_str(), O_RDWR);
        // Zeroed start and length, with SEEK_SET, make the lock cover the whole file.
        struct flock lock = {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) _exit(1);
        char byte = 'x';
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        if (read(done[0], &byte, 1) < 0) _exit(1);  // holds the lock until the parent is done
        _exit(0);
    }
    char byte = 0;
    // Waits until the child holds its lock; opening the store earlier would race with it.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    LogCapture log;
    auto s = StoredSettings::Open(path);
    // Releases the child only after Open has returned, so the lock was held for the whole attempt.
    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(s->IsPersistent());
    EXPECT_EQ(log.Count("another program has it open: left as it is"), 1u);
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(ReadFile(path), std::string(4096, 'z'));
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(StoredSettingsTest, EachDamagedFileGetsTheNextFreeName) {
    // Takes the first number, so the two damaged files below must become 2 and 3 and leave this
    // one untouched.
    WriteFile(path + ".damaged-1", "an older damaged copy");
    WriteFile(path, "first garbage, long enough to fill a database header and then some more");
    StoredSettings::Open(path).reset();
    // Overwrites the fresh database that the previous Open created, which makes the same path
    // damaged a second time.
    WriteFile(path, "second garbage, long enough to fill a database header and then some more");
    LogCapture log;
    StoredSettings::Open(path).reset();
    EXPECT_EQ(ReadFile(path + ".damaged-1"), "an older damaged copy");
    EXPECT_EQ(ReadFile(path + ".damaged-2").substr(0, 5), "first");
    EXPECT_EQ(ReadFile(path + ".damaged-3").substr(0, 6), "second");
    EXPECT_EQ(log.Count(path + ".damaged-3"), 1u);
}

TEST_F(StoredSettingsTest, AWriteAheadLogBesideADamagedFileMovesWithIt) {
    // A killed run leaves its last commits in the write-ahead log; it must not be replayed into the fresh file.
    StoredSettings::Open(path)->SetInt("base", 1);  // closed cleanly: everything in the main file
    // Confirms the starting point: a clean close leaves no log, so the one found later comes from
    // the killed child.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    ExpectKilled(ForkStore(path, -1, [](StoredSettings& s, int) {
        s.SetInt("fromTheOldFile", 1);
        s.Commit();
    }));
    ASSERT_TRUE(fs::exists(path + "-wal"));
    std::string bytes = ReadFile(path);
    // Covers the 100 bytes of an SQLite file header. The log beside the file is left valid on
    // purpose, which makes replaying it a real danger for the fresh file.
    std::memset(bytes.data(), 0x5a, 100);  // the header of the main file
    WriteFile(path, bytes);
    const std::string oldLog = ReadFile(path + "-wal");

    LogCapture log;
    auto s = StoredSettings::Open(path);
    ASSERT_TRUE(s->IsPersistent());
    EXPECT_EQ(log.Count(path + ".damaged-1"), 1u);
    EXPECT_TRUE(s->Keys().empty());
    EXPECT_FALSE(s->HasKey("fromTheOldFile"));
    EXPECT_TRUE(ReadFile(path + ".damaged-1") == bytes);
    EXPECT_TRUE(ReadFile(path + ".damaged-1-wal") == oldLog);
    s.reset();
    // Opens once more, as leftovers of the old log could also surface on the next run.
    EXPECT_FALSE(StoredSettings::Open(path)->HasKey("fromTheOldFile"));
}

TEST_F(StoredSettingsTest, InvalidRowsAreSkippedAndTheRestLoads) {
    StoredSettings::Open(path).reset();  // our schema, empty
    // Two good rows and seven bad ones. Kind 1 goes with a whole number and kind 3 with text, so
    // 'five' under 1 and a blob under 3 both fail. 4294967296 is 2^32, one more than even an
    // unsigned 32-bit number holds. The last two rows have an over-long key and an over-long text.
    RawExec(path,
            "INSERT INTO settings VALUES('good', 1, 5);"
            "INSERT INTO settings VALUES('goodText', 3, 'hello');"
            "INSERT INTO settings VALUES('intAsText', 1, 'five');"
            "INSERT INTO settings VALUES('tooBig', 1, 4294967296);"
            "INSERT INTO settings VALUES('badKind', 7, 1);"
            "INSERT INTO settings VALUES('textKind', 'one', 1);"
            "INSERT INTO settings VALUES('blob', 3, x'00ff');"
            "INSERT INTO settings VALUES(printf('%.*c', 300, 'k'), 1, 1);"
            "INSERT INTO settings VALUES('hugeText', 3, printf('%.*c', 70000, 'v'));");
    LogCapture log;
    auto s = StoredSettings::Open(path);
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"good", "goodText"}));
    EXPECT_EQ(s->GetInt("good"), 5);
    EXPECT_EQ(s->GetString("goodText"), "hello");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("skipped 7 entries"), 1u) << log.Lines()[0];
    // Bad rows alone do not count as damage, so the file stays where it is.
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
}

TEST_F(StoredSettingsTest, OverLongKeysAndValuesAreRefused) {
    const std::string longestKey(StoredLimits::MaxKeyBytes, 'k');
    const std::string tooLongKey(StoredLimits::MaxKeyBytes + 1, 'k');
    const std::string tooLongValue(StoredLimits::MaxStringBytes + 1, 'v');
    {
        auto s = StoredSettings::Open(path);
        s->SetString("name", "kept");
        LogCapture log;
        s->SetString("name", tooLongValue);
        s->SetInt(tooLongKey, 1);
        s->SetString(tooLongKey, "x");
        // Exactly at the limit and therefore accepted, which is why three refusals are expected
        // from four calls.
        s->SetInt(longestKey, 2);
        EXPECT_EQ(log.Lines().size(), 3u);
        EXPECT_EQ(log.Count("refused"), 3u);
        // A refused value leaves the earlier one in place instead of clearing or shortening it.
        EXPECT_EQ(s->GetString("name"), "kept");
        EXPECT_FALSE(s->HasKey(tooLongKey));
    }
    auto s = StoredSettings::Open(path);
    // The keys come in sorted order, k before n, although "name" was set first.
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{longestKey, "name"}));
    EXPECT_EQ(s->GetInt(longestKey), 2);
}

TEST_F(StoredSettingsTest, AFailedCommitKeepsTheChangesAndRetries) {
    auto s = StoredSettings::Open(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A second connection takes the write lock, so the store's commits fail while its file stays
    // intact.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // holds the write lock

    LogCapture log;
    s->SetInt("level", 3);
    s->Commit();
    // A further change during the failure; the retry must save it together with "level".
    s->SetInt("coins", 9);
    s->Commit();
    EXPECT_EQ(log.Count("cannot save"), 1u);  // one line, not one a frame
    EXPECT_TRUE(s->HasPendingChanges());
    EXPECT_EQ(s->GetInt("level"), 3);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    s->Commit();
    EXPECT_FALSE(s->HasPendingChanges());
    EXPECT_EQ(log.Count("saved again"), 1u);
    // Needed before the assignment below, which would otherwise open the new store while the old
    // one still holds the file.
    s.reset();
    s = StoredSettings::Open(path);
    EXPECT_EQ(s->GetInt("level"), 3);
    EXPECT_EQ(s->GetInt("coins"), 9);
}

TEST_F(StoredSettingsTest, AnUnusablePathFallsBackToMemory) {
    WriteFile(folder + "/plain-file", "not a folder");
    // The first path runs through a plain file, so its folder cannot be created; the second is
    // itself a folder and cannot be opened as a database.
    const std::string paths[] = {folder + "/plain-file/sub/settings.db", folder};
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        LogCapture log;
        auto s = StoredSettings::Open(p);
        EXPECT_FALSE(s->IsPersistent());
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(p), 1u);
        s->SetInt("a", 1);
        // Committing without a file has to be harmless and keep the value readable.
        s->Commit();
        EXPECT_EQ(s->GetInt("a"), 1);
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadFile(folder + "/plain-file"), "not a folder");
    // A folder in the file's place must not be mistaken for a damaged file and renamed.
    EXPECT_FALSE(fs::exists(folder + ".damaged-1"));
}

}  // namespace
}  // namespace engine
