#pragma once

namespace engine { class Registry; }

namespace game {

/// The enemies, their shots and the health bars.
void RegisterEnemies(engine::Registry& registry);

}  // namespace game
