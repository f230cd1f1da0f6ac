/*
 * Pairs a map from name to factory, used to make components, with a map from C++ type to name,
 * used to turn a live component back into its content name.
 */
#include "engine/reflect/Registry.h"

#include "engine/scene/Component.h"

namespace engine {

void Registry::Add(const char* name, std::type_index type, std::function<std::unique_ptr<Component>()> factory) {
    factories[name] = std::move(factory);
    // A type registered under two names keeps both factories, but NameOf gives the later name.
    names.insert_or_assign(type, std::string(name));
}

std::unique_ptr<Component> Registry::Create(std::string_view name) const {
    auto it = factories.find(name);
    if (it == factories.end()) return nullptr;
    return it->second();
}

bool Registry::Has(std::string_view name) const { return factories.find(name) != factories.end(); }

std::string Registry::NameOf(const Component& component) const {
    auto it = names.find(std::type_index(typeid(component)));
    return it == names.end() ? std::string() : it->second;
}

std::vector<std::string> Registry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, factory] : factories) out.push_back(name);
    return out;
}

}  // namespace engine
