// A small fixture map loaded end to end into a scene: y flip, slopes, one-way tags, objects from
// templates with overrides, level settings on the level base, camera bounds.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Scene.h"
#include "tests/engine/tiled/TiledTestContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include "tests/Succeeded.h"

namespace {

using namespace tiledtest;
using engine::BoxCollider2D;
using engine::EdgeCollider2D;
using engine::PolygonCollider2D;
using engine::Rect;
using engine::Vector2;

// The list is sorted so that a comparison does not depend on the order in which the colliders were
// found.
std::vector<std::tuple<float, float, float, float>> BoundsOfBoxes(const engine::SceneObject& layer) {
    std::vector<BoxCollider2D*> boxes;
    layer.GetComponentsInChildren(boxes);
    std::vector<std::tuple<float, float, float, float>> out;
    for (auto* b : boxes) {
        Rect r = b->Bounds();
        out.emplace_back(r.x, r.y, r.width, r.height);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Loading is left to each test instead of a SetUp, so a test can first change the map on disk or
// register another component type. Member order matters: content is built before rt, which needs
// its folder, and is destroyed after it.
class TiledScene : public testing::Test {
protected:
    void Load() {
        Prepare(rt);
        ASSERT_TRUE(Succeeded(rt.LoadSceneNow("Small")));
    }
    // Throws because the ASSERT macros work only in functions that return void. A failed assertion
    // in Load ends Load alone, so a test can still get here with nothing loaded.
    engine::SceneObject& Find(const char* path) {
        engine::SceneObject* o = rt.ActiveScene().Find(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);  // fails the test
        return *o;
    }
    ContentCopy content;
    engine::Runtime rt{content.Root()};
    engine::LogCapture log;
};

TEST_F(TiledScene, SolidTilesMergeWithYUp) {
    Load();
    // Twelve solid cells become three boxes: the bottom row is one box 8 wide, two cells above its
    // left end make the second, and a column two high at x = 7 the third. The bottom row has y =
    // 0, though a Tiled file lists it last.
    std::vector<std::tuple<float, float, float, float>> want = {{0, 0, 8, 1}, {0, 1, 2, 1}, {7, 1, 1, 2}};
    EXPECT_EQ(BoundsOfBoxes(Find("Ground")), want);
    EXPECT_EQ(Find("Ground").layer, rt.content.Project().LayerIndex("Ground"));
}

TEST_F(TiledScene, SlopesArePolygonsAtTheirCellAndFlipsMirrorThem) {
    Load();
    auto* slope = Find("Ground/Shape 6,1").GetComponent<PolygonCollider2D>();
    ASSERT_NE(slope, nullptr);
    // The points are relative to the cell, while Bounds is in world units and so includes the
    // cell's corner (6, 1). The comparison also fixes the first point and the winding.
    EXPECT_EQ(slope->points, (std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}}));  // rises to the right
    Rect r = slope->Bounds();
    EXPECT_EQ(std::make_tuple(r.x, r.y, r.width, r.height), std::make_tuple(6.f, 1.f, 1.f, 1.f));

    // The horizontally flipped copy rises to the left, still wound counter-clockwise.
    auto* mirrored = Find("Ground/Shape 2,1").GetComponent<PolygonCollider2D>();
    ASSERT_NE(mirrored, nullptr);
    // Mirroring x to 1 - x turns (0,0), (1,0), (1,1) into (1,0), (0,0), (0,1), which runs
    // clockwise; the same points read backwards give this list.
    EXPECT_EQ(mirrored->points, (std::vector<Vector2>{{0, 1}, {0, 0}, {1, 0}}));
}

TEST_F(TiledScene, OneWayTilesAreTopLinesTaggedThroughOnThePlatformLayer) {
    Load();
    int platform = rt.content.Project().LayerIndex("Platform");
    auto linesOf = [](const engine::SceneObject& layer) {
        std::vector<EdgeCollider2D*> edges;
        layer.GetComponentsInChildren(edges);
        std::vector<std::tuple<float, float, float, float>> out;
        for (auto* e : edges) {
            Rect r = e->Bounds();
            out.emplace_back(r.x, r.y, r.width, r.height);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const char* name : {"Planks", "Ground (one-way)"}) {
        engine::SceneObject& layer = Find(name);
        std::vector<EdgeCollider2D*> edges;
        layer.GetComponentsInChildren(edges);
        // Without this an empty layer would pass the loop below untested.
        ASSERT_FALSE(edges.empty()) << name;
        for (auto* e : edges) {
            EXPECT_EQ(e->GameObject().tag, "Through") << name;
            EXPECT_EQ(e->GameObject().layer, platform) << name;
        }
        EXPECT_TRUE(BoundsOfBoxes(layer).empty()) << name << ": no boxes, whose ends would be walls";
    }
    // Neighbouring one-way cells join into one line along their top: two cells from x = 1 give
    // length 2, the gap at x = 3 ends it, and the cell at x = 4 stands alone. In a map 6 tiles
    // high, y = 6 is the top edge of the highest row.
    std::vector<std::tuple<float, float, float, float>> planks = {{1, 6, 2, 0}, {4, 6, 1, 0}};
    EXPECT_EQ(linesOf(Find("Planks")), planks);
    std::vector<std::tuple<float, float, float, float>> inGround = {{2, 4, 3, 0}};
    EXPECT_EQ(linesOf(Find("Ground (one-way)")), inGround);
    EXPECT_EQ(rt.ActiveScene().Find("Deco"), nullptr);  // decorative, and no tile renderer registered
}

TEST_F(TiledScene, ObjectsBecomeTemplateCopiesWithOverrides) {
    Load();
    auto* coin = Find("Coin 1").GetComponent<Coin>();
    ASSERT_NE(coin, nullptr);
    // With 16 pixels to a unit, x is 40 / 16 = 2.5 and y is 6 - 24 / 16 = 4.5, because Tiled
    // measures y down from the top.
    EXPECT_EQ(coin->GetTransform().Position().XY(), Vector2(2.5f, 4.5f));  // point (40, 24) px, 6 tiles high
    EXPECT_EQ(coin->value, 5);
    EXPECT_FLOAT_EQ(coin->tint.r, 1);
    EXPECT_FLOAT_EQ(coin->tint.g, 0);
    EXPECT_NEAR(coin->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(coin->target, &Find("Big"));

    engine::SceneObject& big = Find("Big");  // a rectangle: placed at its centre
    EXPECT_EQ(big.GetTransform().Position().XY(), Vector2(2, 3.5f));
    EXPECT_EQ(big.tag, "Through");

    auto* mover = Find("Mover 4").GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->GetTransform().Position().XY(), Vector2(1, 1));
    // The path starts at zero although the mover stands at (1, 1), so the waypoints are offsets
    // from it.
    EXPECT_EQ(mover->waypoints, (std::vector<engine::Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 2, 0}}));
    EXPECT_FLOAT_EQ(mover->speed, 2);

