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
    for (size_t i = 0, n = listListener.size(); i < n; ++i) listListener[i]->OnPlayerRespawnInThisCheckPoint(this, Player);
}

}  // namespace game
