#pragma once
// The paged map of the world and level pages: a strip of pages side by side, moved one page width at a
// time by next and previous (no animation), with one dot per page (the current one large and yellow) and
// next/previous buttons that cannot be pressed at the ends. While the map shows, its own music plays.
#include "game/common/EngineTypes.h"

#include <vector>

namespace engine {
class AudioClip;
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class MapControllerUI : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Describe(Describer& d) override;

    void Next();
    void Pre();
    /// Shows page `world` − 1 (clamped to the strip).
    void SetCurrentWorld(int world);

    /// The strip's lowest position: the last page.
    float MinPosX() const { return -step * float(howManyBlocks - 1); }

    engine::RectTransform* BlockLevel = nullptr;
    int howManyBlocks = 3;
    float step = 720;
    std::vector<engine::Image*> Dots;
    float newPosX = 0;
    int currentPos = 0;
    const engine::AudioClip* music = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Button* btnPre = nullptr;
    bool allowPressButton = true;

private:
    void StepBy(int pages);
    void MoveStrip();
    void UpdateDots();
};

}  // namespace game
