#pragma once
// The render module's side of animation output: clip atlases come from the run's AssetLibrary, and an
// Animator's sprite frames and alpha go to the SpriteRenderer on its object.
#include "engine/anim/AnimationOutput.h"

namespace engine {

class Runtime;

class SpriteAnimationOutput : public AnimationOutput {
public:
    explicit SpriteAnimationOutput(Runtime& runtime_) : runtime(runtime_) {}
    const Sprite* FindSprite(std::string_view atlas, std::string_view region) override;
    void ShowSprite(SceneObject& object, const Sprite* sprite) override;
    void ShowAlpha(SceneObject& object, float alpha) override;

private:
    Runtime& runtime;
};

}  // namespace engine
