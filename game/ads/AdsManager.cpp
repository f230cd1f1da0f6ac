/*
 * Decides when game overs and level finishes show an advertisement, and turns a watched rewarded
 * video into the manager's own result event. ShowNormalAd starts a sequence that counts deaths and
 * finishes separately and, at the configured threshold, asks AdController to show something.
 * Rewarded requests go through BasicAdController instead, with a listener whose token is kept so
 * that it can be withdrawn.
 */
#include "game/ads/AdsManager.h"

#include "engine/reflect/FieldTraits.h"
#include "game/ads/AdController.h"
#include "game/ads/BasicAdController.h"

namespace game {
namespace {
const char* AdPlacementStateName(GameState s) {
    switch (s) {
        case GameState::Menu: return "Menu";
        case GameState::Playing: return "Playing";
        case GameState::Dead: return "Dead";
        case GameState::Finish: return "Finish";
    }
    return "";
}
}  // namespace

void AdsManager::Awake() {
    if (Instance && Instance != this) {
        GameObject().Destroy();
        return;
    }
    Instance = this;
    GameObject().DontDestroyOnLoad();
}

void AdsManager::OnDestroy() {
    // A later copy leaves here, so its destruction cannot clear the kept instance.
    if (Instance != this) return;
    Instance = nullptr;
    if (basicResultToken) BasicAdController::AdResult.Remove(basicResultToken);
}

void AdsManager::Describe(Describer& d) {
    d.Field("rewardedUnit", rewardedUnit)
        .Field("rewardedWatchAd", rewardedWatchAd)
        .Field("adGameFinishUnit", adGameFinishUnit)
        .Field("showAdGameFinishCounter", showAdGameFinishCounter)
        .Field("adGameOverUnit", adGameOverUnit)
        .Field("showAdGameOverCounter", showAdGameOverCounter)
        .Method("ResetCounter", &AdsManager::ResetCounter)
        .Method("ShowRewardedAds", &AdsManager::ShowRewardedAds);
}

void AdsManager::ShowNormalAd(GameState state) {
    Log::Info("SHOW NORMAL AD {}", AdPlacementStateName(state));
    StartSequence(ShowNormalAdCo(state, state == GameState::Dead ? 0.8f : 0.f));
}

Sequence AdsManager::ShowNormalAdCo(GameState state, float delay) {
    co_await Wait(delay);
    AdController* ads = AdController::instance;
    if (state == GameState::Dead) {
        // With a threshold of 3, the first two deaths only raise the counter to 1 and 2; the third
        // asks for the advertisement and starts again from 0. The counter also restarts when there
        // is no AdController.
        if (++counter_gameOver < showAdGameOverCounter) co_return;
        if (adGameOverUnit == AD_NETWORK::MainNetwork) {
            if (ads) ads->ShowInterstitialAd();
            counter_gameOver = 0;
        } else if (adGameOverUnit == AD_NETWORK::AltNetwork) {
            if (ads) ads->ShowRewardedAd(0);
            counter_gameOver = 0;
        }
    } else if (state == GameState::Finish) {
        if (++counter_gameFinish < showAdGameFinishCounter) co_return;
        if (adGameFinishUnit == AD_NETWORK::MainNetwork || adGameFinishUnit == AD_NETWORK::AltNetwork) {
            if (ads) ads->ShowInterstitialAd();
            counter_gameFinish = 0;
        }
    }
}

bool AdsManager::isRewardedAdReady() const {
    return rewardedUnit == AD_NETWORK::MainNetwork && BasicAdController::Instance &&
           BasicAdController::Instance->isRewardedVideoAdReady();
}

void AdsManager::ShowRewardedAds() {
    if (rewardedUnit != AD_NETWORK::MainNetwork || !BasicAdController::Instance) return;
    // A listener left by an earlier request that was not watched goes first, otherwise one reward
    // would raise the result twice.
    if (basicResultToken) BasicAdController::AdResult.Remove(basicResultToken);
    Ref<AdsManager> self(this);
    basicResultToken = BasicAdController::AdResult.Add([self](bool isWatched) {
        AdsManager* m = self.Get();
        if (!m || !isWatched) return;
        // Unsubscribing before raising makes each request pay at most once; an unwatched result,
        // returned above, leaves the listener waiting.
        BasicAdController::AdResult.Remove(m->basicResultToken);
        m->basicResultToken = 0;
        AdResult(true, m->rewardedWatchAd);
    });
    BasicAdController::Instance->WatchRewardedVideoAd();
}

}  // namespace game
