#pragma once
// How each kind of author-set field is read from content. Include in the .cpp that describes fields.
// Only the JSON library's forward declarations are needed here: reading is done out of line.
#include "engine/core/Math.h"
#include "engine/reflect/ListLimit.h"
#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldType.h"
#include "engine/reflect/ReadContext.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string_view>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class SceneObject;
struct Template;

template <> struct FieldTraits<bool> {
    static const char* Name() { return "bool"; }
    static void Read(const nlohmann::json& j, bool& v, ReadContext& c);
};
template <> struct FieldTraits<int> {
    static const char* Name() { return "int"; }
    static void Read(const nlohmann::json& j, int& v, ReadContext& c);
};
/// Unsigned 32-bit fields are layer masks: a list of layer names from project.json, or a number.
template <> struct FieldTraits<uint32_t> {
    static const char* Name() { return "layer mask"; }
    static void Read(const nlohmann::json& j, uint32_t& v, ReadContext& c);
};
template <> struct FieldTraits<float> {
    static const char* Name() { return "float"; }
    static void Read(const nlohmann::json& j, float& v, ReadContext& c);
};
template <> struct FieldTraits<std::string> {
    static const char* Name() { return "string"; }
    static void Read(const nlohmann::json& j, std::string& v, ReadContext& c);
};
template <> struct FieldTraits<Vector2> {
    static const char* Name() { return "Vector2"; }
    static void Read(const nlohmann::json& j, Vector2& v, ReadContext& c);
};
template <> struct FieldTraits<Vector3> {
    static const char* Name() { return "Vector3"; }
    static void Read(const nlohmann::json& j, Vector3& v, ReadContext& c);
};
template <> struct FieldTraits<Color> {
    static const char* Name() { return "Color"; }
    /// [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
    static void Read(const nlohmann::json& j, Color& v, ReadContext& c);
};

namespace detail {
/// The index of the name (or number) `j` among `names`; fails listing the valid names.
size_t ReadEnumIndex(const nlohmann::json& j, ReadContext& c, const char* const* names, size_t count);
/// The number of elements of a list value (at most 100000); fails on anything else.
size_t ReadListSize(const nlohmann::json& j, ReadContext& c);
const nlohmann::json& ListElement(const nlohmann::json& j, size_t index);
}  // namespace detail

template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* Name() { return "enum"; }
    static void Read(const nlohmann::json& j, E& v, ReadContext& c) {
        const auto& names = EnumNames<E>::names;
        v = static_cast<E>(detail::ReadEnumIndex(j, c, names.data(), names.size()));
    }
};

namespace detail {
/// Reads an object path: null is false; a path is recorded for resolution once the tree exists.
bool ReadObjectPath(const nlohmann::json& j, ReadContext& c);
/// Splits "/3/rest" into 3 and "/rest"; false when `element` does not start with a list index.
bool SplitIndex(std::string_view element, size_t& index, std::string_view& rest);
[[noreturn]] void FailMissingComponent(const SceneObject& o, ReadContext& c, const std::string& at);
}

/// A reference to an object by its path.
template <> struct FieldTraits<SceneObject*> {
    static const char* Name() { return "object"; }
    static void Read(const nlohmann::json& j, SceneObject*& v, ReadContext& c) {
        v = nullptr;
        detail::ReadObjectPath(j, c);
    }
    static void Resolve(SceneObject*& v, std::string_view, SceneObject* o, ReadContext&, const std::string&) { v = o; }
};

/// A handle to an object by its path: reads as null once that object is destroyed.
template <> struct FieldTraits<Ref<SceneObject>> {
    static const char* Name() { return "object"; }
    static void Read(const nlohmann::json& j, Ref<SceneObject>& v, ReadContext& c) {
        v = Ref<SceneObject>();
        detail::ReadObjectPath(j, c);
    }
    static void Resolve(Ref<SceneObject>& v, std::string_view, SceneObject* o, ReadContext&, const std::string&) { v = o; }
};

/// A reference to a component: the path of its object; the first component of type T there.
template <class T> struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* Name() { return "component"; }
    static void Read(const nlohmann::json& j, T*& v, ReadContext& c) {
        v = nullptr;
        detail::ReadObjectPath(j, c);
    }
    static void Resolve(T*& v, std::string_view, SceneObject* o, ReadContext& c, const std::string& at) {
        v = o->template GetComponent<T>();
        if (!v) detail::FailMissingComponent(*o, c, at);
    }
};

template <class T> struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* Name() { return "component"; }
    static void Read(const nlohmann::json& j, Ref<T>& v, ReadContext& c) {
        v = Ref<T>();
        detail::ReadObjectPath(j, c);
    }
    static void Resolve(Ref<T>& v, std::string_view, SceneObject* o, ReadContext& c, const std::string& at) {
        T* comp = o->template GetComponent<T>();
        if (!comp) detail::FailMissingComponent(*o, c, at);
        v = Ref<T>(comp);
    }
};

/// A template by its content path ("templates/Coin").
template <> struct FieldTraits<const Template*> {
    static const char* Name() { return "template"; }
    static void Read(const nlohmann::json& j, const Template*& v, ReadContext& c);
};

template <class T> struct FieldTraits<std::vector<T>> {
    static const char* Name() { return "list"; }
    static void Read(const nlohmann::json& j, std::vector<T>& v, ReadContext& c) {
        size_t count = detail::ReadListSize(j, c);
        v.clear();
        v.resize(count);
        for (size_t i = 0; i < count; ++i) {
            ReadContext::Scope scope(c, std::to_string(i));
            FieldTraits<T>::Read(detail::ListElement(j, i), v[i], c);
        }
    }
    static void Resolve(std::vector<T>& v, std::string_view element, SceneObject* o, ReadContext& c,
                        const std::string& at)
        requires HoldsReferences<T>
    {
        size_t i = 0;
        std::string_view rest;
        if (!detail::SplitIndex(element, i, rest) || i >= v.size()) c.FailAt(at, "the list no longer has this element");
        FieldTraits<T>::Resolve(v[i], rest, o, c, at);
    }
};

}  // namespace engine
