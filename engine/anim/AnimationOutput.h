#pragma once
// Where animators send what they show. The animation module declares it and the render module
// implements it (sprites from the run's asset library, frames and alpha into the object's sprite
// renderer), placed in the run's context; without one, animators still move, scale and rotate their
// objects and report CurrentSprite() / CurrentAlpha() as null and 1.
#include <string_view>

namespace engine {

class SceneObject;
struct Sprite;

class AnimationOutput {
public:
    virtual ~AnimationOutput() = default;
    /// The sprite named `region` of the atlas file `atlas` (content-relative), or null.
    virtual const Sprite* FindSprite(std::string_view atlas, std::string_view region) = 0;
    /// An animator's sprite frame changed.
    virtual void ShowSprite(SceneObject& object, const Sprite* sprite) = 0;
    /// An animator's alpha, each frame its clip has an alpha track.
    virtual void ShowAlpha(SceneObject& object, float alpha) = 0;
};

}  // namespace engine
