/*
 * Moves a shot toward a destination object until it is close enough to burst. Initalize supplies
 * the target and speed, and Update does the flying. Arrival and a shoot-down share Burst(), but
 * sound and points belong to the shoot-down.
 */
#include "game/enemies/PathedProjectile.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/SoundManager.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/core/GameManager.h"

namespace game {

void PathedProjectile::Initalize(SceneObject* destination, float speed) {
    _destination = destination;
    _speed = speed;
}

void PathedProjectile::Update() {
    SceneObject* destination = _destination.Get();
    // Without a destination the shot stays where it is.
    if (!destination) return;
    Transform& t = GetTransform();
    Vector3 here = t.Position();
    Vector2 target = destination->GetTransform().Position().XY();
    // MoveTowards does not overshoot: at speed 5 and a 0.02 s frame the step is at most 0.1 units.
    // The target is read anew each frame, so a moving destination is followed.
    Vector2 next = Vector2::MoveTowards(here.XY(), target, _speed * Time().deltaTime);
    t.SetPosition(Vector3(next.x, next.y, here.z));
    if ((target - next).SqrLength() <= arriveSqrDistance) Burst();
}

void PathedProjectile::Burst() {
    GetScene().Spawn(DestroyEffect, GetTransform().Position(), 0);
    GameObject().Destroy();
}

void PathedProjectile::TakeDamage(float /*damage*/, Vector2 /*force*/, SceneObject* instigator, Vector2 /*hitPoint*/) {
    // Shot down once: a second hit in the same frame finds it already on its way out.
    if (!canBeKill || GameObject().IsDestroyed()) return;
    Burst();
    SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    // The position is still readable after Burst(), since removal waits for the end of the frame.
    if (pointToGivePlayer != 0 && IsPlayerShot(instigator)) GivePoints(pointToGivePlayer, GetTransform().Position().XY());
}

void PathedProjectile::Describe(Describer& d) {
    d.Field("canBeKill", canBeKill)
        .Field("DestroyEffect", DestroyEffect)
        .Field("pointToGivePlayer", pointToGivePlayer)
        .Field("soundDestroy", soundDestroy)
        .Field("soundDestroyVolume", soundDestroyVolume);
}

}  // namespace game
