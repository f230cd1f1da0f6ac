#include "game/ads/AdController.h"

#include "engine/reflect/Describer.h"
#include "game/menu/MainMenuHomeScene.h"

namespace game {

void AdController::Awake() {
    if (instance && instance != this) {
        GameObject().Destroy();
        return;
    }
    instance = this;
    GameObject().DontDestroyOnLoad();
}

void AdController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdController::Describe(Describer& d) {
    d.Method("RequestAndLoadInterstitialAd", &AdController::RequestAndLoadInterstitialAd)
        .Method("ShowInterstitialAd", &AdController::ShowInterstitialAd);
}

void AdController::RequestAndLoadInterstitialAd() {
    ++interstitialRequests;
    Log::Info("Requesting an interstitial ad");
}

void AdController::ShowInterstitialAd() {
    ++interstitialShows;
    Log::Info("Showing an interstitial ad");
}

}  // namespace game

namespace game {

void AdController::RequestAndLoadRewardedAd() {
    ++rewardedRequests;
    Log::Info("Requesting a rewarded ad");
}

void AdController::ShowRewardedAd(int index) {
    ++rewardedShows;
    lastRewardedIndex = index;
    Log::Info("Showing a rewarded ad ({})", index);
    // No advertising service stands behind this yet, so no advertisement is ever ready: the menu says so.
    if (MainMenuHomeScene::Instance && MainMenuHomeScene::Instance->noVideoAdsPanel)
        MainMenuHomeScene::Instance->noVideoAdsPanel->SetActive(true);
}

}  // namespace game
