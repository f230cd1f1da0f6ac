#pragma once

namespace engine { class Runtime; }

namespace game {

/// Registers the engine (engine::RegisterEngine), then every component type and content format of the game.
void RegisterGame(engine::Runtime& runtime);

}  // namespace game
