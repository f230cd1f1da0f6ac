// skipjack_autopilot: plays a level headlessly with a simple steering policy and records the run as a
// replay, so every shipped level has a recorded run that finishes it. Level authors run it after editing
// a level; the replay it writes is checked into tests/replays/. Besides running and jumping gaps it shoots
// (F) enemies ahead while it has bullets, jumps over or onto the ones it cannot shoot, and bumps every
// block it passes under. Shut in with the first boss, it shoots the boss while it has bullets and jumps onto
// its head whenever it comes close, turning round each time it lands on the far side. Against the third boss
// it keeps its distance and shoots the flyer as its dives bring it down to shot height. Walls taller than a
// jump it climbs by the cloud banks stacked beside them, or takes with the air jump. In the caves it waits
// at a pit's edge while a fish or fireball in it is up (or a leaping fish has yet to leap), jumps flame jets
// like holes, shoots or jumps path shots, turns round to shoot a bat that has caught up with it, crosses
// from ledges to lower ground, and against the thrower keeps its distance, shoots, jumps the stones and
// fetches bullet refills when it runs out.
//
//   skipjack_autopilot --scene "World 1-1" --out tests/replays/world1-1.replay [--seconds 300]
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/bosses/BOSS_1.h"
#include "game/bosses/BOSS_2.h"
#include "game/bosses/BOSS_3.h"
#include "game/RegisterGame.h"
#include "game/common/GameState.h"
#include "game/core/GameManager.h"
#include "game/enemies/BirdAI.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/FishAI.h"
#include "game/enemies/PathedProjectile.h"
#include "game/enemies/special/FireBallAI.h"
#include "game/enemies/special/FlameFire.h"
#include "game/enemies/special/MonsterFish.h"
#include "game/enemies/special/ChasingStone.h"
#include "game/level/Block.h"
#include "game/level/GiveBullet.h"
#include "game/level/GiveDamageToPlayer.h"
#include "game/level/KillPlayerOnTouch.h"
#include "game/level/SpawnItem.h"
#include "game/player/Controller2D.h"
#include "game/player/PlatformController.h"
#include "game/player/Player.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>
#include "BuildPaths.h"

using engine::Key;
using engine::SceneObject;
using engine::Vector2;

namespace {

class Pilot {
public:
    Pilot(engine::Runtime& rt, engine::InputState& in, bool talk) : runtime(rt), input(in), verbose(talk) {}

