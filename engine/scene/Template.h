#pragma once
// A template: an object tree described in JSON, copied into scenes.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

struct Template {
    std::string path;     ///< content path without extension, e.g. "templates/Coin"
    nlohmann::json root;  ///< the root node of the tree
    /// Stable identifier derived from the content path (the same in every run).
    int Id() const;
};

}  // namespace engine
