/*
 * Runs the settings page: a row's handler changes a stored setting, redraws the values through
 * Refresh and plays the click. Remapping takes two steps: Listen notes the waiting action, then
 * Update calls Capture each frame until a key, a pad button or Escape ends the wait. The press
 * that ends it may also click the focused row, so the handlers here, except Open, go through
 * Swallowed before they act. Refresh reads the values from the settings store and the action
 * table, so the page keeps no copy of them.
 */
#include "game/options/SettingsPage.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/InputState.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/sdl/SdlRenderers.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyBindings.h"

#include <cctype>

namespace game {

namespace {

// The same three keys stand in the list that GameOptions::ResetToDefaults sets to 0; a key changed
// here alone would no longer be reset.
constexpr const char* SoundKey = "IsSoundSFXEnabled";
constexpr const char* MusicKey = "IsMusicSFXEnabled";
constexpr const char* VibrationKey = "IsVibrationEnabled";

/// The home scene's switches store 0 for on.
bool SwitchOn(const engine::StoredSettings& prefs, const char* key) { return prefs.GetInt(key, 0) == 0; }
// Returns the new state, not the stored number: a stored 0 (on) becomes 1 and gives false. Any
// other number counts as off and becomes 0.
bool FlipSwitch(engine::StoredSettings& prefs, const char* key) {
    bool on = !SwitchOn(prefs, key);
    prefs.SetInt(key, on ? 0 : 1);
    return on;
}
const char* OnOff(bool on) { return on ? "ON" : "OFF"; }
std::string Percent(int p) { return std::to_string(p) + "%"; }

/// Row names of the actions, as in the page's layout.
const char* RowOf(Action a) {
    // The name is both the row's path in the layout and, in capitals, its name in messages. A new
    // action needs its own case, or it would write into the Pause row.
    switch (a) {
        case Action::Left: return "Left";
        case Action::Right: return "Right";
        case Action::Down: return "Down";
        case Action::Jump: return "Jump";
        case Action::Fire: return "Fire";
        case Action::Strike: return "Strike";
        default: return "Pause";
    }
}

std::string UpperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void SettingsPage::Describe(Describer& d) {
    d.Field("previous", previous)
        .Field("rows", rows)
        .Field("message", message)
        .Method("Open", &SettingsPage::Open)
        .Method("Close", &SettingsPage::Close)
        .Method("TurnMusic", &SettingsPage::TurnMusic)
        .Method("TurnSound", &SettingsPage::TurnSound)
        .Method("TurnVibration", &SettingsPage::TurnVibration)
        .Method("ToggleFullscreen", &SettingsPage::ToggleFullscreen)
        .Method("CycleControlsSize", &SettingsPage::CycleControlsSize)
        .Method("CycleControlsOpacity", &SettingsPage::CycleControlsOpacity)
        .Method("CycleGameSpeed", &SettingsPage::CycleGameSpeed)
        .Method("ToggleInvincible", &SettingsPage::ToggleInvincible)
        .Method("ToggleExtraJump", &SettingsPage::ToggleExtraJump)
        .Method("ToggleSpeedrunTimer", &SettingsPage::ToggleSpeedrunTimer)
        .Method("ToggleGhost", &SettingsPage::ToggleGhost)
        .Method("RebindLeft", &SettingsPage::RebindLeft)
        .Method("RebindRight", &SettingsPage::RebindRight)
        .Method("RebindDown", &SettingsPage::RebindDown)
        .Method("RebindJump", &SettingsPage::RebindJump)
        .Method("RebindFire", &SettingsPage::RebindFire)
        .Method("RebindStrike", &SettingsPage::RebindStrike)
        .Method("RebindPause", &SettingsPage::RebindPause)
        .Method("ResetDefaults", &SettingsPage::ResetDefaults);
}

void SettingsPage::OnEnable() {
    // Drops a wait or a pending swallow left from the last time the page was up. This comes before
    // Refresh, which would otherwise still draw the waiting row as dots.
    listening.reset();
    swallowClick = false;
    Say("");
    Refresh();
}

void SettingsPage::Open() {
    PlayClick();
    if (previous) previous->SetActive(false);
    GameObject().SetActive(true);
}

void SettingsPage::Close() {
    if (Swallowed()) return;
    PlayClick();
    listening.reset();
    GameObject().SetActive(false);
    if (previous) previous->SetActive(true);
}

void SettingsPage::Update() {
    if (listening) Capture();
    else if (swallowClick && !SwallowKeyStillDown()) swallowClick = false;
}

// Tells whether the captured press can still cause a click. The frame of a key's release counts
// too, because the click may come with the release. For a pad, South held on any connected pad is
// enough.
bool SettingsPage::SwallowKeyStillDown() const {
    const engine::InputState* input = GetRuntime().input;
    if (!input) return false;
    if (swallowPad) {
        for (const engine::Gamepad& pad : input->Gamepads())
            if (pad.Button(engine::GamepadButton::South)) return true;
        return false;
    }
    return input->GetKey(swallowKey) || input->GetKeyUp(swallowKey);
}

// Tells a handler to ignore its click. Asking uses up the pending swallow, so a handler must ask
// once per click: a second call would get false and let the click through.
bool SettingsPage::Swallowed() {
    if (listening) return true;  // the waiting row takes the press, not the focused button
    // In the frame where Escape ended a wait, no other request is taken.
    if (GetRuntime().clock.frameCount == cancelFrame) return true;
    bool swallow = swallowClick;
    swallowClick = false;
    return swallow;
}

void SettingsPage::Listen(Action action) {
    if (Swallowed()) return;
    PlayClick();
    // Set before Say, which redraws the rows while an action waits and so turns this one into
    // dots.
    listening = action;
    // The button that clicked this row may still be held; with the pads' state noted now, it is
    // not taken for the new binding.
    if (const engine::InputState* input = GetRuntime().input) padsBefore = input->Gamepads();
    Say(std::string("PRESS A KEY OR PAD BUTTON FOR ") + UpperCase(RowOf(action)) + "   (ESCAPE: KEEP)");
}

// Looks for one press per frame: pad buttons first, then Escape, then the other keys. The first
// one found ends the wait even if it is refused as a conflict, and the player has to click the row
// again.
void SettingsPage::Capture() {
    const engine::InputState* input = GetRuntime().input;
    if (!input) return;
    InputActions& actions = InputActions::Of(GetRuntime());
    Action action = *listening;
    RebindResult result;
    bool pressed = false;
    // Keys a pad holds for its actions are not the keyboard's: pad presses are read as buttons.
    for (const engine::Gamepad& pad : input->Gamepads()) {
        // Pads are matched by id, not by position in the list. One that was absent last frame has
        // no earlier state, so a button it holds counts as pressed.
        const engine::Gamepad* before = nullptr;
        for (const engine::Gamepad& p : padsBefore)
            if (p.id == pad.id) before = &p;
        for (size_t b = 0; b < engine::GamepadButtonCount && !pressed; ++b) {
            auto button = static_cast<engine::GamepadButton>(b);
            // Only a change from up to down counts. A button held since before the wait must be
            // released and pressed again.
            if (!pad.Button(button) || (before && before->Button(button))) continue;
            pressed = true;
            result = RebindButton(actions, Prefs(GetRuntime()), action, button);
            if (result.done) Say(UpperCase(RowOf(action)) + " IS NOW " + UpperCase(std::string(engine::GamepadButtonName(button))));
            // Set whether or not the binding was accepted, since the press happened either way and
            // its click must be dropped. Any other button clears both flags.
            swallowClick = swallowPad = button == engine::GamepadButton::South;
        }
    }
    // Becomes the earlier state for the next frame, so it must follow the comparison above.
    padsBefore = input->Gamepads();
    // Tested before the key loop, so Escape cancels and cannot be bound from this page. A pad
    // press in the same frame wins over it.
    if (!pressed && input->GetKeyDown(engine::Key::Escape)) {
        listening.reset();
        cancelFrame = GetRuntime().clock.frameCount;
        Say("");
        Refresh();
        return;
    }
    for (size_t k = 1; k < engine::KeyCount && !pressed; ++k) {
        auto key = static_cast<engine::Key>(k);
        if (!input->GetKeyDown(key)) continue;
        pressed = true;
        result = RebindKey(actions, Prefs(GetRuntime()), action, key);
        if (result.done) Say(UpperCase(RowOf(action)) + " IS NOW " + UpperCase(std::string(engine::KeyName(key))));
        // Enter and Space also press the focused row: the click of their release is not a new request.
        swallowClick = key == engine::Key::Return || key == engine::Key::Space;
        swallowKey = key;
        // Makes SwallowKeyStillDown watch the key just noted and not the pads.
        swallowPad = false;
    }
    if (!pressed) return;
    // Cleared before the last Refresh, so the row shows its binding again; a success message above
    // was still drawn with the dots in place.
    listening.reset();
    if (!result.done && result.conflict)
        Say("ALREADY USED BY " + UpperCase(result.conflict) + ": NOT CHANGED");
    Refresh();
}

void SettingsPage::TurnSwitch(const char* key) {
    if (Swallowed()) return;
    FlipSwitch(Prefs(GetRuntime()), key);
    Refresh();
    PlayClick();
}

void SettingsPage::ToggleOption(const char* key) {
    if (Swallowed()) return;
    GameOptions(Prefs(GetRuntime())).Toggle(key);
    Refresh();
    PlayClick();
}

void SettingsPage::CycleOption(const char* key, const std::vector<int>& choices) {
    if (Swallowed()) return;
    // Cycle needs its default to be one of the choices, and 100 is in each of the three lists
    // passed here.
    GameOptions(Prefs(GetRuntime())).Cycle(key, choices, 100);
    Refresh();
    PlayClick();
}

void SettingsPage::TurnMusic() {
    // Asks for itself and does not go through TurnSwitch, because the music must also change at
    // once and a second question would find the swallow used up.
    if (Swallowed()) return;
    bool on = FlipSwitch(Prefs(GetRuntime()), MusicKey);
    SoundManager::SetMusicVolume(on ? 0.5f : 0);
    // Music that was off when the scene began never started: turning it on starts the scene's track.
    if (SoundManager* sound = SoundManager::Instance; on && sound && sound->musicAudio && !sound->musicAudio->IsPlaying()) {
        // Looping before the start, so the device repeats the track itself with no gap at its seam.
        sound->musicAudio->loop = true;
        SoundManager::PlayMusic(sound->musicsGame, sound->musicsGameVolume);
        // Set again because PlayMusic was given the track's own volume; the music thus ends at the
        // same 0.5 as when it was already playing.
        SoundManager::SetMusicVolume(0.5f);
    }
    Refresh();
    PlayClick();
}

void SettingsPage::TurnSound() { TurnSwitch(SoundKey); }
void SettingsPage::TurnVibration() { TurnSwitch(VibrationKey); }

void SettingsPage::ToggleFullscreen() {
    if (Swallowed()) return;
    bool on = GameOptions(Prefs(GetRuntime())).Toggle(GameOptions::FullscreenKey);
    // Without a window renderer only the stored setting changes.
    if (auto* window = dynamic_cast<engine::WindowRenderer*>(GetRuntime().renderer)) window->SetFullscreen(on);
    Refresh();
    PlayClick();
}

void SettingsPage::CycleControlsSize() { CycleOption(GameOptions::ControlsSizeKey, GameOptions::ControlsSizes()); }
void SettingsPage::CycleControlsOpacity() { CycleOption(GameOptions::ControlsOpacityKey, GameOptions::ControlsOpacities()); }
void SettingsPage::CycleGameSpeed() { CycleOption(GameOptions::GameSpeedKey, GameOptions::GameSpeeds()); }
void SettingsPage::ToggleInvincible() { ToggleOption(GameOptions::InvincibleKey); }
void SettingsPage::ToggleExtraJump() { ToggleOption(GameOptions::ExtraJumpKey); }
void SettingsPage::ToggleSpeedrunTimer() { ToggleOption(GameOptions::SpeedrunTimerKey); }
void SettingsPage::ToggleGhost() { ToggleOption(GameOptions::GhostKey); }

void SettingsPage::ResetDefaults() {
    if (Swallowed()) return;
    // Covers the store and the action table. The music volume and the window hold their own state,
    // so the lines below set them separately.
    GameOptions(Prefs(GetRuntime())).ResetToDefaults(InputActions::Of(GetRuntime()));
    SoundManager::SetMusicVolume(0.5f);
    if (auto* window = dynamic_cast<engine::WindowRenderer*>(GetRuntime().renderer)) window->SetFullscreen(false);
    Say("EVERY SETTING IS BACK TO ITS DEFAULT");
    Refresh();
    PlayClick();
}

void SettingsPage::Refresh() {
    SetValue("Music", OnOff(SwitchOn(Prefs(GetRuntime()), MusicKey)));
    SetValue("Sound", OnOff(SwitchOn(Prefs(GetRuntime()), SoundKey)));
    SetValue("Vibration", OnOff(SwitchOn(Prefs(GetRuntime()), VibrationKey)));
    SetValue("Screen", GameOptions(Prefs(GetRuntime())).Fullscreen() ? "FULLSCREEN" : "WINDOW");
    SetValue("ControlsSize", Percent(GameOptions(Prefs(GetRuntime())).ControlsSizePercent()));
    SetValue("ControlsOpacity", Percent(GameOptions(Prefs(GetRuntime())).ControlsOpacityPercent()));
    SetValue("GameSpeed", Percent(GameOptions(Prefs(GetRuntime())).GameSpeedPercent()));
    SetValue("Invincible", OnOff(GameOptions(Prefs(GetRuntime())).Invincible()));
    SetValue("ExtraJump", OnOff(GameOptions(Prefs(GetRuntime())).ExtraJump()));
    SetValue("Timer", OnOff(GameOptions(Prefs(GetRuntime())).SpeedrunTimer()));
    SetValue("Ghost", OnOff(GameOptions(Prefs(GetRuntime())).Ghost()));
    // With no action waiting, the comparison with the empty optional is false for each entry and
    // all rows show their bindings.
    for (const ActionEntry& e : InputActions::Of(GetRuntime()).Entries())
        SetValue(RowOf(e.action), listening == e.action ? "..." : DescribeBinding(e.binding));
}

void SettingsPage::SetValue(const char* row, const std::string& value) {
    if (!rows) return;
    // The row "Music" is looked up as "Music/Value" under rows. A missing label or text is skipped
    // silently, so the names used here must match the layout.
    if (SceneObject* label = rows->Find(std::string(row) + "/Value"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = value;
}

void SettingsPage::Say(const std::string& text) {
    if (message) message->text = text;
    // Keeps the waiting row's dots current. Refresh does not call Say, so the two cannot loop.
    if (listening) Refresh();
}

void SettingsPage::PlayClick() const {
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundClick);
}

}  // namespace game
