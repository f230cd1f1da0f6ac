/*
 * Runs the main menu: its pages, the welcome panel, the daily reward countdown, the coin offer for
 * watching a video and the seven-day gift calendar. Start puts the pages in their first state,
 * saves the current time and sets up the rest from saved preferences; after that the handlers
 * exposed by Describe change pages and saved values. Timed work runs in sequences, while reward
 * claims and advertisement results arrive through subscriptions that hold this object and so must
 * end with it.
 */
#include "game/menu/MainMenuHomeScene.h"

#include "engine/input/InputState.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/services/Device.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/ads/AdsManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/core/SoundManager.h"
#include "game/menu/LoadingSreen.h"
#include "game/rewards/DailyRewards.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

namespace {

void SetInteractable(engine::Button* button, bool value) {
    if (button) button->interactable = value;
}

void ShowObjectOf(Component* component, bool visible) {
    if (component) component->GameObject().SetActive(visible);
}

void SetText(engine::Text* label, const char* text) {
    if (label) label->text = text;
}

// Moves an interface element (or a plain object) vertically to the height of `destination` in one second
// with the out-bounce ease; `then` runs when it arrives. Interface elements are placed by their anchored
// position, so the destination is read the same way (the two share a parent and anchors).
void MoveToHeightOf(SceneObject& object, SceneObject* destination, std::function<void()> then) {
    // The anchored path needs a RectTransform on both sides; if either lacks one, the world height
    // of the destination is used instead.
    auto* rect = object.GetComponent<engine::RectTransform>();
    auto* target = destination ? destination->GetComponent<engine::RectTransform>() : nullptr;
    engine::TweenHandle tween;
    if (rect && target) {
        tween = engine::Tween::To(
            object, [rect] { return rect->anchoredPosition.y; }, [rect](float y) { rect->anchoredPosition.y = y; },
            target->anchoredPosition.y, 1);
    } else if (destination) {
        tween = engine::Tween::MoveY(object.GetTransform(), destination->GetTransform().Position().y, 1);
    } else {
        // Without a destination nothing moves, but the follow-up still runs, so a title with no
        // target set does not keep the play button from pulsing.
        if (then) then();
        return;
    }
    tween.SetEase(engine::Ease::OutBounce);
    if (then) tween.OnComplete(std::move(then));
}

}  // namespace

void MainMenuHomeScene::Awake() {
    Instance = this;
    // Describe does not expose this field, so unless code has set it the manager is looked up in
    // the scene. PlayClick and the reward sounds stay silent when none is found.
    if (!soundManager) soundManager = FindObjectOfType<SoundManager>();
    // Closing the reward calendar after a claim: the countdown starts again and the welcome panel goes.
    rewardClameToken = DailyRewards::SubscribeRewardClame([this] {
        // The claim flag is tested because the panel should go, and the countdown restart, only
        // when a reward was really claimed.
        if (isDailyRewardClamed) UpdateUIAfterRewardGranted();
    });
}

void MainMenuHomeScene::Start() {
    Show(StartMenu, true);
    Show(WorldsChoose, false);
    Show(LevelsChoose, false);
    // The overlay registers itself and hides its own object at once, ready for LoadingSreen::Show().
    Show(LoadingScreen, true);
    Show(CharacterChoose, false);
    Show(shop, false);
    Show(gameExitPanel, false);
    Show(noVideoAdsPanel, false);
    AnimateTitle(true);
    if (AdController::instance) AdController::instance->RequestAndLoadRewardedAd();

    // The moment the menu scene started; a countdown not measured from a claim measures from here.
    Prefs(GetRuntime()).SetString(RemainingTimeKey, GetRuntime().dateTime.Now().ToIso());
    // What this scene shows on arrival: the welcome panel (once per run), the gift calendar's day and
    // the countdown to the next daily reward.
    ShowWelcomeScreen();
    // The order matters here: this call may move the calendar to a new day and save it, and
    // ShowTodaysOffer reads that saved day. The countdown likewise reads the start time saved
    // above.
    timeCalculation();
    ShowTodaysOffer();
    StartRewardCountdown();
}

void MainMenuHomeScene::Update() { ShowGameExitPanel(); }

