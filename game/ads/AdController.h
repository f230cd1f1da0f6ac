#pragma once
// Places advertisements and pays their rewards. Kept across scenes; later copies destroy themselves.
#include "game/common/EngineTypes.h"

namespace game {

class AdController : public Component {
public:
    static inline AdController* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Describe(Describer& d) override;

    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    /// Rewarded advertisements: stand-ins until the ad service exists; they only count and log.
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd(int index);

    int interstitialRequests = 0;  ///< how often an interstitial was asked for (diagnostics, tests)
    int interstitialShows = 0;
    int rewardedRequests = 0;
    int rewardedShows = 0;
    int lastRewardedIndex = -1;  ///< the reward asked for by the last ShowRewardedAd
};

}  // namespace game
