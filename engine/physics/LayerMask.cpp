#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, LayerMask::Count>& Names() {
    static std::array<std::string, LayerMask::Count> names{"Default"};
    return names;
}
}  // namespace

void LayerMask::SetNames(const std::vector<std::string>& names) {
    auto& table = Names();
    for (int i = 0; i < Count; ++i) table[static_cast<size_t>(i)] = i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : "";
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& table = Names();
    for (int i = 0; i < Count; ++i)
        if (table[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? Names()[static_cast<size_t>(layer)] : none;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) Log::Warning("layer mask: no layer is called \"{}\"", Log::Escape(n));
        else mask |= Of(layer);
    }
    return mask;
}

}  // namespace engine
