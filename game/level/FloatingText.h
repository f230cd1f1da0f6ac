#pragma once
// A rising score text ("+100") made by GameManager::ShowFloatingText.
#include "game/common/EngineTypes.h"

#include <string>

namespace game {

class FloatingText : public Component {
public:
    void Describe(Describer& d) override;
    void SetText(const std::string& text, Color color);

    std::string text;
    Color color;
};

}  // namespace game
