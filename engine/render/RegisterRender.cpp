/*
 * Adds the drawing components to a run's registry by name and puts the sprite animation output
 * into its context. Everything goes into the runtime passed in, so another runtime needs its own
 * call.
 */
#include "engine/render/RegisterRender.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RepeatingTexture.h"
#include "engine/render/SpriteAnimationOutput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/Runtime.h"

namespace engine {

void RegisterRender(Runtime& runtime) {
    Registry& registry = runtime.registry;
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<TilemapRenderer>("TilemapRenderer");
    registry.Register<RepeatingTexture>("RepeatingTexture");
    registry.Register<ParticleSystem>("ParticleSystem");
    // Placed under the AnimationOutput type, with SpriteAnimationOutput as the concrete class.
    runtime.Ctx().Emplace<AnimationOutput, SpriteAnimationOutput>(runtime);
}

}  // namespace engine
