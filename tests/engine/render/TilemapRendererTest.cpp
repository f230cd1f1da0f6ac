/*
 * Draws tile grids in a scene and checks cell placement, culling, flips, animation and error
 * reports. The fixture's constructor writes a small tileset and its picture into the scratch
 * folder and adds a camera; Map then builds an object whose component names that tileset by path,
 * and Frame draws it. A gid of 0 is an empty cell; with the default first id, gid 1 is tile 0 and
 * gid 2 is tile 1. A unit is 16 px, and world (0, 0) is at screen (160, 90).
 */
#include "engine/core/Log.h"
#include "engine/render/TilemapRenderer.h"
#include "tests/engine/render/SceneRenderTestUtil.h"

#include <nlohmann/json.hpp>
#include "tests/Succeeded.h"

namespace engine::test {
namespace {

constexpr uint32_t H = TilemapRenderer::kFlipHorizontal, V = TilemapRenderer::kFlipVertical,
                   D = TilemapRenderer::kFlipDiagonal;

// A tileset of two 16×16 tiles: tile 0 red on its left half and blue on its right, tile 1 green.
class TilemapRendererTest : public RenderScene {
protected:
    TilemapRendererTest() {
        WritePng(scratch.File("art/tiles.png"), 32, 16, [](int x, int) { return x >= 16 ? kGreen : x < 8 ? kRed : kBlue; });
        // The image path is relative to the tileset file, so ../art leads from the tilesets folder
        // to the art folder.
        WriteText(scratch.path / "tilesets/tiles.tsj",
                  R"({"name": "tiles", "image": "../art/tiles.png", "columns": 2, "tilewidth": 16,
                      "tileheight": 16, "tilecount": 2, "imagewidth": 32, "imageheight": 16})");
        MakeCamera();
    }
    TilemapRenderer* Map(int w, int h, std::vector<uint32_t> gids, Vector2 at = {}) {
        SceneObject* o = S().CreateObject("Tiles");
        o->GetTransform().SetPosition({at.x, at.y, 0});
        // The component wakes here, before its fields are set, so a check made on waking sees none
        // of the values below. A test that wants that check calls Awake again.
        auto* map = o->AddComponent<TilemapRenderer>();
        map->width = w;
        map->height = h;
        map->tileset = "tilesets/tiles.tsj";
        map->gids = std::move(gids);
        return map;
    }
};

// Ids run along a row and then up: cell (x, y) is at index y × width + x, so the 2 at index 4 is
// cell (1, 1), screen x 176..191 and y 58..73.
TEST_F(TilemapRendererTest, DrawsCellsBottomRowFirstWithYUp) {
    // World row 0: red-blue tile, empty, green; row 1: empty, green, empty.
    Map(3, 2, {1, 0, 2, 0, 2, 0});
    Pixels p = Frame();
    // Cell (x, y) covers screen x 160 + 16x .. +16, y 74 - 16y .. +16.
    EXPECT_EQ(p.At(162, 82), kRed);
    EXPECT_EQ(p.At(173, 82), kBlue);
    EXPECT_EQ(p.At(184, 82), kBlack);
    EXPECT_EQ(p.At(200, 82), kGreen);
    EXPECT_EQ(p.At(168, 66), kBlack);
    EXPECT_EQ(p.At(184, 66), kGreen);
    EXPECT_EQ(p.At(200, 66), kBlack);
    EXPECT_EQ(p.At(184, 90), kBlack);   // below the grid
    EXPECT_EQ(p.Count(kGreen), 2 * 256);
    EXPECT_EQ(renderer->LastFrameStats().sprites, 3);
}

TEST_F(TilemapRendererTest, OriginAndCellSizePlaceTheGrid) {
    TilemapRenderer* map = Map(1, 1, {2}, {1, 0});
    // The origin is added to the object's position in world units and isn't multiplied by the cell
    // size: 1 - 3 = -2 is the grid's left edge.
    map->origin = {-3, -1};
    map->cellSize = 2;
    Pixels p = Frame();
    // Covers world x -2..0, y -1..1: screen x 128..160, y 74..106.
    EXPECT_EQ(p.Count(kGreen), 32 * 32);
    EXPECT_EQ(p.At(128, 74), kGreen);
    EXPECT_EQ(p.At(159, 105), kGreen);
}

TEST_F(TilemapRendererTest, DrawsOnlyTheCellsInView) {
    std::vector<uint32_t> row(400, 2);
    Map(400, 1, row, {-200, 0});
    Frame();
    // The view is 20 units wide: 20 cells, and at most one more touching its edge.
    int drawn = renderer->LastFrameStats().sprites;
    EXPECT_GE(drawn, 20);
    EXPECT_LE(drawn, 21);
}

struct FlipCase {
    uint32_t flags;
    bool alongY;            // red and blue split top and bottom rather than left and right
    uint32_t first, second;  // left then right, or top then bottom
};

TEST_F(TilemapRendererTest, FlipBitsMirrorAndTurnTiles) {
    // D swaps the axes, so the red left half becomes the top half. It is applied before the
    // mirrors: D | H stays red on top, because H then only swaps left and right, while V after D
    // puts blue on top. On its own V changes nothing here, as the tile is the same from top to
    // bottom.
    const FlipCase cases[] = {
        {0, false, kRed, kBlue},       {H, false, kBlue, kRed},        {V, false, kRed, kBlue},
        {H | V, false, kBlue, kRed},   {D, true, kRed, kBlue},         {D | H, true, kRed, kBlue},
        {D | V, true, kBlue, kRed},    {D | H | V, true, kBlue, kRed},
    };
    TilemapRenderer* map = Map(1, 1, {0});
    for (const FlipCase& c : cases) {
        // The cell is changed in place between frames, so drawing must not hold on to the earlier
        // gid.
        map->SetGid(0, 0, 1 | c.flags);
        Pixels p = Frame();
        if (c.alongY) {
            EXPECT_EQ(p.At(168, 76), c.first) << std::hex << c.flags;
            EXPECT_EQ(p.At(168, 87), c.second) << std::hex << c.flags;
        } else {
            EXPECT_EQ(p.At(162, 82), c.first) << std::hex << c.flags;
            EXPECT_EQ(p.At(173, 82), c.second) << std::hex << c.flags;
        }
    }
}

TEST_F(TilemapRendererTest, ATileLayerFromAMapDocumentDrawsWithItsTilesetName) {
    nlohmann::json doc = {
        {"objects",
         {{{"name", "Camera"}, {"tag", "MainCamera"},
           {"components", {{{"type", "Camera"}, {"orthographicSize", 5.625}, {"backgroundColor", "#000000"}}}}},
          {{"name", "Ground"},
           {"components", {{{"type", "TilemapRenderer"}, {"width", 2}, {"height", 1}, {"cellSize", 1},
                            {"tileset", "tiles"}, {"firstGid", 5}, {"gids", {6, 5}}}}}}}}};
    // With firstGid 5, gid 6 is tile 1 and gid 5 is tile 0. The second cell starts at x 176, so x
    // 178 falls in its red half.
    ASSERT_TRUE(Succeeded(rt.LoadSceneFromDocument(doc, "levels/t.tmj", "T")));
    Pixels p = Frame();
    EXPECT_EQ(p.At(168, 82), kGreen);
    EXPECT_EQ(p.At(178, 82), kRed);
}

TEST_F(TilemapRendererTest, BadGridsAndMissingTilesetsAreReportedOnceAndDrawNothing) {
    LogCapture log;
    TilemapRenderer* bad = Map(3, 2, {1, 2});
    TilemapRenderer* missing = Map(1, 1, {1});
    missing->tileset = "tilesets/none.tsj";
    bad->Awake();  // it woke before the fields were set in code: check the grid as a load would
    Frame();
    Frame();
    EXPECT_EQ(renderer->LastFrameStats().sprites, 0);
    EXPECT_EQ(log.Count("2 ids for a 3x2 grid"), 1u);
    EXPECT_EQ(log.Count("tilesets/none.tsj"), 1u);
}

TEST_F(TilemapRendererTest, TilesetFaultsNameTheFileAndTheField) {
    WriteText(scratch.path / "tilesets/bad.tsj", R"({"image": "../../outside.png", "columns": 2, "tilewidth": 16,
                                                    "tileheight": 16, "tilecount": 2})");
    WriteText(scratch.path / "tilesets/zero.tsj", R"({"image": "a.png", "columns": 0, "tilewidth": 16,
                                                     "tileheight": 16, "tilecount": 2})");
    // An error gives the file, the field's path in the JSON, then the rule. Two steps up from the
    // tilesets folder lead out of the content folder.
    EXPECT_EQ(Tileset::Load(rt.content, "tilesets/bad.tsj", *renderer).Error(),
              "tilesets/bad.tsj: /image: must name a file inside the content folder");
    EXPECT_EQ(Tileset::Load(rt.content, "tilesets/zero.tsj", *renderer).Error(),
              "tilesets/zero.tsj: /columns: expected a whole number from 1 to 4096");
    EXPECT_NE(Tileset::Load(rt.content, "tilesets/absent.tsj", *renderer).Error().find("tilesets/absent.tsj"),
              std::string::npos);
    WriteText(scratch.path / "tilesets/frames.tsj", R"({"image": "a.png", "columns": 2, "tilewidth": 16,
        "tileheight": 16, "tilecount": 2, "tiles": [{"id": 0, "animation": [{"tileid": 5, "duration": 100}]}]})");
    // With a tilecount of 2 the valid ids are 0 and 1. The picture a.png is never written, so the
    // fields have to be checked before it is opened.
    EXPECT_EQ(Tileset::Load(rt.content, "tilesets/frames.tsj", *renderer).Error(),
              "tilesets/frames.tsj: /tiles/0/animation/0/tileid: expected a whole number from 0 to 1");
}

