/*
 * Runs the boss as a small state machine on two flags. Update checks attack first, then backup,
 * and drifts between random points when neither is set. AttackCo sets attack after its wait,
 * reaching the player calls BackUp, and arriving at the retreat point starts AttackCo again, so
 * one Play() keeps the cycle going. Hits come in through TakeDamage, also from TouchBoss on a
 * stomp, and the lethal one sets isDead, after which Update and contacts do nothing.
 */
#include "game/bosses/BOSS_3.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipField.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/bosses/BossHealth.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/HealthBarEnemy.h"
#include "game/player/Player.h"

namespace game {

void BOSS_3::Start() {
    rig = GetComponent<engine::Body>();
    anim = GetComponent<engine::Animator>();
    ShowFullHealth(HealthBar, health);
    GameManager* gm = GameManager::Instance;
    // The manager's player comes first because GameManager::Awake may have replaced the placed one
    // with the picked character.
    player = gm && gm->Player ? gm->Player : FindObjectOfType<Player>();
    currentPatrolPoint = RandomPoint();
    // Starting both equal keeps the first Update from turning the boss merely because it stands
    // away from x 0.
    oldPos = currentPos = GetTransform().Position().x;
}

// The point just reached can be drawn again; FlyToward then succeeds on the next frame and another
// draw follows. Without points the result is null and Update skips that movement.
SceneObject* BOSS_3::RandomPoint() {
    if (PointBackUps.empty()) return nullptr;
    return PointBackUps[static_cast<size_t>(GetRuntime().random.Range(0, static_cast<int>(PointBackUps.size())))];
}

void BOSS_3::Play() { StartSequence(AttackCo()); }

Sequence BOSS_3::AttackCo() {
    co_await Wait(GetRuntime().random.Range(attackMin, attackMax));
    attack = true;
    SoundManager::PlaySfx(attackSound, attackSoundVolume);
}

void BOSS_3::BackUp() {
    // Update tests attack before backup, so attack must be cleared or the dive would go on.
    attack = false;
    backup = true;
    pointBackUp = RandomPoint();
}

// Distance is measured after the step, so arrival is reported in the same frame. With speedFly 3
// and a frame of 0.02 s, drifting moves 0.03 units and retreating 0.12.
bool BOSS_3::FlyToward(Vector2 target, float maxStep) {
    Transform& t = GetTransform();
    Vector2 at = Vector2::MoveTowards(t.Position().XY(), target, maxStep);
    t.SetPosition(Vector3(at.x, at.y, 0));
    return Vector2::Distance(at, target) < reach;
}

void BOSS_3::Update() {
    if (isDead) return;
    const float dt = Time().deltaTime;
    if (attack) {
        if (player && FlyToward(player->GetTransform().Position().XY(), speedAttack * dt)) BackUp();
    } else if (backup) {
        if (pointBackUp && FlyToward(pointBackUp->GetTransform().Position().XY(), 2 * speedFly * dt)) {
            backup = false;
            StartSequence(AttackCo());
        }
    } else if (currentPatrolPoint) {
        if (FlyToward(currentPatrolPoint->GetTransform().Position().XY(), 0.5f * speedFly * dt))
            currentPatrolPoint = RandomPoint();
    }

    // The dive's look (wings folded, eye red) follows the dive itself.
    if (anim) anim->SetBool("isDiving", attack);

    currentPos = GetTransform().Position().x;
    if (currentPos < oldPos) GetTransform().SetLocalScale(Vector3(1, 1, 1));
    else if (currentPos > oldPos) GetTransform().SetLocalScale(Vector3(-1, 1, 1));
    // Equal x values change no scale, so straight vertical flight keeps the last facing.
    oldPos = currentPos;
}

void BOSS_3::OnTriggerStay(engine::Collider& other) {
    Player* p = other.GameObject().GetComponent<Player>();
    if (!p || isDead) return;
    // A stomp throws the player the way the boss looks (a positive scale faces left).
    BossContactRule rule{DamageToPlayer, rateDamage, pushPlayer, canBeKillOnHead, damagePerHit,
                         GetTransform().LocalScale().x > 0 ? -1.0f : 1.0f};
    TouchBoss(GameObject(), *p, rule, Time().time, nextDamage);
}

void BOSS_3::TakeDamage(float, Vector2, SceneObject*, Vector2) {
    if (isDead) return;
    if (LoseOneHit(health, damagePerHit, isDead, HealthBar)) {
        if (anim) anim->SetTrigger("Dead");
        SilenceDeadBoss(GameObject(), HealthBar, deadSound, deadSoundVolume);
        // Cancels a pending AttackCo, which would otherwise still play the attack sound after
        // death.
        StopAllSequences();
        if (rig) {
            // A kinematic body ignores forces, so this has to precede AddForce.
            rig->SetKinematic(false);
            rig->AddForce(deadHop, engine::ForceMode::Force);
        }
        FinishLevelByBoss();
    }
    BackUp();
}

void BOSS_3::Describe(Describer& d) {
    d.Field("health", health)
        .Field("damagePerHit", damagePerHit)
        .Field("attackSound", attackSound)
        .Field("attackSoundVolume", attackSoundVolume)
        .Field("deadSound", deadSound)
        .Field("deadSoundVolume", deadSoundVolume)
        .Field("HealthBar", HealthBar)
        .Field("speedFly", speedFly)
        .Field("speedAttack", speedAttack)
        .Field("attackMin", attackMin)
        .Field("attackMax", attackMax)
        .Field("PointBackUps", PointBackUps)
        .Field("DamageToPlayer", DamageToPlayer)
        .Field("rateDamage", rateDamage)
        .Field("pushPlayer", pushPlayer)
        .Field("canBeKillOnHead", canBeKillOnHead)
        .Method("Play", &BOSS_3::Play)
        .Method("BackUp", &BOSS_3::BackUp);
}

}  // namespace game
