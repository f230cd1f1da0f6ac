/*
 * Puts straight shots, shots that head for a destination, and their spawner into a stepped scene
 * and checks what they hit, how they end and who gets points. The fixture builds each shot from a
 * JSON template, sets its fields in code and launches it; a test then steps frames and reads
 * positions, effects, recorded sounds and points. A shot that bursts is deleted within that frame,
 * so tests hold a Ref or a stored burst point instead of reading the component afterwards. The
 * spawner tests build on the same fixture and find new shots by counting objects by name after
 * each frame.
 */
#include "engine/scene/SceneLoader.h"
#include "game/enemies/MonsterSimpleAI.h"
#include "game/enemies/PathedProjectile.h"
#include "game/enemies/PathedProjectileSpawner.h"
#include "game/enemies/SimpleProjectile.h"
#include "tests/game/enemies/EnemyScene.h"

#include <cmath>
#include <memory>
#include <vector>

namespace game::test {
namespace {

// Masks have one bit per layer index, so they can be combined with |. A template's "layer" takes
// the plain index instead.
constexpr uint32_t kPlayerMask = 1u << kPlayerLayer;
constexpr uint32_t kEnemiesMask = 1u << kEnemiesLayer;
constexpr uint32_t kGroundMask = 1u << kGroundLayer;
constexpr uint32_t kProjectilesMask = 1u << kProjectilesLayer;

// Keeps where its object was when destroyed, in storage of the test: the scene deletes the object (and this
// component) at the end of that frame.
class DestroyedAt : public Component {
public:
    // Runs while the transform can still be read. The pointer is followed unchecked, so it must be
    // set before the object dies.
    void OnDestroy() override { *where = GetTransform().Position().XY(); }
    // Not owned: it points into the fixture's `bursts`, which outlives the shot.
    Vector2* where = nullptr;
};

/// True once the object is marked for removal or already deleted.
bool Gone(const engine::Ref<engine::SceneObject>& o) { return !o || o->IsDestroyed(); }

// Shots made here get the same effect and clips in each test, so counting "hit", "miss", "dead"
// and "Effect" tells how a shot ended.
class ProjectileTest : public EnemyScene {
protected:
    /// Where `shot` was when destroyed, filled in then.
    const Vector2& BurstPoint(Component& shot) {
        // Each point has its own allocation because the component keeps its address and callers
        // keep a reference; both stay valid when the vector grows.
        bursts.push_back(std::make_unique<Vector2>());
        shot.GameObject().AddComponent<DestroyedAt>()->where = bursts.back().get();
        return *bursts.back();
    }
    /// A straight shot: a 0.2 × 0.2 trigger on the "Projectiles" layer, with effect and sounds set.
    SimpleProjectile* Shot(Vector2 at, Vector2 direction, engine::SceneObject* owner, uint32_t layers, float speed = 10,
                           float timeToLive = 5) {
        // The template is parsed on the first call and shared by later shots of the same test.
        // What differs between shots is set on the spawned component below.
        if (!shotTemplate)
            shotTemplate = rt.content.AddTemplate("templates/Shot", nlohmann::json::parse(R"({"name": "Shot",
                "layer": 13, "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true},
                                            {"type": "SimpleProjectile"}]})"));
        auto* o = Scene().Spawn(shotTemplate, {at.x, at.y, 0}, 0);
        EXPECT_NE(o, nullptr);
        auto* s = o->GetComponent<SimpleProjectile>();
        s->Speed = speed;
        s->timeToLive = timeToLive;
        s->LayerCollision = layers;
        s->Damage = 3;
        s->DestroyEffect = effect;
        // Two different clips, so a test can tell a burst on a target ("hit") from a burst on
        // something else ("miss").
        s->soundHitEnemy = &hitClip;
        s->soundHitNothing = &missClip;
        // The last argument is the shooter's velocity. It is zero here, so a shot moves by
        // direction and Speed alone; a test that needs another value calls Initialize again.
        s->Initialize(owner, direction, {0, 0});
        return s;
    }
    // A bare object with a position and nothing to collide with. It also serves as the goal of
    // path shots and as the object that carries a spawner.
    engine::SceneObject* Shooter(const char* name, Vector2 at) {
        auto* o = Scene().CreateObject(name);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        return o;
    }
    /// A path shot template on the "Enemies" layer with a 0.4 × 0.4 trigger.
    const engine::Template* BoltTemplate(bool canBeKill, int points) {
        // The "Enemies" layer is what lets a straight shot with kEnemiesMask meet this one.
        return rt.content.AddTemplate("templates/Bolt", nlohmann::json{
            {"name", "Bolt"},
            {"layer", kEnemiesLayer},
            {"components", {{{"type", "BoxCollider2D"}, {"size", {0.4, 0.4}}, {"isTrigger", true}},
                            {{"type", "PathedProjectile"}, {"canBeKill", canBeKill}, {"pointToGivePlayer", points}}}}});
    }
    // Unlike Shot, this takes a destination object instead of a direction, and its speed is handed
    // over in Initalize. The end sound is the "dead" clip, which keeps it apart from the "hit" and
    // "miss" of straight shots.
    PathedProjectile* Bolt(Vector2 at, engine::SceneObject* destination, float speed, bool canBeKill, int points) {
        auto* o = Scene().Spawn(BoltTemplate(canBeKill, points), {at.x, at.y, 0}, 0);
        EXPECT_NE(o, nullptr);
        auto* b = o->GetComponent<PathedProjectile>();
        b->DestroyEffect = effect;
        b->soundDestroy = &deadClip;
        b->Initalize(destination, speed);
        return b;
    }
    /// Steps until `shot` is marked for removal (at most `limit` frames); returns the frames taken. The shot
    /// is deleted by then: read it no more.
    int StepUntilGone(Component& shot, int limit) {
        // The Ref is taken before the first step, since `shot` may be deleted inside any Step and
        // could not be asked afterwards.
        engine::Ref<engine::SceneObject> o(&shot.GameObject());
        for (int i = 1; i <= limit; ++i) {
            Step(1);
            if (Gone(o)) return i;
        }
        // Still there after `limit` frames. Frames count from 1, so callers that assert a result
        // above 0 fail on a timeout.
        return -1;
    }

