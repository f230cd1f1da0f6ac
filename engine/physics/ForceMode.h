#pragma once

namespace engine {

/// Force: applied over the coming step, Δv = F·Δt/m. Impulse: applied at once, Δv = J/m.
enum class ForceMode { Force, Impulse };

}  // namespace engine
