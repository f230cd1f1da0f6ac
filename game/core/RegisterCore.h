#pragma once

namespace engine { class Registry; }

namespace game {

/// The component types of the game core and the stand-ins of the parts built on it.
void RegisterCore(engine::Registry& registry);

}  // namespace game
