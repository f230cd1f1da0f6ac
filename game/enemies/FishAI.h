#pragma once
// A fish that leaps out of the water by other components or animations on its object. Any hit, whatever its
// damage, removes it (effect and sound, no points) until the player respawns at its checkpoint.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"
#include "game/common/IPlayerRespawnListener.h"

namespace engine {
class AudioClip;
}

namespace game {

class FishAI : public Component, public ICanTakeDamage, public IPlayerRespawnListener {
public:
    void Start() override;
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
    void Describe(Describer& d) override;

    const Template* DestroyEffect = nullptr;
    const engine::AudioClip* deadSound = nullptr;
    float deadSoundVolume = 0.5f;

    Vector3 OldPosition() const { return _oldPosition; }

private:
    Vector3 _oldPosition;
};

}  // namespace game