// Tile 0 of the set shows tile 0 for 100 ms, then tile 1 (green) for 300 ms, and loops; by game time.
TEST_F(TilemapRendererTest, AnimatedTilesShowTheirFramesByGameTime) {
    // Replaces the fixture's tileset, which has to happen before a map uses it.
    WriteText(scratch.path / "tilesets/tiles.tsj",
              R"({"name": "tiles", "image": "../art/tiles.png", "columns": 2, "tilewidth": 16, "tileheight": 16,
                  "tilecount": 2, "tiles": [{"id": 0, "animation": [{"tileid": 0, "duration": 100},
                                                                    {"tileid": 1, "duration": 300}]}]})");
    Map(1, 1, {1});
    struct Moment {
        float seconds;
        uint32_t shown;
    };
    // One loop lasts 400 ms: 0.39 s is still in the green frame, 0.45 s is 50 ms into the second
    // loop, and 4.2 s is 200 ms into the eleventh.
    for (Moment m : {Moment{0.05f, kRed}, Moment{0.15f, kGreen}, Moment{0.39f, kGreen}, Moment{0.45f, kRed},
                     Moment{4.2f, kGreen}}) {
        rt.clock.time = m.seconds - Clock::FixedStep;  // the frame advances it once
        EXPECT_EQ(Frame().At(162, 82), m.shown) << m.seconds << " s";
    }
}

}  // namespace
}  // namespace engine::test
