#pragma once
// The settings page and the in-level options (assists, speedrun timer), and the stored choices applied at start.
namespace engine {
class Registry;
class Runtime;
}  // namespace engine

namespace game {

void RegisterOptions(engine::Registry& r);
/// The stored remapping into the run's action table and the stored window mode into the window.
void ApplyStoredOptions(engine::Runtime& runtime);

}  // namespace game
