// The main menu drawn offscreen, one picture per page: each page puts its parts on screen over the menu's
// meadow. Set SKIPJACK_SCREENSHOT_DIR to keep the pictures (docs/screenshots/mainmenu-*.png).
#include "tests/game/menu/MenuHomeFixture.h"

#include "game/menu/LoadingSreen.h"
#include "game/menu/MainMenuHelper.h"
#include "game/menu/NotEnoughCoins.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace menuhome {
namespace {

// Draws the menu's pages offscreen, saves a picture of each and measures whether the expected
// parts really reach the screen. The measure is a comparison: Contribution takes the last frame,
// hides one object, draws again and averages the difference inside an area. A page therefore has
// to be open, settled and drawn before it is measured. Limits are set by how much of the area the
// object can be expected to change.
class MainMenuScreenshot : public MenuHomeFixture {
protected:
    /// Mean difference per channel (0..255) inside `area` between the last frame and one drawn with
    /// `object` hidden: what the object itself put there.
    float Contribution(const std::string& object, const std::string& area) {
        engine::Rect r = Find(area)->GetComponent<engine::RectTransform>()->ScreenRect();
        // These are the pixels of the last frame drawn, so a caller has to call DrawFrame after
        // changing the page and before measuring.
        std::vector<uint32_t> with = renderer->ReadPixels();
        Find(object)->SetActive(false);
        DrawFrame();
        std::vector<uint32_t> without = renderer->ReadPixels();
        // Shown and drawn again, so that the next call starts from the complete picture.
        Find(object)->SetActive(true);
        DrawFrame();
        int w = int(renderer->ScreenSize().x), h = int(renderer->ScreenSize().y);
        double sum = 0;
        long n = 0;
        // The area is cut to the screen, as a rectangle reaching past an edge would index outside
        // the pixel vectors.
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.y + r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.x + r.width)); ++x, ++n) {
                uint32_t a = with[size_t(y) * size_t(w) + size_t(x)], b = without[size_t(y) * size_t(w) + size_t(x)];
                // Three of a pixel's four bytes are compared and the top one is left out. A pixel
                // whose channels differ by 30, 0 and 0 adds 30, a mean of 10 after the division by
                // 3.
                for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
            }
        // An area wholly off screen has no pixels and gives 0, which fails the checks that ask for
        // more than a limit.
        return n ? float(sum / (3.0 * double(n))) : 0;
    }
    void Save(const std::string& page) {
        const char* dir = std::getenv("SKIPJACK_SCREENSHOT_DIR");
        std::string folder = dir ? dir : (std::filesystem::temp_directory_path() / "skipjack-menu-shots").string();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::SaveScreenshot(*rt, folder + "/mainmenu-" + page + ".png"));
    }
    /// The menu with the welcome dealt with and the title and play button in place.
    void Home() {
        Load(Morning, true);
        DismissWelcome();
        // Long enough for both moves, which end after about 2.1 seconds.
        Seconds(2.2f);
        DrawFrame();
    }
};

// The mean change per channel, out of 255, that an object has to exceed to count as drawn.
constexpr float MenuDrawn = 12;

TEST_F(MainMenuScreenshot, TheStartMenuShowsTitlePlayCoinsSwitchesAndItsButtons) {
    Home();
    Save("home");
    for (const char* part : {"StartMenu/Title", "StartMenu/Play", "StartMenu/Coins", "StartMenu/Music",
                             "StartMenu/Sound", "StartMenu/Vibration", "StartMenu/Help", "StartMenu/Gift",
                             "StartMenu/Shop", "StartMenu/Characters", "StartMenu/Wheel", "StartMenu/Quit",
                             "StartMenu/News", "StartMenu/Community", "StartMenu/CoinOffer"})
        EXPECT_GT(Contribution(part, part), MenuDrawn) << part;
    // Touch targets of 96 reference pixels or more on every button of the page.
    std::vector<engine::Button*> buttons;
    Find("StartMenu")->GetComponentsInChildren(buttons);
    for (auto* button : buttons) {
        engine::Vector2 size = button->GameObject().GetComponent<engine::RectTransform>()->Size();
        // The shorter side decides, so a wide but flat button fails.
        EXPECT_GE(std::min(size.x, size.y), 96) << button->GameObject().name;
    }
}

