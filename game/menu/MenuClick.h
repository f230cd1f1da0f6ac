#pragma once
// The menus' click: the scene's SoundManager.soundClick, silent without a sound manager.
#include "game/core/SoundManager.h"

namespace game {

inline void PlayMenuClick() {
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundClick);
}

}  // namespace game
