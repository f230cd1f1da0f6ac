#pragma once
// A path shot: flies in a straight line to its destination and bursts there. When canBeKill is set, any
// damage shoots it down, for points when a player's shot did it. What it does to the player on touch comes
// from other components on its template.
#include "game/common/EngineTypes.h"
#include "game/common/ICanTakeDamage.h"

namespace engine {
class AudioClip;
}

namespace game {

class PathedProjectile : public Component, public ICanTakeDamage {
public:
    /// Where to fly and how fast (units per second); the spawner calls it on every copy.
    void Initalize(SceneObject* destination, float speed);
    void Update() override;
    void TakeDamage(float damage, Vector2 force, SceneObject* instigator, Vector2 hitPoint) override;
    void Describe(Describer& d) override;

    SceneObject* Destination() const { return _destination.Get(); }
    float Speed() const { return _speed; }

    bool canBeKill = false;
    const Template* DestroyEffect = nullptr;
    int pointToGivePlayer = 0;
    const engine::AudioClip* soundDestroy = nullptr;
    float soundDestroyVolume = 0.5f;

    /// Within this squared distance of the destination the shot bursts (0.1 units).
    static constexpr float arriveSqrDistance = 0.01f;

private:
    /// The burst effect at the shot and removal at the end of the frame.
    void Burst();

    Ref<SceneObject> _destination;
    float _speed = 0;
};

}  // namespace game
