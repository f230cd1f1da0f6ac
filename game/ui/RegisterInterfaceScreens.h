#pragma once
// Registers the in-level interface: the menu manager, the HUD, the start, game-over and level-complete
// screens, the rate popup and the loading overlay.
namespace engine { class Registry; }

namespace game {

void RegisterInterfaceScreens(engine::Registry& registry);

}  // namespace game
