#pragma once
// A world button of the world page: locked (its lock shown, the button not interactable) while the world
// lies beyond the stored "WorldReached"; pressed, it opens the world's level page through the home scene.
#include "game/common/EngineTypes.h"

#include <functional>

namespace game {

class MainMenu_World : public Component {
public:
    void Start() override;
    void Describe(Describer& d) override;

    void OpenWorld();

    /// What opening a world does instead of the home scene's OpenWorld(world), when set (pages tested alone).
    static inline std::function<void(int world)> WorldOpener;

    int worldNumber = 1;
    SceneObject* Locked = nullptr;
};

}  // namespace game
