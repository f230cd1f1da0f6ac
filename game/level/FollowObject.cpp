/*
 * Copies the target's position plus an offset on each update, one axis at a time.
 */
#include "game/level/FollowObject.h"

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Camera.h"

namespace game {

void FollowObject::Start() {
    if (!target) {
        if (engine::Camera* camera = engine::Camera::Main(GetScene())) target = &camera->GameObject();
    }
    // The handle is taken once, so changing target after Start has no effect.
    followed = target;
}

void FollowObject::Update() {
    if (!followX && !followY) return;
    SceneObject* t = followed.Get();
    // Once the target is destroyed the object stays where it last was.
    if (!t) return;
    Vector3 own = GetTransform().Position();
    Vector3 to = t->GetTransform().Position();
    float x = followX ? to.x + offset.x : own.x;
    float y = followY ? to.y + offset.y : own.y;
    GetTransform().SetPosition(Vector3(x, y, own.z));
}

void FollowObject::Describe(Describer& d) {
    d.Field("target", target).Field("offset", offset).Field("followX", followX).Field("followY", followY);
}

}  // namespace game
