#pragma once
// The start screen: the level's name, the lives, and a loading bar that fills in three steps while the
// screen is up (it shows no real progress; the level is already loaded).
#include "game/common/EngineTypes.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class Menu_StartScreen : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void Describe(Describer& d) override;

    /// 0.5 s, then 0.5; 0.1–0.3 s, then 0.7; 0.1–0.5 s, then full.
    Sequence LoadingBarCo();

    engine::Text* levelName = nullptr;
    engine::Text* lives = nullptr;
    engine::Slider* loadingBar = nullptr;
};

}  // namespace game
