#pragma once
// A spawner: once played, it creates a random one of SpawnObjects at its position after a random delay in
// [TimeMin, TimeMax], again and again while the game is Playing, up to maxItemsSpawned copies in all.
#include "game/common/EngineTypes.h"

#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

class AutoSpawn : public Component {
public:
    void Start() override;
    void Describe(Describer& d) override;

    /// Starts a chain of copies. The count is not reset: after a finished chain it makes one more copy.
    void Play();

    int Counter() const { return counter; }

    std::vector<const Template*> SpawnObjects;  ///< required: at least one entry
    int maxItemsSpawned = 7;  ///< below 1: each Play() makes exactly one copy
    bool autoSpawn = false;   ///< plays by itself at start-up
    float TimeMin = 0;
    float TimeMax = 0;
    const engine::AudioClip* spawnSound = nullptr;
    float spawnSoundVolume = 0.5f;

private:
    Sequence SpawnEnemy(float delay);
    void SpawnOne();
    float RandomDelay();

    int counter = 0;
};

}  // namespace game
