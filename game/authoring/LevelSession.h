#pragma once
// A run of the game made by a tool rather than the program's own loop: content, the game's component
// types, stored settings in memory (a tool never touches the player's progress) and input the tool feeds.
// Closing it leaves no trace in the process (managers' instances, the run's level state).
#include "engine/core/Result.h"
#include "engine/input/InputState.h"

#include <memory>
#include <string>

namespace engine {
class Renderer;
class Runtime;
class StoredSettings;
}  // namespace engine

namespace game {

class LevelSession {
public:
    /// Reads the project of `contentRoot` and registers the game; `renderer` may be null (nothing drawn).
    static engine::Result<std::unique_ptr<LevelSession>> Open(const std::string& contentRoot, uint64_t seed,
                                                              engine::Renderer* renderer = nullptr);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    engine::Runtime& GetRuntime() { return *runtime; }
    engine::InputState& Input() { return input; }

private:
    LevelSession() = default;
    std::unique_ptr<engine::StoredSettings> settings;
    engine::InputState input;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace game
