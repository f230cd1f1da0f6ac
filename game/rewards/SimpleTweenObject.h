#pragma once
// One running value or position tween of SimpleTween. Objects are pooled: a free one is reused by the
// next tween, so hold on to ID (not the object) to recognise "your" tween later.
#include "game/common/EngineTypes.h"
#include "game/rewards/EaseAnim.h"

#include <functional>

namespace game {

class SimpleTweenObject {
public:
    enum class Kind { Value, Position };
    using EaseFunction = std::function<float(float t, float change, float duration)>;

    static int lastID;

    Ref<SceneObject> owner;
    int ID = 0;
    EaseAnim easeAnim = EaseAnim::EaseLinear;
    bool IsFree = true;
    bool IsCycled = false;
    float startValue = 0, endValue = 0, dValue = 0, currValue = 0;
    Vector3 startPosition, endPosition, dPosition, currPosition;
    float tweenTime = 0, currTime = 0, delay = 0;
    std::function<void()> completeCallBack;
    std::function<void(float)> UpdateCallBack;
    std::function<void(Vector3)> UpdateCallBackV3;
    EaseFunction EaseFunc;
    float minValue = 0, maxValue = 0;
    Kind stt = Kind::Value;
    bool timeLeft = false;
    bool movesOwner = false;  ///< a Move: the owner's position follows the tween
    bool waitsForNextPass = false;  ///< started while the engine was stepping: first step next frame

    SimpleTweenObject& SetEase(EaseAnim ease);
    SimpleTweenObject& SetDelay(float seconds);
    SimpleTweenObject& SetOnUpdate(std::function<void(float)> action);
    SimpleTweenObject& SetOnUpdate(std::function<void(Vector3)> action);
    SimpleTweenObject& AddCompleteCallBack(std::function<void()> action);
    SimpleTweenObject& SetCycled();

    /// Makes this a fresh linear tween of `owner` (a new ID).
    void BeginValue(SceneObject& newOwner, float start, float end, float time);
    void BeginPosition(SceneObject& newOwner, Vector3 start, Vector3 end, float time, bool moveOwner);
    /// One frame of `dt` seconds. An owner that is gone frees the tween without calling anything.
    void Step(float dt);
    /// Frees it where it is; with `complete` its completion action runs.
    void Cancel(bool complete);

private:
    void Reset(SceneObject& newOwner, float time);
    void Apply();
};

}  // namespace game
