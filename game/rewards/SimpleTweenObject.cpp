/*
 * Holds the state of one tween and advances it frame by frame. A Begin method resets the object
 * and sets its range, the setters adjust it, and Step then waits out the delay, computes the
 * current value, hands it on through Apply and finishes or restarts the tween. User actions can
 * cancel or reuse the object in the middle of a step, so Step checks IsFree and ID after each of
 * them.
 */
#include "game/rewards/SimpleTweenObject.h"

#include <algorithm>

namespace game {

int SimpleTweenObject::lastID = 0;

SimpleTweenObject& SimpleTweenObject::SetEase(EaseAnim ease) {
    easeAnim = ease;
    engine::Ease curve = ToEase(ease);
    EaseFunc = [curve](float t, float change, float duration) {
        // Returns the part of the change reached at t: with a linear curve, 0.25 of 1 second over
        // a change of 360 gives 90. A zero duration gives the full change and avoids the division.
        return duration <= 0 ? change : change * engine::Evaluate(curve, std::clamp(t / duration, 0.0f, 1.0f));
    };
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetOnUpdate(std::function<void(float)> action) {
    UpdateCallBack = std::move(action);
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetOnUpdate(std::function<void(Vector3)> action) {
    UpdateCallBackV3 = std::move(action);
    return *this;
}

SimpleTweenObject& SimpleTweenObject::AddCompleteCallBack(std::function<void()> action) {
    if (!completeCallBack) {
        completeCallBack = std::move(action);
    } else {
        // Wraps the earlier action and the new one in a single action, so they run in the order
        // they were added.
        completeCallBack = [first = std::move(completeCallBack), second = std::move(action)] {
            first();
            second();
        };
    }
    return *this;
}

SimpleTweenObject& SimpleTweenObject::SetCycled() {
    IsCycled = true;
    return *this;
}

// Clears what the previous tween left in a pooled object, its actions above all. It must come
// first in a Begin method, since it also clears movesOwner. The new ID tells holders of the old
// one that their tween is gone.
void SimpleTweenObject::Reset(SceneObject& newOwner, float time) {
    owner = Ref<SceneObject>(&newOwner);
    ID = ++lastID;
    IsFree = false;
    IsCycled = false;
    tweenTime = time;
    currTime = 0;
    delay = 0;
    timeLeft = false;
    movesOwner = false;
    waitsForNextPass = false;
    completeCallBack = nullptr;
    UpdateCallBack = nullptr;
    UpdateCallBackV3 = nullptr;
    SetEase(EaseAnim::EaseLinear);
}

void SimpleTweenObject::BeginValue(SceneObject& newOwner, float start, float end, float time) {
    Reset(newOwner, time);
    stt = Kind::Value;
    startValue = currValue = start;
    endValue = end;
    dValue = end - start;
    minValue = std::min(start, end);
    maxValue = std::max(start, end);
}

void SimpleTweenObject::BeginPosition(SceneObject& newOwner, Vector3 start, Vector3 end, float time, bool moveOwner) {
    Reset(newOwner, time);
    stt = Kind::Position;
    startPosition = currPosition = start;
    endPosition = end;
    dPosition = end - start;
    movesOwner = moveOwner;
}

void SimpleTweenObject::Apply() {
    SceneObject* o = owner.Get();
    if (stt == Kind::Position) {
        if (movesOwner && o) o->GetTransform().SetPosition(currPosition);
        if (UpdateCallBackV3) UpdateCallBackV3(currPosition);
    } else if (UpdateCallBack) {
        UpdateCallBack(currValue);
    }
}

void SimpleTweenObject::Step(float dt) {
    if (IsFree) return;
    if (waitsForNextPass) {
        waitsForNextPass = false;
        return;
    }
    if (!owner || owner->IsDestroyed()) {  // its owner is going: nothing of it may be called any more
        IsFree = true;
        IsCycled = false;
        return;
    }
    // Times are sums of frame steps: a margin far below one frame keeps float drift from adding a frame.
    constexpr float Margin = 1e-4f;
    // The frame that uses up the delay does not advance the tween: with a delay of 0.1 and steps
    // of 0.05, two frames wait and the third moves.
    if (delay > Margin) {
        delay -= dt;
        return;
    }
    currTime += dt;
    // True once the time has run out, not while some is left.
    timeLeft = tweenTime <= currTime + Margin;
    if (stt == Kind::Position) {
        if (timeLeft) {
            currPosition = endPosition;
        } else {
            // A change of 1 makes the ease return a fraction, which scales the whole vector.
            currPosition = startPosition + dPosition * EaseFunc(currTime, 1, tweenTime);
        }
    } else {
        currValue = timeLeft ? endValue : startValue + EaseFunc(currTime, dValue, tweenTime);
    }
    int id = ID;
    Apply();
    if (!timeLeft || IsFree || ID != id) return;  // cancelled or reused from inside the update action
    // The object still counts as busy here, so a tween started by the action takes another one
    // from the pool.
    if (completeCallBack) completeCallBack();
    if (IsFree || ID != id) return;  // the completion cancelled it or started a new tween in its place
    if (IsCycled) {
        // A cycle starts again from zero, dropping any time past the end, and its completion
        // action runs on every round.
        currTime = 0;
        timeLeft = false;
        currValue = startValue;
        currPosition = startPosition;
    } else {
        IsFree = true;
    }
}

void SimpleTweenObject::Cancel(bool complete) {
    if (IsFree) return;
    IsFree = true;
    IsCycled = false;
    // No final update is sent: the value stays where it was, and an owner that is gone suppresses
    // the action.
    if (complete && completeCallBack && owner) completeCallBack();
}

}  // namespace game
