/*
 * Tests the camera that follows the player, from its focus area up to the final clamp. The focus
 * area is a box dragged along when the player's box pushes one of its edges; the camera adds an
 * eased look-ahead sideways and an offset upwards, then keeps the view inside the level bounds.
 * The first tests exercise the focus area alone. The others call Build to set up player, bounds
 * and camera, then move the player by hand and step the runtime.
 */
#include "game/player/CameraFollow.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"
#include "game/player/ResetBoundCamera.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

using Focus = CameraFollow::FocusArea;

// The target spans x -0.5 to 0.5 with its feet at y = -1. A 3 × 5 area is therefore centred on x =
// 0, from -1.5 to 1.5, and rises from the feet to -1 + 5 = 4, which puts its centre at y = 1.5.
TEST(FocusAreaTest, StandsOnTheFeetCentredSideways) {
    Focus f(Rect{-0.5f, -1, 1, 2}, Vector2(3, 5));
    Rect box = f.Box();
    EXPECT_FLOAT_EQ(box.x, -1.5f);
    EXPECT_FLOAT_EQ(box.Max().x, 1.5f);
    EXPECT_FLOAT_EQ(box.y, -1);
    EXPECT_FLOAT_EQ(box.Max().y, 4);
    EXPECT_EQ(f.centre, Vector2(0, 1.5f));
    EXPECT_EQ(f.velocity, Vector2());
}

TEST(FocusAreaTest, IsDraggedOnlyByTheEdgesPushed) {
    struct Case {
        Rect target;  // the followed box after the move (it starts at {-0.5, -1, 1, 2})
        // Expected both as the velocity and as the centre's displacement: velocity is the distance
        // moved in that update, not a speed per second.
        Vector2 shift;
    } cases[] = {
        {{0.4f, -1, 1, 2}, {0, 0}},      // inside: the box stays
        {{1, -1, 1, 2}, {0.5f, 0}},      // right edge pushed
        {{-2, -1, 1, 2}, {-0.5f, 0}},    // left edge pushed
        {{-0.5f, 1, 1, 2}, {0, 0}},      // a hop that stays under the top
        {{-0.5f, 3, 1, 2}, {0, 1}},      // above the top
        {{-0.5f, -1.25f, 1, 2}, {0, -0.25f}},  // below the bottom
        {{3, 4, 1, 2}, {2.5f, 2}},       // both at once
    };
    for (const Case& c : cases) {
        // A new area for each case, so that shifts do not add up.
        Focus f(Rect{-0.5f, -1, 1, 2}, Vector2(3, 5));
        Vector2 before = f.centre;
        // The area moves by just the overhang. For the target {3, 4, 1, 2} the right edge is at 4
        // against 1.5 and the top at 6 against 4, which gives (2.5, 2).
        f.Update(c.target);
        EXPECT_FLOAT_EQ(f.velocity.x, c.shift.x) << c.target.x << "," << c.target.y;
        EXPECT_FLOAT_EQ(f.velocity.y, c.shift.y) << c.target.x << "," << c.target.y;
        EXPECT_FLOAT_EQ(f.centre.x, before.x + c.shift.x);
        EXPECT_FLOAT_EQ(f.centre.y, before.y + c.shift.y);
    }
}

class CameraTest : public ::testing::Test {
protected:
    // A player with a 1 × 2 box, a level bounds box, and the camera; fields as an author would set them.
    void Build(Rect bounds, bool withBounds = true) {
        // Call this before the first Step: the camera takes its target, limits and focus area on
        // that frame, so the fields must be set by then.
        auto* p = Scene().CreateObject("Player");
        p->AddComponent<engine::BoxCollider2D>()->size = Vector2(1, 2);
        controller = p->AddComponent<Controller2D>();
        player = p->AddComponent<Player>();
        player->maxJumpHeight = 0;  // no gravity, and input does not move it: the test moves it
        player->moveSpeed = 0;

        auto* b = Scene().CreateObject("Bounds");
        b->GetTransform().SetPosition(Vector3(bounds.Center()));
        auto* box = b->AddComponent<engine::BoxCollider2D>();
        box->size = Vector2(bounds.width, bounds.height);
        box->isTrigger = true;

        auto* c = Scene().CreateObject("Camera");
        c->tag = "MainCamera";
        view = c->AddComponent<engine::Camera>();
        camera = c->AddComponent<CameraFollow>();
        // Left unset, Bounds makes the camera refuse to follow.
        if (withBounds) camera->Bounds = box;
        camera->focusAreaSize = Vector2(3, 5);
        camera->lookAheadDstX = 4;
        camera->lookSmoothTimeX = 0.5f;
        camera->verticalSmoothTime = 0.2f;
        camera->verticalOffset = 1;
    }
    // Moves the transform directly, past Controller2D, so no collision can shorten the
    // displacement.
    void MovePlayer(Vector2 delta) { player->GetTransform().Translate(delta); }
    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }
    engine::Scene& Scene() { return rt->ActiveScene(); }

    // Held by pointer so that a test can replace the whole runtime for each case. The raw pointers
    // below then refer to the destroyed scene until Build fills them again.
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    Player* player = nullptr;
    Controller2D* controller = nullptr;
    CameraFollow* camera = nullptr;
    engine::Camera* view = nullptr;
    // Reaches from (-100, -50) to (300, 150), far larger than the view, so the clamp stays out of
    // tests near the origin.
    const Rect wide{-100, -50, 400, 200};
};

