#pragma once
// One wedge of the fortune wheel: its coins (never negative), whether it is a big win, the effects and
// sound of landing on it, and the text on it ("2,500 COINS").
#include "engine/ui/UiEvent.h"
#include "game/common/EngineTypes.h"

#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

class TextMesh;

class Sector : public Component {
public:
    bool autoText = true;
    int coins = 0;
    bool bigWin = false;
    std::vector<const Template*> hitPrefabs;
    float destroyTime = 3;
    engine::UiEvent hitEvent;
    const engine::AudioClip* hitSound = nullptr;
    TextMesh* Text = nullptr;  ///< found on the sector or below it when the sector starts

    int Coins() const { return coins; }
    void SetCoins(int value);
    bool BigWin() const { return bigWin; }
    void SetBigWin(bool value) { bigWin = value; }

    /// "N0" in the en-US way (comma thousands) and " COINS": 2500 → "2,500 COINS".
    static std::string CoinsText(int coins);

    /// The hit effects at `position` (each destroyed after destroyTime), then hitEvent.
    void PlayHit(Vector3 position);

    void Start() override;
    void Describe(Describer& d) override;

private:
    void WriteText();
};

}  // namespace game
