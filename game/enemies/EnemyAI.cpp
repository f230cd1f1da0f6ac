/*
 * Takes an enemy through patrol, hit, death and respawn. Update turns it at walls and ledges and
 * fires at a player in sight; LateUpdate turns direction and gravity into movement. TakeDamage
 * lowers the health and calls HitEvent, which starts PushBack, and after that delay the enemy
 * either dies through Dead or walks on. isPlaying is false during the knock-back and after death,
 * which stops the steering while velocity still acts. A player's respawn restores the state
 * recorded in Start.
 */
#include "game/enemies/EnemyAI.h"

#include "engine/audio/AudioClipField.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/Projectile.h"
#include "game/level/Block.h"
#include "game/player/Controller2D.h"
#include "game/player/Player.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderComponent.h"

namespace game {

void EnemyAI::Start() {
    controller = GetComponent<Controller2D>();
    if (!controller) Log::Error("{}: an enemy needs a Controller2D on its object", Log::Escape(GameObject().Path()));
    // Left goes with the authored scale. Flip reverses both the direction and the scale's x, so
    // the sprite keeps facing the way it walks.
    _direction = Vector2(-1, 0);
    Transform& t = GetTransform();
    _startPosition = t.Position().XY();
    _startScale = t.LocalScale().XY();
    // The first shot also waits a full fireRate, counted in seconds.
    _fireIn = fireRate;
    currentHealth = health;
    currentHitLeft = maxHitToKill;
    isPlaying = true;
    isSocking = false;
}

void EnemyAI::Update() {
    if (GameManager* gm = GameManager::Instance; gm && gm->State() == GameState::Finish) {
        SetEnabled(false);
        return;
    }
    if (!isPlaying || isSocking || !controller) return;
    _fireIn -= Time().deltaTime;

    const CollisionInfo& c = controller->collisions;
    // Only contact on the side it walks towards counts, so a contact still reported behind it
    // after the turn can't flip it back.
    if ((_direction.x > 0 && c.right) || (_direction.x < 0 && c.left)) {
        Flip();
    } else if (!ignoreCheckGroundAhead && !c.isGrounedAhead && c.below) {
        // A ledge counts only while something is below; in the air there is no ground ahead
        // either, and the enemy would flip at every update.
        Flip();
    }

    if (isUseProjectile) {
        Vector2 origin = SpawnPoint().Position().XY();
        // The ray reports what it meets first on shootableLayer, so a wall on that layer hides the
        // player behind it.
        engine::RaycastHit hit = engine::PhysicsWorld::Of(GetScene()).Raycast(origin, _direction, detectDistance, shootableLayer);
        if (hit && hit.collider->GameObject().GetComponent<Player>()) FireProjectile();
    }
}

void EnemyAI::LateUpdate() {
    if (!controller) return;
    const float dt = Time().deltaTime;
    // Outside play velocity.x is left alone, so walking speed does not overwrite the push.
    if (isPlaying && !isSocking) velocity.x = _direction.x * moveSpeed;
    // With gravity 35 and a frame of 0.02 s, velocity.y loses 0.7; Move then gets a distance,
    // velocity times dt.
    velocity.y -= gravity * dt;
    controller->Move(velocity * dt, false);
    // Without this reset gravity would add up while the enemy stands, and it would leave the next
    // ledge at a high falling speed.
    if (controller->collisions.above || controller->collisions.below) velocity.y = 0;
}

void EnemyAI::Flip() {
    _direction = -_direction;
    Transform& t = GetTransform();
    Vector3 s = t.LocalScale();
    t.SetLocalScale(Vector3(-s.x, s.y, s.z));
}

Transform& EnemyAI::SpawnPoint() const { return PointSpawn ? PointSpawn->GetTransform() : GetTransform(); }

void EnemyAI::SetForce(float x, float y) { velocity = Vector3(x, y, 0); }

void EnemyAI::FireProjectile() {
    if (_fireIn > 0) return;
    // The wait restarts before the spawn, so a template that yields nothing is tried, and an error
    // logged, once per fireRate and not at every update.
    _fireIn = fireRate;
    SceneObject* copy = GetScene().Spawn(projectile, SpawnPoint().Position(), 0);
    if (!copy) return;
    if (auto* shot = copy->GetComponent<Projectile>()) shot->Initialize(&GameObject(), _direction, Vector2(0, 0));
    else Log::Error("{}: the enemy's projectile template has no Projectile component", Log::Escape(GameObject().Path()));
}

void EnemyAI::TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) {
    // isDead is set below, but Dead may follow only after the knock-back; hits landing in between
    // must not restart that delay.
    if (isDead) return;
    pushForce = force;
    GetScene().Spawn(HurtEffect, Vector3(hitPoint.x, hitPoint.y, 0), 0);
    if (healthType == HealthType::HealthAmount) {
        currentHealth -= damage;
        if (currentHealth <= 0) isDead = true;
    } else {
        // Here the damage amount plays no part: with maxHitToKill 3, the third hit kills.
        currentHitLeft -= 1;
        if (currentHitLeft <= 0) isDead = true;
    }
    // A hit by an object with a Block kills whatever health is left.
    if (instigator && instigator->GetComponent<Block>()) isDead = true;
    HitEvent();
}