TEST_F(CameraTest, StartsFollowingWithTheBoundsCorners) {
    Build(wide);
    rt->Step();
    EXPECT_TRUE(camera->isFollowing);
    EXPECT_EQ(camera->target, player);
    EXPECT_EQ(camera->_min, Vector2(-100, -50));
    EXPECT_EQ(camera->_max, Vector2(300, 150));
    EXPECT_EQ(camera->focusArea.centre, Vector2(0, 1.5f));
    EXPECT_FLOAT_EQ(CameraPosition().z, -10);
}

TEST_F(CameraTest, WithoutBoundsItLogsAndDoesNotFollow) {
    Build(wide, false);
    // Must exist before the first Step, which is when the message is written.
    engine::LogCapture log;
    rt->Step();
    EXPECT_TRUE(log.Contains("Camera: add a box collider"));
    EXPECT_FALSE(camera->isFollowing);
    MovePlayer({20, 0});
    rt->Run(10);
    // Even z stays 0 instead of the -10 of a following camera, so nothing has been written to its
    // position.
    EXPECT_EQ(CameraPosition(), Vector3());
}

TEST_F(CameraTest, HoppingInPlaceDoesNotMoveTheCameraSideways) {
    Build(wide);
    rt->Run(30);
    float x = CameraPosition().x;
    for (int i = 0; i < 20; ++i) {
        // Ten frames up raise the player by 2, so its head peaks at y = 3, below the area's top at
        // 4. The ten frames down bring it back to the start.
        MovePlayer({0, i < 10 ? 0.2f : -0.2f});
        player->input = Vector2(0, 0);
        rt->Step();
        EXPECT_FLOAT_EQ(camera->focusArea.velocity.x, 0);
        EXPECT_FLOAT_EQ(CameraPosition().x, x);
    }
    EXPECT_FLOAT_EQ(camera->targetLookAheadX, 0);
}

TEST_F(CameraTest, LookAheadEasesOutAndStopsAQuarterOfTheRestWhenReleased) {
    Build(wide);
    rt->Step();
    player->input = Vector2(1, 0);
    // The first 5 frames only bring the player to the area's right edge; after that each one
    // pushes it. With a smoothing time of 0.5 s, 1.5 s brings the look-ahead past 3 but not quite
    // to 4.
    for (int i = 0; i < 90; ++i) {
        MovePlayer({0.2f, 0});
        rt->Step();
    }
    EXPECT_FLOAT_EQ(camera->targetLookAheadX, 4);
    EXPECT_GT(camera->currentLookAheadX, 3.0f);
    EXPECT_LT(camera->currentLookAheadX, 4.0f);
    // The camera leads the focus area by the look-ahead.
    EXPECT_NEAR(CameraPosition().x, camera->focusArea.centre.x + camera->currentLookAheadX, 1e-4f);

    // Input released while still sliding right: the target is set once and then kept.
    player->input = Vector2(0, 0);
    // Taken before the Step, because the stopping point is worked out from the look-ahead as it
    // was before that frame eases it further.
    float current = camera->currentLookAheadX;
    MovePlayer({0.1f, 0});
    rt->Step();
    EXPECT_TRUE(camera->lookAheadStopped);
    // A quarter of the remaining way: with 3.8 reached, the target would become 3.8 + 0.2 / 4 =
    // 3.85.
    float stoppedAt = current + (4 - current) / 4;
    EXPECT_FLOAT_EQ(camera->targetLookAheadX, stoppedAt);
    // The area is still being pushed here. Were the stopping point computed anew on each frame, it
    // would creep towards 4.
    for (int i = 0; i < 20; ++i) {
        MovePlayer({0.1f, 0});
        rt->Step();
    }
    EXPECT_FLOAT_EQ(camera->targetLookAheadX, stoppedAt);
}

