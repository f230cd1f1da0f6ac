#pragma once
// A level button of a world's level page: shows its number while the level is open (its world reached and
// the level within the world's level counter), else a lock and a button that cannot be pressed. Pressed, it
// sets the world and level being played and loads the level scene behind the loading overlay.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine { class Text; }

namespace game {

class MainMenu_Level : public Component {
public:
    void Start() override;
    void Describe(Describer& d) override;

    void LoadScene();
    /// Open by the stored progress ("WorldReached" and the world's level counter, both default 1).
    bool IsOpen(int world, int level) const;

    int worldNumber = 1;
    int levelNumber = 1;
    std::string loadscene = "Level Name";
    engine::Text* TextLevel = nullptr;
    SceneObject* Locked = nullptr;
    /// Shows the level's best time, when one is stored.
    engine::Text* TextBest = nullptr;
};

}  // namespace game