void EnemyAI::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    // A new hit replaces a running knock-back, whose end would otherwise cut this one short.
    StopAllSequences();
    StartSequence(PushBack(pushBackTime));
}

Sequence EnemyAI::PushBack(float delay) {
    isPlaying = false;
    // The knock-back points the way the player faces, not away from the hit.
    float facing = 1;
    // The player's signed scale multiplies the push: scale -1 with a pushForce of (3, 2) gives
    // (-3, 2). Without a player the factor stays 1.
    if (GameManager* gm = GameManager::Instance; gm && gm->Player) facing = gm->Player->GetTransform().LocalScale().x;
    velocity = Vector3(facing * pushForce.x, pushForce.y, 0);
    co_await Wait(delay);
    velocity = Vector3();
    if (isDead) Dead();
    else isPlaying = true;
}

void EnemyAI::Dead() {
    isPlaying = false;
    // BirdAI calls Dead while PushBack is still waiting; stopping it here prevents a second death
    // that would give the points and the item again.
    StopAllSequences();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    Transform& t = GetTransform();
    GivePoints(pointToGivePlayer, t.Position().XY());
    GetScene().Spawn(DestroyEffect, t.Position(), t.Rotation());
    if (spawnItemWhenDead) {
        Transform& at = SpawnPoint();
        GetScene().Spawn(spawnItemWhenDead, at.Position(), at.Rotation());
    }
    SetBoxAndCircleCollidersEnabled(GameObject(), false);
    DrawInFrontWhileDead(true);
}

void EnemyAI::DrawInFrontWhileDead(bool dead) {
    // The empty test keeps a repeated call from saving "Foreground" as the layer to return to.
    if (dead && _aliveLayers.empty()) {
        std::vector<engine::RenderComponent*> renderers;
        GameObject().GetComponentsInChildren(renderers, true);
        for (auto* r : renderers) {
            _aliveLayers.emplace_back(r, r->sortingLayer);
            r->sortingLayer = "Foreground";
        }
    } else if (!dead) {
        for (auto& [r, layer] : _aliveLayers) r->sortingLayer = layer;
        _aliveLayers.clear();
    }
}

void EnemyAI::OnPlayerRespawnInThisCheckPoint(CheckPoint* /*checkpoint*/, Player* /*player*/) {
    currentHealth = health;
    currentHitLeft = maxHitToKill;
    Transform& t = GetTransform();
    t.SetPosition(Vector3(_startPosition.x, _startPosition.y, 0));
    // The scale goes back together with the direction, since an enemy that last walked right is
    // mirrored and would otherwise walk left facing right.
    t.SetLocalScale(Vector3(_startScale.x, _startScale.y, 0));
    _direction = Vector2(-1, 0);
    isPlaying = true;
    isSocking = false;
    velocity = Vector3();
    isDead = false;
    GameObject().SetActive(true);
    SetBoxAndCircleCollidersEnabled(GameObject(), true);
    DrawInFrontWhileDead(false);
    // Subclasses come last so they can adjust the restored state; BirdAI sets its gravity back to
    // 0 here.
    OnRespawn();
}

void EnemyAI::Describe(Describer& d) {
    d.Field("gravity", gravity)
        .Field("pushEnemyBack", pushEnemyBack)
        .Field("pushForce", pushForce)
        .Field("spawnItemWhenDead", spawnItemWhenDead)
        .Field("moveSpeed", moveSpeed)
        .Field("ignoreCheckGroundAhead", ignoreCheckGroundAhead)
        .Field("DestroyEffect", DestroyEffect)
        .Field("healthType", healthType)
        .Field("maxHitToKill", maxHitToKill)
        .Field("currentHitLeft", currentHitLeft)
        .Field("health", health)
        .Field("currentHealth", currentHealth)
        .Field("pointToGivePlayer", pointToGivePlayer)
        .Field("HurtEffect", HurtEffect)
        .Field("hurtSound", hurtSound)
        .Field("hurtSoundVolume", hurtSoundVolume)
        .Field("deadSound", deadSound)
        .Field("deadSoundVolume", deadSoundVolume)
        .Field("isUseProjectile", isUseProjectile)
        .Field("shootableLayer", shootableLayer)
        .Field("PointSpawn", PointSpawn)
        .Field("projectile", projectile)
        .Field("fireRate", fireRate)
        .Field("detectDistance", detectDistance);
}

void EnemyAI::SetNamedTrigger(engine::Animator* animator, const std::string& name) {
    // The text "n/a" stands for no trigger, and BirdAI has it as the default of both its names.
    if (animator && name != "n/a") animator->SetTrigger(name);
}

void SetBoxAndCircleCollidersEnabled(SceneObject& object, bool enabled) {
    // The loops cover the whole component list, so several colliders of one kind all switch; other
    // collider types keep their state.
    for (const auto& c : object.Components())
        if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c.get())) box->SetEnabled(enabled);
    for (const auto& c : object.Components())
        if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(c.get())) circle->SetEnabled(enabled);
}

}  // namespace game