    EXPECT_EQ(rt.ActiveScene().Find("Marker only"), nullptr);
}

TEST_F(TiledScene, ComponentObjectsGetATriggerOverTheirRectangle) {
    Load();
    engine::SceneObject& reset = Find("Reset");
    EXPECT_EQ(reset.GetTransform().Position().XY(), Vector2(4, 0));  // lower-left corner
    ASSERT_NE(reset.GetComponent<Marker>(), nullptr);
    EXPECT_FLOAT_EQ(reset.GetComponent<Marker>()->strength, 2.5f);
    auto* box = reset.GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    Rect r = box->Bounds();
    // Unlike Big, this object is not at the centre of its rectangle: it stands on the corner, and
    // the trigger covers x 4 to 5 over the full map height, 0 to 6.
    EXPECT_EQ(std::make_tuple(r.x, r.y, r.width, r.height), std::make_tuple(4.f, 0.f, 1.f, 6.f));
}

TEST_F(TiledScene, MapPropertiesSetTheLevelBaseAndCameraBounds) {
    Load();
    std::vector<engine::SceneObject*> roots = rt.ActiveScene().RootObjects();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front()->name, "LevelBase");
    auto* manager = Find("LevelBase/LevelManager").GetComponent<FakeLevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->LevelName, "Test 1");
    EXPECT_EQ(manager->timer, 90);
    EXPECT_TRUE(manager->isLastLevelOfWorld);
    // A setting whose component is absent from the level base is logged and passed over; the load
    // still succeeds.
    EXPECT_TRUE(log.Contains("level setting \"music\" skipped: the level base \"templates/LevelBase\" has no SoundManager"));

    auto* camera = Find("LevelBase/Camera").GetComponent<FakeCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->Bounds, nullptr);
    Rect r = camera->Bounds->Bounds();
    // A height of 10 exceeds the map's 6 tiles, so the box must come from the map's bounds
    // properties and not from its size.
    EXPECT_EQ(std::make_tuple(r.x, r.y, r.width, r.height), std::make_tuple(0.f, 0.f, 8.f, 10.f));
    EXPECT_FALSE(camera->Bounds->Attached());  // a box for the numbers only, not in the physics world
}