void MainMenuHomeScene::OnDestroy() {
    // Leaving the scene or quitting: remember when.
    Prefs(GetRuntime()).SetString(RemainingTimeKey, GetRuntime().dateTime.Now().ToIso());
    // The callback holds a pointer to this object, so a result arriving after the scene is gone
    // must not reach it. A token of 0 means that no result is awaited.
    if (adResultToken) AdsManager::UnsubscribeAdResult(adResultToken);
    DailyRewards::UnsubscribeRewardClame(rewardClameToken);
    // Cleared only while it still points here, so a menu that has registered since keeps its
    // place.
    if (Instance == this) Instance = nullptr;
}

void MainMenuHomeScene::Describe(Describer& d) {
    d.Field("StartMenu", StartMenu)
        .Field("WorldsChoose", WorldsChoose)
        .Field("LoadingScreen", LoadingScreen)
        .Field("LevelsChoose", LevelsChoose)
        .Field("CharacterChoose", CharacterChoose)
        .Field("WorldLevel", WorldLevel)
        .Field("gameExitPanel", gameExitPanel)
        .Field("clamBtn", clamBtn)
        .Field("btnPlay", btnPlay)
        .Field("dailyRewardPanel", dailyRewardPanel)
        .Field("gameTitleName", gameTitleName)
        .Field("btnHome", btnHome)
        .Field("btnResume", btnResume)
        .Field("txtRewardTitle", txtRewardTitle)
        .Field("txtRewardTitleBack", txtRewardTitleBack)
        .Field("txtRewardTimer", txtRewardTimer)
        .Field("hideOfffer", hideOfffer)
        .Field("noVideoAdsPanel", noVideoAdsPanel)
        .Field("shop", shop)
        .Field("titleDestination", titleDestination)
        .Field("buttonDestination", buttonDestination)
        .Method("OpenWorldChoose", &MainMenuHomeScene::OpenWorldChoose)
        .Method("OpenStartMenu", &MainMenuHomeScene::OpenStartMenu)
        .Method("OpenCharacterChoose", &MainMenuHomeScene::OpenCharacterChoose)
        .Method("OpenShop", &MainMenuHomeScene::OpenShop)
        .Method("OnClickClose", &MainMenuHomeScene::OnClickClose)
        .Method("OnClickWheel", &MainMenuHomeScene::OnClickWheel)
        .Method("OnClickYes", &MainMenuHomeScene::OnClickYes)
        .Method("OnClickNo", &MainMenuHomeScene::OnClickNo)
        .Method("OpenGameExitPanel", &MainMenuHomeScene::OpenGameExitPanel)
        .Method("ShowWelcomeScreen", &MainMenuHomeScene::ShowWelcomeScreen)
        .Method("OnClickHome", &MainMenuHomeScene::OnClickHome)
        .Method("OnClickResume", &MainMenuHomeScene::OnClickResume)
        .Method("UpdateUIAfterRewardGranted", &MainMenuHomeScene::UpdateUIAfterRewardGranted)
        .Method("ShowDealyRewardedPanel", &MainMenuHomeScene::ShowDealyRewardedPanel)
        .Method("OpenDailyRewardPanel", &MainMenuHomeScene::OpenDailyRewardPanel)
        .Method("StartRewardCountdown", &MainMenuHomeScene::StartRewardCountdown)
        .Method("WatchVideoAd", &MainMenuHomeScene::WatchVideoAd)
        .Method("timeCalculation", &MainMenuHomeScene::timeCalculation)
        .Method("OnClickClamp", &MainMenuHomeScene::OnClickClamp)
        .Method("ShowTodaysOffer", &MainMenuHomeScene::ShowTodaysOffer);
}

void MainMenuHomeScene::PlayClick() const {
    if (soundManager) SoundManager::PlaySfx(soundManager->soundClick);
}

// Drops the title to its place and then sets the play button pulsing. The button pulses in both
// cases: with pulsePlayButton true it first travels to its own destination, with false it pulses
// where it stands, as after a claimed reward. Without a title nothing happens, not even the pulse.
void MainMenuHomeScene::AnimateTitle(bool pulsePlayButton) {
    if (!gameTitleName) return;
    // Copied into locals so that the callback, which can run a second later, holds these pointers
    // by value and does not need this component.
    engine::Button* play = btnPlay;
    SceneObject* destination = buttonDestination;
    MoveToHeightOf(*gameTitleName, titleDestination, [play, destination, pulsePlayButton] {
        if (!play) return;
        SceneObject& button = play->GameObject();
        auto pulse = [&button] {
            // The title can be animated again while the button is already pulsing; ending the
            // earlier tween first keeps two scale loops from running on one button.
            engine::Tween::Kill(button.GetTransform());
            engine::Tween::Scale(button.GetTransform(), Vector3{0.8f, 0.8f, 0.8f}, 2)
                .SetEase(engine::Ease::OutElastic)
                .SetLoops(-1, engine::LoopType::Restart);
        };
        if (pulsePlayButton)
            MoveToHeightOf(button, destination, pulse);
        else
            pulse();
    });
}

