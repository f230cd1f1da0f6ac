#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
uint64_t nextSerial = 1;
AnimationSystem::SpriteLookup& Lookup() {
    static AnimationSystem::SpriteLookup lookup;
    return lookup;
}
AnimationSystem::SpriteSink& SpriteOut() {
    static AnimationSystem::SpriteSink sink;
    return sink;
}
AnimationSystem::AlphaSink& AlphaOut() {
    static AnimationSystem::AlphaSink sink;
    return sink;
}
}  // namespace

AnimationSystem::AnimationSystem(Scene& s) : SceneSystem(s), serial(nextSerial++) { animators.reserve(64); }

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::SetSpriteLookup(SpriteLookup lookup) { Lookup() = std::move(lookup); }
void AnimationSystem::SetSpriteSink(SpriteSink sink) { SpriteOut() = std::move(sink); }
void AnimationSystem::SetAlphaSink(AlphaSink sink) { AlphaOut() = std::move(sink); }
const AnimationSystem::SpriteSink& AnimationSystem::GetSpriteSink() { return SpriteOut(); }
const AnimationSystem::AlphaSink& AnimationSystem::GetAlphaSink() { return AlphaOut(); }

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
        animators[kept++] = animators[i];
    }
    animators.resize(kept);
}

const SpriteAtlas* AnimationSystem::Atlas(std::string_view path) {
    auto it = atlases.find(path);
    if (it != atlases.end()) return it->second ? &*it->second : nullptr;
    Runtime& runtime = scene.GetRuntime();
    std::optional<SpriteAtlas> atlas;
    if (auto full = runtime.content.Resolve(path)) {
        Renderer* renderer = runtime.renderer;
        if (!renderer) {
            if (!headlessRenderer) headlessRenderer = std::make_unique<NullRenderer>();
            renderer = headlessRenderer.get();
        }
        atlas = SpriteAtlas::Load(full.Value(), *renderer);  // logs its own fault
    } else {
        Log::Error("animation atlas: {}", full.Error());
    }
    auto& slot = atlases[std::string(path)];
    slot = std::move(atlas);
    return slot ? &*slot : nullptr;
}

const Sprite* AnimationSystem::FindSprite(std::string_view atlas, std::string_view region) {
    if (Lookup()) return Lookup()(scene.GetRuntime(), atlas, region);
    const SpriteAtlas* a = Atlas(atlas);
    return a ? a->Find(region) : nullptr;
}

}  // namespace engine
