#pragma once
// The loading overlay shown while a scene loads in the background.
#include "game/common/EngineTypes.h"

namespace game {

class LoadingSreen : public Component {
public:
    static inline LoadingSreen* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Shows the overlay of the current scene, if it has one.
    static void Show();
    bool shown = false;
};

}  // namespace game
