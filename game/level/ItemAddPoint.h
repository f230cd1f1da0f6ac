#pragma once
// A points item: shows "+points", credits them, then hides; it always comes back when the player respawns at
// this section's checkpoint.
#include "game/common/EngineTypes.h"
#include "game/common/IPlayerRespawnListener.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace game {

class ItemAddPoint : public Component, public IPlayerRespawnListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
    void Describe(Describer& d) override;

    int pointToAdd = 0;
    const Template* PointEffect = nullptr;  ///< spawned at the item, unrotated
    const engine::AudioClip* soundEffect = nullptr;
    float soundEffectVolume = 0.5f;
};

}  // namespace game
