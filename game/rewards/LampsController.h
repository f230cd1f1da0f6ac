#pragma once
// The lamps round the wheel. On start every lamp sprite under it gets a lit twin ("<name>On", one order
// higher, showing lampOn); a loop then flashes the lit lamps by the mode in lampFlash: Random (a few at
// a time), All (every lamp together), Sequence (a chase round the wheel), NoneEnabled (all steadily
// on) or NoneDisabled (all off). A lamp lit for a length factor k glows for 1.2 × k seconds, fading in
// over the first tenth and out over the last.
#include "game/common/EngineTypes.h"
#include "game/rewards/SpinDir.h"

#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace game {

class LampsController : public Component {
public:
    const engine::Sprite* lampOn = nullptr;
    std::vector<engine::SpriteRenderer*> lampsOn;
    int enabledCount = 0;
    bool cancel = false;
    LampsFlash lampFlash = LampsFlash::Random;
    LampsFlash lampFlashOld = LampsFlash::Random;

    void Start() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// Lights lamp `index` for 1.2 × k seconds; ignored out of range or while it is lit.
    void LampOn(int index, float k);
    void AllOff();
    bool IsLit(int index) const;

private:
    Sequence FlashLoop();
    void SetAlpha(size_t index, float a);
    std::vector<bool> lit;
};

}  // namespace game
