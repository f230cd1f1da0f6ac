#pragma once
namespace engine { class Registry; }
namespace game {
/// Registers the menu's selection pages: world and level buttons, the paged map, the splash, the
/// character cards, the shop and the not-enough-coins panel.
void RegisterMenuSelection(engine::Registry& registry);
}  // namespace game
