/*
 * Lets a test load Tiled maps from disk and change them without touching the checked-in fixtures.
 * A test creates a ContentCopy, builds a Runtime on its Root, and may rewrite maps with Read,
 * Write and MapOf. Prepare then loads the project and registers the component types and the Tiled
 * conventions, which has to happen before a scene is loaded. Values from the map reach the
 * component structs through the fields they name in Describe, where the test reads them as plain
 * members.
 */
#pragma once
// A private copy of tests/fixtures/tiled as a content folder (so a test can add maps of its own), and a
// runtime with the physics types and small stand-ins for the level components the maps name.
#include "engine/physics/Collider.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Runtime.h"
#include "engine/tiled/TiledConventions.h"
#include "engine/tiled/TiledFormat.h"
#include "tests/Succeeded.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "BuildPaths.h"

namespace tiledtest {

// The field names given in Describe must match the ones in the mapSettings table in Prepare. Maps
// and templates know this type as LevelManager, the name it is registered under, not by its C++
// name.
struct FakeLevelManager : engine::Component {
    std::string LevelName;
    std::string nextLevelName;
    int timer = 0;
    bool isLastLevelOfWorld = false;
    int alarmTimeLess = 0;
    void Describe(engine::Describer& d) override {
        d.Field("LevelName", LevelName).Field("nextLevelName", nextLevelName).Field("timer", timer);
        d.Field("isLastLevelOfWorld", isLastLevelOfWorld).Field("alarmTimeLess", alarmTimeLess);
    }
};

struct FakeCamera : engine::Component {
    // Stays null unless the loader fills it, which it does through the boundsComponent and
    // boundsField names set in Prepare.
    engine::Collider* Bounds = nullptr;
    void Describe(engine::Describer& d) override { d.Field("Bounds", Bounds); }
};

struct Coin : engine::Component {
    int value = 1;
    engine::Color tint;
    engine::SceneObject* target = nullptr;
    void Describe(engine::Describer& d) override { d.Field("value", value).Field("tint", tint).Field("target", target); }
};

struct Marker : engine::Component {
    float strength = 0;
    void Describe(engine::Describer& d) override { d.Field("strength", strength); }
};

struct Mover : engine::Component {
    std::vector<engine::Vector3> waypoints;
    float speed = 0;
    void Describe(engine::Describer& d) override { d.Field("waypoints", waypoints).Field("speed", speed); }
};

// Owns its folder and deletes it at the end of its life. Copying is disabled because two objects
// would then delete the same folder.
class ContentCopy {
public:
    ContentCopy() {
        // The process id keeps test programs running side by side apart, and the counter separates
        // copies within one process: the second copy in process 4120 ends in 4120-1.
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("skipjack-tiled-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder left behind by an earlier process with the same id would make the copy below
        // throw, since it does not overwrite existing files.
        std::filesystem::remove_all(root);
        std::filesystem::copy(SKIPJACK_FIXTURES "/tiled", root, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() {
        // The overload with an error code does not throw on a failed delete; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::string Root() const { return root.string(); }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when
        // Write returns. An existing file is replaced.
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    void Write(const std::string& relative, const nlohmann::json& j) const { Write(relative, j.dump(1)); }
    nlohmann::json Read(const std::string& relative) const {
        std::ifstream in(root / relative);
        return nlohmann::json::parse(in);
    }

private:
    std::filesystem::path root;
};

inline void Prepare(engine::Runtime& rt) {
    EXPECT_TRUE(Succeeded(rt.content.LoadProject()));
    engine::RegisterPhysics(rt.registry);
    rt.registry.Register<FakeLevelManager>("LevelManager");
    rt.registry.Register<FakeCamera>("CameraFollow");
    rt.registry.Register<Coin>("Coin");
    rt.registry.Register<Marker>("Marker");
    rt.registry.Register<Mover>("Mover");
    engine::TiledConventions k;
    k.levelBase = "templates/LevelBase";
    // Each entry leads from a map property and its type to a component and one of its fields, so
    // music goes to musicsGame on SoundManager. That component is not registered here, and a test
    // expects the setting to be skipped with a log message.
    k.mapSettings = {{"LevelName", "string", "LevelManager", "LevelName"},
                     {"nextLevelName", "string", "LevelManager", "nextLevelName"},
                     {"timer", "int", "LevelManager", "timer", 1},
                     {"isLastLevelOfWorld", "bool", "LevelManager", "isLastLevelOfWorld"},
                     {"alarmTimeLess", "int", "LevelManager", "alarmTimeLess", 0},
                     {"music", "string", "SoundManager", "musicsGame"},
                     {"background", "string", "BackGroundController", "theme"}};
    k.boundsComponent = "CameraFollow";
    k.boundsField = "Bounds";
    k.solidLayer = "Ground";
    k.oneWayLayer = "Platform";
    k.oneWayTag = "Through";
    engine::RegisterTiledFormat(rt, k);
}

/// A one-layer map from rows of text (top row first): '#' square tile, '/' slope, '=' plank, '.' empty.
inline nlohmann::json MapOf(const std::vector<std::string>& rows, const std::string& collision) {
    // The width comes from the first row alone, so there must be at least one row and all rows
    // must be equally long, or data will not hold w * h entries.
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    nlohmann::json data = nlohmann::json::array();
    // Flattens the rows in reading order, as Tiled stores them: ".#" above "==" becomes 0, 1, 3,
    // 3. Any character not listed counts as empty.
    for (const std::string& row : rows)
        for (char ch : row) data.push_back(ch == '#' ? 1 : ch == '/' ? 2 : ch == '=' ? 3 : 0);
    // The json library turns a list of pairs that start with a string into an object, and one more
    // pair of braces around it makes an array of one. The tileset path is relative to the map, so
    // the map belongs in a folder beside tilesets.
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", w},
            {"height", h},
            {"tilewidth", 16},
            {"tileheight", 16},
            {"infinite", false},
            {"tilesets", {{{"firstgid", 1}, {"source", "../tilesets/test.tsj"}}}},
            {"layers",
             {{{"type", "tilelayer"},
               {"name", "Tiles"},
               {"width", w},
               {"height", h},
               {"properties", {{{"name", "collision"}, {"type", "string"}, {"value", collision}}}},
               {"data", data}}}}};
}

}  // namespace tiledtest
