#include "game/player/RangeAttack.h"

namespace game {

bool RangeAttack::Fire() { return false; }

}  // namespace game
