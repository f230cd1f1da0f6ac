#pragma once
// Steps the tweens of a scene in the animation phase (after LateUpdate). Tweens die with their scene.
#include "engine/scene/SceneSystem.h"

#include <memory>

namespace engine {

namespace detail {
class TweenPool;
}

class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    void Animate() override;

    /// Tweens and sequences alive (a sequence's children count too).
    int ActiveCount() const;

    const std::shared_ptr<detail::TweenPool>& Pool() const { return pool; }

private:
    std::shared_ptr<detail::TweenPool> pool;
};

}  // namespace engine