// Pages.

void MainMenuHomeScene::OpenWorld(int world) {
    Show(LevelsChoose, true);
    // Worlds count from 1 and the list from 0, so world 2 shows entry 1 and hides the others. A
    // number outside the list hides them all.
    for (size_t i = 0; i < WorldLevel.size(); ++i) Show(WorldLevel[i], static_cast<int>(i) == world - 1);
    PlayClick();
}

void MainMenuHomeScene::OpenWorldChoose() {
    Show(StartMenu, false);
    // Hidden and shown again, so that its pages run their activation steps anew.
    Show(WorldsChoose, false);
    Show(WorldsChoose, true);
    Show(LevelsChoose, false);
    PlayClick();
}

void MainMenuHomeScene::OpenStartMenu() {
    Show(StartMenu, true);
    Show(WorldsChoose, false);
    Show(CharacterChoose, false);
    PlayClick();
}

void MainMenuHomeScene::OpenCharacterChoose() {
    Show(StartMenu, false);
    Show(CharacterChoose, true);
    PlayClick();
}

void MainMenuHomeScene::OpenShop() {
    Show(StartMenu, false);
    Show(shop, true);
    PlayClick();
}

void MainMenuHomeScene::OnClickClose() {
    Show(StartMenu, true);
    Show(shop, false);
}

void MainMenuHomeScene::OnClickWheel() { GetRuntime().LoadSceneAsync(WheelSceneIndex); }

void MainMenuHomeScene::OnClickYes() {
    Show(gameExitPanel, false);
    GetRuntime().Quit();
}

void MainMenuHomeScene::OnClickNo() { Show(gameExitPanel, false); }

void MainMenuHomeScene::OpenGameExitPanel() {
    Show(gameExitPanel, true);
    PlayClick();
}

void MainMenuHomeScene::ShowGameExitPanel() {
    const engine::Device* device = GetRuntime().device;
    const engine::InputState* input = GetRuntime().input;
    // The Escape key opens the exit panel only on Android; on other platforms, or without an input
    // state, this does nothing.
    if (!device || !device->IsAndroid() || !input) return;
    if (input->GetKeyDown(engine::Key::Escape)) Show(gameExitPanel, true);
}

// The welcome panel.

void MainMenuHomeScene::ShowWelcomeScreen() {
    // Two values decide: the saved one tells a first visit (0) from a later one (1), and the
    // static flag keeps the panel from opening again in the same run. Any other saved value opens
    // nothing.
    int shown = Prefs(GetRuntime()).GetInt(IsWelcomeScreenShownKey, 0);
    if (shown == 0 && isAlreadyDailyRewardShown == 0) {
        SetText(txtRewardTitle, "Welcome");
        ShowObjectOf(txtRewardTitle, true);
        Show(dailyRewardPanel, true);
        ShowObjectOf(btnHome, true);
        ShowObjectOf(btnResume, false);
        ShowObjectOf(txtRewardTitleBack, false);
    } else if (shown == 1 && isAlreadyDailyRewardShown == 0) {
        SetText(txtRewardTitleBack, "Welcome Back");
        ShowObjectOf(txtRewardTitleBack, true);
        Show(dailyRewardPanel, true);
        ShowObjectOf(btnHome, false);
        ShowObjectOf(btnResume, true);
        ShowObjectOf(txtRewardTitle, false);
    }
}

void MainMenuHomeScene::OnClickHome() {
    // Saved, so that the next run takes the "Welcome Back" branch; the static flag below covers
    // the rest of this run.
    Prefs(GetRuntime()).SetInt(IsWelcomeScreenShownKey, 1);
    isAlreadyDailyRewardShown = 1;
    Show(dailyRewardPanel, false);
}

void MainMenuHomeScene::OnClickResume() {
    isAlreadyDailyRewardShown = 1;
    // Shown before Follow, because Follow hides the overlay again when the load could not start.
    // In the opposite order it would stay over a menu that remains.
    LoadingSreen::Show();
    LoadingSreen::Follow(GetRuntime().LoadSceneAsync(GlobalValue::lastLevelPlayed));
}

