#pragma once
// The controller of the main menu scene: animates the title and the play button in, switches between the
// start menu, the world page, the level pages, the character page and the shop, shows the welcome panel,
// runs the countdown to the next daily reward and a seven-day gift calendar of its own, offers coins for a
// rewarded advertisement, opens the fortune wheel and asks before quitting.
#include "engine/scene/Scheduler.h"
#include "engine/services/LocalDateTime.h"
#include "game/common/EngineTypes.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SoundManager;

class MainMenuHomeScene : public Component {
public:
    static inline MainMenuHomeScene* Instance = nullptr;
    /// 1 once the welcome panel was dealt with in this run (the fortune wheel's close sets it too).
    static inline int isAlreadyDailyRewardShown = 0;
    /// True once a daily reward was claimed in this run.
    static inline bool isDailyRewardClamed = false;

    static constexpr const char* IsWelcomeScreenShownKey = "IsWelcomeScreenShown";
    static constexpr const char* TommorowKey = "Tommorow";
    static constexpr const char* TodayKey = "Today";
    static constexpr const char* RemainingTimeKey = "RemainingTime";
    static constexpr const char* IsGameStartedKey = "IsGameStarted";
    static constexpr const char* LastDateKey = "lastDate";
    static constexpr const char* IsClampRequestKey = "IsClampRequest";
    static constexpr const char* DayKey = "Day";
    static constexpr int CalendarDays = 7;
    /// The build index of the fortune wheel scene.
    static constexpr int WheelSceneIndex = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    // Page switches (button handlers; OpenWorld is also called by the world buttons).
    void OpenWorld(int world);
    void OpenWorldChoose();
    void OpenStartMenu();
    void OpenCharacterChoose();
    void OpenShop();
    void OnClickClose();
    void OnClickWheel();
    void OnClickYes();
    void OnClickNo();
    void ShowGameExitPanel();
    /// Asks before quitting: the quit button of the start menu.
    void OpenGameExitPanel();

    // The welcome / daily-reward panel.
    void ShowWelcomeScreen();
    void OnClickHome();
    void OnClickResume();
    void UpdateUIAfterRewardGranted();
    void ShowDealyRewardedPanel();
    Sequence ShowDealyRewardedPanelCo();
    /// Opens the panel at once from the start menu's gift button, with the home exit to close it.
    void OpenDailyRewardPanel();

    /// (Re)starts the countdown to the next daily reward from the stored date-times.
    void StartRewardCountdown();
    Sequence RewardCountdownCo(double secondsLeft);
    /// The countdown's text for a number of seconds: hours of the day (0 to 23), minutes, seconds, unpadded.
    static std::string CountdownText(double seconds);

    // Coin offer for a rewarded advertisement.
    void WatchVideoAd();
    void OnAdResult(bool isSuccess, int rewarded);

    // The seven-day gift calendar.
    void timeCalculation();
    void OnClickClamp();
    Sequence OnClickClamReward();
    void TodaysOffer(int currentDay);
    /// Marks the stored day ("Day") on the calendar.
    void ShowTodaysOffer();
    /// Adds the gift of a calendar day (0 to 6) to the stored counts; false for any other day.
    static bool GrantGift(engine::Runtime& runtime, int day);

    /// Back to the values of a fresh launch (tests).
    static void ResetRunState();

    SceneObject* StartMenu = nullptr;
    SceneObject* WorldsChoose = nullptr;
    SceneObject* LoadingScreen = nullptr;
    SceneObject* LevelsChoose = nullptr;
    SceneObject* CharacterChoose = nullptr;
    std::vector<SceneObject*> WorldLevel;
    SceneObject* gameExitPanel = nullptr;
    SoundManager* soundManager = nullptr;
    engine::Button* clamBtn = nullptr;
    engine::Button* btnPlay = nullptr;
    bool isRewardClamApplicable = false;
    SceneObject* dailyRewardPanel = nullptr;
    SceneObject* gameTitleName = nullptr;
    engine::Button* btnHome = nullptr;
    engine::Button* btnResume = nullptr;
    engine::Text* txtRewardTitle = nullptr;
    engine::Text* txtRewardTitleBack = nullptr;
    engine::Text* txtRewardTimer = nullptr;
    std::vector<engine::Image*> hideOfffer;
    int presentDay = 0;
    SceneObject* noVideoAdsPanel = nullptr;
    SceneObject* shop = nullptr;
    SceneObject* titleDestination = nullptr;
    SceneObject* buttonDestination = nullptr;
    engine::LocalDateTime tomorrow, today;
    double totalSeconds = 0;

private:
    void PlayClick() const;
    void AnimateTitle(bool pulsePlayButton);
    static void Show(SceneObject* object, bool visible) {
        if (object) object->SetActive(visible);
    }
    engine::SequenceId countdown = 0;
    int adResultToken = 0;
    int rewardClameToken = 0;
};

}  // namespace game
