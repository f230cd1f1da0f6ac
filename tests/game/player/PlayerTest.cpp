/*
 * Runs a Player through simulated frames and checks its speed, position, health, input and
 * animation against worked numbers. A test puts boxes in the scene, makes a player, sets its
 * tuning fields and lets a few frames run before acting, because the jump speeds and starting
 * health are taken from those fields in the first frames. Control then arrives in two ways. Press
 * and Release go through the key state and run a frame, while direct calls such as Jump and
 * TakeDamage act at once, so their results can be compared before gravity touches them.
 * Parameterised tests take their numbers from the table that follows them.
 */
#include "game/player/Player.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/InputActions.h"
#include "game/core/SoundManager.h"
#include "tests/game/player/MoverScene.h"

#include <cmath>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

using engine::Key;

// A sixtieth of a second. The default gravity of -37.5 takes 0.625 off the vertical speed in one
// such step, and many expected values below are built from that.
constexpr float kPlayerDt = engine::Clock::FixedStep;

// The keys, audio device and runtime come from MoverScene, as do Press and Release, which take a
// frame each. Step(59) after a Press therefore makes 60 frames.
class PlayerTest : public MoverScene {
protected:
    /// Wide ground with its top at y = 0, and a character standing on it after two frames.
    Player* StandingPlayer(int jumpsMax = 1) {
        // Box takes a centre and a size, so a height of 1 centred on -0.5 puts the top at 0.
        Box({0, -0.5f}, {100, 1});
        auto* p = MakePlayer({0, 0});
        // Both fields go in before the frames below. Health is filled from maxHealth there, which
        // is why a later hit of 1 leaves 9; a test that lowers maxHealth afterwards has to set
        // Health itself.
        p->numberOfJumpMax = jumpsMax;
        p->maxHealth = 10;
        Step(2);
        // The ASSERT macros return without a value, so they cannot be used in a function that
        // returns a pointer. A failed landing is recorded here and the test carries on.
        EXPECT_TRUE(p->controller->collisions.below);
        return p;
    }

    // The transform sits in the middle of a body one unit high, so a character standing on ground
    // at 0 has its transform at 0.5.
    static float Feet(const Player& p) { return p.GetTransform().Position().y - 0.5f; }
};

// Three settings and what they must give. Gravity is -2 * height / time squared, the take-off
// speed is the size of gravity times time, and the smallest jump starts at sqrt(2 * size of
// gravity * minJumpHeight). For 3, 0.4 and 1 that is -6 / 0.16 = -37.5, then 37.5 * 0.4 = 15, then
// sqrt(75) = 8.660.
struct JumpCase {
    float maxJumpHeight, timeToJumpApex, minJumpHeight;
    float gravity, maxJumpVelocity, minJumpVelocity;
};

class JumpHeightTest : public PlayerTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpHeightTest, AFullJumpRisesToMaxJumpHeight) {
    const auto& c = GetParam();
    Box({0, -0.5f}, {100, 1});
    auto* p = MakePlayer({0, 0});
    p->maxJumpHeight = c.maxJumpHeight;
    p->timeToJumpApex = c.timeToJumpApex;
    p->minJumpHeight = c.minJumpHeight;
    Step(2);
    EXPECT_NEAR(p->gravity, c.gravity, 1e-3f);
    EXPECT_NEAR(p->maxJumpVelocity, c.maxJumpVelocity, 1e-3f);
    EXPECT_NEAR(p->minJumpVelocity, c.minJumpVelocity, 1e-3f);

    Press(Key::Space);
    float apex = Feet(*p);
    // Space stays down for the whole rise, since letting go would cut the speed to that of the
    // smallest jump. The limit of 200 frames ends the loop even if the rise never does.
    for (int i = 0; i < 200 && p->velocity.y > 0; ++i) {
        Step();
        apex = std::max(apex, Feet(*p));
    }
    // Gravity is added before each frame's move, which takes half a frame of take-off speed off the height.
    EXPECT_NEAR(apex, c.maxJumpHeight - c.maxJumpVelocity * kPlayerDt / 2, 0.02f);
    for (int i = 0; i < 200 && !p->controller->collisions.below; ++i) Step();
    EXPECT_NEAR(Feet(*p), 0, 1e-3f);
}

