#pragma once
// Places advertisements and pays the rewards of rewarded ones. A single instance kept across scenes
// (later copies destroy themselves) keeps one advertisement of each format loaded through the
// advertising service, shows them on request and pays the reward the caller chose (`rewardedIndex`:
// 0 coins, 1 a random gift, 2 the level skip). The service reports on its own thread; every handler here
// runs on the main thread (posted through the run's MainThread).
#include "engine/services/AdService.h"
#include "engine/services/ListenerList.h"
#include "engine/services/LocalDateTime.h"
#include "engine/ui/UiEvent.h"
#include "game/common/EngineTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class AdController : public Component {
public:
    static inline AdController* instance = nullptr;
    /// Raised when a rewarded advertisement is closed.
    static inline std::function<void()> unlockLevel;
    /// Raised with true when a rewarded advertisement of kind 2 pays out; join and leave from any thread.
    static inline engine::ListenerList<bool> unloackCharacter;

    static constexpr double APPOPEN_TIMEOUT = 4 * 3600.0;  ///< seconds a loaded app-open advertisement stays usable
    engine::LocalDateTime appOpenExpireTime;
    std::shared_ptr<engine::Ad> appOpenAd, bannerView, interstitialAd, rewardedAd, rewardedInterstitialAd;
    bool isShowingAppOpenAd = false;
    engine::UiEvent OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
        OnUserEarnedRewardEvent, OnAdClosedEvent;
    /// False while a rewarded advertisement is loaded and not yet used (the in-level gift shows then).
    bool isVideoShown = true;
    std::string banneradUnitId, InitadUnitId, RewardadUnitId;
    bool isTesting = true;  ///< the service's test unit identifiers instead of the project's production ones
    int rewardedIndex = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    /// Loads a rewarded advertisement, unless one is loaded and not yet shown, or still loading: a fresh
    /// request would throw that one away and leave nothing to show the caller who asks right after.
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd(int index);
    Sequence ShowRewardedAds(int index);
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void OpenAdInspector();
    void PrintStatus(const std::string& text);

    /// The reward of the rewarded advertisement on screen was earned (reset at each showing).
    bool rewardEarned = false;
    int interstitialRequests = 0;  ///< diagnostics: how often each was asked for
    int interstitialShows = 0;
    int rewardedRequests = 0;
    int rewardedShows = 0;
    int lastRewardedIndex = -1;  ///< the reward asked for by the last ShowRewardedAd

    /// The run's advertising service (one that is switched off when the run has none).
    static engine::AdService& Service(Runtime& runtime);
    /// What this controller hooks on each advertisement of `format`: callable from any thread, it moves
    /// the event to the main thread, where the handler of that format deals with it in the next frame.
    engine::AdListener ListenerFor(engine::AdFormat format);

private:
    enum class Slot { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
    engine::AdListener Listener(Slot slot);
    void Handle(Slot slot, const engine::AdEvent& e);
    void HandleBanner(const engine::AdEvent& e);
    void HandleInterstitial(const engine::AdEvent& e);
    void HandleRewarded(const engine::AdEvent& e);
    void HandleRewardedInterstitial(const engine::AdEvent& e);
    void HandleAppOpen(const engine::AdEvent& e);
    void OnAppStateChanged(bool foreground);
    void PayReward();
    void ShowNoVideoPanel();
    void Raise(const engine::UiEvent& event);
    Sequence ShowInterstitialCo();
    std::string UnitId(const char* productionKey, engine::AdFormat format) const;
    engine::AdService& Ads() { return Service(GetRuntime()); }

    int appStateToken = 0;
};

}  // namespace game
