#pragma once
// A rising score text ("+100") made by GameManager::ShowFloatingText: the copy is parented under the
// interface's canvas, placed at the screen point of a world position (PlaceAt), and given its text and
// colour (SetText). Its motion is content: the label rises riseDistance reference pixels and fades out
// over riseTime seconds (nothing moves while both are 0); removal is the template's (AutoDestroy).
// Texts that start at the same point (a block that pays twice, enemies felled together) stack into
// separate lines instead of one blob.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class FloatingText : public Component {
public:
    engine::Text* floatingText = nullptr;
    float riseDistance = 0;
    float riseTime = 0;
    /// The line height when texts stack, as a share of the element's height.
    float lineSpacing = 0.8f;

    /// The label's colour becomes `color`, then its text `text`.
    void SetText(const std::string& text, Color color);
    /// Places the element's pivot at a screen point (pixels, y down) in the canvas it is under, whatever its
    /// parent's rectangle; anchors go to the parent's lower-left corner. Nothing without a RectTransform.
    /// Where another floating text of the same parent already covers that place, it goes a line above.
    void PlaceAt(Vector2 screenPoint);
    /// The screen point of a world point through the scene's main camera (the point itself without one).
    static Vector2 ScreenPointOf(Scene& scene, Vector2 world);

    void Start() override;
    void Describe(Describer& d) override;

    // What SetText was last given (also without a label).
    std::string text;
    Color color;

private:
    void MoveClearOfOthers(engine::RectTransform& rect);
};

}  // namespace game
