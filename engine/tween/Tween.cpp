/*
 * Builds tweens; nothing moves here. Make takes a slot from the pool of the target's scene, then
 * the calling function fills in end values or strengths and the callbacks that read the start and
 * write each step. Transform tweens use the transform's owner as their target, while colour and
 * value tweens are given one. The handle returned finds the slot again by index and generation, so
 * it can still be configured before the pool first runs it.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {
namespace {

using detail::TweenKind;
using detail::TweenPool;
using detail::TweenSlot;

// The handle goes to the caller. The raw pointer serves only while the factory fills the slot: a
// slot is reused after its tween ends, and the pointer, unlike the handle, has no generation to
// notice that.
struct Made {
    TweenHandle handle;
    TweenSlot* slot;
};

Made Make(SceneObject& target, TweenKind kind, int dims, float duration) {
    const auto& pool = target.GetScene().GetSystem<TweenSystem>().Pool();
    uint32_t index = pool->Create(kind, &target);
    uint32_t generation = pool->Generation(index);
    TweenSlot* slot = pool->Find(index, generation);
    slot->dims = dims;
    // A negative duration becomes 0, which the pool shows at its end value on the first step.
    slot->duration = std::max(0.0f, duration);
    return {TweenHandle(pool, index, generation), slot};
}

void Put(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 Take(const float* v) { return {v[0], v[1], v[2]}; }

/// A tween of `dims` floats of a transform; `get` and `set` work on the transform.
template <class Get, class Set>
TweenHandle TransformTween(Transform& transform, int dims, const float* to, float duration, Get get, Set set) {
    // The callbacks keep the transform's address, not a copy. This relies on the tween's target
    // being the transform's owner, because the pool tests that target before it runs the tween.
    Transform* t = &transform;
    Made m = Make(transform.Owner(), TweenKind::Value, dims, duration);
    // Copied now, because `to` may point at a local array or a parameter of the caller.
    std::copy(to, to + dims, m.slot->to);
    m.slot->get = [t, get](float* out) { get(*t, out); };
    m.slot->set = [t, set](const float* v) { set(*t, v); };
    return m.handle;
}

// Start and writes must use the same space: a start read in local space but written in world space
// would make the object jump under a moved parent.
TweenHandle Position(Transform& tr, Vector3 to, float duration, bool local) {
    float v[3];
    Put(v, to);
    if (local)
        return TransformTween(tr, 3, v, duration, [](Transform& t, float* o) { Put(o, t.LocalPosition()); },
                              [](Transform& t, const float* x) { t.SetLocalPosition(Take(x)); });
    return TransformTween(tr, 3, v, duration, [](Transform& t, float* o) { Put(o, t.Position()); },
                          [](Transform& t, const float* x) { t.SetPosition(Take(x)); });
}

/// One axis of the position (0 x, 1 y); the other axes stay wherever other code puts them.
TweenHandle PositionAxis(Transform& tr, int axis, float to, float duration, bool local) {
    auto read = [axis, local](Transform& t, float* o) {
        Vector3 p = local ? t.LocalPosition() : t.Position();
        o[0] = axis == 0 ? p.x : p.y;
    };
    // The whole position is read anew for each write and one component replaced, so a MoveX and a
    // MoveY can run together on one transform. A Move beside them would write all three axes.
    auto write = [axis, local](Transform& t, const float* x) {
        Vector3 p = local ? t.LocalPosition() : t.Position();
        (axis == 0 ? p.x : p.y) = x[0];
        if (local) t.SetLocalPosition(p);
        else t.SetPosition(p);
    };
    return TransformTween(tr, 1, &to, duration, read, write);
}

}  // namespace

// The six moves differ only in axes and space; the last argument chooses world (false) or local
// (true).
TweenHandle Tween::Move(Transform& t, Vector3 to, float d) { return Position(t, to, d, false); }
TweenHandle Tween::MoveX(Transform& t, float to, float d) { return PositionAxis(t, 0, to, d, false); }
TweenHandle Tween::MoveY(Transform& t, float to, float d) { return PositionAxis(t, 1, to, d, false); }
TweenHandle Tween::LocalMove(Transform& t, Vector3 to, float d) { return Position(t, to, d, true); }
TweenHandle Tween::LocalMoveX(Transform& t, float to, float d) { return PositionAxis(t, 0, to, d, true); }
TweenHandle Tween::LocalMoveY(Transform& t, float to, float d) { return PositionAxis(t, 1, to, d, true); }

TweenHandle Tween::Scale(Transform& tr, Vector3 to, float d) {
    float v[3];
    Put(v, to);
    return TransformTween(tr, 3, v, d, [](Transform& t, float* o) { Put(o, t.LocalScale()); },
                          [](Transform& t, const float* x) { t.SetLocalScale(Take(x)); });
}

TweenHandle Tween::Scale(Transform& t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }

// The angle is a plain number and does not seek the shorter way: if the transform reports 350 and
// `to` is 10, it turns back through 340 degrees.
TweenHandle Tween::Rotate(Transform& tr, float to, float d) {
    return TransformTween(tr, 1, &to, d, [](Transform& t, float* o) { o[0] = t.Rotation(); },
                          [](Transform& t, const float* x) { t.SetRotation(x[0]); });
}

TweenHandle Tween::LocalRotate(Transform& tr, float to, float d) {
    return TransformTween(tr, 1, &to, d, [](Transform& t, float* o) { o[0] = t.LocalRotation(); },
                          [](Transform& t, const float* x) { t.SetLocalRotation(x[0]); });
}

TweenHandle Tween::ShakePosition(Transform& tr, float duration, Vector2 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    Transform* t = &tr;
    Made m = Make(tr.Owner(), TweenKind::Shake, 2, duration);
    m.slot->strength[0] = strength.x;
    m.slot->strength[1] = strength.y;
    m.slot->vibrato = std::max(1, vibrato);
    // Jitter lies between -1 and 1, so 180 degrees already lets a point fall in any direction.
    m.slot->randomness = std::clamp(randomness, 0.0f, 180.0f);
    m.slot->fadeOut = fadeOut;
    m.slot->get = [t](float* o) {
        Vector3 p = t->LocalPosition();
        o[0] = p.x;
        o[1] = p.y;
    };
    // The values are the start read by `get` plus the offset, so x and y set by other code during
    // the shake are overwritten. Only z is taken from the current position.
    m.slot->set = [t](const float* v) {
        Vector3 p = t->LocalPosition();
        t->SetLocalPosition({v[0], v[1], p.z});
    };
    return m.handle;
}

TweenHandle Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return ShakePosition(t, duration, Vector2{strength, strength}, vibrato, randomness, fadeOut);
}

TweenHandle Tween::ShakeRotation(Transform& tr, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    Transform* t = &tr;
    // One dimension: the shake uses the cosine of each point's direction as a signed share of
    // `strength`, so the angle swings to both sides of the start.
    Made m = Make(tr.Owner(), TweenKind::Shake, 1, duration);
    m.slot->strength[0] = strength;
    m.slot->vibrato = std::max(1, vibrato);
    m.slot->randomness = std::clamp(randomness, 0.0f, 180.0f);
    m.slot->fadeOut = fadeOut;
    m.slot->get = [t](float* o) { o[0] = t->LocalRotation(); };
    m.slot->set = [t](const float* v) { t->SetLocalRotation(v[0]); };
    return m.handle;
}

TweenHandle Tween::PunchScale(Transform& tr, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &tr;
    Made m = Make(tr.Owner(), TweenKind::Punch, 3, duration);
    Put(m.slot->strength, punch);
    // Here `vibrato` counts half-swings over the whole duration, not per second as in a shake: 10
    // gives five swings out and five past the start, whether it lasts 0.2 s or 2 s.
    m.slot->vibrato = std::max(1, vibrato);
    m.slot->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    m.slot->get = [t](float* o) { Put(o, t->LocalScale()); };
    m.slot->set = [t](const float* v) { t->SetLocalScale(Take(v)); };
    return m.handle;
}

TweenHandle Tween::FadeColor(SceneObject& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                             float duration) {
    Made m = Make(target, TweenKind::Value, 4, duration);
    m.slot->to[0] = to.r;
    m.slot->to[1] = to.g;
    m.slot->to[2] = to.b;
    m.slot->to[3] = to.a;
    // All four channels are read once at the start and written on each step, so a tint set
    // meanwhile is lost; Fade avoids that by writing alpha alone.
    m.slot->get = [get = std::move(get)](float* o) {
        Color c = get();
        o[0] = c.r;
        o[1] = c.g;
        o[2] = c.b;
        o[3] = c.a;
    };
    m.slot->set = [set = std::move(set)](const float* v) { set(Color{v[0], v[1], v[2], v[3]}); };
    return m.handle;
}

TweenHandle Tween::Fade(SceneObject& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
                        float duration) {
    Made m = Make(target, TweenKind::Value, 1, duration);
    m.slot->to[0] = toAlpha;
    // Copied rather than moved, because the setter below needs the getter as well.
    m.slot->get = [get](float* o) { o[0] = get().a; };
    // The colour is read again on every write, so a tint changed meanwhile is kept.
    m.slot->set = [get, set = std::move(set)](const float* v) {
        Color c = get();
        c.a = v[0];
        set(c);
    };
    return m.handle;
}

TweenHandle Tween::To(SceneObject& target, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration) {
    Made m = Make(target, TweenKind::Value, 1, duration);
    m.slot->to[0] = to;
    // Called once, when the tween starts; later changes to the value by other code do not shift
    // the path and are overwritten by the next step.
    m.slot->get = [get = std::move(get)](float* o) { o[0] = get(); };
    m.slot->set = [set = std::move(set)](const float* v) { set(v[0]); };
    return m.handle;
}

TweenHandle Tween::Value(SceneObject& target, float from, float to, float duration, std::function<void(float)> onValue) {
    Made m = Make(target, TweenKind::Value, 1, duration);
    // No `get` is set, and the pool then leaves `from` as it stands here instead of reading a
    // start value.
    m.slot->from[0] = from;
    m.slot->to[0] = to;
    m.slot->set = [set = std::move(onValue)](const float* v) {
        // An empty `onValue` is allowed; the tween then acts as a timer for its other callbacks.
        if (set) set(v[0]);
    };
    return m.handle;
}

TweenSequence Tween::NewSequence(SceneObject& target) {
    // Starts with no length; adding children extends it, and the pool measures it again when the
    // sequence starts.
    return TweenSequence(Make(target, TweenKind::Sequence, 0, 0).handle);
}

int Tween::Kill(SceneObject& target, bool complete) {
    // Tweens inside a sequence are passed over and not counted, even if they move this target.
    return target.GetScene().GetSystem<TweenSystem>().Pool()->KillTarget(&target, complete);
}

int Tween::Kill(Transform& transform, bool complete) { return Kill(transform.Owner(), complete); }

// The object only leads to its scene: the count covers all targets there, including tweens held in
// sequences.
int Tween::ActiveCount(SceneObject& o) { return o.GetScene().GetSystem<TweenSystem>().ActiveCount(); }

}  // namespace engine
