#pragma once

namespace engine { class Runtime; }

namespace game {

/// Registers every component type and content format of the game (and the engine's own components).
void RegisterGame(engine::Runtime& runtime);

}  // namespace game
