/*
 * Checks three fire hazards: a fire ball that straight shots can put out, a flame that flies along
 * its own axis until it leaves the view, and a jet that burns a player once per firing. Hits and
 * respawns are mostly triggered by calling the components directly, with frames stepped in between
 * so that start-up, movement and visibility can run. Being put out or leaving the view only
 * deactivates an object, which is why a respawn can bring it back and why tests look at
 * ActiveSelf.
 */
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/enemies/special/FireBallAI.h"
#include "game/enemies/special/FireEvil.h"
#include "game/enemies/special/FlameFire.h"
#include "tests/game/enemies/special/SpecialScene.h"

namespace game::test {
namespace {

/// Draws nothing; takes up a 1 × 1 square around its object for the visibility pass.
class SquareView : public engine::RenderComponent {
public:
    bool WorldBounds(const engine::Camera2D&, Rect& out) const override {
        Vector3 p = GetTransform().Position();
        // The rectangle is given by its lowest corner and its size, hence the shift by half a
        // unit.
        out = Rect{p.x - 0.5f, p.y - 0.5f, 1, 1};
        return true;
    }
    void Draw(engine::Renderer&, const engine::Camera2D&) override {}
};

using FireBallTest = SpecialScene;

// Who deals the blow: an object with a SimpleProjectile, the hero, or a bare object with neither.
enum class Instigator { Shot, Character, Other };

struct FireBallHitCase {
    Instigator instigator;
    bool isKillByProjectile;
    bool activeAfter;
};

class FireBallHitTest : public SpecialScene, public ::testing::WithParamInterface<FireBallHitCase> {};

TEST_P(FireBallHitTest, OnlyAStraightShotPutsItOut) {
    const auto& c = GetParam();
    auto* ball = Thing("FireBall", {5, 3}, {0.5f, 0.5f}, true)->AddComponent<FireBallAI>();
    ball->isKillByProjectile = c.isKillByProjectile;
    // The hero stands for the Character case; the other two replace it below.
    SceneObject* by = hero;
    if (c.instigator == Instigator::Shot) {
        by = SceneRef().CreateObject("Shot");
        by->AddComponent<SimpleProjectile>()->timeToLive = 1;
    } else if (c.instigator == Instigator::Other) {
        by = SceneRef().CreateObject("Spikes");
    }
    Step();
    ball->TakeDamage(100, Vector2(3, 3), by, Vector2(5, 3));
    EXPECT_EQ(ball->GameObject().ActiveSelf(), c.activeAfter);
}

// Only the first case puts the ball out. The damage of 100 is the same in all four, so it is the
// kind of instigator and the flag that decide.
INSTANTIATE_TEST_SUITE_P(Hits, FireBallHitTest,
                         ::testing::Values(FireBallHitCase{Instigator::Shot, true, false},
                                           FireBallHitCase{Instigator::Shot, false, true},
                                           FireBallHitCase{Instigator::Character, true, true},  // strike, stomp
                                           FireBallHitCase{Instigator::Other, true, true}));

TEST_F(FireBallTest, ThePlayersShotFliesIntoItAndPutsItOut) {
    auto* ballObject = Thing("FireBall", {4, 0.6f}, {0.5f, 0.5f}, true);
    ballObject->AddComponent<FireBallAI>();
    auto* shotObject = Thing("Shot", {1, 0.6f}, {0.2f, 0.2f}, true, "Projectiles");
    auto* shot = shotObject->AddComponent<SimpleProjectile>();
    shot->Speed = 10;
    // A lifetime of 2 s is far longer than the 30 frames stepped, so the shot cannot have vanished
    // by running out. It covers the gap of roughly 2.7 units in about 16 frames.
    shot->timeToLive = 2;
    shot->LayerCollision = engine::LayerMask::Of(Layer("Enemies"));
    shot->Initialize(hero, Vector2(1, 0), Vector2(0, 0));
    Step(30);
    EXPECT_FALSE(ballObject->ActiveSelf());
    EXPECT_FALSE(SceneRef().Find("Shot")) << "the shot burst on it";
}

TEST_F(FireBallTest, ItPointsUpOnlyWhileRisingAndARespawnBringsItBackWhereItIs) {
    auto* ball = Thing("FireBall", {5, 3}, {0.5f, 0.5f}, true)->AddComponent<FireBallAI>();
    Transform& t = ball->GetTransform();
    // Gives the ball a first height to compare with; the test moves it by hand from here on.
    Step();
    // The sign of the vertical scale follows the change in height since the previous frame.
    // Standing still counts as not rising, so the move of 0 gives -1 just as the fall does.
    const float moves[] = {0.1f, 0.1f, 0, -0.1f, 0.2f};
    const float scaleY[] = {1, 1, -1, -1, 1};
    for (int i = 0; i < 5; ++i) {
        t.SetPosition(t.Position() + Vector3(0, moves[i], 0));
        Step();
        EXPECT_EQ(t.LocalScale(), Vector3(1, scaleY[i], 1)) << "move " << i;
    }
    ball->GameObject().SetActive(false);
    // Moved while switched off: the respawn only switches the ball on again and does not take it
    // back to where it started.
    t.SetPosition(Vector3(5, 10, 0));
    ball->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_TRUE(ball->GameObject().ActiveSelf());
    EXPECT_EQ(t.Position(), Vector3(5, 10, 0));
    Step();
    // The ball went from about 3.3 up to 10 while it was off. That jump must not be read as
    // rising, or the scale would be 1.
    EXPECT_EQ(t.LocalScale(), Vector3(1, -1, 1)) << "still since the respawn";
}

struct FireEvilCase {
    // Only the sign counts: -2 gives the same speed as -1 would.
    float scaleX;
    float rotation;
    Vector2 perSecond;
};

class FireEvilMoveTest : public SpecialScene, public ::testing::WithParamInterface<FireEvilCase> {};

TEST_P(FireEvilMoveTest, ItMovesAgainstItsFacingAlongItsOwnAxesAtSpeed) {
    const auto& c = GetParam();
    auto* o = SceneRef().CreateObject("FireEvil");
    o->GetTransform().SetPosition(Vector3(0, 5, 0));
    o->GetTransform().SetLocalScale(Vector3(c.scaleX, 1, 1));
    o->GetTransform().SetRotation(c.rotation);
    o->AddComponent<FireEvil>();
    Step();
    Vector2 from = Pos(o);
    Step(60);
    EXPECT_NEAR(Pos(o).x - from.x, c.perSecond.x, 1e-3f);
    EXPECT_NEAR(Pos(o).y - from.y, c.perSecond.y, 1e-3f);
}

// An unturned flame with a positive scale moves to its local left at 5 units per second. A
// rotation of 90 degrees turns (-5, 0) into (0, -5), and a negative scale reverses it.
INSTANTIATE_TEST_SUITE_P(Facing, FireEvilMoveTest,
                         ::testing::Values(FireEvilCase{1, 0, {-5, 0}}, FireEvilCase{-2, 0, {5, 0}},
                                           FireEvilCase{1, 90, {0, -5}}, FireEvilCase{-1, 90, {0, 5}}));

// Adds a main camera, against whose view the flames are judged.
class FireEvilViewTest : public SpecialScene {
protected:
    void SetUp() override {
        SpecialScene::SetUp();
        auto* cam = SceneRef().CreateObject("Camera");
        cam->tag = "MainCamera";
        cam->GetTransform().SetPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<engine::Camera>();
    }
    SceneObject* Flame(float x) {
        auto* o = SceneRef().CreateObject("FireEvil");
        o->GetTransform().SetPosition(Vector3(x, 0, 0));
        o->GetTransform().SetLocalScale(Vector3(-1, 1, 1));  // moving right
        // Gives the flame bounds, without which the visibility pass would have nothing to test.
        o->AddComponent<SquareView>();
        o->AddComponent<FireEvil>();
        return o;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(FireEvilViewTest, LeavingTheViewSwitchesItOffAndARespawnPutsItBack) {
    float right = camera->ViewRect().Max().x;
    auto* flame = Flame(right - 2);
    // After 10 frames the flame has moved about 0.8 units and is still inside, so it has been seen
    // at least once before it leaves.
    Step(10);
    ASSERT_TRUE(flame->ActiveSelf());
    Step(60);
    EXPECT_FALSE(flame->ActiveSelf());
    // The square is out of view once its centre is 0.5 past the edge. The extra 0.2 is a little
    // over two frames of travel; a flame that was never switched off would be nearly 4 units out
    // by now.
    EXPECT_LT(Pos(flame).x, right + 0.5f + 0.2f) << "switched off just past the edge";

    flame->GetComponent<FireEvil>()->OnPlayerRespawnInThisCheckPoint(nullptr, player);
    EXPECT_TRUE(flame->ActiveSelf());
    EXPECT_EQ(Pos(flame), Vector2(right - 2, 0));
    // More steps, to show that having left the view earlier does not switch it off again.
    Step(10);
    EXPECT_TRUE(flame->ActiveSelf());
}

TEST_F(FireEvilViewTest, AFlameNeverSeenKeepsGoing) {
    float right = camera->ViewRect().Max().x;
    // Starts outside and moves away. Only a flame that was in view can leave it, so this one flies
    // on for its full 5 units in a second.
    auto* flame = Flame(right + 10);
    Step(60);
    EXPECT_TRUE(flame->ActiveSelf());
    EXPECT_NEAR(Pos(flame).x, right + 15, 0.1f);
}

// The jet is 2 units wide around x = 10, so MoveHeroTo(10) puts the player in its middle. The
// player's hurt sound is the "dead" clip, and counting it counts burns.
class FlameFireTest : public SpecialScene {
protected:
    void SetUp() override {
        SpecialScene::SetUp();
        auto* o = Thing("Flame", {10, 0.5f}, {2, 2}, true);
        anim = o->AddComponent<engine::Animator>();
        flame = o->AddComponent<FlameFire>();
        player->hurtSound = &clipB;
    }
    engine::Animator* anim = nullptr;
    FlameFire* flame = nullptr;
};

TEST_F(FlameFireTest, APlayerStandingInTheJetIsBurnedOncePerFiring) {
    MoveHeroTo(10);
    // Stops just short of the first firing at 3 s; the next 0.2 s take the test past it.
    StepSeconds(2.9f);
    EXPECT_EQ(player->Health, 200) << "between firings nothing happens";
    EXPECT_FALSE(anim->IsTriggerSet("fire"));
    StepSeconds(0.2f);
    EXPECT_TRUE(anim->IsTriggerSet("fire"));
    EXPECT_EQ(player->Health, 150);
    // The burn itself closes the window, which is what limits a firing to one burn.
    EXPECT_FALSE(flame->IsFiring());
    // Puts the player back in the middle, wherever the burn left it. The next two steps end at 5.8
    // s and 6.1 s, on either side of the second firing at 6 s.
    MoveHeroTo(10);
    StepSeconds(2.7f);
    EXPECT_EQ(player->Health, 150);
    StepSeconds(0.3f);
    EXPECT_EQ(player->Health, 100);
    EXPECT_EQ(audio.CountPlays("dead"), 2u);
}

TEST_F(FlameFireTest, StoppedEndsTheBurningWindowAndFireRateChangesApplyFromTheNextFiring) {
    StepSeconds(3.1f);
    ASSERT_TRUE(flame->IsFiring()) << "nobody to burn: the window stays open";
    // Closes the window that was left open, so the player who steps in next is not burned by the
    // old firing.
    flame->Stopped();
    // The wait for the firing at 6 s is already running and keeps its length; the new rate brings
    // the one after it at about 7 s.
    flame->fireRate = 1;
    MoveHeroTo(10);
    StepSeconds(2.8f);
    EXPECT_EQ(player->Health, 200) << "the waiting firing still takes 3 s";
    StepSeconds(0.3f);
    EXPECT_EQ(player->Health, 150);
    MoveHeroTo(10);
    StepSeconds(1.05f);
    EXPECT_EQ(player->Health, 100);
}

}  // namespace
}  // namespace game::test
