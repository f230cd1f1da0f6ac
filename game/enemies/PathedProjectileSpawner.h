#pragma once
// Fires a path shot from its own place toward Destination every fireRate seconds of game time while the
// game is being played. Time spent in other states still counts toward the interval, so on returning to
// Playing after a longer stretch it fires at once.
#include "game/common/EngineTypes.h"

namespace engine {
class AudioClip;
}

namespace game {

class PathedProjectileSpawner : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    SceneObject* Destination = nullptr;      ///< required
    const Template* Projectile = nullptr;    ///< a template whose root carries a PathedProjectile
    const Template* SpawnEffect = nullptr;
    const engine::AudioClip* spawnSound = nullptr;
    float spawnSoundVolume = 0.5f;
    float speed = 0;
    float fireRate = 0;

    /// Game time of the last shot (or of start-up).
    float NextFireRate() const { return nextFireRate; }

private:
    float nextFireRate = 0;
};

}  // namespace game
