#pragma once
// Three repeating background layers scrolled by the horizontal travel of a target (the main camera unless
// set): each layer's texture offset x is (target x - its x at start) × the layer's speed, wrapped into
// (-1, 1) with the sign of the travel, so every layer scrolls endlessly at its own rate. A layer left unset
// is skipped. `theme` (the map's "background" setting) swaps the layers' textures at start to the regions
// "<theme>_sky", "<theme>_hills_far" and "<theme>_hills_near" of the atlas "atlases/<theme>_background";
// a region that does not exist keeps the layer's texture, with a warning.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine { class RepeatingTexture; }

namespace game {

class BackGroundController : public Component {
public:
    engine::RepeatingTexture* Background = nullptr;
    float speedBG = 0;
    engine::RepeatingTexture* Midground = nullptr;
    float speedMG = 0;
    engine::RepeatingTexture* Forceground = nullptr;
    float speedFG = 0;
    SceneObject* target = nullptr;
    float startPosX = 0;
    std::string theme;

    void Start() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;

    /// The texture offset x for a travel and a speed: the remainder of travel × speed divided by 1.
    static float ScrollOffset(float travel, float speed);

private:
    void ApplyTheme();
};

}  // namespace game
