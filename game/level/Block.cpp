/*
 * Turns a trigger contact by the player into one hit on the block. OnTriggerEnter puts the contact
 * through a chain of checks, then pays out treasure, strikes the enemies above and counts the hit
 * down; only at zero does it go on to the used-up or broken state. Start has to run before a
 * respawn is handled, because the respawn puts back the picture that Start stored.
 */
#include "game/level/Block.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClipField.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/ICanTakeDamage.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/core/SoundManager.h"

#include <string>

namespace game {
namespace {
constexpr float kFallingTooFast = -1;  // a player moving down faster than this is not hitting from below
constexpr float kBelowRayLength = 0.5f;
constexpr float kFatalDamage = 10000;
}  // namespace

void Block::Start() {
    anim = GetComponent<engine::Animator>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Kept so that a respawn can undo the picture swap of a used-up Rocky block.
    oldSprite = spriteRenderer ? spriteRenderer->sprite : nullptr;
    currentHitLeft = HitsWhenIntact();
    if (!spawnPoint)
        Log::Error("{}: Block has no spawnPoint; items and the enemy check use the block's own position",
                   GameObject().Path());
}

Vector3 Block::SpawnPosition() const {
    return spawnPoint ? spawnPoint->GetTransform().Position() : GetTransform().Position();
}

engine::BoxCollider2D* Block::SolidBox() const {
    // The solid box may sit on a child (on "Ground") while the trigger is on the block itself.
    std::vector<engine::BoxCollider2D*> boxes;
    GameObject().GetComponentsInChildren(boxes, true);
    for (auto* box : boxes)
        if (!box->isTrigger) return box;
    // With nothing but triggers the first of them stands in, so the corner rays still have bounds
    // to start from.
    return boxes.empty() ? nullptr : boxes.front();
}

bool Block::PlayerBelow() const {
    auto& physics = engine::PhysicsWorld::Of(GetScene());
    uint32_t mask = engine::LayerMask::GetMask(GetRuntime(), {"Player"});
    Vector2 down = Vector2::Down();
    // One ray from the middle would miss a player under an edge, so the bottom corners are tried
    // too. For a box 1 wide centred on a block at x = 0, the rays start at x = 0, -0.5 and 0.5.
    if (physics.Raycast(GetTransform().Position().XY(), down, kBelowRayLength, mask)) return true;
    engine::BoxCollider2D* box = SolidBox();
    if (!box) return false;
    Rect bounds = box->Bounds();
    if (physics.Raycast(bounds.Min(), down, kBelowRayLength, mask)) return true;
    return bool(physics.Raycast(Vector2(bounds.Max().x, bounds.Min().y), down, kBelowRayLength, mask));
}

void Block::OnTriggerEnter(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (!player) return;
    if (player->velocity.y < kFallingTooFast) return;
    if (!PlayerBelow()) return;
    // A used-up Rocky block stays active and still gets contacts; this check keeps it from paying
    // out again.
    if (currentHitLeft < 1) return;

    player->SetForce(Vector2(player->velocity.x, 0));

    const Template* item = nullptr;
    // The upper bound is exclusive, so three treasures give an index of 0, 1 or 2. An unset entry
    // in the list means nothing pops out on that hit.
    if (!Treasure.empty()) item = Treasure[static_cast<size_t>(GetRuntime().random.Range(0, int(Treasure.size())))];
    bool spawned = false;
    if (item) {
        GetScene().Spawn(item, SpawnPosition(), 0);
        SoundManager::PlaySfx(soundSpawn, soundSpawnVolume);
        spawned = true;
    }

    // Done on each accepted hit, not just the breaking one, and before the block can be hidden
    // below.
    CheckEnemiesOnTop();
    if (anim) anim->SetTrigger("hit");

    // With maxHit 3 the count runs 3, 2, 1, 0: the first two hits return here and the third one
    // breaks or uses up the block.
    currentHitLeft -= 1;
    if (currentHitLeft > 0) return;

    if (blockTyle == BlockTyle::Rocky) {
        if (spriteRenderer) spriteRenderer->sprite = imageBlockStatic;
        return;
    }
    // The spawn sound alone is heard when an item pops out on the breaking hit.
    if (!spawned) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    Vector3 here = GetTransform().Position();
    GetScene().Spawn(DestroyEffect, here, 0);
    if (auto* gm = GameManager::Instance) gm->AddPoint(pointToAdd);
    if (pointToAdd != 0) ShowWhiteText(std::to_string(pointToAdd), here.XY());
    // Hidden rather than destroyed, so the respawn handler can switch the same object on again.
    GameObject().SetActive(false);
}

void Block::CheckEnemiesOnTop() {
    std::vector<engine::OverlapHit> hits;
    engine::PhysicsWorld::Of(GetScene())
        .OverlapCircleAll(SpawnPosition().XY(), sizeDetectEnemies, engine::LayerMask::GetMask(GetRuntime(), {"Enemies"}), hits);
    for (const engine::OverlapHit& hit : hits) {
        auto* target = hit.collider->GameObject().GetComponent<ICanTakeDamage>();
        if (target) target->TakeDamage(kFatalDamage, Vector2(0, pushEnemyUp), &GameObject(), hit.point);
    }
}

void Block::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
    if (spriteRenderer) spriteRenderer->sprite = oldSprite;
    currentHitLeft = HitsWhenIntact();
    GameObject().SetActive(true);
}

void Block::Describe(Describer& d) {
    d.Field("blockTyle", blockTyle)
        .Field("maxHit", maxHit)
        .Field("pushEnemyUp", pushEnemyUp)
        .Field("sizeDetectEnemies", sizeDetectEnemies)
        .Field("pointToAdd", pointToAdd)
        .Field("DestroyEffect", DestroyEffect)
        .Field("Treasure", Treasure)
        .Field("spawnPoint", spawnPoint)
        .Field("imageBlockStatic", imageBlockStatic)
        .Field("soundDestroy", soundDestroy)
        .Field("soundDestroyVolume", soundDestroyVolume)
        .Field("soundSpawn", soundSpawn)
        .Field("soundSpawnVolume", soundSpawnVolume);
}

}  // namespace game
