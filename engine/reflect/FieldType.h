#pragma once
// Type-erased access to one author-set field: how to read it from content and write it back.
#include <nlohmann/json.hpp>

#include <type_traits>

namespace engine {

class ReadContext;

struct FieldType {
    const char* name;  ///< "int", "float", "Vector2", a component type …, for messages and debug views
    void (*read)(const nlohmann::json& value, void* field, ReadContext& context);
    nlohmann::json (*write)(const void* field);
};

struct FieldRef {
    void* pointer;
    const FieldType* type;
};

/// Specialise with `static const char* Name()`, `static void Read(const json&, T&, ReadContext&)` and
/// `static json Write(const T&)`; engine/reflect/FieldTraits.h has the built-in ones.
template <class T, class Enable = void> struct FieldTraits;

template <class T> const FieldType& FieldTypeOf() {
    static const FieldType type{
        FieldTraits<T>::Name(),
        [](const nlohmann::json& j, void* p, ReadContext& c) { FieldTraits<T>::Read(j, *static_cast<T*>(p), c); },
        [](const void* p) -> nlohmann::json { return FieldTraits<T>::Write(*static_cast<const T*>(p)); }};
    return type;
}

}  // namespace engine
