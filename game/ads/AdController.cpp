/*
 * Runs the game's ads: requests them by format, shows them, and turns the ad service's events into
 * log lines, interface events and rewards. One instance survives scene loads; its Start
 * initialises the service and then requests the banner, interstitial and rewarded ads. Each load
 * carries a listener tagged with a slot, which posts the event to the main thread, where Handle
 * passes it to the handler for that format. Rewarded ads share state between calls:
 * ShowRewardedAds stores the index, the earned reward is paid by it, and closing reads it again.
 */
#include "game/ads/AdController.h"

#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/UiEventField.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GlobalValue.h"
#include "game/core/Prefs.h"
#include "game/menu/MainMenuHomeScene.h"

#include <nlohmann/json.hpp>

namespace game {

using engine::AdEvent;
using engine::AdEventType;
using engine::AdFormat;

// Finds the ad service in the runtime's context, or creates one there with the Off settings, so
// callers get a usable reference either way and need no null check.
engine::AdService& AdController::Service(Runtime& runtime) {
    if (auto* found = runtime.Ctx().Find<engine::AdService>()) return *found;
    return runtime.Ctx().Emplace<engine::AdService>(engine::AdSettings::Off());
}

void AdController::Awake() {
    // A second controller, such as one from a scene that is loaded again, destroys itself and
    // leaves the first in charge. It returns before it takes over instance or reads any unit ids.
    if (instance && instance != this) {
        GameObject().Destroy();
        return;
    }
    instance = this;
    GameObject().DontDestroyOnLoad();
    banneradUnitId = UnitId("banner", AdFormat::Banner);
    InitadUnitId = UnitId("interstitial", AdFormat::Interstitial);
    RewardadUnitId = UnitId("rewarded", AdFormat::Rewarded);
}

// While testing, the id is the service's test id for the format. Otherwise it is read from
// ads.productionUnitIds in the project's JSON under the given key.
std::string AdController::UnitId(const char* productionKey, AdFormat format) const {
    if (isTesting) return Service(GetRuntime()).Settings().TestUnitId(format);
    const nlohmann::json& project = GetRuntime().content.Project().Raw();
    // Each level is checked before it is indexed, because operator[] on a const json object with a
    // missing key is undefined behaviour in nlohmann. An absent or non-string entry ends in an
    // empty id, not an error.
    if (project.is_object() && project.contains("ads") && project["ads"].contains("productionUnitIds")) {
        const auto& ids = project["ads"]["productionUnitIds"];
        if (ids.is_object() && ids.contains(productionKey) && ids[productionKey].is_string())
            return ids[productionKey].get<std::string>();
    }
    return {};
}

void AdController::Start() {
    if (instance != this) return;
    Runtime& runtime = GetRuntime();
    engine::MainThread* main = &runtime.mainThread;
    // The callbacks hold a Ref and not this, because they may run after the controller is
    // destroyed. The Ref is read only inside the posted task, on the main thread, and the task
    // does nothing when it is null.
    Ref<AdController> self(this);
    Ads().Initialize([main, self] {
        main->Post([self] {
            AdController* c = self.Get();
            if (!c) return;
            Log::Info("Initialization complete.");
            c->RequestBannerAd();
            c->RequestAndLoadInterstitialAd();
            c->RequestAndLoadRewardedAd();
        });
    });
    // The token is kept so that OnDestroy can remove this listener.
    appStateToken = Ads().AddAppStateListener([main, self](bool foreground) {
        main->Post([self, foreground] {
            if (AdController* c = self.Get()) c->OnAppStateChanged(foreground);
        });
    });
}

void AdController::OnDestroy() {
    // A duplicate turned away in Awake also ends up here; it must not clear the pointer to the
    // live controller.
    if (instance != this) return;
    instance = nullptr;
    if (appStateToken) Ads().RemoveAppStateListener(appStateToken);
}

// Lists the events that content can bind and the methods that can be called by name.
// ShowRewardedAd takes an index and is not in the list, so it is called from code.
void AdController::Describe(Describer& d) {
    d.Field("OnAdLoadedEvent", OnAdLoadedEvent)
        .Field("OnAdFailedToLoadEvent", OnAdFailedToLoadEvent)
        .Field("OnAdOpeningEvent", OnAdOpeningEvent)
        .Field("OnAdFailedToShowEvent", OnAdFailedToShowEvent)
        .Field("OnUserEarnedRewardEvent", OnUserEarnedRewardEvent)
        .Field("OnAdClosedEvent", OnAdClosedEvent)
        .Field("isTesting", isTesting)
        .Method("RequestBannerAd", &AdController::RequestBannerAd)
        .Method("DestroyBannerAd", &AdController::DestroyBannerAd)
        .Method("RequestAndLoadInterstitialAd", &AdController::RequestAndLoadInterstitialAd)
        .Method("ShowInterstitialAd", &AdController::ShowInterstitialAd)
        .Method("DestroyInterstitialAd", &AdController::DestroyInterstitialAd)
        .Method("RequestAndLoadRewardedAd", &AdController::RequestAndLoadRewardedAd)
        .Method("RequestAndLoadRewardedInterstitialAd", &AdController::RequestAndLoadRewardedInterstitialAd)
        .Method("ShowRewardedInterstitialAd", &AdController::ShowRewardedInterstitialAd)
        .Method("RequestAndLoadAppOpenAd", &AdController::RequestAndLoadAppOpenAd)
        .Method("ShowAppOpenAd", &AdController::ShowAppOpenAd)
        .Method("OpenAdInspector", &AdController::OpenAdInspector);
}

// The text is passed as an argument and not as the format string, so braces in an ad error message
// are printed as they are.
void AdController::PrintStatus(const std::string& text) { Log::Info("{}", text); }

void AdController::Raise(const engine::UiEvent& event) { event.Invoke(GetScene()); }

// Builds the callback for one slot. The event is copied into the task, since the reference is good
// only during the callback while the task runs later. If the controller is gone by then, the event
// is dropped.
engine::AdListener AdController::Listener(Slot slot) {
    engine::MainThread* main = &GetRuntime().mainThread;
    Ref<AdController> self(this);
    return [main, self, slot](const AdEvent& e) {
        main->Post([self, slot, e] {
            if (AdController* c = self.Get()) c->Handle(slot, e);
        });
    };
}

// The cast relies on Slot and AdFormat giving the same number to the same format, so a change to
// one enum has to be matched in the other.
engine::AdListener AdController::ListenerFor(AdFormat format) { return Listener(static_cast<Slot>(format)); }

// The slot alone picks the handler. The ad itself is not passed along, so each handler works on
// the member kept for its format.
void AdController::Handle(Slot slot, const AdEvent& e) {
    switch (slot) {
        case Slot::Banner: HandleBanner(e); break;
        case Slot::Interstitial: HandleInterstitial(e); break;
        case Slot::Rewarded: HandleRewarded(e); break;
        case Slot::RewardedInterstitial: HandleRewardedInterstitial(e); break;
        case Slot::AppOpen: HandleAppOpen(e); break;
    }
}

namespace {
std::string PaidStatusText(const char* what, const AdEvent& e) {
    return fmt::format("{0} (currency: {1}, value: {2}", what, e.currency, e.valueMicros);
}
}  // namespace

// Banner.

void AdController::RequestBannerAd() {
    PrintStatus("Requesting Banner ad.");
    // The old banner is destroyed through the service before the new load, because overwriting
    // bannerView would only drop this handle to it.
    DestroyBannerAd();
    bannerView = Ads().Load(AdFormat::Banner, banneradUnitId, Listener(Slot::Banner));
}

void AdController::DestroyBannerAd() {
    // Without a banner there is nothing to do, so this may be called at any time. Resetting the
    // handle below keeps a second call from destroying the same ad twice.
    if (!bannerView) return;
    Ads().Destroy(bannerView);
    bannerView.reset();
}

void AdController::HandleBanner(const AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded: PrintStatus("Banner ad loaded."); Raise(OnAdLoadedEvent); break;
        case AdEventType::FailedToLoad:
            PrintStatus("Banner ad failed to load with error: " + e.message);
            Raise(OnAdFailedToLoadEvent);
            break;
        case AdEventType::Opening: PrintStatus("Banner ad opening."); Raise(OnAdOpeningEvent); break;
        case AdEventType::Closed: PrintStatus("Banner ad closed."); Raise(OnAdClosedEvent); break;
        case AdEventType::Paid: PrintStatus(PaidStatusText("Banner ad received a paid event.", e)); break;
        default: break;
    }
}

