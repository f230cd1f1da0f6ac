/*
 * Loads folders of JSON sound descriptors and checks the clips, names and errors that come out.
 * One test reads the shipped content and holds each sound to limits on length and loudness. The
 * others write small folders of their own, with effects under sfx and songs under music, to see
 * how bad files, clashing names and absent folders are counted. Load returns the number of errors,
 * and a failed descriptor does not stop the rest from loading.
 */
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include "BuildPaths.h"

namespace engine {
namespace {

// Loudness as a fraction of full scale: samples that are all 16384 give 0.5. The lower bound of 1
// on the divisor makes an empty clip 0 and avoids dividing zero by zero.
double Rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.Samples()) sum += double(s) * s;
    return std::sqrt(sum / double(std::max<size_t>(1, clip.SampleCount()))) / 32768.0;
}

TEST(AudioLibrary, LoadsEveryShippedDescriptor) {
    LogCapture log;
    AudioLibrary library;
    EXPECT_EQ(library.Load(SKIPJACK_SOURCE_CONTENT "/audio"), 0u);
    EXPECT_EQ(log.Count("error"), 0u);
    EXPECT_TRUE(library.Errors().empty());

    const char* effects[] = {"jump", "land", "coin", "hurt", "dead", "shot", "strike", "block_bump", "block_break",
                             "spring", "checkpoint", "time_low", "time_up", "click", "reward", "enemy_hurt",
                             "enemy_dead", "stomp", "power_up", "wall_slide"};
    for (const char* name : effects) {
        const AudioClip* clip = library.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->LengthSeconds(), 0.02f) << name;
        EXPECT_LE(clip->LengthSeconds(), 1.5f) << name << ": effects are short";
        EXPECT_GT(Rms(*clip), 0.03) << name;
    }
    for (const char* name : {"world1", "world2", "world3", "menu", "wheel"}) {
        const AudioClip* clip = library.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->LengthSeconds(), 30.0f) << name;
        EXPECT_LE(clip->LengthSeconds(), 60.0f) << name;
        EXPECT_GT(Rms(*clip), 0.05) << name;
    }
    for (const char* name : {"level_finish", "game_over"}) ASSERT_NE(library.Find(name), nullptr) << name;
}

// Gives each test an empty folder named after it, with both subfolders in place, and deletes it
// afterwards.
class AudioLibraryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("skipjack-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "sfx");
        std::filesystem::create_directories(folder / "music");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(folder / relative) << text; }
    std::filesystem::path folder;
};

TEST_F(AudioLibraryFolder, ABadDescriptorIsOneErrorAndASilentClip) {
    Write("sfx/good.json", R"({"frequency": 600})");
    Write("sfx/bad.json", R"({"envelope": {"decay": "long"}})");
    Write("music/tune.json", R"({"voices": [{"name": "a"}], "patterns": {"p": {"a": "C4 - E4 -"}}, "order": ["p"]})");
    Write("sfx/notes.txt", "not a descriptor");
    LogCapture log;
    AudioLibrary library;
    EXPECT_EQ(library.Load(folder.string()), 1u);
    EXPECT_EQ(log.Count("error"), 1u);
    ASSERT_EQ(library.Errors().size(), 1u);
    EXPECT_NE(library.Errors()[0].find("bad.json: /envelope/decay: expected a number"), std::string::npos)
        << library.Errors()[0];
    // The bad descriptor keeps its name in the library, with a silent clip behind it, so a lookup
    // still succeeds. The .txt file is neither loaded nor counted as an error.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"bad", "good", "tune"}));
    const AudioClip* bad = library.Find("bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(Rms(*bad), 0.0);
    EXPECT_GT(Rms(*library.Find("good")), 0.05);
    // Four steps at the default tempo last 1 s, so one step is 0.25 s.
    EXPECT_NEAR(library.Find("tune")->LengthSeconds(), 1.0f, 1e-3);
}

TEST_F(AudioLibraryFolder, NamesMustBeUniqueAndPlain) {
    Write("sfx/beep.json", "{}");
    Write("music/beep.json", R"({"voices": [{"name": "a"}], "patterns": {"p": {"a": "C4"}}, "order": ["p"]})");
    Write("sfx/Bad Name.json", "{}");
    AudioLibrary library;
    // One error is for the second `beep`, the other for the name with capitals and a space.
    EXPECT_EQ(library.Load(folder.string()), 2u);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"beep"}));
    // The length tells which one was kept: the default effect lasts 0.3 s, while the one-step song
    // would last 0.25 s.
    EXPECT_NEAR(library.Find("beep")->LengthSeconds(), 0.3f, 1e-3) << "the effect came first";
}

TEST_F(AudioLibraryFolder, UnknownNamesAndMissingFolders) {
    LogCapture log;
    AudioLibrary library;
    EXPECT_EQ(library.Find("nothing"), nullptr);
    EXPECT_EQ(library.Find("nothing"), nullptr);
    EXPECT_EQ(log.Count("no sound named 'nothing'"), 1u) << "reported once";
    // An absent folder counts as one error and leaves the library empty.
    EXPECT_EQ(library.Load((folder / "absent").string()), 1u);
    EXPECT_EQ(library.Size(), 0u);
}

}  // namespace
}  // namespace engine