TEST_F(CameraTest, MovingAgainstTheInputCountsAsNotPushing) {
    Build(wide);
    rt->Step();
    player->input = Vector2(1, 0);  // pushing right while knocked back to the left
    // The player's left edge goes to -2.5 and drags the area's from -1.5, so its velocity is -1
    // while the input says +1. The look-ahead turns left but is stopped at once.
    MovePlayer({-2, 0});
    rt->Step();
    EXPECT_FLOAT_EQ(camera->lookAheadDirX, -1);
    EXPECT_TRUE(camera->lookAheadStopped);
    EXPECT_FLOAT_EQ(camera->targetLookAheadX, -1);  // 0 + (-4 - 0) / 4
}

TEST_F(CameraTest, TheViewIsClampedToTheBounds) {
    // View: half height 7.5, half width 7.5 × 16/9.
    const float hw = 7.5f * 16 / 9, hh = 7.5f;
    // Unclamped, the camera sits 2.5 above the player: 1.5 from the player's centre to the area's
    // centre, plus the offset of 1. At y = 20 that is 22.5. At y = -49 it is -46.5, under the
    // lowest allowed centre of -42.5, so the clamp decides. Where the bounds are narrower than the
    // view, the left limit wins, whichever side the player is on.
    struct Case {
        const char* what;
        Rect bounds;
        Vector2 player;
        Vector2 expected;
    } cases[] = {
        {"inside", {-100, -50, 400, 200}, {40, 20}, {40, 20 + 1.5f + 1}},
        {"left edge", {-100, -50, 400, 200}, {-95, 20}, {-100 + hw, 20 + 1.5f + 1}},
        {"right edge", {-100, -50, 400, 200}, {295, 20}, {300 - hw, 20 + 1.5f + 1}},
        {"bottom", {-100, -50, 400, 200}, {40, -49}, {40, -50 + hh}},
        {"top", {-100, -50, 400, 200}, {40, 148}, {40, 150 - hh}},
        {"narrower than the view, player left", {0, -50, 10, 200}, {1, 20}, {hw, 20 + 1.5f + 1}},
        {"narrower than the view, player right", {0, -50, 10, 200}, {9, 20}, {hw, 20 + 1.5f + 1}},
    };
    for (const Case& c : cases) {
        rt = std::make_unique<engine::Runtime>();
        Build(c.bounds);
        // With no look-ahead and no smoothing the camera reaches its final place within the few
        // frames run, so positions can be compared exactly.
        camera->lookAheadDstX = 0;
        camera->verticalSmoothTime = 0;
        // Placed before the first frame, so the focus area starts around the player here instead
        // of being dragged from the origin.
        player->GetTransform().SetPosition(Vector3(c.player));
        rt->Run(3);
        EXPECT_NEAR(CameraPosition().x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(CameraPosition().y, c.expected.y, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(CameraPosition().z, -10) << c.what;
    }
}

// Phones and windows come in every shape, and a window may change shape while the level runs: the clamp
// follows the view the camera really shows at every edge.
TEST_F(CameraTest, TheClampFollowsTheScreenShapeAtEveryEdge) {
    struct Screen {
        const char* what;
        Vector2 pixels;
    } screens[] = {
        {"16:9", {1280, 720}},   {"20:9 phone", {2400, 1080}}, {"4:3 window", {1024, 768}},
        {"21:9", {2560, 1080}},  {"portrait 9:16", {720, 1280}},
    };
    // Each start lies near one side only and well away from the others, so a single limit is at
    // work in each case.
    struct Edge {
        const char* what;
        Vector2 player;
    } edges[] = {{"left", {-99, 20}}, {"right", {299, 20}}, {"bottom", {40, -49.5f}}, {"top", {40, 148}}};
    engine::NullRenderer screen;
    for (const Screen& s : screens)
        for (const Edge& e : edges) {
            SCOPED_TRACE(testing::Message() << s.what << ", " << e.what);
            rt = std::make_unique<engine::Runtime>();
            rt->renderer = &screen;
            // The renderer is shared by all cases and still has the previous shape, so it is put
            // back to 16:9 before the level starts.
            screen.SetScreenSize({1280, 720});
            Build(wide);
            camera->lookAheadDstX = 0;
            camera->verticalSmoothTime = 0;
            player->GetTransform().SetPosition(Vector3(e.player));
            rt->Run(3);
            // The screen turns into its shape after the level started.
            screen.SetScreenSize(s.pixels);
            rt->Run(3);
            Rect shown = view->ViewRect();
            Vector2 centre = shown.Center();
            // The start position tells which edge is under test. For the bottom and top cases x
            // must be left unclamped, so the view stays centred on the player's 40.
            if (e.player.x < 0) {
                EXPECT_NEAR(shown.x, wide.x, 1e-3f);
            } else if (e.player.x > 200) {
                EXPECT_NEAR(shown.Max().x, wide.Max().x, 1e-3f);
            } else {
                EXPECT_NEAR(centre.x, 40, 1e-3f);
            }
            if (e.player.y < 0) {
                EXPECT_NEAR(shown.y, wide.y, 1e-3f);
            } else if (e.player.y > 100) {
                EXPECT_NEAR(shown.Max().y, wide.Max().y, 1e-3f);
            }
            // Checked for every case, including the sides that are not under test: the view may
            // not show anything outside the bounds.
            EXPECT_GE(shown.x, wide.x - 1e-3f);
            EXPECT_LE(shown.Max().x, wide.Max().x + 1e-3f);
            EXPECT_GE(shown.y, wide.y - 1e-3f);
            EXPECT_LE(shown.Max().y, wide.Max().y + 1e-3f);
        }
    // `screen` is local and dies when the test returns, while the runtime lives until the fixture
    // is destroyed, so the pointer is cleared first.
    rt->renderer = nullptr;
}

TEST_F(CameraTest, StandsStillWhileNotFollowingAndCatchesUpInOneStep) {
    Build(wide);
    rt->Run(5);
    camera->isFollowing = false;
    Vector3 before = CameraPosition();
    Vector2 centre = camera->focusArea.centre;
    MovePlayer({30, 0});
    rt->Run(10);
    EXPECT_EQ(CameraPosition(), before);
    // The focus area must freeze too; otherwise it would have moved along unseen and there would
    // be nothing to catch up.
    EXPECT_EQ(camera->focusArea.centre, centre);

    camera->isFollowing = true;
    rt->Step();
    // The player's right edge is at 30.5 and the area's still at 1.5, so a single update moves the
    // area by 29.
    EXPECT_FLOAT_EQ(camera->focusArea.velocity.x, 30 - 1.0f);  // the box's right edge catches the player
    EXPECT_FLOAT_EQ(camera->lookAheadDirX, 1);
}

TEST_F(CameraTest, ResetBoundCameraRaisesTheLowerLimitOnceForThePlayerOnly) {
    Build(wide);
    auto* t = Scene().CreateObject("ResetBound");
    t->GetTransform().SetPosition(Vector3(40, -20, 0));
    t->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    auto* reset = t->AddComponent<ResetBoundCamera>();
    auto* rock = Scene().CreateObject("Rock")->AddComponent<engine::BoxCollider2D>();
    rt->Step();

    // The handler is called directly, so the result does not depend on the boxes overlapping. A
    // collider that is not the player's must change nothing and leave the trigger active.
    reset->OnTriggerEnter(*rock);
    EXPECT_EQ(camera->_min, Vector2(-100, -50));
    EXPECT_TRUE(t->ActiveSelf());

    reset->OnTriggerEnter(*player->GetComponent<engine::BoxCollider2D>());
    // The trigger's own position becomes the new lower-left limit. The upper limit stays, and the
    // object switches itself off, so it works once.
    EXPECT_EQ(camera->_min, Vector2(40, -20));
    EXPECT_EQ(camera->_max, Vector2(300, 150));
    EXPECT_FALSE(t->ActiveSelf());

    // The view is not thrown forward: it keeps its place, and from now on never scrolls back.
    float left = CameraPosition().x - 7.5f * 16 / 9;
    // The new limit alone would push the camera to x = 40 + 13.33 = 53.33, although it stands near
    // 0. Instead the view's present left edge serves as the limit.
    rt->Step();
    EXPECT_NEAR(CameraPosition().x - 7.5f * 16 / 9, left, 1e-3f);
    MovePlayer({-20, 0});
    rt->Run(60);
    EXPECT_GE(CameraPosition().x - 7.5f * 16 / 9, left - 1e-3f);

    // Respawned at an earlier place, the view's left edge stays right of the trigger.
    camera->isFollowing = false;
    // The camera has to run a frame with following off; setting the flag to false and back without
    // a Step would go unnoticed.
    rt->Step();
    player->GetTransform().SetPosition(Vector3(-90, 0, 0));
    camera->isFollowing = true;
    rt->Run(5);
    // After the restart the full limit applies: the player is at x = -90, yet the view begins no
    // further left than 40 and no lower than -20.
    EXPECT_GE(CameraPosition().x - 7.5f * 16 / 9, 40 - 1e-3f);
    EXPECT_GE(CameraPosition().y - 7.5f, -20 - 1e-3f);
}

}  // namespace
}  // namespace game
