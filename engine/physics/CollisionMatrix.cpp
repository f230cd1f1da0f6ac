/*
 * Keeps one bit row per layer and fills the rows from project settings. Read() only ever clears
 * pairs, through Set(), so whatever the settings do not mention stays as it was. It handles the
 * per-layer lists first and the single ignored pairs second, and both can only take collisions
 * away.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
// The first match wins when a name is repeated. An empty name matches nothing, so unnamed layers
// cannot be addressed, and names past the 32nd are not searched.
int LayerOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size() && i < LayerMask::Count; ++i)
        if (!name.empty() && names[i] == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

void CollisionMatrix::Set(int a, int b, bool collide) {
    // An index outside 0..31 changes nothing, so neither row can be written out of bounds or left
    // without its mirror.
    if (a < 0 || b < 0 || a >= LayerMask::Count || b >= LayerMask::Count) return;
    auto& ra = rows[static_cast<size_t>(a)];
    auto& rb = rows[static_cast<size_t>(b)];
    if (collide) {
        ra |= LayerMask::Of(b);
        rb |= LayerMask::Of(a);
    } else {
        ra &= ~LayerMask::Of(b);
        rb &= ~LayerMask::Of(a);
    }
}

void CollisionMatrix::Read(const nlohmann::json& physics, const std::vector<std::string>& layerNames,
                           const std::string& file) {
    auto fail = [&](const std::string& path, const std::string& what) {
        Log::Error("{}: /physics{}: {}", file, path, what);
    };
    // Gives -1 after logging, so callers only test the sign and go on with the next entry.
    auto layer = [&](const nlohmann::json& j, const std::string& path) {
        if (!j.is_string()) {
            fail(path, "expected a layer name");
            return -1;
        }
        int l = LayerOf(layerNames, j.get<std::string>());
        if (l < 0) fail(path, "unknown layer \"" + Log::Escape(j.get<std::string>()) + "\"");
        return l;
    };
    if (!physics.is_object()) return;
    if (auto it = physics.find("collisionMatrix"); it != physics.end()) {
        if (!it->is_object() || it->size() > LayerMask::Count) {
            fail("/collisionMatrix", "expected an object with at most 32 layers");
        } else {
            // A layer without a list starts with every bit set and so restricts nothing by itself.
            std::array<uint32_t, LayerMask::Count> allowed;
            allowed.fill(LayerMask::All);
            for (auto& [key, list] : it->items()) {
                std::string path = "/collisionMatrix/" + Log::Escape(key, 64);
                int a = layer(nlohmann::json(key), path);
                if (a < 0) continue;
                if (!list.is_array() || list.size() > LayerMask::Count) {
                    fail(path, "expected a list of at most 32 layer names");
                    continue;
                }
                // An empty list leaves the mask at 0, so that layer collides with nothing. An
                // unknown name in the list is skipped and the other names still count.
                uint32_t mask = 0;
                for (size_t i = 0; i < list.size(); ++i) {
                    int b = layer(list[i], path + "/" + std::to_string(i));
                    if (b >= 0) mask |= LayerMask::Of(b);
                }
                allowed[static_cast<size_t>(a)] = mask;
            }
            // One side leaving the other out is enough, as Set() clears both directions. If Player
            // lists only Ground and Enemies has no list, Player's mask lacks Enemies and the pair
            // is switched off.
            for (int a = 0; a < LayerMask::Count; ++a)
                for (int b = 0; b < LayerMask::Count; ++b)
                    if (!LayerMask::Contains(allowed[static_cast<size_t>(a)], b)) Set(a, b, false);
        }
    }
    if (auto it = physics.find("ignoreCollisions"); it != physics.end()) {
        if (!it->is_array() || it->size() > 1024) {
            fail("/ignoreCollisions", "expected a list of [layer, layer] pairs");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            std::string path = "/ignoreCollisions/" + std::to_string(i);
            const auto& pair = (*it)[i];
            if (!pair.is_array() || pair.size() != 2) {
                fail(path, "expected a pair [layer, layer]");
                continue;
            }
            int a = layer(pair[0], path + "/0"), b = layer(pair[1], path + "/1");
            // Both names may be the same, which clears the layer's own bit so its members pass
            // through each other.
            if (a >= 0 && b >= 0) Set(a, b, false);
        }
    }
}

}  // namespace engine
