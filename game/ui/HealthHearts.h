#pragma once
// The HUD's row of hearts: one per health point of the character being played, full while the point is
// there and empty once it is lost. Hearts past the character's maxHealth are hidden.
#include "game/common/EngineTypes.h"

#include <vector>

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace game {

class HealthHearts : public Component {
public:
    void Update() override;
    void Describe(Describer& d) override;

    /// The heart images, left to right, placed from the left edge; as many as the largest maxHealth of any
    /// character. The element itself is widened or narrowed to the hearts shown.
    std::vector<engine::Image*> hearts;
    const engine::Sprite* fullHeart = nullptr;
    const engine::Sprite* emptyHeart = nullptr;
};

}  // namespace game
