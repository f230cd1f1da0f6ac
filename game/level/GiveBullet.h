#pragma once
// A bullet refill the player collects by touching it: bullets and points (no text), then hidden until the
// player respawns at this section's checkpoint.
#include "game/common/EngineTypes.h"
#include "game/common/IPlayerRespawnListener.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace game {

class GiveBullet : public Component, public IPlayerRespawnListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
    void Describe(Describer& d) override;

    int bulletToAdd = 1;
    int pointToAdd = 5;
    const Template* Effect = nullptr;  ///< spawned at the pick-up, with its rotation
    bool isRespawnCheckPoint = true;
    const engine::AudioClip* sound = nullptr;
    float soundVolume = 0.5f;
};

}  // namespace game