void MainMenuHomeScene::OpenDailyRewardPanel() {
    SetText(txtRewardTitle, "Daily Gifts");
    ShowObjectOf(txtRewardTitle, true);
    ShowObjectOf(txtRewardTitleBack, false);
    ShowObjectOf(btnHome, true);
    ShowObjectOf(btnResume, false);
    Show(dailyRewardPanel, true);
    PlayClick();
}

// Restarts the countdown before closing the panel, so the new length is taken from the claim. It
// runs from the claim subscription and is also exposed as a handler.
void MainMenuHomeScene::UpdateUIAfterRewardGranted() {
    StartRewardCountdown();
    Show(dailyRewardPanel, false);
    AnimateTitle(false);
}

void MainMenuHomeScene::ShowDealyRewardedPanel() { StartSequence(ShowDealyRewardedPanelCo()); }

Sequence MainMenuHomeScene::ShowDealyRewardedPanelCo() {
    co_await Wait(1);
    Show(dailyRewardPanel, true);
}

// The countdown to the next daily reward.

void MainMenuHomeScene::StartRewardCountdown() {
    auto& prefs = Prefs(GetRuntime());
    auto next = engine::LocalDateTime::Parse(prefs.GetString(TommorowKey, ""));
    // After a claim the time is measured from the saved claim moment, otherwise from the moment
    // this menu started. With 12:00 as the next reward and 9:30 as the start, the length is 9000
    // seconds.
    auto from = engine::LocalDateTime::Parse(prefs.GetString(isDailyRewardClamed ? TodayKey : RemainingTimeKey, ""));
    // A date-time never written (or not readable) keeps the previous length: 0 in a fresh scene, so the
    // countdown ends at once and the daily reward is claimable.
    if (next && from) {
        tomorrow = *next;
        today = *from;
        totalSeconds = tomorrow - today;
    }
    // Two countdowns at once would both write the label and the saved time, so the running one is
    // stopped first.
    if (countdown) StopSequence(countdown);
    countdown = StartSequence(RewardCountdownCo(totalSeconds));
}

