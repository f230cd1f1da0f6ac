#pragma once

namespace engine {

/// How a looping tween repeats: from the start again, back and forth, or onwards by the same change.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
