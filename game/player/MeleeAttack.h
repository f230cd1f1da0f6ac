#pragma once
// The character's close-range strike. Stand-in until the strike itself is built: it never strikes.
#include "game/common/EngineTypes.h"

namespace game {

class MeleeAttack : public Component {
public:
    /// Strikes if the attack is ready; true when it did.
    virtual bool Attack();
};

}  // namespace game
