#pragma once
// The HUD's number formats: zero-padded to a least number of digits, never cut ("0000000" shows 123 as
// 0000123 and 12345678 whole; a negative value keeps its sign in front of the padded digits).
#include <string>

namespace game {

std::string ZeroPadded(int value, int digits);
/// "x" and the count, as the lives are shown on the HUD and the start screen.
std::string LivesText(int lives);

}  // namespace game
