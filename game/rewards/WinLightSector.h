#pragma once
// The win display's light: the lit wedge under the pointer, its opacity pulsing once a second.
#include "game/rewards/ColorFlasher.h"
#include "game/rewards/WinSectorBehavior.h"

#include <memory>

namespace engine {
class SpriteRenderer;
}

namespace game {

class WinLightSector : public WinSectorBehavior {
public:
    engine::SpriteRenderer* sR = nullptr;
    std::unique_ptr<ColorFlasher> cF;

    void PlayWin() override;
    void Cancel() override;
    void Describe(Describer& d) override;
};

}  // namespace game
