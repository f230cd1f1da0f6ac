#pragma once
// A per-scene service (physics world, animation, tweens, drawing) that the frame loop calls in its phase.

namespace engine {

class Scene;

class SceneSystem {
public:
    explicit SceneSystem(Scene& scene_) : scene(scene_) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    /// After Start, before Update: physics step and trigger dispatch.
    virtual void FixedStep() {}
    /// After LateUpdate: animation state machines and tweens.
    virtual void Animate() {}
    /// The draw pass.
    virtual void Render() {}

protected:
    Scene& scene;
};

}  // namespace engine
