#pragma once
// The HUD's touch buttons are for pointers: they show once the screen is touched (or clicked), and from
// the start on a touch screen, and fade out of sight while a keyboard or gamepad steers, so that they do
// not cover the bottom of the view on a desktop. Out of sight they still answer a touch (which brings them
// back), so the first tap is never lost. The strike button shows only for a character that can strike.
// Their size and opacity follow the player's settings (a percentage of the authored layout and alpha).
#include "game/common/EngineTypes.h"

#include <vector>

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace game {

class OnScreenControls : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// The strike button, shown only for a character with a melee strike.
    SceneObject* strikeButton = nullptr;

    /// Whether the buttons are in sight now.
    bool Shown() const { return shown; }

private:
    /// Shows or hides the buttons for the device in use and the strike button for the character.
    void Follow();
    void SetShown(bool visible);
    /// Scales the buttons' layout and opacity to the stored percentages when they changed.
    void FollowSettings();

    struct Look {
        engine::Graphic* graphic;
        float alpha;
    };
    std::vector<Look> looks;  ///< every graphic under this object with its authored opacity
    struct Place {
        engine::RectTransform* rect;
        Vector2 position, size;
    };
    std::vector<Place> places;  ///< every button's authored place and size
    bool shown = true;
    int sizePercent = 100;
    int opacityPercent = 100;
};

}  // namespace game
