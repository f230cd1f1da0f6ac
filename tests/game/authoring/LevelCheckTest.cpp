// The level checker on a small level and faulty copies of it: each fault is found and named.
#include "game/authoring/LevelCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string Fixture = SKIPJACK_FIXTURES "/levelcheck/";
// The path is relative to the content folder; CheckFolder uses it both for the copied map and for
// the build list entry.
const engine::SceneEntry CheckedLevel{"Check Small", "levels/check-small.tmj"};

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// The temporary stream is closed at the end of the statement, so the file is complete before the
// checker reads it.
void WriteJson(const fs::path& path, const json& j) { std::ofstream(path) << j.dump(1); }

/// The game's content with the small level added to the build list, and its recorded run, in a fresh folder.
struct CheckFolder {
    // `name` differs from test to test and the process id from run to run, so folders checked in
    // parallel do not collide.
    explicit CheckFolder(const std::string& name)
        : root(fs::temp_directory_path() / ("skipjack-levelcheck-" + name + "-" + std::to_string(getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "replays");
        // The content comes before the map, because the map is copied into the levels folder that
        // this copy creates.
        fs::copy(SKIPJACK_SOURCE_CONTENT, Content(), fs::copy_options::recursive);
        fs::copy_file(Fixture + "check-small.tmj", Map());
        fs::copy_file(Fixture + "check-small.replay", Replays() + "/check-small.replay");
        json project = ReadJson(Content() / "project.json");
        project["scenes"].push_back({{"name", CheckedLevel.name}, {"path", CheckedLevel.path}});
        WriteJson(Content() / "project.json", project);
    }
    ~CheckFolder() { fs::remove_all(root); }
    fs::path Content() const { return root / "content"; }
    fs::path Map() const { return Content() / CheckedLevel.path; }
    std::string Replays() const { return (root / "replays").string(); }
    game::LevelReport Check() const { return game::CheckLevel(Content().string(), CheckedLevel, Replays()); }

    fs::path root;
};

// Returns a reference into `map`, so edits land in the document that is written back. Like the two
// lookups below it throws when nothing matches; a renamed fixture object then stops the test
// instead of leaving the map without its fault.
json& MapObjects(json& map) {
    for (json& layer : map["layers"])
        if (layer["type"] == "objectgroup") return layer["objects"];
    throw std::runtime_error("no object layer");
}

json& MapObject(json& map, const std::string& name) {
    for (json& o : MapObjects(map))
        if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
}

json& MapProperty(json& map, const std::string& name) {
    for (json& p : map["properties"])
        if (p["name"] == name) return p;
    throw std::runtime_error("no property " + name);
}

/// Sets the ground tile of map columns [from, to) in every row (0: none).
void SetColumns(json& map, int from, int to, int gid) {
    // Tile data lies row by row, so the index modulo the width is the column: in a map 100 wide,
    // index 219 is column 19 of the third row.
    int width = map["width"];
    for (json& layer : map["layers"])
        if (layer["name"] == "Ground")
            for (size_t i = 0; i < layer["data"].size(); ++i)
                if (int x = static_cast<int>(i) % width; x >= from && x < to) layer["data"][i] = gid;
}

TEST(LevelCheck, TheSmallLevelAsBuiltHasNoProblem) {
    CheckFolder folder("good");
    game::LevelReport report = folder.Check();
    EXPECT_TRUE(report.problems.empty()) << ::testing::PrintToString(report.problems);
    // The gunner has no air jump: one full jump at run speed carries 4.7 units.
    EXPECT_NEAR(report.weakestReach, 4.7f, 0.11f);
    EXPECT_GT(report.replaySecondsUsed, 5);
    EXPECT_LT(report.replaySecondsUsed, 20);
}

// One way to spoil the level. `apply` edits the parsed map and also receives the seconds the
// recorded run took on the unspoiled level, for faults that depend on the clock.
struct CheckFault {
    const char* name;
    std::function<void(json& map, int secondsUsed)> apply;
    std::vector<std::string> expected;  // fragments, each of one problem line
};

class LevelCheckFault : public ::testing::TestWithParam<CheckFault> {};

TEST_P(LevelCheckFault, IsReportedInItsOwnLine) {
    CheckFolder folder(GetParam().name);
    // Checked once before the fault goes in, to learn the time used. If the run takes 10 seconds,
    // TimerTooTight sets the timer to 12, which leaves about 2 where a third would be 4.
    int used = folder.Check().replaySecondsUsed;
    json map = ReadJson(folder.Map());
    GetParam().apply(map, used);
    WriteJson(folder.Map(), map);
    game::LevelReport report = folder.Check();
    for (const std::string& fragment : GetParam().expected) {
        // Exactly one problem line must hold the fragment, so a fault reported twice fails too.
        // Further problems without a fragment are tolerated, since one fault can upset several
        // checks.
        size_t lines = std::count_if(report.problems.begin(), report.problems.end(),
                                     [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
        EXPECT_EQ(lines, 1u) << "\"" << fragment << "\" in " << ::testing::PrintToString(report.problems);
    }
}

// The figures in the expected lines follow from the edits. Columns 19 up to but not including 27
// make a hole of 27 - 19 = 8 units, more than the 4.7 the gunner can jump. Map positions are in
// pixels, 16 to the unit, so 50.5 * 16 puts the checkpoint at x 50.5, and 50.5 - 5.5 = 45 exceeds
// the limit of 40.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelCheckFault,
    ::testing::Values(
        // Both faulty objects are named, not only the first the loader meets.
        CheckFault{"UnknownTemplateAndField",
              [](json& map, int) {
                  MapObject(map, "Coin 2")["type"] = "Cion";
                  // Replaces the object's whole property list with a single override whose field
                  // name is misspelled; the type itself stays valid, so this is a different fault
                  // from the one above.
                  MapObject(map, "Walker 1")["properties"] = json::array(
                      {{{"name", "MonsterSimpleAI.moveSpeeed"}, {"type", "float"}, {"value", 2}}});
              },
              {"object \"Coin 2\"", "templates/Cion", "object \"Walker 1\"", "moveSpeeed"}},
        CheckFault{"HoleTooWide", [](json& map, int) { SetColumns(map, 19, 27, 0); },
              {"the hole at x 19..27 is 8 units wide; templates/PlayerGunner jumps 4.7 at most"}},
        CheckFault{"NoFinish",
              [](json& map, int) {
                  json& objects = MapObjects(map);
                  // Erasing moves the next object into slot i, so i steps back to visit that slot
                  // as well. At i = 0 the unsigned value wraps round and the loop's increment
                  // brings it back to 0.
                  for (size_t i = 0; i < objects.size(); ++i)
                      if (objects[i]["type"] == "GameFinishFlag") objects.erase(i--);
              },
              {"no finish flag", "no longer finishes the level"}},
        CheckFault{"CheckpointsTooFarApart",
              [](json& map, int) { MapObject(map, "CheckPoint 2")["x"] = 50.5 * 16; },
              {"checkpoints at x 5.5 and x 50.5 are 45 units apart (at most 40)"}},
        // The run still finishes, with less than a third of the clock left.
        CheckFault{"TimerTooTight",
              [](json& map, int used) { MapProperty(map, "timer")["value"] = used + 2; },
              {"s left, less than a third; set it to at least"}},
        // A wall of stone from the ground to the top of the map stops the recorded run.
        CheckFault{"ReplayNoLongerFinishes", [](json& map, int) { SetColumns(map, 40, 42, 17); },
              {"the recorded run", "no longer finishes the level: after its 759 frames the game is Playing"}}),
    [](const auto& fault) { return std::string(fault.param.name); });

TEST(LevelCheck, ALevelWithoutARecordedRunSaysWhichFileIsMissing) {
    CheckFolder folder("noreplay");
    fs::remove(folder.Replays() + "/check-small.replay");
    game::LevelReport report = folder.Check();
    // Exactly one problem: the missing recording must not set off a second complaint that the run
    // no longer finishes.
    ASSERT_EQ(report.problems.size(), 1u) << ::testing::PrintToString(report.problems);
    EXPECT_NE(report.problems[0].find("no recorded run " + folder.Replays() + "/check-small.replay"), std::string::npos);
}

}  // namespace
