/*
 * Decides what a deadly zone does to whatever enters it, testing killAnything first, then the
 * player, then killEnemies.
 */
#include "game/level/KillPlayerOnTouch.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldTraits.h"
#include "game/common/ICanTakeDamage.h"
#include "game/core/LevelManager.h"
#include "game/player/Player.h"

namespace game {

void KillPlayerOnTouch::OnTriggerEnter(engine::Collider& other) {
    SceneObject& object = other.GameObject();
    // Comes before the player test, so with this flag on a player is deactivated too and no kill
    // is run.
    if (killAnything) {
        object.SetActive(false);
        return;
    }
    if (Player* player = PlayerOf(other)) {
        // A player who is not playing is left as he is.
        if (!player->isPlaying) return;
        // Every kill goes through the level manager; a scene without one (menus, tests) kills directly.
        if (LevelManager::Instance) LevelManager::Instance->KillPlayer();
        else player->Kill();
        return;
    }
    if (killEnemies && object.GetComponent<ICanTakeDamage>()) object.SetActive(false);
}

void KillPlayerOnTouch::Describe(Describer& d) {
    d.Field("killEnemies", killEnemies).Field("killAnything", killAnything);
}

}  // namespace game
