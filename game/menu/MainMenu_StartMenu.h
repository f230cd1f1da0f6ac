#pragma once
// The start menu's switches for sound effects, music and vibration, and its two community links. Each
// switch is stored under its key as 0 for on and 1 for off, and shown by its image's sprite and its
// label's text, colour and gradient.
#include "game/common/EngineTypes.h"

#include <string>

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class SoundManager;

class MainMenu_StartMenu : public Component {
public:
    static constexpr const char* SoundKey = "IsSoundSFXEnabled";
    static constexpr const char* MusicKey = "IsMusicSFXEnabled";
    static constexpr const char* VibrationKey = "IsVibrationEnabled";

    void Awake() override;
    void OnEnable() override;
    void Describe(Describer& d) override;

    void TurnMusic();
    void TurnSound();
    void TurnVibration();
    void OpenTwitter();
    void OpenFacebook();

    /// Shows the stored state of the three switches.
    void ShowSwitches();

    std::string facebookLink;
    std::string twitterLink;
    engine::Image* musicImage = nullptr;
    const engine::Sprite* musicOn = nullptr;
    const engine::Sprite* musicOff = nullptr;
    engine::Image* soundImage = nullptr;
    const engine::Sprite* soundOn = nullptr;
    const engine::Sprite* soundOff = nullptr;
    engine::Image* vibrationImage = nullptr;
    const engine::Sprite* vibrationOn = nullptr;
    const engine::Sprite* vibrationOff = nullptr;
    engine::Text* txtMusicOnOff = nullptr;
    engine::Text* txtSoundOnOff = nullptr;
    engine::Text* txtVibrationOnOff = nullptr;
    SoundManager* soundManager = nullptr;
    Color txtColor{1, 235 / 255.0f, 4 / 255.0f, 1};

private:
    /// Flips a stored switch (any non-zero value becomes 0, 0 becomes 1); true when it is now on.
    bool Flip(const char* key);
    void ShowSwitch(const char* key, engine::Image* image, const engine::Sprite* on, const engine::Sprite* off,
                    engine::Text* label, const char* onText, const char* offText) const;
    void PlayClick() const;
    void Open(const std::string& link) const;
};

}  // namespace game