// Interstitial.

void AdController::RequestAndLoadInterstitialAd() {
    // Counts calls, whether or not the load succeeds later.
    ++interstitialRequests;
    PrintStatus("Requesting Interstitial ad.");
    DestroyInterstitialAd();
    interstitialAd = Ads().Load(AdFormat::Interstitial, InitadUnitId, Listener(Slot::Interstitial));
}

void AdController::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    Ads().Destroy(interstitialAd);
    interstitialAd.reset();
}

void AdController::ShowInterstitialAd() {
    ++interstitialShows;
    // ShowInterstitialCo waits before it shows anything, so the caller goes on before the ad
    // appears.
    StartSequence(ShowInterstitialCo());
}

Sequence AdController::ShowInterstitialCo() {
    co_await Wait(1);
    // Tested after the wait, since the ad may have finished loading or been destroyed meanwhile.
    // An ad that is not ready is not queued: the request ends with a log line.
    if (interstitialAd && interstitialAd->IsLoaded()) {
        Log::Info("show request");
        Ads().Show(interstitialAd);
        Log::Info("showing interstitial");
    } else {
        PrintStatus("Interstitial ad is not ready yet.");
    }
}

void AdController::HandleInterstitial(const AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded: PrintStatus("Interstitial ad loaded."); Raise(OnAdLoadedEvent); break;
        case AdEventType::FailedToLoad:
            PrintStatus("Interstitial ad failed to load with error: " + e.message);
            Raise(OnAdFailedToLoadEvent);
            break;
        case AdEventType::Opening: PrintStatus("Interstitial ad opening."); Raise(OnAdOpeningEvent); break;
        // Closing does not itself request the next ad; that takes another call to
        // RequestAndLoadInterstitialAd.
        case AdEventType::Closed: PrintStatus("Interstitial ad closed."); Raise(OnAdClosedEvent); break;
        case AdEventType::Impression: PrintStatus("Interstitial ad recorded an impression."); break;
        case AdEventType::FailedToShow: PrintStatus("Interstitial ad failed to show."); break;
        case AdEventType::Paid: PrintStatus(PaidStatusText("Interstitial ad received a paid event.", e)); break;
        default: break;
    }
}

