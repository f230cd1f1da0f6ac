#pragma once
namespace engine {
class Registry;
}

namespace game {
/// The home page of the main menu: its controller, the start menu's switches, the coin counter, the help
/// overlay, and the fortune wheel's way back.
void RegisterMenuHome(engine::Registry& registry);
}  // namespace game
