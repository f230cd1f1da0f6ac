#pragma once

namespace engine { class Registry; }

namespace game {

/// The purely visual level pieces: parallax background, scrolling water, the start fade, spinning
/// decorations and the floating score texts.
void RegisterScenery(engine::Registry& r);

}  // namespace game
