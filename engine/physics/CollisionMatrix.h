#pragma once
// Which layers collide with which: physical contacts between bodies and trigger contacts both obey it.
#include "engine/physics/LayerMask.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class CollisionMatrix {
public:
    /// Every layer collides with every layer.
    CollisionMatrix() { rows.fill(LayerMask::All); }

    bool Collides(int a, int b) const {
        return a >= 0 && a < LayerMask::Count && LayerMask::Contains(rows[static_cast<size_t>(a)], b);
    }
    /// The mask of layers that layer `a` collides with.
    uint32_t Row(int a) const { return a >= 0 && a < LayerMask::Count ? rows[static_cast<size_t>(a)] : 0; }
    /// Sets both directions at once: the matrix is always symmetric.
    void Set(int a, int b, bool collide);

    /// Reads the "physics" section of project.json:
    ///   "collisionMatrix": {"Player": ["Ground", "Enemies"]}  — Player collides with those layers only;
    ///   "ignoreCollisions": [["Enemies", "Enemies"]]          — pairs that never collide.
    /// Two layers collide when neither one's list (if it has one) leaves the other out. A fault logs one
    /// message naming `file` and the JSON path, and that entry is skipped.
    void Read(const nlohmann::json& physics, const std::vector<std::string>& layerNames, const std::string& file);

private:
    std::array<uint32_t, LayerMask::Count> rows;
};

}  // namespace engine