// In the first row the speed falls from 14.375 to 0 over 24 frames, and the moves add up to 2.875,
// which is 3 - 15 / 120. The second row should peak at 2 - 8 / 120, about 1.933.
INSTANTIATE_TEST_SUITE_P(Formulas, JumpHeightTest,
                         ::testing::Values(JumpCase{3, 0.4f, 1, -37.5f, 15, 8.660254f},
                                           JumpCase{2, 0.5f, 0.5f, -16, 8, 4}));

// In each row the formulas give something unusable. 6 / 0 is infinite, 0 / 0 is not a number, and
// 1e-30 squared is too small for a float and becomes 0. The last row has a finite gravity of
// -37.5, but its minimum height of -1 asks for the square root of -75.
TEST_F(PlayerTest, AJumpWithNoFiniteGravityFallsBackToTheDefaultJump) {
    struct Case {
        float maxJumpHeight, timeToJumpApex, minJumpHeight;
    } cases[] = {{3, 0, 1}, {0, 0, 0}, {3, 1e-30f, 1}, {3, 0.4f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxJumpHeight << " " << c.timeToJumpApex << " " << c.minJumpHeight);
        // A new runtime and player for each row, so that the first frames run again with that
        // row's settings.
        engine::Runtime fresh;
        fresh.input = &keys;
        fresh.audio = &audio;
        auto* o = fresh.ActiveScene().CreateObject("Player");
        o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1};
        o->AddComponent<Controller2D>();
        o->AddComponent<engine::Animator>();
        auto* p = o->AddComponent<Player>();
        p->maxJumpHeight = c.maxJumpHeight;
        p->timeToJumpApex = c.timeToJumpApex;
        p->minJumpHeight = c.minJumpHeight;
        // Opened before Run because the message is logged during the first frames.
        engine::LogCapture log;
        fresh.Run(3);
        EXPECT_TRUE(log.Contains("using the default jump"));
        EXPECT_NEAR(p->gravity, -37.5f, 1e-3f);
        EXPECT_NEAR(p->maxJumpVelocity, 15, 1e-3f);
        // An infinite or undefined gravity would pass through the speed into the position.
        EXPECT_TRUE(std::isfinite(p->GetTransform().Position().y));
    }
}

struct ReleaseCase {
    int framesHeld;
    float expectedVelocityY;  // after the release frame, gravity included
};

