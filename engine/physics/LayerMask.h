#pragma once
// Bit masks over the 32 layers, for queries and the collision matrix. Layer names are the run's own (the
// "layers" list of its project.json), so the lookups by name take the runtime.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

struct LayerMask {
    static constexpr int Count = 32;
    static constexpr uint32_t All = 0xFFFFFFFFu;

    /// The layer index of a name in the run's project, or -1 when no layer has that name.
    static int NameToLayer(const Runtime& runtime, std::string_view name);
    /// The name of a layer, or "" for an unused or out-of-range index.
    static const std::string& LayerToName(const Runtime& runtime, int layer);
    /// The mask of the named layers; an unknown name logs a warning and adds nothing.
    static uint32_t GetMask(const Runtime& runtime, std::initializer_list<std::string_view> names);
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < Count ? 1u << layer : 0u; }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace engine
