// The file watcher: saved files below the folder are told once, with their path from the folder.
#include "engine/services/FileWatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folder {
    // The process id keeps parallel runs apart. The levels folder exists before a watcher starts,
    // unlike the art folder that one test adds later.
    Folder() : root(fs::temp_directory_path() / ("skipjack-watch-" + std::to_string(getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "levels");
    }
    ~Folder() { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the save is complete before the
    // next poll.
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(root / relative) << text; }
    fs::path root;
};

using Paths = std::vector<std::string>;

TEST(FileWatcher, TellsEachSavedFileOnceWithItsPathFromTheFolder) {
    Folder folder;
    FileWatcher watcher;
    ASSERT_TRUE(watcher.Start(folder.root.string()).Ok());
    EXPECT_EQ(watcher.Poll(), Paths{});
    folder.Write("levels/a.tmj", "{}");
    // A second save of the same file before the poll must not list its path twice.
    folder.Write("levels/a.tmj", "{ }");
    folder.Write("project.json", "{}");
    EXPECT_EQ(watcher.Poll(), (Paths{"levels/a.tmj", "project.json"}));
    EXPECT_EQ(watcher.Poll(), Paths{});
}

TEST(FileWatcher, SeesFilesRenamedIntoPlaceAndFoldersMadeAfterItStarted) {
    Folder folder;
    FileWatcher watcher;
    ASSERT_TRUE(watcher.Start(folder.root.string()).Ok());
    // Many editors save by writing a temporary file and renaming it over the old one.
    folder.Write("levels/.a.tmj.tmp", "{}");
    fs::rename(folder.root / "levels/.a.tmj.tmp", folder.root / "levels/a.tmj");
    fs::create_directories(folder.root / "art");
    // Both the name written to and the name renamed to are told, while the new folder itself is
    // not.
    EXPECT_EQ(watcher.Poll(), (Paths{"levels/.a.tmj.tmp", "levels/a.tmj"}));
    // The poll above lies between making the folder and saving into it, so the watcher had a
    // chance to take the folder in.
    folder.Write("art/sheet.png", "png");
    EXPECT_EQ(watcher.Poll(), Paths{"art/sheet.png"});
}

TEST(FileWatcher, SettledPollsHandOutASaveOfSeveralFilesTogether) {
    Folder folder;
    FileWatcher watcher;
    ASSERT_TRUE(watcher.Start(folder.root.string()).Ok());
    folder.Write("levels/a.tmj", "{}");
    // A settled poll holds paths back while new ones keep coming. The first call sees a.tmj and
    // the second b.tsj, so both return nothing; the third sees nothing new and hands out the two
    // together.
    EXPECT_EQ(watcher.PollSettled(), Paths{});
    folder.Write("levels/b.tsj", "{}");
    EXPECT_EQ(watcher.PollSettled(), Paths{});
    EXPECT_EQ(watcher.PollSettled(), (Paths{"levels/a.tmj", "levels/b.tsj"}));
    EXPECT_EQ(watcher.PollSettled(), Paths{});
}

TEST(FileWatcher, AMissingFolderIsAClearFailure) {
    FileWatcher watcher;
    auto started = watcher.Start("/nonexistent/skipjack-content");
    ASSERT_FALSE(started.Ok());
    // The message has to name the folder, so that a mistyped path can be recognised.
    EXPECT_NE(started.Error().find("/nonexistent/skipjack-content"), std::string::npos);
    EXPECT_FALSE(watcher.Watching());
}

}  // namespace
}  // namespace engine