    void Drive(game::Player& player) {
        if (const auto* boss = AwakeBoss(&game::BOSS_1::IsMoving, bossAwake)) {
            FightBoss(player, *boss);
            return;
        }
        if (const game::BOSS_2* thrower = NearThrower(player)) {
            FightThrower(player, *thrower);
            return;
        }
        if (const auto* flyer = AwakeBoss(&game::BOSS_3::IsDiving, flyerAwake)) {
            FightFlyer(player, *flyer);
            return;
        }
        if (waited && DefendFromBird(player)) return;
        auto& world = engine::PhysicsWorld::Of(runtime.ActiveScene());
        solid = engine::LayerMask::GetMask(runtime, {"Ground", "Platform"});
        Vector2 feet = player.GetTransform().Position().XY();
        bool grounded = player.controller && player.controller->collisions.below;
        bool wallAhead = static_cast<bool>(world.Raycast(feet + Vector2(0, 0.4f), {1, 0}, 0.9f, solid)) ||
                         static_cast<bool>(world.Raycast(feet + Vector2(0, 1.2f), {1, 0}, 0.9f, solid));
        Ground ahead = GroundAt(world, feet, 1.0f);
        // The nearest fixed ground across a gap, and a moving platform within reach.
        float landing = -1;
        for (float d = 1.5f; d <= 5.5f && landing < 0; d += 0.5f)
            if (Ground g = GroundAt(world, feet, d); g.found && !g.moving) landing = d;
        // Else a ledge up to three units higher across the gap (a jump rises 3.5).
        for (float d = 1.5f; d <= 4.5f && landing < 0 && !GroundAt(world, feet, 1.0f).found; d += 0.5f)
            if (Ground g = GroundAt(world, feet + Vector2(0, 3.0f), d, 3.0f); g.found && !g.moving) landing = d;
        float mover = -1;
        for (float d = 0.5f; d <= 3.0f && mover < 0; d += 0.25f)
            if (Ground g = GroundAt(world, feet, d); g.found && g.moving) mover = d;
        // Else, standing on a one-way ledge with no platform to wait for, ground lower down across the gap.
        bool onLedge = static_cast<bool>(
            world.Raycast(feet + Vector2(0, 0.5f), {0, -1}, 1.0f, engine::LayerMask::GetMask(runtime, {"Platform"})));
        for (float d = 1.5f; d <= 5.0f && onLedge && landing < 0 && mover < 0 && !GroundAt(world, feet, 1.0f).found;
             d += 0.5f)
            if (Ground g = GroundAt(world, feet, d, 6.0f); g.found && !g.moving) landing = d;
        Ground under = GroundAt(world, feet, 0);
        // A wall taller than one jump: climb it by the cloud banks stacked beside it, or take the air jump.
        bool tallWall = wallAhead && static_cast<bool>(world.Raycast(feet + Vector2(0, 3.4f), {1, 0}, 0.9f, solid));
        bool bankOverhead = static_cast<bool>(
            world.Raycast(feet + Vector2(0, 1.6f), {0, 1}, 2.2f, engine::LayerMask::GetMask(runtime, {"Platform"})));
        float previousMover = lastMover;
        lastMover = mover > 0 ? mover : 1e9f;

        bool wantRight = true;
        bool wantJump = false;
        if (grounded) {
            usedAirJump = false;
            climbing = tallWall && bankOverhead;
            tallJump = tallWall;
            if (wallAhead) wantJump = true;
            if (under.moving) {
                // Riding: walk to the platform's front end, then wait there until fixed ground is in reach.
                if (!ahead.found) {
                    wantRight = landing > 0 && landing <= 3.5f;
                    wantJump = wantRight;
                }
            } else if (!ahead.found) {
                if (landing > 0 && HazardRisesIn(feet, feet.x + 0.3f, feet.x + landing + 1.0f)) wantRight = false;
                else if (landing > 0) wantJump = true;
                // Hop on once the platform is close and not drawing away (waiting at its end or coming).
                else if (mover > 0 && mover <= 2.6f && mover <= previousMover + 0.01f) wantJump = true;
                // No platform in sight: jump to ground a little further down, or step off onto safe ground
                // far below (a tower top); else wait at the edge for a platform.
                else if (DeepLanding(world, feet)) wantJump = true;
                else if (!GroundAt(world, feet, 1.0f, 16.0f).found) wantRight = false;
            }
            if (stuckFrames > 40) wantJump = true;
            if (BlockOverhead(feet)) wantJump = true;
        } else {
            Ground below = GroundAt(world, feet, 0, 4.0f);
            if (player.velocity.y < -1 && !below.found && !usedAirJump) {
                wantJump = true;
                usedAirJump = true;
            }
            // Near the top of a jump at a wall still too tall: the air jump takes the rest.
            if (tallJump && !climbing && wallAhead && player.velocity.y < 1 && !usedAirJump) {
                wantJump = true;
                usedAirJump = true;
            }
            if (climbing && player.velocity.y <= 0 && !bankOverhead) climbing = false;
        }
        if (climbing) wantRight = false;  // straight up through the bank above, to land on it

        // Enemies: shoot the nearest one ahead on this level while there are bullets; jump when it comes close.
        bool wantShoot = false;
        if (const game::EnemyAI* enemy = NearestEnemyAhead(feet)) {
            float d = enemy->GetTransform().Position().x - feet.x;
            auto* gm = game::GameManager::Instance;
            bool canShoot = gm && gm->Bullet > 0 && player.allowRangeAttack;
            if (canShoot && d > 1.2f && d < 7.5f && shotCooldown == 0) {
                wantShoot = true;
                // No second shot at it while the first is still on its way (the shots fly 14 units/s).
                shotCooldown = static_cast<int>(d / 14.0f * 60.0f) + 12;
            }
            if (grounded && d < 2.6f) wantJump = true;  // too close to shoot in time: over it or onto it
        }
        // Shots flying along a path at body height: shoot them down from afar, jump them when close.
        if (float d = NearestShotAhead(feet); d < 1e8f) {
            auto* gm = game::GameManager::Instance;
            if (gm && gm->Bullet > 0 && player.allowRangeAttack && d > 1.5f && d < 7.5f && shotCooldown == 0) {
                wantShoot = true;
                shotCooldown = static_cast<int>(d / 14.0f * 60.0f) + 12;
            }
            if (grounded && d < 2.4f) wantJump = true;
        }
        if (shotCooldown > 0) --shotCooldown;
        if (TapFire(wantShoot) && verbose) std::fprintf(stderr, "shoot at x %.2f\n", feet.x);

        // An item popped out of a block: wait while it flies, then fetch it when it lands behind.
        bool wantLeft = false;
        if (const SceneObject* item = NearestPoppedItem(feet)) {
            Vector2 at = item->GetTransform().Position().XY();
            if (at.x < feet.x - 0.3f) {
                wantRight = false;
                wantLeft = grounded && at.y - feet.y < 2.0f;
            }
        }

        if (std::fabs(feet.x - lastX) < 0.01f && wantRight) ++stuckFrames;
        else stuckFrames = 0;
        lastX = feet.x;

        waited = !wantRight;
        Steer(wantRight, wantLeft, wantJump);
    }

private:
    /// A boss of that kind once its fight has started, while alive: `awake` is set, for good, the first
    /// time `started` holds (the first boss moves once its trigger fires; the third on its first dive).
    template <class Boss> const Boss* AwakeBoss(bool (Boss::*started)() const, bool& awake) {
        for (const Boss* b : runtime.ActiveScene().FindObjectsOfType<Boss>()) {
            if (b->IsDead()) continue;
            if ((b->*started)()) awake = true;
            if (awake) return b;
        }
        return nullptr;
    }
    /// Faces the boss and shoots from a distance; closer in, jumps onto its head (the stomp throws the
    /// player off, often over it, and the next pass comes from the other side).
    void FightBoss(game::Player& player, const game::BOSS_1& boss) {
        Vector2 feet = player.GetTransform().Position().XY();
        float d = boss.GetTransform().Position().x - feet.x;
        bool grounded = player.controller && player.controller->collisions.below;
        bool toRight = d > 0;
        auto* gm = game::GameManager::Instance;
        bool canShoot = gm && gm->Bullet > 0 && player.allowRangeAttack;
        bool facingBoss = player.isFacingRight() == toRight;
        bool wantShoot = false, wantJump = false, wantToward = true;
        if (canShoot && std::fabs(d) > 4 && std::fabs(d) < 10) {
            wantToward = !facingBoss;  // one step to turn round, then stand and shoot
            wantShoot = facingBoss && shotCooldown == 0;
        }
        if (grounded && std::fabs(d) < 3.4f) wantJump = true;
        if (wantShoot) shotCooldown = 30;
        if (shotCooldown > 0) --shotCooldown;
        TapFire(wantShoot);
        Steer(wantToward && toRight, wantToward && !toRight, wantJump);
    }
    /// The second boss, alive and within 20 units: its hall has been entered.
    const game::BOSS_2* NearThrower(const game::Player& player) const {
        Vector2 feet = player.GetTransform().Position().XY();
        for (const game::BOSS_2* b : runtime.ActiveScene().FindObjectsOfType<game::BOSS_2>())
            if (!b->IsDead() && std::fabs(b->GetTransform().Position().x - feet.x) < 20) return b;
        return nullptr;
    }
    /// Against the thrower: with bullets, stand 6 to 9 units off, face it and shoot; without, fetch the
    /// nearest bullet refill (jumping up to it on a ledge). Jump the stones that come at body height.
    void FightThrower(game::Player& player, const game::BOSS_2& boss) {
        Vector2 feet = player.GetTransform().Position().XY();
        bool grounded = player.controller && player.controller->collisions.below;
        auto* gm = game::GameManager::Instance;
        bool canShoot = gm && gm->Bullet > 0 && player.allowRangeAttack;
        float d = boss.GetTransform().Position().x - feet.x;
        bool toBoss = d > 0;
        bool wantShoot = false, wantJump = false;
        float goal = feet.x;  // where to stand
        if (canShoot) {
            if (std::fabs(d) > 9) goal = feet.x + (toBoss ? 1 : -1);
            else if (std::fabs(d) < 6) goal = feet.x - (toBoss ? 1 : -1);
        } else {
            float best = 1e9f;
            for (const game::GiveBullet* b : runtime.ActiveScene().FindObjectsOfType<game::GiveBullet>()) {
                Vector2 at = b->GetTransform().Position().XY();
                if (std::fabs(at.x - feet.x) < std::fabs(best - feet.x)) best = at.x;
                if (std::fabs(at.x - feet.x) < 1.2f && at.y - feet.y > 1.5f && grounded) wantJump = true;
            }
            if (best < 1e8f) goal = best;
        }
        bool moveRight = goal > feet.x + 0.3f, moveLeft = goal < feet.x - 0.3f;
        bool facing = player.isFacingRight() == toBoss;
        if (canShoot && !moveRight && !moveLeft) {
            if (!facing) (toBoss ? moveRight : moveLeft) = true;  // one step to turn round
            else if (shotCooldown == 0) {
                wantShoot = true;
                shotCooldown = 30;
            }
        }
        for (const game::ChasingStone* stone : runtime.ActiveScene().FindObjectsOfType<game::ChasingStone>()) {
            Vector2 at = stone->GetTransform().Position().XY();
            if (std::fabs(at.x - feet.x) < 2.2f && at.y - feet.y < 2.0f && at.y - feet.y > -0.5f && grounded)
                wantJump = true;
        }
        if (shotCooldown > 0) --shotCooldown;
        TapFire(wantShoot);
        Steer(moveRight, moveLeft, wantJump);
    }
    /// Keeps a few units from the flyer, facing it, and shoots whenever it comes down to shot height; when a
    /// dive comes close anyway, jumps so as to come down on its head (or at least over it).
    void FightFlyer(game::Player& player, const game::BOSS_3& flyer) {
        Vector2 feet = player.GetTransform().Position().XY();
        Vector2 at = flyer.GetTransform().Position().XY();
        float d = at.x - feet.x, dy = at.y - feet.y;
        bool grounded = player.controller && player.controller->collisions.below;
        bool toRight = d > 0;
        auto* gm = game::GameManager::Instance;
        bool canShoot = gm && gm->Bullet > 0 && player.allowRangeAttack;
        bool facing = player.isFacingRight() == toRight;
        auto& world = engine::PhysicsWorld::Of(runtime.ActiveScene());
        float away = toRight ? -1.0f : 1.0f;
        bool roomBehind = !world.Raycast(feet + Vector2(0, 0.6f), {away, 0}, 2.0f, solid);
        int move = 0;  // -1 left, +1 right
        if (std::fabs(d) < 4.5f && roomBehind && !flyer.IsDiving()) move = toRight ? -1 : 1;
        else if (std::fabs(d) > 8) move = toRight ? 1 : -1;
        else if (!facing) move = toRight ? 1 : -1;
        bool wantShoot = canShoot && facing && shotCooldown == 0 && std::fabs(d) > 1.2f && dy > -0.4f && dy < 2.0f;
        bool wantJump = grounded && flyer.IsDiving() && std::fabs(d) < 2.4f && dy > 0.6f;
        if (!grounded && !usedAirJump && flyer.IsDiving() && std::fabs(d) < 1.5f && dy > 0 && player.velocity.y < 0) {
            wantJump = true;  // still under it on the way down: the air jump lifts over its head
            usedAirJump = true;
        }
        if (grounded) usedAirJump = false;
        if (wantShoot) shotCooldown = 20;
        if (shotCooldown > 0) --shotCooldown;
        TapFire(wantShoot);
        Steer(move > 0, move < 0, wantJump);
    }
    /// While the pilot waits (at an edge, for a fish or a platform), a chasing bird that has come within
    /// reach behind or overhead: stand, turn to it and shoot it down (it homes in slower than the player
    /// runs, so it only catches a player who waits). False when there is none or no bullet to shoot.
    bool DefendFromBird(game::Player& player) {
        auto* gm = game::GameManager::Instance;
        if (!gm || gm->Bullet <= 0 || !player.allowRangeAttack) return false;
        bool grounded = player.controller && player.controller->collisions.below;
        if (!grounded) return false;
        Vector2 feet = player.GetTransform().Position().XY();
        const game::BirdAI* bird = nullptr;
        for (const game::BirdAI* b : runtime.ActiveScene().FindObjectsOfType<game::BirdAI>()) {
            if (b->isDead || !b->isChasing) continue;
            Vector2 at = b->GetTransform().Position().XY();
            if (std::fabs(at.x - feet.x) < 5 && at.x - feet.x < 1.2f && at.y - feet.y < 1.4f && at.y - feet.y > -0.5f)
                bird = b;
        }
        if (!bird) return false;
        bool toRight = bird->GetTransform().Position().x > feet.x;
        bool facing = player.isFacingRight() == toRight;
        SetKey(Key::Space, false);
        jumpHold = 0;
        SetKey(Key::D, !facing && toRight);
        SetKey(Key::A, !facing && !toRight);
        if (TapFire(facing && shotCooldown == 0)) shotCooldown = 20;
        if (shotCooldown > 0) --shotCooldown;
        return true;
    }
    /// Whether something that leaps out of a pit (a jumping fish, a fireball, a leaping fish) between x0
    /// and x1 is up or on its way up, so that a jump across now would meet it: the pilot waits at the edge
    /// until it is sinking, low, or has leapt and fallen away.
    bool HazardRisesIn(Vector2 feet, float x0, float x1) {
        std::vector<const engine::Transform*> leapers;
        for (const game::FishAI* f : runtime.ActiveScene().FindObjectsOfType<game::FishAI>()) leapers.push_back(&f->GetTransform());
        for (const game::FireBallAI* f : runtime.ActiveScene().FindObjectsOfType<game::FireBallAI>())
            leapers.push_back(&f->GetTransform());
        bool danger = false;
        for (const engine::Transform* t : leapers) {
            Vector2 at = t->Position().XY();
            float previous = lastY.count(t) ? lastY[t] : at.y;
            lastY[t] = at.y;
            if (at.x < x0 || at.x > x1) continue;
            bool rising = at.y > previous + 1e-4f;
            if (rising || at.y > feet.y + 1.0f) danger = true;
        }
        for (const game::MonsterFish* f : runtime.ActiveScene().FindObjectsOfType<game::MonsterFish>()) {
            Vector2 at = f->GetTransform().Position().XY();
            if (at.x < x0 - 1.5f || at.x > x1) continue;
            const engine::Body* body = f->GetComponent<engine::Body>();
            // Still waiting to leap, or up in the air: hold on until it has fallen below the feet.
            if ((body && body->IsKinematic()) || at.y > feet.y - 2.0f) danger = true;
        }
        return danger;
    }
    /// How far ahead the nearest path shot is (within 8 units ahead and 1.4 of height), or 1e9.
    float NearestShotAhead(Vector2 feet) const {
        float best = 1e9f;
        for (const game::PathedProjectile* p : runtime.ActiveScene().FindObjectsOfType<game::PathedProjectile>()) {
            Vector2 at = p->GetTransform().Position().XY();
            float d = at.x - feet.x;
            if (d > -0.5f && d < 8 && at.y - feet.y > -0.3f && at.y - feet.y < 1.8f) best = std::min(best, d);
        }
        return best;
    }
    /// Fixed ground across a gap and lower than the ordinary landing search looks (at most 4 units down).
    bool DeepLanding(engine::PhysicsWorld& world, Vector2 feet) {
        for (float d = 1.5f; d <= 5.5f; d += 0.5f)
            if (Ground g = GroundAt(world, feet, d, 4.5f); g.found && !g.moving) return true;
        return false;
    }
    /// The nearest live enemy between just behind the feet and 8 units ahead, within 1.6 units of height.
    const game::EnemyAI* NearestEnemyAhead(Vector2 feet) const {
        const game::EnemyAI* nearest = nullptr;
        float best = 8;
        for (const game::EnemyAI* e : runtime.ActiveScene().FindObjectsOfType<game::EnemyAI>()) {
            if (e->isDead) continue;
            Vector2 at = e->GetTransform().Position().XY();
            float d = at.x - feet.x;
            if (d < -0.8f || d > best || std::fabs(at.y - feet.y) > 1.6f) continue;
            best = d;
            nearest = e;
        }
        return nearest;
    }
    /// The nearest item popped out of a block within 8 units, not yet collected.
    const SceneObject* NearestPoppedItem(Vector2 feet) const {
        const SceneObject* nearest = nullptr;
        float best = 8;
        for (const game::SpawnItem* s : runtime.ActiveScene().FindObjectsOfType<game::SpawnItem>()) {
            const SceneObject& o = s->GameObject();
            float d = std::fabs(o.GetTransform().Position().x - feet.x);
            if (d < best) {
                best = d;
                nearest = &o;
            }
        }
        return nearest;
    }
    /// A block not yet bumped whose middle is just ahead and whose bottom the head reaches: bump it once.
    bool BlockOverhead(Vector2 feet) {
        for (const game::Block* b : runtime.ActiveScene().FindObjectsOfType<game::Block>()) {
            if (b->currentHitLeft < 1 || bumped.count(b)) continue;
            Vector2 corner = b->GetTransform().Position().XY();
            float d = corner.x + 0.5f - feet.x, up = corner.y - feet.y;
            if (d > 0.2f && d < 0.9f && up > 1.5f && up < 4.5f) {
                bumped.insert(b);
                if (verbose) std::fprintf(stderr, "bump %s at x %.2f\n", b->GameObject().name.c_str(), feet.x);
                return true;
            }
        }
        return false;
    }
    struct Ground {
        bool found = false;
        bool moving = false;
    };
    /// Ground under the point `dx` ahead of the feet, looking down `depth` from half a unit above them.
    /// Ground covered by spikes or a kill zone counts as none, so the pilot jumps over it like a hole.
    Ground GroundAt(engine::PhysicsWorld& world, Vector2 feet, float dx, float depth = 3.0f) {
        auto hit = world.Raycast(feet + Vector2(dx, 0.5f), {0, -1}, depth, solid);
        if (!hit) return {};
        hazards.clear();
        world.OverlapCircleAll(hit.point + Vector2(0, 0.25f), 0.2f, engine::LayerMask::GetMask(runtime, {"Triggers"}), hazards);
        for (const engine::OverlapHit& h : hazards) {
            const SceneObject& o = h.collider->GameObject();
            if (o.GetComponent<game::KillPlayerOnTouch>() || o.GetComponent<game::FlameFire>() ||
                (o.GetComponent<game::GiveDamageToPlayer>() && !o.GetComponent<game::EnemyAI>()))
                return {};
        }
        return {true, hit.collider && hit.collider->GameObject().GetComponent<game::PlatformController>()};
    }
    /// Holds right or left, and starts a jump when wanted: the jump key stays down 14 frames for a full
    /// jump, and is not pressed again while held.
    void Steer(bool right, bool left, bool wantJump) {
        SetKey(Key::D, right);
        SetKey(Key::A, left);
        if (jumpHold > 0) {
            if (--jumpHold == 0) SetKey(Key::Space, false);
        } else if (wantJump && !keyDown[static_cast<int>(Key::Space)]) {
            SetKey(Key::Space, true);
            jumpHold = 14;
        }
    }
    /// Fire goes down for one frame and up the next, so a held key never hides a second shot; true when
    /// it went down now.
    bool TapFire(bool wantShoot) {
        if (keyDown[static_cast<int>(Key::F)]) SetKey(Key::F, false);
        else if (wantShoot) {
            SetKey(Key::F, true);
            return true;
        }
        return false;
    }
    void SetKey(Key k, bool down) {
        if (keyDown[static_cast<int>(k)] == down) return;
        keyDown[static_cast<int>(k)] = down;
        input.SetKey(k, down);
    }
    engine::Runtime& runtime;
    engine::InputState& input;
    bool verbose = false;
    bool keyDown[512] = {};
    int jumpHold = 0;
    bool usedAirJump = false;
    int stuckFrames = 0;
    float lastX = -1e9f;
    uint32_t solid = 0;
    int shotCooldown = 0;
    float lastMover = 1e9f;
    std::vector<engine::OverlapHit> hazards;
    std::set<const game::Block*> bumped;
    std::map<const engine::Transform*, float> lastY;
    bool waited = false;  // the last frame held back instead of going on
    bool bossAwake = false;
    bool climbing = false;
    bool tallJump = false;  // the last take-off was at a wall taller than one jump
    bool flyerAwake = false;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays a level with a simple steering policy and records the run."};
    std::string scene = "World 1-1", out, content = SKIPJACK_SOURCE_CONTENT;
    float seconds = 300;
    uint64_t seed = 1;
    bool verbose = false;
    int every = 30;
    app.add_flag("--verbose", verbose, "Print the player's position twice a second");
    app.add_option("--every", every, "With --verbose: print it every this many frames instead")->check(CLI::PositiveNumber);
    app.add_option("--scene", scene, "Level to play");
    app.add_option("--out", out, "Replay file to write")->required();
    app.add_option("--content", content, "The content folder");
    app.add_option("--seconds", seconds, "Give up after this much game time");
    app.add_option("--seed", seed, "Seed of the random source");
    CLI11_PARSE(app, argc, argv);