TEST_F(TiledScene, WithoutBoundsPropertiesTheCameraGetsTheWholeMap) {
    nlohmann::json map = content.Read("levels/small.tmj");
    auto& props = map["properties"];
    // rfind with position 0 can match only at the start, so this drops the properties whose names
    // begin with bounds. props refers into map, so the Write below saves the shortened list.
    props.erase(std::remove_if(props.begin(), props.end(), [](const nlohmann::json& p) {
        return p["name"].get<std::string>().rfind("bounds", 0) == 0;
    }), props.end());
    content.Write("levels/small.tmj", map);
    Load();
    Rect r = Find("LevelBase/Camera").GetComponent<FakeCamera>()->Bounds->Bounds();
    EXPECT_EQ(std::make_tuple(r.x, r.y, r.width, r.height), std::make_tuple(0.f, 0.f, 8.f, 6.f));
}

TEST_F(TiledScene, ABaseWithoutLevelManagerOrCameraSkipsThem) {
    nlohmann::json map = content.Read("levels/small.tmj");
    // The map's own base property takes precedence over the levelBase that Prepare sets. The file
    // has to be written before Load, which reads it.
    map["properties"].push_back({{"name", "base"}, {"type", "string"}, {"value", "templates/BareBase"}});
    content.Write("levels/small.tmj", map);
    Load();
    EXPECT_EQ(rt.ActiveScene().RootObjects().front()->name, "BareBase");
    EXPECT_EQ(rt.ActiveScene().Find("LevelBounds"), nullptr);
    EXPECT_TRUE(log.Contains("level setting \"timer\" skipped: the level base \"templates/BareBase\" has no LevelManager"));
}

// Registered only by the tests that want tile data in the scene, and always before Load, since
// layers get their renderer while the scene is built. The one-way test relies on the type being
// absent.
struct FakeTilemapRenderer : engine::Component {
    int width = 0, height = 0;
    float cellSize = 0;
    std::string tileset;
    int firstGid = 0;
    std::vector<uint32_t> gids;  // flip bits need all 32
    void Describe(engine::Describer& d) override {
        d.Field("width", width).Field("height", height).Field("cellSize", cellSize).Field("tileset", tileset);
        d.Field("firstGid", firstGid).Field("gids", gids);
    }
};

TEST_F(TiledScene, TileLayersCarryATileRendererWhenTheTypeExists) {
    rt.registry.Register<FakeTilemapRenderer>("TilemapRenderer");
    Load();
    auto* deco = Find("Deco").GetComponent<FakeTilemapRenderer>();
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(deco->width, 8);
    EXPECT_EQ(deco->height, 6);
    EXPECT_EQ(deco->tileset, "test");
    ASSERT_EQ(deco->gids.size(), 48u);
    EXPECT_EQ(deco->gids[4], 4u);  // world cell (4, 0): the map's bottom row
    ASSERT_NE(Find("Ground").GetComponent<FakeTilemapRenderer>(), nullptr);
}

TEST_F(TiledScene, AMapOfMoreThanAHundredThousandTilesLoadsIntoItsTileRenderer) {
    rt.registry.Register<FakeTilemapRenderer>("TilemapRenderer");
    std::vector<std::string> rows(101, std::string(1000, '.'));
    // Only the last row of text, the bottom of the map, is filled. That gids[0] is 1 therefore
    // also shows that storage starts at the bottom row; in file order it would be 0. The 101 rows
    // of 1000 give 101000 tiles.
    rows.back() = std::string(1000, '#');
    content.Write("levels/small.tmj", MapOf(rows, "solid"));
    Load();
    auto* tiles = Find("Tiles").GetComponent<FakeTilemapRenderer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->gids.size(), 101000u);
    EXPECT_EQ(tiles->gids[0], 1u);
}

}  // namespace
