#include "game/core/GameFinishFlag.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"

namespace game {

void GameFinishFlag::Start() {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->isTrigger = true;
}

void GameFinishFlag::OnTriggerEnter(engine::Collider& other) {
    // The flag is used up by the first finish: a second collider of the player entering in the same
    // frame must not finish the level twice.
    if (reached || !other.GameObject().GetComponent<Player>()) return;
    reached = true;
    if (auto* gm = GameManager::Instance) gm->GameFinish();
    HideSprite();
}

void GameFinishFlag::HideSprite() {
    for (auto& c : GameObject().Components())
        if (c->TypeName() == "SpriteRenderer") c->SetEnabled(false);
}

}  // namespace game
