#pragma once
// A health item: heals the player who touches it, then hides until the player respawns at this section's
// checkpoint.
#include "game/common/EngineTypes.h"
#include "game/common/IPlayerRespawnListener.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace game {

class GiveHealth : public Component, public IPlayerRespawnListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
    void Describe(Describer& d) override;

    int healthToGive = 0;
    const Template* Effect = nullptr;  ///< spawned at the item, unrotated
    bool isRespawnCheckPoint = true;
    const engine::AudioClip* soundEffect = nullptr;
    float soundEffectVolume = 0.5f;
};

}  // namespace game
