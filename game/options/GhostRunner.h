#pragma once
// The ghost of a level's best run: when the ghost is switched on and a best run is stored, a faint copy
// of the character replays that run's input beside the live one, one frame behind it. It touches nothing:
// no colliders (so no pick-ups, hits or triggers), no sounds, no shots or strikes.
#include "engine/input/InputState.h"
#include "engine/input/Replay.h"
#include "game/common/EngineTypes.h"

#include <optional>

namespace game {

class Player;

class GhostRunner : public Component {
public:
    void Update() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;

    /// Opacity of the ghost's sprites.
    float opacity = 0.4f;

    /// The ghost's character, once it runs.
    Player* Ghost() const { return ghost; }

    static constexpr const char* BestRunPrefix = "BestRun_";
    static constexpr const char* BestRunStartPrefix = "BestRunStart_";

private:
    void Begin();

    bool begun = false;
    std::optional<engine::ReplayPlayer> replay;
    engine::InputState ghostInput;
    Player* ghost = nullptr;
    int frame = 0;
};

}  // namespace game
