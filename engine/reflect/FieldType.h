#pragma once
// Type-erased access to one author-set field: how to read it from content. Needs only the JSON
// library's forward declarations, so a component that describes its fields does not compile the parser.
#include <nlohmann/json_fwd.hpp>

#include <type_traits>

namespace engine {

class ReadContext;

struct FieldType {
    const char* name;  ///< "int", "float", "Vector2", a component type …, for messages and debug views
    void (*read)(const nlohmann::json& value, void* field, ReadContext& context);
};

struct FieldRef {
    void* pointer;
    const FieldType* type;
};

/// Specialise with `static const char* Name()` and `static void Read(const json&, T&, ReadContext&)`
/// (defined in a .cpp); engine/reflect/FieldTraits.h has the built-in ones.
template <class T, class Enable = void> struct FieldTraits;

/// Enums read by name (or by number); specialise EnumNames<E> with `static constexpr std::array names`
/// listing the names in value order from 0.
template <class E> struct EnumNames;

template <class T> const FieldType& FieldTypeOf() {
    static const FieldType type{
        FieldTraits<T>::Name(),
        [](const nlohmann::json& j, void* p, ReadContext& c) { FieldTraits<T>::Read(j, *static_cast<T*>(p), c); }};
    return type;
}

}  // namespace engine