TEST_F(MainMenuScreenshot, TheWelcomePanelCoversTheMenuWithTheCalendarAndItsButtons) {
    Load(Morning, true);
    Seconds(1);
    DrawFrame();
    Save("welcome");
    EXPECT_GT(Contribution("DailyReward", "StartMenu"), MenuDrawn) << "the shade covers the start menu";
    // The ring is measured over the whole day cell, where it need change only a part, hence the
    // far lower limit.
    EXPECT_GT(Contribution("DailyReward/Panel/Calendar/Day1/Today", "DailyReward/Panel/Calendar/Day1"), 2)
        << "today's ring";
    for (const char* part : {"DailyReward/Panel/Calendar/Day4",
                             "DailyReward/Panel/Claim", "DailyReward/Panel/Home", "DailyReward/Panel/CoinOffer",
                             "DailyReward/Panel/Calendar/Day7"})
        EXPECT_GT(Contribution(part, part), MenuDrawn) << part;
}

TEST_F(MainMenuScreenshot, EveryOtherPageOfTheMenu) {
    // The welcome back with its countdown.
    settings->SetInt("IsWelcomeScreenShown", 1);
    // From the 08:00 start this is 5 hours and 20 minutes, so the label has a time to show.
    settings->SetString("Tommorow", "2026-12-24T13:20:00");
    Load(Morning, true);
    Seconds(2.2f);
    DrawFrame();
    Save("welcome-back");
    EXPECT_GT(Contribution("DailyReward/Panel/Timer/Value", "DailyReward/Panel/Timer"), 4) << "the time left shows";
    // Closes the welcome panel, which would otherwise lie over the pages that follow.
    home->OnClickHome();
    struct Page {
        const char* name;
        const char* shown;  // the object that draws the page
        std::function<void()> open, close;
    };
    // Each close undoes its open, back to the start menu, because the pages share one scene and
    // the next begins where the last ended. Levels and not-enough-coins open two layers and so
    // close two.
    const Page pages[] = {
        {"worlds", "WorldsChoose", [&] { home->OpenWorldChoose(); }, [&] { home->OpenStartMenu(); }},
        {"levels", "LevelsChoose/World1", [&] { home->OpenWorldChoose(); home->OpenWorld(1); }, [&] { home->OpenWorldChoose(); home->OpenStartMenu(); }},
        {"characters", "CharacterChoose", [&] { home->OpenCharacterChoose(); }, [&] { home->OpenStartMenu(); }},
        {"shop", "Shop", [&] { home->OpenShop(); }, [&] { home->OnClickClose(); }},
        {"not-enough-coins", "NotEnoughCoins/Panel", [&] { home->OpenShop(); game::NotEnoughCoins::Instance->ShowUp(); },
         [&] { game::NotEnoughCoins::Instance->Close(); home->OnClickClose(); }},
        {"help", "Help/Overlay", [&] { Find("Help")->GetComponent<game::MainMenuHelper>()->ShowHelper(); },
         [&] { Find("Help")->GetComponent<game::MainMenuHelper>()->HideHelper(); }},
        {"quit", "GameExit", [&] { home->OpenGameExitPanel(); }, [&] { home->OnClickNo(); }},
        {"no-video", "NoVideoAds/Panel", [&] { home->WatchVideoAd(); }, [&] { Find("NoVideoAds/Panel")->SetActive(false); }},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        page.open();
        Frames(2);
        DrawFrame();
        Save(page.name);
        EXPECT_GT(Contribution(page.shown, page.shown), MenuDrawn);
        page.close();
        Frame();
    }
    // Comes last, since nothing here closes the loading screen again.
    game::LoadingSreen::Show();
    Frames(10);
    DrawFrame();
    Save("loading");
}

}  // namespace
}  // namespace menuhome
