#pragma once
// The three currencies of the reward calendar, each read from and written to the stored settings at
// once. "Coins" is the game's coin purse itself (GlobalValue::SavedCoins), so the two are one value.
namespace game {

class GameData {
public:
    static constexpr const char* MetalsKey = "Metals";
    static constexpr const char* CoinsKey = "Coins";
    static constexpr const char* GemsKey = "Gems";

    static int Metals();
    static void SetMetals(int value);
    static int Coins();
    static void SetCoins(int value);
    static int Gems();
    static void SetGems(int value);
};

}  // namespace game
