#pragma once
// Tweens on transforms, colours and plain values, stepped by the scene's TweenSystem after LateUpdate.
// Every tween belongs to a target object: it dies quietly (no callbacks) when that object is destroyed,
// and Kill(target) ends all of them. Start values are read when a tween starts (after its delay), so a
// tween appended to a sequence starts from where the one before it left off. Durations are in game time
// unless SetUnscaledTime() is called.
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

#include <functional>

namespace engine {

class SceneObject;
class Transform;

class Tween {
public:
    /// World position.
    static TweenHandle Move(Transform& transform, Vector3 to, float duration);
    static TweenHandle MoveX(Transform& transform, float to, float duration);
    static TweenHandle MoveY(Transform& transform, float to, float duration);
    static TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    /// Local scale, on all three axes or to one factor.
    static TweenHandle Scale(Transform& transform, Vector3 to, float duration);
    static TweenHandle Scale(Transform& transform, float to, float duration);
    /// World rotation about z, in degrees (no wrapping: 0 → 720 turns twice).
    static TweenHandle Rotate(Transform& transform, float toDegrees, float duration);
    static TweenHandle LocalRotate(Transform& transform, float toDegrees, float duration);

    /// Shakes the local position about where it is when the shake starts, and ends back there.
    /// `strength` in units per axis, `vibrato` shakes per second, `randomness` in degrees (0..180).
    static TweenHandle ShakePosition(Transform& transform, float duration, Vector2 strength = {1, 1},
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    /// Shakes the local rotation about z by up to `strength` degrees, and ends back at the start.
    static TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    /// Swings the local scale out by `punch` and back, `vibrato` half-swings dying away to the start.
    static TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);

    /// A colour through a getter and setter (a sprite renderer's or an image's colour).
    static TweenHandle FadeColor(SceneObject& target, std::function<Color()> get, std::function<void(Color)> set,
                                 Color to, float duration);
    /// Only the alpha of a colour through a getter and setter.
    static TweenHandle Fade(SceneObject& target, std::function<Color()> get, std::function<void(Color)> set,
                            float toAlpha, float duration);
    /// Any float through a getter and setter.
    static TweenHandle To(SceneObject& target, std::function<float()> get, std::function<void(float)> set, float to,
                          float duration);
    /// A value from `from` to `to`, handed to `onValue` every frame.
    static TweenHandle Value(SceneObject& target, float from, float to, float duration,
                             std::function<void(float)> onValue);

    static TweenSequence NewSequence(SceneObject& target);

    /// Ends every tween and sequence on `target` (with `complete`: at their ends, completions run).
    /// Returns how many there were. Tweens placed in a sequence go with the sequence (kill its target).
    static int Kill(SceneObject& target, bool complete = false);
    static int Kill(Transform& transform, bool complete = false);
    static int Complete(SceneObject& target) { return Kill(target, true); }
    /// Tweens alive in the target's scene.
    static int ActiveCount(SceneObject& anyObjectOfScene);
};

}  // namespace engine