    const engine::Template* shotTemplate = nullptr;
    std::vector<std::unique_ptr<Vector2>> bursts;
};

TEST_F(ProjectileTest, AShotFliesItsLifetimeAndBurstsSilently) {
    // Layer mask 0 means the shot hits nothing, so only its lifetime can end it: 10 units per
    // second for 2 s is 20 units. The 0.25 tolerance below is about one and a half frames of
    // travel.
    auto* s = Shot({0, 5}, {1, 0}, Shooter("Gun", {0, 5}), 0, 10, 2);
    Vector2 last = Pos(*s);
    engine::Ref<engine::SceneObject> o(&s->GameObject());
    int frames = 0;
    while (!Gone(o) && frames < 200) {
        // Read before each step, because the component is gone after the frame in which the shot
        // ends. On leaving the loop, `last` is the position at the start of that final frame.
        last = Pos(*s);
        Step(1);
        ++frames;
    }
    ASSERT_TRUE(Gone(o));
    EXPECT_NEAR(last.x, 20, 0.25f);
    EXPECT_EQ(last.y, 5);
    auto* burst = FindNamed("Effect");
    ASSERT_NE(burst, nullptr);
    // The match with `last` shows that the shot does not move on in the frame in which its
    // lifetime runs out.
    EXPECT_NEAR(burst->GetTransform().Position().x, last.x, 1e-4f);
    EXPECT_TRUE(audio.Plays().empty());
}

TEST_F(ProjectileTest, OnlyTheShootersHorizontalSpeedCarriesOver) {
    auto* s = Shot({0, 5}, {0, 1}, Shooter("Gun", {0, 5}), 0, 10, 2);
    // Launches the shot again with a shooter velocity of (0.5, 3). The 0.5 is multiplied by the
    // speed of 10, giving 5 units per second sideways, while the 3 is dropped and y advances at
    // the plain 10 units per second.
    s->Initialize(s->Owner(), {0, 1}, {0.5f, 3});
    Step(1);
    Step(1);
    EXPECT_NEAR(Pos(*s).x, 2 * 0.5f * 10 * kDt, 1e-4f);
    EXPECT_NEAR(Pos(*s).y, 5 + 2 * 10 * kDt, 1e-4f);
}

TEST_F(ProjectileTest, AnOwnerWalkingIntoItsShotIsNotHitAndNeitherIsTheShot) {
    auto* e = Enemy<EnemyAI>({0, 0.5f});
    // Speed 0 leaves the shot hanging in the enemy's way, and its mask does include enemies, so
    // only the ownership can keep the two from hitting each other.
    auto* s = Shot({-1.5f, 0.5f}, {1, 0}, &e->GameObject(), kEnemiesMask, 0);
    Step(60);
    EXPECT_LT(Pos(*e).x, -2) << "walked through it";
    EXPECT_FALSE(s->GameObject().IsDestroyed());
    EXPECT_FALSE(e->isDead);
    EXPECT_EQ(e->currentHitLeft, 1);
}

TEST_F(ProjectileTest, AnEnemyShotHurtsThePlayerWithItsDamage) {
    player->GetTransform().SetPosition({0, 0.5f, 0});
    Step(2);
    auto* s = Shot({3, 0.5f}, {-1, 0}, Shooter("Gunner", {3, 0.5f}), kPlayerMask);
    ASSERT_GT(StepUntilGone(*s, 60), 0);
    // What is left after the 3 points of damage that Shot sets.
    EXPECT_EQ(player->Health, 7);
    EXPECT_EQ(audio.CountPlays("hit"), 1u);
    EXPECT_EQ(audio.CountPlays("miss"), 0u);
    EXPECT_EQ(CountNamed("Effect"), 1);
}

TEST_F(ProjectileTest, ShotsThatMeetBurstEachOtherWithoutDamageOrPoints) {
    // Each mask includes the projectiles layer, so each shot reacts to the other. They start 4
    // units apart and close at 20 units per second, so they meet after about 12 frames, well
    // within the limit of 60.
    auto* mine = Shot({0, 5}, {1, 0}, &player->GameObject(), kProjectilesMask | kEnemiesMask);
    auto* theirs = Shot({4, 5}, {-1, 0}, Shooter("Gunner", {4, 5}), kProjectilesMask | kPlayerMask);
    // Both are worth points, so the zero at the end shows that a meeting of shots is not scored,
    // rather than that there was nothing to score.
    mine->pointToGivePlayer = theirs->pointToGivePlayer = 50;
    engine::Ref<engine::SceneObject> theirsObject(&theirs->GameObject());
    ASSERT_GT(StepUntilGone(*mine, 60), 0);
    EXPECT_TRUE(Gone(theirsObject));
    // One "miss" from each of the two shots: a burst on another shot counts as hitting nothing.
    EXPECT_EQ(audio.CountPlays("miss"), 2u);
    EXPECT_EQ(audio.CountPlays("hit"), 0u);
    EXPECT_EQ(gm->Point, 0);
}

TEST_F(ProjectileTest, AWallOnItsLayersBurstsItOtherWallsLetItThrough) {
    // The wall is centred on x = 5 and 1 wide, so its near face is at 4.5, and it is tall enough
    // to stand in the way of both shots. The tolerance on the burst point allows for the shot's
    // half width of 0.1 and a frame's travel of about 0.17.
    Ground({5, 5}, {1, 4});
    auto* stopped = Shot({0, 5}, {1, 0}, Shooter("Gun", {0, 5}), kGroundMask);
    auto* through = Shot({0, 4}, {1, 0}, Shooter("Gun", {0, 4}), kEnemiesMask);
    const Vector2& burst = BurstPoint(*stopped);
    ASSERT_GT(StepUntilGone(*stopped, 60), 0);
    EXPECT_NEAR(burst.x, 4.5f, 0.3f);
    EXPECT_EQ(audio.CountPlays("miss"), 1u);
    // Another 30 frames carry the second shot 5 units further, past the far face at 5.5.
    Step(30);
    EXPECT_FALSE(through->GameObject().IsDestroyed());
    EXPECT_GT(Pos(*through).x, 6);
}

TEST_F(ProjectileTest, APlayersShotKillsAnEnemyWithoutKnockBack) {
    auto* e = Enemy<MonsterSimpleAI>({5, 0.5f});
    // With two hits allowed the enemy survives this shot (2 - 1 = 1) and can still be read. Its
    // own speed is 0, so any sideways velocity afterwards would have to come from a push.
    e->maxHitToKill = 2;
    e->moveSpeed = 0;
    Step(2);
    auto* s = Shot({0, 0.5f}, {1, 0}, &player->GameObject(), kEnemiesMask);
    ASSERT_GT(StepUntilGone(*s, 60), 0);
    EXPECT_EQ(e->currentHitLeft, 1);
    EXPECT_EQ(e->pushForce, Vector2(0, 0));
    EXPECT_EQ(e->Velocity().x, 0);
    EXPECT_EQ(audio.CountPlays("hit"), 1u);
}

TEST_F(ProjectileTest, OneShotHitsOneTargetEvenWhenItTouchesTwoAtOnce) {
    // Both enemies stand on the same spot, so the shot reaches them in the same frame.
    auto* a = Enemy<EnemyAI>({5, 0.5f});
    auto* b = Enemy<EnemyAI>({5, 0.5f});
    a->moveSpeed = b->moveSpeed = 0;
    Step(2);
    auto* s = Shot({0, 0.5f}, {1, 0}, &player->GameObject(), kEnemiesMask);
    ASSERT_GT(StepUntilGone(*s, 60), 0);
    // Exactly one of the two is dead; which one is left open.
    EXPECT_NE(a->isDead, b->isDead);
    EXPECT_EQ(CountNamed("Effect"), 1);
}

TEST_F(ProjectileTest, AStraightShotShotDownByThePlayerGivesPoints) {
    // Both shots have speed 0 and an empty mask, so they stay put and never touch. The hit is made
    // by calling TakeDamage directly.
    auto* target = Shot({0, 5}, {1, 0}, Shooter("Gunner", {0, 5}), 0, 0);
    target->pointToGivePlayer = 30;
    auto* playersShot = Shot({9, 9}, {1, 0}, &player->GameObject(), 0, 0);
    // The instigator is the shot, not the player: the points are owed to the owner behind it.
    // Damage 0 is enough, as a straight shot has no health to wear down.
    target->TakeDamage(0, {0, 0}, &playersShot->GameObject(), {0, 5});
    EXPECT_TRUE(target->GameObject().IsDestroyed());
    EXPECT_EQ(gm->Point, 30);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0]->text, "+30");
    EXPECT_EQ(audio.CountPlays("miss"), 1u);

    auto* other = Shot({0, 6}, {1, 0}, Shooter("Gunner", {0, 6}), 0, 0);
    other->pointToGivePlayer = 30;
    other->TakeDamage(5, {1, 1}, Instigator(), {0, 6});
    EXPECT_TRUE(other->GameObject().IsDestroyed());
    // The total still stands at 30 from the first half; a second award would have made it 60.
    EXPECT_EQ(gm->Point, 30) << "no points unless a player's shot did it";
}

