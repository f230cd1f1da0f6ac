#pragma once
// A trigger area that keeps a group of monsters hidden until the player enters it. They are hidden 0.1 s
// after start-up and after every respawn, so that they have registered with their checkpoints and reset
// themselves first.
#include "game/common/EngineTypes.h"
#include "game/common/IPlayerRespawnListener.h"

#include <vector>

namespace game {

class MonsterTriggerHelper : public Component, public IPlayerRespawnListener {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(Describer& d) override;

    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

    std::vector<Ref<SceneObject>> Monsters;  ///< handles: a monster destroyed since is skipped

    static constexpr float kHideDelay = 0.1f;

private:
    Sequence DisableAllEnemiesCo(float delay);
};

}  // namespace game
