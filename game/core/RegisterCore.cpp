/*
 * Ties the core component types to their registry names. LevelConventions aims the map's music
 * setting at "SoundManager" by name, so the spelling there and here must agree.
 */
#include "game/core/RegisterCore.h"

#include "engine/reflect/Registry.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/ResetData.h"
#include "game/core/SoundManager.h"
#include "game/player/CharacterHolder.h"
#include "game/player/ControllerInput.h"

namespace game {

void RegisterCore(engine::Registry& r) {
    r.Register<GlobalValue>("GlobalValue");
    r.Register<GameManager>("GameManager");
    r.Register<ResetData>("ResetData");
    r.Register<GameMode>("GameMode");
    r.Register<SoundManager>("SoundManager");
    r.Register<CharacterHolder>("CharacterHolder");
    r.Register<ControllerInput>("ControllerInput");
}

}  // namespace game
