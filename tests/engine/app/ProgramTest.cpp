// The skipjack program itself, run as a separate process (headless).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "BuildPaths.h"
#include "TestBinary.h"

namespace {

namespace fs = std::filesystem;

// The path starts from the fixtures folder given by BuildPaths.h, so the replays are found
// whatever the working directory is.
const std::string ProgramReplays = SKIPJACK_FIXTURES "/../replays/";

// The process id keeps test processes running at the same time apart. Leftovers are deleted first,
// so a second call with the same name in one process would wipe the folder the first call
// returned.
std::string ProgramTempDir(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("skipjack-program-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the program with `args`, its standard error going to `errFile`.
pid_t Start(const std::vector<std::string>& args, const std::string& errFile) {
    pid_t pid = fork();
    if (pid == 0) {
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_WRONLY);
        // The child leaves by _exit, which skips the exit handlers and stdio buffers it copied
        // from the test process. 127 is the shell's usual code for a command that could not be
        // run, so it differs from the 0 and 2 expected below.
        if (err < 0 || null < 0) _exit(127);
        dup2(err, 2);
        dup2(null, 1);
        // The first entry is the program's own name and the null pushed last ends the list, as
        // execv needs. The pointers borrow from `args`, which must stay unchanged until execv
        // replaces the process.
        std::vector<char*> argv{const_cast<char*>(SKIPJACK_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(SKIPJACK_BINARY, argv.data());
        // Reached only when execv fails, since on success it does not return.
        _exit(127);
    }
    return pid;
}

// The stored integer of `key` in a settings file, or -1.
int StoredInt(const std::string& file, const char* key) {
    sqlite3* db = nullptr;
    int value = -1;
    // Opened read-only, so a missing file is a failure that gives -1 and is not created as an
    // empty database. SQLite can hand back a handle even when opening fails, so the close below
    // runs on both paths.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

// Blocks until the child ends and gives its exit code. A child ended by a signal has no exit code
// and gives -1, which matches none of the expected codes.
int WaitForExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(Program, TwoInstancesOnOneDataFolderLeaveTheFirstOnesProgress) {
    std::string dir = ProgramTempDir("two");
    std::string data = dir + "/data";  // new: neither finds a database
    // The replays play on the folder's own settings.db, as a game would.
    std::vector<std::string> run = {"--headless", "--replay", ProgramReplays + "world1-1.replay", "--replay-keep-settings",
                                    "--data-dir", data};
    pid_t a = Start(run, dir + "/a.txt");
    // Started before the first is waited for, so that the two runs overlap. Either may get the
    // folder first, which is why both outputs are joined before the search.
    pid_t b = Start(run, dir + "/b.txt");
    EXPECT_EQ(WaitForExit(a), 0);
    EXPECT_EQ(WaitForExit(b), 0);
    std::string said = ReadFile(dir + "/a.txt") + ReadFile(dir + "/b.txt");
    const std::string second = "another Skipjack is using this data folder";
    size_t first = said.find(second);
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(second, first + 1), std::string::npos) << "one of the two says so, once";
    EXPECT_EQ(said.find("already exists"), std::string::npos) << said;
    EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();

    EXPECT_EQ(StoredInt(data + "/settings.db", "1"), 2) << "world 1's level counter: the finished level is saved";

    // A third run, after both have exited, must not print the message: the claim on the folder
    // ends with the process that held it.
    std::vector<std::string> check = {"--headless", "--frames", "1", "--data-dir", data};
    EXPECT_EQ(WaitForExit(Start(check, dir + "/c.txt")), 0);
    EXPECT_EQ(ReadFile(dir + "/c.txt").find(second), std::string::npos) << "the folder is free again";
    fs::remove_all(dir);
}

TEST(Program, AScreenshotIntoAMissingFolderFailsAtOnce) {
    std::string dir = ProgramTempDir("shot");
    int code = WaitForExit(Start({"--headless", "--frames", "1", "--data-dir", dir, "--screenshot", dir + "/no/such/shot.png",
                           "--at-frame", "1"},
                          dir + "/err.txt"));
    EXPECT_NE(code, 0);
    EXPECT_NE(ReadFile(dir + "/err.txt").find("the folder " + dir + "/no/such does not exist"), std::string::npos)
        << ReadFile(dir + "/err.txt");
    fs::remove_all(dir);
}

TEST(Program, AnOptionErrorExitsWith2) {
    std::string dir = ProgramTempDir("option");
    // One case has a value that is out of range, the other an option whose value is absent.
    EXPECT_EQ(WaitForExit(Start({"--seed", "-1"}, dir + "/err.txt")), 2);
    EXPECT_EQ(WaitForExit(Start({"--frames"}, dir + "/err.txt")), 2);
    fs::remove_all(dir);
}

}  // namespace
