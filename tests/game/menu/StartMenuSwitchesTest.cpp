// The start menu's sound, music and vibration switches and its links.
#include "tests/game/menu/MenuHomeFixture.h"

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/ui/Image.h"
#include "game/core/SoundManager.h"
#include "game/menu/MainMenu_StartMenu.h"

namespace menuhome {
namespace {

// The tests load the home menu, dismiss the welcome and press the switches, then check the stored
// key, the label, the icon and the recorded sounds. The stored values run against their key names:
// 0 means on and anything else means off. A click follows the state after the press, so switching
// effects off is silent and switching them on is heard.
class StartMenuSwitches : public MenuHomeFixture {
protected:
    game::MainMenu_StartMenu& Start() { return *Find("StartMenu")->GetComponent<game::MainMenu_StartMenu>(); }
};

TEST_F(StartMenuSwitches, EachSwitchStoresOneForOffAndShowsItsState) {
    Load();
    DismissWelcome();
    struct Case {
        const char* button;
        const char* key;
        const char* onText;
        const char* offText;
    };
    const Case cases[] = {{"Sound", "IsSoundSFXEnabled", "SOUND ON", "SOUND OFF"},
                          {"Music", "IsMusicSFXEnabled", "MUSIC ON", "MUSIC OFF"},
                          {"Vibration", "IsVibrationEnabled", "VIBRATION ON", "VIBRATION OFF"}};
    // Taken from the component, so the test follows the authored colour instead of repeating it.
    const engine::Color gold = Start().txtColor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::string path = std::string("StartMenu/") + c.button;
        engine::Text* label = Label(path + "/Label");
        auto* image = Find(path + "/Icon")->GetComponent<engine::Image>();
        // Kept before the first tap, as the later checks compare the icon with it in both states.
        const engine::Sprite* onSprite = image->sprite;
        EXPECT_EQ(label->text, c.onText);
        EXPECT_TRUE(label->gradient);
        EXPECT_EQ(label->color, gold);
        Tap(path);
        // The fallback is the opposite of the expected value here and after the second tap, so a
        // key that was never written cannot pass.
        EXPECT_EQ(settings->GetInt(c.key, 0), 1);
        EXPECT_EQ(label->text, c.offText);
        EXPECT_FALSE(label->gradient);
        EXPECT_EQ(label->color, engine::Color::White());
        EXPECT_NE(image->sprite, onSprite);
        Tap(path);
        EXPECT_EQ(settings->GetInt(c.key, 1), 0);
        EXPECT_EQ(label->text, c.onText);
        EXPECT_EQ(image->sprite, onSprite);
        settings->SetInt(c.key, 7);  // any value but 0 reads as off, and flips to on
        // The store was changed without a tap, so the switches have to be shown again before the
        // label is read.
        Start().ShowSwitches();
        EXPECT_EQ(label->text, c.offText);
        Tap(path);
        EXPECT_EQ(settings->GetInt(c.key, 1), 0);
    }
}

TEST_F(StartMenuSwitches, MusicSetsTheVolumeAndTheClickFollowsTheSoundSwitch) {
    Load();
    DismissWelcome();
    size_t clicks = Clicks();
    Tap("StartMenu/Music");
    EXPECT_EQ(game::SoundManager::MusicVolume(), 0);
    EXPECT_EQ(Clicks(), clicks + 1) << "its click still sounds while effects are on";
    Tap("StartMenu/Music");
    EXPECT_EQ(game::SoundManager::MusicVolume(), 0.5f);
    Tap("StartMenu/Sound");
    // The second music tap made the second click; this tap added none.
    EXPECT_EQ(Clicks(), clicks + 2) << "turning effects off plays no click";
    Tap("StartMenu/Sound");
    EXPECT_EQ(Clicks(), clicks + 3);
}

TEST_F(StartMenuSwitches, MusicTurnedOnInTheMenuStartsTheMenuTrack) {
    // Stored before the load so that the menu comes up with music off and no track played.
    settings->SetInt("IsMusicSFXEnabled", 1);
    Load();
    DismissWelcome();
    EXPECT_EQ(audio.CountPlays("menu"), 0u);
    Tap("StartMenu/Music");
    EXPECT_EQ(audio.CountPlays("menu"), 1u);
    ASSERT_NE(audio.LastPlay("menu"), nullptr);
    EXPECT_TRUE(audio.LastPlay("menu")->loop) << "the device repeats it itself, with no gap at the seam";
    EXPECT_EQ(game::SoundManager::MusicVolume(), 0.5f);
}

TEST_F(StartMenuSwitches, LinksOpenOnlyOverHttpOrHttps) {
    Load();
    DismissWelcome();
    engine::Device device;
    rt->device = &device;
    engine::LogCapture log;
    // Replaces the scene's link on the loaded component, so the refusal is logged and nothing else
    // in the scene matters.
    Start().twitterLink = "file:///etc/passwd";
    size_t clicks = Clicks();
    Start().OpenTwitter();
    EXPECT_TRUE(log.Contains("refused to open a link that is not http or https"));
    EXPECT_EQ(Clicks(), clicks + 1);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(Start().facebookLink.rfind("https://", 0), 0u) << "the scene's links are https";
}

}  // namespace
}  // namespace menuhome
