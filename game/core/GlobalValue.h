#pragma once
// The key names of the stored settings and the world and level being played, for the whole run.
#include "game/common/EngineTypes.h"

#include <string>

namespace game {

class GlobalValue : public Component {
public:
    static inline int worldPlaying = 1;
    static inline int levelPlaying = 1;
    static inline std::string lastLevelPlayed = "World 1-1";

    static constexpr const char* WorldReached = "WorldReached";
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Lives = "Lives";
    static constexpr const char* Points = "Points";
    static constexpr const char* Bullets = "Bullets";
    static constexpr const char* Character = "Character";
    static constexpr const char* ChoosenCharacterID = "choosenCharacterID";
    static constexpr const char* ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";

    /// The coin purse of the menus and rewards: a new player starts with 25 (stored on first read).
    static int SavedCoins(engine::Runtime& runtime);
    static void SetSavedCoins(engine::Runtime& runtime, int coins);

    /// The key of a world's level counter: the world number's decimal text.
    static std::string WorldKey(int world) { return std::to_string(world); }

    /// Back to the values of a fresh launch (tests).
    static void ResetRunState();
};

}  // namespace game
