/*
 * Drives the start menu's three on/off switches and its links. Prefs holds the switch states: a
 * handler flips the stored value, then redraws all three switches from storage, so display and
 * storage cannot drift apart. Music is the one switch that also acts on the sound manager here;
 * the sound and vibration handlers only store their state. Every handler ends with the click
 * sound.
 */
#include "game/menu/MainMenu_StartMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/SpriteField.h"
#include "engine/services/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"

namespace game {

void MainMenu_StartMenu::Awake() {
    // Searches the scene only when no manager was set beforehand.
    if (!soundManager) soundManager = FindObjectOfType<SoundManager>();
}

// Redrawing on each enable picks up values stored while the menu was hidden.
void MainMenu_StartMenu::OnEnable() { ShowSwitches(); }

void MainMenu_StartMenu::Describe(Describer& d) {
    d.Field("facebookLink", facebookLink)
        .Field("twitterLink", twitterLink)
        .Field("musicImage", musicImage)
        .Field("musicOn", musicOn)
        .Field("musicOff", musicOff)
        .Field("soundImage", soundImage)
        .Field("soundOn", soundOn)
        .Field("soundOff", soundOff)
        .Field("vibrationImage", vibrationImage)
        .Field("vibrationOn", vibrationOn)
        .Field("vibrationOff", vibrationOff)
        .Field("txtMusicOnOff", txtMusicOnOff)
        .Field("txtSoundOnOff", txtSoundOnOff)
        .Field("txtVibrationOnOff", txtVibrationOnOff)
        .Field("txtColor", txtColor)
        .Method("TurnMusic", &MainMenu_StartMenu::TurnMusic)
        .Method("TurnSound", &MainMenu_StartMenu::TurnSound)
        .Method("TurnVibration", &MainMenu_StartMenu::TurnVibration)
        .Method("OpenTwitter", &MainMenu_StartMenu::OpenTwitter)
        .Method("OpenFacebook", &MainMenu_StartMenu::OpenFacebook);
}

void MainMenu_StartMenu::ShowSwitches() {
    ShowSwitch(SoundKey, soundImage, soundOn, soundOff, txtSoundOnOff, "SOUND ON", "SOUND OFF");
    ShowSwitch(MusicKey, musicImage, musicOn, musicOff, txtMusicOnOff, "MUSIC ON", "MUSIC OFF");
    ShowSwitch(VibrationKey, vibrationImage, vibrationOn, vibrationOff, txtVibrationOnOff, "VIBRATION ON",
               "VIBRATION OFF");
}

void MainMenu_StartMenu::ShowSwitch(const char* key, engine::Image* image, const engine::Sprite* on,
                                    const engine::Sprite* off, engine::Text* label, const char* onText,
                                    const char* offText) const {
    // A key never stored reads 0, so a switch starts out on.
    bool isOn = Prefs(GetRuntime()).GetInt(key, 0) == 0;
    if (image) image->sprite = isOn ? on : off;
    // Image and label are independent: without a label the sprite has still been updated.
    if (!label) return;
    label->text = isOn ? onText : offText;
    // The authored colour and the gradient belong to the on state; off falls back to plain white
    // without gradient.
    label->color = isOn ? txtColor : Color::White();
    label->gradient = isOn;
}

bool MainMenu_StartMenu::Flip(const char* key) {
    auto& prefs = Prefs(GetRuntime());
    bool wasOn = prefs.GetInt(key, 0) == 0;
    prefs.SetInt(key, wasOn ? 1 : 0);
    // Returns the new state, not the old one: a stored 0 is written as 1 and gives false, a stored
    // 1 is written as 0 and gives true.
    return !wasOn;
}

void MainMenu_StartMenu::TurnSound() {
    Flip(SoundKey);
    ShowSwitches();
    PlayClick();
}

void MainMenu_StartMenu::TurnMusic() {
    bool on = Flip(MusicKey);
    ShowSwitches();
    // Turning music off sets the volume to 0 and makes no stop call; the block below runs only
    // when turning it on finds the source not playing.
    SoundManager::SetMusicVolume(on ? 0.5f : 0);
    // Music that was off when the scene began never started: turning it on starts the scene's track.
    if (SoundManager* sound = SoundManager::Instance; on && sound && sound->musicAudio && !sound->musicAudio->IsPlaying()) {
        // Looping before the start, so the device repeats the track itself with no gap at its seam.
        sound->musicAudio->loop = true;
        // PlayMusic is given the track's own volume, so the switch's level of 0.5 is set once more
        // afterwards.
        SoundManager::PlayMusic(sound->musicsGame, sound->musicsGameVolume);
        SoundManager::SetMusicVolume(0.5f);
    }
    PlayClick();
}

void MainMenu_StartMenu::TurnVibration() {
    Flip(VibrationKey);
    ShowSwitches();
    PlayClick();
}

void MainMenu_StartMenu::OpenTwitter() {
    Open(twitterLink);
    PlayClick();
}

void MainMenu_StartMenu::OpenFacebook() {
    Open(facebookLink);
    PlayClick();
}

// The link is passed on unchanged; without a device nothing is opened.
void MainMenu_StartMenu::Open(const std::string& link) const {
    // The device opens http and https links only, and says so for anything else.
    if (const engine::Device* device = GetRuntime().device) device->OpenUrl(link);
}

void MainMenu_StartMenu::PlayClick() const {
    // The manager found in Awake supplies the clip; without one the handlers still work, silently.
    if (soundManager) SoundManager::PlaySfx(soundManager->soundClick);
}

}  // namespace game
