#pragma once
namespace engine {
class Registry;
}

namespace game {

/// The reward screens' component types (tweens, touch dispatcher, sprite buttons).
void RegisterRewards(engine::Registry& registry);

}  // namespace game
