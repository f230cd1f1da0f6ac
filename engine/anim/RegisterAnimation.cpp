/*
 * Enters the Animator type in the caller's Registry under the name "Animator".
 */
#include "engine/anim/RegisterAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Registry.h"

namespace engine {

void RegisterAnimation(Registry& registry) { registry.Register<Animator>("Animator"); }

}  // namespace engine
