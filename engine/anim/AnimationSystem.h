#pragma once
// Steps every Animator of a scene in the animation phase (after LateUpdate) and resolves the sprite frames
// their clips name. Animators join it when enabled; destroyed ones drop out.
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
class NullRenderer;
class Runtime;
class SceneObject;
struct Sprite;

class AnimationSystem : public SceneSystem {
public:
    /// Finds a region of an atlas by the atlas's content path; null when there is none.
    using SpriteLookup = std::function<const Sprite*(Runtime&, std::string_view atlas, std::string_view region)>;
    /// Receives an animator's sprite frame when it changes, and its alpha each frame a clip has an alpha
    /// track. The owner of sprite renderers sets these once; without them only CurrentSprite() and
    /// CurrentAlpha() show the result.
    using SpriteSink = std::function<void(SceneObject&, const Sprite*)>;
    using AlphaSink = std::function<void(SceneObject&, float)>;

    explicit AnimationSystem(Scene& scene);
    ~AnimationSystem() override;

    void Animate() override;

    void Add(Animator& animator);
    /// Unique among the systems of a run, so an animator can tell that its object moved to a new scene.
    uint64_t Serial() const { return serial; }
    size_t AnimatorCount() const { return animators.size(); }

    /// The sprite named `region` of the atlas file `atlas` (content-relative), through the lookup set
    /// with SetSpriteLookup or else this system's own atlas cache (loaded once per scene; headless runs
    /// read only the image header).
    const Sprite* FindSprite(std::string_view atlas, std::string_view region);

    static void SetSpriteLookup(SpriteLookup lookup);
    static void SetSpriteSink(SpriteSink sink);
    static void SetAlphaSink(AlphaSink sink);
    static const SpriteSink& GetSpriteSink();
    static const AlphaSink& GetAlphaSink();

private:
    const SpriteAtlas* Atlas(std::string_view path);

    uint64_t serial;
    std::vector<Ref<Animator>> animators;
    std::map<std::string, std::optional<SpriteAtlas>, std::less<>> atlases;  // nullopt: failed, not retried
    std::unique_ptr<NullRenderer> headlessRenderer;
};

}  // namespace engine
