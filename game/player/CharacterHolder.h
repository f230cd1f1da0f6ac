#pragma once
// Holds the character picked in the shop across scenes; levels copy it in place of their placeholder.
#include "game/common/EngineTypes.h"

#include <vector>

namespace game {

class CharacterHolder : public Component {
public:
    static inline CharacterHolder* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    /// Resolves CharacterPicked from the stored "ChoosenCharacterInstanceID".
    void GetPickedCharacter();

    const Template* CharacterPicked = nullptr;
    std::vector<const Template*> Characters;
};

}  // namespace game
