#pragma once
// The player's options beyond the home scene's sound, music and vibration switches: the on-screen
// controls' look, the window mode, the assists, the speedrun timer and the ghost. Each is one stored
// setting read where it applies; a stored value outside the offered choices reads as the default.
namespace engine {
class StoredSettings;
}

#include <string>
#include <string_view>
#include <vector>

namespace game {

class InputActions;

class GameOptions {
public:
    explicit GameOptions(engine::StoredSettings& store) : prefs(store) {}

    static constexpr const char* ControlsSizeKey = "ControlsSize";        ///< percent
    static constexpr const char* ControlsOpacityKey = "ControlsOpacity";  ///< percent
    static constexpr const char* FullscreenKey = "Fullscreen";            ///< 1 fullscreen, 0 window
    static constexpr const char* GameSpeedKey = "AssistGameSpeed";        ///< percent
    static constexpr const char* InvincibleKey = "AssistInvincible";
    static constexpr const char* ExtraJumpKey = "AssistExtraJump";
    static constexpr const char* SpeedrunTimerKey = "SpeedrunTimer";
    static constexpr const char* GhostKey = "Ghost";

    static const std::vector<int>& GameSpeeds();        ///< 100, 90, 80, 70, 60
    static const std::vector<int>& ControlsSizes();     ///< 75, 100, 125, 150
    static const std::vector<int>& ControlsOpacities(); ///< 25, 50, 75, 100

    int GameSpeedPercent() const;
    /// The time scale of play: 1 at full speed.
    float PlaySpeed() { return GameSpeedPercent() / 100.0f; }
    bool Invincible() const;
    bool ExtraJump() const;
    /// Any assist on: such a run records no best time.
    bool AnyAssist() const;
    /// "SPEED 80%  INVINCIBLE  EXTRA JUMP" for the assists that are on; "" when none is.
    std::string AssistSummary() const;

    int ControlsSizePercent() const;
    int ControlsOpacityPercent() const;
    bool Fullscreen() const;
    bool SpeedrunTimer() const;
    bool Ghost() const;

    /// Steps a stored choice to the next one of `choices` (after the last: the first).
    int Cycle(const char* key, const std::vector<int>& choices, int defaultValue);
    /// Flips a stored 0/1 switch; returns the new state.
    bool Toggle(const char* key);

    /// Every option, the three switches of the home scene and every binding back to how they ship.
    void ResetToDefaults(InputActions& actions);

    /// The stored best time of a level, seconds; negative when there is none.
    float BestTime(std::string_view sceneName) const;
    static std::string BestTimeKey(std::string_view sceneName);
    /// "1:05.42": minutes, seconds and hundredths, truncated (the timer never shows a time not yet reached).
    static std::string FormatTime(float seconds);

private:
    engine::StoredSettings& prefs;
};

}  // namespace game
