// What a run prints on standard error: warnings and errors only unless --verbose asks for every line; the
// log file in the data folder has every line either way. Each case runs the program as a child process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "TestBinary.h"

namespace {

std::string ReadOutput(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ChildRun {
    int status = -1;
    std::string console, logFile;
};

ChildRun RunWithConsole(const std::string& arguments, const std::string& environment = "") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("skipjack-console-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string command = environment + " " + SKIPJACK_BINARY + " --headless --data-dir " + dir.string() + " " +
                          arguments + " >/dev/null 2>" + (dir / "stderr.txt").string();
    ChildRun run;
    run.status = std::system(command.c_str());
    run.console = ReadOutput(dir / "stderr.txt");
    run.logFile = ReadOutput(dir / "skipjack.log");
    fs::remove_all(dir);
    return run;
}

TEST(ConsoleOutput, TheGamesChatterStaysInTheLogFileUnlessVerbose) {
    // The first seconds of World 1-1 log the interstitial request, the checkpoint and the state change.
    const char* chatter[] = {"Requesting Interstitial ad.", "Check Point Name", "Game state: Menu -> Playing"};
    ChildRun quiet = RunWithConsole("--scene \"World 1-1\" --frames 200");
    ASSERT_EQ(quiet.status, 0) << quiet.console;
    EXPECT_EQ(quiet.console, "") << "nothing went wrong, so nothing is printed";
    for (const char* line : chatter) EXPECT_NE(quiet.logFile.find(line), std::string::npos) << line;

    ChildRun verbose = RunWithConsole("--scene \"World 1-1\" --frames 200 --verbose");
    ASSERT_EQ(verbose.status, 0) << verbose.console;
    for (const char* line : chatter) EXPECT_NE(verbose.console.find(line), std::string::npos) << line;
}

TEST(ConsoleOutput, ErrorsReachTheConsole) {
    ChildRun run = RunWithConsole("--scene \"No Such Level\" --frames 10");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.console.find("error: "), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("No Such Level"), std::string::npos) << run.console;
}

}  // namespace
