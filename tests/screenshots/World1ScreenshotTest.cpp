// What the first level must show: sky above, ground below, the tiles where the map puts them (y up),
// the player and the finish flag where the camera projects them.
#include "tests/screenshots/World1Screenshot.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "game/core/GameFinishFlag.h"
#include "game/player/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"

namespace screenshots {
namespace {

// Compared through Rgb::Near, whose default tolerance lets each channel be off by 6: a red of 0x29
// matches 0x23 to 0x2F.
const Rgb kSky{0x29, 0xAD, 0xFF};
const Rgb kDirt{0xAB, 0x52, 0x36};
const Rgb kGrass{0x00, 0xE4, 0x36};
const Rgb kDarkGrass{0x00, 0x87, 0x51};

// The tests step to a settled frame, project a world point with ScreenOf, then look there: tiles
// by counting colours near the point, sprites by the box around the pixels that vanish when the
// sprite is switched off.
class World1View : public World1Screenshot {
protected:
    engine::TilemapRenderer& Ground() {
        for (auto* map : Scene().FindObjectsOfType<engine::TilemapRenderer>())
            if (map->GameObject().name == "Ground") return *map;
        // ADD_FAILURE records the failure and carries on, because a fatal ASSERT cannot be used in
        // a function that returns a value.
        ADD_FAILURE() << "no Ground tile layer";
        return *Scene().FindObjectsOfType<engine::TilemapRenderer>().at(0);
    }
    /// The screen pixels a renderer adds at the frame drawn now: this frame against one drawn without it
    /// (the game frozen between the two).
    std::vector<bool> Footprint(engine::RenderComponent& part) {
        // Nothing may move between the two frames: the game is frozen and the camera held.
        rt->clock.timeScale = 0;
        // Switched on again below whatever their state was, just as timeScale goes back to 1, so
        // call this with followers enabled and time running normally.
        auto follows = Scene().FindObjectsOfType<game::CameraFollow>();
        for (auto* f : follows) f->SetEnabled(false);
        rt->Step(true);
        std::vector<uint32_t> with = renderer->ReadPixels();
        part.SetEnabled(false);
        rt->Step(true);
        std::vector<uint32_t> without = renderer->ReadPixels();
        part.SetEnabled(true);
        for (auto* f : follows) f->SetEnabled(true);
        rt->clock.timeScale = 1;
        std::vector<bool> differs(with.size());
        // A sprite pixel of the same colour as what lies behind it stays unmarked, so the mask can
        // have holes. The `pixels` member is untouched and still holds the last StepThenDraw
        // frame.
        for (size_t i = 0; i < with.size(); ++i) differs[i] = with[i] != without[i];
        return differs;
    }
    // Starts inside out so that the first marked pixel sets all four edges. An empty box has a
    // negative width, which would pass an upper limit on size, so check `count` first.
    struct Box {
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1, count = 0;
    };
    /// The bounds of the marked pixels within `half` pixels of a screen point.
    static Box BoundsNear(const std::vector<bool>& mask, int cx, int cy, int half) {
        Box b;
        for (int y = std::max(0, cy - half); y <= std::min(kHeight - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(kWidth - 1, cx + half); ++x)
                if (mask[size_t(y) * kWidth + x]) {
                    b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                    ++b.count;
                }
        return b;
    }
    // A half-size of kWidth around the centre reaches past every edge, and the clipping cuts it
    // back to the whole screen.
    static Box BoundsOf(const std::vector<bool>& mask) { return BoundsNear(mask, kWidth / 2, kHeight / 2, kWidth); }
    // 720 / 15 = 48 pixels to a world unit.
    static constexpr float kPixelsPerUnit = kHeight / 15.0f;  // orthographic size 7.5
};

TEST_F(World1View, TheSkyFillsTheTopAndTheGroundTheBottom) {
    StepThenDraw(30);
    Save("start");
    int sky = 0, dirt = 0;
    // 160 samples along each row: at least 151 must be sky and at least 111 dirt. Screen y runs
    // downwards, so row 4 is near the top.
    for (int x = 0; x < kWidth; x += 8) {
        sky += Pixel(x, 4).Near(kSky);
        dirt += Pixel(x, kHeight - 4).Near(kDirt);
    }
    EXPECT_GT(sky, 150) << "sky colour along the top (a wall and clouds may cover a little)";
    EXPECT_GT(dirt, 110) << "dirt along the bottom but for the pit";
}

TEST_F(World1View, GroundTilesDrawWhereTheMapPutsThemWithYUp) {
    StepThenDraw(30);
    engine::TilemapRenderer& ground = Ground();
    engine::Rect view = MainCamera().ViewRect();
    int checked = 0;
    for (int x = int(view.x) + 1; x < int(view.x + view.width) - 1; ++x) {
        int top = -1;
        // Scans down from the top of the view and stops at the first filled cell.
        for (int y = int(view.y + view.height) - 1; y >= int(view.y) && top < 0; --y)
            if (ground.GidAt(x, y) != 0) top = y;
        // Needs a filled cell below to sample for dirt. The cell above can only be filled when
        // `top` is the first row scanned, meaning the real surface may lie higher than the scan
        // began.
        if (top < 1 || ground.GidAt(x, top - 1) == 0 || ground.GidAt(x, top + 1) != 0) continue;
        SCOPED_TRACE(testing::Message() << "column " << x << ", ground top " << top);
        engine::Vector2 cellOrigin = engine::Vector2(ground.Bounds().x + float(x), ground.Bounds().y + float(top));
        // The grass edge is the top of the top cell; dirt fills the cell below it.
        auto [gx, gy] = ScreenOf(cellOrigin + engine::Vector2(0.5f, 0.85f));
        auto [dx, dy] = ScreenOf(cellOrigin + engine::Vector2(0.5f, -0.5f));
        // int(7.2) = 7, so each box is 15 by 15, 225 pixels: over 49 must be grass and over 98
        // dirt. Around 0.85 the box spans about 0.70 to 1.00 of the cell, staying inside it.
        int half = int(kPixelsPerUnit * 0.15f);
        EXPECT_GT(CountAround(gx, gy, half, [](Rgb c) { return c.Near(kGrass) || c.Near(kDarkGrass); }), half * half)
            << "grass at the upper edge, at screen " << gx << "," << gy;
        EXPECT_GT(CountAround(dx, dy, half, [](Rgb c) { return c.Near(kDirt); }), 2 * half * half) << "dirt below";
        ++checked;
    }
    // Without this, a run that skipped every column would pass.
    EXPECT_GT(checked, 15) << "most columns of the first view stand on ground";
}

TEST_F(World1View, ThePlayerIsDrawnAtTheCamerasProjectionOfItsPosition) {
    StepThenDraw(30);
    auto* gm = game::GameManager::Instance;
    ASSERT_TRUE(gm && gm->Player);
    auto* sprite = gm->Player->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    engine::Vector3 p = gm->Player->GetTransform().Position();
    // Footprint holds the camera still, so this projection also fits the frames it compares.
    auto [sx, sy] = ScreenOf({p.x, p.y});
    Box drawn = BoundsOf(Footprint(*sprite));
    ASSERT_GT(drawn.count, 600) << "a character's worth of pixels";
    EXPECT_GE(sx, drawn.x0);
    EXPECT_LE(sx, drawn.x1) << "the character stands across its x";
    // At most 76 pixels across, and 105 high below.
    EXPECT_LE(drawn.x1 - drawn.x0, int(kPixelsPerUnit * 1.6f));
    EXPECT_LE(drawn.y1 - drawn.y0, int(kPixelsPerUnit * 2.2f)) << "about one by one and a half units";
    EXPECT_LE(drawn.y0, sy) << "drawn upwards from about its feet";
    // y1 is the lowest drawn row, and may be up to 38 pixels from the projected position either
    // way.
    EXPECT_NEAR(drawn.y1, sy, kPixelsPerUnit * 0.8f);
}

TEST_F(World1View, TheFinishFlagIsVisibleWhenTheCameraIsNearIt) {
    rt->Step(false);
    auto flags = Scene().FindObjectsOfType<game::GameFinishFlag>();
    ASSERT_EQ(flags.size(), 1u);
    auto* flagSprite = flags[0]->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(flagSprite, nullptr);
    engine::Vector3 flag = flags[0]->GetTransform().Position();
    auto* gm = game::GameManager::Instance;
    ASSERT_TRUE(gm && gm->Player);
    // The player a few units short of the flag, so the camera follows it there.
    gm->Player->GetTransform().SetPosition({flag.x - 4, flag.y + 1, 0});
    // The camera gets these frames to travel to the moved player; the view check below confirms it
    // arrived.
    StepThenDraw(120);
    engine::Rect view = MainCamera().ViewRect();
    ASSERT_TRUE(view.Contains({flag.x, flag.y})) << "the camera came to the flag";
    Save("finish");
    auto [fx, fy] = ScreenOf({flag.x, flag.y});
    Box drawn = BoundsOf(Footprint(*flagSprite));
    ASSERT_GT(drawn.count, 1000) << "the flag shows";
    EXPECT_GE(fx, drawn.x0) << "at the camera's projection of the flag";
    EXPECT_LE(fx, drawn.x1);
    EXPECT_NEAR(drawn.y1, fy, 4) << "standing on its foot";
    // 144 pixels, give or take 24.
    EXPECT_NEAR(drawn.y1 - drawn.y0, 3 * kPixelsPerUnit, kPixelsPerUnit / 2) << "three units tall";
}

}  // namespace
}  // namespace screenshots
