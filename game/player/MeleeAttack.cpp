#include "game/player/MeleeAttack.h"

namespace game {

bool MeleeAttack::Attack() { return false; }

}  // namespace game
