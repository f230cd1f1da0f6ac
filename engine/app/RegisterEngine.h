#pragma once

namespace engine {
class Runtime;
/// Registers the engine's own component types (physics, audio, animation, drawing, interface) and what
/// they keep in the run's context (the animation output into sprite renderers). A game adds its own
/// types and content formats after this.
void RegisterEngine(Runtime& runtime);
}  // namespace engine
