#include "game/options/GameOptions.h"

#include "game/core/Prefs.h"
#include "game/options/KeyBindings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr const char* HomeSwitchKeys[] = {"IsSoundSFXEnabled", "IsMusicSFXEnabled", "IsVibrationEnabled"};

int Choice(const char* key, const std::vector<int>& choices, int defaultValue) {
    int stored = Prefs().GetInt(key, defaultValue);
    return std::find(choices.begin(), choices.end(), stored) != choices.end() ? stored : defaultValue;
}

bool On(const char* key) { return Prefs().GetInt(key, 0) == 1; }

}  // namespace

const std::vector<int>& GameOptions::GameSpeeds() {
    static const std::vector<int> speeds{100, 90, 80, 70, 60};
    return speeds;
}

const std::vector<int>& GameOptions::ControlsSizes() {
    static const std::vector<int> sizes{75, 100, 125, 150};
    return sizes;
}

const std::vector<int>& GameOptions::ControlsOpacities() {
    static const std::vector<int> opacities{25, 50, 75, 100};
    return opacities;
}

int GameOptions::GameSpeedPercent() { return Choice(GameSpeedKey, GameSpeeds(), 100); }
bool GameOptions::Invincible() { return On(InvincibleKey); }
bool GameOptions::ExtraJump() { return On(ExtraJumpKey); }
bool GameOptions::AnyAssist() { return GameSpeedPercent() != 100 || Invincible() || ExtraJump(); }

std::string GameOptions::AssistSummary() {
    std::string s;
    auto add = [&s](const std::string& part) { s += (s.empty() ? "" : "   ") + part; };
    if (GameSpeedPercent() != 100) add("SPEED " + std::to_string(GameSpeedPercent()) + "%");
    if (Invincible()) add("INVINCIBLE");
    if (ExtraJump()) add("EXTRA JUMP");
    return s;
}

int GameOptions::ControlsSizePercent() { return Choice(ControlsSizeKey, ControlsSizes(), 100); }
int GameOptions::ControlsOpacityPercent() { return Choice(ControlsOpacityKey, ControlsOpacities(), 100); }
bool GameOptions::Fullscreen() { return On(FullscreenKey); }
bool GameOptions::SpeedrunTimer() { return On(SpeedrunTimerKey); }

int GameOptions::Cycle(const char* key, const std::vector<int>& choices, int defaultValue) {
    int now = Choice(key, choices, defaultValue);
    auto at = std::find(choices.begin(), choices.end(), now);
    int next = (at + 1 == choices.end()) ? choices.front() : *(at + 1);
    Prefs().SetInt(key, next);
    return next;
}

bool GameOptions::Toggle(const char* key) {
    bool on = !On(key);
    Prefs().SetInt(key, on ? 1 : 0);
    return on;
}

void GameOptions::ResetToDefaults(InputActions& actions) {
    auto& prefs = Prefs();
    for (const char* key : {ControlsSizeKey, ControlsOpacityKey, FullscreenKey, GameSpeedKey, InvincibleKey,
                            ExtraJumpKey, SpeedrunTimerKey})
        prefs.DeleteKey(key);
    for (const char* key : HomeSwitchKeys) prefs.SetInt(key, 0);
    ResetKeyBindings(actions);
}

std::string GameOptions::BestTimeKey(std::string_view sceneName) { return "BestTime_" + std::string(sceneName); }

float GameOptions::BestTime(std::string_view sceneName) {
    float t = Prefs().GetFloat(BestTimeKey(sceneName), -1);
    return std::isfinite(t) && t > 0 ? t : -1;
}

std::string GameOptions::FormatTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Whole hundredths, with a little slack so 1.1 s stored as 1.0999999 still reads 1.10.
    long long hundredths = static_cast<long long>(std::floor(double(seconds) * 100 + 1e-3));
    long long minutes = hundredths / 6000;
    int secs = static_cast<int>(hundredths / 100 % 60);
    int rest = static_cast<int>(hundredths % 100);
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02d.%02d", minutes, secs, rest);
    return text;
}

}  // namespace game
