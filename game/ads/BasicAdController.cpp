/*
 * Keeps one interstitial and one rewarded advertisement in stock through the service that
 * AdController supplies. Start loads both, the public show methods use them only when ready, and
 * the service's events come back through OnMainThread to the handler of each format. Closing an
 * advertisement requests its successor, which refills the stock.
 */
#include "game/ads/BasicAdController.h"

#include "engine/reflect/Describer.h"
#include "engine/reflect/FieldTraits.h"
#include "game/ads/AdController.h"
#include "game/core/GameManager.h"

namespace game {

using engine::AdEvent;
using engine::AdEventType;

void BasicAdController::Awake() {
    if (Instance && Instance != this) {
        GameObject().Destroy();
        return;
    }
    Instance = this;
    GameObject().DontDestroyOnLoad();
}

void BasicAdController::Start() {
    // Only the instance kept by Awake initialises the service and loads; a duplicate would request
    // advertisements of its own.
    if (Instance != this) return;
    AdController::Service(GetRuntime()).Initialize({});
    LoadInterstitial();
    LoadRewarded();
}

void BasicAdController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BasicAdController::Describe(Describer& d) {
    d.Field("androidID", androidID)
        .Field("androidInters", androidInters)
        .Field("androidVideo", androidVideo)
        .Field("iosID", iosID)
        .Field("iosInters", iosInters)
        .Field("iosVideo", iosVideo)
        .Method("WatchRewardedVideoAd", &BasicAdController::WatchRewardedVideoAd);
}

// Wraps a member handler as a listener for any thread. The event is copied into the posted job and
// the Ref is resolved only there, so an event handled after destruction is dropped.
template <class Handler> engine::AdListener BasicAdController::OnMainThread(Handler handler) {
    engine::MainThread* main = &GetRuntime().mainThread;
    Ref<BasicAdController> self(this);
    return [main, self, handler](const AdEvent& e) {
        main->Post([self, handler, e] {
            if (BasicAdController* c = self.Get()) (c->*handler)(e);
        });
    };
}

void BasicAdController::LoadInterstitial() {
    auto& ads = AdController::Service(GetRuntime());
    interstitial = ads.Load(engine::AdFormat::Interstitial, androidInters, OnMainThread(&BasicAdController::OnInterstitial));
}

void BasicAdController::LoadRewarded() {
    auto& ads = AdController::Service(GetRuntime());
    rewardedAd = ads.Load(engine::AdFormat::Rewarded, androidVideo, OnMainThread(&BasicAdController::OnRewarded));
}

void BasicAdController::OnInterstitial(const AdEvent& e) {
    if (e.type == AdEventType::Opening) {
        // The flag is raised on opening and lowered on closing, so it covers the time the
        // interstitial is on screen.
        if (GameManager::Instance) GameManager::Instance->isWatchingAd = true;
    } else if (e.type == AdEventType::Closed) {
        LoadInterstitial();
        if (GameManager::Instance) GameManager::Instance->isWatchingAd = false;
    }
}

void BasicAdController::OnRewarded(const AdEvent& e) {
    // The reward is raised when it is earned, not on closing, so a video closed without earning it
    // raises nothing.
    if (e.type == AdEventType::EarnedReward) AdResult.Raise(true);
    else if (e.type == AdEventType::Closed) LoadRewarded();
}

bool BasicAdController::ForceShowInterstitialAd() {
    if (!isInterstitialAdReady()) return false;
    return AdController::Service(GetRuntime()).Show(interstitial);
}

void BasicAdController::WatchRewardedVideoAd() {
    if (isRewardedVideoAdReady()) AdController::Service(GetRuntime()).Show(rewardedAd);
}

}  // namespace game
