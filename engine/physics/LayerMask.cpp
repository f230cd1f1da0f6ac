/*
 * Translates between layer names and bit positions by searching the project's layer list, where a
 * name's index is its layer number.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {

int LayerMask::NameToLayer(const Runtime& runtime, std::string_view name) {
    if (name.empty()) return -1;
    const auto& layers = runtime.content.Project().layers;
    // With duplicate names the lowest index wins; entries past the 32nd have no bit and are not
    // searched.
    for (size_t i = 0; i < layers.size() && i < static_cast<size_t>(Count); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& LayerMask::LayerToName(const Runtime& runtime, int layer) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const auto& layers = runtime.content.Project().layers;
    return layer >= 0 && layer < Count && static_cast<size_t>(layer) < layers.size() ? layers[static_cast<size_t>(layer)]
                                                                                       : none;
}

uint32_t LayerMask::GetMask(const Runtime& runtime, std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(runtime, n);
        // Names found at layers 3 and 5 give 8 | 32 = 40.
        if (layer < 0) Log::Warning("layer mask: no layer is called \"{}\"", Log::Escape(n));
        else mask |= Of(layer);
    }
    return mask;
}

}  // namespace engine
