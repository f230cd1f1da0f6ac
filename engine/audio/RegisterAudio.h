#pragma once

namespace engine {
class Registry;
/// The audio component types.
void RegisterAudio(Registry& registry);
}  // namespace engine
