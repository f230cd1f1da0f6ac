// Loading a level of 300×30 tiles end to end: reading the map and its tileset, merging the tile
// colliders, building the scene with its objects and putting the colliders into the physics world.
#include "engine/core/Log.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledFormat.h"
#include "game/core/LevelConventions.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "BuildPaths.h"

namespace {

// The benchmarks write a small content folder with a generated map, then load it through the
// runtime or just convert it. Sizes are in tiles, and the generator is deterministic, so each run
// measures the same level.
constexpr int Width = 300, Height = 30;

// The stream is a temporary, closed at the end of its statement, so the file is complete before
// anything reads it.
void Write(const std::filesystem::path& path, const nlohmann::json& j) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << j.dump();
}

nlohmann::json Property(const char* name, const char* type, nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

/// Rolling ground with holes, slopes, floating blocks and rows of planks, like a long level.
nlohmann::json GeneratedMap() {
    std::vector<uint32_t> ground(Width * Height, 0), planks(Width * Height, 0), decoration(Width * Height, 0);
    // Map data is stored from the top row down, so y is flipped: at(0, 0) is 29 * 300 = 8700, the
    // first cell of the bottom row.
    auto at = [](int x, int y) { return static_cast<size_t>(Height - 1 - y) * Width + x; };  // y up
    for (int x = 0; x < Width; ++x) {
        // Skips the whole column, so a hole also interrupts planks, blocks and flowers.
        if (x % 37 >= 34) continue;                      // a 3-wide hole now and then
        // The surface is the first free row, from 4 to 7. At x = 50, 50 / 23 is 2, so rows 0 to 5
        // are filled and row 5 has the grass.
        int surface = 4 + (x / 23) % 4;                  // plateaus of different heights
        // gids of content/tilesets/world1.tsj: 2 grass, 10 dirt, 5 slope up, 20 plank, 17 stone, 25 flowers
        for (int y = 0; y < surface; ++y) ground[at(x, y)] = y + 1 == surface ? 2 : 10;
        // The last column of a plateau gets a slope, except on the highest one, where the ground
        // drops back to 4. At x = 22 the slope is in row 4, level with the top tile of the next
        // plateau.
        if (x % 23 == 22 && (x / 23) % 4 != 3) ground[at(x, surface)] = 5;  // a slope up to the next one
        if (x % 11 == 5) decoration[at(x, surface)] = 25;
        if (x % 29 < 6) planks[at(x, surface + 4)] = 20;
        // The highest row written is 7 + 8 = 15, well inside the 30 rows; a taller formation must
        // keep below Height.
        if (x % 41 < 3) for (int y = surface + 7; y < surface + 9; ++y) ground[at(x, y)] = 17;
    }
    nlohmann::json objects = nlohmann::json::array();
    int id = 1;
    // Object positions are in pixels with y down, unlike the tile rows above. The + 8 centres the
    // point in its 16-pixel column, and 10 * 16 puts it 20 tiles above the bottom edge.
    for (int x = 10; x < Width; x += 30)
        objects.push_back({{"id", id++}, {"name", ""}, {"type", "CheckPoint"}, {"point", true},
                           {"x", x * 16 + 8}, {"y", 10 * 16}, {"width", 0}, {"height", 0}});
    // Gives 99 coins, at columns 5 to 299.
    for (int x = 5; x < Width; x += 3)
        objects.push_back({{"id", id++}, {"name", ""}, {"type", "Coin"}, {"point", true}, {"x", x * 16 + 8},
                           {"y", 12 * 16}, {"width", 0}, {"height", 0},
                           {"properties", {Property("Coin.value", "int", 1)}}});
    auto layer = [](const char* name, const std::vector<uint32_t>& data, const char* collision) {
        nlohmann::json l = {{"type", "tilelayer"}, {"name", name}, {"width", Width}, {"height", Height}, {"data", data}};
        if (collision) l["properties"] = {Property("collision", "string", collision)};
        return l;
    };
    // The tileset path is relative to the map's folder, levels, so it leads to the copy that
    // BenchContent puts in tilesets.
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"width", Width}, {"height", Height},
            {"tilewidth", 16}, {"tileheight", 16}, {"infinite", false},
            {"properties", {Property("LevelName", "string", "Bench"), Property("timer", "int", 300)}},
            {"tilesets", {{{"firstgid", 1}, {"source", "../tilesets/world1.tsj"}}}},
            {"layers",
             {layer("Decoration", decoration, nullptr), layer("Ground", ground, "solid"),
              layer("Platforms", planks, "oneway"),
              {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", objects}}}}};
}

// Registered as "Coin" in Prepare. The described name must match the Coin.value property that the
// map's objects carry.
class Counter : public engine::Component {
public:
    int value = 0;
    void Describe(engine::Describer& d) override { d.Field("value", value); }
};
// Registered as "LevelManager"; its two fields bear the names of the map's own properties.
class Manager : public engine::Component {
public:
    std::string LevelName;
    int timer = 0;
    void Describe(engine::Describer& d) override { d.Field("LevelName", LevelName).Field("timer", timer); }
};

// Owns the temporary folder and deletes it when destroyed. The benchmarks declare it before the
// runtime, so the folder outlives the runtime that reads from it.
struct BenchContent {
    BenchContent();
    ~BenchContent() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

BenchContent::BenchContent() {
    engine::Log::SetConsole(false);
    // The process id keeps two benchmark runs at the same time out of each other's folder.
    root =
        std::filesystem::temp_directory_path() / ("skipjack-bench-level-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; copy_file below would throw
    // on an existing file.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "tilesets");
    std::filesystem::copy_file(SKIPJACK_SOURCE_CONTENT "/tilesets/world1.tsj", root / "tilesets/world1.tsj");
    std::ifstream projectIn(SKIPJACK_SOURCE_CONTENT "/project.json");
    nlohmann::json project = nlohmann::json::parse(projectIn);
    // Replaces the scene list and keeps the project's other settings.
    project["scenes"] = {{{"name", "Bench"}, {"path", "levels/bench.tmj"}}};
    Write(root / "project.json", project);
    Write(root / "levels/bench.tmj", GeneratedMap());
    Write(root / "templates/LevelBase.json",
          {{"name", "LevelBase"}, {"children", {{{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}}}}});
    Write(root / "templates/CheckPoint.json", {{"name", "CheckPoint"}});
    Write(root / "templates/Coin.json",
          {{"name", "Coin"}, {"components", {{{"type", "Coin"}}, {{"type", "BoxCollider2D"}, {"isTrigger", true}}}}});
}

// The registered names must be those used by the templates written above, and a runtime needs this
// before it loads or converts the map.
void Prepare(engine::Runtime& rt) {
    (void)rt.content.LoadProject();  // a missing project shows as the load's failure
    engine::RegisterPhysics(rt.registry);
    rt.registry.Register<Counter>("Coin");
    rt.registry.Register<Manager>("LevelManager");
    engine::RegisterTiledFormat(rt, game::LevelConventions());
}

void BM_LoadLevel300x30(benchmark::State& state) {
    BenchContent content;
    engine::Runtime rt(content.root.string());
    Prepare(rt);
    size_t objects = 0;
    for (auto _ : state) {
        if (auto loaded = rt.LoadSceneNow("Bench"); !loaded) {
            state.SkipWithError(loaded.Error().c_str());
            break;
        }
        // Overwritten by each load, so the counter shows the objects of one scene.
        objects = rt.ActiveScene().ObjectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadLevel300x30)->Unit(benchmark::kMillisecond);

// The share of the map reading and conversion alone (no scene built).
void BM_ConvertMap300x30(benchmark::State& state) {
    BenchContent content;
    engine::Runtime rt(content.root.string());
    Prepare(rt);
    for (auto _ : state) {
        // Works from the same files as the full load, so the difference between the two results is
        // roughly the cost of building the scene.
        auto document = engine::ConvertTiledMap(rt, "levels/bench.tmj");
        if (!document) {
            state.SkipWithError(document.Error().c_str());
            break;
        }
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_ConvertMap300x30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
