/*
 * Runs the scene's tweens from a pool. Value and Move find or make the scene's engine, take a free
 * object and start it, and Update steps the pool once a frame. The tween comes back already
 * running, so callers set its ease, delay and actions on the returned reference.
 */
#include "game/rewards/SimpleTween.h"

namespace game {

SimpleTween* SimpleTween::Instance = nullptr;

SimpleTween& SimpleTween::Of(Scene& scene) {
    // Instance may belong to another scene, so it is used only when the scenes match.
    if (Instance && &Instance->GetScene() == &scene) return *Instance;
    if (auto* existing = scene.FindObjectOfType<SimpleTween>()) return *existing;
    SceneObject* holder = scene.CreateObject("SimpleTween");
    return *holder->AddComponent<SimpleTween>();
}

void SimpleTween::Awake() { Instance = this; }

void SimpleTween::OnDestroy() {
    // An engine of another scene may have taken over Instance since; that one must stay.
    if (Instance == this) Instance = nullptr;
}

SimpleTweenObject& SimpleTween::FreeObject() {
    for (auto& t : tweenObjects)
        if (t->IsFree) return *t;
    // The pool holds pointers, so references given out earlier stay valid when the vector grows.
    tweenObjects.push_back(std::make_unique<SimpleTweenObject>());
    return *tweenObjects.back();
}

SimpleTweenObject& SimpleTween::Value(SceneObject& owner, float start, float end, float time) {
    SimpleTween& engine = Of(owner.GetScene());
    SimpleTweenObject& t = engine.FreeObject();
    t.BeginValue(owner, start, end, time);
    // Set after the Begin call, whose Reset clears the flag. Without it, a tween placed further
    // along the pool would take its first step in the pass that started it.
    t.waitsForNextPass = engine.stepping;
    return t;
}

SimpleTweenObject& SimpleTween::Value(SceneObject& owner, Vector3 start, Vector3 end, float time) {
    SimpleTween& engine = Of(owner.GetScene());
    SimpleTweenObject& t = engine.FreeObject();
    t.BeginPosition(owner, start, end, time, false);
    t.waitsForNextPass = engine.stepping;
    return t;
}

SimpleTweenObject& SimpleTween::Move(SceneObject& owner, Vector3 start, Vector3 end, float time) {
    SimpleTween& engine = Of(owner.GetScene());
    SimpleTweenObject& t = engine.FreeObject();
    t.BeginPosition(owner, start, end, time, true);
    t.waitsForNextPass = engine.stepping;
    return t;
}

void SimpleTween::Cancel(SceneObject& owner, bool OnComplete) {
    if (!Instance) return;
    // By index: a completion action may start new tweens, which may grow the pool.
    auto& pool = Instance->tweenObjects;
    for (size_t i = 0; i < pool.size(); ++i)
        if (!pool[i]->IsFree && pool[i]->owner.Get() == &owner) pool[i]->Cancel(OnComplete);
}

void SimpleTween::Cancel(int tweenId, bool OnComplete) {
    if (!Instance) return;
    for (auto& t : Instance->tweenObjects)
        if (!t->IsFree && t->ID == tweenId) {
            t->Cancel(OnComplete);
            // Returning at once matters: the completion action may have grown the pool, which
            // would invalidate this loop's iterators.
            return;
        }
}

bool SimpleTween::IsRunning(int tweenId) {
    if (!Instance) return false;
    for (auto& t : Instance->tweenObjects)
        if (!t->IsFree && t->ID == tweenId) return true;
    return false;
}

void SimpleTween::Update() {
    float dt = GetRuntime().clock.deltaTime;
    // Tweens started during this pass (from an update or completion action) wait for the next frame;
    // by index, as starting one may grow the pool.
    stepping = true;
    for (size_t i = 0; i < tweenObjects.size(); ++i) tweenObjects[i]->Step(dt);
    stepping = false;
}

}  // namespace game
