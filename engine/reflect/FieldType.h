#pragma once
// Type-erased access to one author-set field: how to read it from content and fill its references.
// Needs only the JSON library's forward declarations, so a component that describes its fields does not
// compile the parser.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class ReadContext;
class SceneObject;

struct FieldType {
    const char* name;  ///< "int", "float", "Vector2", a component type …, for messages and debug views
    void (*read)(const nlohmann::json& value, void* field, ReadContext& context);
    /// Fills a reference recorded while reading, once the tree exists: `element` is the JSON pointer of
    /// the reference inside the field's value ("" for the field itself, "/2" for a list element). Null
    /// for types that hold no references.
    void (*resolve)(void* field, std::string_view element, SceneObject* target, ReadContext& context,
                    const std::string& at);
};

struct FieldRef {
    void* pointer;
    const FieldType* type;
};

/// Specialise with `static const char* Name()` and `static void Read(const json&, T&, ReadContext&)`
/// (defined in a .cpp, or through the helpers of FieldTraits.h); types holding references add
/// `static void Resolve(T&, std::string_view element, SceneObject*, ReadContext&, const std::string& at)`.
/// engine/reflect/FieldTraits.h has the built-in ones.
template <class T, class Enable = void> struct FieldTraits;

/// Enums read by name (or by number); specialise EnumNames<E> with `static constexpr std::array names`
/// listing the names in value order from 0.
template <class E> struct EnumNames;

template <class T>
concept HoldsReferences = requires(T& v, std::string_view e, SceneObject* o, ReadContext& c, const std::string& at) {
    FieldTraits<T>::Resolve(v, e, o, c, at);
};

template <class T> const FieldType& FieldTypeOf() {
    using Resolver = void (*)(void*, std::string_view, SceneObject*, ReadContext&, const std::string&);
    Resolver resolve = nullptr;
    if constexpr (HoldsReferences<T>)
        resolve = [](void* p, std::string_view e, SceneObject* o, ReadContext& c, const std::string& at) {
            FieldTraits<T>::Resolve(*static_cast<T*>(p), e, o, c, at);
        };
    static const FieldType type{
        FieldTraits<T>::Name(),
        [](const nlohmann::json& j, void* p, ReadContext& c) { FieldTraits<T>::Read(j, *static_cast<T*>(p), c); },
        resolve};
    return type;
}

}  // namespace engine
