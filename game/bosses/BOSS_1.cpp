/*
 * Runs a boss that closes in, strikes and rests. Update() picks the direction and starts two
 * sequences per strike, one for the delayed damage and one for the rest. `moving` ties them
 * together: Play() and the end of a rest set it, a rest clears it, and without it the boss neither
 * walks nor strikes. Death sets isDead, stops the sequences and finishes the level.
 */
#include "game/bosses/BOSS_1.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipField.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldTraits.h"
#include "game/bosses/BossHealth.h"
#include "game/core/GameManager.h"
#include "game/enemies/HealthBarEnemy.h"
#include "game/player/Player.h"

namespace game {

void BOSS_1::Start() {
    rig = GetComponent<engine::Body>();
    anim = GetComponent<engine::Animator>();
    GameManager* gm = GameManager::Instance;
    player = gm && gm->Player ? gm->Player : FindObjectOfType<Player>();
    // The authored horizontal scale, kept with its sign: x faces left and -x faces right, so
    // turning preserves the boss's size.
    x = GetTransform().LocalScale().x;
    ShowFullHealth(HealthBar, health);
}

void BOSS_1::Play() { moving = true; }

void BOSS_1::Update() {
    if (isDead || (player && player->isFinish)) return;
    Transform& t = GetTransform();
    const float dt = Time().deltaTime;
    auto& world = engine::PhysicsWorld::Of(GetScene());
    if (moving) {
        // Looks from half a unit above the boss's position, so the rays do not run along the
        // ground.
        Vector2 eye = t.Position().XY() + Vector2(0, 0.5f);
        Vector3 s = t.LocalScale();
        hit = world.Raycast(eye, Vector2(-1, 0), distanceDetectPlayer, playerLayer);
        if (hit) {
            t.Translate(t.TransformDirection(Vector2(-speed * dt, 0)));
            t.SetLocalScale(Vector3(x, s.y, s.z));
        } else {
            // Cast only when the left ray found nobody, so the left side wins if both could see
            // the player.
            hit = world.Raycast(eye, Vector2(1, 0), distanceDetectPlayer, playerLayer);
            if (hit) {
                t.SetLocalScale(Vector3(-x, s.y, s.z));
                t.Translate(t.TransformDirection(Vector2(speed * dt, 0)));
            }
        }
    }

    Vector2 point;
    if (PlayerInStrikeZone(point)) {
        // Still resting, or not started yet: stand still even with the player in reach.
        if (!moving) {
            if (anim) anim->SetBool("walk", false);
            return;
        }
        // Both run side by side. With the default values the damage lands after 0.1 s and the rest
        // lasts at least 1 s, so a strike is over before the next can begin.
        StartSequence(Attack());
        StartSequence(IdleDelay(restMin, restMax));
    }
    // `hit` keeps its last result while no rays are cast, so it counts only together with
    // `moving`.
    if (anim) anim->SetBool("walk", moving && static_cast<bool>(hit));
}

// Takes the first overlap whose object has a Player; `point` is written only then. The scratch
// list is a member so that its storage is reused from call to call.
Player* BOSS_1::PlayerInStrikeZone(Vector2& point) {
    Vector2 center = centerPoint ? centerPoint->GetTransform().Position().XY() : GetTransform().Position().XY();
    strikeScratch.clear();
    engine::PhysicsWorld::Of(GetScene()).OverlapCircleAll(center, attackZone, playerLayer, strikeScratch);
    for (const engine::OverlapHit& h : strikeScratch)
        if (auto* p = h.collider->GameObject().GetComponent<Player>()) {
            point = h.point;
            return p;
        }
    return nullptr;
}

Sequence BOSS_1::Attack() {
    if (anim) anim->SetTrigger("attack");
    co_await Wait(delayHit);
    Vector2 point;
    // The zone is searched again after the wait, so a player who left it in the meantime is not
    // hurt.
    if (Player* p = PlayerInStrikeZone(point)) p->TakeDamage(givePlayerDamage, strikeForce, &GameObject(), point);
}

Sequence BOSS_1::IdleDelay(float min, float max) {
    moving = false;
    co_await Wait(GetRuntime().random.Range(min, max));
    moving = true;
}

// Runs for as long as the contact lasts, with nextDamage and the current time passed on for
// pacing. The rule's last value is the side the player faces: a horizontal scale of 1 gives 1,
// while -1 gives -1.
void BOSS_1::OnTriggerStay(engine::Collider& other) {
    Player* p = other.GameObject().GetComponent<Player>();
    if (!p || isDead) return;
    BossContactRule rule{DamageToPlayer, rateDamage, pushPlayer, canBeKillOnHead, damagePerHit,
                         p->GetTransform().LocalScale().x > 0 ? 1.0f : -1.0f};
    TouchBoss(GameObject(), *p, rule, Time().time, nextDamage);
}

void BOSS_1::TakeDamage(float, Vector2, SceneObject*, Vector2) {
    // Keeps later hits from replaying the animations or finishing the level a second time.
    if (isDead) return;
    if (anim) anim->SetTrigger("hit");
    if (!LoseOneHit(health, damagePerHit, isDead, HealthBar)) return;
    if (anim) {
        anim->SetTrigger("die");
        anim->SetBool("isDead", true);
    }
    SilenceDeadBoss(GameObject(), HealthBar, deadSound, deadSoundVolume);
    // Also drops a strike still waiting for delayHit, so a dead boss deals no late damage.
    StopAllSequences();
    if (rig) rig->SetKinematic(true);
    FinishLevelByBoss();
}

// The names are the keys under which authored values and the callable Play() are found, so
// renaming one cuts it off from existing content.
void BOSS_1::Describe(Describer& d) {
    d.Field("speed", speed)
        .Field("health", health)
        .Field("damagePerHit", damagePerHit)
        .Field("attackSound", attackSound)
        .Field("attackSoundVolume", attackSoundVolume)
        .Field("deadSound", deadSound)
        .Field("deadSoundVolume", deadSoundVolume)
        .Field("HealthBar", HealthBar)
        .Field("distanceDetectPlayer", distanceDetectPlayer)
        .Field("playerLayer", playerLayer)
        .Field("centerPoint", centerPoint)
        .Field("rangeAttack", rangeAttack)
        .Field("attackZone", attackZone)
        .Field("givePlayerDamage", givePlayerDamage)
        .Field("delayHit", delayHit)
        .Field("coolDown", coolDown)
        .Field("DamageToPlayer", DamageToPlayer)
        .Field("rateDamage", rateDamage)
        .Field("pushPlayer", pushPlayer)
        .Field("canBeKillOnHead", canBeKillOnHead)
        .Method("Play", &BOSS_1::Play);
}

}  // namespace game
