// Tile layers to colliders: a table of small grids and the boxes and shapes each must give.
#include "tests/engine/tiled/TiledTestContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

using tiledtest::ContentCopy;
using tiledtest::MapOf;

struct Box {
    float x, y, w, h;
    bool operator<(const Box& o) const { return std::tie(x, y, w, h) < std::tie(o.x, o.y, o.w, o.h); }
    bool operator==(const Box& o) const { return std::tie(x, y, w, h) == std::tie(o.x, o.y, o.w, o.h); }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}

struct ColliderCase {
    const char* name;
    std::vector<std::string> rows;  // top row first
    const char* collision;
    std::vector<Box> solid, oneWay;  // one-way: lines along the top, of height 0
    std::vector<std::pair<int, int>> shapes;  // world cells with a slope polygon
};

const nlohmann::json* ObjectNamed(const nlohmann::json& doc, const std::string& name) {
    for (const auto& o : doc["objects"])
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

/// The boxes under an object; checks every box child's layer and tag on the way.
std::vector<Box> Boxes(const nlohmann::json* object, const char* layer, bool through) {
    std::vector<Box> boxes;
    if (!object) return boxes;
    for (const auto& child : (*object)["children"]) {
        EXPECT_EQ(child["layer"], layer);
        EXPECT_EQ(child.contains("tag"), through);
        if (through) {
            EXPECT_EQ(child["tag"], "Through");
        }
        const auto& component = child["components"][0];
        float cx = child["position"][0], cy = child["position"][1];
        if (component["type"] == "EdgeCollider2D") {  // a top line: height 0
            float x0 = component["points"][0][0], y0 = component["points"][0][1], x1 = component["points"][1][0];
            boxes.push_back({cx + x0, cy + y0, x1 - x0, 0});
            continue;
        }
        if (component["type"] != "BoxCollider2D") continue;
        float w = component["size"][0], h = component["size"][1];
        boxes.push_back({cx - w / 2, cy - h / 2, w, h});
    }
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

std::vector<std::pair<int, int>> Shapes(const nlohmann::json* object) {
    std::vector<std::pair<int, int>> cells;
    if (!object) return cells;
    for (const auto& child : (*object)["children"])
        if (child["components"][0]["type"] == "PolygonCollider2D")
            cells.push_back({child["position"][0].get<int>(), child["position"][1].get<int>()});
    return cells;
}

class TiledColliders : public testing::TestWithParam<ColliderCase> {};

TEST_P(TiledColliders, MergesCellsIntoExpectedColliders) {
    const ColliderCase& c = GetParam();
    ContentCopy content;
    content.Write("levels/grid.tmj", MapOf(c.rows, c.collision));
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    auto converted = engine::ConvertTiledMap(rt, "levels/grid.tmj");
    ASSERT_TRUE(converted) << converted.Error();
    const nlohmann::json& doc = converted.Value();

    bool solidLayer = std::string(c.collision) == "solid";
    const nlohmann::json* main = ObjectNamed(doc, "Tiles");
    const nlohmann::json* other = ObjectNamed(doc, solidLayer ? "Tiles (one-way)" : "Tiles (solid)");
    std::vector<Box> solid = Boxes(solidLayer ? main : other, "Ground", false);
    std::vector<Box> oneWay = Boxes(solidLayer ? other : main, "Platform", true);
    std::vector<Box> wantSolid = c.solid, wantOneWay = c.oneWay;
    std::sort(wantSolid.begin(), wantSolid.end());
    std::sort(wantOneWay.begin(), wantOneWay.end());
    EXPECT_EQ(solid, wantSolid);
    EXPECT_EQ(oneWay, wantOneWay);
    EXPECT_EQ(Shapes(main), c.shapes);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, TiledColliders,
    testing::Values(
        ColliderCase{"Square", {"##", "##"}, "solid", {{0, 0, 2, 2}}, {}, {}},
        // The bottom row of the map is world row 0.
        ColliderCase{"StepFlipsY", {"#..", "###"}, "solid", {{0, 0, 3, 1}, {0, 1, 1, 1}}, {}, {}},
        ColliderCase{"UShape", {"#.#", "#.#", "###"}, "solid", {{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 1, 2}}, {}, {}},
        ColliderCase{"Staircase", {"..#", ".##", "###"}, "solid", {{0, 0, 3, 1}, {1, 1, 2, 1}, {2, 2, 1, 1}}, {}, {}},
        // One-way tiles merge along rows only: stacked planks stay separate top surfaces, each a line
        // along its top, so nothing blocks from the side.
        ColliderCase{"OneWayRows", {"==.=", "===="}, "oneway", {}, {{0, 1, 4, 0}, {0, 2, 2, 0}, {3, 2, 1, 0}}, {}},
        ColliderCase{"SlopeIsAPolygon", {"#/", "##"}, "solid", {{0, 0, 2, 1}, {0, 1, 1, 1}}, {}, {{1, 1}}},
        // A plank tile (one-way by its tileset property) inside a solid layer.
        ColliderCase{"TileOverridesLayer", {"#=#"}, "solid", {{0, 0, 1, 1}, {2, 0, 1, 1}}, {{1, 1, 1, 0}}, {}},
        ColliderCase{"DecorativeMakesNothing", {"#=#"}, "none", {}, {}, {}},
        ColliderCase{"EmptyLayer", {"...", "..."}, "solid", {}, {}, {}}),
    [](const testing::TestParamInfo<ColliderCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// A deadly pool: trigger tiles merge into trigger boxes on the layer's one object, beside the layer's own
// components and on its "layer" property; a slope's polygon does not shrink a trigger cell.
TEST(TiledTriggerLayer, MergesCellsIntoTriggerBoxesWithTheLayersComponents) {
    tiledtest::ContentCopy content;
    nlohmann::json map = MapOf({"#..#", "#//#"}, "trigger");
    auto& properties = map["layers"][0]["properties"];
    properties.push_back({{"name", "components"}, {"type", "string"}, {"value", R"([{"type": "Marker"}])"}});
    properties.push_back({{"name", "layer"}, {"type", "string"}, {"value", "Triggers"}});
    content.Write("levels/grid.tmj", map);
    engine::Runtime rt(content.Root());
    tiledtest::Prepare(rt);
    auto converted = engine::ConvertTiledMap(rt, "levels/grid.tmj");
    ASSERT_TRUE(converted) << converted.Error();
    const nlohmann::json* pool = ObjectNamed(converted.Value(), "Tiles");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ((*pool)["layer"], "Triggers");
    EXPECT_FALSE(pool->contains("children"));
    std::vector<Box> boxes;
    int markers = 0;
    for (const auto& component : (*pool)["components"]) {
        if (component["type"] == "Marker") ++markers;
        if (component["type"] != "BoxCollider2D") continue;
        EXPECT_EQ(component["isTrigger"], true);
        float w = component["size"][0], h = component["size"][1];
        boxes.push_back({float(component["offset"][0]) - w / 2, float(component["offset"][1]) - h / 2, w, h});
    }
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<Box>{{0, 0, 4, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}));
    EXPECT_EQ(markers, 1);
}

}  // namespace
