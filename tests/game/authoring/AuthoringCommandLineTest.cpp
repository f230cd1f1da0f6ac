// The program's author modes end with the status a script can act on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include "TestBinary.h"

namespace {

struct Ran {
    // Stays -1 when the program could not be started or was ended by a signal, which no real exit
    // status (0 to 255) can be confused with.
    int status = -1;
    std::string out;  // standard output and error together
};

Ran RunAuthoring(const std::string& arguments) {
    Ran ran;
    // The command goes through the shell, so an argument with a space needs its own quotes, as
    // "World 9-9" has below.
    FILE* pipe = popen((std::string(SKIPJACK_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return ran;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) ran.out.append(buffer, n);
    // The output was read to its end first, so the program cannot hang on a full pipe. pclose
    // returns a wait status, from which the exit code must be extracted.
    int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

TEST(AuthoringCommandLine, CheckingAShippedLevelFindsNothingAndExits0) {
    Ran ran = RunAuthoring("--check world1-1");
    EXPECT_EQ(ran.status, 0) << ran.out;
    EXPECT_EQ(ran.out, "check: 1 level, 0 problems\n");
}

TEST(AuthoringCommandLine, AnUnknownLevelOrAPictureWithoutALevelExits2AndSaysWhy) {
    Ran unknown = RunAuthoring("--check \"World 9-9\"");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.out.find("no level \"World 9-9\" in the build list (levels: \"World 1-1\""), std::string::npos)
        << unknown.out;
    Ran picture = RunAuthoring("--render-level /tmp/never.png");
    EXPECT_EQ(picture.status, 2);
    EXPECT_NE(picture.out.find("--scene"), std::string::npos) << picture.out;
}

}  // namespace
