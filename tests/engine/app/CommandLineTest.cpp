/*
 * Checks the command line parser through its return value and the options it fills in. A helper
 * turns a list of strings into the count and pointer array that a main function receives. Rejected
 * options must give 2 and a message on standard error, accepted ones give -1, and help or version
 * gives 0.
 */
#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Takes the arguments by value because it inserts a program name in front and hands out pointers
// into the strings. The insertion must come before the pointers are collected, since it can move
// the strings.
int Parse(std::vector<std::string> args, AppOptions& options) {
    args.insert(args.begin(), "skipjack");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

// The cases cover trailing junk, missing parts or values, numbers out of range, a seed too large
// for 64 bits, and --check together with --render-level. The renderer name is matched by case, so
// "Software" is refused where "software" is accepted below.
TEST(CommandLine, BadOptionsEndTheRunWith2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "1280x720junk"}, {"--window", "1280x"},    {"--window", "x720"},
        {"--window", "-1280x720"},    {"--window", "100x100"},  {"--window", "1280*720"},
        {"--seed", "-1"},             {"--seed", "12abc"},      {"--seed", "99999999999999999999999"},
        {"--frames", "-5"},           {"--at-frame", "0"},      {"--no-such-option"},
        {"--scene"},                  {"--ads", "fill=2"},      {"--ads", "loud"},
        {"--scale", "0"},             {"--scale", "9"},         {"--check", "--render-level", "a.png"},
        {"--renderer", "vulkan"},     {"--renderer", "Software"}, {"--renderer"},
    };
    for (const auto& args : cases) {
        AppOptions options;
        testing::internal::CaptureStderr();
        int code = Parse(args, options);
        // Ends the capture before the expectations run, so that their own failure messages are not
        // swallowed.
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(said.empty()) << args[0] << ": a bad option says what is wrong";
    }
}

TEST(CommandLine, GoodOptionsAreTaken) {
    AppOptions options;
    // Edge values that must pass: a capital X between the sizes, the largest unsigned 64-bit
    // number (2^64 - 1) as the seed, and a frame count of 0.
    EXPECT_EQ(Parse({"--window", "1024X768", "--seed", "18446744073709551615", "--frames", "0"}, options), -1);
    EXPECT_EQ(options.windowWidth, 1024);
    EXPECT_EQ(options.windowHeight, 768);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.renderer, RendererChoice::Auto);
    for (auto [text, choice] : {std::pair{"software", RendererChoice::Software}, std::pair{"gl", RendererChoice::Gl},
                                std::pair{"auto", RendererChoice::Auto}}) {
        AppOptions chosen;
        EXPECT_EQ(Parse({"--renderer", text}, chosen), -1);
        EXPECT_EQ(chosen.renderer, choice) << text;
    }

    AppOptions check;
    EXPECT_EQ(Parse({"--check"}, check), -1);
    EXPECT_TRUE(check.check);
    EXPECT_EQ(check.checkLevel, "");
    EXPECT_FALSE(check.watch);
    AppOptions one;
    // The level after --check is optional: the first parse gives none, and here the next argument
    // is taken as its name without swallowing --watch.
    EXPECT_EQ(Parse({"--check", "World 1-1", "--watch"}, one), -1);
    EXPECT_TRUE(one.check);
    EXPECT_EQ(one.checkLevel, "World 1-1");
    EXPECT_TRUE(one.watch);
    AppOptions picture;
    EXPECT_EQ(Parse({"--scene", "World 1-2", "--render-level", "w.png", "--scale", "3"}, picture), -1);
    EXPECT_FALSE(picture.check);
    EXPECT_EQ(picture.renderLevelPath, "w.png");
    EXPECT_EQ(picture.renderScale, 3);

    // Keeps the help and version text out of the test run's output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse({"--help"}, options), 0);
    EXPECT_EQ(Parse({"--version"}, options), 0);
    testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace engine
