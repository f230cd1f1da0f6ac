#pragma once
// A coin the player collects by touching it: coins and points to the game manager, the points shown as
// floating text, then hidden until the player respawns at this section's checkpoint.
#include "game/common/EngineTypes.h"
#include "game/common/IPlayerRespawnListener.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace game {

class Coin : public Component, public IPlayerRespawnListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
    void Describe(Describer& d) override;

    int coinToAdd = 1;
    int pointToAdd = 25;
    const Template* Effect = nullptr;  ///< spawned at the coin, with its rotation
    bool isRespawnCheckPoint = true;
    const engine::AudioClip* sound = nullptr;
    float soundVolume = 0.5f;
};

}  // namespace game
