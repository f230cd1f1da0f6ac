/*
 * Ties an endless rotation tween to the object's active state.
 */
#include "game/level/Coins.h"

#include "engine/tween/Tween.h"

namespace game {

void Coins::OnEnable() {
    restRotation = GetTransform().LocalRotation();
    float duration = static_cast<float>(GetRuntime().random.Range(4, 7));
    spin = engine::Tween::ShakeRotation(GetTransform(), duration, 360, 10, 90, true)
               .SetLoops(-1)
               .SetEase(engine::Ease::InOutQuint);
}

void Coins::OnDisable() {
    if (!spin.IsActive()) return;
    spin.Kill();
    // Killing the shake can leave the coin mid-swing, and the next OnEnable would take that angle
    // as its rest.
    GetTransform().SetLocalRotation(restRotation);
}

}  // namespace game
