#pragma once
// Fills a component's described fields from a JSON object and reports keys no field has.
#include "engine/reflect/Describer.h"
#include "engine/reflect/ReadContext.h"

#include <set>
#include <string>

namespace engine {

class JsonFieldReader : public Describer {
public:
    /// `reserved` keys (such as "type") belong to the loader and are not fields.
    JsonFieldReader(const nlohmann::json& source, ReadContext& readContext, std::set<std::string> reservedKeys = {})
        : object(source), context(readContext), reserved(std::move(reservedKeys)) {}

    /// Describes `target` into this reader, then fails on any key that named no field.
    void Read(Component& target, const std::string& typeName);

protected:
    void VisitField(const char* name, FieldRef field) override;

private:
    const nlohmann::json& object;
    ReadContext& context;
    std::set<std::string> reserved;
    std::set<std::string> seen;
    Component* current = nullptr;
};

}  // namespace engine
