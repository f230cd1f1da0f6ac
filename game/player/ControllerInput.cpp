/*
 * Passes the touch controls on to whichever character is current, and decides each frame whether
 * the fire button is shown. Each forwarded control asks Controlled() for its target, so a press
 * outside play, or with no character, does nothing. The player found in Start is only a fallback:
 * the game manager's own player wins whenever it has one.
 */
#include "game/player/ControllerInput.h"

#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/RangeAttack.h"

namespace game {

void ControllerInput::Start() {
    Player = GameManager::Instance ? GameManager::Instance->Player : nullptr;
    // The field hides the class of the same name, hence the qualified game::Player.
    if (!Player) Player = FindObjectOfType<game::Player>();
    if (!Player) Log::Error("There are no Player character on scene");
}

void ControllerInput::Update() {
    auto* gm = GameManager::Instance;
    if (!rangeAttack || !gm) return;
    const game::Player* p = gm->Player ? gm->Player : Player;
    // With no character known, the bullets alone decide; otherwise the character needs both the
    // permission flag and the attack component.
    bool canShoot = !p || (p->allowRangeAttack && p->GetComponent<game::RangeAttack>());
    rangeAttack->SetActive(gm->Bullet > 0 && canShoot);
}

void ControllerInput::Describe(Describer& d) {
    d.Field("rangeAttack", rangeAttack)
        .Method("MoveLeft", &ControllerInput::MoveLeft)
        .Method("MoveRight", &ControllerInput::MoveRight)
        .Method("FallDown", &ControllerInput::FallDown)
        .Method("StopMove", &ControllerInput::StopMove)
        .Method("Jump", &ControllerInput::Jump)
        .Method("JumpOff", &ControllerInput::JumpOff)
        .Method("MeleeAttack", &ControllerInput::MeleeAttack)
        .Method("RangeAttack", &ControllerInput::RangeAttack);
}

// Looked up anew on each call, so no press reaches a character the manager has since replaced.
game::Player* ControllerInput::Controlled() const {
    auto* gm = GameManager::Instance;
    if (!gm || gm->State() != GameState::Playing) return nullptr;
    // The game manager may have swapped the placeholder for the picked character after Start.
    return gm->Player ? gm->Player : Player;
}

void ControllerInput::MoveLeft() { if (auto* p = Controlled()) p->MoveLeft(); }
void ControllerInput::MoveRight() { if (auto* p = Controlled()) p->MoveRight(); }
void ControllerInput::FallDown() { if (auto* p = Controlled()) p->FallDown(); }
void ControllerInput::StopMove() { if (auto* p = Controlled()) p->StopMove(); }
void ControllerInput::Jump() { if (auto* p = Controlled()) p->Jump(); }
void ControllerInput::JumpOff() { if (auto* p = Controlled()) p->JumpOff(); }
void ControllerInput::MeleeAttack() { if (auto* p = Controlled()) p->MeleeAttack(); }
void ControllerInput::RangeAttack() { if (auto* p = Controlled()) p->RangeAttack(); }

}  // namespace game
