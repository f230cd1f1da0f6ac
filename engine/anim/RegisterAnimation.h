#pragma once
namespace engine {
class Registry;
/// Registers the animation component types ("Animator").
void RegisterAnimation(Registry& registry);
}  // namespace engine
