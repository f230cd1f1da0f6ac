#pragma once
// The target of the on-screen buttons: forwards each control to the player while the game is playing, and
// shows the fire button only while bullets are left and the character can shoot.
#include "game/common/EngineTypes.h"

namespace game {

class Player;

class ControllerInput : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    void MoveLeft();
    void MoveRight();
    void FallDown();
    void StopMove();
    void Jump();
    void JumpOff();
    void MeleeAttack();
    void RangeAttack();

    SceneObject* rangeAttack = nullptr;
    game::Player* Player = nullptr;

private:
    game::Player* Controlled() const;
};

}  // namespace game
