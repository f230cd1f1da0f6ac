#pragma once
// A frame-driven value tween engine for the wheel and its decorations:
//   SimpleTween::Value(owner, 0, 360, 1).SetEase(EaseAnim::EaseOutQuad).SetOnUpdate(f).AddCompleteCallBack(g);
// One SimpleTween lives in the scene (made on first use); it steps every tween in its Update, in game
// time, so a time scale of 0 freezes them. Tweens belong to an owner object: Cancel(owner) ends them, and
// a tween whose owner is destroyed ends silently.
#include "game/common/EngineTypes.h"
#include "game/rewards/SimpleTweenObject.h"

#include <memory>
#include <vector>

namespace game {

class SimpleTween : public Component {
public:
    static SimpleTween* Instance;

    /// The scene's tween engine, made on an object of its own when there is none yet.
    static SimpleTween& Of(Scene& scene);

    /// A float from `start` to `end` over `time` seconds (the current value starts at `start`).
    static SimpleTweenObject& Value(SceneObject& owner, float start, float end, float time);
    /// A position from `start` to `end`, handed to the vector update action only.
    static SimpleTweenObject& Value(SceneObject& owner, Vector3 start, Vector3 end, float time);
    /// A position tween that also moves the owner.
    static SimpleTweenObject& Move(SceneObject& owner, Vector3 start, Vector3 end, float time);
    /// Ends every tween of `owner`; with `OnComplete` their completion actions run.
    static void Cancel(SceneObject& owner, bool OnComplete);
    /// Ends the tween with this ID if it still runs.
    static void Cancel(int tweenId, bool OnComplete);
    /// True while a tween with this ID runs (or waits on its delay).
    static bool IsRunning(int tweenId);

    /// Every tween object, busy or free (the pool).
    const std::vector<std::unique_ptr<SimpleTweenObject>>& TweenObjects() const { return tweenObjects; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(Describer&) override {}

private:
    SimpleTweenObject& FreeObject();
    std::vector<std::unique_ptr<SimpleTweenObject>> tweenObjects;
    bool stepping = false;
};

}  // namespace game
