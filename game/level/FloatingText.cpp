#include "game/level/FloatingText.h"

#include "engine/reflect/FieldTraits.h"

namespace game {

void FloatingText::Describe(Describer&) {}

void FloatingText::SetText(const std::string& t, Color c) {
    text = t;
    color = c;
}

}  // namespace game