TEST_F(ProjectileTest, APathShotThatCannotBeKilledIgnoresDamage) {
    auto* goal = Shooter("Goal", {20, 5});
    // Worth 50 points although it cannot be killed, so an award by mistake would show in the
    // total.
    auto* b = Bolt({0, 5}, goal, 5, false, 50);
    Step(2);
    Shot({3, 5}, {-1, 0}, &player->GameObject(), kEnemiesMask);
    Step(30);
    EXPECT_FALSE(b->GameObject().IsDestroyed());
    // 32 frames at 5 units per second make about 2.67 units, so the bolt has come through the
    // meeting without being held up.
    EXPECT_GT(Pos(*b).x, 2.5f);
    EXPECT_EQ(gm->Point, 0);
}

TEST_F(ProjectileTest, APlayersShotDownsAKillablePathShotForPoints) {
    auto* goal = Shooter("Goal", {20, 5});
    auto* b = Bolt({0, 5}, goal, 5, true, 50);
    Step(2);
    auto* s = Shot({4, 5}, {-1, 0}, &player->GameObject(), kEnemiesMask);
    // Both shots end in the same meeting, so this one needs a Ref as well; StepUntilGone only
    // looks after the bolt.
    engine::Ref<engine::SceneObject> shot(&s->GameObject());
    ASSERT_GT(StepUntilGone(*b, 60), 0);
    EXPECT_TRUE(Gone(shot));
    EXPECT_EQ(gm->Point, 50);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0]->text, "+50");
    EXPECT_EQ(audio.CountPlays("dead"), 1u) << "soundDestroy";
    EXPECT_EQ(audio.CountPlays("hit"), 1u) << "the straight shot bursts as on any damage";
}

