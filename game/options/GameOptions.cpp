/*
 * Turns stored integers into the player's options and writes changes back. Nothing is cached: the
 * getters read the settings store on every call, so a change made by Cycle or Toggle shows at the
 * next read, through any object built on the same store. Percentages go through Choice, which
 * accepts only offered values, and switches through On, where 1 alone counts as on.
 */
#include "game/options/GameOptions.h"

#include "engine/storage/StoredSettings.h"
#include "game/options/KeyBindings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

// These switches mean on when 0 is stored, the reverse of On and Toggle, so those two must not be
// used with them.
constexpr const char* HomeSwitchKeys[] = {"IsSoundSFXEnabled", "IsMusicSFXEnabled", "IsVibrationEnabled"};

// Returns the stored value only if it is offered: a game speed of 85 is not in the list and reads
// as 100. The default itself is not checked.
int Choice(const engine::StoredSettings& prefs, const char* key, const std::vector<int>& choices, int defaultValue) {
    int stored = prefs.GetInt(key, defaultValue);
    return std::find(choices.begin(), choices.end(), stored) != choices.end() ? stored : defaultValue;
}

bool On(const engine::StoredSettings& prefs, const char* key) { return prefs.GetInt(key, 0) == 1; }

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

int GameOptions::GameSpeedPercent() const { return Choice(prefs, GameSpeedKey, GameSpeeds(), 100); }
bool GameOptions::Invincible() const { return On(prefs, InvincibleKey); }
bool GameOptions::ExtraJump() const { return On(prefs, ExtraJumpKey); }
bool GameOptions::AnyAssist() const { return GameSpeedPercent() != 100 || Invincible() || ExtraJump(); }

std::string GameOptions::AssistSummary() const {
    std::string s;
    auto add = [&s](const std::string& part) { s += (s.empty() ? "" : "   ") + part; };
    if (GameSpeedPercent() != 100) add("SPEED " + std::to_string(GameSpeedPercent()) + "%");
    if (Invincible()) add("INVINCIBLE");
    if (ExtraJump()) add("EXTRA JUMP");
    return s;
}

int GameOptions::ControlsSizePercent() const { return Choice(prefs, ControlsSizeKey, ControlsSizes(), 100); }
int GameOptions::ControlsOpacityPercent() const { return Choice(prefs, ControlsOpacityKey, ControlsOpacities(), 100); }
bool GameOptions::Fullscreen() const { return On(prefs, FullscreenKey); }
bool GameOptions::SpeedrunTimer() const { return On(prefs, SpeedrunTimerKey); }
bool GameOptions::Ghost() const { return On(prefs, GhostKey); }

int GameOptions::Cycle(const char* key, const std::vector<int>& choices, int defaultValue) {
    // Choice has already replaced an unlisted value, so the search succeeds as long as the default
    // is itself in the list, which callers must ensure. A stored 85 counts as 100 and steps to 90.
    int now = Choice(prefs, key, choices, defaultValue);
    auto at = std::find(choices.begin(), choices.end(), now);
    int next = (at + 1 == choices.end()) ? choices.front() : *(at + 1);
    prefs.SetInt(key, next);
    return next;
}

bool GameOptions::Toggle(const char* key) {
    bool on = !On(prefs, key);
    prefs.SetInt(key, on ? 1 : 0);
    return on;
}

void GameOptions::ResetToDefaults(InputActions& actions) {
    for (const char* key : {ControlsSizeKey, ControlsOpacityKey, FullscreenKey, GameSpeedKey, InvincibleKey,
                            ExtraJumpKey, SpeedrunTimerKey, GhostKey})
        prefs.DeleteKey(key);
    // Written as 0, which is on for these three, where the options above are deleted to fall back
    // to their defaults.
    for (const char* key : HomeSwitchKeys) prefs.SetInt(key, 0);
    ResetKeyBindings(actions, prefs);
}

std::string GameOptions::BestTimeKey(std::string_view sceneName) { return "BestTime_" + std::string(sceneName); }

float GameOptions::BestTime(std::string_view sceneName) const {
    // A missing time reads as -1, and a stored zero, negative or non-finite one is turned into the
    // same answer.
    float t = prefs.GetFloat(BestTimeKey(sceneName), -1);
    return std::isfinite(t) && t > 0 ? t : -1;
}

std::string GameOptions::FormatTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Whole hundredths, with a little slack so 1.1 s stored as 1.0999999 still reads 1.10.
    long long hundredths = static_cast<long long>(std::floor(double(seconds) * 100 + 1e-3));
    // For 65.42 s there are 6542 hundredths: 6542 / 6000 gives 1 minute, 65 % 60 gives 5 seconds
    // and 42 remain, so the text is 1:05.42.
    long long minutes = hundredths / 6000;
    int secs = static_cast<int>(hundredths / 100 % 60);
    int rest = static_cast<int>(hundredths % 100);
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02d.%02d", minutes, secs, rest);
    return text;
}

}  // namespace game
