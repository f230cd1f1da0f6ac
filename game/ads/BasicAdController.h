#pragma once
// The older advertising path: one interstitial and one rewarded advertisement, each loaded again after it
// closes. A single instance kept across scenes; later copies destroy themselves. Only `androidInters` and
// `androidVideo` are used. Handlers run on the main thread (posted through the run's MainThread).
#include "engine/services/AdService.h"
#include "engine/services/ListenerList.h"
#include "game/common/EngineTypes.h"

#include <memory>
#include <string>

namespace game {

class BasicAdController : public Component {
public:
    static inline BasicAdController* Instance = nullptr;
    /// Raised with true when a rewarded advertisement paid its reward; join and leave from any thread.
    static inline engine::ListenerList<bool> AdResult;

    std::string androidID, androidInters, androidVideo, iosID, iosInters, iosVideo;
    std::shared_ptr<engine::Ad> interstitial, rewardedAd;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    bool isInterstitialAdReady() const { return interstitial && interstitial->IsLoaded(); }
    /// Shows the interstitial when it is loaded; returns whether it showed.
    bool ForceShowInterstitialAd();
    bool isRewardedVideoAdReady() const { return rewardedAd && rewardedAd->IsLoaded(); }
    void WatchRewardedVideoAd();

private:
    void LoadInterstitial();
    void LoadRewarded();
    void OnInterstitial(const engine::AdEvent& e);
    void OnRewarded(const engine::AdEvent& e);
    template <class Handler> engine::AdListener OnMainThread(Handler handler);
};

}  // namespace game