// Rewarded.

void AdController::RequestAndLoadRewardedAd() {
    // Counted before the early return, so this is the number of calls and not of loads started.
    ++rewardedRequests;
    // An ad that is ready or still loading is kept, so repeated calls do not throw it away. In any
    // other state it is replaced.
    if (rewardedAd && (rewardedAd->IsLoaded() || rewardedAd->GetState() == engine::Ad::State::Loading)) return;
    PrintStatus("Requesting Rewarded ad.");
    rewardedAd = Ads().Load(AdFormat::Rewarded, RewardadUnitId, Listener(Slot::Rewarded));  // the old one is dropped
}

void AdController::ShowRewardedAd(int index) {
    ++rewardedShows;
    // Recorded for each call, even when no ad is ready; rewardedIndex changes only when an ad is
    // really shown.
    lastRewardedIndex = index;
    StartSequence(ShowRewardedAds(index));
}

Sequence AdController::ShowRewardedAds(int index) {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Both are set before Show because the events that follow read them: PayReward chooses by
        // rewardedIndex, and Closed needs rewardEarned. Clearing the flag keeps a reward from an
        // earlier ad from counting for this one.
        rewardedIndex = index;
        rewardEarned = false;
        Ads().Show(rewardedAd);
    } else {
        PrintStatus("Rewarded ad is not ready yet.");
        ShowNoVideoPanel();
    }
    // Nothing follows the wait, but a co_await is what makes this function a coroutine, as its
    // Sequence return type needs.
    co_await Wait(1);
}

// Does nothing when there is no home menu instance or it has no panel, so callers need not know
// which scene is running.
void AdController::ShowNoVideoPanel() {
    if (MainMenuHomeScene::Instance && MainMenuHomeScene::Instance->noVideoAdsPanel)
        MainMenuHomeScene::Instance->noVideoAdsPanel->SetActive(true);
}

