#pragma once

namespace engine {

class Registry;

/// Registers the physics component types by the names content uses.
void RegisterPhysics(Registry& registry);

}  // namespace engine