TEST_F(ProjectileTest, APathShotBurstsAtItsDestination) {
    // The goal has no collider, so the shot ends by reaching the position, not by touching
    // something.
    auto* goal = Shooter("Goal", {10, 5});
    auto* b = Bolt({0, 5}, goal, 5, false, 0);
    const Vector2& burst = BurstPoint(*b);
    int frames = StepUntilGone(*b, 200);
    EXPECT_NEAR(frames, 120, 2) << "10 units at 5 units per second";
    EXPECT_NEAR(burst.x, 10, 0.1f);
    EXPECT_EQ(CountNamed("Effect"), 1);
}

// Adds a spawner and a way to time its shots. Its "hit" sounds are the spawner's own, since
// spawnSound uses that clip.
class SpawnerTest : public ProjectileTest {
protected:
    PathedProjectileSpawner* Spawner(float fireRate) {
        // At speed 1 a shot needs 30 s to get here. None arrives during a test, so the number of
        // bolts only grows.
        auto* goal = Shooter("Goal", {30, 5});
        auto* o = Shooter("Spawner", {0, 5});
        auto* sp = o->AddComponent<PathedProjectileSpawner>();
        sp->Destination = goal;
        sp->Projectile = BoltTemplate(false, 0);
        sp->SpawnEffect = effect;
        sp->spawnSound = &hitClip;
        sp->speed = 1;
        sp->fireRate = fireRate;
        return sp;
    }
    /// The frames, counted from now, in which a new path shot appeared.
    std::vector<int> ShotFrames(int frames) {
        std::vector<int> out;
        // Shots already in the scene form the baseline and are not reported. A frame is noted
        // once, however many shots appear in it.
        int before = CountNamed("Bolt");
        for (int i = 1; i <= frames; ++i) {
            Step(1);
            int now = CountNamed("Bolt");
            if (now > before) out.push_back(i);
            before = now;
        }
        return out;
    }
};

