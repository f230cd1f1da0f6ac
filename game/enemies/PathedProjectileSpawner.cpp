/*
 * Runs a repeating timer that launches path shots while the game is in play. Start sets the clock
 * mark, and Update compares the game time with it, then spawns the shot, its effect and its sound.
 */
#include "game/enemies/PathedProjectileSpawner.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/PathedProjectile.h"

namespace game {

// Counting from start-up puts the first shot one full interval later.
void PathedProjectileSpawner::Start() { nextFireRate = Time().time; }

void PathedProjectileSpawner::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm || gm->State() != GameState::Playing) return;
    const float now = Time().time;
    // The small tolerance keeps a whole number of frames per interval despite float sums of the clock.
    if (now + 1e-4f < nextFireRate + fireRate) return;
    // Restarting from now avoids a burst of overdue shots: with an interval of 1, a last shot at 2
    // and play resumed at 7, one shot leaves at 7 and the next at 8.
    nextFireRate = now;

    Vector3 here = GetTransform().Position();
    if (SceneObject* copy = GetScene().Spawn(Projectile, here, 0)) {
        if (auto* shot = copy->GetComponent<PathedProjectile>()) shot->Initalize(Destination, speed);
        else Log::Error("{}: the spawner's projectile template has no PathedProjectile", Log::Escape(GameObject().Path()));
    }
    GetScene().Spawn(SpawnEffect, here, 0);
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

void PathedProjectileSpawner::Describe(Describer& d) {
    d.Field("Destination", Destination)
        .Field("Projectile", Projectile)
        .Field("SpawnEffect", SpawnEffect)
        .Field("spawnSound", spawnSound)
        .Field("spawnSoundVolume", spawnSoundVolume)
        .Field("speed", speed)
        .Field("fireRate", fireRate);
}

}  // namespace game
