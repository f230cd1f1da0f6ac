#pragma once

namespace engine { class Registry; }

namespace game {

/// Pick-ups, blocks, hazards and their small helpers.
void RegisterLevelObjects(engine::Registry& r);

}  // namespace game
