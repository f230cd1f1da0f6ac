#pragma once
// A template: an object tree described in JSON, copied into scenes.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

struct Template {
    Template(std::string path, nlohmann::json root);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    std::string path;                     ///< content path without extension, e.g. "templates/Coin"
    std::unique_ptr<nlohmann::json> root;  ///< the root node of the tree (never null)
    /// Stable identifier derived from the content path (the same in every run).
    int Id() const;
};

}  // namespace engine