TEST_F(SpawnerTest, FiresEveryIntervalWhilePlaying) {
    gm->StartGame();
    auto* sp = Spawner(3);
    // 10 s are 600 frames. Shots fall in frames 181, 361 and 541; the fourth would come in frame
    // 721.
    auto frames = ShotFrames(Frames(10));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], 181) << "3 s after its start-up in the first frame";
    EXPECT_EQ(frames[1] - frames[0], 180);
    EXPECT_EQ(frames[2] - frames[1], 180);
    auto* bolt = FindNamed("Bolt")->GetComponent<PathedProjectile>();
    EXPECT_EQ(bolt->Destination(), sp->Destination);
    EXPECT_EQ(bolt->Speed(), 1);
    EXPECT_EQ(audio.CountPlays("hit"), 3u);
    EXPECT_EQ(CountNamed("Effect"), 3);
}

TEST_F(SpawnerTest, HoldsFireOutsidePlayingAndCatchesUpAtOnce) {
    Spawner(3);
    // 4 s without a shot is longer than the interval of 3 s, so a shot is overdue when play begins
    // and comes in the very first frame. The 5 s after GameOver do the same for the return to the
    // checkpoint.
    EXPECT_TRUE(ShotFrames(Frames(4)).empty()) << "not in the menu";
    gm->StartGame();
    EXPECT_EQ(ShotFrames(1), std::vector<int>{1}) << "the wait in the menu counted";
    gm->GameOver();
    EXPECT_TRUE(ShotFrames(Frames(5)).empty()) << "not while dead";
    gm->GotoCheckPoint();
    EXPECT_EQ(ShotFrames(1), std::vector<int>{1});
}

}  // namespace
}  // namespace game::test
