#pragma once
// Steps every Animator of a scene in the animation phase (after LateUpdate) and resolves the sprite frames
// their clips name (through the run's AnimationOutput). Animators join it when enabled; destroyed ones drop out.
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class AnimationOutput;
class Animator;
struct Sprite;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene);
    ~AnimationSystem() override;

    void Animate() override;

    void Add(Animator& animator);
    /// Unique among the systems of a run, so an animator can tell that its object moved to a new scene.
    uint64_t Serial() const { return serial; }
    size_t AnimatorCount() const { return animators.size(); }

    /// The sprite named `region` of the atlas file `atlas` (content-relative), through the run's
    /// AnimationOutput; null without one.
    const Sprite* FindSprite(std::string_view atlas, std::string_view region);
    /// The run's AnimationOutput, or null.
    AnimationOutput* Output() const;

private:
    uint64_t serial;
    std::vector<Ref<Animator>> animators;
};

}  // namespace engine
