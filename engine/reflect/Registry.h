#pragma once
// The component types content may name, each made by a factory. Game subsystems register their types in
// one explicit function each (RegisterCore(Registry&) …), called by the application.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

class Registry {
public:
    template <class T> void Register(const char* name) {
        Add(name, std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); });
    }
    /// A new component of the named type (its type name set), or null for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    /// The registered name of a component's dynamic type, or "" when it is not registered.
    std::string NameOf(const Component& component) const;
    std::vector<std::string> Names() const;

private:
    void Add(const char* name, std::type_index type, std::function<std::unique_ptr<Component>()> factory);
    std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> factories;
    std::map<std::type_index, std::string> names;
};

}  // namespace engine
