#pragma once
// A screen's exit animation without animation content: once its Animator's trigger (default "play") is
// set, the shade fades out and the panel shrinks away over `duration` seconds. Showing the screen again
// restores both.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine { class Image; }

namespace game {

class PlayOutOnTrigger : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void Describe(Describer& d) override;

    std::string trigger = "play";
    engine::Image* shade = nullptr;
    SceneObject* panel = nullptr;
    float duration = 0.5f;

private:
    bool played = false;
    float shadeAlpha = 1;
};

}  // namespace game
