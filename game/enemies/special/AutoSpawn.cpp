/*
 * Runs a timed chain of spawns as one sequence. Play() starts it with a first random delay; each
 * round waits, plays the sound, spawns, counts, and only then decides whether to go on with a
 * fresh delay.
 */
#include "game/enemies/special/AutoSpawn.h"

#include "engine/audio/AudioClipField.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

#include <string>

namespace game {

void AutoSpawn::Start() {
    if (autoSpawn) Play();
    counter = 0;
}

void AutoSpawn::Play() { StartSequence(SpawnEnemy(RandomDelay())); }

float AutoSpawn::RandomDelay() { return GetRuntime().random.Range(TimeMin, TimeMax); }

Sequence AutoSpawn::SpawnEnemy(float delay) {
    for (;;) {
        co_await Wait(delay);
        SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
        SpawnOne();
        counter += 1;
        bool playing = GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
        // Checked after the copy, so a chain makes one attempt even at the limit or outside
        // Playing. With maxItemsSpawned = 3 a fresh count goes 1, 2, 3 and the third round ends
        // the chain.
        if (maxItemsSpawned < 1 || counter >= maxItemsSpawned || !playing) co_return;
        delay = RandomDelay();
    }
}

void AutoSpawn::SpawnOne() {
    // The round still counts towards maxItemsSpawned when nothing could be spawned.
    if (SpawnObjects.empty()) {
        Log::Error("AutoSpawn on \"{}\" has nothing to spawn", Log::Escape(GameObject().Path()));
        return;
    }
    const Template* pick = SpawnObjects[size_t(GetRuntime().random.Range(0, int(SpawnObjects.size())))];
    GetScene().Spawn(pick, GetTransform().Position(), 0);
}

void AutoSpawn::Describe(Describer& d) {
    d.Field("SpawnObjects", SpawnObjects)
        .Field("maxItemsSpawned", maxItemsSpawned)
        .Field("autoSpawn", autoSpawn)
        .Field("TimeMin", TimeMin)
        .Field("TimeMax", TimeMax)
        .Field("spawnSound", spawnSound)
        .Field("spawnSoundVolume", spawnSoundVolume)
        .Method("Play", &AutoSpawn::Play);
}

}  // namespace game
