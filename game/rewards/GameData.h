#pragma once
// The three currencies of the reward calendar, each read from and written to the run's stored settings
// at once. "Coins" is the game's coin purse itself (GlobalValue::SavedCoins), so the two are one value.
namespace engine {
class Runtime;
}

namespace game {

class GameData {
public:
    static constexpr const char* MetalsKey = "Metals";
    static constexpr const char* CoinsKey = "Coins";
    static constexpr const char* GemsKey = "Gems";

    static int Metals(engine::Runtime& runtime);
    static void SetMetals(engine::Runtime& runtime, int value);
    static int Coins(engine::Runtime& runtime);
    static void SetCoins(engine::Runtime& runtime, int value);
    static int Gems(engine::Runtime& runtime);
    static void SetGems(engine::Runtime& runtime, int value);
};

}  // namespace game
