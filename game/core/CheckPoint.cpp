/*
 * Places the player at this point and then resets the registered listeners. listListener and
 * listenerOwners are parallel arrays, so both must grow together and keep the same order.
 */
#include "game/core/CheckPoint.h"

#include "engine/reflect/Describer.h"
#include "game/player/Player.h"

namespace game {

void CheckPoint::Describe(Describer&) {}

void CheckPoint::SpawnPlayer(game::Player* Player) {
    Log::Info("Check Point Name {}", Log::Escape(GameObject().name));
    Vector3 here = GetTransform().Position();
    Player->RespawnAt(Vector2(here.x, here.y));
    // A listener may register more while being notified; walk by index over the ones present now.
    for (size_t i = 0, n = listListener.size(); i < n; ++i) {
        const Owner& listenerOwner = listenerOwners[i];
        // A listener that is no component has no handle to check, so it counts as alive and must
        // outlive this checkpoint.
        bool alive = !listenerOwner.isComponent || static_cast<bool>(listenerOwner.component);
        if (alive) listListener[i]->OnPlayerRespawnInThisCheckPoint(this, Player);
    }
}

void CheckPoint::AssignOnjectToCheckPoint(IPlayerRespawnListener* listener) {
    listListener.push_back(listener);
    auto* component = dynamic_cast<Component*>(listener);
    listenerOwners.push_back({Ref<Component>(component), component != nullptr});
}

}  // namespace game
