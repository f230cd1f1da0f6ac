/*
 * Places an object in the world by applying its local scale, rotation and position and then those
 * of its ancestors, walked up anew on each call. No world value is stored, so a moved parent
 * carries its children along without any update. World setters convert back through the parent and
 * store local values only. They and re-parenting also stamp the change clock that ChangedSince
 * compares.
 */
#include "engine/scene/Transform.h"
#include "engine/core/DetMath.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * math::Deg2Rad, c = det::Cos(r), s = det::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vector2 Transform::TransformPoint(Vector2 local) const {
    // The order is scale, turn, move: with scale 2, rotation 90 and position (10, 0), the point
    // (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    Vector2 p{local.x * localScale.x, local.y * localScale.y};
    p = Rotate(p, localRotation) + localPosition.XY();
    return parent ? parent->TransformPoint(p) : p;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first. An axis scaled to 0 has no
    // inverse and yields 0 instead of a division by zero.
    Vector2 p = parent ? parent->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition.XY(), -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vector3 Transform::Position() const {
    if (!parent) return localPosition;
    Vector2 p = parent->TransformPoint(localPosition.XY());
    return {p.x, p.y, localPosition.z + parent->Position().z};
}

void Transform::SetPosition(Vector3 world) {
    Touch();
    if (!parent) {
        localPosition = world;
        return;
    }
    Vector2 p = parent->InverseTransformPoint(world.XY());
    localPosition = {p.x, p.y, world.z - parent->Position().z};
}

float Transform::Rotation() const { return parent ? parent->Rotation() + localRotation : localRotation; }

void Transform::SetRotation(float degrees) {
    // Angles add along the chain and are not wrapped: 90 wanted under a parent at 30 stores 60.
    localRotation = parent ? degrees - parent->Rotation() : degrees;
    Touch();
}

Vector3 Transform::LossyScale() const {
    if (!parent) return localScale;
    Vector3 p = parent->LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent || newParent == this) return;
    // Would make a cycle (only possible when this has children: a new object is attached in O(1)).
    if (newParent && !children.empty() && newParent->IsChildOf(*this)) return;
    // The world placement is walked up only when it is to be kept.
    Vector3 worldPos = keepWorld ? Position() : Vector3();
    float worldRot = keepWorld ? Rotation() : 0.0f;
    Vector3 worldScale = keepWorld ? LossyScale() : Vector3();
    if (parent) {
        auto& siblings = parent->children;
        // Erasing keeps the order of the remaining siblings, on which GetChild and Find depend.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent = newParent;
    Touch();
    if (parent) parent->children.push_back(this);
    if (keepWorld) {
        // Has to come after the change of parent, since both setters convert through the new one.
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent) {
            Vector3 ps = parent->LossyScale();
            // A world scale of 6 under a parent at 2 is stored as 3.
            localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                          ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localScale = worldScale;
        }
    }
    owner->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives this transform
        // itself.
        if (name.empty() || name == ".") continue;
        const Transform* next = nullptr;
        if (name == "..") {
            next = current->parent;
        } else {
            // Among children of the same name the first in order wins.
            for (Transform* c : current->children)
                if (c->owner->name == name) { next = c; break; }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    float r = Rotation() * math::Deg2Rad;
    float c = det::Cos(r), s = det::Sin(r);
    return {local.x * c - local.y * s, local.x * s + local.y * c};
}

}  // namespace engine
