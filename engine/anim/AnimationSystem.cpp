/*
 * Advances the animators of one scene and gives them access to the run's output. An animator joins
 * through Add, which stamps it with this system's serial; Animate uses that stamp to recognise the
 * ones that have since joined another system.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationOutput.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Starts at 1 because an animator takes serial 0 to mean that it has joined no system yet.
uint64_t nextSerial = 1;
}  // namespace

AnimationSystem::AnimationSystem(Scene& s) : SceneSystem(s), serial(nextSerial++) { animators.reserve(64); }

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Add(Animator& animator) {
    if (animator.systemSerial == serial) return;
    animator.systemSerial = serial;
    animator.BindSprites(*this);
    animators.emplace_back(&animator);
}

void AnimationSystem::Animate() {
    const Clock& clock = scene.GetRuntime().clock;
    // Index loop: an event may create objects whose animators join the list during the pass.
    size_t kept = 0;
    for (size_t i = 0; i < animators.size(); ++i) {
        Animator* a = animators[i].Get();
        if (!a || a->systemSerial != serial) continue;  // destroyed, or moved on to another scene
        if (a->IsActiveAndEnabled() && !a->GameObject().IsDestroyed())
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
        // Closes gaps while keeping order: if the second of three is gone, the third moves to slot
        // 1 and the list shrinks to two. Disabled animators stay listed without advancing.
        animators[kept++] = animators[i];
    }
    animators.resize(kept);
}

AnimationOutput* AnimationSystem::Output() const { return scene.GetRuntime().Ctx().Find<AnimationOutput>(); }

const Sprite* AnimationSystem::FindSprite(std::string_view atlas, std::string_view region) {
    AnimationOutput* output = Output();
    return output ? output->FindSprite(atlas, region) : nullptr;
}

}  // namespace engine
