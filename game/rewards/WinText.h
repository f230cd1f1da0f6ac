#pragma once
// The win display's text: the winning sector's coin text switches to the win font and colour and pulses;
// on cancel it gets back the font and colour it had.
#include "game/rewards/WinSectorBehavior.h"

#include <string>

namespace game {

class TextMesh;

class WinText : public WinSectorBehavior {
public:
    std::string winFont;  ///< a font file; empty keeps the sector's font
    Color winFontMaterial{1, 236 / 255.0f, 39 / 255.0f, 1};
    TextMesh* text = nullptr;
    std::string sourceFont;
    Color sourceMaterial;
    float mesh = 1.15f;  ///< the size factor of the winning text

    void PlayWin() override;
    void Cancel() override;
    void Describe(Describer& d) override;

private:
    float sourceSize = 0;
};

}  // namespace game
