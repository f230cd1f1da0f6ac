#pragma once
// A flame that moves sideways at a constant speed, against the side its scale faces, and switches itself
// off once its renderer has been seen and then leaves every camera's view.
#include "game/common/EngineTypes.h"
#include "game/common/IPlayerRespawnListener.h"

namespace engine {
class RenderComponent;
}

namespace game {

class FireEvil : public Component, public IPlayerRespawnListener {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// Back at its start position, active again.
    void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

    float speed = 5;  ///< units per second

    float Direction() const { return _direction; }

private:
    float _direction = -1;  ///< -1 (left, for a positive scale x) or +1
    Vector3 old_position;
    engine::RenderComponent* view = nullptr;  ///< the renderer whose visibility ends the flame's run
    bool wasVisible = false;
};

}  // namespace game