std::string MainMenuHomeScene::CountdownText(double seconds) {
    auto whole = static_cast<long long>(std::floor(seconds));
    // Parts are not padded with zeros and whole days are dropped: 9000 seconds give "2:30:0" and
    // 90000 give "1:0:0".
    return fmt::format("{}:{}:{}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

Sequence MainMenuHomeScene::RewardCountdownCo(double secondsLeft) {
    while (secondsLeft > 0) {
        // Made before the wait, so the label shows the time as it was a second earlier than the
        // value saved below. From 3 seconds the label reads 3, 2, 1 while 2, 1, 0 are saved.
        std::string text = CountdownText(secondsLeft);
        co_await Wait(1);
        secondsLeft -= 1;
        Prefs(GetRuntime()).SetFloat(IsGameStartedKey, static_cast<float>(secondsLeft));
        if (txtRewardTimer) {
            txtRewardTimer->text = text;
            // The label stays shown while the countdown runs: the player reads the time left on it.
            txtRewardTimer->GameObject().SetActive(true);
        }
    }
    // Reached straight away when the length is zero or negative, since the loop is then skipped.
    isRewardClamApplicable = true;
    countdown = 0;
}

// The coin offer.

void MainMenuHomeScene::WatchVideoAd() {
    // A second click before the result arrives replaces the earlier subscription; with both in
    // place one result would be paid twice.
    if (adResultToken) AdsManager::UnsubscribeAdResult(adResultToken);
    // Subscribed before the advertisement is shown, so that even a result reported during that
    // call is heard.
    adResultToken = AdsManager::SubscribeAdResult([this](bool isSuccess, int rewarded) { OnAdResult(isSuccess, rewarded); });
    if (AdController::instance) AdController::instance->ShowRewardedAd(0);
}

void MainMenuHomeScene::OnAdResult(bool /*isSuccess*/, int rewarded) {
    // Each click waits for one result only. Zeroing the token tells OnDestroy and the next click
    // that nothing is left to unsubscribe.
    AdsManager::UnsubscribeAdResult(adResultToken);
    adResultToken = 0;
    // The reward is paid whatever the result says (a failed advertisement reports 0).
    GlobalValue::SetSavedCoins(GetRuntime(), GlobalValue::SavedCoins(GetRuntime()) + rewarded);
    if (soundManager) SoundManager::PlaySfx(soundManager->soundReward);
    // Asks for the next advertisement now, so that one can be loading before the player clicks
    // again.
    if (AdController::instance) AdController::instance->RequestAndLoadRewardedAd();
}

// The seven-day gift calendar.

void MainMenuHomeScene::timeCalculation() {
    // Compares the day of the month, as text, with the one saved at the last change. A match keeps
    // the calendar where it is, and a difference moves it on by a single day however long the
    // player was away.
    auto& prefs = Prefs(GetRuntime());
    std::string todayText = std::to_string(GetRuntime().dateTime.Now().Day());
    std::string lastDate = prefs.GetString(LastDateKey, "");
    if (todayText == lastDate) {
        // The claim is saved, so reopening the menu on the same day leaves the button disabled.
        SetInteractable(clamBtn, prefs.GetInt(IsClampRequestKey, 0) != 1);
        return;
    }
    // A new day: the calendar moves on one day from the day stored, round the seven days; the very first
    // day counted is day 0.
    int day = 0;
    if (!lastDate.empty()) {
        int stored = prefs.GetInt(DayKey, 0);
        // Day 2 becomes 3 and day 6 goes back to 0; a saved value outside 0 to 6 also restarts at
        // 0.
        day = stored >= 0 && stored < CalendarDays ? (stored + 1) % CalendarDays : 0;
    }
    // Saving the day text makes later calls on this day take the early return above, so the
    // calendar moves once. The claim mark is cleared with it because the new day has its own gift.
    prefs.SetString(LastDateKey, todayText);
    prefs.SetInt(IsClampRequestKey, 0);
    prefs.SetInt(DayKey, day);
    // Counted from 1, while the saved day counts from 0.
    presentDay = day + 1;
    SetInteractable(clamBtn, true);
}

void MainMenuHomeScene::OnClickClamp() { StartSequence(OnClickClamReward()); }

Sequence MainMenuHomeScene::OnClickClamReward() {
    // The button is disabled and the claim saved before the wait, so a second click during that
    // second cannot earn the gift again.
    SetInteractable(clamBtn, false);
    Prefs(GetRuntime()).SetInt(IsClampRequestKey, 1);
    // Read before the wait, so the gift belongs to the day on which the button was pressed.
    int day = Prefs(GetRuntime()).GetInt(DayKey, 0);
    if (day < 0 || day >= CalendarDays) co_return;
    co_await Wait(1);
    GrantGift(GetRuntime(), day);
    if (soundManager) SoundManager::PlaySfx(soundManager->soundReward);
}

// Adds the gift of a day from 0 to 6 to the saved totals and returns true; any other day changes
// nothing and returns false.
bool MainMenuHomeScene::GrantGift(engine::Runtime& runtime, int day) {
    struct Gift {
        int coins, bullets, lives;
    };
    // Columns are coins, bullets and lives, one row per day: day 2 gives 50 bullets, day 3 one
    // life, and day 6 both 300 coins and 50 bullets.
    static constexpr Gift gifts[CalendarDays] = {{200, 0, 0}, {300, 0, 0}, {0, 50, 0}, {0, 0, 1},
                                                 {200, 0, 0}, {300, 0, 0}, {300, 50, 0}};
    if (day < 0 || day >= CalendarDays) return false;
    const Gift& gift = gifts[day];
    auto& prefs = Prefs(runtime);
    if (gift.coins) GlobalValue::SetSavedCoins(runtime, GlobalValue::SavedCoins(runtime) + gift.coins);
    // A total never saved counts as 3, so a first gift of 50 bullets stores 53. Lives below start
    // from 3 in the same way.
    if (gift.bullets) prefs.SetInt(GlobalValue::Bullets, prefs.GetInt(GlobalValue::Bullets, 3) + gift.bullets);
    if (gift.lives) prefs.SetInt(GlobalValue::Lives, prefs.GetInt(GlobalValue::Lives, 3) + gift.lives);
    return true;
}

// Enables the entry whose index equals the day and disables the others; a day beyond the list
// disables them all.
void MainMenuHomeScene::TodaysOffer(int currentDay) {
    for (size_t i = 0; i < hideOfffer.size(); ++i)
        if (hideOfffer[i]) hideOfffer[i]->SetEnabled(static_cast<int>(i) == currentDay);
}

void MainMenuHomeScene::ShowTodaysOffer() { TodaysOffer(Prefs(GetRuntime()).GetInt(DayKey, 0)); }

// Puts both flags back to their state at the start of a run, so that the welcome panel can open
// again and the countdown is measured from the menu's start.
void MainMenuHomeScene::ResetRunState() {
    isAlreadyDailyRewardShown = 0;
    isDailyRewardClamed = false;
}

}  // namespace game
