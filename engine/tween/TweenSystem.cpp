/*
 * Owns a scene's tween pool and steps it from Animate, passing scaled and unscaled frame time
 * together with the runtime's random source.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenPool.h"

namespace engine {

TweenSystem::TweenSystem(Scene& s) : SceneSystem(s), pool(std::make_shared<detail::TweenPool>()) {}

TweenSystem::~TweenSystem() = default;

void TweenSystem::Animate() {
    Runtime& runtime = scene.GetRuntime();
    pool->Step(runtime.clock.deltaTime, runtime.clock.unscaledDeltaTime, runtime.random);
}

int TweenSystem::ActiveCount() const { return pool->ActiveCount(); }

}  // namespace engine