void AdController::HandleRewarded(const AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded:
            PrintStatus("Reward ad loaded.");
            Raise(OnAdLoadedEvent);
            isVideoShown = false;
            break;
        case AdEventType::FailedToLoad:
            PrintStatus("Reward ad failed to load.");
            // The flag becomes true after a failed load as well as after the reward for index 1,
            // and false again once an ad loads. It is therefore no record that a video was
            // watched.
            isVideoShown = true;
            Raise(OnAdFailedToLoadEvent);
            break;
        case AdEventType::Opening: PrintStatus("Reward ad opening."); Raise(OnAdOpeningEvent); break;
        case AdEventType::FailedToShow:
            PrintStatus("Reward ad failed to show with error: " + e.message);
            ShowNoVideoPanel();
            Raise(OnAdFailedToShowEvent);
            break;
        case AdEventType::Closed: {
            PrintStatus("Reward ad closed.");
            // Only a level skip that was watched to the end opens the next level.
            if (rewardedIndex == 2 && rewardEarned) {
                // With nothing stored, the default of 1 makes the first skip write 2; a stored 3
                // becomes 4.
                std::string key = GlobalValue::WorldKey(GlobalValue::worldPlaying);
                Prefs(GetRuntime()).SetInt(key, Prefs(GetRuntime()).GetInt(key, 1) + 1);
            }
            // Cleared once the check above has used it, so one reward can open one level at most.
            rewardEarned = false;
            // Runs after the new level number is written, so the callback can read it; an unset
            // callback is skipped.
            if (unlockLevel) unlockLevel();
            Raise(OnAdClosedEvent);
            break;
        }
        case AdEventType::EarnedReward:
            // The level skip depends on this event being handled before Closed, which reads the
            // flag and then clears it.
            rewardEarned = true;
            PayReward();
            PrintStatus(fmt::format("User earned Reward ad reward: {}", e.amount));
            Raise(OnUserEarnedRewardEvent);
            break;
        case AdEventType::Impression: PrintStatus("Reward ad recorded an impression."); break;
        case AdEventType::Paid: PrintStatus(PaidStatusText("Rewarded ad received a paid event.", e)); break;
    }
}

// Pays by the index the ad was shown with: 0 adds 50 coins, 1 draws a prize, and 2 raises
// unloackCharacter, while the level number goes up only in Closed. Other indices pay nothing.
void AdController::PayReward() {
    switch (rewardedIndex) {
        case 0: GlobalValue::SetSavedCoins(GetRuntime(), GlobalValue::SavedCoins(GetRuntime()) + 50); break;
        case 1: {
            isVideoShown = true;
            // A draw of 0 adds 50 coins and 1 adds 10 to the Bullets count; any other result
            // changes neither.
            int draw = GetRuntime().random.Range(0, 3);
            if (draw == 0) GlobalValue::SetSavedCoins(GetRuntime(), GlobalValue::SavedCoins(GetRuntime()) + 50);
            else if (draw == 1) Prefs(GetRuntime()).SetInt(GlobalValue::Bullets, Prefs(GetRuntime()).GetInt(GlobalValue::Bullets, 0) + 10);
            break;
        }
        case 2: unloackCharacter.Raise(true); break;
        default: break;
    }
}

// Rewarded interstitial.

void AdController::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus("Requesting Rewarded Interstitial ad.");
    rewardedInterstitialAd = Ads().Load(AdFormat::RewardedInterstitial,
                                        Ads().Settings().TestUnitId(AdFormat::RewardedInterstitial),
                                        Listener(Slot::RewardedInterstitial));
}

void AdController::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->IsLoaded()) {
        PrintStatus("Rewarded Interstitial ad is not ready yet.");
        return;
    }
    Ads().Show(rewardedInterstitialAd);
}

