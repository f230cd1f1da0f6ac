/*
 * Matches JSON keys to the fields a component describes: each described field looks up its own
 * key, and keys left over at the end are errors. A field without a key keeps its value.
 */
#include "engine/reflect/JsonFieldReader.h"

#include "engine/scene/Component.h"

#include <nlohmann/json.hpp>

namespace engine {

void JsonFieldReader::VisitField(const char* name, FieldRef field) {
    auto it = object.find(name);
    if (it == object.end()) return;
    seen.insert(name);
    ReadContext::Scope scope(context, name);
    // Must follow the scope above, because `BeginField` copies the current path as the field's
    // own.
    context.BeginField(*current, name);
    field.type->read(*it, field.pointer, context);
    // With no field open, recording a reference fails instead of being credited to this one.
    context.fieldOwner = nullptr;
    context.fieldName = nullptr;
}

void JsonFieldReader::Read(Component& target, const std::string& typeName) {
    current = &target;
    target.Describe(*this);
    for (auto& [key, value] : object.items()) {
        if (seen.count(key) || reserved.count(key)) continue;
        // The component is described a second time only on this failing path, to list the valid
        // names.
        NameLister lister;
        target.Describe(lister);
        std::string known;
        for (auto& f : lister.fields) known += (known.empty() ? "" : ", ") + f;
        ReadContext::Scope scope(context, key);
        context.Fail("unknown field \"" + key + "\" for " + typeName + (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
    }
}

}  // namespace engine
