/*
 * Rewrites the stored progress and then reloads the current scene, so that it starts from the new
 * values. A second small component sets the target frame rate.
 */
#include "game/core/ResetData.h"

#include "engine/reflect/Describer.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/menu/LoadingSreen.h"
#include "game/player/CharacterHolder.h"

namespace game {

void ResetData::Start() {
    soundManager = FindObjectOfType<SoundManager>();
    if (CharacterHolder::Instance) CharacterHolder::Instance->GetPickedCharacter();
}

void ResetData::Describe(Describer& d) {
    d.Method("Reset", &ResetData::Reset).Method("UnlockAll", &ResetData::UnlockAll);
}

void ResetData::ReloadScene() {
    LoadingSreen::Show();
    GetRuntime().LoadSceneAsync(GetScene().BuildIndex());
    if (soundManager) SoundManager::PlaySfx(soundManager->soundClick);
}

void ResetData::Reset() {
    // This empties the whole store, sound switches and coins included, so later reads fall back to
    // their defaults.
    Prefs(GetRuntime()).DeleteAll();
    ReloadScene();
}

void ResetData::UnlockAll() {
    // The largest 32-bit int, so no int world number lies above it.
    Prefs(GetRuntime()).SetInt(GlobalValue::WorldReached, 2147483647);
    for (int world = 1; world <= 99; ++world) Prefs(GetRuntime()).SetInt(GlobalValue::WorldKey(world), 10000);
    ReloadScene();
}

void GameMode::Start() { GetRuntime().clock.targetFrameRate = 60; }

}  // namespace game
