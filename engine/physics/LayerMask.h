#pragma once
// Layer names (32, from content/project.json) and bit masks over them, for queries and the collision matrix.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
    static constexpr int Count = 32;
    static constexpr uint32_t All = 0xFFFFFFFFu;

    /// Replaces the process-wide layer names (index = layer). Every PhysicsWorld sets them from its project.
    static void SetNames(const std::vector<std::string>& names);
    /// The layer index of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unused or out-of-range index.
    static const std::string& LayerToName(int layer);
    /// The mask of the named layers; an unknown name logs a warning and adds nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < Count ? 1u << layer : 0u; }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace engine
