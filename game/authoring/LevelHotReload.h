#pragma once
// Reloads the running level when its content is saved (the program's --watch). The level comes back with
// the player where it was when the map's size and checkpoints are unchanged, else at the checkpoint it
// last passed, with its counters and clock as they were. A file that does not load leaves the running
// level untouched: the error is logged and shown as one line on screen until a reload succeeds.
#include <string>
#include <vector>

namespace engine {
class Renderer;
class Runtime;
}  // namespace engine

namespace game {

class LevelHotReload {
public:
    /// Content the active scene may depend on: its own file, tilesets, templates, animations and art.
    static bool Concerns(const engine::Runtime& runtime, const std::string& path);

    /// Reloads the active scene when any of `saved` (content-relative paths) concerns it.
    void OnContentSaved(engine::Runtime& runtime, const std::vector<std::string>& saved);
    /// Reloads the active scene now; false (with Status() set) when it did not load.
    bool Reload(engine::Runtime& runtime);

    /// The line shown while the last reload failed; empty otherwise.
    const std::string& Status() const { return status; }
    /// Draws Status() across the top of the screen, if any.
    void DrawStatus(engine::Renderer& renderer) const;

private:
    std::string status;
};

}  // namespace game
