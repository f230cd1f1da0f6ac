#pragma once
// Placement of a scene object: local position, rotation about z in degrees and scale, under a parent.
#include "engine/core/Math.h"

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& ownerObject) : owner(&ownerObject) {}

    SceneObject& Owner() const { return *owner; }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p) {
        localPosition = p;
        Touch();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        localRotation = degrees;
        Touch();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s) {
        localScale = s;
        Touch();
    }

    /// World position (parent chain applied).
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    /// World rotation about z in degrees.
    float Rotation() const;
    void SetRotation(float degrees);
    /// Product of the scales up the chain (what sprites and facing read).
    Vector3 LossyScale() const;

    void Translate(Vector2 delta) { SetPosition(Position() + Vector3(delta)); }

    Vector2 TransformPoint(Vector2 local) const;
    /// `local` turned by the world rotation, the scale left out: a step "along its own axes".
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    Transform* Parent() const { return parent; }
    /// Re-parents; with `keepWorld` the world placement stays the same.
    void SetParent(Transform* newParent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int i) const { return children.at(static_cast<size_t>(i)); }
    /// A descendant by a "/"-separated path of names, or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// A mark of the present moment for ChangedSince.
    static uint64_t Now() { return clock.load(std::memory_order_relaxed); }
    /// True when this transform or one above it was set (placement or parent) after `mark` was taken:
    /// systems that mirror placements (physics) skip objects that stood still.
    bool ChangedSince(uint64_t mark) const {
        for (const Transform* t = this; t; t = t->parent)
            if (t->changed > mark) return true;
        return false;
    }

private:
    SceneObject* owner;
    Vector3 localPosition;
    float localRotation = 0;
    Vector3 localScale{1, 1, 1};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    uint64_t changed = 0;  ///< the clock at the last change

    void Touch() { changed = clock.fetch_add(1, std::memory_order_relaxed) + 1; }
    static inline std::atomic<uint64_t> clock{0};
};

}  // namespace engine
