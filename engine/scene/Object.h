#pragma once
// Base of everything a scene owns (scene objects and components), with handles that know they are stale.
#include <cstdint>

namespace engine {

/// Identifies one live engine object; reads as absent once that object is gone (generation check).
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }
    /// A small positive number that is unique among live objects of the run (a later object may get it
    /// again once this one is gone).
    int InstanceId() const { return static_cast<int>(id.index); }
    /// A number no other object of the process ever has, before or after: the key for caches about
    /// objects (an address or an InstanceId can come back for a new object).
    uint64_t Serial() const { return objectSerial; }

    /// The object behind `id`, or null when it has been destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId id;
    uint64_t objectSerial;
};

/// A handle to an object of type T: plain to copy, null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : pointer(object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) id = static_cast<const Object*>(object)->Id();
    }
    T* Get() const { return pointer && Object::Resolve(id) ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    void Reset() { *this = Ref(); }

private:
    T* pointer = nullptr;
    ObjectId id;
};

}  // namespace engine
