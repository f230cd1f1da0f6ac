#pragma once
// The start-up splash: after `delay` seconds it loads `sceneLoad` in the background and shows the load's
// progress on its bar and as a whole percentage ("45%") until the new scene replaces it.
#include "game/common/EngineTypes.h"

#include <memory>
#include <string>

namespace engine {
class Slider;
class Text;
struct SceneLoad;
}  // namespace engine

namespace game {

class FlashScene : public Component {
public:
    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

    Sequence SplashCo();
    /// The shown progress of a load that reports `loadProgress`: ready (0.9 and up) is full.
    static float ShownProgress(float loadProgress);
    /// "0%" .. "100%", truncated.
    static std::string PercentText(float progress);

    std::string sceneLoad = "scene name";
    float delay = 2;
    engine::Slider* slider = nullptr;
    engine::Text* progressText = nullptr;

private:
    std::shared_ptr<const engine::SceneLoad> load;
};

}  // namespace game
