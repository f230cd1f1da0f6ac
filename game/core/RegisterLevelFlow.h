#pragma once

namespace engine { class Registry; }

namespace game {

/// The level flow: checkpoints, the finish flag, moving platforms and path movers, the camera.
void RegisterLevelFlow(engine::Registry& registry);

}  // namespace game
