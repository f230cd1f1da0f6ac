/*
 * Reads the winning sector once, at creation, and on destruction calls Cancel only if PlayWin was
 * called for that sector.
 */
#include "game/rewards/WinSectorBehavior.h"

#include "game/rewards/WheelController.h"

namespace game {

void WinSectorBehavior::Awake() {
    wheel = GetComponentInParent<WheelController>();
    winSector = wheel ? wheel->WinSector : nullptr;
    if (winSector) {
        playing = true;
        PlayWin();
    }
}

void WinSectorBehavior::OnDestroy() {
    if (playing) Cancel();
    playing = false;
}

}  // namespace game