// Events of this format are only logged. The handle is released after a failed load, a failed show
// or a close, so ShowRewardedInterstitialAd then reports the ad as not ready until it is requested
// again.
void AdController::HandleRewardedInterstitial(const AdEvent& e) {
    switch (e.type) {
        case AdEventType::FailedToLoad:
            PrintStatus("Rewarded Interstitial ad load failed with error: " + e.message);
            rewardedInterstitialAd.reset();
            break;
        case AdEventType::Loaded: PrintStatus("Rewarded Interstitial ad loaded."); break;
        case AdEventType::Opening: PrintStatus("Rewarded Interstitial ad presented."); break;
        case AdEventType::Closed:
            PrintStatus("Rewarded Interstitial ad dismissed.");
            rewardedInterstitialAd.reset();
            break;
        case AdEventType::FailedToShow:
            PrintStatus("Rewarded Interstitial ad failed to present with error: " + e.message);
            rewardedInterstitialAd.reset();
            break;
        case AdEventType::Impression: PrintStatus("Rewarded Interstitial ad recorded an impression."); break;
        case AdEventType::Paid: PrintStatus(PaidStatusText("Rewarded Interstitial ad received a paid event.", e)); break;
        case AdEventType::EarnedReward: PrintStatus(fmt::format("Rewarded Interstitial ad Rewarded : {}", e.amount)); break;
    }
}

// App open.

void AdController::RequestAndLoadAppOpenAd() {
    PrintStatus("Requesting App Open ad.");
    appOpenAd = Ads().Load(AdFormat::AppOpen, Ads().Settings().TestUnitId(AdFormat::AppOpen), Listener(Slot::AppOpen));
}

bool AdController::IsAppOpenAdAvailable() const {
    // The difference stays negative until the expiry time; at that exact time it is 0 and the ad
    // is refused.
    return !isShowingAppOpenAd && appOpenAd && appOpenAd->IsLoaded() && GetRuntime().dateTime.Now() - appOpenExpireTime < 0;
}

void AdController::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) return;
    // Set before Show, so that a return to the foreground while the ad is up does not start a
    // second show. The drop step in HandleAppOpen clears it.
    isShowingAppOpenAd = true;
    Ads().Show(appOpenAd);
}

void AdController::OnAppStateChanged(bool foreground) {
    PrintStatus(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
    // The ad appears on a return to the foreground. ShowAppOpenAd tests availability again because
    // it can also be called directly by name.
    if (foreground && IsAppOpenAdAvailable()) ShowAppOpenAd();
}

void AdController::HandleAppOpen(const AdEvent& e) {
    // Ends the use of an ad after a close or a failed show. If the flag stayed set,
    // IsAppOpenAdAvailable would refuse every later ad.
    auto drop = [this] {
        isShowingAppOpenAd = false;
        if (appOpenAd) Ads().Destroy(appOpenAd);
        appOpenAd.reset();
    };
    switch (e.type) {
        case AdEventType::FailedToLoad:
            PrintStatus("App Open ad failed to load with error: " + e.message);
            appOpenAd.reset();
            break;
        case AdEventType::Loaded:
            PrintStatus("App Open ad loaded. Please background the app and return.");
            // Counted from the moment the load is handled, not from the request, and set anew by
            // each load.
            appOpenExpireTime = GetRuntime().dateTime.Now().AddSeconds(APPOPEN_TIMEOUT);
            break;
        case AdEventType::Closed: PrintStatus("App Open ad dismissed."); drop(); break;
        case AdEventType::FailedToShow: PrintStatus("App Open ad failed to present with error: " + e.message); drop(); break;
        case AdEventType::Opening: PrintStatus("App Open ad opened."); break;
        case AdEventType::Impression: PrintStatus("App Open ad recorded an impression."); break;
        case AdEventType::Paid: PrintStatus(PaidStatusText("App Open ad received a paid event.", e)); break;
        default: break;
    }
}

// Inspector.

void AdController::OpenAdInspector() {
    PrintStatus("Open ad Inspector.");
    engine::MainThread* main = &GetRuntime().mainThread;
    // The callback needs only the main thread queue and no member of the controller, so it holds
    // no Ref. An empty error string means success.
    Ads().OpenInspector([main](const std::string& error) {
        main->Post([error] {
            if (error.empty()) Log::Info("Ad Inspector opened successfully.");
            else Log::Info("ad Inspector failed to open with error: {}", error);
        });
    });
}

}  // namespace game