    auto settings = engine::StoredSettings::InMemory();
    engine::InputState input;
    engine::Runtime runtime(content);
    runtime.settings = settings.get();
    runtime.input = &input;
    runtime.random.Seed(seed);
    if (auto project = runtime.content.LoadProject(); !project) {
        std::fprintf(stderr, "%s\n", project.Error().c_str());
        return 1;
    }
    game::RegisterGame(runtime);
    if (auto loaded = runtime.LoadSceneNow(scene); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.Error().c_str());
        return 1;
    }
    engine::ReplayRecorder recorder(seed, scene);
    recorder.Attach(input);
    Pilot pilot(runtime, input, verbose);
    int frames = static_cast<int>(seconds * 60);
    bool finished = false;
    float furthest = 0;
    for (int f = 0; f < frames; ++f) {
        input.BeginFrame();
        auto* gm = game::GameManager::Instance;
        if (gm && gm->State() == game::GameState::Playing && gm->Player) {
            pilot.Drive(*gm->Player);
            furthest = std::max(furthest, gm->Player->GetTransform().Position().x);
            if (verbose && f % every == 0) {
                auto p = gm->Player->GetTransform().Position();
                std::fprintf(stderr, "frame %d: x %.2f y %.2f grounded %d coins %d bullets %d health %d\n", f, p.x,
                             p.y, gm->Player->controller->collisions.below ? 1 : 0, gm->Coin, gm->Bullet,
                             gm->Player->Health);
            }
        }
        runtime.Step();
        recorder.EndFrame();
        if (gm && gm->State() == game::GameState::Finish) {
            finished = true;
            // A few more frames so the replay also shows the level-complete hand-over.
            for (int k = 0; k < 150; ++k) {
                input.BeginFrame();
                runtime.Step();
                recorder.EndFrame();
            }
            break;
        }
        if (gm && gm->State() == game::GameState::Dead) {
            std::fprintf(stderr, "the pilot died at x = %.1f (frame %d)\n", gm->Player->GetTransform().Position().x, f);
            break;
        }
    }
    engine::ReplayRecorder::Detach(input);
    if (!finished) {
        std::fprintf(stderr, "the pilot did not finish %s; furthest x = %.1f\n", scene.c_str(), furthest);
        return 2;
    }
    if (auto saved = recorder.Save(out); !saved) {
        std::fprintf(stderr, "%s\n", saved.Error().c_str());
        return 1;
    }
    auto* gm = game::GameManager::Instance;
    std::printf("finished %s in %d frames (coins %d, points %d, bullets %d); replay written to %s\n", scene.c_str(),
                recorder.FrameCount(), gm ? gm->Coin : 0, gm ? gm->Point : 0, gm ? gm->Bullet : 0, out.c_str());
    return 0;
}
