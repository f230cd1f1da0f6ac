#pragma once
// The settings page, in the main menu and over the pause screen: the sound, music and vibration switches,
// the window mode, the on-screen controls' size and opacity, the assists, the speedrun timer and the ghost,
// a remapping row for every action and a reset to defaults. Each row is a button whose "Value" label this
// component writes; a remapping row waits for the next key (or pad button) and takes it unless another
// action already uses it. Escape while waiting keeps the binding.
#include "game/common/EngineTypes.h"
#include "game/common/InputActions.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class SettingsPage : public Component {
public:
    void OnEnable() override;
    void Update() override;
    void Describe(Describer& d) override;

    /// Shows the page over `previous`, which it hides until the page closes.
    void Open();
    void Close();

    void TurnMusic();
    void TurnSound();
    void TurnVibration();
    void ToggleFullscreen();
    void CycleControlsSize();
    void CycleControlsOpacity();
    void CycleGameSpeed();
    void ToggleInvincible();
    void ToggleExtraJump();
    void ToggleSpeedrunTimer();
    void ToggleGhost();
    void RebindLeft() { Listen(Action::Left); }
    void RebindRight() { Listen(Action::Right); }
    void RebindDown() { Listen(Action::Down); }
    void RebindJump() { Listen(Action::Jump); }
    void RebindFire() { Listen(Action::Fire); }
    void RebindStrike() { Listen(Action::Strike); }
    void RebindPause() { Listen(Action::Pause); }
    void ResetDefaults();

    /// The screen the page was opened from, shown again on Close.
    SceneObject* previous = nullptr;
    /// Parent of the rows (each a button named after its setting, with a "Value" label).
    SceneObject* rows = nullptr;
    /// One line under the rows: what a remapping row waits for, or why a key was refused.
    engine::Text* message = nullptr;

    /// The action whose row waits for a key, if any.
    std::optional<Action> Listening() const { return listening; }

private:
    void Listen(Action action);
    /// A row's press that flips a stored switch, turns an option on or off, or moves it to its next
    /// choice (100 where none is stored); the row then shows the new value.
    void TurnSwitch(const char* key);
    void ToggleOption(const char* key);
    void CycleOption(const char* key, const std::vector<int>& choices);
    /// Takes this frame's first key or pad button press for the waiting row.
    void Capture();
    void Refresh();
    void SetValue(const char* row, const std::string& value);
    void Say(const std::string& text);
    void PlayClick() const;
    /// A row's click that comes from the press of the key just taken is not a new request.
    bool Swallowed();

    /// The press that was just taken is still down (or went up this frame).
    bool SwallowKeyStillDown() const;

    std::optional<Action> listening;
    engine::Key swallowKey = engine::Key::None;  ///< with swallowPad: the press whose click is swallowed
    bool swallowPad = false;
    long cancelFrame = -1;  ///< the frame whose Escape cancelled a remapping: its back action is not a close
    std::vector<engine::Gamepad> padsBefore;  ///< pad buttons as they were, for the presses of this frame
    bool swallowClick = false;
};

}  // namespace game
