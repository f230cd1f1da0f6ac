#pragma once
// The character's shot. Stand-in until shooting itself is built: it never fires.
#include "game/common/EngineTypes.h"

namespace game {

class RangeAttack : public Component {
public:
    /// Fires if a shot is ready and a bullet is left; true when it did.
    virtual bool Fire();
};

}  // namespace game