class JumpReleaseTest : public PlayerTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Letting go lowers the upward speed to minJumpVelocity if it is still above it. Held for 1 frame,
// the speed is 14.375, is cut to 8.660 and loses 0.625 to gravity, leaving 8.035. Held for 12
// frames it is already 7.5, so the release frame merely takes it to 6.875.
TEST_P(JumpReleaseTest, ReleasingCutsOnlyAFasterRise) {
    auto* p = StandingPlayer();
    Press(Key::Space);
    // Press has already run the first held frame, so framesHeld 1 adds none here.
    Step(GetParam().framesHeld - 1);
    Release(Key::Space);
    EXPECT_NEAR(p->velocity.y, GetParam().expectedVelocityY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Release, JumpReleaseTest,
                         ::testing::Values(ReleaseCase{1, 8.660254f - 37.5f * kPlayerDt},  // rising at 14.4: cut
                                           ReleaseCase{12, 15 - 13 * 37.5f * kPlayerDt}));  // at 7.5 already

struct AirJumpCase {
    int numberOfJumpMax;
    std::vector<bool> airJumps;  // whether each press in the air jumps
};

class AirJumpTest : public PlayerTest, public ::testing::WithParamInterface<AirJumpCase> {};

// The list is read as successive presses in the air. With numberOfJumpMax 2 the ground jump uses
// one, the first air press uses the other, and the presses after that do nothing but let gravity
// go on.
TEST_P(AirJumpTest, TheGroundJumpCountsAmongNumberOfJumpMax) {
    const auto& c = GetParam();
    auto* p = StandingPlayer(c.numberOfJumpMax);
    Press(Key::Space);
    Release(Key::Space);
    for (bool expected : c.airJumps) {
        // Three frames of gravity set the two outcomes apart. The first air press meets a speed of
        // 6.160 and ends at 8.035 if it jumps or 5.535 if it does not.
        Step(3);
        float before = p->velocity.y;
        Press(Key::Space);
        // An air jump starts from minJumpVelocity, not from the full take-off speed, and the frame
        // run by Press has already added one step of gravity.
        float jumped = p->minJumpVelocity + p->gravity * kPlayerDt;
        float fell = before + p->gravity * kPlayerDt;
        EXPECT_NEAR(p->velocity.y, expected ? jumped : fell, 1e-4f);
        Release(Key::Space);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, AirJumpTest,
                         ::testing::Values(AirJumpCase{1, {false, false}}, AirJumpCase{2, {true, false, false}},
                                           AirJumpCase{3, {true, true, false}}));

// Air jumps are refilled by a jump from the ground, not by touching it. Both jumps are spent
// before the landing, so the later call in the air beyond the ledge must do nothing.
TEST_F(PlayerTest, LandingDoesNotRefillAirJumps) {
    Box({-10, -0.5f}, {20, 1});  // ground up to x = 0
    Box({0, -10.5f}, {100, 1});  // far below
    auto* p = MakePlayer({-3, 0});
    p->numberOfJumpMax = 2;
    Step(2);
    p->Jump();
    Step(5);
    p->Jump();  // the air jump
    // The five frames before the air jump have already cleared the ground contact, so this loop
    // cannot stop on an old value.
    for (int i = 0; i < 200 && !p->controller->collisions.below; ++i) Step();
    ASSERT_NEAR(Feet(*p), 0, 1e-3f);
    // Walk off the ledge: no air jump is left until the next ground jump.
    p->MoveRight();
    // Feet half a unit below the ground's top show that the body has left the ledge, so a jump
    // from here would have to be an air jump.
    for (int i = 0; i < 200 && Feet(*p) > -0.5f; ++i) Step();
    ASSERT_FALSE(p->controller->collisions.below);
    // No frame runs before the comparison, so an ignored Jump must leave exactly the same speed.
    float before = p->velocity.y;
    p->Jump();
    EXPECT_EQ(p->velocity.y, before);
    // The next ground jump refills them.
    p->StopMove();
    for (int i = 0; i < 300 && !p->controller->collisions.below; ++i) Step();
    ASSERT_NEAR(Feet(*p), -10, 1e-3f);
    // This uses one of the two jumps and leaves one for the call five frames later.
    p->Jump();
    Step(5);
    p->Jump();
    EXPECT_EQ(p->velocity.y, p->minJumpVelocity);
}

struct WallSlideCase {
    bool allowSlideWall;
    float wallSlideSpeedMax;
    float expectedVelocityY;  // after a second of falling, pushing into the wall
};

class WallSlideTest : public PlayerTest, public ::testing::WithParamInterface<WallSlideCase> {};

// Press and 59 steps make one second. Gravity alone gives 60 * -0.625 = -37.5, while a cap of 3
// gives -3.625. The slide sound has to play in the rows that slide and stay silent in the other.
TEST_P(WallSlideTest, SlidingCapsTheFallSpeed) {
    const auto& c = GetParam();
    // The wall reaches from -100 to 100, so it stays beside the body for the whole fall, which is
    // about 19 units without sliding.
    Box({1.5f, 0}, {1, 200});  // wall face at x = 1
    auto* p = MakePlayer({0.2f, 50});  // right edge on the wall, in the air
    p->allowSlideWall = c.allowSlideWall;
    p->wallSlideSpeedMax = c.wallSlideSpeedMax;
    p->wallSlideSound = &slideClip;
    Press(Key::D);
    Step(59);
    EXPECT_NEAR(p->velocity.y, c.expectedVelocityY, 1e-3f);
    EXPECT_EQ(p->wallSliding, c.allowSlideWall);
    EXPECT_EQ(p->soundFx->IsPlaying(), c.allowSlideWall);
    EXPECT_TRUE(p->controller->collisions.right);
    EXPECT_TRUE(p->isFacingRight());
    Release(Key::D);
    Step(20);  // once the wall stick time has run out it lets go and the loop stops
    EXPECT_FALSE(p->soundFx->IsPlaying());
}

// The cap applies before the frame's gravity, so the body leaves each frame one gravity step past it.
INSTANTIATE_TEST_SUITE_P(Walls, WallSlideTest,
                         ::testing::Values(WallSlideCase{true, 3, -3 - 37.5f * kPlayerDt},
                                           WallSlideCase{true, 1, -1 - 37.5f * kPlayerDt},
                                           WallSlideCase{false, 3, -37.5f}));

struct WallJumpCase {
    float inputX;  // the wall is on the right (+1)
    Vector2 expectedVelocity;
    bool facesRightAfter;
};

class WallJumpTest : public PlayerTest, public ::testing::WithParamInterface<WallJumpCase> {};

// The launch points away from the wall: x is the chosen vector's x times -wallDirX, here -1, and y
// is used as it stands. Input towards the wall picks wallJumpClimb, no input picks wallJumpOff,
// and input away from it picks wallLeap.
TEST_P(WallJumpTest, TheInputPicksClimbOffOrLeap) {
    const auto& c = GetParam();
    Box({1.5f, 0}, {1, 200});
    auto* p = MakePlayer({0.2f, 50});
    p->allowSlideWall = true;
    p->wallJumpClimb = {7.5f, 16};
    p->wallJumpOff = {8.5f, 7};
    p->wallLeap = {18, 17};
    Press(Key::D);
    Step(10);
    ASSERT_TRUE(p->wallSliding);
    ASSERT_EQ(p->wallDirX, 1);

    // Written straight into the field while D is still down. Jump has to read it before another
    // frame sets the input from the keys again.
    p->input.x = c.inputX;
    p->Jump();
    EXPECT_EQ(p->velocity.x, c.expectedVelocity.x);
    EXPECT_EQ(p->velocity.y, c.expectedVelocity.y);
    EXPECT_EQ(p->isFacingRight(), c.facesRightAfter);
    EXPECT_FALSE(p->allowCheckWall);
    // Wall checks are switched back on by a delayed call looked up by this name, so the text must
    // follow any renaming of it.
    EXPECT_TRUE(p->IsInvoking("AllowCheckWall"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, WallJumpTest,
                         ::testing::Values(WallJumpCase{1, {-7.5f, 16}, true},    // towards the wall: climb
                                           WallJumpCase{0, {-8.5f, 7}, true},     // no input: off
                                           WallJumpCase{-1, {-18, 17}, false}));  // away: leap, turned round

TEST_F(PlayerTest, WallHandlingResumesByNameAfterAWallJump) {
    Box({1.5f, 0}, {1, 200});
    auto* p = MakePlayer({0.2f, 50});
    p->allowSlideWall = true;
    p->wallJumpClimb = {0, 2};  // straight up along the wall, still touching it
    Press(Key::D);
    Step(10);
    p->Jump();
    // The pause still holds after five frames and is over after seven. Changing the delay or the
    // frame length would move both checks.
    Step(5);
    EXPECT_FALSE(p->allowCheckWall);
    Step(2);
    EXPECT_TRUE(p->allowCheckWall);
    EXPECT_FALSE(p->IsInvoking("AllowCheckWall"));
}

struct KnockBackCase {
    Vector2 velocity;
    float instigatorDx;  // instigator x minus player x
    Vector2 expected;
};

class KnockBackTest : public PlayerTest, public ::testing::WithParamInterface<KnockBackCase> {};

// The rows fit one rule. Sideways, the player leaves the instigator at its old speed held between
// 10 and 15, so 20 becomes 15, 12 stays and 3 becomes 10. Vertically, the old motion is reversed
// and held between 5 and 15, so -20 becomes 15 and 8 becomes -8; a speed of 0 counts as rising and
// gives -5.
TEST_P(KnockBackTest, PushesAwayFromTheInstigatorAndReversesTheVerticalMotion) {
    const auto& c = GetParam();
    auto* p = StandingPlayer();
    auto* enemy = SceneRef().CreateObject("Enemy");
    enemy->GetTransform().SetPosition(p->GetTransform().Position() + Vector3(c.instigatorDx, 0, 0));
    p->velocity = Vector3(c.velocity.x, c.velocity.y, 0);
    p->TakeDamage(1, {1, 1}, enemy, {});
    EXPECT_EQ(p->velocity.x, c.expected.x);
    EXPECT_EQ(p->velocity.y, c.expected.y);
    EXPECT_EQ(p->Health, 9);
}

INSTANTIATE_TEST_SUITE_P(Hits, KnockBackTest,
                         ::testing::Values(KnockBackCase{{20, 0}, 1, {-15, -5}},  // fast, hit from the right
                                           KnockBackCase{{0, 0}, 1, {-10, -5}},   // standing still
                                           KnockBackCase{{12, -20}, -1, {12, 15}},  // falling fast, hit from the left
                                           KnockBackCase{{-3, 8}, 0, {10, -8}}));  // same x counts as right of it

// Zero force skips the knock-back entirely. With a force, the sideways speed of 2 would have been
// raised to 10 and the vertical speed would have become -5.
TEST_F(PlayerTest, AHitWithoutForceRemovesHealthOnly) {
    auto* p = StandingPlayer();
    auto* enemy = SceneRef().CreateObject("Enemy");
    p->velocity = Vector3(2, 0, 0);
    p->TakeDamage(3, {0, 0}, enemy, {});
    EXPECT_EQ(p->Health, 7);
    EXPECT_EQ(p->velocity.x, 2);
    EXPECT_EQ(p->velocity.y, 0);
}

struct DamageCase {
    float damage;
    int expectedHealth;
    bool dies;
};

class DamageTest : public PlayerTest, public ::testing::WithParamInterface<DamageCase> {};

// The fraction is dropped before the damage is subtracted, so 0.9 costs nothing and 1.9 costs 1.
// Health stops at 0: taking 5 from 2 does not leave -3.
TEST_P(DamageTest, DamageIsTruncatedAndZeroHealthKills) {
    const auto& c = GetParam();
    auto* p = StandingPlayer();
    p->maxHealth = 2;
    p->Health = 2;
    auto* enemy = SceneRef().CreateObject("Enemy");
    // The force must be zero here, because a knock-back would overwrite the death hop checked
    // below.
    p->TakeDamage(c.damage, {0, 0}, enemy, {});
    EXPECT_EQ(p->Health, c.expectedHealth);
    EXPECT_EQ(p->isPlaying, !c.dies);
    // Death turns this off, and that is what lets the body drop through the ground in the next
    // test.
    EXPECT_EQ(p->controller->HandlePhysic, !c.dies);
    if (c.dies) {
        EXPECT_EQ(p->velocity, Vector3(0, 7, 0));  // the death hop
        EXPECT_TRUE(p->GetComponent<engine::Animator>()->IsTriggerSet("dead"));
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, DamageTest,
                         ::testing::Values(DamageCase{0.9f, 2, false}, DamageCase{1.9f, 1, false},
                                           DamageCase{2, 0, true}, DamageCase{5, 0, true}));

TEST_F(PlayerTest, TheDeadFallThroughTheLevelIgnoreHitsAndComeBackAtARespawn) {
    auto* p = StandingPlayer();
    auto* enemy = SceneRef().CreateObject("Enemy");
    enemy->GetTransform().SetPosition(Vector3(5, 0, 0));
    p->TakeDamage(10, {1, 0}, enemy, {});
    ASSERT_FALSE(p->isPlaying);
    EXPECT_EQ(p->velocity, Vector3(-10, -7, 0));  // a knock-back replaces the death hop (0, 7)

    // Neither call may act on a dead player. A second Kill would bring back the hop of (0, 7), and
    // a second hit would turn -7 into 7.
    p->Kill();
    p->TakeDamage(1, {1, 0}, enemy, {});
    EXPECT_EQ(p->velocity, Vector3(-10, -7, 0));
    EXPECT_EQ(p->Health, 0);
    Step(30);
    EXPECT_LT(Feet(*p), -2.0f);

    p->RespawnAt({3, 1});
    EXPECT_TRUE(p->isPlaying);
    EXPECT_EQ(p->Health, 10);
    EXPECT_TRUE(p->controller->HandlePhysic);
    EXPECT_EQ(p->GetTransform().Position(), Vector3(3, 1, 0));
    EXPECT_TRUE(p->GetComponent<engine::Animator>()->IsTriggerSet("reset"));
    // With the speed cleared, gravity brings the body down from feet at 0.5. Coming to rest at 0
    // shows that the ground stops it again.
    p->velocity = Vector3(0, 0, 0);
    Step(60);
    EXPECT_NEAR(Feet(*p), 0, 1e-3f);
}

TEST_F(PlayerTest, GodModeStillPlaysTheHurtSoundAndEffect) {
    SceneRef().CreateObject("Sound")->AddComponent<SoundManager>();
    // The copy made from this template carries the name HurtEffect, which is how Find reaches it
    // below. It appears where the instigator stands, not at the player.
    const Template* effect = rt.content.AddTemplate("templates/HurtTest", {{"name", "HurtEffect"}});
    auto* p = StandingPlayer();
    p->GodMode = true;
    p->hurtSound = &hurtClip;
    p->HurtEffect = effect;
    auto* enemy = SceneRef().CreateObject("Enemy");
    enemy->GetTransform().SetPosition(Vector3(4, 2, 0));
    p->TakeDamage(5, {1, 1}, enemy, {});
    EXPECT_EQ(p->Health, 10);
    EXPECT_EQ(p->velocity.x, 0);
    EXPECT_EQ(audio.CountPlays("hurt"), 1u);
    auto* copy = SceneRef().Find("HurtEffect");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(4, 2, 0));
}

TEST_F(PlayerTest, HealingStopsAtMaxHealth) {
    auto* p = StandingPlayer();
    p->Health = 8;
    // 8 + 5 would be 13, which is held to the maxHealth of 10.
    p->GiveHealth(5, nullptr);
    EXPECT_EQ(p->Health, 10);
}

// Finishing clears isPlaying as a death does, and MoveLeft and Jump then have no effect on the
// input. Unlike a death it leaves collisions on, so the character slows down and stays on the
// ground.
TEST_F(PlayerTest, FinishingStopsControlUntilTheNextRespawn) {
    auto* p = StandingPlayer();
    p->MoveRight();
    Step(10);
    p->GameFinish();
    EXPECT_TRUE(p->isFinish);
    EXPECT_FALSE(p->isPlaying);
    EXPECT_EQ(p->input, Vector2(0, 0));
    p->MoveLeft();
    p->Jump();
    EXPECT_EQ(p->input, Vector2(0, 0));
    Step(60);
    EXPECT_NEAR(Feet(*p), 0, 1e-3f);  // physics still on: it settles on the ground
    EXPECT_NEAR(p->velocity.x, 0, 1e-3f);
    p->RespawnAt({0, 0});
    EXPECT_FALSE(p->isFinish);
    EXPECT_TRUE(p->isPlaying);
}

TEST_F(PlayerTest, KeysSetTheInputAndTheFacing) {
    auto* p = StandingPlayer();
    Press(Key::LeftArrow);
    EXPECT_EQ(p->input, Vector2(-1, 0));
    EXPECT_FALSE(p->isFacingRight());
    Release(Key::LeftArrow);
    EXPECT_EQ(p->input, Vector2(0, 0));
    Press(Key::D);
    EXPECT_EQ(p->input, Vector2(1, 0));
    Step(10);  // the facing follows the velocity once it turns round
    EXPECT_TRUE(p->isFacingRight());
    Release(Key::D);
    Press(Key::S);
    EXPECT_EQ(p->input, Vector2(0, -1));
    Step();
    EXPECT_EQ(p->input, Vector2(0, -1));  // held: stays
    Release(Key::S);
    EXPECT_EQ(p->input, Vector2(0, 0));
}

/// One way of asking for "down": a press in one frame and the release in the next.
struct DownCase {
    const char* name;
    std::function<void(engine::InputState&, bool down)> set;
};

class DownDropsThrough : public PlayerTest, public ::testing::WithParamInterface<DownCase> {};

TEST_P(DownDropsThrough, AOneWayPlatform) {
    Box({0, -0.5f}, {100, 1});
    Box({0, 2.75f}, {100, 0.5f}, "Through");  // top at 3
    auto* p = MakePlayer({0, 3});
    keys.ConnectGamepad(0);
    Step(3);
    ASSERT_NEAR(Feet(*p), 3, 1e-3f);
    // BeginFrame opens a new input frame before the state changes, so the first pass is seen as a
    // press and the second as a release.
    for (bool down : {true, false}) {
        keys.BeginFrame();
        GetParam().set(keys, down);
        rt.Step();
    }
    // Contact alone would not prove the drop, since the platform at 3 gives it too, so the feet
    // must also be below 1.
    for (int i = 0; i < 120 && !(p->controller->collisions.below && Feet(*p) < 1); ++i) Step();
    EXPECT_NEAR(Feet(*p), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DownDropsThrough,
    ::testing::Values(DownCase{"S", [](engine::InputState& k, bool d) { k.SetKey(Key::S, d); }},
                      DownCase{"DownArrow", [](engine::InputState& k, bool d) { k.SetKey(Key::DownArrow, d); }},
                      DownCase{"PadDown", [](engine::InputState& k, bool d) {
                                   k.SetGamepadButton(0, engine::GamepadButton::DpadDown, d);
                               }},
                      DownCase{"Stick", [](engine::InputState& k, bool d) {
                                   k.SetGamepadAxis(0, engine::GamepadAxis::LeftY, d ? 0.9f : 0);
                               }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PlayerTest, ARemappedActionFeedsThePlayer) {
    auto* p = StandingPlayer();
    // Rebind replaces the whole binding: J is the one key left, with no gamepad button and no
    // stick direction.
    InputActions::Of(rt).Rebind(Action::Left, {{Key::J}, {}, engine::StickDirection::None});
    Press(Key::A);
    EXPECT_EQ(p->input, Vector2(0, 0)) << "A no longer moves left";
    Release(Key::A);
    Press(Key::J);
    EXPECT_EQ(p->input, Vector2(-1, 0));
    ASSERT_NE(InputActions::Of(rt).Find("left"), nullptr);
    EXPECT_EQ(InputActions::Of(rt).Find("left")->binding.keys, std::vector<Key>{Key::J});
}

TEST_F(PlayerTest, AnimationFollowsTheVerticalSpeedAndGroundContact) {
    auto* p = StandingPlayer();
    auto* anim = p->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim->GetBool("isGrounded"));
    EXPECT_EQ(anim->GetFloat("height_speed"), 0);
    p->Jump();
    Step(2);  // parameters are set at the start of a frame, from the last move
    EXPECT_FALSE(anim->GetBool("isGrounded"));
    // Jump sets 15 and the first frame makes it 14.375. The second frame hands that value to the
    // animator before gravity lowers the speed to 13.75, so one gravity step is taken back out for
    // the comparison.
    EXPECT_NEAR(anim->GetFloat("height_speed"), p->velocity.y - p->gravity * kPlayerDt, 1e-4f);
    EXPECT_GT(anim->GetFloat("height_speed"), 0);
    p->MoveRight();
    Step();
    EXPECT_EQ(anim->GetFloat("speed"), 1);
}

struct InvulnerableCase {
    float invulnerableTime;
    int framesBetweenHits;
    int healthAfterTwoHits;
};

class InvulnerabilityTest : public PlayerTest, public ::testing::WithParamInterface<InvulnerableCase> {};

TEST_P(InvulnerabilityTest, HitsInsideThePeriodAfterAHitAreIgnored) {
    const auto& c = GetParam();
    SceneRef().CreateObject("Sound")->AddComponent<SoundManager>();
    auto* p = StandingPlayer();
    p->hurtSound = &hurtClip;
    p->invulnerableTime = c.invulnerableTime;
    auto* enemy = SceneRef().CreateObject("Enemy");
    // No force in the first hit, so a sideways speed at the end could only come from the second.
    p->TakeDamage(1, {0, 0}, enemy, {});
    Step(c.framesBetweenHits);
    p->TakeDamage(1, {1, 1}, enemy, {});
    EXPECT_EQ(p->Health, c.healthAfterTwoHits);
    bool secondCounted = c.healthAfterTwoHits == 8;
    EXPECT_EQ(audio.CountPlays("hurt"), secondCounted ? 2u : 1u) << "an ignored hit makes no sound";
    if (!secondCounted) {
        EXPECT_EQ(p->velocity.x, 0) << "nor a knock-back";
    }
}

// One second is 60 frames. The rows use 59 and 61, and none sits on the edge itself.
INSTANTIATE_TEST_SUITE_P(Periods, InvulnerabilityTest,
                         ::testing::Values(InvulnerableCase{0, 1, 8},     // the default: every hit counts
                                           InvulnerableCase{1, 1, 9},     // the next frame: ignored
                                           InvulnerableCase{1, 59, 9},    // just inside the second
                                           InvulnerableCase{1, 61, 8}));  // after it

TEST_F(PlayerTest, TheSpriteBlinksWhileInvulnerableAndIsWholeAfterwardsAndAtARespawn) {
    auto* p = StandingPlayer();
    auto* sprite = p->GameObject().AddComponent<engine::SpriteRenderer>();
    // The sprite was added after the player was made, so Awake is run again by hand to let the
    // player pick it up.
    p->Awake();
    p->invulnerableTime = 1;
    p->invulnerableBlinkTime = 0.1f;
    p->TakeDamage(1, {0, 0}, SceneRef().CreateObject("Enemy"), {});
    // An even blink over 58 frames gives about 29 of each kind. Asking for more than 20 leaves
    // room for where the blink starts.
    int faint = 0, whole = 0;
    for (int i = 0; i < 58; ++i) {
        Step();
        (sprite->color.a < 1 ? faint : whole)++;
    }
    EXPECT_GT(faint, 20);
    EXPECT_GT(whole, 20);
    // 58 + 4 = 62 frames, just past the 60 of the invulnerable second.
    Step(4);
    EXPECT_EQ(sprite->color.a, 1) << "whole once the second is over";

    p->TakeDamage(1, {0, 0}, SceneRef().CreateObject("Enemy"), {});
    // Stops in a faint frame, so that the respawn has a lowered alpha to restore; from a whole one
    // the last check would prove nothing.
    for (int i = 0; i < 10 && sprite->color.a == 1; ++i) Step();
    ASSERT_LT(sprite->color.a, 1);
    p->RespawnAt({0, 0.5f});
    EXPECT_FALSE(p->IsInvulnerable());
    EXPECT_EQ(sprite->color.a, 1);
}

}  // namespace
}  // namespace game::test
